/*
 * Builds sample PmOptions records for round-trip tests and turns records into named rows for
 * comparison. changedOptions moves every field shared by the settings store and a document block
 * away from preset 0, and changeSettingsOnlyFields does the same for the four fields only the
 * store holds. blockFields and settingsOnlyFields flatten a record into (label, QVariant) pairs. A
 * round trip can then be checked by comparing the rows of the record before and after, with each
 * mismatch named by its label.
 */
#ifndef OPTIONSAMPLES_H
#define OPTIONSAMPLES_H

// Shared by the settings and stream tests of the options record: a record whose stored fields
// all differ from preset 0 (and lie inside their settings ranges), and readable values of those
// fields for comparison rows.

#include "pmoptions.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// Every field that both the settings store and a document block hold, changed.
inline PmOptions changedOptions()
{
    // Each assignment below sets one field, mostly to a non-boolean value chosen so that two
    // fields rarely share the same value and a mix-up between them would show.
    PmOptions o;
    o.LowerCase = 2;
    o.DisplayVect = 1;
    o.DoubleCaps = 2;
    o.TabWidth = 40;
    o.VerticalSpacing = 1500;
    o.RaiseDecimal = true;
    o.DetectColumnVectors = false;
    o.FunctionsItalic = true;
    o.FunctionsBold = true;
    o.VariablesItalic = false;
    o.VariablesBold = true;
    o.GreekItalic = true;
    o.GreekBold = true;
    o.Letters_B = true;
    o.Letters_Q = true;
    o.Letters_Z = true;
    // The font's family, point size, italic and bold are all changed, and blockFields compares the
    // font through toString(), so losing any one of them changes that row.
    o.Font = QFont(QStringLiteral("Arial"), 17);
    o.Font.setItalic(true);
    o.Font.setBold(true);
    o.UsePhiVariant = true;
    o.UseSigmaVariant = true;
    o.UseThetaVariant = true;
    o.UseUpsilonVariant = true;
    o.PowerRaise = 0.45;
    o.FractionGap = 4;
    o.SqrtGap = 3;
    o.SqrtThickness1 = 70;
    o.SqrtThickness2 = 200;
    o.MultiplyStyle = 2;
    o.FracLevelMax = 7;
    o.PowerLevelMax = 5;
    o.FracLevelRatio = 0.25;
    o.PowerLevelRatio = 0.4;
    o.VectorArrowSize = 12;
    // Both the pen colour and its width in points are set, matching the separate colour and width
    // rows in blockFields.
    o.GeneralPen.assignPen(QPen(Qt::darkGreen));
    o.GeneralPen.setWidthPoints(1.5);
    o.IntegralStyle = 1;
    o.UseZaveridevEntry = false;
    o.UseIndicatedVectors = false;
    o.UseAutomaticVectors = false;
    o.UseOneFont = false;
    o.UnitsBold = false;
    o.UnitsItalic = false;
    o.QuoteBold = true;
    o.QuoteItalic = false;
    o.UnitsFont = QStringLiteral("Arial");
    o.QuoteFont = QStringLiteral("Courier New");
    o.FunctionFont = QStringLiteral("Georgia");
    o.VectorFont = QStringLiteral("Verdana");
    o.GreekColor = QColor(200, 10, 10);
    o.VariableColor = QColor(10, 200, 10);
    o.FunctionColor = QColor(10, 10, 200);
    o.UnitColor = QColor(120, 120, 0);
    // QuoteColor is the only colour with an alpha below 255; colourText keeps alpha, so a round
    // trip that drops alpha fails on this row.
    o.QuoteColor = QColor(0, 120, 120, 200);
    o.VectorColor = QColor(120, 0, 120);
    o.UnitsList = QStringLiteral("m,s,kg");
    o.MacroList = QStringLiteral("ab%a+b%");
    o.ShrinkNonAlgebraicFractions = false;
    o.ExpandSubtract = false;
    o.NegativeNumberStyle = 2;
    o.MatrixVerticalSpacing = 120;
    o.MatrixHorizontalSpacing = 700;
    o.MatrixAlign = 2;
    o.UseWordFont = true;
    o.BoxGap = 7;
    o.PermCombStyle = 1;
    o.UseWingdings = false;
    o.VerticalAlignStyle = 1;
    o.WipeBackground = true;
    o.AlignEquals = true;
    o.ArrowHeadStyle = 1;
    o.useStandardFont = true;
    o.useStandardFontSize = true;
    // The seven logic strings are all distinct, so swapping any two fields gives a mismatch.
    o.logicAnd = QStringLiteral("1001");
    o.logicOr = QStringLiteral("1002");
    o.logicImplies = QStringLiteral("1003");
    o.logicIff = QStringLiteral("1004");
    o.logicNot = QStringLiteral("1005");
    o.logicNor = QStringLiteral("1006");
    o.logicQed = QStringLiteral("1007");
    return o;
}

using FieldRows = std::vector<std::pair<const char *, QVariant>>;

// Yields 26 characters, one per index 0..25, with '1' where letterFlag(i) is true; if only index 1
// were set, the result would be "0" followed by "1" and then 24 zeros.
inline QString letterFlags(const PmOptions &o)
{
    QString flags;
    for (int i = 0; i < 26; ++i)
        flags += o.letterFlag(i) ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

inline QString colourText(const QColor &c)
{
    // HexArgb puts alpha first: QColor(0, 120, 120, 200) gives "#c8007878". Invalid colours map to
    // "invalid", a string no real colour produces.
    return c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("invalid");
}

// The fields of a document block, in block order, as comparable values.
inline FieldRows blockFields(const PmOptions &o)
{
    // The pen is compared through three rows (width in points, colour text and style) rather than
    // as one QPen. The font is compared as text and colours as their colourText strings, so
    // QVariant equality works on plain values.
    return {
        {"LowerCase", o.LowerCase},
        {"DisplayVect", o.DisplayVect},
        {"DoubleCaps", o.DoubleCaps},
        {"TabWidth", o.TabWidth},
        {"VerticalSpacing", o.VerticalSpacing},
        {"RaiseDecimal", o.RaiseDecimal},
        {"DetectColumnVectors", o.DetectColumnVectors},
        {"FunctionsItalic", o.FunctionsItalic},
        {"FunctionsBold", o.FunctionsBold},
        {"VariablesItalic", o.VariablesItalic},
        {"VariablesBold", o.VariablesBold},
        {"GreekItalic", o.GreekItalic},
        {"GreekBold", o.GreekBold},
        {"Letters_A..Z", letterFlags(o)},
        {"Font", o.Font.toString()},
        {"UsePhiVariant", o.UsePhiVariant},
        {"UseSigmaVariant", o.UseSigmaVariant},
        {"UseThetaVariant", o.UseThetaVariant},
        {"UseUpsilonVariant", o.UseUpsilonVariant},
        {"PowerRaise", o.PowerRaise},
        {"FractionGap", o.FractionGap},
        {"SqrtGap", o.SqrtGap},
        {"SqrtThickness1", o.SqrtThickness1},
        {"SqrtThickness2", o.SqrtThickness2},
        {"MultiplyStyle", o.MultiplyStyle},
        {"FracLevelMax", o.FracLevelMax},
        {"PowerLevelMax", o.PowerLevelMax},
        {"FracLevelRatio", o.FracLevelRatio},
        {"PowerLevelRatio", o.PowerLevelRatio},
        {"VectorArrowSize", o.VectorArrowSize},
        {"GeneralPen points", o.GeneralPen.widthPoints()},
        {"GeneralPen colour", colourText(o.GeneralPen.pen.color())},
        {"GeneralPen style", int(o.GeneralPen.pen.style())},
        {"IntegralStyle", o.IntegralStyle},
        {"UseZaveridevEntry", o.UseZaveridevEntry},
        {"UseIndicatedVectors", o.UseIndicatedVectors},
        {"UseAutomaticVectors", o.UseAutomaticVectors},
        {"UseOneFont", o.UseOneFont},
        {"UnitsBold", o.UnitsBold},
        {"UnitsItalic", o.UnitsItalic},
        {"QuoteBold", o.QuoteBold},
        {"QuoteItalic", o.QuoteItalic},
        {"UnitsFont", o.UnitsFont},
        {"QuoteFont", o.QuoteFont},
        {"FunctionFont", o.FunctionFont},
        {"VectorFont", o.VectorFont},
        {"GreekColor", colourText(o.GreekColor)},
        {"VariableColor", colourText(o.VariableColor)},
        {"FunctionColor", colourText(o.FunctionColor)},
        {"UnitColor", colourText(o.UnitColor)},
        {"QuoteColor", colourText(o.QuoteColor)},
        {"VectorColor", colourText(o.VectorColor)},
        {"UnitsList", o.UnitsList},
        {"MacroList", o.MacroList},
        {"ShrinkNonAlgebraicFractions", o.ShrinkNonAlgebraicFractions},
        {"ExpandSubtract", o.ExpandSubtract},
        {"NegativeNumberStyle", o.NegativeNumberStyle},
        {"MatrixVerticalSpacing", o.MatrixVerticalSpacing},
        {"MatrixHorizontalSpacing", o.MatrixHorizontalSpacing},
        {"MatrixAlign", o.MatrixAlign},
        {"UseWordFont", o.UseWordFont},
        {"BoxGap", o.BoxGap},
        {"PermCombStyle", o.PermCombStyle},
        {"UseWingdings", o.UseWingdings},
        {"VerticalAlignStyle", o.VerticalAlignStyle},
        {"WipeBackground", o.WipeBackground},
        {"AlignEquals", o.AlignEquals},
        {"ArrowHeadStyle", o.ArrowHeadStyle},
        {"useStandardFont", o.useStandardFont},
        {"useStandardFontSize", o.useStandardFontSize},
        {"logicAnd", o.logicAnd},
        {"logicOr", o.logicOr},
        {"logicImplies", o.logicImplies},
        {"logicNot", o.logicNot},
        {"logicQed", o.logicQed},
        {"logicIff", o.logicIff},
        {"logicNor", o.logicNor},
    };
}

// The settings store holds the block's fields and these four besides.
inline FieldRows settingsOnlyFields(const PmOptions &o)
{
    // Compared only for settings round trips, because a document block does not carry these four
    // fields.
    return {
        {"UsePiVariant", o.UsePiVariant},
        {"FontColor", colourText(o.FontColor)},
        {"redTicks", o.redTicks},
        {"ThickVinculum", o.ThickVinculum},
    };
}

// Sets the four settings-only fields away from preset 0.
inline void changeSettingsOnlyFields(PmOptions &o)
{
    // changedOptions leaves these four fields at their defaults, so this must be called as well
    // when a test needs every stored field changed.
    o.UsePiVariant = true;
    o.FontColor = QColor(30, 60, 90);
    o.redTicks = true;
    o.ThickVinculum = true;
}

#endif
