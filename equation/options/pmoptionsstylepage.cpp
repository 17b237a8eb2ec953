/*
 * Implements the Style page: four radio groups for the multiplication, negative number,
 * permutation/combination and integral styles, five check boxes, and a tab width field.
 * updateWidgets fills them all from the record. updateOptions reads the check boxes and the tab
 * width, then each radio group; a group with nothing checked keeps its stored value.
 */
#include "pmoptionsstylepage.h"

#include "pmoptions.h"
#include "pmoptionsnumbers.h"
#include "pmoptionsradios.h"
#include "rynumbers.h"
#include "ui_pmoptionsstylepage.h"

#include <cmath>

QString tabWidthText(int width)
{
    return formatNumber(width);
}

int tabWidthFromText(const QString &text, int current)
{
    const double width = parseNumber(text);
    if (!isReadableNumber(width))
        return current;
    // The width is truncated, not rounded: "4.9" gives 4, "-2" gives 0, and text that parseNumber
    // cannot read keeps current.
    return width < 0 ? 0 : int(std::trunc(width));
}

PmOptionsStylePage::PmOptionsStylePage(PmOptions *options, QWidget *parent)
    : RyPropertiesPage(parent)
    , form(new Ui::PmOptionsStylePage)
    , options(options)
{
    initOptionsResources();
    form->setupUi(this);
    // The mask limits the field to at most three digits.
    form->tabWidth->setInputMask(QStringLiteral("009"));
    multiply = {form->multiplication0, form->multiplication1, form->multiplication2};
    negative = {form->negative0, form->negative1, form->negative2};
    permComb = {form->combperm0, form->combperm1, form->combperm2};
    // Each vector's order gives its radios the values 0, 1 and 2. integral has only two radios, so
    // an IntegralStyle of 2 or more shows none of them checked.
    integral = {form->integral0, form->integral1};
}

PmOptionsStylePage::~PmOptionsStylePage()
{
    delete form;
}

void PmOptionsStylePage::update()
{
    updateOptions();
    updateWidgets();
}

void PmOptionsStylePage::updateWidgets()
{
    if (!options)
        return;
    const PmOptions &o = *options;
    showRadioChoice(multiply, o.MultiplyStyle);
    showRadioChoice(negative, o.NegativeNumberStyle);
    showRadioChoice(permComb, o.PermCombStyle);
    showRadioChoice(integral, o.IntegralStyle);
    form->alignEqual->setChecked(o.AlignEquals);
    form->formatMixedNumerals->setChecked(o.ShrinkNonAlgebraicFractions);
    form->raiseDecimalPoint->setChecked(o.RaiseDecimal);
    form->wipeBackground->setChecked(o.WipeBackground);
    form->convertEquationNumbers->setChecked(o.UseWingdings);
    form->tabWidth->setText(tabWidthText(o.TabWidth));
}

void PmOptionsStylePage::updateOptions()
{
    if (!options)
        return;
    PmOptions &o = *options;
    o.AlignEquals = form->alignEqual->isChecked();
    o.ShrinkNonAlgebraicFractions = form->formatMixedNumerals->isChecked();
    o.RaiseDecimal = form->raiseDecimalPoint->isChecked();
    o.WipeBackground = form->wipeBackground->isChecked();
    o.UseWingdings = form->convertEquationNumbers->isChecked();
    o.TabWidth = tabWidthFromText(form->tabWidth->text(), o.TabWidth);
    o.MultiplyStyle = radioChoice(multiply, o.MultiplyStyle);
    o.NegativeNumberStyle = radioChoice(negative, o.NegativeNumberStyle);
    o.PermCombStyle = radioChoice(permComb, o.PermCombStyle);
    o.IntegralStyle = radioChoice(integral, o.IntegralStyle);
}
