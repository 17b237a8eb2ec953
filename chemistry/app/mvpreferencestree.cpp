/*
 * Sets a default object name, size and title, then shows the page that addPages returns.
 */
#include "mvpreferencestree.h"

#include "rygeneralpreferencespage.h"

MvPreferencesTree::MvPreferencesTree(RyGraphicCollection *collection,
                                     const QString &settingsFile, QWidget *parent)
    : RyPreferencesTree(collection, settingsFile, parent)
{
    // An object name that is already set is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MvPreferencesTree"));
    resize(400, 300);
    setWindowTitle(tr("Molvane Preferences"));
    showPage(addPages());
}
