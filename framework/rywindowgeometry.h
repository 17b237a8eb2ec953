#ifndef RYWINDOWGEOMETRY_H
#define RYWINDOWGEOMETRY_H

#include <QByteArray>
#include <QRect>
#include <Qt>

class QVariant;
class QWidget;

// What documents keep of a window: QWidget::saveGeometry writes 66 bytes, QMainWindow::saveState
// a few dozen per tool bar. A longer stored array is damage, refused before it is read.
constexpr int maxStoredGeometryBytes = 1024;
constexpr int maxStoredWindowStateBytes = 1 << 16;

// The window rectangle stored in a QWidget::saveGeometry block, or a null rectangle when the
// block cannot be read.
QRect storedWindowRect(const QByteArray &geometry);

// Restores a geometry from a document or the settings only when it can be read and its rectangle
// fits the available screens; otherwise the window keeps its size and place. A damaged value must
// never ask for a window larger than any screen. The window comes back where usableWindowFrame
// puts its stored frame, maximised when it was saved maximised; a stored full-screen or minimised
// flag is never applied, as neither program has a command to leave that state.
bool restoreWindowGeometry(QWidget *window, const QByteArray &geometry);

// Where a window's frame may stay: where it is when one available screen shows its title bar (the
// frame's top edge) and, hanging from it, at least 200 x 120 pixels of the window (all of a
// smaller one). Otherwise the frame moves onto the screen holding the pointer, or the primary
// screen, as little as it takes to lie there whole, shrunk to that screen when larger.
QRect usableWindowFrame(const QRect &frame);

// Moves a normal window just shown where usableWindowFrame puts it. Qt places the first window a
// program shows where a -geometry or -qwindowgeometry argument says, wherever that is.
void keepWindowOnScreen(QWidget *window);

// The state a window starts in from the stored window-state flags: maximised when they say so,
// otherwise normal. Nothing the program writes starts a window minimised or full screen, so a
// damaged value cannot hide it.
Qt::WindowStates startingWindowState(const QVariant &stored);

#endif
