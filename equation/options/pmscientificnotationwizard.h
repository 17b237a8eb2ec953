#ifndef PMSCIENTIFICNOTATIONWIZARD_H
#define PMSCIENTIFICNOTATIONWIZARD_H

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// "Scientific Notation": mantissa times ten to a raised exponent, or a decimal to convert.
class PmScientificNotationWizard : public QDialog
{
    Q_OBJECT
public:
    explicit PmScientificNotationWizard(QWidget *parent = nullptr);

    // The caller's pre-fill: the selected entry text.
    void setDecimal(const QString &text);

    QString mantissa() const;
    QString exponent() const;
    QString decimal() const;

private:
    void setupUi();
    void retranslateUi();

    struct Form
    {
        QLineEdit *mantissa = nullptr;
        QLabel *label = nullptr;
        QLineEdit *exponent = nullptr;
        QLabel *label_2 = nullptr;
        QLineEdit *decimal = nullptr;
        QDialogButtonBox *buttonBox = nullptr;
    } ui;
};

#endif
