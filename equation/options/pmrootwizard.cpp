#include "pmrootwizard.h"

#include "pmwizardform.h"
#include "pmwizardpreview.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

// Builds the nth-root dialog from two line edits placed by spacers inside a group box, and on each
// paint draws a radical preview over the group box's area, keeping the drawn size for previewSize.
// root() and subject() read the two fields back.
PmRootWizard::PmRootWizard(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
    ui.root->setFocus();
}

void PmRootWizard::setupUi()
{
    setObjectName(QStringLiteral("PmRootWizard"));
    resize(206, 225);
    auto *layout = new QVBoxLayout(this);
    ui.groupBox = new QGroupBox(this);
    ui.groupBox->setObjectName(QStringLiteral("groupBox"));
    // The degree sits at the radical's index, upper left; the radicand under the bar, lower right.
    auto *grid = new QGridLayout(ui.groupBox);
    // The expanding spacers in rows 0, 2 and 4 and columns 1 and 2 take the spare room, keeping
    // the degree in cell (1, 0) and the radicand in cell (3, 3).
    grid->addItem(verticalSpacer(), 0, 0);
    ui.root = wizardField(ui.groupBox, QStringLiteral("root"));
    grid->addWidget(ui.root, 1, 0);
    grid->addItem(horizontalSpacer(), 1, 1);
    grid->addItem(verticalSpacer(), 2, 0);
    grid->addItem(horizontalSpacer(), 3, 1);
    grid->addItem(horizontalSpacer(), 3, 2);
    ui.subject = wizardField(ui.groupBox, QStringLiteral("subject"));
    grid->addWidget(ui.subject, 3, 3);
    grid->addItem(verticalSpacer(), 4, 3);
    layout->addWidget(ui.groupBox);
    ui.buttonBox = wizardButtonBox(this);
    layout->addWidget(ui.buttonBox);
    retranslateUi();
}

void PmRootWizard::retranslateUi()
{
    setWindowTitle(tr("nth Root"));
}

QString PmRootWizard::root() const
{
    return ui.root->text();
}

QString PmRootWizard::subject() const
{
    return ui.subject->text();
}

void PmRootWizard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The group box is a direct child, so its geometry is in the dialog's coordinates; the dialog
    // paints before its children, which draw over the preview.
    lastPreviewSize = paintWizardPreview(painter, ui.groupBox->geometry(), QStringLiteral("sr( )"));
}
