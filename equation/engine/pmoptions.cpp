/*
 * Builds and compares the option sets of the equation engine. setDefaultOptions fills a set in
 * three passes: a common part copied from a shared set of initial values, then a numbered preset 0
 * to 6 read from a table built once, then locale separators and a second block of initial values.
 * The preset table stores each field as a member pointer with one optional value per preset, so a
 * preset can leave a field as it was. Copying, assignment and sameCopiedOptions all walk one field
 * list, so a field outside it is neither copied nor compared. sameLayoutOptions compares a
 * narrower set of six fields.
 */
#include "pmoptions.h"

#include "rylocaleseparators.h"

#include <QPen>

#include <array>
#include <optional>
#include <vector>

namespace {

// The number of preset columns; setDefaultOptions only reads the table for a preset in [0,
// presetCount).
constexpr int presetCount = 7;

// The preset part of setDefaultOptions as data: one row per field, one column per preset.
// An empty optional is a preset that leaves the field as it was.
using BoolRow = std::pair<bool PmOptions::*, std::array<std::optional<bool>, presetCount>>;
using IntRow = std::pair<int PmOptions::*, std::array<std::optional<int>, presetCount>>;
using TextRow = std::pair<QString PmOptions::*, std::array<std::optional<QString>, presetCount>>;

// One table of all presets. Each row pairs a member pointer with seven cells, so setDefaultOptions
// can assign through the pointer without naming the field.
struct PresetTable
{
    std::vector<BoolRow> bools;
    std::vector<IntRow> ints;
    std::vector<TextRow> texts;
    // One font per preset; an empty cell leaves Font at the initial value the common part gave it.
    std::array<std::optional<QFont>, presetCount> fonts;
};

// Runs once, through presetTable. Columns are presets 0 to 6 in order.
PresetTable buildPresetTable()
{
    // One nullopt constant serves the bool, QString and QFont cells alike, because each converts
    // to an empty optional.
    constexpr std::nullopt_t same = std::nullopt;
    PresetTable t;

    // A same cell in plainMode, ShrinkNonAlgebraicFractions, useDegreeLetter, useDegreeBacktick or
    // useTabChar yields the initial value, since the common part set it just before. Other rows
    // with same keep whatever the object held before the call: WipeBackground in preset 1, and
    // useBinomialColumns in presets 1 to 6.
    t.bools = {
        {&PmOptions::UseIndicatedVectors, {true, true, false, false, false, false, false}},
        {&PmOptions::UseAutomaticVectors, {true, true, false, false, false, false, false}},
        {&PmOptions::DetectColumnVectors, {true, true, false, false, false, false, false}},
        {&PmOptions::plainMode, {false, false, false, false, true, false, false}},
        {&PmOptions::UseOneFont, {true, false, false, true, true, true, true}},
        {&PmOptions::UseWingdings, {true, true, false, false, false, false, false}},
        {&PmOptions::WipeBackground, {false, same, true, false, false, false, true}},
        {&PmOptions::UseZaveridevEntry, {true, true, true, true, true, false, false}},
        {&PmOptions::AlignEquals, {false, true, true, true, false, false, false}},
        {&PmOptions::useMacros, {true, true, false, false, false, false, false}},
        {&PmOptions::spaceAroundSymbols, {true, true, true, true, false, true, true}},
        {&PmOptions::useScientificE, {true, true, true, true, false, true, true}},
        {&PmOptions::useSubscriptChar, {true, true, false, false, false, true, false}},
        {&PmOptions::useSubscriptGroups, {false, false, false, false, false, true, false}},
        {&PmOptions::useMatrices, {true, true, false, false, false, false, false}},
        {&PmOptions::useQuotedText, {true, true, false, false, false, false, false}},
        {&PmOptions::usePlusMinusKeyword, {true, true, true, true, false, true, true}},
        {&PmOptions::useDegreeLetter, {false, same, same, false, false, false, false}},
        {&PmOptions::useDegreeBacktick, {true, same, same, false, true, false, false}},
        {&PmOptions::useTabChar, {true, same, same, false, false, false, false}},
        {&PmOptions::useLongDivision, {true, false, false, false, false, false, false}},
        {&PmOptions::useArcKeyword, {true, false, false, false, false, false, false}},
        {&PmOptions::useCombinations, {true, false, false, false, false, false, false}},
        {&PmOptions::rebuildKeywordTables, {true, true, false, false, false, false, false}},
        {&PmOptions::useBinomialColumns, {true, same, same, same, same, same, same}},
        {&PmOptions::ShrinkNonAlgebraicFractions, {true, same, same, false, false, false, false}},
    };

    // NegativeNumberStyle is also in the common part; preset 4's value of 1 replaces the initial
    // value given there. VerticalAlignStyle is 0 in all seven presets.
    t.ints = {
        {&PmOptions::LowerCase, {1, 0, 0, 0, 0, 0, 0}},
        {&PmOptions::DisplayVect, {3, 0, 0, 0, 0, 0, 0}},
        {&PmOptions::DoubleCaps, {1, 1, 0, 0, 0, 0, 0}},
        {&PmOptions::NegativeNumberStyle, {0, 0, 0, 0, 1, 0, 0}},
        {&PmOptions::VerticalAlignStyle, {0, 0, 0, 0, 0, 0, 0}},
    };

    // QFont(family, pointSize): the first font is 12 points, the second 10.
    const QFont times(QStringLiteral("Times New Roman"), 12);
    const QFont arial(QStringLiteral("Arial"), 10);
    // Presets 1 and 2 have no font and keep the initial Font.
    t.fonts = {times, same, same, arial, arial, arial, arial};

    // These texts are joined into the lists below. The relation, symbol, greek and abbreviation
    // texts alternate a key and a value, all comma separated.
    const QString units = QStringLiteral("cm,km,mm,L,mL,cL,kL,ML,mg,kg");
    const QString macros0 =
        QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%");
    const QString macros1 = QStringLiteral(
        "#G%6.67E-11%#h%6.63E-34%#mp%1.67E-27%#mn%1.67E-27%#me%9.11E-31%#Avo%6.02E23");

    const QString relations0 = QStringLiteral(
        ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,->,8594,=>,8658,<=>,8660,/ ,247,"
        "~=,8773,~~,8776,-=,8801,prop,8733");
    const QString relations1 = QStringLiteral(
        ">=,179,<=,163,!=,185,=/,185,=~,64,->,174,=>,222,<=>,219,/ ,184,~=,64,~~,187,-=,186,"
        "prop,181");
    const QString relations2 = QStringLiteral(
        ">=,179,<=,163,!=,185,=/,185,=~,64,=>,174,equ,222,/ ,184,~=,64,~~,187,-=,186,prop,181");
    const QString relations3 = QStringLiteral(">=,179,<=,163,<>,185,!=,185,=/,185");
    const QString relations5 = QStringLiteral(">=,8805,<=,8804,<>,8800,!=,8800,=/,8800");
    // relations6 is relations0 with one pair taken out. QString::remove drops every occurrence,
    // and the pair appears once.
    QString relations6 = relations0;
    relations6.remove(QStringLiteral("->,8594,"));

    const QString symbolsTail = QStringLiteral(
        "ang,8736,inf,8734,perp,8869,$and,8745,$or,8746,element,8712,notelement,8713,"
        "notsubset,8836,propersubset,8834,subset,8838,tf,8756,pd,8706,nabla,8711,te,8707,"
        "fa,8704,dp,183");
    // symbols0 wraps symbolsTail with one pair in front and one at the end; symbols6 puts two
    // pairs in front of it.
    const QString symbols0 = QStringLiteral("tri,8710,") + symbolsTail + QStringLiteral(",es,8709");
    const QString symbols1 = QStringLiteral(
        "+-,177,tri,D,inf,165,perp,^,para,2,and,199,or,200,element,206,notelement,207,"
        "notsubset,203,propersubset,205,subset,204,tf,92,^^,173,nabla,209,pd,182");
    const QString symbols2 = QStringLiteral(
        "+-,177,tri,D,ang,208,inf,165,perp,^,para,2,and,199,or,200,element,206,subset,204,"
        "tf,92,^^,173,nabla,209,pd,182");
    const QString symbols6 = QStringLiteral("tri,8710,+-,177,") + symbolsTail;

    const QString greek0 = QStringLiteral(
        "pi,960,th,952,al,945,be,946,ch,967,de,948,ph,966,ga,947,la,955,mu,956,rh,961,SI,931,"
        "om,969,OM,937,si,963,ep,949,ze,950,et,951,io,953,ka,954,nu,957,xi,958,ta,964,up,965,"
        "ps,968,GA,915,DE,916,TH,920,LA,923,XI,926,PI,928,UP,933,PH,934,PS,936");
    const QString greek1 = QStringLiteral(
        "pi,112,th,113,al,97,be,98,ch,99,de,100,ph,102,ga,103,la,108,mu,109,rh,114,SI,S,om,119,"
        "OM,87,si,115,ep,101,ze,122,et,104,io,105,ka,107,nu,110,xi,120,ta,116,up,117,ps,121,"
        "GA,71,DE,68,TH,81,LA,76,XI,88,PI,80,UP,85,PH,70,PS,89");

    const QString trig = QStringLiteral(
        "sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,cosh,sinh,tanh,ln,log");
    const QString statistics = QStringLiteral(
        "normal,fisher,rank,standardize,zscore,incsize,rand,normp,normq,normpdf,randbetween,"
        "standardise,mpa,sort,sorta,sortd,deviation,freqtable,randnormal,round,sortcol,sortcola,"
        "sortcold,rank,ranka,rankd,percentile,stanine,decile,cumfreqtable,group,groupn,groupw,"
        "groupe,randbinomial,randbernoulli,randhypergeometric,randgeometric,randnegbinomial,"
        "predictx,predicty,residualx,residualy,residual,predict,seasonalise,row,fibonacci,"
        "tribonacci,triangular,randpoisson,randstudent,randchisquared,randlognormal,"
        "randexponential,diceroll");
    // Every function list starts with trig. functions5 extends functions3, and functions2 and
    // functions6 append statistics after their own extras.
    const QString functions0 = trig + QStringLiteral(
        ",abs,arg,cis,mod,csc,sech,coth,csch,sgn,gint,asec,acosec,acot,arcsec,arccosec,arccot");
    const QString functions1 = trig + QStringLiteral(",abs,arg");
    const QString functions2 = trig + QStringLiteral(",exp,abs,arg,csc,sech,coth,csch,sgn,") + statistics;
    const QString functions3 = trig + QStringLiteral(",abs,arg,normal,exp,sgn,gint");
    const QString functions5 =
        functions3 + QStringLiteral(",cis,asec,acosec,acot,arcsec,arccosec,arccot");
    const QString functions6 = trig + QStringLiteral(",abs,arg,normal,exp,sgn,") + statistics;

    // abbreviations0 and abbreviations1 are abbreviations2 with one more pair each.
    const QString abbreviations2 = QStringLiteral(
        "xx,x2,xxx,x3,xxxx,x4,xxxxx,x5,xxxxxx,x6,yy,y2,yyy,y3,yyyy,y4,yyyyy,y5,yyyyyy,y6");
    const QString abbreviations0 = abbreviations2 + QStringLiteral(",au,197");
    const QString abbreviations1 = abbreviations2 + QStringLiteral(",ang,197");

    const QString inverse = QStringLiteral("sin-1,cos-1,tan-1");
    const QString modifiers = QStringLiteral("::,:,^^,_");
    const QString unbold1 = QStringLiteral("',162");
    const QString none;

    // none is a present but empty text, so its cell clears the list. A same cell leaves the list
    // untouched. The last four rows have a value only for preset 0; presets 1 to 6 keep what the
    // object held.
    t.texts = {
        {&PmOptions::bigOperatorList,
         {QStringLiteral("int,sigma,sum,product,lim,box,so,@"),
          QStringLiteral("int,sigma,sum,product,lim,box,so"), none, QStringLiteral("int"), none,
          QStringLiteral("int,@"), none}},
        {&PmOptions::modifierList, {modifiers, modifiers, modifiers, none, none, none, modifiers}},
        {&PmOptions::unboldSymbolList,
         {QStringLiteral("`,176,o,8728"), unbold1, unbold1, unbold1, none, none, none}},
        {&PmOptions::inverseFunctionList, {inverse, inverse, inverse, inverse, none, inverse, inverse}},
        // Preset 1 never settled its units; it takes those of preset 0.
        {&PmOptions::UnitsList, {units, units, none, none, none, none, none}},
        {&PmOptions::MacroList, {macros0, macros1, none, none, none, none, none}},
        {&PmOptions::relationList,
         {relations0, relations1, relations2, relations3, none, relations5, relations6}},
        {&PmOptions::symbolList,
         {symbols0, symbols1, symbols2, QStringLiteral("+-,177"), none,
          QStringLiteral("tri,8710,+-,177"), symbols6}},
        {&PmOptions::greekList,
         {greek0, greek1, greek1, QStringLiteral("pi,960,th,952"), QStringLiteral("pi,960"),
          QStringLiteral("pi,960,th,952,ph,966"), greek0}},
        {&PmOptions::functionList,
         {functions0, functions1, functions2, functions3, none, functions5, functions6}},
        {&PmOptions::abbreviationList,
         {abbreviations0, abbreviations1, abbreviations2, abbreviations2, none, abbreviations2,
          abbreviations2}},
        {&PmOptions::equationNumberList,
         {QStringLiteral("(0),9450,(1),9312,(2),9313,(3),9314,(4),9315,(5),9316,(6),9317,"
                         "(7),9318,(8),9319,(9),9320"),
          same, same, same, same, same, same}},
        {&PmOptions::dingbatList,
         {QStringLiteral("ck,10003,tk,10003,cr,10007"), same, same, same, same, same, same}},
        {&PmOptions::doubleStruckList,
         {QStringLiteral("CC,8450,ZZ,8484,RR,8477,QQ,8474,NN,8469"), same, same, same, same, same,
          same}},
        {&PmOptions::extraSymbolList,
         {QStringLiteral("el,8467,-+,8723"), same, same, same, same, same, same}},
    };
    return t;
}

// Built on the first call. A function-local static is initialised once even under concurrent first
// calls, and then lives until program exit.
const PresetTable &presetTable()
{
    static const PresetTable table = buildPresetTable();
    return table;
}

using LetterField = bool PmOptions::*;
// Index 0 is Letters_A and index 25 is Letters_Z. letterFlag, setLetterFlag, the reset in
// setDefaultOptions and the copy walk all depend on this order.
constexpr std::array<LetterField, 26> letterFields = {
    &PmOptions::Letters_A, &PmOptions::Letters_B, &PmOptions::Letters_C, &PmOptions::Letters_D,
    &PmOptions::Letters_E, &PmOptions::Letters_F, &PmOptions::Letters_G, &PmOptions::Letters_H,
    &PmOptions::Letters_I, &PmOptions::Letters_J, &PmOptions::Letters_K, &PmOptions::Letters_L,
    &PmOptions::Letters_M, &PmOptions::Letters_N, &PmOptions::Letters_O, &PmOptions::Letters_P,
    &PmOptions::Letters_Q, &PmOptions::Letters_R, &PmOptions::Letters_S, &PmOptions::Letters_T,
    &PmOptions::Letters_U, &PmOptions::Letters_V, &PmOptions::Letters_W, &PmOptions::Letters_X,
    &PmOptions::Letters_Y, &PmOptions::Letters_Z,
};

} // namespace

// A default-built set is the same as preset 0.
PmOptions::PmOptions()
    : PmOptions(0)
{
}

PmOptions::PmOptions(int preset)
{
    setDefaultOptions(preset);
}

// Delegating to preset 0 first means a field outside the copied list ends up with preset 0's
// value, not other's.
PmOptions::PmOptions(const PmOptions &other)
    : PmOptions(0)
{
    copyOptions(other);
}

// Unlike the copy constructor, fields outside the copied list keep the target's own values.
PmOptions &PmOptions::operator=(const PmOptions &other)
{
    return copyOptions(other);
}

// A black pen 0.75 points wide. The width is set after assignPen, so it replaces any width the
// QPen carried.
RyLinePen pmStandardPen()
{
    RyLinePen pen;
    pen.assignPen(QPen(Qt::black));
    pen.setWidthPoints(0.75);
    return pen;
}

// A shared reference set. setDefaultOptions copies its common and tail fields from it on every
// call.
const PmOptions &PmOptions::initialValues()
{
    static const PmOptions initial{InitialOnly{}};
    return initial;
}

// The order matters. The common part runs first so that preset cells can override it. The tail
// runs last, so its fields always end with initial values whatever the preset says. An
// out-of-range preset skips only the table pass, and presetNumber still records it.
void PmOptions::setDefaultOptions(int preset)
{
    // Common part: every preset starts from the initial values of these fields.
    const PmOptions &initial = initialValues();
    // A comma fold over member pointers: each listed field of this set is assigned the same field
    // of initial.
    const auto take = [&](auto... fields) { ((this->*fields = initial.*fields), ...); };
    take(&PmOptions::PowerRaise, &PmOptions::FracLevelRatio, &PmOptions::PowerLevelRatio,
         &PmOptions::plainMode, &PmOptions::useEquationMarker, &PmOptions::FractionGap,
         &PmOptions::SqrtGap, &PmOptions::BoxGap, &PmOptions::SqrtThickness1,
         &PmOptions::SqrtThickness2, &PmOptions::MultiplyStyle, &PmOptions::FracLevelMax,
         &PmOptions::PowerLevelMax, &PmOptions::IntegralStyle, &PmOptions::PermCombStyle,
         &PmOptions::UnitsBold, &PmOptions::UnitsItalic, &PmOptions::QuoteBold,
         &PmOptions::QuoteItalic, &PmOptions::QuoteFont, &PmOptions::FunctionFont,
         &PmOptions::UnitsFont, &PmOptions::VectorFont, &PmOptions::GreekColor,
         &PmOptions::VariableColor, &PmOptions::FunctionColor, &PmOptions::UnitColor,
         &PmOptions::QuoteColor, &PmOptions::VectorColor, &PmOptions::redTicks,
         &PmOptions::ShrinkNonAlgebraicFractions, &PmOptions::ExpandSubtract,
         &PmOptions::NegativeNumberStyle, &PmOptions::MatrixVerticalSpacing,
         &PmOptions::MatrixHorizontalSpacing, &PmOptions::MatrixAlign, &PmOptions::UseWordFont,
         &PmOptions::useDegreeLetter, &PmOptions::useDegreeBacktick, &PmOptions::useTabChar,
         &PmOptions::Font, &PmOptions::FontColor, &PmOptions::scale, &PmOptions::highlightBold,
         &PmOptions::highlightItalic, &PmOptions::highlightColored, &PmOptions::highlightColor,
         &PmOptions::useWholeNumberTokens, &PmOptions::ThickVinculum);
    // Assigning a line pen keeps the target's resolution; a reset pen takes the standard one.
    GeneralPen.assignPen(initial.GeneralPen.pen);
    // Copies the width separately after assigning the pen.
    GeneralPen.setWidthPoints(initial.GeneralPen.widthPoints());
    // Stored before the table pass, so it holds the requested number even when that number is
    // outside 0 to 6.
    presetNumber = preset;

    // Preset part.
    if (preset >= 0 && preset < presetCount) {
        const PresetTable &table = presetTable();
        for (const BoolRow &row : table.bools) {
            // The optional tests true only when the preset has a value, so a same cell skips the
            // assignment.
            if (const auto &value = row.second[preset])
                this->*row.first = *value;
        }
        for (const IntRow &row : table.ints) {
            if (const auto &value = row.second[preset])
                this->*row.first = *value;
        }
        for (const TextRow &row : table.texts) {
            if (const auto &value = row.second[preset])
                this->*row.first = *value;
        }
        // Font is applied after the text rows; no row writes Font, so the order among table passes
        // does not change the result.
        if (const auto &font = table.fonts[preset])
            Font = *font;
    }

    // Tail.
    const RyLocaleSeparators separators;
    decimalPoint = separators.decimalPoint;
    argumentSeparator = separators.listSeparator;
    // These fields are reset after the preset pass. No preset row names them, so every preset gets
    // their initial values.
    take(&PmOptions::TabWidth, &PmOptions::VerticalSpacing, &PmOptions::RaiseDecimal,
         &PmOptions::FunctionsItalic, &PmOptions::FunctionsBold, &PmOptions::VariablesItalic,
         &PmOptions::VariablesBold, &PmOptions::GreekItalic, &PmOptions::GreekBold,
         &PmOptions::ArrowHeadStyle, &PmOptions::UsePhiVariant, &PmOptions::UseSigmaVariant,
         &PmOptions::UseThetaVariant, &PmOptions::UseUpsilonVariant);
    // Letters_A to Letters_Z take their initial values; no preset touches them.
    for (LetterField field : letterFields)
        this->*field = initial.*field;
}

namespace {

// The fallback comparison for every field type without its own overload below.
template <typename T>
bool sameField(const T &a, const T &b)
{
    return a == b;
}

// A copied text shares its data with the one it came from, which makes it equal at once.
bool sameField(const QString &a, const QString &b)
{
    // When the two texts share their buffer, the check skips comparing characters; otherwise it
    // falls back to the full comparison.
    return a.isSharedWith(b) || a == b;
}

// A pen copies its pen, text and width, not its resolution.
bool sameField(const RyLinePen &a, const RyLinePen &b)
{
    return a.pen == b.pen && a.text == b.text && a.widthPoints() == b.widthPoints();
}

// The fields copyOptions copies, each handed to field(a.x, b.x): one list for copying and for
// comparing, so that the two cannot drift apart.
template <typename A, typename B, typename Field>
void walkCopiedFields(A &a, B &b, Field field)
{
    // A and B are deduced separately: copyOptions passes a mutable target and a const source,
    // while sameCopiedOptions passes two const sets, so one list serves both uses.
    field(a.decimalPoint, b.decimalPoint);
    field(a.argumentSeparator, b.argumentSeparator);
    field(a.LowerCase, b.LowerCase);
    field(a.DisplayVect, b.DisplayVect);
    field(a.DoubleCaps, b.DoubleCaps);
    field(a.TabWidth, b.TabWidth);
    field(a.VerticalSpacing, b.VerticalSpacing);
    field(a.useEquationMarker, b.useEquationMarker);
    field(a.plainMode, b.plainMode);
    field(a.RaiseDecimal, b.RaiseDecimal);
    field(a.DetectColumnVectors, b.DetectColumnVectors);
    field(a.FunctionsItalic, b.FunctionsItalic);
    field(a.FunctionsBold, b.FunctionsBold);
    field(a.VariablesItalic, b.VariablesItalic);
    field(a.VariablesBold, b.VariablesBold);
    field(a.GreekItalic, b.GreekItalic);
    field(a.GreekBold, b.GreekBold);
    // The 26 letter flags, walked in the order of letterFields.
    for (LetterField letter : letterFields)
        field(a.*letter, b.*letter);
    field(a.Font, b.Font);
    field(a.FontColor, b.FontColor);
    field(a.UsePhiVariant, b.UsePhiVariant);
    field(a.UseSigmaVariant, b.UseSigmaVariant);
    field(a.UseThetaVariant, b.UseThetaVariant);
    field(a.UseUpsilonVariant, b.UseUpsilonVariant);
    field(a.PowerRaise, b.PowerRaise);
    field(a.FractionGap, b.FractionGap);
    field(a.SqrtGap, b.SqrtGap);
    field(a.BoxGap, b.BoxGap);
    field(a.SqrtThickness1, b.SqrtThickness1);
    field(a.SqrtThickness2, b.SqrtThickness2);
    field(a.MultiplyStyle, b.MultiplyStyle);
    field(a.FracLevelMax, b.FracLevelMax);
    field(a.PowerLevelMax, b.PowerLevelMax);
    field(a.FracLevelRatio, b.FracLevelRatio);
    field(a.PowerLevelRatio, b.PowerLevelRatio);
    field(a.GeneralPen, b.GeneralPen);
    field(a.IntegralStyle, b.IntegralStyle);
    field(a.PermCombStyle, b.PermCombStyle);
    field(a.UseZaveridevEntry, b.UseZaveridevEntry);
    field(a.UseIndicatedVectors, b.UseIndicatedVectors);
    field(a.UseAutomaticVectors, b.UseAutomaticVectors);
    field(a.UseWingdings, b.UseWingdings);
    field(a.WipeBackground, b.WipeBackground);
    field(a.VerticalAlignStyle, b.VerticalAlignStyle);
    field(a.AlignEquals, b.AlignEquals);
    field(a.UseOneFont, b.UseOneFont);
    field(a.UnitsBold, b.UnitsBold);
    field(a.UnitsItalic, b.UnitsItalic);
    field(a.QuoteBold, b.QuoteBold);
    field(a.QuoteItalic, b.QuoteItalic);
    field(a.UnitsFont, b.UnitsFont);
    field(a.QuoteFont, b.QuoteFont);
    field(a.FunctionFont, b.FunctionFont);
    field(a.VectorFont, b.VectorFont);
    field(a.ThickVinculum, b.ThickVinculum);
    field(a.GreekColor, b.GreekColor);
    field(a.VariableColor, b.VariableColor);
    field(a.FunctionColor, b.FunctionColor);
    field(a.UnitColor, b.UnitColor);
    field(a.QuoteColor, b.QuoteColor);
    field(a.VectorColor, b.VectorColor);
    field(a.UnitsList, b.UnitsList);
    field(a.MacroList, b.MacroList);
    field(a.ShrinkNonAlgebraicFractions, b.ShrinkNonAlgebraicFractions);
    field(a.ExpandSubtract, b.ExpandSubtract);
    field(a.NegativeNumberStyle, b.NegativeNumberStyle);
    field(a.MatrixVerticalSpacing, b.MatrixVerticalSpacing);
    field(a.MatrixHorizontalSpacing, b.MatrixHorizontalSpacing);
    field(a.MatrixAlign, b.MatrixAlign);
    field(a.UseWordFont, b.UseWordFont);
    field(a.ArrowHeadStyle, b.ArrowHeadStyle);
    field(a.useStandardFont, b.useStandardFont);
    field(a.useStandardFontSize, b.useStandardFontSize);
    field(a.logicAnd, b.logicAnd);
    field(a.logicOr, b.logicOr);
    field(a.logicImplies, b.logicImplies);
    field(a.logicIff, b.logicIff);
    field(a.logicNot, b.logicNot);
    field(a.logicNor, b.logicNor);
    field(a.logicQed, b.logicQed);
    field(a.useMacros, b.useMacros);
    field(a.spaceAroundSymbols, b.spaceAroundSymbols);
    field(a.useScientificE, b.useScientificE);
    field(a.useSubscriptChar, b.useSubscriptChar);
    field(a.useSubscriptGroups, b.useSubscriptGroups);
    field(a.useMatrices, b.useMatrices);
    field(a.useQuotedText, b.useQuotedText);
    field(a.usePlusMinusKeyword, b.usePlusMinusKeyword);
    field(a.relationList, b.relationList);
    field(a.symbolList, b.symbolList);
    field(a.unboldSymbolList, b.unboldSymbolList);
    field(a.greekList, b.greekList);
    field(a.functionList, b.functionList);
    field(a.inverseFunctionList, b.inverseFunctionList);
    field(a.abbreviationList, b.abbreviationList);
    field(a.bigOperatorList, b.bigOperatorList);
    field(a.modifierList, b.modifierList);
    field(a.redTicks, b.redTicks);
    // The options dialog flips this on every confirmation; without it the engine's copy would
    // never see that the caller's options changed.
    field(a.layoutToggle, b.layoutToggle);
}

} // namespace

// Assigns every field on the walker's list from other and returns this set, so operator= can
// return it directly.
PmOptions &PmOptions::copyOptions(const PmOptions &other)
{
    // Self-assignment returns at once, skipping a walk that would assign each field to itself.
    if (&other == this)
        return *this;
    // The generic lambda uses each field's own assignment; for GeneralPen that is RyLinePen's,
    // which the comment on the pen's sameField describes.
    walkCopiedFields(*this, other, [](auto &to, const auto &from) { to = from; });
    return *this;
}

// True only when every field on the copied list matches. Fields outside it, such as presetNumber,
// are not compared.
bool PmOptions::sameCopiedOptions(const PmOptions &other) const
{
    bool same = true;
    walkCopiedFields(*this, other, [&same](const auto &a, const auto &b) {
        // Once same is false, the && skips further sameField calls, but the walk still visits each
        // remaining field.
        same = same && sameField(a, b);
    });
    return same;
}

// Only scale, Font, VerticalSpacing, DetectColumnVectors, AlignEquals and layoutToggle count.
// Differences in colours or keyword lists leave this true.
bool PmOptions::sameLayoutOptions(const PmOptions &other) const
{
    return scale == other.scale && Font == other.Font && VerticalSpacing == other.VerticalSpacing
           && DetectColumnVectors == other.DetectColumnVectors && AlignEquals == other.AlignEquals
           && layoutToggle == other.layoutToggle;
}

// KeepEmptyParts keeps empty pieces between and after separators. For example, "a%b%" gives "a",
// "b" and "".
QStringList PmOptions::macroPairs() const
{
    return MacroList.split(QLatin1Char('%'), Qt::KeepEmptyParts);
}

// Maps 0 to 25 onto the letter flags; any other index reads as false.
bool PmOptions::letterFlag(int index) const
{
    // Negative and too-large indices are rejected before the array is indexed.
    if (index < 0 || index >= int(letterFields.size()))
        return false;
    return this->*letterFields[size_t(index)];
}

// Writes the letter flag at index; an index outside 0 to 25 is ignored and changes nothing.
void PmOptions::setLetterFlag(int index, bool on)
{
    if (index < 0 || index >= int(letterFields.size()))
        return;
    this->*letterFields[size_t(index)] = on;
}
