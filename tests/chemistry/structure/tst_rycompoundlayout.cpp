#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "rycompoundlayout.h"
#include "ryneighbourdirection.h"
#include "testmain.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// One formula segment built as a drawing builds it.
struct BuiltSegment
{
    MvOptions options;
    RyChemicalStructureData data;
    RyChemicalCompound compound;
};

std::unique_ptr<BuiltSegment> buildSegment(const QString &formula,
                                           const QString &charge = QString(),
                                           const QList<RyClickRecord> &clicks = {})
{
    auto b = std::make_unique<BuiltSegment>();
    for (const RyClickRecord &click : clicks)
        b->data.clicks[size_t(b->data.clickCount++)] = click;
    CvSegment segment;
    segment.text = formula;
    segment.charge = charge;
    b->compound.build(segment, &b->data, &b->options);
    return b;
}

// The oxygen between the two chromium atoms of dichromate.
const RyChemicalAtom *bridge(const RyChemicalCompound &compound)
{
    for (const RyChemicalAtom *atom : compound.atoms) {
        int chromium = 0;
        for (int i = 0; i < atom->bondCount; ++i) {
            const RyChemicalAtom *other = atom->bondList[size_t(i)]->otherAtom(atom);
            if (other && other != atom && other->symbol == QLatin1String("Cr"))
                ++chromium;
        }
        if (atom->symbol == QLatin1String("O") && chromium == 2)
            return atom;
    }
    return nullptr;
}

// The turn at the atom from its first to its second bonded neighbour, in whole degrees 0..359.
int turnAt(const RyChemicalAtom *atom)
{
    QList<double> angles;
    for (int i = 0; i < atom->bondCount; ++i) {
        const RyChemicalBond *bond = atom->bondList[size_t(i)];
        if (bond->bondKind != BondKindElectronPair)
            angles << angleDegrees(directionSeenFrom(bond, atom));
    }
    if (angles.size() != 2)
        return -1;
    return (int(std::lround(angles.at(1) - angles.at(0))) % 360 + 360) % 360;
}

const RyChemicalAtom *layoutAtomWithId(const RyChemicalCompound &compound, int id)
{
    for (const RyChemicalAtom *atom : compound.atoms) {
        if (atom->atomId == id)
            return atom;
    }
    return nullptr;
}

const RyChemicalAtom *bondedChildOf(const RyChemicalAtom *atom, const QString &symbol)
{
    for (int i = 0; i < atom->bondCount; ++i) {
        const RyChemicalAtom *other = atom->bondList[size_t(i)]->otherAtom(atom);
        if (other && other->parent == atom && other->symbol == symbol)
            return other;
    }
    return nullptr;
}

// Whether the atom's bonds point where the arrangement tables put them for its own clicks, from
// its parent bond (the direction layout places the other entries from the last one back).
bool followsItsClicks(const RyChemicalAtom *atom)
{
    const RyChemicalBond *up = atom->parentBond();
    if (!up)
        return false;
    RyPlacementContext context;
    context.firstReference = directionSeenFrom(up, atom);
    context.positions = atom->bondCount;
    int ordinal = 0;
    for (int i = atom->bondCount - 1; i >= 0; --i) {
        const RyChemicalBond *bond = atom->bondList[size_t(i)];
        if (bond == up)
            continue;
        const RyVector3 expected = neighbourDirection(context, ordinal++, *atom);
        const RyVector3 drawn = directionSeenFrom(bond, atom);
        if (std::abs(expected.x - drawn.x) > 1e-6 || std::abs(expected.y - drawn.y) > 1e-6)
            return false;
    }
    return true;
}

// Where each atom stands, a bond a unit step along its direction from its parent: the places
// the drawing scales.
QHash<const RyChemicalAtom *, QPointF> unitPlacesOf(const RyChemicalCompound &compound)
{
    QHash<const RyChemicalAtom *, QPointF> at;
    at.insert(compound.root, QPointF());
    QList<const RyChemicalAtom *> todo{compound.root};
    while (!todo.isEmpty()) {
        const RyChemicalAtom *atom = todo.takeFirst();
        for (int i = 0; i < atom->bondCount; ++i) {
            const RyChemicalBond *bond = atom->bondList[size_t(i)];
            const RyChemicalAtom *child = bond->otherAtom(atom);
            if (!child || child->parent != atom || bond->ringClosure || at.contains(child))
                continue;
            const RyVector3 step = directionSeenFrom(bond, atom);
            at.insert(child, at.value(atom) + QPointF(step.x, step.y));
            todo << child;
        }
    }
    return at;
}

} // namespace

class TestRyCompoundLayout : public QObject
{
    Q_OBJECT

private slots:
    void bridgeDrawnStraight();
    void clickedArrangementKept();
    void clickedBridgeMovesOn_data();
    void clickedBridgeMovesOn();
    void crowdedElectronsGetLongerBonds_data();
    void crowdedElectronsGetLongerBonds();
    void largerLabelsLongerBonds_data();
    void largerLabelsLongerBonds();
    void shapeKeptAtLargerSizes_data();
    void shapeKeptAtLargerSizes();
};

// The table's arrangement turns dichromate's chain at every atom and puts an O of one chromium on
// an O of the other; the chain is drawn straight through its bridge instead.
void TestRyCompoundLayout::bridgeDrawnStraight()
{
    const auto b = buildSegment(QStringLiteral("Cr2O7"), QStringLiteral("2-"));
    const RyChemicalAtom *o = bridge(b->compound);
    QVERIFY(o);
    QCOMPARE(turnAt(o), 180);
    QCOMPARE(b->compound.bondLengthScale, 1.0);
}

// The arrangement a user clicked is the user's: it is not changed to untangle the drawing while
// the others can be arranged around it. A chromium of dichromate, clicked, keeps the arrangement
// its click chose.
void TestRyCompoundLayout::clickedArrangementKept()
{
    const auto plain = buildSegment(QStringLiteral("Cr2O7"), QStringLiteral("2-"));
    const RyChemicalAtom *o = bridge(plain->compound);
    QVERIFY(o);
    const RyChemicalAtom *up = o->parent;
    for (const RyChemicalAtom *chromium : {up, bondedChildOf(o, QStringLiteral("Cr"))}) {
        QVERIFY(chromium);
        const auto clicked = buildSegment(QStringLiteral("Cr2O7"), QStringLiteral("2-"),
                                          {RyClickRecord{chromium->atomId, 0, 0}});
        const RyChemicalAtom *same = layoutAtomWithId(clicked->compound, chromium->atomId);
        QVERIFY(same);
        QCOMPARE(same->clickCount, 1);
        QVERIFY2(followsItsClicks(same), qPrintable(QString::number(same->atomId)));
    }
}

void TestRyCompoundLayout::clickedBridgeMovesOn_data()
{
    QTest::addColumn<QList<int>>("shifts");
    QTest::addColumn<bool>("movesOn");
    QTest::newRow("a click") << QList<int>{0} << true;
    QTest::newRow("a Shift-click") << QList<int>{1} << true;
    QTest::newRow("two clicks") << QList<int>{0, 0} << true;
    QTest::newRow("three clicks") << QList<int>{0, 0, 0} << true;
    // The third arrangement of the long list is the straight chain itself.
    QTest::newRow("a click and a Shift-click") << QList<int>{0, 1} << false;
}

// Bent at a right angle either way, dichromate's bridge puts an O of one chromium on an O of the
// other whatever the chromium atoms do and however long the bonds: clicked so, it moves on to its
// next arrangement that keeps them apart, the straight chain. Records saved so are drawn so too.
void TestRyCompoundLayout::clickedBridgeMovesOn()
{
    QFETCH(QList<int>, shifts);
    QFETCH(bool, movesOn);
    const auto plain = buildSegment(QStringLiteral("Cr2O7"), QStringLiteral("2-"));
    const RyChemicalAtom *o = bridge(plain->compound);
    QVERIFY(o);
    QList<RyClickRecord> clicks;
    for (int shift : qAsConst(shifts))
        clicks << RyClickRecord{o->atomId, shift, 0};
    const auto clicked = buildSegment(QStringLiteral("Cr2O7"), QStringLiteral("2-"), clicks);
    const RyChemicalAtom *same = bridge(clicked->compound);
    QVERIFY(same);
    QCOMPARE(same->clickCount + same->shiftClickCount, shifts.size());
    QCOMPARE(followsItsClicks(same), !movesOn);
    QCOMPARE(turnAt(same), 180);

    // No two oxygens of the chromium atoms stand in one place.
    const QHash<const RyChemicalAtom *, QPointF> at = unitPlacesOf(clicked->compound);
    QCOMPARE(at.size(), clicked->compound.atoms.size());
    for (auto a = at.constBegin(); a != at.constEnd(); ++a) {
        for (auto b = std::next(a); b != at.constEnd(); ++b) {
            const QPointF apart = a.value() - b.value();
            QVERIFY2(std::hypot(apart.x(), apart.y()) > 0.5,
                     qPrintable(QStringLiteral("atoms %1 and %2").arg(a.key()->atomId).arg(b.key()->atomId)));
        }
    }
}

void TestRyCompoundLayout::crowdedElectronsGetLongerBonds_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("longer");

    QTest::newRow("SF6: the pairs of neighbouring F run together") << "SF6" << true;
    QTest::newRow("IF7") << "IF7" << true;
    QTest::newRow("CH4: nothing meets") << "CH4" << false;
    QTest::newRow("H2SO4: nothing meets") << "H2SO4" << false;
    QTest::newRow("CH3COOH: nothing meets") << "CH3COOH" << false;
}

// Electron groups of neighbouring atoms that no arrangement keeps apart are moved apart by longer
// bonds; a drawing where nothing meets keeps the lengths of the options. At the starting size a
// label is narrower than half a bond, so the bonds grow to less than three times their length.
void TestRyCompoundLayout::crowdedElectronsGetLongerBonds()
{
    QFETCH(QString, formula);
    QFETCH(bool, longer);
    const auto b = buildSegment(formula);
    QCOMPARE(b->compound.bondLengthScale > 1, longer);
    QVERIFY2(b->compound.bondLengthScale < 3,
             qPrintable(QString::number(b->compound.bondLengthScale)));
}

void TestRyCompoundLayout::largerLabelsLongerBonds_data()
{
    QTest::addColumn<QString>("formula");

    QTest::newRow("isobutane: H of two methyls on the square layout") << "CH3CH(CH3)CH3";
    QTest::newRow("neopentane") << "C(CH3)4";
    QTest::newRow("isopentane") << "CH3CH2CH(CH3)CH3";
    QTest::newRow("SF6: pairs of neighbouring F") << "SF6";
}

// The labels grow with the font while the bonds keep the lengths of the options, and the layout
// lengthens the bonds as far as the labels need at any size the size box takes: a larger size
// never draws the structure smaller. From 128 pt the bonds of a branched chain fell back to their
// own length, the drawing smaller than at 120 pt, and two H labels lay on each other.
void TestRyCompoundLayout::largerLabelsLongerBonds()
{
    QFETCH(QString, formula);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QString before;
    QSize size;
    for (const int points : {12, 36, 72, 120, 128, 136, 150, 200, 400, 1000}) {
        auto b = std::make_unique<BuiltSegment>();
        b->options.Font.setPointSize(points);
        CvSegment segment;
        segment.text = formula;
        b->compound.build(segment, &b->data, &b->options);
        QRect drawn;
        {
            QPainter painter(&probe);
            drawn = b->compound.measure(&painter, &b->options, false);
        }
        const QString now = QStringLiteral("%1 pt: bonds x %2, %3 x %4")
                                .arg(points)
                                .arg(b->compound.bondLengthScale)
                                .arg(drawn.width())
                                .arg(drawn.height());
        QVERIFY2(drawn.width() >= size.width() && drawn.height() >= size.height(),
                 qPrintable(before + QStringLiteral("; ") + now));
        before = now;
        size = drawn.size();
    }
}

void TestRyCompoundLayout::shapeKeptAtLargerSizes_data()
{
    QTest::addColumn<QString>("formula");

    QTest::newRow("isobutane") << "CH3CH(CH3)CH3";
    QTest::newRow("neopentane") << "C(CH3)4";
    QTest::newRow("isopentane") << "CH3CH2CH(CH3)CH3";
    QTest::newRow("2,2-dimethylbutane") << "CH3C(CH3)2CH2CH3";
    QTest::newRow("2,3-dimethylbutane") << "CH3CH(CH3)CH(CH3)CH3";
    QTest::newRow("2,2,3-trimethylbutane") << "CH3C(CH3)2CH(CH3)CH3";
    QTest::newRow("2,2,3,3-tetramethylbutane") << "CH3C(CH3)2C(CH3)2CH3";
    QTest::newRow("2,3,4-trimethylpentane") << "CH3CH(CH3)CH(CH3)CH(CH3)CH3";
    QTest::newRow("2,3,3,4-tetramethylpentane") << "CH3CH(CH3)C(CH3)2CH(CH3)CH3";
    QTest::newRow("2,2,3,3,4,4-hexamethylpentane") << "CH3C(CH3)2C(CH3)2C(CH3)2CH3";
    QTest::newRow("valine") << "CH3CH(CH3)CH(NH2)COOH";
    QTest::newRow("isoleucine") << "CH3CH2CH(CH3)CH(NH2)COOH";
    QTest::newRow("ethanol") << "CH3CH2OH";
    QTest::newRow("SF6") << "SF6";
}

// A species drawn with nothing on anything at the starting size keeps that shape at every larger
// size of the box: the same atoms and bonds, each bond and electron pair pointing the same way,
// only the bonds longer. The arrangements tried at the bonds' own length, where the larger labels
// meet everywhere, turned branched chains by 90 to 180 degrees from one size to the next.
void TestRyCompoundLayout::shapeKeptAtLargerSizes()
{
    QFETCH(QString, formula);
    // Each bond as its two atoms, its order and the angle it points at.
    const auto shapeAt = [&formula](int points) {
        BuiltSegment b;
        b.options.Font.setPointSize(points);
        CvSegment segment;
        segment.text = formula;
        b.compound.build(segment, &b.data, &b.options);
        QStringList bonds;
        for (const RyChemicalBond *bond : b.compound.bonds) {
            bonds << QStringLiteral("%1%2-%3%4 order %5 at %6")
                         .arg(bond->atom1->symbol)
                         .arg(bond->atom1->atomId)
                         .arg(bond->atom2->symbol)
                         .arg(bond->atom2->atomId)
                         .arg(bond->order)
                         .arg(angleDegrees(bond->direction), 0, 'f', 3);
        }
        return bonds;
    };
    const QStringList starting = shapeAt(12);
    QVERIFY(starting.size() >= 3);
    for (const int points : {24, 72, 128, 400, 1000}) {
        const QStringList larger = shapeAt(points);
        QStringList differ;
        for (int i = 0; i < std::max(starting.size(), larger.size()); ++i) {
            const QString was = starting.value(i);
            const QString now = larger.value(i);
            if (was != now)
                differ << QStringLiteral("12 pt %1, %2 pt %3").arg(was).arg(points).arg(now);
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    }
}

PM_TEST_MAIN(TestRyCompoundLayout)
#include "tst_rycompoundlayout.moc"
