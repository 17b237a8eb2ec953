#include "rywindowgeometry.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace {

// Where saveGeometry keeps the window's state in every layout: Qt::WindowMaximized (2) or
// nothing in the first byte, Qt::WindowFullScreen (4) or nothing in the second.
constexpr int maximizedByte = 44;
constexpr int fullScreenByte = 45;

constexpr quint32 geometryMagic = 0x1D9D0CB;
constexpr quint16 oldestGeometryVersion = 1;
constexpr quint16 newestGeometryVersion = 3;

bool readRect(QDataStream &stream, QRect &rect)
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
    stream >> left >> top >> right >> bottom;
    // Corners far beyond any desktop are damage; refusing them also keeps QRect's int
    // arithmetic from overflowing.
    constexpr qint32 farthest = 1 << 20;
    const auto sane = [](qint32 v) { return v > -farthest && v < farthest; };
    if (stream.status() != QDataStream::Ok || !sane(left) || !sane(top) || !sane(right)
        || !sane(bottom))
        return false;
    rect = QRect(QPoint(left, top), QPoint(right, bottom));
    return rect.isValid();
}

// The union of the screens' available areas.
QRect availableArea()
{
    QRect area;
    for (const QScreen *screen : QGuiApplication::screens())
        area |= screen->availableGeometry();
    return area;
}

// A window frame may reach a little past the available area (the borders of a maximised
// window do), never more.
constexpr int frameAllowance = 64;

bool fits(const QRect &rect, const QRect &area)
{
    return rect.isValid() && rect.width() <= area.width() + frameAllowance
        && rect.height() <= area.height() + frameAllowance && rect.intersects(area);
}

} // namespace

QRect storedWindowRect(const QByteArray &geometry)
{
    // The layout QWidget::saveGeometry writes: magic, version, frame and normal rectangles, then
    // the screen and the state flags.
    QDataStream stream(geometry);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    stream >> magic >> major >> minor;
    if (stream.status() != QDataStream::Ok || magic != geometryMagic
        || major < oldestGeometryVersion || major > newestGeometryVersion)
        return QRect();
    QRect frame;
    QRect normal;
    if (!readRect(stream, frame) || !readRect(stream, normal))
        return QRect();
    qint32 screen = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    stream >> screen >> maximized >> fullScreen;
    if (stream.status() != QDataStream::Ok || !frame.isValid() || !normal.isValid())
        return QRect();
    // Later versions add the screen width, then the window's own geometry.
    if (major > 1 || minor >= 1) {
        qint32 screenWidth = 0;
        stream >> screenWidth;
        if (stream.status() != QDataStream::Ok)
            return QRect();
    }
    if (major >= 3) {
        QRect window;
        if (!readRect(stream, window) || !window.isValid())
            return QRect();
        return window | normal | frame;
    }
    return normal | frame;
}

bool restoreWindowGeometry(QWidget *window, const QByteArray &geometry)
{
    if (!window || geometry.isEmpty())
        return false;
    const QRect rect = storedWindowRect(geometry);
    const QRect area = availableArea();
    if (rect.isNull() || area.isEmpty() || !fits(rect, area))
        return false;
    // Qt applies any non-zero byte: a minimised flag (1) would maximise the window, and a
    // full-screen one leaves it with no command to come back.
    QByteArray kept = geometry;
    kept[maximizedByte] = char(kept.at(maximizedByte) & Qt::WindowMaximized);
    kept[fullScreenByte] = 0;
    return window->restoreGeometry(kept);
}

Qt::WindowStates startingWindowState(const QVariant &stored)
{
    bool ok = false;
    const int flags = stored.toInt(&ok);
    return ok && (flags & Qt::WindowMaximized) ? Qt::WindowMaximized : Qt::WindowNoState;
}
