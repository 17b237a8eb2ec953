/*
 * Implements the checked readers for Qt's stored colours, pens, brushes and fonts, the start and
 * end tags of versioned records, and the reader and writer members that record field templates
 * call. A reader marks the stream ReadCorruptData when a value cannot be real, and returns false
 * with the status untouched on a plain read failure, so a caller can check the status once.
 * Colours are checked word by word, then re-encoded into a fresh stream for Qt to decode.
 * Gradients and images are read past without allocating at their stored sizes. Font name lengths
 * are peeked at before Qt reads the font.
 */
#include "rystreamrecord.h"

#include "ryreadfile.h"

#include <QBrush>
#include <QByteArray>
#include <QIODevice>
#include <QTransform>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int maxTagCharacters = 64;
// Hues are stored in hundredths of a degree, so 0 to 35999 are real hues. USHRT_MAX marks a colour
// that has no hue.
constexpr quint16 hueRange = 36000; // hundredths of a degree
constexpr quint16 achromaticHue = USHRT_MAX;

bool finiteHalf(quint16 bits)
{
    // A half float with all five exponent bits set is an infinity or NaN; every other bit pattern
    // is finite.
    return (bits & 0x7C00) != 0x7C00;
}

// Alpha first, then four components as the colour model defines them (padding in some models).
bool usableColorRecord(qint8 spec, const quint16 (&fields)[5])
{
    // fields[0] is alpha and fields[1] the first component, which for HSV and HSL is the hue:
    // 35999 and 65535 pass, 36000 is refused. For extended RGB only finiteness is checked, and
    // fields[4] is not looked at.
    switch (spec) {
    case QColor::Invalid:
    case QColor::Rgb:
    case QColor::Cmyk:
        return true;
    case QColor::Hsv:
    case QColor::Hsl:
        return fields[1] < hueRange || fields[1] == achromaticHue;
    case QColor::ExtendedRgb:
        return finiteHalf(fields[0]) && finiteHalf(fields[1]) && finiteHalf(fields[2])
               && finiteHalf(fields[3]);
    }
    return false;
}

// Copies the stream's settings so that a record written here reads back as it was stored.
QDataStream &matchStream(QDataStream &copy, const QDataStream &original)
{
    // Without the same version, byte order and precision, the rebuilt bytes would be decoded in a
    // different layout from the one they were read in.
    copy.setVersion(original.version());
    copy.setByteOrder(original.byteOrder());
    copy.setFloatingPointPrecision(original.floatingPointPrecision());
    return copy;
}

bool readListSize(QDataStream &stream, quint32 &size)
{
    stream >> size;
    if (stream.status() != QDataStream::Ok)
        return false;
    // The count is refused before anything is looped over, so 4097 marks the stream corrupt while
    // 4096 is read.
    if (size > maxStoredListSize)
        return markCorrupt(stream);
    return true;
}

bool skipBytes(QDataStream &stream, qint64 count)
{
    while (count > 0) {
        // Steps of at most 1 MiB keep the int that skipRawData takes from overflowing. A length
        // near 2 GiB takes about 2048 steps.
        const int step = int(std::min<qint64>(count, 1 << 20));
        if (stream.skipRawData(step) != step) {
            // A short skip means the data ended. The status is set here so that the caller sees
            // the failure.
            stream.setStatus(QDataStream::ReadPastEnd);
            return false;
        }
        count -= step;
    }
    return true;
}

// A gradient's type, modes, stops and geometry, read and dropped.
bool skipGradient(QDataStream &stream)
{
    qint32 type = 0;
    qint32 modes = 0;
    stream >> type;
    if (stream.version() >= QDataStream::Qt_4_3)
        stream >> modes >> modes; // spread, coordinate mode
    if (stream.version() >= QDataStream::Qt_4_5)
        stream >> modes; // interpolation mode
    quint32 count = 0;
    if (!readListSize(stream, count))
        return false;
    // Only the linear, radial and conical types have geometry this code knows how to read past.
    if (type < QGradient::LinearGradient || type > QGradient::ConicalGradient)
        return markCorrupt(stream);
    for (quint32 i = 0; i < count; ++i) {
        double position = 0;
        QColor colour;
        stream >> position;
        // Each stop colour goes through the checked reader, so one bad spec fails the whole brush.
        if (!readStoredColor(stream, colour))
            return false;
    }
    QPointF point;
    double value = 0;
    stream >> point;
    // After the first point, a linear gradient holds one more point, a radial one a point and a
    // number, and the conical form a single number.
    if (type == QGradient::LinearGradient)
        stream >> point;
    else if (type == QGradient::RadialGradient)
        stream >> point >> value;
    else
        stream >> value;
    return stream.status() == QDataStream::Ok;
}

// An image as Qt stores it: from stream version 5 a null flag, then a PNG file, whose chunks
// are skipped by their lengths without decoding anything.
bool skipImage(QDataStream &stream)
{
    // From stream version 5, a qint32 of 0 is a null image with nothing after it. Any value other
    // than 0 or 1 is damage.
    if (stream.version() >= 5) {
        qint32 present = 0;
        stream >> present;
        if (stream.status() != QDataStream::Ok)
            return false;
        if (present == 0)
            return true;
        if (present != 1)
            return markCorrupt(stream);
    }
    static const char pngSignature[] = "\x89PNG\r\n\x1a\n";
    char signature[8] = {};
    if (stream.version() == 1 || stream.readRawData(signature, 8) != 8
        || !std::equal(signature, signature + 8, pngSignature))
        return markCorrupt(stream);
    for (;;) {
        uchar header[8] = {};
        if (stream.readRawData(reinterpret_cast<char *>(header), 8) != 8)
            return markCorrupt(stream);
        // A chunk header is a big-endian length followed by a four-letter type. The bytes 00 00 00
        // 0D give 13, and 13 data bytes plus 4 checksum bytes are skipped.
        const quint32 length = quint32(header[0]) << 24 | quint32(header[1]) << 16
                               | quint32(header[2]) << 8 | quint32(header[3]);
        // PNG allows chunk lengths up to 2^31 - 1, so a larger length word is damage.
        if (length > 0x7FFFFFFFu)
            return markCorrupt(stream);
        if (!skipBytes(stream, qint64(length) + 4)) // data and checksum
            return false;
        // A PNG without IEND is read until a header read falls short, which marks the stream
        // corrupt.
        if (std::equal(header + 4, header + 8, "IEND"))
            return true;
    }
}

// A brush's style and colour, with its pattern and transform; gradients and textures are read
// past and give a solid brush of the stored colour.
bool readBrush(QDataStream &stream, QBrush &out)
{
    quint8 style = 0;
    stream >> style;
    QColor colour;
    if (!readStoredColor(stream, colour))
        return false;
    QBrush brush(colour);
    // A gradient or texture becomes a solid brush, so its stored transform is read but not kept.
    bool keepTransform = true;
    if (style == Qt::TexturePattern) {
        if (!skipImage(stream)) // a pixmap is stored as its image
            return false;
        keepTransform = false;
    } else if (style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern
               || style == Qt::ConicalGradientPattern) {
        // Streams older than Qt 4.0 hold no gradient data after the colour.
        if (stream.version() >= QDataStream::Qt_4_0 && !skipGradient(stream))
            return false;
        keepTransform = false;
    } else if (style <= Qt::DiagCrossPattern) {
        // The plain patterns are the values up to DiagCrossPattern. Any other style that is
        // neither a gradient nor a texture is refused.
        brush.setStyle(Qt::BrushStyle(style));
    } else {
        return markCorrupt(stream);
    }
    if (stream.version() >= QDataStream::Qt_4_3) {
        QTransform transform;
        stream >> transform;
        // A transform whose determinant is infinite or NaN is dropped, and the brush keeps the
        // identity.
        if (keepTransform && std::isfinite(transform.determinant()))
            brush.setTransform(transform);
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    out = brush;
    return true;
}

bool usableDashes(const QVector<qreal> &dashes)
{
    // Dash lengths come in dash and space pairs: {4, 2} passes, while {4} and {4, 0} do not.
    return !dashes.isEmpty() && dashes.size() % 2 == 0
           && std::all_of(dashes.cbegin(), dashes.cend(),
                          [](qreal d) { return std::isfinite(d) && d > 0; });
}

// Runs a value that Qt has already decoded back through the checking reader.
template <class T, class Reader>
T recheck(const T &value, const T &fallback, Reader read)
{
    // Encodes with a default stream and reads back through read, so a value Qt accepted is held to
    // the checked reader's rules.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << value;
    }
    QDataStream in(bytes);
    T checked;
    return read(in, checked) ? checked : fallback;
}

// Tags are short: a length that claims more than a tag, or than a random-access device holds,
// is damage, and is not read.
bool readTag(QDataStream &stream, QString &tag)
{
    return readCappedString(stream, tag, maxTagCharacters);
}

// The length word of a string or list at offset bytes ahead, in the stream's byte order, without
// reading it; false when the device does not hold it.
bool peekLength(const QDataStream &stream, qint64 offset, quint32 &length)
{
    // peek leaves the device position unchanged, so Qt's font reader still starts at the family's
    // length word.
    const QByteArray ahead = stream.device()->peek(offset + 4);
    if (ahead.size() != offset + 4)
        return false;
    const auto *b = reinterpret_cast<const uchar *>(ahead.constData() + offset);
    // The bytes 00 00 00 0A give 10 in big-endian order and 0x0A000000 in little-endian order.
    length = stream.byteOrder() == QDataStream::BigEndian
        ? quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3]
        : quint32(b[3]) << 24 | quint32(b[2]) << 16 | quint32(b[1]) << 8 | b[0];
    return true;
}

// Whether the names that open a stored font (the family; from Qt 5.4 the style name, from
// Qt 5.13 the list of families) claim no more than a name can have. Qt would read any length
// the stream claims, as far as the device goes; within the cap it reads the font itself, and
// fails by itself on data that ends early.
bool fontNamesFit(const QDataStream &stream)
{
    if (!stream.device())
        return true;
    const int version = stream.version();
    // Lengths are in bytes, two per character after version 1. A length word of 2048 is 1024
    // characters and passes; 2050 is refused.
    const quint32 unit = version == 1 ? 1 : 2; // the first form stored a Latin-1 family
    qint64 offset = 0;
    // False only for a claim beyond the cap; a name the device cannot show ends the look.
    bool ended = false;
    const auto nameFits = [&] {
        quint32 bytes = 0;
        if (!peekLength(stream, offset, bytes)) {
            ended = true;
            return true;
        }
        offset += 4;
        // A length word of 0xFFFFFFFF stands for a null QString, which carries no bytes.
        if (bytes == 0xFFFFFFFFu)
            return true; // a null string
        if (bytes / unit > quint32(maxStoredFamilyCharacters))
            return false;
        offset += bytes;
        return true;
    };
    const int names = version >= QDataStream::Qt_5_4 ? 2 : 1;
    for (int i = 0; i < names && !ended; ++i) {
        if (!nameFits())
            return false;
    }
    quint32 families = 0;
    // Once a name ran past what the device shows, the offset of the family list is unknown, so the
    // check stops and leaves Qt's reader to fail on the short data.
    if (ended || version < QDataStream::Qt_5_13 || !peekLength(stream, offset, families))
        return true;
    constexpr quint32 maxStoredFamilies = 64;
    // More than 64 family names counts as damage before any name is read.
    if (families > maxStoredFamilies)
        return false;
    offset += 4;
    for (quint32 i = 0; i < families && !ended; ++i) {
        if (!nameFits())
            return false;
    }
    return true;
}

} // namespace

bool moreToRead(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok && stream.device() && !stream.atEnd();
}

bool markCorrupt(QDataStream &stream)
{
    // setStatus is ignored once the stream has failed, so the first failure stays the one
    // reported.
    stream.setStatus(QDataStream::ReadCorruptData);
    return false;
}

QString recordEndTag(const QString &tag)
{
    return QLatin1Char('/') + tag + QLatin1Char('/');
}

void writeRecordStart(QDataStream &stream, const QString &tag, quint8 version)
{
    stream << tag << version;
}

void writeRecordEnd(QDataStream &stream, const QString &tag)
{
    stream << recordEndTag(tag);
}

bool readRecordTag(QDataStream &stream, const QString &tag)
{
    QString stored;
    return readTag(stream, stored) && stored == tag;
}

int readRecordVersion(QDataStream &stream, int oldestVersion)
{
    quint8 version = 0;
    stream >> version;
    // A stored 0 is refused when oldestVersion is 1. A version newer than this code knows is
    // accepted.
    if (stream.status() != QDataStream::Ok || version < oldestVersion) {
        markCorrupt(stream);
        return -1;
    }
    return version;
}

int readRecordStart(QDataStream &stream, const QString &tag, int oldestVersion)
{
    if (!readRecordTag(stream, tag)) {
        markCorrupt(stream);
        return -1;
    }
    return readRecordVersion(stream, oldestVersion);
}

bool readRecordEnd(QDataStream &stream, const QString &tag)
{
    QString endTag;
    if (!readTag(stream, endTag) || endTag != recordEndTag(tag))
        return markCorrupt(stream);
    return true;
}

void skipRecordEnd(QDataStream &stream)
{
    QString endTag;
    readTag(stream, endTag);
}

int readLegacyRecordStart(QDataStream &stream, const QString &tag, int oldestVersion)
{
    QString stored;
    readLegacyString(stream, stored);
    quint16 version = 0;
    // The version is read only when the tag matched, so a wrong tag never consumes the next two
    // bytes.
    if (stream.status() == QDataStream::Ok && stored == tag)
        readRawUInt16(stream, version);
    if (stream.status() != QDataStream::Ok || stored != tag || version < oldestVersion) {
        markCorrupt(stream);
        return -1;
    }
    return version;
}

bool readLegacyRecordEnd(QDataStream &stream, const QString &tag)
{
    QString endTag;
    readLegacyString(stream, endTag);
    if (stream.status() != QDataStream::Ok || endTag != recordEndTag(tag))
        return markCorrupt(stream);
    return true;
}

bool readStoredColor(QDataStream &stream, QColor &out)
{
    if (stream.version() < QDataStream::Qt_4_0) {
        // A plain RGB word, which Qt reads safely.
        QColor colour;
        stream >> colour;
        if (stream.status() != QDataStream::Ok)
            return false;
        out = colour;
        return true;
    }
    qint8 spec = 0;
    quint16 fields[5] = {};
    stream >> spec;
    // All six values are read before any check, so even a refused colour leaves the stream 11
    // bytes on.
    for (quint16 &field : fields)
        stream >> field;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!usableColorRecord(spec, fields))
        return markCorrupt(stream);

    // The approved words are written again and handed to Qt's reader, so the QColor is built only
    // from a spec and fields that passed the check.
    QByteArray bytes;
    {
        QDataStream copy(&bytes, QIODevice::WriteOnly);
        matchStream(copy, stream) << spec;
        for (quint16 field : fields)
            copy << field;
    }
    QDataStream checked(bytes);
    matchStream(checked, stream) >> out;
    return true;
}

bool readStoredPen(QDataStream &stream, QPen &out)
{
    const int version = stream.version();
    quint16 styles = 0;
    bool cosmetic = false;
    // Before Qt 4.3 the styles fit in one byte and there is no cosmetic flag.
    if (version < QDataStream::Qt_4_3) {
        quint8 shortStyles = 0;
        stream >> shortStyles;
        styles = shortStyles;
    } else {
        stream >> styles >> cosmetic;
    }

    double width = 0;
    QBrush brush(Qt::black);
    double miterLimit = 2;
    QVector<qreal> dashes;
    double dashOffset = 0;
    // Before Qt 4.0 a pen is a byte width and a bare colour, with no brush, miter limit or dashes.
    if (version < QDataStream::Qt_4_0) {
        quint8 shortWidth = 0;
        stream >> shortWidth;
        width = shortWidth;
        QColor colour;
        if (!readStoredColor(stream, colour))
            return false;
        brush = QBrush(colour);
    } else {
        stream >> width;
        if (!readBrush(stream, brush))
            return false;
        stream >> miterLimit;
        quint32 count = 0;
        if (!readListSize(stream, count))
            return false;
        // The loop also stops on a failed read, so a list that claims 4096 dashes over short data
        // stops appending zeros where the data ends.
        for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
            double dash = 0;
            stream >> dash;
            dashes.append(dash);
        }
        if (version >= QDataStream::Qt_4_3)
            stream >> dashOffset;
    }
    bool defaultWidth = false;
    if (version >= QDataStream::Qt_5_0)
        stream >> defaultWidth;
    if (stream.status() != QDataStream::Ok)
        return false;

    // Style, cap and join share one word and are split by Qt's masks. An unknown cap becomes
    // FlatCap and an unknown join MiterJoin instead of failing.
    const int style = styles & Qt::MPenStyle;
    const int cap = styles & Qt::MPenCapStyle;
    const int join = styles & Qt::MPenJoinStyle;
    // The pen is refused before it is built when the width is negative or not finite, or the style
    // is past CustomDashLine.
    if (style > Qt::CustomDashLine || !std::isfinite(width) || width < 0)
        return markCorrupt(stream);
    const Qt::PenCapStyle capStyle =
        cap == Qt::SquareCap || cap == Qt::RoundCap ? Qt::PenCapStyle(cap) : Qt::FlatCap;
    const Qt::PenJoinStyle joinStyle =
        join == Qt::BevelJoin || join == Qt::RoundJoin || join == Qt::SvgMiterJoin
            ? Qt::PenJoinStyle(join)
            : Qt::MiterJoin;
    // Only a pen made without a width carries Qt's default-width mark.
    QPen pen = defaultWidth ? QPen(Qt::PenStyle(style))
                            : QPen(brush, width, Qt::PenStyle(style), capStyle, joinStyle);
    if (defaultWidth) {
        pen.setBrush(brush);
        pen.setCapStyle(capStyle);
        pen.setJoinStyle(joinStyle);
        pen.setWidthF(width);
    }
    if (std::isfinite(miterLimit) && miterLimit >= 0)
        pen.setMiterLimit(miterLimit);
    // A custom dash style whose list is unusable falls back to a solid line instead of refusing
    // the pen.
    if (pen.style() == Qt::CustomDashLine) {
        if (usableDashes(dashes))
            pen.setDashPattern(dashes);
        else
            pen.setStyle(Qt::SolidLine);
    }
    if (std::isfinite(dashOffset))
        pen.setDashOffset(dashOffset);
    pen.setCosmetic(cosmetic);
    out = pen;
    return true;
}

bool readStoredFont(QDataStream &stream, QFont &out, double fallbackPoints)
{
    // Lengths are checked by peeking before Qt reads the font, because Qt would allocate any
    // length the stream claims.
    if (!fontNamesFit(stream))
        return markCorrupt(stream);
    QFont font;
    stream >> font;
    if (stream.status() != QDataStream::Ok)
        return false;
    out = usableFont(font, fallbackPoints);
    return true;
}

QColor usableColor(const QVariant &value)
{
    QVariant colour = value;
    if (!colour.convert(QMetaType::QColor))
        return QColor();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // QVariant's stream form is a quint32 type id, then a null flag byte, then the value, so
        // the colour's own bytes follow those two fields.
        out << colour;
    }
    QDataStream in(bytes);
    quint32 type = 0;
    qint8 isNull = 0;
    in >> type >> isNull;
    QColor checked;
    return type == QMetaType::QColor && readStoredColor(in, checked) ? checked : QColor();
}

QPen usablePen(const QPen &pen, const QPen &fallback)
{
    return recheck(pen, fallback, readStoredPen);
}

RyRecordWriter::RyRecordWriter(QDataStream &stream, const QString &tag, quint8 version)
    : m_stream(stream), m_tag(tag)
{
    writeRecordStart(m_stream, m_tag, version);
}

void RyRecordWriter::end()
{
    writeRecordEnd(m_stream, m_tag);
}

RyRecordReader::RyRecordReader(QDataStream &stream, const QString &tag, int oldestVersion)
    : m_stream(stream), m_tag(tag), m_version(readRecordStart(stream, tag, oldestVersion))
{
}

bool RyRecordReader::end()
{
    return readRecordEnd(m_stream, m_tag);
}

void RyRecordReader::penOrLinePen(RyLinePen &linePen, int linePenSince)
{
    // From linePenSince on, the block holds a full line pen; older blocks hold a bare QPen.
    if (m_version >= linePenSince) {
        readLimitedLinePen(linePen);
        return;
    }
    // Only the pen: its width in points is worked out again.
    QPen pen;
    // A refused pen leaves linePen as it was, but its width is still limited.
    if (readStoredPen(m_stream, pen))
        linePen.assignPen(pen);
    limitPenWidth(linePen);
}

void RyRecordReader::skipEnd()
{
    skipRecordEnd(m_stream);
}

void RyRecordReader::readInt(int &v)
{
    qint32 stored = 0;
    m_stream >> stored;
    v = stored;
}

void RyRecordReader::readText(int maxChars, QString &v)
{
    QString stored;
    // A refused text leaves v unchanged, and the capped reader marks the stream.
    if (readCappedString(m_stream, stored, maxChars))
        v = stored;
}

void RyRecordReader::readLimitedLinePen(RyLinePen &linePen)
{
    readLinePen(m_stream, linePen);
    limitPenWidth(linePen);
}

RyRawRecordReader::RyRawRecordReader(QDataStream &stream, const QString &tag, int oldestVersion)
    : RyRawFieldReader(stream), m_tag(tag)
{
    // The stored version replaces INT_MAX, so carries() compares rawSince with what the block
    // holds.
    m_version = readLegacyRecordStart(stream, tag, oldestVersion);
}

bool RyRawRecordReader::end()
{
    return readLegacyRecordEnd(m_stream, m_tag);
}

void RyRawFieldReader::fontWithColour(QFont &font, QColor &colour)
{
    readLegacyFont(m_stream, font, colour);
}

void RyRawFieldReader::longText(int, QString &v)
{
    QIODevice *device = m_stream.device();
    const qint64 start = device ? device->pos() : 0;
    readLegacyString(m_stream, v);
    // An empty result after the position moved legacyStringSkipLength bytes or more is taken as a
    // text the reader skipped. Without a device no position is known, and this check is left out.
    if (device && v.isEmpty() && device->pos() - start >= qint64(legacyStringSkipLength))
        markCorrupt(m_stream);
}

void RyRawFieldReader::readFont(QFont &font)
{
    QColor ignored;
    fontWithColour(font, ignored);
}

void RyRawFieldReader::readLimitedLinePen(RyLinePen &linePen)
{
    readLegacyLinePen(m_stream, linePen);
    limitPenWidth(linePen);
}
