#include "rychemicalcompound.h"

#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalstructuredata.h"

#include <QPointF>
#include <QRectF>

#include <cmath>

namespace {

// A tree walk visits each atom once. A damaged tree (a cycle of tree edges) could make a walk
// endless or exponential, so every walk carries a budget of visits: the compound's atoms plus a
// margin for atoms not yet in its list. The builder caps a compound at 500 atoms.
class WalkBudget
{
public:
    explicit WalkBudget(const RyChemicalCompound &compound) : m_left(compound.atoms.size() + 1000)
    {
    }
    // False once the budget is spent.
    bool visit() { return m_left-- > 0; }

private:
    int m_left;
};

// Calls visit(bond, child) for each tree edge below the atom, in bond order.
template <class Visit>
void forEachChild(const RyChemicalAtom *atom, Visit visit)
{
    for (int i = 0; i < atom->bondCount; ++i) {
        RyChemicalBond *bond = atom->bondList[size_t(i)];
        if (bond->ringClosure)
            continue;
        RyChemicalAtom *child = bond->otherAtom(atom);
        if (!child || child == atom || child == atom->parent)
            continue;
        visit(bond, child);
    }
}

RyChemicalAtom *searchFree(RyChemicalAtom *atom, WalkBudget &budget)
{
    atom->visited = true;
    if (atom->freeValence() > 0)
        return atom;
    if (!budget.visit())
        return nullptr;
    for (int i = 0; i < atom->bondCount; ++i) {
        RyChemicalAtom *next = atom->bondList[size_t(i)]->otherAtom(atom);
        if (next && !next->visited) {
            if (RyChemicalAtom *found = searchFree(next, budget))
                return found;
        }
    }
    return nullptr;
}

void appendSubtreeText(const RyChemicalAtom *atom, QString &text, WalkBudget &budget)
{
    if (!budget.visit())
        return;
    text += atom->symbol;
    forEachChild(atom, [&](const RyChemicalBond *, const RyChemicalAtom *child) {
        appendSubtreeText(child, text, budget);
    });
}

void countHydrogensFrom(RyChemicalAtom *atom, WalkBudget &budget)
{
    if (!budget.visit())
        return;
    int count = 0;
    for (int i = 0; i < atom->bondCount; ++i) {
        const RyChemicalAtom *other = atom->bondList[size_t(i)]->otherAtom(atom);
        if (other && other->symbol == QLatin1String("H"))
            ++count;
    }
    atom->hydrogenCount = count;
    forEachChild(atom, [&](const RyChemicalBond *, RyChemicalAtom *child) {
        if (child->symbol != QLatin1String("H"))
            countHydrogensFrom(child, budget);
    });
}

void countClicksFrom(RyChemicalAtom *atom, const RyChemicalStructureData *data, int index,
                     WalkBudget &budget)
{
    if (!budget.visit())
        return;
    int plain = 0;
    int shifted = 0;
    if (data) {
        const int count = qBound(0, int(data->clickCount), RyChemicalStructureData::maxClicks);
        for (int i = 0; i < count; ++i) {
            const RyClickRecord &click = data->clicks[size_t(i)];
            if (click.atomId != atom->atomId || click.compoundIndex != index)
                continue;
            if (click.shift == 0)
                ++plain;
            else if (click.shift == 1)
                ++shifted;
        }
    }
    atom->clickCount = plain;
    atom->shiftClickCount = shifted;
    forEachChild(atom, [&](const RyChemicalBond *, RyChemicalAtom *child) {
        countClicksFrom(child, data, index, budget);
    });
}

void markAlternateFrom(RyChemicalAtom *atom, bool alternate, WalkBudget &budget)
{
    atom->visited = true;
    if (!budget.visit())
        return;
    for (int i = 0; i < atom->bondCount; ++i) {
        RyChemicalAtom *other = atom->bondList[size_t(i)]->otherAtom(atom);
        if (!other || other->visited)
            continue;
        if (alternate)
            other->crossMarker = !atom->crossMarker;
        markAlternateFrom(other, alternate, budget);
    }
}

int weightFrom(const RyChemicalAtom *atom, WalkBudget &budget)
{
    if (!budget.visit())
        return 0;
    if (atom->bondCount == 0)
        return 1;
    int weight = 1;
    for (int i = 0; i < atom->bondCount; ++i)
        weight += atom->bondList[size_t(i)]->order;
    // The child is the bond's other atom, whichever end of the bond it is.
    forEachChild(atom, [&](const RyChemicalBond *, const RyChemicalAtom *child) {
        weight += weightFrom(child, budget);
    });
    return weight;
}

// The label a click lands on: of the labels that hold the point and answer a click, the one
// whose middle is nearest, and of two as near the one drawn last, which lies on top.
struct LabelUnderClick
{
    // An atom id, -99 for a terminal atom, -1 while none is found.
    int answer = -1;
    double distance = 0;
};

void findLabelUnderClick(const RyChemicalAtom *atom, const QPoint &point, WalkBudget &budget,
                         LabelUnderClick &found)
{
    if (!budget.visit())
        return;
    if (atom->labelRect.contains(point)) {
        int answer = -1;
        if (atom->bondCount > 2 || atom->symbol == QLatin1String("Bz"))
            answer = atom->atomId;
        else if (atom->bondCount == 1)
            answer = -99;
        // An atom of two entries is not hit itself: the click goes on to the labels behind it.
        if (answer != -1) {
            const QPointF off = QRectF(atom->labelRect).center() - QPointF(point);
            const double distance = std::hypot(off.x(), off.y());
            // The walk goes in drawing order.
            if (found.answer == -1 || distance <= found.distance)
                found = LabelUnderClick{answer, distance};
        }
    }
    forEachChild(atom, [&](const RyChemicalBond *bond, const RyChemicalAtom *child) {
        if (bond->bondKind != BondKindElectronPair)
            findLabelUnderClick(child, point, budget, found);
    });
}

// The ions of a salt are drawn left to right, in list order.
void findLabelUnderClick(const RyChemicalCompound &compound, const QPoint &point,
                         LabelUnderClick &found)
{
    if (compound.root) {
        WalkBudget budget(compound);
        findLabelUnderClick(compound.root, point, budget, found);
        return;
    }
    for (const auto &ion : compound.ions)
        findLabelUnderClick(*ion, point, found);
}

} // namespace

RyChemicalCompound::RyChemicalCompound() = default;

RyChemicalCompound::~RyChemicalCompound()
{
    clear();
    qDeleteAll(segments);
}

void RyChemicalCompound::clear()
{
    qDeleteAll(atoms);
    qDeleteAll(bonds);
    atoms.clear();
    bonds.clear();
    workAtoms.clear();
    rings.fill(RyRingRecord());
    ringCount = 0;
    root = nullptr;
    attachAtom = nullptr;
    ions.clear();
    refused.reset();
    drawnAsText = false;
    placed = false;
}

void RyChemicalCompound::clearVisited()
{
    for (RyChemicalAtom *atom : qAsConst(atoms))
        atom->visited = false;
}

RyChemicalAtom *RyChemicalCompound::findFreeAtom()
{
    clearVisited();
    WalkBudget budget(*this);
    return root ? searchFree(root, budget) : nullptr;
}

RyChemicalAtom *RyChemicalCompound::findNextFreeAtom(RyChemicalAtom *atom)
{
    if (!atom)
        return nullptr;
    WalkBudget budget(*this);
    atom->visited = true;
    for (int i = 0; i < atom->bondCount; ++i) {
        RyChemicalAtom *next = atom->bondList[size_t(i)]->otherAtom(atom);
        if (!next || next->visited)
            continue;
        next->visited = true;
        if (next->freeValence() > 0)
            return next;
        for (int j = 0; j < next->bondCount; ++j) {
            RyChemicalAtom *beyond = next->bondList[size_t(j)]->otherAtom(next);
            if (beyond && !beyond->visited) {
                if (RyChemicalAtom *found = searchFree(beyond, budget))
                    return found;
            }
        }
    }
    return nullptr;
}

QString RyChemicalCompound::subtreeText(const RyChemicalAtom *atom) const
{
    QString text;
    WalkBudget budget(*this);
    if (atom)
        appendSubtreeText(atom, text, budget);
    return text;
}

void RyChemicalCompound::countHydrogens(RyChemicalAtom *atom)
{
    WalkBudget budget(*this);
    if (atom)
        countHydrogensFrom(atom, budget);
}

void RyChemicalCompound::countClicks(RyChemicalAtom *atom)
{
    WalkBudget budget(*this);
    if (atom)
        countClicksFrom(atom, editData, index, budget);
}

void RyChemicalCompound::markAlternate(RyChemicalAtom *atom, const MvOptions *options)
{
    WalkBudget budget(*this);
    if (atom)
        markAlternateFrom(atom, options && options->ShowAllElectrons, budget);
}

int RyChemicalCompound::pathLength(const RyChemicalAtom *a, const RyChemicalAtom *b) const
{
    if (!b)
        return -1;
    WalkBudget budget(*this);
    int steps = 0;
    for (const RyChemicalAtom *at = b->parent; at && budget.visit(); at = at->parent) {
        ++steps;
        if (at == a)
            return steps;
    }
    return -1;
}

int RyChemicalCompound::subtreeWeight(const RyChemicalAtom *atom) const
{
    WalkBudget budget(*this);
    return atom ? weightFrom(atom, budget) : 0;
}

int RyChemicalCompound::hitTest(const RyChemicalAtom *atom, int x, int y) const
{
    if (!atom)
        return -1;
    WalkBudget budget(*this);
    LabelUnderClick found;
    findLabelUnderClick(atom, QPoint(x, y), budget, found);
    return found.answer;
}

int RyChemicalCompound::hitTestAt(int x, int y) const
{
    LabelUnderClick found;
    findLabelUnderClick(*this, QPoint(x, y), found);
    return found.answer;
}
