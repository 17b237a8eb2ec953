/*
 * Tests how the equation engine places, strikes, clips and restores what it paints. Most tests
 * either paint onto a white RGB image and measure the non-white pixels, or build a token tree by
 * hand through Recorded and inspect the text, lines and polygons a PaintRecorder captured. The
 * usual order is parse or build, then measure with equationBounds or layoutRow, then draw with
 * drawEquation or paintTokenList. Tests that measure a second time first mark the root row dirty
 * and set needsMeasuring. Data-driven tests take anchors, bracket heights and hard inputs from
 * QTest data tables.
 */
#include "paintrecorder.h"
#include "pmengine.h"
#include "pmfonts.h"
#include "pmmeasure.h"
#include "pmpaint.h"
#include "testmain.h"
#include "typesetcanvas.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// The rows and columns of an image that hold ink (anything not white).
QRect inkBox(const QImage &image)
{
    // The box starts as a null rectangle and grows by union with each inked pixel, so an all-white
    // image gives an empty box, which hardCasesDrawWithoutFault relies on.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a scan line as QRgb values assumes 32 bits per pixel, which whiteImage's
        // Format_RGB32 provides.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Masking off the top byte compares only red, green and blue, so the alpha byte of
            // RGB32 pixels never counts as ink.
            if ((line[x] & 0xffffff) != 0xffffff)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The default 400 by 240 leaves room around equations drawn near (50, 100) or (200, 100) at 20
// points.
QImage whiteImage(int width = 400, int height = 240)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// An image whose device reports no resolution at all.
class ZeroDpiImage : public QImage
{
public:
    using QImage::QImage;

protected:
    // Only the four resolution metrics report zero; every other metric is passed to QImage so
    // width, height and depth stay correct for painting.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 0;
        default:
            return QImage::metric(metric);
        }
    }
};

// A tree built by hand on a paint recorder, so that a test sees exactly what is drawn.
class Recorded
{
public:
    // The painter begins on the recorder at construction, so paint and the raw layoutRow and
    // paintTokenList calls in tests always find it active. The device is declared before the
    // painter, so it is destroyed after the painter that draws on it.
    Recorded() { painter.begin(&device); }

    PmToken *token(int kind, const QString &text = QString(),
                   std::initializer_list<PmToken *> first = {},
                   std::initializer_list<PmToken *> second = {})
    {
        // Children given in first go to the token's firstList and those in second go to its
        // secondList, in the order given.
        PmToken *t = factory.createToken(kind);
        t->setText(text);
        for (PmToken *child : first)
            t->firstList.tokens.append(child);
        for (PmToken *child : second)
            t->secondList.tokens.append(child);
        return t;
    }

    // Lays the row out and paints it with its baseline at (x, y).
    PmMetrics paint(PmTokenList &row, int x, int y)
    {
        // Layout comes first because painting reads the metrics it stores. Each call uses a fresh
        // stroke state, so a strike left open by an earlier row does not carry into this one.
        const PmMetrics m = layoutRow(row, &painter, options, factory, runs);
        PmStrokeState stroke;
        paintTokenList(row, &painter, x, y, options, factory, runs, stroke);
        return m;
    }

    PaintRecorder device;
    QPainter painter;
    PmOptions options;
    PmTokenFactory factory;
    QList<PmFontRun> runs;
};

// The runs of text, one per piece, struck where the flag says.
QList<PmFontRun> runsOf(const QStringList &pieces, const QList<bool> &struck,
                        const QFont &font)
{
    // Runs are contiguous in piece order. For pieces "a=", "x+y", "+1" they start at 0, 2 and 5
    // with lengths 2, 3 and 2.
    QList<PmFontRun> runs;
    int start = 0;
    for (int i = 0; i < pieces.size(); ++i) {
        PmFontRun run;
        run.font = font;
        // QList::value returns false past the end, so a short flag list leaves the remaining
        // pieces unstruck.
        run.font.setStrikeOut(struck.value(i));
        run.color = Qt::black;
        run.start = start;
        run.length = pieces.at(i).size();
        start += run.length;
        runs << run;
    }
    return runs;
}

bool isDiagonal(const QLineF &line)
{
    // Both components must exceed half a pixel, so horizontal rules and vertical strokes never
    // count as diagonals.
    return qAbs(line.dx()) > 0.5 && qAbs(line.dy()) > 0.5;
}

} // namespace

// QtTest runs the private slots in declaration order, and each _data slot supplies the rows for
// the slot of the same name without the suffix.
class TestPmPaint : public QObject
{
    Q_OBJECT

private slots:
    void verticalAnchor_data();
    void verticalAnchor();
    void horizontalAnchor_data();
    void horizontalAnchor();
    void struckRunGivesOneDiagonal();
    void struckBracketStartsNoStroke();
    void paintingLeavesTheOptionsAlone();
    void emptyDenominatorStillHasItsRule();
    void spacedOperatorAtTheRowStart();
    void tallBracketPieces_data();
    void tallBracketPieces();
    void caseBraceSetsItsCellsFlushLeft();
    void invisibleGroupKeepsItsScripts();
    void soIsOneDiagonal();
    void wipeFillsTheBox();
    void painterStateComesBack();
    void hardCasesDrawWithoutFault_data();
    void hardCasesDrawWithoutFault();
    void zeroDpiDevice();
    void deepNestingStopsAtTheLimit();
    void tallPiecesOutsideTheClipAreSkipped();
    void tallPiecesReachTheFootOfAScaledWidget();
    void inactivePainterDrawsNothing();
};

void TestPmPaint::verticalAnchor_data()
{
    // Each row's tag names the anchor value. The expected baselines for these values are worked
    // out in verticalAnchor.
    QTest::addColumn<int>("anchor");
    QTest::newRow("baseline") << -1;
    QTest::newRow("top") << 32;
    QTest::newRow("bottom") << 64;
    QTest::newRow("centre") << 128;
}

void TestPmPaint::verticalAnchor()
{
    QFETCH(int, anchor);
    QImage image = whiteImage();
    QPainter painter(&image);
    PmOptions options;
    options.Font.setPointSize(20);
    PmEngine engine;
    engine.parseEquation(QStringLiteral("x/2+1"), &options);
    engine.verticalAnchor = anchor;
    const PmMetrics m = engine.equationBounds(&painter, options);
    engine.drawEquation(&painter, 50, 100, options);
    painter.end();

    // The box the anchor places, from the baseline that the first token was painted on.
    const int baseline = engine.rootRow.tokenAt(0)->paintRect.y();
    // With height 40 and descent 10, "top" puts the baseline at 130 (box top at 100), "bottom" at
    // 90 (box bottom at 100), "centre" at 110 (box from 80 to 120), and "baseline" at 100.
    const int expected = anchor == 32 ? 100 + m.height - m.descent
        : anchor == 64                ? 100 - m.descent
        : anchor == 128               ? 100 + int(0.5 * m.height - m.descent)
                                      : 100;
    QCOMPARE(baseline, expected);

    // The ink stays inside that box, loosely.
    const QRect ink = inkBox(image);
    // The box's top lies one height above its bottom, and the bottom lies one descent below the
    // baseline. The ink may overrun either edge by two pixels for antialiasing.
    const int top = baseline + m.descent - m.height;
    QVERIFY(ink.top() >= top - 2);
    QVERIFY(ink.bottom() <= top + m.height + 2);
    // For the centre anchor the ink's middle must be within a fifth of the box height of y 100.
    // For top and bottom, the ink must not cross 100 by more than two pixels on the anchored side.
    if (anchor == 128)
        QVERIFY(qAbs(ink.center().y() - 100) <= m.height / 5);
    if (anchor == 32)
        QVERIFY(ink.top() >= 98);
    if (anchor == 64)
        QVERIFY(ink.bottom() <= 102);
}

void TestPmPaint::horizontalAnchor_data()
{
    QTest::addColumn<int>("anchor");
    QTest::newRow("left") << 1;
    QTest::newRow("right") << 2;
    QTest::newRow("centre") << 4;
}

void TestPmPaint::horizontalAnchor()
{
    QFETCH(int, anchor);
    QImage image = whiteImage();
    QPainter painter(&image);
    PmOptions options;
    options.Font.setPointSize(20);
    PmEngine engine;
    engine.parseEquation(QStringLiteral("a+b"), &options);
    engine.horizontalAnchor = anchor;
    const PmMetrics m = engine.equationBounds(&painter, options);
    engine.drawEquation(&painter, 200, 100, options);
    painter.end();

    const int left = engine.rootRow.tokenAt(0)->paintRect.x();
    // Integer halving applies to the centre anchor, so a width of 51 puts the first token at 175.
    QCOMPARE(left, anchor == 2 ? 200 - m.width : anchor == 4 ? 200 - m.width / 2 : 200);
    const QRect ink = inkBox(image);
    if (anchor == 2) {
        QVERIFY(ink.right() <= 203); // an italic letter may reach past its advance
        // The lower bound checks that the ink really ends near x 200 rather than having been drawn
        // far to the left.
        QVERIFY(ink.right() >= 200 - m.width / 4);
    } else if (anchor == 1) {
        QVERIFY(ink.left() >= 199);
    } else {
        // Centred ink must straddle the anchor point.
        QVERIFY(ink.left() < 200 && ink.right() > 200);
    }
}

void TestPmPaint::struckRunGivesOneDiagonal()
{
    PaintRecorder device;
    QPainter painter(&device);
    PmOptions options;
    PmEngine engine;
    const QStringList pieces = {QStringLiteral("a="), QStringLiteral("x+y"),
                                QStringLiteral("+1")};
    // The joined text is "a=x+y+1" and only the run for "x+y" is struck.
    engine.setEquationText(pieces.join(QString()), pieces,
                           runsOf(pieces, {false, true, false}, options.Font), &options);
    engine.equationBounds(&painter, options);
    engine.drawEquation(&painter, 10, 100, options);

    QList<QLineF> diagonals;
    for (const QLineF &line : device.lines()) {
        if (isDiagonal(line))
            diagonals << line;
    }
    // A struck run spanning three tokens yields a single line, not one line per token.
    QCOMPARE(diagonals.size(), 1);
    // From the top left of x to the bottom right of y.
    const PmTokenList &row = engine.rootRow;
    int x = -1;
    int y = -1;
    // The stroke's expected extent is read from the painted boxes: the left edge of x and the
    // right edge of y.
    for (const PmToken *token : row.tokens) {
        if (token->text() == QLatin1String("x"))
            x = token->paintRect.x();
        if (token->text() == QLatin1String("y"))
            y = token->paintRect.x() + token->paintRect.width();
    }
    const QLineF stroke = diagonals.first();
    // The ends are truncated to whole pixels before comparing, since paintRect holds integers.
    QCOMPARE(int(std::min(stroke.x1(), stroke.x2())), x);
    QCOMPARE(int(std::max(stroke.x1(), stroke.x2())), y);

    // A stroke still open at the end of the equation is drawn there.
    device.clear();
    PmEngine open;
    const QStringList tail = {QStringLiteral("a="), QStringLiteral("x+y")};
    open.setEquationText(tail.join(QString()), tail, runsOf(tail, {false, true}, options.Font),
                         &options);
    open.equationBounds(&painter, options);
    open.drawEquation(&painter, 10, 100, options);
    int count = 0;
    for (const QLineF &line : device.lines())
        count += isDiagonal(line);
    QCOMPARE(count, 1);
}

void TestPmPaint::struckBracketStartsNoStroke()
{
    Recorded r;
    QFont struck = r.options.Font;
    struck.setStrikeOut(true);
    // Run 0 is struck and covers positions 0 and 1. Run 1 is plain and covers position 2.
    r.runs = {PmFontRun{struck, Qt::black, 0, 2}, PmFontRun{r.options.Font, Qt::black, 2, 1}};

    // A struck group around content that is not struck: no stroke at all.
    PmToken *a = r.token(TK_VARIABLE, QStringLiteral("a"));
    PmToken *group = r.token(TK_BRACKETS, QStringLiteral("(,)"), {a});
    // The bracket token sits in the struck run while its content sits in the plain one.
    group->runIndex = 0;
    a->runIndex = 1;
    PmTokenList row;
    row.tokens = {group};
    layoutRow(row, &r.painter, r.options, r.factory, r.runs);
    PmStrokeState stroke;
    paintTokenList(row, &r.painter, 10, 100, r.options, r.factory, r.runs, stroke);
    // After a full paint the stroke state is still closed, so the struck brackets alone never
    // opened a stroke.
    QVERIFY(!stroke.open);

    // A struck letter opens one; a token whose run index is the run count has no run, so it
    // neither widens nor ends it.
    PmToken *x = r.token(TK_VARIABLE, QStringLiteral("x"));
    x->runIndex = 0;
    PmToken *beyond = r.token(TK_VARIABLE, QStringLiteral("b"));
    // Index 2 equals the number of runs, so this token has no run.
    beyond->runIndex = 2;
    PmTokenList second;
    second.tokens = {x, beyond};
    layoutRow(second, &r.painter, r.options, r.factory, r.runs);
    paintTokenList(second, &r.painter, 10, 100, r.options, r.factory, r.runs, stroke);
    QVERIFY(stroke.open);
    // The open stroke starts at the row origin and is exactly as wide as x, so the run-less token
    // after it added nothing.
    QCOMPARE(stroke.rectangle.left(), 10.0);
    QCOMPARE(stroke.rectangle.width(), double(x->metrics.width));
    // No diagonal line appears in anything recorded so far, so neither row drew a stroke from this
    // state.
    for (const QLineF &line : r.device.lines())
        QVERIFY(!isDiagonal(line));
}

void TestPmPaint::paintingLeavesTheOptionsAlone()
{
    QImage image = whiteImage();
    QPainter painter(&image);
    PmOptions options;
    // A value of 3 is set before drawing so that any change made to the options during painting
    // would show in the check below.
    options.FractionGap = 3;
    PmEngine engine;
    engine.parseEquation(QStringLiteral("1/x+a/b"), &options);
    const PmMetrics first = engine.equationBounds(&painter, options);
    engine.drawEquation(&painter, 10, 100, options);
    QCOMPARE(options.FractionGap, 3);

    // The first layout is the one every later layout gives.
    engine.rootRow.markDirty();
    engine.needsMeasuring = true;
    const PmMetrics again = engine.equationBounds(&painter, options);
    QCOMPARE(again.height, first.height);
    QCOMPARE(again.width, first.width);
    QCOMPARE(again.descent, first.descent);
}

void TestPmPaint::emptyDenominatorStillHasItsRule()
{
    Recorded r;
    // The fraction is given a numerator only, so its second list is empty.
    PmToken *fraction = r.token(TK_FRACTION, QString(), {r.token(TK_NUMBER, QStringLiteral("7"))});
    PmTokenList row;
    row.tokens = {fraction};
    const PmMetrics m = r.paint(row, 10, 100);
    // The only line recorded is the fraction rule. It must be horizontal and as long as the whole
    // fraction, truncated to whole pixels.
    QCOMPARE(r.device.lines().size(), 1);
    const QLineF rule = r.device.lines().first();
    QCOMPARE(rule.y1(), rule.y2());
    QCOMPARE(int(rule.length()), m.width);
    // The numerator stands as if the denominator were as high as it.
    const PmMetrics a = fraction->firstList.metrics;
    // With descent 12, numerator height 20 and numerator descent 5, the "7" is drawn at y 100 + 12
    // − 20 − 5 − 4 = 83.
    QCOMPARE(r.device.textsOf(QStringLiteral("7")).first().at.y(),
             100.0 + m.descent - a.height - a.descent - 4);
}

void TestPmPaint::spacedOperatorAtTheRowStart()
{
    Recorded r;
    PmToken *leading = r.token(TK_EQUAL, QStringLiteral("="));
    PmTokenList first;
    first.tokens = {leading, r.token(TK_VARIABLE, QStringLiteral("x"))};
    r.paint(first, 10, 100);
    // An equals sign that opens a row is drawn at the row origin, with no space added before it.
    QCOMPARE(r.device.textsOf(QStringLiteral("=")).first().at.x(), 10.0);

    r.device.clear();
    PmToken *x = r.token(TK_VARIABLE, QStringLiteral("x"));
    PmToken *inside = r.token(TK_EQUAL, QStringLiteral("="));
    PmTokenList second;
    second.tokens = {x, inside};
    r.paint(second, 10, 100);
    // Inside a row, the sign starts after x plus a quarter of its own width. With widths 12 and 16
    // that is 10 + 12 + 4 = 26.
    QCOMPARE(r.device.textsOf(QStringLiteral("=")).first().at.x(),
             10.0 + x->metrics.width + inside->metrics.width / 4);
}

void TestPmPaint::tallBracketPieces_data()
{
    // Storeys counts the levels of nesting. Pieces is the expected number of glyph parts in each
    // parenthesis, with 0 meaning the plain character is drawn.
    QTest::addColumn<int>("storeys");
    QTest::addColumn<int>("pieces");
    QTest::newRow("one line") << 1 << 0;
    QTest::newRow("a fraction") << 2 << 3;
    QTest::newRow("a fraction over a fraction") << 3 << 5;
}

void TestPmPaint::tallBracketPieces()
{
    QFETCH(int, storeys);
    QFETCH(int, pieces);

    Recorded r;
    PmToken *content = r.token(TK_NUMBER, QStringLiteral("1"));
    // Each pass wraps the content as a numerator over "2", so three storeys build (1/2)/2.
    for (int i = 1; i < storeys; ++i)
        content = r.token(TK_FRACTION, QString(), {content},
                          {r.token(TK_NUMBER, QStringLiteral("2"))});
    PmToken *group = r.token(TK_BRACKETS, QStringLiteral("(,)"), {content});
    PmTokenList row;
    row.tokens = {group};
    r.paint(row, 10, 200);

    // The opening parenthesis: a top, extensions and a bottom piece, or the character.
    const int top = r.device.textsOf(QString(QChar(0x239B))).size();
    const int extensions = r.device.textsOf(QString(QChar(0x239C))).size();
    const int bottom = r.device.textsOf(QString(QChar(0x239D))).size();
    const int characters = r.device.textsOf(QStringLiteral("(")).size();
    // For a single line, the plain "(" is drawn exactly once and no pieces appear.
    if (pieces == 0) {
        QCOMPARE(top + extensions + bottom, 0);
        QCOMPARE(characters, 1);
        return;
    }
    QCOMPARE(characters, 0);
    // There is exactly one top and one bottom piece, and the rest are extensions: five pieces
    // leave three extensions.
    QCOMPARE(top, 1);
    QCOMPARE(bottom, 1);
    QCOMPARE(top + extensions + bottom, pieces);
    // The closing one has as many.
    QCOMPARE(r.device.textsOf(QString(QChar(0x239E))).size()
                 + r.device.textsOf(QString(QChar(0x239F))).size()
                 + r.device.textsOf(QString(QChar(0x23A0))).size(),
             pieces);
}

void TestPmPaint::caseBraceSetsItsCellsFlushLeft()
{
    // One bracket pair opens with a brace and the other is a pair of parentheses. Both wrap the
    // same matrix, so only the bracket kind differs.
    for (const QString &text : {QStringLiteral("{,#"), QStringLiteral("(,)")}) {
        Recorded r;
        PmToken *wide = r.token(TK_NUMBER, QStringLiteral("222"));
        PmToken *narrow = r.token(TK_NUMBER, QStringLiteral("1"));
        // The matrix holds two cells of unequal width, "222" and "1".
        PmToken *matrix = r.token(TK_MATRIX, QString(), {wide, narrow});
        PmToken *group = r.token(TK_BRACKETS, text, {matrix});
        PmTokenList row;
        row.tokens = {group};
        r.paint(row, 10, 200);
        const double wideX = r.device.textsOf(QStringLiteral("222")).first().at.x();
        const double narrowX = r.device.textsOf(QStringLiteral("1")).first().at.x();
        // Under the brace the narrow cell starts where the wide one does. Under parentheses it is
        // set further right.
        if (text.startsWith(QLatin1Char('{')))
            QCOMPARE(narrowX, wideX);
        else
            QVERIFY(narrowX > wideX);
        // The options still hold MatrixAlign 1 after each painting, so the brace's flush-left
        // setting is not written back into them.
        QCOMPARE(r.options.MatrixAlign, 1);
    }
}

void TestPmPaint::invisibleGroupKeepsItsScripts()
{
    Recorded r;
    PmToken *power = r.token(TK_POWER, QStringLiteral("^"), {r.token(TK_NUMBER, QStringLiteral("2"))});
    PmToken *sub = r.token(TK_SUBSCRIPT, QString(), {r.token(TK_NUMBER, QStringLiteral("3"))});
    // Brackets with empty text draw no bracket glyphs. The power and subscript go in the second
    // list as the group's scripts.
    PmToken *group = r.token(TK_BRACKETS, QString(), {r.token(TK_VARIABLE, QStringLiteral("x"))},
                             {power, sub});
    PmTokenList row;
    row.tokens = {group};
    const PmMetrics m = r.paint(row, 10, 100);
    const PmMetrics content = group->firstList.metrics;
    // The width is the content plus 1.2 times the wider script, truncated. With scripts 8 and 6
    // wide and content 10, that is 9.6 + 10 = 19.6, giving 19.
    QCOMPARE(m.width,
             int(std::max(power->metrics.width, sub->metrics.width) * 1.2 + content.width));
    QCOMPARE(r.device.textsOf(QStringLiteral("x")).size(), 1);
    const PaintRecorder::Text two = r.device.textsOf(QStringLiteral("2")).value(0);
    const PaintRecorder::Text three = r.device.textsOf(QStringLiteral("3")).value(0);
    // Both scripts start right after the content, and the power is drawn above the subscript, at a
    // smaller y.
    QCOMPARE(two.at.x(), 10.0 + content.width);
    QCOMPARE(three.at.x(), 10.0 + content.width);
    QVERIFY(two.at.y() < three.at.y());
}

void TestPmPaint::soIsOneDiagonal()
{
    Recorded r;
    // The token carries the text "so" and x as its only content.
    PmToken *so = r.token(TK_CODEDRAW2, QStringLiteral("so"),
                          {r.token(TK_VARIABLE, QStringLiteral("x"))});
    PmTokenList row;
    row.tokens = {so};
    r.paint(row, 10, 100);
    // Exactly one line is recorded, and no separate rule or box is drawn around the content.
    QCOMPARE(r.device.lines().size(), 1);
    const QLineF line = r.device.lines().first();
    // From the lower right to the upper left of the content's box.
    QCOMPARE(line.p1().y(), 100.0);
    QVERIFY(line.p1().x() > line.p2().x());
    QVERIFY(line.p2().y() < line.p1().y());
    QCOMPARE(line.p2().x(), 10.0);
}

void TestPmPaint::wipeFillsTheBox()
{
    QImage image = whiteImage();
    QPainter painter(&image);
    // A red background makes the wiped area distinguishable from the white image.
    painter.setBackground(QBrush(QColor(255, 0, 0)));
    PmOptions options;
    options.WipeBackground = true;
    PmEngine engine;
    engine.parseEquation(QStringLiteral("x+1"), &options);
    const PmMetrics m = engine.equationBounds(&painter, options);
    engine.drawEquation(&painter, 20, 100, options);
    painter.end();
    const int top = 100 + m.descent - m.height;
    // Inside the box, past the ink of the last character, and outside it.
    QCOMPARE(image.pixelColor(20 + m.width - 1, top + 1), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(20 + m.width + 5, top + 1), QColor(Qt::white));
}

void TestPmPaint::painterStateComesBack()
{
    QImage image = whiteImage();
    QPainter painter(&image);
    // Non-default hints and an opaque background mode are set so that any change the engine leaves
    // behind would be caught.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setBackgroundMode(Qt::OpaqueMode);
    PmOptions options;
    PmEngine engine;
    engine.parseEquation(QStringLiteral("sr(x)/2"), &options);
    // drawEquation is called without a prior equationBounds here.
    engine.drawEquation(&painter, 20, 100, options);
    QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
    QVERIFY(painter.testRenderHint(QPainter::SmoothPixmapTransform));
    QCOMPARE(painter.backgroundMode(), Qt::OpaqueMode);
    // The engine's antialiasingSaved flag is false again once drawing ends.
    QVERIFY(!engine.antialiasingSaved);
}

void TestPmPaint::hardCasesDrawWithoutFault_data()
{
    QTest::addColumn<QString>("text");

    QStringList columns;
    // The checks in hardCasesDrawWithoutFault expect 21 column widths and 2 row heights for this
    // row, so a space separates columns and a comma separates the entries within one, as in "1,101
    // 2,102 …".
    for (int c = 1; c <= 21; ++c)
        columns << QStringLiteral("%1,%2").arg(c).arg(c + 100);
    QStringList entries;
    for (int e = 1; e <= 25; ++e)
        entries << QString::number(e);
    QTest::newRow("21 columns") << QStringLiteral("(") + columns.join(QLatin1Char(' '))
            + QStringLiteral(")");
    QTest::newRow("25 entries") << QStringLiteral("(") + entries.join(QLatin1Char(','))
            + QStringLiteral(")");
    // Here the 25 comma-separated entries form one column and "201,202" a second, giving 2 columns
    // and 25 rows.
    QTest::newRow("matrix with a 25-entry column")
        << QStringLiteral("(") + entries.join(QLatin1Char(',')) + QStringLiteral(" 201,202)");
    QTest::newRow("small double brackets") << QStringLiteral("[|x|]");
    QTest::newRow("integral") << QStringLiteral("int(0,pi) sin x dx");
    QTest::newRow("sum") << QStringLiteral("sum(k=1,n) k2");
    // This row mixes many constructs in a single line.
    QTest::newRow("everything") << QStringLiteral(
        "x=(-b+-sr(b2-4ac))/2a \u00bb lim(x->0) sin-1 x `+3root8 5C2 (a)^2\\3 -->v arc AB "
        "box(x) so(y) f@(x=2) 12 div 144 1 3/4 |x/2| {x/y} \"text\"");
}

void TestPmPaint::hardCasesDrawWithoutFault()
{
    QFETCH(QString, text);
    // The large image, with the baseline at 450, leaves room for the tall matrices and the long
    // line.
    QImage image = whiteImage(1400, 900);
    QPainter painter(&image);
    PmOptions options;
    PmEngine engine;
    engine.parseEquation(text, &options);
    const PmMetrics m = engine.equationBounds(&painter, options);
    QVERIFY(m.width > 0);
    QVERIFY(m.height > 0);
    engine.drawEquation(&painter, 10, 450, options);
    painter.end();
    // Something must have been drawn, beyond the metrics being positive.
    QVERIFY(!inkBox(image).isEmpty());

    // What a recorder sees of the large matrices: every cell.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (tag == QLatin1String("21 columns") || tag.startsWith(QLatin1String("matrix"))) {
        // The matrix is the first token inside the first root token, which is the bracket group.
        const PmToken *matrix = engine.rootRow.tokenAt(0)->firstList.tokenAt(0);
        QCOMPARE(matrix->kind, int(TK_MATRIX));
        PaintRecorder device;
        QPainter recording(&device);
        // The row is measured afresh so that layout and painting both happen against the
        // recorder's painter.
        engine.rootRow.markDirty();
        engine.needsMeasuring = true;
        engine.drawEquation(&recording, 10, 450, options);
        const bool wide = tag == QLatin1String("21 columns");
        QCOMPARE(matrix->matrixColumnWidths.size(), wide ? 21 : 2);
        QCOMPARE(matrix->matrixRowHeights.size(), wide ? 2 : 25);
        // Each number from 1 up to the column or row count must be drawn exactly once.
        for (int c = 1; c <= (wide ? 21 : 25); ++c)
            QCOMPARE(device.textsOf(QString::number(c)).size(), 1);
    }
}

void TestPmPaint::zeroDpiDevice()
{
    ZeroDpiImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Confirms the override is in effect before any painting.
    QCOMPARE(image.logicalDpiX(), 0);
    QPainter painter(&image);
    PmOptions options;
    // There is no assertion: the test passes when every text measures and draws on the
    // zero-resolution device without fault.
    for (const QString &text :
         {QStringLiteral("(x/2)^2"), QStringLiteral("(1,2 3,4)"), QStringLiteral("int x dx"),
          QStringLiteral("[|x|]"), QStringLiteral("sr(x)+3root8")}) {
        PmEngine engine;
        engine.parseEquation(text, &options);
        engine.equationBounds(&painter, options);
        engine.drawEquation(&painter, 10, 100, options);
    }
}

void TestPmPaint::deepNestingStopsAtTheLimit()
{
    Recorded r;
    PmToken *inner = r.token(TK_VARIABLE, QStringLiteral("x"));
    PmToken *outer = inner;
    // Four hundred square roots are nested around a single x.
    for (int i = 0; i < 400; ++i)
        outer = r.token(TK_SQRT, QString(), {outer});
    PmTokenList row;
    row.tokens = {outer};
    r.paint(row, 10, 100);
    // The innermost x is never drawn, so painting stops descending before reaching it. The polygon
    // count shows the outer levels are still drawn.
    QVERIFY(r.device.textsOf(QStringLiteral("x")).isEmpty());
    QVERIFY(r.device.polygons() > 100);
}

void TestPmPaint::tallPiecesOutsideTheClipAreSkipped()
{
    Recorded r;
    QFont font = r.options.Font;
    font.setPointSizeF(18);
    // The integral sign is laid out at a height of 100000, far taller than any clip used below.
    const PmTallGlyph g = tallGlyphLayout(&r.painter, integralGlyph(), 100000, 33000, font);
    QVERIFY(g.pieces);
    QVERIFY(g.count > 1000);

    // Without a clip the recorder takes every piece.
    drawTallGlyphPieces(&r.painter, 10, 500, g, Qt::black, g.box.width);
    // With no clip, each piece is recorded as one text.
    QCOMPARE(r.device.texts().size(), g.count);

    // With one, only the pieces that reach into it: a sign thousands of screens tall costs what
    // its visible part does.
    r.device.clear();
    r.painter.setClipRect(0, 0, 300, 300);
    drawTallGlyphPieces(&r.painter, 10, 500, g, Qt::black, g.box.width);
    // Step is the average height per piece. With a step of 80, at most 300 / 80 + 4 = 7.75 pieces
    // may be drawn into a 300-pixel clip.
    const double step = double(g.box.height) / g.count;
    const int drawn = r.device.texts().size();
    QVERIFY(drawn > 0);
    QVERIFY2(drawn <= 300 / step + 4, qPrintable(QString::number(drawn)));
    for (const PaintRecorder::Text &piece : r.device.texts())
        QVERIFY2(piece.at.y() > -2 * step && piece.at.y() < 300 + 2 * step,
                 qPrintable(QString::number(piece.at.y())));

    // Outside the clip altogether, nothing.
    r.device.clear();
    // This clip sits far below any piece drawn from y 500, so none reaches into it.
    r.painter.setClipRect(0, 200000, 300, 300);
    drawTallGlyphPieces(&r.painter, 10, 500, g, Qt::black, g.box.width);
    QCOMPARE(r.device.texts().size(), 0);
}

// A widget painted on a screen of two device pixels to the pixel: its size is in its own pixels,
// the painter's transform ends in device pixels. A sign as tall as the widget is drawn whole.
void TestPmPaint::tallPiecesReachTheFootOfAScaledWidget()
{
    // A local widget draws the prepared pieces so that render can supply a painter with the
    // widget's own transform.
    class Sign : public QWidget
    {
    public:
        PmTallGlyph glyph;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            // Baseline plus descent equals height − 10, so the box's foot sits at 390 in widget
            // pixels.
            drawTallGlyphPieces(&painter, 10, height() - 10 - glyph.box.descent, glyph, Qt::black,
                                glyph.box.width);
        }
    };
    Sign sign;
    sign.resize(100, 400);
    QFont font = PmOptions().Font;
    font.setPointSizeF(18);
    // The one-pixel image serves only to give tallGlyphLayout a painter to measure with.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&probe);
        sign.glyph = tallGlyphLayout(&painter, integralGlyph(), 380, 0, font);
    }
    QVERIFY(sign.glyph.pieces);

    // At ratio 2, an 800 device-pixel image is 400 pixels tall in logical terms, the same as the
    // widget.
    QImage image(200, 800, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    sign.render(&image);
    int lowestInk = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                lowestInk = y;
        }
    }
    // A foot at 390 logical pixels is 780 device pixels, so ink below 700 shows the pieces were
    // not cut off early.
    QVERIFY2(lowestInk > 700, qPrintable(QString::number(lowestInk)));
}

void TestPmPaint::inactivePainterDrawsNothing()
{
    PmOptions options;
    PmEngine engine;
    engine.parseEquation(QStringLiteral("x+1"), &options);
    // A default-constructed QPainter has never begun, so it is inactive.
    QPainter inactive;
    engine.drawEquation(&inactive, 0, 0, options);
    engine.drawEquation(nullptr, 0, 0, options);
    PmStrokeState stroke;
    paintTokenList(engine.rootRow, &inactive, 0, 0, options, engine.factory,
                   engine.formattedRuns, stroke);
    // The row is still dirty after all three calls, so none of them laid it out.
    QVERIFY(engine.rootRow.dirty);
}

PM_TEST_MAIN(TestPmPaint)
#include "tst_pmpaint.moc"
