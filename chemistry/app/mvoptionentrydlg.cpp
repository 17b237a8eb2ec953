#include "mvoptionentrydlg.h"

#include "cvoptionentrydlg.h"
#include "mvbartext.h"
#include "mvdrawsupport.h"
#include "mvoptions.h"
#include "rybeep.h"
#include "rymainwindowcommands.h"
#include "rynumbers.h"
#include "rystructureline.h"

#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSettings>

namespace {

// The drawing writes its chemistry text in the label font and colour, and the defaults keep one
// "Font" and one "FontColor" for both: what goes there is the label font "Set Default Font"
// chose, not a chemistry font nobody sees.
CvOptions chemistryWithLabelFont(const MvOptions &options)
{
    CvOptions chemistry = options.cvOptions;
    chemistry.Font = options.Font;
    chemistry.FontColor = mvDrawColor(&options);
    return chemistry;
}

} // namespace

mvoptionentrydlg::mvoptionentrydlg(MvOptions *record, QWidget *parent)
    : QDialog(parent), options(record)
{
    ui.setupUi(this);
    updateWidgets();
    for (QSlider *s :
         {ui.StructuralBondLen, ui.NonStructBondLen, ui.BenzeneSize, ui.DotSize})
        connect(s, &QSlider::valueChanged, this, &mvoptionentrydlg::needUpdate);
    connect(ui.LineWidth, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &mvoptionentrydlg::lineWidthChosen);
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

mvoptionentrydlg::~mvoptionentrydlg()
{
    // Deleting the children moves the focus, and the line-width box reports that as a choice:
    // nothing may reach this dialog once its own part is gone.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

void mvoptionentrydlg::accept()
{
    takeTypedWidth();
    QDialog::accept();
}

void mvoptionentrydlg::updateWidgets()
{
    ready = false;
    if (options) {
        ui.StructuralBondLen->setValue(options->StructuralBondLen);
        ui.NonStructBondLen->setValue(options->NonStructBondLen);
        ui.BenzeneSize->setValue(options->BenzeneSize);
        ui.DotSize->setValue(options->DotSize);
        ui.BzCircle->setChecked(options->BenzeneBondStyle == 0);
        ui.BzLines->setChecked(options->BenzeneBondStyle == 1);
        // The box's item follows the text it shows, or leaving the box would pick that item
        // as if the user had chosen it.
        takenWidth = formatNumber(options->LineWidth) + QStringLiteral("pt");
        const int item = ui.LineWidth->findText(takenWidth);
        if (item >= 0)
            ui.LineWidth->setCurrentIndex(item);
        ui.LineWidth->setEditText(takenWidth);
        ui.UsePh->setChecked(options->UsePh);
        ui.AutoRing->setChecked(options->AutoRing);
        ui.ShowCoordinateBondArrow->setChecked(options->ShowCoordinateBondArrow);
        ui.ShowCoordinateBondCharge->setChecked(options->ShowCoordinateBondCharge);
    }
    ready = true;
}

void mvoptionentrydlg::needUpdate()
{
    if (ready && options) {
        options->StructuralBondLen = ui.StructuralBondLen->value();
        options->NonStructBondLen = ui.NonStructBondLen->value();
        options->BenzeneSize = ui.BenzeneSize->value();
        options->DotSize = ui.DotSize->value();
        options->UsePh = ui.UsePh->isChecked();
        options->AutoRing = ui.AutoRing->isChecked();
        options->ShowCoordinateBondArrow = ui.ShowCoordinateBondArrow->isChecked();
        options->ShowCoordinateBondCharge = ui.ShowCoordinateBondCharge->isChecked();
        if (ui.BzCircle->isChecked())
            options->BenzeneBondStyle = 0;
        if (ui.BzLines->isChecked())
            options->BenzeneBondStyle = 1;
        options->LineWidth = lineWidthFromText(ui.LineWidth->currentText(), options->LineWidth);
        takenWidth = ui.LineWidth->currentText();
    }
    update();
}

void mvoptionentrydlg::lineWidthChosen()
{
    // The box matching its item to the text it already shows is no choice.
    if (ui.LineWidth->currentText() == takenWidth) {
        update();
        return;
    }
    needUpdate();
}

void mvoptionentrydlg::takeTypedWidth()
{
    const QString text = ui.LineWidth->currentText();
    if (!ready || !options || text == takenWidth)
        return;
    options->LineWidth = lineWidthFromText(text, options->LineWidth);
    takenWidth = text;
}

void mvoptionentrydlg::editEquationOptions()
{
    if (!options)
        return;
    // The structure program keeps its chemistry defaults in "Default", beside the label font.
    CvOptions copy = chemistryWithLabelFont(*options);
    CvOptionEntryDlg dialog(&copy, nullptr, QStringLiteral("Default"));
    dialog.setWindowTitle(tr("Equation Options"));
    if (dialog.exec() == QDialog::Accepted) {
        copy.Font = options->cvOptions.Font;
        copy.FontColor = options->cvOptions.FontColor;
        options->cvOptions = copy;
    }
}

void mvoptionentrydlg::setAsDefault()
{
    if (!options)
        return;
    takeTypedWidth();
    MvOptions defaults = *options;
    defaults.cvOptions = chemistryWithLabelFont(*options);
    if (defaults.saveOptions(QStringLiteral("Default"))) {
        beep();
        return;
    }
    const QString path = QSettings().fileName();
    QMessageBox::warning(this, QStringLiteral("Molvane"),
                         cannotWriteFileMessage(path, writeFailureReason(path)));
}

void paintStructurePreview(QPainter *painter, const MvOptions &options, const QRect &target)
{
    RyStructureLine line;
    line.options = options;
    // The preview shows the structure options, not the user's label font.
    line.options.Font = QFont(QStringLiteral("Times New Roman"), 16);
    line.setText(QStringLiteral("bzbzoh + "));
    line.draw(painter, target, false, false);
}

void mvoptionentrydlg::paintEvent(QPaintEvent *)
{
    if (!options)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintStructurePreview(&painter, *options, ui.widget->geometry());
}
