/*
 * A dialog that edits a CvOptions record through sliders, a check box and four radio buttons, and
 * shows a sample chemistry line drawn with that record. The constructor loads the widgets from the
 * record and then wires every control to needUpdate. needUpdate writes all the widgets back into
 * the record and repaints, and paintEvent draws the preview from the record. Reset reloads the
 * defaults into both the record and the widgets. Set As Default saves the record to the settings
 * group given at construction. The updating flag, shared by updateWidgets and needUpdate, keeps
 * the loading from writing back.
 */
#include "cvoptionentrydlg.h"

#include "cvoptions.h"
#include "cvoptionsliders.h"
#include "rybeep.h"
#include "rychemtext.h"
#include "rymainwindowcommands.h"

#include <QMessageBox>
#include <QPainter>
#include <QSettings>

// Q_INIT_RESOURCE must stand outside any namespace.
static void registerArrowPictures()
{
    Q_INIT_RESOURCE(arrows);
}

CvOptionEntryDlg::CvOptionEntryDlg(CvOptions *record, QWidget *parent, const QString &group)
    : QDialog(parent), options(record), defaultGroup(group)
{
    registerArrowPictures();
    ui.setupUi(this);
    // The widgets are loaded before any signal is connected, so this first load cannot reach
    // needUpdate at all.
    updateWidgets();
    for (QSlider *s : {ui.levelArrows, ui.levelSuper, ui.levelSubscript, ui.levelPhase,
                       ui.textArrows, ui.textSuper, ui.textSubscript, ui.textPhase, ui.arrowWidth})
        connect(s, &QSlider::valueChanged, this, &CvOptionEntryDlg::needUpdate);
    // The buttons are wired through clicked, not toggled, and setChecked emits no clicked, so
    // updateWidgets checking them never calls needUpdate.
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(ui.singleHarpoons),
                               static_cast<QAbstractButton *>(ui.singleArrows),
                               static_cast<QAbstractButton *>(ui.doubleHarpoons),
                               static_cast<QAbstractButton *>(ui.doubleArrows),
                               static_cast<QAbstractButton *>(ui.italicizePhase)})
        connect(b, &QAbstractButton::clicked, this, &CvOptionEntryDlg::needUpdate);
    connect(ui.resetOptions, &QPushButton::clicked, this, &CvOptionEntryDlg::resetOptions);
    connect(ui.setAsDefault, &QPushButton::clicked, this, &CvOptionEntryDlg::setAsDefault);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CvOptionEntryDlg::updateWidgets()
{
    updating = false;
    if (options) {
        // QSlider::setValue clamps a factor outside the slider's range, but the record keeps its
        // own value until a control is moved, because needUpdate then writes every slider back.
        const CvSliderValues v = sliderValues(*options);
        ui.levelArrows->setValue(v.levelArrows);
        ui.levelSuper->setValue(v.levelSuper);
        ui.levelSubscript->setValue(v.levelSubscript);
        ui.levelPhase->setValue(v.levelPhase);
        ui.textArrows->setValue(v.textArrows);
        ui.textSuper->setValue(v.textSuper);
        ui.textSubscript->setValue(v.textSubscript);
        ui.textPhase->setValue(v.textPhase);
        ui.italicizePhase->setChecked(options->ItalicPhase);
        ui.arrowWidth->setValue(v.arrowWidth);
        // TextsOnly, which comes from any stored value outside 0..3, matches none of the four
        // comparisons.
        const CvArrowStyle style = options->arrowStyle();
        ui.singleHarpoons->setChecked(style == CvArrowStyle::SingleHarpoons);
        ui.singleArrows->setChecked(style == CvArrowStyle::SingleArrows);
        ui.doubleHarpoons->setChecked(style == CvArrowStyle::DoubleHarpoons);
        ui.doubleArrows->setChecked(style == CvArrowStyle::DoubleArrows);
    }
    updating = true;
}

void CvOptionEntryDlg::needUpdate()
{
    // Each change rewrites every slider-backed field, not only the one that was moved, so a factor
    // stored as 0.505 becomes 0.5 after any edit in the dialog.
    if (updating && options) {
        CvSliderValues v;
        v.levelArrows = ui.levelArrows->value();
        v.levelSuper = ui.levelSuper->value();
        v.levelSubscript = ui.levelSubscript->value();
        v.levelPhase = ui.levelPhase->value();
        v.textArrows = ui.textArrows->value();
        v.textSuper = ui.textSuper->value();
        v.textSubscript = ui.textSubscript->value();
        v.textPhase = ui.textPhase->value();
        v.arrowWidth = ui.arrowWidth->value();
        applySliderValues(v, *options);
        options->ItalicPhase = ui.italicizePhase->isChecked();
        // With no button checked, EquilibriumArrow keeps its stored number, so a TextsOnly value
        // survives edits to the other controls.
        if (ui.singleHarpoons->isChecked())
            options->setArrowStyle(CvArrowStyle::SingleHarpoons);
        else if (ui.singleArrows->isChecked())
            options->setArrowStyle(CvArrowStyle::SingleArrows);
        else if (ui.doubleHarpoons->isChecked())
            options->setArrowStyle(CvArrowStyle::DoubleHarpoons);
        else if (ui.doubleArrows->isChecked())
            options->setArrowStyle(CvArrowStyle::DoubleArrows);
    }
    // update() schedules paintEvent, which redraws the preview from the record that was just
    // written.
    update();
}

void CvOptionEntryDlg::resetOptions()
{
    // setDefaultOptions keeps the two standard-font flags; updateWidgets then shows the defaults
    // without writing them back.
    if (options)
        options->setDefaultOptions();
    updateWidgets();
    update();
}

void CvOptionEntryDlg::setAsDefault()
{
    if (!options)
        return;
    if (options->saveOptions(defaultGroup)) {
        beep();
        return;
    }
    // The message names the file of a default-constructed QSettings, the store that saveOptions is
    // expected to write.
    const QString path = QSettings().fileName();
    QMessageBox::warning(this, QStringLiteral("Molvane"),
                         cannotWriteFileMessage(path, writeFailureReason(path)));
}

void paintChemistryPreview(QPainter *painter, const CvOptions &options, int x, int y)
{
    // A copy, so the preview's fixed font never reaches the caller's record.
    CvOptions sample = options;
    sample.Font.setFamily(QStringLiteral("Times New Roman"));
    sample.Font.setPointSize(16);
    RyChemText text;
    text.setElementMode(CvElementMode::Text);
    text.setText(QStringLiteral("co32-(aq)<>{238,92}U=\"ABOVE\",\"BELOW\">"), &sample);
    text.draw(painter, x, y, &sample);
}

void CvOptionEntryDlg::paintEvent(QPaintEvent *)
{
    // With no record there is nothing to preview, and no painter is opened.
    if (!options)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The sample's baseline starts 10 units right of and 40 below the dialog's top-left corner.
    paintChemistryPreview(&painter, *options, 10, 40);
}
