#ifndef OPTIONSBLOCKS_H
#define OPTIONSBLOCKS_H

// The options block of equation documents written field by field, as files of each generation
// hold it, for the tests that read options blocks and whole documents back.

#include "pmoptions.h"

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QString>

#include <cmath>

namespace optionsblocks {

// The record as a document stores it.
inline QByteArray documentForm(const PmOptions &options)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << options;
    return bytes;
}


// The data stream version of documents.
constexpr int streamVersion = 12;

// Field runs that both layouts hold alike, each written in the stream's own byte order.
inline void writeStyleFields(QDataStream &s, const PmOptions &o)
{
    s << qint32(o.LowerCase) << qint32(o.DisplayVect) << qint32(o.DoubleCaps)
      << qint32(o.TabWidth) << qint32(o.VerticalSpacing);
    s << o.RaiseDecimal << o.DetectColumnVectors << o.FunctionsItalic << o.FunctionsBold
      << o.VariablesItalic << o.VariablesBold << o.GreekItalic << o.GreekBold;
    for (int i = 0; i < 26; ++i)
        s << o.letterFlag(i);
}

inline void writeSizeFields(QDataStream &s, const PmOptions &o)
{
    s << o.UsePhiVariant << o.UseSigmaVariant << o.UseThetaVariant << o.UseUpsilonVariant;
    s << o.PowerRaise;
    s << qint32(o.FractionGap) << qint32(o.SqrtGap) << qint32(o.SqrtThickness1)
      << qint32(o.SqrtThickness2) << qint32(o.MultiplyStyle) << qint32(o.FracLevelMax)
      << qint32(o.PowerLevelMax);
    s << o.FracLevelRatio << o.PowerLevelRatio;
    s << qint32(o.VectorArrowSize);
}

inline void writeEntryFields(QDataStream &s, const PmOptions &o)
{
    s << o.UseZaveridevEntry << o.UseIndicatedVectors << o.UseAutomaticVectors << o.UseOneFont
      << o.UnitsBold << o.UnitsItalic << o.QuoteBold << o.QuoteItalic;
}

// Where a block departs from a sound one, for the reader's failure cases.
struct BlockShape
{
    QString tag = QStringLiteral("PmOptions");
    QString endTag = QStringLiteral("/PmOptions/");
    bool extraField = false;
};

// A typed options block of the given version (5 to 8) as documents hold it, written field by
// field.
inline QByteArray typedBlock(int version, const PmOptions &o, const BlockShape &shape = {})
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(streamVersion);
    s << shape.tag << quint8(version);
    writeStyleFields(s, o);
    s << o.Font;
    writeSizeFields(s, o);
    if (version >= 7)
        s << o.GeneralPen.pen << o.GeneralPen.widthPoints() << o.GeneralPen.text;
    else
        s << o.GeneralPen.pen;
    s << qint32(o.IntegralStyle);
    writeEntryFields(s, o);
    s << o.UnitsFont << o.QuoteFont << o.FunctionFont << o.VectorFont;
    s << o.GreekColor << o.VariableColor << o.FunctionColor << o.UnitColor << o.QuoteColor
      << o.VectorColor;
    s << o.UnitsList << o.MacroList;
    s << o.ShrinkNonAlgebraicFractions << o.ExpandSubtract;
    s << qint32(o.NegativeNumberStyle) << qint32(o.MatrixVerticalSpacing)
      << qint32(o.MatrixHorizontalSpacing) << qint32(o.MatrixAlign);
    s << o.UseWordFont;
    s << qint32(o.BoxGap) << qint32(o.PermCombStyle);
    s << o.UseWingdings;
    s << qint32(o.VerticalAlignStyle);
    s << o.WipeBackground << o.AlignEquals;
    s << qint32(o.ArrowHeadStyle);
    if (version >= 6)
        s << o.useStandardFont << o.useStandardFontSize;
    if (version >= 8) {
        s << o.logicAnd << o.logicOr << o.logicImplies << o.logicNot << o.logicQed << o.logicIff
          << o.logicNor;
    }
    if (shape.extraField)
        s << qint32(0);
    s << shape.endTag;
    return bytes;
}

// A raw options block of the given version (1 to 6): the little-endian layout of the oldest
// documents, written field by field.
inline QByteArray rawBlock(int version, const PmOptions &o, const BlockShape &shape = {})
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    const auto text = [&](const QString &t) {
        const QByteArray utf8 = t.toUtf8();
        s << quint8(utf8.size());
        s.writeRawData(utf8.constData(), utf8.size());
    };
    const auto colour = [&](const QColor &c) {
        s << quint8(c.red()) << quint8(c.green()) << quint8(c.blue()) << quint8(0);
    };
    text(shape.tag);
    s << quint16(version);
    writeStyleFields(s, o);
    // Font record: ignored word, weight, italic, underline, strike-out, ignored byte, 32-byte
    // face, colour, size in 1/47 pt.
    s << qint32(0) << qint32(o.Font.bold() ? 700 : 400) << qint8(o.Font.italic()) << qint8(0)
      << qint8(0) << qint8(0);
    s.writeRawData(o.Font.family().toUtf8().leftJustified(32, '\0', true).constData(), 32);
    colour(o.FontColor);
    s << qint32(std::lround(o.Font.pointSizeF() * 47));
    writeSizeFields(s, o);
    // Pen: ignored word, style code (0 solid), colour, width in 1/47 pixel.
    s << qint32(0) << qint32(0);
    colour(o.GeneralPen.pen.color());
    s << o.GeneralPen.pen.widthF() * 47;
    s << qint32(o.IntegralStyle);
    writeEntryFields(s, o);
    for (const QString &family : {o.UnitsFont, o.QuoteFont, o.FunctionFont, o.VectorFont})
        text(family);
    for (const QColor &c :
         {o.GreekColor, o.VariableColor, o.FunctionColor, o.UnitColor, o.QuoteColor, o.VectorColor})
        colour(c);
    text(o.UnitsList);
    text(o.MacroList);
    s << o.ShrinkNonAlgebraicFractions << o.ExpandSubtract;
    s << qint32(o.NegativeNumberStyle) << qint32(o.MatrixVerticalSpacing)
      << qint32(o.MatrixHorizontalSpacing) << qint32(o.MatrixAlign);
    s << o.UseWordFont;
    if (version >= 2)
        s << qint32(o.BoxGap) << qint32(o.PermCombStyle) << o.UseWingdings
          << qint32(o.VerticalAlignStyle) << o.WipeBackground;
    if (version >= 3)
        s << o.AlignEquals;
    if (version >= 4)
        s << qint32(o.ArrowHeadStyle);
    if (version >= 6)
        s << o.useStandardFont << o.useStandardFontSize;
    text(shape.endTag);
    return bytes;
}

} // namespace optionsblocks

#endif
