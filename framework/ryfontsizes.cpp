/*
 * Turns typed size text into points and steps a size up or down for the font bars, keeping each
 * result between smallestFontPoints and largestFontPoints.
 */
#include "ryfontsizes.h"

#include "ryfonts.h"
#include "rylength.h"

#include <algorithm>

std::optional<double> fontSizeTextPoints(const QString &text)
{
    const std::optional<double> points = lengthTextPoints(text);
    if (!points || *points < smallestFontPoints)
        return std::nullopt;
    return std::min(*points, largestFontPoints);
}

double increasedFontSize(double s)
{
    // For example, 20 steps up by 2 to 22 and 48 steps up by 24 to 72.
    const double step = s < 12 ? 1 : s < 36 ? 2 : s < 48 ? 12 : 24;
    return std::min(s + step, largestFontPoints);
}

double decreasedFontSize(double s)
{
    if (s < smallestFontPoints)
        return s;
    // For example, 72 steps down by 24 to 48 and 30 steps down by 2 to 28.
    const double step = s >= 72 ? 24 : s >= 48 ? 12 : s >= 36 ? 4 : s >= 14 ? 2 : 1;
    return std::max(s - step, smallestFontPoints);
}
