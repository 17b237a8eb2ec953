#ifndef RYGENERALPREFERENCESPAGE_H
#define RYGENERALPREFERENCESPAGE_H

#include "rypropertiespage.h"

#include <QPair>
#include <QVector>

class RyGraphicCollection;

namespace Ui {
class RyGeneralPreferencesPage;
}

// The "General" page: the document's picture resolutions, transparent PNG export and the view
// zoom. It edits the collection's fields only; the hosting dialog writes "BaseDoc".
class RyGeneralPreferencesPage : public RyPropertiesPage
{
    Q_OBJECT
public:
    // The collection is not owned and may be null (the page then edits nothing).
    explicit RyGeneralPreferencesPage(RyGraphicCollection *collection, QWidget *parent = nullptr);
    ~RyGeneralPreferencesPage() override;

    // Inserted objects are always rendered at 720 dpi; the box shows it and cannot change it.
    void lockOleResolution();

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateOptions();

private:
    Ui::RyGeneralPreferencesPage *form;
    RyGraphicCollection *collection;
    QVector<QPair<QString, int>> resolutions;
};

#endif
