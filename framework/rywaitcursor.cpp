/*
 * Pushes and pops Qt's override cursor, so nested waits unwind in order.
 */
#include "rywaitcursor.h"

#include <QApplication>

RyWaitCursor::RyWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

RyWaitCursor::~RyWaitCursor()
{
    QApplication::restoreOverrideCursor();
}
