/*
 * Reads a line width in whole points from typed text, else keeps the given one.
 */
#include "mvbartext.h"

#include "rylength.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double largestLineWidth = 100;

} // namespace

int lineWidthFromText(const QString &text, int keep)
{
    const std::optional<double> points = lengthTextPoints(text);
    if (!points)
        return keep;
    // Clamped, then truncated: 7.9 gives 7, 250 gives 100.
    return int(std::trunc(std::clamp(*points, 0.0, largestLineWidth)));
}
