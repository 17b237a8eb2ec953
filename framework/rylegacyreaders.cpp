/*
 * Reads the old programs' binary data: little-endian integers and doubles, colours, pens, fonts
 * and strings with a length prefix of growing width. Every reader goes through readExact or checks
 * the status first, so once a read fails the stream is marked and the following reads give zeros
 * or defaults. A caller can therefore read a whole record and check the status once at the end.
 * seekLegacyTag scans ahead for a tag, moves the device to the length byte before it and clears
 * the stream's status, so that reading can start over from there.
 */
#include "rylegacyreaders.h"

#include "ryfonts.h"
#include "rylinepen.h"

#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QPen>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Reads exactly n bytes; a short read marks the stream, and a marked stream reads nothing.
bool readExact(QDataStream &stream, char *buffer, int n)
{
    // A stream already marked reads nothing, so one failure ends all later reads.
    if (stream.status() != QDataStream::Ok)
        return false;
    if (stream.readRawData(buffer, n) != n) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    return true;
}

template <typename T>
T readLittleEndian(QDataStream &stream)
{
    // The last byte is shifted in first, so bytes[0] is the lowest: 01 02 00 00 gives 513.
    uchar bytes[sizeof(T)];
    // A failed read gives 0.
    if (!readExact(stream, reinterpret_cast<char *>(bytes), int(sizeof(T))))
        return 0;
    T value = 0;
    for (int i = int(sizeof(T)) - 1; i >= 0; --i)
        value = T(value << 8) | T(bytes[i]);
    return value;
}

quint8 readByte(QDataStream &stream)
{
    return readLittleEndian<quint8>(stream);
}

quint32 readRawUInt32(QDataStream &stream)
{
    return readLittleEndian<quint32>(stream);
}

// The bytes that the device still holds.
qint64 bytesLeft(QDataStream &stream)
{
    QIODevice *device = stream.device();
    // Without a device nothing is left, so readLegacyString takes any nonzero length as too long.
    return device ? device->bytesAvailable() : 0;
}

struct LegacyLength
{
    quint64 length = 0;
    bool wide = false; // counts UTF-16 units
};

// A byte below 0xFF is the length; 0xFF moves to a 16-bit word, where 0xFFFE marks a wide string
// and starts over with a byte, 0xFFFF moves to 32 bits and 0xFFFFFFFF to 64. FF 05 00 gives 5; FF
// FE FF 03 gives a wide length of 3.
LegacyLength readLength(QDataStream &stream)
{
    LegacyLength result;
    const quint8 byte = readByte(stream);
    // A failed read gives 0, below 0xFF, so a marked stream yields length 0.
    if (byte < 0xFF) {
        result.length = byte;
        return result;
    }
    quint16 word = 0;
    readRawUInt16(stream, word);
    if (word == 0xFFFE) {
        result.wide = true;
        const quint8 again = readByte(stream);
        if (again < 0xFF) {
            result.length = again;
            return result;
        }
        readRawUInt16(stream, word);
    }
    if (word < 0xFFFF) {
        result.length = word;
        return result;
    }
    const quint32 dword = readRawUInt32(stream);
    if (dword < 0xFFFFFFFFu) {
        result.length = dword;
        return result;
    }
    readRawInt64(stream, result.length);
    return result;
}

// Any code but these four reads as a solid line.
Qt::PenStyle legacyPenStyle(int code)
{
    switch (code) {
    case 65537: return Qt::DashLine;
    case 65538: return Qt::DotLine;
    case 65539: return Qt::DashDotLine;
    case 65540: return Qt::DashDotDotLine;
    }
    return Qt::SolidLine;
}

// "Ostrel4TextConvert": how the old programs' stored font sizes relate to points.
double legacyTextConvertFactor()
{
    bool ok = false;
    const double factor = QSettings().value(QStringLiteral("Ostrel4TextConvert"), 1.0).toDouble(&ok);
    // A setting that is not a number, not finite, zero or negative gives 1.
    return ok && std::isfinite(factor) && factor > 0 ? factor : 1.0;
}

} // namespace

bool seekLegacyTag(QDataStream &stream, const QString &tag, bool takeFirst)
{
    QIODevice *device = stream.device();
    // An empty tag would match at every position.
    if (!device || tag.isEmpty())
        return false;
    const QByteArray tagBytes = tag.toLatin1();
    const QByteArray endBytes = '/' + tagBytes + '/';
    // Offsets in data are counted from start, so the seek below adds them to it.
    const qint64 start = device->pos();
    // QIODevice::read allocates the whole request first: ask only for what a file holds.
    const qint64 want = device->isSequential()
                            ? legacyTagSearchBytes
                            : std::min<qint64>(legacyTagSearchBytes, std::max<qint64>(device->bytesAvailable(), 0));
    // At most legacyTagSearchBytes are read, from the current position on.
    const QByteArray data = device->read(want);

    int candidate = data.indexOf(tagBytes);
    int nextEnd = -2; // not searched yet; kept while it still lies after the candidate
    while (candidate >= 0) {
        const int next = data.indexOf(tagBytes, candidate + 1);
        // With takeFirst, or when no other occurrence follows, the candidate is chosen as it is.
        bool chosen = takeFirst || next < 0;
        if (!chosen) {
            // A block that the candidate opens is closed by its end tag, so then the next
            // occurrence is the one inside "/tag/".
            if (nextEnd != -1 && nextEnd <= candidate)
                nextEnd = data.indexOf(endBytes, candidate + 1);
            // In "Tag.../Tag/" the end tag's '/' is at 9 and the next "Tag" at 10, so the first
            // one is chosen.
            chosen = nextEnd >= 0 && next == nextEnd + 1;
        }
        // The length byte stands before the tag: a tag at the very start has none.
        if (chosen && candidate > 0) {
            // The device is moved onto the length byte, so that the tag reads back as a string.
            if (!device->seek(start + candidate - 1))
                return false;
            // Clears any earlier failure so that reading from here starts clean.
            stream.resetStatus();
            return true;
        }
        candidate = next;
    }
    return false;
}

void readRawInt32(QDataStream &stream, int &out)
{
    // The bits are taken as an int: 0xFFFFFFFF gives -1.
    out = int(readRawUInt32(stream));
}

void readRawInt64(QDataStream &stream, quint64 &out)
{
    out = readLittleEndian<quint64>(stream);
}

void readRawUInt16(QDataStream &stream, quint16 &out)
{
    out = readLittleEndian<quint16>(stream);
}

void readRawBool(QDataStream &stream, bool &out)
{
    out = readByte(stream) != 0;
}

// Returns the bytes read: 8, fewer on a short read, or 0 on a stream already marked; out stays 0
// unless all 8 came.
int readRawDouble(QDataStream &stream, double &out)
{
    out = 0;
    if (stream.status() != QDataStream::Ok)
        return 0;
    uchar bytes[8];
    const int got = stream.readRawData(reinterpret_cast<char *>(bytes), 8);
    if (got != 8) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return std::max(got, 0);
    }
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | bytes[i];
    // The 64 bits are copied as they are into the double.
    std::memcpy(&out, &bits, sizeof out);
    return 8;
}

void readLegacyColor(QDataStream &stream, QColor &out)
{
    // Red, green and blue, then a fourth byte that is not used; a failed read gives black.
    uchar rgbx[4] = {0, 0, 0, 0};
    if (!readExact(stream, reinterpret_cast<char *>(rgbx), 4))
        std::memset(rgbx, 0, sizeof rgbx);
    out = QColor(rgbx[0], rgbx[1], rgbx[2]);
}

void readLegacyPen(QDataStream &stream, QPen &out)
{
    int ignored = 0;
    int style = 0;
    QColor color;
    double width = 0;
    readRawInt32(stream, ignored);
    readRawInt32(stream, style);
    readLegacyColor(stream, color);
    readRawDouble(stream, width);
    // The stored width is in units of 1/47.
    width /= 47;
    // A damaged file must not give Qt a width it cannot draw with.
    if (!std::isfinite(width) || width < 0)
        width = 0;
    out = QPen(color);
    out.setStyle(legacyPenStyle(style));
    out.setWidthF(width);
}

void readLegacyLinePen(QDataStream &stream, RyLinePen &out)
{
    QPen pen;
    readLegacyPen(stream, pen);
    out.assignPen(pen);
}

void readLegacyFont(QDataStream &stream, QFont &out, QColor &colour)
{
    int ignored = 0;
    int weight = 0;
    readRawInt32(stream, ignored);
    readRawInt32(stream, weight);
    char flags[4] = {0, 0, 0, 0};
    if (!readExact(stream, flags, 4))
        std::memset(flags, 0, sizeof flags);
    char face[32];
    if (!readExact(stream, face, 32))
        std::memset(face, 0, sizeof face);
    readLegacyColor(stream, colour);
    int size = 0;
    readRawInt32(stream, size);

    QFont font;
    // The face name runs to its first zero byte, or all 32 bytes when there is none.
    font.setFamily(QString::fromUtf8(face, int(qstrnlen(face, sizeof face))));
    // A weight above 400 reads as bold; nothing lighter is set.
    if (weight > 400)
        font.setBold(true);
    // Flags are read as signed, so bytes 0x80 to 0xFF count as off.
    if (qint8(flags[0]) > 0)
        font.setItalic(true);
    if (qint8(flags[1]) > 0)
        font.setUnderline(true);
    if (qint8(flags[2]) > 0)
        font.setStrikeOut(true);
    // With a factor of 1, a stored size of 470 gives 10 points.
    const double points = size / (47 / legacyTextConvertFactor());
    // A size that is zero or negative keeps QFont's default.
    if (std::isfinite(points) && points > 0)
        font.setPointSizeF(points);
    out = usableFont(font);
}

quint64 readLegacyStringLength(QDataStream &stream)
{
    return readLength(stream).length;
}

void readLegacyString(QDataStream &stream, QString &out)
{
    out.clear();
    const LegacyLength prefix = readLength(stream);
    // A failed prefix read or a zero length leaves the string empty.
    if (stream.status() != QDataStream::Ok || prefix.length == 0)
        return;
    const quint64 unitBytes = prefix.wide ? 2 : 1;
    const quint64 left = quint64(std::max<qint64>(bytesLeft(stream), 0));
    // Compared in units so that a huge length cannot overflow.
    if (prefix.length > left / unitBytes) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    const qint64 bytes = qint64(prefix.length * unitBytes);
    // A string this long is skipped: out stays empty and the stream ends up after it.
    if (prefix.length >= legacyStringSkipLength) {
        if (stream.device()->skip(bytes) != bytes)
            stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    QByteArray data(int(bytes), Qt::Uninitialized);
    if (!readExact(stream, data.data(), data.size()))
        return;
    if (!prefix.wide) {
        // Narrow bytes are decoded as UTF-8 up to the first zero byte.
        out = QString::fromUtf8(data.constData(), int(qstrnlen(data.constData(), uint(data.size()))));
        return;
    }
    const int units = data.size() / 2;
    out.reserve(units);
    for (int i = 0; i < units; ++i) {
        // Wide units are little-endian; the string ends at the first zero unit.
        const ushort unit = ushort(uchar(data[2 * i]) | (uchar(data[2 * i + 1]) << 8));
        if (unit == 0)
            break;
        out.append(QChar(unit));
    }
}
