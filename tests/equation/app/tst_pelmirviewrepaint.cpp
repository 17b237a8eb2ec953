// A typed key repaints only the part of the view that the new text changed (the table in
// pelmirviewrepaint.h): lines typed, erased, broken and joined, a line that grows taller or wider
// than the view, prose in AutoEquate, a zoomed view and aligned equations, a key that moves the
// whole document or a line it did not change; undone keys, formats, options and modes changed
// from the bars, a scrolled view, pictures made between keys and equations switched; and all of
// it again on a screen of 1.5 device pixels to the pixel (2: tst_pelmirviewrepaintscaled).

#include "pelmirviewrepaint.h"
#include "testmain.h"

#include <QProcess>
#include <QtTest>

class TestPelmirViewRepaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void partRepaintedAsWhole_data();
    void partRepaintedAsWhole();
    void onAScaledScreen_data();
    void onAScaledScreen();
};

void TestPelmirViewRepaint::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    resetPelmirSettings();
}

void TestPelmirViewRepaint::cleanup()
{
    resetPelmirSettings();
}

void TestPelmirViewRepaint::partRepaintedAsWhole_data()
{
    viewrepaint::addRows();
}

void TestPelmirViewRepaint::partRepaintedAsWhole()
{
    viewrepaint::typeAndCompare();
}

void TestPelmirViewRepaint::onAScaledScreen_data()
{
    QTest::addColumn<QString>("scale");
    // A repainted part ends within a device pixel.
    QTest::newRow("1.5") << QStringLiteral("1.5");
}

// The table again on a screen of more device pixels than pixels. The screen takes its scale when
// the application starts, so the table runs in a second process.
void TestPelmirViewRepaint::onAScaledScreen()
{
    QFETCH(QString, scale);
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("partRepaintedAsWhole")});
    QVERIFY(run.waitForFinished(240000));
    const QByteArray output = run.readAll();
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());
}

PM_TEST_MAIN(TestPelmirViewRepaint)
#include "tst_pelmirviewrepaint.moc"
