#ifndef PMPDFWIZARD_H
#define PMPDFWIZARD_H

#include <QDialog>
#include <QList>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// "Piecewise Defined Function": five rows of a function (f1 ... f5) and its domain (f1_2 ...
// f5_2) under the headings "Functions" and "Domains".
class PmPDFWizard : public QDialog
{
    Q_OBJECT
public:
    explicit PmPDFWizard(QWidget *parent = nullptr);

    // The five functions and the five domains, from the first row to the last.
    QStringList functions() const;
    QStringList domains() const;

private:
    void setupUi();
    void retranslateUi();

    struct Form
    {
        QLabel *label = nullptr;
        QLabel *label_2 = nullptr;
        QList<QLineEdit *> functions; // f1 ... f5
        QList<QLineEdit *> domains;   // f1_2 ... f5_2
        QDialogButtonBox *buttonBox = nullptr;
    } ui;
};

#endif
