#ifndef RYCOMPOUNDLAYOUT_H
#define RYCOMPOUNDLAYOUT_H

// Bond directions as seen from one end, shared by the ring, layout and drawing passes.

#include "ryvector3.h"

class RyChemicalAtom;
class RyChemicalBond;
struct RyRingRecord;

// Stores (x, y, z) as the direction from atom (negated when atom is the bond's atom2) and fixes
// it. False, and nothing changes, when flag is false, the direction is already fixed, or atom is
// not an end of the bond.
bool setBondDirection(RyChemicalBond *bond, const RyChemicalAtom *atom, double x, double y, double z, bool flag);

// The bond's direction seen from atom: negated when atom is atom2 (an electron pair, whose two
// ends are the atom, is seen as stored).
RyVector3 directionSeenFrom(const RyChemicalBond *bond, const RyChemicalAtom *atom);
// The reverse of directionSeenFrom; the flag goes with the vector.
void storeDirectionSeenFrom(RyChemicalBond *bond, const RyChemicalAtom *atom, const RyVector3 &v);

// The ring's bonds as a regular polygon whose closing bond points left from its last atom.
void layoutRingPolygon(const RyRingRecord &ring);

#endif
