// The repaint table of tst_pelmirviewrepaint (pelmirviewrepaint.h) on a screen of 2 device pixels
// to the pixel, where painted lines are found by the widget's pixels, not the device's. The
// screen takes its scale when the application starts: this test's own start sets it.

#include "pelmirviewrepaint.h"
#include "testmain.h"

#include <QtTest>

class TestPelmirViewRepaintScaled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void partRepaintedAsWhole_data();
    void partRepaintedAsWhole();
};

void TestPelmirViewRepaintScaled::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    QStandardPaths::setTestModeEnabled(true);
    resetPelmirSettings();
}

void TestPelmirViewRepaintScaled::cleanup()
{
    resetPelmirSettings();
}

void TestPelmirViewRepaintScaled::partRepaintedAsWhole_data()
{
    viewrepaint::addRows();
}

void TestPelmirViewRepaintScaled::partRepaintedAsWhole()
{
    viewrepaint::typeAndCompare();
}

PM_TEST_CUSTOM_MAIN(TestPelmirViewRepaintScaled)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QTEST_MAIN_IMPL(TestPelmirViewRepaintScaled)
}

#include "tst_pelmirviewrepaintscaled.moc"
