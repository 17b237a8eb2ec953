#ifndef RYPROPERTIESPAGE_H
#define RYPROPERTIESPAGE_H

#include <QWidget>

// One page of a preferences or options dialog. The dialog frame (RyTreeProperties) commits a
// page through update() when the user leaves it or accepts the dialog.
class RyPropertiesPage : public QWidget
{
    Q_OBJECT
public:
    explicit RyPropertiesPage(QWidget *parent = nullptr);

    virtual bool hasChanges();

public slots:
    // Commit the widgets into the settings object and refresh them. Deliberately hides
    // QWidget::update(): for a page "update" means "commit".
    virtual void update();
    virtual void updateDefaults();
    virtual void updateWidgets();
    virtual void setDefaultFocus();
};

#endif
