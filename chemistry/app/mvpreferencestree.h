#ifndef MVPREFERENCESTREE_H
#define MVPREFERENCESTREE_H

#include "rytreeproperties.h"

#include <QString>

class RyGraphicCollection;

// "Molvane Preferences": the framework's General and Reset pages. Structure options have a
// dialog of their own, so there is nothing to set as default here.
class MvPreferencesTree : public RyTreeProperties
{
    Q_OBJECT

public:
    // The collection is not owned and may be null.
    MvPreferencesTree(RyGraphicCollection *collection, const QString &settingsFile,
                      QWidget *parent = nullptr);

public slots:
    void setAsDefault() override;

private:
    QString settingsFile;
    RyGraphicCollection *collection;
};

#endif
