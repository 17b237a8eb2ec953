/*
 * Works out the direction of an atom's next neighbour for the layout walk. Fixed tables, one per
 * count of positions with a separate set for benzene rings, give for each variant the multiple of
 * an angular step at which each row sits, and clicks on an atom cycle the variant. With two
 * neighbours placed and three or four positions, the direction comes from their sum instead.
 */
#include "ryneighbourdirection.h"

#include "rychemicalatom.h"

#include <algorithm>
#include <cmath>

namespace {

// Every ordered choice of count different values from values (sorted), in lexicographic order.
void orderedChoices(const QVector<int> &values, int count, QVector<int> &prefix,
                    QVector<QVector<int>> &out)
{
    // One value is fixed per level and then undone; values already in prefix are skipped, so {2,
    // 3, 4, 5} taken three at a time gives 24 choices.
    if (prefix.size() == count) {
        out << prefix;
        return;
    }
    for (int v : values) {
        if (prefix.contains(v))
            continue;
        prefix << v;
        orderedChoices(values, count, prefix, out);
        prefix.removeLast();
    }
}

QVector<QVector<int>> firstOrderedChoices(const QVector<int> &values, int count, int limit)
{
    QVector<int> prefix;
    QVector<QVector<int>> all;
    orderedChoices(values, count, prefix, all);
    // {1, 2, 3, 4} taken four at a time gives 24 choices; the 12 starting with 1 or 2 stay.
    if (all.size() > limit)
        all.resize(limit);
    return all;
}

struct Tables
{
    RyArrangementTable plain[7];
    RyArrangementTable benzene[7];
};

RyArrangementTable table(int n, bool benzene, int step, int without, int with,
                         const QVector<QVector<int>> &variants)
{
    return RyArrangementTable{n, benzene, step, without, with, variants};
}

const Tables &tables()
{
    static const Tables t = [] {
        Tables t;
        t.plain[1] = table(1, false, 0, 1, 1, {{}});
        t.plain[2] = table(2, false, 180, 1, 1, {{1}});
        // The second substituent of a ring goes opposite first, then to the other corners.
        t.benzene[2] = table(2, true, 60, 5, 5, {{3}, {4}, {5}, {2}, {1}});
        // With step 120, variant {2, 1} puts row 1 at 240 degrees and row 2 at 120; the second
        // variant swaps them.
        t.plain[3] = table(3, false, 120, 2, 2, {{2, 1}, {1, 2}});
        t.benzene[3] = table(3, true, 60, 5, 10,
                             {{1, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 3}, {1, 5}, {2, 5}, {3, 4}, {3, 5}, {4, 5}});
        t.plain[4] = table(4, false, 90, 2, 6,
                           {{2, 3, 1}, {2, 1, 3}, {3, 1, 2}, {3, 2, 1}, {1, 2, 3}, {1, 3, 2}});
        t.benzene[4] = table(4, true, 60, 6, 24, firstOrderedChoices({2, 3, 4, 5}, 3, 24));
        t.plain[5] = table(5, false, 72, 12, 12, firstOrderedChoices({1, 2, 3, 4}, 4, 12));
        t.benzene[5] = table(5, true, 60, 12, 60, firstOrderedChoices({1, 2, 3, 4, 5}, 4, 60));
        t.plain[6] = table(6, false, 60, 12, 60, firstOrderedChoices({1, 2, 3, 4, 5}, 5, 60));
        t.benzene[6] = t.plain[6];
        t.benzene[6].benzene = true;
        return t;
    }();
    return t;
}

RyVector3 unitAt(double degrees)
{
    // The angle is negated, so 90 degrees gives (0, -1).
    const double r = -degrees / ryDegreesPerRadian;
    return RyVector3(std::cos(r), std::sin(r), 0, true);
}

} // namespace

const RyArrangementTable *arrangementTable(int positions, bool benzene)
{
    // Slot 0 of both arrays and benzene slot 1 hold default tables, so these are refused.
    if (positions < 1 || positions > 6 || (benzene && positions < 2))
        return nullptr;
    return benzene ? &tables().benzene[positions] : &tables().plain[positions];
}

RyVector3 neighbourDirection(const RyPlacementContext &context, int ordinal, const QString &symbol,
                             bool hasParent, int clickCount, int shiftClickCount)
{
    const int n = context.positions;
    ordinal = std::max(ordinal, 0);
    const RyVector3 &first = context.firstReference;
    const RyVector3 &second = context.secondReference;

    // Two fixed neighbours: the rest go opposite their sum. Beyond four positions no rule exists;
    // the tables then work from the first reference alone.
    if (first.valid && second.valid && ordinal < n && (n == 3 || n == 4)) {
        RyVector3 v = -(first + second);
        if (v.length() == 0) {
            // Exactly opposite references: square to them.
            v = first;
            v.rotateDegrees(90);
        }
        v.normalise();
        RyVector3 chosen = v;
        // With references (1, 0) and (0, 1), v is (-0.707, -0.707). Even ordinals add 0.707 of the
        // first, giving (0, -1), and odd ones the second, giving (-1, 0).
        if (n == 4) {
            RyVector3 towards = ordinal % 2 == 0 ? first : second;
            towards.setLength(0.707);
            chosen = towards + v;
            chosen.normalise();
        }
        return unitAt(angleDegrees(chosen));
    }

    const bool ring = symbol == QLatin1String("Bz") && (hasParent || ordinal > 0);
    const RyArrangementTable *t = arrangementTable(n, ring && n >= 2);
    const double base = first.valid ? angleDegrees(first) : 0;
    // Row 0 is the reference itself, so with a first reference the first new neighbour takes row
    // 1.
    const int row = first.valid ? ordinal + 1 : ordinal;

    double angle;
    if (t && row < n) {
        const int inUse = shiftClickCount > 0 ? t->variantsWithShift : t->variantsWithoutShift;
        // Summed in 64 bits, then wrapped into the variants in use: in the plain three-position
        // table no click gives k 2 (240 degrees), one click k 1.
        const int variant = int((qint64(std::max(clickCount, 0)) + std::max(shiftClickCount, 0)) % inUse);
        const int k = row == 0 ? 0 : t->variants.at(variant).at(row - 1);
        angle = base + k * t->step;
    } else {
        // No table row: spread the positions evenly from the reference.
        angle = base + row * 360.0 / std::max(n, row + 1);
    }
    if (angle > 360)
        angle -= 360;
    return unitAt(angle);
}

RyVector3 neighbourDirection(const RyPlacementContext &context, int ordinal, const RyChemicalAtom &atom)
{
    return neighbourDirection(context, ordinal, atom.symbol, atom.parent != nullptr, atom.clickCount,
                              atom.shiftClickCount);
}
