#ifndef RYCONDENSEDFORMULA_H
#define RYCONDENSEDFORMULA_H

#include <QString>
#include <QStringList>
#include <QVector>

// A condensed organic formula read the way a chemist reads it: a chain of carbon (and O, N, S)
// units, each followed by its own hydrogens and halogens, bracketed branches on the atom before
// them, carbonyl, carboxyl, peroxy acid, ester, nitrile, nitro, sulfoxide, sulfone and sulfonic
// acid groups, the groups a formula starts with written in reverse (HOOC-, OHC-, NC-, O2N-, HO-,
// H2N-, Cl-) and a counted group in front, each copy a branch on the atom after it
// ("(CH3)2CHOH"). The chain joins atoms by free valence alone and reads such groups into itself
// (CH3CH(CN)CH3 as CH3-CH=C=N-CH3); this reading does not guess, and reads nothing it is not
// sure of.

struct RyCondensedBond
{
    // Atom numbers in the written-out order of expandFormula; for a coordinate bond first is
    // the donor.
    int first = 0;
    int second = 0;
    int order = 1;
    bool coordinate = false;
};

struct RyCondensedReading
{
    // One symbol per atom, as expandFormula writes the formula out.
    QStringList symbols;
    // Every bond, each atom's bonds in the order the formula gives them.
    QVector<RyCondensedBond> bonds;
};

// True when the whole formula reads as one neutral, acyclic species whose every atom has its
// valence filled: the reading is set. False for anything else (rings, counted chains but C2H5,
// charges left over, sulfur bonded to oxygen but in SO, SO2 or SO3H written after it, nitrogen
// bonded to oxygen but in a nitro group, peroxides but a peroxy acid), which the chain builds as
// before. The cost is linear in the written-out formula.
bool readCondensedFormula(const QString &formula, RyCondensedReading *reading);

#endif
