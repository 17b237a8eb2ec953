#ifndef RYSTREAMRECORD_H
#define RYSTREAMRECORD_H

// Tagged, versioned records in a data stream: the tag as a string, a version, the fields, then
// the end tag "/Tag/". A record describes its fields once, in a template over the visitor, and
// the same description drives the writer, the reader of current blocks and the reader of the
// raw little-endian archives of the oldest documents:
//
//   template <class Io, class Record>   // Record is const for the writer
//   void demoFields(Io &io, Record &o)
//   {
//       io.numbers(o.Size);
//       io.colours(o.Colour);
//       if (!io.carries(2))              // what follows came with version 2
//           return;
//       io.flags(o.Shaded);
//   }
//
// A record may hold a counted list of sub-records, each a tagged record with its own field
// order: a qint32 count, then that many sub-records. Lists live in fixed arrays with a count
// field, and the count may stand apart from its sub-records when other fields come between:
//
//       io.listCount(o.Items, o.ItemCount);
//       io.ints(o.Width);
//       io.records(itemKind, o.Items, o.ItemCount,
//                  [](auto &sub, auto &item) { itemFields(sub, item); });
//
// Readers never trust the stream: a block that cannot be taken marks it ReadCorruptData, so a
// caller that checks the status once at the end never saves a damaged record back as good.

#include "ryfonts.h"
#include "rylegacyreaders.h"
#include "rylinepen.h"

#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QPen>
#include <QString>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>

class QVariant;

// Marks the stream ReadCorruptData unless it has already failed. Returns false, so that a
// reader can end with `return markCorrupt(stream);`.
bool markCorrupt(QDataStream &stream);

// "Tag" -> "/Tag/".
QString recordEndTag(const QString &tag);

void writeRecordStart(QDataStream &stream, const QString &tag, quint8 version);
void writeRecordEnd(QDataStream &stream, const QString &tag);

// Reads the tag and says whether it is the one asked for. Only a length no tag can have (over 64
// characters, or beyond the device's end) marks the stream; another tag leaves it good, so that
// a caller can try another layout.
bool readRecordTag(QDataStream &stream, const QString &tag);
// Reads the version byte; returns it, or -1 after marking the stream corrupt when the stream
// failed or the version is older than oldestVersion.
int readRecordVersion(QDataStream &stream, int oldestVersion);
// Tag and version: the version, or -1 with the stream marked corrupt.
int readRecordStart(QDataStream &stream, const QString &tag, int oldestVersion);
// The end tag; false, with the stream marked corrupt, when it is not there.
bool readRecordEnd(QDataStream &stream, const QString &tag);
// Reads past an end tag without comparing it, for the records whose layout reads it so. As for
// every tag, only a length no tag can have marks the stream.
void skipRecordEnd(QDataStream &stream);

// The same for the raw archives: a legacy string tag and a little-endian 16-bit version.
int readLegacyRecordStart(QDataStream &stream, const QString &tag, int oldestVersion);
bool readLegacyRecordEnd(QDataStream &stream, const QString &tag);

// Checked readers of values in Qt's stream forms. Qt's own readers trust the stream: any colour
// spec byte is kept, and a pen's dash list, gradient stops and texture are allocated or decoded
// at the size the stream claims. These read the same layouts with one policy:
// - what cannot be a stored value of a real pen or colour (an unknown colour spec or hue, an
//   unknown pen or brush style, a dash list or stop list beyond the cap, a width that is not a
//   finite number of zero or more, a texture that is no image) marks the stream corrupt and
//   leaves out untouched;
// - a well-formed brush the programs do not draw (a gradient or a texture) reads as a solid
//   brush of its colour, so that a document holding one still opens;
// - details a painter cannot use (a custom dash list that is odd, zero or non-finite, a
//   non-finite miter limit, dash offset or brush transform) fall back to Qt's defaults.
constexpr quint32 maxStoredListSize = 4096;
bool readStoredColor(QDataStream &stream, QColor &out);
bool readStoredPen(QDataStream &stream, QPen &out);
// Qt's font form, made usable (usableFont, with fallbackPoints for a size out of range). Qt
// reads a family of any length the stream claims; a family or style name longer than
// maxStoredFamilyCharacters, or than the device holds, marks the stream corrupt unread.
constexpr int maxStoredFamilyCharacters = 1024;
bool readStoredFont(QDataStream &stream, QFont &out, double fallbackPoints = 12);

// A one-line text a user types or picks: what a line edit takes at most.
constexpr int maxStoredLineCharacters = 32767;

constexpr double maxStoredFontPoints = largestFontPoints;

// The same checks for values Qt has already decoded from a settings file. A colour is taken
// from the variant's stored form, because even copying a QColor with a damaged spec is
// undefined; a value that is no colour, or one the reader refuses, gives an invalid colour. A
// pen the reader refuses gives the fallback.
QColor usableColor(const QVariant &value);
QPen usablePen(const QPen &pen, const QPen &fallback);

// Versions of typed blocks are bytes; this marks fields that the raw layout never held.
constexpr int ryNotInRaw = INT_MAX;

// The sub-records of a counted list: their tag, the version written, the oldest one read, and
// whether readers compare their end tag or read it unread, as some stored layouts do.
struct RySubRecordKind
{
    QString tag;
    quint8 version = 1;
    int oldestVersion = 1;
    bool endCompared = true;
};

// Whether a reader can go on: the stream is good and holds more.
bool moreToRead(const QDataStream &stream);

// Reads count items with readItem(item), which tells whether the item came whole (none for a
// count of 0 or less); keeps the first N and reads past the rest. Reading stops at the first
// item that does not come whole or at the end of the data; count becomes the number kept.
template <class Item, std::size_t N, class ReadItem>
void readCountedItems(QDataStream &stream, std::array<Item, N> &items, int &count,
                      ReadItem readItem)
{
    int kept = 0;
    for (int i = 0; i < count && moreToRead(stream); ++i) {
        Item item{};
        if (!readItem(item))
            break;
        if (kept < int(N))
            items[std::size_t(kept++)] = item;
    }
    count = kept;
}

class RyRecordWriter;
class RyRecordReader;

// One sub-record, read into item only when it came whole (end tag included); otherwise the
// stream is failed and item keeps its value. Fields(io, item) is the sub-record's field order.
template <class Item, class Fields>
bool readSubRecord(QDataStream &stream, const RySubRecordKind &kind, Item &item, Fields fields);
template <class Item, class Fields>
void writeSubRecord(QDataStream &stream, const RySubRecordKind &kind, const Item &item,
                    Fields fields);

// Writes a record: the start in the constructor, the fields through the visitor, then end().
class RyRecordWriter
{
public:
    RyRecordWriter(QDataStream &stream, const QString &tag, quint8 version);
    void end();

    bool carries(int, int = ryNotInRaw) const { return true; }
    template <class... T>
    void ints(const T &...v) { ((m_stream << qint32(v)), ...); }
    template <class... T>
    void flags(const T &...v) { ((m_stream << bool(v)), ...); }
    template <class... T>
    void numbers(const T &...v) { ((m_stream << double(v)), ...); }
    // Texts of at most maxChars characters each, the cap their readers hold them to.
    template <class... T>
    void texts(int, const T &...v) { ((m_stream << v), ...); }
    template <class... T>
    void colours(const T &...v) { ((m_stream << v), ...); }
    template <class... T>
    void fonts(const T &...v) { ((m_stream << v), ...); }
    // A font whose colour only the raw layout keeps beside it.
    void fontWithColour(const QFont &font, const QColor &) { m_stream << font; }
    template <class... T>
    void linePens(const T &...v) { (writeLinePen(m_stream, v), ...); }
    // A line pen that typed blocks before version linePenSince stored as a bare pen.
    void penOrLinePen(const RyLinePen &linePen, int) { writeLinePen(m_stream, linePen); }
    // A text that may be longer than the raw layout's string reader takes whole.
    void longText(int, const QString &v) { m_stream << v; }

    // The count of a list: at most as many sub-records as the array holds.
    template <class Item, std::size_t N>
    void listCount(const std::array<Item, N> &, int count)
    {
        m_stream << qint32(writtenCount<N>(count));
    }
    // The first count items, each as a sub-record.
    template <class Item, std::size_t N, class Fields>
    void records(const RySubRecordKind &kind, const std::array<Item, N> &items, int count,
                 Fields fields)
    {
        for (int i = 0; i < writtenCount<N>(count); ++i)
            writeSubRecord(m_stream, kind, items[std::size_t(i)], fields);
    }
    // The count and its sub-records together.
    template <class Item, std::size_t N, class Fields>
    void countedRecords(const RySubRecordKind &kind, const std::array<Item, N> &items, int count,
                        Fields fields)
    {
        listCount(items, count);
        records(kind, items, count, fields);
    }

private:
    template <std::size_t N>
    static int writtenCount(int count)
    {
        return std::clamp(count, 0, int(N));
    }

    QDataStream &m_stream;
    QString m_tag;
};

// Reads a block of the current typed layout. The constructor reads the start; version() is -1
// when the block was refused (and the stream marked). Fields are read into the record as they
// come, so a caller that must keep its record on failure reads into a copy.
class RyRecordReader
{
public:
    RyRecordReader(QDataStream &stream, const QString &tag, int oldestVersion);
    int version() const { return m_version; }
    bool end();

    bool carries(int typedSince, int = ryNotInRaw) const { return m_version >= typedSince; }
    template <class... T>
    void ints(T &...v) { (readInt(v), ...); }
    template <class... T>
    void flags(T &...v) { ((m_stream >> v), ...); }
    template <class... T>
    void numbers(T &...v) { ((m_stream >> v), ...); }
    // A longer text, or one longer than the device holds, marks the stream unread; the field
    // keeps its value.
    template <class... T>
    void texts(int maxChars, T &...v) { (readText(maxChars, v), ...); }
    template <class... T>
    void colours(T &...v) { (readStoredColor(m_stream, v), ...); }
    template <class... T>
    void fonts(T &...v) { (readStoredFont(m_stream, v), ...); }
    void fontWithColour(QFont &font, QColor &) { readStoredFont(m_stream, font); }
    template <class... T>
    void linePens(T &...v) { (readLimitedLinePen(v), ...); }
    void penOrLinePen(RyLinePen &linePen, int linePenSince);
    void longText(int maxChars, QString &v) { readText(maxChars, v); }

    // The stored count, as it stands, until records() replaces it with the number kept.
    template <class Item, std::size_t N>
    void listCount(std::array<Item, N> &, int &count) { readInt(count); }
    // Reads count sub-records (none for a count of 0 or less), keeps the first N and reads past
    // the rest; count becomes the number kept. The count is not trusted: it allocates nothing,
    // and reading stops at the first sub-record that is damaged or cut short, or at the end of
    // the data, so a count beyond the data leaves the stream failed where the data ran out.
    template <class Item, std::size_t N, class Fields>
    void records(const RySubRecordKind &kind, std::array<Item, N> &items, int &count,
                 Fields fields)
    {
        readCountedItems(m_stream, items, count,
                         [&](Item &item) { return readSubRecord(m_stream, kind, item, fields); });
    }
    template <class Item, std::size_t N, class Fields>
    void countedRecords(const RySubRecordKind &kind, std::array<Item, N> &items, int &count,
                        Fields fields)
    {
        listCount(items, count);
        records(kind, items, count, fields);
    }

    // Reads past the end tag without comparing it, for layouts that read it so.
    void skipEnd();

private:
    void readInt(int &v);
    void readText(int maxChars, QString &v);
    void readLimitedLinePen(RyLinePen &linePen);

    QDataStream &m_stream;
    QString m_tag;
    int m_version = -1;
};

template <class Item, class Fields>
bool readSubRecord(QDataStream &stream, const RySubRecordKind &kind, Item &item, Fields fields)
{
    RyRecordReader sub(stream, kind.tag, kind.oldestVersion);
    if (sub.version() < 0)
        return false;
    Item read = item;
    fields(sub, read);
    // Qt goes on reading after a failure; a damaged sub-record stops where the damage is.
    if (stream.status() != QDataStream::Ok)
        return false;
    if (kind.endCompared)
        sub.end();
    else
        sub.skipEnd();
    if (stream.status() != QDataStream::Ok)
        return false;
    item = read;
    return true;
}

template <class Item, class Fields>
void writeSubRecord(QDataStream &stream, const RySubRecordKind &kind, const Item &item,
                    Fields fields)
{
    RyRecordWriter sub(stream, kind.tag, kind.version);
    fields(sub, item);
    sub.end();
}

// Reads fields of the raw little-endian layout of the oldest documents. Used alone, it reads
// the untagged blocks of those documents, which carry all their fields.
class RyRawFieldReader
{
public:
    explicit RyRawFieldReader(QDataStream &stream) : m_stream(stream) {}

    bool carries(int, int rawSince = ryNotInRaw) const { return m_version >= rawSince; }
    template <class... T>
    void ints(T &...v) { (readRawInt32(m_stream, v), ...); }
    template <class... T>
    void flags(T &...v) { (readRawBool(m_stream, v), ...); }
    template <class... T>
    void numbers(T &...v) { (readRawDouble(m_stream, v), ...); }
    // Archive strings are bounded by their own reader.
    template <class... T>
    void texts(int, T &...v) { (readLegacyString(m_stream, v), ...); }
    template <class... T>
    void colours(T &...v) { (readLegacyColor(m_stream, v), ...); }
    template <class... T>
    void fonts(T &...v) { (readFont(v), ...); }
    void fontWithColour(QFont &font, QColor &colour);
    template <class... T>
    void linePens(T &...v) { (readLimitedLinePen(v), ...); }
    void penOrLinePen(RyLinePen &linePen, int) { readLimitedLinePen(linePen); }
    // The archive string reader skips a text of legacyStringSkipLength characters or more; here
    // that is damage, since the record would come back without the text and lose it when saved.
    void longText(int maxChars, QString &v);

    // The raw layout keeps a list's items as bare fields, without tags or versions.
    template <class Item, std::size_t N>
    void listCount(std::array<Item, N> &, int &count) { readRawInt32(m_stream, count); }
    template <class Item, std::size_t N, class Fields>
    void records(const RySubRecordKind &, std::array<Item, N> &items, int &count, Fields fields)
    {
        readCountedItems(m_stream, items, count, [&](Item &item) {
            fields(*this, item);
            return m_stream.status() == QDataStream::Ok;
        });
    }
    template <class Item, std::size_t N, class Fields>
    void countedRecords(const RySubRecordKind &kind, std::array<Item, N> &items, int &count,
                        Fields fields)
    {
        listCount(items, count);
        records(kind, items, count, fields);
    }

protected:
    QDataStream &m_stream;
    // An untagged block carries every field.
    int m_version = INT_MAX;

private:
    void readFont(QFont &font);
    void readLimitedLinePen(RyLinePen &linePen);
};

// Reads a tagged block of the raw layout: its start, the fields by version, then end().
class RyRawRecordReader : public RyRawFieldReader
{
public:
    RyRawRecordReader(QDataStream &stream, const QString &tag, int oldestVersion);
    int version() const { return m_version; }
    bool end();

private:
    QString m_tag;
};

#endif
