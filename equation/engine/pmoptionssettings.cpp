// The settings form of PmOptions: one key per stored field, read back with fixed defaults and
// clamped, so that a hand-edited or damaged settings file still gives a usable record.

#include "pmoptions.h"
#include "pmoptionsio.h"

#include <QVariant>

#include <vector>

namespace {

using OptionKey = RyKeyTable<PmOptions>::Key;

// The keys in the order saveOptions writes them.
std::vector<OptionKey> buildKeyTable()
{
    const QVariant current;
    const QString times = QStringLiteral("Times New Roman");
    const QColor black(Qt::black);
    const auto key = [](const char *name, RyKeyTable<PmOptions>::Field field,
                        const QVariant &loadDefault, double low = 0, double high = 0) {
        return OptionKey{QString::fromLatin1(name), field, loadDefault, low, high};
    };

    std::vector<OptionKey> t = {
        key("PowerRaise", &PmOptions::PowerRaise, 0.6, 0, 1),
        key("FractionGap", &PmOptions::FractionGap, 3, 0, 5),
        key("SqrtGap", &PmOptions::SqrtGap, 6, 0, 10),
        key("BoxGap", &PmOptions::BoxGap, 5, 0, 8),
        key("SqrtThickness1", &PmOptions::SqrtThickness1, 30, 0, 150),
        key("SqrtThickness2", &PmOptions::SqrtThickness2, 90, 0, 300),
        key("MultiplyStyle", &PmOptions::MultiplyStyle, 0, 0, 2),
        key("FracLevelMax", &PmOptions::FracLevelMax, 4, 0, 10),
        key("PowerLevelMax", &PmOptions::PowerLevelMax, 2, 0, 10),
        key("FracLevelRatio", &PmOptions::FracLevelRatio, 0.3, 0, 1),
        key("PowerLevelRatio", &PmOptions::PowerLevelRatio, 0.3, 0, 1),
        key("VectorArrowSize", &PmOptions::VectorArrowSize, 5, 0, 50),
        key("GeneralPen", &PmOptions::GeneralPen, QPen(Qt::black)),
        key("IntegralStyle", &PmOptions::IntegralStyle, 0, 0, 1),
        key("PermCombStyle", &PmOptions::PermCombStyle, 2, 0, 2),
        key("UnitsBold", &PmOptions::UnitsBold, false),
        key("UnitsItalic", &PmOptions::UnitsItalic, false),
        key("QuoteBold", &PmOptions::QuoteBold, false),
        key("QuoteItalic", &PmOptions::QuoteItalic, false),
        key("UnitsFont", &PmOptions::UnitsFont, times),
        key("QuoteFont", &PmOptions::QuoteFont, times),
        key("FunctionFont", &PmOptions::FunctionFont, times),
        key("VectorFont", &PmOptions::VectorFont, times),
        key("GreekColor", &PmOptions::GreekColor, black),
        key("VariableColor", &PmOptions::VariableColor, black),
        key("FunctionColor", &PmOptions::FunctionColor, black),
        key("UnitColor", &PmOptions::UnitColor, black),
        key("QuoteColor", &PmOptions::QuoteColor, black),
        key("VectorColor", &PmOptions::VectorColor, black),
        key("redTicks", &PmOptions::redTicks, false),
        key("ShrinkNonAlgebraicFractions", &PmOptions::ShrinkNonAlgebraicFractions, current),
        key("ExpandSubtract", &PmOptions::ExpandSubtract, true),
        key("NegativeNumberStyle", &PmOptions::NegativeNumberStyle, 0, 0, 2),
        // A saved 500 (the preset) loads as 150: the store's range is the narrower one.
        key("MatrixVerticalSpacing", &PmOptions::MatrixVerticalSpacing, 10, 0,
            settingsMatrixVerticalSpacingHigh),
        key("MatrixHorizontalSpacing", &PmOptions::MatrixHorizontalSpacing, 500, 0, 1000),
        key("MatrixAlign", &PmOptions::MatrixAlign, 1, 0, 2),
        key("UseWordFont", &PmOptions::UseWordFont, false),
        key("useStandardFont", &PmOptions::useStandardFont, false),
        key("useStandardFontSize", &PmOptions::useStandardFontSize, false),
        key("FunctionsItalic", &PmOptions::FunctionsItalic, false),
        key("FunctionsBold", &PmOptions::FunctionsBold, false),
        key("VariablesItalic", &PmOptions::VariablesItalic, true),
        key("VariablesBold", &PmOptions::VariablesBold, false),
        key("GreekItalic", &PmOptions::GreekItalic, false),
        key("GreekBold", &PmOptions::GreekBold, false),
    };
    for (size_t i = 0; i < pmLetterFields.size(); ++i) {
        t.push_back({QStringLiteral("Letters_") + QChar(char16_t(u'A' + i)), pmLetterFields[i],
                     false});
    }
    const std::vector<OptionKey> tail = {
        key("UsePhiVariant", &PmOptions::UsePhiVariant, false),
        key("UseSigmaVariant", &PmOptions::UseSigmaVariant, false),
        key("UseThetaVariant", &PmOptions::UseThetaVariant, false),
        key("UseUpsilonVariant", &PmOptions::UseUpsilonVariant, false),
        key("UsePiVariant", &PmOptions::UsePiVariant, false),
        key("Font", &PmOptions::Font, QFont(times, 12)),
        key("FontColor", &PmOptions::FontColor, black),
        key("TabWidth", &PmOptions::TabWidth, 80, 0, 80),
        key("VerticalSpacing", &PmOptions::VerticalSpacing, 1000, 0, 5000),
        key("LowerCase", &PmOptions::LowerCase, current, 0, 2),
        key("DisplayVect", &PmOptions::DisplayVect, current, 0, 3),
        key("DoubleCaps", &PmOptions::DoubleCaps, current, 0, 3),
        key("DetectColumnVectors", &PmOptions::DetectColumnVectors, current),
        key("UnitsList", &PmOptions::UnitsList, current),
        key("MacroList", &PmOptions::MacroList, current),
        key("RaiseDecimal", &PmOptions::RaiseDecimal, false),
        key("UseZaveridevEntry", &PmOptions::UseZaveridevEntry, true),
        key("ThickVinculum", &PmOptions::ThickVinculum, false),
        key("UseIndicatedVectors", &PmOptions::UseIndicatedVectors, current),
        key("UseAutomaticVectors", &PmOptions::UseAutomaticVectors, current),
        key("UseWingdings", &PmOptions::UseWingdings, current),
        key("WipeBackground", &PmOptions::WipeBackground, current),
        key("VerticalAlignStyle", &PmOptions::VerticalAlignStyle, 0, 0, 1),
        key("AlignEquals", &PmOptions::AlignEquals, true),
        key("UseOneFont", &PmOptions::UseOneFont, current),
        key("ArrowHeadStyle", &PmOptions::ArrowHeadStyle, 0, 0, 1),
        key("logicAnd", &PmOptions::logicAnd, QStringLiteral("8226")),
        key("logicOr", &PmOptions::logicOr, QStringLiteral("8744")),
        key("logicImplies", &PmOptions::logicImplies, QStringLiteral("8835")),
        key("logicIff", &PmOptions::logicIff, QStringLiteral("8801")),
        key("logicNot", &PmOptions::logicNot, QStringLiteral("126")),
        key("logicQed", &PmOptions::logicQed, QStringLiteral("8756")),
        key("logicNor", &PmOptions::logicNor, QStringLiteral("8711")),
    };
    t.insert(t.end(), tail.cbegin(), tail.cend());
    return t;
}

} // namespace

const RyKeyTable<PmOptions> &pmOptionKeys()
{
    static const RyKeyTable<PmOptions> table(buildKeyTable());
    return table;
}

bool PmOptions::saveOptions(const QString &group) const
{
    return pmOptionKeys().save(group, *this);
}

void PmOptions::loadOptions(const QString &group)
{
    pmOptionKeys().load(group, *this);
}
