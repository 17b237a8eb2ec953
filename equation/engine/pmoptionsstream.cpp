// The stream form of PmOptions inside documents: a tagged, versioned block. One description of
// the field order serves the writer, the typed reader of current documents and the raw reader of
// the oldest ones, so the three cannot drift apart.

#include "pmoptions.h"
#include "pmoptionsio.h"
#include "rynumbers.h"
#include "rystreamrecord.h"

#include <QDataStream>

bool typedStreamMode = true;
int documentReadVersion = 0;

namespace {

QString blockTag()
{
    return QStringLiteral("PmOptions");
}

constexpr quint8 currentVersion = 8;
constexpr int oldestTypedVersion = 5;
constexpr int oldestRawVersion = 1;
constexpr int boxGapAfterOldBlock = 5;
constexpr int linePenSince = 7;

// The fields in block order. io.carries(typed, raw) tells whether the block holds the rows that
// follow: typed blocks from version `typed` on, raw blocks from version `raw` on. Options is
// const for the writer. Typed blocks before version 7 held the general pen without its width
// in points.
template <class Io, class Options>
void transferFields(Io &io, Options &o)
{
    io.ints(o.LowerCase, o.DisplayVect, o.DoubleCaps, o.TabWidth, o.VerticalSpacing);
    io.flags(o.RaiseDecimal, o.DetectColumnVectors, o.FunctionsItalic, o.FunctionsBold,
             o.VariablesItalic, o.VariablesBold, o.GreekItalic, o.GreekBold);
    for (const auto letter : pmLetterFields)
        io.flags(o.*letter);
    io.fontWithColour(o.Font, o.FontColor);
    io.flags(o.UsePhiVariant, o.UseSigmaVariant, o.UseThetaVariant, o.UseUpsilonVariant);
    io.numbers(o.PowerRaise);
    io.ints(o.FractionGap, o.SqrtGap, o.SqrtThickness1, o.SqrtThickness2, o.MultiplyStyle,
            o.FracLevelMax, o.PowerLevelMax);
    io.numbers(o.FracLevelRatio, o.PowerLevelRatio);
    io.ints(o.VectorArrowSize);
    io.penOrLinePen(o.GeneralPen, linePenSince);
    io.ints(o.IntegralStyle);
    io.flags(o.UseZaveridevEntry, o.UseIndicatedVectors, o.UseAutomaticVectors, o.UseOneFont,
             o.UnitsBold, o.UnitsItalic, o.QuoteBold, o.QuoteItalic);
    io.texts(maxStoredFamilyNameCharacters, o.UnitsFont, o.QuoteFont, o.FunctionFont,
             o.VectorFont);
    io.colours(o.GreekColor, o.VariableColor, o.FunctionColor, o.UnitColor, o.QuoteColor,
               o.VectorColor);
    io.texts(maxStoredKeywordListCharacters, o.UnitsList, o.MacroList);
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
    if (!io.carries(8))
        return;
    io.texts(maxStoredLogicSymbolCharacters, o.logicAnd, o.logicOr, o.logicImplies, o.logicNot,
             o.logicQed, o.logicIff, o.logicNor);
}

// Brings the numbers into their settings ranges; documents may hold a wider matrix row spacing.
void clampStreamedNumbers(PmOptions &options)
{
    const int spacing = options.MatrixVerticalSpacing;
    pmOptionKeys().clampNumbers(options);
    options.MatrixVerticalSpacing = boundInt(spacing, 0, streamMatrixVerticalSpacingHigh);
}

} // namespace

QDataStream &operator<<(QDataStream &stream, const PmOptions &options)
{
    RyRecordWriter writer(stream, blockTag(), currentVersion);
    transferFields(writer, options);
    writer.end();
    return stream;
}

QDataStream &operator>>(QDataStream &stream, PmOptions &options)
{
    if (!options.readCurrentStream(stream))
        options.readRawStream(stream);
    return stream;
}

// A block the reader of the current mode cannot take marks the stream: without the mark the
// document reader would go on from a misaligned position and load the file as good.
bool PmOptions::readCurrentStream(QDataStream &stream)
{
    if (!typedStreamMode)
        return false;
    RyRecordReader reader(stream, blockTag(), oldestTypedVersion);
    if (reader.version() < 0)
        return false;
    transferFields(reader, *this);
    if (reader.version() < linePenSince)
        BoxGap = boxGapAfterOldBlock;
    clampStreamedNumbers(*this);
    return reader.end();
}

bool PmOptions::readRawStream(QDataStream &stream)
{
    if (typedStreamMode)
        return false;
    RyRawRecordReader reader(stream, blockTag(), oldestRawVersion);
    if (reader.version() < 0)
        return false;
    transferFields(reader, *this);
    if (reader.version() >= 2)
        BoxGap = boxGapAfterOldBlock;
    clampStreamedNumbers(*this);
    return reader.end();
}
