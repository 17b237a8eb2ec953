/*
 * Tests for aligning the relations of a multi-line equation: each case parses texts into a Lines
 * helper, measures them on one painter, calls alignLines and checks the spacer tokens (kind
 * TK_DELTA) it inserts, the anchors findAlignAnchor picks, and where each relation lands once the
 * lines are measured again. The helpers turn a row into a short shape string with spacers as D,
 * read spacer widths from each token's extra field, and lay out token x positions with
 * assignTokenX. Most cases keep the document's order: measure, align, measure again, and only then
 * read positions or paint, since aligning marks each line as needing measuring.
 */
#include "pmalign.h"
#include "pmengine.h"
#include "pmmeasure.h"
#include "pmtoken.h"
#include "testmain.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Lines of a multi-line equation, parsed and measured on one image painter, as the document
// measures them before it aligns them.
class Lines
{
public:
    // The engines are owned by m_engines; list keeps raw pointers in the same order for
    // alignLines.
    explicit Lines(const QStringList &texts)
        : m_image(400, 200, QImage::Format_ARGB32_Premultiplied)
        , m_painter(&m_image)
    {
        for (const QString &text : texts) {
            m_engines.push_back(std::make_unique<PmEngine>());
            // Every line is parsed with the same m_options that measure() later uses.
            m_engines.back()->parseEquation(text, &m_options);
            list << m_engines.back().get();
        }
        // Measured once up front, because alignLines works from the widths found here.
        measure();
    }

    void measure()
    {
        // One painter for all lines; boundsNeedAnActivePainter shows that this call clears
        // needsMeasuring.
        for (PmEngine *line : qAsConst(list))
            line->equationBounds(&m_painter, m_options);
    }

    PmEngine &at(int i) { return *list.at(i); }
    QPainter &painter() { return m_painter; }

    // The pointers stay valid for this object's lifetime, since each engine sits behind a
    // unique_ptr that does not move when the vector grows.
    QList<PmEngine *> list;

private:
    PmOptions m_options;
    // Declared before m_painter so the image already exists when the painter begins on it in the
    // initializer list, and the painter is destroyed first.
    QImage m_image;
    QPainter m_painter;
    std::vector<std::unique_ptr<PmEngine>> m_engines;
};

// "DELTA", the text of any other token.
QString shape(const PmTokenList &row)
{
    // After one alignment, the row of "x=1" reads "D D D x D = D 1".
    QStringList parts;
    for (const PmToken *token : row.tokens)
        parts << (token->kind == TK_DELTA ? QStringLiteral("D") : token->text());
    return parts.join(QLatin1Char(' '));
}

// Spacer widths in row order; a row without spacers gives an empty list.
QList<int> deltaWidths(const PmTokenList &row)
{
    QList<int> widths;
    for (const PmToken *token : row.tokens) {
        if (token->kind == TK_DELTA)
            widths << token->extra;
    }
    return widths;
}

// x of the first token of kind in the row, from the widths measured last.
int xOfFirst(PmTokenList &row, int kind)
{
    // x comes from each token's measured width, so the row must have been measured; -1 means no
    // token of that kind.
    assignTokenX(row);
    for (const PmToken *token : row.tokens) {
        if (token->kind == kind)
            return token->x;
    }
    return -1;
}

// The index a row index would have without the row's spacers; -1 stays -1.
int indexWithoutSpacers(const PmTokenList &row, int index)
{
    if (index < 0)
        return index;
    // Counts the spacers in front of index and subtracts: in "D D D x D = D 1" the = at 5 has four
    // spacers before it, so it maps to 1, its index in "x = 1".
    int spacers = 0;
    for (int i = 0; i < index; ++i)
        spacers += row.kindAt(i) == TK_DELTA ? 1 : 0;
    return index - spacers;
}

int widthBefore(PmTokenList &row, int kind)
{
    // The x of the first token of that kind, standing for the width of everything before it.
    return xOfFirst(row, kind);
}

} // namespace

// Each _data slot supplies the rows for the test slot of the same name.
class TestPmAlign : public QObject
{
    Q_OBJECT

private slots:
    void frontSpacerLinesUpTheMainRelation();
    void continuationLineStartsWithTheRelation();
    void alignedRelationsArePaintedInOneColumn_data();
    void alignedRelationsArePaintedInOneColumn();
    void oneLineIsLeftAlone();
    void spacersAreReplacedNotAdded();
    void everyLineIsMeasuredAfterAligning_data();
    void everyLineIsMeasuredAfterAligning();
    void spacerWidthsStartFromZeroOnEveryCall();
    void lineWithoutAlignFlagKeepsItsPlace();
    void anchors_data();
    void anchors();
    void leadingAnchorsShareOneWidth();
    void boundsNeedAnActivePainter();
};

void TestPmAlign::frontSpacerLinesUpTheMainRelation()
{
    Lines lines({QStringLiteral("x=1"), QStringLiteral("y+2=3")});
    const int widthOfX = lines.at(0).rootRow.tokenAt(0)->metrics.width;
    const int beforeEqual = widthBefore(lines.at(1).rootRow, TK_EQUAL);
    // Precondition: the second line's relation stands further right, so the first line really
    // needs padding.
    QVERIFY(beforeEqual > widthOfX);

    const int largest = alignLines(lines.list);

    const PmTokenList &first = lines.at(0).rootRow;
    QCOMPARE(shape(first), QStringLiteral("D D D x D = D 1"));
    // Only the spacer in front of x is widened: if "y+2" measured 30 and "x" 10, it would be 20,
    // so x plus padding fills the width before the second "=".
    QCOMPARE(deltaWidths(first), (QList<int>{0, 0, beforeEqual - widthOfX, 0, 0}));
    QCOMPARE(largest, beforeEqual - widthOfX);
    QCOMPARE(lines.at(0).spacerWidths[2], beforeEqual - widthOfX);
    QCOMPARE(deltaWidths(lines.at(1).rootRow), (QList<int>{0, 0, 0, 0, 0}));
    // Both lines are flagged for measuring, including the second, whose spacers are all zero.
    QVERIFY(lines.at(0).needsMeasuring);
    QVERIFY(lines.at(1).needsMeasuring);

    // Measured again, both relations stand at the same x.
    lines.measure();
    QCOMPARE(xOfFirst(lines.at(0).rootRow, TK_EQUAL), xOfFirst(lines.at(1).rootRow, TK_EQUAL));

    // Aligning again keeps the token count.
    const int count = lines.at(0).rootRow.size();
    // A second pass replaces the spacers instead of stacking a second set in front of the old
    // ones.
    alignLines(lines.list);
    QCOMPARE(lines.at(0).rootRow.size(), count);
    QCOMPARE(shape(lines.at(0).rootRow), QStringLiteral("D D D x D = D 1"));
}

void TestPmAlign::continuationLineStartsWithTheRelation()
{
    Lines lines({QStringLiteral("a=b"), QStringLiteral("=c")});
    alignLines(lines.list);
    // In the aligned continuation line, the sign counts as the main anchor rather than as a
    // leading one.
    QVERIFY(lines.at(1).mainAnchor.index >= 0);
    QCOMPARE(lines.at(1).leadingAnchor.index, -1);
    QVERIFY(lines.at(1).mainAnchor.relation);

    lines.measure();
    const int first = xOfFirst(lines.at(0).rootRow, TK_EQUAL);
    // A positive x shows that the first line has content before its sign, so the continuation line
    // must be padded to match.
    QVERIFY(first > 0);
    QCOMPARE(xOfFirst(lines.at(1).rootRow, TK_EQUAL), first);
    // Both signs stand inside their rows, so they are drawn at the same place too.
    QCOMPARE(lines.at(1).rootRow.tokens.at(4)->metrics.width,
             lines.at(0).rootRow.tokens.at(5)->metrics.width);
}

void TestPmAlign::alignedRelationsArePaintedInOneColumn_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("integral, then a continuation line")
        << QStringList{QStringLiteral("int(0,2) 3x^2 dx=2^3-0^3"), QStringLiteral("=8")};
    QTest::newRow("relations behind content of every width")
        << QStringList{QStringLiteral("x2-5x+6=0"), QStringLiteral("(x-2)(x-3)=0"),
                       QStringLiteral("x=2 \"or\" x=3")};
    QTest::newRow("root, powers and brackets")
        << QStringList{QStringLiteral("sr(x+5)=x-1"), QStringLiteral("x+5=x2-2x+1"),
                       QStringLiteral("x2-3x-4=0"), QStringLiteral("(x-4)(x+1)=0")};
}

void TestPmAlign::alignedRelationsArePaintedInOneColumn()
{
    QFETCH(QStringList, texts);
    Lines lines(texts);
    alignLines(lines.list);
    lines.measure();

    // Each line painted where a document paints it; the first "=" of every line lands on the
    // same box.
    PmOptions options;
    // Lines are stacked from y 20, each drawn at x 10 with its baseline at top + height - descent,
    // the way a document paints them.
    int y = 20;
    QRect first;
    for (PmEngine *line : qAsConst(lines.list)) {
        const PmMetrics m = line->equationBounds(&lines.painter(), options);
        line->drawEquation(&lines.painter(), 10, y + m.height - m.descent, options);
        y += m.height;
        const PmToken *sign = nullptr;
        for (const PmToken *token : qAsConst(line->rootRow.tokens)) {
            if (token->kind == TK_EQUAL) {
                sign = token;
                break;
            }
        }
        QVERIFY(sign);
        // The first line's sign sets the reference box, so that line is compared with itself.
        if (first.isNull())
            first = sign->paintRect;
        QCOMPARE(sign->paintRect.left(), first.left());
        QCOMPARE(sign->paintRect.width(), first.width());
    }
}

void TestPmAlign::oneLineIsLeftAlone()
{
    Lines lines({QStringLiteral("x=1")});
    const QString before = shape(lines.at(0).rootRow);
    QCOMPARE(alignLines(lines.list), 0);
    QCOMPARE(shape(lines.at(0).rootRow), before);
    // With a single line there is nothing to line up against: no spacers, no width, and no new
    // measuring.
    QVERIFY(!lines.at(0).needsMeasuring);

    QList<PmEngine *> none;
    QCOMPARE(alignLines(none), 0);
}

void TestPmAlign::spacersAreReplacedNotAdded()
{
    Lines lines({QStringLiteral("x=1"), QStringLiteral("y+2=3")});
    alignLines(lines.list);
    lines.measure();
    // Counts every token the factories made, so spacers left over from earlier passes would show
    // up.
    const int tokens = lines.at(0).factory.count() + lines.at(1).factory.count();
    for (int i = 0; i < 5; ++i) {
        alignLines(lines.list);
        lines.measure();
    }
    QCOMPARE(lines.at(0).factory.count() + lines.at(1).factory.count(), tokens);
    // Removing the markers yields the five spacers and leaves the bare row behind.
    QCOMPARE(removeDeltaMarkers(lines.at(0)).size(), 5);
    QCOMPARE(shape(lines.at(0).rootRow), QStringLiteral("x = 1"));
}

void TestPmAlign::everyLineIsMeasuredAfterAligning_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("spacers come back") << QStringList{QStringLiteral("x=1"), QStringLiteral("y+2=3")};
    QTest::newRow("empty line") << QStringList{QStringLiteral("x=1"), QString()};
    // Rows whose spacers come back unchanged, or that have none, as with an empty text.
    QTest::newRow("lone relations") << QStringList{QStringLiteral("="), QStringLiteral("=")};
}

// Also a line whose spacers come back as they were, or that has none, asks to be measured, and
// its box is the one it had.
void TestPmAlign::everyLineIsMeasuredAfterAligning()
{
    QFETCH(QStringList, texts);
    Lines lines(texts);
    alignLines(lines.list);
    lines.measure();
    QList<int> widths;
    for (PmEngine *line : qAsConst(lines.list))
        widths << line->bounds.width;

    alignLines(lines.list);
    for (PmEngine *line : qAsConst(lines.list))
        QVERIFY(line->needsMeasuring);
    lines.measure();
    for (int i = 0; i < lines.list.size(); ++i)
        QCOMPARE(lines.at(i).bounds.width, widths.at(i));
}

void TestPmAlign::spacerWidthsStartFromZeroOnEveryCall()
{
    // A space after the relation of the first line gives the other line a spacer after its
    // relation; once that space is gone, the spacer must be gone too.
    Lines lines({QStringLiteral("x= 1"), QStringLiteral("y=2")});
    alignLines(lines.list);
    // The first line's space after its relation gives the second line a spacer after its own
    // relation, at index 4.
    QVERIFY(lines.at(1).spacerWidths[4] > 0);

    // Parsing again replaces the first line's tokens; measuring before aligning gives the aligner
    // the new, narrower widths.
    lines.at(0).parseEquation(QStringLiteral("x=1"), nullptr);
    lines.measure();
    alignLines(lines.list);
    QCOMPARE(lines.at(1).spacerWidths[4], 0);
    QCOMPARE(deltaWidths(lines.at(1).rootRow), (QList<int>{0, 0, 0, 0, 0}));
}

void TestPmAlign::lineWithoutAlignFlagKeepsItsPlace()
{
    Lines lines({QStringLiteral("x=1"), QStringLiteral("y+2=3")});
    lines.at(0).alignFlag = false;
    // A line with alignFlag off gets no spacers and is not matched against; the other line still
    // gets its five spacers, all zero, so the largest width is 0.
    QCOMPARE(alignLines(lines.list), 0);
    QCOMPARE(shape(lines.at(0).rootRow), QStringLiteral("x = 1"));
    QCOMPARE(shape(lines.at(1).rootRow), QStringLiteral("D D D y + 2 D = D 3"));
}

void TestPmAlign::anchors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("leading");
    QTest::addColumn<int>("main");
    QTest::addColumn<bool>("relation");

    // Indexes count tokens of the unaligned row; arrows and implication still become the main
    // anchor but with relation false, while + is no anchor at all.
    QTest::newRow("equals") << "x=1" << -1 << 1 << true;
    QTest::newRow("first of two") << "x<y=z" << -1 << 1 << true;
    QTest::newRow("greater") << "x>1" << -1 << 1 << true;
    QTest::newRow("leading only") << "=x" << 0 << -1 << false;
    QTest::newRow("leading and main") << "=x=y" << 0 << 2 << true;
    QTest::newRow("less or equal") << "x<=1" << -1 << 1 << true;
    QTest::newRow("approximately") << "x~~1" << -1 << 1 << true;
    QTest::newRow("implies is no relation") << "x=>y" << -1 << 1 << false;
    QTest::newRow("arrow is no relation") << "x->y" << -1 << 1 << false;
    QTest::newRow("therefore is no relation") << "a tf b" << -1 << 2 << false;
    QTest::newRow("plus is no anchor") << "x+1" << -1 << -1 << false;
    QTest::newRow("empty") << "" << -1 << -1 << false;
}

void TestPmAlign::anchors()
{
    QFETCH(QString, text);
    QFETCH(int, leading);
    QFETCH(int, main);
    QFETCH(bool, relation);

    Lines lines({text});
    const int result = findAlignAnchor(lines.at(0), 0);
    // findAlignAnchor returns 1 only when the row has a leading anchor.
    QCOMPARE(result, leading >= 0 ? 1 : 0);
    QCOMPARE(lines.at(0).leadingAnchor.index, leading);
    QCOMPARE(lines.at(0).mainAnchor.index, main);
    if (main >= 0)
        QCOMPARE(lines.at(0).mainAnchor.relation, relation);

    // A text's alignment column is the main anchor, else the leading one; the spacers of an
    // alignment do not move it off its token.
    const int column = main >= 0 ? main : leading;
    QCOMPARE(alignmentColumn(lines.at(0).rootRow), column);
    Lines aligned({text, QStringLiteral("y+2=3")});
    alignLines(aligned.list);
    const PmTokenList &row = aligned.at(0).rootRow;
    // Aligning against a second line inserts spacers; removing them from the count must land on
    // the same token.
    QCOMPARE(indexWithoutSpacers(row, alignmentColumn(row)), column);
}

void TestPmAlign::leadingAnchorsShareOneWidth()
{
    // Lines that all start with a relation: each line's first sign is padded to the widest
    // sign, and what follows it starts at one x.
    Lines lines({QStringLiteral("=a"), QStringLiteral("<=b"), QStringLiteral("~~c")});
    alignLines(lines.list);
    lines.measure();
    // A positive x means the padded sign stands in front of each variable.
    const int x = xOfFirst(lines.at(0).rootRow, TK_VARIABLE);
    QVERIFY(x > 0);
    QCOMPARE(xOfFirst(lines.at(1).rootRow, TK_VARIABLE), x);
    QCOMPARE(xOfFirst(lines.at(2).rootRow, TK_VARIABLE), x);
}

void TestPmAlign::boundsNeedAnActivePainter()
{
    PmEngine engine;
    PmOptions options;
    engine.parseEquation(QStringLiteral("x+1"), &options);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter inactive;
    // The cast lets the initializer list deduce QPainter* for both the null pointer and the
    // inactive painter.
    for (QPainter *painter : {static_cast<QPainter *>(nullptr), &inactive}) {
        const PmMetrics m = engine.equationBounds(painter, options);
        QCOMPARE(m.width, 0);
        QCOMPARE(m.height, 0);
        // Neither a null painter nor an inactive one can measure, so the box stays empty and the
        // line is still flagged.
        QVERIFY(engine.needsMeasuring);
    }
    QPainter active(&image);
    QVERIFY(engine.equationBounds(&active, options).width > 0);
    QVERIFY(!engine.needsMeasuring);
}

PM_TEST_MAIN(TestPmAlign)
#include "tst_pmalign.moc"
