#ifndef PMOPTIONSSTYLEPAGE_H
#define PMOPTIONSSTYLEPAGE_H

#include "rypropertiespage.h"

#include <QString>
#include <QVector>

class PmOptions;
class QRadioButton;

namespace Ui {
class PmOptionsStylePage;
}

QString tabWidthText(int width);

// The tab width typed in pixels, truncated to whole pixels; 0 is allowed (no tab stops). Text
// that is no number gives current, a negative width 0.
int tabWidthFromText(const QString &text, int current);

// "Styles": the notation of multiplication, negative numbers, combinations and integrals, the
// tab width and five typesetting switches.
class PmOptionsStylePage : public RyPropertiesPage
{
    Q_OBJECT
public:
    // options is not owned and may be null (the page then shows and stores nothing).
    explicit PmOptionsStylePage(PmOptions *options, QWidget *parent = nullptr);
    ~PmOptionsStylePage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateOptions();

private:
    Ui::PmOptionsStylePage *form;
    PmOptions *options;
    // Each group in the order of its values 0, 1, ...
    QVector<QRadioButton *> multiply;
    QVector<QRadioButton *> negative;
    QVector<QRadioButton *> permComb;
    QVector<QRadioButton *> integral;
};

#endif
