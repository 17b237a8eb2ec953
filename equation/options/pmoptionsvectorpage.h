#ifndef PMOPTIONSVECTORPAGE_H
#define PMOPTIONSVECTORPAGE_H

#include "rypropertiespage.h"

#include <QVector>

class PmOptions;
class QCheckBox;
class QRadioButton;

namespace Ui {
class PmOptionsVectorPage;
}

// "Vectors": whether and how vectors are recognised in typed equations and how they are drawn.
class PmOptionsVectorPage : public RyPropertiesPage
{
    Q_OBJECT
public:
    // options is not owned and may be null (the page then shows and stores nothing).
    explicit PmOptionsVectorPage(PmOptions *options, QWidget *parent = nullptr);
    ~PmOptionsVectorPage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateOptions();

private:
    Ui::PmOptionsVectorPage *form;
    PmOptions *options;
    // Each group in the order of its values 0, 1, ...
    QVector<QRadioButton *> doubleCaps;
    QVector<QRadioButton *> display;
    QVector<QRadioButton *> arrowStyle;
    QVector<QRadioButton *> lowerCase;
    QVector<QCheckBox *> letters; // a .. z
};

#endif
