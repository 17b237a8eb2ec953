/*
 * Checks, row by row, how typed line-width and font-size texts are read into points and how a font
 * size steps up and down, including empty, bad, out-of-range and very long input. Each _data slot
 * fills a table whose columns its paired slot fetches by name.
 */
#include "mvbartext.h"

#include <QtTest>

class TestMvBarText : public QObject
{
    Q_OBJECT

private slots:
    // Widths are truncated to whole points and kept within 0 to 100. For example, 2mm is about
    // 5.67pt and truncates to 5. Text that reads as no number gives back the fallback, which is 7
    // here.
    void lineWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole") << "1pt" << 1;
        QTest::newRow("truncated") << "1.75pt" << 1;
        QTest::newRow("below one") << "0.5pt" << 0;
        QTest::newRow("no unit") << "3" << 3;
        QTest::newRow("millimetres") << "2mm" << 5;
        QTest::newRow("empty keeps") << "" << 7;
        QTest::newRow("letters keep") << "abc" << 7;
        QTest::newRow("negative") << "-2pt" << 0;
        QTest::newRow("huge") << "1000000000pt" << 100;
        QTest::newRow("just above range") << "100.9pt" << 100;
    }
    void lineWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(lineWidthFromText(text, 7), expected);
    }

    void sizeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected"); // -1: not a size
        // A bare number is read as points. 0.5cm is 5mm at about 2.8346pt each, so 14.173228pt.
        // Sizes under 1 are rejected and sizes over 1000 are capped.
        QTest::newRow("points") << "12" << 12.0;
        QTest::newRow("half centimetre") << "0.5cm" << 14.173228;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("letters") << "abc" << -1.0;
        QTest::newRow("zero") << "0" << -1.0;
        QTest::newRow("negative") << "-3" << -1.0;
        QTest::newRow("below one") << "0.5" << -1.0;
        QTest::newRow("one") << "1" << 1.0;
        QTest::newRow("capped") << "5000" << 1000.0;
    }
    void sizeText()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const std::optional<double> points = sizeTextPoints(text);
        // A negative expected value means the text must be rejected, so only the empty optional is
        // checked.
        if (expected < 0) {
            QVERIFY(!points);
            return;
        }
        QVERIFY(points);
        // The check allows a 1e-5 tolerance because the centimetre conversion is not a whole
        // number.
        QVERIFY(qAbs(*points - expected) < 1e-5);
    }

    void steps_data()
    {
        // Each row gives a size, then its size one step up and one step down. Per the rows, 1 and
        // 0.5 do not step down further, and 990 steps up only as far as 1000.
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("larger");
        QTest::addColumn<double>("smaller");
        QTest::newRow("11") << 11.0 << 12.0 << 10.0;
        QTest::newRow("12") << 12.0 << 14.0 << 11.0;
        QTest::newRow("14") << 14.0 << 16.0 << 12.0;
        QTest::newRow("32") << 32.0 << 34.0 << 30.0;
        QTest::newRow("36") << 36.0 << 48.0 << 32.0;
        QTest::newRow("48") << 48.0 << 72.0 << 36.0;
        QTest::newRow("72") << 72.0 << 96.0 << 48.0;
        QTest::newRow("1") << 1.0 << 2.0 << 1.0;
        QTest::newRow("1.5") << 1.5 << 2.5 << 1.0;
        QTest::newRow("0.5") << 0.5 << 1.5 << 0.5;
        QTest::newRow("990") << 990.0 << 1000.0 << 966.0;
    }
    void steps()
    {
        QFETCH(double, from);
        QFETCH(double, larger);
        QFETCH(double, smaller);
        QCOMPARE(increasedFontSize(from), larger);
        QCOMPARE(decreasedFontSize(from), smaller);
    }

    // A long text reads as no number, whatever it holds.
    void longText()
    {
        const QString text(10000, QLatin1Char('9'));
        QCOMPARE(lineWidthFromText(text + QStringLiteral("x"), 3), 3);
        QVERIFY(!sizeTextPoints(QString(10000, QLatin1Char('('))));
    }
};

QTEST_MAIN(TestMvBarText)
#include "tst_mvbartext.moc"
