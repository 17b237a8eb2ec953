#ifndef PMCOMBPERMWIZARD_H
#define PMCOMBPERMWIZARD_H

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// "Combination", or "Permutation" in permutation mode: n raised before a large C (P), r lowered
// after it.
class PmCombPermWizard : public QDialog
{
    Q_OBJECT
public:
    explicit PmCombPermWizard(QWidget *parent = nullptr);

    // The permutation dialog: the sign "P" and the title "Permutation".
    void setPermutationMode();

    QString first() const;
    QString second() const;
    // first, the sign and second with nothing between them: "4C2", or "4P2".
    QString expressionText() const;

private:
    void setupUi();
    void retranslateUi();

    struct Form
    {
        QLineEdit *first = nullptr;
        QLabel *combPerm = nullptr;
        QLineEdit *second = nullptr;
        QDialogButtonBox *buttonBox = nullptr;
    } ui;
};

#endif
