/*
 * Shows the options' comma-separated units list in a plain-text box, one unit a line, and writes
 * the box back as a comma list. A null options pointer leaves both directions idle.
 */
#include "pmoptionsunits.h"

#include "pmoptions.h"
#include "ui_pmoptionsunits.h"

QString unitsListToText(const QString &unitsList)
{
    QString text = unitsList;
    return text.replace(QLatin1Char(','), QLatin1Char('\n'));
}

QString unitsTextToList(const QString &text)
{
    QString list = text;
    return list.replace(QLatin1Char('\n'), QLatin1Char(','));
}

PmOptionsUnits::PmOptionsUnits(PmOptions *options, QWidget *parent)
    : RyPropertiesPage(parent)
    , form(new Ui::PmOptionsUnits)
    , options(options)
{
    form->setupUi(this);
}

PmOptionsUnits::~PmOptionsUnits()
{
    delete form;
}

void PmOptionsUnits::update()
{
    // Storing before refreshing means an edit is written to options first, then shown again as
    // read back from there.
    updateOptions();
    updateWidgets();
}

void PmOptionsUnits::updateWidgets()
{
    if (!options)
        return;
    form->units->setPlainText(unitsListToText(options->UnitsList));
}

void PmOptionsUnits::updateOptions()
{
    if (!options)
        return;
    options->UnitsList = unitsTextToList(form->units->toPlainText());
}
