#ifndef DRAWNBRACKETS_H
#define DRAWNBRACKETS_H

#include "paintrecorder.h"

#include <QLineF>
#include <QList>
#include <QPointF>

// The brackets of an ion as the recorder saw them: vertical lines with 5-unit ticks at both ends
// pointing the given way (5 an opening bracket, -5 a closing one).
inline QList<QLineF> drawnBrackets(const PaintRecorder &device, int tick)
{
    const QList<QLineF> &lines = device.lines();
    QList<QLineF> found;
    for (const QLineF &line : lines) {
        if (line.x1() != line.x2() || line.y1() >= line.y2())
            continue;
        if (lines.contains(QLineF(line.p1(), line.p1() + QPointF(tick, 0)))
            && lines.contains(QLineF(line.p2(), line.p2() + QPointF(tick, 0))))
            found << line;
    }
    return found;
}

#endif
