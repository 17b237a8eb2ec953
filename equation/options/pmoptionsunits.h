#ifndef PMOPTIONSUNITS_H
#define PMOPTIONSUNITS_H

#include "rypropertiespage.h"

#include <QString>

class PmOptions;

namespace Ui {
class PmOptionsUnits;
}

// The comma-separated units list shown one unit a line, and back. Nothing is trimmed or merged:
// a blank line is an empty entry, a comma typed in a line splits it.
QString unitsListToText(const QString &unitsList);
QString unitsTextToList(const QString &text);

// "Units": the words the engine typesets as units.
class PmOptionsUnits : public RyPropertiesPage
{
    Q_OBJECT
public:
    // options is not owned and may be null (the page then shows and stores nothing).
    explicit PmOptionsUnits(PmOptions *options, QWidget *parent = nullptr);
    ~PmOptionsUnits() override;

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateOptions();

private:
    Ui::PmOptionsUnits *form;
    PmOptions *options;
};

#endif
