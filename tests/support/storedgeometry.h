#ifndef STOREDGEOMETRY_H
#define STOREDGEOMETRY_H

// Window geometry blocks as QWidget::saveGeometry writes them, made with any rectangle and state
// bytes, and put into a saved document in place of the one it holds.

#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QtEndian>

namespace storedgeometry {

constexpr quint32 magic = 0x1D9D0CB;
// Where the state bytes stand: saveGeometry writes Qt::WindowMaximized (2) into the first and
// Qt::WindowFullScreen (4) into the second.
constexpr int maximizedByte = 44;
constexpr int fullScreenByte = 45;

inline void writeRect(QDataStream &out, const QRect &rect)
{
    out << qint32(rect.left()) << qint32(rect.top()) << qint32(rect.right())
        << qint32(rect.bottom());
}

// A block of layout major whose normal and window rectangles are rect, in a frame of decorations
// (title bar and borders) around it, saved on a screen as wide as the primary one.
inline QByteArray block(const QRect &rect, quint8 maximized = 0, quint8 fullScreen = 0,
                        quint16 major = 3, const QMargins &decorations = QMargins())
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << magic << major << quint16(0);
    writeRect(out, rect.marginsAdded(decorations));
    writeRect(out, rect);
    out << qint32(0) << maximized << fullScreen;
    if (major >= 2)
        out << qint32(QGuiApplication::primaryScreen()->geometry().width());
    if (major >= 3)
        writeRect(out, rect);
    return bytes;
}

// A saved document with geometry in place of the window geometry it holds; empty when it holds
// none.
inline QByteArray withGeometry(const QByteArray &file, const QByteArray &geometry)
{
    QByteArray head(4, '\0');
    qToBigEndian(magic, head.data());
    const int at = file.lastIndexOf(head) - 4; // behind the block's length word
    if (at < 0)
        return QByteArray();
    const int length = int(qFromBigEndian<quint32>(file.constData() + at));
    QByteArray word(4, '\0');
    qToBigEndian(quint32(geometry.size()), word.data());
    return file.left(at) + word + geometry + file.mid(at + 4 + length);
}

} // namespace storedgeometry

#endif
