#include "rywindowgeometry.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDataStream>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

constexpr quint32 geometryMagic = 0x1D9D0CB;
constexpr quint16 oldestGeometryVersion = 1;
constexpr quint16 newestGeometryVersion = 3;

// Corners far beyond any desktop: past them a place is off every screen wherever it is.
constexpr int farthest = 1 << 20;

// A window frame may reach a little past the available area (the borders of a maximised
// window do), never more.
constexpr int frameAllowance = 64;

// What of a window must show for the user to see it and take hold of it: its title bar and this
// much below it, all of a smaller window.
constexpr int usableWidth = 200;
constexpr int usableHeight = 120;
// Some desktops count an invisible resize border into the frame, above the title bar too.
constexpr int hiddenBorder = 8;
// QWidget::restoreGeometry keeps this much room for a title bar above the window's own
// rectangle, whatever the stored frame says.
constexpr int restoredTitleBar = 20;

// What a QWidget::saveGeometry block says of the window.
struct StoredGeometry
{
    quint16 major = 0;
    QRect frame;  // the frame, title bar and borders included
    QRect normal; // the window's own rectangle in the normal state
    QRect window; // its own rectangle when saved (third layout only)
    quint8 maximized = 0;
};

bool readRect(QDataStream &stream, QRect &rect)
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
    stream >> left >> top >> right >> bottom;
    // Corners far beyond any desktop are damage; refusing them also keeps QRect's int
    // arithmetic from overflowing.
    const auto sane = [](qint32 v) { return v > -farthest && v < farthest; };
    if (stream.status() != QDataStream::Ok || !sane(left) || !sane(top) || !sane(right)
        || !sane(bottom))
        return false;
    rect = QRect(QPoint(left, top), QPoint(right, bottom));
    return rect.isValid();
}

void writeRect(QDataStream &stream, const QRect &rect)
{
    stream << qint32(rect.left()) << qint32(rect.top()) << qint32(rect.right())
           << qint32(rect.bottom());
}

bool readStoredGeometry(const QByteArray &geometry, StoredGeometry &stored)
{
    // The layout QWidget::saveGeometry writes: magic, version, frame and normal rectangles, then
    // the screen and the state flags.
    QDataStream stream(geometry);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 minor = 0;
    stream >> magic >> stored.major >> minor;
    if (stream.status() != QDataStream::Ok || magic != geometryMagic
        || stored.major < oldestGeometryVersion || stored.major > newestGeometryVersion)
        return false;
    if (!readRect(stream, stored.frame) || !readRect(stream, stored.normal))
        return false;
    qint32 screen = 0;
    quint8 fullScreen = 0;
    stream >> screen >> stored.maximized >> fullScreen;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Later versions add the screen width, then the window's own geometry.
    if (stored.major > 1 || minor >= 1) {
        qint32 screenWidth = 0;
        stream >> screenWidth;
        if (stream.status() != QDataStream::Ok)
            return false;
    }
    if (stored.major >= 3)
        return readRect(stream, stored.window);
    return true;
}

// The union of the screens' available areas.
QRect availableArea()
{
    QRect area;
    for (const QScreen *screen : QGuiApplication::screens())
        area |= screen->availableGeometry();
    return area;
}

bool fits(const QRect &rect, const QRect &area)
{
    return rect.isValid() && rect.width() <= area.width() + frameAllowance
        && rect.height() <= area.height() + frameAllowance;
}

// The first screen whose available area shows the frame's top edge and a usable part of the
// window hanging from it; null when none does. Screens are judged one at a time: a part in a
// gap between screens of unequal size shows nowhere.
QScreen *screenShowing(const QRect &frame)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        if (frame.top() < area.top() - hiddenBorder || frame.top() > area.bottom())
            continue;
        const int hiddenAbove = std::max(0, area.top() - frame.top());
        const QRect seen = frame & area;
        if (seen.width() >= std::min(frame.width(), usableWidth)
            && seen.height() >= std::min(frame.height(), usableHeight) - hiddenAbove)
            return screen;
    }
    return nullptr;
}

// The title bar and borders the window had when saved: the frame around its own rectangle, which
// the current layout keeps beside it. The older ones keep only the normal rectangle, which the
// frame of a maximised window does not surround.
QMargins decorations(const StoredGeometry &stored)
{
    const QRect &frame = stored.frame;
    const QRect inner = stored.major >= 3 ? stored.window : stored.normal;
    if ((stored.major < 3 && stored.maximized) || !frame.contains(inner))
        return QMargins();
    const auto edge = [](int width) { return std::min(width, frameAllowance); };
    return QMargins(edge(inner.left() - frame.left()), edge(inner.top() - frame.top()),
                    edge(frame.right() - inner.right()), edge(frame.bottom() - inner.bottom()));
}

// The pixels from edge first to edge last. Qt's own arithmetic wraps the far edge of a window
// placed near the integer limit; the difference taken modulo 2^32 is still the extent.
int wrappedExtent(int first, int last)
{
    const quint32 extent = quint32(last) - quint32(first) + 1U;
    return int(std::min(extent, quint32(farthest)));
}

// A window system that frames windows tells the frame's size only once it has framed the window,
// after it was mapped: the frame of a window put whole on the screen still has to lie there then.
class FrameFollowUp : public QObject
{
public:
    FrameFollowUp(QWindow *handle, const QRect &placed, const QRect &area)
        : QObject(handle)
        , handle(handle)
        , placed(placed)
        , area(area)
    {
        handle->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
            handle->removeEventFilter(this);
            keepFrameWhole();
            deleteLater();
        }
        return false;
    }

private:
    void keepFrameWhole()
    {
        if (handle->frameMargins().isNull())
            return;
        const QRect frame = handle->frameGeometry();
        const QRect kept = framedWindowFrame(placed, frame, area);
        if (kept.topLeft() != frame.topLeft())
            handle->setFramePosition(kept.topLeft());
    }

    QWindow *handle;
    const QRect placed;
    const QRect area;
};

// Follows a window's first show up to the show event of its native window, which comes after Qt
// has applied the window geometry argument and before the window system maps the window.
class FirstShowPlacement : public QObject
{
public:
    explicit FirstShowPlacement(QWidget *window)
        : window(window)
        , before(window->size())
        , ownMaximum(window->maximumSize())
    {
        // One pixel past the screens and the window's own size: a larger size given reaches the
        // window system no larger than this, and still tells itself apart from one that fits.
        const QSize bound = availableArea().size().expandedTo(before) + QSize(1, 1);
        window->setMaximumSize(ownMaximum.boundedTo(bound));
        // The native window may not be made yet: its show event is looked for among all.
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~FirstShowPlacement() override { release(); }

    FirstShowPlacement(const FirstShowPlacement &) = delete;
    FirstShowPlacement &operator=(const FirstShowPlacement &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !released && watched == window->windowHandle()) {
            place(window->windowHandle());
            release();
        }
        return false;
    }

private:
    void place(QWindow *handle)
    {
        if (window->windowState()
            & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        // The native window's own geometry: the widget learns of the argument only from the
        // window system's next event.
        const QRect inner = handle->geometry();
        const QMargins margins = handle->frameMargins();
        const QSize size =
            QSize(wrappedExtent(inner.left(), inner.right()),
                  wrappedExtent(inner.top(), inner.bottom()))
                .grownBy(margins);
        // Showing lays the window out, which may have raised its minimum size.
        const QSize fallback = before.expandedTo(window->minimumSize()).grownBy(margins);
        const QPoint at = handle->framePosition();
        const QRect placed = givenWindowFrame(at, size, fallback);
        if (placed.isNull())
            return;
        if (placed.size() != size)
            handle->resize(placed.size().shrunkBy(margins));
        // After the resize too: the frame, title bar included, goes where it was put.
        if (placed.topLeft() != at || placed.size() != size)
            handle->setFramePosition(placed.topLeft());
        // Moved or not: a window put at the screen's far edges, by the argument too, was put
        // there with a frame no larger than itself, which the window system draws only later.
        if (const QScreen *screen = screenShowing(placed))
            new FrameFollowUp(handle, placed, screen->availableGeometry());
    }

    void release()
    {
        if (released)
            return;
        released = true;
        QCoreApplication::instance()->removeEventFilter(this);
        window->setMaximumSize(ownMaximum);
    }

    QWidget *window;
    const QSize before;
    const QSize ownMaximum;
    bool released = false;
};

} // namespace

QRect storedWindowRect(const QByteArray &geometry)
{
    StoredGeometry stored;
    if (!readStoredGeometry(geometry, stored))
        return QRect();
    return stored.window | stored.normal | stored.frame;
}

QRect usableWindowFrame(const QRect &frame)
{
    if (!frame.isValid() || screenShowing(frame))
        return frame;
    QScreen *target = QGuiApplication::screenAt(QCursor::pos());
    if (!target)
        target = QGuiApplication::primaryScreen();
    const QRect area = target ? target->availableGeometry() : QRect();
    if (area.isEmpty())
        return frame;
    QRect placed(frame.topLeft(), frame.size().boundedTo(area.size()));
    placed.moveLeft(
        std::clamp(placed.left(), area.left(), area.left() + area.width() - placed.width()));
    placed.moveTop(
        std::clamp(placed.top(), area.top(), area.top() + area.height() - placed.height()));
    return placed;
}

bool restoreWindowGeometry(QWidget *window, const QByteArray &geometry)
{
    if (!window || geometry.isEmpty())
        return false;
    StoredGeometry stored;
    if (!readStoredGeometry(geometry, stored))
        return false;
    // Only the flag saveGeometry writes for a maximised window counts: a minimised one (1) is
    // damage, whatever Qt would make of it.
    const bool maximised = stored.maximized & Qt::WindowMaximized;
    // Qt restores the window's own rectangle: the normal one for a maximised window and in the
    // older layouts, the one it had when saved in the current layout.
    const QRect inner = maximised || stored.major < 3 ? stored.normal : stored.window;
    QMargins margins = decorations(stored);
    margins.setTop(std::max(margins.top(), restoredTitleBar));
    const QRect frame = inner.marginsAdded(margins);
    const QRect area = availableArea();
    if (area.isEmpty() || !fits(frame, area))
        return false;
    const QRect placed = usableWindowFrame(frame);
    const QRect placedInner = placed.marginsRemoved(margins);
    QScreen *screen = screenShowing(placed);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const int screenNumber = std::max(0, int(QGuiApplication::screens().indexOf(screen)));

    // The block Qt restores, of the current layout, says only what is kept: the placed window on
    // the screen that shows it (Qt refuses a block whose screen width differs much from the
    // screen's), maximised or not, never full screen.
    QByteArray kept;
    QDataStream out(&kept, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << geometryMagic << newestGeometryVersion << quint16(0);
    writeRect(out, placed);
    writeRect(out, placedInner);
    out << qint32(screenNumber) << quint8(maximised ? Qt::WindowMaximized : 0) << quint8(0)
        << qint32(screen ? screen->geometry().width() : 0);
    writeRect(out, placedInner);
    return window->restoreGeometry(kept);
}

QRect givenWindowFrame(const QPoint &topLeft, const QSize &size, const QSize &fallback)
{
    const QRect area = availableArea();
    if (area.isEmpty())
        return QRect();
    // The size the window had is the program's own, judged where it came from; a given size the
    // screens cannot hold would leave part of the window out of reach.
    const bool held = size.width() <= area.width() && size.height() <= area.height();
    QSize kept = size;
    if (size.isEmpty() || (!held && size != fallback))
        kept = fallback.isEmpty() ? area.size() : fallback.boundedTo(area.size());
    // No widget is larger; within it and farthest, QRect's arithmetic cannot overflow.
    kept = kept.boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QPoint near(std::clamp(topLeft.x(), -farthest, farthest),
                      std::clamp(topLeft.y(), -farthest, farthest));
    return usableWindowFrame(QRect(near, kept));
}

QRect framedWindowFrame(const QRect &placed, const QRect &framed, const QRect &area)
{
    if (!framed.isValid() || area.isEmpty() || !area.contains(placed))
        return framed;
    QPoint at = framed.topLeft();
    at.rx() -= std::max(0, framed.right() - area.right());
    at.ry() -= std::max(0, framed.bottom() - area.bottom());
    at.rx() = std::max(at.x(), area.left());
    at.ry() = std::max(at.y(), area.top());
    return QRect(at, framed.size());
}

void showFirstWithinScreens(QWidget *window, const std::function<void()> &show)
{
    if (!window || !window->isWindow()) {
        show();
        return;
    }
    FirstShowPlacement placement(window);
    show();
}

Qt::WindowStates startingWindowState(const QVariant &stored)
{
    bool ok = false;
    const int flags = stored.toInt(&ok);
    return ok && (flags & Qt::WindowMaximized) ? Qt::WindowMaximized : Qt::WindowNoState;
}
