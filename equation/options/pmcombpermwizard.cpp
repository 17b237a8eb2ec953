/*
 * Builds the combination dialog: a raised first field, a large sign label and a lowered second
 * field, with the buttons below. The sign starts as C; setPermutationMode changes the label and
 * title afterwards, and expressionText reads the sign back from the label, so it follows whichever
 * mode is set.
 */
#include "pmcombpermwizard.h"

#include "pmwizardform.h"
#include "pmwizardtext.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PmCombPermWizard::PmCombPermWizard(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
}

void PmCombPermWizard::setupUi()
{
    setObjectName(QStringLiteral("PmCombPermWizard"));
    resize(184, 146);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *raised = new QVBoxLayout;
    ui.first = wizardField(this, QStringLiteral("first"));
    raised->addWidget(ui.first);
    // The spacer under the first field and the one over the second push them to the top and bottom
    // of the row, which gives the raised and lowered places around the sign.
    raised->addItem(verticalSpacer());
    row->addLayout(raised);
    ui.combPerm = wizardSymbolLabel(this, QStringLiteral("combPerm"), 60);
    row->addWidget(ui.combPerm);
    auto *lowered = new QVBoxLayout;
    lowered->addItem(verticalSpacer());
    ui.second = wizardField(this, QStringLiteral("second"));
    lowered->addWidget(ui.second);
    row->addLayout(lowered);
    layout->addLayout(row);
    ui.buttonBox = wizardButtonBox(this);
    layout->addWidget(ui.buttonBox);
    retranslateUi();
}

void PmCombPermWizard::retranslateUi()
{
    setWindowTitle(tr("Combination"));
    ui.combPerm->setText(tr("C"));
}

void PmCombPermWizard::setPermutationMode()
{
    ui.combPerm->setText(tr("P"));
    setWindowTitle(tr("Permutation"));
}

QString PmCombPermWizard::first() const
{
    return ui.first->text();
}

QString PmCombPermWizard::second() const
{
    return ui.second->text();
}

QString PmCombPermWizard::expressionText() const
{
    return combPermWizardText(ui.first->text(), ui.combPerm->text(), ui.second->text());
}
