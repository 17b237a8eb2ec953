/*
 * Builds the matrix dialog in code: an opening bracket label, a grid of Rows by Columns line
 * edits, a closing bracket label, then the button box. The cells are kept in ui.cells row by row,
 * and columns() reads them back transposed, with one list for each column.
 */
#include "pmmatrixwizard.h"

#include "pmwizardform.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PmMatrixWizard::PmMatrixWizard(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
}

void PmMatrixWizard::setupUi()
{
    setObjectName(QStringLiteral("PmMatrixWizard"));
    resize(632, 300);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    ui.label = wizardSymbolLabel(this, QStringLiteral("label"), 150);
    row->addWidget(ui.label);
    auto *grid = new QGridLayout;
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            // For r = 2 and c = 5 the name is "c25", and the cell's index in ui.cells is 2 *
            // Columns + 5 = 21, which is the index columns() reads.
            QLineEdit *cell = wizardField(this, QStringLiteral("c%1%2").arg(r).arg(c), 50);
            grid->addWidget(cell, r, c);
            ui.cells << cell;
        }
    }
    row->addLayout(grid);
    ui.label_2 = wizardSymbolLabel(this, QStringLiteral("label_2"), 150);
    row->addWidget(ui.label_2);
    layout->addLayout(row);
    ui.buttonBox = wizardButtonBox(this);
    layout->addWidget(ui.buttonBox);
    // Tab follows the order in which the cells were appended: along each row, then to the first
    // cell of the next row, and from the last cell to the buttons.
    for (int i = 1; i < ui.cells.size(); ++i)
        QWidget::setTabOrder(ui.cells.at(i - 1), ui.cells.at(i));
    QWidget::setTabOrder(ui.cells.last(), ui.buttonBox);
    retranslateUi();
}

void PmMatrixWizard::retranslateUi()
{
    setWindowTitle(tr("Matrix"));
    ui.label->setText(tr("["));
    ui.label_2->setText(tr("]"));
}

QVector<QStringList> PmMatrixWizard::columns() const
{
    QVector<QStringList> columns(Columns);
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c)
            columns[c] << ui.cells.at(r * Columns + c)->text();
    }
    return columns;
}
