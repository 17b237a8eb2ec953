#include "pmwidgetpreferencestree.h"

#include "rygeneralpreferencespage.h"
#include "rygraphiccollection.h"
#include "ryresetpreferencespage.h"
#include "ryviewzoom.h"

PmWidgetPreferencesTree::PmWidgetPreferencesTree(RyGraphicCollection *collection,
                                                 const QString &settingsFile, QWidget *parent)
    : RyTreeProperties(false, parent)
    , settingsFile(settingsFile)
    , collection(collection)
{
    setWindowTitle(tr("Pelmir Preferences"));
    auto *general = new RyGeneralPreferencesPage(collection);
    addPage(tr("General"), general);
    // Inserted objects are always rendered at 720 dpi, whatever the store says.
    general->lockOleResolution();
    addPage(tr("Reset"), new RyResetPreferencesPage(settingsFile));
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

void PmWidgetPreferencesTree::setAsDefault()
{
}
