#include "ryatomlabel.h"

#include "cvnumbers.h"
#include "mvcaches.h"
#include "mvdrawsupport.h"
#include "mvink.h"
#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "ryfontmetrics.h"
#include "rylinepen.h"
#include "rynumbers.h"
#include "ryvector3.h"

#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QPolygon>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {

// 0 outside any pass.
quint64 currentLabelPass = 0;
quint64 lastLabelPass = 0;

constexpr double sin60 = 0.866025403;

struct LabelTexts
{
    QString main;   // symbol, with "H" when the atom carries hydrogens
    QString count;  // the hydrogen count from 2 on
    QString charge; // only when charges are shown on the atoms
    QString small() const { return charge.isEmpty() ? count : charge; }
};

LabelTexts labelTexts(const RyChemicalAtom *atom, const MvOptions *options)
{
    LabelTexts texts;
    texts.main = atom->symbol;
    if (atom->hydrogenCount >= 1)
        texts.main += QLatin1Char('H');
    if (atom->hydrogenCount >= 2)
        texts.count = formatNumber(atom->hydrogenCount);
    if (options->chargeDisplay() == MvChargeDisplay::OnAtoms)
        texts.charge = mvChargeText(atom->formalCharge(options));
    return texts;
}

QFont smallFont(const MvOptions *options)
{
    return mvDerivedFont(options->Font, options->cvOptions.TextSub);
}

QSize textSize(QPainter *painter, const QFont &font, const QString &text)
{
    if (painter) {
        painter->setFont(font);
        // Every label of a line is measured at every paint: the same few texts again and again.
        if (MvCaches::current().labelMetrics)
            return RyFontMetrics(painter, true).size(0, text);
        return painter->fontMetrics().size(0, text);
    }
    return QFontMetrics(font).size(0, text);
}

QPoint truncated(double x, double y)
{
    return QPoint(cvTruncate(x), cvTruncate(y));
}

// The corners of a hexagon of ratio times the size about (x, y), as drawn: P0..P5 clockwise from
// the top right, turned with the compound.
void ringCorners(double x, double y, double size, double ratio, int compoundIndex,
                 const RyChemicalStructureData *editData, QPoint corners[6])
{
    static const double unit[6][2] = {{0.5, -sin60}, {1, 0}, {0.5, sin60},
                                      {-0.5, sin60}, {-1, 0}, {-0.5, -sin60}};
    const QPointF centre(x, y);
    for (int i = 0; i < 6; ++i) {
        QPointF p(x + unit[i][0] * ratio * size, y + unit[i][1] * ratio * size);
        if (editData && compoundIndex >= 0 && compoundIndex < RyChemicalStructureData::maxCompounds)
            rotatePointAbout(&p, centre, -double(editData->rotation[size_t(compoundIndex)]));
        corners[i] = truncated(p.x(), p.y());
    }
}

void drawRing(RyChemicalAtom *atom, QPainter *painter, double x, double y, int compoundIndex,
              const RyChemicalStructureData *editData, const MvOptions *options,
              const QColor &color)
{
    const double s = options->BenzeneSize;
    const double k = options->BenzeneRatio;
    atom->labelRect = QRect(cvTruncate(x - s), cvTruncate(y - s), cvTruncate(2 * s),
                            cvTruncate(2 * s));
    if (!painter)
        return;
    painter->setPen(mvLinePen(options->LineWidth, color));

    // P0..P5 of the outer hexagon, then Q0..Q5 of the inner one.
    QPoint outer[6];
    QPoint inner[6];
    ringCorners(x, y, s, 1, compoundIndex, editData, outer);
    ringCorners(x, y, s, k, compoundIndex, editData, inner);
    painter->drawPolygon(outer, 6, Qt::OddEvenFill);

    if (options->BenzeneBondStyle == 0) {
        painter->drawEllipse(QRect(cvTruncate(x - k * s), cvTruncate(y - k * s),
                                   cvTruncate(2 * k * s + 1), cvTruncate(2 * k * s + 1)));
        return;
    }
    if (options->BenzeneBondStyle != 1)
        return;

    // The double bonds inside the ring; a ring linked to another shows two, the link is the third.
    struct InnerLines
    {
        int ringAngle;
        int pairs[3][2];
        int count;
    };
    static const InnerLines table[] = {
        {-1, {{4, 5}, {0, 1}, {2, 3}}, 3}, {0, {{2, 1}, {0, 5}}, 2},
        {60, {{0, 1}, {2, 3}}, 2},         {120, {{2, 1}, {4, 3}}, 2},
        {180, {{4, 5}, {2, 3}}, 2},        {240, {{4, 3}, {0, 5}}, 2},
        {300, {{4, 5}, {0, 1}}, 2},
    };
    for (const InnerLines &row : table) {
        if (row.ringAngle != atom->ringAngle)
            continue;
        for (int i = 0; i < row.count; ++i)
            painter->drawLine(inner[row.pairs[i][0]], inner[row.pairs[i][1]]);
        return;
    }
}

// Visits the atom's drawn bonds and shown electron pairs with their direction from the atom on
// the screen (along) and that direction turned a right angle (across): marker bonds, the bonds of
// hidden hydrogens and pairs not shown are left out. True as soon as visit is.
template <class Visit>
bool anyDrawnBond(const RyChemicalAtom *atom, int compoundIndex,
                  const RyChemicalStructureData *editData, const MvOptions *options, Visit visit)
{
    for (int i = 0; i < atom->bondCount && i < RyChemicalAtom::maxBonds; ++i) {
        const RyChemicalBond *bond = atom->bondList[size_t(i)];
        if (!bond || bond->bondKind == BondKindMarker)
            continue;
        const RyChemicalAtom *other = bond->otherAtom(atom);
        if (options->HideHydrogenBond && other && other->symbol == QLatin1String("H"))
            continue;
        if (bond->bondKind == BondKindElectronPair && !options->ShowUnbondedPairs)
            continue;
        const RyVector3 u = drawnDirection(bond, atom, compoundIndex, editData);
        if (!u.valid)
            continue;
        if (visit(bond, QPointF(u.x, -u.y), QPointF(u.y, u.x)))
            return true;
    }
    return false;
}

// Whether the atom's bond lines or electron dots come near the area: lines as the bonds paint
// them from a label of radius r at (x, y), each as long as the longer bond length, with their pen
// and some air around them; dots with half a dot around them.
bool bondsCover(const RyChemicalAtom *atom, double x, double y, double r, const QRectF &area,
                int compoundIndex, const RyChemicalStructureData *editData,
                const MvOptions *options)
{
    const double h = options->DotSize * 0.5;
    const double length = std::max(options->StructuralBondLen, options->NonStructBondLen);
    // A line's ink reaches half its pen beyond it; a pixel and a half of air on top keeps a charge
    // from resting on a line the next atom's rounded position has moved by a pixel.
    const double pad = 0.5 * mvLinePen(options->LineWidth, Qt::black).widthF() + 1.5;
    const QRectF lineArea = area.adjusted(-pad, -pad, pad, pad);
    return anyDrawnBond(atom, compoundIndex, editData, options, [&](const RyChemicalBond *bond,
                                                                    const QPointF &along,
                                                                    const QPointF &across) {
        if (bond->bondKind == BondKindElectronPair) {
            const QPointF c = QPointF(x, y) + electronPairDistance(r, options) * along;
            const double k = options->ShowAllElectrons ? 2 * h : 2;
            for (const QPointF &dot : {c + k * across, c - k * across}) {
                if (area.intersects(QRectF(dot.x() - 1.5 * h, dot.y() - 1.5 * h, 3 * h, 3 * h)))
                    return true;
            }
            return false;
        }
        const QPointF p1 = QPointF(x, y) + r * along;
        const QPointF p2 = p1 + length * along;
        // The middle and outer lines of a double or triple bond.
        const double spread = bond->order >= 2 ? bond->order : 0;
        for (double s : {-spread, 0.0, spread}) {
            if (mvSegmentEntersRect(QLineF(p1 + s * across, p2 + s * across), lineArea))
                return true;
        }
        return false;
    });
}

// The whole pixels an ink touches at 1x: its rectangle rounded outwards.
QRectF wholePixels(const QRectF &ink)
{
    return QRectF(QPointF(std::floor(ink.left()), std::floor(ink.top())),
                  QPointF(std::ceil(ink.right()), std::ceil(ink.bottom())));
}

// Whether the ink of a straight stroke from a to b, its pen reaching half on every side and
// beyond its ends, covers any of the inside of the rectangle: no axis of either shape separates
// their projections.
bool strokeMeets(const QPointF &a, const QPointF &b, double halfPen, const QRectF &rect)
{
    QPointF along = b - a;
    const double length = std::hypot(along.x(), along.y());
    along = length > 0 ? along / length : QPointF(1, 0);
    const QPointF across(-along.y(), along.x());
    const QPointF from = a - halfPen * along;
    const QPointF to = b + halfPen * along;
    const QPointF stroke[4] = {from + halfPen * across, to + halfPen * across,
                               to - halfPen * across, from - halfPen * across};
    const QPointF box[4] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
    for (const QPointF &axis : {QPointF(1, 0), QPointF(0, 1), along, across}) {
        double strokeLow = 1e300;
        double strokeHigh = -1e300;
        double boxLow = 1e300;
        double boxHigh = -1e300;
        for (int i = 0; i < 4; ++i) {
            const double s = QPointF::dotProduct(stroke[i], axis);
            const double r = QPointF::dotProduct(box[i], axis);
            strokeLow = std::min(strokeLow, s);
            strokeHigh = std::max(strokeHigh, s);
            boxLow = std::min(boxLow, r);
            boxHigh = std::max(boxHigh, r);
        }
        if (strokeHigh <= boxLow + 1e-9 || boxHigh <= strokeLow + 1e-9)
            return false;
    }
    return true;
}

// Whether a round dot's ink, reaching the given radius from its centre, covers any of the inside
// of the rectangle.
bool dotMeets(const QPointF &centre, double reach, const QRectF &rect)
{
    const double dx = std::max({rect.left() - centre.x(), 0.0, centre.x() - rect.right()});
    const double dy = std::max({rect.top() - centre.y(), 0.0, centre.y() - rect.bottom()});
    return dx * dx + dy * dy < reach * reach - 1e-9;
}

// The ink of a charged atom's label and, round it, of the labels of the atoms its drawn bonds lead
// to, where the drawing puts them, and of their charges drawn before it: a charge is read as
// belonging to the label it stands nearest, and two charges side by side as one.
struct LabelsAround
{
    QRectF own;
    QVarLengthArray<QRectF, 2 * RyChemicalAtom::maxBonds> others;

    // Whether a charge whose ink lies in the area fails to stand clearly nearer its own label than
    // any of the others, measured from ink to ink: a quarter and a pixel nearer, or, halfway
    // between two, it is read as the next atom's.
    bool nearerAnother(const QRectF &area) const
    {
        const double toOwn = inkApart(area, own);
        for (const QRectF &other : others) {
            if (inkApart(area, other) < 1.25 * toOwn + 1)
                return true;
        }
        return false;
    }

    static double inkApart(const QRectF &a, const QRectF &b)
    {
        const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
        const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
        return std::hypot(dx, dy);
    }
};

// Whether a charge whose ink would lie in the area is too near the atom's label or what leaves the
// atom: bondsCover, or, at 1x, no pixel of air between the whole pixels the charge inks and those
// of the label's own ink, of the atom's bond lines (as the bonds paint them from a label of radius
// r at (x, y), each as long as the longer bond length, their ends truncated to the pixel, or from
// the other atom, a pixel nearer) or of its electron dots; and the charge's ink half a dot from
// every dot, or it reads as one more electron.
bool placeTaken(const RyChemicalAtom *atom, double x, double y, double r,
                const MvOutlines &labelInk, const QRectF &area, int compoundIndex,
                const RyChemicalStructureData *editData, const MvOptions *options)
{
    if (bondsCover(atom, x, y, r, area, compoundIndex, editData, options))
        return true;
    const QRectF guard = wholePixels(area).adjusted(-1, -1, 1, 1);
    if (labelInk.intersects(guard))
        return true;
    const double h = options->DotSize * 0.5;
    const double halfPen = 0.5 * mvLinePen(options->LineWidth, Qt::black).widthF();
    const double length = std::max(options->StructuralBondLen, options->NonStructBondLen);
    return anyDrawnBond(atom, compoundIndex, editData, options, [&](const RyChemicalBond *bond,
                                                                    const QPointF &along,
                                                                    const QPointF &across) {
        if (bond->bondKind == BondKindElectronPair) {
            // Each electron as the pair paints it: a dot in its whole-pixel square, its pen
            // around it.
            const QPointF c = QPointF(x, y) + electronPairDistance(r, options) * along;
            const double k = options->ShowAllElectrons ? 2 * h : 2;
            const QPointF electrons[2] = {bond->order == 1 ? c : c + k * across, c - k * across};
            for (int i = 0; i < (bond->order == 1 ? 1 : 2); ++i) {
                const QPointF &e = electrons[i];
                const QRectF dot(QPointF(cvTruncate(e.x() - h), cvTruncate(e.y() - h)),
                                 QSizeF(cvTruncate(2 * h), cvTruncate(2 * h)));
                if (dotMeets(dot.center(), dot.width() / 2 + halfPen, guard)
                    || dot.adjusted(-h, -h, h, h).intersects(area))
                    return true;
            }
            return false;
        }
        // The middle and outer lines of a double or triple bond, on the pixels the bond paints.
        const QPointF p1 = QPointF(x, y) + (r - 1) * along;
        const QPointF p2 = p1 + (length + 1) * along;
        const double spread = bond->order >= 2 ? bond->order : 0;
        // A stroke's ink lies within 1.42 half pens of its line (its square caps' corners), and
        // the truncations move the line up to a unit left and up: a line whose box, so grown,
        // stays off the guard cannot meet it and is not tested stroke by stroke.
        const double reach = 1.5 * halfPen + 1e-6;
        for (double s : {-spread, 0.0, spread}) {
            const QPointF a = p1 + s * across;
            const QPointF b = p2 + s * across;
            if (std::max(a.x(), b.x()) + reach < guard.left()
                || std::min(a.x(), b.x()) - 1 - reach > guard.right()
                || std::max(a.y(), b.y()) + reach < guard.top()
                || std::min(a.y(), b.y()) - 1 - reach > guard.bottom())
                continue;
            for (const QPointF &truncation :
                 {QPointF(0, 0), QPointF(-1, 0), QPointF(0, -1), QPointF(-1, -1)}) {
                const QPointF shift = s * across + truncation;
                if (strokeMeets(p1 + shift, p2 + shift, halfPen, guard))
                    return true;
            }
        }
        return false;
    });
}

// Where the charge's ink lies in a place of the given size at (0, 0): where the painter's font
// puts the charge drawn centred in it.
QRectF chargeInkInPlace(QPainter *painter, const QString &charge, const QSize &size)
{
    const MvTextMeasure metrics = mvTextMeasure(painter->font(), painter->device(), charge);
    return metrics.outline.translated(0.5 * (size.width() - metrics.advance),
                                      0.5 * (size.height() - metrics.height) + metrics.ascent);
}

// The charge stands at the top right corner of the label's square, or, when that place is taken
// (placeTaken, or the charge there is not clearly nearer its own label than the labels and charges
// round it, LabelsAround), at the first free place of: half its height higher, the other corners
// (top left, bottom right, bottom left), the middle of the right and of the left edge, above and
// below the label. Where the places clear of ink all stand too near another label or charge, at
// the first of them that, moved in towards the atom, is free. Round a crowded atom, where every
// place is taken, it stands at the nearest free place of those moved out from the atom; where
// none is free even so, at the first place that bondsCover leaves free, one nearer its own label
// first, else at the top right.
QRect chargeArea(const RyChemicalAtom *atom, QPainter *painter, const QString &charge, double x,
                 double y, double r, const QSize &size, const MvOutlines &labelInk,
                 const LabelsAround &labels, int compoundIndex,
                 const RyChemicalStructureData *editData, const MvOptions *options)
{
    const QRectF ink = chargeInkInPlace(painter, charge, size);
    const QRect &label = atom->labelRect;
    const int right = label.x() + label.width() - 1;
    const int left = label.x();
    const int top = label.top();
    const int bottom = label.y() + label.height() - size.height();
    const int half = cvTruncate(0.5 * size.width());
    const int middle = cvTruncate(y - 0.5 * size.height());
    const int centre = cvTruncate(x - 0.5 * size.width());
    const QRect places[9] = {QRect(right - half, top, size.width(), size.height()),
                             QRect(right - half, top - size.height() / 2, size.width(),
                                   size.height()),
                             QRect(left - half, top, size.width(), size.height()),
                             QRect(right - half, bottom, size.width(), size.height()),
                             QRect(left - half, bottom, size.width(), size.height()),
                             QRect(right - half, middle, size.width(), size.height()),
                             QRect(left - half, middle, size.width(), size.height()),
                             QRect(centre, top - size.height(), size.width(), size.height()),
                             QRect(centre, label.y() + label.height(), size.width(),
                                   size.height())};
    constexpr int placeCount = int(sizeof(places) / sizeof(places[0]));
    const auto taken = [&](const QRect &place) {
        const QRectF area = ink.translated(place.topLeft());
        return labels.nearerAnother(area)
               || placeTaken(atom, x, y, r, labelInk, area, compoundIndex, editData, options);
    };
    bool tooNearAnother[placeCount] = {};
    for (int i = 0; i < placeCount; ++i) {
        const QRectF area = ink.translated(places[i].topLeft());
        if (placeTaken(atom, x, y, r, labelInk, area, compoundIndex, editData, options))
            continue;
        if (!labels.nearerAnother(area))
            return places[i];
        tooNearAnother[i] = true;
    }
    // The labels grow with the font and the bonds do not: at a large size the gap between two
    // labels is little more than the air round each, and a corner of the square stands as near
    // the next label as its own. Such a place moves in towards the atom an eighth of the charge's
    // distance from its label at a time.
    const QPointF atomCentre(x, y);
    for (int i = 0; i < placeCount; ++i) {
        if (!tooNearAnother[i])
            continue;
        const double gap = LabelsAround::inkApart(ink.translated(places[i].topLeft()), labels.own);
        const QPointF towards = atomCentre - QRectF(places[i]).center();
        const double length = std::hypot(towards.x(), towards.y());
        if (length <= 0)
            continue;
        for (int eighths = 1; eighths < 8; ++eighths) {
            const QPointF in = eighths * gap / 8 / length * towards;
            const QRect moved = places[i].translated(in.toPoint());
            if (!taken(moved))
                return moved;
        }
    }
    // At a small size the label shrinks and its electron dots do not: they may take every place.
    // Each place then moves out from the atom a unit at a time, the nearest free one taken, up to
    // three dots out (and no further than the label's radius).
    const double furthest =
        labelSmallAgainstDots(r, options) ? std::min(r, 3.0 * options->DotSize) : 0;
    for (int out = 1; out <= furthest; ++out) {
        for (const QRect &place : places) {
            const QPointF away = QRectF(place).center() - atomCentre;
            const double length = std::hypot(away.x(), away.y());
            if (length <= 0)
                continue;
            const QRect moved = place.translated((out / length * away).toPoint());
            if (!taken(moved))
                return moved;
        }
    }
    for (const bool nearerOwn : {true, false}) {
        for (const QRect &place : places) {
            const QRectF area = ink.translated(place.topLeft());
            if ((!nearerOwn || !labels.nearerAnother(area))
                && !bondsCover(atom, x, y, r, area, compoundIndex, editData, options))
                return place;
        }
    }
    return places[0];
}

// One text of a label: where its baseline starts and, for the main text, the rectangle it is
// drawn centred in.
struct LabelPiece
{
    QString text;
    QFont font;
    QPointF origin;
    QRect centredIn;
};

// The texts of a text label centred on (x, y), in drawing order: the main text and the hydrogen
// count, or water's H, 2 and O; not the charge. square is the label's, b and c are the sizes
// labelRadius gives.
QList<LabelPiece> labelPieces(const RyChemicalAtom *atom, QPainter *painter, double x, double y,
                              const QRect &square, const QSize &b, const QSize &c,
                              const MvOptions *options)
{
    const LabelTexts texts = labelTexts(atom, options);
    const QFont labelFont = options->Font;
    const QFont small = smallFont(options);
    QList<LabelPiece> pieces;
    if (texts.main == QLatin1String("OH") && atom->hydrogenCount == 2) {
        // Water reads H2O. The descent is that of the label font on this painter's device: a size
        // or font changed since an earlier label must not move the baseline.
        const QFontMetrics metrics(labelFont, painter->device());
        const int descent = metrics.descent();
        const int w = metrics.horizontalAdvance(QStringLiteral("H"));
        pieces << LabelPiece{QStringLiteral("H"), labelFont,
                             truncated(x - b.width(), y + c.height() - descent), QRect()}
               << LabelPiece{texts.count, small,
                             truncated(x + w - (3 * b.width()) / 2, y + c.height()), QRect()}
               << LabelPiece{QStringLiteral("O"), labelFont,
                             truncated(x + w, y + c.height() - descent), QRect()};
        return pieces;
    }
    pieces << LabelPiece{texts.main, labelFont,
                         mvCentredTextOrigin(labelFont, painter->device(), square, texts.main),
                         square};
    if (atom->hydrogenCount >= 2)
        pieces << LabelPiece{texts.count, small,
                             truncated(x + c.width() - b.width() / 2, y + c.height()), QRect()};
    return pieces;
}

// The rectangle that the texts of a label ink.
QRectF piecesInk(const QList<LabelPiece> &pieces, const QPaintDevice *device)
{
    QRectF box;
    for (const LabelPiece &piece : pieces)
        box |= mvTextMeasure(piece.font, device, piece.text).outline.translated(piece.origin);
    return box;
}

// The labels round a charged atom of radius r drawn at (x, y) from the given pieces: each
// neighbour of a drawn bond where the bond's step puts it, the bond as long as the drawing makes
// it, with the neighbour's charge when it was drawn earlier in this pass. Benzene rings and the
// marker have no text. The painter keeps its font.
LabelsAround labelsAround(const RyChemicalAtom *atom, QPainter *painter, double x, double y,
                          double r, const QList<LabelPiece> &pieces,
                          const RyChemicalCompound *compound,
                          int compoundIndex, const RyChemicalStructureData *editData,
                          const MvOptions *options)
{
    LabelsAround labels;
    labels.own = piecesInk(pieces, painter->device());
    const QFont font = painter->font();
    anyDrawnBond(atom, compoundIndex, editData, options, [&](const RyChemicalBond *bond,
                                                             const QPointF &along,
                                                             const QPointF &) {
        RyChemicalAtom *other = bond->otherAtom(atom);
        if (bond->bondKind == BondKindElectronPair || !other || other == atom
            || other->symbol == QLatin1String("Bz") || other->symbol == QLatin1String("*"))
            return false;
        QSize b;
        QSize c;
        const int r2 = labelRadius(other, painter, nullptr, &b, &c, options);
        const double length = compound ? compound->drawnBondLength(atom, other, options)
                              : RyChemicalCompound::joinsCentres(atom, other)
                                  ? options->StructuralBondLen
                                  : options->NonStructBondLen;
        const double reach = r + length + r2;
        const double ox = x + cvTruncate(along.x() * reach);
        const double oy = y + cvTruncate(along.y() * reach);
        const QRect square(cvTruncate(ox - r2), cvTruncate(oy - r2), cvTruncate(2.0 * r2),
                           cvTruncate(2.0 * r2));
        labels.others.append(piecesInk(labelPieces(other, painter, ox, oy, square, b, c, options),
                                       painter->device()));
        if (currentLabelPass != 0 && other->chargePass == currentLabelPass)
            labels.others.append(other->chargeInk);
        return false;
    });
    painter->setFont(font);
    return labels;
}

void drawText(RyChemicalAtom *atom, QPainter *painter, double x, double y,
              const MvOptions *options, const QColor &color, int compoundIndex,
              const RyChemicalStructureData *editData, const RyChemicalCompound *compound)
{
    QSize a;
    QSize b;
    QSize c;
    const int r = labelRadius(atom, painter, &a, &b, &c, options);
    atom->labelRect = QRect(cvTruncate(x - r), cvTruncate(y - r), cvTruncate(2.0 * r),
                            cvTruncate(2.0 * r));
    if (!painter)
        return;

    const LabelTexts texts = labelTexts(atom, options);
    const QFont labelFont = options->Font;
    painter->setPen(mvTextPen(color));

    // The label's ink, which its charge keeps clear of.
    const bool charged =
        options->chargeDisplay() == MvChargeDisplay::OnAtoms && !texts.charge.isEmpty();
    MvOutlines ink(painter->device());
    const QList<LabelPiece> pieces =
        labelPieces(atom, painter, x, y, atom->labelRect, b, c, options);
    for (const LabelPiece &piece : pieces) {
        painter->setFont(piece.font);
        if (piece.centredIn.isNull())
            painter->drawText(piece.origin.toPoint(), piece.text);
        else
            mvDrawCentredText(painter, piece.centredIn, piece.text);
        if (charged)
            ink.addText(piece.font, piece.origin, piece.text);
    }

    if (charged) {
        const LabelsAround labels = labelsAround(atom, painter, x, y, r, pieces, compound,
                                                 compoundIndex, editData, options);
        painter->setFont(smallFont(options));
        const QRect place = chargeArea(atom, painter, texts.charge, x, y, r, b, ink, labels,
                                       compoundIndex, editData, options);
        mvDrawCentredText(painter, place, texts.charge);
        atom->chargePass = currentLabelPass;
        atom->chargeInk = chargeInkInPlace(painter, texts.charge, b).translated(place.topLeft());
        painter->setFont(labelFont);
    }
}

} // namespace

namespace {

int radiusOf(const QSize &a, const QSize &b, QSize *mainSize, QSize *smallSize, QSize *halfSize)
{
    const QSize c(a.width() / 2 + b.width() / 2, a.height() / 2);
    if (mainSize)
        *mainSize = a;
    if (smallSize)
        *smallSize = b;
    if (halfSize)
        *halfSize = c;
    return cvTruncate(1.2 * std::max(c.width(), c.height()));
}

} // namespace

RyLabelPass::RyLabelPass() : m_previous(currentLabelPass)
{
    currentLabelPass = ++lastLabelPass;
}

RyLabelPass::~RyLabelPass()
{
    currentLabelPass = m_previous;
}

int labelRadius(RyChemicalAtom *atom, QPainter *painter, QSize *mainSize, QSize *smallSize,
                QSize *halfSize, const MvOptions *options)
{
    // Each atom's radius is asked for by its label and by every bond that meets it.
    const bool keep = painter && currentLabelPass != 0 && MvCaches::current().labelRadii;
    if (keep && atom->labelPass == currentLabelPass && atom->labelOptions == options) {
        if (mainSize)
            *mainSize = atom->labelSizes[0];
        if (smallSize)
            *smallSize = atom->labelSizes[1];
        if (halfSize)
            *halfSize = atom->labelSizes[2];
        return atom->labelRadiusKept;
    }
    const LabelTexts texts = labelTexts(atom, options);
    // In this order: the painter is left with the small font.
    const QSize a = textSize(painter, options->Font, texts.main);
    const QSize b = textSize(painter, smallFont(options), texts.small());
    QSize c;
    const int r = radiusOf(a, b, nullptr, nullptr, &c);
    if (mainSize)
        *mainSize = a;
    if (smallSize)
        *smallSize = b;
    if (halfSize)
        *halfSize = c;
    if (keep) {
        atom->labelPass = currentLabelPass;
        atom->labelOptions = options;
        atom->labelRadiusKept = r;
        atom->labelSizes[0] = a;
        atom->labelSizes[1] = b;
        atom->labelSizes[2] = c;
    }
    return r;
}

RyLabelMetrics::RyLabelMetrics(const MvOptions *options)
    : label(options->Font), small(smallFont(options))
{
}

int labelRadius(const RyChemicalAtom *atom, const RyLabelMetrics &metrics,
                const MvOptions *options)
{
    const LabelTexts texts = labelTexts(atom, options);
    return radiusOf(metrics.label.size(0, texts.main), metrics.small.size(0, texts.small()),
                    nullptr, nullptr, nullptr);
}

void drawAtomLabel(RyChemicalAtom *atom, QPainter *painter, double x, double y, QRect *bounds,
                   int compoundIndex, const RyChemicalStructureData *editData,
                   const MvOptions *options, const RyChemicalCompound *compound)
{
    if (painter)
        painter->setBrush(Qt::NoBrush);
    const bool selected = editData && editData->selectedAtom == atom->atomId
                          && editData->selectedCompound == compoundIndex;
    const QColor color = selected ? QColor(Qt::green) : mvDrawColor(options);

    if (atom->symbol == QLatin1String("*")) {
        atom->labelRect = QRect();
        return;
    }
    if (atom->symbol == QLatin1String("Bz"))
        drawRing(atom, painter, x, y, compoundIndex, editData, options, color);
    else
        drawText(atom, painter, x, y, options, color, compoundIndex, editData, compound);
    if (bounds)
        *bounds = bounds->united(atom->labelRect);
}

void inkAtomLabel(RyChemicalAtom *atom, QPainter *painter, double x, double y,
                  const MvOptions *options, MvInk *ink)
{
    if (!painter || !ink || atom->symbol == QLatin1String("*")
        || atom->symbol == QLatin1String("Bz"))
        return;
    // Each bond at the atom asks for its label's ink, and so may a coefficient beside it.
    const bool keep = currentLabelPass != 0 && MvCaches::current().labelRadii;
    if (keep && atom->inkKept && atom->inkPass == currentLabelPass && atom->inkOptions == options
        && atom->inkX == x && atom->inkY == y) {
        ink->add(*atom->inkKept);
        return;
    }
    auto found = std::make_shared<MvInk>(painter->device());
    const QFont font = painter->font();
    QSize b;
    QSize c;
    const int r = labelRadius(atom, painter, nullptr, &b, &c, options);
    const QRect square(cvTruncate(x - r), cvTruncate(y - r), cvTruncate(2.0 * r),
                       cvTruncate(2.0 * r));
    for (const LabelPiece &piece : labelPieces(atom, painter, x, y, square, b, c, options))
        found->addText(piece.font, piece.origin, piece.text);
    painter->setFont(font);
    ink->add(*found);
    if (keep) {
        atom->inkPass = currentLabelPass;
        atom->inkOptions = options;
        atom->inkX = x;
        atom->inkY = y;
        atom->inkKept = std::move(found);
    }
}

void inkBenzeneRing(RyChemicalAtom *atom, QPainter *painter, double x, double y,
                    int compoundIndex, const RyChemicalStructureData *editData,
                    const MvOptions *options, MvInk *ink)
{
    if (!painter || !ink || atom->symbol != QLatin1String("Bz"))
        return;
    QPoint outer[6];
    ringCorners(x, y, options->BenzeneSize, 1, compoundIndex, editData, outer);
    const QPen pen = mvLinePen(options->LineWidth, mvDrawColor(options));
    for (int i = 0; i < 6; ++i)
        ink->addLine(QLineF(outer[i], outer[(i + 1) % 6]), pen);
}

void rotatePointAbout(QPointF *p, const QPointF &centre, double angle)
{
    const double t = angle / -ryDegreesPerRadian;
    const QPointF d = *p - centre;
    *p = centre + QPointF(d.x() * std::cos(t) - d.y() * std::sin(t),
                          d.y() * std::cos(t) + d.x() * std::sin(t));
}
