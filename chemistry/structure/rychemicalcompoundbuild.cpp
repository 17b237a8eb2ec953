// The compound builder: one formula segment becomes atoms, template groups and a chain of bonds.

#include "rychemicalcompound.h"

#include "mvlogging.h"
#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemtext.h"
#include "rycompoundcheck.h"
#include "rycompoundlayout.h"
#include "rycondensedformula.h"
#include "ryelementtable.h"
#include "rygrouptemplates.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <vector>

namespace {

int pairOrder(const RyChemicalAtom *a, const RyChemicalAtom *b)
{
    return std::min({a->freeValence(), b->freeValence(), 3});
}

// Joins the new atom a below x: the bond goes to the front of the compound's list, a takes x as
// its parent. Both lists must have a free entry.
RyChemicalBond *connect(RyChemicalCompound &compound, RyChemicalAtom *x, RyChemicalAtom *a, int order)
{
    auto *bond = new RyChemicalBond;
    bond->order = order;
    bond->atom1 = x;
    bond->atom2 = a;
    compound.bonds.prepend(bond);
    a->addBond(bond, true);
    x->addBond(bond, false);
    return bond;
}

// Takes the bond out of the atom's list, keeping the atom's sums those of what is left.
void removeFromBondList(RyChemicalAtom *atom, RyChemicalBond *bond)
{
    for (int i = 0; i < atom->bondCount; ++i) {
        if (atom->bondList[i] != bond)
            continue;
        atom->bondOrderSum -= bond->order;
        atom->bondElectrons -= bond->electronsFor(atom);
        for (int j = i + 1; j < atom->bondCount; ++j)
            atom->bondList[j - 1] = atom->bondList[j];
        --atom->bondCount;
        atom->bondList[atom->bondCount] = nullptr;
        return;
    }
}

// A template list with each template's atoms split once, and the templates of each first symbol
// in table order, so that a window is tried only against templates that can match it.
struct PreparedTemplates
{
    struct Entry
    {
        const RyGroupTemplate *source = nullptr;
        QStringList symbols;
    };
    QVector<Entry> entries;
    QHash<QString, QVector<int>> byFirstSymbol;
    int largest = 0;
};

PreparedTemplates prepare(const QList<RyGroupTemplate> &list)
{
    PreparedTemplates prepared;
    for (const RyGroupTemplate &t : list) {
        PreparedTemplates::Entry entry;
        entry.source = &t;
        for (int i = 0; i < t.atomCount(); ++i)
            entry.symbols << t.atomSymbol(i);
        if (entry.symbols.isEmpty())
            continue;
        prepared.byFirstSymbol[entry.symbols.first()] << prepared.entries.size();
        prepared.largest = std::max(prepared.largest, int(entry.symbols.size()));
        prepared.entries << entry;
    }
    return prepared;
}

const PreparedTemplates &preparedTemplates(const QList<RyGroupTemplate> &list)
{
    static const PreparedTemplates groups = prepare(groupTemplates());
    static const PreparedTemplates molecules = prepare(moleculeTemplates());
    if (&list == &groupTemplates())
        return groups;
    if (&list == &moleculeTemplates())
        return molecules;
    thread_local PreparedTemplates other;
    other = prepare(list);
    return other;
}

bool matchesAt(const PreparedTemplates::Entry &t, const QList<RyChemicalAtom *> &atoms, int start)
{
    const int k = t.symbols.size();
    if (k == 0 || start + k > atoms.size())
        return false;
    const RyRingState ringState = atoms.at(start)->ringState;
    for (int i = 0; i < k; ++i) {
        const RyChemicalAtom *atom = atoms.at(start + i);
        if (atom->symbol != t.symbols.at(i) || !atom->templateKey.isEmpty() || atom->ringState != ringState)
            return false;
    }
    return true;
}

// True when a group template covers the atoms from some start before `start` exactly to the end
// of the list: the ion (carbonate, sulfate, ...) wins over a molecule hidden in its tail.
bool groupCoversEarlierRun(const QList<RyChemicalAtom *> &atoms, int start)
{
    const PreparedTemplates &groups = preparedTemplates(groupTemplates());
    const int n = atoms.size();
    for (int s = std::max(0, n - 10); s < start; ++s) {
        for (int i : groups.byFirstSymbol.value(atoms.at(s)->symbol)) {
            const PreparedTemplates::Entry &t = groups.entries.at(i);
            if (t.symbols.size() == n - s && matchesAt(t, atoms, s))
                return true;
        }
    }
    return false;
}

// An oxoacid typed as chemists write it, its acidic hydrogens first ("H3PO4", "H2SO4", "HClO4"),
// would chain those hydrogens to the central atom. When the central atom and its oxygens form a
// group template, the atoms are taken in the order that bonds each hydrogen to an oxygen of the
// group: X, its oxygens, then the hydrogens; where the template attaches at X itself (nitrite),
// the oxo oxygens, X, then an O-H pair for each hydrogen. The atoms keep their numbers as typed.
void orderAcidHydrogens(QList<RyChemicalAtom *> &work)
{
    const QString hydrogen = QStringLiteral("H");
    const QString oxygen = QStringLiteral("O");
    int n = 0;
    while (n < work.size() && work.at(n)->symbol == hydrogen)
        ++n;
    const int m = int(work.size()) - n - 1;
    if (n == 0 || m < n)
        return;
    RyChemicalAtom *centre = work.at(n);
    if (centre->symbol == oxygen)
        return;
    QStringList symbols{centre->symbol};
    for (int i = n + 1; i < work.size(); ++i) {
        if (work.at(i)->symbol != oxygen || work.at(i)->ringState != RyRingState::Outside)
            return;
        symbols << oxygen;
    }
    const QString atomList = symbols.join(QLatin1Char(','));
    const auto &groups = groupTemplates();
    const auto group = std::find_if(groups.cbegin(), groups.cend(),
                                    [&](const RyGroupTemplate &t) { return t.atomList == atomList; });
    if (group == groups.cend())
        return;
    const QList<RyChemicalAtom *> hydrogens = work.mid(0, n);
    const QList<RyChemicalAtom *> oxygens = work.mid(n + 1);
    work.clear();
    if (group->attachIndex != 0) {
        work << centre << oxygens << hydrogens;
        return;
    }
    work << oxygens.mid(0, m - n) << centre;
    for (int i = 0; i < n; ++i)
        work << oxygens.at(m - n + i) << hydrogens.at(i);
}

// A count of carbons ("C6H6", "C3H5(OH)3") says how many, not how they are joined, and the chain
// joins them one way only: it fills their valences with multiple bonds (an alkyne where benzene
// or a phenyl group was meant) or hangs several groups on one carbon (propane-1,1,1-triol for
// glycerol). Such a reading is a guess, so the species is drawn as typed. A count's carbons may
// carry a group each (C2H5OH, C3H7COOH), all of one element where they hold no hydrogen (C2F6),
// and the two carbons of a "C2" may share a multiple bond (HC2H), but with no other carbon. runs
// names each counted atom's count (see expandFormula).
QString countedCarbonsFault(const QList<RyChemicalAtom *> &atoms,
                            const QHash<const RyChemicalAtom *, int> &runs)
{
    QHash<int, int> runSize;
    for (const int run : runs)
        ++runSize[run];
    QSet<int> withHydrogen;
    QHash<int, QSet<QString>> groupSymbols;
    QSet<int> crowded;
    for (const RyChemicalAtom *carbon : atoms) {
        const int run = runs.value(carbon);
        if (run == 0 || carbon->symbol != QLatin1String("C"))
            continue;
        int groups = 0;
        for (int i = 0; i < carbon->bondCount; ++i) {
            const RyChemicalBond *bond = carbon->bondList[size_t(i)];
            const RyChemicalAtom *other = bond->atom1 == carbon ? bond->atom2 : bond->atom1;
            if (bond->bondKind == BondKindElectronPair || !other || other == carbon)
                continue;
            const int otherRun = runs.value(other);
            if (other->symbol == QLatin1String("C") && bond->order >= 2
                && (otherRun != run || runSize.value(run) >= 3))
                return QStringLiteral("a multiple bond in a count of carbons");
            if (other->symbol == QLatin1String("H")) {
                withHydrogen.insert(run);
            } else if (otherRun != run) {
                ++groups;
                groupSymbols[run].insert(other->symbol);
            }
        }
        if (groups > 1)
            crowded.insert(run);
    }
    for (const int run : qAsConst(crowded)) {
        if (withHydrogen.contains(run) || groupSymbols.value(run).size() > 1)
            return QStringLiteral("several groups on one carbon of a count");
    }
    return QString();
}

// Two atoms of one count ("S2" of S2Cl2, H2S2) bonded to each other share the count's partners:
// Cl-S-S-Cl, H-S-S-H. The chain hangs them all on the second and doubles the bond between the
// two (Cl2S=S), so a pair whose partners split two or more apart is drawn as typed. A template's
// own pair (thiosulfate's S=S) is as its table gives it.
QString lopsidedPairFault(const QList<RyChemicalAtom *> &atoms, const QHash<const RyChemicalAtom *, int> &runs)
{
    QHash<int, QList<const RyChemicalAtom *>> members;
    for (const RyChemicalAtom *atom : atoms) {
        const int run = runs.value(atom);
        if (run != 0 && atom->symbol != QLatin1String("C") && atom->symbol != QLatin1String("H"))
            members[run].append(atom);
    }
    for (const QList<const RyChemicalAtom *> &pair : qAsConst(members)) {
        if (pair.size() != 2)
            continue;
        const RyChemicalAtom *a = pair.at(0);
        const RyChemicalAtom *b = pair.at(1);
        if (!a->templateKey.isEmpty() && a->templateKey == b->templateKey)
            continue;
        int partners[2] = {0, 0};
        bool joined = false;
        for (int k = 0; k < 2; ++k) {
            const RyChemicalAtom *atom = pair.at(k);
            for (int i = 0; i < atom->bondCount; ++i) {
                const RyChemicalBond *bond = atom->bondList[size_t(i)];
                const RyChemicalAtom *other = bond->otherAtom(atom);
                if (bond->bondKind == BondKindElectronPair || !other || other == atom)
                    continue;
                if (other == (k == 0 ? b : a))
                    joined = true;
                else
                    ++partners[k];
            }
        }
        if (joined && std::abs(partners[0] - partners[1]) >= 2)
            return QStringLiteral("the partners of a pair of %1 atoms hang on one of them").arg(a->symbol);
    }
    return QString();
}

// A peroxide is typed with its oxygens side by side (HOOH, CH3OOCH3). The chain joins two oxygens
// typed apart only where a group left one of them short of a partner (P(OCH3)3, C(OH)4), which is
// no peroxide the formula meant. Rewritten formulas (H2O2 as OHOH) and templates are exempt.
QString strayPeroxideFault(const QList<RyChemicalBond *> &bonds)
{
    const QString oxygen = QStringLiteral("O");
    for (const RyChemicalBond *bond : bonds) {
        if (bond->bondKind == BondKindElectronPair || !bond->atom1 || !bond->atom2
            || bond->atom1 == bond->atom2)
            continue;
        // A template's own bonds (ozone's) are as its table gives them.
        const bool templateBond = !bond->atom1->templateKey.isEmpty()
                                  && bond->atom1->templateKey == bond->atom2->templateKey;
        if (bond->atom1->symbol == oxygen && bond->atom2->symbol == oxygen && !templateBond
            && std::abs(bond->atom1->atomId - bond->atom2->atomId) != 1)
            return QStringLiteral("a bond between two oxygens typed apart");
    }
    return QString();
}

// "HOOC" typed first is a carboxyl group (HOOCCOO-, a charged formula the condensed reading
// leaves to the chain); the chain joining its two oxygens draws a peroxide and, short of partners,
// a C#C between the carbons. Its own hydrogen or a bracket after it makes the carbon a
// hydroperoxide's (HOOCH3, HOOCHO, HOOC(CH3)3), which the chain draws right.
QString frontCarboxylFault(const QString &formula, const QList<RyChemicalAtom *> &atoms,
                           const QList<RyChemicalBond *> &bonds)
{
    if (atoms.size() < 4 || atoms.at(0)->symbol != QLatin1String("H") || atoms.at(1)->symbol != QLatin1String("O")
        || atoms.at(2)->symbol != QLatin1String("O") || atoms.at(3)->symbol != QLatin1String("C"))
        return QString();
    if (!formula.startsWith(QLatin1String("HOOC"))
        || (formula.size() > 4 && (formula.at(4) == QLatin1Char('H') || formula.at(4) == QLatin1Char('('))))
        return QString();
    for (const RyChemicalBond *bond : bonds) {
        if (bond->bondKind != BondKindElectronPair
            && ((bond->atom1 == atoms.at(1) && bond->atom2 == atoms.at(2))
                || (bond->atom1 == atoms.at(2) && bond->atom2 == atoms.at(1))))
            return QStringLiteral("a carboxyl group written first drawn as a peroxide");
    }
    return QString();
}

// "SO3" typed after an atom (CH3SO3H, BzSO3H, FSO3H) is a sulfonic acid group joined by its
// sulfur. The chain takes it as the sulfite group, which joins by an oxygen, and would draw an
// ester of sulfurous acid (CH3-O-S(=O)-OH) or worse. An atom is taken to stand before the group
// when only its own hydrogens are typed between them; a hydrogen so joined is the acid's own.
QString sulfonylFault(const QList<RyChemicalAtom *> &atoms, const QList<RyChemicalBond *> &bonds)
{
    const QString group = QStringLiteral("so3");
    QHash<int, const RyChemicalAtom *> byId;
    for (const RyChemicalAtom *atom : atoms)
        byId.insert(atom->atomId, atom);
    const auto sulfurTypedAfter = [&](const RyChemicalAtom *x) {
        for (int id = x->atomId + 1;; ++id) {
            const RyChemicalAtom *next = byId.value(id);
            if (!next)
                return false;
            if (next->symbol == QLatin1String("S"))
                return next->templateKey == group;
            const RyChemicalBond *own = nullptr;
            for (int i = 0; i < next->bondCount && !own; ++i) {
                if (next->bondList[size_t(i)]->otherAtom(next) == x)
                    own = next->bondList[size_t(i)];
            }
            if (next->symbol != QLatin1String("H") || !own)
                return false;
        }
    };
    // After counted carbons (C3H7SO3H) the atom before the sulfur is some carbon's hydrogen: the
    // group's sulfur typed after anything but an oxygen (CH3OSO3H) is joined by itself.
    const auto sulfurTypedAfterAtom = [&](const RyChemicalAtom *o) {
        for (int i = 0; i < o->bondCount; ++i) {
            const RyChemicalAtom *s = o->bondList[size_t(i)]->otherAtom(o);
            if (s && s->symbol == QLatin1String("S") && s->templateKey == group) {
                const RyChemicalAtom *before = byId.value(s->atomId - 1);
                return before && before->symbol != QLatin1String("O");
            }
        }
        return false;
    };
    for (const RyChemicalBond *bond : bonds) {
        if (bond->bondKind == BondKindElectronPair || !bond->atom1 || !bond->atom2)
            continue;
        for (const RyChemicalAtom *x : {bond->atom1, bond->atom2}) {
            const RyChemicalAtom *o = bond->otherAtom(x);
            if (o && x->symbol != QLatin1String("H") && x->templateKey != group
                && o->symbol == QLatin1String("O") && o->templateKey == group
                && (sulfurTypedAfter(x) || sulfurTypedAfterAtom(o)))
                return QStringLiteral("a sulfonyl group joined by an oxygen");
        }
    }
    return QString();
}

// The bonds of a species as one graph: atoms by their place in the written-out formula, each edge
// its order and, for a coordinate bond, which end donates.
struct SpeciesGraph
{
    QStringList symbols;
    struct Edge
    {
        int a = 0;
        int b = 0;
        int order = 1;
        int donor = -1;
    };
    QVector<Edge> edges;
};

// Canonical numbers of rooted trees, shared by the two graphs compared.
using TreeShapes = std::map<std::pair<QString, std::vector<std::pair<int, int>>>, int>;

// A number that two trees share exactly when they are the same species (atoms, bonds and their
// orders, up to the numbering of the atoms); -1 when the graph is no tree. Rooted at its centre,
// each subtree is numbered from its atom and its children's numbers, O(n log n).
int treeShape(const SpeciesGraph &graph, TreeShapes &shapes)
{
    const int n = graph.symbols.size();
    if (n == 0 || graph.edges.size() != n - 1)
        return -1;
    std::vector<std::vector<int>> around(static_cast<size_t>(n));
    for (int e = 0; e < graph.edges.size(); ++e) {
        const SpeciesGraph::Edge &edge = graph.edges.at(e);
        if (edge.a < 0 || edge.b < 0 || edge.a >= n || edge.b >= n || edge.a == edge.b)
            return -1;
        around[size_t(edge.a)].push_back(e);
        around[size_t(edge.b)].push_back(e);
    }
    // Leaves peeled off layer by layer leave the one or two centres.
    std::vector<int> degree(static_cast<size_t>(n));
    std::vector<int> layer;
    for (int i = 0; i < n; ++i) {
        degree[size_t(i)] = int(around[size_t(i)].size());
        if (degree[size_t(i)] <= 1)
            layer.push_back(i);
    }
    int left = n;
    while (left > 2) {
        std::vector<int> next;
        left -= int(layer.size());
        for (int v : layer) {
            for (int e : around[size_t(v)]) {
                const int w = graph.edges.at(e).a == v ? graph.edges.at(e).b : graph.edges.at(e).a;
                if (--degree[size_t(w)] == 1)
                    next.push_back(w);
            }
        }
        if (next.empty())
            return -1;
        layer.swap(next);
    }
    int best = -1;
    for (int centre : layer) {
        std::vector<int> order{centre};
        std::vector<int> parentEdge(size_t(n), -2);
        parentEdge[size_t(centre)] = -1;
        for (size_t k = 0; k < order.size(); ++k) {
            const int v = order[k];
            for (int e : around[size_t(v)]) {
                const int w = graph.edges.at(e).a == v ? graph.edges.at(e).b : graph.edges.at(e).a;
                if (parentEdge[size_t(w)] != -2)
                    continue;
                parentEdge[size_t(w)] = e;
                order.push_back(w);
            }
        }
        if (int(order.size()) != n)
            return -1;
        std::vector<std::vector<std::pair<int, int>>> children(static_cast<size_t>(n));
        std::vector<int> shape(static_cast<size_t>(n));
        for (size_t k = order.size(); k-- > 0;) {
            const int v = order[k];
            auto &below = children[size_t(v)];
            std::sort(below.begin(), below.end());
            const auto key = std::make_pair(graph.symbols.at(v), below);
            const auto found = shapes.find(key);
            shape[size_t(v)] = found != shapes.end() ? found->second : int(shapes.size());
            if (found == shapes.end())
                shapes.emplace(key, shape[size_t(v)]);
            const int e = parentEdge[size_t(v)];
            if (e < 0)
                continue;
            const SpeciesGraph::Edge &edge = graph.edges.at(e);
            const int up = edge.a == v ? edge.b : edge.a;
            const int kind = edge.donor < 0 ? 0 : edge.donor == v ? 1 : 2;
            children[size_t(up)].emplace_back(edge.order * 4 + kind, shape[size_t(v)]);
        }
        if (best < 0 || shape[size_t(centre)] < best)
            best = shape[size_t(centre)];
    }
    return best;
}

// True when the chain built the species the formula reads as.
bool chainedAsRead(const QList<RyChemicalAtom *> &atoms, const QList<RyChemicalBond *> &bonds,
                   const RyCondensedReading &reading)
{
    QHash<const RyChemicalAtom *, int> place;
    SpeciesGraph built;
    for (const RyChemicalAtom *atom : atoms) {
        place.insert(atom, built.symbols.size());
        built.symbols << atom->symbol;
    }
    for (const RyChemicalBond *bond : bonds) {
        if (bond->bondKind == BondKindElectronPair)
            continue;
        if (!place.contains(bond->atom1) || !place.contains(bond->atom2) || bond->bondKind == BondKindMarker
            || bond->benzeneLink || bond->ringClosure)
            return false;
        SpeciesGraph::Edge edge;
        edge.a = place.value(bond->atom1);
        edge.b = place.value(bond->atom2);
        edge.order = bond->order;
        edge.donor = bond->bondKind == BondKindCoordinate ? edge.a : -1;
        built.edges << edge;
    }
    SpeciesGraph read;
    read.symbols = reading.symbols;
    for (const RyCondensedBond &bond : reading.bonds) {
        SpeciesGraph::Edge edge;
        edge.a = bond.first;
        edge.b = bond.second;
        edge.order = bond.order;
        edge.donor = bond.coordinate ? bond.first : -1;
        read.edges << edge;
    }
    TreeShapes shapes;
    const int builtShape = treeShape(built, shapes);
    return builtShape >= 0 && builtShape == treeShape(read, shapes);
}

// Bonds the atoms as the formula reads, in place of what the chain made: a tree from the first
// carbon, each atom joined below the one it hangs on as the chain joins them, so that layout,
// electron pairs and charges take it as a chained species.
void bondAsRead(RyChemicalCompound &compound, const RyCondensedReading &reading)
{
    qDeleteAll(compound.bonds);
    compound.bonds.clear();
    for (RyChemicalAtom *atom : qAsConst(compound.atoms)) {
        atom->bondList.fill(nullptr);
        atom->bondCount = 0;
        atom->bondOrderSum = 0;
        atom->bondElectrons = 0;
        atom->parent = nullptr;
        atom->templateKey.clear();
        atom->templateBondOrder = 0;
    }
    compound.rings.fill(RyRingRecord());
    compound.ringCount = 0;
    const int n = compound.atoms.size();
    std::vector<std::vector<int>> around(static_cast<size_t>(n));
    for (int e = 0; e < reading.bonds.size(); ++e) {
        around[size_t(reading.bonds.at(e).first)].push_back(e);
        around[size_t(reading.bonds.at(e).second)].push_back(e);
    }
    // Grown from a group written first (HOOC-, O2N-), the tree would set the chain at an angle.
    int first = 0;
    while (first + 1 < n && compound.atoms.at(first)->symbol != QLatin1String("C"))
        ++first;
    std::vector<bool> joined(size_t(n), false);
    std::vector<int> order{first};
    joined[size_t(first)] = true;
    for (size_t k = 0; k < order.size(); ++k) {
        const int v = order[k];
        for (int e : around[size_t(v)]) {
            const RyCondensedBond &read = reading.bonds.at(e);
            const int w = read.first == v ? read.second : read.first;
            if (joined[size_t(w)])
                continue;
            joined[size_t(w)] = true;
            order.push_back(w);
            RyChemicalAtom *x = compound.atoms.at(v);
            RyChemicalAtom *a = compound.atoms.at(w);
            if (!read.coordinate) {
                connect(compound, x, a, read.order);
                continue;
            }
            auto *bond = new RyCoordinateBond;
            bond->atom1 = compound.atoms.at(read.first);
            bond->atom2 = compound.atoms.at(read.second);
            compound.bonds.prepend(bond);
            a->addBond(bond, true);
            x->addBond(bond, false);
        }
    }
    compound.root = compound.atoms.at(first);
    compound.attachAtom = nullptr;
}

// A charge as it is typed after a formula: "+", "2-", "3+".
QString typedChargeText(int charge)
{
    const QString sign = charge < 0 ? QStringLiteral("-") : QStringLiteral("+");
    const int size = std::abs(charge);
    return size == 1 ? sign : QString::number(size) + sign;
}

} // namespace

bool RyChemicalCompound::readTypedCharge(const QString &text, int *charge)
{
    // Digits and signs in either order ("2-", "+2"), or signs alone, each one unit ("--").
    int digits = 0;
    bool haveDigits = false;
    int plus = 0;
    int minus = 0;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (digits > 99)
                return false;
            digits = digits * 10 + (c.unicode() - '0');
            haveDigits = true;
        } else if (c == QLatin1Char('+')) {
            ++plus;
        } else if (c == QLatin1Char('-') || c == QChar(0x2013) || c == QChar(0x2212)) {
            ++minus;
        } else if (!c.isSpace()) {
            return false;
        }
    }
    if (plus && minus)
        return false;
    const int sign = minus ? -1 : 1;
    if (haveDigits) {
        if (plus + minus != 1)
            return false;
        *charge = sign * digits;
    } else {
        *charge = sign * (plus + minus);
    }
    return true;
}

void RyChemicalCompound::balanceCharges(int typed, const MvOptions *mvOptions)
{
    for (RyChemicalAtom *atom : qAsConst(atoms))
        atom->chargeShift = 0;
    if (atoms.size() == 1) {
        atoms.first()->chargeShift = typed - atoms.first()->formalCharge(mvOptions);
        return;
    }
    int missing = typed;
    for (const RyChemicalAtom *atom : qAsConst(atoms))
        missing -= atom->formalCharge(mvOptions);
    // Fewer electrons than the octets hold: an atom of boron's group keeps a sextet (BF3), a donor
    // gives its pairs away (S of SO3), and one odd electron makes a radical (NO2, NO, CH3).
    // Anything more, or more electrons than the octets hold, is no structure to draw; the check
    // reports it.
    const auto givesPairs = [](const RyChemicalAtom *atom) {
        if (atom->valenceElectrons == 3)
            return true;
        for (int i = 0; i < atom->bondCount; ++i) {
            const RyChemicalBond *bond = atom->bondList[size_t(i)];
            if (bond->bondKind == BondKindCoordinate && bond->atom1 == atom)
                return true;
        }
        return false;
    };
    bool radical = false;
    while (missing > 0) {
        RyChemicalAtom *giver = nullptr;
        for (RyChemicalAtom *atom : qAsConst(atoms)) {
            const int own = atom->unsharedElectrons(mvOptions);
            if (atom->bondClass != RyBondClass::Covalent || atom->symbol == QLatin1String("Bz") || own < 1)
                continue;
            const bool pair = missing >= 2 && own >= 2 && givesPairs(atom);
            if (!pair && (radical || atom->chargeShift > 0))
                continue;
            if (!giver || electronegativity(atom->symbol) < electronegativity(giver->symbol))
                giver = atom;
        }
        if (!giver)
            return;
        if (missing >= 2 && giver->unsharedElectrons(mvOptions) >= 2 && givesPairs(giver)) {
            giver->chargeShift += 2;
            missing -= 2;
        } else {
            ++giver->chargeShift;
            --missing;
            radical = true;
        }
    }
}

bool RyChemicalCompound::buildSalt(const QList<RySaltIon> &salt, const MvOptions *mvOptions)
{
    // No cation of a charge above three stands alone: OsO4, CrO3, TiCl4 and SnCl4 are covalent
    // molecules, and Os8+ beside four oxide ions would teach an ion that does not exist. Nor does
    // Hg+: mercury(I) is the pair Hg2 2+ (Hg2Cl2).
    for (const RySaltIon &part : salt) {
        if (part.charge > 3 || (part.charge == 1 && part.formula == QLatin1String("Hg")))
            return false;
    }
    int nextId = atomIdBase;
    for (const RySaltIon &part : salt) {
        CvSegment typed;
        typed.text = part.formula;
        typed.charge = typedChargeText(part.charge);
        // The number of each ion is its coefficient.
        if (part.count > 1)
            typed.coefficient = QString::number(part.count);
        typed.index = index;
        auto ion = std::make_unique<RyChemicalCompound>();
        ion->atomIdBase = nextId;
        ion->partOfSalt = true;
        ion->build(typed, editData, mvOptions);
        if (ion->drawnAsText) {
            ions.clear();
            return false;
        }
        // Ids run on as if each ion stood as often as the formula holds it: an atom keeps the
        // number it has in the written-out formula ("Na2SO4": the S is atom 2), as documents
        // saved before the salts were drawn as ions numbered it.
        nextId += ion->atoms.size() * part.count;
        ions.push_back(std::move(ion));
    }
    return true;
}

namespace {

// The atoms the part stands for in the written-out formula: each ion and molecule as often as its
// count.
int atomSpan(const RyChemicalCompound &compound)
{
    int count = compound.atoms.size();
    for (const auto &ion : compound.ions)
        count += atomSpan(*ion);
    return count * std::max(1, compound.coefficientText.toInt());
}

// The counts of a hydrate's parts as typed: the text engine moves the digits after each "." into
// the segment's coefficient, behind the species' own coefficient ("2CuSO4.5H2O" gives "25"), so
// they are read from the typed characters and must give that coefficient back. leading is the
// species' own coefficient; counts[i] the count of part i (1 when none is typed).
bool readHydrateCounts(const CvSegment &from, int parts, QString *leading, QList<int> *counts)
{
    const QString &typed = from.source;
    const auto isDigit = [&typed](int at) {
        return at < typed.size() && typed.at(at) >= QLatin1Char('0') && typed.at(at) <= QLatin1Char('9');
    };
    int pos = 0;
    while (isDigit(pos))
        ++pos;
    *leading = typed.left(pos);
    QString digits = *leading;
    counts->clear();
    counts->append(1);
    for (int dot = typed.indexOf(QLatin1Char('.'), pos); dot >= 0; dot = typed.indexOf(QLatin1Char('.'), dot + 1)) {
        int end = dot + 1;
        while (isDigit(end) && end - dot <= 2)
            ++end;
        const QString count = typed.mid(dot + 1, end - dot - 1);
        const int n = count.isEmpty() ? 1 : count.toInt();
        if (n < 1 || n > 99 || isDigit(end))
            return false;
        digits += count;
        counts->append(n);
    }
    return counts->size() == parts && digits == from.coefficient;
}

} // namespace

bool RyChemicalCompound::buildHydrate(const CvSegment &from, const QString &formula, const MvOptions *mvOptions)
{
    const QStringList parts = formula.split(QLatin1Char('.'));
    QString leading;
    QList<int> counts;
    if (parts.size() < 2 || parts.size() > 4 || parts.contains(QString())
        || !readHydrateCounts(from, parts.size(), &leading, &counts))
        return false;
    int nextId = atomIdBase;
    for (int i = 0; i < parts.size(); ++i) {
        CvSegment typed;
        typed.text = parts.at(i);
        if (counts.at(i) > 1)
            typed.coefficient = QString::number(counts.at(i));
        typed.index = index;
        auto part = std::make_unique<RyChemicalCompound>();
        part->atomIdBase = nextId;
        part->partOfSalt = true;
        part->build(typed, editData, mvOptions);
        // The salt (or molecule) first; what is joined to it by a dot is a molecule, its water.
        const bool salt = !part->ions.empty();
        if (part->drawnAsText || (!salt && !part->root) || (salt && i > 0)) {
            ions.clear();
            return false;
        }
        nextId += atomSpan(*part);
        if (salt) {
            for (auto &ion : part->ions)
                ions.push_back(std::move(ion));
        } else {
            part->dotBefore = i > 0;
            ions.push_back(std::move(part));
        }
    }
    coefficientText = leading;
    return true;
}

void RyChemicalCompound::build(const CvSegment &from, RyChemicalStructureData *data, const MvOptions *mvOptions)
{
    segment = from;
    editData = data;
    options = mvOptions;
    buildStructure(from, mvOptions);
}

void RyChemicalCompound::applyTemplates(const QList<RyGroupTemplate> &list, bool wholeMolecule)
{
    const PreparedTemplates &templates = preparedTemplates(list);
    int start = 0;
    while (start <= workAtoms.size()) {
        // A whole-molecule template must reach the end of the list from its start.
        if (wholeMolecule && workAtoms.size() - start > templates.largest) {
            start = workAtoms.size() - templates.largest;
            continue;
        }
        const int w = std::min(10, int(workAtoms.size()) - start);
        bool matched = false;
        const QVector<int> candidates =
            start < workAtoms.size() ? templates.byFirstSymbol.value(workAtoms.at(start)->symbol) : QVector<int>();
        for (int candidate : candidates) {
            const PreparedTemplates::Entry &t = templates.entries.at(candidate);
            const int k = t.symbols.size();
            if (wholeMolecule ? k != w : k > w)
                continue;
            if (!matchesAt(t, workAtoms, start))
                continue;
            if (wholeMolecule && groupCoversEarlierRun(workAtoms, start))
                continue;

            const RyGroupTemplate &source = *t.source;
            const QList<RyChemicalAtom *> window = workAtoms.mid(start, k);
            for (int i = 0; i < k; ++i) {
                window.at(i)->templateKey = source.key;
                if (i != source.attachIndex)
                    workAtoms.removeOne(window.at(i));
            }
            for (int b = 0; b < source.bondCount(); ++b) {
                const int first = source.bondFirstAtom(b);
                const int second = source.bondSecondAtom(b);
                const QString type = source.bondType(b);
                if (first < 0 || first >= k || second < 0 || second >= k || first == second)
                    continue;
                RyChemicalAtom *a = window.at(first);
                RyChemicalAtom *x = window.at(second);
                // A bond that would need a ninth entry on either atom is not made.
                if (!a->hasFreeEntry() || !x->hasFreeEntry())
                    continue;
                RyChemicalBond *bond = nullptr;
                if (type == QLatin1String("C")) {
                    bond = new RyCoordinateBond;
                } else if (type == QLatin1String("S") || type == QLatin1String("D") || type == QLatin1String("T")) {
                    bond = new RyChemicalBond;
                    bond->order = type == QLatin1String("S") ? 1 : type == QLatin1String("D") ? 2 : 3;
                } else {
                    continue;
                }
                bond->atom1 = a;
                bond->atom2 = x;
                a->addBond(bond, false);
                x->addBond(bond, true);
                bonds.append(bond);
            }
            // The claimed atoms now carry a key, so no later template matches this window.
            matched = true;
            break;
        }
        // Windows that end before the claimed run are unchanged and matched nothing before; the
        // scan goes back only as far as a window can reach into the changed atoms.
        start = matched ? std::max(0, start - 9) : start + 1;
    }
}

void RyChemicalCompound::chooseCentralAtom()
{
    if (workAtoms.size() <= 2 || workAtoms.at(0)->centreKind == RyCentreKind::Central
        || workAtoms.at(1)->centreKind == RyCentreKind::Central)
        return;
    for (int i = 2; i < workAtoms.size(); ++i) {
        if (workAtoms.at(i)->centreKind == RyCentreKind::Central) {
            workAtoms.swapItemsAt(0, i);
            return;
        }
    }
}

bool RyChemicalCompound::aldehydeRepair(RyChemicalAtom *a, RyChemicalAtom *&attach)
{
    for (int i = 0; attach && i < attach->bondCount; ++i) {
        RyChemicalAtom *n = attach->bondList[i]->otherAtom(attach);
        if (!n)
            continue;
        RyChemicalBond *m = n->findMultipleBond(nullptr);
        if (!m || n->templateKey != QLatin1String("coh"))
            continue;
        attach = n;
        RyChemicalAtom *x = m->otherAtom(n);
        if (n->bondCount < 2 || !x)
            continue;
        RyChemicalBond *z = n->bondList[1];
        RyChemicalAtom *y = z->otherAtom(n);
        if (z == m || !y || y->symbol != QLatin1String("H"))
            continue;
        // The hydrogen moves to the oxygen and a takes its place: both need an entry.
        if (!x->hasFreeEntry() || !a->hasFreeEntry())
            continue;

        auto *oh = new RyChemicalBond;
        oh->atom1 = x;
        oh->atom2 = y;
        bonds.prepend(oh);
        removeFromBondList(y, z);
        setBondOrder(z, 0);
        setBondOrder(m, m->order - 1);
        y->addBond(oh, true);
        x->addBond(oh, false);

        // z keeps its slot in n's list and now leads to a.
        if (z->atom1 == y)
            z->atom1 = a;
        else
            z->atom2 = a;
        setBondOrder(z, pairOrder(a, n));
        a->addBond(z, true);
        // One repair: a second one re-parents atoms already moved and can close a parent cycle.
        return true;
    }
    return false;
}

bool RyChemicalCompound::addAtom(RyChemicalAtom *a, const MvOptions *mvOptions, RyChemicalAtom *&start,
                                 RyChemicalAtom *&last)
{
    Q_UNUSED(mvOptions)
    qCDebug(mvStructureLog) << "Adding " << a->atomId << a->symbol << "Start" << (start ? start->atomId : -1)
                            << "Last" << (last ? last->atomId : -1);
    if (!start || !last) {
        start = a;
        last = a;
        return true;
    }
    if (!a->hasFreeEntry())
        return false;
    RyChemicalAtom *l = last;

    if (a->symbol == QLatin1String("Bz") && l->symbol == QLatin1String("Bz") && l->hasFreeEntry()) {
        RyChemicalBond *bond = connect(*this, l, a, 2);
        bond->benzeneLink = true;
        last = a;
        return true;
    }

    if (a->centreKind == RyCentreKind::Central) {
        if (l->freeValence() != 0) {
            if (l->bondOrderSum >= 8)
                return false;
            connect(*this, l, a, l->backbone ? pairOrder(a, l) : 1);
            if ((a->freeValence() > 0 || a->expandValence() > 0)
                && (a->ringState != RyRingState::Outside || (a->templateKey.isEmpty() && (l->freeValence() == 0 || !l->backbone))))
                last = a;
            return true;
        }
        if (l->expandValence() > 0 && l->ringState != RyRingState::Taken) {
            const int order = l->backbone ? std::min({a->freeValence(), l->expandValence(), 3}) : 1;
            connect(*this, l, a, order);
            if (a->freeValence() > 0 && a->templateKey.isEmpty() && !(l->freeValence() != 0 && l->backbone))
                last = a;
            return true;
        }
        // Lowering a multiple bond of l gives l a further bond, which needs a free entry.
        RyChemicalBond *m = l->ringState == RyRingState::Taken || !l->hasFreeEntry() ? nullptr : l->findMultipleBond(nullptr);
        if (m) {
            const int o = std::min({a->freeValence(), m->order - 1, 3});
            setBondOrder(m, m->order - o);
            connect(*this, l, a, o);
            if (l->freeValence() == 0)
                last = a;
            return true;
        }
        if (RyChemicalAtom *f = findFreeAtom()) {
            last = f;
            connect(*this, f, a, f->backbone ? pairOrder(a, f) : 1);
            if (f->freeValence() == 0 || !f->backbone)
                last = a;
            return true;
        }
        if (!aldehydeRepair(a, last))
            return false;
        if (last->freeValence() == 0 || !last->backbone)
            last = a;
        return true;
    }

    if (l->freeValence() != 0) {
        RyChemicalBond *bond = connect(*this, l, a, 1);
        if (a->symbol == QLatin1String("*"))
            bond->bondKind = BondKindMarker;
        return true;
    }
    if (l->expandValence() > 0) {
        connect(*this, l, a, 1);
        return true;
    }
    RyChemicalBond *m = (l->ringState == RyRingState::Taken && a->centreKind != RyCentreKind::Terminal) || !l->hasFreeEntry()
                            ? nullptr
                            : l->findMultipleBond(nullptr);
    if (m) {
        setBondOrder(m, m->order - 1);
        connect(*this, l, a, 1);
        return true;
    }
    if (RyChemicalAtom *f = findFreeAtom()) {
        last = f;
        connect(*this, f, a, 1);
        if (f->freeValence() == 0)
            last = a;
        return true;
    }
    return aldehydeRepair(a, last);
}

namespace {

// The line reads brackets closing a species as its phase ("(aq)"), so "CH3CH2(OH)" arrives as
// "CH3CH2" with "(OH)" beside it, and "CH3CH(CH3)(C2H5)" with "(CH3)(C2H5)", and the rest would
// be drawn as a radical. Brackets that each start with an element's symbol (a phase's letters are
// small) are groups of the formula: their number, or 0 for anything else.
int closingGroupCount(const QString &extra)
{
    static const QRegularExpression group(QStringLiteral("\\(([A-Z][a-z]?)[A-Za-z0-9]*\\)"));
    int count = 0;
    for (int at = 0; at < extra.size(); ++count) {
        const QRegularExpressionMatch m = group.match(extra, at, QRegularExpression::NormalMatch,
                                                      QRegularExpression::AnchoredMatchOption);
        if (!m.hasMatch() || findElement(m.captured(1)) < 0)
            return 0;
        at = m.capturedEnd();
    }
    return count;
}

} // namespace

void RyChemicalCompound::buildStructure(CvSegment from, const MvOptions *mvOptions)
{
    // Closing groups that read with the formula are its own ("(CH3)2S(O)", "CH3S(O)(CH3)"). Else
    // one group of more than a letter is joined for the chain to build, as before; several are
    // joined and drawn as the text, since the chain would read them into itself
    // ("S(CHO)(OH)" as a hydroperoxide).
    bool unreadGroups = false;
    if (const int groupCount = closingGroupCount(from.extra)) {
        RyCondensedReading joined;
        const bool reads = readCondensedFormula(from.text + from.extra, &joined);
        if (reads || groupCount >= 2 || from.extra.size() > 3) {
            unreadGroups = !reads && groupCount >= 2 && from.charge.isEmpty();
            from.text += from.extra;
            from.extra.clear();
        }
    }
    chargeText = from.charge;
    extraText = from.extra;
    coefficientText = from.coefficient;
    index = from.index;
    unbondedText.clear();
    clear();
    if (!mvOptions)
        return;

    QString formula;
    {
        RyChemText text;
        text.setElementMode(mvOptions->elementMode());
        // The line has already taken the phase labels off the segment. Read alone, a group that
        // closes the text would be taken for one ("(SCN)" of "Fe(SCN)2+", whose "2+" went to the
        // charge) and vanish, so it is read with a count of one, which stands for itself.
        QString typed = from.text;
        if (typed.endsWith(QLatin1Char(')')))
            typed += QLatin1Char('1');
        text.setText(typed, &mvOptions->cvOptions);
        formula = text.formulaText();
    }
    chemistryFault.clear();
    typedCharge = 0;
    if (!readTypedCharge(chargeText, &typedCharge))
        chemistryFault = QStringLiteral("the charge \"%1\" cannot be read").arg(chargeText);
    // A dash between two atoms is a bond ("H-Cl", "CH3-COO-"), the formula its atoms. Before a
    // cation's charge it may as well be an anion's charge typed without a space ("CH3COO-Na+",
    // "I-H+": the ions of a salt or an acid, or one cation of them bonded), and the line cannot
    // tell which: it is drawn as typed.
    if (chemistryFault.isEmpty() && typedCharge > 0 && from.text.contains(QLatin1Char('-')))
        chemistryFault = QStringLiteral("a dash that may be a bond or a charge");
    if (chemistryFault.isEmpty() && unreadGroups)
        chemistryFault = QStringLiteral("groups closing the formula that do not read with it");

    // A metal (or ammonium) takes no covalent bond: a neutral formula of one and anions that
    // balance it is drawn as its ions, and a hydrate as those ions and its water.
    if (chargeText.isEmpty() && formula.contains(QLatin1Char('.')) && buildHydrate(from, formula, mvOptions))
        return;
    if (chargeText.isEmpty()) {
        const QList<RySaltIon> salt = readSalt(formula);
        if (!salt.isEmpty() && buildSalt(salt, mvOptions))
            return;
    }

    // Silica and boron nitride are giant covalent structures; their formulas name no molecule,
    // and O=Si=O or B#N drawn for them would teach a wrong one.
    if (chargeText.isEmpty() && (formula == QLatin1String("SiO2") || formula == QLatin1String("BN"))
        && chemistryFault.isEmpty())
        chemistryFault = QStringLiteral("a giant covalent structure has no molecule to draw");
    const QString asTyped = formula;
    rewriteFormula(formula);
    const bool rewritten = formula != asTyped;
    qCDebug(mvStructureLog) << "fixed" << formula;
    bool withinCap = true;
    QVector<int> countRun;
    RyCondensedReading reading;
    // A counted group in front is a condensed formula's branches ("(CH3)2CHOH", "Me2O") only
    // when the formula reads so; anything else keeps it as typed.
    const bool countedFront = formula.startsWith(QLatin1Char('('))
                              || (formula.size() > 2 && (formula.startsWith(QLatin1String("Me"))
                                                         || formula.startsWith(QLatin1String("Et")))
                                  && formula.at(2).isDigit());
    // A group left beside the formula ("(CH3)2C(N)") is none of its branches' copies either.
    if (countedFront && chemistryFault.isEmpty() && closingGroupCount(extraText) > 0)
        chemistryFault = QStringLiteral("a group closing the formula that does not read with it");
    const bool frontGroup = countedFront && chemistryFault.isEmpty() && typedCharge == 0
                            && readCondensedFormula(formula, &reading);
    const QString expanded = expandFormula(formula, &withinCap, &countRun, frontGroup);
    QHash<const RyChemicalAtom *, int> countRuns;
    qCDebug(mvStructureLog) << "fixed" << expanded;

    bool readAsWritten = false;
    bool blank = false;
    if (!withinCap) {
        // Too long to build: the formula is shown as text beside a blank atom.
        unbondedText = formula;
        blank = true;
    } else if (expanded.isEmpty()) {
        // A phase label or a charge with nothing to build ("(aq)" between two plus signs) is
        // what was typed: it is drawn as its text, not left out of the line.
        if (!extraText.isEmpty() || !chargeText.isEmpty()) {
            if (chemistryFault.isEmpty())
                chemistryFault = QStringLiteral("nothing to build");
        } else {
            blank = !coefficientText.isEmpty();
        }
    }
    if (blank) {
        auto *atom = new RyChemicalAtom(QStringLiteral("  "), atomIdBase);
        atom->ringState = RyRingState::Outside;
        atoms.append(atom);
        workAtoms.append(atom);
    } else {
        RyRingState ringState = RyRingState::Outside;
        int id = atomIdBase;
        for (int i = 0; i < expanded.size(); ++i) {
            if (ringState == RyRingState::Inside && i + 1 < expanded.size()
                && expanded.at(i + 1) == QLatin1Char('}'))
                ringState = RyRingState::Last;
            const QChar c = expanded.at(i);
            if (c == QLatin1Char('{')) {
                ringState = RyRingState::First;
                continue;
            }
            if (c == QLatin1Char('}')) {
                ringState = RyRingState::Outside;
                continue;
            }
            QString symbol(c);
            if (i + 1 < expanded.size() && expanded.at(i + 1) != expanded.at(i + 1).toUpper()) {
                symbol += expanded.at(++i);
            } else if (symbol == QLatin1String("R") && i + 1 < expanded.size()
                       && expanded.at(i + 1) == QLatin1Char('\'')) {
                symbol += expanded.at(++i);
            }
            auto *atom = new RyChemicalAtom(symbol, id++);
            atom->ringState = ringState;
            atoms.append(atom);
            workAtoms.append(atom);
            if (countRun.value(i) > 0 && ringState == RyRingState::Outside)
                countRuns.insert(atom, countRun.value(i));
            if (ringState == RyRingState::First)
                ringState = RyRingState::Inside;
        }
        orderAcidHydrogens(workAtoms);
        // Phosphorous and hypophosphorous acid and their anions keep hydrogen on the phosphorus
        // (HPO(OH)2, H2PO3-, HPO3 2-, H2PO(OH), H2PO2-). Chained as typed every hydrogen would go
        // to an oxygen, the wrong tautomer, so they stay their text.
        static const QRegularExpression phosphite(QStringLiteral("^H+PO{2,3}$"));
        if (phosphite.match(expanded).hasMatch() && chemistryFault.isEmpty())
            chemistryFault = QStringLiteral("a phosphorus oxoacid keeps hydrogen on the phosphorus");
        // The nitronium ion is O=N+=O. Taken in typed order the nitrite template would make it
        // O=N(2+)-O(-), six electrons on the nitrogen; its oxygens go either side of it instead.
        if (expanded == QLatin1String("NOO") && typedCharge == 1)
            workAtoms = {workAtoms.at(1), workAtoms.at(0), workAtoms.at(2)};
        // A condensed organic formula read as a chemist reads it; the chain still builds it, and
        // where it builds another species the reading's bonds take the place of its own.
        // The front group's reading is the same formula's, read already.
        if (chemistryFault.isEmpty() && typedCharge == 0
            && (frontGroup || (!countedFront && readCondensedFormula(formula, &reading)))) {
            readAsWritten = reading.symbols.size() == atoms.size();
            for (int i = 0; readAsWritten && i < atoms.size(); ++i)
                readAsWritten = atoms.at(i)->symbol == reading.symbols.at(i);
        }
        applyTemplates(moleculeTemplates(), true);
        applyTemplates(groupTemplates(), false);
        for (RyChemicalAtom *atom : qAsConst(atoms))
            atom->templateBondOrder = atom->bondedOrder();
        chooseCentralAtom();
    }

    if (!mvOptions->AutoRing)
        ringMarkerPass(mvOptions);
    root = nullptr;
    attachAtom = nullptr;
    const QList<RyChemicalAtom *> chain = workAtoms;
    for (RyChemicalAtom *atom : chain) {
        if (!addAtom(atom, mvOptions, root, attachAtom))
            unbondedText += subtreeText(atom);
    }
    if (root) {
        clearVisited();
        markAlternate(root, mvOptions);
    }
    if (mvOptions->AutoRing)
        autoRing(mvOptions);
    if (readAsWritten && (!unbondedText.isEmpty() || !chainedAsRead(atoms, bonds, reading))) {
        bondAsRead(*this, reading);
        unbondedText.clear();
        clearVisited();
        markAlternate(root, mvOptions);
    }
    // Atoms left unbonded tell their own fault below. What the formula reads as needs none of
    // the checks of the chain's guesses.
    if (chemistryFault.isEmpty() && unbondedText.isEmpty() && !readAsWritten)
        chemistryFault = countedCarbonsFault(atoms, countRuns);
    if (chemistryFault.isEmpty() && unbondedText.isEmpty() && !readAsWritten)
        chemistryFault = lopsidedPairFault(atoms, countRuns);
    if (chemistryFault.isEmpty() && unbondedText.isEmpty() && !rewritten && !readAsWritten)
        chemistryFault = strayPeroxideFault(bonds);
    if (chemistryFault.isEmpty() && unbondedText.isEmpty() && !readAsWritten)
        chemistryFault = frontCarboxylFault(formula, atoms, bonds);
    // An oxygen in brackets after a nitrogen or a sulfur the reading did not take (CH3N(O)CH3):
    // the chain joins it into the chain, C-O-N or C-O-S.
    static const QRegularExpression bracketedOxygen(QStringLiteral("[NS]\\(O\\)"));
    if (chemistryFault.isEmpty() && !readAsWritten && formula.contains(bracketedOxygen))
        chemistryFault = QStringLiteral("an oxygen in brackets after N or S");
    if (chemistryFault.isEmpty())
        chemistryFault = sulfonylFault(atoms, bonds);

    for (int i = 0; i < ringCount; ++i)
        layoutRingPolygon(rings[i]);
    if (root)
        countClicks(root);
    balanceCharges(typedCharge, mvOptions);
    charge = 0;
    for (const RyChemicalAtom *atom : qAsConst(atoms))
        charge += atom->formalCharge(mvOptions);

    if (mvOptions->UseUnbondedPairs)
        addElectronPairs(mvOptions);
    if (root)
        layoutAtom(root, mvOptions);
    turnRings();

    // What is drawn as a structure must be one: every atom within the bonds its element (or its
    // template) allows and with no negative count of electrons of its own, no bond of order 0,
    // every atom bonded and the formal charges adding up to the typed charge. A build that breaks
    // any of these is drawn as the typed text, never as a wrong molecule.
    if (chemistryFault.isEmpty())
        chemistryFault = structureFault(*this, mvOptions);
    if (!chemistryFault.isEmpty()) {
        qCDebug(mvStructureLog) << "drawn as text:" << chemistryFault;
        auto kept = std::make_unique<RyChemicalCompound>();
        kept->atoms.swap(atoms);
        kept->bonds.swap(bonds);
        kept->rings = rings;
        kept->ringCount = ringCount;
        kept->root = root;
        kept->unbondedText = unbondedText;
        clear();
        refused = std::move(kept);
        unbondedText.clear();
        charge = 0;
        drawnAsText = true;
    }

    // Drawn as text, the segment has no atoms left to move.
    untangle(mvOptions);
}
