/*
 * Prints one widget centred and scaled to fit a printer page: printPlacement works out the
 * transform from the paper, page and widget sizes, and printWidget applies it to a painter before
 * rendering.
 */
#include "ryprinting.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

RyPrintPlacement printPlacement(const QRect &paperRect, const QRect &pageRect,
                                const QSize &widgetSize)
{
    RyPrintPlacement placement;
    if (widgetSize.width() <= 0 || widgetSize.height() <= 0 || pageRect.width() <= 0
        || pageRect.height() <= 0)
        return placement;
    const double xscale = double(pageRect.width()) / widgetSize.width();
    const double yscale = double(pageRect.height()) / widgetSize.height();
    // The smaller scale keeps the whole widget on the page: a 200x100 widget on a 1000x1000 page
    // gets min(5, 10), so scale 5.
    placement.scale = std::min(xscale, yscale);
    placement.centre = QPoint(paperRect.x() + pageRect.width() / 2,
                              paperRect.y() + pageRect.height() / 2);
    placement.offset = QPoint(-(widgetSize.width() / 2), -(widgetSize.height() / 2));
    return placement;
}

bool printWidget(QPrinter &printer, QWidget *widget)
{
    if (!widget)
        return false;
    const int resolution = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const RyPrintPlacement placement = printPlacement(
        layout.fullRectPixels(resolution), layout.paintRectPixels(resolution), widget->size());
    if (!placement.isValid())
        return false;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Painter transforms act on drawn points in reverse order, so each widget point is first
    // shifted back by half the widget, then scaled, then moved to the page centre.
    painter.translate(placement.centre);
    painter.scale(placement.scale, placement.scale);
    painter.translate(placement.offset);
    widget->render(&painter, QPoint(0, 0), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return painter.end();
}
