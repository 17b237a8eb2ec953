#include "rykeytable.h"

#include "rynumbers.h"
#include "rystreamrecord.h"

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

double loadedKeyDouble(const QVariant &stored, const QVariant &loadDefault, double low,
                       double high)
{
    return clampedKeyDouble(stored.toDouble(), loadDefault, low, high);
}

int loadedKeyInt(const QVariant &stored, double low, double high)
{
    return clampedKeyInt(stored.toInt(), low, high);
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
