#ifndef PMFONTMETRICS_H
#define PMFONTMETRICS_H

#include "ryfontmetrics.h"

using PmAscentFit = RyAscentFit;

// The framework's font metrics with the equation engine's switches: answers kept while
// PmCaches::fontMetrics is on, glyphs while PmCaches::glyphRuns is on as well.
class PmFontMetrics : public RyFontMetrics
{
public:
    PmFontMetrics(const QFont &font, const QPaintDevice *device);
    // The painter's font on its device: what QPainter::fontMetrics gives.
    explicit PmFontMetrics(const QPainter *painter);
};

#endif
