#ifndef PMWIDGETPREFERENCESTREE_H
#define PMWIDGETPREFERENCESTREE_H

#include "rypreferencestree.h"

// "Pelmir Preferences": the program's General and Reset pages. While it is open the document
// holds the stored view zoom, so that the General page shows and edits it; accepting writes
// "BaseDoc" with the zoom chosen, and closing puts the document back to the 1.0 it always keeps.
class PmWidgetPreferencesTree : public RyPreferencesTree
{
    Q_OBJECT
public:
    PmWidgetPreferencesTree(RyGraphicCollection *collection, const QString &settingsFile,
                            QWidget *parent = nullptr);
    ~PmWidgetPreferencesTree() override;

public slots:
    void accept() override;
};

#endif
