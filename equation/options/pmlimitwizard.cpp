/*
 * Builds the limit dialog in code: a group box whose upper part holds only a spacer, with the
 * variable and limit line edits in a row below it, followed by the button box. paintEvent draws
 * the "lim" preview over the group box's geometry as the layout placed it. It stores the size that
 * paintWizardPreview returns so that previewSize can report it. The two getters return the edits'
 * text exactly as typed.
 */
#include "pmlimitwizard.h"

#include "pmwizardform.h"
#include "pmwizardpreview.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

PmLimitWizard::PmLimitWizard(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
    // Focus goes to the variable field so that typing starts there; this must come after setupUi,
    // which creates the field.
    ui.variable->setFocus();
}

void PmLimitWizard::setupUi()
{
    setObjectName(QStringLiteral("PmLimitWizard"));
    resize(244, 144);
    auto *layout = new QVBoxLayout(this);
    ui.groupBox = new QGroupBox(this);
    ui.groupBox->setObjectName(QStringLiteral("groupBox"));
    // "lim" fills the upper part; the fields stand left and right of the arrow below it.
    auto *column = new QVBoxLayout(ui.groupBox);
    column->addItem(verticalSpacer());
    auto *row = new QHBoxLayout;
    ui.variable = wizardField(ui.groupBox, QStringLiteral("variable"), 60);
    row->addWidget(ui.variable);
    row->addItem(horizontalSpacer());
    ui.limit = wizardField(ui.groupBox, QStringLiteral("limit"), 60);
    row->addWidget(ui.limit);
    column->addLayout(row);
    layout->addWidget(ui.groupBox);
    ui.buttonBox = wizardButtonBox(this);
    layout->addWidget(ui.buttonBox);
    QWidget::setTabOrder(ui.variable, ui.limit);
    QWidget::setTabOrder(ui.limit, ui.buttonBox);
    retranslateUi();
}

void PmLimitWizard::retranslateUi()
{
    setWindowTitle(tr("Limit"));
}

QString PmLimitWizard::variable() const
{
    return ui.variable->text();
}

QString PmLimitWizard::limit() const
{
    return ui.limit->text();
}

void PmLimitWizard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    lastPreviewSize =
        paintWizardPreview(painter, ui.groupBox->geometry(), QStringLiteral("lim(->)"));
}
