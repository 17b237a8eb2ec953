/*
 * Builds the font bar and wires its controls, the entry line's signals, the bold/italic shortcuts
 * and the Clear button to slots. These slots write font family, size, bold, italic or colour into
 * the options record and then emit needUpdate with the entry text. updateToolbar fills the
 * controls with updating set, so the change slots this triggers return early instead of writing
 * back. setLineEdit and clearButton must be set before connectControls, which skips whatever is
 * null.
 */
#include "mventrybuttonbar.h"

#include "mvoptionentrydlg.h"
#include "mvoptions.h"
#include "rybeep.h"
#include "rylineedit.h"
#include "rymainwindowcommands.h"
#include "rynumbers.h"
#include "ryresources.h"

#include <QKeySequence>
#include <QMessageBox>
#include <QSettings>
#include <QShortcut>

#include <optional>

MvEntryButtonBar::MvEntryButtonBar(QWidget *parent) : RyFontBar(parent)
{
    // The font bar's icons live in the framework's resources.
    initFrameworkResources();
    ui.setupUi(this);
    setFontControls(ui.FontName, ui.FontSize, ui.FontColor);
    for (QWidget *w : {static_cast<QWidget *>(ui.FontName), static_cast<QWidget *>(ui.FontSize),
                       static_cast<QWidget *>(ui.FontColor), static_cast<QWidget *>(ui.Bold),
                       static_cast<QWidget *>(ui.Italic), static_cast<QWidget *>(ui.Increase),
                       static_cast<QWidget *>(ui.Decrease), static_cast<QWidget *>(ui.setAsDefault),
                       static_cast<QWidget *>(ui.options)})
        w->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    // Lifts the button above overlapping sibling widgets.
    ui.setAsDefault->raise();
}

void MvEntryButtonBar::setLineEdit(RyLineEdit *edit)
{
    lineEdit = edit;
}

void MvEntryButtonBar::connectControls()
{
    // The bool overload matches clicked(bool); the shortcuts below use the overload without
    // arguments.
    connect(ui.Bold, &QPushButton::clicked, this, qOverload<bool>(&MvEntryButtonBar::slotFontBold));
    connect(ui.Italic, &QPushButton::clicked, this,
            qOverload<bool>(&MvEntryButtonBar::slotFontItalic));
    connect(ui.Increase, &QPushButton::clicked, this, &MvEntryButtonBar::increaseFont);
    connect(ui.Decrease, &QPushButton::clicked, this, &MvEntryButtonBar::decreaseFont);
    connectFontControls(this, &MvEntryButtonBar::fontFamily, &MvEntryButtonBar::fontSize,
                        &MvEntryButtonBar::fontColor);
    if (lineEdit) {
        connect(lineEdit, &QLineEdit::cursorPositionChanged, this,
                &MvEntryButtonBar::updateToolbar);
        connect(lineEdit, &QLineEdit::selectionChanged, this, &MvEntryButtonBar::updateToolbar);
        connect(lineEdit, &QLineEdit::textChanged, this, &MvEntryButtonBar::textChanged);
        boldShortcut = new QShortcut(QKeySequence::Bold, lineEdit);
        boldShortcut->setContext(Qt::WindowShortcut);
        connect(boldShortcut, &QShortcut::activated, this,
                qOverload<>(&MvEntryButtonBar::slotFontBold));
        italicShortcut = new QShortcut(QKeySequence::Italic, lineEdit);
        italicShortcut->setContext(Qt::WindowShortcut);
        connect(italicShortcut, &QShortcut::activated, this,
                qOverload<>(&MvEntryButtonBar::slotFontItalic));
    }
    if (clearButton)
        connect(clearButton, &QPushButton::clicked, this, &MvEntryButtonBar::clearTextEdit);
    connect(ui.options, &QPushButton::clicked, this, &MvEntryButtonBar::editOptions);
    connect(ui.setAsDefault, &QPushButton::clicked, this, &MvEntryButtonBar::setAsDefault);
    // Replaces whatever icon and tooltip the form gave the options button.
    ui.options->setIcon(QIcon(QStringLiteral(":/ToolButtons/optionsEquation.png")));
    ui.options->setToolTip(tr("Edit Equation Options"));
}

void MvEntryButtonBar::loadSettings(const QString &group)
{
    settingsGroup = group;
}

MvOptions *MvEntryButtonBar::setOptions(MvOptions *record)
{
    options = record;
    return options;
}

void MvEntryButtonBar::focusLineEdit()
{
    if (lineEdit)
        lineEdit->setFocus();
    updateToolbar();
}

void MvEntryButtonBar::emitNeedUpdate()
{
    // A missing entry line sends an empty text; the flag is always true.
    emit needUpdate(lineEdit ? lineEdit->text() : QString(), true);
}

void MvEntryButtonBar::report()
{
    returnFocus(lineEdit);
    emitNeedUpdate();
}

void MvEntryButtonBar::updateToolbar()
{
    // Set for the whole fill so that every control's change signal is ignored.
    updating = true;
    if (options) {
        ui.FontName->setCurrentFont(QFont(options->Font.family()));
        ui.FontSize->setEditText(formatNumber(options->Font.pointSize()));
        ui.Bold->setChecked(options->Font.bold());
        ui.Italic->setChecked(options->Font.italic());
        ui.FontColor->setColor(options->FontColor);
    }
    updating = false;
}

void MvEntryButtonBar::fontFamily()
{
    if (updating || !options)
        return;
    // Documents keep the Windows family name, not the face installed in its place.
    options->Font.setFamily(chosenFamily());
    report();
}

void MvEntryButtonBar::fontSize()
{
    if (updating || !options)
        return;
    // Half-typed or unreadable sizes are ignored until they read as a size.
    const std::optional<double> points = sizeBoxPoints();
    if (!points)
        return;
    // The record keeps whole points, rounded with roundHalfUp; setAsDefault keeps the unrounded
    // value.
    options->Font.setPointSize(roundHalfUp(*points));
    report();
}

void MvEntryButtonBar::fontColor()
{
    if (updating || !options)
        return;
    options->FontColor = ui.FontColor->color();
    report();
}

void MvEntryButtonBar::slotFontBold(bool)
{
    slotFontBold();
}

void MvEntryButtonBar::slotFontBold()
{
    if (updating || !options)
        return;
    options->Font.setBold(ui.Bold->isChecked());
    report();
}

void MvEntryButtonBar::slotFontItalic(bool)
{
    slotFontItalic();
}

void MvEntryButtonBar::slotFontItalic()
{
    if (updating || !options)
        return;
    options->Font.setItalic(ui.Italic->isChecked());
    report();
}

// Accepts the toggle and does nothing.
void MvEntryButtonBar::autoequate(bool) {}

void MvEntryButtonBar::increaseFont()
{
    // Emits only when stepSize reports a change; unlike the other controls, the focus is not
    // handed back.
    if (stepSize(SizeStep::Larger))
        emitNeedUpdate();
}

void MvEntryButtonBar::decreaseFont()
{
    if (stepSize(SizeStep::Smaller))
        emitNeedUpdate();
}

void MvEntryButtonBar::textChanged()
{
    // Fires on every edit, clearing included, so the drawing follows the entry line as it is
    // typed.
    emitNeedUpdate();
}

void MvEntryButtonBar::clearTextEdit()
{
    if (lineEdit) {
        // Clearing a non-empty line emits textChanged, which already sends needUpdate.
        lineEdit->clear();
        lineEdit->setFocus();
    }
    updateToolbar();
}

void MvEntryButtonBar::setAsDefault()
{
    if (!options)
        return;
    QFont font(chosenFamily());
    // Unrounded, as typed; a size that does not read keeps the drawing's.
    const std::optional<double> points = sizeBoxPoints();
    font.setPointSizeF(points ? *points : options->Font.pointSizeF());
    font.setBold(ui.Bold->isChecked());
    font.setItalic(ui.Italic->isChecked());
    // The drawing's record also takes the chosen font, but no needUpdate is emitted here.
    options->Font = font;
    options->FontColor = ui.FontColor->color();

    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("Font"), options->Font);
    settings.setValue(QStringLiteral("FontColor"), options->FontColor);
    settings.endGroup();
    // sync forces the write, so status reports a failure now. A beep means success; otherwise a
    // warning names the settings file.
    settings.sync();
    if (settings.status() == QSettings::NoError) {
        beep();
        return;
    }
    const QString path = settings.fileName();
    QMessageBox::warning(this, QStringLiteral("Molvane"),
                         cannotWriteFileMessage(path, writeFailureReason(path)));
}

void MvEntryButtonBar::setupForConnection(RyConnectTarget type)
{
    setupFontControls(type);
}

void MvEntryButtonBar::editOptions()
{
    if (!options)
        return;
    // The dialog edits a copy, so Cancel leaves the record untouched; the toolbar and drawing
    // refresh either way.
    MvOptions copy = *options;
    mvoptionentrydlg dialog(&copy, nullptr);
    if (dialog.exec() == QDialog::Accepted)
        *options = copy;
    updateToolbar();
    emitNeedUpdate();
}
