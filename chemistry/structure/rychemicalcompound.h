#ifndef RYCHEMICALCOMPOUND_H
#define RYCHEMICALCOMPOUND_H

// One formula segment of a structure line as a graph of atoms and bonds. The atoms form a tree
// hung from `root`: each atom but the root has a parent, the atom it was attached to. Ring-closing
// bonds and electron pairs are extra edges that no tree walk follows.

#include "cvsegment.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class MvOptions;
class QPainter;
class RyChemicalAtom;
struct RyGroupTemplate;
struct RySaltIon;
class RyChemicalBond;
class RyChemicalStructureData;

// A ring closed in the compound: `size` bonds on the tree path between its ends, so size + 1
// atoms.
struct RyRingRecord
{
    int size = 0;
    // The end nearer the root.
    RyChemicalAtom *first = nullptr;
    RyChemicalAtom *last = nullptr;
};

class RyChemicalCompound
{
public:
    static constexpr int maxRings = 20;

    RyChemicalCompound();
    virtual ~RyChemicalCompound();

    RyChemicalCompound(const RyChemicalCompound &) = delete;
    RyChemicalCompound &operator=(const RyChemicalCompound &) = delete;

    // Deletes every atom and bond and forgets the rings; done before every build.
    void clear();

    // Tree walks: from an atom they follow, in bond order, each bond that is no ring closure and
    // does not lead to the atom's parent.

    void clearVisited();
    // The first atom with free valence in a depth-first search from the root that follows every
    // bond; null when none.
    RyChemicalAtom *findFreeAtom();
    // The first neighbour of `atom` with free valence, else the first found below a neighbour.
    // Relies on the visited marks as they stand.
    RyChemicalAtom *findNextFreeAtom(RyChemicalAtom *atom);
    // The atom's symbol followed by the subtree texts of its children.
    QString subtreeText(const RyChemicalAtom *atom) const;
    // Sets hydrogenCount from the bonds to "H" atoms (parent and ring bonds too) and recurses
    // into the children that are not "H".
    void countHydrogens(RyChemicalAtom *atom);
    // Sets clickCount and shiftClickCount from this compound's click records in the edit data.
    void countClicks(RyChemicalAtom *atom);
    // Marks neighbours alternately for dot and cross electrons; follows every bond and relies on
    // the visited marks alone.
    void markAlternate(RyChemicalAtom *atom, const MvOptions *options);
    // Steps from b up the parent chain to a; -1 when a is no ancestor of b (a itself included).
    int pathLength(const RyChemicalAtom *a, const RyChemicalAtom *b) const;
    // 1 plus the orders of the atom's bonds plus its children's weights; 0 for null.
    int subtreeWeight(const RyChemicalAtom *atom) const;
    // The id of the atom whose label holds the point and which has more than two bond entries or
    // is a "Bz"; -99 when a terminal atom (one entry) is hit; -1 when nothing is. Of labels that
    // overlap there, the one whose middle is nearest the point, or the one drawn on top.
    int hitTest(const RyChemicalAtom *atom, int x, int y) const;

    // Building. build copies the segment and the two pointers and rebuilds the compound from the
    // segment's formula: templates, chaining, rings, electron pairs and bond directions.
    void build(const CvSegment &segment, RyChemicalStructureData *editData, const MvOptions *options);
    void buildStructure(CvSegment segment, const MvOptions *options);
    // The charge typed with the segment ("2-", "+"); false when it cannot be read.
    static bool readTypedCharge(const QString &text, int *charge);
    // Sets each atom's chargeShift so that the formal charges add up to the typed charge: a lone
    // atom carries the charge typed; electrons missing from the octets (a radical, boron of BF3)
    // are taken, one at a time, from the atom that holds its electrons least tightly.
    void balanceCharges(int typed, const MvOptions *options);
    // Attaches the atom below the chain given by start and last (the compound's root and attach
    // atom, or a ring's own pair); false when it finds no place.
    bool addAtom(RyChemicalAtom *atom, const MvOptions *options, RyChemicalAtom *&start, RyChemicalAtom *&last);
    void chooseCentralAtom();
    // Bonds runs of work atoms that match a template of the list; with wholeMolecule only runs that
    // reach the end of the list.
    void applyTemplates(const QList<RyGroupTemplate> &list, bool wholeMolecule);
    // Rings marked with braces, chained before the main chain.
    void ringMarkerPass(const MvOptions *options);
    void closeRing(RyChemicalAtom *&ringRoot, RyChemicalAtom *&ringAttach, const MvOptions *options);
    // The ring found between the two free ends of the chain.
    void autoRing(const MvOptions *options);
    void addElectronPairs(const MvOptions *options);
    // Directions of every bond below the atom, from the neighbour arrangement tables.
    void layoutAtom(RyChemicalAtom *atom, const MvOptions *options);
    // Turns each ring carried by a chain to point away from its carrier.
    void turnRings();
    // Moves apart what the direction layout put on top of each other: labels, electron dots and
    // bond lines of different atoms. It tries other arrangements of the atoms between two that
    // meet, then longer bonds; a drawing where nothing meets keeps its layout. A clicked atom
    // keeps the arrangement its clicks chose unless atoms stay on atoms or lines around it; it
    // then moves on to its next arrangement that keeps them apart. Above the starting label size
    // the arrangement found for that size is kept where nothing of it meets, the bonds longer.
    void untangle(const MvOptions *options);

    // Drawing. The compound measures itself by drawing off to the side from (-20000, 20000) and
    // then draws for real, shifted so that its left edge lands on x and its vertical centre on y.
    // measure sets offsetX and offsetY and returns what the drawing covers.
    QRect measure(QPainter *painter, const MvOptions *drawOptions, bool withSelection);
    // Returns the size of what it drew. measuring is a scratch painter matching the device (made
    // here when null): the measuring pass must leave no trace on the real device. A caller that
    // has just measured the same build passes that rectangle as measured, and the pass is not
    // repeated.
    QSize draw(QPainter *painter, int x, int y, const MvOptions *drawOptions, bool withSelection,
               QPainter *measuring = nullptr, const QRect *measured = nullptr);
    // The label of atom at (x, y), then each bond and the subtree beyond it.
    void drawAtomTree(RyChemicalAtom *atom, QPainter *painter, double x, double y, QRect *bounds,
                      const MvOptions *drawOptions);

    RyChemicalAtom *root = nullptr;
    // Where the builder attaches the next atom.
    RyChemicalAtom *attachAtom = nullptr;
    // Symbols that could not be bonded, in the order met.
    QString unbondedText;
    // The sum of the atoms' formal charges.
    int charge = 0;
    QString chargeText;
    QString extraText;
    QString coefficientText;
    // Position among the compounds of the line; selects this compound's edit-data entries.
    int index = 0;
    // The edit data and options of the line that built this; not owned. A built species is kept
    // across paints, so these live as long as that line.
    RyChemicalStructureData *editData = nullptr;
    CvSegment segment;
    const MvOptions *options = nullptr;
    int ringCount = 0;
    std::array<RyRingRecord, maxRings> rings{};
    // Owned.
    QList<CvSegment *> segments;
    // Every atom in creation order; owned.
    QList<RyChemicalAtom *> atoms;
    // Every bond, coordinate bond and electron pair; owned.
    QList<RyChemicalBond *> bonds;
    // Atoms still to be chained, in formula order; not owned.
    QList<RyChemicalAtom *> workAtoms;
    // Placement found by the measuring pass.
    int offsetX = 0;
    int offsetY = 0;
    // What the last measure of this build found, the ions of a salt placed by it: a drawing
    // handed the same rectangle need not measure again.
    QRect placedRect;
    bool placed = false;
    // Where the last measure's drawing inks, in the rectangle's coordinates, holding it: the
    // rectangle places the compound on its line, while a charge above its bracket, its phase's
    // tail and an atom's charge at its edge reach beyond it. Measured on a scratch painter
    // (MvScratchPainter); on any other painter only the rectangle.
    QRectF measuredInk;
    // A salt is drawn as its ions, each a compound built as if typed alone, side by side; empty
    // for any other species. The ions share the salt's index, so rotations, reflections and
    // clicks of the segment reach every ion.
    std::vector<std::unique_ptr<RyChemicalCompound>> ions;
    // Drawn after a raised dot: the water of a hydrate ("CuSO4.5H2O" is Cu2+, SO4 2- and 5 H2O).
    bool dotBefore = false;
    // An ion of a salt or a part of a hydrate: its count is drawn as a line's coefficients are.
    bool partOfSalt = false;
    // The build failed the chemistry check: the segment is drawn as typeset text instead.
    bool drawnAsText = false;
    // What the check found; empty when the structure is drawn.
    QString chemistryFault;
    // The structure the check refused, kept to be looked at (tests, diagnostics); never drawn.
    std::unique_ptr<RyChemicalCompound> refused;
    // The first atom id: a salt's ions number their atoms on from one another, so that a click
    // record names one atom of the whole species.
    int atomIdBase = 0;
    // The charge typed with the segment.
    int typedCharge = 0;

    // The id of the atom hit at (x, y) as hitTest gives it, over all the ions of a salt too.
    int hitTestAt(int x, int y) const;
    // Every bond of the drawing is this many times as long as the options say; set by untangle.
    double bondLengthScale = 1.0;
    // A bond between two centres is this many times longer again; set by untangle.
    double structuralLengthScale = 1.0;
    // Whether a bond from atom to other joins two centres: it takes the structural length.
    static bool joinsCentres(const RyChemicalAtom *atom, const RyChemicalAtom *other);
    // The length the drawing gives the bond from atom to other, both scales applied.
    double drawnBondLength(const RyChemicalAtom *atom, const RyChemicalAtom *other,
                           const MvOptions *drawOptions) const;

private:
    // Steps from an atom to the root: parent chains never hold more atoms than the compound, so
    // this bounds every walk up them.
    int parentStepLimit() const { return atoms.size() + 1; }
    // Turns a C=O, C-H group ("coh") next to the attach atom into C-O-H with the atom in the
    // hydrogen's place; true when it did.
    bool aldehydeRepair(RyChemicalAtom *atom, RyChemicalAtom *&attach);
    // Builds the ions of a salt; false (and no ions) when one of them fails the check.
    bool buildSalt(const QList<RySaltIon> &salt, const MvOptions *options);
    // Builds a hydrate, the parts of a formula joined by "." each as if typed alone, into ions:
    // the salt's ions (or the first molecule) and the water molecules with their count. False
    // (and no ions) when the counts cannot be read back from the typed text or a part fails.
    bool buildHydrate(const CvSegment &from, const QString &formula, const MvOptions *options);
    void drawIons(QPainter *painter, int x, int y, QRect *r, const MvOptions *drawOptions,
                  bool measuring);
    void drawAsText(QPainter *painter, int x, int y, QRect *r, const MvOptions *drawOptions,
                    bool measuring);

    void drawAtomSubtree(RyChemicalAtom *atom, QPainter *painter, double x, double y, QRect *bounds,
                         const MvOptions *drawOptions, int depthLeft);
    double atomRadius(RyChemicalAtom *atom, QPainter *painter, const MvOptions *drawOptions) const;
    bool isLastOfRing(const RyChemicalAtom *atom) const;
    // The steps after the atom tree; each may widen r.
    void drawChargeAndCoefficient(QPainter *painter, QRect *r, const MvOptions *drawOptions);
    // How many units the coefficient, drawn centred in place in the painter's font, moves left to
    // keep its air; bracket is the compound's when it has one, and the coefficient's ink ends by
    // inkEnd, the left of the atom tree's bounds, when that is not null.
    int coefficientShift(QPainter *painter, const QRect &place, const QRect &bracket,
                         const std::optional<int> &inkEnd, const MvOptions *drawOptions);
    // Parentheses round the ions of a salt that has a coefficient.
    void drawParentheses(QPainter *painter, QRect *r, const MvOptions *drawOptions);
    void drawExtraText(QPainter *painter, QRect *r, const MvOptions *drawOptions);
    void drawUnbondedText(QPainter *painter, QRect *r, const MvOptions *drawOptions,
                          bool measuring);
    void drawSteps(QPainter *painter, int x, int y, QRect *r, const MvOptions *drawOptions,
                   bool measuring);
};

#endif
