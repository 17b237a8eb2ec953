#ifndef PMINTEGRALWIZARD_H
#define PMINTEGRALWIZARD_H

#include <QDialog>
#include <QSize>

class QDialogButtonBox;
class QFrame;
class QLineEdit;

// "Integral": the bounds beside a drawn integral sign, upper above lower.
class PmIntegralWizard : public QDialog
{
    Q_OBJECT
public:
    explicit PmIntegralWizard(QWidget *parent = nullptr);

    QString lower() const;
    QString upper() const;
    // The size of the sign drawn by the last paint; empty before it or when none was drawn.
    QSize previewSize() const { return lastPreviewSize; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    struct Form
    {
        QFrame *frame = nullptr;
        QLineEdit *upper = nullptr;
        QLineEdit *lower = nullptr;
        QDialogButtonBox *buttonBox = nullptr;
    } ui;
    QSize lastPreviewSize;
};

#endif
