/*
 * Builds a drawn atom from its element record and answers questions about its valence, charge and
 * electrons. The constructor fills the covalent and ionic tables, addBond appends bonds while
 * keeping bondOrderSum and bondElectrons in step with the list, and valenceFrom reads that running
 * sum. formalCharge and unsharedElectrons walk the list instead, so they can separate bond kinds.
 * Both take options, because ShowCoordinateBondCharge changes how coordinate bonds count, and
 * unsharedElectrons subtracts the result of formalCharge.
 */
#include "rychemicalatom.h"

#include "mvoptions.h"
#include "rychemicalbond.h"
#include "ryelementtable.h"

#include <algorithm>

RyChemicalAtom::RyChemicalAtom(const QString &symbol, int atomId)
    : symbol(symbol == QLatin1String("Ph") ? QStringLiteral("Bz") : symbol), atomId(atomId)
{
    // An unknown symbol keeps the default tables, valence electrons and class.
    if (const RyElementRecord *element = elementRecord(findElement(this->symbol))) {
        for (int k = 0; k < 9; ++k) {
            covalentBonds[size_t(k)] = element->covalentBonds[size_t(k)] != 0;
            ionicCharges[size_t(k)] = element->ionicCharges[size_t(k)] != 0;
        }
        valenceElectrons = element->valenceElectrons;
        centreKind = element->centreKind;
        bondClass = element->bondClass;
    }
    if (this->symbol == QLatin1String("Bz") || this->symbol == QLatin1String("H"))
        backbone = false;
}

bool RyChemicalAtom::addBond(RyChemicalBond *bond, bool makeParent)
{
    // A full list has no room: writing past it would overwrite the atom's other fields.
    if (!bond || bondCount >= maxBonds)
        return false;
    bondList[size_t(bondCount++)] = bond;
    bondOrderSum += bond->order;
    bondElectrons += bond->electronsFor(this);
    // With makeParent the other end becomes the parent, which parentBond then looks up.
    if (makeParent)
        parent = bond->otherAtom(this);
    return true;
}

int RyChemicalAtom::valenceFrom(int start) const
{
    // An atom with a full list takes nothing more, whatever its element allows.
    if (bondCount >= maxBonds || bondOrderSum >= 9)
        return 0;
    // Returns the first valence the element allows at or above start, less the order already used.
    // For example, with valences 2 and 4 allowed and an order sum of 2, freeValence gives 2 − 2 =
    // 0 and expandValence (start 3) gives 4 − 2 = 2.
    for (int k = std::max(start, 0); k <= 8; ++k) {
        if (covalentBonds[size_t(k)])
            return k - bondOrderSum;
    }
    return 0;
}

int RyChemicalAtom::freeValence() const
{
    return valenceFrom(bondOrderSum);
}

int RyChemicalAtom::expandValence() const
{
    return valenceFrom(bondOrderSum + 1);
}

RyChemicalBond *RyChemicalAtom::findMultipleBond(const RyChemicalAtom *atom) const
{
    for (int i = 0; i < bondCount; ++i) {
        RyChemicalBond *bond = bondList[size_t(i)];
        // Skips bonds that reach the given atom and benzene links.
        if (bond->order >= 2 && bond->atom1 != atom && bond->atom2 != atom && !bond->benzeneLink)
            return bond;
    }
    return nullptr;
}

RyChemicalBond *RyChemicalAtom::ringClosureBond() const
{
    for (int i = 0; i < bondCount; ++i) {
        if (bondList[size_t(i)]->ringClosure)
            return bondList[size_t(i)];
    }
    return nullptr;
}

RyChemicalBond *RyChemicalAtom::parentBond() const
{
    if (!parent)
        return nullptr;
    for (int i = 0; i < bondCount; ++i) {
        if (bondList[size_t(i)]->otherAtom(this) == parent)
            return bondList[size_t(i)];
    }
    return nullptr;
}

bool RyChemicalAtom::hasBond(const RyChemicalBond *bond) const
{
    for (int i = 0; i < bondCount; ++i) {
        if (bondList[size_t(i)] == bond)
            return true;
    }
    return false;
}
int RyChemicalAtom::formalCharge(const MvOptions *options) const
{
    const bool coordinateCharge = options && options->ShowCoordinateBondCharge;
    int n = 0;
    bool bonded = false;
    for (int i = 0; i < bondCount; ++i) {
        const RyChemicalBond *bond = bondList[size_t(i)];
        switch (RyBondKind(bond->bondKind)) {
        case BondKindOrdinary:
            n += bond->order;
            bonded = true;
            break;
        case BondKindCoordinate:
            // With the option on, each end of a coordinate bond counts one. Without it, only atom2
            // counts, and it counts two.
            if (coordinateCharge) {
                if (bond->atom2 == this || bond->atom1 == this) {
                    n += 1;
                    bonded = true;
                }
            } else if (bond->atom2 == this) {
                n += 2;
                bonded = true;
            }
            break;
        case BondKindMarker:
            // A marker bond makes only atom1 count as bonded, and it adds no electrons.
            if (bond->atom1 == this)
                bonded = true;
            break;
        case BondKindElectronPair:
            break;
        }
    }
    // Ionic and inert atoms add their valence electrons only when nothing counts them as bonded.
    if (bondClass == RyBondClass::Covalent || bondClass == RyBondClass::Both || !bonded)
        n += valenceElectrons;

    const bool hydrogen = symbol == QLatin1String("H");
    int charge = 0;
    switch (bondClass) {
    case RyBondClass::Covalent:
        // A pair is neutral for hydrogen but +2 for any other element. 10, 12 and 14 count as
        // neutral expanded shells. Anything else is measured against eight: four ordinary single
        // bonds on five valence electrons give 9 − 8 = +1.
        if (n == 2)
            charge = hydrogen ? 0 : 2;
        else if (n == 10 || n == 12 || n == 14)
            charge = 0;
        else
            charge = n - 8;
        break;
    case RyBondClass::Ionic:
        // A bonded ionic atom whose count n is a charge the element allows shows no charge.
        // Otherwise n itself is shown.
        charge = bonded && n >= 0 && n <= 8 && ionicCharges[size_t(n)] ? 0 : n;
        break;
    case RyBondClass::Both:
        if (n == 1 || n == 3)
            charge = hydrogen ? 1 : n - 8;
        else if (n == 2)
            charge = hydrogen ? 0 : 2;
        else if (n == 10 || n == 12)
            charge = 0;
        else
            charge = n - 8;
        break;
    case RyBondClass::Inert:
        charge = 0;
        break;
    }
    // A ring never shows a charge. Other atoms add chargeShift on top.
    return symbol == QLatin1String("Bz") ? 0 : charge + chargeShift;
}

int RyChemicalAtom::bondedOrder() const
{
    int sum = 0;
    for (int i = 0; i < bondCount; ++i) {
        if (bondList[size_t(i)]->bondKind != BondKindElectronPair)
            sum += bondList[size_t(i)]->order;
    }
    return sum;
}

int RyChemicalAtom::unsharedElectrons(const MvOptions *options) const
{
    const bool coordinateCharge = options && options->ShowCoordinateBondCharge;
    int shared = 0;
    for (int i = 0; i < bondCount; ++i) {
        const RyChemicalBond *bond = bondList[size_t(i)];
        if (bond->bondKind == BondKindElectronPair)
            continue;
        // Matches formalCharge, where each end of a coordinate bond counts one when the option is
        // on.
        if (bond->bondKind == BondKindCoordinate && coordinateCharge)
            shared += 1;
        else
            shared += bond->electronsFor(this);
    }
    return valenceElectrons - shared - formalCharge(options);
}
