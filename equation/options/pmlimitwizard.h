#ifndef PMLIMITWIZARD_H
#define PMLIMITWIZARD_H

#include <QDialog>
#include <QSize>

class QDialogButtonBox;
class QGroupBox;
class QLineEdit;

// "Limit": the variable and the value it approaches, either side of the arrow under a drawn
// "lim".
class PmLimitWizard : public QDialog
{
    Q_OBJECT
public:
    explicit PmLimitWizard(QWidget *parent = nullptr);

    QString variable() const;
    QString limit() const;
    // The size of the symbol drawn by the last paint; empty before it or when none was drawn.
    QSize previewSize() const { return lastPreviewSize; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    struct Form
    {
        QGroupBox *groupBox = nullptr;
        QLineEdit *variable = nullptr;
        QLineEdit *limit = nullptr;
        QDialogButtonBox *buttonBox = nullptr;
    } ui;
    QSize lastPreviewSize;
};

#endif
