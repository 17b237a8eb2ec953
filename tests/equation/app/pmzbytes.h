#ifndef PMZBYTES_H
#define PMZBYTES_H

// Equation documents written field by field, as files of each generation hold them: current files
// with options blocks of every version, and the two older single-equation archives with raw
// options blocks of every version. The tests read them back; seeds for the document fuzzer are
// written from them too.

#include "optionsblocks.h"
#include "pmoptions.h"

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QString>
#include <QStringList>

#include <limits>

namespace pmzbytes {

constexpr int streamVersion = optionsblocks::streamVersion;

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

inline QByteArray utf16be(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xFF));
    return bytes;
}

// A QString as a version-12 data stream writes it.
inline QByteArray qstring(const QString &text)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(streamVersion);
    s << text;
    return bytes;
}

inline QByteArray int32(qint32 v)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s << v;
    return bytes;
}

// A typed options block of the given version (5 to 8) as documents hold it.
inline QByteArray typedOptions(int version, const PmOptions &o)
{
    return optionsblocks::typedBlock(version, o);
}

// Little-endian archive fields of the older formats.
class Archive
{
public:
    Archive() : s(&bytes, QIODevice::WriteOnly) { s.setByteOrder(QDataStream::LittleEndian); }

    // A string of up to 254 bytes, with its length byte.
    Archive &text(const QByteArray &utf8)
    {
        s << quint8(utf8.size());
        s.writeRawData(utf8.constData(), utf8.size());
        return *this;
    }
    Archive &text(const QString &t) { return text(t.toUtf8()); }
    Archive &word(quint16 w)
    {
        s << w;
        return *this;
    }
    Archive &colour(const QColor &c)
    {
        s << quint8(c.red()) << quint8(c.green()) << quint8(c.blue()) << quint8(0);
        return *this;
    }
    Archive &raw(const QByteArray &data)
    {
        s.writeRawData(data.constData(), data.size());
        return *this;
    }

    // A raw options block of the given version (1 to 6).
    Archive &options(int version, const PmOptions &o)
    {
        return raw(optionsblocks::rawBlock(version, o));
    }

    QByteArray bytes;

private:
    QDataStream s;
};

// Twenty text lines: the given ones, then empty ones.
inline QList<QByteArray> twentyLines(const QList<QByteArray> &lines)
{
    QList<QByteArray> all = lines.mid(0, 20);
    while (all.size() < 20)
        all.append(QByteArray());
    return all;
}

// A format-3 file: a little preamble, "Pm3DOC", version, 20 lines, raw options, a string.
inline QByteArray format3File(const QList<QByteArray> &lines, quint16 version = 1,
                              int optionsVersion = 6, const PmOptions &options = PmOptions())
{
    Archive a;
    a.raw(hex("0000000a")).text(QByteArrayLiteral("Pm3DOC")).word(version);
    for (const QByteArray &line : twentyLines(lines))
        a.text(line);
    a.options(optionsVersion, options).text(QByteArrayLiteral("end"));
    return a.bytes;
}

// A format-4 file: a preamble, "Pm", version, line record flag, 20 line records (text, four
// flags, colour), raw options, a string.
inline QByteArray format4File(const QList<QByteArray> &lines, quint16 version = 1,
                              quint16 lineFlag = 1, int optionsVersion = 6,
                              const PmOptions &options = PmOptions())
{
    Archive a;
    a.raw(hex("ffff0100")).text(QByteArrayLiteral("Pm")).word(version).word(lineFlag);
    for (const QByteArray &line : twentyLines(lines))
        a.text(line).raw(hex("00010001")).colour(Qt::black);
    a.options(optionsVersion, options).text(QByteArrayLiteral("end"));
    return a.bytes;
}

// One equation record in the current form with a typed options block of the given version.
inline QByteArray equationRecord(const QString &html, qint32 mode = 2, int optionsVersion = 8,
                                 const PmOptions &options = PmOptions())
{
    return qstring(QStringLiteral("PelmirWidget")) + hex("01") + qstring(html)
           + typedOptions(optionsVersion, options) + int32(mode)
           + qstring(QStringLiteral("/PelmirWidget/"));
}

constexpr qint32 countOfRecords = std::numeric_limits<qint32>::min();

// A current file around the given equation records.
inline QByteArray currentFile(const QList<QByteArray> &records, qint32 index = 0,
                              qint32 count = countOfRecords, quint8 major = 5, quint8 target = 0,
                              const QString &path = QString())
{
    return hex("00000001") + QByteArray(1, char(major)) + hex("0801") + QByteArray(1, char(target))
           + qstring(path) + qstring(QStringLiteral("PelmirCollection")) + hex("01")
           + int32(count == countOfRecords ? records.size() : count) + records.join() + int32(index)
           + qstring(QStringLiteral("/PelmirCollection/")) + hex("00000000") + hex("00000000");
}

} // namespace pmzbytes

#endif
