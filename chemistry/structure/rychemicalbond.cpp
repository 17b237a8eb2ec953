/*
 * Finds a bond's other atom, gives the electrons each atom puts into a bond (an ordinary bond's
 * order, two from a coordinate bond's donor), and changes an order while each holding atom's sums
 * stay equal to those over its bond list.
 */
#include "rychemicalbond.h"

#include "rychemicalatom.h"

RyChemicalAtom *RyChemicalBond::otherAtom(const RyChemicalAtom *atom) const
{
    if (atom == atom1)
        return atom2;
    if (atom == atom2)
        return atom1;
    return nullptr;
}

int RyChemicalBond::electronsFor(const RyChemicalAtom *) const
{
    return order;
}

int RyCoordinateBond::electronsFor(const RyChemicalAtom *atom) const
{
    return atom == atom1 ? 2 : 0;
}

void setBondOrder(RyChemicalBond *bond, int order)
{
    if (!bond)
        return;
    // An electron pair has atom1 equal to atom2, so its second entry is null and its atom's sums
    // change once, not twice.
    RyChemicalAtom *atoms[2] = {bond->atom1, bond->atom2 != bond->atom1 ? bond->atom2 : nullptr};
    for (RyChemicalAtom *atom : atoms) {
        if (atom && atom->hasBond(bond)) {
            // The old share comes off before order changes, since electronsFor may read order.
            atom->bondOrderSum -= bond->order;
            atom->bondElectrons -= bond->electronsFor(atom);
        }
    }
    bond->order = order;
    for (RyChemicalAtom *atom : atoms) {
        if (atom && atom->hasBond(bond)) {
            atom->bondOrderSum += bond->order;
            atom->bondElectrons += bond->electronsFor(atom);
        }
    }
}
