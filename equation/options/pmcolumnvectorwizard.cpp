/*
 * Builds the column vector dialog: seven single-column fields between two tall parenthesis labels,
 * kept in creation order so that cells() returns their texts from top to bottom.
 */
#include "pmcolumnvectorwizard.h"

#include "pmwizardform.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PmColumnVectorWizard::PmColumnVectorWizard(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
}

void PmColumnVectorWizard::setupUi()
{
    setObjectName(QStringLiteral("PmColumnVectorWizard"));
    resize(238, 290);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    ui.label = wizardSymbolLabel(this, QStringLiteral("label"), 150);
    row->addWidget(ui.label);
    auto *column = new QVBoxLayout;
    for (int r = 0; r < 7; ++r) {
        // Names come out as c00, c10 and so on up to c60: the row number followed by a fixed
        // column 0, so r = 3 gives c30.
        QLineEdit *cell = wizardField(this, QStringLiteral("c%1").arg(r) + QLatin1Char('0'), 50);
        column->addWidget(cell);
        ui.cells << cell;
    }
    row->addLayout(column);
    ui.label_2 = wizardSymbolLabel(this, QStringLiteral("label_2"), 150);
    row->addWidget(ui.label_2);
    layout->addLayout(row);
    ui.buttonBox = wizardButtonBox(this);
    layout->addWidget(ui.buttonBox);
    // Chains Tab through the cells top to bottom and then on to the buttons; last() has a cell to
    // return because the loop above always adds seven.
    for (int r = 1; r < ui.cells.size(); ++r)
        QWidget::setTabOrder(ui.cells.at(r - 1), ui.cells.at(r));
    QWidget::setTabOrder(ui.cells.last(), ui.buttonBox);
    retranslateUi();
}

void PmColumnVectorWizard::retranslateUi()
{
    setWindowTitle(tr("Column Vector"));
    ui.label->setText(tr("("));
    ui.label_2->setText(tr(")"));
}

QStringList PmColumnVectorWizard::cells() const
{
    return fieldTexts(ui.cells);
}
