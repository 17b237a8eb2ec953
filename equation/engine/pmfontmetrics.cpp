/*
 * Builds the framework's font metrics with the PmCaches fontMetrics and glyphRuns switches as they
 * stand when each object is made.
 */
#include "pmfontmetrics.h"

#include "pmengine.h"

PmFontMetrics::PmFontMetrics(const QFont &font, const QPaintDevice *device)
    : RyFontMetrics(font, device, PmCaches::current().fontMetrics, PmCaches::current().glyphRuns)
{
}

PmFontMetrics::PmFontMetrics(const QPainter *painter)
    : RyFontMetrics(painter, PmCaches::current().fontMetrics, PmCaches::current().glyphRuns)
{
}
