#include "pmentrybuttonbar.h"

#include "pelmirwidget.h"
#include "pmoptions.h"
#include "rynumbers.h"
#include "ryscreen.h"
#include "ryviewzoom.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QSettings>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

constexpr int barHeight = 35;
constexpr int controlHeight = 26;
constexpr double largestEntryPoints = 1000;

} // namespace

PmEntryButtonBar::PmEntryButtonBar(QWidget *parent) : QWidget(parent)
{
    ui.setupUi(this);

    // Layouts place the buttons by their own rectangles, not by the style's margins.
    ui.FontColor->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (button != ui.autoequate)
            button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    }

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(barHeight);
    setMaximumHeight(barHeight);

    ui.FontName->setMinimumHeight(controlHeight);
    ui.FontSize->setMinimumHeight(controlHeight);
    ui.autoequate->setMinimumHeight(controlHeight);
    ui.FontColor->setIconSize(QSize(35, controlHeight));
    ui.FontColor->setMinimumSize(35, controlHeight);
    for (QPushButton *button : {ui.Equation, ui.Bold, ui.Italic, ui.StrikeOut, ui.Increase,
                                ui.Decrease, ui.justifyLeft, ui.justifyCentre, ui.justifyRight,
                                ui.alignEquals}) {
        button->setIconSize(QSize(22, controlHeight));
        button->setMinimumSize(22, controlHeight);
    }
    ui.resetToStandard->setMinimumHeight(controlHeight);
    for (QPushButton *button : {ui.degrees, ui.columnVector, ui.options}) {
        button->setIconSize(QSize(30, controlHeight));
        button->setMinimumSize(22, controlHeight);
    }
}

void PmEntryButtonBar::connectControls()
{
    connect(ui.autoequate, &QAbstractButton::clicked, this, &PmEntryButtonBar::autoequate);

    if (textEdit) {
        connect(textEdit, &QTextEdit::cursorPositionChanged, this, &PmEntryButtonBar::updateToolbar);
        connect(textEdit, &QTextEdit::selectionChanged, this, &PmEntryButtonBar::updateToolbar);
        connect(textEdit, &QTextEdit::textChanged, this, &PmEntryButtonBar::textChanged);
        italicShortcut = new QShortcut(QKeySequence::Italic, textEdit);
        boldShortcut = new QShortcut(QKeySequence::Bold, textEdit);
        connect(boldShortcut, &QShortcut::activated, this,
                qOverload<>(&PmEntryButtonBar::slotFontBold));
        connect(italicShortcut, &QShortcut::activated, this,
                qOverload<>(&PmEntryButtonBar::slotFontItalic));
    }
    if (clearButton)
        connect(clearButton, &QAbstractButton::clicked, this, &PmEntryButtonBar::clearTextEdit);
    // A click on "Auto" reports once more, as a change of the text.
    connect(ui.autoequate, &QAbstractButton::clicked, this, &PmEntryButtonBar::textChanged);
}

void PmEntryButtonBar::focusEntry()
{
    if (textEdit)
        textEdit->setFocus();
    updateToolbar();
}

void PmEntryButtonBar::setTabStopWidth(int width)
{
    if (textEdit)
        textEdit->setTabStopDistance(width);
}

PelmirMode PmEntryButtonBar::currentMode() const
{
    return ui.autoequate->isChecked() ? PelmirAutoEquate : PelmirEquationText;
}

void PmEntryButtonBar::report(bool clearFirst)
{
    if (!textEdit)
        return;
    const PelmirMode mode = currentMode();
    const QString plain = textEdit->toPlainText();
    const QString html = textEdit->toHtml();
    emit needUpdate(html, plain, mode, clearFirst);
}

void PmEntryButtonBar::afterFormatChange()
{
    textEdit->viewport()->update();
    textEdit->setFocus();
    report(true);
}

void PmEntryButtonBar::updateToolbar()
{
    if (!textEdit)
        return;
    updating = true;
    const QFont current = textEdit->currentFont();
    ui.FontName->setCurrentFont(current);
    ui.FontSize->setEditText(formatNumber(std::floor(current.pointSize() / zoom)));
    ui.Bold->setChecked(current.bold());
    ui.Italic->setChecked(current.italic());
    ui.Equation->setChecked(current.underline());
    ui.StrikeOut->setChecked(current.strikeOut());
    ui.FontColor->setColor(textEdit->textColor());
    ui.Equation->setEnabled(!ui.autoequate->isChecked());
    if (options) {
        ui.alignEquals->setChecked(options->AlignEquals);
        ui.columnVector->setChecked(options->DetectColumnVectors);
        ui.resetToStandard->setVisible(options->useStandardFont);
    }
    updating = false;
}

void PmEntryButtonBar::setupForConnection(int type)
{
    QFont cambria = ui.FontName->currentFont();
    cambria.setFamily(QStringLiteral("Cambria"));
    ui.FontSize->setEnabled(true);
    ui.FontColor->setEnabled(true);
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

void PmEntryButtonBar::slotFontItalic(bool on)
{
    if (updating || !textEdit)
        return;
    textEdit->setFontItalic(on);
    afterFormatChange();
}

void PmEntryButtonBar::slotFontItalic()
{
    slotFontItalic(true);
}

void PmEntryButtonBar::slotFontBold(bool on)
{
    if (updating || !textEdit)
        return;
    textEdit->setFontWeight(on ? QFont::Bold : QFont::Normal);
    afterFormatChange();
}

void PmEntryButtonBar::slotFontBold()
{
    slotFontBold(true);
}

void PmEntryButtonBar::slotFontUnderline(bool on)
{
    if (updating || !textEdit)
        return;
    textEdit->setFontUnderline(on);
    afterFormatChange();
}

void PmEntryButtonBar::autoequate(bool on)
{
    ui.Equation->setEnabled(!on);
    if (textEdit && !textEdit->textCursor().hasSelection())
        textEdit->selectAll();
    // AutoEquate finds the equations itself: the marking comes off (by default the whole text).
    slotFontUnderline(!on);
    emit fontAutoequate(on);
    report(on);
}

void PmEntryButtonBar::textChanged()
{
    if (textEdit && textEdit->toPlainText().isEmpty()) {
        // New typing in an emptied entry starts unmarked.
        textEdit->selectAll();
        textEdit->setFontUnderline(false);
    }
    report(true);
}

void PmEntryButtonBar::clearTextEdit()
{
    if (!textEdit)
        return;
    QTextCursor cursor(textEdit->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    textEdit->setFocus();
    applyEntryFont();
    updateToolbar();
}

QString PmEntryButtonBar::entryStyleSheet() const
{
    return QStringLiteral("font: ") + formatNumber(entryFont.pointSizeF()) + QStringLiteral("pt \"")
           + entryFont.family() + QStringLiteral("\";");
}

void PmEntryButtonBar::applyEntryFont()
{
    if (!textEdit)
        return;
    const QString sheet = entryStyleSheet();
    textEdit->setStyleSheet(sheet);
    textEdit->setFontFamily(entryFont.family());
    textEdit->setFontPointSize(entryFont.pointSizeF());
    textEdit->setFont(entryFont);
    textEdit->document()->setDefaultFont(entryFont);
    textEdit->document()->setDefaultStyleSheet(sheet);
}

void PmEntryButtonBar::loadDefaultFont(const QString &group)
{
    zoom = readViewZoom();
    QFont fallback = defaultFont();
    fallback.setFamily(QStringLiteral("Cambria"));

    QSettings settings;
    settings.beginGroup(group);
    const QVariant storedFont = settings.value(QStringLiteral("Font"));
    entryFont = storedFont.canConvert<QFont>() ? storedFont.value<QFont>() : fallback;
    entryFont.setPointSizeF(std::floor(usableDocumentFontSize(entryFont.pointSizeF()) * zoom));
    const QColor storedColour(settings.value(QStringLiteral("FontColor"), QStringLiteral("black")).toString());
    entryColor = storedColour.isValid() ? storedColour : QColor(Qt::black);
    settings.endGroup();

    applyEntryFont();
    entryFontGroup = group;
}

void PmEntryButtonBar::setEntryFont(const QString &family, double size)
{
    entryFont = defaultFont();
    entryFont.setFamily(family);
    if (std::isfinite(size) && size > 0)
        entryFont.setPointSizeF(std::min(size * zoom, largestEntryPoints));
    applyEntryFont();
}
