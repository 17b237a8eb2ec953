/*
 * Tests drawAtomLabel, labelRadius and rotatePointAbout by painting into a PaintRecorder and
 * checking what was recorded: text items with their fonts, positions and colours, hexagon
 * polygons, lines and ellipses. Centre builds an atom with real bonded neighbours so that
 * formalCharge has bonds to work from. drawnTexts flattens the recorded texts into strings. Each
 * test sets up an MvOptions, paints the label centred at (200, 200), ends the painter, and then
 * inspects the device together with the atom's labelRect or the bounds written back by
 * drawAtomLabel.
 */
#include "mvoptions.h"
#include "paintrecorder.h"
#include "ryatomlabel.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalstructuredata.h"
#include "testmain.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// An atom with real neighbours, so that its formal charge comes from its bonds.
class Centre
{
public:
    // The centre always has atom id 0.
    explicit Centre(const QString &symbol) : atom(symbol, 0) {}

    void bondTo(const QString &symbol)
    {
        // Neighbour ids count up from 1, so none of them shares the centre's id 0.
        neighbours.push_back(std::make_unique<RyChemicalAtom>(symbol, int(neighbours.size()) + 1));
        bonds.push_back(std::make_unique<RyChemicalBond>());
        RyChemicalBond *bond = bonds.back().get();
        // Both ends are set before either atom registers the bond; the neighbour (atom2) registers
        // with true and the centre with false, the same split Graph::bond uses in the atom tests.
        bond->atom1 = &atom;
        bond->atom2 = neighbours.back().get();
        bond->atom2->addBond(bond, true);
        atom.addBond(bond, false);
    }

    // Declared before the vectors, so it is destroyed after the bonds that point at it.
    RyChemicalAtom atom;
    // Held through unique_ptr so that the raw pointers stored in each bond stay valid when the
    // vectors grow.
    std::vector<std::unique_ptr<RyChemicalAtom>> neighbours;
    std::vector<std::unique_ptr<RyChemicalBond>> bonds;
};

// Returns the strings in the order they were painted, which is what the expected lists in the
// tests rely on.
QStringList drawnTexts(const PaintRecorder &device)
{
    QStringList texts;
    for (const PaintRecorder::Text &text : device.texts())
        texts << text.text;
    return texts;
}

} // namespace

class TestRyAtomLabel : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void hydrogenCountIsASubscript();
    void chargeAtTheTopRight();
    void chargeInAFreePlace_data();
    void chargeInAFreePlace();
    void waterReadsH2O();
    void waterBaselineFollowsTheFont();
    void radius();
    void rings_data();
    void rings();
    void ringTurnsWithItsCompound();
    void selection_data();
    void selection();
    void markerDrawsNothing();
    void rotatePoint();
};

void TestRyAtomLabel::texts_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QStringList>("neighbours");
    QTest::addColumn<int>("hydrogenCount");
    // ShowChargeOption as used in these rows: 0 hides charges, 1 draws the atom's own charge, 2
    // draws none on the atom.
    QTest::addColumn<int>("chargeOption");
    QTest::addColumn<QStringList>("texts");

    // A negative sign is drawn as U+2013, not as an ASCII hyphen.
    const QString enDash(QChar(0x2013));
    // The hydrogens are folded into the main text "CH", and the count is a separate, second item.
    QTest::newRow("CH3, charges off") << "C" << QStringList() << 3 << 0 << QStringList{"CH", "3"};
    QTest::newRow("O with one bond: charge -1 at the top right")
        << "O" << QStringList{"C"} << 0 << 1 << QStringList{"O", enDash};
    QTest::newRow("NH4+: count and charge")
        << "N" << QStringList{"H", "H", "H", "H"} << 4 << 1 << QStringList{"NH", "4", "+"};
    QTest::newRow("neutral CH3 with charges on: nothing at the top right")
        << "C" << QStringList{"H", "H", "H", "C"} << 3 << 1 << QStringList{"CH", "3"};
    QTest::newRow("one hydrogen has no count") << "O" << QStringList{"H", "C"} << 1 << 1
                                               << QStringList{"OH"};
    QTest::newRow("charges shown as the compound's: none on the atom")
        << "O" << QStringList{"C"} << 0 << 2 << QStringList{"O"};
    QTest::newRow("unbonded sodium +1") << "Na" << QStringList() << 0 << 1 << QStringList{"Na", "+"};
    QTest::newRow("unbonded magnesium 2+")
        << "Mg" << QStringList() << 0 << 1 << QStringList{"Mg", "2+"};
    // Unbonded O has a charge of −2; the magnitude comes before the sign, making a single "2–"
    // item.
    QTest::newRow("O with no bond: 2 and the en dash")
        << "O" << QStringList() << 0 << 1 << QStringList{"O", "2" + enDash};
}

void TestRyAtomLabel::texts()
{
    QFETCH(QString, symbol);
    QFETCH(QStringList, neighbours);
    QFETCH(int, hydrogenCount);
    QFETCH(int, chargeOption);
    QFETCH(QStringList, texts);

    Centre centre(symbol);
    for (const QString &neighbour : neighbours)
        centre.bondTo(neighbour);
    // The drawn hydrogen count comes from this field, while the charge still comes from the bonds
    // built above.
    centre.atom.hydrogenCount = hydrogenCount;
    MvOptions options;
    options.ShowChargeOption = chargeOption;

    PaintRecorder device;
    QPainter painter(&device);
    QRect bounds;
    // Null edit data and compound 0; bounds receives the label rectangle, and the test expects it
    // to equal labelRect.
    drawAtomLabel(&centre.atom, &painter, 200, 200, &bounds, 0, nullptr, &options);
    painter.end();
    QCOMPARE(drawnTexts(device), texts);
    QCOMPARE(bounds, centre.atom.labelRect);
    QVERIFY(!bounds.isEmpty());
}

// "CH" with a smaller "3" right of it and lower.
void TestRyAtomLabel::hydrogenCountIsASubscript()
{
    RyChemicalAtom atom(QStringLiteral("C"), 0);
    atom.hydrogenCount = 3;
    MvOptions options;
    options.ShowChargeOption = 0;
    PaintRecorder device;
    QPainter painter(&device);
    drawAtomLabel(&atom, &painter, 200, 200, nullptr, 0, nullptr, &options);
    painter.end();

    QCOMPARE(drawnTexts(device), (QStringList{"CH", "3"}));
    const PaintRecorder::Text main = device.texts().at(0);
    const PaintRecorder::Text count = device.texts().at(1);
    QVERIFY(count.font.pointSizeF() < main.font.pointSizeF());
    QCOMPARE(main.font.pointSizeF(), options.Font.pointSizeF());
    // Width of "CH" in the recorded main font; the −1 below allows for rounding between the
    // metrics and the drawing position.
    const int mainWidth = QFontMetrics(main.font, &device).horizontalAdvance(QStringLiteral("CH"));
    QVERIFY2(count.at.x() >= main.at.x() + mainWidth - 1,
             qPrintable(QStringLiteral("%1 %2 %3").arg(count.at.x()).arg(main.at.x()).arg(mainWidth)));
    // Screen y grows downwards, so a larger y means the count sits lower than the main text.
    QVERIFY(count.at.y() > main.at.y());
}

// NH4+: the radius is measured with "+" as the small text, which stands above the main text at
// the right edge of the label's square.
void TestRyAtomLabel::chargeAtTheTopRight()
{
    Centre centre(QStringLiteral("N"));
    for (int i = 0; i < 4; ++i)
        centre.bondTo(QStringLiteral("H"));
    centre.atom.hydrogenCount = 4;
    MvOptions options;
    options.ShowChargeOption = 1;
    PaintRecorder device;
    QPainter painter(&device);
    drawAtomLabel(&centre.atom, &painter, 200, 200, nullptr, 0, nullptr, &options);
    painter.end();

    const QList<PaintRecorder::Text> plus = device.textsOf(QStringLiteral("+"));
    const QList<PaintRecorder::Text> main = device.textsOf(QStringLiteral("NH"));
    QCOMPARE(plus.size(), 1);
    QCOMPARE(main.size(), 1);
    QVERIFY(plus.first().at.x() > main.first().at.x());
    QVERIFY(plus.first().at.y() < main.first().at.y());
    const QRect label = centre.atom.labelRect;
    // Both the x and y checks place the "+" in the upper right quarter of the label's square.
    QVERIFY(plus.first().at.x() >= label.center().x());
    QVERIFY(plus.first().at.y() <= label.center().y());
}

void TestRyAtomLabel::chargeInAFreePlace_data()
{
    QTest::addColumn<QList<QPointF>>("bonds"); // directions, y upwards
    // The side is given as signs: −1, 0 or +1 on each axis.
    QTest::addColumn<QPoint>("side");          // where the charge stands, y downwards

    // Component of a unit diagonal, 1/√2, so every entry below is a unit direction.
    const double d = 0.707106781;
    QTest::newRow("bonds along the axes: top right")
        << QList<QPointF>{{1, 0}, {0, 1}, {-1, 0}, {0, -1}} << QPoint(1, -1);
    QTest::newRow("a bond to the top right: top left")
        << QList<QPointF>{{d, d}, {1, 0}, {-1, 0}, {0, -1}} << QPoint(-1, -1);
    QTest::newRow("top corners taken: bottom right")
        << QList<QPointF>{{d, d}, {-d, d}, {-1, 0}, {0, -1}} << QPoint(1, 1);
    QTest::newRow("every corner taken: right of the label")
        << QList<QPointF>{{d, d}, {-d, d}, {-d, -d}, {d, -d}} << QPoint(1, 0);
}

// The charge goes to the top right corner unless a bond line leaves the atom there; then to the
// first free place.
void TestRyAtomLabel::chargeInAFreePlace()
{
    QFETCH(QList<QPointF>, bonds);
    QFETCH(QPoint, side);

    Centre centre(QStringLiteral("N"));
    for (int i = 0; i < bonds.size(); ++i) {
        centre.bondTo(QStringLiteral("H"));
        // Directions are stored with y upwards and z 0; only these directions steer the placement
        // of the charge.
        centre.bonds.back()->direction = RyVector3(bonds.at(i).x(), bonds.at(i).y(), 0);
    }
    MvOptions options;
    options.ShowChargeOption = 1;
    PaintRecorder device;
    QPainter painter(&device);
    drawAtomLabel(&centre.atom, &painter, 200, 200, nullptr, 0, nullptr, &options);
    painter.end();

    const QList<PaintRecorder::Text> plus = device.textsOf(QStringLiteral("+"));
    QCOMPARE(plus.size(), 1);
    // Translating the tight bounding box by the drawing position gives the ink of the "+" in
    // device coordinates.
    const QRectF ink = QFontMetricsF(plus.first().font, &device)
                           .tightBoundingRect(QStringLiteral("+"))
                           .translated(plus.first().at);
    const QPointF offset = ink.center() - QPointF(200, 200);
    // Offsets within 3 pixels count as 0. For example, the "every corner taken" row needs the ink
    // centre within 3 pixels of y = 200 to give side (1, 0).
    const auto sign = [](double v) { return std::abs(v) < 3 ? 0 : v < 0 ? -1 : 1; };
    QCOMPARE(QPoint(sign(offset.x()), sign(offset.y())), side);
    // Clear of every bond line.
    const int r = centre.atom.labelRect.width() / 2;
    for (const QPointF &u : bonds) {
        const QLineF line(QPointF(200, 200) + r * QPointF(u.x(), -u.y()),
                          QPointF(200, 200) + (r + 30) * QPointF(u.x(), -u.y()));
        // Samples 101 points along each line; none may fall inside the ink rectangle of the "+".
        for (double t = 0; t <= 1; t += 0.01)
            QVERIFY(!ink.contains(line.pointAt(t)));
    }
}

void TestRyAtomLabel::waterReadsH2O()
{
    Centre centre(QStringLiteral("O"));
    centre.bondTo(QStringLiteral("H"));
    centre.bondTo(QStringLiteral("H"));
    centre.atom.hydrogenCount = 2;
    MvOptions options;
    PaintRecorder device;
    QPainter painter(&device);
    drawAtomLabel(&centre.atom, &painter, 200, 200, nullptr, 0, nullptr, &options);
    painter.end();

    // With its two hydrogen neighbours, water is written hydrogen first: "H", "2", then "O".
    QCOMPARE(drawnTexts(device), (QStringList{"H", "2", "O"}));
    const QList<PaintRecorder::Text> &t = device.texts();
    QVERIFY(t.at(0).at.x() < t.at(1).at.x());
    QVERIFY(t.at(1).at.x() < t.at(2).at.x());
    // "H" and "O" share a baseline, and the "2" sits lower as a subscript.
    QCOMPARE(t.at(0).at.y(), t.at(2).at.y());
    QVERIFY(t.at(1).at.y() > t.at(0).at.y());
}

// A label font changed since an earlier label must not leave "H" and "O" on the old baseline.
void TestRyAtomLabel::waterBaselineFollowsTheFont()
{
    Centre centre(QStringLiteral("O"));
    centre.bondTo(QStringLiteral("H"));
    centre.bondTo(QStringLiteral("H"));
    centre.atom.hydrogenCount = 2;
    MvOptions options;
    PaintRecorder device;
    QPainter painter(&device);
    // The first label is drawn at 14 points, and its output is cleared before drawing again at 48
    // points.
    options.Font.setPointSize(14);
    drawAtomLabel(&centre.atom, &painter, 200, 200, nullptr, 0, nullptr, &options);
    device.clear();
    options.Font.setPointSize(48);
    drawAtomLabel(&centre.atom, &painter, 200, 200, nullptr, 0, nullptr, &options);

    QSize a;
    QSize b;
    QSize c;
    // Called while the painter is still active, with the 48-point options, to get the half sizes c
    // that the drawing code also uses.
    labelRadius(&centre.atom, &painter, &a, &b, &c, &options);
    painter.end();
    // Descent of the current 48-point font; the expected baseline is the centre plus half the main
    // text height, less this descent.
    const int descent = QFontMetrics(options.Font, &device).descent();
    const QList<PaintRecorder::Text> h = device.textsOf(QStringLiteral("H"));
    const QList<PaintRecorder::Text> o = device.textsOf(QStringLiteral("O"));
    QCOMPARE(h.size(), 1);
    QCOMPARE(o.size(), 1);
    QCOMPARE(h.first().at.y(), 200.0 + c.height() - descent);
    QCOMPARE(o.first().at.y(), 200.0 + c.height() - descent);
}

// int(1.2 x max(C.width, C.height)), C the halves of the main and small text sizes.
void TestRyAtomLabel::radius()
{
    // Worked example of the formula above: if a were 20×16 and b were 8×10, then c = (10 + 4, 8) =
    // (14, 8) and r = int(1.2 × 14) = 16.
    RyChemicalAtom atom(QStringLiteral("C"), 0);
    atom.hydrogenCount = 3;
    MvOptions options;
    options.ShowChargeOption = 0;
    PaintRecorder device;
    QPainter painter(&device);
    QSize a;
    QSize b;
    QSize c;
    const int r = labelRadius(&atom, &painter, &a, &b, &c, &options);
    // The painter is left with the small font.
    QCOMPARE(painter.font().pointSizeF(), options.Font.pointSizeF() * options.cvOptions.TextSub);
    painter.end();

    QFont small = options.Font;
    small.setPointSizeF(options.Font.pointSizeF() * options.cvOptions.TextSub);
    // a is the main text "CH" in the label font, and b is the count "3" in the label font scaled
    // by TextSub.
    QCOMPARE(a, QFontMetrics(options.Font, &device).size(0, QStringLiteral("CH")));
    QCOMPARE(b, QFontMetrics(small, &device).size(0, QStringLiteral("3")));
    // Integer halves are taken of each width separately and then added.
    QCOMPARE(c, QSize(a.width() / 2 + b.width() / 2, a.height() / 2));
    QCOMPARE(r, int(1.2 * std::max(c.width(), c.height())));
    QVERIFY(r > 0);
}

void TestRyAtomLabel::rings_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("ringAngle");
    QTest::addColumn<QList<QLineF>>("innerLines");
    QTest::addColumn<int>("circles");

    // Inner corners Q0..Q5 at ratio 0.8 of 50 around (200, 200).
    const QPointF q[6] = {{220, 165.35898}, {240, 200}, {220, 234.64102},
                          {180, 234.64102}, {160, 200}, {180, 165.35898}};
    const auto line = [&](int i, int j) {
        // Truncates the corners to integers, as the drawn lines are expected to be. The point
        // order matters, because QLineF equality compares p1 with p1.
        return QLineF(QPointF(int(q[i].x()), int(q[i].y())), QPointF(int(q[j].x()), int(q[j].y())));
    };
    QTest::newRow("lines, lone ring: three double bonds")
        << 1 << -1 << QList<QLineF>{line(4, 5), line(0, 1), line(2, 3)} << 0;
    QTest::newRow("lines, 0") << 1 << 0 << QList<QLineF>{line(2, 1), line(0, 5)} << 0;
    QTest::newRow("lines, 60") << 1 << 60 << QList<QLineF>{line(0, 1), line(2, 3)} << 0;
    QTest::newRow("lines, 120") << 1 << 120 << QList<QLineF>{line(2, 1), line(4, 3)} << 0;
    QTest::newRow("lines, 180") << 1 << 180 << QList<QLineF>{line(4, 5), line(2, 3)} << 0;
    QTest::newRow("lines, 240") << 1 << 240 << QList<QLineF>{line(4, 3), line(0, 5)} << 0;
    QTest::newRow("lines, 300") << 1 << 300 << QList<QLineF>{line(4, 5), line(0, 1)} << 0;
    QTest::newRow("lines, 10: hexagon only") << 1 << 10 << QList<QLineF>{} << 0;
    QTest::newRow("circle") << 0 << -1 << QList<QLineF>{} << 1;
    QTest::newRow("another style: hexagon only") << 2 << -1 << QList<QLineF>{} << 0;
}

void TestRyAtomLabel::rings()
{
    QFETCH(int, style);
    QFETCH(int, ringAngle);
    QFETCH(QList<QLineF>, innerLines);
    QFETCH(int, circles);

    RyChemicalAtom ring(QStringLiteral("Bz"), 0);
    ring.ringAngle = ringAngle;
    MvOptions options;
    options.BenzeneSize = 50;
    options.BenzeneRatio = 0.8;
    options.BenzeneBondStyle = style;
    RyChemicalStructureData editData;
    PaintRecorder device;
    QPainter painter(&device);
    QRect bounds;
    drawAtomLabel(&ring, &painter, 200, 200, &bounds, 0, &editData, &options);
    painter.end();

    // The ring's square spans BenzeneSize on each side of the centre: 150 to 250.
    QCOMPARE(ring.labelRect, QRect(150, 150, 100, 100));
    QCOMPARE(bounds, ring.labelRect);
    QCOMPARE(device.polygonShapes().size(), 1);
    const QPolygonF hexagon = device.polygonShapes().first().points;
    QCOMPARE(hexagon.size(), 6);
    QCOMPARE(hexagon.at(1), QPointF(250, 200));
    QCOMPARE(hexagon.at(4), QPointF(150, 200));
    // Corner P0 is at (200 + 50·cos 60°, 200 − 50·sin 60°) = (225, 156.7), truncated to 156.
    QCOMPARE(hexagon.at(0), QPointF(225, 156));
    QCOMPARE(device.polygonShapes().first().brush.style(), Qt::NoBrush);
    QCOMPARE(device.lines(), innerLines);
    QCOMPARE(device.ellipses().size(), circles);
    if (circles)
        QCOMPARE(device.ellipses().first().rect, QRectF(160, 160, 81, 81));
    // A "Bz" atom draws its ring and no symbol text.
    QVERIFY(device.texts().isEmpty());
}

// A compound rotation of 90 moves the P1 corner from right of the centre to below it (a hair left
// of the centre line: the turn goes through 57.29577951, and coordinates truncate).
void TestRyAtomLabel::ringTurnsWithItsCompound()
{
    RyChemicalAtom ring(QStringLiteral("Bz"), 0);
    MvOptions options;
    options.BenzeneSize = 50;
    RyChemicalStructureData editData;
    editData.rotation[2] = 90;
    PaintRecorder device;
    QPainter painter(&device);
    // Compound index 2 picks rotation[2] from the edit data.
    drawAtomLabel(&ring, &painter, 200, 200, nullptr, 2, &editData, &options);
    painter.end();
    QCOMPARE(device.polygonShapes().size(), 1);
    QCOMPARE(device.polygonShapes().first().points.at(1), QPointF(199, 250));
    // The label rectangle does not turn with the ring.
    QCOMPARE(ring.labelRect, QRect(150, 150, 100, 100));
}

void TestRyAtomLabel::selection_data()
{
    QTest::addColumn<int>("selectedAtom");
    QTest::addColumn<int>("selectedCompound");
    QTest::addColumn<QColor>("color");

    // Green needs both the atom id (3) and the compound (1) to match; in every other case the
    // label uses FontColor.
    QTest::newRow("selected") << 3 << 1 << QColor(Qt::green);
    QTest::newRow("other compound") << 3 << 0 << QColor(Qt::darkRed);
    QTest::newRow("other atom") << 2 << 1 << QColor(Qt::darkRed);
    QTest::newRow("no selection") << -1 << -1 << QColor(Qt::darkRed);
}

void TestRyAtomLabel::selection()
{
    QFETCH(int, selectedAtom);
    QFETCH(int, selectedCompound);
    QFETCH(QColor, color);

    // Both the atom and the ring have id 3 and are drawn as compound 1, so the text colour and the
    // hexagon pen are both checked.
    RyChemicalAtom atom(QStringLiteral("C"), 3);
    atom.hydrogenCount = 2;
    RyChemicalAtom ring(QStringLiteral("Bz"), 3);
    MvOptions options;
    options.FontColor = QColor(Qt::darkRed);
    RyChemicalStructureData editData;
    editData.selectedAtom = selectedAtom;
    editData.selectedCompound = selectedCompound;
    PaintRecorder device;
    QPainter painter(&device);
    drawAtomLabel(&atom, &painter, 200, 200, nullptr, 1, &editData, &options);
    drawAtomLabel(&ring, &painter, 400, 200, nullptr, 1, &editData, &options);
    painter.end();

    QVERIFY(!device.texts().isEmpty());
    for (const PaintRecorder::Text &text : device.texts())
        QCOMPARE(text.color, color);
    QCOMPARE(device.polygonShapes().size(), 1);
    QCOMPARE(device.polygonShapes().first().pen.color(), color);
}

void TestRyAtomLabel::markerDrawsNothing()
{
    RyChemicalAtom marker(QStringLiteral("*"), 0);
    // A non-null rectangle set beforehand shows that drawing the "*" marker clears it.
    marker.labelRect = QRect(1, 2, 3, 4);
    MvOptions options;
    PaintRecorder device;
    QPainter painter(&device);
    QRect bounds(10, 10, 5, 5);
    drawAtomLabel(&marker, &painter, 200, 200, &bounds, 0, nullptr, &options);
    painter.end();
    QVERIFY(marker.labelRect.isNull());
    // The bounds rectangle is left unchanged, not written with the null label rectangle.
    QCOMPARE(bounds, QRect(10, 10, 5, 5));
    QVERIFY(device.texts().isEmpty());
    QVERIFY(device.lines().isEmpty());
}

void TestRyAtomLabel::rotatePoint()
{
    QPointF p(110, 100);
    // With screen y downwards, +90 turns the point to the right of the centre up to (100, 90), and
    // −90 turns it down to y = 110.
    rotatePointAbout(&p, QPointF(100, 100), 90);
    QVERIFY(qAbs(p.x() - 100) < 1e-6);
    QVERIFY(qAbs(p.y() - 90) < 1e-6);
    p = QPointF(110, 100);
    rotatePointAbout(&p, QPointF(100, 100), -90);
    QVERIFY(qAbs(p.y() - 110) < 1e-6);
}

PM_TEST_MAIN(TestRyAtomLabel)
#include "tst_ryatomlabel.moc"
