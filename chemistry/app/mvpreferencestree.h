#ifndef MVPREFERENCESTREE_H
#define MVPREFERENCESTREE_H

#include "rypreferencestree.h"

// "Molvane Preferences": the framework's General and Reset pages. Structure options have a
// dialog of their own, so there is nothing to set as default here.
class MvPreferencesTree : public RyPreferencesTree
{
    Q_OBJECT

public:
    MvPreferencesTree(RyGraphicCollection *collection, const QString &settingsFile,
                      QWidget *parent = nullptr);
};

#endif
