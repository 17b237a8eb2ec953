#ifndef STREAMBYTES_H
#define STREAMBYTES_H

// Writing records into bytes and reading them back as documents hold them, for the tests of
// every stored record.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QImage>
#include <QtEndian>

namespace streambytes {

// The data stream version of documents (Qt 4.6).
constexpr int documentVersion = 12;

// A stream set up as documents are written and read: their version, big-endian.
inline QDataStream &documentStream(QDataStream &stream)
{
    stream.setVersion(documentVersion);
    stream.setByteOrder(QDataStream::BigEndian);
    return stream;
}

// The bytes write(QDataStream &) puts on a document stream.
template <class Write>
QByteArray writtenBytes(Write &&write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    documentStream(out);
    write(out);
    return bytes;
}

// What a read left: the stream's status and how many bytes it took.
struct ReadResult
{
    QDataStream::Status status;
    qint64 consumed;
};

// Runs read(QDataStream &) on a document stream over bytes.
template <class Read>
ReadResult readFromBytes(const QByteArray &bytes, Read &&read)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    documentStream(in);
    read(in);
    return {in.status(), buffer.pos()};
}

// The bytes of a small picture file, one colour: a file that no document reader may take.
inline QByteArray pngBytes(const QColor &colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The fields of the old program's raw records, as its memory held them: little-endian.
inline void putLegacyInt(QByteArray &bytes, qint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

inline void putLegacyDouble(QByteArray &bytes, double value)
{
    char raw[8];
    qToLittleEndian(value, raw);
    bytes.append(raw, 8);
}

inline void putLegacyBool(QByteArray &bytes, bool value)
{
    bytes.append(char(value ? 1 : 0));
}

} // namespace streambytes

#endif
