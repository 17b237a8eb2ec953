/*
 * Tests RyChemicalAtom: defaults set by its constructor, the valence bookkeeping kept as bonds are
 * added, refusal of a bond when the bond list is full, the defaults and electron counts of each
 * bond kind, setBondOrder, bond lookups and formalCharge. Graph owns every atom and bond of one
 * test and registers each bond through addBond. That way the sums each atom keeps (bondCount,
 * bondOrderSum, bondElectrons) are built the same way throughout and can be compared with the
 * bonds in bondList.
 */
#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "testmain.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Atoms and bonds of one test, freed together.
struct Graph
{
    // Each atom's id is its index in this vector.
    std::vector<std::unique_ptr<RyChemicalAtom>> atoms;
    std::vector<std::unique_ptr<RyChemicalBond>> bonds;

    RyChemicalAtom *atom(const QString &symbol)
    {
        atoms.push_back(std::make_unique<RyChemicalAtom>(symbol, int(atoms.size())));
        return atoms.back().get();
    }

    template <class Bond = RyChemicalBond>
    Bond *bond(RyChemicalAtom *from, RyChemicalAtom *to, int order = 1)
    {
        // The bond's ends and order are set before either atom registers it, and atom2 registers
        // with true.
        auto made = std::make_unique<Bond>();
        made->atom1 = from;
        made->atom2 = to;
        made->order = order;
        Bond *b = made.get();
        bonds.push_back(std::move(made));
        from->addBond(b, false);
        // A bond from an atom to itself is registered only once.
        if (to != from)
            to->addBond(b, true);
        return b;
    }

    // Bonds `count` new atoms of `symbol` to `to`.
    void singles(RyChemicalAtom *to, const QString &symbol, int count)
    {
        for (int i = 0; i < count; ++i)
            bond(atom(symbol), to);
    }

    RyUnbondedElectrons *pair(RyChemicalAtom *owner, int electrons = 2)
    {
        auto made = std::make_unique<RyUnbondedElectrons>();
        // An electron pair has its owner at both ends, its order is its electron count, and it is
        // flagged as a ring closure; it is registered once, with false.
        made->atom1 = made->atom2 = owner;
        made->order = electrons;
        made->ringClosure = true;
        RyUnbondedElectrons *p = made.get();
        bonds.push_back(std::move(made));
        owner->addBond(p, false);
        return p;
    }
};

} // namespace

class TestRyChemicalAtom : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void valence_data();
    void valence();
    void fullListRefusesBond();
    void bondKinds();
    void setBondOrderKeepsSums_data();
    void setBondOrderKeepsSums();
    void scans();
    void formalCharge_data();
    void formalCharge();
};

void TestRyChemicalAtom::construction_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("backbone");
    QTest::addColumn<int>("centreKind");
    QTest::addColumn<int>("valenceElectrons");
    QTest::addColumn<int>("bondClass");
    // Both "Ph" and "Bz" are stored as "Bz", with 6 valence electrons.
    QTest::newRow("Ph is stored as Bz") << "Ph" << "Bz" << false << 2 << 6 << 0;
    QTest::newRow("Bz") << "Bz" << "Bz" << false << 2 << 6 << 0;
    QTest::newRow("H") << "H" << "H" << false << 0 << 1 << 2;
    QTest::newRow("C") << "C" << "C" << true << 2 << 4 << 0;
    // An unknown symbol still counts as backbone, but it has no valence electrons and bond class
    // 3.
    QTest::newRow("unknown is inert") << "Xx" << "Xx" << true << 0 << 0 << 3;
}

void TestRyChemicalAtom::construction()
{
    QFETCH(QString, symbol);
    // Id 7 only checks that the id passed in is the one stored.
    const RyChemicalAtom atom(symbol, 7);
    QTEST(atom.symbol, "stored");
    QTEST(atom.backbone, "backbone");
    QTEST(int(atom.centreKind), "centreKind");
    QTEST(atom.valenceElectrons, "valenceElectrons");
    QTEST(int(atom.bondClass), "bondClass");
    QCOMPARE(atom.atomId, 7);
    QCOMPARE(atom.bondCount, 0);
    QVERIFY(!atom.covalentBonds[0]);
    QVERIFY(!atom.ionicCharges[0]);
    QCOMPARE(atom.ringAngle, -1);
    QCOMPARE(atom.parentRingAngle, -1);
    QVERIFY(!atom.parent);
    QVERIFY(atom.labelRect.isNull());
}

void TestRyChemicalAtom::valence_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QList<int>>("orders");
    QTest::addColumn<int>("sum");
    QTest::addColumn<int>("freeValence");
    QTest::addColumn<int>("expandValence");
    QTest::newRow("C bare") << "C" << QList<int>{} << 0 << 4 << 4;
    // Carbon with one double bond has an order sum of 2 and room for 2 more.
    QTest::newRow("C one double") << "C" << QList<int>{2} << 2 << 2 << 2;
    QTest::newRow("C two doubles") << "C" << QList<int>{2, 2} << 4 << 0 << 0;
    // S and Cl are full at their lowest valence, but expandValence still reports 2 more; N at 4
    // has room for 1 in both.
    QTest::newRow("S at 2") << "S" << QList<int>{1, 1} << 2 << 0 << 2;
    QTest::newRow("N at 3") << "N" << QList<int>{1, 1, 1} << 3 << 0 << 2;
    QTest::newRow("N at 4 goes to 5") << "N" << QList<int>{1, 1, 1, 1} << 4 << 1 << 1;
    QTest::newRow("Cl at 1") << "Cl" << QList<int>{1} << 1 << 0 << 2;
    QTest::newRow("unknown takes nothing") << "Xx" << QList<int>{} << 0 << 0 << 0;
    // O at 3 reports 0 for both, because it is already past its usual valence.
    QTest::newRow("O at 3 has nowhere to go") << "O" << QList<int>{3} << 3 << 0 << 0;
}

void TestRyChemicalAtom::valence()
{
    QFETCH(QString, symbol);
    QFETCH(QList<int>, orders);
    Graph g;
    RyChemicalAtom *atom = g.atom(symbol);
    for (int order : orders)
        g.bond(atom, g.atom(QStringLiteral("H")), order);
    QTEST(atom->bondOrderSum, "sum");
    // For ordinary bonds, each bond counts its order as electrons, so the two sums match.
    QCOMPARE(atom->bondElectrons, atom->bondOrderSum);
    QTEST(atom->freeValence(), "freeValence");
    QTEST(atom->expandValence(), "expandValence");
}

void TestRyChemicalAtom::fullListRefusesBond()
{
    Graph g;
    // Empty electron pairs fill the list while the element still has room.
    RyChemicalAtom *s = g.atom(QStringLiteral("S"));
    // Seven zero-electron pairs add nothing to the order sum, so S still reports room for 2.
    for (int i = 0; i < 7; ++i)
        g.pair(s, 0);
    QCOMPARE(s->freeValence(), 2);
    QCOMPARE(s->expandValence(), 2);
    // The eighth entry fills the list: both free and expand valence drop to 0 even though the
    // order sum is still 0.
    g.pair(s, 0);
    QCOMPARE(s->bondCount, 8);
    QCOMPARE(s->bondOrderSum, 0);
    QCOMPARE(s->freeValence(), 0);
    QCOMPARE(s->expandValence(), 0);

    // A stack bond that is not handed to Graph, so the refused bond is owned by no atom.
    RyChemicalBond ninth;
    ninth.atom1 = s;
    ninth.atom2 = g.atom(QStringLiteral("H"));
    ninth.order = 2;
    const auto listBefore = s->bondList;
    // addBond returns false and leaves the count, both sums, the parent and the list exactly as
    // they were.
    QVERIFY(!s->addBond(&ninth, true));
    QCOMPARE(s->bondCount, 8);
    QCOMPARE(s->bondOrderSum, 0);
    QCOMPARE(s->bondElectrons, 0);
    QVERIFY(!s->parent);
    QVERIFY(s->bondList == listBefore);
}

void TestRyChemicalAtom::bondKinds()
{
    Graph g;
    RyChemicalAtom *donor = g.atom(QStringLiteral("N"));
    RyChemicalAtom *acceptor = g.atom(QStringLiteral("B"));
    RyChemicalAtom *stranger = g.atom(QStringLiteral("C"));

    std::unique_ptr<RyChemicalBond> plain = std::make_unique<RyChemicalBond>();
    std::unique_ptr<RyChemicalBond> coordinate = std::make_unique<RyCoordinateBond>();
    std::unique_ptr<RyChemicalBond> pair = std::make_unique<RyUnbondedElectrons>();
    QCOMPARE(plain->bondKind, int(BondKindOrdinary));
    QCOMPARE(coordinate->bondKind, int(BondKindCoordinate));
    QCOMPARE(pair->bondKind, int(BondKindElectronPair));
    for (const auto *b : {plain.get(), coordinate.get(), pair.get()}) {
        // Every kind starts as a single bond with no ends, no flags and an invalid direction with
        // z = 0.
        QCOMPARE(b->order, 1);
        QVERIFY(!b->atom1 && !b->atom2);
        QVERIFY(!b->ringClosure && !b->benzeneLink && !b->crossMarker && !b->directionFixed);
        QVERIFY(!b->direction.valid);
        QCOMPARE(b->direction.z, 0.0);
    }

    coordinate->atom1 = donor;
    coordinate->atom2 = acceptor;
    QCOMPARE(coordinate->otherAtom(donor), acceptor);
    QCOMPARE(coordinate->otherAtom(acceptor), donor);
    // otherAtom returns null for an atom at neither end.
    QVERIFY(!coordinate->otherAtom(stranger));
    // A coordinate bond gives both electrons to its donor (atom1) and none to its acceptor
    // (atom2).
    QCOMPARE(coordinate->electronsFor(donor), 2);
    QCOMPARE(coordinate->electronsFor(acceptor), 0);

    plain->order = 3;
    QCOMPARE(plain->electronsFor(donor), 3);
    pair->order = 2;
    QCOMPARE(pair->electronsFor(donor), 2);
    // The subclasses are freed through the base pointer here; the sanitizer checks the match.
}

void TestRyChemicalAtom::setBondOrderKeepsSums_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("order");
    QTest::newRow("ordinary to double") << int(BondKindOrdinary) << 2;
    QTest::newRow("ordinary to triple") << int(BondKindOrdinary) << 3;
    QTest::newRow("ordinary to zero") << int(BondKindOrdinary) << 0;
    QTest::newRow("coordinate") << int(BondKindCoordinate) << 2;
    QTest::newRow("electron pair to single") << int(BondKindElectronPair) << 1;
}

void TestRyChemicalAtom::setBondOrderKeepsSums()
{
    QFETCH(int, kind);
    QFETCH(int, order);
    Graph g;
    RyChemicalAtom *a = g.atom(QStringLiteral("C"));
    RyChemicalAtom *b = g.atom(QStringLiteral("O"));
    // Each side gets an unrelated bond first, so the checked sums include bonds that setBondOrder
    // must leave alone.
    g.bond(a, g.atom(QStringLiteral("H")));
    g.pair(b);
    RyChemicalBond *changed = nullptr;
    if (kind == BondKindCoordinate)
        changed = g.bond<RyCoordinateBond>(a, b);
    else if (kind == BondKindElectronPair)
        changed = g.pair(b);
    else
        changed = g.bond(a, b);

    setBondOrder(changed, order);
    QCOMPARE(changed->order, order);
    // Recomputes the order sum and electron count from each atom's bondList and requires the
    // cached values to match.
    for (const RyChemicalAtom *atom : {a, b}) {
        int sum = 0;
        int electrons = 0;
        for (int i = 0; i < atom->bondCount; ++i) {
            sum += atom->bondList[size_t(i)]->order;
            electrons += atom->bondList[size_t(i)]->electronsFor(atom);
        }
        QCOMPARE(atom->bondOrderSum, sum);
        QCOMPARE(atom->bondElectrons, electrons);
    }
}

void TestRyChemicalAtom::scans()
{
    Graph g;
    RyChemicalAtom *c = g.atom(QStringLiteral("C"));
    RyChemicalAtom *o = g.atom(QStringLiteral("O"));
    RyChemicalAtom *n = g.atom(QStringLiteral("N"));
    RyChemicalAtom *bz1 = g.atom(QStringLiteral("Bz"));
    QVERIFY(!c->parentBond());
    // The order-2 benzene link is added first, so the scan below must pass over it to find the C=O
    // bond.
    RyChemicalBond *link = g.bond(c, bz1, 2);
    link->benzeneLink = true;
    RyChemicalBond *toO = g.bond(c, o, 2);
    RyChemicalBond *ring = g.bond(c, n, 1);
    ring->ringClosure = true;

    QCOMPARE(c->findMultipleBond(nullptr), toO);
    // With o excluded, no multiple bond remains except the benzene link, which is not returned.
    QVERIFY(!c->findMultipleBond(o));
    QCOMPARE(c->ringClosureBond(), ring);
    // o is atom2 of the bond, so registering with true made c its parent.
    QCOMPARE(o->parentBond(), toO);
    QCOMPARE(o->parent, c);

    // An electron pair leads back to its own atom and is never the parent bond.
    RyChemicalAtom *h = g.atom(QStringLiteral("H"));
    g.pair(h);
    QVERIFY(!h->parentBond());
}

void TestRyChemicalAtom::formalCharge_data()
{
    QTest::addColumn<QString>("symbol");
    // Bonds to the atom: "1", "2", "3" ordinary of that order to a fresh carbon, "d" donor end
    // of a coordinate bond, "a" acceptor end, "p" a lone pair, "m" a bond to a "*" marker.
    QTest::addColumn<QString>("bonds");
    QTest::addColumn<bool>("coordinateCharge");
    QTest::addColumn<int>("charge");
    QTest::newRow("Na alone") << "Na" << "" << true << 1;
    QTest::newRow("Mg alone") << "Mg" << "" << true << 2;
    QTest::newRow("Cl alone") << "Cl" << "" << true << -1;
    QTest::newRow("Ne") << "Ne" << "" << true << 0;
    QTest::newRow("C four singles") << "C" << "1111" << true << 0;
    QTest::newRow("N four singles") << "N" << "1111" << true << 1;
    // Lone pairs do not change the charge: O with one single bond is −1 with or without them.
    QTest::newRow("O one single") << "O" << "1" << true << -1;
    QTest::newRow("O one single and pairs") << "O" << "1ppp" << true << -1;
    QTest::newRow("H alone") << "H" << "" << true << 1;
    QTest::newRow("H bonded") << "H" << "1" << true << 0;
    QTest::newRow("Cl at 3") << "Cl" << "111" << true << 0;
    QTest::newRow("Bz whatever its bonds") << "Bz" << "1111" << true << 0;
    QTest::newRow("Ph too") << "Ph" << "" << true << 0;
    QTest::newRow("unknown is inert") << "Xx" << "11" << true << 0;
    QTest::newRow("donor N") << "N" << "111d" << false << 0;
    // The donor and acceptor charges appear only when ShowCoordinateBondCharge is on.
    QTest::newRow("donor N, charge shown") << "N" << "111d" << true << 1;
    QTest::newRow("acceptor B") << "B" << "111a" << false << 0;
    QTest::newRow("acceptor B, charge shown") << "B" << "111a" << true << -1;
    QTest::newRow("bonded ionic at an allowed charge") << "Fe" << "11" << true << 0;
    // Na with two single bonds gets a charge of 2, while Fe with two is 0.
    QTest::newRow("bonded ionic at another charge") << "Na" << "11" << true << 2;
    QTest::newRow("marker bond bonds an ionic atom") << "Na" << "m" << true << 0;
}

void TestRyChemicalAtom::formalCharge()
{
    QFETCH(QString, symbol);
    QFETCH(QString, bonds);
    QFETCH(bool, coordinateCharge);
    Graph g;
    RyChemicalAtom *atom = g.atom(symbol);
    for (QChar c : bonds) {
        switch (c.toLatin1()) {
        case 'd':
            g.bond<RyCoordinateBond>(atom, g.atom(QStringLiteral("B")));
            break;
        case 'a':
            g.bond<RyCoordinateBond>(g.atom(QStringLiteral("N")), atom);
            break;
        case 'p':
            g.pair(atom);
            break;
        case 'm':
            // The marker kind is set after addBond has already counted the bond as ordinary.
            g.bond(atom, g.atom(QStringLiteral("*")))->bondKind = BondKindMarker;
            break;
        default:
            // The digits 1 to 3 give the order of a bond to a new carbon.
            g.bond(atom, g.atom(QStringLiteral("C")), c.digitValue());
            break;
        }
    }
    MvOptions options;
    options.ShowCoordinateBondCharge = coordinateCharge;
    QTEST(atom->formalCharge(&options), "charge");
}

PM_TEST_GUILESS_MAIN(TestRyChemicalAtom)
#include "tst_rychemicalatom.moc"
