// Laying out and drawing one compound: the atom tree from the root, then the charge and the
// coefficient, the extra text and the atoms that could not be bonded. The same steps measure the
// compound off to the side first; the real drawing repeats them shifted by what they found.

#include "rychemicalcompound.h"

#include "cvnumbers.h"
#include "mvcaches.h"
#include "mvdrawsupport.h"
#include "mvink.h"
#include "mvlogging.h"
#include "mvoptions.h"
#include "ryatomlabel.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemtext.h"
#include "ryfontmetrics.h"
#include "rylinepen.h"

#include <QLine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Where the measuring pass draws: far from anything a real drawing covers.
constexpr int offscreenX = -20000;
constexpr int offscreenY = 20000;
// Two rings drawn side by side are pulled together to share the link.
constexpr double ringPairFactor = 0.866025403;

bool isRing(const RyChemicalAtom *atom)
{
    return atom->symbol == QLatin1String("Bz");
}

// The painter's font metrics, kept per font, resolution and text with the labels' own
// (MvCaches::labelMetrics): every charge, coefficient and sign of a line is measured at every
// paint.
RyFontMetrics metricsOf(QPainter *painter)
{
    return RyFontMetrics(painter, MvCaches::current().labelMetrics);
}

int horizontalAdvance(QPainter *painter, const QString &text)
{
    return metricsOf(painter).horizontalAdvance(text);
}

// A lone atom is what was typed: with its charge ("Na+", "Fe3+") it shows that charge once, after
// the label; without one ("Cu", "2Na", "2Cl") it is the neutral atom. Its charge from the bonding
// rules, which takes an unbonded atom for an ion, is not shown at its corner: its label is drawn
// without charges.
bool labelsWithoutCharges(const RyChemicalCompound &compound, const MvOptions *drawOptions)
{
    return compound.atoms.size() == 1
           && drawOptions->chargeDisplay() == MvChargeDisplay::OnAtoms;
}

} // namespace

double RyChemicalCompound::atomRadius(RyChemicalAtom *atom, QPainter *painter,
                                      const MvOptions *drawOptions) const
{
    if (isRing(atom))
        return drawOptions->BenzeneSize;
    return labelRadius(atom, painter, nullptr, nullptr, nullptr, drawOptions);
}

bool RyChemicalCompound::joinsCentres(const RyChemicalAtom *atom, const RyChemicalAtom *other)
{
    return atom->centreKind != RyCentreKind::Terminal
           && other->centreKind != RyCentreKind::Terminal;
}

double RyChemicalCompound::drawnBondLength(const RyChemicalAtom *atom,
                                           const RyChemicalAtom *other,
                                           const MvOptions *drawOptions) const
{
    return bondLengthScale
           * (joinsCentres(atom, other) ? structuralLengthScale * drawOptions->StructuralBondLen
                                        : drawOptions->NonStructBondLen);
}

bool RyChemicalCompound::isLastOfRing(const RyChemicalAtom *atom) const
{
    for (int i = 0; i < ringCount && i < int(rings.size()); ++i) {
        if (rings[size_t(i)].last == atom)
            return true;
    }
    return false;
}

void RyChemicalCompound::drawAtomTree(RyChemicalAtom *atom, QPainter *painter, double x, double y,
                                      QRect *bounds, const MvOptions *drawOptions)
{
    // A tree of n atoms is at most n deep; the bound keeps a damaged tree from looping.
    drawAtomSubtree(atom, painter, x, y, bounds, drawOptions, atoms.size());
}

void RyChemicalCompound::drawAtomSubtree(RyChemicalAtom *atom, QPainter *painter, double x,
                                         double y, QRect *bounds, const MvOptions *drawOptions,
                                         int depthLeft)
{
    if (!atom || depthLeft < 0)
        return;
    drawAtomLabel(atom, painter, x, y, bounds, index, editData, drawOptions, this);
    const double radius = atomRadius(atom, painter, drawOptions);

    for (int i = 0; i < atom->bondCount && i < RyChemicalAtom::maxBonds; ++i) {
        RyChemicalBond *bond = atom->bondList[size_t(i)];
        RyChemicalAtom *other = bond ? bond->otherAtom(atom) : nullptr;
        if (!other)
            continue;
        const double length = drawnBondLength(atom, other, drawOptions);
        const bool electronPair = bond->bondKind == BondKindElectronPair;
        if (bond->ringClosure) {
            // A ring bond is drawn once, from its first end. An electron pair belongs to its atom
            // alone, so the last atom of a ring draws its own pairs too.
            if (!electronPair && isLastOfRing(atom))
                continue;
            double r1 = radius;
            double r2 = other == atom ? radius : atomRadius(other, painter, drawOptions);
            if (isRing(atom) && isRing(other)) {
                r1 *= ringPairFactor;
                r2 *= ringPairFactor;
            }
            bond->paint(painter, x, y, bounds, index, r1, r2, length, editData, drawOptions);
            continue;
        }
        if (other == atom->parent)
            continue;
        // Hidden hydrogens are written into the label instead.
        if (drawOptions->HideHydrogenBond && other->symbol == QLatin1String("H"))
            continue;
        double r1 = radius;
        double r2 = atomRadius(other, painter, drawOptions);
        if (isRing(atom) && isRing(other)) {
            r1 *= ringPairFactor;
            r2 *= ringPairFactor;
        }
        const QSize step =
            bond->paint(painter, x, y, bounds, index, r1, r2, length, editData, drawOptions);
        drawAtomSubtree(other, painter, x + step.width(), y + step.height(), bounds, drawOptions,
                        depthLeft - 1);
    }
}

void RyChemicalCompound::drawChargeAndCoefficient(QPainter *painter, QRect *r,
                                                  const MvOptions *drawOptions)
{
    const QColor color = mvDrawColor(drawOptions);
    painter->setPen(mvLinePen(drawOptions->LineWidth, color));
    const bool severalAtoms = atoms.size() > 1 || !ions.empty();
    QRect bracket;
    // The atom tree's bounds hold every label's square and every electron with a dot's width of
    // air round it: the coefficient's ink ends before them.
    std::optional<int> treeLeft;
    if (ions.empty() && !r->isNull())
        treeLeft = r->left();

    if ((drawOptions->chargeDisplay() == MvChargeDisplay::Overall || !chargeText.isEmpty())
        && (charge != 0 || !chargeText.isEmpty())) {
        const QString text = chargeText.isEmpty() ? mvChargeText(charge) : chargeText;
        int gap = 0;
        if (severalAtoms) {
            // The whole ion in square brackets, the charge above the closing one.
            r->adjust(-10, 0, 10, 0);
            const int top = r->top();
            const int bottom = r->bottom();
            const int left = r->left();
            const int right = r->right();
            bracket = QRect(QPoint(left, top), QPoint(right, bottom));
            painter->drawLine(QLine(left, top, left, bottom));
            painter->drawLine(QLine(left, top, left + 5, top));
            painter->drawLine(QLine(left, bottom, left + 5, bottom));
            painter->drawLine(QLine(right, top, right, bottom));
            painter->drawLine(QLine(right, top, right - 5, top));
            painter->drawLine(QLine(right, bottom, right - 5, bottom));
            gap = 10;
        }
        painter->setFont(mvDerivedFont(drawOptions->Font, drawOptions->cvOptions.TextSub));
        // A typed minus is drawn as the en dash and measured as typed, as the chemistry text sets
        // a charge: the structure keeps its place on the line. The en dash is wider: in a large
        // font its ink ran past that width and the air after it, out of the drawing's size, so
        // the bounds reach to its ink where that goes further.
        const QString drawn = mvDrawnChargeText(text);
        const QPoint at(r->right() + gap, r->top());
        painter->drawText(at, drawn);
        const double inkEnd = at.x() + metricsOf(painter).boundingRectF(drawn).right();
        r->setRight(std::max(at.x() + horizontalAdvance(painter, text) + 5,
                             cvTruncate(std::ceil(inkEnd))));
    }

    if (!coefficientText.isEmpty()) {
        // The count of an ion in a salt, a lone atom's ("2 Cl-" of ZnCl2) too, is as large as the
        // line's coefficients before a molecule: a salt does not mix two sizes of counts.
        painter->setFont(severalAtoms || partOfSalt
                             ? mvDerivedFont(drawOptions->Font, drawOptions->TextFrontNum)
                             : drawOptions->Font);
        const QSize s = metricsOf(painter).size(0, coefficientText);
        // A count keeps the air the line leaves after a formula from its ion, whose bounds end
        // at the ion's dots or bracket: set against them it reads as a part of them.
        if (partOfSalt)
            r->setLeft(r->left() - std::max(0, drawOptions->Spacing));
        const int height = r->height();
        // A coefficient taller than the structure is centred on it.
        if (height < s.height())
            r->setTop(r->top() + height / 2 - s.height() / 2);
        r->setHeight(std::max(height, s.height()));
        QRect place(r->left() - s.width(), r->top(), s.width(), r->height());
        place.translate(-coefficientShift(painter, place, bracket, treeLeft, drawOptions), 0);
        mvDrawCentredText(painter, place, coefficientText);
        r->setLeft(place.left());
    }
}

int RyChemicalCompound::coefficientShift(QPainter *painter, const QRect &place,
                                         const QRect &bracket, const std::optional<int> &inkEnd,
                                         const MvOptions *drawOptions)
{
    const QPaintDevice *device = painter->device();
    const QFont font = painter->font();
    const QPointF origin = mvCentredTextOrigin(font, device, place, coefficientText);
    int shift = 0;
    // The count of an ion keeps a dot and a half from its ion's bracket, as from its dots,
    // measured on its ink: a digit that fills its advance is moved off.
    if (partOfSalt && !bracket.isNull()) {
        const QRectF ink =
            mvTextMeasure(font, device, coefficientText).outline.translated(origin);
        shift = std::max(0, int(std::ceil(ink.right() + 1.5 * drawOptions->DotSize
                                          - bracket.left())));
    }
    // On the screen the coefficient keeps a pixel of air from the labels, rings and bracket at
    // the compound's left: a digit whose ink reaches its advance stood on the first letter of a
    // wide symbol ("2Na" in Times). A pasted number of thousands of digits is not painted over
    // to find out.
    if (coefficientText.size() > mvKeptTextLength)
        return shift;
    // Its advance ends where the bounds begin, but a digit's ink may reach past its advance: a
    // hair from the first electron ("2Cl" in Arial) or into the first label's square ("2Na").
    if (inkEnd) {
        const QRectF ink =
            mvTextMeasure(font, device, coefficientText).outline.translated(origin);
        shift = std::max(shift, int(std::ceil(ink.right() - *inkEnd - 1e-6)));
    }
    MvInk near(device);
    MvOptions loneOptions;
    const bool lone = labelsWithoutCharges(*this, drawOptions);
    if (lone) {
        loneOptions = *drawOptions;
        loneOptions.setChargeDisplay(MvChargeDisplay::None);
    }
    for (RyChemicalAtom *atom : atoms) {
        const QRect &square = atom->labelRect;
        if (square.isNull() || square.left() - place.right() > square.width())
            continue;
        const double x = square.x() + square.width() / 2;
        const double y = square.y() + square.height() / 2;
        inkAtomLabel(atom, painter, x, y, lone ? &loneOptions : drawOptions, &near);
        inkBenzeneRing(atom, painter, x, y, index, editData, drawOptions, &near);
    }
    if (!bracket.isNull()) {
        const QPen pen = mvLinePen(drawOptions->LineWidth, mvDrawColor(drawOptions));
        const int left = bracket.left();
        near.addLine(QLineF(left, bracket.top(), left, bracket.bottom()), pen);
        near.addLine(QLineF(left, bracket.top(), left + 5, bracket.top()), pen);
        near.addLine(QLineF(left, bracket.bottom(), left + 5, bracket.bottom()), pen);
    }
    for (int more = 0; more <= place.width(); ++more) {
        MvInk coefficient(device);
        coefficient.addText(font, origin - QPointF(shift + more, 0), coefficientText);
        if (!coefficient.touches(near))
            return shift + more;
    }
    return shift;
}

void RyChemicalCompound::drawExtraText(QPainter *painter, QRect *r, const MvOptions *drawOptions)
{
    if (extraText.isEmpty())
        return;
    painter->setFont(mvDerivedFont(drawOptions->Font, drawOptions->cvOptions.TextSub));
    painter->setPen(mvTextPen(mvDrawColor(drawOptions)));
    painter->drawText(QPoint(r->right(), r->bottom()), extraText);
    r->setRight(r->right() + horizontalAdvance(painter, extraText));
}

void RyChemicalCompound::drawUnbondedText(QPainter *painter, QRect *r, const MvOptions *drawOptions,
                                          bool measuring)
{
    if (unbondedText.isEmpty())
        return;
    // Typeset with the chemistry text defaults, not the line's options.
    const CvOptions textOptions;
    RyChemText text;
    text.setElementMode(drawOptions->elementMode());
    text.setText(unbondedText, &textOptions);
    const CvExtent e = text.extent(painter, &textOptions);
    // Measuring needs only its width: the text adds nothing else to the bounds, and typesetting
    // a long one costs per character. Its box, where it is drawn, counts as its ink.
    if (measuring) {
        const int descent = RyFontMetrics(drawOptions->Font, painter->device(),
                                          MvCaches::current().labelMetrics)
                                .descent();
        const int baseline = r->center().y() + e.height / 2 + descent / 2;
        mvAddDrawnArea(painter, QRectF(r->right(), baseline - (e.height - e.descent), e.width,
                                       e.height));
        r->setRight(r->right() + 50 + e.width);
        return;
    }
    painter->setPen(mvLinePen(drawOptions->LineWidth, mvDrawColor(drawOptions)));
    painter->setFont(drawOptions->Font);
    const int descent = painter->fontMetrics().descent();
    text.draw(painter, r->right(), r->center().y() + e.height / 2 + descent / 2, &textOptions);
    r->setRight(r->right() + 50 + e.width);
}

void RyChemicalCompound::drawIons(QPainter *painter, int x, int y, QRect *r,
                                  const MvOptions *drawOptions, bool measuring)
{
    // Each ion as if typed alone (its count as its coefficient), left to right, a space apart;
    // a hydrate's water after a raised dot.
    const int gap = cvTruncate(drawOptions->Spacing * 2.67);
    int left = x;
    for (const auto &ion : ions) {
        if (ion->dotBefore) {
            const QString dot(QChar(0x00B7));
            painter->setFont(drawOptions->Font);
            painter->setPen(mvDrawColor(drawOptions));
            const QSize s = metricsOf(painter).size(0, dot);
            const QRect dotRect(left, y - s.height() / 2, s.width(), s.height());
            if (!measuring)
                mvDrawCentredText(painter, dotRect, dot);
            *r = r->isNull() ? dotRect : r->united(dotRect);
            left = dotRect.right() + 1 + gap;
        }
        if (measuring)
            ion->measure(painter, drawOptions, true);
        QRect ionRect;
        ion->drawSteps(painter, left + ion->offsetX, y - ion->offsetY, &ionRect, drawOptions,
                       measuring);
        *r = r->isNull() ? ionRect : r->united(ionRect);
        left = ionRect.right() + 1 + gap;
    }
}

void RyChemicalCompound::drawParentheses(QPainter *painter, QRect *r, const MvOptions *drawOptions)
{
    // A salt's coefficient counts the whole salt, not its first ion: "2 K+ [MnO4]-" would read as
    // two potassium ions, "2 2 Al3+" as 22. Its ions stand in parentheses, arcs over their
    // height, clear of them and of the coefficient by the air a count keeps.
    const double air = std::max(0, drawOptions->Spacing);
    const double height = r->height();
    const double sag = std::max(3.0, height / 10);
    const double radius = (height * height / 4 + sag * sag) / (2 * sag);
    const double half = std::asin(std::min(1.0, height / (2 * radius))) * 180 / M_PI;
    const double middle = r->top() + height / 2;
    const double left = r->left() - air - sag;
    const double right = r->right() + air + sag;
    painter->setPen(mvLinePen(drawOptions->LineWidth, mvDrawColor(drawOptions)));
    painter->setBrush(Qt::NoBrush);
    const auto arc = [&](double centreX, double start) {
        painter->drawArc(QRectF(centreX - radius, middle - radius, 2 * radius, 2 * radius),
                         cvTruncate(start * 16), cvTruncate(2 * half * 16));
    };
    arc(left + radius, 180 - half);
    arc(right - radius, -half);
    r->setLeft(cvTruncate(left - air));
    r->setRight(cvTruncate(right) + 1);
}

void RyChemicalCompound::drawAsText(QPainter *painter, int x, int y, QRect *r,
                                    const MvOptions *drawOptions, bool measuring)
{
    // The segment as it was typed, coefficient, charge and phase included, typeset as the line
    // typesets its text.
    RyChemText text;
    text.setElementMode(drawOptions->elementMode());
    const QString typed = segment.source.isEmpty() ? coefficientText + segment.text + chargeText + extraText
                                                   : segment.source;
    text.setText(typed, &drawOptions->cvOptions);
    const CvExtent e = text.extent(painter, &drawOptions->cvOptions);
    const int baseline = cvTruncate(y + 0.5 * (e.height - e.descent));
    const QRect area(x, baseline - (e.height - e.descent), e.width, e.height);
    if (!measuring)
        text.draw(painter, x, baseline, &drawOptions->cvOptions);
    *r = r->isNull() ? area : r->united(area);
}

void RyChemicalCompound::drawSteps(QPainter *painter, int x, int y, QRect *r,
                                   const MvOptions *drawOptions, bool measuring)
{
    // The painter, its device and the atoms stay the same from here to the end.
    const RyLabelPass pass;
    if (drawnAsText) {
        drawAsText(painter, x, y, r, drawOptions, measuring);
        return;
    }
    if (!ions.empty()) {
        // The whole salt's coefficient stands before it and its phase after it.
        drawIons(painter, x, y, r, drawOptions, measuring);
        if (!coefficientText.isEmpty())
            drawParentheses(painter, r, drawOptions);
        drawChargeAndCoefficient(painter, r, drawOptions);
        drawExtraText(painter, r, drawOptions);
        return;
    }
    if (labelsWithoutCharges(*this, drawOptions)) {
        MvOptions labelOptions = *drawOptions;
        labelOptions.setChargeDisplay(MvChargeDisplay::None);
        drawAtomTree(root, painter, x, y, r, &labelOptions);
    } else {
        drawAtomTree(root, painter, x, y, r, drawOptions);
    }
    drawChargeAndCoefficient(painter, r, drawOptions);
    drawExtraText(painter, r, drawOptions);
    drawUnbondedText(painter, r, drawOptions, measuring);
}

QRect RyChemicalCompound::measure(QPainter *painter, const MvOptions *drawOptions,
                                  bool withSelection)
{
    Q_UNUSED(withSelection)
    QRect r;
    measuredInk = QRectF();
    if (!painter || !(root || drawnAsText || !ions.empty()))
        return r;
    if (drawOptions->HideHydrogenBond && root)
        countHydrogens(root);
    const MvDrawnArea drawn(painter);
    drawSteps(painter, offscreenX, offscreenY, &r, drawOptions, true);
    offsetX = offscreenX - r.left();
    offsetY = r.center().y() - offscreenY;
    placedRect = r;
    placed = true;
    measuredInk = drawn.area().isNull() ? QRectF(r) : drawn.area().united(QRectF(r));
    return r;
}

QSize RyChemicalCompound::draw(QPainter *painter, int x, int y, const MvOptions *drawOptions,
                               bool withSelection, QPainter *measuring, const QRect *measured)
{
    if (!painter || !(root || drawnAsText || !ions.empty()))
        return QSize();
    // The ions of a salt are placed by measuring them: the caller's rectangle stands for that only
    // when it came from this build's last measure (a kept species).
    if (measured && (ions.empty() || (placed && placedRect == *measured))) {
        if (drawOptions->HideHydrogenBond && root)
            countHydrogens(root);
        offsetX = offscreenX - measured->left();
        offsetY = measured->center().y() - offscreenY;
    } else {
        std::unique_ptr<MvScratchPainter> scratch;
        if (!measuring) {
            scratch = std::make_unique<MvScratchPainter>(painter);
            measuring = scratch->painter();
        }
        measure(measuring, drawOptions, withSelection);
    }
    QRect r;
    drawSteps(painter, cvTruncate(double(x) + offsetX), cvTruncate(double(y) - offsetY), &r,
              drawOptions, false);
    return r.size();
}
