/*
 * Qt Test cases for the PmOptions record. They check the values a default-built record holds, what
 * presets 1 to 6 and an unknown preset number set, which fields copyOptions carries across and
 * which it leaves alone, and that copy construction and assignment go through copyOptions. They
 * also cover which fields sameLayoutOptions compares, how macroPairs splits the macro text, the
 * bounds of the letter-flag accessors, and the comma decimal point in a comma locale. Most cases
 * are data-driven: a _data method builds the records once and pushes rows of actual and expected
 * values as QVariant, and the matching slot only fetches and compares each row.
 */
#include "pmoptions.h"
#include "testmain.h"

#include "childprocess.h"

#include <QtTest>

// Each row compares one field of a record with what it should hold.
class TestPmOptions : public QObject
{
    Q_OBJECT
private slots:
    void presetZero_data();
    void presetZero();
    void otherPresets_data();
    void otherPresets();
    void copyOptionsKeeps_data();
    void copyOptionsKeeps();
    void copyOptionsCopies_data();
    void copyOptionsCopies();
    void copyAndAssignGoThroughCopyOptions();
    void sameLayoutOptions_data();
    void sameLayoutOptions();
    void layoutToggleRoundTrip();
    void macroPairs_data();
    void macroPairs();
    void letterFlags();
    void commaLocale();
    void commaLocaleChild();
};

namespace {

// Both columns are QVariant so one table can hold fields of any type QVariant wraps (QChar, int,
// double, bool, QString, QColor). Each comparator slot fetches them under these same two names.
void addColumns()
{
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");
}

// The name becomes the row's tag, which is what a failing QCOMPARE reports, so it should say which
// field the row checks.
void row(const char *name, const QVariant &actual, const QVariant &expected)
{
    QTest::newRow(name) << actual << expected;
}

// Shared expected values for the many font-name and colour fields that preset 0 sets to the same
// thing.
const QString times = QStringLiteral("Times New Roman");
const QColor black(Qt::black);

} // namespace

// A default-constructed record must equal preset 0, field by field. The '.' and ',' rows assume
// the test runs in a locale with a point decimal separator; the comma case runs separately in
// commaLocaleChild.
void TestPmOptions::presetZero_data()
{
    addColumns();
    const PmOptions o;
    row("decimalPoint", o.decimalPoint, QChar('.'));
    row("argumentSeparator", o.argumentSeparator, QChar(','));
    row("LowerCase", o.LowerCase, 1);
    row("DisplayVect", o.DisplayVect, 3);
    row("DoubleCaps", o.DoubleCaps, 1);
    row("TabWidth", o.TabWidth, 80);
    row("VerticalSpacing", o.VerticalSpacing, 1000);
    row("RaiseDecimal", o.RaiseDecimal, false);
    row("layoutToggle", o.layoutToggle, false);
    row("DetectColumnVectors", o.DetectColumnVectors, true);
    row("FunctionsItalic", o.FunctionsItalic, false);
    row("FunctionsBold", o.FunctionsBold, false);
    row("VariablesItalic", o.VariablesItalic, true);
    row("VariablesBold", o.VariablesBold, false);
    row("GreekItalic", o.GreekItalic, false);
    row("GreekBold", o.GreekBold, false);
    // All 26 letter flags fold into one row: it fails if letterFlag(i) is true for any i from 0
    // (A) to 25 (Z).
    bool anyLetter = false;
    for (int i = 0; i < 26; ++i)
        anyLetter = anyLetter || o.letterFlag(i);
    row("Letters_A..Z", anyLetter, false);
    row("Font family", o.Font.family(), times);
    row("Font size", o.Font.pointSize(), 12);
    row("Font weight", o.Font.weight(), int(QFont::Normal));
    row("Font italic", o.Font.italic(), false);
    row("FontColor", o.FontColor, black);
    // The five Greek variant flags are ORed together, so the row passes only if every one of them
    // is false.
    row("Greek variants", o.UsePhiVariant || o.UseSigmaVariant || o.UseThetaVariant
                              || o.UseUpsilonVariant || o.UsePiVariant, false);
    row("PowerRaise", o.PowerRaise, 0.6);
    row("FractionGap", o.FractionGap, 0);
    row("SqrtGap", o.SqrtGap, 6);
    row("BoxGap", o.BoxGap, 5);
    row("SqrtThickness1", o.SqrtThickness1, 30);
    row("SqrtThickness2", o.SqrtThickness2, 90);
    row("MultiplyStyle", o.MultiplyStyle, 0);
    row("FracLevelMax", o.FracLevelMax, 4);
    row("PowerLevelMax", o.PowerLevelMax, 2);
    row("FracLevelRatio", o.FracLevelRatio, 0.3);
    row("PowerLevelRatio", o.PowerLevelRatio, 0.3);
    row("VectorArrowSize", o.VectorArrowSize, 5);
    // The pen is checked in three forms that must agree. 0.75 pt at 96 px per 72 pt is 0.75 * 96 /
    // 72 = 1.0 px, and the text form is "0.75pt".
    row("GeneralPen points", o.GeneralPen.widthPoints(), 0.75);
    row("GeneralPen text", o.GeneralPen.text, QStringLiteral("0.75pt"));
    row("GeneralPen pixels", o.GeneralPen.pen.widthF(), 1.0);
    row("GeneralPen colour", o.GeneralPen.pen.color(), black);
    row("GeneralPen style", int(o.GeneralPen.pen.style()), int(Qt::SolidLine));
    row("IntegralStyle", o.IntegralStyle, 0);
    row("PermCombStyle", o.PermCombStyle, 2);
    row("UseZaveridevEntry", o.UseZaveridevEntry, true);
    row("UseIndicatedVectors", o.UseIndicatedVectors, true);
    row("UseAutomaticVectors", o.UseAutomaticVectors, true);
    row("UseOneFont", o.UseOneFont, true);
    row("UnitsBold", o.UnitsBold, true);
    row("UnitsItalic", o.UnitsItalic, true);
    row("QuoteBold", o.QuoteBold, false);
    row("QuoteItalic", o.QuoteItalic, true);
    row("redTicks", o.redTicks, false);
    row("UnitsFont", o.UnitsFont, times);
    row("QuoteFont", o.QuoteFont, times);
    row("FunctionFont", o.FunctionFont, times);
    row("VectorFont", o.VectorFont, times);
    row("GreekColor", o.GreekColor, black);
    row("VariableColor", o.VariableColor, black);
    row("FunctionColor", o.FunctionColor, black);
    row("UnitColor", o.UnitColor, black);
    row("QuoteColor", o.QuoteColor, black);
    row("VectorColor", o.VectorColor, black);
    // The list fields are compared as whole strings, so any change in the order of their entries,
    // or in a separator, fails the row.
    row("UnitsList", o.UnitsList, QStringLiteral("cm,km,mm,L,mL,cL,kL,ML,mg,kg"));
    row("MacroList", o.MacroList,
        QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%"));
    row("ShrinkNonAlgebraicFractions", o.ShrinkNonAlgebraicFractions, true);
    row("ExpandSubtract", o.ExpandSubtract, true);
    row("NegativeNumberStyle", o.NegativeNumberStyle, 0);
    row("MatrixVerticalSpacing", o.MatrixVerticalSpacing, 500);
    row("MatrixHorizontalSpacing", o.MatrixHorizontalSpacing, 500);
    row("MatrixAlign", o.MatrixAlign, 1);
    row("UseWordFont", o.UseWordFont, false);
    row("useStandardFont", o.useStandardFont, false);
    row("useStandardFontSize", o.useStandardFontSize, false);
    row("UseWingdings", o.UseWingdings, true);
    row("WipeBackground", o.WipeBackground, false);
    row("VerticalAlignStyle", o.VerticalAlignStyle, 0);
    row("AlignEquals", o.AlignEquals, false);
    row("ArrowHeadStyle", o.ArrowHeadStyle, 0);
    row("plainMode", o.plainMode, false);
    row("useMacros", o.useMacros, true);
    row("spaceAroundSymbols", o.spaceAroundSymbols, true);
    row("useScientificE", o.useScientificE, true);
    row("useSubscriptChar", o.useSubscriptChar, true);
    row("useSubscriptGroups", o.useSubscriptGroups, false);
    row("useMatrices", o.useMatrices, true);
    row("useQuotedText", o.useQuotedText, true);
    row("usePlusMinusKeyword", o.usePlusMinusKeyword, true);
    row("useDegreeLetter", o.useDegreeLetter, false);
    row("useDegreeBacktick", o.useDegreeBacktick, true);
    row("useTabChar", o.useTabChar, true);
    row("useLongDivision", o.useLongDivision, true);
    row("useArcKeyword", o.useArcKeyword, true);
    row("useCombinations", o.useCombinations, true);
    row("rebuildKeywordTables", o.rebuildKeywordTables, true);
    row("useBinomialColumns", o.useBinomialColumns, true);
    row("useWholeNumberTokens", o.useWholeNumberTokens, false);
    // The seven logic strings are concatenated, so the result is empty only if each one is empty.
    // A record loaded from an empty settings group holds codes here instead; see the settings
    // tests.
    const QString logic = o.logicAnd + o.logicOr + o.logicImplies + o.logicIff + o.logicNot
                          + o.logicNor + o.logicQed;
    row("logic symbols empty", logic, QString());
    row("relationList", o.relationList,
        QStringLiteral(">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,->,8594,=>,8658,"
                       "<=>,8660,/ ,247,~=,8773,~~,8776,-=,8801,prop,8733"));
    row("symbolList", o.symbolList,
        QStringLiteral("tri,8710,ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,element,8712,"
                       "notelement,8713,notsubset,8836,propersubset,8834,subset,8838,tf,8756,"
                       "pd,8706,nabla,8711,te,8707,fa,8704,dp,183,es,8709"));
    row("unboldSymbolList", o.unboldSymbolList, QStringLiteral("`,176,o,8728"));
    row("equationNumberList", o.equationNumberList,
        QStringLiteral("(0),9450,(1),9312,(2),9313,(3),9314,(4),9315,(5),9316,(6),9317,"
                       "(7),9318,(8),9319,(9),9320"));
    row("dingbatList", o.dingbatList, QStringLiteral("ck,10003,tk,10003,cr,10007"));
    row("doubleStruckList", o.doubleStruckList,
        QStringLiteral("CC,8450,ZZ,8484,RR,8477,QQ,8474,NN,8469"));
    row("extraSymbolList", o.extraSymbolList, QStringLiteral("el,8467,-+,8723"));
    row("greekList", o.greekList,
        QStringLiteral("pi,960,th,952,al,945,be,946,ch,967,de,948,ph,966,ga,947,la,955,mu,956,"
                       "rh,961,SI,931,om,969,OM,937,si,963,ep,949,ze,950,et,951,io,953,ka,954,"
                       "nu,957,xi,958,ta,964,up,965,ps,968,GA,915,DE,916,TH,920,LA,923,XI,926,"
                       "PI,928,UP,933,PH,934,PS,936"));
    row("functionList", o.functionList,
        QStringLiteral("sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,"
                       "sinh,tanh,ln,log,abs,arg,cis,mod,csc,sech,coth,csch,sgn,gint,asec,"
                       "acosec,acot,arcsec,arccosec,arccot"));
    row("inverseFunctionList", o.inverseFunctionList, QStringLiteral("sin-1,cos-1,tan-1"));
    row("abbreviationList", o.abbreviationList,
        QStringLiteral("xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,y4,yyyyy,y5,"
                       "yyyyyy,y6,au,197"));
    row("bigOperatorList", o.bigOperatorList, QStringLiteral("int,sigma,sum,product,lim,box,so,@"));
    row("modifierList", o.modifierList, QStringLiteral("::,:,^^,_"));
    // The default constructor yields preset number 0.
    row("presetNumber", o.presetNumber, 0);
    row("scale", o.scale, 1.0);
    row("highlight flags", o.highlightBold || o.highlightItalic || o.highlightColored, false);
    row("highlightColor", o.highlightColor, QColor(0, 0, 255, 255));
    row("useEquationMarker", o.useEquationMarker, false);
    row("ThickVinculum", o.ThickVinculum, false);
}

void TestPmOptions::presetZero()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

// Builds each preset and checks a few fields it sets and a few it leaves. "left" rows expect the
// preset 0 value of a scalar field. "left empty" rows show that a record built as preset n does
// not first receive preset 0's lists: p1 has no equation numbers, although p0 does.
void TestPmOptions::otherPresets_data()
{
    addColumns();
    const PmOptions p1(1), p2(2), p3(3), p4(4), p5(5), p6(6);
    const PmOptions p0;
    row("1 presetNumber", p1.presetNumber, 1);
    row("1 units taken from preset 0", p1.UnitsList, p0.UnitsList);
    row("1 macros", p1.MacroList,
        QStringLiteral("#G%6.67E-11%#h%6.63E-34%#mp%1.67E-27%#mn%1.67E-27%#me%9.11E-31%"
                       "#Avo%6.02E23"));
    // Only the first 15 characters are compared; they show that preset 1's Greek list starts with
    // different codes from preset 0's.
    row("1 greek by Symbol codes", p1.greekList.left(15), QStringLiteral("pi,112,th,113,a"));
    row("1 abbreviations end", p1.abbreviationList.endsWith(QStringLiteral(",yyyyyy,y6,ang,197")), true);
    row("1 big operators", p1.bigOperatorList, QStringLiteral("int,sigma,sum,product,lim,box,so"));
    row("1 LowerCase", p1.LowerCase, 0);
    row("1 DoubleCaps", p1.DoubleCaps, 1);
    row("1 UseOneFont", p1.UseOneFont, false);
    row("1 AlignEquals", p1.AlignEquals, true);
    row("1 WipeBackground left", p1.WipeBackground, false);
    row("1 equation numbers left empty", p1.equationNumberList, QString());
    row("1 useLongDivision", p1.useLongDivision, false);
    row("1 font left", p1.Font.family(), times);
    // The searched text has commas on both sides, so it matches only whole entries and not a
    // substring of a longer entry.
    row("2 relations", p2.relationList.contains(QStringLiteral(",=>,174,equ,222,")), true);
    row("2 abbreviations end", p2.abbreviationList.endsWith(QStringLiteral(",yyyyyy,y6")), true);
    // Two conditions are joined into one boolean row: a run of entries in the middle, and the
    // final entries.
    row("2 functions", p2.functionList.contains(QStringLiteral(",log,exp,abs,arg,csc,sech,coth,csch,sgn,normal,fisher,")) && p2.functionList.endsWith(QStringLiteral(",randexponential,diceroll")), true);
    row("2 WipeBackground", p2.WipeBackground, true);
    row("2 rebuildKeywordTables", p2.rebuildKeywordTables, false);
    row("2 useMacros", p2.useMacros, false);
    row("2 units", p2.UnitsList, QString());
    row("3 font", p3.Font.family(), QStringLiteral("Arial"));
    row("3 font size", p3.Font.pointSize(), 10);
    row("3 big operators", p3.bigOperatorList, QStringLiteral("int"));
    row("3 symbols", p3.symbolList, QStringLiteral("+-,177"));
    row("3 degree backtick", p3.useDegreeBacktick, false);
    row("3 ShrinkNonAlgebraicFractions", p3.ShrinkNonAlgebraicFractions, false);
    row("3 useBinomialColumns left", p3.useBinomialColumns, true);
    row("4 plainMode", p4.plainMode, true);
    row("4 NegativeNumberStyle", p4.NegativeNumberStyle, 1);
    row("4 greek", p4.greekList, QStringLiteral("pi,960"));
    row("4 inverse functions", p4.inverseFunctionList, QString());
    row("4 spaceAroundSymbols", p4.spaceAroundSymbols, false);
    row("4 degree backtick", p4.useDegreeBacktick, true);
    row("5 subscript groups", p5.useSubscriptGroups, true);
    row("5 big operators", p5.bigOperatorList, QStringLiteral("int,@"));
    row("5 functions end", p5.functionList.endsWith(QStringLiteral(",gint,cis,asec,acosec,acot,arcsec,arccosec,arccot")), true);
    row("5 UseZaveridevEntry", p5.UseZaveridevEntry, false);
    // Together with the next row, this pins down what differs from preset 0. "->,8594," is 8
    // characters, so a list exactly 8 shorter with no "->" lost that entry; the size check alone
    // would not show whether anything else changed.
    row("6 relations lack ->", p6.relationList.contains(QStringLiteral("->")), false);
    row("6 relations otherwise as preset 0", p6.relationList.size(), p0.relationList.size() - 8);
    // 24 characters cover "tri,8710," (9), "+-,177," (7) and "ang,8736" (8). So "+-,177" must sit
    // directly after the first entry, unlike in preset 0.
    row("6 symbols start", p6.symbolList.left(24), QStringLiteral("tri,8710,+-,177,ang,8736"));
    // The 18 characters from "sgn" are "sgn" (3), "normal" (6) and "fisher" (6), each followed by
    // a comma. These two entries must therefore follow "sgn" directly.
    row("6 functions", p6.functionList.mid(p6.functionList.indexOf(QStringLiteral("sgn")), 18),
        QStringLiteral("sgn,normal,fisher,"));
    row("6 greek as preset 0", p6.greekList, p0.greekList);
    row("6 modifiers", p6.modifierList, QStringLiteral("::,:,^^,_"));
    row("6 WipeBackground", p6.WipeBackground, true);

    // An unknown preset applies the common part only.
    const PmOptions p9(9);
    // The unknown number is still stored, even though no preset-specific values are applied.
    row("9 presetNumber", p9.presetNumber, 9);
    // The three lists are concatenated, so the row passes only if all of them are empty.
    row("9 lists stay empty", p9.relationList + p9.MacroList + p9.greekList, QString());
    row("9 TabWidth from the tail", p9.TabWidth, 80);
    row("9 pen from the common part", p9.GeneralPen.widthPoints(), 0.75);

    // A preset applied later leaves the lists it does not name.
    PmOptions again;
    again.setDefaultOptions(3);
    row("0 then 3 keeps equation numbers", again.equationNumberList, p0.equationNumberList);
    row("0 then 3 sets relations", again.relationList, p3.relationList);
}

void TestPmOptions::otherPresets()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

namespace {

// Every field that copyOptions leaves alone set away from preset 0.
PmOptions withUncopiedFieldsChanged()
{
    PmOptions o;
    o.UsePiVariant = true;
    o.VectorArrowSize = 17;
    o.useDegreeLetter = true;
    o.useDegreeBacktick = false;
    o.useTabChar = false;
    o.useLongDivision = false;
    o.useArcKeyword = false;
    o.useCombinations = false;
    o.rebuildKeywordTables = false;
    o.useBinomialColumns = false;
    o.useWholeNumberTokens = true;
    o.equationNumberList = QStringLiteral("(1),9312");
    o.dingbatList = QStringLiteral("ck,10003");
    o.doubleStruckList = QStringLiteral("RR,8477");
    o.extraSymbolList = QStringLiteral("el,8467");
    o.presetNumber = 4;
    o.scale = 2.0;
    o.highlightBold = true;
    o.highlightItalic = true;
    o.highlightColored = true;
    o.highlightColor = Qt::red;
    return o;
}

} // namespace

// The destination is a fresh preset 0 record. Each row expects the fresh value, proving that the
// changed value in the source did not arrive.
void TestPmOptions::copyOptionsKeeps_data()
{
    addColumns();
    const PmOptions fresh;
    PmOptions copy;
    // The source is a temporary, so copyOptions must not keep any reference to it.
    copy.copyOptions(withUncopiedFieldsChanged());
    row("UsePiVariant", copy.UsePiVariant, fresh.UsePiVariant);
    row("VectorArrowSize", copy.VectorArrowSize, fresh.VectorArrowSize);
    row("useDegreeLetter", copy.useDegreeLetter, fresh.useDegreeLetter);
    row("useDegreeBacktick", copy.useDegreeBacktick, fresh.useDegreeBacktick);
    row("useTabChar", copy.useTabChar, fresh.useTabChar);
    row("useLongDivision", copy.useLongDivision, fresh.useLongDivision);
    row("useArcKeyword", copy.useArcKeyword, fresh.useArcKeyword);
    row("useCombinations", copy.useCombinations, fresh.useCombinations);
    row("rebuildKeywordTables", copy.rebuildKeywordTables, fresh.rebuildKeywordTables);
    row("useBinomialColumns", copy.useBinomialColumns, fresh.useBinomialColumns);
    row("useWholeNumberTokens", copy.useWholeNumberTokens, fresh.useWholeNumberTokens);
    row("equationNumberList", copy.equationNumberList, fresh.equationNumberList);
    row("dingbatList", copy.dingbatList, fresh.dingbatList);
    row("doubleStruckList", copy.doubleStruckList, fresh.doubleStruckList);
    row("extraSymbolList", copy.extraSymbolList, fresh.extraSymbolList);
    row("presetNumber", copy.presetNumber, fresh.presetNumber);
    row("scale", copy.scale, fresh.scale);
    row("highlightBold", copy.highlightBold, fresh.highlightBold);
    row("highlightItalic", copy.highlightItalic, fresh.highlightItalic);
    row("highlightColored", copy.highlightColored, fresh.highlightColored);
    row("highlightColor", copy.highlightColor, fresh.highlightColor);
}

void TestPmOptions::copyOptionsKeeps()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

// Each source field is moved away from its preset 0 value, so an equal value in the copy can only
// have come from copyOptions.
void TestPmOptions::copyOptionsCopies_data()
{
    addColumns();
    PmOptions source;
    source.decimalPoint = QChar(',');
    source.argumentSeparator = QChar(';');
    source.LowerCase = 2;
    source.TabWidth = 12;
    source.useEquationMarker = true;
    source.plainMode = true;
    source.Letters_Q = true;
    source.Font = QFont(QStringLiteral("Arial"), 20);
    source.FontColor = Qt::green;
    source.UseThetaVariant = true;
    source.FracLevelRatio = 0.5;
    // Setting the width in points also changes the pen's text form; row 391 expects "2.5pt".
    source.GeneralPen.setWidthPoints(2.5);
    source.WipeBackground = true;
    source.VectorFont = QStringLiteral("Arial");
    source.ThickVinculum = true;
    source.QuoteColor = Qt::red;
    source.MacroList = QStringLiteral("a%b%");
    source.MatrixAlign = 2;
    source.useStandardFontSize = true;
    source.logicNor = QStringLiteral("8711");
    source.useSubscriptGroups = true;
    source.usePlusMinusKeyword = false;
    source.modifierList = QStringLiteral("_");
    source.redTicks = true;
    source.layoutToggle = true;

    PmOptions copy;
    // The destination's pen starts as a default-constructed RyLinePen instead of the preset pen.
    // The pen rows therefore depend on copyOptions carrying the pen across.
    copy.GeneralPen = RyLinePen();
    copy.copyOptions(source);
    row("decimalPoint", copy.decimalPoint, QChar(','));
    row("argumentSeparator", copy.argumentSeparator, QChar(';'));
    row("LowerCase", copy.LowerCase, 2);
    row("TabWidth", copy.TabWidth, 12);
    row("useEquationMarker", copy.useEquationMarker, true);
    row("plainMode", copy.plainMode, true);
    // Index 16 is Q: A is 0, so Q, the 17th letter, is 16.
    row("Letters_Q", copy.letterFlag(16), true);
    row("Font", copy.Font, source.Font);
    row("FontColor", copy.FontColor, QColor(Qt::green));
    row("UseThetaVariant", copy.UseThetaVariant, true);
    row("FracLevelRatio", copy.FracLevelRatio, 0.5);
    row("GeneralPen points", copy.GeneralPen.widthPoints(), 2.5);
    row("GeneralPen text", copy.GeneralPen.text, QStringLiteral("2.5pt"));
    row("WipeBackground", copy.WipeBackground, true);
    row("VectorFont", copy.VectorFont, QStringLiteral("Arial"));
    row("ThickVinculum", copy.ThickVinculum, true);
    row("QuoteColor", copy.QuoteColor, QColor(Qt::red));
    row("MacroList", copy.MacroList, QStringLiteral("a%b%"));
    row("MatrixAlign", copy.MatrixAlign, 2);
    row("useStandardFontSize", copy.useStandardFontSize, true);
    row("logicNor", copy.logicNor, QStringLiteral("8711"));
    row("useSubscriptGroups", copy.useSubscriptGroups, true);
    row("usePlusMinusKeyword", copy.usePlusMinusKeyword, false);
    row("modifierList", copy.modifierList, QStringLiteral("_"));
    row("redTicks", copy.redTicks, true);
    row("layoutToggle", copy.layoutToggle, true);
}

void TestPmOptions::copyOptionsCopies()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

// Copy construction yields preset 0 plus the copied fields: the uncopied doubleStruckList and
// presetNumber come from a fresh record. Assignment keeps the target's own uncopied fields, so the
// preset 5 values survive.
void TestPmOptions::copyAndAssignGoThroughCopyOptions()
{
    PmOptions source = withUncopiedFieldsChanged();
    source.TabWidth = 7;
    source.layoutToggle = true;

    // constructed gets the copied TabWidth and layoutToggle. It does not get the source's
    // doubleStruckList or presetNumber 4.
    const PmOptions constructed(source);
    QCOMPARE(constructed.TabWidth, 7);
    QCOMPARE(constructed.layoutToggle, true);
    QCOMPARE(constructed.doubleStruckList, PmOptions().doubleStruckList);
    QCOMPARE(constructed.presetNumber, 0);

    PmOptions assigned(5);
    // After assignment, presetNumber and useDegreeBacktick still hold preset 5's values, not the
    // source's.
    assigned = source;
    QCOMPARE(assigned.TabWidth, 7);
    QCOMPARE(assigned.layoutToggle, true);
    QCOMPARE(assigned.presetNumber, 5);
    QCOMPARE(assigned.useDegreeBacktick, PmOptions(5).useDegreeBacktick);

    assigned = assigned; // self-assignment is harmless
    QCOMPARE(assigned.TabWidth, 7);
}

// "same" is true when changing only that field still leaves sameLayoutOptions true, meaning the
// comparison ignores the field. It is false when the field is part of the comparison.
void TestPmOptions::sameLayoutOptions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("same");
    QTest::newRow("TabWidth") << "TabWidth" << true;
    QTest::newRow("FontColor") << "FontColor" << true;
    QTest::newRow("MacroList") << "MacroList" << true;
    QTest::newRow("Letters_X") << "Letters_X" << true;
    QTest::newRow("scale") << "scale" << false;
    QTest::newRow("Font") << "Font" << false;
    QTest::newRow("VerticalSpacing") << "VerticalSpacing" << false;
    QTest::newRow("DetectColumnVectors") << "DetectColumnVectors" << false;
    QTest::newRow("AlignEquals") << "AlignEquals" << false;
    // The toggle is flipped rather than set, so the row differs from the base whatever its default
    // value is.
    QTest::newRow("layoutToggle") << "layoutToggle" << false;
}

// Each row changes exactly one field of a preset 0 record. The else-chain must name every tag in
// the data table; an unmatched tag stops the row through QFAIL.
void TestPmOptions::sameLayoutOptions()
{
    QFETCH(QString, field);
    QFETCH(bool, same);
    const PmOptions base;
    PmOptions other;
    if (field == QLatin1String("TabWidth"))
        other.TabWidth = 40;
    else if (field == QLatin1String("FontColor"))
        other.FontColor = Qt::red;
    else if (field == QLatin1String("MacroList"))
        other.MacroList.clear();
    else if (field == QLatin1String("Letters_X"))
        other.Letters_X = true;
    else if (field == QLatin1String("scale"))
        other.scale = 1.5;
    else if (field == QLatin1String("Font"))
        other.Font.setPointSize(13);
    else if (field == QLatin1String("VerticalSpacing"))
        other.VerticalSpacing = 999;
    else if (field == QLatin1String("DetectColumnVectors"))
        other.DetectColumnVectors = false;
    else if (field == QLatin1String("AlignEquals"))
        other.AlignEquals = true;
    else if (field == QLatin1String("layoutToggle"))
        other.layoutToggle = !other.layoutToggle;
    else
        QFAIL("unknown field");
    // Both call directions are checked, so the comparison must give the same answer whichever
    // record is the receiver.
    QCOMPARE(base.sameLayoutOptions(other), same);
    QCOMPARE(other.sameLayoutOptions(base), same);
}

void TestPmOptions::layoutToggleRoundTrip()
{
    // The options dialog's confirmation: the owner flips the toggle, the engine's copy differs
    // until it takes the caller's record again.
    PmOptions owner;
    PmOptions engineCopy;
    owner.TabWidth = 20;
    // TabWidth is outside the comparison, so changing it alone leaves the records equal.
    QVERIFY(owner.sameLayoutOptions(engineCopy));
    owner.layoutToggle = !owner.layoutToggle;
    QVERIFY(!owner.sameLayoutOptions(engineCopy));
    // copyOptions carries the toggle back, which makes the records equal again, and carries
    // TabWidth along with it.
    engineCopy.copyOptions(owner);
    QVERIFY(owner.sameLayoutOptions(engineCopy));
    QCOMPARE(engineCopy.TabWidth, 20);
}

// The rows expect macroPairs to split MacroList at every '%' and keep empty pieces. A trailing '%'
// therefore yields a final empty string, "%%" yields an empty expansion, and an empty list yields
// one empty string rather than none.
void TestPmOptions::macroPairs_data()
{
    QTest::addColumn<QString>("macros");
    QTest::addColumn<QStringList>("pairs");
    QTest::newRow("default")
        << PmOptions().MacroList
        << QStringList{"qf", "x=(-b+-sr(b2-4ac))/2a", "pv7", "3.1415927", "pv20",
                       "3.14159265358979323846", ""};
    QTest::newRow("empty expansion") << "a%%b%c%" << QStringList{"a", "", "b", "c", ""};
    QTest::newRow("no trailing percent") << "g%9.81" << QStringList{"g", "9.81"};
    QTest::newRow("empty list") << "" << QStringList{""};
}

void TestPmOptions::macroPairs()
{
    QFETCH(QString, macros);
    QFETCH(QStringList, pairs);
    PmOptions o;
    o.MacroList = macros;
    QCOMPARE(o.macroPairs(), pairs);
}

// Indices 0 and 25 map to Letters_A and Letters_Z. Out-of-range indices -1 and 26 are ignored by
// setLetterFlag and read as false by letterFlag. Reapplying preset 0 clears the flags again.
void TestPmOptions::letterFlags()
{
    PmOptions o;
    o.setLetterFlag(0, true);
    o.setLetterFlag(25, true);
    o.setLetterFlag(-1, true);
    o.setLetterFlag(26, true);
    QVERIFY(o.Letters_A);
    QVERIFY(o.Letters_Z);
    QVERIFY(!o.Letters_B);
    QVERIFY(o.letterFlag(25));
    QVERIFY(!o.letterFlag(-1));
    QVERIFY(!o.letterFlag(26));
    o.setDefaultOptions(0);
    QVERIFY(!o.Letters_A);
    QVERIFY(!o.Letters_Z);
}

// The system locale is read from the environment at start-up, so the comma case runs in a child.
void TestPmOptions::commaLocale()
{
    // The argument is the name of the slot that the child runs.
    runInCommaLocale("commaLocaleChild");
}

void TestPmOptions::commaLocaleChild()
{
    // Skipped in the normal run, where the environment's locale is not the comma one. The check
    // happens only in the child that commaLocale starts.
    if (!isCommaLocaleChild())
        QSKIP("runs only as the child of commaLocale");
    const PmOptions o;
    // When the decimal point is a comma, the argument separator becomes ';' so that the two never
    // share a character.
    QCOMPARE(o.decimalPoint, QChar(','));
    QCOMPARE(o.argumentSeparator, QChar(';'));
}

PM_TEST_MAIN(TestPmOptions)
#include "tst_pmoptions.moc"
