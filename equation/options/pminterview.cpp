/*
 * Connects the setup interview wizard to an options record. Its answers are named radios plus a
 * few other fields; interviewFieldsFromOptions and applyInterviewFields translate between those
 * names and option values through two tables, and presetInterview and applyInterview move the same
 * map into and out of a wizard built by addInterviewPages. presetInterview has to run before the
 * user answers, because it records the font size that applyInterview later compares against.
 */
#include "pminterview.h"

#include "pmoptions.h"
#include "pmwizardpagecombination.h"
#include "pmwizardpagedecimal.h"
#include "pmwizardpageintegral.h"
#include "pmwizardpageintro.h"
#include "pmwizardpagemultiply.h"
#include "pmwizardpagenegative.h"
#include "pmwizardpagestandardfont.h"
#include "pmwizardpagevector.h"

#include <QFont>
#include <QRadioButton>
#include <QSpinBox>
#include <QWizard>

namespace {

// One picture radio: the option it sets and the value it stands for.
struct NotationRadio
{
    const char *field;
    // get and set read and write the one option that the radio's group controls, and value is what
    // the radio stands for.
    int (*get)(const PmOptions &);
    void (*set)(PmOptions &, int);
    int value;
};

int permComb(const PmOptions &o) { return o.PermCombStyle; }
void setPermComb(PmOptions &o, int v) { o.PermCombStyle = v; }
int integral(const PmOptions &o) { return o.IntegralStyle; }
void setIntegral(PmOptions &o, int v) { o.IntegralStyle = v; }
// RaiseDecimal is a bool, so it travels as 0 or 1 to fit the int table.
int raiseDecimal(const PmOptions &o) { return o.RaiseDecimal ? 1 : 0; }
void setRaiseDecimal(PmOptions &o, int v) { o.RaiseDecimal = v != 0; }
int negative(const PmOptions &o) { return o.NegativeNumberStyle; }
void setNegative(PmOptions &o, int v) { o.NegativeNumberStyle = v; }
int multiply(const PmOptions &o) { return o.MultiplyStyle; }
void setMultiply(PmOptions &o, int v) { o.MultiplyStyle = v; }
int vector(const PmOptions &o) { return o.DisplayVect; }
void setVector(PmOptions &o, int v) { o.DisplayVect = v; }

// In the order the answers are applied. The first combination picture is the stock style 2.
const NotationRadio notationRadios[] = {
    {"comb1", permComb, setPermComb, 2},
    {"comb2", permComb, setPermComb, 0},
    {"comb3", permComb, setPermComb, 1},
    {"integral1", integral, setIntegral, 0},
    {"integral2", integral, setIntegral, 1},
    {"decimal1", raiseDecimal, setRaiseDecimal, 0},
    {"decimal2", raiseDecimal, setRaiseDecimal, 1},
    {"negative1", negative, setNegative, 0},
    {"negative2", negative, setNegative, 1},
    {"negative3", negative, setNegative, 2},
    {"multiply1", multiply, setMultiply, 0},
    {"multiply2", multiply, setMultiply, 1},
    {"multiply3", multiply, setMultiply, 2},
    {"vector1", vector, setVector, 0},
    {"vector2", vector, setVector, 1},
    {"vector3", vector, setVector, 2},
    {"vector4", vector, setVector, 3},
};

// The font radios in the order they are applied, with the family each one sets.
struct FontRadio
{
    const char *field;
    const char *family;
};

// Applying writes only these families, while reading also counts Arial as the third radio, so an
// Arial font comes back as Helvetica once that radio is applied.
const FontRadio fontRadios[] = {
    {"cambria", "Cambria"},
    {"timesNewRoman", "Times New Roman"},
    {"arialHelvetica", "Helvetica"},
};

PmWizardPageStandardFont *fontPage(const QWizard &wizard)
{
    return wizard.findChild<PmWizardPageStandardFont *>();
}

// Auto-exclusive radios ignore being unchecked; without exclusivity for the moment they obey.
void setInterviewField(QWizard &wizard, const QString &name, const QVariant &value)
{
    auto *radio = wizard.findChild<QRadioButton *>(name);
    if (!radio) {
        wizard.setField(name, value);
        return;
    }
    // With exclusivity off, checking one radio does not uncheck its siblings and unchecking is not
    // refused, so after the loop each radio holds exactly its own value from the map.
    const bool exclusive = radio->autoExclusive();
    radio->setAutoExclusive(false);
    radio->setChecked(value.toBool());
    radio->setAutoExclusive(exclusive);
}

} // namespace

QStringList interviewFieldNames()
{
    QStringList names;
    for (const NotationRadio &radio : notationRadios)
        names << QLatin1String(radio.field);
    names << QStringLiteral("useStandardFont") << QStringLiteral("useStandardSize");
    for (const FontRadio &radio : fontRadios)
        names << QLatin1String(radio.field);
    names << QStringLiteral("fontSize");
    return names;
}

QVariantMap interviewFieldsFromOptions(const PmOptions &options)
{
    QVariantMap fields;
    for (const NotationRadio &radio : notationRadios)
        fields.insert(QLatin1String(radio.field), radio.get(options) == radio.value);
    fields.insert(QStringLiteral("useStandardFont"), options.useStandardFont);
    fields.insert(QStringLiteral("useStandardSize"), options.useStandardFontSize);
    const QString family = options.Font.family();
    fields.insert(QStringLiteral("cambria"), family == QLatin1String("Cambria"));
    fields.insert(QStringLiteral("timesNewRoman"), family == QLatin1String("Times New Roman"));
    fields.insert(QStringLiteral("arialHelvetica"),
                  family == QLatin1String("Arial") || family == QLatin1String("Helvetica"));
    fields.insert(QStringLiteral("fontSize"), options.Font.pointSize());
    return fields;
}

void applyInterviewFields(const QVariantMap &fields, int presetFontSize, PmOptions &options)
{
    for (const NotationRadio &radio : notationRadios) {
        // Only true radios write; if more than one in a group is true, the later table row wins,
        // and a group with none true leaves its option as it was.
        if (fields.value(QLatin1String(radio.field)).toBool())
            radio.set(options, radio.value);
    }
    options.useStandardFont = fields.value(QStringLiteral("useStandardFont")).toBool();
    options.useStandardFontSize = fields.value(QStringLiteral("useStandardSize")).toBool();
    for (const FontRadio &radio : fontRadios) {
        if (fields.value(QLatin1String(radio.field)).toBool())
            options.Font.setFamily(QLatin1String(radio.family));
    }
    bool ok = false;
    const int size = fields.value(QStringLiteral("fontSize")).toInt(&ok);
    // The size is written only when it parses, is positive and differs from the preset: with a
    // preset of 12, an answer of 12 keeps the record's own size and an answer of 14 sets 14.
    if (ok && size > 0 && size != presetFontSize)
        options.Font.setPointSize(size);
}

void addInterviewPages(QWizard &wizard)
{
    wizard.addPage(new PmWizardPageIntro);
    wizard.addPage(new PmWizardPageStandardFont);
    wizard.addPage(new PmWizardPageCombination);
    wizard.addPage(new PmWizardPageIntegral);
    wizard.addPage(new PmWizardPageDecimal);
    wizard.addPage(new PmWizardPageMultiply);
    wizard.addPage(new PmWizardPageNegative);
    wizard.addPage(new PmWizardPageVector);
}

void presetInterview(QWizard &wizard, const PmOptions &options)
{
    PmWizardPageStandardFont *page = fontPage(wizard);
    // Without a standard font page there is nowhere to keep the preset size, so nothing is preset.
    if (!page)
        return;
    wizard.restart();
    const QVariantMap fields = interviewFieldsFromOptions(options);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        setInterviewField(wizard, it.key(), it.value());
    // The spin box value after the fields are set becomes the baseline, and the size is written
    // back only if the user moved it away from this.
    page->presetFontSize = page->fontSize->value();
    page->updateWidgets();
}

void applyInterview(const QWizard &wizard, PmOptions &options)
{
    const PmWizardPageStandardFont *page = fontPage(wizard);
    if (!page)
        return;
    QVariantMap fields;
    // Each name is read through wizard.field; a name that no page registered reads as an invalid
    // QVariant, which counts as false and gives no size.
    for (const QString &name : interviewFieldNames())
        fields.insert(name, wizard.field(name));
    applyInterviewFields(fields, page->presetFontSize, options);
}
