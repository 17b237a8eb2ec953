/*
 * Each override of a RyGraphicBase hook either paints or only logs, and the logs are public
 * fields: paintCount and lastPaintRect from paint, thumbnailCells from drawThumbnail, and events
 * from the mouse and key handlers. A test drives the framework and then reads these fields.
 * Painting always uses the content rect set in the constructor, not the rect the caller passes.
 */
#ifndef RYTESTGRAPHIC_H
#define RYTESTGRAPHIC_H

// A graphic for the framework's tests: a filled rectangle of its content size with its number
// in the middle. It records what the framework asks of it.

#include "rygraphicbase.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVector>

class RyTestGraphic : public RyGraphicBase
{
public:
    // With the defaults, the graphic is number 1, 100 x 50, red, with no parent widget.
    explicit RyTestGraphic(int number = 1, const QSize &size = QSize(100, 50),
                           const QColor &colour = QColor(200, 40, 40), QWidget *parent = nullptr)
        : RyGraphicBase(parent), number(number), colour(colour)
    {
        // The rect is anchored at (0, 0), so the size is the graphic's only geometry.
        setContentRect(QRect(QPoint(0, 0), size));
    }

    void drawThumbnail(QPainter *painter, const QColor &cellColour, int x, int y, int w,
                       int h) override
    {
        // Only x is kept, which is enough to count the cells drawn and see their order.
        thumbnailCells.append(x);
        // Dropping the caller's transform puts the cell in device coordinates.
        painter->resetTransform();
        painter->setBrush(cellColour);
        painter->setPen(cellColour);
        painter->drawRect(x, y, w, h);
        // The image is drawn only when thumbnailImage returns non-null, with its top-left at the
        // cell's corner.
        if (QImage *thumbnail = thumbnailImage(w, h))
            painter->drawImage(x, y, *thumbnail);
    }

    void paint(QPainter *painter, const QRect &rect) override
    {
        ++paintCount;
        // The caller's rect is kept for tests to check, but painting ignores it.
        lastPaintRect = rect;
        const QRect r = contentRect();
        painter->fillRect(r, colour);
        painter->setPen(Qt::black);
        painter->drawText(r, Qt::AlignCenter, QString::number(number));
    }

    void selectAll() override {}
    // Each handler appends one word, so a click shows up as "press", then "release".
    void mousePressEvent(QMouseEvent *) override { events.append(QStringLiteral("press")); }
    void mouseReleaseEvent(QMouseEvent *) override { events.append(QStringLiteral("release")); }
    void mouseDoubleClickEvent(QMouseEvent *) override { events.append(QStringLiteral("double")); }
    void mouseMoveEvent(QMouseEvent *) override { events.append(QStringLiteral("move")); }
    void keyPressEvent(QKeyEvent *event) override
    {
        // The key code is logged as a number, so Qt::Key_A gives "key 65".
        events.append(QStringLiteral("key %1").arg(event->key()));
    }

    int number;
    QColor colour;
    int paintCount = 0;
    QRect lastPaintRect;
    QVector<int> thumbnailCells; // x of every cell drawn
    QStringList events;
};

#endif
