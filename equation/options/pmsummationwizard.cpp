/*
 * Builds the sum dialog: the upper bound, a large symbol label and the lower bound stacked, each
 * bound centred by spacers, then OK. retranslateUi fills in the defaults 10 and i=1 and the sigma;
 * setProductMode swaps the label and title for a product. lower() and upper() return the bound
 * texts.
 */
#include "pmsummationwizard.h"

#include "pmsymbollabel.h"
#include "pmwizardform.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// field alone in a row, held in the middle by a spacer on each side.
QHBoxLayout *centredRow(QWidget *field)
{
    auto *row = new QHBoxLayout;
    row->addItem(horizontalSpacer());
    row->addWidget(field);
    row->addItem(horizontalSpacer());
    return row;
}

} // namespace

PmSummationWizard::PmSummationWizard(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
}

void PmSummationWizard::setupUi()
{
    setObjectName(QStringLiteral("PmSummationWizard"));
    resize(147, 202);
    auto *layout = new QVBoxLayout(this);
    ui.upper = wizardField(this, QStringLiteral("upper"), 50);
    layout->addLayout(centredRow(ui.upper));
    // A PmSymbolLabel, so S and P still show as sigma and pi where the Symbol font resolves to
    // another font.
    ui.label = new PmSymbolLabel(this);
    ui.label->setObjectName(QStringLiteral("label"));
    // Symbol's own layout: S is a capital sigma, P a capital pi.
    ui.label->setFont(QFont(QStringLiteral("Symbol"), 60));
    ui.label->setAlignment(Qt::AlignCenter);
    layout->addWidget(ui.label);
    ui.lower = wizardField(this, QStringLiteral("lower"), 50);
    layout->addLayout(centredRow(ui.lower));
    ui.buttonBox = wizardButtonBox(this);
    layout->addWidget(ui.buttonBox);
    // Tab goes from the lower bound to the upper and then to OK, the reverse of their order on
    // screen.
    QWidget::setTabOrder(ui.lower, ui.upper);
    QWidget::setTabOrder(ui.upper, ui.buttonBox);
    retranslateUi();
}

void PmSummationWizard::retranslateUi()
{
    setWindowTitle(tr("Sum"));
    // Since the default bounds are set here, calling retranslateUi again would overwrite typed
    // bounds.
    ui.upper->setText(tr("10"));
    ui.label->setText(tr("S"));
    ui.lower->setText(tr("i=1"));
}

void PmSummationWizard::setProductMode()
{
    // Only the symbol and title change; a later retranslateUi would put back the sigma and "Sum".
    ui.label->setText(tr("P"));
    setWindowTitle(tr("Product"));
}

QString PmSummationWizard::lower() const
{
    return ui.lower->text();
}

QString PmSummationWizard::upper() const
{
    return ui.upper->text();
}
