// The font bars' sizes: a typed size read as points, and the larger and smaller steps.

#include "ryfontsizes.h"
#include "testmain.h"

#include <QtTest>

class TestRyFontSizes : public QObject
{
    Q_OBJECT

private slots:
    void sizeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected"); // -1: not a size
        QTest::newRow("points") << "12" << 12.0;
        // Centimetres become points: 0.5 / 2.54 × 72 = 14.173228.
        QTest::newRow("half centimetre") << "0.5cm" << 14.173228;
        QTest::newRow("with its unit") << "9pt" << 9.0;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("letters") << "abc" << -1.0;
        QTest::newRow("a lone minus") << "-" << -1.0;
        // Sizes below 1 are refused, such as 0, -3 and 0.5, while 1 itself is accepted.
        QTest::newRow("zero") << "0" << -1.0;
        QTest::newRow("negative") << "-3" << -1.0;
        QTest::newRow("below one") << "0.5" << -1.0;
        QTest::newRow("one") << "1" << 1.0;
        // Above 1000 a size is capped at 1000 rather than refused.
        QTest::newRow("capped") << "5000" << 1000.0;
        // A long text reads as no number, whatever it holds.
        QTest::newRow("long") << QString(10000, QLatin1Char('(')) << -1.0;
    }
    void sizeText()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const std::optional<double> points = fontSizeTextPoints(text);
        if (expected < 0) {
            QVERIFY(!points);
            return;
        }
        QVERIFY(points);
        // A tolerance is used, since a converted size such as the centimetre row is not exact.
        QVERIFY(qAbs(*points - expected) < 1e-5);
    }

    void steps_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("larger");
        QTest::addColumn<double>("smaller");
        // Steps grow with the size and differ in each direction: 47 goes up 12 to 59 but down 4 to
        // 43, while 36 goes up to 48 and down to 32.
        QTest::newRow("11") << 11.0 << 12.0 << 10.0;
        QTest::newRow("12") << 12.0 << 14.0 << 11.0;
        QTest::newRow("13") << 13.0 << 15.0 << 12.0;
        QTest::newRow("14") << 14.0 << 16.0 << 12.0;
        QTest::newRow("32") << 32.0 << 34.0 << 30.0;
        QTest::newRow("36") << 36.0 << 48.0 << 32.0;
        QTest::newRow("40") << 40.0 << 52.0 << 36.0;
        QTest::newRow("47 (not a mirror of 36 up)") << 47.0 << 59.0 << 43.0;
        QTest::newRow("48") << 48.0 << 72.0 << 36.0;
        QTest::newRow("72") << 72.0 << 96.0 << 48.0;
        // A smaller size never goes below a start of 1 or less: 1 stays 1 and 0.5 stays 0.5, while
        // 1.5 goes down to 1.
        QTest::newRow("1") << 1.0 << 2.0 << 1.0;
        QTest::newRow("1.5") << 1.5 << 2.5 << 1.0;
        // Fractions keep their fractional part: 10.4 steps by 1 to 11.4 and to 9.4.
        QTest::newRow("10.4") << 10.4 << 11.4 << 9.4;
        QTest::newRow("0.5") << 0.5 << 1.5 << 0.5;
        QTest::newRow("990") << 990.0 << 1000.0 << 966.0;
        // The larger size is capped at 1000, and 1000 stays 1000.
        QTest::newRow("999 (capped)") << 999.0 << 1000.0 << 975.0;
        QTest::newRow("1000") << 1000.0 << 1000.0 << 976.0;
    }
    void steps()
    {
        QFETCH(double, from);
        QFETCH(double, larger);
        QFETCH(double, smaller);
        // QCOMPARE compares doubles fuzzily, so the step results need not be bit-exact.
        QCOMPARE(increasedFontSize(from), larger);
        QCOMPARE(decreasedFontSize(from), smaller);
    }
};

PM_TEST_MAIN(TestRyFontSizes)
#include "tst_ryfontsizes.moc"
