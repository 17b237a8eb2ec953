/*
 * A dialog that edits a MvOptions record in place and previews it. The constructor fills the
 * widgets from the record and then connects every slider, radio button, check box and the line
 * width list to needUpdate. needUpdate copies the whole dialog back into the record and repaints,
 * and paintEvent draws a sample line from the record into the area of ui.widget. Equation options
 * are edited in a nested dialog on a copy. Set As Default stores the record in the "Default"
 * settings group.
 */
#include "mvoptionentrydlg.h"

#include "cvoptionentrydlg.h"
#include "mvbartext.h"
#include "mvoptions.h"
#include "rybeep.h"
#include "rymainwindowcommands.h"
#include "rynumbers.h"
#include "rystructureline.h"

#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSettings>

mvoptionentrydlg::mvoptionentrydlg(MvOptions *record, QWidget *parent)
    : QDialog(parent), options(record)
{
    // The widgets are filled before any change signal is connected, so this first fill writes
    // nothing back into the record.
    ui.setupUi(this);
    updateWidgets();
    for (QSlider *s :
         {ui.StructuralBondLen, ui.NonStructBondLen, ui.BenzeneSize, ui.DotSize})
        connect(s, &QSlider::valueChanged, this, &mvoptionentrydlg::needUpdate);
    // Only choosing another list entry writes the record at once; typed text is read at the next
    // change of any widget.
    connect(ui.LineWidth, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &mvoptionentrydlg::needUpdate);
    // clicked is emitted for user clicks only, not for setChecked, so filling these buttons never
    // calls needUpdate.
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(ui.BzCircle),
                               static_cast<QAbstractButton *>(ui.BzLines),
                               static_cast<QAbstractButton *>(ui.UsePh),
                               static_cast<QAbstractButton *>(ui.AutoRing),
                               static_cast<QAbstractButton *>(ui.ShowCoordinateBondArrow),
                               static_cast<QAbstractButton *>(ui.ShowCoordinateBondCharge)})
        connect(b, &QAbstractButton::clicked, this, &mvoptionentrydlg::needUpdate);
    connect(ui.SetAsDefault, &QPushButton::clicked, this, &mvoptionentrydlg::setAsDefault);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // On press, as the dialog always did.
    connect(ui.equationOptions, &QPushButton::pressed, this,
            &mvoptionentrydlg::editEquationOptions);
}

void mvoptionentrydlg::updateWidgets()
{
    // Filling the widgets emits valueChanged for each slider; without this flag needUpdate would
    // copy half-filled widgets back over the record.
    ready = false;
    if (options) {
        ui.StructuralBondLen->setValue(options->StructuralBondLen);
        ui.NonStructBondLen->setValue(options->NonStructBondLen);
        ui.BenzeneSize->setValue(options->BenzeneSize);
        ui.DotSize->setValue(options->DotSize);
        ui.BzCircle->setChecked(options->BenzeneBondStyle == 0);
        ui.BzLines->setChecked(options->BenzeneBondStyle == 1);
        ui.LineWidth->setEditText(formatNumber(options->LineWidth) + QStringLiteral("pt"));
        ui.UsePh->setChecked(options->UsePh);
        ui.AutoRing->setChecked(options->AutoRing);
        ui.ShowCoordinateBondArrow->setChecked(options->ShowCoordinateBondArrow);
        ui.ShowCoordinateBondCharge->setChecked(options->ShowCoordinateBondCharge);
    }
    ready = true;
}

void mvoptionentrydlg::needUpdate()
{
    // Every field is copied back, not only the one that changed, so the record always matches the
    // whole dialog.
    if (ready && options) {
        options->StructuralBondLen = ui.StructuralBondLen->value();
        options->NonStructBondLen = ui.NonStructBondLen->value();
        options->BenzeneSize = ui.BenzeneSize->value();
        options->DotSize = ui.DotSize->value();
        options->UsePh = ui.UsePh->isChecked();
        options->AutoRing = ui.AutoRing->isChecked();
        options->ShowCoordinateBondArrow = ui.ShowCoordinateBondArrow->isChecked();
        options->ShowCoordinateBondCharge = ui.ShowCoordinateBondCharge->isChecked();
        // With neither radio button checked, for example a record whose style is neither 0 nor 1,
        // the stored style stays unchanged.
        if (ui.BzCircle->isChecked())
            options->BenzeneBondStyle = 0;
        if (ui.BzLines->isChecked())
            options->BenzeneBondStyle = 1;
        // The text carries the "pt" suffix that updateWidgets writes; the record's current width
        // goes along with it.
        options->LineWidth = lineWidthFromText(ui.LineWidth->currentText(), options->LineWidth);
    }
    // This runs even when nothing was copied, so the preview is redrawn from the record after
    // every change.
    update();
}

void mvoptionentrydlg::editEquationOptions()
{
    if (!options)
        return;
    // The nested dialog edits a copy, so Cancel there leaves the record's chemistry options
    // untouched.
    CvOptions copy = options->cvOptions;
    // The structure program keeps its chemistry defaults in "Default".
    CvOptionEntryDlg dialog(&copy, nullptr, QStringLiteral("Default"));
    dialog.setWindowTitle(tr("Equation Options"));
    if (dialog.exec() == QDialog::Accepted)
        options->cvOptions = copy;
}

void mvoptionentrydlg::setAsDefault()
{
    if (!options)
        return;
    // A successful save is acknowledged only with a beep.
    if (options->saveOptions(QStringLiteral("Default"))) {
        beep();
        return;
    }
    // A default QSettings names the same store that saveOptions writes, so the warning shows the
    // file that failed.
    const QString path = QSettings().fileName();
    QMessageBox::warning(this, QStringLiteral("Molvane"),
                         cannotWriteFileMessage(path, writeFailureReason(path)));
}

void paintStructurePreview(QPainter *painter, const MvOptions &options, const QRect &target)
{
    // A new line is built from a copy of the options at every paint; the dialog's record is never
    // changed here.
    RyStructureLine line;
    line.options = options;
    // The preview shows the structure options, not the user's label font.
    line.options.Font = QFont(QStringLiteral("Times New Roman"), 16);
    // A fixed sample text, so only the options differ from one preview to the next.
    line.setText(QStringLiteral("bzbzoh + "));
    line.draw(painter, target, false, false);
}

void mvoptionentrydlg::paintEvent(QPaintEvent *)
{
    // Without a record there is nothing to preview, and the area stays blank.
    if (!options)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintStructurePreview(&painter, *options, ui.widget->geometry());
}
