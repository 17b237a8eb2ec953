/*
 * Implements the Fonts page and two helpers for its size box. updateWidgets fills the check boxes,
 * radios and font controls from the record and remembers the family and size text it showed.
 * updateOptions writes the check states back, and it touches the font only where the controls
 * differ from that remembered text. update runs updateOptions and then updateWidgets, so a radio
 * click both stores the choice and refreshes which controls are enabled.
 */
#include "pmoptionsfontpage.h"

#include "pmoptions.h"
#include "pmoptionsio.h"
#include "rylength.h"
#include "rynumbers.h"
#include "ui_pmoptionsfontpage.h"

#include <cmath>

QString fontSizeText(const QFont &font)
{
    // pointSize returns an int, so the text never has a fraction; a font sized in pixels reports
    // -1.
    return formatNumber(font.pointSize());
}

double fontPointsFromText(const QString &text, double current)
{
    // A bare number is read in points because both the unit and the default unit are set to Point.
    RyLength length;
    length.unit = RyLength::Point;
    length.defaultUnit = RyLength::Point;
    length.setFromText(text);
    const double points = length.toPoints();
    // Unreadable text comes back as a huge size, which the upper bound catches.
    if (!std::isfinite(points) || points <= 0 || points > maxOptionFontPoints)
        return current;
    return points;
}

PmOptionsFontPage::PmOptionsFontPage(PmOptions *options, QWidget *parent)
    : RyPropertiesPage(parent)
    , form(new Ui::PmOptionsFontPage)
    , options(options)
{
    form->setupUi(this);
    // Only scalable fonts are offered, and the size box is made editable so that any size can be
    // typed.
    form->FontName->setFontFilters(QFontComboBox::ScalableFonts);
    form->FontSize->setEditable(true);
    // The enabled states follow a click at once.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(form->useCurrent),
                                    static_cast<QAbstractButton *>(form->useStandard),
                                    static_cast<QAbstractButton *>(form->useStandardFontSize)})
        connect(button, &QAbstractButton::clicked, this, &PmOptionsFontPage::update);
}

PmOptionsFontPage::~PmOptionsFontPage()
{
    delete form;
}

void PmOptionsFontPage::update()
{
    updateOptions();
    updateWidgets();
}

void PmOptionsFontPage::updateWidgets()
{
    if (!options)
        return;
    const PmOptions &o = *options;
    form->boldVariable->setChecked(o.VariablesBold);
    form->italicVariable->setChecked(o.VariablesItalic);
    form->boldGreek->setChecked(o.GreekBold);
    form->italicGreek->setChecked(o.GreekItalic);
    form->boldFunctions->setChecked(o.FunctionsBold);
    form->italicFunctions->setChecked(o.FunctionsItalic);
    form->boldQuoted->setChecked(o.QuoteBold);
    form->italicQuoted->setChecked(o.QuoteItalic);
    form->boldUnits->setChecked(o.UnitsBold);
    form->italicUnits->setChecked(o.UnitsItalic);
    // Both radios are set from one flag with opposite values, so exactly one of them shows
    // checked.
    form->useCurrent->setChecked(!o.useStandardFont);
    form->useStandard->setChecked(o.useStandardFont);
    form->useStandardFontSize->setChecked(o.useStandardFontSize);
    form->FontName->setCurrentFont(o.Font);
    form->FontSize->setEditText(fontSizeText(o.Font));
    // Both values are read back from the controls rather than taken from o.Font, so the comparison
    // in updateOptions is against what was actually displayed.
    shownFamily = form->FontName->currentFont().family();
    shownSize = form->FontSize->currentText();

    // FontSize is enabled only when both standard flags are set, and useStandardFontSize only
    // under a standard font.
    form->FontName->setEnabled(o.useStandardFont);
    form->useStandardFontSize->setEnabled(o.useStandardFont);
    form->FontSize->setEnabled(o.useStandardFont && o.useStandardFontSize);
}

void PmOptionsFontPage::updateOptions()
{
    if (!options)
        return;
    PmOptions &o = *options;
    o.VariablesBold = form->boldVariable->isChecked();
    o.VariablesItalic = form->italicVariable->isChecked();
    o.GreekBold = form->boldGreek->isChecked();
    o.GreekItalic = form->italicGreek->isChecked();
    o.FunctionsBold = form->boldFunctions->isChecked();
    o.FunctionsItalic = form->italicFunctions->isChecked();
    o.QuoteBold = form->boldQuoted->isChecked();
    o.QuoteItalic = form->italicQuoted->isChecked();
    o.UnitsBold = form->boldUnits->isChecked();
    o.UnitsItalic = form->italicUnits->isChecked();
    o.useStandardFont = !form->useCurrent->isChecked();
    o.useStandardFontSize = form->useStandardFontSize->isChecked();
    const QString family = form->FontName->currentFont().family();
    if (family != shownFamily)
        o.Font.setFamily(family);
    const QString size = form->FontSize->currentText();
    if (size != shownSize) {
        // Bad text gives back the current size: "12" on a 10.5 pt font gives 12, "abc" gives 10.5.
        // A pixel-sized font has pointSizeF -1, so bad text gives -1 there, and the check below
        // leaves the font unchanged.
        const double points = fontPointsFromText(size, o.Font.pointSizeF());
        if (points > 0) // a font sized in pixels has no point size to keep
            o.Font.setPointSizeF(points);
    }
}
