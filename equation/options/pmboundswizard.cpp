/*
 * Lays out the bounds dialog in code: an opening bracket label, the expression field, a closing
 * bracket label, and a column holding the upper field above the lower one, with the buttons below.
 * The accessors return the raw field texts, with nothing checked or trimmed.
 */
#include "pmboundswizard.h"

#include "pmwizardform.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PmBoundsWizard::PmBoundsWizard(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
}

void PmBoundsWizard::setupUi()
{
    setObjectName(QStringLiteral("PmBoundsWizard"));
    resize(257, 148);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    ui.label = wizardSymbolLabel(this, QStringLiteral("label"), 60);
    row->addWidget(ui.label);
    ui.subject = wizardField(this, QStringLiteral("subject"));
    row->addWidget(ui.subject);
    ui.label_2 = wizardSymbolLabel(this, QStringLiteral("label_2"), 60);
    row->addWidget(ui.label_2);
    auto *bounds = new QVBoxLayout;
    // Each bound field has a spacer above it, which pulls the upper one away from the top of the
    // column and sets the lower one apart from it.
    bounds->addItem(verticalSpacer());
    ui.upper = wizardField(this, QStringLiteral("upper"), 50);
    bounds->addWidget(ui.upper);
    bounds->addItem(verticalSpacer());
    ui.lower = wizardField(this, QStringLiteral("lower"), 50);
    bounds->addWidget(ui.lower);
    row->addLayout(bounds);
    layout->addLayout(row);
    ui.buttonBox = wizardButtonBox(this);
    layout->addWidget(ui.buttonBox);
    // Tab goes subject, lower, upper and then the buttons, so the lower bound is reached before
    // the upper one even though it sits below it.
    QWidget::setTabOrder(ui.subject, ui.lower);
    QWidget::setTabOrder(ui.lower, ui.upper);
    QWidget::setTabOrder(ui.upper, ui.buttonBox);
    retranslateUi();
}

void PmBoundsWizard::retranslateUi()
{
    setWindowTitle(tr("PmBoundsWizard"));
    ui.label->setText(tr("["));
    ui.label_2->setText(tr("]"));
}

QString PmBoundsWizard::subject() const
{
    return ui.subject->text();
}

QString PmBoundsWizard::lower() const
{
    return ui.lower->text();
}

QString PmBoundsWizard::upper() const
{
    return ui.upper->text();
}
