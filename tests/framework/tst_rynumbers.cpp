/*
 * Table-driven checks of the helpers in rynumbers.h under the C locale: number formatting with an
 * optional precision, parsing of fractions with pi and e factors, half-up rounding with clamping,
 * bounding, and small string helpers for character lists, chopping, filtering and letter case.
 * Each _data slot adds rows that the matching slot reads with QFETCH and compares against the real
 * function. The free functions are called with a leading :: because each slot has the same name as
 * the function it tests.
 */
#include "rynumbers.h"
#include "testmain.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Runs in the C locale (the test environment sets LC_ALL=C.UTF-8); tst_rynumbersde covers a
// comma-decimal locale.
class TestRyNumbers : public QObject
{
    Q_OBJECT

private slots:
    void formatNumber_data();
    void formatNumber();
    void parseNumber_data();
    void parseNumber();
    void parseNumberWithoutFailureValue();
    void roundHalfUp_data();
    void roundHalfUp();
    void bounds();
    void isCharInList();
    void chopChars_data();
    void chopChars();
    void keepChars_data();
    void keepChars();
    void caseTests_data();
    void caseTests();
};

void TestRyNumbers::formatNumber_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");

    // A precision of -1 means six decimals, with trailing zeros and a dangling point removed and
    // no digit grouping: 0.1234567 gives 0.123457.
    QTest::newRow("trailing zero") << 2.50 << -1 << "2.5";
    QTest::newRow("whole") << 3.0 << -1 << "3";
    QTest::newRow("no grouping") << 1234567.891 << -1 << "1234567.891";
    QTest::newRow("six decimals") << 0.1234567 << -1 << "0.123457";
    // A negative value that rounds to zero at six decimals prints as 0, not -0; -0.0000004 would
    // otherwise appear as -0.000000 and then -0 after the zeros are stripped.
    QTest::newRow("negative zero") << -0.0 << -1 << "0";
    QTest::newRow("tiny negative") << -0.0000001 << -1 << "0";
    QTest::newRow("tiny negative rounds to zero") << -0.0000004 << -1 << "0";
    // Only zeros after a decimal point are stripped, so 100 keeps its zeros whether or not a
    // precision is given.
    QTest::newRow("zeros before the point stay") << 100.0 << -1 << "100";
    QTest::newRow("no point, no zero removed") << 100.0 << 0 << "100";
    QTest::newRow("given precision") << 3.14159 << 2 << "3.14";
    QTest::newRow("negative") << -2.5 << -1 << "-2.5";
    // Any negative precision, not just -1, falls back to six decimals.
    QTest::newRow("other negative precision is six") << 0.1234567 << -5 << "0.123457";
    QTest::newRow("large") << 1e12 << -1 << "1000000000000";
}

void TestRyNumbers::formatNumber()
{
    QFETCH(double, x);
    QFETCH(int, precision);
    QFETCH(QString, expected);
    QCOMPARE(::formatNumber(x, precision), expected);
}

void TestRyNumbers::parseNumber_data()
{
    const double pi = 3.141592653589793;
    const double e = 2.718281828459045;
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // Together the rows fix the grammar: at most one slash splits numerator and denominator; p, pi
    // and e multiply but are allowed only in the numerator, as is a comma decimal point; a lone
    // minus stands for -1 and an empty side for 1.
    QTest::newRow("fraction") << "3/4" << 0.75;
    QTest::newRow("pi factor") << "2pi" << 6.283185307179586;
    QTest::newRow("p factor") << "2p" << 2 * pi;
    QTest::newRow("minus p over 2") << "-p/2" << -1.5707963267948966;
    QTest::newRow("pi alone") << "pi" << pi;
    QTest::newRow("e alone") << "e" << e;
    // The e is taken out as a factor and the digits left around it join up: "1e5" becomes 15 times
    // e, not 100000.
    QTest::newRow("e is a factor, not an exponent") << "1e5" << 15 * e;
    QTest::newRow("pi and e") << "pe" << pi * e;
    QTest::newRow("comma") << "1,5" << 1.5;
    QTest::newRow("point") << "1.5" << 1.5;
    // "-" gives -1, "/2" gives 1/2 = 0.5 and "1/" gives 1/1 = 1.
    QTest::newRow("lone minus") << "-" << -1.0;
    QTest::newRow("empty numerator") << "/2" << 0.5;
    QTest::newRow("empty denominator") << "1/" << 1.0;
    QTest::newRow("comma in numerator of fraction") << "1,5/2" << 0.75;
    QTest::newRow("decimal fraction") << "1.5/0.5" << 3.0;
    QTest::newRow("white space around") << " 2 " << 2.0;
    // Division by zero is not a parse failure; it yields positive infinity.
    QTest::newRow("zero denominator") << "1/0" << std::numeric_limits<double>::infinity();
    // Every failure below returns ryNotANumber; "2PI" fails because only lower-case p and pi are
    // accepted.
    QTest::newRow("not a number") << "abc" << ryNotANumber;
    QTest::newRow("empty") << "" << ryNotANumber;
    QTest::newRow("bad denominator") << "3/x" << ryNotANumber;
    QTest::newRow("factors only in numerator") << "1/2pi" << ryNotANumber;
    QTest::newRow("comma only in numerator") << "1/2,5" << ryNotANumber;
    QTest::newRow("lone minus only in numerator") << "1/-" << ryNotANumber;
    QTest::newRow("second slash") << "1/2/3" << ryNotANumber;
    QTest::newRow("case-sensitive pi") << "2PI" << ryNotANumber;
}

void TestRyNumbers::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(::parseNumber(text), expected);
}

void TestRyNumbers::parseNumberWithoutFailureValue()
{
    // With false as the second argument a failed parse gives 0.0 instead of ryNotANumber, while a
    // good parse is unchanged.
    QCOMPARE(::parseNumber(QStringLiteral("abc"), false), 0.0);
    QCOMPARE(::parseNumber(QString(), false), 0.0);
    QCOMPARE(::parseNumber(QStringLiteral("3/4"), false), 0.75);
}

void TestRyNumbers::roundHalfUp_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");

    // Halves always go towards positive infinity: 2.5 to 3, -0.5 to 0 and -2.5 to -2, while -2.51
    // drops to -3.
    QTest::newRow("half up") << 2.5 << 3;
    QTest::newRow("negative half to zero") << -0.5 << 0;
    QTest::newRow("negative half up") << -2.5 << -2;
    QTest::newRow("below half") << 2.49 << 2;
    QTest::newRow("negative below half") << -2.51 << -3;
    QTest::newRow("zero") << 0.0 << 0;
    // Values outside int range and infinity clamp to the int limits instead of overflowing; NaN
    // gives 0.
    QTest::newRow("too large") << 1e20 << std::numeric_limits<int>::max();
    QTest::newRow("too small") << -1e20 << std::numeric_limits<int>::min();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity()
                              << std::numeric_limits<int>::max();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestRyNumbers::roundHalfUp()
{
    QFETCH(double, x);
    QFETCH(int, expected);
    QCOMPARE(::roundHalfUp(x), expected);
}

void TestRyNumbers::bounds()
{
    // Each call clamps into the closed range: 20 is raised to the lower bound 36 and 2000 is cut
    // to 1200.
    QCOMPARE(boundInt(50, 36, 1200), 50);
    QCOMPARE(boundInt(20, 36, 1200), 36);
    QCOMPARE(boundInt(2000, 36, 1200), 1200);
    QCOMPARE(boundDouble(0.5, 1.0, 2.0), 1.0);
    QCOMPARE(boundDouble(1.5, 1.0, 2.0), 1.5);
    QCOMPARE(boundDouble(2.5, 1.0, 2.0), 2.0);
}

void TestRyNumbers::isCharInList()
{
    // The list ends at its first 0, so 'z' after it is never reached; a null list matches nothing.
    static const ushort list[] = {'a', 0x3A3, 0, 'z'};
    QVERIFY(::isCharInList(QLatin1Char('a'), list));
    QVERIFY(::isCharInList(QChar(0x3A3), list));
    QVERIFY2(!::isCharInList(QLatin1Char('z'), list), "the list ends at its first 0");
    QVERIFY(!::isCharInList(QLatin1Char('b'), list));
    QVERIFY(!::isCharInList(QLatin1Char('a'), nullptr));
}

void TestRyNumbers::chopChars_data()
{
    QTest::addColumn<bool>("leading");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("c");
    QTest::addColumn<QString>("expected");

    // chopTrailingChar removes every trailing copy, possibly leaving an empty string;
    // chopLeadingChar does the same from the front and leaves later copies, so "--x-" becomes
    // "x-".
    QTest::newRow("trailing zeros") << false << "1.500" << QChar('0') << "1.5";
    QTest::newRow("trailing, all") << false << "000" << QChar('0') << "";
    QTest::newRow("trailing, none") << false << "105" << QChar('0') << "105";
    QTest::newRow("trailing, empty") << false << "" << QChar('0') << "";
    QTest::newRow("leading") << true << "--x-" << QChar('-') << "x-";
    QTest::newRow("leading, all") << true << "mmm" << QChar('m') << "";
    QTest::newRow("leading, empty") << true << "" << QChar('m') << "";
}

void TestRyNumbers::chopChars()
{
    QFETCH(bool, leading);
    QFETCH(QString, text);
    QFETCH(QChar, c);
    QFETCH(QString, expected);
    // Both helpers change text in place, so the comparison reads the same variable afterwards.
    if (leading)
        chopLeadingChar(text, c);
    else
        chopTrailingChar(text, c);
    QCOMPARE(text, expected);
}

void TestRyNumbers::keepChars_data()
{
    QTest::addColumn<bool>("leadingOnly");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("expected");

    // keepCharsInSet keeps every character found in the set, in its original order: "a1b2c3" with
    // "abc" gives "abc"; an empty set keeps nothing.
    QTest::newRow("all in order") << false << "a1b2c3" << "abc" << "abc";
    QTest::newRow("none") << false << "123" << "abc" << "";
    QTest::newRow("empty set") << false << "abc" << "" << "";
    // keepLeadingCharsInSet stops at the first character outside the set, so "def" is dropped even
    // though it is in the set.
    QTest::newRow("leading run") << true << "abc1def" << "abcdef" << "abc";
    QTest::newRow("leading, first outside") << true << "1abc" << "abc" << "";
    QTest::newRow("leading, whole") << true << "cab" << "abc" << "cab";
}

void TestRyNumbers::keepChars()
{
    QFETCH(bool, leadingOnly);
    QFETCH(QString, text);
    QFETCH(QString, set);
    QFETCH(QString, expected);
    if (leadingOnly)
        keepLeadingCharsInSet(text, set);
    else
        keepCharsInSet(text, set);
    QCOMPARE(text, expected);
}

void TestRyNumbers::caseTests_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<bool>("lower");

    // Digits or mixed case make both tests false, as do the two rows with non-ASCII letters; an
    // empty string passes both.
    QTest::newRow("upper") << "ABC" << true << false;
    QTest::newRow("lower") << "sin" << false << true;
    QTest::newRow("empty counts as both") << "" << true << true;
    QTest::newRow("mixed") << "AbC" << false << false;
    QTest::newRow("digit") << "A1" << false << false;
    QTest::newRow("letter outside A-Z") << QString::fromUtf8("\xC3\x84" "B") << false << false;
    QTest::newRow("greek lower") << QString::fromUtf8("\xCE\xB1") << false << false;
}

void TestRyNumbers::caseTests()
{
    QFETCH(QString, text);
    QFETCH(bool, upper);
    QFETCH(bool, lower);
    QCOMPARE(isAllUpperCase(text), upper);
    QCOMPARE(isAllLowerCase(text), lower);
}

PM_TEST_GUILESS_MAIN(TestRyNumbers)
#include "tst_rynumbers.moc"
