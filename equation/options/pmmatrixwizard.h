#ifndef PMMATRIXWIZARD_H
#define PMMATRIXWIZARD_H

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVector>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// "Matrix": 7 rows of 8 cells between tall square brackets. The cell of row r and column c is
// named "c" + r + c, c00 top left to c67 bottom right.
class PmMatrixWizard : public QDialog
{
    Q_OBJECT
public:
    enum { Rows = 7, Columns = 8 };

    explicit PmMatrixWizard(QWidget *parent = nullptr);

    // The columns from left to right, each with its cells from top to bottom.
    QVector<QStringList> columns() const;

private:
    void setupUi();
    void retranslateUi();

    struct Form
    {
        QLabel *label = nullptr;
        QList<QLineEdit *> cells; // row by row: c00, c01, ..., c67
        QLabel *label_2 = nullptr;
        QDialogButtonBox *buttonBox = nullptr;
    } ui;
};

#endif
