/*
 * Checks lineWidthFromText, which turns a width text into whole points and gives back the fallback
 * passed as its second argument for text it cannot read.
 */
#include "mvbartext.h"
#include "testmain.h"

#include <QtTest>

class TestMvBarText : public QObject
{
    Q_OBJECT

private slots:
    void lineWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole") << "1pt" << 1;
        QTest::newRow("truncated") << "1.75pt" << 1;
        QTest::newRow("below one") << "0.5pt" << 0;
        QTest::newRow("no unit") << "3" << 3;
        // 2 mm is 2 × 72 / 25.4 ≈ 5.67 pt, truncated to 5.
        QTest::newRow("millimetres") << "2mm" << 5;
        QTest::newRow("empty keeps") << "" << 7;
        QTest::newRow("letters keep") << "abc" << 7;
        // Widths are held to 0..100, so negatives give 0 and anything above 100 gives 100.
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

    // A long text reads as no number, whatever it holds.
    void longText()
    {
        const QString text(10000, QLatin1Char('9'));
        QCOMPARE(lineWidthFromText(text + QStringLiteral("x"), 3), 3);
    }
};

PM_TEST_MAIN(TestMvBarText)
#include "tst_mvbartext.moc"
