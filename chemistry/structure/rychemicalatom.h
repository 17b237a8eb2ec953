#ifndef RYCHEMICALATOM_H
#define RYCHEMICALATOM_H

// One atom of a compound: the element's bonding rules, copied from the element table, and the
// atom's bonding state while the builder joins atoms. The compound owns its atoms.

#include "ryelementtable.h"

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <memory>

class MvInk;
class MvOptions;
class RyChemicalBond;

// Where an atom stands to the ring marks "{" and "}" of its formula: outside, the first atom
// after "{", inside, the last atom before "}", or a first atom the ring pass has taken.
enum class RyRingState : int {
    Outside = 0,
    First = 1,
    Inside = 2,
    Last = 3,
    Taken = 4,
};

class RyChemicalAtom
{
public:
    static constexpr int maxBonds = 8;

    // "Ph" is stored as "Bz". A symbol the element table does not hold gives an inert atom.
    RyChemicalAtom(const QString &symbol, int atomId);

    RyChemicalAtom(const RyChemicalAtom &) = delete;
    RyChemicalAtom &operator=(const RyChemicalAtom &) = delete;

    // Appends the bond and adds its order and this atom's electrons to the sums; with makeParent
    // the bond's other atom becomes the parent. A full list refuses the bond: false, and nothing
    // changes.
    bool addBond(RyChemicalBond *bond, bool makeParent);

    // A bond list with room for one more entry.
    bool hasFreeEntry() const { return bondCount < maxBonds; }

    // Bond orders the atom can still take before reaching an allowed total, counting from the
    // present sum (freeValence) or from the next one up (expandValence). 0 with a full list.
    int freeValence() const;
    int expandValence() const;

    // The first bond of order 2 or more that does not touch `atom` and is no benzene link.
    RyChemicalBond *findMultipleBond(const RyChemicalAtom *atom) const;
    RyChemicalBond *ringClosureBond() const;
    // The bond to the parent; null for the root.
    RyChemicalBond *parentBond() const;

    // Positive is a positive charge. The bonding rules assume a full octet; chargeShift, set by
    // the builder, corrects that for an atom short of it (a radical, boron of BF3) or for a lone
    // atom, whose charge is the one typed.
    int formalCharge(const MvOptions *options) const;
    // The electrons the atom keeps to itself, drawn as dots: its valence electrons less those it
    // puts into bonds less its formal charge. With coordinate-bond charges shown, each end of a
    // coordinate bond puts in one electron like an ordinary bond; without them the donor puts in
    // both. Electron pairs already added are not counted as bonds.
    int unsharedElectrons(const MvOptions *options) const;
    // The sum of the bond orders, coordinate bonds counting 1, electron pairs left out.
    int bondedOrder() const;

    bool hasBond(const RyChemicalBond *bond) const;

    std::array<bool, 9> covalentBonds{};
    std::array<bool, 9> ionicCharges{};
    RyBondClass bondClass = RyBondClass::Inert;
    int valenceElectrons = 0;
    // Electrons are drawn as crosses rather than dots when all electrons are shown.
    bool crossMarker = false;
    QString symbol;
    int bondCount = 0;
    int bondOrderSum = 0;
    int bondElectrons = 0;
    RyCentreKind centreKind = RyCentreKind::Terminal;
    RyRingState ringState = RyRingState::Outside;
    bool visited = false;
    // Bonds, coordinate bonds and electron pairs in the order added; not owned.
    std::array<RyChemicalBond *, maxBonds> bondList{};
    int hydrogenCount = 0;
    int atomId = 0;
    // Where the label was last drawn; the hit-test area.
    QRect labelRect;
    // False for "H" and "Bz": single bonds only, never the attachment point.
    bool backbone = true;
    int parentRingAngle = -1;
    // Orientation of a benzene ring in degrees.
    int ringAngle = -1;
    int clickCount = 0;
    int shiftClickCount = 0;
    QString templateKey;
    RyChemicalAtom *parent = nullptr;
    // Added to the charge the bonding rules give (see formalCharge).
    int chargeShift = 0;
    // bondedOrder() once the group templates were applied: a template may give an atom more bonds
    // than its element alone would take (Mn of permanganate).
    int templateBondOrder = 0;
    // The label's sizes as labelRadius measured them in one drawing pass (MvCaches::labelRadii):
    // the pass and options they hold for, 0 when none.
    quint64 labelPass = 0;
    const MvOptions *labelOptions = nullptr;
    int labelRadiusKept = 0;
    QSize labelSizes[3];
    // The label's ink as inkAtomLabel found it at (inkX, inkY) in one drawing pass, for the
    // bonds at the atom and a coefficient beside it: the pass and options it holds for.
    quint64 inkPass = 0;
    const MvOptions *inkOptions = nullptr;
    double inkX = 0;
    double inkY = 0;
    std::shared_ptr<const MvInk> inkKept;
    // Where the label's charge inks, drawn in the drawing pass chargePass (0 for none): the
    // charges of its neighbours drawn after it in the pass keep away from it.
    quint64 chargePass = 0;
    QRectF chargeInk;

private:
    int valenceFrom(int start) const;
};

#endif
