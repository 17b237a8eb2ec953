/*
 * Qt Test cases check how the equation engine sizes its tokens: tabs, operator signs, rows,
 * powers, fractions, radicals, brackets built from pieces, big operators, accents, matrices and
 * deep nesting, and how a font is shrunk to a wanted ascent. Each case builds tokens through
 * TypesetCanvas, measures them, and compares the metrics with formulas from the font's own
 * metrics. A measured token keeps its metrics until its dirty flag is set again, so several cases
 * set dirty before measuring a second time. Two helpers sit in the anonymous namespace:
 * quarterPointWalk gives the expected result for shrunkFontPoints and fitFontToAscent, and
 * forEachIntegral collects the integral signs of a parsed tree.
 */
#include "pmengine.h"
#include "pmlevels.h"
#include "pmmeasure.h"
#include "pmnesting.h"
#include "testmain.h"
#include "typesetcanvas.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The walk fitFontToAscent made before it searched: down a quarter point at a time from start
// while the ascent is taller (never below a quarter point), then one quarter point up.
double quarterPointWalk(double start, int startAscent, int ascent,
                        const std::function<int(double)> &ascentAt)
{
    constexpr double step = 0.25;
    double size = start;
    int current = startAscent;
    // Any one of three things ends the loop: a lookup that gives an ascent of zero or less, a size
    // that fits, or the quarter-point floor. For example, with start 12, wanted ascent 9,
    // ascentAt(11.75)=10 and ascentAt(11.5)=9, the loop stops at 11.5.
    while (current > 0 && current > ascent && size > step) {
        size = std::max(step, size - step);
        current = ascentAt(size);
    }
    // The result is one quarter above where the loop stopped, so the example gives 11.75. A start
    // that already fits returns start + 0.25, and a walk that reaches the floor returns 0.5.
    return size + step;
}

// Calls visit for every integral sign of the tree, down to the nesting limit.
template <typename Visit>
void forEachIntegral(const PmTokenList &row, Visit visit, int level = 0)
{
    for (const PmToken *token : row.tokens) {
        // A sign is matched by both its kind and its text, so sums and other drawn operators of
        // the same kind are skipped.
        if (token->kind == TK_CODEDRAW2 && token->text() == QLatin1String("int"))
            visit(*token);
        // Tokens on the limit's level are still visited, but their lists are not entered. This
        // mirrors the depth to which the engine measures.
        if (level >= PmNestingLimit)
            continue;
        // All three child lists are walked, empty ones included, because integral limits can sit
        // in either the first or the second list.
        for (const PmTokenList *list : {&token->firstList, &token->secondList, &token->thirdList})
            forEachIntegral(*list, visit, level + 1);
    }
}

} // namespace

// Each private slot is one test. For a slot X with an X_data slot, QtTest runs X once per row that
// X_data adds, and QFETCH reads that row's columns.
class TestPmMeasure : public QObject
{
    Q_OBJECT

private slots:
    void emptyEquation();
    void tab_data();
    void tab();
    void multiplicationSign_data();
    void multiplicationSign();
    void textsRewrittenForGood();
    void spacedOperator_data();
    void spacedOperator();
    void rowTakesTheLargestAscentAndDescent();
    void powerAtTheStartOfARow();
    void fractionGapIsAlwaysTwo();
    void emptyDenominatorIsOneCharacter();
    void smallFractionUsesTheOptionsGap();
    void radical();
    void nthRoot();
    void tallGlyph_data();
    void tallGlyph();
    void bracketsTakeTheGlyphBox();
    void bigOperators();
    void accentOverALowLetter();
    void inverseFunctionKeepsOneMinusOne();
    void cachedUntilDirty();
    void matrixGrowsWithItsCells();
    void matrixExtraSeparatorAddsHalfAGap();
    void fitFontToAscentStops_data();
    void fitFontToAscentStops();
    void fitFontToAscentAsTheWalk_data();
    void fitFontToAscentAsTheWalk();
    void powersAfterTallBrackets();
    void nestingBeyondTheLimitMeasuresAsNothing();
    void nestedIntegralsStayOnAFewScreens_data();
    void nestedIntegralsStayOnAFewScreens();
};

void TestPmMeasure::emptyEquation()
{
    TypesetCanvas canvas;
    PmEngine engine;
    // The earlier parse of "x" shows that the empty parse leaves none of its width or height
    // behind.
    engine.parseEquation(QStringLiteral("x"), &canvas.options);
    engine.parseEquation(QString(), &canvas.options);
    const PmMetrics m = engine.equationBounds(&canvas.painter, canvas.options);
    QCOMPARE(m.width, 0);
    QCOMPARE(m.height, 0);
    // An empty equation still reports the base font's descent, so a caller placing it on a
    // baseline gets a nonzero box below it.
    QCOMPARE(m.descent, canvas.baseMetrics().descent());
    QVERIFY(m.descent > 0);
}

void TestPmMeasure::tab_data()
{
    // Worked cases: from x=100 with stops every 80, the next stop is 160, so the width is 60. A
    // position on a stop or at the row start moves a full stop. A stop width of zero or less gives
    // no width.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<int>("width");

    QTest::newRow("to the next stop") << 100 << 80 << 60;
    QTest::newRow("at a stop") << 160 << 80 << 80;
    QTest::newRow("row start") << 0 << 80 << 80;
    QTest::newRow("no stops") << 100 << 0 << 0;
    QTest::newRow("negative stops from a stream") << 100 << -7 << 0;
}

void TestPmMeasure::tab()
{
    QFETCH(int, x);
    QFETCH(int, tabWidth);
    QFETCH(int, width);

    TypesetCanvas canvas;
    canvas.options.TabWidth = tabWidth;
    // The tab is measured at position x in its row, which is how it can know the distance to the
    // next stop.
    const PmMetrics m = canvas.measure(canvas.token(TK_TAB), x);
    QCOMPARE(m.width, width);
    QCOMPARE(m.height, 0);
    QCOMPARE(m.descent, 0);
}

void TestPmMeasure::multiplicationSign_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("sign");

    // Style 0 is a cross, 1 is a middle dot and 2 is an asterisk, and an out-of-range style read
    // from a stream falls back to the asterisk.
    QTest::newRow("cross") << 0 << QString(QChar(0x00D7));
    QTest::newRow("dot") << 1 << QString(QChar(0x00B7));
    QTest::newRow("star") << 2 << QStringLiteral("*");
    QTest::newRow("unknown style from a stream") << 9 << QStringLiteral("*");
}

void TestPmMeasure::multiplicationSign()
{
    QFETCH(int, style);
    QFETCH(QString, sign);

    TypesetCanvas canvas;
    canvas.options.MultiplyStyle = style;
    PmToken *times = canvas.token(TK_MULTIPLY, QStringLiteral("*"));
    const PmMetrics m = canvas.measure(times);
    // Measuring rewrites the token's text to the chosen sign and clears its dirty flag.
    QCOMPARE(times->text(), sign);
    QVERIFY(!times->dirty);
    // The sign takes twice its glyph's width, which leaves room on each side.
    QCOMPARE(m.width, 2 * canvas.fontOf(times).size(0, sign).width());
    QCOMPARE(m.descent, canvas.baseMetrics().descent());
}

void TestPmMeasure::textsRewrittenForGood()
{
    TypesetCanvas canvas;
    PmToken *degree = canvas.token(TK_DEGREE, QStringLiteral("`"));
    // A backtick becomes the degree sign with no descent. The rewritten texts stay rewritten after
    // measuring.
    QCOMPARE(canvas.measure(degree).descent, 0);
    QCOMPARE(degree->text(), QString(QChar(0x00B0)));

    PmToken *quoted = canvas.token(TK_QUOTED, QStringLiteral("\"if\""));
    canvas.measure(quoted);
    QCOMPARE(quoted->text(), QStringLiteral("if"));

    // With RaiseDecimal the decimal point of a number is replaced by a middle dot in the token's
    // text.
    canvas.options.RaiseDecimal = true;
    PmToken *number = canvas.token(TK_NUMBER, QStringLiteral("2.5"));
    canvas.measure(number);
    QCOMPARE(number->text(), QStringLiteral("2") + QChar(0x00B7) + QStringLiteral("5"));
}

void TestPmMeasure::spacedOperator_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("spaced");
    QTest::addColumn<double>("factor");

    // A factor scales the plain glyph width. For a 10-pixel "=", the results are 20 inside a row,
    // 15 at the row start (x=0), and 10 when spaceAroundSymbols is off.
    QTest::newRow("inside a row") << 40 << true << 2.0;
    QTest::newRow("row start") << 0 << true << 1.5;
    QTest::newRow("no room around symbols") << 40 << false << 1.0;
}

void TestPmMeasure::spacedOperator()
{
    QFETCH(int, x);
    QFETCH(bool, spaced);
    QFETCH(double, factor);

    TypesetCanvas canvas;
    canvas.options.spaceAroundSymbols = spaced;
    for (int kind : {TK_EQUAL, TK_ADD, TK_GREATER, TK_LESS, TK_SPACEDSYMBOL}) {
        PmToken *sign = canvas.token(kind, QStringLiteral("="));
        const int plain = canvas.fontOf(sign).size(0, QStringLiteral("=")).width();
        // The product is truncated, so a 7-pixel sign at the row start gives int(10.5)=10.
        QCOMPARE(canvas.measure(sign, x).width, int(plain * factor));
    }

    // A minus is always twice its dash.
    PmToken *minus = canvas.token(TK_SUBTRACT, QStringLiteral("-"));
    // The minus is sized from an en dash glyph, not from its own "-" text, in all three data rows.
    QCOMPARE(canvas.measure(minus, x).width,
             2 * canvas.fontOf(minus).size(0, QString(QChar(0x2013))).width());
}

void TestPmMeasure::rowTakesTheLargestAscentAndDescent()
{
    TypesetCanvas canvas;
    PmToken *x = canvas.token(TK_VARIABLE, QStringLiteral("x"));
    PmToken *fraction = canvas.token(TK_FRACTION, QString(),
                                     {canvas.token(TK_NUMBER, QStringLiteral("1"))},
                                     {canvas.token(TK_NUMBER, QStringLiteral("2"))});
    PmTokenList row;
    row.tokens = {x, fraction};
    // layout measures every token of the row and then combines them into the row's metrics.
    const PmMetrics m = canvas.layout(row);
    const PmMetrics a = x->metrics;
    const PmMetrics b = fraction->metrics;
    QCOMPARE(m.width, a.width + b.width);
    QCOMPARE(m.descent, std::max(a.descent, b.descent));
    // Height is the larger ascent plus the larger descent. If x is 20 high with descent 5 (ascent
    // 15) and the fraction is 40 high with descent 16 (ascent 24), the row is 24+16=40 high with
    // descent 16.
    QCOMPARE(m.height, std::max(a.height - a.descent, b.height - b.descent) + m.descent);
    // The row keeps its ascent and descent separately and clears its dirty flag.
    QCOMPARE(row.rowDescent, m.descent);
    QCOMPARE(row.rowAscent, m.height - m.descent);
    QVERIFY(!row.dirty);
}

void TestPmMeasure::powerAtTheStartOfARow()
{
    TypesetCanvas canvas;
    PmToken *three = canvas.token(TK_NUMBER, QStringLiteral("3"));
    PmToken *power = canvas.token(TK_POWER, QStringLiteral("^"), {three});
    // The exponent list is set to script level 1 before measuring, and p below is the power
    // token's own font.
    assignScriptLevel(power->firstList, 1, canvas.options);
    const QFontMetrics p = canvas.fontOf(power);
    const PmMetrics m = canvas.measure(power);
    const PmMetrics a = power->firstList.metrics;
    // With no previous box the raise is -0.3 font heights plus the exponent's descent minus the
    // font descent. A font of height 20 and descent 4 with exponent descent 3 gives
    // int(-6+3-4)=-7.
    QCOMPARE(m.raise, int(-0.3 * p.height() + a.descent - p.descent()));
    QCOMPARE(m.width, a.width);
    QCOMPARE(m.descent, 0);

    // After a letter the exponent is raised from the letter's box.
    PmMetrics previous;
    // A previous box 30 high with descent 6 has an ascent of 24, which is added to the raise. The
    // same font then gives 24-6+3-4=17.
    previous.height = 30;
    previous.descent = 6;
    // Without dirty set, measure would return the metrics cached by the first call.
    power->dirty = true;
    const PmMetrics after = canvas.measure(power, 20, previous);
    QCOMPARE(after.raise, int(24 - 0.3 * p.height() + a.descent - p.descent()));
    // The power's height starts from the previous box and adds the whole exponent height. Its
    // descent stays the previous box's 6.
    QCOMPARE(after.height, int(30 - 0.3 * p.height() - p.descent() + a.height));
    QCOMPARE(after.descent, 6);
}

void TestPmMeasure::fractionGapIsAlwaysTwo()
{
    // Whatever FractionGap holds, stacked fractions and columns keep two pixels above and below
    // the bar, so height is numerator + 4 + denominator.
    for (int gap : {0, 5}) {
        TypesetCanvas canvas;
        canvas.options.FractionGap = gap;
        for (int kind : {TK_FRACTION, TK_COLUMN}) {
            PmToken *fraction = canvas.token(kind, QString(),
                                             {canvas.token(TK_VARIABLE, QStringLiteral("x"))},
                                             {canvas.token(TK_NUMBER, QStringLiteral("2"))});
            const PmMetrics m = canvas.measure(fraction);
            const PmMetrics a = fraction->firstList.metrics;
            const PmMetrics b = fraction->secondList.metrics;
            QCOMPARE(m.height, a.height + 4 + b.height);
            QCOMPARE(m.width, std::max(a.width, b.width));
            // A fraction sinks by 0.8 of its denominator height. A column instead records 2 plus
            // the denominator height in extra.
            if (kind == TK_FRACTION)
                QCOMPARE(m.descent, int(0.8 * b.height));
            else
                QCOMPARE(fraction->extra, 2 + b.height);
        }
        // Measuring must leave the option as set, so the fixed gap is not written back into the
        // options.
        QCOMPARE(canvas.options.FractionGap, gap);
    }
}

void TestPmMeasure::emptyDenominatorIsOneCharacter()
{
    TypesetCanvas canvas;
    // The fraction is given no second list, so its denominator is empty.
    PmToken *fraction = canvas.token(TK_FRACTION, QString(),
                                     {canvas.token(TK_NUMBER, QStringLiteral("1"))});
    const QFontMetrics p = canvas.fontOf(fraction);
    const PmMetrics m = canvas.measure(fraction);
    // An empty denominator counts as one line of the token's font, both in the height and in the
    // 0.8 descent.
    QCOMPARE(m.height, fraction->firstList.metrics.height + 4 + p.height());
    QCOMPARE(m.descent, int(0.8 * p.height()));
    QVERIFY(m.width >= p.averageCharWidth());
}

void TestPmMeasure::smallFractionUsesTheOptionsGap()
{
    TypesetCanvas canvas;
    canvas.options.FractionGap = 5;
    PmToken *fraction = canvas.token(TK_SMALLFRACTION, QString(),
                                     {canvas.token(TK_NUMBER, QStringLiteral("1"))},
                                     {canvas.token(TK_NUMBER, QStringLiteral("4"))});
    const PmMetrics m = canvas.measure(fraction);
    const PmMetrics a = fraction->firstList.metrics;
    const PmMetrics b = fraction->secondList.metrics;
    // A small fraction does use the options gap, scaled. With gap 5 the height is numerator +
    // denominator + 3 and extra is int(denominator + 1.5).
    QCOMPARE(m.height, int(a.height + b.height + 0.6 * 5));
    QCOMPARE(fraction->extra, int(b.height + 0.3 * 5));
}

void TestPmMeasure::radical()
{
    TypesetCanvas canvas;
    PmToken *root = canvas.token(TK_SQRT, QString(),
                                 {canvas.token(TK_VARIABLE, QStringLiteral("x")),
                                  canvas.token(TK_ADD, QStringLiteral("+")),
                                  canvas.token(TK_NUMBER, QStringLiteral("1"))});
    const QFontMetrics p = canvas.fontOf(root);
    const PmMetrics m = canvas.measure(root);
    const PmMetrics a = root->firstList.metrics;
    // The radical sign adds content height × 0.46799365 to the content width, truncated after the
    // sum. Content 20 high and 30 wide gives int(9.36+30)=39.
    QCOMPARE(m.width, int(a.height * 0.46799365 + a.width));
    // The sign reaches one font descent below the content's box.
    QCOMPARE(m.height, a.height + p.descent());

    // Without content the radical stands over one character.
    PmToken *empty = canvas.token(TK_SQRT);
    const PmMetrics e = canvas.measure(empty);
    // Empty content is sized as one font line plus two pen widths, and the average character width
    // stands in for the content width.
    const int h = int(p.height() + 2 * canvas.options.GeneralPen.widthPoints());
    QCOMPARE(e.width, int(h * 0.46799365 + p.averageCharWidth()));
    QCOMPARE(e.height, h + p.descent());
}

void TestPmMeasure::nthRoot()
{
    TypesetCanvas canvas;
    PmToken *root = canvas.token(TK_ROOT, QString(), {canvas.token(TK_NUMBER, QStringLiteral("8"))},
                                 {canvas.token(TK_NUMBER, QStringLiteral("3"))});
    // Only the index list is set to script level 1. The radicand stays at the token's level.
    assignScriptLevel(root->secondList, 1, canvas.options);
    const QFontMetrics p = canvas.fontOf(root);
    const PmMetrics m = canvas.measure(root);
    const PmMetrics a = root->firstList.metrics;
    const PmMetrics b = root->secondList.metrics;
    const int radicalHeight = a.height + p.descent();
    // The index's width is added beside the radical, which is sized exactly as a square root of
    // the same radicand.
    QCOMPARE(m.width, int(a.height * 0.46799365 + a.width) + b.width);
    // The index sits a third of the radical's height up. With a radical 30 high, an index 15 high
    // gives max(30, 25)=30, and an index 25 high gives 35.
    QCOMPARE(m.height, std::max(radicalHeight, b.height + radicalHeight / 3));
    QCOMPARE(m.descent, a.descent);
}

void TestPmMeasure::tallGlyph_data()
{
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<double>("fontHeights");
    // Heights up to 1.2 font heights keep the bracket character. Past that, the piece counts in
    // these rows are 3, 5, 7 and 9 as the height grows. Double brackets take pieces even when
    // short, and "<" and an empty glyph never do.
    QTest::addColumn<int>("pieces"); // 0: drawn as a character

    QTest::newRow("one line") << "(" << 1.0 << 0;
    QTest::newRow("up to 1.2") << ")" << 1.2 << 0;
    QTest::newRow("just taller") << "(" << 1.25 << 3;
    QTest::newRow("two lines") << "[" << 2.5 << 3;
    QTest::newRow("three lines") << "]" << 3.0 << 5;
    QTest::newRow("four lines") << "{" << 4.0 << 5;
    QTest::newRow("five lines") << "}" << 5.0 << 7;
    QTest::newRow("seven lines") << "|" << 7.0 << 9;
    QTest::newRow("double bracket when short") << "[|" << 1.0 << 3;
    QTest::newRow("closing double bracket") << "|]" << 0.5 << 3;
    QTest::newRow("no pieces for an angle") << "<" << 4.0 << 0;
    QTest::newRow("nothing") << "" << 4.0 << 0;
}

void TestPmMeasure::tallGlyph()
{
    QFETCH(QString, glyph);
    QFETCH(double, fontHeights);
    QFETCH(int, pieces);

    TypesetCanvas canvas;
    const QFont font = canvas.options.Font;
    const QFontMetrics metrics(font, &canvas.image);
    const int height = int(fontHeights * metrics.height());
    // The 5 is the descent handed in. A character box keeps it as it is, and a box of pieces adds
    // half the font descent to it.
    const PmTallGlyph g = tallGlyphLayout(&canvas.painter, glyph, height, 5, font);
    QCOMPARE(g.pieces, pieces > 0);
    QCOMPARE(g.count, pieces);
    if (pieces == 0) {
        QCOMPARE(g.box.width, metrics.size(0, glyph).width());
        QCOMPARE(g.box.descent, 5);
        return;
    }
    // A box of pieces is the asked height plus the font's descent, so it stands below the content
    // by that descent.
    QCOMPARE(g.box.height, height + metrics.descent());
    QCOMPARE(g.box.descent, 5 + metrics.descent() / 2);
    QVERIFY(g.box.width > 0);
    QVERIFY(!g.bottom.isEmpty() && !g.extension.isEmpty() && !g.top.isEmpty());
    // Only braces have a middle piece. Every pieced glyph has a top, an extension and a bottom.
    QCOMPARE(g.middle.isEmpty(), glyph != QLatin1String("{") && glyph != QLatin1String("}"));
    // The pieces come through the Symbol helper: the bottom piece of "(" is U+239D.
    if (glyph == QLatin1String("("))
        QCOMPARE(g.bottom, QString(QChar(0x239D)));
}

void TestPmMeasure::bracketsTakeTheGlyphBox()
{
    TypesetCanvas canvas;
    const auto over = [&](PmToken *content) {
        return canvas.token(TK_BRACKETS, QStringLiteral("(,)"), {content});
    };
    // Short content keeps the bracket characters.
    PmToken *shortGroup = over(canvas.token(TK_VARIABLE, QStringLiteral("x")));
    const QFontMetrics p = canvas.fontOf(shortGroup);
    const PmMetrics s = canvas.measure(shortGroup);
    const PmMetrics x = shortGroup->firstList.metrics;
    // The closing bracket adds 0.8333 of its glyph width, truncated on its own before the sum, and
    // the opening bracket adds its full width.
    QCOMPARE(s.width, p.size(0, QStringLiteral("(")).width() + x.width
                          + int(p.size(0, QStringLiteral(")")).width() * 0.8333));
    // Short brackets take the height of the ")" glyph, not the content's height.
    QCOMPARE(s.height, p.size(0, QStringLiteral(")")).height());

    // A two-storey fraction takes brackets built from pieces, as tall as the content and the
    // font's descent.
    PmToken *tall = over(canvas.token(
        TK_FRACTION, QString(),
        {canvas.token(TK_FRACTION, QString(), {canvas.token(TK_NUMBER, QStringLiteral("1"))},
                      {canvas.token(TK_NUMBER, QStringLiteral("2"))})},
        {canvas.token(TK_NUMBER, QStringLiteral("3"))}));
    const PmMetrics t = canvas.measure(tall);
    const PmMetrics content = tall->firstList.metrics;
    // The nested fraction is taller than 1.2 font lines, which is past the threshold at which
    // tallGlyph switches to pieces.
    QVERIFY(content.height > 1.2 * p.height());
    QCOMPARE(t.height, content.height + p.descent());
    // As in tallGlyph, pieces add the font descent to the height and half of it to the descent.
    QCOMPARE(t.descent, content.descent + p.descent() / 2);
    QVERIFY(t.width > content.width);
}

void TestPmMeasure::bigOperators()
{
    TypesetCanvas canvas;
    // A sum without limits still keeps the sign's box.
    PmToken *sum = canvas.token(TK_CODEDRAW2, QStringLiteral("sum"), {}, {},
                                {canvas.token(TK_VARIABLE, QStringLiteral("i"))});
    const PmMetrics m = canvas.measure(sum);
    QVERIFY(sum->partMetrics.width > 0);
    // partMetrics holds the sign's own box, and the operand follows it in the width.
    QCOMPARE(m.width, sum->partMetrics.width + sum->thirdList.metrics.width);

    // "lim" without a subscript is as high as its text.
    PmToken *lim = canvas.token(TK_CODEDRAW2, QStringLiteral("lim"));
    const QFontMetrics p = canvas.fontOf(lim);
    QCOMPARE(canvas.measure(lim).height, p.size(0, QStringLiteral("lim")).height());

    // An integral is at least two lines high and as wide as its sign and limits.
    for (int style : {0, 1}) {
        // The same token text is measured under both integral styles. Style 0 places the limits
        // beside the sign.
        canvas.options.IntegralStyle = style;
        PmToken *integral = canvas.token(TK_CODEDRAW2, QStringLiteral("int"),
                                         {canvas.token(TK_NUMBER, QStringLiteral("0"))},
                                         {canvas.token(TK_NUMBER, QStringLiteral("1"))});
        const PmMetrics i = canvas.measure(integral);
        QVERIFY(i.height >= 2 * p.height());
        if (style == 0) // the limits stand beside the sign
            QVERIFY(i.width > integral->firstList.metrics.width);
        // The sign's height, which the painting uses again.
        QVERIFY(integral->extra >= 2 * p.height());
        if (style == 1)
            QCOMPARE(integral->extra, 2 * p.height());
    }

    // A box keeps its gap on every side.
    canvas.options.BoxGap = 4;
    PmToken *box = canvas.token(TK_CODEDRAW2, QStringLiteral("box"),
                                {canvas.token(TK_NUMBER, QStringLiteral("12345"))});
    const PmMetrics b = canvas.measure(box);
    // BoxGap 4 on the left and right adds 8 to the content's width.
    QCOMPARE(b.width, box->firstList.metrics.width + 8);
}

void TestPmMeasure::accentOverALowLetter()
{
    TypesetCanvas canvas;
    for (const char *letter : {"x", "b"}) {
        PmToken *variable = canvas.token(TK_VARIABLE, QString::fromLatin1(letter));
        PmToken *dot = canvas.token(TK_MODIFIER, QStringLiteral(":"), {variable});
        const QFontMetrics p = canvas.fontOf(dot);
        const PmMetrics m = canvas.measure(dot);
        const int h = variable->metrics.height;
        // Under an accent, the height of "x" is cut to three quarters, for example 20 to 15, while
        // "b" keeps its full height.
        const int expected = *letter == 'x' ? int(0.75 * h) : h;
        QCOMPARE(dot->firstList.metrics.height, expected);
        // The accent adds one font descent above the content.
        QCOMPARE(m.height, expected + p.descent());
    }
}

void TestPmMeasure::inverseFunctionKeepsOneMinusOne()
{
    TypesetCanvas canvas;
    // Measuring splits "-1" off the text into the first list, at script level 1.
    PmToken *arcsin = canvas.token(TK_ARCSINCOSTAN, QStringLiteral("sin-1"));
    canvas.measure(arcsin);
    QCOMPARE(arcsin->firstList.size(), 1);
    QCOMPARE(arcsin->firstList.textAt(0), QStringLiteral("-1"));
    QCOMPARE(arcsin->firstList.tokenAt(0)->scriptLevel, 1.0);
    // Remeasuring must reuse that token. The factory's count stays the same, and the list does not
    // gain a second "-1".
    const int tokens = canvas.factory.count();
    for (int i = 0; i < 3; ++i) {
        arcsin->dirty = true;
        canvas.measure(arcsin);
    }
    QCOMPARE(canvas.factory.count(), tokens);
    QCOMPARE(arcsin->firstList.size(), 1);
}

void TestPmMeasure::cachedUntilDirty()
{
    TypesetCanvas canvas;
    PmToken *x = canvas.token(TK_VARIABLE, QStringLiteral("x"));
    const PmMetrics first = canvas.measure(x);
    // A non-dirty token returns its stored metrics unchanged, so the planted 999 comes back.
    x->metrics.width = 999;
    QCOMPARE(canvas.measure(x).width, 999);
    x->dirty = true;
    // Setting dirty makes it measure again and overwrite the planted width.
    QCOMPARE(canvas.measure(x).width, first.width);

    // Without an active painter nothing is measured.
    PmToken *y = canvas.token(TK_VARIABLE, QStringLiteral("y"));
    QPainter inactive;
    // An inactive painter gives zero width and leaves the token dirty, so it is measured later. A
    // null painter also gives zero width.
    QCOMPARE(measureToken(*y, &inactive, 0, PmMetrics(), canvas.options, canvas.factory,
                          canvas.runs)
                 .width,
             0);
    QVERIFY(y->dirty);
    QCOMPARE(measureToken(*y, nullptr, 0, PmMetrics(), canvas.options, canvas.factory,
                          canvas.runs)
                 .width,
             0);
}

void TestPmMeasure::matrixGrowsWithItsCells()
{
    TypesetCanvas canvas;
    // 21 columns of one cell each, then one column of 25 cells.
    PmToken *wide = canvas.token(TK_MATRIX);
    for (int c = 0; c < 21; ++c) {
        if (c > 0)
            wide->firstList.tokens.append(canvas.token(TK_SPACE, QStringLiteral(" ")));
        wide->firstList.tokens.append(canvas.token(TK_NUMBER, QString::number(c)));
    }
    const PmMetrics w = canvas.measure(wide);
    QCOMPARE(wide->matrixColumnWidths.size(), 21);
    QCOMPARE(wide->matrixColumnOffsets.size(), 21);
    QCOMPARE(wide->matrixRowHeights.size(), 1);
    for (int c = 1; c < 21; ++c)
        QVERIFY(wide->matrixColumnOffsets.at(c) > wide->matrixColumnOffsets.at(c - 1));
    // The width ends at the last column's right edge, and the offsets rise column by column from
    // the left.
    QCOMPARE(w.width, wide->matrixColumnOffsets.last() + wide->matrixColumnWidths.last());

    PmToken *tall = canvas.token(TK_MATRIX);
    // With no space between them, the 25 numbers become 25 rows of one column.
    for (int r = 0; r < 25; ++r)
        tall->firstList.tokens.append(canvas.token(TK_NUMBER, QString::number(r)));
    const PmMetrics t = canvas.measure(tall);
    QCOMPARE(tall->matrixRowHeights.size(), 25);
    QCOMPARE(tall->matrixColumnWidths.size(), 1);
    // Half the height lies below the baseline, which centres the matrix on it.
    QCOMPARE(t.descent, t.height / 2);
    // Row offsets are the baselines from the top, going down.
    for (int r = 1; r < 25; ++r)
        QVERIFY(tall->matrixRowHeights.at(r) > tall->matrixRowHeights.at(r - 1));
}

void TestPmMeasure::matrixExtraSeparatorAddsHalfAGap()
{
    TypesetCanvas canvas;
    PmToken *one = canvas.token(TK_MATRIX);
    one->firstList.tokens = {canvas.token(TK_NUMBER, QStringLiteral("1")),
                             canvas.token(TK_SPACE, QStringLiteral(" ")),
                             canvas.token(TK_NUMBER, QStringLiteral("2"))};
    PmToken *two = canvas.token(TK_MATRIX);
    two->firstList.tokens = {canvas.token(TK_NUMBER, QStringLiteral("1")),
                             canvas.token(TK_SPACE, QStringLiteral(" ")),
                             canvas.token(TK_SPACE, QStringLiteral(" ")),
                             canvas.token(TK_NUMBER, QStringLiteral("2"))};
    const int narrow = canvas.measure(one).width;
    const int wide = canvas.measure(two).width;
    // The spacing option is turned into pixels at the image's logical dpi, taking 2540 units per
    // inch. At 96 dpi a spacing of 500 gives about 18.9 pixels, and half of it is about 9.4.
    const double gap = canvas.options.MatrixHorizontalSpacing / (2540.0 / canvas.image.logicalDpiX());
    // A doubled separator still makes two columns and only widens the gap by half. One pixel is
    // allowed for rounding.
    QVERIFY(qAbs(wide - narrow - gap / 2) <= 1.0);
    QCOMPARE(two->matrixColumnWidths.size(), 2);
    // The extra room goes before the second column, whose width from its offset to the right edge
    // is unchanged.
    QCOMPARE(wide - two->matrixColumnOffsets.at(1), narrow - one->matrixColumnOffsets.at(1));
}

void TestPmMeasure::fitFontToAscentStops_data()
{
    QTest::addColumn<int>("ascent");
    // These rows test edge cases: zero, one, a negative ascent, a small one, and one larger than
    // the start font's own ascent.
    QTest::newRow("zero") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("negative") << -4;
    QTest::newRow("small") << 6;
    QTest::newRow("larger than the font") << 200;
}

void TestPmMeasure::fitFontToAscentStops()
{
    QFETCH(int, ascent);
    TypesetCanvas canvas;
    QFont font = canvas.options.Font;
    canvas.painter.setFont(font);
    const int before = canvas.painter.fontMetrics().ascent();
    fitFontToAscent(&canvas.painter, ascent);
    const double size = canvas.painter.font().pointSizeF();
    // The size never drops below a quarter point, whatever the wanted ascent.
    QVERIFY(size >= 0.25);
    if (ascent > before) // raised at most ten quarter points
        QVERIFY(size <= font.pointSizeF() + 2.5);
    // For wanted ascents of 6 and more below the start, the fitted ascent is within two pixels.
    if (ascent >= 6 && ascent < before)
        QVERIFY(qAbs(canvas.painter.fontMetrics().ascent() - ascent) <= 2);
    // Lowered pieces take the heaviest weight; raised ones keep theirs.
    QCOMPARE(canvas.painter.font().weight(), ascent < before ? 99 : font.weight());
}

void TestPmMeasure::fitFontToAscentAsTheWalk_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("ascent");
    // Both the pieces' font family and the default text font are walked.
    const QString pieces = symbolPieceGlyph(PmSymbolPiece::LeftParenthesisBottom).family;
    const QString text = PmOptions().Font.family();
    // Starts as tallGlyphLayout makes them (whole points, a step's ascent about three quarters
    // of the points in pixels), from a few points to poster sizes, and the edges of the walk.
    struct Row
    {
        double start;
        double ascentPerPoint;
    };
    const Row rows[] = {{1, 0.75}, {2, 0.75}, {5, 0.75}, {12, 0.75}, {12, 0.1}, {12, 1.2},
                        {31, 0.75}, {72, 0.75}, {72, 0.3}, {137, 0.75}, {400, 0.75},
                        {1000, 0.75}, {3, 0}, {7, -1}, {12.6, 0.75}, {0.25, 0.5}};
    for (const QString &family : {pieces, text}) {
        for (const Row &row : rows) {
            // The wanted ascent is floor(start × ascentPerPoint). For example {12, 0.75} gives 9,
            // {12.6, 0.75} gives floor(9.45)=9, {3, 0} gives 0 and {7, -1} gives -7.
            const int ascent = int(std::floor(row.start * row.ascentPerPoint));
            QTest::addRow("%s %g pt, ascent %d", qPrintable(family), row.start, ascent)
                << family << 96 << row.start << ascent;
        }
    }
    // A picture's resolution, and a start whose ascent is one pixel too tall.
    QTest::addRow("pieces at 300 dpi, 250 pt") << pieces << 300 << 250.0 << 781;
    // At 300 dpi the ascents are given outright rather than derived from a ratio.
    QTest::addRow("pieces at 300 dpi, 20 pt") << pieces << 300 << 20.0 << 62;
    // -2 is a marker that the test replaces with the start's own ascent minus one.
    QTest::addRow("one pixel too tall") << pieces << 96 << 500.0 << -2;
}

// The size found for a tall glyph's pieces is the one the quarter-point walk found, from few
// font look-ups: their number grows with the logarithm of the steps walked, not with the steps.
void TestPmMeasure::fitFontToAscentAsTheWalk()
{
    QFETCH(QString, family);
    QFETCH(int, dpi);
    QFETCH(double, start);
    QFETCH(int, ascent);
    TypesetCanvas canvas;
    // The dpi is stored as dots per meter: 96/0.0254 is about 3779.5, which rounds to 3780.
    canvas.image.setDotsPerMeterX(qRound(dpi / 0.0254));
    canvas.image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QFont font(family);
    font.setPointSizeF(start);
    const int startAscent = QFontMetrics(font, &canvas.image).ascent();
    if (ascent == -2) // one pixel below the start's own ascent
        ascent = startAscent - 1;
    QFont heaviest = font;
    // The lookups use weight 99, the weight fitFontToAscent gives to a lowered font.
    heaviest.setWeight(99);
    int lookUps = 0;
    const auto ascentAt = [&](double points) {
        ++lookUps;
        heaviest.setPointSizeF(points);
        return QFontMetrics(heaviest, &canvas.image).ascent();
    };

    const double walked = quarterPointWalk(start, startAscent, ascent, ascentAt);
    const int walkedLookUps = lookUps;
    lookUps = 0;
    // shrunkFontPoints must give exactly the walk's size. Its lookups are counted separately from
    // the walk's.
    QCOMPARE(shrunkFontPoints(start, startAscent, ascent, ascentAt), walked);
    // steps counts the quarter points between the start and the walk's result, at least 1.
    const double steps = std::max(1.0, (start - walked) / 0.25);
    // For 12 steps, 2·ceil(log2 13)+2 = 10, so the cap of 8 applies. One step allows 4 lookups.
    QVERIFY2(lookUps <= std::min(8.0, 2 * std::ceil(std::log2(steps + 1)) + 2),
             qPrintable(QStringLiteral("%1 look-ups, %2 in the walk").arg(lookUps)
                            .arg(walkedLookUps)));

    // The painter ends on the font the walk ends on, the same when the fit is kept.
    if (startAscent <= ascent)
        return;
    for (int pass = 0; pass < 2; ++pass) {
        // The start font is set again before each pass, so the second fit starts from the same
        // place and must end on the same size, weight and family.
        canvas.painter.setFont(font);
        fitFontToAscent(&canvas.painter, ascent);
        QCOMPARE(canvas.painter.font().pointSizeF(), walked);
        QCOMPARE(canvas.painter.font().weight(), 99);
        QCOMPARE(canvas.painter.font().family(), family);
    }
}

void TestPmMeasure::powersAfterTallBrackets()
{
    TypesetCanvas canvas;
    PmToken *group = canvas.token(TK_BRACKETS);
    group->metrics.height = 40;
    group->metrics.descent = 10;
    PmToken *power = canvas.token(TK_POWER);
    power->metrics.height = 20;
    PmTokenList row;
    row.tokens = {group, power};
    row.metrics.descent = 12;
    raisePowersAfterBrackets(row, canvas.options);
    // The power is pushed down by the group's height, less 0.8 of the power's height and the
    // group's descent, plus the row's descent: 40-16-10+12=26.
    QCOMPARE(power->metrics.baselineShift, int(40 - 0.8 * 20 - 10 + 12));

    power->metrics.baselineShift = 0;
    power->metrics.height = 40; // not lower than the group
    raisePowersAfterBrackets(row, canvas.options);
    // A power as tall as the group is left where it is.
    QCOMPARE(power->metrics.baselineShift, 0);
}

void TestPmMeasure::nestingBeyondTheLimitMeasuresAsNothing()
{
    TypesetCanvas canvas;
    PmToken *inner = canvas.token(TK_VARIABLE, QStringLiteral("x"));
    PmToken *outer = inner;
    for (int i = 0; i < 400; ++i)
        outer = canvas.token(TK_SQRT, QString(), {outer});
    PmTokenList row;
    row.tokens = {outer};
    const PmMetrics m = canvas.layout(row);
    QVERIFY(m.width > 0);
    // Layout still gives the row a width, but the innermost "x" is never measured, so it keeps its
    // dirty flag.
    QVERIFY(inner->dirty); // never reached
}

void TestPmMeasure::nestedIntegralsStayOnAFewScreens_data()
{
    QTest::addColumn<QString>("text");
    // The parentheses are left open, so each integral's limit holds the next one. The second row
    // nests in the upper limits through "0,1", and the last row closes every parenthesis.
    QTest::newRow("64 integrals in their lower limits") << QString("int(").repeated(64);
    QTest::newRow("200 integrals in their upper limits") << QString("int(0,1").repeated(200);
    QTest::newRow("integrals and sums in the limits") << QString("int(0,sum(1,2").repeated(40);
    QTest::newRow("closed integrals in their limits")
        << QString("int(").repeated(64) + QString(")").repeated(64);
}

void TestPmMeasure::nestedIntegralsStayOnAFewScreens()
{
    QFETCH(QString, text);
    PmOptions options;
    options.Font.setPointSizeF(18);
    PmEngine engine;
    engine.parseEquation(text, &options);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const PmMetrics m = engine.equationBounds(&painter, options);
    // The equation is measured and then drawn at 18 pt on a 400×300 image.
    engine.drawEquation(&painter, 10, 150, options);

    // Every sign is at most 200 lines of its font tall, so the whole stays within a few
    // thousand lines however deep the nesting: a sign sized from its limits alone would double
    // at every level.
    const int line = QFontMetrics(options.Font, &image).height();
    int signs = 0;
    int tallest = 0;
    // extra holds each sign's height, the same value bigOperators checks.
    forEachIntegral(engine.rootRow, [&](const PmToken &sign) {
        ++signs;
        tallest = std::max(tallest, sign.extra);
    });
    // The smallest data row nests 40 signs, so at least that many must be found within the nesting
    // limit.
    QVERIFY(signs >= 40);
    QVERIFY2(tallest <= 200 * line * 2, qPrintable(QString::number(tallest)));
    QVERIFY2(m.height > 0 && m.height < 2000 * line, qPrintable(QString::number(m.height)));
}

// The test class is declared in this source file, so its moc output is included for the Q_OBJECT
// slots to build.
PM_TEST_MAIN(TestPmMeasure)
#include "tst_pmmeasure.moc"
