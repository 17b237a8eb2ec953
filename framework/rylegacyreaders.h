#ifndef RYLEGACYREADERS_H
#define RYLEGACYREADERS_H

// Field readers for the binary archives of the older document formats: little-endian
// integers, raw doubles, one-byte flags and length-prefixed byte strings, read with raw reads
// so that the stream's own byte order and version play no part.
//
// Failures: a field cut short by the end of the data, or a string length beyond the bytes that
// remain, sets the stream's status (ReadPastEnd or ReadCorruptData). Once the status is not Ok,
// every reader returns its default value (0, false, empty, black) without touching the device,
// so a caller may read a whole old layout and check the status once at the end.

#include <QtGlobal>

class QColor;
class QDataStream;
class QFont;
class QPen;
class QString;
class RyLinePen;

// Strings at least this long are skipped instead of read.
constexpr quint64 legacyStringSkipLength = 10000;
// How much of a file seekLegacyTag searches.
constexpr int legacyTagSearchBytes = 500000;

// Finds a block tag stored as an archive string within the first 500000 bytes of the device
// and leaves the device on the tag's length byte, so that readLegacyString reads the tag next.
// An occurrence that only sits inside an earlier string is skipped unless takeFirst is set.
// Resets the stream's status when it finds the tag. Callers reset the device to 0 first.
bool seekLegacyTag(QDataStream &stream, const QString &tag, bool takeFirst);

void readRawInt32(QDataStream &stream, int &out);
void readRawInt64(QDataStream &stream, quint64 &out);
void readRawUInt16(QDataStream &stream, quint16 &out);
void readRawBool(QDataStream &stream, bool &out);
// Returns the number of bytes read; out is 0 unless all 8 were there.
int readRawDouble(QDataStream &stream, double &out);

// Red, green, blue and one ignored byte.
void readLegacyColor(QDataStream &stream, QColor &out);
// Ignored int32, style code, colour, double width (in 1/47 pixel).
void readLegacyPen(QDataStream &stream, QPen &out);
// A pen as above, taken into the line pen with its width in points at 96 dpi.
void readLegacyLinePen(QDataStream &stream, RyLinePen &out);
// Ignored int32, weight, four flag bytes, 32-byte face name, colour, size. The size is scaled
// by the settings value "Ostrel4TextConvert" (default 1); the font is made usable (usableFont).
void readLegacyFont(QDataStream &stream, QFont &out, QColor &colour);

// The length prefix of an archive string. After the wide-character marker the length counts
// UTF-16 units.
quint64 readLegacyStringLength(QDataStream &stream);
// An archive string up to its first zero character: UTF-8 bytes, or UTF-16LE units after the
// wide-character marker. A string of 10000 or more characters is skipped and gives an empty
// string.
void readLegacyString(QDataStream &stream, QString &out);

#endif
