#include "pmwidgetpreferencestree.h"

#include "rygeneralpreferencespage.h"
#include "rygraphiccollection.h"
#include "ryviewzoom.h"

PmWidgetPreferencesTree::PmWidgetPreferencesTree(RyGraphicCollection *collection,
                                                 const QString &settingsFile, QWidget *parent)
    : RyPreferencesTree(collection, settingsFile, parent)
{
    setWindowTitle(tr("Pelmir Preferences"));
    RyGeneralPreferencesPage *general = addPages();
    // Inserted objects are always rendered at 720 dpi, whatever the store says.
    general->lockOleResolution();
    // The stored zoom divides sizes, so it is read within the General page's range.
    if (collection)
        collection->setZoom(readViewZoom());
    showPage(general);
}

PmWidgetPreferencesTree::~PmWidgetPreferencesTree()
{
    if (collection)
        collection->setZoom(1.0);
}

void PmWidgetPreferencesTree::accept()
{
    updateCurrentPage();
    if (collection)
        collection->saveBaseDocSettings();
    QDialog::accept();
}
