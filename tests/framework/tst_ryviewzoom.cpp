/*
 * Checks how a stored view zoom becomes a usable factor, both through usableViewZoom on a raw
 * value and through readViewZoom on the BaseDoc/viewZoom setting. Values such as 2.0 and the text
 * "2.5" pass through, 0.5 rises to 1.0 and 7.0 falls to 3.0. Zero, negatives, non-numbers and
 * non-finite values fall back to 1.5.
 */
#include "ryviewzoom.h"
#include "testmain.h"

#include <QSettings>
#include <QtTest>

#include <limits>

// The view zoom divides sizes in every export, so every stored value must give a usable one.
class TestRyViewZoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void storedValues_data();
    void storedValues();
    void missingKeyGivesDefault();
};

void TestRyViewZoom::initTestCase()
{
    // Fixes the organization and application names so the default QSettings opens a fixed store.
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
}

void TestRyViewZoom::storedValues_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("expected");

    QTest::newRow("in range") << QVariant(2.0) << 2.0;
    QTest::newRow("text of a number") << QVariant(QStringLiteral("2.5")) << 2.5;
    QTest::newRow("below the range") << QVariant(0.5) << 1.0;
    QTest::newRow("above the range") << QVariant(7.0) << 3.0;
    // Zero and negatives get the default 1.5, not the lower clamp of 1.0.
    QTest::newRow("zero") << QVariant(0.0) << 1.5;
    QTest::newRow("negative") << QVariant(-2.0) << 1.5;
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 1.5;
    QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity()) << 1.5;
    QTest::newRow("nan") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 1.5;
}

void TestRyViewZoom::storedValues()
{
    QFETCH(QVariant, stored);
    QFETCH(double, expected);
    QCOMPARE(usableViewZoom(stored), expected);

    QSettings settings;
    settings.setValue(QStringLiteral("BaseDoc/viewZoom"), stored);
    // sync writes the value out before readViewZoom reads it.
    settings.sync();
    QCOMPARE(readViewZoom(), expected);
}

void TestRyViewZoom::missingKeyGivesDefault()
{
    QSettings settings;
    // Removes the whole BaseDoc group so no value from an earlier row remains.
    settings.remove(QStringLiteral("BaseDoc"));
    settings.sync();
    QCOMPARE(readViewZoom(), 1.5);
}

PM_TEST_MAIN(TestRyViewZoom)
#include "tst_ryviewzoom.moc"
