/*
 * Checks the free functions that the option pages use to turn stored option strings and numbers
 * into the text their widgets show, and to read that text back, without building any widget. Most
 * checks are data-driven. Each *_data slot adds rows of input and expected output, and its twin
 * slot fetches one row and compares a single conversion call. Shortcuts are stored as
 * name%expansion% pairs and shown as lines with U+00BB between name and expansion. Units are
 * stored comma-separated and shown one per line. A few slots pass the converted options to
 * PmEngine, to check that the stored form still parses or typesets.
 */
#include "pmengine.h"
#include "pmtoken.h"
#include "pmoptions.h"
#include "pmoptionsfontpage.h"
#include "pmoptionslogicpage.h"
#include "pmoptionsmacrospage.h"
#include "pmoptionsmatixpage.h"
#include "pmoptionsstylepage.h"
#include "pmoptionsunits.h"
#include "testmain.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QtTest>

// The text and number conversions of the option pages, without widgets.
class TestPmOptionsConversions : public QObject
{
    Q_OBJECT
private slots:
    void macroListShown_data();
    void macroListShown();
    void macroTextStored_data();
    void macroTextStored();
    void stockMacrosRoundTrip();
    void storedMacroStillExpands();
    void emptyNameExpandsNothing();
    void unitsBothWays_data();
    void unitsBothWays();
    void unitsTextStored_data();
    void unitsTextStored();
    void matrixGapShown_data();
    void matrixGapShown();
    void matrixGapStored_data();
    void matrixGapStored();
    void tabWidthStored_data();
    void tabWidthStored();
    void zeroTabWidthTypesets();
    void logicLookUp_data();
    void logicLookUp();
    void logicCodeChosen_data();
    void logicCodeChosen();
    void fontSizeShown_data();
    void fontSizeShown();
    void fontSizeStored_data();
    void fontSizeStored();
};

namespace {
// The stored form holds three pairs: qf, pv7 and pv20, each name and each expansion followed by
// its own %.
const QString stockMacros =
    QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%");
const QChar raq(0x00BB);
}

void TestPmOptionsConversions::macroListShown_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    // Each pair becomes one line, with name and expansion joined by U+00BB, and every line ends in
    // a newline, the last one included.
    QTest::newRow("two shortcuts")
        << "qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%"
        << QStringLiteral("qf\u00BBx=(-b+-sr(b2-4ac))/2a\npv7\u00BB3.1415927\n");
    QTest::newRow("empty") << "" << "";
    // A trailing expansion with no closing % is still shown, but no newline follows it. A lone
    // trailing name, as in the odd-count row, is shown with no separator at all.
    QTest::newRow("no closing separator") << "a%b" << QStringLiteral("a\u00BBb");
    QTest::newRow("odd count") << "a%b%c" << QStringLiteral("a\u00BBb\nc");
    // A%% is an empty expansion, so its line ends right after the separator.
    QTest::newRow("empty expansion") << "a%%b%1%" << QStringLiteral("a\u00BB\nb\u00BB1\n");
}

void TestPmOptionsConversions::macroListShown()
{
    QFETCH(QString, list);
    QFETCH(QString, text);
    QCOMPARE(macroListToText(list), text);
}

void TestPmOptionsConversions::macroTextStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("list");
    // The shown form must read back to exactly the stored form, so for well-formed lists the two
    // conversions undo each other.
    QTest::newRow("shown form comes back identical")
        << QStringLiteral("qf\u00BBx=(-b+-sr(b2-4ac))/2a\npv7\u00BB3.1415927\n")
        << "qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%";
    // A tab or a % splits a line into name and expansion, just as U+00BB does.
    QTest::newRow("tab separates") << "ab\talpha beta" << "ab%alpha beta%";
    QTest::newRow("percent separates") << "ab%alpha" << "ab%alpha%";
    QTest::newRow("empty editor") << "" << "";
    // Lines holding only whitespace add no pair, so an editor of blank lines stores an empty list.
    QTest::newRow("only blank lines") << "\n  \n\t\n" << "";
    QTest::newRow("blank middle line dropped")
        << QStringLiteral("a\u00BB1\n\nb\u00BB2\n") << "a%1%b%2%";
    QTest::newRow("blank line of spaces dropped")
        << QStringLiteral("a\u00BB1\n   \nb\u00BB2") << "a%1%b%2%";
    // The last value used to lose all but one character: 9.81 became a TAB.
    QTest::newRow("last value kept whole") << QStringLiteral("g\u00BB9.81") << "g%9.81%";
    QTest::newRow("digits kept as typed") << QStringLiteral("pv20\u00BB20") << "pv20%20%";
    // A line with no separator is stored as a name with an empty expansion, so ab becomes ab%%.
    QTest::newRow("no separator, empty expansion") << "ab\ncd\tx" << "ab%%cd%x%";
    // Only the first separator on a line splits it. Later U+00BB, tab or % characters are removed
    // from the expansion, so b»c, tab, d%e is stored as bcde.
    QTest::newRow("later separators dropped")
        << QStringLiteral("a\u00BBb\u00BBc\td%e") << "a%bcde%";
    QTest::newRow("empty expansion after separator") << QStringLiteral("a\u00BB") << "a%%";
    // Whitespace is only tested against whole lines. Spaces around a name or an expansion stay
    // part of it.
    QTest::newRow("spaces kept") << QStringLiteral(" a \u00BB b ") << " a % b %";
}

void TestPmOptionsConversions::macroTextStored()
{
    QFETCH(QString, text);
    QFETCH(QString, list);
    QCOMPARE(macroTextToList(text), list);
}

void TestPmOptionsConversions::stockMacrosRoundTrip()
{
    // Showing and storing again changes nothing, however often it happens.
    QString list = stockMacros;
    for (int i = 0; i < 3; ++i)
        list = macroTextToList(macroListToText(list));
    QCOMPARE(list, stockMacros);
    // PmOptions() is built twice here, so the check also needs every new record to start with the
    // same default list.
    QCOMPARE(macroTextToList(macroListToText(PmOptions().MacroList)), PmOptions().MacroList);
}

void TestPmOptionsConversions::storedMacroStillExpands()
{
    PmOptions options;
    // Two newlines are appended so that trailing blank lines must be dropped, not stored as empty
    // pairs, before the engine reads the list.
    options.MacroList = macroTextToList(macroListToText(stockMacros) + QStringLiteral("\n\n"));
    PmEngine engine;
    // Only the shortcut name is parsed. Joining the tokens' texts must give exactly its expansion,
    // which shows the stored list is still read as shortcuts.
    QVERIFY(engine.parseEquation(QStringLiteral("pv7"), &options));
    QString text;
    for (const PmToken *token : engine.rootRow.tokens)
        text += token->text();
    QCOMPARE(text, QStringLiteral("3.1415927"));
}

void TestPmOptionsConversions::emptyNameExpandsNothing()
{
    // A line typed as separator and expansion gives a shortcut without a name.
    PmOptions options;
    options.MacroList = macroTextToList(QStringLiteral("\u00BBx\npv7\u00BB3.1415927"));
    // The nameless pair is stored first, as %x%, so the list starts with an empty name.
    QCOMPARE(options.MacroList, QStringLiteral("%x%pv7%3.1415927%"));
    PmEngine engine;
    // The equation holds text besides the shortcut. No x may appear in any token while pv7 still
    // expands, so an empty name must never match.
    QVERIFY(engine.parseEquation(QStringLiteral("ab+pv7"), &options));
    QString text;
    for (const PmToken *token : engine.rootRow.tokens)
        text += token->text();
    QVERIFY2(!text.contains(QLatin1Char('x')), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("3.1415927")), qPrintable(text));
}

void TestPmOptionsConversions::unitsBothWays_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    // Each comma becomes a newline and back again, one for one, so every row is checked in both
    // directions.
    QTest::newRow("three units") << "cm,km,mm" << "cm\nkm\nmm";
    QTest::newRow("empty") << "" << "";
    // Empty entries survive both ways, so a trailing comma gives a trailing newline.
    QTest::newRow("trailing empty entry") << "cm,km," << "cm\nkm\n";
    QTest::newRow("empty entry inside") << "cm,,mm" << "cm\n\nmm";
    QTest::newRow("nothing trimmed") << " cm , km" << " cm \n km";
}

void TestPmOptionsConversions::unitsBothWays()
{
    QFETCH(QString, list);
    QFETCH(QString, text);
    QCOMPARE(unitsListToText(list), text);
    QCOMPARE(unitsTextToList(text), list);
}

void TestPmOptionsConversions::unitsTextStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("list");
    // A comma typed in a line splits it the next time the page is filled.
    QTest::newRow("comma inside a line") << "cm,km\nmm" << "cm,km,mm";
    QTest::newRow("duplicates kept") << "cm\ncm" << "cm,cm";
}

void TestPmOptionsConversions::unitsTextStored()
{
    QFETCH(QString, text);
    QFETCH(QString, list);
    QCOMPARE(unitsTextToList(text), list);
}

void TestPmOptionsConversions::matrixGapShown_data()
{
    QTest::addColumn<int>("hundredths");
    QTest::addColumn<QString>("text");
    // Gaps are held in hundredths and shown as a plain decimal with no trailing zeros: 500 shows
    // as 5, 10 as 0.1 and 250 as 2.5.
    QTest::newRow("500") << 500 << "5";
    QTest::newRow("10") << 10 << "0.1";
    QTest::newRow("29") << 29 << "0.29";
    QTest::newRow("250") << 250 << "2.5";
    QTest::newRow("0") << 0 << "0";
}

void TestPmOptionsConversions::matrixGapShown()
{
    QFETCH(int, hundredths);
    QFETCH(QString, text);
    QCOMPARE(matrixGapText(hundredths), text);
}

void TestPmOptionsConversions::matrixGapStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("stored");
    // current is the value already held. The function returns it whenever the text cannot be read,
    // so a stored 7 marks the rows that were refused.
    QTest::newRow("whole") << "5" << 7 << 500;
    QTest::newRow("2.5") << "2.5" << 7 << 250;
    // A comma is read as a decimal point, so 1,5 gives 1.5 × 100 = 150.
    QTest::newRow("comma as decimal point") << "1,5" << 7 << 150;
    QTest::newRow("0.29 rounds to 29") << "0.29" << 7 << 29;
    QTest::newRow("2.3 rounds to 230") << "2.3" << 7 << 230;
    // Fractions are evaluated: 1/3 is 0.333…, times 100 is 33.3, which rounds to 33.
    QTest::newRow("a third") << "1/3" << 7 << 33;
    // 0.005 times 100 is 0.5, which rounds up to 1 rather than down to 0.
    QTest::newRow("half a hundredth rounds up") << "0.005" << 7 << 1;
    QTest::newRow("empty keeps") << "" << 7 << 7;
    QTest::newRow("letters keep") << "wide" << 7 << 7;
    QTest::newRow("division by zero keeps") << "1/0" << 7 << 7;
    // Negative gaps are clamped to 0 instead of keeping the current value.
    QTest::newRow("negative gives 0") << "-3" << 7 << 0;
    QTest::newRow("zero") << "0" << 7 << 0;
}

void TestPmOptionsConversions::matrixGapStored()
{
    QFETCH(QString, text);
    QFETCH(int, current);
    QFETCH(int, stored);
    QCOMPARE(matrixGapFromText(text, current), stored);
}

void TestPmOptionsConversions::tabWidthStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("stored");
    // Tab widths are whole numbers. 12.7 is cut to 12, not rounded, negatives become 0, and
    // unreadable text keeps the current 80.
    QTest::newRow("40") << "40" << 80 << 40;
    QTest::newRow("0 allowed") << "0" << 80 << 0;
    QTest::newRow("three digits") << "999" << 80 << 999;
    QTest::newRow("truncated") << "12.7" << 80 << 12;
    QTest::newRow("empty keeps") << "" << 80 << 80;
    QTest::newRow("letters keep") << "x" << 80 << 80;
    QTest::newRow("negative gives 0") << "-5" << 80 << 0;
}

void TestPmOptionsConversions::tabWidthStored()
{
    QFETCH(QString, text);
    QFETCH(int, current);
    QFETCH(int, stored);
    QCOMPARE(tabWidthFromText(text, current), stored);
    // tabWidthText must show each stored value as its plain decimal digits. Running it on the
    // stored column also covers 0 and the kept 80.
    QCOMPARE(tabWidthText(stored), QString::number(stored));
}

void TestPmOptionsConversions::zeroTabWidthTypesets()
{
    PmOptions options;
    // The zero goes through tabWidthFromText instead of being assigned directly to TabWidth.
    options.TabWidth = tabWidthFromText(QStringLiteral("0"), options.TabWidth);
    QCOMPARE(options.TabWidth, 0);
    PmEngine engine;
    // U+00BB is the tab character of equations.
    QVERIFY(engine.parseEquation(QStringLiteral("a\u00BBb\u00BBc"), &options));
    // The image is only something to paint on. The check is that measuring and then drawing an
    // equation with two zero-width tabs both finish and give a positive width.
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const PmMetrics box = engine.equationBounds(&painter, options);
    engine.drawEquation(&painter, 10, 100, options);
    QVERIFY(box.width > 0);
}

void TestPmOptionsConversions::logicLookUp_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("index");
    // Codes are decimal text matched as exact strings, so 038 does not find 38. A code is only
    // found under the operator whose list holds it.
    const int andOp = int(PmLogicOperator::And);
    QTest::newRow("and &") << andOp << "38" << 0;
    QTest::newRow("and wedge") << andOp << "8743" << 1;
    QTest::newRow("and bullet") << andOp << "8226" << 2;
    QTest::newRow("and not offered") << andOp << "8744" << -1;
    QTest::newRow("and empty") << andOp << "" << -1;
    QTest::newRow("and exact text only") << andOp << "038" << -1;
    QTest::newRow("implies superset") << int(PmLogicOperator::Implies) << "8835" << 0;
    QTest::newRow("implies arrow") << int(PmLogicOperator::Implies) << "8594" << 1;
    QTest::newRow("not tilde") << int(PmLogicOperator::Not) << "126" << 0;
    QTest::newRow("not sign") << int(PmLogicOperator::Not) << "172" << 1;
    QTest::newRow("iff identical") << int(PmLogicOperator::Iff) << "8801" << 0;
    QTest::newRow("iff arrow") << int(PmLogicOperator::Iff) << "8596" << 1;
    QTest::newRow("iff and's code") << int(PmLogicOperator::Iff) << "38" << -1;
}

void TestPmOptionsConversions::logicLookUp()
{
    QFETCH(int, op);
    QFETCH(QString, code);
    QFETCH(int, index);
    QCOMPARE(logicSymbolIndex(PmLogicOperator(op), code), index);
    // A found index must map back to the same code. The fallback old is passed to show that it is
    // not returned for a valid index.
    if (index >= 0)
        QCOMPARE(logicSymbolCode(PmLogicOperator(op), index, QStringLiteral("old")), code);
}

void TestPmOptionsConversions::logicCodeChosen_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stored");
    // The And list has three entries, indexes 0 to 2. Both -1 and 3 fall outside it, so the
    // fallback 8744 comes back unchanged.
    QTest::newRow("first") << 0 << "38";
    QTest::newRow("last") << 2 << "8226";
    QTest::newRow("no item keeps") << -1 << "8744";
    QTest::newRow("past the end keeps") << 3 << "8744";
}

void TestPmOptionsConversions::logicCodeChosen()
{
    QFETCH(int, index);
    QFETCH(QString, stored);
    QCOMPARE(logicSymbolCode(PmLogicOperator::And, index, QStringLiteral("8744")), stored);
}

void TestPmOptionsConversions::fontSizeShown_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("text");
    // The expected text is the nearest whole point size: 10.5 shows as 11 and 28.35 as 28.
    QTest::newRow("12") << 12.0 << "12";
    QTest::newRow("10.5 shows the font's whole size") << 10.5 << "11";
    QTest::newRow("28.35") << 28.35 << "28";
}

void TestPmOptionsConversions::fontSizeShown()
{
    QFETCH(double, points);
    QFETCH(QString, text);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    QCOMPARE(fontSizeText(font), text);
}

void TestPmOptionsConversions::fontSizeStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    // A bare number is read as points, and a unit suffix converts. 1cm is 72 / 2.54 = 28.3465
    // points, and 0.5in is 36.
    QTest::newRow("bare number is points") << "12" << 12.0;
    QTest::newRow("fraction of a point") << "10.5" << 10.5;
    QTest::newRow("points named") << "14pt" << 14.0;
    QTest::newRow("centimetre") << "1cm" << 28.3465;
    QTest::newRow("half inch") << "0.5in" << 36.0;
    // Empty, unreadable, zero, negative or too-large text all return the current size passed in,
    // which is 9 here.
    QTest::newRow("empty keeps") << "" << 9.0;
    QTest::newRow("letters keep") << "big" << 9.0;
    QTest::newRow("zero keeps") << "0" << 9.0;
    QTest::newRow("negative keeps") << "-4" << 9.0;
    QTest::newRow("beyond the typesetter keeps") << "5000" << 9.0;
}

void TestPmOptionsConversions::fontSizeStored()
{
    QFETCH(QString, text);
    QFETCH(double, points);
    // A tolerance is used because unit conversions give inexact fractions. The failure message
    // shows the value that was actually returned.
    QVERIFY2(qAbs(fontPointsFromText(text, 9.0) - points) < 0.001,
             qPrintable(QString::number(fontPointsFromText(text, 9.0))));
}

PM_TEST_MAIN(TestPmOptionsConversions)
#include "tst_pmoptionsconversions.moc"
