/*
 * Tests neighbourDirection, which picks the unit direction for an atom's next neighbour, and the
 * arrangement tables behind it. A placement context gives the number of positions around the atom
 * and up to two reference directions. The ordinal picks which position to answer for, and clicks
 * and Shift-clicks step through the variants of the table for that count; benzene has its own
 * tables. The tests cover table shapes, distinct and ordered variants, angles for chosen cases,
 * how clicks cycle round a ring, and that any input yields a finite unit vector.
 */
#include "ryneighbourdirection.h"
#include "testmain.h"

#include <QtTest>

#include <cmath>

namespace {

// The clockwise screen angle of a direction, 0 to 360, rounded to a thousandth of a degree and with
// 360 read as 0, so rows compare as whole degrees.
double screenAngle(const RyVector3 &v)
{
    // Rounding to a thousandth absorbs floating error, and folding 360 to 0 keeps a direction just
    // below 0 from reading as 360. For example, 359.9996 rounds to 360.000 and becomes 0.
    double a = std::round(angleDegrees(v) * 1000) / 1000;
    return a >= 360 ? a - 360 : a;
}

RyVector3 towards(double degrees)
{
    // A unit vector at the given angle, built by rotating the x axis.
    RyVector3 v(1, 0, 0);
    v.rotateDegrees(degrees);
    return v;
}

RyPlacementContext context(int positions, const RyVector3 &first = RyVector3(),
                           const RyVector3 &second = RyVector3())
{
    // Only the position count and the two references are filled in; every other field keeps its
    // default.
    RyPlacementContext c;
    c.positions = positions;
    c.firstReference = first;
    c.secondReference = second;
    return c;
}

QString variantText(const QVector<int> &v)
{
    QStringList parts;
    for (int k : v)
        parts << QString::number(k);
    return parts.join(QLatin1Char(','));
}

} // namespace

// Registers RyVector3 with Qt's metatype system so it can serve as a QTest column type.
Q_DECLARE_METATYPE(RyVector3)

class TestRyNeighbourDirection : public QObject
{
    Q_OBJECT

private slots:
    void tables_data();
    void tables();
    void tableVariantsAreDistinctChoices();
    void directions_data();
    void directions();
    void ringClicksFromTheParentBond();
    void shiftClickOpensTheLongerList();
    void everyAnswerIsAUnitVector();
};

void TestRyNeighbourDirection::tables_data()
{
    QTest::addColumn<int>("positions");
    QTest::addColumn<bool>("benzene");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("without");
    QTest::addColumn<int>("with");
    QTest::addColumn<QString>("firstVariant");
    QTest::addColumn<QString>("lastVariant");

    // Plain tables step 360 / positions degrees (72 for five), while benzene tables step 60 round
    // the ring. Each row gives the variant counts reachable without and with Shift, plus the first
    // and last variant. Every variant holds positions − 1 entries.
    QTest::newRow("1") << 1 << false << 0 << 1 << 1 << "" << "";
    QTest::newRow("2") << 2 << false << 180 << 1 << 1 << "1" << "1";
    QTest::newRow("2 ring") << 2 << true << 60 << 5 << 5 << "3" << "1";
    QTest::newRow("3") << 3 << false << 120 << 2 << 2 << "2,1" << "1,2";
    QTest::newRow("3 ring") << 3 << true << 60 << 5 << 10 << "1,2" << "4,5";
    QTest::newRow("4") << 4 << false << 90 << 2 << 6 << "2,3,1" << "1,3,2";
    QTest::newRow("4 ring") << 4 << true << 60 << 6 << 24 << "2,3,4" << "5,4,3";
    QTest::newRow("5") << 5 << false << 72 << 12 << 12 << "1,2,3,4" << "2,4,3,1";
    QTest::newRow("5 ring") << 5 << true << 60 << 12 << 60 << "1,2,3,4" << "3,2,5,4";
    QTest::newRow("6") << 6 << false << 60 << 12 << 60 << "1,2,3,4,5" << "3,2,5,4,1";
    QTest::newRow("6 ring") << 6 << true << 60 << 12 << 60 << "1,2,3,4,5" << "3,2,5,4,1";
}

void TestRyNeighbourDirection::tables()
{
    QFETCH(int, positions);
    QFETCH(bool, benzene);
    QFETCH(int, step);
    QFETCH(int, without);
    QFETCH(int, with);
    QFETCH(QString, firstVariant);
    QFETCH(QString, lastVariant);
    const RyArrangementTable *t = arrangementTable(positions, benzene);
    QVERIFY(t);
    QCOMPARE(t->positions, positions);
    QCOMPARE(t->step, step);
    QCOMPARE(t->variantsWithoutShift, without);
    QCOMPARE(t->variantsWithShift, with);
    // The list holds as many variants as can be reached with Shift. Without Shift fewer are
    // reached, for example 5 of 10 for three positions round a ring.
    QCOMPARE(t->variants.size(), with);
    QCOMPARE(variantText(t->variants.first()), firstVariant);
    QCOMPARE(variantText(t->variants.last()), lastVariant);
    for (const QVector<int> &v : t->variants)
        QCOMPARE(v.size(), positions - 1);
}

// Within a table no variant repeats, no row repeats a multiple, and the generated tables run in
// lexicographic order.
void TestRyNeighbourDirection::tableVariantsAreDistinctChoices()
{
    // No table exists for zero or seven positions, and there is no benzene table for one position.
    QVERIFY(!arrangementTable(0, false));
    QVERIFY(!arrangementTable(7, false));
    QVERIFY(!arrangementTable(1, true));
    for (int n = 1; n <= 6; ++n) {
        for (bool benzene : {false, true}) {
            const RyArrangementTable *t = arrangementTable(n, benzene);
            if (!t)
                continue;
            for (int i = 0; i < t->variants.size(); ++i) {
                const QVector<int> &v = t->variants.at(i);
                for (int a = 0; a < v.size(); ++a) {
                    // Each entry is a positive position index, and no index appears twice in the
                    // same variant.
                    QVERIFY(v.at(a) > 0);
                    QCOMPARE(v.count(v.at(a)), 1);
                }
                for (int j = 0; j < i; ++j)
                    QVERIFY(t->variants.at(j) != v);
                // Only five or more positions, and benzene with four, are checked for strictly
                // increasing lexicographic order.
                if (n >= 5 || (n == 4 && benzene)) {
                    if (i > 0)
                        QVERIFY(std::lexicographical_compare(t->variants.at(i - 1).begin(),
                                                             t->variants.at(i - 1).end(), v.begin(), v.end()));
                }
            }
        }
    }
}

void TestRyNeighbourDirection::directions_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<bool>("hasParent");
    QTest::addColumn<int>("positions");
    QTest::addColumn<RyVector3>("first");
    QTest::addColumn<RyVector3>("second");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QList<double>>("angles"); // for ordinals 0, 1, ...

    const RyVector3 none;
    const RyVector3 left(-1, 0, 0);
    // Each row lists the expected screen angle for ordinals 0, 1, … in turn. A default RyVector3
    // stands for a reference that is not given.
    QTest::newRow("root with two positions") << "C" << false << 2 << none << none << 0 << QList<double>{0, 180};
    // Parent to the left, base 180: (2, 3, 1) gives right, down, up on the screen.
    QTest::newRow("chain atom, four positions") << "C" << true << 4 << left << none << 0
                                                << QList<double>{0, 90, 270};
    QTest::newRow("one click swaps the last two") << "C" << true << 4 << left << none << 1
                                                  << QList<double>{0, 270, 90};
    // With no parent, ordinal 0 lies at 0. The first variant (2, 1) then sends ordinals 1 and 2 to
    // 2 × 120 = 240 and 1 × 120 = 120.
    QTest::newRow("root with three positions") << "N" << false << 3 << none << none << 0
                                               << QList<double>{0, 240, 120};
    // Seven positions have no table (arrangementTable(7) is null), yet they still come out 360/7
    // degrees apart in ordinal order.
    QTest::newRow("seven positions spread evenly") << "I" << false << 7 << none << none << 0
                                                   << QList<double>{0, 360.0 / 7, 720.0 / 7, 1080.0 / 7,
                                                                    1440.0 / 7, 1800.0 / 7, 2160.0 / 7};
    // Fixed right and up: the third points opposite their sum, left and down at 45 degrees.
    QTest::newRow("two references, three positions") << "C" << true << 3 << RyVector3(1, 0, 0)
                                                     << RyVector3(0, 1, 0) << 0 << QList<double>{135};
    QTest::newRow("two references, four positions") << "C" << true << 4 << RyVector3(1, 0, 0)
                                                    << RyVector3(0, 1, 0) << 0
                                                    << QList<double>{screenAngle(RyVector3(0.707 - std::sqrt(0.5), -std::sqrt(0.5), 0)),
                                                                     screenAngle(RyVector3(-std::sqrt(0.5), 0.707 - std::sqrt(0.5), 0))};
    // Opposite references sum to zero, so there is no direction opposite their sum.
    QTest::newRow("opposite references: square to the first") << "C" << true << 3 << RyVector3(1, 0, 0)
                                                               << RyVector3(-1, 0, 0) << 0
                                                               << QList<double>{90};
    // Beyond four positions two references give way to the table from the first.
    QTest::newRow("two references, five positions") << "C" << true << 5 << left << RyVector3(0, 1, 0) << 0
                                                    << QList<double>{252, 324, 36, 108};
    QTest::newRow("row beyond the table") << "C" << true << 2 << left << none << 0 << QList<double>{0, 60};
    // Bz without a parent gets 0 and 180, the spacing of the plain two-position table, not the
    // 60-degree step of the ring table.
    QTest::newRow("a ring root places its first by the plain table") << "Bz" << false << 2 << none << none << 0
                                                                     << QList<double>{0, 180};
}

void TestRyNeighbourDirection::directions()
{
    QFETCH(QString, symbol);
    QFETCH(bool, hasParent);
    QFETCH(int, positions);
    QFETCH(RyVector3, first);
    QFETCH(RyVector3, second);
    QFETCH(int, clicks);
    QFETCH(QList<double>, angles);
    for (int ordinal = 0; ordinal < angles.size(); ++ordinal) {
        // The last argument is the Shift-click count, zero in every row here.
        const RyVector3 v = neighbourDirection(context(positions, first, second), ordinal, symbol, hasParent,
                                               clicks, 0);
        QVERIFY(v.valid);
        QCOMPARE(v.z, 0.0);
        QVERIFY(std::abs(v.length() - 1) < 1e-12);
        // Both sides are rounded the same way, so fractional expected angles such as 360/7 compare
        // exactly.
        QCOMPARE(screenAngle(v), std::round(angles.at(ordinal) * 1000) / 1000);
    }
}

// A ring with a parent and one substituent: clicks walk it round the corners.
void TestRyNeighbourDirection::ringClicksFromTheParentBond()
{
    // The parent bond points at 30 degrees. Angles are taken relative to it, so the expected list
    // does not depend on that choice.
    const RyVector3 parent = towards(30);
    // Two positions round a ring have five variants, from (3) to (1) at 60 degrees a step. After
    // five clicks the cycle starts again, so clicks 0 and 5 agree at 180.
    const double expected[] = {180, 240, 300, 120, 60, 180};
    for (int clicks = 0; clicks < 6; ++clicks) {
        const RyVector3 v = neighbourDirection(context(2, parent), 0, "Bz", true, clicks, 0);
        // Rounding, and folding negatives into 0 to 360, gives whole-degree offsets from the
        // parent. For example, a result at 210 is 180 from a parent at 30.
        double fromParent = std::round(angleDegrees(v) - angleDegrees(parent));
        if (fromParent < 0)
            fromParent += 360;
        QCOMPARE(fromParent, expected[clicks]);
    }
}

void TestRyNeighbourDirection::shiftClickOpensTheLongerList()
{
    // Joins the angles of all positions − 1 ordinals for one click count into a string, so
    // distinct arrangements can be counted in a set.
    const auto arrangement = [](int positions, int clicks, int shiftClicks) {
        QString text;
        for (int ordinal = 0; ordinal < positions - 1; ++ordinal)
            text += QString::number(screenAngle(neighbourDirection(context(positions, towards(0)), ordinal, "Bz",
                                                                   true, clicks, shiftClicks))) + ' ';
        return text;
    };
    QSet<QString> without;
    QSet<QString> with;
    // Thirty clicks cycle both lists several times, so each set ends up with every reachable
    // arrangement: 5 without Shift and 10 with one, as the three-position ring table gives.
    for (int c = 0; c < 30; ++c) {
        without << arrangement(3, c, 0);
        with << arrangement(3, c, 1);
    }
    QCOMPARE(without.size(), 5);
    QCOMPARE(with.size(), 10);

    QSet<QString> four;
    for (int c = 0; c < 48; ++c)
        four << arrangement(4, c, 1);
    QCOMPARE(four.size(), 24);
    // The Shift-click counts as a click too: 22 clicks and one Shift-click select the last of the
    // 24, (5, 4, 3), from the parent at 0: 300, 240, 180.
    QCOMPARE(arrangement(4, 22, 1), QStringLiteral("300 240 180 "));
    // One more click wraps back to the first variant (2, 3, 4): 2 × 60, 3 × 60 and 4 × 60 from the
    // parent at 0.
    QCOMPARE(arrangement(4, 23, 1), QStringLiteral("120 180 240 "));
}

// Whatever the walk asks, the answer is a valid unit vector.
void TestRyNeighbourDirection::everyAnswerIsAUnitVector()
{
    // The references are a missing one, three unit directions and an explicit zero vector. The
    // counts run past the tables at both ends, and the ordinals go one beyond the range on each
    // side.
    const QList<RyVector3> references = {RyVector3(), towards(0), towards(137), towards(180), RyVector3(0, 0, 0)};
    for (int n = 0; n <= 9; ++n) {
        for (const RyVector3 &first : references) {
            for (const RyVector3 &second : references) {
                for (int ordinal = -1; ordinal <= n + 1; ++ordinal) {
                    for (const QString &symbol : {QStringLiteral("C"), QStringLiteral("Bz")}) {
                        for (int clicks : {0, 1, 7, 61, 100}) {
                            for (int shift : {0, 1, 3}) {
                                const RyVector3 v = neighbourDirection(context(n, first, second), ordinal, symbol,
                                                                       clicks % 2, clicks, shift);
                                QVERIFY(v.valid);
                                QVERIFY(std::isfinite(v.x) && std::isfinite(v.y));
                                // Finite coordinates and unit length must hold even for these
                                // degenerate inputs.
                                QVERIFY(std::abs(v.length() - 1) < 1e-12);
                            }
                        }
                    }
                }
            }
        }
    }
}

PM_TEST_GUILESS_MAIN(TestRyNeighbourDirection)
#include "tst_ryneighbourdirection.moc"
