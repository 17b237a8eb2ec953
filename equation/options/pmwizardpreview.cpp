#include "pmwizardpreview.h"

#include "pmengine.h"
#include "pmoptions.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The share of the area that box takes in the area's limiting direction.
double limitingShare(const PmMetrics &box, const QRect &area)
{
    return std::max(double(box.width) / area.width(), double(box.height) / area.height());
}

// How far box misses nine tenths of the area's limiting side, in pixels.
double missedPixels(const PmMetrics &box, const QRect &area)
{
    if (double(box.width) / area.width() >= double(box.height) / area.height())
        return std::fabs(box.width - 0.9 * area.width());
    return std::fabs(box.height - 0.9 * area.height());
}

} // namespace

QSize paintWizardPreview(QPainter &painter, const QRect &area, const QString &text)
{
    return paintFittedEquation(painter, area, text, PmOptions(0));
}

QSize paintFittedEquation(QPainter &painter, const QRect &area, const QString &text,
                          const PmOptions &stock)
{
    if (area.width() <= 0 || area.height() <= 0)
        return QSize();
    painter.setRenderHint(QPainter::Antialiasing, true);
    PmEngine engine;
    PmOptions options(stock);
    engine.parseEquation(text, &options);
    PmMetrics box = engine.equationBounds(&painter, options);
    // A box without extent would give an infinite scale.
    if (box.width <= 0 || box.height <= 0)
        return QSize();
    // The first step scales by min(area / box) x 0.9. Gaps and rules that do not grow with the
    // font leave that short of nine tenths, so a few more steps close in on it.
    double pointSize = options.Font.pointSizeF();
    for (int step = 0; step < 5; ++step) {
        pointSize = std::clamp(pointSize * 0.9 / limitingShare(box, area), 1.0, 4000.0);
        options.Font.setPointSizeF(pointSize);
        engine.parseEquation(text, &options);
        box = engine.equationBounds(&painter, options);
        if (box.width <= 0 || box.height <= 0)
            return QSize();
        if (missedPixels(box, area) <= 1)
            break;
    }
    engine.horizontalAnchor = 4;
    engine.verticalAnchor = 128;
    const QPoint centre = area.center();
    engine.drawEquation(&painter, centre.x(), centre.y(), options);
    return QSize(box.width, box.height);
}
