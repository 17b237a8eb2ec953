#include "cvnumbers.h"
#include "cvoptions.h"
#include "cvtokenlist.h"
#include "rychemtext.h"
#include "testmain.h"

#include "paintrecorder.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

#include <cmath>

// Measuring and painting, asserted on what was drawn: texts with their fonts and positions, and
// the arrow lines.
class TestCvPaint : public QObject
{
    Q_OBJECT
private slots:
    void bareArrowLength_data();
    void bareArrowLength();
    void longTextAboveArrow();
    void chargeMinusIsAnEnDash();
    void bondIsADashOnTheBaseline_data();
    void bondIsADashOnTheBaseline();
    void noArrowLinesAfterStyleThree();
    void arrowStyles_data();
    void arrowStyles();
    void arrowHeadsApart_data();
    void arrowHeadsApart();
    void greekNu();
    void greekNuWithLine();
    void emojiDrawnWhole();
    void nuLineAtHalfHeight_data();
    void nuLineAtHalfHeight();
    void phaseOnBaseline();
    void nuclideStackRightAligned();
    void levelFontsStayUsable_data();
    void levelFontsStayUsable();
    void fontAndColourOfEveryText();
};

namespace {

constexpr int atX = 100;
constexpr int atY = 300;

// The line typeset with options and drawn at (atX, atY) on a fresh recorder.
struct Drawn
{
    PaintRecorder device;
    RyChemText chem;
    CvExtent extent;

    Drawn(const QString &text, const CvOptions &options, int mode = 0)
    {
        chem.setElementMode(CvElementMode(mode));
        chem.setText(text, &options);
        QPainter painter(&device);
        extent = chem.draw(&painter, atX, atY, &options);
    }

    // The x where the text "A" (which the rows put after what they measure) was drawn.
    double xOfA() const
    {
        const auto found = device.textsOf(QStringLiteral("A"));
        return found.isEmpty() ? -1 : found.last().at.x();
    }
};

// The offsets of a list measured on a recorder, as the drawing computed them.
CvOffsets offsetsOf(const QString &text, const CvOptions &options)
{
    CvTokenList list;
    list.setText(text, &options);
    PaintRecorder device;
    QPainter painter(&device);
    list.measure(&painter, &options);
    return list.offsets();
}

} // namespace

void TestCvPaint::bareArrowLength_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("12 pt") << 12.0;
    QTest::newRow("36 pt") << 36.0;
}

void TestCvPaint::bareArrowLength()
{
    QFETCH(double, points);
    CvOptions options;
    options.Font.setPointSizeF(points);
    const Drawn d(QStringLiteral("<>A"), options);
    QCOMPARE(d.xOfA(), double(atX + 60));
    QVERIFY(!d.device.lines().isEmpty());
}

void TestCvPaint::longTextAboveArrow()
{
    const CvOptions options;
    const QString text = QStringLiteral("<\"a rather long text above the arrow\">A");
    CvTokenList list;
    list.setText(text, &options);
    PaintRecorder device;
    QPainter painter(&device);
    list.measure(&painter, &options);
    const CvToken &arrow = list.token(0);
    QVERIFY(arrow.above);
    const int above = arrow.above->measure(&painter, &options).width;
    const int t4 = list.offsets().arrowMargin;
    QVERIFY(above + 2 * t4 > 60);
    const Drawn d(text, options);
    QCOMPARE(d.xOfA(), double(atX + above + 2 * t4));
    // The text is centred: it starts t4 after the arrow's left end.
    const auto first = d.device.textsOf(QStringLiteral("a"));
    QVERIFY(!first.isEmpty());
    QCOMPARE(first.first().at.x(), double(atX + t4));
}

void TestCvPaint::chargeMinusIsAnEnDash()
{
    const CvOptions options;
    const Drawn d(QStringLiteral("SO42-+"), options);
    const auto dash = d.device.textsOf(QString(QChar(0x2013)));
    QCOMPARE(dash.size(), 1);
    QVERIFY(d.device.textsOf(QStringLiteral("-")).isEmpty());
    const auto two = d.device.textsOf(QStringLiteral("2"));
    QCOMPARE(two.size(), 1);
    const int t0 = offsetsOf(QStringLiteral("SO42-+"), options).superRaise;
    QVERIFY(t0 > 0);
    QCOMPARE(dash.first().at.y(), double(atY - t0));
    QCOMPARE(two.first().at.y(), double(atY - t0));
    // Measured with the hyphen: the next text starts one hyphen's width after the dash.
    const QFontMetrics fm(dash.first().font, &d.device);
    const auto plus = d.device.textsOf(QStringLiteral("+"));
    QCOMPARE(plus.size(), 1);
    QCOMPARE(plus.first().at.x() - dash.first().at.x(),
             double(fm.horizontalAdvance(QLatin1Char('-'))));
    QVERIFY(fm.horizontalAdvance(QLatin1Char('-')) != fm.horizontalAdvance(QChar(0x2013)));
    QCOMPARE(dash.first().font.pointSizeF(), 12.0 * 6 / 5 * 0.5);
}

// A dash between two atoms is a bond: an en dash on the baseline in the line's own font, taking
// the room it is drawn in, so that it touches neither letter beside it; the letter after it shows.
void TestCvPaint::bondIsADashOnTheBaseline_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after"); // the letter after the first dash
    QTest::newRow("hydrogen chloride") << "H-ClA" << "C";
    QTest::newRow("ethane") << "CH3-CH3A" << "C";
    QTest::newRow("water") << "H-O-HA" << "O";
    QTest::newRow("sodium acetate") << "CH3COO-Na+A" << "N";
}

void TestCvPaint::bondIsADashOnTheBaseline()
{
    QFETCH(QString, text);
    QFETCH(QString, after);
    const CvOptions options;
    const Drawn d(text, options);
    const auto dashes = d.device.textsOf(QString(QChar(0x2013)));
    QCOMPARE(dashes.size(), text.count(QLatin1Char('-')));
    QVERIFY(d.device.textsOf(QStringLiteral("-")).isEmpty());
    const auto &dash = dashes.first();
    QCOMPARE(dash.at.y(), double(atY));
    QCOMPARE(dash.font.pointSizeF(), options.Font.pointSizeF());
    const QFontMetrics fm(dash.font, &d.device);
    double next = -1;
    for (const auto &t : d.device.texts()) {
        if (t.text == after && t.at.x() > dash.at.x()) {
            next = t.at.x();
            break;
        }
    }
    QCOMPARE(next - dash.at.x(), double(fm.horizontalAdvance(QChar(0x2013))));
}

void TestCvPaint::noArrowLinesAfterStyleThree()
{
    CvOptions options;
    options.EquilibriumArrow = 4;
    const Drawn d(QStringLiteral("<>A"), options);
    QVERIFY(d.device.lines().isEmpty());
    QCOMPARE(d.xOfA(), double(atX + 60));
}

void TestCvPaint::arrowStyles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("lines");
    QTest::newRow("single") << "=>" << 1 << 3;
    QTest::newRow("equilibrium 0") << "<>" << 0 << 3;
    QTest::newRow("equilibrium 1") << "<>" << 1 << 5;
    QTest::newRow("equilibrium 2") << "<>" << 2 << 4;
    QTest::newRow("equilibrium 3") << "<>" << 3 << 6;
    QTest::newRow("equilibrium -1") << "<>" << -1 << 0;
}

void TestCvPaint::arrowStyles()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(int, lines);
    CvOptions options;
    options.EquilibriumArrow = style;
    const Drawn d(text, options);
    QCOMPARE(d.device.lines().size(), lines);
    const CvOffsets t = offsetsOf(text, options);
    if (lines == 0)
        return;
    // The first line is a shaft from the left end to the tip, at the arrow height (or half a
    // head size above it for the two-shaft styles).
    const QLineF shaft = d.device.lines().first();
    QCOMPARE(shaft.x1(), double(cvTruncate(atX + 0.5 * t.arrowMargin)));
    QCOMPARE(shaft.x2(), double(cvTruncate(atX + 60 - 0.5 * t.arrowMargin)));
    const double yl = atY - t.arrowHeight;
    QCOMPARE(shaft.y1(), double(cvTruncate(style >= 2 && text == "<>" ? yl - 0.5 * t.arrowHead : yl)));
    for (const auto &stroke : d.device.strokes())
        QCOMPARE(stroke.pen.color(), QColor(Qt::black));
}

void TestCvPaint::arrowHeadsApart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("arrowWidth");
    for (const double points : {12.0, 36.0, 72.0, 200.0}) {
        const QString size = QStringLiteral(", %1 pt").arg(points);
        QTest::newRow(qPrintable(QStringLiteral("single") + size)) << "=>" << 1 << points << 3.0;
        for (int style = 0; style <= 3; ++style)
            QTest::newRow(qPrintable(QStringLiteral("equilibrium %1").arg(style) + size))
                << "<>" << style << points << 3.0;
    }
    // No length of its own: as short as its margins.
    QTest::newRow("equilibrium 1, arrow width 0") << "<>" << 1 << 12.0 << 0.0;
}

// The heads at the two ends of an arrow keep apart, half a head's size of shaft between them, at
// every size: an arrow of 60 units in a large font drew them across each other.
void TestCvPaint::arrowHeadsApart()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(double, points);
    QFETCH(double, arrowWidth);
    CvOptions options;
    options.EquilibriumArrow = style;
    options.ArrowWidth = arrowWidth;
    options.Font.setPointSizeF(points);
    const Drawn d(text + QLatin1Char('A'), options);
    const CvOffsets t = offsetsOf(text, options);
    QVERIFY(t.arrowHead > 0);
    // Where the heads reach along the shaft: from the left end rightwards, from the tip leftwards.
    const double left = cvTruncate(atX + 0.5 * t.arrowMargin);
    double leftHead = left;
    double tipHead = d.xOfA();
    for (const QLineF &l : d.device.lines()) {
        if (l.y1() == l.y2())
            continue;
        if (l.x1() == left)
            leftHead = std::max(leftHead, l.x2());
        else
            tipHead = std::min(tipHead, l.x2());
    }
    // Each end is truncated to the pixel.
    QVERIFY2(tipHead - leftHead >= 0.5 * t.arrowHead - 1,
             qPrintable(QStringLiteral("heads at %1 and %2, a head %3 long")
                            .arg(leftHead)
                            .arg(tipHead)
                            .arg(2 * t.arrowHead)));
    // The arrow stays 60 units long where that holds its heads.
    if (points <= 36 && arrowWidth == 3.0)
        QCOMPARE(d.xOfA(), double(atX + 60));
}

void TestCvPaint::greekNu()
{
    const CvOptions options;
    const Drawn d(QStringLiteral("nuA"), options);
    const QString nu(QChar(0x03BD));
    const auto found = d.device.textsOf(nu);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().font.family(), QStringLiteral("Symbol"));
    QFont symbol = options.Font;
    symbol.setFamily(QStringLiteral("Symbol"));
    const QFontMetrics fm(symbol, &d.device);
    QCOMPARE(d.xOfA() - atX, double(fm.horizontalAdvance(nu)));
    QVERIFY(d.device.textsOf(QStringLiteral("u")).isEmpty());
}

void TestCvPaint::greekNuWithLine()
{
    const CvOptions options;
    const Drawn d(QStringLiteral("nu_A"), options);
    QCOMPARE(d.device.textsOf(QString(QChar(0x03BD))).size(), 1);
    QCOMPARE(d.device.lines().size(), 1);
    const QLineF line = d.device.lines().first();
    QCOMPARE(line.x1(), double(atX));
    QCOMPARE(line.x2(), d.xOfA());
    QVERIFY(line.y1() < atY);
}

void TestCvPaint::emojiDrawnWhole()
{
    const CvOptions options;
    const QString emoji = QStringLiteral("\U0001F9EA");
    const Drawn d(QStringLiteral("C") + emoji + QStringLiteral("A"), options);
    QCOMPARE(d.device.textsOf(emoji).size(), 1);
    const QFontMetrics fm(options.Font, &d.device);
    QCOMPARE(d.xOfA() - atX, double(fm.horizontalAdvance(QStringLiteral("C"))
                                    + fm.horizontalAdvance(emoji)));
}

void TestCvPaint::nuLineAtHalfHeight_data()
{
    QTest::addColumn<double>("points");
    // Odd and even glyph heights both: half of an odd height is cut before it is taken off.
    for (double points : {9.0, 10.0, 11.0, 12.0, 13.0, 14.0, 17.0, 21.0})
        QTest::newRow(qPrintable(QStringLiteral("%1 pt").arg(points))) << points;
}

void TestCvPaint::nuLineAtHalfHeight()
{
    QFETCH(double, points);
    CvOptions options;
    options.Font.setPointSizeF(points);
    const Drawn d(QStringLiteral("nu_A"), options);
    QCOMPARE(d.device.lines().size(), 1);
    QFont symbol = options.Font;
    symbol.setFamily(QStringLiteral("Symbol"));
    const QFontMetrics fm(symbol, &d.device);
    const int height = fm.size(0, QString(QChar(0x03BD))).height();
    const QLineF line = d.device.lines().first();
    QCOMPARE(line.y1(), double(atY - height / 2));
    QCOMPARE(line.y2(), line.y1());
}

void TestCvPaint::phaseOnBaseline()
{
    const CvOptions options;
    const Drawn d(QStringLiteral("KCl(aq)"), options);
    const auto a = d.device.textsOf(QStringLiteral("a"));
    QCOMPARE(a.size(), 1);
    QCOMPARE(a.first().at.y(), double(atY));
    QVERIFY(a.first().font.italic());
    QCOMPARE(a.first().font.pointSizeF(), 12.0 * 8 / 5 * 0.5);
}

void TestCvPaint::nuclideStackRightAligned()
{
    const CvOptions options;
    const Drawn d(QStringLiteral("{238,92}U"), options);
    const auto eight = d.device.textsOf(QStringLiteral("8"));
    const auto nine = d.device.textsOf(QStringLiteral("9"));
    QCOMPARE(eight.size(), 1);
    QCOMPARE(nine.size(), 1);
    const CvOffsets t = offsetsOf(QStringLiteral("{238,92}U"), options);
    QCOMPARE(eight.first().at.y(), double(atY - t.superRaise));
    QCOMPARE(nine.first().at.y(), double(atY - t.subRaise));
    // 238 is wider than 92: its first digit starts at the stack's left end.
    QCOMPARE(d.device.textsOf(QStringLiteral("2")).first().at.x(), double(atX));
    QVERIFY(nine.first().at.x() > atX);
    QVERIFY(d.device.textsOf(QStringLiteral("U")).first().at.x() > eight.first().at.x());
}

void TestCvPaint::levelFontsStayUsable_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("pixelFont");
    QTest::addColumn<double>("expected"); // points, or pixels for a pixel-sized font
    QTest::newRow("zero") << 0.0 << false << 1.0;
    QTest::newRow("NaN") << std::nan("") << false << 1.0;
    QTest::newRow("huge") << 1e300 << false << 1000.0;
    QTest::newRow("negative") << -2.0 << false << 1.0;
    QTest::newRow("pixel font") << 0.5 << true << 12.0;
    QTest::newRow("pixel font zero") << 0.0 << true << 1.0;
}

void TestCvPaint::levelFontsStayUsable()
{
    QFETCH(double, factor);
    QFETCH(bool, pixelFont);
    QFETCH(double, expected);
    CvOptions options;
    options.TextSuper = factor;
    if (pixelFont)
        options.Font.setPixelSize(20);
    const Drawn d(QStringLiteral("Na+"), options);
    const auto plus = d.device.textsOf(QStringLiteral("+"));
    QCOMPARE(plus.size(), 1);
    const QFont font = plus.first().font;
    if (pixelFont)
        QCOMPARE(double(font.pixelSize()), expected);
    else
        QCOMPARE(font.pointSizeF(), expected);
}

void TestCvPaint::fontAndColourOfEveryText()
{
    CvOptions options;
    options.FontColor = QColor(Qt::darkGreen);
    options.Font = QFont(QStringLiteral("Arial"), 20);
    const Drawn d(QStringLiteral("2H2 + O2 =\"heat\"> 2H2O(g)"), options);
    QVERIFY(d.device.texts().size() > 10);
    for (const auto &t : d.device.texts()) {
        QCOMPARE(t.color, QColor(Qt::darkGreen));
        // The space that ends an arrow text is set in the default font.
        if (t.text != QLatin1String(" "))
            QCOMPARE(t.font.family(), QStringLiteral("Arial"));
    }
    QVERIFY(!d.device.strokes().isEmpty());
    for (const auto &stroke : d.device.strokes())
        QCOMPARE(stroke.pen.color(), QColor(Qt::darkGreen));
}

PM_TEST_MAIN(TestCvPaint)
#include "tst_cvpaint.moc"
