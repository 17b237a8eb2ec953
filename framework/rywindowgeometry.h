#ifndef RYWINDOWGEOMETRY_H
#define RYWINDOWGEOMETRY_H

#include <QByteArray>
#include <QRect>
#include <Qt>

#include <functional>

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

// Where a window goes that Qt has put at topLeft with size, its frame included, from a -geometry
// or -qwindowgeometry argument: at that size when the available screens hold it or it is
// fallback (the size the window had before), otherwise at fallback no larger than the screens
// (at the screens' size when it is empty); then where usableWindowFrame puts it. A place past
// any desktop, even at the integer limit, comes onto the screen. A null rectangle when there is
// no screen to go to.
QRect givenWindowFrame(const QPoint &topLeft, const QSize &size, const QSize &fallback);

// Where the frame of a window goes once a window system has framed it, as X11 does after mapping
// the window: placed is its frame as put before (no more than the window's own rectangle where no
// frame was known), framed the frame drawn then. A window put whole on area stays whole on it:
// its frame moves as little as it takes, its top edge (the title bar) kept on the area first when
// the frame is larger. One put partly off, where it shows usably, stays as framed.
QRect framedWindowFrame(const QRect &placed, const QRect &framed, const QRect &area);

// Shows a window for the first time (show calls the base class's setVisible) where it can be
// seen. Qt applies a -geometry or -qwindowgeometry argument to the first window a program shows,
// after making its native window and before mapping it, whatever size and place it asks for.
// Meanwhile the window's maximum size keeps a size past the screens from reaching the window
// system (a window of 32,767 pixels a side takes gigabytes to paint), and before the window is
// mapped it moves where givenWindowFrame puts it; once a window system has framed it, its frame
// goes where framedWindowFrame puts it.
void showFirstWithinScreens(QWidget *window, const std::function<void()> &show);

// The state a window starts in from the stored window-state flags: maximised when they say so,
// otherwise normal. Nothing the program writes starts a window minimised or full screen, so a
// damaged value cannot hide it.
Qt::WindowStates startingWindowState(const QVariant &stored);

#endif
