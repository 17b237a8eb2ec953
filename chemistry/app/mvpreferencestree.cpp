#include "mvpreferencestree.h"

#include "rygeneralpreferencespage.h"
#include "ryresetpreferencespage.h"

MvPreferencesTree::MvPreferencesTree(RyGraphicCollection *collection,
                                     const QString &settingsFile, QWidget *parent)
    : RyTreeProperties(false, parent)
    , settingsFile(settingsFile)
    , collection(collection)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MvPreferencesTree"));
    resize(400, 300);
    setWindowTitle(tr("Molvane Preferences"));
    auto *general = new RyGeneralPreferencesPage(collection);
    addPage(tr("General"), general);
    addPage(tr("Reset"), new RyResetPreferencesPage(settingsFile));
    showPage(general);
}

void MvPreferencesTree::setAsDefault()
{
}
