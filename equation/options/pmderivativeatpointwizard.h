/*
 * Declares the derivative-at-a-point dialog: its private form holds the widgets that setupUi
 * creates, and the two accessors read the function and point fields.
 */
#ifndef PMDERIVATIVEATPOINTWIZARD_H
#define PMDERIVATIVEATPOINTWIZARD_H

#include <QDialog>

class QDialogButtonBox;
class QFrame;
class QLabel;
class QLineEdit;

// "Derivative at a Point": d/dx before the function, the point after a vertical bar.
class PmDerivativeAtPointWizard : public QDialog
{
    Q_OBJECT
public:
    explicit PmDerivativeAtPointWizard(QWidget *parent = nullptr);

    QString function() const;
    QString point() const;

private:
    void setupUi();
    void retranslateUi();

    struct Form
    {
        QLabel *label = nullptr;
        QFrame *line = nullptr;
        QLabel *label_2 = nullptr;
        QLineEdit *function = nullptr;
        QFrame *line_2 = nullptr;
        // Starts out holding x=, set by retranslateUi.
        QLineEdit *point = nullptr;
        QDialogButtonBox *buttonBox = nullptr;
    } ui;
};

#endif
