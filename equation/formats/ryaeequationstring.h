#ifndef RYAEEQUATIONSTRING_H
#define RYAEEQUATIONSTRING_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include "pmengine.h"
#include "pmfontrun.h"
#include "pmoptions.h"
#include "ryaebase.h"

// An underlined stretch of a line: equation text in the linear syntax, made of one or more
// formatted spans, typeset by an engine of its own.
class RyAEEquationString : public RyAEBase
{
public:
    RyAEEquationString() = default;

    // Starts the equation with its first span.
    void set(const QString &spanHtml, const RyAEStyle &base, const PmOptions *options) override;
    // Adds one more span: its text, and its font and colour as a run of the engine.
    void appendSpan(const QString &spanHtml, const RyAEStyle &base, const PmOptions *options);
    // Hands the text and runs to the engine, which parses only when the text changed.
    void parse();

    void paint(QPainter *painter, double &x, double baselineY) override;
    PmMetrics measure(QPainter *painter) override;
    bool underlined() const override;

    QString plainText() override;
    QString latexText() override;
    QString libreMathText() override;
    QString mathMLText() override;
    QString wordHtmlText(double viewZoom) override;

    QStringList spanTexts;      // the decoded text of each span, tabs as U+00BB
    QList<PmFontRun> spanRuns;  // font and colour of each span, with its place in text
    QFont font;                 // the base style
    QColor color = Qt::black;
    QString text;               // the equation: all span texts joined
    PmMetrics box;
    PmEngine engine;            // takes part in multi-line alignment until told otherwise
    PmOptions engineOptions{0};
};

#endif
