/*
 * Turns doubles from documents and settings into integers and font sizes that Qt can draw:
 * cvTruncate clamps a value before cutting its fraction, and cvScaledFont bounds the scaled pixel
 * or point size through boundedSize.
 */
#include "cvnumbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double smallestPoints = 1;
constexpr double largestPoints = 1000;
constexpr double largestPixels = largestPoints * 96 / 72;

double boundedSize(double size, double low, double high)
{
    // NaN is caught first because it would pass through both std::max and std::min unchanged.
    if (std::isnan(size))
        return low;
    return std::min(std::max(size, low), high);
}

} // namespace

int cvTruncate(double value)
{
    if (std::isnan(value))
        return 0;
    const double limit = cvCoordinateLimit;
    return int(std::trunc(std::min(std::max(value, -limit), limit)));
}

QFont cvScaledFont(QFont font, double factor)
{
    if (font.pixelSize() > 0) {
        font.setPixelSize(cvTruncate(boundedSize(font.pixelSize() * factor, 1, largestPixels)));
        return font;
    }
    font.setPointSizeF(boundedSize(font.pointSizeF() * factor, smallestPoints, largestPoints));
    return font;
}
