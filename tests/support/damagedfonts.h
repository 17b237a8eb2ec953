#ifndef DAMAGEDFONTS_H
#define DAMAGEDFONTS_H

// Fonts as damaged files hold them. Qt never sets a pixel size below 1 itself, but it keeps
// whatever a stream stores: one flipped byte of a written font gives -1728053249, which
// crashed the raster engine at the next paint.

#include <QByteArray>
#include <QDataStream>
#include <QFont>
#include <QString>
#include <QtEndian>

namespace damagedfonts {

constexpr qint32 flippedPixelSize = -1728053249;

// The bytes (big-endian, Qt 4.0 font form or later) with the stored pixel size of every font of
// the family set to pixels: it follows the family and the point size.
inline QByteArray withFontPixelSize(QByteArray bytes, const QString &family, qint32 pixels)
{
    QByteArray name;
    for (const QChar c : family)
        name += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xFF));
    for (int at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1))
        qToBigEndian(pixels, bytes.data() + at + name.size() + 8);
    return bytes;
}

// The font as Qt reads it back from a stored form with that pixel size: what a damaged settings
// value gives (QSettings stores it as it is).
inline QFont fontWithPixelSize(const QFont &font, qint32 pixels)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        out << font;
    }
    bytes = withFontPixelSize(bytes, font.family(), pixels);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_6);
    QFont damaged;
    in >> damaged;
    return damaged;
}

} // namespace damagedfonts

#endif
