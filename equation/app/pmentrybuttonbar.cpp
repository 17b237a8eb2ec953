#include "pmentrybuttonbar.h"

#include "pelmirwidget.h"
#include "pmoptions.h"
#include "ryfonts.h"
#include "rynumbers.h"
#include "ryresources.h"
#include "ryscreen.h"
#include "ryviewzoom.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QSettings>
#include <QShortcut>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

// The bars' own icons live in this library, the font bar's in the framework; Q_INIT_RESOURCE
// must stand outside any namespace.
static void registerEntryBarIcons()
{
    Q_INIT_RESOURCE(entrybars);
    initFrameworkResources();
}

namespace {

constexpr int barHeight = 35;
constexpr int controlHeight = 26;
constexpr double largestEntryPoints = 1000;
constexpr double smallestEntryPoints = 1;

bool usableRunSize(double points)
{
    return std::isfinite(points) && points >= smallestEntryPoints && points <= largestEntryPoints;
}

} // namespace

PmEntryButtonBar::PmEntryButtonBar(QWidget *parent) : RyFontBar(parent)
{
    registerEntryBarIcons();
    ui.setupUi(this);
    setFontControls(ui.FontName, ui.FontSize, ui.FontColor);
    shownAlignEquals = ui.alignEquals->isChecked();
    shownColumnVector = ui.columnVector->isChecked();
    // Shown only while the attached options ask for a standard font.
    ui.resetToStandard->setVisible(false);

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
    connect(ui.Bold, &QAbstractButton::clicked, this,
            qOverload<bool>(&PmEntryButtonBar::slotFontBold));
    connect(ui.Italic, &QAbstractButton::clicked, this,
            qOverload<bool>(&PmEntryButtonBar::slotFontItalic));
    connect(ui.autoequate, &QAbstractButton::clicked, this, &PmEntryButtonBar::autoequate);
    connect(ui.Equation, &QAbstractButton::clicked, this, &PmEntryButtonBar::slotFontUnderline);
    connect(ui.StrikeOut, &QAbstractButton::clicked, this, &PmEntryButtonBar::slotFontStrikeOut);
    connect(ui.justifyLeft, &QAbstractButton::clicked, this, &PmEntryButtonBar::slotjustifyLeft);
    connect(ui.justifyCentre, &QAbstractButton::clicked, this,
            &PmEntryButtonBar::slotjustifyCenter);
    connect(ui.justifyRight, &QAbstractButton::clicked, this, &PmEntryButtonBar::slotjustifyRight);
    connect(ui.alignEquals, &QAbstractButton::clicked, this, &PmEntryButtonBar::slotalignEquals);
    connect(ui.Increase, &QAbstractButton::clicked, this, &PmEntryButtonBar::increaseFont);
    connect(ui.Decrease, &QAbstractButton::clicked, this, &PmEntryButtonBar::decreaseFont);

    connectFontControls(this, &PmEntryButtonBar::fontFamily, &PmEntryButtonBar::fontSize,
                        &PmEntryButtonBar::fontColor);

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

    buildMenus();
    separator = QLatin1Char('&');

    connect(ui.resetToStandard, &QAbstractButton::clicked, this,
            &PmEntryButtonBar::resetToStandard);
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
    // The box shows a family it does not list (one the system substitutes) as one it lists, so
    // it never holds the entry's font and would search all its families again at every key.
    // The same font given to the box as it was left gives the same box: it is not given again.
    if (current != fontGiven || ui.FontName->currentFont() != fontBoxHeld) {
        ui.FontName->setCurrentFont(current);
        fontGiven = current;
        fontBoxHeld = ui.FontName->currentFont();
    }
    // The size before the zoom, exactly as set: 16.5 pt at zoom 1.5 shows "11".
    ui.FontSize->setEditText(formatNumber(current.pointSizeF() / zoom));
    ui.Bold->setChecked(current.bold());
    ui.Italic->setChecked(current.italic());
    ui.Equation->setChecked(current.underline());
    ui.StrikeOut->setChecked(current.strikeOut());
    ui.FontColor->setColor(textEdit->textColor());
    ui.Equation->setEnabled(!ui.autoequate->isChecked());
    if (options) {
        shownAlignEquals = options->AlignEquals;
        shownColumnVector = options->DetectColumnVectors;
        ui.alignEquals->setChecked(shownAlignEquals);
        ui.columnVector->setChecked(shownColumnVector);
        ui.resetToStandard->setVisible(options->useStandardFont);
    }
    updating = false;
}

void PmEntryButtonBar::setupForConnection(int type)
{
    setupFontControls(type);
}

void PmEntryButtonBar::resetToStandard()
{
    // Without an options record there is no standard to apply.
    if (!options || !textEdit)
        return;
    if (options->useStandardFont) {
        textEdit->selectAll();
        textEdit->setFontFamily(entryFont.family());
    }
    if (options->useStandardFontSize)
        textEdit->setFontPointSize(entryFont.pointSizeF());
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

void PmEntryButtonBar::slotFontStrikeOut(bool on)
{
    if (updating || !textEdit)
        return;
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    textEdit->mergeCurrentCharFormat(format);
    afterFormatChange();
}

void PmEntryButtonBar::slotjustifyLeft()
{
    if (updating || !textEdit)
        return;
    textEdit->setAlignment(Qt::AlignLeft);
    afterFormatChange();
}

void PmEntryButtonBar::slotjustifyCenter()
{
    if (updating || !textEdit)
        return;
    textEdit->setAlignment(Qt::AlignHCenter);
    afterFormatChange();
}

void PmEntryButtonBar::slotjustifyRight()
{
    if (updating || !textEdit)
        return;
    textEdit->setAlignment(Qt::AlignRight);
    afterFormatChange();
}

void PmEntryButtonBar::fontFamily()
{
    if (updating || !textEdit)
        return;
    textEdit->setFontFamily(chosenFamily());
    afterFormatChange();
}

void PmEntryButtonBar::fontColor()
{
    if (updating || !textEdit)
        return;
    textEdit->setTextColor(ui.FontColor->color());
    afterFormatChange();
}

void PmEntryButtonBar::fontSize()
{
    const std::optional<double> points = sizeBoxPoints();
    if (updating || !points || !textEdit)
        return;
    // Unrounded, so that the box shows again what was typed (11 at zoom 1.5 is 16.5 pt).
    textEdit->setFontPointSize(*points * zoom);
    textEdit->viewport()->update();
    returnFocus(textEdit);
    report(true);
}

void PmEntryButtonBar::increaseFont()
{
    if (stepSize(SizeStep::Larger))
        report(true);
}

void PmEntryButtonBar::decreaseFont()
{
    if (stepSize(SizeStep::Smaller))
        report(true);
}

void PmEntryButtonBar::slotalignEquals(bool on)
{
    if (!options) {
        // Nothing to store it in: the button shows the state it had before.
        ui.alignEquals->setChecked(shownAlignEquals);
        return;
    }
    options->AlignEquals = on;
    shownAlignEquals = options->AlignEquals;
    ui.alignEquals->setChecked(shownAlignEquals);
    report(true);
}

void PmEntryButtonBar::detectColumnVectors(bool on)
{
    if (!options) {
        ui.columnVector->setChecked(shownColumnVector);
        return;
    }
    options->DetectColumnVectors = on;
    shownColumnVector = options->DetectColumnVectors;
    ui.columnVector->setChecked(shownColumnVector);
    report(true);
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
    // An empty entry still holds the paragraph format of its form (13 pt), which comes back
    // whenever the cursor is placed; the paragraph takes the entry font, so that typing after a
    // click starts in it too. Nothing the user wrote changes, so nothing is reported.
    // It is no edit of the user's either: with no history it is kept out of the undo stack,
    // otherwise it goes with the last step (a Clear undone brings the text back in its format).
    QTextDocument *document = textEdit->document();
    if (document->isEmpty()) {
        const QSignalBlocker quiet(textEdit);
        QTextCharFormat format;
        format.setFontFamily(entryFont.family());
        format.setFontPointSize(entryFont.pointSizeF());
        QTextCursor cursor(document);
        const bool history = document->isUndoAvailable() || document->isRedoAvailable();
        if (history)
            cursor.joinPreviousEditBlock();
        else
            document->setUndoRedoEnabled(false);
        cursor.mergeBlockCharFormat(format);
        if (history)
            cursor.endEditBlock();
        else
            document->setUndoRedoEnabled(true);
    }
}

void PmEntryButtonBar::loadDefaultFont(const QString &group)
{
    zoom = readViewZoom();
    QFont fallback = defaultFont();
    fallback.setFamily(QStringLiteral("Cambria"));

    QSettings settings;
    settings.beginGroup(group);
    const QVariant storedFont = settings.value(QStringLiteral("Font"));
    entryFont = storedFont.canConvert<QFont>() ? usableFont(storedFont.value<QFont>()) : fallback;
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

void PmEntryButtonBar::setFormattedText(const QString &text, const QVector<PmFontRun> &runs)
{
    if (!textEdit)
        return;
    const QString sheet = entryStyleSheet();
    QTextEdit scratch;
    scratch.setStyleSheet(sheet);
    scratch.setFontFamily(entryFont.family());
    scratch.setFontPointSize(entryFont.pointSizeF());
    scratch.document()->setDefaultFont(entryFont);
    scratch.document()->setDefaultStyleSheet(sheet);
    // An object character names an object that a plain text cannot hold; in HTML it takes the
    // rest of the text with it. It stands as a replacement character, keeping the runs' places.
    QString plain = text;
    plain.replace(QChar::ObjectReplacementCharacter, QChar::ReplacementCharacter);
    scratch.setPlainText(plain);

    // The runs' formats in one edit, without undo steps, by a cursor of the document's own:
    // each move of a cursor outside an edit splits its whole paragraph into script runs anew,
    // so an import of many runs took time in the square of their number.
    const qint64 end = text.size();
    QTextDocument *document = scratch.document();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const PmFontRun &run : runs) {
        // Runs come from the clipboard: one outside the text or without characters says nothing.
        if (run.start < 0 || run.start >= end || run.length <= 0)
            continue;
        cursor.setPosition(run.start);
        const qint64 runEnd = std::min(end, qint64(run.start) + run.length);
        cursor.setPosition(int(runEnd), QTextCursor::KeepAnchor);
        // Only family, size and colour: the run's weight, slant and underline are not taken over.
        QTextCharFormat format;
        if (!run.font.family().isEmpty())
            format.setFontFamily(entryFamilyName(run.font.family()));
        if (usableRunSize(run.font.pointSizeF()))
            format.setFontPointSize(run.font.pointSizeF());
        if (run.color.isValid())
            format.setForeground(run.color);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();

    // Removed first: an empty text's HTML inserts nothing and would leave the old text standing.
    QTextCursor whole(textEdit->document());
    whole.beginEditBlock();
    whole.select(QTextCursor::Document);
    whole.removeSelectedText();
    whole.insertHtml(scratch.toHtml());
    whole.endEditBlock();
}
