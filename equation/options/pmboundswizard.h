#ifndef PMBOUNDSWIZARD_H
#define PMBOUNDSWIZARD_H

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Evaluation bounds: the expression in square brackets, the upper bound raised and the lower
// one lowered after the closing bracket. The form sets no title, so the class name shows.
class PmBoundsWizard : public QDialog
{
    Q_OBJECT
public:
    explicit PmBoundsWizard(QWidget *parent = nullptr);

    QString subject() const;
    QString lower() const;
    QString upper() const;

private:
    void setupUi();
    void retranslateUi();

    struct Form
    {
        QLabel *label = nullptr;
        QLineEdit *subject = nullptr;
        QLabel *label_2 = nullptr;
        QLineEdit *upper = nullptr;
        QLineEdit *lower = nullptr;
        QDialogButtonBox *buttonBox = nullptr;
    } ui;
};

#endif
