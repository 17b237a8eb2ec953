#ifndef RYPRINTING_H
#define RYPRINTING_H

#include <QPoint>
#include <QRect>
#include <QSize>

class QPrinter;
class QWidget;

// Where a widget lands on the printed page: the painter moves to centre, scales by scale and
// moves back by offset (minus half the widget), so the widget is centred and as large as fits.
struct RyPrintPlacement
{
    QPoint centre;
    double scale = 0.0;
    QPoint offset;

    bool isValid() const { return scale > 0.0; }
};

// paperRect and pageRect in printer pixels. An empty widget or page gives an invalid placement.
RyPrintPlacement printPlacement(const QRect &paperRect, const QRect &pageRect,
                                const QSize &widgetSize);

// Prints the widget with its background and children, centred on one page. False when nothing
// could be printed.
bool printWidget(QPrinter &printer, QWidget *widget);

#endif
