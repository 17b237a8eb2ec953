/*
 * Checks formatNumber under a German default locale: a comma decimal point, no group separators,
 * and zero for negative zero. The locale seen at the first formatting call stays in force after
 * the default changes, so initTestCase must set it before anything formats. parseNumber reads
 * comma and point alike whatever the locale.
 */
#include "rynumbers.h"
#include "testmain.h"

#include <QLocale>
#include <QtTest>

// formatNumber takes its locale at the first call, so this executable sets a comma-decimal
// locale before anything formats.
class TestRyNumbersGerman : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formatNumber_data();
    void formatNumber();
    void localeIsKept();
    void parseNumberIgnoresLocale();
};

void TestRyNumbersGerman::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Confirms the locale really gives a comma before the rows rely on it.
    QCOMPARE(QLocale().decimalPoint(), QLatin1Char(','));
}

void TestRyNumbersGerman::formatNumber_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("expected");

    QTest::newRow("decimal comma") << 2.5 << "2,5";
    QTest::newRow("group separators removed") << 1234567.891 << "1234567,891";
    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("tiny negative") << -0.0000001 << "0";
}

void TestRyNumbersGerman::formatNumber()
{
    QFETCH(double, x);
    QFETCH(QString, expected);
    QCOMPARE(::formatNumber(x), expected);
}

void TestRyNumbersGerman::localeIsKept()
{
    QCOMPARE(::formatNumber(1.5), QStringLiteral("1,5"));
    // Switching the default to C after the first call leaves the output unchanged; the German
    // default is then restored for the slots that follow.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(::formatNumber(1.5), QStringLiteral("1,5"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestRyNumbersGerman::parseNumberIgnoresLocale()
{
    QCOMPARE(parseNumber(QStringLiteral("1,5")), 1.5);
    QCOMPARE(parseNumber(QStringLiteral("1.5")), 1.5);
    // "1.000" reads as one, since the point is taken as a decimal point and not a group separator.
    QCOMPARE(parseNumber(QStringLiteral("1.000")), 1.0);
}

PM_TEST_GUILESS_MAIN(TestRyNumbersGerman)
#include "tst_rynumbersde.moc"
