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

#include <climits>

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

private:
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

private:
    void readInt(int &v);
    void readText(int maxChars, QString &v);
    void readLimitedLinePen(RyLinePen &linePen);

    QDataStream &m_stream;
    QString m_tag;
    int m_version = -1;
};

// Reads a block of the raw little-endian layout of the oldest documents.
class RyRawRecordReader
{
public:
    RyRawRecordReader(QDataStream &stream, const QString &tag, int oldestVersion);
    int version() const { return m_version; }
    bool end();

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

private:
    void readFont(QFont &font);
    void readLimitedLinePen(RyLinePen &linePen);

    QDataStream &m_stream;
    QString m_tag;
    int m_version = -1;
};

#endif
