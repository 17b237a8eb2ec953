#ifndef RYAEBASE_H
#define RYAEBASE_H

#include <QString>

#include "pmmetrics.h"
#include "ryaehtml.h"

class PmOptions;
class QPainter;

// One run of a mixed-text line: a stretch of prose (RyAETextString) or an underlined stretch
// that is an equation (RyAEEquationString). A line measures, paints and exports its runs in
// order.
class RyAEBase
{
public:
    RyAEBase() = default;
    RyAEBase(const RyAEBase &) = delete;
    RyAEBase &operator=(const RyAEBase &) = delete;
    virtual ~RyAEBase() = default;

    // Takes one piece of a paragraph's HTML: a span element or the text between spans.
    virtual void set(const QString &spanHtml, const RyAEStyle &base, const PmOptions *options) = 0;
    // Paints with the baseline at baselineY and advances x by the run's width.
    virtual void paint(QPainter *painter, double &x, double baselineY) = 0;
    // A run out of sight: what paint leaves behind apart from the pixels.
    virtual void paintUnseen(QPainter *) {}
    // The box {width, height, descent, 0, 0}, remembered for paint.
    virtual PmMetrics measure(QPainter *painter) = 0;
    // Whether the run is an equation.
    virtual bool underlined() const = 0;
    // The run is kept for a new build of the same text under the same options: its layout
    // starts again as that of a new run would. aligning: an equation that the build aligns.
    virtual void prepareReuse(bool aligning) = 0;

    // The run in each export format. Not const: an equation parses its text first when needed.
    virtual QString plainText() = 0;
    virtual QString latexText() = 0;
    virtual QString libreMathText() = 0;
    virtual QString mathMLText() = 0;
    virtual QString wordHtmlText(double viewZoom) = 0;
};

#endif
