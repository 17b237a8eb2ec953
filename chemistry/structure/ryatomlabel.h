#ifndef RYATOMLABEL_H
#define RYATOMLABEL_H

// The label of a drawn atom: its symbol with the hydrogens it carries and its charge, or the
// hexagon of a benzene ring. Its radius decides where the bond lines start and end.

#include <QFontMetrics>
#include <QPointF>
#include <QRect>
#include <QSize>

class MvInk;
class MvOptions;
class QPainter;
class RyChemicalAtom;
class RyChemicalCompound;
class RyChemicalStructureData;

// The label's radius: int(1.2 x max(C.width, C.height)). mainSize gets the size of the main
// text ("CH") in the label font, smallSize that of the charge text, else the hydrogen count, in
// the small font, halfSize the halves mainSize.width / 2 + smallSize.width / 2 and
// mainSize.height / 2. Leaves the small font set on the painter, or, when the sizes are kept
// from earlier in the same drawing pass, the painter as it was; a null painter measures with the
// fonts alone.
int labelRadius(RyChemicalAtom *atom, QPainter *painter, QSize *mainSize, QSize *smallSize,
                QSize *halfSize, const MvOptions *options);

// A drawing pass, while the object lives: labelRadius keeps each atom's sizes for the rest of it,
// and a charge keeps clear of the charges of neighbours drawn before it in the pass. A pass draws
// with one painter, one device and unchanging atoms; outside any pass nothing is kept.
class RyLabelPass
{
public:
    RyLabelPass();
    ~RyLabelPass();
    RyLabelPass(const RyLabelPass &) = delete;
    RyLabelPass &operator=(const RyLabelPass &) = delete;

private:
    quint64 m_previous;
};

// The label and small fonts' metrics, made once to measure many labels without a painter.
struct RyLabelMetrics
{
    explicit RyLabelMetrics(const MvOptions *options);
    QFontMetrics label;
    QFontMetrics small;
};

// The radius as above, measured with the fonts alone.
int labelRadius(const RyChemicalAtom *atom, const RyLabelMetrics &metrics,
                const MvOptions *options);

// Draws the label centred on (x, y), stores where it went in the atom's labelRect (the area a
// click hits) and unites that into bounds. A null painter only places the label. The atom's
// bonds are as long as compound draws them (as the options say without one): its charge keeps
// nearer its own label than those they lead to.
void drawAtomLabel(RyChemicalAtom *atom, QPainter *painter, double x, double y, QRect *bounds,
                   int compoundIndex, const RyChemicalStructureData *editData,
                   const MvOptions *options, const RyChemicalCompound *compound = nullptr);

// Puts into ink the texts of the atom's label as drawAtomLabel draws them centred on (x, y) with
// the painter: its symbol with its hydrogens and their count, not its charge, which keeps clear of
// the bonds itself. Nothing for a ring or the marker, which have no text. The painter keeps its
// font. Within a drawing pass the ink found at a place is kept for the next bond that asks.
void inkAtomLabel(RyChemicalAtom *atom, QPainter *painter, double x, double y,
                  const MvOptions *options, MvInk *ink);

// Puts into ink the outer hexagon of a benzene ring drawn at (x, y); nothing for another atom.
void inkBenzeneRing(RyChemicalAtom *atom, QPainter *painter, double x, double y,
                    int compoundIndex, const RyChemicalStructureData *editData,
                    const MvOptions *options, MvInk *ink);

// Turns p about centre by angle degrees, anticlockwise on the screen for a positive angle (the
// ring drawing passes minus the compound rotation, so a ring turns with its bonds).
void rotatePointAbout(QPointF *p, const QPointF &centre, double angle);

#endif
