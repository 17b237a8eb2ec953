#ifndef PMROOTWIZARD_H
#define PMROOTWIZARD_H

#include <QDialog>
#include <QSize>

class QDialogButtonBox;
class QGroupBox;
class QLineEdit;

// "nth Root": the degree at the radical's index, the radicand under it, and a radical drawn
// behind both.
class PmRootWizard : public QDialog
{
    Q_OBJECT
public:
    explicit PmRootWizard(QWidget *parent = nullptr);

    QString root() const;
    QString subject() const;
    // The size of the radical drawn by the last paint; empty before it or when none was drawn.
    QSize previewSize() const { return lastPreviewSize; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    struct Form
    {
        QGroupBox *groupBox = nullptr;
        QLineEdit *root = nullptr;
        QLineEdit *subject = nullptr;
        QDialogButtonBox *buttonBox = nullptr;
    } ui;
    QSize lastPreviewSize;
};

#endif
