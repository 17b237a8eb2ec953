// Rings, electron pairs and bond directions: the passes after the chaining.

#include "rycompoundlayout.h"

#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "ryneighbourdirection.h"
#include "rynumbers.h"

#include <algorithm>

namespace {

bool hasFreeEntry(const RyChemicalAtom *atom)
{
    return atom->bondCount < RyChemicalAtom::maxBonds;
}

int closingOrder(const RyChemicalAtom *a, const RyChemicalAtom *b)
{
    return std::min({a->freeValence(), b->freeValence(), 3});
}

// A ring-closing bond a-b: in both lists with its order in both sums, parents unchanged. Not made
// when either list is full.
bool makeClosingBond(RyChemicalCompound &compound, RyChemicalAtom *a, RyChemicalAtom *b, int order)
{
    if (!hasFreeEntry(a) || !hasFreeEntry(b))
        return false;
    auto *bond = new RyChemicalBond;
    bond->atom1 = a;
    bond->atom2 = b;
    bond->order = order;
    bond->ringClosure = true;
    compound.bonds.prepend(bond);
    a->addBond(bond, false);
    b->addBond(bond, false);
    return true;
}

void recordRing(RyChemicalCompound &compound, int size, RyChemicalAtom *first, RyChemicalAtom *last)
{
    if (compound.ringCount >= RyChemicalCompound::maxRings)
        return;
    compound.rings[compound.ringCount] = RyRingRecord{size, first, last};
    ++compound.ringCount;
}

// Steps from an atom to the root: parent chains never hold more atoms than the compound, so this
// bounds every walk up them.
int stepLimit(const RyChemicalCompound &compound)
{
    return compound.atoms.size() + 1;
}

} // namespace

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

void RyChemicalCompound::ringMarkerPass(const MvOptions *mvOptions)
{
    for (;;) {
        int p = -1;
        for (int i = 0; i < workAtoms.size(); ++i) {
            RyChemicalAtom *atom = workAtoms.at(i);
            if (atom->ringState == 1) {
                p = i;
                atom->ringState = 4;
            }
            if (atom->ringState == 3)
                break;
        }
        if (p < 0)
            return;

        RyChemicalAtom *ringRoot = nullptr;
        RyChemicalAtom *ringAttach = nullptr;
        int end = p;
        for (; end < workAtoms.size(); ++end) {
            RyChemicalAtom *atom = workAtoms.at(end);
            if (atom->ringState == 0)
                continue;
            if (!addAtom(atom, mvOptions, ringRoot, ringAttach))
                unbondedText += subtreeText(atom);
            if (atom->ringState == 3)
                break;
        }
        // The ring root stays and is chained with the rest; the other ring atoms hang from it.
        QList<RyChemicalAtom *> kept = workAtoms.mid(0, p);
        for (int i = p; i < workAtoms.size(); ++i) {
            RyChemicalAtom *atom = workAtoms.at(i);
            if (i > end || atom->ringState == 0 || atom == ringRoot)
                kept << atom;
        }
        workAtoms = kept;
        closeRing(ringRoot, ringAttach, mvOptions);
    }
}

void RyChemicalCompound::closeRing(RyChemicalAtom *&ringRoot, RyChemicalAtom *&ringAttach, const MvOptions *)
{
    RyChemicalAtom *a = ringRoot;
    RyChemicalAtom *b = ringAttach;
    if (!a || !b || a == b)
        return;
    const int d = pathLength(a, b);
    if (d <= 1)
        return;
    int o = closingOrder(a, b);
    if (o <= 0) {
        // No valence left at the ends: alternate the orders along the path to make room.
        RyChemicalAtom *x = b;
        for (int steps = stepLimit(*this); x && x != a && steps > 0; --steps, x = x->parent) {
            RyChemicalBond *up = x->parentBond();
            if (!up)
                break;
            const int e = up->electronsFor(nullptr);
            if (e == 1)
                setBondOrder(up, 2);
            else if (e >= 2)
                setBondOrder(up, up->order - 1);
        }
        o = closingOrder(a, b);
    }
    // A ring whose closing bond finds no free entry is not closed and not recorded.
    if (makeClosingBond(*this, a, b, o))
        recordRing(*this, d, a, b);
}

void RyChemicalCompound::autoRing(const MvOptions *)
{
    if (!root)
        return;
    RyChemicalAtom *s = findFreeAtom();
    if (!s)
        return;
    RyChemicalAtom *e = s;
    for (;;) {
        RyChemicalAtom *next = findNextFreeAtom(e);
        if (!next || next == e)
            break;
        e = next;
    }
    if (e == s || (s->symbol != QLatin1String("C") && e->symbol != QLatin1String("C")))
        return;
    const int d = pathLength(s, e);
    if (d < 2 || d > 7)
        return;
    if (!makeClosingBond(*this, s, e, closingOrder(s, e)))
        return;
    rings[0] = RyRingRecord{d, s, e};
    ringCount = 1;
}

void RyChemicalCompound::addElectronPairs(const MvOptions *mvOptions)
{
    for (RyChemicalAtom *atom : qAsConst(atoms)) {
        if (atom->symbol == QLatin1String("Bz") || atom->bondClass != 0)
            continue;
        // Counted with the charge, so that the dots and the charges tell the same story: the O
        // of C#O keeps one pair, not two, and a radical's odd electron is one dot.
        const int n = atom->unsharedElectrons(mvOptions);
        if (n <= 0)
            continue;
        QVector<int> electrons(n / 2, 2);
        if (n % 2)
            electrons << 1;
        for (int count : qAsConst(electrons)) {
            if (!hasFreeEntry(atom))
                break;
            auto *pair = new RyUnbondedElectrons;
            pair->order = count;
            pair->atom1 = atom;
            pair->atom2 = atom;
            pair->ringClosure = true;
            pair->crossMarker = atom->crossMarker;
            bonds.append(pair);
            atom->addBond(pair, false);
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
    if (mvOptions && mvOptions->UseUnbondedPairs && atom->symbol != QLatin1String("Bz") && atom->bondClass == 0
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
        for (int steps = stepLimit(*this); x && x != first && steps > 0; --steps, x = x->parent)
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
