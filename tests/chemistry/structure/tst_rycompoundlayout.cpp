#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "rycompoundlayout.h"
#include "testmain.h"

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

} // namespace

class TestRyCompoundLayout : public QObject
{
    Q_OBJECT

private slots:
    void bridgeDrawnStraight();
    void clickedArrangementKept();
    void crowdedElectronsGetLongerBonds_data();
    void crowdedElectronsGetLongerBonds();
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

// The arrangement a user clicked is the user's: it is not changed to untangle the drawing.
void TestRyCompoundLayout::clickedArrangementKept()
{
    const auto plain = buildSegment(QStringLiteral("Cr2O7"), QStringLiteral("2-"));
    const RyChemicalAtom *o = bridge(plain->compound);
    QVERIFY(o);
    const auto clicked = buildSegment(QStringLiteral("Cr2O7"), QStringLiteral("2-"),
                                      {RyClickRecord{o->atomId, 0, 0}});
    const RyChemicalAtom *same = bridge(clicked->compound);
    QVERIFY(same);
    QCOMPARE(same->clickCount, 1);
    const int turn = turnAt(same);
    QVERIFY2(turn == 90 || turn == 270, qPrintable(QString::number(turn)));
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
// bonds; a drawing where nothing meets keeps the lengths of the options.
void TestRyCompoundLayout::crowdedElectronsGetLongerBonds()
{
    QFETCH(QString, formula);
    QFETCH(bool, longer);
    const auto b = buildSegment(formula);
    QCOMPARE(b->compound.bondLengthScale > 1, longer);
    QVERIFY(b->compound.bondLengthScale <= 2);
}

PM_TEST_MAIN(TestRyCompoundLayout)
#include "tst_rycompoundlayout.moc"
