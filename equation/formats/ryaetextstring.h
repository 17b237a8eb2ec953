#ifndef RYAETEXTSTRING_H
#define RYAETEXTSTRING_H

#include <QColor>
#include <QFont>
#include <QString>

#include "ryaebase.h"

// A stretch of prose in one font and colour.
class RyAETextString : public RyAEBase
{
public:
    RyAETextString() = default;

    void set(const QString &spanHtml, const RyAEStyle &base, const PmOptions *options) override;
    void paint(QPainter *painter, double &x, double baselineY) override;
    PmMetrics measure(QPainter *painter) override;
    bool underlined() const override;
    void prepareReuse(bool aligning) override;

    QString plainText() override;
    QString latexText() override;
    QString libreMathText() override;
    QString mathMLText() override;
    QString wordHtmlText(double viewZoom) override;

    QString text; // decoded: what the user typed
    QFont font;
    QColor color = Qt::black;
    PmMetrics box;

private:
    int m_tabWidth = 80; // the only option prose reads: pixels between tab stops
};

// Prose inside "\text{...}": LaTeX's special characters in their text-mode spelling, so typed
// % # & { } \ cannot become commands and "$$" cannot end a Moodle math block.
QString latexTextModeEscape(const QString &text);

#endif
