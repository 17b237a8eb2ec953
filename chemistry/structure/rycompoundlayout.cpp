// Bond directions, the neighbour layout and its untangling: the passes after the rings.

#include "rycompoundlayout.h"

#include "mvoptions.h"
#include "ryatomlabel.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "ryneighbourdirection.h"
#include "rynumbers.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>

bool setBondDirection(RyChemicalBond *bond, const RyChemicalAtom *atom, double x, double y, double z, bool flag)
{
    if (!flag || !bond || bond->directionFixed)
        return false;
    if (atom == bond->atom1)
        bond->direction = RyVector3(x, y, z, flag);
    else if (atom == bond->atom2)
        bond->direction = RyVector3(-x, -y, -z, flag);
    else
        return false;
    bond->directionFixed = true;
    return true;
}

RyVector3 directionSeenFrom(const RyChemicalBond *bond, const RyChemicalAtom *atom)
{
    if (atom != bond->atom1 && atom == bond->atom2)
        return -bond->direction;
    return bond->direction;
}

void storeDirectionSeenFrom(RyChemicalBond *bond, const RyChemicalAtom *atom, const RyVector3 &v)
{
    bond->direction = atom != bond->atom1 && atom == bond->atom2 ? -v : v;
}

void layoutRingPolygon(const RyRingRecord &ring)
{
    if (ring.size < 1 || !ring.first || !ring.last)
        return;
    if (RyChemicalBond *closing = ring.last->ringClosureBond())
        setBondDirection(closing, ring.last, -1, 0, 0, true);
    // Whole degrees: a seven-ring steps 51.
    const int step = 360 / (ring.size + 1);
    RyVector3 v(1, 0, 0);
    RyChemicalAtom *cur = ring.last;
    for (int i = 0; i < ring.size && cur; ++i) {
        rotateDegrees(v, step);
        if (cur != ring.first) {
            if (RyChemicalBond *up = cur->parentBond())
                setBondDirection(up, cur, v.x, v.y, v.z, true);
            cur = cur->parent;
        }
    }
}

void RyChemicalCompound::layoutAtom(RyChemicalAtom *atom, const MvOptions *mvOptions)
{
    RyPlacementContext context;
    bool haveFirst = false;
    for (int i = 0; i < atom->bondCount; ++i) {
        const RyChemicalBond *bond = atom->bondList[i];
        if (!bond->direction.valid)
            continue;
        if (!haveFirst) {
            context.firstReference = directionSeenFrom(bond, atom);
            haveFirst = true;
        } else {
            context.secondReference = directionSeenFrom(bond, atom);
        }
    }
    context.positions = atom->bondCount;
    if (mvOptions && mvOptions->UseUnbondedPairs && atom->symbol != QLatin1String("Bz") && atom->bondClass == RyBondClass::Covalent
        && atom->valenceElectrons > atom->bondOrderSum)
        context.positions += std::max(0, (atom->valenceElectrons - atom->bondElectrons) / 2);

    int k = 0;
    for (int i = atom->bondCount - 1; i >= 0; --i) {
        RyChemicalBond *bond = atom->bondList[i];
        RyChemicalAtom *other = bond->otherAtom(atom);
        if (!other || other == atom->parent)
            continue;
        const RyVector3 v = neighbourDirection(context, k, *atom);
        if (v.valid && !bond->directionFixed) {
            storeDirectionSeenFrom(bond, atom, v);
            bond->directionFixed = true;
        }
        if (atom->symbol == QLatin1String("Bz") && other->symbol == QLatin1String("Bz") && other != atom) {
            int angle = roundHalfUp(angleDegrees(bond->direction) / 5) * 5;
            if (angle == 360)
                angle = 0;
            other->ringAngle = angle;
            other->parentRingAngle = atom->ringAngle;
        }
        ++k;
        // Only down tree edges, so that no atom is laid out twice.
        if (!bond->ringClosure && other != atom && other->parent == atom)
            layoutAtom(other, mvOptions);
    }
}

void RyChemicalCompound::turnRings()
{
    for (int r = 0; r < ringCount; ++r) {
        RyChemicalAtom *first = rings[r].first;
        RyChemicalAtom *last = rings[r].last;
        if (!first || !last || !first->parent)
            continue;
        RyChemicalBond *up = first->parentBond();
        if (!up)
            continue;
        const double a = angleDegrees(directionSeenFrom(up, first));

        QList<RyChemicalAtom *> path;
        RyChemicalAtom *x = last;
        for (int steps = parentStepLimit(); x && x != first && steps > 0; --steps, x = x->parent)
            path << x;
        if (x != first)
            continue;

        for (RyChemicalAtom *atom : qAsConst(path)) {
            for (int i = 0; i < atom->bondCount; ++i)
                atom->bondList[i]->directionFixed = false;
        }
        for (int i = 0; i < first->bondCount; ++i) {
            if (first->bondList[i] != up)
                first->bondList[i]->directionFixed = false;
        }

        for (RyChemicalAtom *atom : qAsConst(path)) {
            for (int i = 0; i < atom->bondCount; ++i) {
                RyChemicalBond *bond = atom->bondList[i];
                RyVector3 v = directionSeenFrom(bond, atom);
                rotateDegrees(v, 180 - a);
                if (bond->direction.valid && !bond->directionFixed) {
                    storeDirectionSeenFrom(bond, atom, v);
                    bond->directionFixed = true;
                }
            }
        }

        RyVector3 c(1, 0, 0);
        for (int i = 0; i < first->bondCount; ++i) {
            const RyChemicalBond *bond = first->bondList[i];
            if (bond->directionFixed)
                rotateDegrees(c, angleDegrees(directionSeenFrom(bond, first)));
        }
        for (int i = 0; i < first->bondCount; ++i) {
            RyChemicalBond *bond = first->bondList[i];
            if (bond->directionFixed)
                continue;
            RyVector3 v = directionSeenFrom(bond, first);
            rotateDegrees(v, angleDegrees(c));
            v = -v;
            if (bond->direction.valid) {
                storeDirectionSeenFrom(bond, first, v);
                bond->directionFixed = true;
            }
        }
    }
}

namespace {

// What the drawing puts where, as far as meeting goes, in drawing units: atom labels (a disc of
// the label's half size), electron dots and bond lines.
struct SceneItem
{
    enum Kind { Label, Dot, Line };
    Kind kind = Label;
    // The labelled atom, the atom whose electrons the dot is, a line's first end.
    const RyChemicalAtom *atom = nullptr;
    // A line's second end.
    const RyChemicalAtom *other = nullptr;
    // The electron group of a dot.
    int group = -1;
    // A centre, or the start of a line.
    QPointF p;
    QPointF q;
    double radius = 0;
    QRectF box;
};

struct Meeting
{
    const RyChemicalAtom *a = nullptr;
    const RyChemicalAtom *b = nullptr;
};

// How tangled a layout is: meetings of labels and lines (atoms placed badly) count first, then
// all meetings, dots included.
struct Tangle
{
    int placement = 0;
    int total = 0;
    // The first placement meetings found, for the search to work on.
    QVector<Meeting> meetings;

    bool operator<(const Tangle &other) const
    {
        return placement != other.placement ? placement < other.placement : total < other.total;
    }
};

// Arrangement turns the search gives atoms: n > 0 takes the n-th arrangement of the long list.
using ArrangementTurns = QHash<RyChemicalAtom *, int>;

constexpr int keptMeetings = 6;
// Arrangements tried over the whole search, and of one atom.
constexpr int maxTries = 40;
constexpr int maxTurnsPerAtom = 12;
constexpr double gridCell = 24;
// Bond lengths tried, in quarters of the bond more.
constexpr int maxLengthQuarters = 32;
// Past those, lengths grow by one ratio in at most this many steps up to the longest the labels
// can need, then halve the gap below the first that leaves no meeting this many times.
constexpr int farLengthSteps = 16;
constexpr int farLengthHalvings = 4;

bool bonded(const RyChemicalAtom *a, const RyChemicalAtom *b)
{
    for (int i = 0; i < a->bondCount; ++i) {
        if (a->bondList[i]->otherAtom(a) == b)
            return true;
    }
    return false;
}

double distanceToSegment(const QPointF &c, const QPointF &p, const QPointF &q)
{
    const QPointF d = q - p;
    const double length2 = QPointF::dotProduct(d, d);
    double t = length2 > 0 ? QPointF::dotProduct(c - p, d) / length2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    const QPointF nearest = p + t * d;
    return std::hypot(c.x() - nearest.x(), c.y() - nearest.y());
}

bool segmentsCross(const SceneItem &a, const SceneItem &b)
{
    const QPointF r = a.q - a.p;
    const QPointF s = b.q - b.p;
    const double d = r.x() * s.y() - r.y() * s.x();
    if (d == 0)
        return false;
    const QPointF w = b.p - a.p;
    const double t = (w.x() * s.y() - w.y() * s.x()) / d;
    const double u = (w.x() * r.y() - w.y() * r.x()) / d;
    return t > 0 && t < 1 && u > 0 && u < 1;
}

bool touches(const SceneItem &item, const RyChemicalAtom *atom)
{
    return item.atom == atom || item.other == atom;
}

// Whether two items of the drawing meet, and whether that is a meeting of placement.
bool meet(const SceneItem &a, const SceneItem &b, double dotSize, bool *placement)
{
    const SceneItem &first = a.kind <= b.kind ? a : b;
    const SceneItem &second = a.kind <= b.kind ? b : a;
    const double h = dotSize / 2;
    *placement = first.kind != SceneItem::Dot && second.kind != SceneItem::Dot;
    const auto distance = [](const QPointF &u, const QPointF &v) {
        return std::hypot(u.x() - v.x(), u.y() - v.y());
    };
    switch (first.kind) {
    case SceneItem::Label:
        switch (second.kind) {
        case SceneItem::Label:
            // Neighbours stand a bond apart; a benzene link pulls two rings closer on purpose.
            return first.atom != second.atom && !bonded(first.atom, second.atom)
                   && distance(first.p, second.p) < first.radius + second.radius + dotSize;
        case SceneItem::Dot:
            return first.atom != second.atom
                   && distance(first.p, second.p) < first.radius + second.radius + h;
        case SceneItem::Line:
            return !touches(second, first.atom)
                   && distanceToSegment(first.p, second.p, second.q) < first.radius + 1;
        }
        break;
    case SceneItem::Dot:
        switch (second.kind) {
        case SceneItem::Label:
            break;
        case SceneItem::Dot:
            // Two dots' width of air between the groups of two atoms, or they read as one.
            return first.atom != second.atom && distance(first.p, second.p) < 6 * h;
        case SceneItem::Line:
            return !touches(second, first.atom)
                   && distanceToSegment(first.p, second.p, second.q) < h + 1;
        }
        break;
    case SceneItem::Line:
        return second.kind == SceneItem::Line && !touches(second, first.atom)
               && !touches(second, first.other) && segmentsCross(first, second);
    }
    return false;
}

// The label radius of every atom: fixed while only the arrangement or the bond lengths change.
using Radii = QHash<const RyChemicalAtom *, double>;
using Centres = QHash<const RyChemicalAtom *, QPointF>;

Radii radiiOf(const RyChemicalCompound &compound, const MvOptions *options)
{
    const RyLabelMetrics metrics(options);
    Radii radii;
    for (const RyChemicalAtom *atom : compound.atoms) {
        radii.insert(atom, atom->symbol == QLatin1String("Bz") ? options->BenzeneSize
                                                                : labelRadius(atom, metrics, options));
    }
    return radii;
}

// Where the drawing walk puts each atom it draws: from the root at (0, 0), each child one bond
// step on, the steps as the bonds give them (hidden hydrogens are not drawn).
void placeFrom(const RyChemicalCompound &compound, RyChemicalAtom *atom, const QPointF &at,
               const Radii &radii, const MvOptions *options, Centres &centres, int depthLeft)
{
    if (depthLeft < 0)
        return;
    centres.insert(atom, at);
    for (int i = 0; i < atom->bondCount && i < RyChemicalAtom::maxBonds; ++i) {
        RyChemicalBond *bond = atom->bondList[i];
        RyChemicalAtom *other = bond ? bond->otherAtom(atom) : nullptr;
        if (!other || bond->ringClosure || other == atom->parent
            || (options->HideHydrogenBond && other->symbol == QLatin1String("H")))
            continue;
        const double length = compound.drawnBondLength(atom, other, options);
        double r1 = radii.value(atom);
        double r2 = radii.value(other);
        if (atom->symbol == QLatin1String("Bz") && other->symbol == QLatin1String("Bz")) {
            r1 *= 0.866025403;
            r2 *= 0.866025403;
        }
        const QSize step = bond->paint(nullptr, at.x(), at.y(), nullptr, compound.index, r1, r2,
                                       length, compound.editData, options);
        placeFrom(compound, other, at + QPointF(step.width(), step.height()), radii, options,
                  centres, depthLeft - 1);
    }
}

// The labels, electron dots and lines of the compound where its drawing puts them.
QVector<SceneItem> sceneOf(const RyChemicalCompound &compound, const Radii &radii,
                           const MvOptions *options)
{
    Centres centres;
    placeFrom(compound, compound.root, QPointF(0, 0), radii, options, centres,
              compound.atoms.size());

    const double h = options->DotSize * 0.5;
    QVector<SceneItem> items;
    int group = 0;
    for (const RyChemicalAtom *atom : compound.atoms) {
        const auto placed = centres.constFind(atom);
        if (placed == centres.constEnd() || atom->symbol == QLatin1String("*"))
            continue;
        const double r = radii.value(atom);
        SceneItem label;
        label.atom = atom;
        label.p = *placed;
        // A text label's radius has a fifth to spare around the text.
        label.radius = atom->symbol == QLatin1String("Bz") ? r : r / 1.2;
        const double reach = label.radius + options->DotSize / 2.0;
        label.box = QRectF(label.p - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
        items << label;
        if (!options->ShowUnbondedPairs)
            continue;
        for (int i = 0; i < atom->bondCount; ++i) {
            const RyChemicalBond *bond = atom->bondList[i];
            if (bond->bondKind != BondKindElectronPair || (bond->order != 1 && bond->order != 2))
                continue;
            const RyVector3 u = drawnDirection(bond, atom, compound.index, compound.editData);
            if (!u.valid)
                continue;
            const QPointF centre = label.p + electronPairDistance(r, options) * QPointF(u.x, -u.y);
            const double k = options->ShowAllElectrons ? 2 * h : 2;
            for (double side : {k, -k}) {
                SceneItem dot;
                dot.kind = SceneItem::Dot;
                dot.atom = atom;
                dot.group = group;
                dot.p = centre + side * QPointF(u.y, u.x);
                dot.radius = h;
                dot.box = QRectF(dot.p - QPointF(3 * h, 3 * h), QSizeF(6 * h, 6 * h));
                items << dot;
            }
            ++group;
        }
    }
    for (const RyChemicalBond *bond : compound.bonds) {
        if (bond->bondKind == BondKindElectronPair || bond->bondKind == BondKindMarker
            || bond->benzeneLink || bond->atom1 == bond->atom2 || !centres.contains(bond->atom1)
            || !centres.contains(bond->atom2))
            continue;
        const QPointF a = centres.value(bond->atom1);
        const QPointF d = centres.value(bond->atom2) - a;
        const double length = std::hypot(d.x(), d.y());
        const double ra = radii.value(bond->atom1);
        const double rb = radii.value(bond->atom2);
        if (length <= ra + rb)
            continue;
        SceneItem line;
        line.kind = SceneItem::Line;
        line.atom = bond->atom1;
        line.other = bond->atom2;
        line.p = a + (ra / length) * d;
        line.q = a + ((length - rb) / length) * d;
        line.box = QRectF(line.p, line.q).normalized().adjusted(-2, -2, 2, 2);
        items << line;
    }
    return items;
}

// Where drawing units stop meaning anything (options far out of range); items beyond are left out.
constexpr double farOut = 1e9;

bool measurable(const QRectF &box)
{
    return std::abs(box.left()) < farOut && std::abs(box.right()) < farOut
           && std::abs(box.top()) < farOut && std::abs(box.bottom()) < farOut;
}

// The meetings of the items, found through a grid of cells so that the work grows with the
// number of items: a cell is at least a quarter of the largest item, so no item covers more than
// 25 cells, and a drawing heaped on a few spots stops counting at a fixed amount of work.
Tangle tangleOf(const QVector<SceneItem> &items, double dotSize)
{
    Tangle tangle;
    double cell = gridCell;
    for (const SceneItem &item : items) {
        if (measurable(item.box))
            cell = std::max({cell, item.box.width() / 4, item.box.height() / 4});
    }
    QHash<quint64, QVector<int>> cells;
    const auto cellsOf = [cell](const QRectF &box, const std::function<void(quint64)> &visit) {
        if (!measurable(box))
            return;
        const qint64 left = qint64(std::floor(box.left() / cell));
        const qint64 right = qint64(std::floor(box.right() / cell));
        const qint64 top = qint64(std::floor(box.top() / cell));
        const qint64 bottom = qint64(std::floor(box.bottom() / cell));
        for (qint64 cx = left; cx <= right; ++cx) {
            for (qint64 cy = top; cy <= bottom; ++cy)
                visit((quint64(cx) << 32) ^ quint64(quint32(cy)));
        }
    };
    for (int i = 0; i < items.size(); ++i)
        cellsOf(items.at(i).box, [&](quint64 key) { cells[key] << i; });

    qint64 checksLeft = 64 * qint64(items.size()) + 4096;
    QVector<int> seenBy(items.size(), -1);
    for (int i = 0; i < items.size() && checksLeft > 0; ++i) {
        const SceneItem &a = items.at(i);
        cellsOf(a.box, [&](quint64 key) {
            for (int j : cells.value(key)) {
                if (j <= i || seenBy[j] == i || checksLeft <= 0)
                    continue;
                seenBy[j] = i;
                --checksLeft;
                const SceneItem &b = items.at(j);
                if (!a.box.intersects(b.box))
                    continue;
                bool placement = false;
                if (!meet(a, b, dotSize, &placement))
                    continue;
                ++tangle.total;
                if (placement) {
                    ++tangle.placement;
                    if (tangle.meetings.size() < keptMeetings)
                        tangle.meetings << Meeting{a.atom, b.atom};
                }
            }
        });
    }
    return tangle;
}

// The atoms on the tree path between a and b, middle first: the bends in between are what brought
// the two together.
QVector<RyChemicalAtom *> pathBetween(const RyChemicalCompound &compound, const RyChemicalAtom *a,
                                      const RyChemicalAtom *b)
{
    const int limit = compound.atoms.size() + 1;
    QVector<RyChemicalAtom *> up;
    QHash<const RyChemicalAtom *, int> depth;
    for (RyChemicalAtom *x = const_cast<RyChemicalAtom *>(a); x && up.size() < limit; x = x->parent) {
        depth.insert(x, up.size());
        up << x;
    }
    QVector<RyChemicalAtom *> down;
    RyChemicalAtom *x = const_cast<RyChemicalAtom *>(b);
    for (; x && !depth.contains(x) && down.size() < limit; x = x->parent)
        down << x;
    if (!x || !depth.contains(x))
        return {};
    QVector<RyChemicalAtom *> path = up.mid(0, depth.value(x) + 1);
    for (int i = down.size() - 1; i >= 0; --i)
        path << down.at(i);
    const double middle = (path.size() - 1) / 2.0;
    std::stable_sort(path.begin(), path.end(), [&](RyChemicalAtom *p, RyChemicalAtom *q) {
        return std::abs(path.indexOf(p) - middle) < std::abs(path.indexOf(q) - middle);
    });
    return path;
}

// Arrangements a clicked atom moves on to when nothing untangles around the one its clicks chose:
// the steps past that one in the long list, in the order further clicks would take.
using ClickedSteps = QHash<RyChemicalAtom *, int>;

bool userClicked(const RyChemicalAtom *atom)
{
    return atom->clickCount > 0 || atom->shiftClickCount > 0;
}

// The table the direction layout takes the atom's arrangements from, its positions counted as
// the layout counts them.
const RyArrangementTable *arrangementTableOf(const RyChemicalAtom *atom, const MvOptions *options)
{
    int positions = atom->bondCount;
    if (options->UseUnbondedPairs && atom->symbol != QLatin1String("Bz") && atom->bondClass == RyBondClass::Covalent
        && atom->valenceElectrons > atom->bondOrderSum)
        positions += std::max(0, (atom->valenceElectrons - atom->bondElectrons) / 2);
    return arrangementTable(positions, atom->symbol == QLatin1String("Bz") && positions >= 2);
}

// The compound laid out again with the turns: a turned atom (never one the user clicked) takes
// its turn as that many clicks in the long list that a Shift-click opens, for this layout only.
// A clicked atom moved on by steps takes the arrangement that many past its own in the long list
// (which begins with the short one), as if clicked on.
void relayOut(RyChemicalCompound &compound, const MvOptions *options, const ArrangementTurns &turns,
              const ClickedSteps &steps = ClickedSteps())
{
    for (RyChemicalBond *bond : qAsConst(compound.bonds)) {
        bond->direction = RyVector3();
        bond->directionFixed = false;
    }
    for (int i = 0; i < compound.ringCount; ++i)
        layoutRingPolygon(compound.rings[size_t(i)]);
    for (auto turn = turns.constBegin(); turn != turns.constEnd(); ++turn) {
        turn.key()->clickCount = turn.value();
        turn.key()->shiftClickCount = 1;
    }
    struct Clicks
    {
        RyChemicalAtom *atom;
        int plain;
        int shifted;
    };
    QVector<Clicks> userClicks;
    for (auto step = steps.constBegin(); step != steps.constEnd(); ++step) {
        RyChemicalAtom *atom = step.key();
        const RyArrangementTable *table = arrangementTableOf(atom, options);
        if (!table || table->variantsWithShift < 1 || table->variantsWithoutShift < 1)
            continue;
        userClicks << Clicks{atom, atom->clickCount, atom->shiftClickCount};
        const int inUse = atom->shiftClickCount > 0 ? table->variantsWithShift : table->variantsWithoutShift;
        const int own = int((qint64(std::max(atom->clickCount, 0)) + std::max(atom->shiftClickCount, 0)) % inUse);
        const int variants = table->variantsWithShift;
        // With one Shift-click the layout takes (clicks + 1) modulo the long list.
        atom->clickCount = (own + step.value()) % variants + variants - 1;
        atom->shiftClickCount = 1;
    }
    compound.layoutAtom(compound.root, options);
    for (auto turn = turns.constBegin(); turn != turns.constEnd(); ++turn) {
        turn.key()->clickCount = 0;
        turn.key()->shiftClickCount = 0;
    }
    for (const Clicks &clicks : qAsConst(userClicks)) {
        clicks.atom->clickCount = clicks.plain;
        clicks.atom->shiftClickCount = clicks.shifted;
    }
    compound.turnRings();
}

// The arrangements the search may give an atom: none to one the user has clicked, whose
// arrangement is the user's choice.
int arrangementsOf(const RyChemicalAtom *atom, const MvOptions *options)
{
    if (userClicked(atom))
        return 0;
    const RyArrangementTable *table = arrangementTableOf(atom, options);
    return table ? std::min(table->variantsWithShift, maxTurnsPerAtom) : 0;
}

// Atoms on top of atoms or lines: other arrangements of the atoms between them, one change at a
// time, each kept only when it leaves fewer meetings; clicked atoms keep theirs (as steps move
// them on). Counts each arrangement laid out in tries, up to maxTries, and leaves the compound
// laid out as best says.
void searchTurns(RyChemicalCompound &compound, const MvOptions *options, const Radii &radii,
                 const ClickedSteps &steps, ArrangementTurns &turns, Tangle &best, int &tries)
{
    const double dotSize = options->DotSize;
    bool laidOutAsKept = true;
    while (best.placement > 0 && tries < maxTries) {
        bool improved = false;
        QVector<RyChemicalAtom *> tried;
        for (const Meeting &meeting : qAsConst(best.meetings)) {
            for (RyChemicalAtom *candidate : pathBetween(compound, meeting.a, meeting.b)) {
                if (tried.contains(candidate))
                    continue;
                tried << candidate;
                const int kept = turns.value(candidate);
                const int arrangements = arrangementsOf(candidate, options);
                for (int turn = 1; turn <= arrangements && tries < maxTries && !improved; ++turn) {
                    if (turn == kept)
                        continue;
                    turns[candidate] = turn;
                    relayOut(compound, options, turns, steps);
                    ++tries;
                    const Tangle now = tangleOf(sceneOf(compound, radii, options), dotSize);
                    laidOutAsKept = now < best;
                    if (laidOutAsKept) {
                        best = now;
                        improved = true;
                    }
                }
                if (improved)
                    break;
                if (kept)
                    turns[candidate] = kept;
                else
                    turns.remove(candidate);
            }
            if (improved)
                break;
        }
        if (!improved)
            break;
    }
    if (!laidOutAsKept)
        relayOut(compound, options, turns, steps);
}

// The largest radius of a text label: rings keep their size whatever the font.
double largestLabel(const Radii &radii)
{
    double largest = 0;
    for (auto r = radii.cbegin(); r != radii.cend(); ++r) {
        if (r.key()->symbol != QLatin1String("Bz"))
            largest = std::max(largest, r.value());
    }
    return largest;
}

// The bond scale that parts any two labels that longer bonds part at all: each time the scale
// grows by one, two labels move apart by a bond or by the difference of the two lengths, and four
// of the largest radii over the smaller of those parts them.
double partingScale(const MvOptions *options, const Radii &radii)
{
    const double shortest =
        std::max(1, std::min(options->StructuralBondLen, options->NonStructBondLen));
    const int difference = std::abs(options->StructuralBondLen - options->NonStructBondLen);
    const double parting = difference > 0 ? std::min(shortest, double(difference)) : shortest;
    return 1 + 4 * largestLabel(radii) / parting;
}

// The smallest scale from 1 up that leaves fewest meetings, as tryScale counts them (it lays the
// compound out at that scale): a quarter at a time up to quarters; then, when to is above 1 and
// meetings are left, growing by one ratio in a fixed number of steps up to to, the first scale
// that leaves none brought down by halving the gap below it. best becomes what the chosen scale
// leaves; 1 when nothing leaves fewer.
double growScale(const std::function<Tangle(double)> &tryScale, int quarters, double to,
                 Tangle &best)
{
    double chosen = 1.0;
    for (int quarter = 1; quarter <= quarters; ++quarter) {
        const double scale = 1 + quarter / 4.0;
        const Tangle now = tryScale(scale);
        if (now < best) {
            best = now;
            chosen = scale;
        }
        if (best.total == 0)
            break;
    }

    if (best.total > 0 && to > 1) {
        const double from = 1 + quarters / 4.0;
        const double ratio = std::pow(to / from, 1.0 / farLengthSteps);
        double below = from;
        double scale = from;
        for (int step = 1; step <= farLengthSteps && best.total > 0; ++step) {
            below = scale;
            scale = step == farLengthSteps ? to : from * std::pow(ratio, step);
            const Tangle now = tryScale(scale);
            if (now < best) {
                best = now;
                chosen = scale;
            }
        }
        if (best.total == 0 && chosen > from) {
            for (int halving = 0; halving < farLengthHalvings; ++halving) {
                const double middle = (below + chosen) / 2;
                const Tangle now = tryScale(middle);
                if (now.total == 0) {
                    best = now;
                    chosen = middle;
                } else {
                    below = middle;
                }
            }
        }
    }
    return chosen;
}

// Electron groups of neighbours running together (or whatever the arrangements left): longer
// bonds, the shortest that leaves fewest meetings, a quarter of the bond at a time up to twice its
// length. The labels and their electron pairs grow with the font while the bonds keep their
// length: at a large size that is not room enough, and the bonds grow on, past twice their length
// by up to the largest label's width.
//
// Two labels brought together by bonds of both lengths (the hydrogens of neighbouring methyls on
// the square layout) part only by the difference of the lengths times the scale, so the scale
// they need grows with the font without bound. Where the quarters stop at their limit and leave
// meetings, the scale grows on by one ratio, in a fixed number of steps, up to what the largest
// label can need; the first that leaves none is brought down by halving the gap below it. The
// tries stay bounded whatever the size.
//
// Groups facing each other from two neighbouring centres (the methyls of two neighbouring
// branched carbons, their inner hydrogens on one axis between the carbons) lie as far into each
// other at every scale when the bond between the centres is as long as the two bonds to them, as
// with the options' own lengths: each C-H line runs on through the other H. Where labels or lines
// still meet, the bonds between centres grow on alone, the same way, up to what parts two of the
// largest labels across one of them. The compound's structural scale is the ratio the lengths
// start from.
void lengthenBonds(RyChemicalCompound &compound, const MvOptions *options, const Radii &radii,
                   Tangle &best)
{
    compound.bondLengthScale = 1.0;
    if (best.total == 0)
        return;
    const double largest = largestLabel(radii);
    const double shortest =
        std::max(1, std::min(options->StructuralBondLen, options->NonStructBondLen));
    const double wanted = std::ceil(4 * (1 + 2 * largest / shortest));
    const int quarters = int(std::max(4.0, std::min(double(maxLengthQuarters), wanted)));
    const double chosen = growScale(
        [&](double scale) {
            compound.bondLengthScale = scale;
            return tangleOf(sceneOf(compound, radii, options), options->DotSize);
        },
        quarters, wanted > maxLengthQuarters ? partingScale(options, radii) : 0, best);
    compound.bondLengthScale = chosen;

    const double structural =
        compound.bondLengthScale * compound.structuralLengthScale * options->StructuralBondLen;
    const bool centresBonded =
        std::any_of(compound.bonds.cbegin(), compound.bonds.cend(), [](const RyChemicalBond *bond) {
            return bond->atom1 != bond->atom2 && bond->bondKind != BondKindElectronPair
                   && RyChemicalCompound::joinsCentres(bond->atom1, bond->atom2);
        });
    if (best.placement == 0 || !centresBonded || !(structural >= 1))
        return;
    const double from = compound.structuralLengthScale;
    const double reach = 1 + (4 * largest + options->DotSize) / structural;
    const int grown =
        int(std::max(4.0, std::min(double(maxLengthQuarters), std::ceil(4 * (reach - 1)))));
    // Groups facing each other across two bonds between centres (the methyls of two branched
    // carbons either side of a ketone's C=O) run into each other as those bonds grow, and part
    // only past that: two H labels stood on one spot where the growth stopped. Where meetings
    // are left, it goes on to twice the growth that parts two labels across one bond.
    const double further = 1 + 2 * (reach - 1);
    const double ratio = growScale(
        [&](double scale) {
            compound.structuralLengthScale = from * scale;
            return tangleOf(sceneOf(compound, radii, options), options->DotSize);
        },
        grown, further > 1 + grown / 4.0 ? further : 0, best);
    compound.structuralLengthScale = from * ratio;
}

// What the search settled on: the arrangement turns and the clicked steps, the two bond scales,
// and how tangled the compound is so.
struct Arrangement
{
    ArrangementTurns turns;
    ClickedSteps steps;
    double scale = 1.0;
    double structural = 1.0;
    Tangle tangle;
};

// Other arrangements, then longer bonds, then clicked atoms moved on, for the labels of radii and
// a layout that leaves best; the compound is left laid out as the result says.
Arrangement arrange(RyChemicalCompound &compound, const MvOptions *mvOptions, const Radii &radii,
                    Tangle best)
{
    const double dotSize = mvOptions->DotSize;
    ArrangementTurns turns;
    int tries = 0;
    compound.bondLengthScale = 1.0;
    compound.structuralLengthScale = 1.0;
    searchTurns(compound, mvOptions, radii, ClickedSteps(), turns, best, tries);
    lengthenBonds(compound, mvOptions, radii, best);

    // Judged at the bonds' own length, an arrangement that meets less there can put two atoms on
    // one spot, which no length parts, where another's meetings all part once the bonds grow:
    // the methyls of three neighbouring branched carbons. Where meetings are left, the search
    // runs again from the unturned layout judged at lengths that part whatever lengths can, and
    // its arrangement, lengthened as little as it needs, stands where it leaves less meeting.
    if (best.placement > 0) {
        const double keptScale = compound.bondLengthScale;
        const double keptStructural = compound.structuralLengthScale;
        ArrangementTurns lasting;
        compound.bondLengthScale = partingScale(mvOptions, radii);
        compound.structuralLengthScale = 2;
        relayOut(compound, mvOptions, lasting);
        Tangle far = tangleOf(sceneOf(compound, radii, mvOptions), dotSize);
        int farTries = 0;
        searchTurns(compound, mvOptions, radii, ClickedSteps(), lasting, far, farTries);
        compound.bondLengthScale = 1.0;
        compound.structuralLengthScale = 1.0;
        Tangle now = tangleOf(sceneOf(compound, radii, mvOptions), dotSize);
        lengthenBonds(compound, mvOptions, radii, now);
        if (now < best) {
            best = now;
            turns = lasting;
        } else {
            relayOut(compound, mvOptions, turns);
            compound.bondLengthScale = keptScale;
            compound.structuralLengthScale = keptStructural;
        }
    }

    // Atoms still on atoms or lines around a clicked arrangement (dichromate's bridge bent at a
    // right angle puts an O of one chromium on an O of the other, whatever the chromium atoms do
    // and however long the bonds): the clicked atom moves on to the next arrangement, in the
    // order further clicks would take, that leaves fewer meetings once the others are arranged
    // and the bonds lengthened around it afresh; the first that leaves none is kept.
    ClickedSteps steps;
    double scale = compound.bondLengthScale;
    double structural = compound.structuralLengthScale;
    bool laidOutAsBest = true;
    tries = 0;
    while (best.placement > 0 && tries < maxTries) {
        bool improved = false;
        QVector<RyChemicalAtom *> tried;
        for (const Meeting &meeting : qAsConst(best.meetings)) {
            for (RyChemicalAtom *candidate : pathBetween(compound, meeting.a, meeting.b)) {
                if (!userClicked(candidate) || steps.contains(candidate) || tried.contains(candidate))
                    continue;
                tried << candidate;
                const RyArrangementTable *table = arrangementTableOf(candidate, mvOptions);
                const int variants = table ? table->variantsWithShift : 0;
                for (int step = 1; step < variants && tries < maxTries && best.placement > 0; ++step) {
                    ClickedSteps movedOn = steps;
                    movedOn.insert(candidate, step);
                    ArrangementTurns around;
                    compound.bondLengthScale = 1.0;
                    compound.structuralLengthScale = 1.0;
                    relayOut(compound, mvOptions, around, movedOn);
                    ++tries;
                    Tangle now = tangleOf(sceneOf(compound, radii, mvOptions), dotSize);
                    searchTurns(compound, mvOptions, radii, movedOn, around, now, tries);
                    lengthenBonds(compound, mvOptions, radii, now);
                    // The lengths tried count as one arrangement more.
                    ++tries;
                    laidOutAsBest = now < best;
                    if (laidOutAsBest) {
                        best = now;
                        steps = movedOn;
                        turns = around;
                        scale = compound.bondLengthScale;
                        structural = compound.structuralLengthScale;
                        improved = true;
                    }
                }
                if (improved)
                    break;
            }
            if (improved)
                break;
        }
        if (!improved)
            break;
    }
    if (!laidOutAsBest)
        relayOut(compound, mvOptions, turns, steps);
    compound.bondLengthScale = scale;
    compound.structuralLengthScale = structural;
    return Arrangement{turns, steps, scale, structural, best};
}

// The label size whose arrangement larger sizes keep: the size a drawing starts with, where the
// bonds the options give suit the labels. A structure line lays out no larger labels (it enlarges
// this size's drawing); a compound built alone with them still keeps this size's shape.
constexpr double shapePoints = mvStartingPoints;

} // namespace

void RyChemicalCompound::untangle(const MvOptions *mvOptions)
{
    bondLengthScale = 1.0;
    structuralLengthScale = 1.0;
    if (!root || !mvOptions)
        return;
    // Two atoms stand a bond apart and keep their electrons to their other sides.
    if (atoms.size() < 3)
        return;
    if (mvOptions->HideHydrogenBond)
        countHydrogens(root);
    const Radii radii = radiiOf(*this, mvOptions);
    const double dotSize = mvOptions->DotSize;
    const Tangle best = tangleOf(sceneOf(*this, radii, mvOptions), dotSize);
    if (best.total == 0)
        return;

    // Larger labels meet where smaller ones did not, and other arrangements tried at the bonds'
    // own length are judged by meetings that longer bonds would part: the search turned a
    // species that is clean at the starting size into another shape, or into one with a line
    // through a label. Above that size the arrangement found for its labels is kept when nothing
    // of it meets there, and only the bonds grow; the drawing's own search stands only where it
    // leaves less meeting than that.
    if (mvOptions->Font.pointSizeF() > shapePoints) {
        MvOptions starting = *mvOptions;
        starting.Font.setPointSizeF(shapePoints);
        const Radii startingRadii = radiiOf(*this, &starting);
        const Tangle unturned = tangleOf(sceneOf(*this, startingRadii, &starting), dotSize);
        const Arrangement shape = unturned.total == 0
                                      ? Arrangement{{}, {}, 1.0, 1.0, unturned}
                                      : arrange(*this, &starting, startingRadii, unturned);
        if (shape.tangle.placement == 0) {
            relayOut(*this, mvOptions, shape.turns, shape.steps);
            bondLengthScale = 1.0;
            structuralLengthScale = shape.structural;
            Tangle kept = tangleOf(sceneOf(*this, radii, mvOptions), dotSize);
            lengthenBonds(*this, mvOptions, radii, kept);
            if (kept.total == 0)
                return;
            const double keptScale = bondLengthScale;
            const double keptStructural = structuralLengthScale;
            relayOut(*this, mvOptions, ArrangementTurns(), ClickedSteps());
            if (arrange(*this, mvOptions, radii, best).tangle < kept)
                return;
            relayOut(*this, mvOptions, shape.turns, shape.steps);
            bondLengthScale = keptScale;
            structuralLengthScale = keptStructural;
            return;
        }
        relayOut(*this, mvOptions, ArrangementTurns(), ClickedSteps());
    }
    arrange(*this, mvOptions, radii, best);
}
