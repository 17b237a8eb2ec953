// How the three kinds of bond paint themselves. Each paint call also returns the step to the
// other atom and enlarges the caller's bounds, so the same walk lays the structure out.

#include "rychemicalbond.h"

#include "cvnumbers.h"
#include "mvdrawsupport.h"
#include "mvink.h"
#include "mvoptions.h"
#include "ryatomlabel.h"
#include "rychemicalatom.h"
#include "rychemicalstructuredata.h"
#include "ryvector3.h"

#include <QBrush>
#include <QLine>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// A benzene link is drawn turned by 30 degrees anticlockwise on the screen.
constexpr double benzeneLinkTurn = -5.7595865318911335;

// The bond's screen geometry from the atom at (x, y): u is the turned and reflected direction
// (y upwards), the line runs p1-p2 with middle m, perp is the perpendicular unit on the screen.
struct BondGeometry
{
    double ux = 0;
    double uy = 0;
    QPointF p1;
    QPointF p2;
    QPointF m;
    QPointF perp;
    double h = 0; // half the dot size
};

void turnRadians(double &ux, double &uy, double t)
{
    const double x = ux * std::cos(t) - uy * std::sin(t);
    const double y = ux * std::sin(t) + uy * std::cos(t);
    ux = x;
    uy = y;
}

bool hasCompoundEntry(int compoundIndex, const RyChemicalStructureData *editData)
{
    return editData && compoundIndex >= 0 && compoundIndex < RyChemicalStructureData::maxCompounds;
}

// A stored direction as the drawing shows it: turned by the compound's rotation, by the link
// turn, then reflected.
RyVector3 turnedDirection(const RyVector3 &direction, int compoundIndex,
                          const RyChemicalStructureData *editData, bool turnBenzeneLink)
{
    RyVector3 u(direction.x, direction.y, 0, direction.valid);
    const bool entry = hasCompoundEntry(compoundIndex, editData);
    if (entry)
        rotateDegrees(u, editData->rotation[size_t(compoundIndex)]);
    if (turnBenzeneLink)
        turnRadians(u.x, u.y, benzeneLinkTurn);
    if (entry) {
        if (editData->reflectVertical[size_t(compoundIndex)])
            u.x = -u.x;
        if (editData->reflectHorizontal[size_t(compoundIndex)])
            u.y = -u.y;
    }
    return u;
}

BondGeometry bondGeometry(const RyChemicalBond *bond, double x, double y, int compoundIndex,
                          double r1, double length, const RyChemicalStructureData *editData,
                          const MvOptions *options, bool turnBenzeneLink)
{
    BondGeometry g;
    const RyVector3 u = turnedDirection(bond->direction, compoundIndex, editData, turnBenzeneLink);
    g.ux = u.x;
    g.uy = u.y;
    g.p1 = QPointF(x + g.ux * r1, y - g.uy * r1);
    g.p2 = g.p1 + QPointF(g.ux * length, -g.uy * length);
    g.m = g.p1 + 0.5 * (g.p2 - g.p1);
    g.perp = QPointF(g.uy, g.ux);
    g.h = options->DotSize * 0.5;
    return g;
}

QPoint truncated(const QPointF &p)
{
    return QPoint(cvTruncate(p.x()), cvTruncate(p.y()));
}

void drawLine(QPainter *painter, const QPointF &from, const QPointF &to)
{
    painter->drawLine(QLine(truncated(from), truncated(to)));
}

// The square of half-side h about c, as an electron marker covers it.
QRect markerArea(const QPointF &c, double h)
{
    return QRect(cvTruncate(c.x() - h), cvTruncate(c.y() - h), cvTruncate(2 * h), cvTruncate(2 * h));
}

void drawDot(QPainter *painter, const QPointF &c, double h)
{
    painter->drawEllipse(markerArea(c, h));
}

void drawCross(QPainter *painter, const QPointF &c, double a)
{
    drawLine(painter, c + QPointF(-a, -a), c + QPointF(a, a));
    drawLine(painter, c + QPointF(-a, a), c + QPointF(a, -a));
}

// The line pen and the solid brush every paint call starts with.
void setLinePenAndBrush(QPainter *painter, const MvOptions *options)
{
    const QColor color = mvDrawColor(options);
    painter->setPen(mvLinePen(options->LineWidth, color));
    painter->setBrush(QBrush(color, Qt::SolidPattern));
}

// From (x, y) along u over the first radius and the line: what a bond adds to the bounds.
void uniteBondArea(QRect *bounds, double x, double y, const BondGeometry &g, double reach)
{
    if (!bounds)
        return;
    *bounds = bounds->united(QRect(cvTruncate(x), cvTruncate(y), cvTruncate(g.ux * reach),
                                   cvTruncate(-g.uy * reach)));
}

QSize stepAlong(const BondGeometry &g, double reach)
{
    return QSize(cvTruncate(g.ux * reach), cvTruncate(-g.uy * reach));
}

// How far the lines of a bond stop short of its ends, along the bond.
struct LineEnds
{
    double start = 0;
    double end = 0;
};

// The whole units a pull moves an end of a line: the same for every line of the bond, so that
// the lines of a double bond stay as parallel as the radii drew them.
QPoint pullStep(const BondGeometry &g, double pull)
{
    return QPoint(qRound(pull * g.ux), qRound(-pull * g.uy));
}

// One line of the bond shifted across it by the multiple k of the perpendicular, its ends pulled.
QLine bondLine(const BondGeometry &g, double k, const LineEnds &ends)
{
    const QPointF shift = k * g.perp;
    return QLine(truncated(g.p1 + shift) + pullStep(g, ends.start),
                 truncated(g.p2 + shift) - pullStep(g, ends.end));
}

// Where the bond's lines stop short of the labels at its ends: the radius that the lines start at
// holds a label's text, but a wide symbol in a narrow font ("Cr", "Cl" in Times) reaches to it,
// and a diagonal passes the corner of "CH" close. So each end is pulled in a unit at a time while
// the painted lines touch the texts of that end's label on the screen at 1x (MvInk), the charge
// aside (it keeps clear of the lines itself); at most a third of the bond. An end that no such
// pull clears stays where the radius puts it. The lines run beside each other shifted by the
// given multiples of the perpendicular; atom1 is at (x, y), atom2 the step further.
LineEnds linesClearOfLabels(const RyChemicalBond *bond, QPainter *painter, double x, double y,
                            const BondGeometry &g, const QSize &step, double length,
                            std::initializer_list<double> shifts, const MvOptions *options)
{
    LineEnds ends;
    if (!bond->atom1 || !bond->atom2)
        return ends;
    const MvInk blank(painter->device());
    MvInk first = blank;
    MvInk second = blank;
    inkAtomLabel(bond->atom1, painter, x, y, options, &first);
    inkAtomLabel(bond->atom2, painter, x + step.width(), y + step.height(), options, &second);
    const QPen pen = painter->pen();
    const auto strokes = [&](const LineEnds &e) {
        MvInk lines = blank;
        for (double k : shifts)
            lines.addLine(bondLine(g, k, e), pen);
        return lines;
    };
    const double most = std::floor(length / 3);
    const auto pull = [&](double LineEnds::*end, const MvInk &label) {
        if (label.isEmpty() || !strokes(ends).touches(label))
            return;
        LineEnds pulled = ends;
        for (pulled.*end = 1; pulled.*end <= most; pulled.*end += 1) {
            if (!strokes(pulled).touches(label)) {
                ends = pulled;
                return;
            }
        }
    };
    pull(&LineEnds::start, first);
    pull(&LineEnds::end, second);
    return ends;
}

} // namespace

double electronPairDistance(double radius, const MvOptions *options)
{
    return labelSmallAgainstDots(radius, options) ? radius + 1.25 * options->DotSize
                                                  : 1.5 * radius;
}

bool labelSmallAgainstDots(double radius, const MvOptions *options)
{
    return 1.25 * options->DotSize > 0.5 * radius;
}

RyVector3 drawnDirection(const RyChemicalBond *bond, const RyChemicalAtom *from,
                         int compoundIndex, const RyChemicalStructureData *editData)
{
    // Painting follows the stored direction from atom1; the other end sees it reversed.
    RyVector3 seen = bond->direction;
    if (from != bond->atom1 && from == bond->atom2) {
        seen.x = -seen.x;
        seen.y = -seen.y;
    }
    return turnedDirection(seen, compoundIndex, editData, bond->benzeneLink);
}

QSize RyChemicalBond::paint(QPainter *painter, double x, double y, QRect *bounds, int compoundIndex,
                            double r1, double r2, double length,
                            const RyChemicalStructureData *editData, const MvOptions *options)
{
    const BondGeometry g = bondGeometry(this, x, y, compoundIndex, r1, length, editData, options,
                                        benzeneLink);
    if (painter) {
        setLinePenAndBrush(painter, options);
    }
    if (benzeneLink) {
        // Two linked rings sit r1 + r2 apart with no line between them.
        return stepAlong(g, r1 + r2);
    }
    // The bond to the "*" marker only places the marker.
    if (bondKind == BondKindMarker)
        return stepAlong(g, r1 + length + r2);

    const double k = order == 1 ? 2 : order;
    if (painter && !options->ShowNothing) {
        if (!options->ShowAllElectrons) {
            // A single bond is the middle line, a double one the two outer lines, a triple one
            // all three; another order draws no line.
            LineEnds ends;
            const QSize step = stepAlong(g, r1 + length + r2);
            if (order == 1)
                ends = linesClearOfLabels(this, painter, x, y, g, step, length, {0}, options);
            else if (order == 2)
                ends = linesClearOfLabels(this, painter, x, y, g, step, length, {k, -k}, options);
            else if (order == 3)
                ends = linesClearOfLabels(this, painter, x, y, g, step, length, {0, k, -k},
                                          options);
            if (order == 1 || order == 3)
                painter->drawLine(bondLine(g, 0, ends));
            if (order == 2 || order == 3) {
                painter->drawLine(bondLine(g, k, ends));
                painter->drawLine(bondLine(g, -k, ends));
            }
        } else {
            // Each shared pair as a dot and a cross, the dot on the side of the atom whose
            // electrons are dots.
            painter->setPen(mvLinePen(1, mvDrawColor(options)));
            QPointF e(2 * g.h * g.ux, -2 * g.h * g.uy);
            if (atom1 && !atom1->crossMarker)
                e = -e;
            const QPointF offset = k * g.h * g.perp;
            const auto drawPair = [&](const QPointF &centre) {
                drawDot(painter, centre + e, g.h);
                drawCross(painter, centre - e, g.h);
            };
            // Likewise for the pairs, a single bond's pair standing across the bond.
            if (order == 1) {
                drawDot(painter, g.m + offset, g.h);
                drawCross(painter, g.m - offset, g.h);
            }
            if (order == 3)
                drawPair(g.m);
            if (order == 2 || order == 3) {
                drawPair(g.m + offset);
                drawPair(g.m - offset);
            }
        }
    }
    uniteBondArea(bounds, x, y, g, r1 + length);
    return stepAlong(g, r1 + length + r2);
}

QSize RyCoordinateBond::paint(QPainter *painter, double x, double y, QRect *bounds,
                              int compoundIndex, double r1, double r2, double length,
                              const RyChemicalStructureData *editData, const MvOptions *options)
{
    const BondGeometry g = bondGeometry(this, x, y, compoundIndex, r1, length, editData, options,
                                        false);
    if (painter) {
        setLinePenAndBrush(painter, options);
        if (!options->ShowNothing) {
            if (!options->ShowAllElectrons) {
                const LineEnds ends = linesClearOfLabels(
                    this, painter, x, y, g, stepAlong(g, r1 + length + r2), length, {0}, options);
                const QLine line = bondLine(g, 0, ends);
                painter->drawLine(line);
                if (options->ShowCoordinateBondArrow) {
                    // An arrowhead a quarter of the bond wide, its base at three quarters of the
                    // line, its tip where the line stops.
                    const QPointF p1 = g.p1 + QPointF(pullStep(g, ends.start));
                    const QPointF p2 = g.p2 - QPointF(pullStep(g, ends.end));
                    const QPointF base = p1 + 0.75 * (p2 - p1);
                    const QPointF side = 0.125 * length * g.perp;
                    const QPoint head[3] = {truncated(base + side), truncated(base - side),
                                            line.p2()};
                    painter->drawPolygon(head, 3, Qt::OddEvenFill);
                }
            } else {
                // Both electrons of the bond come from the donor.
                const bool crosses = atom1 && atom1->crossMarker;
                const QPointF offset = 4 * g.h * g.perp;
                for (const QPointF &c : {g.m + offset, g.m - offset}) {
                    if (crosses)
                        drawCross(painter, c, g.h / 1.414);
                    else
                        drawDot(painter, c, g.h);
                }
            }
        }
    }
    uniteBondArea(bounds, x, y, g, r1 + length);
    return stepAlong(g, r1 + length + r2);
}

QSize RyUnbondedElectrons::paint(QPainter *painter, double x, double y, QRect *bounds,
                                 int compoundIndex, double r1, double r2, double length,
                                 const RyChemicalStructureData *editData,
                                 const MvOptions *options)
{
    if (painter)
        setLinePenAndBrush(painter, options);
    if (!options->ShowUnbondedPairs)
        return QSize(0, 0);

    const BondGeometry g = bondGeometry(this, x, y, compoundIndex, r1, length, editData, options,
                                        false);
    const double out = electronPairDistance(r1, options);
    const QPointF c(x + out * g.ux, y - out * g.uy);
    const double k = options->ShowAllElectrons ? 2 * g.h : 2;
    const double reach = crossMarker ? g.h / 1.414 : g.h;
    // A pair stands across the direction; a radical's odd electron is one dot on it, so that it
    // never reads as a pair.
    std::vector<QPointF> electrons;
    if (order == 1)
        electrons = {c};
    else if (order == 2)
        electrons = {c + k * g.perp, c - k * g.perp};
    if (painter) {
        for (const QPointF &e : electrons) {
            if (crossMarker)
                drawCross(painter, e, reach);
            else
                drawDot(painter, e, g.h);
        }
    }
    if (bounds) {
        const QPointF corner = c + k * g.perp;
        QRect area(cvTruncate(corner.x()), cvTruncate(corner.y()), cvTruncate(3 * g.h),
                   cvTruncate(3 * g.h));
        // That square lies beside one electron only; the electrons themselves, with a dot's
        // width around them, belong to the compound too, or a coefficient or bracket placed by
        // the bounds is drawn over them or against them.
        for (const QPointF &e : electrons)
            area |= markerArea(e, reach + 2 * g.h);
        *bounds = bounds->united(area);
    }
    return stepAlong(g, 1.5 * r1 + length + 1.5 * r2);
}
