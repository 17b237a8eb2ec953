#ifndef RYCHEMICALBOND_H
#define RYCHEMICALBOND_H

// The edges of a compound: ordinary bonds, coordinate bonds and an atom's unbonded electrons.
// The compound owns them; atoms hold plain pointers in their bond lists.

#include "ryvector3.h"

#include <QRect>
#include <QSize>

class MvOptions;
class QPainter;
class RyChemicalAtom;
class RyChemicalStructureData;

enum RyBondKind {
    BondKindOrdinary = 0,
    BondKindElectronPair = 1,
    BondKindCoordinate = 2,
    // A bond whose attached atom is the "*" marker.
    BondKindMarker = 3,
};

class RyChemicalBond
{
public:
    RyChemicalBond() = default;
    // Subclasses are deleted through this class.
    virtual ~RyChemicalBond() = default;

    RyChemicalBond(const RyChemicalBond &) = delete;
    RyChemicalBond &operator=(const RyChemicalBond &) = delete;

    // Paints the bond from the atom at (x, y), whose label has radius r1, towards the other atom
    // (radius r2) over length, turned and reflected by the compound's entries of the edit data
    // (only below index 20). Unites what it covers into bounds and returns the step to the other
    // atom's centre. A null painter only lays out.
    virtual QSize paint(QPainter *painter, double x, double y, QRect *bounds, int compoundIndex,
                        double r1, double r2, double length,
                        const RyChemicalStructureData *editData, const MvOptions *options);
    // atom2 when given atom1, atom1 when given atom2, null otherwise.
    virtual RyChemicalAtom *otherAtom(const RyChemicalAtom *atom) const;
    // The electrons the given atom puts into the bond.
    virtual int electronsFor(const RyChemicalAtom *atom) const;

    // For a chained bond atom1 was there first; for a coordinate bond atom1 is the donor; for an
    // electron pair both are the owning atom.
    RyChemicalAtom *atom1 = nullptr;
    RyChemicalAtom *atom2 = nullptr;
    // 1 single, 2 double, 3 triple; for an electron pair its electron count. Change it on a
    // bonded bond only through setBondOrder, which keeps the atoms' sums right.
    int order = 1;
    // From atom1 towards atom2; seen from atom2 it is the negated vector.
    RyVector3 direction;
    // Not a tree edge (ring-closing bonds, electron pairs): no tree walk follows it.
    bool ringClosure = false;
    // The link between two consecutive "Bz" atoms.
    bool benzeneLink = false;
    // An electron pair's copy of its atom's crossMarker.
    bool crossMarker = false;
    int bondKind = BondKindOrdinary;
    // The ring pass fixed direction; the layout leaves it alone.
    bool directionFixed = false;

protected:
    explicit RyChemicalBond(int kind) : bondKind(kind) {}
};

class RyCoordinateBond : public RyChemicalBond
{
public:
    RyCoordinateBond() : RyChemicalBond(BondKindCoordinate) {}

    // A line with an optional arrowhead at the acceptor, or the donor's two electrons.
    QSize paint(QPainter *painter, double x, double y, QRect *bounds, int compoundIndex, double r1,
                double r2, double length, const RyChemicalStructureData *editData,
                const MvOptions *options) override;

    // 2 for the donor (atom1), 0 otherwise.
    int electronsFor(const RyChemicalAtom *atom) const override;
};

class RyUnbondedElectrons : public RyChemicalBond
{
public:
    RyUnbondedElectrons() : RyChemicalBond(BondKindElectronPair) {}

    // The electrons next to their atom, half a radius further out than a bond starts.
    QSize paint(QPainter *painter, double x, double y, QRect *bounds, int compoundIndex, double r1,
                double r2, double length, const RyChemicalStructureData *editData,
                const MvOptions *options) override;
};

// How far from its atom's centre an electron pair stands, the atom's label of the given radius:
// half a radius beyond it, and where the label is small against the dots (a small font: the
// labels shrink, the dots do not), a dot and a quarter beyond it.
double electronPairDistance(double radius, const MvOptions *options);
// Whether a label of the given radius is small against the electron dots, as the labels of a
// small font are: its pairs stand a dot and a quarter beyond it, and its charge may move out.
bool labelSmallAgainstDots(double radius, const MvOptions *options);

// The bond's direction from the given end as the drawing shows it (y upwards): turned and
// reflected by the compound's entries of the edit data (only below index 20), a benzene link
// turned too. Not valid while the layout has given the bond no direction.
RyVector3 drawnDirection(const RyChemicalBond *bond, const RyChemicalAtom *from,
                         int compoundIndex, const RyChemicalStructureData *editData);

// Changes the bond's order and the bondOrderSum and bondElectrons of each of its atoms that
// holds it, so that the atoms' sums stay the sums over their bond lists.
void setBondOrder(RyChemicalBond *bond, int order);

#endif
