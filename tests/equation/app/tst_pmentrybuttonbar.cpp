// The entry button bar over the text bar's edit: the entry font, "Auto", the change reports and
// the font controls per target.

#include "fontsizesteps.h"
#include "nestedtables.h"
#include "pmentrybars.h"
#include "pmentrytables.h"
#include "pmentrytextedit.h"
#include "pmoptions.h"
#include "testmain.h"
#include "testsupport.h"
#include "textsizes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

namespace {

// Moves one character at a time from the start of the document. After each move the cursor's
// charFormat is that of the character just passed, so for "ab" it checks 'a' and then 'b'. An
// empty document never enters the loop and gives true.
bool wholeTextUnderlined(QTextEdit *edit, bool underlined)
{
    QTextCursor cursor(edit->document());
    while (!cursor.atEnd()) {
        cursor.movePosition(QTextCursor::NextCharacter);
        if (cursor.charFormat().fontUnderline() != underlined)
            return false;
    }
    return true;
}

// Replaces the size box's text as a user retypes it: emptied first, then key by key.
void typeSize(PmEntryButtonBar &bar, const QString &text)
{
    // Select all and Backspace first empty the size box. keyClicks then sends one key per
    // character, so typing "1000" passes the box through "1", "10" and "100" on the way to "1000".
    QLineEdit *edit = bar.ui.FontSize->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Every report asks for a fresh typesetting and carries the entry as it now is.
bool reportsFresh(const QSignalSpy &reports, QTextEdit *edit)
{
    // A spy with no reports fails here, so every caller also proves that something was reported.
    if (reports.isEmpty())
        return false;
    for (const QList<QVariant> &report : reports) {
        // Index 3 of a report is the flag asking for fresh typesetting. The order is HTML at 0,
        // plain text at 1, mode at 2, flag at 3.
        if (!report.at(3).toBool())
            return false;
    }
    // Only the last report is compared with the edit's current HTML. Earlier reports may carry
    // states the entry passed through on the way.
    return reports.constLast().at(0).toString() == edit->toHtml();
}

// Each formatButtons row pairs a button name with the effect it must have. The "Equation" button's
// effect is underlining.
enum class Effect { Bold, Italic, StrikeOut, Underline, AlignLeft, AlignCentre, AlignRight };

// The ways a poster size reaches a long entry text, and what comes after it.
enum class PosterWay { Typed, Stepped, Listed, Undone, Redone, Opened, FamilyChosen, KeyTyped };

// The equation an entry's HTML carries is the text, every character of it in points.
bool equationWhole(const QString &html, const QString &text, double points)
{
    // Parses the HTML into a document of its own, then requires the same plain text as the given
    // text and that everyCharacterAt accepts the document at the given point size.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText() == text && everyCharacterAt(document, points);
}

} // namespace

// Declared as metatypes so that addColumn and QFETCH can carry these enums as row values.
Q_DECLARE_METATYPE(Effect)
Q_DECLARE_METATYPE(PosterWay)

class TestPmEntryButtonBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void form();
    void defaultEntryFont();
    void storedEntryFont();
    void setEntryFont_data();
    void setEntryFont();
    void autoOnAndOff();
    void emptiedTextStartsUnmarked();
    void toolbarMirrorsFormat();
    void setupForConnection();
    void clearRestoresEntryFont();
    void shortcutsAndTabs();
    void formatButtons_data();
    void formatButtons();
    void fontColour();
    void familyChoice_data();
    void familyChoice();
    void fontBoxFollowsTheCursor();
    void connectionSetsCambria();
    void sizeSteps_data();
    void sizeSteps();
    void typedSize_data();
    void typedSize();
    void posterSizeOnALongEquation_data();
    void posterSizeOnALongEquation();
    void pastedPixelSizesComeAsPoints_data();
    void pastedPixelSizesComeAsPoints();
    void deepTablesComeInFlat_data();
    void deepTablesComeInFlat();
    void deepElementsComeInShallow_data();
    void deepElementsComeInShallow();
    void tablesFoundAsQtFindsThem_data();
    void tablesFoundAsQtFindsThem();
    void optionToggles_data();
    void optionToggles();
    void resetToStandard_data();
    void resetToStandard();
    void shortcutsOnlySwitchOn();
};

void TestPmEntryButtonBar::initTestCase()
{
    // Registered so that spies can store the mode argument of needUpdate and the tests can read it
    // back with value<PelmirMode>().
    qRegisterMetaType<PelmirMode>();
    useProgramSettings(QStringLiteral("Pelmir 5"));
}

void TestPmEntryButtonBar::init()
{
    // storedEntryFont writes a zoom and a font, and these would otherwise reach the bars built in
    // later tests.
    QSettings().clear();
}

void TestPmEntryButtonBar::form()
{
    PmEntryBars bars;
    // The bar's height is fixed at 35 pixels, with its minimum and maximum equal. QVERIFY2 puts
    // the missing child's name in the failure message.
    QCOMPARE(bars.buttons.objectName(), QStringLiteral("PmEntryButtonBar"));
    QCOMPARE(bars.buttons.minimumHeight(), 35);
    QCOMPARE(bars.buttons.maximumHeight(), 35);
    for (const char *name : {"FontName", "FontSize", "FontColor", "autoequate", "Equation", "Bold",
                             "Italic", "StrikeOut", "Increase", "Decrease", "justifyLeft",
                             "justifyCentre", "justifyRight", "alignEquals", "resetToStandard",
                             "degrees", "symbols", "greekLetters", "UCGreekLetters",
                             "equationTools", "wizards", "equationNumbers", "grids",
                             "columnVector", "options"})
        QVERIFY2(bars.buttons.findChild<QWidget *>(QLatin1String(name)), name);
    QVERIFY(!bars.buttons.ui.autoequate->isChecked());
    QCOMPARE(bars.buttons.ui.autoequate->layoutDirection(), Qt::RightToLeft);
    QVERIFY(bars.buttons.ui.alignEquals->isChecked());
    QCOMPARE(bars.buttons.ui.Bold->focusPolicy(), Qt::NoFocus);
    // Only the push buttons are laid out by their widget rectangle. The Auto check box does not
    // set that attribute.
    QVERIFY(bars.buttons.ui.Bold->testAttribute(Qt::WA_LayoutUsesWidgetRect));
    QVERIFY(!bars.buttons.ui.autoequate->testAttribute(Qt::WA_LayoutUsesWidgetRect));
    QCOMPARE(bars.text.objectName(), QStringLiteral("PmEntryTextBar"));
    QCOMPARE(bars.text.clearButton()->text(), QStringLiteral("Clear"));
    QCOMPARE(bars.edit()->minimumHeight(), 95);
}

void TestPmEntryButtonBar::defaultEntryFont()
{
    PmEntryBars bars;
    // With settings cleared the entry font is 18 pt. The size box shows 12 for it, as
    // clearRestoresEntryFont checks, because the default zoom is 1.5: 12 × 1.5 = 18.
    QCOMPARE(bars.buttons.entryFont.family(), QStringLiteral("Cambria"));
    QCOMPARE(bars.buttons.entryFont.pointSizeF(), 18.0);
    // The edit's style sheet is the same string as entryStyleSheet(), and its document default
    // font is the same 18 pt.
    QCOMPARE(bars.buttons.entryStyleSheet(), QStringLiteral("font: 18pt \"Cambria\";"));
    QCOMPARE(bars.edit()->styleSheet(), bars.buttons.entryStyleSheet());
    QCOMPARE(bars.edit()->document()->defaultFont().pointSizeF(), 18.0);
    QCOMPARE(bars.buttons.entryColor, QColor(Qt::black));
    QCOMPARE(bars.buttons.entryFontGroup, QStringLiteral("Default Font"));
}

void TestPmEntryButtonBar::storedEntryFont()
{
    QSettings settings;
    settings.setValue(QStringLiteral("BaseDoc/viewZoom"), 1.25);
    settings.setValue(QStringLiteral("Default Font/Font"), QFont(QStringLiteral("Arial"), 11));
    settings.setValue(QStringLiteral("Default Font/FontColor"), QColor(Qt::red));
    // sync() writes the values out before PmEntryBars is built, so the bar's constructor reads the
    // stored font, colour and zoom.
    settings.sync();
    PmEntryBars bars;
    QCOMPARE(bars.buttons.entryFont.family(), QStringLiteral("Arial"));
    QCOMPARE(bars.buttons.entryFont.pointSizeF(), 13.0);
    QCOMPARE(bars.buttons.entryColor, QColor(Qt::red));
}

void TestPmEntryButtonBar::setEntryFont_data()
{
    // "points" is the point size that results. 11 is scaled by the zoom of 1.5 to 16.5. Zero,
    // negative and NaN sizes all give 12 pt without scaling, and 5000 is held to 1000 pt.
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("points");
    QTest::newRow("0 keeps 12") << 0.0 << 12.0;
    QTest::newRow("11 at zoom 1.5") << 11.0 << 16.5;
    QTest::newRow("negative") << -3.0 << 12.0;
    QTest::newRow("not a number") << qQNaN() << 12.0;
    QTest::newRow("capped") << 5000.0 << 1000.0;
}

void TestPmEntryButtonBar::setEntryFont()
{
    QFETCH(double, size);
    QFETCH(double, points);
    PmEntryBars bars;
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    bars.buttons.setEntryFont(QStringLiteral("Arial"), size);
    QCOMPARE(bars.buttons.entryFont.family(), QStringLiteral("Arial"));
    QCOMPARE(bars.buttons.entryFont.pointSizeF(), points);
    QCOMPARE(bars.edit()->document()->defaultFont().pointSizeF(), points);
    // Setting the entry font sends no needUpdate. Only the family and size change.
    QCOMPARE(reports.size(), 0);
}

void TestPmEntryButtonBar::autoOnAndOff()
{
    PmEntryBars bars;
    QTest::keyClicks(bars.edit(), QStringLiteral("x=2 is true"));
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    QSignalSpy autoequate(&bars.buttons, &PmEntryButtonBar::fontAutoequate);

    // Turning Auto on clears the underline from the whole text and disables the Equation button.
    // Every report it causes is in PelmirAutoEquate mode, and fontAutoequate carries true.
    bars.buttons.ui.autoequate->click();
    QVERIFY(bars.buttons.ui.autoequate->isChecked());
    QVERIFY(wholeTextUnderlined(bars.edit(), false));
    QVERIFY(!bars.buttons.ui.Equation->isEnabled());
    QVERIFY(reports.size() >= 2);
    for (const QList<QVariant> &report : qAsConst(reports))
        QCOMPARE(report.at(2).value<PelmirMode>(), PelmirAutoEquate);
    QCOMPARE(autoequate.takeFirst().at(0).toBool(), true);

    reports.clear();
    // The cursor goes to the end before Auto is turned off. After that the whole text comes back
    // underlined and Equation is enabled again.
    bars.edit()->moveCursor(QTextCursor::End);
    bars.buttons.ui.autoequate->click();
    QVERIFY(wholeTextUnderlined(bars.edit(), true));
    QVERIFY(bars.buttons.ui.Equation->isEnabled());
    // The check box's own report does not ask for a fresh layout; the text-change report does.
    const QList<QVariant> own = reports.at(reports.size() - 2);
    const QList<QVariant> asText = reports.constLast();
    QCOMPARE(own.at(2).value<PelmirMode>(), PelmirEquationText);
    QCOMPARE(own.at(3).toBool(), false);
    QCOMPARE(asText.at(2).value<PelmirMode>(), PelmirEquationText);
    QCOMPARE(asText.at(3).toBool(), true);
    QCOMPARE(asText.at(1).toString(), QStringLiteral("x=2 is true"));
    QCOMPARE(asText.at(0).toString(), bars.edit()->toHtml());
}

void TestPmEntryButtonBar::emptiedTextStartsUnmarked()
{
    PmEntryBars bars;
    bars.edit()->setFontUnderline(true);
    // The underline is set before any text exists, so "a" is typed underlined.
    QTest::keyClicks(bars.edit(), QStringLiteral("a"));
    QVERIFY(wholeTextUnderlined(bars.edit(), true));
    QTest::keyClick(bars.edit(), Qt::Key_Backspace);
    QVERIFY(bars.edit()->toPlainText().isEmpty());
    // Once the entry has been emptied, the next character starts without the underline the deleted
    // one had.
    QTest::keyClicks(bars.edit(), QStringLiteral("b"));
    QVERIFY(wholeTextUnderlined(bars.edit(), false));
}

void TestPmEntryButtonBar::toolbarMirrorsFormat()
{
    PmEntryBars bars;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // 36 pt at the zoom of 1.5 is shown in the size box as 24 (36 / 1.5).
    bold.setFontPointSize(36);
    bars.edit()->setCurrentCharFormat(bold);
    QTest::keyClicks(bars.edit(), QStringLiteral("w"));
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    bars.edit()->moveCursor(QTextCursor::End);
    bars.buttons.updateToolbar();
    QVERIFY(bars.buttons.ui.Bold->isChecked());
    QCOMPARE(bars.buttons.ui.FontSize->currentText(), QStringLiteral("24"));
    // Mirroring the cursor's format in the toolbar sends no report.
    QCOMPARE(reports.size(), 0);

    PmOptions options;
    options.AlignEquals = false;
    options.DetectColumnVectors = false;
    options.useStandardFont = true;
    // Once options are attached, updateToolbar shows their align and column-vector settings on the
    // buttons. With useStandardFont set, the reset button is no longer hidden.
    bars.buttons.options = &options;
    bars.buttons.updateToolbar();
    QVERIFY(!bars.buttons.ui.alignEquals->isChecked());
    QVERIFY(!bars.buttons.ui.columnVector->isChecked());
    QVERIFY(!bars.buttons.ui.resetToStandard->isHidden());
}

void TestPmEntryButtonBar::setupForConnection()
{
    PmEntryBars bars;
    QWidget *family = bars.buttons.ui.FontName;
    QWidget *size = bars.buttons.ui.FontSize;
    QWidget *colour = bars.buttons.ui.FontColor;
    // The calls go 6, 3, 0, 1. After 6 disables all three, 3 enables size and colour again, so
    // each call sets all three controls rather than only disabling some.
    bars.buttons.setupForConnection(6);
    QVERIFY(!family->isEnabled() && !size->isEnabled() && !colour->isEnabled());
    bars.buttons.setupForConnection(3);
    QVERIFY(!family->isEnabled() && size->isEnabled() && colour->isEnabled());
    bars.buttons.setupForConnection(0);
    QVERIFY(family->isEnabled() && size->isEnabled() && colour->isEnabled());
    bars.buttons.setupForConnection(1);
    QVERIFY(!family->isEnabled() && size->isEnabled() && colour->isEnabled());
}

void TestPmEntryButtonBar::clearRestoresEntryFont()
{
    PmEntryBars bars;
    QTextCharFormat big;
    big.setFontPointSize(40);
    big.setFontFamily(QStringLiteral("Arial"));
    bars.edit()->setCurrentCharFormat(big);
    QTest::keyClicks(bars.edit(), QStringLiteral("abc"));
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    // Clearing the text emptied in Arial 40 pt sends at least one report. The next character typed
    // takes the 18 pt entry font, and the box shows 12 for it (18 / 1.5).
    QTest::mouseClick(bars.text.clearButton(), Qt::LeftButton);
    QVERIFY(bars.edit()->toPlainText().isEmpty());
    QVERIFY(reports.size() >= 1);
    QTest::keyClicks(bars.edit(), QStringLiteral("d"));
    QTextCursor cursor(bars.edit()->document());
    cursor.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(cursor.charFormat().font().pointSizeF(), 18.0);
    QCOMPARE(bars.buttons.ui.FontSize->currentText(), QStringLiteral("12"));
}

void TestPmEntryButtonBar::shortcutsAndTabs()
{
    PmEntryBars bars;
    QList<QKeySequence> keys;
    // The shortcuts live as QShortcut children of the edit, so their keys are gathered from there.
    for (const QShortcut *shortcut : bars.edit()->findChildren<QShortcut *>())
        keys.append(shortcut->key());
    QVERIFY(keys.contains(QKeySequence(QKeySequence::Bold)));
    QVERIFY(keys.contains(QKeySequence(QKeySequence::Italic)));
    // The tab stop width set on the bar reaches the edit's tabStopDistance unchanged.
    bars.buttons.setTabStopWidth(40);
    QCOMPARE(bars.edit()->tabStopDistance(), 40.0);
}

void TestPmEntryButtonBar::formatButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Effect>("effect");
    QTest::newRow("Bold") << "Bold" << Effect::Bold;
    QTest::newRow("Italic") << "Italic" << Effect::Italic;
    QTest::newRow("StrikeOut") << "StrikeOut" << Effect::StrikeOut;
    QTest::newRow("Equation") << "Equation" << Effect::Underline;
    QTest::newRow("justifyLeft") << "justifyLeft" << Effect::AlignLeft;
    QTest::newRow("justifyCentre") << "justifyCentre" << Effect::AlignCentre;
    QTest::newRow("justifyRight") << "justifyRight" << Effect::AlignRight;
}

void TestPmEntryButtonBar::formatButtons()
{
    QFETCH(QString, button);
    QFETCH(Effect, effect);
    PmEntryBars bars;
    // Auto is switched off first, because with Auto on the Equation button is disabled, as
    // autoOnAndOff shows.
    bars.buttons.ui.autoequate->setChecked(false);
    QTest::keyClicks(bars.edit(), QStringLiteral("x=1"));
    // Right alignment is set before the click so that left and centre show a change. The right
    // case checks separately.
    bars.edit()->setAlignment(Qt::AlignRight);
    bars.edit()->selectAll();
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    auto *control = bars.buttons.findChild<QPushButton *>(button);
    QVERIFY(control);
    control->click();

    const QTextCharFormat format = entryFormatAt(bars.edit(), 1);
    // The mask keeps only the horizontal flags, so any vertical flags cannot make the comparison
    // fail.
    const Qt::Alignment alignment = bars.edit()->alignment() & Qt::AlignHorizontal_Mask;
    switch (effect) {
    case Effect::Bold:
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        break;
    case Effect::Italic:
        QVERIFY(format.fontItalic());
        break;
    case Effect::StrikeOut:
        QVERIFY(format.fontStrikeOut());
        break;
    case Effect::Underline:
        QVERIFY(format.fontUnderline());
        break;
    case Effect::AlignLeft:
        QCOMPARE(alignment, Qt::AlignLeft);
        break;
    case Effect::AlignCentre:
        QCOMPARE(alignment, Qt::AlignHCenter);
        break;
    case Effect::AlignRight:
        // Right was already set before the click, so the case sets left, clears the spy and clicks
        // again. The checks after the switch then cover this second click only.
        bars.edit()->setAlignment(Qt::AlignLeft);
        reports.clear();
        control->click();
        QCOMPARE(bars.edit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        break;
    }
    QVERIFY(reportsFresh(reports, bars.edit()));
    QCOMPARE(reports.constLast().at(2).value<PelmirMode>(), PelmirEquationText);
}

void TestPmEntryButtonBar::fontColour()
{
    PmEntryBars bars;
    QTest::keyClicks(bars.edit(), QStringLiteral("ab"));
    bars.edit()->selectAll();
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    // Setting the colour alone reports nothing. Only the colorChange signal applies red to the
    // selected text and sends a report.
    bars.buttons.ui.FontColor->setColor(Qt::red);
    QVERIFY(reports.isEmpty());
    emit bars.buttons.ui.FontColor->colorChange();
    QCOMPARE(entryFormatAt(bars.edit(), 0).foreground().color(), QColor(Qt::red));
    QVERIFY(reportsFresh(reports, bars.edit()));
}

void TestPmEntryButtonBar::familyChoice_data()
{
    // "family" is what the text ends up with. Several chosen faces come out as the family they
    // substitute for, while the last two rows keep the face that was chosen.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("family");
    QTest::newRow("Cambria Math") << "Cambria Math" << "Cambria";
    QTest::newRow("Cambria's stand-in") << "Caladea" << "Cambria";
    QTest::newRow("Times New Roman's stand-in") << "Liberation Serif" << "Times New Roman";
    QTest::newRow("Arial's stand-in") << "Liberation Sans" << "Arial";
    QTest::newRow("Courier New's stand-in") << "Liberation Mono" << "Courier New";
    QTest::newRow("a face of its own") << "DejaVu Sans" << "DejaVu Sans";
    QTest::newRow("Symbol's stand-in stays") << "DejaVu Serif" << "DejaVu Serif";
}

void TestPmEntryButtonBar::familyChoice()
{
    QFETCH(QString, chosen);
    QFETCH(QString, family);
    PmEntryBars bars;
    QTest::keyClicks(bars.edit(), QStringLiteral("y=2"));
    bars.edit()->selectAll();
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    bars.buttons.ui.FontName->setCurrentFont(QFont(chosen));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(entryFormatAt(bars.edit(), i).fontFamily(), family);
    QVERIFY(reportsFresh(reports, bars.edit()));

    // Picked from the box's list, as the user does: the list holds installed faces only.
    QFontComboBox *box = bars.buttons.ui.FontName;
    // QFontInfo gives the family the font actually resolves to, which is the name the box's list
    // holds. Moving to another index first makes sure that setting the found index counts as a
    // change.
    const int index = box->findText(QFontInfo(QFont(chosen)).family());
    QVERIFY(index >= 0);
    box->setCurrentIndex(index == 0 ? 1 : 0);
    box->setCurrentIndex(index);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(entryFormatAt(bars.edit(), i).fontFamily(), family);
}

// The font box shows the font at the cursor, a substituted family as its stand-in, also when
// the cursor comes back to a font the box was last given and the user chose another meanwhile.
void TestPmEntryButtonBar::fontBoxFollowsTheCursor()
{
    PmEntryBars bars;
    QTextEdit *edit = bars.edit();
    // "ab" is typed in Cambria and then "ab" in DejaVu Sans, so positions 1 and 2 lie in the first
    // run and 4 lies in the second.
    for (const char *family : {"Cambria", "DejaVu Sans"}) {
        QTextCharFormat format;
        format.setFontFamily(QLatin1String(family));
        edit->setCurrentCharFormat(format);
        QTest::keyClicks(edit, QStringLiteral("ab"));
    }
    QFontComboBox *box = bars.buttons.ui.FontName;
    // The box shows resolved family names, so Cambria is compared as the family it resolves to
    // here.
    const QString cambria = QFontInfo(QFont(QStringLiteral("Cambria"))).family();
    const auto shownAt = [&](int position) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
        return box->currentText();
    };
    // Two passes show that the box goes back to the same family each time the cursor returns.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(shownAt(1), cambria);
        // Position 2 sits between the runs. The format there is that of the character before it,
        // so the box still shows Cambria.
        QCOMPARE(shownAt(2), cambria);
        QCOMPARE(shownAt(4), QStringLiteral("DejaVu Sans"));
    }
    QCOMPARE(shownAt(2), cambria);
    {
        // The box changed without the toolbar, as a connection or a choice changes it.
        const QSignalBlocker quiet(box);
        box->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
    }
    // The box was moved to another family while its signals were blocked. Coming back to a Cambria
    // character must still show Cambria, even though that family is the one the box was last
    // given.
    QCOMPARE(shownAt(1), cambria);
}

void TestPmEntryButtonBar::connectionSetsCambria()
{
    PmEntryBars bars;
    QTextCharFormat arial;
    arial.setFontFamily(QStringLiteral("Arial"));
    bars.edit()->setCurrentCharFormat(arial);
    QTest::keyClicks(bars.edit(), QStringLiteral("z"));
    bars.edit()->selectAll();
    // With the Arial text selected, setupForConnection(6) puts Cambria on it.
    bars.buttons.setupForConnection(6);
    QCOMPARE(entryFormatAt(bars.edit(), 0).fontFamily(), QStringLiteral("Cambria"));
}

void TestPmEntryButtonBar::sizeSteps_data()
{
    addSharedSizeStepRows();
    // Each row gives the button, the size shown before and the size expected after: up from 999
    // holds at 1000, down from 47 gives 43, and up from 10.4 gives 11.4.
    QTest::newRow("up 999 (capped)") << "Increase" << "999" << "1000";
    QTest::newRow("up 1000") << "Increase" << "1000" << "1000";
    QTest::newRow("down 47") << "Decrease" << "47" << "43";
    QTest::newRow("down 40") << "Decrease" << "40" << "36";
    QTest::newRow("down 13") << "Decrease" << "13" << "12";
    QTest::newRow("down 1.5 stops at 1") << "Decrease" << "1.5" << "1";
    QTest::newRow("up 10.4") << "Increase" << "10.4" << "11.4";
}

void TestPmEntryButtonBar::sizeSteps()
{
    QFETCH(QString, button);
    QFETCH(QString, from);
    QFETCH(QString, to);
    PmEntryBars bars;
    QTest::keyClicks(bars.edit(), QStringLiteral("abc"));
    bars.edit()->selectAll();
    bars.buttons.ui.FontSize->setEditText(from);
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    bars.buttons.findChild<QPushButton *>(button)->click();
    QCOMPARE(bars.buttons.ui.FontSize->currentText(), to);
    // The text takes the shown size times the zoom of 1.5. For example "36" gives 54 pt.
    QCOMPARE(entryFormatAt(bars.edit(), 0).fontPointSize(), to.toDouble() * 1.5);
    QVERIFY(reportsFresh(reports, bars.edit()));
}

void TestPmEntryButtonBar::typedSize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("shown");
    // At zoom 1.5 over text in the entry font (18 pt); unreadable sizes leave the text as it was.
    QTest::newRow("14") << "14" << 21.0 << "14";
    QTest::newRow("11") << "11" << 16.5 << "11";
    QTest::newRow("with its unit") << "9pt" << 13.5 << "9";
    QTest::newRow("empty") << "" << 18.0 << "12";
    QTest::newRow("abc") << "abc" << 18.0 << "12";
    QTest::newRow("-") << "-" << 18.0 << "12";
    QTest::newRow("0") << "0" << 18.0 << "12";
    QTest::newRow("0.5") << "0.5" << 18.0 << "12";
    QTest::newRow("5000 (capped)") << "5000" << 1500.0 << "1000";
}

void TestPmEntryButtonBar::typedSize()
{
    QFETCH(QString, typed);
    QFETCH(double, points);
    QFETCH(QString, shown);
    PmEntryBars bars;
    QTest::keyClicks(bars.edit(), QStringLiteral("a+b"));
    bars.edit()->selectAll();
    typeSize(bars.buttons, typed);
    // While the user types, the box keeps the typed text, even text it cannot read. Only moving
    // the cursor makes it show the size that was applied.
    QCOMPARE(bars.buttons.ui.FontSize->currentText(), typed);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(entryFormatAt(bars.edit(), i).fontPointSize(), points);
    // The box shows the size set, also once the cursor has moved.
    bars.edit()->moveCursor(QTextCursor::End);
    bars.edit()->moveCursor(QTextCursor::Left);
    QCOMPARE(bars.buttons.ui.FontSize->currentText(), shown);
}

void TestPmEntryButtonBar::posterSizeOnALongEquation_data()
{
    QTest::addColumn<PosterWay>("way");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("added");
    // Over "((f/j)/(y/f))/" 1,200 times in the entry font (18 pt) at zoom 1.5, the whole text
    // selected: at 1000 pt, a few characters to a line, it is taller than the page Qt lays a text
    // edit out on.
    QTest::newRow("1000 typed into the size box") << PosterWay::Typed << 1500.0 << "";
    // Stepping up from 976 reaches 1000, and 1000 × 1.5 gives 1500 pt. The last entry in the list
    // is 72, which gives 108 pt.
    QTest::newRow("stepped up to 1000") << PosterWay::Stepped << 1500.0 << "";
    QTest::newRow("72 chosen from the list") << PosterWay::Listed << 108.0 << "";
    QTest::newRow("1000 undone") << PosterWay::Undone << 18.0 << "";
    QTest::newRow("1000 undone and redone") << PosterWay::Redone << 1500.0 << "";
    QTest::newRow("opened at 1000") << PosterWay::Opened << 1500.0 << "";
    QTest::newRow("a family chosen at 1000") << PosterWay::FamilyChosen << 1500.0 << "";
    QTest::newRow("a key typed at 1000") << PosterWay::KeyTyped << 1500.0 << "x";
}

// The entry takes the size and reports the equation whole: its text, every character at the new
// size. The entry is shown, so that it lays the text out as the user sees it.
void TestPmEntryButtonBar::posterSizeOnALongEquation()
{
    QFETCH(PosterWay, way);
    QFETCH(double, points);
    QFETCH(QString, added);
    PmEntryBars bars;
    QVERIFY(bars.shown());
    // 14 characters repeated 1,200 times make 16,800 characters.
    const QString text = QStringLiteral("((f/j)/(y/f))/").repeated(1200);
    bars.edit()->setPlainText(text);
    bars.edit()->selectAll();
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);

    switch (way) {
    case PosterWay::Typed:
    case PosterWay::Undone:
    case PosterWay::Redone:
    case PosterWay::FamilyChosen:
    case PosterWay::KeyTyped:
        typeSize(bars.buttons, QStringLiteral("1000"));
        break;
    case PosterWay::Stepped:
        bars.buttons.ui.FontSize->setEditText(QStringLiteral("976"));
        bars.buttons.ui.Increase->click();
        break;
    case PosterWay::Listed:
        // The last index of the size list, which the row names as 72.
        bars.buttons.ui.FontSize->setCurrentIndex(bars.buttons.ui.FontSize->count() - 1);
        break;
    case PosterWay::Opened: {
        // A second bar makes the HTML at 1000 and this bar loads it with setHtml. Reports are
        // therefore not checked for this row.
        PmEntryBars earlier;
        earlier.edit()->setPlainText(text);
        earlier.edit()->selectAll();
        typeSize(earlier.buttons, QStringLiteral("1000"));
        bars.edit()->setHtml(earlier.edit()->toHtml());
        break;
    }
    }
    if (way == PosterWay::Undone || way == PosterWay::Redone) {
        // Back past each size the box took on the way, then forward again.
        while (bars.edit()->document()->isUndoAvailable())
            bars.edit()->undo();
        QVERIFY(equationWhole(bars.edit()->toHtml(), text, 18.0));
        if (way == PosterWay::Redone) {
            while (bars.edit()->document()->isRedoAvailable())
                bars.edit()->redo();
        }
    } else if (way == PosterWay::FamilyChosen) {
        bars.edit()->selectAll();
        bars.buttons.ui.FontName->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
        QCOMPARE(entryFormatAt(bars.edit(), text.size() - 1).fontFamily(),
                 QStringLiteral("DejaVu Sans"));
    } else if (way == PosterWay::KeyTyped) {
        bars.edit()->moveCursor(QTextCursor::End);
        QTest::keyClick(bars.edit(), Qt::Key_X);
    }

    QVERIFY(equationWhole(bars.edit()->toHtml(), text + added, points));
    // Rows that only load, undo or redo are not checked against reports. The other rows must
    // report the full text at the new size.
    if (way != PosterWay::Opened && way != PosterWay::Undone && way != PosterWay::Redone) {
        QVERIFY(!reports.isEmpty());
        QCOMPARE(reports.constLast().at(1).toString(), text + added);
        QVERIFY(equationWhole(reports.constLast().at(0).toString(), text + added, points));
    }
    // Within the page Qt lays a text edit out on.
    QVERIFY(bars.edit()->document()->size().height() < 8388607);
}

void TestPmEntryButtonBar::pastedPixelSizesComeAsPoints_data()
{
    // The runs' sizes in turn, each run "(fy)" repeated.
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("repeats");
    // 16,000 characters at 2,000 pixels, a few to a line, are taller than the page Qt lays a text
    // edit out on; the entry lays such a text out smaller only by points.
    QTest::newRow("poster size in pixels") << QStringList{"2000px"} << 1 << 4000;
    QTest::newRow("a web page's 16 pixels") << QStringList{"16px"} << 1 << 1;
    QTest::newRow("points as they came") << QStringList{"30pt"} << 1 << 1;
    // One paragraph of many runs, no two neighbours alike; each run took a pass over the whole
    // paragraph once.
    QStringList varying;
    // 32 sizes from 9 to 40 px are used in turn, so neighbouring runs always differ.
    for (int pixels = 9; pixels <= 40; ++pixels)
        varying << QStringLiteral("%1px").arg(pixels);
    QTest::newRow("1,000 runs in pixels") << varying << 1000 << 1;
    QTest::newRow("4,000 runs in pixels") << varying << 4000 << 1;
    QTest::newRow("4,000 runs in pixels and points")
        << QStringList{"12px", "20pt", "31px", "9pt"} << 4000 << 1;
}

// Rich text pasted into the entry takes its pixel sizes as points, the same size on the screen.
void TestPmEntryButtonBar::pastedPixelSizesComeAsPoints()
{
    QFETCH(QStringList, sizes);
    QFETCH(int, runs);
    QFETCH(int, repeats);
    PmEntryBars bars;
    QVERIFY(bars.shown());
    const QString run = QStringLiteral("(fy)").repeated(repeats);
    QString html;
    QVector<double> points;
    for (int i = 0; i < runs; ++i) {
        const QString size = sizes.at(i % sizes.size());
        html += QStringLiteral("<span style=\"font-size:%1\">%2</span>").arg(size, run);
        const double value = size.leftRef(size.size() - 2).toDouble();
        // A pixel size turns into points as pixels × 72 / the edit's logical DPI. At 96 DPI, 16 px
        // gives 12 pt. Point sizes stay as they came.
        points << (size.endsWith(QLatin1String("px")) ? value * 72 / bars.edit()->logicalDpiY()
                                                       : value);
    }
    const QString text = run.repeated(runs);
    auto *pasted = new QMimeData;
    pasted->setHtml(QStringLiteral("<p>%1</p>").arg(html));
    pasted->setText(text);
    QGuiApplication::clipboard()->setMimeData(pasted);
    bars.edit()->paste();

    QCOMPARE(bars.edit()->toPlainText(), text);
    // Every character in its run's size, none in pixels.
    const QTextDocument &document = *bars.edit()->document();
    // The HTML is one paragraph, so walking the fragments of the first block covers every
    // character.
    for (QTextBlock::iterator it = document.begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        QVERIFY(!format.hasProperty(QTextFormat::FontPixelSize));
        for (int at = fragment.position(); at < fragment.position() + fragment.length(); ++at)
            QCOMPARE(format.fontPointSize(), points.at(at / run.size()));
    }
    QVERIFY(bars.edit()->document()->size().height() < 8388607);
}

void TestPmEntryButtonBar::deepTablesComeInFlat_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("dropped");
    // Qt's layout of a nested table takes about twice that of the table it holds: 18 levels took
    // seconds, 200 (7 KB) never finished.
    QTest::newRow("200 deep pasted") << 200 << false;
    QTest::newRow("200 deep dropped") << 200 << true;
    QTest::newRow("18 deep pasted") << 18 << false;
    QTest::newRow("as deep as taken pasted") << deepestEntryTable << false;
    QTest::newRow("one table dropped") << 1 << true;
}

// Tables nested too deep for Qt's layout come into the entry flat, their text in order; those
// of an ordinary depth come in as tables.
void TestPmEntryButtonBar::deepTablesComeInFlat()
{
    QFETCH(int, depth);
    QFETCH(bool, dropped);
    PmEntryBars bars;
    QVERIFY(bars.shown());
    auto *data = new QMimeData;
    data->setHtml(nestedTablesHtml(depth));
    if (dropped) {
        // As a drag brings it: entered first, then dropped.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bars.edit()->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bars.edit()->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        delete data;
    } else {
        QGuiApplication::clipboard()->setMimeData(data);
        bars.edit()->paste();
    }
    // Lets anything the paste or drop posted run before the document is read.
    QCoreApplication::processEvents();

    const QTextDocument &document = *bars.edit()->document();
    QCOMPARE(wordsOf(document), nestedTablesWords(depth));
    // The depth kept is held to deepestEntryTable. 200 comes in at that depth, and shallower
    // tables keep their own depth.
    QCOMPARE(frameDepth(document), std::min(depth, deepestEntryTable));
    QVERIFY(document.size().height() > 0);
}

void TestPmEntryButtonBar::deepElementsComeInShallow_data()
{
    QTest::addColumn<QString>("html");
    // Deep as Qt reads it, and the words then read, in order, where given.
    QTest::addColumn<bool>("deep");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("pasted");
    // The open and close strings are split on '|', so each level of nesting can open and close
    // several tags.
    const auto nested = [](const QString &open, const QString &close, int depth) {
        return nestedElementsHtml(open.split(QLatin1Char('|')), close.split(QLatin1Char('|')),
                                  depth);
    };
    // Qt's reader took 20-28 s for 20,000 nested lists, 3-7 s for the others.
    QTest::newRow("lists") << nested("<ul><li>", "</li></ul>", 20000) << true << nestedElementsWords(20000)
                           << true;
    QTest::newRow("definition lists")
        << nested("<dl><dd>", "</dd></dl>", 20000) << true << nestedElementsWords(20000) << false;
    QTest::newRow("block quotes") << nested("<blockquote>", "</blockquote>", 20000)
                                  << true << nestedElementsWords(20000) << false;
    QTest::newRow("divisions") << nested("<div>", "</div>", 20000) << true << nestedElementsWords(20000)
                               << true;
    QTest::newRow("spans") << nested("<span style=\"color:red\">", "</span>", 20000)
                           << true << nestedElementsWords(20000) << false;
    QTest::newRow("mixed")
        << nested("<b>|<ol><li>|<h2>|<font color=red>|<a href=\"#a>b\">|<sub>|<x>|<table><tr><td>",
                  "</b>|</li></ol>|</h2>|</font>|</a>|</sub>|</x>|</td></tr></table>", 20000)
        << true << nestedElementsWords(20000) << false;
    QTest::newRow("left open") << nested("<div><i>", "", 20000) << true << nestedElementsWords(20000)
                               << false;
    // A void element's closing tag right after it reopens what was closed between.
    QTest::newRow("reopened") << QStringLiteral("<b>a <br></b></br>").repeated(5000) + "x"
                              << true << QStringList() << false;

    // Elements Qt closes by itself, however many, come in as they are.
    QTest::newRow("paragraphs left open")
        << QStringLiteral("<p>w <b>b ").repeated(10000) << false << QStringList() << true;
    QTest::newRow("list items left open")
        << "<ul>" + QStringLiteral("<li>w ").repeated(10000) << false << QStringList() << false;
    QTest::newRow("definitions left open")
        << "<dl>" + QStringLiteral("<dt>t <dd>d ").repeated(5000) << false << QStringList() << false;
    QTest::newRow("rows and cells left open")
        << "<table>" + QStringLiteral("<tr><td>a <td>b ").repeated(1000) << false << QStringList()
        << false;
    QTest::newRow("void elements")
        << QStringLiteral("a<br>b<img src=\"x.png\"><hr><meta name=a><br/>c<br></br>")
               .repeated(2000)
        << false << QStringList() << false;
    QTest::newRow("comments and quotes")
        << QStringLiteral("<!-- <div> --><![CDATA[<div>]]><p title=\"<div>\">a <style>p{}</style>")
               .repeated(2000)
        << false << QStringList() << false;
    QString office = QStringLiteral(
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><head>"
        "<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
        "<meta name=Generator content=\"Microsoft Word 15\"><link rel=File-List "
        "href=\"a_files/filelist.xml\"><style><!-- p.MsoNormal {margin:0cm;} --></style></head>"
        "<body lang=EN-US><div class=WordSection1><!--StartFragment-->");
    for (int i = 0; i < 2000; ++i)
        office += QStringLiteral("<p class=MsoNormal><b><span style='font-size:12.0pt'>a%1</span>"
                                 "</b><o:p>&nbsp;</o:p></p>\n<ul><li><span>b</span></li></ul>")
                      .arg(i);
    office += QStringLiteral("<!--EndFragment--></div></body></html>");
    QTest::newRow("office text") << office << false << QStringList() << true;
}

// Elements of any kind nested past the depth the entry takes come in without their tags, their
// words in order, as deep as taken at most; what Qt's reader closes by itself is not deep.
void TestPmEntryButtonBar::deepElementsComeInShallow()
{
    QFETCH(QString, html);
    QFETCH(bool, deep);
    QFETCH(QStringList, words);
    QFETCH(bool, pasted);
    // Input that is not deep must come out byte for byte the same.
    const QString taken = entryHtml(html, 0);
    if (!deep) {
        QCOMPARE(taken, html);
    } else {
        QVERIFY(taken != html);
        if (!words.isEmpty())
            QVERIFY(closedTagDepth(taken) <= deepestEntryElement);
        // What comes out nests no deeper as Qt reads it.
        QCOMPARE(shallowElementsHtml(taken, deepestEntryElement), taken);
    }
    // Only rows marked pasted are also pasted into a shown entry and have their words checked.
    if (!pasted)
        return;
    PmEntryBars bars;
    QVERIFY(bars.shown());
    auto *data = new QMimeData;
    data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data);
    bars.edit()->paste();
    QCoreApplication::processEvents();
    if (!words.isEmpty())
        QCOMPARE(wordsOf(*bars.edit()->document()), words);
}

void TestPmEntryButtonBar::tablesFoundAsQtFindsThem_data()
{
    QTest::addColumn<QString>("html");
    // Taken as it is; otherwise some table is flattened.
    QTest::addColumn<bool>("kept");
    // Repeats a unit 12 times and adds an end. The "closed" row, twelve levels deep, is not kept,
    // so twelve levels lie past the depth the entry takes.
    const auto repeated = [](const QString &unit, const QString &end = QStringLiteral("x")) {
        return unit.repeated(12) + end;
    };
    QTest::newRow("closed") << nestedTablesHtml(12) << false;
    QTest::newRow("cells left open") << repeated(QStringLiteral("<table><tr><td>a ")) << false;
    // Qt opens a table and a row of their own for a cell outside any row, and a table for a row
    // outside any table; a cell goes to the nearest row that holds it, however deep.
    QTest::newRow("a cell without a row")
        << repeated(QStringLiteral("<table>"), QStringLiteral("<td>x")) << false;
    // A cell directly inside a table is kept, as is a cell with no table at all.
    QTest::newRow("cells without rows") << repeated(QStringLiteral("<table><td>a ")) << true;
    QTest::newRow("rows without tables")
        << repeated(QStringLiteral("<tr><td>a <table>"), QStringLiteral("<tr><td>x")) << false;
    QTest::newRow("cells alone") << repeated(QStringLiteral("<td>a <div>")) << true;
    QTest::newRow("header cells")
        << repeated(QStringLiteral("<table><tr><th>a <table><th>b ")) << false;
    QTest::newRow("sections and captions")
        << repeated(QStringLiteral("<table><caption>c</caption><thead><tr><th>h</th></tr></thead>"
                                   "<tbody><tr><td>a "))
        << false;
    QTest::newRow("names in capitals and spaces")
        << repeated(QStringLiteral("< TABLE border=1 ><Tr\n><tD >a ")) << false;
    QTest::newRow("names in quotes and entities")
        << repeated(QStringLiteral("<\"table\"><tr><td>a <t&#97;ble><tr><t&#x64;>b ")) << false;
    QTest::newRow("'>' in quoted values")
        << repeated(QStringLiteral("<table title=\"a>b\"><tr><td title='c>d'>a ")) << false;
    QTest::newRow("'<' ends an unquoted value")
        << repeated(QStringLiteral("<table><tr a<b><td>a <table x=y<tr>"), QStringLiteral("<td>x"))
        << false;
    QTest::newRow("comments and declarations")
        << repeated(QStringLiteral("<!-- <table> --><!x <table>><table><tr><td>a ")) << false;
    QTest::newRow("self-closed")
        << QStringLiteral("<table/><td/>").repeated(12) + nestedTablesHtml(6) << false;
    QTest::newRow("clipboard fragment")
        << QStringLiteral("<table><tr><td>out<!--StartFragment-->%1<!--EndFragment--></td>"
                          "</tr></table>").arg(nestedTablesHtml(12))
        << false;
    QTest::newRow("in a list") << repeated(QStringLiteral("<ul><li><table><tr><td>a ")) << false;
    // A table in a table outside its cells, which Qt puts in the table before it.
    QTest::newRow("outside the cells")
        << repeated(QStringLiteral("<table><tr><td>a </tr><table><tr><td>b </table>")) << false;
    // Qt closes a table at the end of another tag that holds it, which the entry does not
    // follow: it may flatten such a table, never keep one too deep.
    QTest::newRow("closed by other tags")
        << repeated(QStringLiteral("<div><table><tr><td>a </div>")) << false;
    QTest::newRow("as deep as taken") << nestedTablesHtml(deepestEntryTable) << true;
    QTest::newRow("side by side") << nestedTablesHtml(3).repeated(50) << true;
    QTest::newRow("no table") << QStringLiteral("<p>a<b>b</b></p><ul><li>c</li></ul>") << true;
}

// Tables past the depth the entry takes are found where Qt's reader finds them and flattened:
// what comes out nests no deeper, in the same words; what has none comes out as it was.
void TestPmEntryButtonBar::tablesFoundAsQtFindsThem()
{
    QFETCH(QString, html);
    QFETCH(bool, kept);
    // The original is read by Qt as it stands, so the flattened output must give the same words in
    // the same order.
    QTextDocument read;
    read.setHtml(html);
    const QString taken = entryHtml(html, 0);
    QTextDocument flat;
    flat.setHtml(taken);
    QCOMPARE(wordsOf(flat), wordsOf(read));
    QVERIFY(frameDepth(flat) <= deepestEntryTable);
    // The output equals the input exactly when the row says it is kept.
    QCOMPARE(taken == html, kept);
    // The one pass over the text found them all: the entry's check after Qt has read it, which
    // takes the text alone, is not what kept them shallow.
    const QString shallow = shallowTablesHtml(html, deepestEntryTable);
    QCOMPARE(shallow, taken);
}

void TestPmEntryButtonBar::optionToggles_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("attached");
    // Clicked: the button switches off, then its slot runs; otherwise the slot is called with
    // the state the button already shows.
    QTest::addColumn<bool>("clicked");
    for (const char *control : {"alignEquals", "columnVector"}) {
        // Each control gets four rows: clicked or called, with options attached or without.
        QTest::addRow("%s", control) << control << true << true;
        QTest::addRow("%s without options", control) << control << false << true;
        QTest::addRow("%s called", control) << control << true << false;
        QTest::addRow("%s called without options", control) << control << false << false;
    }
}

void TestPmEntryButtonBar::optionToggles()
{
    QFETCH(QString, control);
    QFETCH(bool, attached);
    QFETCH(bool, clicked);
    PmEntryBars bars;
    PmOptions options;
    options.AlignEquals = true;
    options.DetectColumnVectors = true;
    if (attached) {
        bars.buttons.options = &options;
        bars.buttons.updateToolbar();
    }
    auto *button = bars.buttons.findChild<QPushButton *>(control);
    QVERIFY(button->isChecked());
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    // A click turns the button off and calls the slot with false. The called rows pass true, which
    // is the state the button already shows.
    const bool on = !clicked;
    if (clicked)
        button->setChecked(false);
    // The slot is called by name. invokeMethod returns false for a name that does not exist, which
    // QVERIFY catches.
    const char *slot = control == QLatin1String("alignEquals") ? "slotalignEquals" : "detectColumnVectors";
    QVERIFY(QMetaObject::invokeMethod(&bars.buttons, slot, Q_ARG(bool, on)));

    // Without options nothing changes: the button goes back to the state it had.
    const bool expected = attached ? on : true;
    const bool stored = control == QLatin1String("alignEquals") ? options.AlignEquals
                                                                : options.DetectColumnVectors;
    QCOMPARE(stored, expected);
    QCOMPARE(button->isChecked(), expected);
    // Only with options attached is there a report, exactly one, and it asks for fresh
    // typesetting.
    QCOMPARE(reports.size(), attached ? 1 : 0);
    if (attached)
        QCOMPARE(reports.first().at(3).toBool(), true);
}

void TestPmEntryButtonBar::resetToStandard_data()
{
    QTest::addColumn<bool>("attached");
    QTest::addColumn<bool>("standardFont");
    QTest::addColumn<bool>("standardSize");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    // Over "ab" in Arial 30 pt with "a" selected; the entry font is Cambria 18 pt.
    QTest::newRow("family and size") << true << true << true << "Cambria" << 18.0;
    QTest::newRow("family only") << true << true << false << "Cambria" << 30.0;
    QTest::newRow("no standard") << true << false << false << "Arial" << 30.0;
    QTest::newRow("no options") << false << true << true << "Arial" << 30.0;
}

void TestPmEntryButtonBar::resetToStandard()
{
    QFETCH(bool, attached);
    QFETCH(bool, standardFont);
    QFETCH(bool, standardSize);
    QFETCH(QString, family);
    QFETCH(double, size);
    PmEntryBars bars;
    QTextCharFormat arial;
    arial.setFontFamily(QStringLiteral("Arial"));
    arial.setFontPointSize(30);
    bars.edit()->setCurrentCharFormat(arial);
    QTest::keyClicks(bars.edit(), QStringLiteral("ab"));
    PmOptions options;
    options.useStandardFont = standardFont;
    options.useStandardFontSize = standardSize;
    if (attached)
        bars.buttons.options = &options;
    bars.buttons.updateToolbar();
    // The reset button shows only when options are attached and useStandardFont is set.
    QCOMPARE(bars.buttons.ui.resetToStandard->isHidden(), !(attached && standardFont));
    QTextCursor first(bars.edit()->document());
    // Selects the first character, "a".
    first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    bars.edit()->setTextCursor(first);

    bars.buttons.ui.resetToStandard->click();
    // The family goes on the whole text, which the family flag selects first.
    QCOMPARE(entryFormatAt(bars.edit(), 1).fontFamily(), family);
    QCOMPARE(entryFormatAt(bars.edit(), 1).fontPointSize(), size);
}

void TestPmEntryButtonBar::shortcutsOnlySwitchOn()
{
    PmEntryBars bars;
    QTest::keyClicks(bars.edit(), QStringLiteral("w"));
    bars.edit()->selectAll();
    // The text is made italic and bold before any shortcut fires.
    bars.edit()->setFontItalic(true);
    bars.edit()->setFontWeight(QFont::Bold);
    // Firing every shortcut over text that is already bold and italic leaves both on, so the
    // shortcuts never switch these styles off.
    for (QShortcut *shortcut : bars.edit()->findChildren<QShortcut *>())
        emit shortcut->activated();
    QVERIFY(entryFormatAt(bars.edit(), 0).fontItalic());
    QCOMPARE(entryFormatAt(bars.edit(), 0).fontWeight(), int(QFont::Bold));
}

PM_TEST_MAIN(TestPmEntryButtonBar)
#include "tst_pmentrybuttonbar.moc"
