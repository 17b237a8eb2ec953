#ifndef PMSUMMATIONWIZARD_H
#define PMSUMMATIONWIZARD_H

#include <QDialog>

class PmSymbolLabel;
class QDialogButtonBox;
class QLineEdit;

// "Sum", or "Product" in product mode: the bounds above and below a large sigma (pi).
class PmSummationWizard : public QDialog
{
    Q_OBJECT
public:
    explicit PmSummationWizard(QWidget *parent = nullptr);

    // The product dialog: a capital pi and the title "Product"; the fields stay the same.
    void setProductMode();

    QString lower() const;
    QString upper() const;

private:
    void setupUi();
    void retranslateUi();

    struct Form
    {
        QLineEdit *upper = nullptr;
        PmSymbolLabel *label = nullptr;
        QLineEdit *lower = nullptr;
        QDialogButtonBox *buttonBox = nullptr;
    } ui;
};

#endif
