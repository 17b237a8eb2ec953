// The entry text bar's form and the entry font rules the button bar applies to its text edit:
// the view zoom the font is enlarged by, the size the box then shows, and formatted text from
// the clipboard.

#include "pmentrybars.h"
#include "pmfontrun.h"
#include "ryfonts.h"
#include "testmain.h"
#include "testsupport.h"

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <limits>

// Registers PmFontRun as a meta-type so that QVector<PmFontRun> can be a test data column, then
// tests the entry text bar and the entry bars built around it. Every test starts from cleared
// settings. It builds a fresh PmEntryBars, or a bare bar, drives the edit with QTest keys and
// clicks, and reads character formats back through entryFormatAt. Sizes are checked as points in
// the edit against the size box, which shows them divided by the view zoom. setFormattedText is
// checked field by field and also against setRunsOneByOne, a local reference whose HTML it must
// match exactly.
Q_DECLARE_METATYPE(PmFontRun)

class TestPmEntryTextBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void form();
    void unusableViewZoom_data();
    void unusableViewZoom();
    void flooredEntryFontShownUnrounded();
    void entryFontOnTheEmptyParagraph();
    void longMarkRunUnshaped();
    void formattedText_data();
    void formattedText();
    void formattedEmptyText();
    void formattedObjectCharacter();
    void formattedTextWithoutEdit();
    void formattedRunsAsOneByOne_data();
    void formattedRunsAsOneByOne();
};

void TestPmEntryTextBar::initTestCase()
{
    // Runs once before the first test; the default-constructed QSettings in init and in the tests
    // below depend on it having been called first.
    useProgramSettings(QStringLiteral("Pelmir 5"));
}

void TestPmEntryTextBar::init()
{
    // Wipes every stored value before each test or data row, so a zoom or default font written by
    // one row cannot reach the next PmEntryBars.
    QSettings().clear();
}

void TestPmEntryTextBar::form()
{
    PmEntryTextBar bar;
    QCOMPARE(bar.objectName(), QStringLiteral("PmEntryTextBar"));
    QCOMPARE(bar.windowTitle(), QStringLiteral("PmEntryTextBar"));
    // A width floor of 350 and no height floor, growing in both directions.
    QCOMPARE(bar.minimumSize(), QSize(350, 0));
    QCOMPARE(bar.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(bar.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    auto *layout = bar.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"));
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 1);
    QCOMPARE(layout->contentsMargins(), QMargins(1, 1, 1, 1));

    QTextEdit *edit = bar.textEdit();
    QCOMPARE(edit->objectName(), QStringLiteral("textEdit"));
    // The edit must be the first item of the vertical layout, above the clear button.
    QCOMPARE(layout->itemAt(0)->widget(), static_cast<QWidget *>(edit));
    QCOMPARE(edit->minimumHeight(), 95);
    QCOMPARE(edit->font().family(), QStringLiteral("Cambria"));
    QCOMPARE(edit->font().pointSize(), 13);
    QVERIFY(edit->toPlainText().isEmpty());
    // The starting Cambria 13 pt must also be in the empty document's HTML, not only in the widget
    // font.
    QVERIFY(edit->toHtml().contains(QLatin1String("font-family:'Cambria'; font-size:13pt;")));
    QCOMPARE(bar.clearButton()->objectName(), QStringLiteral("clear"));
    QCOMPARE(bar.clearButton()->text(), QStringLiteral("Clear"));
}

void TestPmEntryTextBar::unusableViewZoom_data()
{
    // Each row stores a value under BaseDoc/viewZoom and gives the entry font size in points that
    // results. The unusable values 0, -1, a string and infinity all give 18 pt, which is the size
    // with no stored zoom. The value 2 gives 24 pt, which fits a 12 pt base at zoom 2. The value
    // 100, above the accepted range, ends at 36 pt.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("points");
    QTest::newRow("0") << QVariant(0) << 18.0;
    QTest::newRow("-1") << QVariant(-1) << 18.0;
    QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << 18.0;
    QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity()) << 18.0;
    QTest::newRow("above the range") << QVariant(100) << 36.0;
    QTest::newRow("2") << QVariant(2) << 24.0;
}

void TestPmEntryTextBar::unusableViewZoom()
{
    QFETCH(QVariant, stored);
    QFETCH(double, points);
    QSettings settings;
    settings.setValue(QStringLiteral("BaseDoc/viewZoom"), stored);
    // Written out before PmEntryBars is built, because the zoom is read while the bars are
    // constructed.
    settings.sync();
    PmEntryBars bars;
    // Whatever was stored, the zoom in use stays above zero, so the sizes below can be divided by
    // it.
    QVERIFY(bars.buttons.zoom > 0);
    QCOMPARE(bars.buttons.entryFont.pointSizeF(), points);
    // The document default font carries the same size, so text typed into the empty edit gets it.
    QCOMPARE(bars.edit()->document()->defaultFont().pointSizeF(), points);
    bars.buttons.setEntryFont(QStringLiteral("Arial"), 11);
    // setEntryFont scales the requested size by the accepted zoom: for the row storing 2, 11 pt
    // becomes 22 pt if that zoom is 2.
    QCOMPARE(bars.buttons.entryFont.pointSizeF(), 11 * bars.buttons.zoom);
    // Typed text shows its size before the zoom, whatever the zoom.
    QTest::keyClicks(bars.edit(), QStringLiteral("x"));
    bars.buttons.updateToolbar();
    // After the toolbar refresh, the size box divides the typed character's point size by the zoom
    // again and so reads 11 on every row.
    QCOMPARE(bars.buttons.ui.FontSize->currentText(), QStringLiteral("11"));
}

// 11 pt at zoom 1.25 is 13.75, floored to 13 pt; the box shows what that is before the zoom.
void TestPmEntryTextBar::flooredEntryFontShownUnrounded()
{
    QSettings settings;
    settings.setValue(QStringLiteral("BaseDoc/viewZoom"), 1.25);
    settings.setValue(QStringLiteral("Default Font/Font"), QFont(QStringLiteral("Cambria"), 11));
    settings.sync();
    PmEntryBars bars;
    QCOMPARE(bars.buttons.entryFont.pointSizeF(), 13.0);
    // Clear empties the text, so the box reads the entry font itself: 13 / 1.25 = 10.4, shown with
    // its decimal rather than as 10 or as the stored 11.
    QTest::mouseClick(bars.text.clearButton(), Qt::LeftButton);
    QCOMPARE(bars.buttons.ui.FontSize->currentText(), QStringLiteral("10.4"));
}

// The form's empty paragraph is 13 pt; a cursor placed in it must not bring that back, and
// applying the entry font is no step the user can undo.
void TestPmEntryTextBar::entryFontOnTheEmptyParagraph()
{
    PmEntryBars bars;
    QTextEdit *edit = bars.edit();
    // Building the bars leaves nothing on the undo stack, so setting the entry font was not
    // recorded as an edit.
    QVERIFY(!edit->document()->isUndoAvailable());
    // Selecting all and then moving to the start collapses the cursor at position 0 of the empty
    // paragraph, the spot that holds the form's 13 pt format.
    edit->selectAll();
    edit->moveCursor(QTextCursor::Start);
    QTest::keyClicks(edit, QStringLiteral("ab"));
    // The typed letters take the 18 pt entry font, not the paragraph's 13 pt.
    QCOMPARE(entryFormatAt(edit, 0).fontPointSize(), 18.0);
    QCOMPARE(entryFormatAt(edit, 0).fontFamily(), QStringLiteral("Cambria"));

    // A Clear undone brings the text back.
    QTest::mouseClick(bars.text.clearButton(), Qt::LeftButton);
    QVERIFY(edit->toPlainText().isEmpty());
    // Clear is recorded as an edit, so one undo restores the typed text.
    edit->undo();
    QCOMPARE(edit->toPlainText(), QStringLiteral("ab"));
}

// A pasted run of combining marks is laid out unshaped (shaping it costs time quadratic in its
// length at every key), also after the entry font is applied again; the text stays as pasted.
void TestPmEntryTextBar::longMarkRunUnshaped()
{
    PmEntryBars bars;
    QTextEdit *edit = bars.edit();
    // True while the document default font lacks the PreferNoShaping strategy.
    const auto shaped = [edit] {
        return !(edit->document()->defaultFont().styleStrategy() & QFont::PreferNoShaping);
    };
    QTest::keyClicks(edit, QStringLiteral("x="));
    QVERIFY(shaped());
    // One base letter followed by 2000 combining marks.
    const QString pasted = QLatin1Char('y') + QString(2000, QChar(0x0301));
    edit->insertPlainText(pasted);
    // Inserting the mark run is enough to switch the document default font to no shaping.
    QVERIFY(!shaped());

    // Reloading the default font and typing another key keep the flag while the mark run is still
    // in the text.
    bars.buttons.loadDefaultFont(QStringLiteral("Default Font"));
    QTest::keyClick(edit, Qt::Key_Z);
    QVERIFY(!shaped());
    QCOMPARE(edit->toPlainText(), QStringLiteral("x=") + pasted + QLatin1Char('z'));

    // Typing over the whole selection removes the mark run, and shaping comes back.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_A);
    QVERIFY(shaped());
}

void TestPmEntryTextBar::formattedText_data()
{
    // Columns: the run font's family and size, the run's start and length, the half-open range
    // [from, to) of characters expected to take the run, and the family and size expected inside
    // it. The text is always "x=a+b", five characters.
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("setFamily");
    QTest::addColumn<double>("setSize");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Over "x=a+b"; characters from-to take the run, the rest keep the entry font (Cambria 18).
    QTest::newRow("Cambria Math over a+b")
        << "Cambria Math" << 14.0 << 2 << 3 << 2 << 5 << "Cambria" << 14.0;
    // Start 3 with length 10 is clipped at the text end, so only characters 3 and 4 take the run.
    QTest::newRow("past the end") << "Arial" << 20.0 << 3 << 10 << 3 << 5 << "Arial" << 20.0;
    // The largest int as the length must not overflow when added to start 1; characters 1 to 4
    // take the run.
    QTest::newRow("huge length")
        << "Arial" << 20.0 << 1 << std::numeric_limits<int>::max() << 1 << 5 << "Arial" << 20.0;
    // From 0 to 0 means no character takes the run: starts at or past 5, negative starts, and
    // lengths of zero or less are all ignored.
    QTest::newRow("start 99") << "Arial" << 20.0 << 99 << 2 << 0 << 0 << "" << 0.0;
    QTest::newRow("start at the end") << "Arial" << 20.0 << 5 << 1 << 0 << 0 << "" << 0.0;
    QTest::newRow("negative start") << "Arial" << 20.0 << -1 << 3 << 0 << 0 << "" << 0.0;
    QTest::newRow("length -3") << "Arial" << 20.0 << 2 << -3 << 0 << 0 << "" << 0.0;
    QTest::newRow("length 0") << "Arial" << 20.0 << 2 << 0 << 0 << 0 << "" << 0.0;
    // A size the run cannot have leaves the entry font's size; family and colour still apply.
    QTest::newRow("size NaN") << "Arial" << nan << 0 << 2 << 0 << 2 << "Arial" << 18.0;
    QTest::newRow("pixel size (no points)")
        << "Arial" << -1.0 << 0 << 2 << 0 << 2 << "Arial" << 18.0;
    QTest::newRow("size 5000") << "Arial" << 5000.0 << 0 << 2 << 0 << 2 << "Arial" << 18.0;
    // 1000 pt is kept and 5000 pt is dropped, so the accepted range ends somewhere between the
    // two.
    QTest::newRow("size 1000") << "Arial" << 1000.0 << 0 << 2 << 0 << 2 << "Arial" << 1000.0;
    // The family is applied under the name the entry uses for it, here Times New Roman for
    // Liberation Serif, like Cambria for Cambria Math in the first row.
    QTest::newRow("substitute named") << "Liberation Serif" << 20.0 << 0 << 1 << 0 << 1
                                      << "Times New Roman" << 20.0;
}

void TestPmEntryTextBar::formattedText()
{
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, setFamily);
    QFETCH(double, setSize);

    PmEntryBars bars;
    // Text typed first shows that setFormattedText replaces the edit's whole content.
    QTest::keyClicks(bars.edit(), QStringLiteral("old text"));
    PmFontRun run;
    run.font = QFont(family);
    // A size of -1 marks the pixel-size row: with a 20 px size, the font's pointSizeF reports -1,
    // so the run has no point size to apply.
    if (size == -1.0)
        run.font.setPixelSize(20);
    else
        run.font.setPointSizeF(size);
    // Bold, italic and underline are set on the run font so that the loop below can show they are
    // not carried over; only family, size and colour are.
    run.font.setBold(true);
    run.font.setItalic(true);
    run.font.setUnderline(true);
    run.color = Qt::red;
    run.start = start;
    run.length = length;
    bars.buttons.setFormattedText(QStringLiteral("x=a+b"), {run});

    QCOMPARE(bars.edit()->toPlainText(), QStringLiteral("x=a+b"));
    for (int i = 0; i < 5; ++i) {
        const QTextCharFormat format = entryFormatAt(bars.edit(), i);
        const bool inRun = i >= from && i < to;
        QCOMPARE(format.fontFamily(), inRun ? setFamily : QStringLiteral("Cambria"));
        QCOMPARE(format.fontPointSize(), inRun ? setSize : 18.0);
        // Characters outside the run keep black text.
        QCOMPARE(format.foreground().color(), inRun ? QColor(Qt::red) : QColor(Qt::black));
        QVERIFY(!format.font().bold());
        QVERIFY(!format.font().italic());
        QVERIFY(!format.fontUnderline());
    }
}

void TestPmEntryTextBar::formattedEmptyText()
{
    PmEntryBars bars;
    QTest::keyClicks(bars.edit(), QStringLiteral("old"));
    // An empty text with no runs empties the edit.
    bars.buttons.setFormattedText(QString(), {});
    QVERIFY(bars.edit()->toPlainText().isEmpty());
    // One step for the user to undo.
    bars.edit()->undo();
    QCOMPARE(bars.edit()->toPlainText(), QStringLiteral("old"));
}

// The object character would take the rest of the text with it through the HTML.
void TestPmEntryTextBar::formattedObjectCharacter()
{
    PmEntryBars bars;
    PmFontRun run;
    run.font = QFont(QStringLiteral("Arial"), 20);
    run.start = 2;
    run.length = 1;
    // U+FFFC sits at index 1. The run on index 2 must still land on 'b', so the character is
    // replaced one for one and the positions after it do not shift.
    bars.buttons.setFormattedText(QStringLiteral("a") + QChar(QChar::ObjectReplacementCharacter)
                                      + QStringLiteral("bc"),
                                  {run});
    QCOMPARE(bars.edit()->toPlainText(),
             QStringLiteral("a") + QChar(QChar::ReplacementCharacter) + QStringLiteral("bc"));
    QCOMPARE(entryFormatAt(bars.edit(), 2).fontFamily(), QStringLiteral("Arial"));
}

void TestPmEntryTextBar::formattedTextWithoutEdit()
{
    // A bare button bar has no text edit attached.
    PmEntryButtonBar bar;
    PmFontRun run;
    run.length = 1;
    bar.setFormattedText(QStringLiteral("x"), {run});
    // setFormattedText returns without creating one.
    QVERIFY(!bar.textEdit);
}

namespace {

// Builds a run for the comparison rows. A points value of zero or less gives a 20 px size instead,
// so the run has no point size and leaves the size alone; an empty family leaves the family alone.
PmFontRun fontRun(const QString &family, double points, const QColor &color, int start,
                  int length)
{
    PmFontRun run;
    run.font = QFont(family);
    if (points > 0)
        run.font.setPointSizeF(points);
    else
        run.font.setPixelSize(20);
    run.color = color;
    run.start = start;
    run.length = length;
    return run;
}

// The entry text as setFormattedText gave it when it set the runs one by one with cursors of
// a text edit's own, the edit's own cursor taking each run's colour.
void setRunsOneByOne(PmEntryButtonBar &bar, const QString &text, const QVector<PmFontRun> &runs)
{
    // The scratch edit is given the bar's style sheet, entry family, point size and default font,
    // so the HTML it produces starts from the same formats as the bar's own edit.
    const QString sheet = bar.entryStyleSheet();
    QTextEdit scratch;
    scratch.setStyleSheet(sheet);
    scratch.setFontFamily(bar.entryFont.family());
    scratch.setFontPointSize(bar.entryFont.pointSizeF());
    scratch.document()->setDefaultFont(bar.entryFont);
    scratch.document()->setDefaultStyleSheet(sheet);
    QString plain = text;
    // Done before setPlainText, as setFormattedText does, so every index stays in place.
    plain.replace(QChar::ObjectReplacementCharacter, QChar::ReplacementCharacter);
    scratch.setPlainText(plain);
    const qint64 end = text.size();
    for (const PmFontRun &run : runs) {
        // Runs starting outside the text or with no length are skipped whole.
        if (run.start < 0 || run.start >= end || run.length <= 0)
            continue;
        QTextCursor cursor(scratch.document());
        cursor.setPosition(run.start);
        // Clips the selection at the text end: start 4 with length 1000 on a 6-character text
        // selects 4 to 6.
        cursor.setPosition(int(std::min(end, qint64(run.start) + run.length)),
                           QTextCursor::KeepAnchor);
        QTextCharFormat format;
        // An empty family leaves the family as it is; any other family goes through
        // entryFamilyName, like the bar's own mapping.
        if (!run.font.family().isEmpty())
            format.setFontFamily(entryFamilyName(run.font.family()));
        const double points = run.font.pointSizeF();
        // Only a finite size from 1 to 1000 pt is applied, which rules out NaN, the -1 of pixel
        // sizes and 5000.
        if (std::isfinite(points) && points >= 1 && points <= 1000)
            format.setFontPointSize(points);
        cursor.mergeCharFormat(format);
        // The colour goes through the edit's own cursor, so the cursor is made the selection
        // first; an invalid colour leaves the current colour as it is.
        scratch.setTextCursor(cursor);
        if (run.color.isValid())
            scratch.setTextColor(run.color);
    }
    // Clearing the bar's text and inserting the scratch HTML happen inside one edit block, which a
    // single undo reverts.
    QTextCursor whole(bar.textEdit->document());
    whole.beginEditBlock();
    whole.select(QTextCursor::Document);
    whole.removeSelectedText();
    whole.insertHtml(scratch.toHtml());
    whole.endEditBlock();
}

} // namespace

void TestPmEntryTextBar::formattedRunsAsOneByOne_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<PmFontRun>>("runs");
    const QString arial = QStringLiteral("Arial");
    const QString times = QStringLiteral("Times New Roman");
    // Each row is a text plus runs in the order they are applied; later runs override earlier ones
    // where they overlap.
    QTest::newRow("one run") << QStringLiteral("x=a+b")
                             << QVector<PmFontRun>{fontRun(arial, 20, Qt::red, 1, 2)};
    // On the 9-character text: Arial 20 red over 0 to 5, blue only over 3 to 6, 31.5 pt only from
    // 5 to past the end, and Times at 2000 pt, which gives character 2 only its family.
    QTest::newRow("overlapping, colour alone, size alone")
        << QStringLiteral("x=(a+b)/2")
        << QVector<PmFontRun>{fontRun(arial, 20, Qt::red, 0, 6),
                              fontRun(QString(), 0, Qt::blue, 3, 4),
                              fontRun(QString(), 31.5, QColor(), 5, 10),
                              fontRun(times, 2000, QColor(), 2, 1)};
    // Runs crossing the newline characters, including the empty paragraph at index 8.
    QTest::newRow("over paragraph breaks")
        << QStringLiteral("a=1\nb=2\n\nc=3")
        << QVector<PmFontRun>{fontRun(times, 14, Qt::darkGreen, 2, 5),
                              fontRun(arial, 9, QColor(), 3, 1),
                              fontRun(arial, 40, Qt::red, 8, 4)};
    // The starts -1 and 6 and the length 0 are dropped; the last run is clipped to the text end.
    QTest::newRow("outside, empty and past the end")
        << QStringLiteral("y=mx+c")
        << QVector<PmFontRun>{fontRun(arial, 20, Qt::red, -1, 3),
                              fontRun(arial, 20, Qt::red, 6, 3),
                              fontRun(arial, 20, Qt::red, 2, 0),
                              fontRun(times, 12, Qt::blue, 4, 1000)};
    QTest::newRow("object character")
        << QStringLiteral("a") + QChar(QChar::ObjectReplacementCharacter) + QStringLiteral("bc")
        << QVector<PmFontRun>{fontRun(arial, 20, Qt::red, 0, 2), fontRun(times, 8, Qt::blue, 1, 3)};
    // Neighbours alike join into one fragment, neighbours that differ do not.
    QVector<PmFontRun> many;
    // Run i covers characters 4i onward; each odd run is five long and spills one character into
    // the next group, which run i+1 then overrides. Families change every third run, sizes cycle
    // through 9 to 12, and every fifth run has no colour.
    for (int i = 0; i < 300; ++i)
        many << fontRun(i % 3 ? arial : times, 9 + i % 4, i % 5 ? QColor(Qt::red) : QColor(),
                        4 * i, 4 + i % 2);
    QTest::newRow("300 runs") << QStringLiteral("(fy)").repeated(300) << many;
}

// The runs are set in one edit now; the entry text comes out exactly as before.
void TestPmEntryTextBar::formattedRunsAsOneByOne()
{
    QFETCH(QString, text);
    QFETCH(QVector<PmFontRun>, runs);
    PmEntryBars now;
    QTest::keyClicks(now.edit(), QStringLiteral("old"));
    now.buttons.setFormattedText(text, runs);
    PmEntryBars before;
    QTest::keyClicks(before.edit(), QStringLiteral("old"));
    setRunsOneByOne(before.buttons, text, runs);
    // The HTML must match character for character, so format fragments must split and join exactly
    // as in the reference.
    QCOMPARE(now.edit()->toHtml(), before.edit()->toHtml());
    // The object character is replaced, not dropped, so the length is unchanged.
    QVERIFY(now.edit()->toPlainText().size() == text.size());
    // Still one step for the user to undo.
    now.edit()->undo();
    QCOMPARE(now.edit()->toPlainText(), QStringLiteral("old"));
}

PM_TEST_MAIN(TestPmEntryTextBar)
#include "tst_pmentrytextbar.moc"
