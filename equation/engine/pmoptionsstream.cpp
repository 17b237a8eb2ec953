// The stream form of PmOptions inside documents: a tagged, versioned block. One description of
// the field order serves the writer, the typed reader of current documents and the raw reader of
// the oldest ones, so the three cannot drift apart.

#include "pmoptions.h"
#include "pmoptionsio.h"
#include "rylegacyreaders.h"
#include "rynumbers.h"

#include <QBrush>
#include <QByteArray>
#include <QDataStream>
#include <QVariant>
#include <QVector>

#include <climits>
#include <cmath>

bool typedStreamMode = true;
int documentReadVersion = 0;

namespace {

QString blockTag()
{
    return QStringLiteral("PmOptions");
}

QString blockEndTag()
{
    return QStringLiteral("/PmOptions/");
}

constexpr quint8 currentVersion = 8;
constexpr int oldestTypedVersion = 5;
constexpr int oldestRawVersion = 1;
constexpr int notInRaw = INT_MAX;
constexpr int boxGapAfterOldBlock = 5;
constexpr double defaultPointSize = 12;

// The fields in block order. io.carries(typed, raw) tells whether the block holds the rows that
// follow: typed blocks from version `typed` on, raw blocks from version `raw` on. Options is
// const for the writer.
template <class Io, class Options>
void transferFields(Io &io, Options &o)
{
    io.ints(o.LowerCase, o.DisplayVect, o.DoubleCaps, o.TabWidth, o.VerticalSpacing);
    io.flags(o.RaiseDecimal, o.DetectColumnVectors, o.FunctionsItalic, o.FunctionsBold,
             o.VariablesItalic, o.VariablesBold, o.GreekItalic, o.GreekBold);
    for (const auto letter : pmLetterFields)
        io.flags(o.*letter);
    io.font(o.Font, o.FontColor);
    io.flags(o.UsePhiVariant, o.UseSigmaVariant, o.UseThetaVariant, o.UseUpsilonVariant);
    io.numbers(o.PowerRaise);
    io.ints(o.FractionGap, o.SqrtGap, o.SqrtThickness1, o.SqrtThickness2, o.MultiplyStyle,
            o.FracLevelMax, o.PowerLevelMax);
    io.numbers(o.FracLevelRatio, o.PowerLevelRatio);
    io.ints(o.VectorArrowSize);
    io.pen(o.GeneralPen);
    io.ints(o.IntegralStyle);
    io.flags(o.UseZaveridevEntry, o.UseIndicatedVectors, o.UseAutomaticVectors, o.UseOneFont,
             o.UnitsBold, o.UnitsItalic, o.QuoteBold, o.QuoteItalic);
    io.texts(o.UnitsFont, o.QuoteFont, o.FunctionFont, o.VectorFont);
    io.colours(o.GreekColor, o.VariableColor, o.FunctionColor, o.UnitColor, o.QuoteColor,
               o.VectorColor);
    io.texts(o.UnitsList, o.MacroList);
    io.flags(o.ShrinkNonAlgebraicFractions, o.ExpandSubtract);
    io.ints(o.NegativeNumberStyle, o.MatrixVerticalSpacing, o.MatrixHorizontalSpacing,
            o.MatrixAlign);
    io.flags(o.UseWordFont);
    if (!io.carries(oldestTypedVersion, 2))
        return;
    io.ints(o.BoxGap, o.PermCombStyle);
    io.flags(o.UseWingdings);
    io.ints(o.VerticalAlignStyle);
    io.flags(o.WipeBackground);
    if (!io.carries(oldestTypedVersion, 3))
        return;
    io.flags(o.AlignEquals);
    if (!io.carries(oldestTypedVersion, 4))
        return;
    io.ints(o.ArrowHeadStyle);
    if (!io.carries(6, 6))
        return;
    io.flags(o.useStandardFont, o.useStandardFontSize);
    if (!io.carries(8, notInRaw))
        return;
    io.texts(o.logicAnd, o.logicOr, o.logicImplies, o.logicNot, o.logicQed, o.logicIff,
             o.logicNor);
}

class BlockWriter
{
public:
    explicit BlockWriter(QDataStream &stream) : m_stream(stream) {}

    bool carries(int, int) const { return true; }
    template <class... T>
    void ints(const T &...v) { ((m_stream << qint32(v)), ...); }
    template <class... T>
    void flags(const T &...v) { ((m_stream << v), ...); }
    template <class... T>
    void numbers(const T &...v) { ((m_stream << v), ...); }
    template <class... T>
    void texts(const T &...v) { ((m_stream << v), ...); }
    template <class... T>
    void colours(const T &...v) { ((m_stream << v), ...); }
    void font(const QFont &font, const QColor &) { m_stream << font; }
    void pen(const RyLinePen &linePen) { writeLinePen(m_stream, linePen); }

private:
    QDataStream &m_stream;
};

// Typed layouts of versions 5 to 8 (later versions read as 8).
class TypedReader
{
public:
    TypedReader(QDataStream &stream, int version) : m_stream(stream), m_version(version) {}

    bool carries(int typed, int) const { return m_version >= typed; }
    template <class... T>
    void ints(T &...v) { (readInt(v), ...); }
    template <class... T>
    void flags(T &...v) { ((m_stream >> v), ...); }
    template <class... T>
    void numbers(T &...v) { ((m_stream >> v), ...); }
    template <class... T>
    void texts(T &...v) { ((m_stream >> v), ...); }
    template <class... T>
    void colours(T &...v) { (readStoredColor(m_stream, v), ...); }
    void font(QFont &font, QColor &)
    {
        m_stream >> font;
        font = usableFont(font);
    }
    void pen(RyLinePen &linePen)
    {
        if (m_version >= 7) {
            readLinePen(m_stream, linePen);
        } else {
            // Versions 5 and 6 kept only the pen; its width in points is worked out again.
            QPen pen;
            if (readStoredPen(m_stream, pen))
                linePen.assignPen(pen);
        }
        limitPenWidth(linePen);
    }

private:
    void readInt(int &v)
    {
        qint32 stored = 0;
        m_stream >> stored;
        v = stored;
    }

    QDataStream &m_stream;
    int m_version;
};

// The raw little-endian layout of the oldest documents.
class RawReader
{
public:
    RawReader(QDataStream &stream, int version) : m_stream(stream), m_version(version) {}

    bool carries(int, int raw) const { return m_version >= raw; }
    template <class... T>
    void ints(T &...v) { (readRawInt32(m_stream, v), ...); }
    template <class... T>
    void flags(T &...v) { (readRawBool(m_stream, v), ...); }
    template <class... T>
    void numbers(T &...v) { (readRawDouble(m_stream, v), ...); }
    template <class... T>
    void texts(T &...v) { (readLegacyString(m_stream, v), ...); }
    template <class... T>
    void colours(T &...v) { (readLegacyColor(m_stream, v), ...); }
    void font(QFont &font, QColor &colour)
    {
        readLegacyFont(m_stream, font, colour);
        font = usableFont(font);
    }
    void pen(RyLinePen &linePen)
    {
        readLegacyLinePen(m_stream, linePen);
        limitPenWidth(linePen);
    }

private:
    QDataStream &m_stream;
    int m_version;
};

// Marks the stream (unless it has already failed) and returns false. A block the reader of the
// current mode cannot take is marked too: without the mark the document reader would go on from
// a misaligned position and load the file as good.
bool markCorrupt(QDataStream &stream)
{
    stream.setStatus(QDataStream::ReadCorruptData);
    return false;
}

bool endTagMatched(QDataStream &stream, const QString &endTag)
{
    if (endTag != blockEndTag() || stream.status() != QDataStream::Ok)
        return markCorrupt(stream);
    return true;
}

constexpr quint16 hueRange = 36000; // hundredths of a degree
constexpr quint16 achromaticHue = USHRT_MAX;

bool finiteHalf(quint16 bits)
{
    return (bits & 0x7C00) != 0x7C00;
}

// Alpha first, then four components as the colour model defines them (padding in some models).
bool usableColorRecord(qint8 spec, const quint16 (&fields)[5])
{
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
    copy.setVersion(original.version());
    copy.setByteOrder(original.byteOrder());
    copy.setFloatingPointPrecision(original.floatingPointPrecision());
    return copy;
}

constexpr quint32 maxDashCount = 64;

bool usableDashes(const QVector<qreal> &dashes)
{
    if (dashes.isEmpty() || dashes.size() % 2 != 0)
        return false;
    for (qreal d : dashes) {
        if (!std::isfinite(d) || d <= 0)
            return false;
    }
    return true;
}

// Style byte and colour of a pen's brush; a texture or gradient brush is refused.
bool readSolidBrush(QDataStream &stream, QBrush &brush)
{
    quint8 style = 0;
    stream >> style;
    QColor colour;
    if (!readStoredColor(stream, colour))
        return false;
    if (style > Qt::DiagCrossPattern)
        return markCorrupt(stream);
    brush = QBrush(colour, Qt::BrushStyle(style));
    if (stream.version() >= QDataStream::Qt_4_3) {
        // A pen's brush never carries a transform of its own; the stored one is skipped.
        for (int i = 0; i < 9; ++i) {
            double ignored = 0;
            stream >> ignored;
        }
    }
    return stream.status() == QDataStream::Ok;
}

} // namespace

QDataStream &operator<<(QDataStream &stream, const PmOptions &options)
{
    stream << blockTag() << currentVersion;
    BlockWriter writer(stream);
    transferFields(writer, options);
    stream << blockEndTag();
    return stream;
}

QDataStream &operator>>(QDataStream &stream, PmOptions &options)
{
    if (!options.readCurrentStream(stream))
        options.readRawStream(stream);
    return stream;
}

bool PmOptions::readCurrentStream(QDataStream &stream)
{
    if (!typedStreamMode)
        return false;
    QString tag;
    stream >> tag;
    if (tag != blockTag())
        return markCorrupt(stream);
    quint8 version = 0;
    stream >> version;
    if (version < oldestTypedVersion)
        return markCorrupt(stream);

    TypedReader reader(stream, version);
    transferFields(reader, *this);
    if (version < 7)
        BoxGap = boxGapAfterOldBlock;
    clampOptionNumbers(*this, streamMatrixVerticalSpacingHigh);

    QString endTag;
    stream >> endTag;
    return endTagMatched(stream, endTag);
}

bool PmOptions::readRawStream(QDataStream &stream)
{
    if (typedStreamMode)
        return false;
    QString tag;
    readLegacyString(stream, tag);
    if (tag != blockTag())
        return markCorrupt(stream);
    quint16 version = 0;
    readRawUInt16(stream, version);
    if (version < oldestRawVersion)
        return markCorrupt(stream);

    RawReader reader(stream, version);
    transferFields(reader, *this);
    if (version >= 2)
        BoxGap = boxGapAfterOldBlock;
    clampOptionNumbers(*this, streamMatrixVerticalSpacingHigh);

    QString endTag;
    readLegacyString(stream, endTag);
    return endTagMatched(stream, endTag);
}

QFont usableFont(QFont font)
{
    const double points = font.pointSizeF();
    if (!(std::isfinite(points) && points > 0 && points <= maxOptionFontPoints))
        font.setPointSizeF(defaultPointSize);
    // Qt 5 weights run from 0 to 99 and it asserts on others.
    if (font.weight() < 0 || font.weight() > 99)
        font.setWeight(QFont::Normal);
    return font;
}

bool readStoredColor(QDataStream &stream, QColor &out)
{
    if (stream.version() < QDataStream::Qt_4_0) {
        // A plain RGB word, which Qt reads safely.
        stream >> out;
        return stream.status() == QDataStream::Ok;
    }
    qint8 spec = 0;
    quint16 fields[5] = {};
    stream >> spec;
    for (quint16 &field : fields)
        stream >> field;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!usableColorRecord(spec, fields))
        return markCorrupt(stream);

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
        if (!readSolidBrush(stream, brush))
            return false;
        stream >> miterLimit;
        quint32 count = 0;
        stream >> count;
        if (count > maxDashCount)
            return markCorrupt(stream);
        for (quint32 i = 0; i < count; ++i) {
            double dash = 0;
            stream >> dash;
            dashes.append(dash);
        }
        if (version >= QDataStream::Qt_4_3)
            stream >> dashOffset;
    }
    if (version >= QDataStream::Qt_5_0) {
        bool defaultWidth = false;
        stream >> defaultWidth;
    }
    if (stream.status() != QDataStream::Ok)
        return false;

    const int style = styles & Qt::MPenStyle;
    const int cap = styles & Qt::MPenCapStyle;
    const int join = styles & Qt::MPenJoinStyle;
    if (style > Qt::CustomDashLine || !std::isfinite(width) || width < 0)
        return markCorrupt(stream);
    QPen pen(brush, width, Qt::PenStyle(style),
             cap == Qt::SquareCap || cap == Qt::RoundCap ? Qt::PenCapStyle(cap) : Qt::FlatCap,
             join == Qt::BevelJoin || join == Qt::RoundJoin || join == Qt::SvgMiterJoin
                 ? Qt::PenJoinStyle(join)
                 : Qt::MiterJoin);
    if (std::isfinite(miterLimit) && miterLimit >= 0)
        pen.setMiterLimit(miterLimit);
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

namespace {

// Runs a value that Qt has already decoded back through the checking reader.
template <class T, class Reader>
T recheck(const T &value, const T &fallback, Reader read)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << value;
    }
    QDataStream in(bytes);
    T checked;
    return read(in, checked) ? checked : fallback;
}

} // namespace

QColor usableColor(const QVariant &value)
{
    QVariant colour = value;
    if (!colour.convert(QMetaType::QColor))
        return QColor();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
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

void limitPenWidth(RyLinePen &linePen)
{
    const double points = linePen.widthPoints();
    if (!std::isfinite(points) || points < 0)
        linePen.setWidthPoints(0);
    else if (points > 25)
        linePen.setWidthPoints(25);
}
