#ifndef RYAEEQUATIONSTRING_H
#define RYAEEQUATIONSTRING_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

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
    void paintUnseen(QPainter *painter) override;
    PmMetrics measure(QPainter *painter) override;
    bool underlined() const override;
    // The engine keeps its tree and its measurements, checked against the device and options of
    // the next measuring; an aligned one measures its root row again.
    void prepareReuse(bool aligning) override;

    QString plainText() override;
    QString latexText() override;
    // With the alignment point "&" in front of the token at alignAt of exportTree's root row.
    QString latexText(int alignAt);
    // The tree the exports write.
    const PmEngine &exportTree();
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

private:
    // The first measuring or painting after a reuse: the tree is the measured one from now on.
    void settleReuse(QPainter *painter);
    // The tree the writers read. Measuring rewrites some token texts for good (the sign of a
    // product, quotes, a raised decimal point), so a kept engine that has not been measured
    // since the build hands the writers a new parse of its text with the same spacers, the
    // tree a new line would have.
    const PmEngine &writerEngine();

    bool m_keptUnmeasured = false; // kept since the build, not measured since
    std::unique_ptr<PmEngine> m_newTree;
};

#endif
