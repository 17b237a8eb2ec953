/*
 * Builds a preferences dialog from the framework's General and Reset pages; the program calls
 * addPages, then sets up the returned General page itself.
 */
#include "rypreferencestree.h"

#include "rygeneralpreferencespage.h"
#include "ryresetpreferencespage.h"

RyPreferencesTree::RyPreferencesTree(RyGraphicCollection *collection,
                                     const QString &settingsFile, QWidget *parent)
    : RyTreeProperties(false, parent)
    , settingsFile(settingsFile)
    , collection(collection)
{
}

void RyPreferencesTree::setAsDefault()
{
}

RyGeneralPreferencesPage *RyPreferencesTree::addPages()
{
    auto *general = new RyGeneralPreferencesPage(collection);
    addPage(tr("General"), general);
    // The Reset page receives only the settings file path, not the collection.
    addPage(tr("Reset"), new RyResetPreferencesPage(settingsFile));
    return general;
}
