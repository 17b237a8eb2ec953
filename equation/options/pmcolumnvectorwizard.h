#ifndef PMCOLUMNVECTORWIZARD_H
#define PMCOLUMNVECTORWIZARD_H

#include <QDialog>
#include <QList>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// "Column Vector": seven entries, c00 at the top to c60 at the bottom, between tall brackets.
class PmColumnVectorWizard : public QDialog
{
    Q_OBJECT
public:
    explicit PmColumnVectorWizard(QWidget *parent = nullptr);

    // The entries from top to bottom.
    QStringList cells() const;

private:
    void setupUi();
    void retranslateUi();

    struct Form
    {
        QLabel *label = nullptr;
        QList<QLineEdit *> cells; // c00, c10, ..., c60
        QLabel *label_2 = nullptr;
        QDialogButtonBox *buttonBox = nullptr;
    } ui;
};

#endif
