#include "pmscientificnotationwizard.h"

#include "pmwizardform.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Builds the scientific-notation dialog: a row with the mantissa field, a "× 10" label and an
// exponent field held at the top of its own column, then a wrapped caption, a decimal field and
// OK. Callers may prefill the decimal with setDecimal and read all three texts back; nothing here
// converts between the two forms.
PmScientificNotationWizard::PmScientificNotationWizard(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
}

void PmScientificNotationWizard::setupUi()
{
    setObjectName(QStringLiteral("PmScientificNotationWizard"));
    resize(204, 134);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    // The mantissa is capped at 70 pixels and the exponent at 50, and the sign label is drawn at
    // 25 points.
    ui.mantissa = wizardField(this, QStringLiteral("mantissa"), 70);
    row->addWidget(ui.mantissa);
    ui.label = wizardSymbolLabel(this, QStringLiteral("label"), 25);
    row->addWidget(ui.label);
    auto *raised = new QVBoxLayout;
    ui.exponent = wizardField(this, QStringLiteral("exponent"), 50);
    raised->addWidget(ui.exponent);
    // The expanding spacer below pushes the exponent to the top of its column, so it sits raised
    // like a superscript.
    raised->addItem(verticalSpacer());
    row->addLayout(raised);
    layout->addLayout(row);
    ui.label_2 = new QLabel(this);
    ui.label_2->setObjectName(QStringLiteral("label_2"));
    ui.label_2->setAlignment(Qt::AlignCenter);
    // Wrapped, so that a wide interface font keeps the form at its size.
    ui.label_2->setWordWrap(true);
    layout->addWidget(ui.label_2);
    ui.decimal = wizardField(this, QStringLiteral("decimal"));
    layout->addWidget(ui.decimal);
    ui.buttonBox = wizardButtonBox(this);
    layout->addWidget(ui.buttonBox);
    retranslateUi();
}

void PmScientificNotationWizard::retranslateUi()
{
    setWindowTitle(tr("Scientific Notation"));
    ui.label->setText(tr("\u00D7 10"));
    ui.label_2->setText(tr("or enter the number as a decimal"));
}

void PmScientificNotationWizard::setDecimal(const QString &text)
{
    ui.decimal->setText(text);
}

QString PmScientificNotationWizard::mantissa() const
{
    return ui.mantissa->text();
}

QString PmScientificNotationWizard::exponent() const
{
    return ui.exponent->text();
}

QString PmScientificNotationWizard::decimal() const
{
    return ui.decimal->text();
}
