// Rings and electron pairs: the passes between the chaining and the layout. The ring marks
// "{" and "}" close a ring around their atoms, the automatic ring joins the ends of a carbon
// chain, and covalent atoms get their unshared electrons as pairs and single electrons.

#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"

#include <QVector>

#include <algorithm>

namespace {

int closingOrder(const RyChemicalAtom *a, const RyChemicalAtom *b)
{
    return std::min({a->freeValence(), b->freeValence(), 3});
}

// A ring-closing bond a-b: in both lists with its order in both sums, parents unchanged. Not made
// when either list is full.
bool makeClosingBond(RyChemicalCompound &compound, RyChemicalAtom *a, RyChemicalAtom *b, int order)
{
    if (!a->hasFreeEntry() || !b->hasFreeEntry())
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

} // namespace

void RyChemicalCompound::ringMarkerPass(const MvOptions *mvOptions)
{
    for (;;) {
        int p = -1;
        for (int i = 0; i < workAtoms.size(); ++i) {
            RyChemicalAtom *atom = workAtoms.at(i);
            if (atom->ringState == RyRingState::First) {
                p = i;
                atom->ringState = RyRingState::Taken;
            }
            if (atom->ringState == RyRingState::Last)
                break;
        }
        if (p < 0)
            return;

        RyChemicalAtom *ringRoot = nullptr;
        RyChemicalAtom *ringAttach = nullptr;
        int end = p;
        for (; end < workAtoms.size(); ++end) {
            RyChemicalAtom *atom = workAtoms.at(end);
            if (atom->ringState == RyRingState::Outside)
                continue;
            if (!addAtom(atom, mvOptions, ringRoot, ringAttach))
                unbondedText += subtreeText(atom);
            if (atom->ringState == RyRingState::Last)
                break;
        }
        // The ring root stays and is chained with the rest; the other ring atoms hang from it.
        QList<RyChemicalAtom *> kept = workAtoms.mid(0, p);
        for (int i = p; i < workAtoms.size(); ++i) {
            RyChemicalAtom *atom = workAtoms.at(i);
            if (i > end || atom->ringState == RyRingState::Outside || atom == ringRoot)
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
        for (int steps = parentStepLimit(); x && x != a && steps > 0; --steps, x = x->parent) {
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
        // A metal's electrons are not drawn. Antimony and hydrogen, which bond either way, keep
        // theirs (the lone pair of SbH3, the pair of a hydride), and a noble gas atom its shell.
        if (atom->symbol == QLatin1String("Bz") || atom->bondClass == RyBondClass::Ionic)
            continue;
        // Counted with the charge, so that the dots and the charges tell the same story: the O
        // of C#O keeps one pair, not two, and a radical's odd electron is one dot.
        const int n = atom->unsharedElectrons(mvOptions);
        if (n <= 0)
            continue;
        // An atom bonded to nothing is drawn as its Lewis symbol: its electrons go one to a side
        // before any pair up, so N shows three unpaired electrons and O two (H and He have one
        // orbital to fill). A bonded atom pairs its electrons, an odd one left single.
        const bool oneShell = atom->symbol == QLatin1String("H") || atom->symbol == QLatin1String("He");
        const int pairs = atom->bondCount == 0 && n <= 8 && !oneShell ? std::max(0, n - 4) : n / 2;
        QVector<int> electrons(pairs, 2);
        for (int i = 2 * pairs; i < n; ++i)
            electrons << 1;
        for (int count : qAsConst(electrons)) {
            if (!atom->hasFreeEntry())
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
