/*
 * Tests RyVector3 and its free-function twins: angles in degrees measured clockwise on the screen,
 * rotation, length changes, sums and negation, and how each treats the valid flag and the zero
 * vector. Each angle and rotation case goes through both the free function and the member, and the
 * two must agree exactly.
 */
#include "ryvector3.h"
#include "testmain.h"

#include <QtTest>

#include <cmath>

class TestRyVector3 : public QObject
{
    Q_OBJECT

private slots:
    void angleDegrees_data();
    void angleDegrees();
    void rotateDegrees_data();
    void rotateDegrees();
    void lengthOperations();
    void sumAndNegation();
};

void TestRyVector3::angleDegrees_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("expected");

    QTest::newRow("right") << 1.0 << 0.0 << 0.0;
    // y is up, and angles turn clockwise on the screen: up is about 270, down about 90; the
    // ten-digit constant shows in the last places.
    QTest::newRow("up") << 0.0 << 1.0 << 360.0 - M_PI_2 * 57.29577951;
    QTest::newRow("down") << 0.0 << -1.0 << M_PI_2 * 57.29577951;
    QTest::newRow("left") << -1.0 << 0.0 << 360.0 - M_PI * 57.29577951;
    // Here y is negative zero, so only the sign of y, not its size, picks the branch whose
    // expected value is formed without the subtraction from 360.
    QTest::newRow("left from below") << -1.0 << -0.0 << M_PI * 57.29577951;
    QTest::newRow("zero vector") << 0.0 << 0.0 << 0.0;
    // The angle here is about 1e-18 radians, a few times 1e-17 degrees, far below half the spacing
    // of doubles near 360, so 360 minus it rounds to exactly 360 rather than to 0.
    QTest::newRow("tiny step above the axis is 360") << 1.0 << 1e-18 << 360.0;
}

void TestRyVector3::angleDegrees()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, expected);
    const RyVector3 v(x, y, 0);
    QCOMPARE(::angleDegrees(v), expected);
    QCOMPARE(v.angleDegrees(), expected);
}

void TestRyVector3::rotateDegrees_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // Clockwise on the screen is towards negative y.
    QTest::newRow("quarter") << 90.0 << 0.0 << -1.0;
    QTest::newRow("half") << 180.0 << -1.0 << 0.0;
    QTest::newRow("back a quarter") << -90.0 << 0.0 << 1.0;
    QTest::newRow("sixty") << 60.0 << 0.5 << -std::sqrt(3.0) / 2;
}

void TestRyVector3::rotateDegrees()
{
    QFETCH(double, degrees);
    QFETCH(double, x);
    QFETCH(double, y);
    // The fourth argument clears the valid flag; the rotation must change only x and y, keep z at
    // 0.25 and leave the vector invalid.
    RyVector3 v(1, 0, 0.25, false);
    ::rotateDegrees(v, degrees);
    QVERIFY(std::abs(v.x - x) < 1e-8);
    QVERIFY(std::abs(v.y - y) < 1e-8);
    QCOMPARE(v.z, 0.25);
    QVERIFY(!v.valid);

    RyVector3 w(1, 0, 0);
    w.rotateDegrees(degrees);
    QCOMPARE(w.x, v.x);
    QCOMPARE(w.y, v.y);
    // Turning back by the angle it reports returns to the x axis.
    RyVector3 u(x, y, 0);
    u.rotateDegrees(-u.angleDegrees());
    QVERIFY(std::abs(u.x - 1) < 1e-8 && std::abs(u.y) < 1e-8);
}

void TestRyVector3::lengthOperations()
{
    RyVector3 v(3, 4, 0);
    QCOMPARE(v.length(), 5.0);
    v.normalise();
    QCOMPARE(v.x, 0.6);
    QCOMPARE(v.y, 0.8);
    v.setLength(10);
    QCOMPARE(v.x, 6.0);
    QCOMPARE(v.y, 8.0);

    // Normalising or resizing the zero vector must leave both components comparing equal to 0, so
    // no NaN comes out, and the vector stays valid.
    RyVector3 zero(0, 0, 0);
    zero.normalise();
    zero.setLength(2);
    QCOMPARE(zero.x, 0.0);
    QCOMPARE(zero.y, 0.0);
    QVERIFY(zero.valid);
}

void TestRyVector3::sumAndNegation()
{
    const RyVector3 a(1, 2, 3);
    const RyVector3 b(4, 5, 6);
    const RyVector3 s = a + b;
    QCOMPARE(s.x, 5.0);
    QCOMPARE(s.z, 9.0);
    QVERIFY(s.valid);
    // A default-constructed vector is invalid, and a sum with it is invalid too; negation likewise
    // carries the invalid flag over.
    QVERIFY(!(a + RyVector3()).valid);
    const RyVector3 n = -RyVector3(1, -2, 0, false);
    QCOMPARE(n.x, -1.0);
    QCOMPARE(n.y, 2.0);
    QVERIFY(!n.valid);
}

PM_TEST_GUILESS_MAIN(TestRyVector3)
#include "tst_ryvector3.moc"
