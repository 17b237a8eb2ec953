#ifndef PMOPTIONSMATIXPAGE_H
#define PMOPTIONSMATIXPAGE_H

#include "rypropertiespage.h"

#include <QString>
#include <QVector>

class PmOptions;
class QRadioButton;

namespace Ui {
class PmOptionsMatixPage;
}

// A matrix gap is kept in hundredths of a millimetre and shown in millimetres: 500 is "5".
QString matrixGapText(int hundredths);

// Millimetres typed (any form parseNumber reads, "1,5" too) to the nearest hundredth, so that
// "0.29" gives 29 and not 28. Text that is no number gives current, a negative gap 0.
int matrixGapFromText(const QString &text, int current);

// "Matrix": the gaps between matrix columns and rows and the alignment of the cells.
class PmOptionsMatixPage : public RyPropertiesPage
{
    Q_OBJECT
public:
    // options is not owned and may be null (the page then shows and stores nothing).
    explicit PmOptionsMatixPage(PmOptions *options, QWidget *parent = nullptr);
    ~PmOptionsMatixPage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateOptions();

private:
    Ui::PmOptionsMatixPage *form;
    PmOptions *options;
    QVector<QRadioButton *> alignment; // left, center, right
};

#endif
