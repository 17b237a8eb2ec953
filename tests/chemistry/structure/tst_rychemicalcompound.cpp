/*
 * Tests RyChemicalCompound's tree operations: construction and clear, subtree text, path length
 * and weight, label hit tests, hydrogen and click counts, free-valence search, alternate cross
 * markers, and walks over a cyclic tree. Builder appends new atoms and bonds to the compound's own
 * atoms and bonds lists, which clear and the destructor then free. Builder calls addBond on both
 * ends of each bond, with false for the parent and true for the child. Ring closures and electron
 * pairs are added with ringClosure set, and a pair is added only to its owner's bonds.
 */
#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "testmain.h"

#include <QtTest>

#include <memory>

namespace {

// Builds a compound by hand: atoms and bonds go into the compound's owning lists.
struct Builder
{
    // Builder holds a reference only; the compound owns everything Builder creates.
    RyChemicalCompound &compound;

    RyChemicalAtom *atom(const QString &symbol, const QRect &label = QRect())
    {
        // The new atom's id is the list size, so ids run 0, 1, 2… in creation order, and the first
        // atom made becomes the root.
        auto *a = new RyChemicalAtom(symbol, compound.atoms.size());
        a->labelRect = label;
        compound.atoms.append(a);
        if (!compound.root)
            compound.root = a;
        return a;
    }

    // Attaches child to parent as a tree edge.
    RyChemicalBond *attach(RyChemicalAtom *parent, RyChemicalAtom *child, int order = 1)
    {
        auto *b = new RyChemicalBond;
        b->atom1 = parent;
        b->atom2 = child;
        b->order = order;
        compound.bonds.append(b);
        parent->addBond(b, false);
        child->addBond(b, true);
        return b;
    }

    RyChemicalBond *ring(RyChemicalAtom *a, RyChemicalAtom *b)
    {
        RyChemicalBond *bond = attach(a, b);
        // attach made b a child of a; clearing b's parent and setting ringClosure leave the bond
        // as a ring closure instead of a tree edge.
        b->parent = nullptr;
        bond->ringClosure = true;
        return bond;
    }

    // An electron pair has the owner at both ends and order 2, and only the owner records it.
    RyUnbondedElectrons *pair(RyChemicalAtom *owner)
    {
        auto *p = new RyUnbondedElectrons;
        p->atom1 = p->atom2 = owner;
        p->order = 2;
        p->ringClosure = true;
        compound.bonds.append(p);
        owner->addBond(p, false);
        return p;
    }
};

} // namespace

class TestRyChemicalCompound : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void clearDeletesEverything();
    void subtreeText();
    void pathLength();
    void subtreeWeight();
    void hitTest_data();
    void hitTest();
    void labelsOnLabels_data();
    void labelsOnLabels();
    void labelsOfTwoIons();
    void blankAtomHitsNothing();
    void countHydrogens();
    void countClicks();
    void freeAtoms();
    void markAlternate();
    void damagedTreeStopsWalks();
};

void TestRyChemicalCompound::construction()
{
    const RyChemicalCompound c;
    QVERIFY(!c.root && !c.attachAtom && !c.editData && !c.options);
    QCOMPARE(c.ringCount, 0);
    QVERIFY(c.atoms.isEmpty() && c.bonds.isEmpty() && c.workAtoms.isEmpty());
    QVERIFY(c.unbondedText.isEmpty());
    // Spot checks on the ring table: rings[19] has size 0 and rings[0] has no first atom.
    QCOMPARE(c.rings[19].size, 0);
    QVERIFY(!c.rings[0].first);
}

void TestRyChemicalCompound::clearDeletesEverything()
{
    // Allocated on the heap so that the delete at the end runs the destructor on a compound that
    // clear has already emptied.
    auto *c = new RyChemicalCompound;
    Builder b{*c};
    RyChemicalAtom *root = b.atom(QStringLiteral("C"));
    b.attach(root, b.atom(QStringLiteral("H")));
    b.pair(root);
    c->workAtoms.append(root);
    c->attachAtom = root;
    c->ringCount = 1;
    c->rings[0] = {3, root, root};
    c->segments.append(new CvSegment);
    c->clear();
    QVERIFY(!c->root && !c->attachAtom);
    QVERIFY(c->atoms.isEmpty() && c->bonds.isEmpty() && c->workAtoms.isEmpty());
    QCOMPARE(c->ringCount, 0);
    QVERIFY(!c->rings[0].first);
    // clear empties the atom and bond lists but keeps segments; the destructor frees that segment.
    QCOMPARE(c->segments.size(), 1);
    // The destructor frees the segment; the sanitizer checks that nothing is left or freed twice.
    delete c;
}

void TestRyChemicalCompound::subtreeText()
{
    RyChemicalCompound c;
    Builder b{c};
    RyChemicalAtom *carbon = b.atom(QStringLiteral("C"));
    RyChemicalAtom *oxygen = b.atom(QStringLiteral("O"));
    b.attach(carbon, oxygen);
    b.pair(carbon);
    b.attach(carbon, b.atom(QStringLiteral("H")));
    b.attach(oxygen, b.atom(QStringLiteral("N")));
    // The text is symbols in depth-first order: C, then O and its child N, then H. The electron
    // pair adds nothing, and a null start gives an empty string.
    QCOMPARE(c.subtreeText(carbon), QStringLiteral("CONH"));
    QCOMPARE(c.subtreeText(oxygen), QStringLiteral("ON"));
    QCOMPARE(c.subtreeText(nullptr), QString());

    RyChemicalCompound simple;
    Builder s{simple};
    RyChemicalAtom *root = s.atom(QStringLiteral("C"));
    s.attach(root, s.atom(QStringLiteral("O")));
    s.attach(root, s.atom(QStringLiteral("H")));
    QCOMPARE(simple.subtreeText(root), QStringLiteral("COH"));
}

void TestRyChemicalCompound::pathLength()
{
    RyChemicalCompound c;
    Builder b{c};
    RyChemicalAtom *a = b.atom(QStringLiteral("C"));
    RyChemicalAtom *child = b.atom(QStringLiteral("C"));
    RyChemicalAtom *grandchild = b.atom(QStringLiteral("O"));
    RyChemicalAtom *other = b.atom(QStringLiteral("H"));
    b.attach(a, child);
    b.attach(child, grandchild);
    b.attach(a, other);
    // A path is counted only downward along tree edges: the same atom, an atom up the tree, one in
    // another branch, or null all give -1.
    QCOMPARE(c.pathLength(a, a), -1);
    QCOMPARE(c.pathLength(a, child), 1);
    QCOMPARE(c.pathLength(a, grandchild), 2);
    QCOMPARE(c.pathLength(other, grandchild), -1);
    QCOMPARE(c.pathLength(grandchild, a), -1);
    QCOMPARE(c.pathLength(a, nullptr), -1);
}

void TestRyChemicalCompound::subtreeWeight()
{
    RyChemicalCompound c;
    Builder b{c};
    RyChemicalAtom *root = b.atom(QStringLiteral("C"));
    RyChemicalAtom *o = b.atom(QStringLiteral("O"));
    RyChemicalAtom *h = b.atom(QStringLiteral("H"));
    // A null atom weighs 0, and an atom with no bonds weighs 1.
    QCOMPARE(c.subtreeWeight(nullptr), 0);
    QCOMPARE(c.subtreeWeight(root), 1);
    b.attach(root, o, 2);
    b.attach(o, h);
    // H: 1 + 1; O: 1 + 2 + 1 + weight(H); C: 1 + 2 + weight(O).
    QCOMPARE(c.subtreeWeight(h), 2);
    QCOMPARE(c.subtreeWeight(o), 6);
    QCOMPARE(c.subtreeWeight(root), 9);

    // A child bond whose new atom is atom1 still weighs that child.
    RyChemicalAtom *n = b.atom(QStringLiteral("N"));
    auto *reversed = new RyChemicalBond;
    reversed->atom1 = n;
    reversed->atom2 = root;
    c.bonds.append(reversed);
    root->addBond(reversed, false);
    n->addBond(reversed, true);
    QCOMPARE(c.subtreeWeight(root), 9 + 1 + 2);
}

void TestRyChemicalCompound::hitTest_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("children");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("result");
    // The atom under test sits at (0, 0)-(9, 9) with id 1 under a root "C" elsewhere; its
    // children's labels lie at (20, 0)-(29, 9), the first of them a chain atom (three entries).
    QTest::newRow("one entry is terminal") << "O" << 0 << 0 << QPoint(5, 5) << -99;
    // (9, 9) is the last pixel of the 10 × 10 label, so it still counts as a hit.
    QTest::newRow("edge counts") << "O" << 0 << 0 << QPoint(9, 9) << -99;
    QTest::newRow("outside") << "O" << 0 << 0 << QPoint(10, 5) << -1;
    // Two pairs plus the parent bond give three entries, so the atom's id 1 is returned.
    QTest::newRow("three entries with pairs") << "O" << 2 << 0 << QPoint(5, 5) << 1;
    // Bz returns its id even with only one entry.
    QTest::newRow("Bz with one entry") << "Bz" << 0 << 0 << QPoint(0, 0) << 1;
    // With two entries the atom is not picked, and its only child's label at x 20 to 29 does not
    // hold the point.
    QTest::newRow("two entries fall through to the children")
        << "C" << 0 << 1 << QPoint(5, 5) << -1;
    QTest::newRow("a child is hit") << "C" << 0 << 1 << QPoint(25, 5) << 2;
    QTest::newRow("three entries at the atom win") << "C" << 0 << 2 << QPoint(5, 5) << 1;
}

void TestRyChemicalCompound::hitTest()
{
    QFETCH(QString, symbol);
    QFETCH(int, pairs);
    QFETCH(int, children);
    QFETCH(QPoint, point);
    RyChemicalCompound c;
    Builder b{c};
    RyChemicalAtom *root = b.atom(QStringLiteral("C"), QRect(-100, -100, 10, 10));
    RyChemicalAtom *atom = b.atom(symbol, QRect(0, 0, 10, 10));
    b.attach(root, atom);
    // Pairs are added after the parent bond, and each one adds an entry.
    for (int i = 0; i < pairs; ++i)
        b.pair(atom);
    for (int i = 0; i < children; ++i) {
        // Each child gets two hydrogens, so with its parent bond it has three entries and can be
        // picked, as the a-child-is-hit row shows with id 2.
        RyChemicalAtom *child = b.atom(QStringLiteral("C"), QRect(20, 0, 10, 10));
        b.attach(atom, child);
        b.attach(child, b.atom(QStringLiteral("H")));
        b.attach(child, b.atom(QStringLiteral("H")));
    }
    QTEST(c.hitTest(root, point.x(), point.y()), "result");
}

void TestRyChemicalCompound::labelsOnLabels_data()
{
    QTest::addColumn<QRect>("first");
    QTest::addColumn<int>("secondEntries");
    QTest::addColumn<QRect>("second");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("result");
    // Two children of a root elsewhere: the first (id 1, three entries) drawn before the second
    // (id 2).
    const QRect at(0, 0, 10, 10);
    // QRect's centre rounds down, so the middles are at x 4 and x 10. Point x 9 is 1 from the
    // second's middle and 5 from the first's, so the second (id 2) wins.
    QTest::newRow("nearer the second's middle") << at << 3 << QRect(6, 0, 10, 10) << QPoint(9, 5) << 2;
    QTest::newRow("nearer the first's middle") << at << 3 << QRect(6, 0, 10, 10) << QPoint(6, 5) << 1;
    QTest::newRow("one place: the label on top") << at << 3 << at << QPoint(5, 5) << 2;
    // When the atom on top is terminal, the click returns -99 instead of the first atom's id.
    QTest::newRow("a terminal atom on top") << at << 1 << at << QPoint(5, 5) << -99;
    // An atom on top with two entries cannot be picked, so the first atom under it, with id 1, is
    // returned.
    QTest::newRow("two entries on top let the click through") << at << 2 << at << QPoint(5, 5) << 1;
    QTest::newRow("only the second holds the point") << at << 3 << QRect(6, 0, 10, 10) << QPoint(15, 5) << 2;
}

// Where labels lie on each other, a click lands on the one whose middle is nearest, and of two in
// one place on the one drawn on top (the later in the walk): never on a label hidden under
// another.
void TestRyChemicalCompound::labelsOnLabels()
{
    QFETCH(QRect, first);
    QFETCH(int, secondEntries);
    QFETCH(QRect, second);
    QFETCH(QPoint, point);
    RyChemicalCompound c;
    Builder b{c};
    RyChemicalAtom *root = b.atom(QStringLiteral("C"), QRect(-100, -100, 10, 10));
    RyChemicalAtom *a = b.atom(QStringLiteral("O"), first);
    b.attach(root, a);
    b.pair(a);
    b.pair(a);
    RyChemicalAtom *other = b.atom(QStringLiteral("O"), second);
    b.attach(root, other);
    for (int i = 1; i < secondEntries; ++i)
        b.pair(other);
    QCOMPARE(other->bondCount, secondEntries);
    QTEST(c.hitTest(root, point.x(), point.y()), "result");
    // hitTestAt, which takes no start atom, must agree with hitTest from the root.
    QTEST(c.hitTestAt(point.x(), point.y()), "result");
}

// A salt's ions are drawn apart, but where labels of two ions meet the same rule holds.
void TestRyChemicalCompound::labelsOfTwoIons()
{
    RyChemicalCompound salt;
    // Each ion is its own compound holding a single Bz atom, which can be picked with one entry.
    // Their ids are set to 5 and 6.
    for (const QRect &label : {QRect(0, 0, 10, 10), QRect(6, 0, 10, 10)}) {
        auto ion = std::make_unique<RyChemicalCompound>();
        Builder b{*ion};
        RyChemicalAtom *atom = b.atom(QStringLiteral("Bz"), label);
        atom->atomId = int(salt.ions.size()) + 5;
        salt.ions.push_back(std::move(ion));
    }
    // x 9 is nearer the second ion's middle at 10, so 6 is returned; x 6 is nearer the first's
    // middle at 4, so 5 is returned; x 20 is outside both labels, so -1 is returned.
    QCOMPARE(salt.hitTestAt(9, 5), 6);
    QCOMPARE(salt.hitTestAt(6, 5), 5);
    QCOMPARE(salt.hitTestAt(20, 5), -1);
}

void TestRyChemicalCompound::blankAtomHitsNothing()
{
    RyChemicalCompound c;
    Builder b{c};
    // A symbol of only spaces is never hit, even inside its label, and a null start also gives -1.
    RyChemicalAtom *blank = b.atom(QStringLiteral("  "), QRect(0, 0, 10, 10));
    QCOMPARE(c.hitTest(blank, 5, 5), -1);
    QCOMPARE(c.hitTest(nullptr, 5, 5), -1);
}

void TestRyChemicalCompound::countHydrogens()
{
    RyChemicalCompound c;
    Builder b{c};
    RyChemicalAtom *carbon = b.atom(QStringLiteral("C"));
    RyChemicalAtom *oxygen = b.atom(QStringLiteral("O"));
    RyChemicalAtom *h1 = b.atom(QStringLiteral("H"));
    b.attach(carbon, h1);
    b.attach(carbon, oxygen);
    b.attach(carbon, b.atom(QStringLiteral("H")));
    b.attach(oxygen, b.atom(QStringLiteral("H")));
    // An "H" root counts for its child.
    RyChemicalAtom *n = b.atom(QStringLiteral("N"));
    b.attach(h1, n);
    // The preset 42 shows that the walk leaves the hydrogen atom's own count alone.
    h1->hydrogenCount = 42;
    c.countHydrogens(carbon);
    QCOMPARE(carbon->hydrogenCount, 2);
    QCOMPARE(oxygen->hydrogenCount, 1);
    QCOMPARE(h1->hydrogenCount, 42);
    // Walked from carbon, n gets 0; started at n, its H parent counts for it, giving 1.
    QCOMPARE(n->hydrogenCount, 0);
    c.countHydrogens(n);
    QCOMPARE(n->hydrogenCount, 1);
}

void TestRyChemicalCompound::countClicks()
{
    RyChemicalStructureData data;
    data.clicks[0] = {0, 0, 1};
    data.clicks[1] = {0, 0, 1};
    data.clicks[2] = {0, 1, 1};
    data.clicks[3] = {0, 0, 0};
    data.clicks[4] = {1, 0, 1};
    data.clicks[5] = {1, 0, 1};
    // Only the first five records count; the sixth slot is filled but ignored.
    data.clickCount = 5;

    RyChemicalCompound first;
    RyChemicalCompound second;
    second.index = 1;
    for (RyChemicalCompound *c : {&first, &second}) {
        Builder b{*c};
        RyChemicalAtom *root = b.atom(QStringLiteral("C"));
        b.attach(root, b.atom(QStringLiteral("O")));
        c->editData = &data;
        c->countClicks(root);
    }
    QCOMPARE(first.atoms[0]->clickCount, 1);
    QCOMPARE(first.atoms[0]->shiftClickCount, 0);
    QCOMPARE(second.atoms[0]->clickCount, 2);
    QCOMPARE(second.atoms[0]->shiftClickCount, 1);
    // Only the counted records: the sixth slot is past clickCount.
    QCOMPARE(second.atoms[1]->clickCount, 1);

    // With no editData, countClicks sets the counts back to 0 instead of keeping the old ones.
    second.editData = nullptr;
    second.countClicks(second.root);
    QCOMPARE(second.atoms[0]->clickCount, 0);
}

void TestRyChemicalCompound::freeAtoms()
{
    RyChemicalCompound c;
    // An empty compound has no free atom, and the search returns null.
    QVERIFY(!c.findFreeAtom());
    Builder b{c};
    RyChemicalAtom *carbon = b.atom(QStringLiteral("C"));
    RyChemicalAtom *oxygen = b.atom(QStringLiteral("O"));
    b.attach(carbon, oxygen, 2);
    b.attach(carbon, b.atom(QStringLiteral("H")));
    RyChemicalAtom *n = b.atom(QStringLiteral("N"));
    b.attach(carbon, n);
    // C has 4, O has 2, H has 1: N (1 of 3) is the first with room.
    QCOMPARE(c.findFreeAtom(), n);
    b.attach(n, b.atom(QStringLiteral("H")));
    b.attach(n, b.atom(QStringLiteral("H")));
    // Once N carries two more hydrogens, no atom has room left.
    QVERIFY(!c.findFreeAtom());

    RyChemicalAtom *s = b.atom(QStringLiteral("S"));
    b.attach(oxygen, s);
    // The visited flags are reset before the next search, as in markAlternate.
    c.clearVisited();
    // From O: C is full, S (1 of 2) has room.
    QCOMPARE(c.findNextFreeAtom(oxygen), s);
}

void TestRyChemicalCompound::markAlternate()
{
    RyChemicalCompound c;
    Builder b{c};
    RyChemicalAtom *a = b.atom(QStringLiteral("C"));
    RyChemicalAtom *x = b.atom(QStringLiteral("C"));
    RyChemicalAtom *y = b.atom(QStringLiteral("O"));
    b.attach(a, x);
    b.attach(x, y);
    b.pair(y);
    MvOptions options;
    options.ShowAllElectrons = true;
    c.clearVisited();
    // With ShowAllElectrons, levels alternate from the root: a stays false, its child x becomes
    // true, and grandchild y false; every atom is marked visited.
    c.markAlternate(a, &options);
    QVERIFY(!a->crossMarker);
    QVERIFY(x->crossMarker);
    QVERIFY(!y->crossMarker);
    QVERIFY(a->visited && x->visited && y->visited);

    options.ShowAllElectrons = false;
    c.clearVisited();
    x->crossMarker = false;
    // With ShowAllElectrons off, x is not set again after being cleared by hand.
    c.markAlternate(a, &options);
    QVERIFY(!x->crossMarker);
}

void TestRyChemicalCompound::damagedTreeStopsWalks()
{
    // A cycle of tree edges cannot come from the builder; the walks still end.
    RyChemicalCompound c;
    Builder b{c};
    RyChemicalAtom *a = b.atom(QStringLiteral("C"));
    RyChemicalAtom *x = b.atom(QStringLiteral("C"));
    RyChemicalAtom *y = b.atom(QStringLiteral("C"));
    b.attach(a, x);
    b.attach(x, y);
    // y to a closes a cycle of tree edges, and clearing a's parent leaves a as the start. Each
    // walk below must still stop, and subtreeText repeats atoms before it does.
    b.attach(y, a);
    a->parent = nullptr;
    QVERIFY(c.subtreeText(a).size() > 3);
    QVERIFY(c.subtreeWeight(a) > 0);
    QCOMPARE(c.hitTest(a, 5, 5), -1);
    c.countHydrogens(a);
    QCOMPARE(c.pathLength(x, a), -1);
}

PM_TEST_GUILESS_MAIN(TestRyChemicalCompound)
#include "tst_rychemicalcompound.moc"
