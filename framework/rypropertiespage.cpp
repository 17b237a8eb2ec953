/*
 * Default page behaviour: nothing changed, nothing committed; subclasses override what they need.
 */
#include "rypropertiespage.h"

RyPropertiesPage::RyPropertiesPage(QWidget *parent)
    : QWidget(parent)
{
}

bool RyPropertiesPage::hasChanges()
{
    return false;
}

void RyPropertiesPage::update()
{
}

void RyPropertiesPage::updateDefaults()
{
    // Restoring defaults commits through update.
    update();
}

void RyPropertiesPage::updateWidgets()
{
}

void RyPropertiesPage::setDefaultFocus()
{
}
