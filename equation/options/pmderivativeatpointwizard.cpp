/*
 * Builds the derivative-at-a-point dialog: a d over dx fraction made of two labels and a
 * horizontal line, the function field, a vertical bar, and the point field set low, with the
 * buttons below. The accessors return the field texts unchanged.
 */
#include "pmderivativeatpointwizard.h"

#include "pmwizardform.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Makes a plain line of the given shape with both line widths at 5; a caller may narrow them
// afterwards, as the vertical bar does with its mid-line width.
QFrame *wizardLine(QWidget *parent, const QString &name, QFrame::Shape shape)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(5);
    line->setMidLineWidth(5);
    return line;
}

} // namespace

PmDerivativeAtPointWizard::PmDerivativeAtPointWizard(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
}

void PmDerivativeAtPointWizard::setupUi()
{
    setObjectName(QStringLiteral("PmDerivativeAtPointWizard"));
    resize(300, 162);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *fraction = new QVBoxLayout;
    ui.label = wizardSymbolLabel(this, QStringLiteral("label"), 30, true);
    fraction->addWidget(ui.label);
    ui.line = wizardLine(this, QStringLiteral("line"), QFrame::HLine);
    fraction->addWidget(ui.line);
    ui.label_2 = wizardSymbolLabel(this, QStringLiteral("label_2"), 30, true);
    fraction->addWidget(ui.label_2);
    row->addLayout(fraction);
    ui.function = wizardField(this, QStringLiteral("function"));
    row->addWidget(ui.function);
    ui.line_2 = wizardLine(this, QStringLiteral("line_2"), QFrame::VLine);
    ui.line_2->setMidLineWidth(0);
    row->addWidget(ui.line_2);
    auto *at = new QVBoxLayout;
    // The spacer above the point field pushes it to the bottom of its column, beside the foot of
    // the bar.
    at->addItem(verticalSpacer());
    ui.point = wizardField(this, QStringLiteral("point"), 70);
    at->addWidget(ui.point);
    row->addLayout(at);
    layout->addLayout(row);
    ui.buttonBox = wizardButtonBox(this);
    layout->addWidget(ui.buttonBox);
    retranslateUi();
}

void PmDerivativeAtPointWizard::retranslateUi()
{
    setWindowTitle(tr("Derivative at a Point"));
    ui.label->setText(tr("d"));
    ui.label_2->setText(tr("dx"));
    // The point field starts out holding x=, so point() includes that prefix unless the user
    // deletes it.
    ui.point->setText(tr("x="));
}

QString PmDerivativeAtPointWizard::function() const
{
    return ui.function->text();
}

QString PmDerivativeAtPointWizard::point() const
{
    return ui.point->text();
}
