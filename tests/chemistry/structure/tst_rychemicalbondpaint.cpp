/*
 * Tests RyChemicalBond::paint and its RyUnbondedElectrons and RyCoordinateBond subclasses by
 * painting onto a PaintRecorder and comparing the recorded lines, ellipses, polygons and pens.
 * Each test also checks the step size that paint returns and the bounds rectangle it writes. Every
 * test wires atom1, atom2, order and direction by hand, fills MvOptions and
 * RyChemicalStructureData, then calls paint with a start point, a compound index, two radii and a
 * length. The data-driven paint test packs the bond class and option switches into int columns,
 * which makeBond and the Flag bits turn back into objects and settings. The other tests cover
 * electron pairs near their label, rotation by compound index, pen and brush choice, and a null
 * painter.
 */
#include "mvoptions.h"
#include "paintrecorder.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalstructuredata.h"
#include "testmain.h"

#include <QPainter>
#include <QtTest>

#include <memory>

namespace QTest {
// Lets QCOMPARE print both endpoints of a QLineF on failure; the string is copied with qstrdup
// because QTest deletes what toString returns.
template <>
char *toString(const QLineF &line)
{
    return qstrdup(QStringLiteral("(%1,%2)-(%3,%4)")
                       .arg(line.x1())
                       .arg(line.y1())
                       .arg(line.x2())
                       .arg(line.y2())
                       .toLatin1()
                       .constData());
}
} // namespace QTest

namespace {

// Marker is not its own class: it is an ordinary RyChemicalBond whose bondKind is set to
// BondKindMarker.
enum Kind { Ordinary, Pair, Coordinate, Marker };

// The options a row switches on; everything else keeps its default.
enum Flag {
    // Each value is a distinct bit, so a row can OR several together, as the donor-crosses row
    // does with AllElectrons | DonorCrosses.
    ShowNothing = 1,
    AllElectrons = 2,
    NoUnbondedPairs = 4,
    Arrow = 8,
    ReflectVertical = 16,
    BenzeneLink = 32,
    DonorCrosses = 64,
};

using Lines = QList<QLineF>;
using Rects = QList<QRectF>;

// Pair and Coordinate build their subclasses; Ordinary and Marker both fall through to a plain
// RyChemicalBond, and only Marker then changes bondKind.
std::unique_ptr<RyChemicalBond> makeBond(int kind)
{
    switch (kind) {
    case Pair:
        return std::make_unique<RyUnbondedElectrons>();
    case Coordinate:
        return std::make_unique<RyCoordinateBond>();
    default:
        break;
    }
    auto bond = std::make_unique<RyChemicalBond>();
    if (kind == Marker)
        bond->bondKind = BondKindMarker;
    return bond;
}

} // namespace

class TestRyChemicalBondPaint : public QObject
{
    Q_OBJECT

private slots:
    void paint_data();
    void paint();
    void pairClearOfItsLabel_data();
    void pairClearOfItsLabel();
    void rotation();
    void pens_data();
    void pens();
    void nullPainter();
};

// Every row: u = (1, 0) from (100, 100), r1 = 10, length 20, r2 = 8, DotSize 4.
void TestRyChemicalBondPaint::paint_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("flags");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Rects>("dots");
    QTest::addColumn<QPolygonF>("polygon");
    QTest::addColumn<QSize>("step");
    QTest::addColumn<QRect>("bounds");

    // Expected bounds for a bond running right from (100, 100): width 30 is r1 10 plus length 20,
    // and height 0 because the direction has no y part.
    const QRect along(100, 100, 30, 0);
    const QLineF middle(110, 100, 130, 100);
    const QLineF above(110, 98, 130, 98);
    const QLineF below(110, 102, 130, 102);
    const QLineF farAbove(110, 97, 130, 97);
    const QLineF farBelow(110, 103, 130, 103);

    // A step of 38 is r1 10 + length 20 + r2 8, which is the distance from the first atom's centre
    // to the second's.
    QTest::newRow("single") << int(Ordinary) << 1 << 0 << Lines{middle} << Rects{} << QPolygonF()
                            << QSize(38, 0) << along;
    // QCOMPARE on lists checks order, so the line below must be drawn before the line above.
    QTest::newRow("double, 4 units apart")
        << int(Ordinary) << 2 << 0 << Lines{below, above} << Rects{} << QPolygonF() << QSize(38, 0)
        << along;
    QTest::newRow("triple, 6 units apart")
        << int(Ordinary) << 3 << 0 << Lines{middle, farBelow, farAbove} << Rects{} << QPolygonF()
        << QSize(38, 0) << along;
    // An unsupported order still returns the full step and bounds.
    QTest::newRow("order 4 draws nothing")
        << int(Ordinary) << 4 << 0 << Lines{} << Rects{} << QPolygonF() << QSize(38, 0) << along;
    QTest::newRow("ShowNothing keeps step and bounds")
        << int(Ordinary) << 2 << int(ShowNothing) << Lines{} << Rects{} << QPolygonF()
        << QSize(38, 0) << along;
    // With reflectVertical set for compound 0, x runs the other way: the line goes from 100 - 10
    // to 100 - 30, and the step and bounds widths turn negative.
    QTest::newRow("reflected: drawn to the left")
        << int(Ordinary) << 1 << int(ReflectVertical) << Lines{QLineF(90, 100, 70, 100)} << Rects{}
        << QPolygonF() << QSize(-38, 0) << QRect(100, 100, -30, 0);
    // 18 x (0.866..., 0.4999...) truncated toward zero.
    QTest::newRow("benzene link: no line, the radii apart, turned 30 degrees")
        << int(Ordinary) << 2 << int(BenzeneLink) << Lines{} << Rects{} << QPolygonF()
        << QSize(15, -8) << QRect();
    // The marker bond still advances 38 but leaves the bounds as a null QRect.
    QTest::newRow("bond to the marker: nothing drawn, bounds unchanged")
        << int(Marker) << 1 << 0 << Lines{} << Rects{} << QPolygonF() << QSize(38, 0) << QRect();
    // The shared pair centres on x 120, halfway along the line, and each 4-unit mark starts half a
    // dot to the left at 118. atom1's cross sits above, in y 94 to 98, and atom2's dot sits below,
    // from y 102.
    QTest::newRow("all electrons, single: dot and cross")
        << int(Ordinary) << 1 << int(AllElectrons)
        << Lines{QLineF(118, 94, 122, 98), QLineF(118, 98, 122, 94)} << Rects{QRectF(118, 102, 4, 4)}
        << QPolygonF() << QSize(38, 0) << along;
    // atom1 draws crosses: the dot of each pair lies on the side away from it.
    QTest::newRow("all electrons, double")
        << int(Ordinary) << 2 << int(AllElectrons)
        << Lines{QLineF(114, 102, 118, 106), QLineF(114, 106, 118, 102), QLineF(114, 94, 118, 98),
                 QLineF(114, 98, 118, 94)}
        << Rects{QRectF(122, 102, 4, 4), QRectF(122, 94, 4, 4)} << QPolygonF() << QSize(38, 0)
        << along;
    // The arrowhead's tip is at the line's end (130, 100), and its base is at x 125.
    QTest::newRow("coordinate bond with arrow")
        << int(Coordinate) << 1 << int(Arrow) << Lines{middle} << Rects{}
        << QPolygonF({QPointF(125, 102), QPointF(125, 97), QPointF(130, 100)}) << QSize(38, 0)
        << along;
    QTest::newRow("coordinate bond without arrow")
        << int(Coordinate) << 1 << 0 << Lines{middle} << Rects{} << QPolygonF() << QSize(38, 0)
        << along;
    // The donor's two electrons are drawn as dots at y 106 and y 90, and no line is drawn.
    QTest::newRow("coordinate bond, all electrons: the donor's two dots")
        << int(Coordinate) << 1 << int(AllElectrons) << Lines{} << Rects{QRectF(118, 106, 4, 4),
                                                                         QRectF(118, 90, 4, 4)}
        << QPolygonF() << QSize(38, 0) << along;
    // DonorCrosses sets crossMarker on the first atom, so the two dots become 3-unit crosses at
    // the same places.
    QTest::newRow("coordinate bond, all electrons, donor crosses")
        << int(Coordinate) << 1 << int(AllElectrons | DonorCrosses)
        << Lines{QLineF(118, 106, 121, 109), QLineF(118, 109, 121, 106), QLineF(118, 90, 121, 93),
                 QLineF(118, 93, 121, 90)}
        << Rects{} << QPolygonF() << QSize(38, 0) << along;
    // A hidden pair returns a zero step and leaves the bounds null.
    QTest::newRow("electron pair hidden: nothing, no step")
        << int(Pair) << 2 << int(NoUnbondedPairs) << Lines{} << Rects{} << QPolygonF()
        << QSize(0, 0) << QRect();
    // The bounds hold the square beside the pair and both electrons with a dot's width around them.
    QTest::newRow("electron pair half a radius out")
        << int(Pair) << 2 << 0 << Lines{} << Rects{QRectF(113, 100, 4, 4), QRectF(113, 96, 4, 4)}
        << QPolygonF() << QSize(47, 0) << QRect(109, 92, 12, 16);
    // A radical's odd electron is one dot where the pair's middle would be, never a pair.
    QTest::newRow("single electron: one dot")
        << int(Pair) << 1 << 0 << Lines{} << Rects{QRectF(113, 98, 4, 4)} << QPolygonF()
        << QSize(47, 0) << QRect(109, 94, 12, 14);
    // Three electrons draw nothing but still return the 47 step and a small bounds square.
    QTest::newRow("three electrons draw nothing")
        << int(Pair) << 3 << 0 << Lines{} << Rects{} << QPolygonF() << QSize(47, 0)
        << QRect(115, 102, 6, 6);
}

// Builds two atoms with ids 0 and 1 and sets the fetched row's options, then compares everything
// paint produced against the row.
void TestRyChemicalBondPaint::paint()
{
    QFETCH(int, kind);
    QFETCH(int, order);
    QFETCH(int, flags);
    QFETCH(Lines, lines);
    QFETCH(Rects, dots);
    QFETCH(QPolygonF, polygon);
    QFETCH(QSize, step);
    QFETCH(QRect, bounds);

    RyChemicalAtom first(QStringLiteral("N"), 0);
    RyChemicalAtom second(QStringLiteral("C"), 1);
    // crossMarker on atom1 decides whether that atom's electrons are drawn as crosses; ordinary
    // bonds always set it, and coordinate bonds set it only with DonorCrosses.
    first.crossMarker = kind == Ordinary || (flags & DonorCrosses);
    std::unique_ptr<RyChemicalBond> bond = makeBond(kind);
    bond->atom1 = &first;
    // An electron pair belongs to a single atom, so both of its ends point at first.
    bond->atom2 = kind == Pair ? &first : &second;
    bond->order = order;
    bond->direction = RyVector3(1, 0, 0);
    bond->benzeneLink = flags & BenzeneLink;

    MvOptions options;
    options.DotSize = 4;
    options.ShowNothing = flags & ShowNothing;
    options.ShowAllElectrons = flags & AllElectrons;
    options.ShowUnbondedPairs = !(flags & NoUnbondedPairs);
    options.ShowCoordinateBondArrow = flags & Arrow;
    RyChemicalStructureData editData;
    // reflectVertical is indexed by the compound index passed to paint, which is 0 here.
    editData.reflectVertical[0] = (flags & ReflectVertical) ? 1 : 0;

    PaintRecorder device;
    QPainter painter(&device);
    QRect drawnBounds;
    // The arguments are start (100, 100), the bounds output, compound index 0, r1 10, r2 8, and
    // length 20.
    const QSize result =
        bond->paint(&painter, 100, 100, &drawnBounds, 0, 10, 8, 20, &editData, &options);
    // Ends the painter so that all painting reaches the recorder before it is read.
    painter.end();

    QCOMPARE(result, step);
    QCOMPARE(drawnBounds, bounds);
    QCOMPARE(device.lines(), lines);
    Rects drawnDots;
    // Only each ellipse's rectangle is compared; its pen and brush are ignored here.
    for (const PaintRecorder::Shape &ellipse : device.ellipses())
        drawnDots << ellipse.rect;
    QCOMPARE(drawnDots, dots);
    // An empty expected polygon means no polygon may be drawn at all, not just an empty one.
    if (polygon.isEmpty()) {
        QCOMPARE(device.polygons(), 0);
    } else {
        QCOMPARE(device.polygonShapes().size(), 1);
        QCOMPARE(device.polygonShapes().first().points, polygon);
    }
}

void TestRyChemicalBondPaint::pairClearOfItsLabel_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<int>("dotSize");
    QTest::addColumn<Rects>("dots");

    // The label ends at 100 + 10 = 110; half a radius (5) beyond it puts the pair's centre at 115,
    // so the dot's left edge is at 113.
    QTest::newRow("label of 12 pt: half a radius beyond it")
        << 10.0 << 4 << Rects{QRectF(113, 100, 4, 4), QRectF(113, 96, 4, 4)};
    QTest::newRow("large label: half a radius beyond it")
        << 40.0 << 4 << Rects{QRectF(158, 100, 4, 4), QRectF(158, 96, 4, 4)};
    // Half of radius 6 is 3, less than a dot and a quarter (1.25 × 4 = 5). The centre therefore
    // goes to 106 + 5 = 111, and the dot's left edge to 109.
    QTest::newRow("small label: a dot and a quarter beyond it")
        << 6.0 << 4 << Rects{QRectF(109, 100, 4, 4), QRectF(109, 96, 4, 4)};
    QTest::newRow("larger dots: a dot and a quarter beyond a label of 12 pt")
        << 10.0 << 5 << Rects{QRectF(113, 99, 5, 5), QRectF(113, 95, 5, 5)};
}

// An electron pair stands half its atom's radius beyond the label; where the label is small
// against its dots (a small font, large dots), a dot and a quarter beyond it, or the dots come
// within half a dot of the letters.
void TestRyChemicalBondPaint::pairClearOfItsLabel()
{
    QFETCH(double, radius);
    QFETCH(int, dotSize);
    QFETCH(Rects, dots);

    RyChemicalAtom atom(QStringLiteral("O"), 0);
    RyUnbondedElectrons pair;
    pair.atom1 = &atom;
    pair.atom2 = &atom;
    pair.order = 2;
    pair.direction = RyVector3(1, 0, 0);
    MvOptions options;
    options.DotSize = dotSize;
    RyChemicalStructureData editData;

    PaintRecorder device;
    QPainter painter(&device);
    QRect bounds;
    // Both radii are set to the row's radius, and the length stays 20.
    pair.paint(&painter, 100, 100, &bounds, 0, radius, radius, 20, &editData, &options);
    painter.end();

    Rects drawn;
    for (const PaintRecorder::Shape &ellipse : device.ellipses())
        drawn << ellipse.rect;
    QCOMPARE(drawn, dots);
}

// A compound rotation of 90 turns the bond to point down on the screen; index 20 and above has
// no entry and stays unturned. Turned through 57.29577951 the x component is a hair below 0, so
// the line's x truncates to 99.
void TestRyChemicalBondPaint::rotation()
{
    RyChemicalAtom first(QStringLiteral("C"), 0);
    RyChemicalAtom second(QStringLiteral("C"), 1);
    RyChemicalBond bond;
    bond.atom1 = &first;
    bond.atom2 = &second;
    bond.direction = RyVector3(1, 0, 0);
    MvOptions options;
    RyChemicalStructureData editData;
    // Only compound 3's rotation is set; paint reads the entry for the index it is given.
    editData.rotation[3] = 90;

    PaintRecorder device;
    QPainter painter(&device);
    QRect bounds;
    // The step keeps its length of 38 but now lies along y.
    QCOMPARE(bond.paint(&painter, 100, 100, &bounds, 3, 10, 8, 20, &editData, &options),
             QSize(0, 38));
    QCOMPARE(device.lines(), Lines{QLineF(99, 110, 99, 130)});
    QCOMPARE(bounds, QRect(100, 100, 0, 30));

    device.clear();
    // Index 20 has no rotation entry, so the same bond paints unturned along x.
    QCOMPARE(bond.paint(&painter, 100, 100, &bounds, 20, 10, 8, 20, &editData, &options),
             QSize(38, 0));
    QCOMPARE(device.lines(), Lines{QLineF(110, 100, 130, 100)});
}

void TestRyChemicalBondPaint::pens_data()
{
    QTest::addColumn<QColor>("fontColor");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<QColor>("drawn");
    QTest::addColumn<double>("penWidth");

    // The expected pen width is points × 96 / 72: 1 point gives 1.333…, and an invalid QColor is
    // drawn in black.
    QTest::newRow("unset colour draws black") << QColor() << 1 << QColor(Qt::black) << 96.0 / 72;
    QTest::newRow("red, 3 points") << QColor(Qt::red) << 3 << QColor(Qt::red) << 3 * 96.0 / 72;
    // A LineWidth of 0 gives a pen of width 0, which Qt treats as a cosmetic pen.
    QTest::newRow("0 points: a cosmetic pen") << QColor(Qt::blue) << 0 << QColor(Qt::blue) << 0.0;
}

// The line pen is LineWidth whole points in FontColor; the brush fills with the same colour.
void TestRyChemicalBondPaint::pens()
{
    QFETCH(QColor, fontColor);
    QFETCH(int, lineWidth);
    QFETCH(QColor, drawn);
    QFETCH(double, penWidth);

    RyChemicalAtom first(QStringLiteral("C"), 0);
    RyChemicalAtom second(QStringLiteral("C"), 1);
    RyCoordinateBond bond;
    bond.atom1 = &first;
    bond.atom2 = &second;
    // The bond points along y so that the arrow is drawn upright; only the pen and brush are
    // checked.
    bond.direction = RyVector3(0, 1, 0);
    MvOptions options;
    options.FontColor = fontColor;
    options.LineWidth = lineWidth;
    options.ShowCoordinateBondArrow = true;
    RyChemicalStructureData editData;

    PaintRecorder device;
    QPainter painter(&device);
    QRect bounds;
    bond.paint(&painter, 50, 50, &bounds, 0, 10, 8, 20, &editData, &options);
    painter.end();

    // Exactly one stroke (the bond line) and one filled polygon (the arrowhead) are recorded.
    QCOMPARE(device.strokes().size(), 1);
    QCOMPARE(device.strokes().first().pen.color(), drawn);
    QCOMPARE(device.strokes().first().pen.widthF(), penWidth);
    QCOMPARE(device.polygonShapes().size(), 1);
    QCOMPARE(device.polygonShapes().first().brush.color(), drawn);
    QCOMPARE(device.polygonShapes().first().brush.style(), Qt::SolidPattern);
}

// Without a painter the step and the bounds are still found.
void TestRyChemicalBondPaint::nullPainter()
{
    RyChemicalAtom first(QStringLiteral("C"), 0);
    RyChemicalAtom second(QStringLiteral("C"), 1);
    RyChemicalBond bond;
    bond.atom1 = &first;
    bond.atom2 = &second;
    // Direction (0, -1) still gives a step of (0, 38) and bounds 30 high, the same as the turned
    // bond in the rotation test.
    bond.direction = RyVector3(0, -1, 0);
    MvOptions options;
    RyChemicalStructureData editData;
    QRect bounds;
    QCOMPARE(bond.paint(nullptr, 100, 100, &bounds, 0, 10, 8, 20, &editData, &options),
             QSize(0, 38));
    QCOMPARE(bounds, QRect(100, 100, 0, 30));
}

PM_TEST_MAIN(TestRyChemicalBondPaint)
#include "tst_rychemicalbondpaint.moc"
