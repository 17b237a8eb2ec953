#ifndef RYPREFERENCESTREE_H
#define RYPREFERENCESTREE_H

#include "rytreeproperties.h"

#include <QString>

class RyGeneralPreferencesPage;
class RyGraphicCollection;

// A program's preferences dialog: the framework's General and Reset pages. Nothing here is a
// default for new documents, so "Set as Default" does nothing.
class RyPreferencesTree : public RyTreeProperties
{
    Q_OBJECT

public:
    // The collection is not owned and may be null.
    RyPreferencesTree(RyGraphicCollection *collection, const QString &settingsFile,
                      QWidget *parent = nullptr);

public slots:
    void setAsDefault() override;

protected:
    // Adds the General page on the collection and the Reset page on the settings file; returns
    // the General page, for the program to set up before it shows the page.
    RyGeneralPreferencesPage *addPages();

    QString settingsFile;
    RyGraphicCollection *collection;
};

#endif
