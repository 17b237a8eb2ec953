#ifndef RYSTUBPREFERENCES_H
#define RYSTUBPREFERENCES_H

// The stub product's preferences dialog, built like the programs' own: the framework's General
// and Reset pages in the preferences frame; accepting saves "BaseDoc".

#include "rygeneralpreferencespage.h"
#include "rygraphiccollection.h"
#include "ryresetpreferencespage.h"
#include "rytreeproperties.h"

class RyStubPreferences : public RyTreeProperties
{
public:
    RyStubPreferences(RyGraphicCollection *collection, const QString &settingsFile,
                      QWidget *parent = nullptr)
        : RyTreeProperties(false, parent)
        , collection(collection)
    {
        setWindowTitle(QStringLiteral("Preferences"));
        general = new RyGeneralPreferencesPage(collection);
        addPage(QStringLiteral("General"), general);
        addPage(QStringLiteral("Reset"), new RyResetPreferencesPage(settingsFile));
        showPage(general);
    }

    void accept() override
    {
        updateCurrentPage();
        if (collection)
            collection->saveBaseDocSettings();
        QDialog::accept();
    }

    void setAsDefault() override {}

    RyGeneralPreferencesPage *general = nullptr;

private:
    RyGraphicCollection *collection;
};

#endif
