#include "mvdrawsupport.h"

#include "cvnumbers.h"
#include "mvoptions.h"
#include "rylinepen.h"
#include "rygraphicbase.h"
#include "rynumbers.h"

#include <QPaintDevice>

#include <cmath>

QColor mvDrawColor(const MvOptions *options)
{
    if (options && options->FontColor.isValid())
        return options->FontColor;
    return QColor(Qt::black);
}

QPen mvLinePen(int points, const QColor &color)
{
    RyLinePen linePen(color);
    linePen.setWidthPointsInt(points);
    return linePen.pen;
}

QFont mvDerivedFont(const QFont &font, double factor)
{
    const double size = font.pixelSize() > 0 ? font.pixelSize() * factor : font.pointSizeF() * factor;
    if (!std::isfinite(size))
        return font;
    return cvScaledFont(font, factor);
}

QString mvChargeText(int charge)
{
    const QChar enDash(0x2013);
    if (charge == 1)
        return QStringLiteral("+");
    if (charge == -1)
        return QString(enDash);
    if (charge >= 2)
        return formatNumber(charge) + QLatin1Char('+');
    if (charge <= -2)
        return formatNumber(-double(charge)) + enDash;
    return QString();
}

namespace {

QImage scratchImage(QPainter *target)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    const QPaintDevice *device = target ? target->device() : nullptr;
    const int dpiX = device ? device->logicalDpiX() : screenDpi();
    const int dpiY = device ? device->logicalDpiY() : screenDpi();
    if (dpiX > 0 && dpiY > 0) {
        image.setDotsPerMeterX(qRound(dpiX / 0.0254));
        image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    }
    image.fill(0);
    return image;
}

} // namespace

MvScratchPainter::MvScratchPainter(QPainter *target)
    : m_image(scratchImage(target)), m_painter(&m_image)
{
    if (target) {
        m_painter.setFont(target->font());
        m_painter.setRenderHints(target->renderHints());
    }
}
