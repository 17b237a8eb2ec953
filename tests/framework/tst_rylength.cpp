/*
 * Checks RyLength, which reads a length text such as "2in" or "1,5pt" into a value in hundredths
 * of a millimetre plus a unit code, and lengthTextPoints, which reads a text straight into points.
 * The data-driven slots feed rows through QFETCH into a fresh RyLength or into the free function.
 * Each setFromText row also checks toPoints against the same value divided by pointFactor. As the
 * rows show, the unit codes are 1 for mm, 2 for cm, 3 for pt and 4 for in.
 */
#include "rylength.h"
#include "rynumbers.h"
#include "testmain.h"

#include <QtTest>

namespace {
// Hundredths of a millimetre per point: "12" read with default unit 3 gives 12 * pointFactor.
const double pointFactor = 35.2777777777;
const double pi = 3.141592653589793;
const double e = 2.718281828459045;
} // namespace

class TestRyLength : public QObject
{
    Q_OBJECT

private slots:
    void newLength();
    void setFromText_data();
    void setFromText();
    void unitOutsideRangeGivesZero();
    void textPoints_data();
    void textPoints();
    void wholePointsStayWhole();
};

void TestRyLength::newLength()
{
    // A new length is zero in unit 1, the millimetre code, and has millimetres as its default unit
    // too.
    const RyLength length;
    QCOMPARE(length.value, 0.0);
    QCOMPARE(length.unit, 1);
    QCOMPARE(length.defaultUnit, 1);
}

void TestRyLength::setFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("defaultUnit");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("value"); // hundredths of a millimetre

    QTest::newRow("no unit takes the default") << "12" << 3 << 3 << 12 * pointFactor;
    QTest::newRow("no unit, millimetres") << "12" << 1 << 1 << 1200.0;
    // An inch is 2540 hundredths of a millimetre, so "2in" gives 5080. The inch word, a double
    // quote and an apostrophe each set unit 4 as well.
    QTest::newRow("inches") << "2in" << 1 << 4 << 5080.0;
    QTest::newRow("inch word") << "2inch" << 1 << 4 << 5080.0;
    QTest::newRow("double quote") << "2\"" << 1 << 4 << 5080.0;
    QTest::newRow("apostrophe") << "2'" << 1 << 4 << 5080.0;
    QTest::newRow("millimetres") << "5mm" << 3 << 1 << 500.0;
    QTest::newRow("centimetres") << "1.5cm" << 1 << 2 << 1500.0;
    QTest::newRow("comma decimal") << "1,5pt" << 1 << 3 << 1.5 * pointFactor;
    // The unit is found whatever its case and sets unit 1. Only lower-case letters are stripped
    // from the number, though, so "5MM" does not parse and the value is ryNotANumber times the
    // millimetre factor of 100.
    QTest::newRow("unit case-blind") << "5MM" << 3 << 1 << ryNotANumber * 100;
    QTest::newRow("letters removed case-sensitively") << "12PT" << 1 << 3
                                                      << ryNotANumber * pointFactor;
    QTest::newRow("space before unit") << "10 pt" << 3 << 3 << ryNotANumber * pointFactor;
    QTest::newRow("trimmed") << "  5mm  " << 3 << 1 << 500.0;
    // A trailing e or p is no unit but a factor: "1e" gives e millimetres and "2p" gives 2π points
    // in the point default.
    QTest::newRow("e is a factor") << "1e" << 1 << 1 << e * 100;
    QTest::newRow("p is a factor") << "2p" << 3 << 3 << 2 * pi * pointFactor;
    // The fraction is worked out before scaling: 3/4 in the inch default gives 0.75 * 2540 = 1905.
    QTest::newRow("fraction") << "3/4" << 4 << 4 << 1905.0;
    // After a slash the unit letters are not taken off, so the default unit 1 stays and the number
    // fails.
    QTest::newRow("slash hides the unit") << "3/4in" << 1 << 1 << ryNotANumber * 100;
    QTest::newRow("negative kept") << "-3pt" << 1 << 3 << -3 * pointFactor;
    // Empty text keeps the default unit 2 and scales ryNotANumber by the centimetre factor of
    // 1000.
    QTest::newRow("empty") << "" << 2 << 2 << ryNotANumber * 1000;
    QTest::newRow("unknown unit") << "5km" << 1 << 1 << ryNotANumber * 100;
}

void TestRyLength::setFromText()
{
    QFETCH(QString, text);
    QFETCH(int, defaultUnit);
    QFETCH(int, unit);
    QFETCH(double, value);

    RyLength length;
    length.unit = defaultUnit;
    length.defaultUnit = defaultUnit;
    length.setFromText(text);
    QCOMPARE(length.unit, unit);
    QCOMPARE(length.value, value);
    // toPoints is compared exactly with value / pointFactor, in the rows that fail as well.
    QCOMPARE(length.toPoints(), value / pointFactor);
}

void TestRyLength::unitOutsideRangeGivesZero()
{
    RyLength length;
    // 7 lies past the four unit codes. The unit is kept as given, but the value becomes 0.
    length.defaultUnit = 7;
    length.setFromText(QStringLiteral("5"));
    QCOMPARE(length.unit, 7);
    QCOMPARE(length.value, 0.0);

    // 2 inches are 144 points, up to the rounding of the point factor; 5 mm about 14.17 points.
    length.defaultUnit = 1;
    length.setFromText(QStringLiteral("2in"));
    // 5080 / 35.2777777777 lands a hair off 144, so the points are scaled to millionths and
    // rounded before the exact compare.
    QCOMPARE(qRound64(length.toPoints() * 1e6), Q_INT64_C(144000000));
    length.setFromText(QStringLiteral("2\""));
    QCOMPARE(qRound64(length.toPoints() * 1e6), Q_INT64_C(144000000));
    length.setFromText(QStringLiteral("5mm"));
    QCOMPARE(qRound(length.toPoints() * 100), 1417);
}

void TestRyLength::textPoints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("points");
    QTest::newRow("points by default") << "12" << true << 12.0;
    QTest::newRow("with its unit") << "9pt" << true << 9.0;
    // 500 / 35.2777777777 is 14.1732283...; only a result rounded to the millionth meets 14.173228
    // within the 1e-9 tolerance used below.
    QTest::newRow("half centimetre") << "0.5cm" << true << 14.173228;
    QTest::newRow("millimetres") << "2mm" << true << 5.669291;
    // Rounding to six places: 1.23456789 becomes 1.234568.
    QTest::newRow("kept to the millionth") << "1.23456789pt" << true << 1.234568;
    QTest::newRow("negative kept") << "-3" << true << -3.0;
    QTest::newRow("zero") << "0" << true << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("unit letters removed case-sensitively") << "12PT" << false << 0.0;
    // Ten thousand digits followed by a letter still give no reading at all.
    QTest::newRow("long digits then a letter") << QString(10000, QLatin1Char('9')) + "x" << false
                                               << 0.0;
}

void TestRyLength::textPoints()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, points);
    const std::optional<double> read = lengthTextPoints(text);
    QCOMPARE(bool(read), reads);
    if (reads)
        QVERIFY2(qAbs(*read - points) < 1e-9, qPrintable(QString::number(*read, 'g', 17)));
}

// Through the point factor 11 would come back as 11.000000000000002; a whole number of points
// reads as exactly that number.
void TestRyLength::wholePointsStayWhole()
{
    // Every whole size from 0 to 1000 must come back bit for bit.
    for (int size = 0; size <= 1000; ++size) {
        const std::optional<double> read = lengthTextPoints(QString::number(size));
        QVERIFY(read);
        QVERIFY2(*read == double(size), qPrintable(QString::number(*read, 'g', 17)));
    }
}

PM_TEST_GUILESS_MAIN(TestRyLength)
#include "tst_rylength.moc"
