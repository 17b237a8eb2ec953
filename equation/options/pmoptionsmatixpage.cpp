/*
 * Implements the Matrix page. The two gap fields show hundredths of a millimetre as millimetres
 * and read them back rounded. The three alignment radios stand for MatrixAlign 0 to 2 through the
 * shared radio helpers.
 */
#include "pmoptionsmatixpage.h"

#include "pmoptions.h"
#include "pmoptionsnumbers.h"
#include "pmoptionsradios.h"
#include "rynumbers.h"
#include "ui_pmoptionsmatixpage.h"

QString matrixGapText(int hundredths)
{
    return formatNumber(hundredths / 100.0);
}

int matrixGapFromText(const QString &text, int current)
{
    const double millimetres = parseNumber(text);
    if (!isReadableNumber(millimetres))
        return current;
    // For "0.29", 0.29 * 100 comes out just under 29 in binary, so rounding half up gives 29 where
    // truncation would not; "-3" gives 0.
    return millimetres < 0 ? 0 : roundHalfUp(millimetres * 100);
}

PmOptionsMatixPage::PmOptionsMatixPage(PmOptions *options, QWidget *parent)
    : RyPropertiesPage(parent)
    , form(new Ui::PmOptionsMatixPage)
    , options(options)
{
    initOptionsResources();
    form->setupUi(this);
    // The order left, center, right gives the values 0, 1 and 2.
    alignment = {form->left, form->center, form->right};
}

PmOptionsMatixPage::~PmOptionsMatixPage()
{
    delete form;
}

void PmOptionsMatixPage::update()
{
    updateOptions();
    updateWidgets();
}

void PmOptionsMatixPage::updateWidgets()
{
    if (!options)
        return;
    form->columnGap->setText(matrixGapText(options->MatrixHorizontalSpacing));
    form->rowGap->setText(matrixGapText(options->MatrixVerticalSpacing));
    showRadioChoice(alignment, options->MatrixAlign);
}

void PmOptionsMatixPage::updateOptions()
{
    if (!options)
        return;
    PmOptions &o = *options;
    o.MatrixHorizontalSpacing = matrixGapFromText(form->columnGap->text(), o.MatrixHorizontalSpacing);
    o.MatrixVerticalSpacing = matrixGapFromText(form->rowGap->text(), o.MatrixVerticalSpacing);
    o.MatrixAlign = radioChoice(alignment, o.MatrixAlign);
}
