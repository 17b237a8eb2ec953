/*
 * Reads the view zoom from the settings and turns whatever is stored into a usable divisor.
 */
#include "ryviewzoom.h"

#include "rynumbers.h"

#include <QSettings>
#include <QVariant>

#include <cmath>

namespace {
constexpr double defaultViewZoom = 1.5;
constexpr double lowestViewZoom = 1.0;
constexpr double highestViewZoom = 3.0;
} // namespace

double usableViewZoom(const QVariant &value)
{
    bool ok = false;
    const double zoom = value.toDouble(&ok);
    // Non-numbers, NaN, infinities, zero and negatives give the default before any bounding.
    if (!ok || !std::isfinite(zoom) || zoom <= 0)
        return defaultViewZoom;
    return boundDouble(zoom, lowestViewZoom, highestViewZoom);
}

double readViewZoom()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("BaseDoc"));
    const QVariant value = settings.value(QStringLiteral("viewZoom"), defaultViewZoom);
    settings.endGroup();
    return usableViewZoom(value);
}
