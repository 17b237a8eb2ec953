/*
 * Checks the default font and the scaling of pixel sizes to the screen's DPI: sizes are given for
 * 96 DPI, scaled by dpi / 96, and the fraction is dropped.
 */
#include "rygraphicbase.h"
#include "ryscreen.h"
#include "testmain.h"

#include <QtTest>

class TestRyScreen : public QObject
{
    Q_OBJECT

private slots:
    void defaultFont();
    void dpiScaledSize_data();
    void dpiScaledSize();
};

void TestRyScreen::defaultFont()
{
    const QFont font = ::defaultFont();
    QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(font.pointSize(), 12);
    QCOMPARE(font.weight(), int(QFont::Normal));
    QVERIFY(!font.italic());
}

void TestRyScreen::dpiScaledSize_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("96 dpi keeps the size") << 96 << 30 << 20 << QSize(30, 20);
    // 15 × 144 / 96 = 22.5 and 7 × 144 / 96 = 10.5, truncated to 22 and 10; at 72 DPI, 5 and 9
    // become 3 and 6.
    QTest::newRow("144 dpi, truncated") << 144 << 15 << 7 << QSize(22, 10);
    QTest::newRow("120 dpi") << 120 << 30 << 30 << QSize(37, 37);
    QTest::newRow("72 dpi") << 72 << 5 << 9 << QSize(3, 6);
}

void TestRyScreen::dpiScaledSize()
{
    QFETCH(int, dpi);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QSize, expected);
    setScreenDpi(dpi);
    QCOMPARE(::dpiScaledSize(w, h), expected);
    QCOMPARE(dpiScaledSquareSize(w), QSize(expected.width(), expected.width()));
}

PM_TEST_MAIN(TestRyScreen)
#include "tst_ryscreen.moc"
