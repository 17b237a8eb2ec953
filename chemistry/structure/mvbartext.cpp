#include "mvbartext.h"

#include "rylength.h"
#include "rynumbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double largestLineWidth = 100;
constexpr double smallestFontPoints = 1;
constexpr double largestFontPoints = 1000;

// Points of a length text, or nothing when its number did not read. A failed number comes back
// as the reader's failure value times the unit's factor, far above any typed length.
std::optional<double> textPoints(const QString &text)
{
    RyLength length;
    length.defaultUnit = RyLength::Point;
    length.setFromText(text);
    // A size read through a length keeps a trace of the unit's factor (11 comes back as
    // 11.000000000000002); kept to the millionth of a point.
    const double points = std::round(length.toPoints() * 1e6) / 1e6;
    if (!std::isfinite(points) || std::abs(points) >= ryNotANumber / 2)
        return std::nullopt;
    return points;
}

} // namespace

int lineWidthFromText(const QString &text, int keep)
{
    const std::optional<double> points = textPoints(text);
    if (!points)
        return keep;
    return int(std::trunc(std::clamp(*points, 0.0, largestLineWidth)));
}

std::optional<double> sizeTextPoints(const QString &text)
{
    const std::optional<double> points = textPoints(text);
    if (!points || *points < smallestFontPoints)
        return std::nullopt;
    return std::min(*points, largestFontPoints);
}

double increasedFontSize(double s)
{
    const double step = s < 12 ? 1 : s < 36 ? 2 : s < 48 ? 12 : 24;
    return std::min(s + step, largestFontPoints);
}

double decreasedFontSize(double s)
{
    if (s < smallestFontPoints)
        return s;
    const double step = s >= 72 ? 24 : s >= 48 ? 12 : s >= 36 ? 4 : s >= 14 ? 2 : 1;
    return std::max(s - step, smallestFontPoints);
}
