/*
 * Builds the integral dialog: an empty raised frame on the left, where paintEvent draws the
 * integral sign, and the upper and lower bound fields on the right, with the buttons below. Each
 * paint records the drawn size for previewSize().
 */
#include "pmintegralwizard.h"

#include "pmwizardform.h"
#include "pmwizardpreview.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

PmIntegralWizard::PmIntegralWizard(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
    // Focus starts on the lower bound, matching the Tab order of lower, upper and then the
    // buttons.
    ui.lower->setFocus();
}

void PmIntegralWizard::setupUi()
{
    setObjectName(QStringLiteral("PmIntegralWizard"));
    resize(155, 204);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    ui.frame = new QFrame(this);
    ui.frame->setObjectName(QStringLiteral("frame"));
    ui.frame->setFrameShape(QFrame::StyledPanel);
    ui.frame->setFrameShadow(QFrame::Raised);
    ui.frame->setMinimumWidth(30);
    // With a stretch of 1 each, the frame and the bounds column share the row's width equally, and
    // the frame never gets narrower than 30 pixels.
    row->addWidget(ui.frame, 1);
    auto *bounds = new QVBoxLayout;
    ui.upper = wizardField(this, QStringLiteral("upper"), 50);
    bounds->addWidget(ui.upper);
    bounds->addItem(verticalSpacer());
    ui.lower = wizardField(this, QStringLiteral("lower"), 50);
    bounds->addWidget(ui.lower);
    row->addLayout(bounds, 1);
    layout->addLayout(row);
    ui.buttonBox = wizardButtonBox(this);
    layout->addWidget(ui.buttonBox);
    QWidget::setTabOrder(ui.lower, ui.upper);
    QWidget::setTabOrder(ui.upper, ui.buttonBox);
    retranslateUi();
}

void PmIntegralWizard::retranslateUi()
{
    setWindowTitle(tr("Integral"));
}

QString PmIntegralWizard::lower() const
{
    return ui.lower->text();
}

QString PmIntegralWizard::upper() const
{
    return ui.upper->text();
}

void PmIntegralWizard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The frame is a direct child of the dialog, so its geometry is already in the dialog
    // coordinates this painter uses.
    lastPreviewSize = paintWizardPreview(painter, ui.frame->geometry(), QStringLiteral("int"));
}
