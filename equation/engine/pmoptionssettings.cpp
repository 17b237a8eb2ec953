// The settings form of PmOptions: one key per stored field, read back with fixed defaults and
// clamped, so that a hand-edited or damaged settings file still gives a usable record.

#include "pmoptions.h"
#include "pmoptionsio.h"
#include "rynumbers.h"

#include <QSettings>
#include <QVariant>

#include <cmath>
#include <variant>
#include <vector>

namespace {

using StoredField = std::variant<double PmOptions::*, int PmOptions::*, bool PmOptions::*,
                                 QString PmOptions::*, QColor PmOptions::*, QFont PmOptions::*,
                                 RyLinePen PmOptions::*>;

struct OptionKey
{
    QString name;
    StoredField field;
    QVariant loadDefault; // invalid: the record's value before loading
    double low = 0;       // inclusive range of numeric keys
    double high = 0;
};

template <class... F>
struct Overloaded : F...
{
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The keys in the order saveOptions writes them.
std::vector<OptionKey> buildKeyTable()
{
    const QVariant current;
    const QString times = QStringLiteral("Times New Roman");
    const QColor black(Qt::black);
    const auto key = [](const char *name, StoredField field, const QVariant &loadDefault,
                        double low = 0, double high = 0) {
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

const std::vector<OptionKey> &keyTable()
{
    static const std::vector<OptionKey> table = buildKeyTable();
    return table;
}

double clampedDouble(double value, const OptionKey &key)
{
    // NaN and the infinities slip through any comparison-based clamp.
    if (!std::isfinite(value))
        return key.loadDefault.toDouble();
    return boundDouble(value, key.low, key.high);
}

void loadKey(const QSettings &settings, const OptionKey &key, PmOptions &o)
{
    const auto stored = [&](const QVariant &currentValue) {
        return settings.value(key.name, key.loadDefault.isValid() ? key.loadDefault : currentValue);
    };
    std::visit(Overloaded{
                   [&](double PmOptions::*f) { o.*f = clampedDouble(stored(o.*f).toDouble(), key); },
                   [&](int PmOptions::*f) {
                       o.*f = boundInt(stored(o.*f).toInt(), int(key.low), int(key.high));
                   },
                   [&](bool PmOptions::*f) { o.*f = stored(o.*f).toBool(); },
                   [&](QString PmOptions::*f) { o.*f = stored(o.*f).toString(); },
                   [&](QColor PmOptions::*f) {
                       o.*f = usableColor(stored(o.*f));
                   },
                   [&](QFont PmOptions::*f) { o.*f = usableFont(stored(o.*f).value<QFont>()); },
                   [&](RyLinePen PmOptions::*f) {
                       RyLinePen &linePen = o.*f;
                       linePen.assignPen(usablePen(stored(linePen.pen).value<QPen>(), QPen()));
                       limitPenWidth(linePen);
                   },
               },
               key.field);
}

QVariant storedValue(const OptionKey &key, const PmOptions &o)
{
    return std::visit(Overloaded{
                          [&](double PmOptions::*f) { return QVariant(o.*f); },
                          [&](int PmOptions::*f) { return QVariant(o.*f); },
                          [&](bool PmOptions::*f) { return QVariant(o.*f); },
                          [&](QString PmOptions::*f) { return QVariant(o.*f); },
                          [&](QColor PmOptions::*f) { return QVariant(o.*f); },
                          [&](QFont PmOptions::*f) { return QVariant(o.*f); },
                          [&](RyLinePen PmOptions::*f) { return QVariant((o.*f).pen); },
                      },
                      key.field);
}

} // namespace

bool PmOptions::saveOptions(const QString &group) const
{
    QSettings settings;
    settings.beginGroup(group);
    for (const OptionKey &key : keyTable())
        settings.setValue(key.name, storedValue(key, *this));
    settings.endGroup();
    settings.sync();
    // A settings file that cannot be written must not pass for a saved default.
    return settings.status() == QSettings::NoError;
}

void PmOptions::loadOptions(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    for (const OptionKey &key : keyTable())
        loadKey(settings, key, *this);
    settings.endGroup();
}

void clampOptionNumbers(PmOptions &options, int matrixVerticalSpacingHigh)
{
    for (const OptionKey &key : keyTable()) {
        if (const auto f = std::get_if<double PmOptions::*>(&key.field)) {
            options.*(*f) = clampedDouble(options.*(*f), key);
        } else if (const auto g = std::get_if<int PmOptions::*>(&key.field)) {
            const int high =
                *g == &PmOptions::MatrixVerticalSpacing ? matrixVerticalSpacingHigh : int(key.high);
            options.*(*g) = boundInt(options.*(*g), int(key.low), high);
        }
    }
}
