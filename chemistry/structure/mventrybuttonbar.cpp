/*
 * The bar edits the label font and colour held in the options record it is given, and emits
 * needUpdate with the entry text after each such change or text edit. updateToolbar copies the
 * options into the controls while updating is set, so the change signals those controls fire reach
 * slots that return at once instead of writing back. Each user slot writes one property into the
 * options and calls report, which returns focus to the entry line and emits. connectControls
 * connects only what is set when it runs, so the entry line and clearButton must be set first.
 */
#include "mventrybuttonbar.h"

#include "mvbartext.h"
#include "mvoptionentrydlg.h"
#include "mvoptions.h"
#include "rybeep.h"
#include "ryfonts.h"
#include "rylineedit.h"
#include "rymainwindowcommands.h"
#include "rynumbers.h"
#include "ryresources.h"

#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QSettings>
#include <QShortcut>

#include <optional>

MvEntryButtonBar::MvEntryButtonBar(QWidget *parent) : QWidget(parent)
{
    // The font bar's icons live in the framework's resources.
    initFrameworkResources();
    ui.setupUi(this);
    // The layout places these controls by their widget rectangles rather than by the style's
    // layout item rectangles.
    for (QWidget *w : {static_cast<QWidget *>(ui.FontName), static_cast<QWidget *>(ui.FontSize),
                       static_cast<QWidget *>(ui.FontColor), static_cast<QWidget *>(ui.Bold),
                       static_cast<QWidget *>(ui.Italic), static_cast<QWidget *>(ui.Increase),
                       static_cast<QWidget *>(ui.Decrease), static_cast<QWidget *>(ui.setAsDefault),
                       static_cast<QWidget *>(ui.options)})
        w->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    ui.setAsDefault->raise();
}

void MvEntryButtonBar::setLineEdit(RyLineEdit *edit)
{
    lineEdit = edit;
}

void MvEntryButtonBar::connectControls()
{
    connect(ui.Bold, &QPushButton::clicked, this, qOverload<bool>(&MvEntryButtonBar::slotFontBold));
    connect(ui.Italic, &QPushButton::clicked, this,
            qOverload<bool>(&MvEntryButtonBar::slotFontItalic));
    connect(ui.Increase, &QPushButton::clicked, this, &MvEntryButtonBar::increaseFont);
    connect(ui.Decrease, &QPushButton::clicked, this, &MvEntryButtonBar::decreaseFont);
    connect(ui.FontName, &QFontComboBox::currentFontChanged, this,
            qOverload<>(&MvEntryButtonBar::fontFamily));
    connect(ui.FontColor, &RyColorButton::colorChange, this,
            qOverload<>(&MvEntryButtonBar::fontColor));
    // Both a picked index and typed text run fontSize, which ignores text that does not yet read
    // as a size.
    connect(ui.FontSize, qOverload<int>(&QComboBox::currentIndexChanged), this,
            qOverload<>(&MvEntryButtonBar::fontSize));
    connect(ui.FontSize, &QComboBox::editTextChanged, this,
            qOverload<>(&MvEntryButtonBar::fontSize));
    if (lineEdit) {
        connect(lineEdit, &QLineEdit::cursorPositionChanged, this,
                &MvEntryButtonBar::updateToolbar);
        connect(lineEdit, &QLineEdit::selectionChanged, this, &MvEntryButtonBar::updateToolbar);
        connect(lineEdit, &QLineEdit::textChanged, this, &MvEntryButtonBar::textChanged);
        // With a window context the shortcut fires anywhere in the entry line's window, and it
        // runs the argument-less slot, which applies the Bold button's current checked state.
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
    // needUpdate always carries true, and an empty text when no entry line is set.
    emit needUpdate(lineEdit ? lineEdit->text() : QString(), true);
}

void MvEntryButtonBar::report()
{
    // While the user types a size the box keeps the focus, or the next digit would land in the
    // formula.
    const QWidget *focus = QApplication::focusWidget();
    // isAncestorOf covers the combo box's own editor, which holds the focus while a size is typed.
    const bool typingSize = focus && (focus == ui.FontSize || ui.FontSize->isAncestorOf(focus));
    if (lineEdit && !typingSize)
        lineEdit->setFocus();
    emitNeedUpdate();
}

void MvEntryButtonBar::updateToolbar()
{
    // The control setters below emit their change signals at once, so the flag must be set before
    // them and cleared only after.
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
    // Each font slot checks updating and options first: a control filled by updateToolbar, or a
    // bar with no drawing, must not write to the options.
    if (updating || !options)
        return;
    // Documents keep the Windows family name, not the face installed in its place.
    options->Font.setFamily(entryFamilyName(ui.FontName->currentFont().family()));
    report();
}

void MvEntryButtonBar::fontSize()
{
    if (updating || !options)
        return;
    // Half-typed or unreadable sizes are ignored until they read as a size.
    const std::optional<double> points = sizeTextPoints(ui.FontSize->currentText());
    if (!points)
        return;
    // The options keep whole points, so a typed fractional size is rounded before it is stored;
    // setAsDefault keeps it unrounded.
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

void MvEntryButtonBar::slotFontUnderline(bool) {}
void MvEntryButtonBar::slotFontStrikeOut(bool) {}
void MvEntryButtonBar::slotjustifyLeft() {}
void MvEntryButtonBar::slotjustifyCenter() {}
void MvEntryButtonBar::slotjustifyRight() {}
void MvEntryButtonBar::autoequate(bool) {}

void MvEntryButtonBar::stepFontSize(double points)
{
    // Setting the edit text fires editTextChanged, so fontSize stores the stepped size in the
    // options before needUpdate goes out here.
    ui.FontSize->setEditText(formatNumber(points));
    emitNeedUpdate();
}

void MvEntryButtonBar::increaseFont()
{
    // A size box that does not read as a size leaves the step undone.
    const std::optional<double> size = sizeTextPoints(ui.FontSize->currentText());
    if (size)
        stepFontSize(increasedFontSize(*size));
}

void MvEntryButtonBar::decreaseFont()
{
    const std::optional<double> size = sizeTextPoints(ui.FontSize->currentText());
    if (size)
        stepFontSize(decreasedFontSize(*size));
}

void MvEntryButtonBar::textChanged()
{
    emitNeedUpdate();
}

void MvEntryButtonBar::clearTextEdit()
{
    if (lineEdit) {
        lineEdit->clear();
        lineEdit->setFocus();
    }
    updateToolbar();
}

void MvEntryButtonBar::setAsDefault()
{
    if (!options)
        return;
    // The family is stored under its entry name, as fontFamily stores it, and the font is built
    // from the controls rather than from the options.
    QFont font(entryFamilyName(ui.FontName->currentFont().family()));
    // Unrounded, as typed; a size that does not read keeps the drawing's.
    const std::optional<double> points = sizeTextPoints(ui.FontSize->currentText());
    font.setPointSizeF(points ? *points : options->Font.pointSizeF());
    font.setBold(ui.Bold->isChecked());
    font.setItalic(ui.Italic->isChecked());
    options->Font = font;
    options->FontColor = ui.FontColor->color();

    // QSettings with no arguments uses the application's organisation and name; sync writes now so
    // that status can report a failed write.
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("Font"), options->Font);
    settings.setValue(QStringLiteral("FontColor"), options->FontColor);
    settings.endGroup();
    settings.sync();
    // A beep confirms the write; on failure a warning names the settings file and the reason.
    if (settings.status() == QSettings::NoError) {
        beep();
        return;
    }
    const QString path = settings.fileName();
    QMessageBox::warning(this, QStringLiteral("Molvane"),
                         cannotWriteFileMessage(path, writeFailureReason(path)));
}

void MvEntryButtonBar::setupForConnection(int type)
{
    // Copying the current font keeps its other attributes, so only the family becomes Cambria.
    QFont cambria = ui.FontName->currentFont();
    cambria.setFamily(QStringLiteral("Cambria"));
#if QT_VERSION >= QT_VERSION_CHECK(5, 13, 0)
    // The box keeps its face in the family list too, which fonts match before the family.
    cambria.setFamilies({QStringLiteral("Cambria")});
#endif
    // Size and colour are enabled again on every call, so a type after 6 does not leave them
    // locked.
    ui.FontSize->setEnabled(true);
    ui.FontColor->setEnabled(true);
    // Type 0 frees the family, 1 and 2 fix it to Cambria, and 6 also locks size and colour; any
    // other type leaves the family box as it was.
    switch (type) {
    case 0:
        ui.FontName->setEnabled(true);
        break;
    case 1:
    case 2:
        ui.FontName->setCurrentFont(cambria);
        ui.FontName->setEnabled(false);
        break;
    case 6:
        ui.FontName->setCurrentFont(cambria);
        ui.FontName->setEnabled(false);
        ui.FontSize->setEnabled(false);
        ui.FontColor->setEnabled(false);
        break;
    default:
        break;
    }
}

void MvEntryButtonBar::editOptions()
{
    if (!options)
        return;
    // The dialog edits a copy, so a cancelled dialog leaves the options untouched; the bar is
    // still refreshed and needUpdate emitted either way.
    MvOptions copy = *options;
    mvoptionentrydlg dialog(&copy, nullptr);
    if (dialog.exec() == QDialog::Accepted)
        *options = copy;
    updateToolbar();
    emitNeedUpdate();
}
