#include "rykeytable.h"

#include "rynumbers.h"
#include "rystreamrecord.h"

#include <algorithm>
#include <climits>
#include <cmath>

double clampedKeyDouble(double value, const QVariant &loadDefault, double low, double high)
{
    // NaN and the infinities slip through any comparison-based clamp.
    if (!std::isfinite(value))
        return loadDefault.toDouble();
    return boundDouble(value, low, high);
}

int clampedKeyInt(int value, double low, double high)
{
    return boundInt(value, int(low), int(high));
}

namespace {

// The stored number, or NaN when there is none: settings files hold text, which may be
// anything, and Qt reads text that is not a number as 0. An int key's text is read as a double
// too, so that one beyond int's range clamps instead of wrapping.
double storedNumber(const QVariant &stored)
{
    bool ok = false;
    const double value = stored.toDouble(&ok);
    return ok ? value : std::nan("");
}

} // namespace

double loadedKeyDouble(const QVariant &stored, const QVariant &fallback, double low, double high)
{
    return clampedKeyDouble(storedNumber(stored), fallback, low, high);
}

int loadedKeyInt(const QVariant &stored, const QVariant &fallback, double low, double high)
{
    const double value = storedNumber(stored);
    if (!std::isfinite(value))
        return clampedKeyInt(fallback.toInt(), low, high);
    // Within [low, high] first, which int can hold, then cut toward zero.
    return int(boundDouble(value, std::max(low, double(INT_MIN)), std::min(high, double(INT_MAX))));
}

QColor loadedKeyColor(const QVariant &stored)
{
    return usableColor(stored);
}

QFont loadedKeyFont(const QVariant &stored)
{
    return usableFont(stored.value<QFont>());
}

void loadKeyLinePen(const QVariant &stored, RyLinePen &linePen)
{
    linePen.assignPen(usablePen(stored.value<QPen>(), QPen()));
    limitPenWidth(linePen);
}
