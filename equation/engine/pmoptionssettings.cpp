// The settings form of PmOptions: one key per stored field, read back with fixed defaults and
// clamped, so that a hand-edited or damaged settings file still gives a usable record.

#include "pmoptions.h"
#include "pmoptionsio.h"

#include <QVariant>

#include <vector>

namespace {

using OptionKey = RyKeyTable<PmOptions>::Key;

// The keys in the order saveOptions writes them. A missing key loads the record's initial
// value; `missingAs` keys load another value, `kept` keys leave the record's value as it is.
std::vector<OptionKey> buildKeyTable()
{
    // A null QVariant, given as the load default of every `kept` key; those keys leave the
    // record's current value in place when the store lacks them.
    const QVariant current;
    // The record with preset 0's values, so a `key` row's load default is that field's initial
    // value: a missing SqrtGap loads 6, a missing TabWidth 80.
    const PmOptions &initial = PmOptions::initialValues();
    // Generic over the member type, so one helper serves int, double, bool, text, colour, font and
    // pen fields; text, colour, font, pen and flag rows pass no range and keep low and high at 0.
    const auto key = [&initial](const char *name, auto PmOptions::*field, double low = 0,
                                double high = 0) {
        // The default is read from the initial record when the table is built, so changing a
        // field's initial value in the header changes what a missing key loads.
        return OptionKey{QString::fromLatin1(name), field, initial.*field, low, high};
    };
    // For keys whose missing value differs from the record's initial one: FractionGap starts at 0
    // but a missing key loads 3 and is clamped into 0..5.
    const auto missingAs = [](const char *name, RyKeyTable<PmOptions>::Field field,
                              const QVariant &loadDefault, double low = 0, double high = 0) {
        return OptionKey{QString::fromLatin1(name), field, loadDefault, low, high};
    };
    // Routes through missingAs with the null QVariant, so the only difference from missingAs is
    // that a missing key is not loaded at all.
    const auto kept = [&](const char *name, RyKeyTable<PmOptions>::Field field, double low = 0,
                          double high = 0) { return missingAs(name, field, current, low, high); };

    // Saving follows this vector's order, so inserting a row here changes the order in which keys
    // are written.
    std::vector<OptionKey> t = {
        key("PowerRaise", &PmOptions::PowerRaise, 0, 1),
        missingAs("FractionGap", &PmOptions::FractionGap, 3, 0, 5),
        key("SqrtGap", &PmOptions::SqrtGap, 0, 10),
        key("BoxGap", &PmOptions::BoxGap, 0, 8),
        key("SqrtThickness1", &PmOptions::SqrtThickness1, 0, 150),
        key("SqrtThickness2", &PmOptions::SqrtThickness2, 0, 300),
        key("MultiplyStyle", &PmOptions::MultiplyStyle, 0, 2),
        key("FracLevelMax", &PmOptions::FracLevelMax, 0, 10),
        key("PowerLevelMax", &PmOptions::PowerLevelMax, 0, 10),
        key("FracLevelRatio", &PmOptions::FracLevelRatio, 0, 1),
        key("PowerLevelRatio", &PmOptions::PowerLevelRatio, 0, 1),
        key("VectorArrowSize", &PmOptions::VectorArrowSize, 0, 50),
        missingAs("GeneralPen", &PmOptions::GeneralPen, QPen(Qt::black)),
        key("IntegralStyle", &PmOptions::IntegralStyle, 0, 1),
        key("PermCombStyle", &PmOptions::PermCombStyle, 0, 2),
        missingAs("UnitsBold", &PmOptions::UnitsBold, false),
        missingAs("UnitsItalic", &PmOptions::UnitsItalic, false),
        key("QuoteBold", &PmOptions::QuoteBold),
        missingAs("QuoteItalic", &PmOptions::QuoteItalic, false),
        key("UnitsFont", &PmOptions::UnitsFont),
        key("QuoteFont", &PmOptions::QuoteFont),
        key("FunctionFont", &PmOptions::FunctionFont),
        key("VectorFont", &PmOptions::VectorFont),
        key("GreekColor", &PmOptions::GreekColor),
        key("VariableColor", &PmOptions::VariableColor),
        key("FunctionColor", &PmOptions::FunctionColor),
        key("UnitColor", &PmOptions::UnitColor),
        key("QuoteColor", &PmOptions::QuoteColor),
        key("VectorColor", &PmOptions::VectorColor),
        key("redTicks", &PmOptions::redTicks),
        kept("ShrinkNonAlgebraicFractions", &PmOptions::ShrinkNonAlgebraicFractions),
        key("ExpandSubtract", &PmOptions::ExpandSubtract),
        key("NegativeNumberStyle", &PmOptions::NegativeNumberStyle, 0, 2),
        // A saved 500 (the preset) loads as 150: the store's range is the narrower one.
        missingAs("MatrixVerticalSpacing", &PmOptions::MatrixVerticalSpacing, 10, 0,
            settingsMatrixVerticalSpacingHigh),
        key("MatrixHorizontalSpacing", &PmOptions::MatrixHorizontalSpacing, 0, 1000),
        key("MatrixAlign", &PmOptions::MatrixAlign, 0, 2),
        key("UseWordFont", &PmOptions::UseWordFont),
        key("useStandardFont", &PmOptions::useStandardFont),
        key("useStandardFontSize", &PmOptions::useStandardFontSize),
        key("FunctionsItalic", &PmOptions::FunctionsItalic),
        key("FunctionsBold", &PmOptions::FunctionsBold),
        key("VariablesItalic", &PmOptions::VariablesItalic),
        key("VariablesBold", &PmOptions::VariablesBold),
        key("GreekItalic", &PmOptions::GreekItalic),
        key("GreekBold", &PmOptions::GreekBold),
    };
    // The 26 letter keys go between GreekBold and the tail, in pmLetterFields order: i = 0 builds
    // "Letters_A" bound to Letters_A, i = 25 builds "Letters_Z".
    for (size_t i = 0; i < pmLetterFields.size(); ++i) {
        // Each loads its initial value (false) when missing; flags carry no range.
        t.push_back({QStringLiteral("Letters_") + QChar(char16_t(u'A' + i)), pmLetterFields[i],
                     initial.*pmLetterFields[i]});
    }
    // Kept separate so the letter keys can be appended in a loop before these rows; the logic
    // symbol rows load decimal code points when missing, which fill the fields that stay empty
    // from construction.
    const std::vector<OptionKey> tail = {
        key("UsePhiVariant", &PmOptions::UsePhiVariant),
        key("UseSigmaVariant", &PmOptions::UseSigmaVariant),
        key("UseThetaVariant", &PmOptions::UseThetaVariant),
        key("UseUpsilonVariant", &PmOptions::UseUpsilonVariant),
        key("UsePiVariant", &PmOptions::UsePiVariant),
        key("Font", &PmOptions::Font),
        key("FontColor", &PmOptions::FontColor),
        key("TabWidth", &PmOptions::TabWidth, 0, 80),
        key("VerticalSpacing", &PmOptions::VerticalSpacing, 0, 5000),
        kept("LowerCase", &PmOptions::LowerCase, 0, 2),
        kept("DisplayVect", &PmOptions::DisplayVect, 0, 3),
        kept("DoubleCaps", &PmOptions::DoubleCaps, 0, 3),
        kept("DetectColumnVectors", &PmOptions::DetectColumnVectors),
        kept("UnitsList", &PmOptions::UnitsList),
        kept("MacroList", &PmOptions::MacroList),
        key("RaiseDecimal", &PmOptions::RaiseDecimal),
        key("UseZaveridevEntry", &PmOptions::UseZaveridevEntry),
        key("ThickVinculum", &PmOptions::ThickVinculum),
        kept("UseIndicatedVectors", &PmOptions::UseIndicatedVectors),
        kept("UseAutomaticVectors", &PmOptions::UseAutomaticVectors),
        kept("UseWingdings", &PmOptions::UseWingdings),
        kept("WipeBackground", &PmOptions::WipeBackground),
        key("VerticalAlignStyle", &PmOptions::VerticalAlignStyle, 0, 1),
        missingAs("AlignEquals", &PmOptions::AlignEquals, true),
        kept("UseOneFont", &PmOptions::UseOneFont),
        key("ArrowHeadStyle", &PmOptions::ArrowHeadStyle, 0, 1),
        missingAs("logicAnd", &PmOptions::logicAnd, QStringLiteral("8226")),
        missingAs("logicOr", &PmOptions::logicOr, QStringLiteral("8744")),
        missingAs("logicImplies", &PmOptions::logicImplies, QStringLiteral("8835")),
        missingAs("logicIff", &PmOptions::logicIff, QStringLiteral("8801")),
        missingAs("logicNot", &PmOptions::logicNot, QStringLiteral("126")),
        missingAs("logicQed", &PmOptions::logicQed, QStringLiteral("8756")),
        missingAs("logicNor", &PmOptions::logicNor, QStringLiteral("8711")),
    };
    // Appending keeps the save order: the head rows, then the letters, then the tail.
    t.insert(t.end(), tail.cbegin(), tail.cend());
    return t;
}

} // namespace

// Shared by the settings form and by clampStreamedNumbers, which uses the same ranges on blocks
// read from documents.
const RyKeyTable<PmOptions> &pmOptionKeys()
{
    // A function-local static, built once on first use; initialValues is read only at that moment.
    static const RyKeyTable<PmOptions> table(buildKeyTable());
    return table;
}

bool PmOptions::saveOptions(const QString &group) const
{
    // Writes every key of the table under the group and reports whether the store was written.
    return pmOptionKeys().save(group, *this);
}

void PmOptions::loadOptions(const QString &group)
{
    // Reads each key back with its load default and clamps numbers into the table's ranges, so a
    // damaged or hand-edited store still yields usable values; kept keys that are missing leave
    // this record's fields as they were.
    pmOptionKeys().load(group, *this);
}
