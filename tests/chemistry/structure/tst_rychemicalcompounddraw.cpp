#include "cvnumbers.h"
#include "drawnbrackets.h"
#include "mvoptions.h"
#include "paintrecorder.h"
#include "ryatomlabel.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "testmain.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

namespace {

// A compound put together by hand, as the builder would leave it.
class Compound
{
public:
    Compound()
    {
        compound.editData = &editData;
        compound.options = &options;
        options.ShowChargeOption = 0;
    }

    RyChemicalAtom *atom(const QString &symbol)
    {
        auto *a = new RyChemicalAtom(symbol, int(compound.atoms.size()));
        compound.atoms.append(a);
        if (!compound.root)
            compound.root = a;
        return a;
    }

    // A tree bond from parent to child along (x, y), y upwards.
    RyChemicalBond *bond(RyChemicalAtom *from, RyChemicalAtom *to, double x, double y,
                         RyChemicalBond *made = nullptr)
    {
        RyChemicalBond *b = made ? made : new RyChemicalBond;
        b->atom1 = from;
        b->atom2 = to;
        b->direction = RyVector3(x, y, 0);
        compound.bonds.append(b);
        to->addBond(b, true);
        from->addBond(b, false);
        return b;
    }

    RyChemicalBond *ringBond(RyChemicalAtom *from, RyChemicalAtom *to, double x, double y)
    {
        auto *b = new RyChemicalBond;
        b->atom1 = from;
        b->atom2 = to;
        b->direction = RyVector3(x, y, 0);
        b->ringClosure = true;
        compound.bonds.append(b);
        from->addBond(b, false);
        to->addBond(b, false);
        return b;
    }

    void pair(RyChemicalAtom *owner, double x, double y)
    {
        auto *b = new RyUnbondedElectrons;
        b->atom1 = owner;
        b->atom2 = owner;
        b->order = 2;
        b->ringClosure = true;
        b->direction = RyVector3(x, y, 0);
        compound.bonds.append(b);
        owner->addBond(b, false);
    }

    QSize draw(PaintRecorder &device, int x = 300, int y = 200)
    {
        QPainter painter(&device);
        return compound.draw(&painter, x, y, &options, true);
    }

    int radius(RyChemicalAtom *atom)
    {
        PaintRecorder device;
        QPainter painter(&device);
        return labelRadius(atom, &painter, nullptr, nullptr, nullptr, &options);
    }

    RyChemicalStructureData editData;
    MvOptions options;
    RyChemicalCompound compound;
};

QRect unitedLabels(const RyChemicalCompound &compound)
{
    QRect r;
    for (const RyChemicalAtom *atom : compound.atoms)
        r = r.united(atom->labelRect);
    return r;
}

} // namespace

class TestRyChemicalCompoundDraw : public QObject
{
    Q_OBJECT

private slots:
    void placedByItsMeasure();
    void bondLengths_data();
    void bondLengths();
    void hiddenHydrogens();
    void charge_data();
    void charge();
    void coefficient_data();
    void coefficient();
    void extraText();
    void unbondedText();
    void noRootDrawsNothing();
    void ringBondDrawnOnce();
    void linkedRings();
    void deepChain();
};

// The measuring pass finds the offsets; the drawing lands with its left edge on x and its
// vertical centre on y, and returns the size of what it drew.
void TestRyChemicalCompoundDraw::placedByItsMeasure()
{
    Compound c;
    RyChemicalAtom *carbon = c.atom(QStringLiteral("C"));
    RyChemicalAtom *oxygen = c.atom(QStringLiteral("O"));
    c.bond(carbon, oxygen, 1, 0);

    PaintRecorder device;
    const QSize size = c.draw(device, 300, 200);
    const QRect drawn = unitedLabels(c.compound);
    QCOMPARE(size, drawn.size());
    QCOMPARE(drawn.left(), 300);
    QCOMPARE(drawn.center().y(), 200);
    // Measured from (-20000, 20000): the carbon's label reaches one radius to the left, and the
    // centre of a rectangle of even height lies half a unit up.
    QCOMPARE(c.compound.offsetX, c.radius(carbon));
    QCOMPARE(c.compound.offsetY, -1);
    QCOMPARE(device.lines().size(), 1);
    QCOMPARE(device.textsOf(QStringLiteral("C")).size(), 1);
    QCOMPARE(device.textsOf(QStringLiteral("O")).size(), 1);
}

void TestRyChemicalCompoundDraw::bondLengths_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("structural");

    QTest::newRow("C-O: both can be central or limited") << "C" << "O" << true;
    QTest::newRow("C-H: a terminal atom") << "C" << "H" << false;
    QTest::newRow("H-Cl") << "H" << "Cl" << false;
}

// StructuralBondLen between two atoms of centre kind other than 0, NonStructBondLen otherwise;
// the child sits r1 + length + r2 from its parent.
void TestRyChemicalCompoundDraw::bondLengths()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, structural);

    Compound c;
    c.options.StructuralBondLen = 40;
    c.options.NonStructBondLen = 12;
    RyChemicalAtom *a = c.atom(first);
    RyChemicalAtom *b = c.atom(second);
    c.bond(a, b, 1, 0);
    QCOMPARE(a->centreKind != RyCentreKind::Terminal && b->centreKind != RyCentreKind::Terminal,
             structural);
    PaintRecorder device;
    c.draw(device);
    const int length = structural ? 40 : 12;
    QCOMPARE(b->labelRect.center().x() - a->labelRect.center().x(),
             c.radius(a) + length + c.radius(b));
    QCOMPARE(device.lines().size(), 1);
    QCOMPARE(device.lines().first().length(), double(length));
}

// With hydrogens written into their atom's label no H is drawn on its own.
void TestRyChemicalCompoundDraw::hiddenHydrogens()
{
    Compound c;
    c.options.HideHydrogenBond = true;
    RyChemicalAtom *carbon = c.atom(QStringLiteral("C"));
    for (int i = 0; i < 3; ++i)
        c.bond(carbon, c.atom(QStringLiteral("H")), i == 0 ? 0 : (i == 1 ? -1 : 1), i == 0 ? 1 : 0);
    RyChemicalAtom *oxygen = c.atom(QStringLiteral("O"));
    c.bond(carbon, oxygen, 0, -1);

    PaintRecorder device;
    c.draw(device);
    QCOMPARE(carbon->hydrogenCount, 3);
    QCOMPARE(device.textsOf(QStringLiteral("CH")).size(), 1);
    QCOMPARE(device.textsOf(QStringLiteral("3")).size(), 1);
    QCOMPARE(device.textsOf(QStringLiteral("H")).size(), 0);
    QCOMPARE(device.lines().size(), 1);
}

void TestRyChemicalCompoundDraw::charge_data()
{
    QTest::addColumn<int>("atoms");
    QTest::addColumn<QString>("chargeText");
    QTest::addColumn<int>("chargeOption");
    QTest::addColumn<int>("charge");
    QTest::addColumn<QString>("drawn");

    // A typed minus is drawn as the en dash, as a computed one is.
    const QString enDash(QChar(0x2013));
    QTest::newRow("typed charge of an ion: brackets") << 2 << "2-" << 1 << -2 << "2" + enDash;
    QTest::newRow("typed charge, charges off: still shown") << 2 << "2-" << 0 << -2 << "2" + enDash;
    QTest::newRow("one atom: no brackets, no gap") << 1 << "+" << 0 << 1 << "+";
    QTest::newRow("one atom, typed minus") << 1 << "-" << 0 << -1 << enDash;
    QTest::newRow("overall charge -1") << 2 << "" << 2 << -1 << enDash;
    QTest::newRow("overall charge 3") << 2 << "" << 2 << 3 << "3+";
    QTest::newRow("overall charge -2") << 2 << "" << 2 << -2 << "2" + enDash;
    QTest::newRow("neutral: nothing") << 2 << "" << 2 << 0 << "";
    QTest::newRow("charges on the atoms: no overall charge") << 2 << "" << 1 << -1 << "";
}

// Above the top right corner, after brackets around an ion of several atoms. A typed charge takes
// the room of its typed text, as the chemistry text sets a charge, whatever is drawn for it.
void TestRyChemicalCompoundDraw::charge()
{
    QFETCH(int, atoms);
    QFETCH(QString, chargeText);
    QFETCH(int, chargeOption);
    QFETCH(int, charge);
    QFETCH(QString, drawn);

    Compound c;
    c.options.ShowChargeOption = chargeOption;
    RyChemicalAtom *first = c.atom(QStringLiteral("Xx"));
    if (atoms > 1)
        c.bond(first, c.atom(QStringLiteral("Xx")), 1, 0);
    c.compound.chargeText = chargeText;
    c.compound.charge = charge;

    PaintRecorder device;
    const QSize size = c.draw(device);
    const QRect labels = unitedLabels(c.compound);
    if (drawn.isEmpty()) {
        QCOMPARE(size, labels.size());
        QVERIFY(drawnBrackets(device, 5).isEmpty());
        return;
    }
    const QList<PaintRecorder::Text> texts = device.textsOf(drawn);
    QCOMPARE(texts.size(), 1);
    QFont small = c.options.Font;
    small.setPointSizeF(small.pointSizeF() * c.options.cvOptions.TextSub);
    QCOMPARE(texts.first().font.pointSizeF(), small.pointSizeF());
    QVERIFY(device.textsOf(QStringLiteral("-")).isEmpty());
    QVERIFY(device.textsOf(QStringLiteral("2-")).isEmpty());
    const int textWidth =
        QFontMetrics(small, &device).horizontalAdvance(chargeText.isEmpty() ? drawn : chargeText);
    if (atoms == 1) {
        QVERIFY(drawnBrackets(device, 5).isEmpty());
        QCOMPARE(texts.first().at, QPointF(labels.right(), labels.top()));
        QCOMPARE(size.width(), labels.width() + textWidth + 5);
        return;
    }
    const QList<QLineF> left = drawnBrackets(device, 5);
    const QList<QLineF> right = drawnBrackets(device, -5);
    QCOMPARE(left.size(), 1);
    QCOMPARE(right.size(), 1);
    QCOMPARE(left.first(), QLineF(labels.left() - 10, labels.top(), labels.left() - 10, labels.bottom()));
    QCOMPARE(right.first(), QLineF(labels.right() + 10, labels.top(), labels.right() + 10, labels.bottom()));
    QCOMPARE(texts.first().at, right.first().p1() + QPointF(10, 0));
    QCOMPARE(size.width(), labels.width() + 20 + 10 + textWidth + 5);
}

void TestRyChemicalCompoundDraw::coefficient_data()
{
    QTest::addColumn<int>("atoms");
    QTest::addColumn<double>("pointSize");

    QTest::newRow("several atoms: TextFrontNum times the font") << 2 << 28.0;
    QTest::newRow("one atom: the font itself") << 1 << 14.0;
}

// The coefficient stands before the structure, centred on it, and the whole lands with its left
// edge on x.
void TestRyChemicalCompoundDraw::coefficient()
{
    QFETCH(int, atoms);
    QFETCH(double, pointSize);

    Compound c;
    c.options.Font = QFont(QStringLiteral("Arial"), 14);
    c.options.TextFrontNum = 2;
    RyChemicalAtom *first = c.atom(QStringLiteral("Xx"));
    if (atoms > 1)
        c.bond(first, c.atom(QStringLiteral("Xx")), 1, 0);
    c.compound.coefficientText = QStringLiteral("2");

    PaintRecorder device;
    const QSize size = c.draw(device, 300, 200);
    const QList<PaintRecorder::Text> texts = device.textsOf(QStringLiteral("2"));
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first().font.pointSizeF(), pointSize);
    QFont font = c.options.Font;
    font.setPointSizeF(pointSize);
    const QSize s = QFontMetrics(font, &device).size(0, QStringLiteral("2"));
    const QRect labels = unitedLabels(c.compound);
    QCOMPARE(labels.left(), 300 + s.width());
    QVERIFY(qAbs(texts.first().at.x() - 300) < 1);
    QCOMPARE(size.width(), labels.width() + s.width());
    QCOMPARE(size.height(), std::max(labels.height(), s.height()));
}

// A phase label at the bottom right, in the small font.
void TestRyChemicalCompoundDraw::extraText()
{
    Compound c;
    c.atom(QStringLiteral("Xx"));
    c.compound.extraText = QStringLiteral("(aq)");
    PaintRecorder device;
    const QSize size = c.draw(device);
    const QRect label = unitedLabels(c.compound);
    const QList<PaintRecorder::Text> texts = device.textsOf(QStringLiteral("(aq)"));
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first().at, QPointF(label.right(), label.bottom()));
    QCOMPARE(texts.first().font.pointSizeF(), c.options.Font.pointSizeF() * 0.5);
    const int width = QFontMetrics(texts.first().font, &device).horizontalAdvance(QStringLiteral("(aq)"));
    QCOMPARE(size.width(), label.width() + width);
}

// Atoms that could not be bonded follow as chemistry text, 50 units on.
void TestRyChemicalCompoundDraw::unbondedText()
{
    Compound c;
    c.atom(QStringLiteral("Na"));
    c.compound.unbondedText = QStringLiteral("Cl");
    PaintRecorder device;
    const QSize size = c.draw(device);
    const QRect label = unitedLabels(c.compound);
    QVERIFY(device.texts().size() >= 2);
    const PaintRecorder::Text after = device.texts().at(1);
    QVERIFY(after.text.startsWith(QLatin1Char('C')));
    QCOMPARE(after.at.x(), double(label.right()));
    QVERIFY(size.width() > label.width() + 50);
}

// No root (nothing was built): not even the charge or the extra text is drawn.
void TestRyChemicalCompoundDraw::noRootDrawsNothing()
{
    Compound c;
    c.compound.chargeText = QStringLiteral("2-");
    c.compound.extraText = QStringLiteral("(s)");
    PaintRecorder device;
    QCOMPARE(c.draw(device), QSize());
    QPainter painter(&device);
    QCOMPARE(c.compound.measure(&painter, &c.options, true), QRect());
    painter.end();
    QVERIFY(device.texts().isEmpty());
    QVERIFY(device.lines().isEmpty());
}

// A ring bond is drawn from its first end only; the last atom still draws its own electron pair.
void TestRyChemicalCompoundDraw::ringBondDrawnOnce()
{
    Compound c;
    c.options.ShowUnbondedPairs = true;
    RyChemicalAtom *a = c.atom(QStringLiteral("C"));
    RyChemicalAtom *b = c.atom(QStringLiteral("C"));
    RyChemicalAtom *o = c.atom(QStringLiteral("O"));
    c.bond(a, b, 1, 0);
    c.bond(b, o, -0.5, -0.866);
    c.ringBond(a, o, 0.5, -0.866);
    c.pair(o, 0, -1);
    c.compound.ringCount = 1;
    c.compound.rings[0] = RyRingRecord{2, a, o};

    PaintRecorder device;
    c.draw(device);
    QCOMPARE(device.lines().size(), 3);
    QCOMPARE(device.ellipses().size(), 2);
}

// Two linked rings sit 0.866 x (r1 + r2) apart along the link turned by 30 degrees.
void TestRyChemicalCompoundDraw::linkedRings()
{
    Compound c;
    RyChemicalAtom *first = c.atom(QStringLiteral("Bz"));
    RyChemicalAtom *second = c.atom(QStringLiteral("Bz"));
    RyChemicalBond *link = c.bond(first, second, 1, 0);
    link->order = 2;
    link->benzeneLink = true;
    PaintRecorder device;
    c.draw(device);
    QCOMPARE(device.polygonShapes().size(), 2);
    QCOMPARE(device.lines().size(), 6);
    // 2 x 50 x 0.866025403 along (0.866..., 0.4999...), truncated.
    QCOMPARE(second->labelRect.center() - first->labelRect.center(), QPoint(74, -43));
}

// A long chain is drawn atom after atom: the walk goes as deep as the tree.
void TestRyChemicalCompoundDraw::deepChain()
{
    Compound c;
    c.options.StructuralBondLen = 5;
    RyChemicalAtom *previous = c.atom(QStringLiteral("C"));
    for (int i = 1; i < 500; ++i) {
        RyChemicalAtom *next = c.atom(QStringLiteral("C"));
        c.bond(previous, next, 1, 0);
        previous = next;
    }
    PaintRecorder device;
    const QSize size = c.draw(device, 0, 0);
    QCOMPARE(device.textsOf(QStringLiteral("C")).size(), 500);
    QCOMPARE(device.lines().size(), 499);
    QVERIFY(size.width() > 499 * 5);
}

PM_TEST_MAIN(TestRyChemicalCompoundDraw)
#include "tst_rychemicalcompounddraw.moc"
