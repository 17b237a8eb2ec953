/*
 * Builds the piecewise-function dialog in code: two heading labels over five rows, each a function
 * field beside its domain field, then an OK box. The fields go into ui.functions and ui.domains in
 * row order, which is the order functions() and domains() return their texts.
 */
#include "pmpdfwizard.h"

#include "pmwizardform.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PmPDFWizard::PmPDFWizard(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
}

void PmPDFWizard::setupUi()
{
    setObjectName(QStringLiteral("PmPDFWizard"));
    resize(334, 198);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    ui.label = new QLabel(this);
    ui.label->setObjectName(QStringLiteral("label"));
    grid->addWidget(ui.label, 0, 0);
    ui.label_2 = new QLabel(this);
    ui.label_2->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(ui.label_2, 0, 1);
    QWidget *previous = nullptr;
    // Row 0 holds the headings, so fields start at row 1; tab runs f1, f1_2, f2, f2_2 ... f5_2,
    // with previous carrying the last domain field into the next row.
    for (int r = 1; r <= 5; ++r) {
        QLineEdit *function = wizardField(this, QStringLiteral("f%1").arg(r));
        QLineEdit *domain = wizardField(this, QStringLiteral("f%1_2").arg(r));
        grid->addWidget(function, r, 0);
        grid->addWidget(domain, r, 1);
        ui.functions << function;
        ui.domains << domain;
        if (previous)
            QWidget::setTabOrder(previous, function);
        QWidget::setTabOrder(function, domain);
        previous = domain;
    }
    layout->addLayout(grid);
    ui.buttonBox = wizardButtonBox(this);
    layout->addWidget(ui.buttonBox);
    QWidget::setTabOrder(previous, ui.buttonBox);
    retranslateUi();
}

void PmPDFWizard::retranslateUi()
{
    setWindowTitle(tr("Piecewise Defined Function"));
    ui.label->setText(tr("Functions"));
    ui.label_2->setText(tr("Domains"));
}

QStringList PmPDFWizard::functions() const
{
    return fieldTexts(ui.functions);
}

QStringList PmPDFWizard::domains() const
{
    return fieldTexts(ui.domains);
}
