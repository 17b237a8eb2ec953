/*
 * Checks compounds that the builder has made, in two ways. compoundFault tests that the atom and
 * bond records agree with each other: the bond lists, the cached sums, the parent links, the walk
 * from the root and the ring ends. structureFault then tests the chemistry, atom by atom, against
 * element data and the options. Both return the text of the first failure they meet, or an empty
 * string when every check passes, and both recurse into the ions of a salt. formulaSegments cuts a
 * typed line the way the structure line does and keeps only the segments that become compounds.
 */
#include "rycompoundcheck.h"

#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "rychemtext.h"
#include "ryelementtable.h"
#include "rygrouptemplates.h"

#include <QSet>

#include <algorithm>

namespace {

QString atomName(const RyChemicalAtom *atom)
{
    // Every fault message names an atom this way, by its id and symbol, so a failure reads like
    // atom 3 "N".
    return QStringLiteral("atom %1 \"%2\"").arg(atom->atomId).arg(atom->symbol);
}

bool listHolds(const RyChemicalAtom *atom, const RyChemicalBond *bond)
{
    // Only the first bondCount entries are scanned; slots past the count are never looked at.
    for (int i = 0; i < atom->bondCount; ++i) {
        if (atom->bondList[i] == bond)
            return true;
    }
    return false;
}

// The largest total bond order the element allows; 0 when it takes no covalent bond.
int largestBondOrder(const RyChemicalAtom *atom)
{
    // Counts down from index 8 and stops at the first set entry, so the highest set index wins:
    // with entries 3 and 5 set it returns 5. Index 0 is never tested.
    for (int k = 8; k > 0; --k) {
        if (atom->covalentBonds[size_t(k)])
            return k;
    }
    return 0;
}

bool isHalogen(const RyChemicalAtom *atom)
{
    static const QSet<QString> halogens{QStringLiteral("F"), QStringLiteral("Cl"),
                                        QStringLiteral("Br"), QStringLiteral("I")};
    return halogens.contains(atom->symbol);
}

// Shared electron pairs of atom: a bond's order, a coordinate bond one pair.
int sharedPairs(const RyChemicalAtom *atom)
{
    int pairs = 0;
    for (int i = 0; i < atom->bondCount; ++i) {
        const RyChemicalBond *bond = atom->bondList[i];
        // Electron groups are skipped, so lone pairs never count as shared.
        if (bond->bondKind != BondKindElectronPair)
            pairs += bond->bondKind == BondKindCoordinate ? 1 : bond->order;
    }
    return pairs;
}

// The elements of the second period, which never hold more than an octet.
bool isSecondPeriod(const RyChemicalAtom *atom)
{
    static const QSet<QString> period{QStringLiteral("Li"), QStringLiteral("Be"), QStringLiteral("B"),
                                      QStringLiteral("C"),  QStringLiteral("N"),  QStringLiteral("O"),
                                      QStringLiteral("F"),  QStringLiteral("Ne")};
    return period.contains(atom->symbol);
}

bool isAlkaliMetal(const RyChemicalAtom *atom)
{
    static const QSet<QString> metals{QStringLiteral("Li"), QStringLiteral("Na"), QStringLiteral("K"),
                                      QStringLiteral("Rb"), QStringLiteral("Cs"), QStringLiteral("Fr")};
    return metals.contains(atom->symbol);
}

// The atoms bonded to atom, its electron groups left out.
QList<const RyChemicalAtom *> neighbours(const RyChemicalAtom *atom)
{
    QList<const RyChemicalAtom *> atoms;
    for (int i = 0; i < atom->bondCount; ++i) {
        const RyChemicalBond *bond = atom->bondList[i];
        // Null entries and self bonds (electron groups) are skipped. Each remaining bond adds one
        // entry, so an atom joined by two bond records appears twice.
        if (bond && bond->atom1 != bond->atom2)
            atoms << (bond->atom1 == atom ? bond->atom2 : bond->atom1);
    }
    return atoms;
}

} // namespace

QString structureFault(const RyChemicalCompound &compound, const MvOptions *options)
{
    // A salt is judged only through its ions, each of which is itself a compound: the first ion
    // fault is returned, and the salt's own fields are not checked.
    if (!compound.ions.empty()) {
        for (const auto &ion : compound.ions) {
            const QString fault = structureFault(*ion, options);
            if (!fault.isEmpty())
                return fault;
        }
        return QString();
    }
    // A compound drawn as text reports the fault stored with it and skips every check below.
    if (compound.drawnAsText)
        return compound.chemistryFault;
    if (!compound.unbondedText.isEmpty())
        return QStringLiteral("\"%1\" left unbonded").arg(compound.unbondedText);
    for (const RyChemicalBond *bond : compound.bonds) {
        // Only ordinary and marker bonds must have order 1 or more; electron-pair and coordinate
        // bonds pass whatever their order.
        if ((bond->bondKind == BondKindOrdinary || bond->bondKind == BondKindMarker) && bond->order < 1)
            return QStringLiteral("a bond of order %1 between %2 and %3")
                .arg(bond->order)
                .arg(atomName(bond->atom1), atomName(bond->atom2));
    }
    int charges = 0;
    for (const RyChemicalAtom *atom : compound.atoms) {
        // A particle ("e", "n" of a nuclide) is no atom: its typeset text says what was meant.
        if (findElement(atom->symbol) < 0)
            return QStringLiteral("\"%1\" is no element").arg(atom->symbol);
        // The template's order counts only when the atom has a template key. With an element limit
        // of 4 and a template order of 5 the limit is 5; without a key it stays 4, however large
        // templateBondOrder is.
        const int allowed = std::max(largestBondOrder(atom), atom->templateKey.isEmpty() ? 0 : atom->templateBondOrder);
        if (atom->bondedOrder() > allowed)
            return QStringLiteral("%1 carries bond orders %2, its element allows %3")
                .arg(atomName(atom))
                .arg(atom->bondedOrder())
                .arg(allowed);
        // The element table lets nitrogen take five bonds, but no second-period atom shares more
        // than four pairs: "CH3COONH4" chained the acetate onto the ammonium's nitrogen.
        if (isSecondPeriod(atom) && sharedPairs(atom) > 4)
            return QStringLiteral("%1 shares %2 electron pairs, more than an octet holds")
                .arg(atomName(atom))
                .arg(sharedPairs(atom));
        // Two or more positive charges on an atom short of an octet is no Lewis structure: SO3 as
        // S3+ with three O- leaves six electrons on the sulfur.
        if (atom->bondClass == RyBondClass::Covalent && atom->formalCharge(options) >= 2
            && 2 * sharedPairs(atom) + std::max(0, atom->unsharedElectrons(options)) < 8)
            return QStringLiteral("%1 carries a charge of %2 short of an octet")
                .arg(atomName(atom))
                .arg(atom->formalCharge(options));
        // An alkali metal is a cation beside its anion: "CH3COOK" is no molecule with an O-K bond.
        if (isAlkaliMetal(atom) && sharedPairs(atom) > 0)
            return QStringLiteral("%1 is bonded, an alkali metal is an ion").arg(atomName(atom));
        // Bz atoms and atoms that are not of covalent class skip this check, just as the
        // octet-charge check above skips non-covalent atoms.
        if (atom->bondClass == RyBondClass::Covalent && atom->symbol != QLatin1String("Bz") && atom->unsharedElectrons(options) < 0)
            return QStringLiteral("%1 would keep %2 electrons").arg(atomName(atom)).arg(atom->unsharedElectrons(options));
        // The chaining bonds atoms in typed order, so "HBrO3" came out as Br-O+(-O-)-OH: legal
        // valences, but the halogen belongs in the middle (bromate). A halogen at the end of a
        // chain on a positive oxygen is always such a misplacement.
        if (atom->symbol == QLatin1String("O") && atom->formalCharge(options) > 0) {
            // A neighbour count of 1 means this oxygen is the halogen's only bonded atom; its
            // electron groups are not counted.
            for (const RyChemicalAtom *other : neighbours(atom)) {
                if (isHalogen(other) && neighbours(other).size() == 1)
                    return QStringLiteral("%1 ends a chain on the positive %2")
                        .arg(atomName(other), atomName(atom));
            }
        }
        // Each atom returns at its first failed check, so the sum is complete only when every atom
        // has passed.
        charges += atom->formalCharge(options);
    }
    // A compound with no atoms skips the charge comparison. Formal charges of +1, -1 and 0 sum to
    // 0 and match a typed charge of 0.
    if (!compound.atoms.isEmpty() && charges != compound.typedCharge)
        return QStringLiteral("formal charges add up to %1, the species has %2").arg(charges).arg(compound.typedCharge);
    return QString();
}

QString compoundFault(const RyChemicalCompound &compound)
{
    if (!compound.ions.empty()) {
        // A salt must consist of ions only, so atoms or a root of its own fail before any ion is
        // looked at.
        if (!compound.atoms.isEmpty() || compound.root)
            return QStringLiteral("a salt with atoms of its own");
        for (const auto &ion : compound.ions) {
            const QString fault = compoundFault(*ion);
            if (!fault.isEmpty())
                return fault;
        }
        return QString();
    }
    if (compound.atoms.size() > ryMaxFormulaLength)
        return QStringLiteral("%1 atoms, more than %2").arg(compound.atoms.size()).arg(ryMaxFormulaLength);
    // The sets drop repeated pointers, so a set smaller than its list means a repeat: a list of 5
    // atoms with one pointer twice gives a set of 4.
    const QSet<const RyChemicalAtom *> atoms(compound.atoms.cbegin(), compound.atoms.cend());
    const QSet<const RyChemicalBond *> bonds(compound.bonds.cbegin(), compound.bonds.cend());
    if (atoms.size() != compound.atoms.size())
        return QStringLiteral("an atom is listed twice");
    if (bonds.size() != compound.bonds.size())
        return QStringLiteral("a bond is listed twice");

    for (const RyChemicalAtom *atom : compound.atoms) {
        // The count is checked before bondList is indexed, which keeps every later loop over the
        // list within 0..maxBonds.
        if (atom->bondCount < 0 || atom->bondCount > RyChemicalAtom::maxBonds)
            return QStringLiteral("%1 holds %2 entries").arg(atomName(atom)).arg(atom->bondCount);
        int orders = 0;
        int electrons = 0;
        // Each entry must be non-null, a bond of this compound, touching this atom, and not a
        // repeat of an earlier entry. The sums are compared only after all entries pass.
        for (int i = 0; i < atom->bondCount; ++i) {
            const RyChemicalBond *bond = atom->bondList[i];
            if (!bond || !bonds.contains(bond))
                return QStringLiteral("%1: entry %2 is no bond of the compound").arg(atomName(atom)).arg(i);
            if (bond->atom1 != atom && bond->atom2 != atom)
                return QStringLiteral("%1: entry %2 does not touch it").arg(atomName(atom)).arg(i);
            for (int j = 0; j < i; ++j) {
                if (atom->bondList[j] == bond)
                    return QStringLiteral("%1: entry %2 repeats entry %3").arg(atomName(atom)).arg(i).arg(j);
            }
            orders += bond->order;
            // The electrons the bond gives this atom, summed to match the cached bondElectrons.
            electrons += bond->electronsFor(atom);
        }
        if (orders != atom->bondOrderSum)
            return QStringLiteral("%1: bondOrderSum %2, its bonds add up to %3")
                .arg(atomName(atom))
                .arg(atom->bondOrderSum)
                .arg(orders);
        if (electrons != atom->bondElectrons)
            return QStringLiteral("%1: bondElectrons %2, its bonds add up to %3")
                .arg(atomName(atom))
                .arg(atom->bondElectrons)
                .arg(electrons);
        if (atom->parent) {
            if (!atoms.contains(atom->parent))
                return QStringLiteral("%1: its parent is no atom of the compound").arg(atomName(atom));
            if (!atom->parentBond())
                return QStringLiteral("%1: no bond to its parent").arg(atomName(atom));
        }
        // A parent chain longer than the compound has atoms runs in a cycle.
        const RyChemicalAtom *up = atom;
        int steps = 0;
        // Without a cycle, a chain among n atoms ends within n-1 steps. Allowing up to n+1 steps
        // guarantees that a cycle is still stepping when the loop stops. With 3 atoms in the cycle
        // A, B, A, the loop takes 4 steps and up still has a parent, so the cycle is reported.
        while (up->parent && steps <= compound.atoms.size()) {
            up = up->parent;
            ++steps;
        }
        if (up->parent)
            return QStringLiteral("%1: its parent links run in a cycle").arg(atomName(atom));
    }

    for (const RyChemicalBond *bond : compound.bonds) {
        if (!bond->atom1 || !bond->atom2 || !atoms.contains(bond->atom1) || !atoms.contains(bond->atom2))
            return QStringLiteral("a bond has an end outside the compound");
        if (!listHolds(bond->atom1, bond) || !listHolds(bond->atom2, bond))
            return QStringLiteral("a bond of %1 and %2 is missing from their lists")
                .arg(atomName(bond->atom1), atomName(bond->atom2));
        // Equal ends and a bondKind of 1 must go together. A self bond of any other kind fails
        // here, and so does a kind-1 bond between two distinct atoms.
        if ((bond->atom1 == bond->atom2) != (bond->bondKind == 1))
            return QStringLiteral("a bond of %1 to itself that is no electron pair").arg(atomName(bond->atom1));
    }

    if (compound.root) {
        if (!atoms.contains(compound.root))
            return QStringLiteral("the root is no atom of the compound");
        if (compound.root->parent)
            return QStringLiteral("the root has a parent");
        // The walk every tree pass makes: down bonds that are no ring closure and do not lead back
        // to the parent. Each atom must be met once, and only below its own parent.
        QSet<const RyChemicalAtom *> met;
        QList<const RyChemicalAtom *> pending{compound.root};
        met.insert(compound.root);
        while (!pending.isEmpty()) {
            // takeLast makes the walk depth first. Ring closures, the way back to the parent and
            // self bonds are not followed, matching the walk the layout passes make.
            const RyChemicalAtom *atom = pending.takeLast();
            for (int i = 0; i < atom->bondCount; ++i) {
                const RyChemicalBond *bond = atom->bondList[i];
                const RyChemicalAtom *other = bond->otherAtom(atom);
                if (bond->ringClosure || other == atom->parent || other == atom)
                    continue;
                if (other->parent != atom)
                    return QStringLiteral("%1 is reached from %2, which is not its parent")
                        .arg(atomName(other), atomName(atom));
                if (met.contains(other))
                    return QStringLiteral("the tree walk meets %1 twice").arg(atomName(other));
                met.insert(other);
                pending << other;
            }
        }
        // Every atom met is in the compound, since bond ends were checked above, and the cycle
        // check means each climb ends; it has to end at the root.
        for (const RyChemicalAtom *atom : met) {
            const RyChemicalAtom *up = atom;
            while (up->parent)
                up = up->parent;
            if (up != compound.root)
                return QStringLiteral("%1 is in the tree but its parents do not reach the root").arg(atomName(atom));
        }
    } else if (!compound.bonds.isEmpty()) {
        // With no root, only a compound with no bonds passes.
        return QStringLiteral("bonds without a root");
    }

    // The count is checked before rings is indexed.
    if (compound.ringCount < 0 || compound.ringCount > RyChemicalCompound::maxRings)
        return QStringLiteral("%1 ring records").arg(compound.ringCount);
    for (int r = 0; r < compound.ringCount; ++r) {
        const RyRingRecord &ring = compound.rings[r];
        // Only the two ends of each ring are tested; the atoms between them are not.
        if (!ring.first || !ring.last || !atoms.contains(ring.first) || !atoms.contains(ring.last))
            return QStringLiteral("ring %1 has an end outside the compound").arg(r);
    }
    return QString();
}

bool isFormulaSegment(const CvSegment &segment)
{
    // A kind not listed in the switch falls through to false after it.
    switch (segment.kind) {
    case CvSegmentKind::Formula:
    // Measured as a formula by the structure line, though drawn as text.
    case CvSegmentKind::Unhandled:
        return true;
    case CvSegmentKind::Plus:
    case CvSegmentKind::Space:
    case CvSegmentKind::Arrow:
    case CvSegmentKind::Quoted:
        return false;
    }
    return false;
}

QList<CvSegment> formulaSegments(const QString &line, const MvOptions &options)
{
    RyChemText text;
    // The element mode is set before the text, so the line is read in that mode.
    text.setElementMode(options.elementMode());
    text.setText(line, &options.cvOptions);
    QList<CvSegment *> segments;
    text.buildSegments(segments);
    QList<CvSegment> formulas;
    // Every segment built here is deleted after it is looked at, whether copied or not. Only the
    // copies in the returned list remain.
    for (CvSegment *segment : qAsConst(segments)) {
        if (isFormulaSegment(*segment)) {
            // The index is set before the copy, so the copy carries its position among formula
            // segments alone. For formula, space, plus, space, formula, the two formulas get 0 and
            // 1.
            segment->index = formulas.size();
            formulas << *segment;
        }
        delete segment;
    }
    return formulas;
}
