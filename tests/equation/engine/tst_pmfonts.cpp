// Depth, script level, column entries, token fonts, line pens and the Symbol pieces.

#include "pmengine.h"
#include "pmfonts.h"
#include "pmlevels.h"
#include "pmtoken.h"
#include "testmain.h"
#include "tokentree.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QtTest>

namespace {

// Makes a token through the factory and sets its text; an empty text is passed when none is given.
PmToken *makeToken(PmTokenFactory &factory, int kind, const QString &text = QString())
{
    PmToken *token = factory.createToken(kind);
    token->setText(text);
    return token;
}

// The first token of the tree whose text is text.
const PmToken *findToken(const PmTokenList &row, const QString &text)
{
    // Only the first match is kept; later tokens with the same text are ignored, and nullptr is
    // returned when none matches.
    const PmToken *found = nullptr;
    tokentree::forEachToken(row, [&](const PmToken *token) {
        if (!found && token->text() == text)
            found = token;
    });
    return found;
}

} // namespace

// Tests depth and script-level assignment, column entries, token fonts and colours, line pens,
// painter setup and the Symbol piece table.
class TestPmFonts : public QObject
{
    Q_OBJECT

private slots:
    void scriptSizes_data();
    void scriptSizes();
    void shrinkStaysPositive_data();
    void shrinkStaysPositive();
    void depthOfSmallFractions();
    void scriptLevelsByKind_data();
    void scriptLevelsByKind();
    void columnEntries();
    void fontsByKind_data();
    void fontsByKind();
    void variableFamily_data();
    void variableFamily();
    void bigOperatorSize();
    void fontFromRuns();
    void linePen_data();
    void linePen();
    void applyStyleSetsThePainter();
    void descenderLetters_data();
    void descenderLetters();
    void symbolPieces();
};

void TestPmFonts::scriptSizes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("token");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("pointSize");
    // The expected sizes follow 12 x (1 - 0.3 x level): 8.4 at level 1 and 6.6 at level 1.5.
    QTest::newRow("base") << "x^2" << "x" << 0.0 << 12.0;
    QTest::newRow("exponent") << "x^2" << "2" << 1.0 << 8.4;
    QTest::newRow("subscript") << "x\\2" << "2" << 1.5 << 6.6;
    // At level 2.5 the row expects 4.8, which is 12 x 0.4, the size for level 2.
    QTest::newRow("subscript of an exponent shrinks like level 2")
        << "x^(y\\2)" << "2" << 2.5 << 4.8;
    QTest::newRow("limits") << "sum(i=1,n) i" << "n" << 1.0 << 8.4;
    QTest::newRow("root index") << "3root8" << "3" << 1.0 << 8.4;
    QTest::newRow("radicand") << "3root8" << "8" << 0.0 << 12.0;
}

// Parses the full equation, finds the named token, and checks its script level and its font size
// with the scaling flag on and off.
void TestPmFonts::scriptSizes()
{
    QFETCH(QString, text);
    QFETCH(QString, token);
    QFETCH(double, level);
    QFETCH(double, pointSize);
    PmOptions options;
    PmEngine engine;
    engine.parseEquation(text, &options);
    const PmToken *found = findToken(engine.rootRow, token);
    QVERIFY(found);
    QCOMPARE(found->scriptLevel, level);
    // The last argument of tokenFont turns the scaling on; with it off, the next check expects the
    // base 12 points at any level.
    QCOMPARE(found->tokenFont(options, {}, true).font.pointSizeF(), pointSize);
    QCOMPARE(found->tokenFont(options, {}, false).font.pointSizeF(), 12.0);
}

void TestPmFonts::shrinkStaysPositive_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("fracRatio");
    QTest::addColumn<double>("powerRatio");
    QTest::addColumn<double>("pointSize");
    // 1 - 0.3 x 4 is -0.2: the factor stops at 0.1.
    QTest::newRow("depth 4 under the defaults") << 4 << 0.0 << 0.3 << 0.3 << 1.2;
    QTest::newRow("depth 6 shrinks like depth 4") << 6 << 0.0 << 0.3 << 0.3 << 1.2;
    // At depth 2 the factor is 1 - 0.3 x 2 = 0.4, giving 12 x 0.4 = 4.8 points.
    QTest::newRow("depth 2") << 2 << 0.0 << 0.3 << 0.3 << 4.8;
    // At level 2 with ratio 1 the factor 1 - 2 is below the floor, so 0.1 applies and 12 x 0.1 =
    // 1.2.
    QTest::newRow("ratio 1 at level 2") << 0 << 2.0 << 0.3 << 1.0 << 1.2;
    // Both factors sit at 0.1, and the two multiply: 12 x 0.1 x 0.1 = 0.12 points.
    QTest::newRow("both at their floor") << 4 << 2.0 << 1.0 << 1.0 << 0.12;
    // A negative ratio would give a factor above 1 at depth 3; the expected 12 shows the size does
    // not grow.
    QTest::newRow("no growth from a negative ratio") << 3 << 0.0 << -1.0 << 0.3 << 12.0;
    QTest::newRow("not a number counts as 1") << 3 << 0.0 << qQNaN() << 0.3 << 12.0;
}

// Sets depth and script level on a lone token, with no parse, and checks that the scaled size
// stays above zero.
void TestPmFonts::shrinkStaysPositive()
{
    QFETCH(int, depth);
    QFETCH(double, level);
    QFETCH(double, fracRatio);
    QFETCH(double, powerRatio);
    QFETCH(double, pointSize);
    PmOptions options;
    options.FracLevelRatio = fracRatio;
    options.PowerLevelRatio = powerRatio;
    PmToken token(TK_VARIABLE);
    token.setText(QStringLiteral("x"));
    token.depth = depth;
    token.scriptLevel = level;
    const double size = token.tokenFont(options, {}, true).font.pointSizeF();
    QVERIFY(size > 0);
    QCOMPARE(size, pointSize);
}

// Checks that a small fraction adds one level of depth and a full fraction adds none.
void TestPmFonts::depthOfSmallFractions()
{
    PmOptions options;
    PmEngine engine;
    // In the mixed number 2 3/4 the whole part stays at depth 0 and both parts of the small
    // fraction are at depth 1.
    engine.parseEquation(QStringLiteral("2 3/4"), &options);
    QCOMPARE(findToken(engine.rootRow, QStringLiteral("2"))->depth, 0);
    QCOMPARE(findToken(engine.rootRow, QStringLiteral("3"))->depth, 1);
    QCOMPARE(findToken(engine.rootRow, QStringLiteral("4"))->depth, 1);

    // A full fraction keeps the depth; a small one inside a small one adds up.
    engine.parseEquation(QStringLiteral("a/b"), &options);
    QCOMPARE(findToken(engine.rootRow, QStringLiteral("b"))->depth, 0);

    // Builds a small fraction nested in another by hand, so the depth rule can be checked without
    // the parser.
    PmTokenFactory factory;
    PmTokenList row;
    PmToken *outer = makeToken(factory, TK_SMALLFRACTION);
    PmToken *inner = makeToken(factory, TK_SMALLFRACTION);
    PmToken *leaf = makeToken(factory, TK_NUMBER, QStringLiteral("1"));
    PmToken *body = makeToken(factory, TK_NUMBER, QStringLiteral("2"));
    inner->secondList.tokens << leaf;
    outer->firstList.tokens << inner;
    outer->thirdList.tokens << body;
    // A marker depth of 7 shows whether assignDepth reaches the outer token's third list.
    body->depth = 7;
    row.tokens << outer;
    assignDepth(row, 0, options);
    QCOMPARE(outer->depth, 0);
    QCOMPARE(inner->depth, 1);
    QCOMPARE(leaf->depth, 2);
    QCOMPARE(body->depth, 7); // third lists are not visited
}

// For each kind, first to third give what each list adds to the token's level; -1 in third means
// the third list keeps its preset level.
void TestPmFonts::scriptLevelsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("third"); // -1: left as made
    QTest::newRow("power") << int(TK_POWER) << "" << 1.0 << 1.0 << -1.0;
    QTest::newRow("subscript") << int(TK_SUBSCRIPT) << "" << 1.5 << 1.5 << -1.0;
    QTest::newRow("root") << int(TK_ROOT) << "root" << 0.0 << 1.0 << -1.0;
    QTest::newRow("brackets") << int(TK_BRACKETS) << "(,)" << 0.0 << 1.0 << -1.0;
    QTest::newRow("long division") << int(TK_LONGDIV) << "div" << 0.0 << 0.0 << -1.0;
    QTest::newRow("permutation") << int(TK_PERMUTATION) << "P" << 1.0 << 1.0 << -1.0;
    QTest::newRow("combination") << int(TK_COMBINATION) << "C" << 1.0 << 1.0 << -1.0;
    // The evaluation bar gives its first list 1.25 and its second 1; every CODEDRAW2 row also sets
    // the third list to the token's own level.
    QTest::newRow("evaluation bar") << int(TK_CODEDRAW2) << "@" << 1.25 << 1.0 << 0.0;
    QTest::newRow("box") << int(TK_CODEDRAW2) << "box" << 0.0 << 1.0 << 0.0;
    QTest::newRow("so") << int(TK_CODEDRAW2) << "so" << 0.0 << 1.0 << 0.0;
    QTest::newRow("sum") << int(TK_CODEDRAW2) << "sum" << 1.0 << 1.0 << 0.0;
    QTest::newRow("fraction") << int(TK_FRACTION) << "/" << 0.0 << 0.0 << -1.0;
}

// Starts the assignment at level 2.0 so each list's added amount can be read off the result.
void TestPmFonts::scriptLevelsByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, third);
    PmTokenFactory factory;
    PmToken *token = makeToken(factory, kind, text);
    PmToken *a = makeToken(factory, TK_VARIABLE, QStringLiteral("a"));
    PmToken *b = makeToken(factory, TK_VARIABLE, QStringLiteral("b"));
    PmToken *c = makeToken(factory, TK_VARIABLE, QStringLiteral("c"));
    // A preset level of -1 shows afterwards whether the third list was visited.
    c->scriptLevel = -1.0;
    token->firstList.tokens << a;
    token->secondList.tokens << b;
    token->thirdList.tokens << c;
    PmTokenList row;
    row.tokens << token;
    const PmOptions options;
    assignScriptLevel(row, 2.0, options);
    QCOMPARE(token->scriptLevel, 2.0);
    QCOMPARE(a->scriptLevel, 2.0 + first);
    QCOMPARE(b->scriptLevel, 2.0 + second);
    QCOMPARE(c->scriptLevel, third < 0 ? -1.0 : 2.0 + third);
}

// Checks how a column's entries are counted and reached.
void TestPmFonts::columnEntries()
{
    PmTokenFactory factory;
    PmToken *column = makeToken(factory, TK_COLUMN);
    PmToken *first = makeToken(factory, TK_NUMBER, QStringLiteral("1"));
    PmToken *last = makeToken(factory, TK_NUMBER, QStringLiteral("2"));
    column->firstList.tokens << first;
    column->secondList.tokens << last;
    // A column's first list is entry 0 and its second list holds the rest.
    QCOMPARE(columnEntryCount(*column), 2);
    QCOMPARE(columnEntryAt(*column, 0), first);
    QCOMPARE(columnEntryAt(*column, 1), last);
    // An index past the end gives the last entry; a negative index gives nullptr.
    QCOMPARE(columnEntryAt(*column, 5), last);
    QCOMPARE(columnEntryAt(*column, -1), static_cast<PmToken *>(nullptr));

    // A nested column continues the stack.
    PmToken *outer = makeToken(factory, TK_COLUMN);
    PmToken *top = makeToken(factory, TK_NUMBER, QStringLiteral("0"));
    outer->firstList.tokens << top;
    outer->secondList.tokens << column;
    QCOMPARE(columnEntryCount(*outer), 3);
    QCOMPARE(columnEntryAt(*outer, 0), top);
    QCOMPARE(columnEntryAt(*outer, 1), first);
    QCOMPARE(columnEntryAt(*outer, 2), last);

    // An empty first entry is no entry; an empty rest makes no stack.
    outer->firstList.tokens.clear();
    QCOMPARE(columnEntryAt(*outer, 0), static_cast<PmToken *>(nullptr));
    PmToken *empty = makeToken(factory, TK_COLUMN);
    QCOMPARE(columnEntryCount(*empty), 0);
    // A token that is not a column has no entries.
    QCOMPARE(columnEntryCount(*first), 0);
    QCOMPARE(columnEntryAt(*first, 0), static_cast<PmToken *>(nullptr));
}

void TestPmFonts::fontsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<QColor>("color");

    // Default fonts: Times New Roman for letters, numbers and functions, Cambria Math for Greek
    // and symbols.
    const QString times = QStringLiteral("Times New Roman");
    const QString math = QStringLiteral("Cambria Math");
    const QColor black(Qt::black);
    QTest::newRow("number") << int(TK_NUMBER) << "2" << "" << times << false << false << 12.0
                            << black;
    QTest::newRow("variable") << int(TK_VARIABLE) << "x" << "" << times << false << true << 12.0
                              << black;
    QTest::newRow("unit") << int(TK_UNIT) << "cm" << "" << times << true << true << 12.0 << black;
    QTest::newRow("function") << int(TK_FUNCTION) << "sin" << "" << times << false << false
                              << 12.0 << black;
    QTest::newRow("bold function") << int(TK_FUNCTION) << "sin" << "functionsBold" << times
                                   << true << false << 12.0 << black;
    QTest::newRow("function font and colour")
        << int(TK_FUNCTION) << "sin" << "perClass" << "Arial" << false << false << 12.0
        << QColor(Qt::green);
    QTest::newRow("greek") << int(TK_GREEK) << "\u03c0" << "" << math << false << false << 12.0
                           << black;
    QTest::newRow("greek colour") << int(TK_GREEK) << "\u03c0" << "perClass" << math << false
                                  << false << 12.0 << QColor(Qt::blue);
    QTest::newRow("symbol") << int(TK_SYMBOL) << "\u221e" << "" << math << true << false << 12.0
                            << black;
    QTest::newRow("relation") << int(TK_SPACEDSYMBOL) << "\u2265" << "" << math << true << false
                              << 12.0 << black;
    QTest::newRow("times sign") << int(TK_MULTIPLY) << "*" << "" << math << false << false << 12.0
                                << black;
    QTest::newRow("dot sign is bold") << int(TK_MULTIPLY) << "*" << "multiplyDot" << math << true
                                      << false << 12.0 << black;
    QTest::newRow("red tick") << int(TK_WDSYMBOL) << "\u2713" << "redTicks" << math << false
                              << false << 12.0 << QColor(Qt::red);
    QTest::newRow("double-struck") << int(TK_DOUBLESTRUCK) << "\u211d" << "" << math << false
                                   << false << 12.0 << black;
    QTest::newRow("vector") << int(TK_LCVECTOR) << "v" << "" << times << true << false << 12.0
                            << black;
    // Only the whole-number row expects a size other than the base 12 points.
    QTest::newRow("whole number") << int(TK_WHOLENUMBER) << "2" << "" << times << false << false
                                  << 17.4 << black;
    // With all three highlight switches on, a number is bold, italic and coloured blue.
    QTest::newRow("highlighted") << int(TK_NUMBER) << "2" << "highlight" << times << true << true
                                 << 12.0 << QColor(Qt::blue);
}

// Applies the row's switches to default options and checks family, weight, slant, size and colour
// of a lone token's font; strike-out must be off in every row.
void TestPmFonts::fontsByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, switches);
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(double, pointSize);
    QFETCH(QColor, color);
    PmOptions options;
    if (switches == QLatin1String("functionsBold")) {
        options.FunctionsBold = true;
    } else if (switches == QLatin1String("perClass")) {
        // Turning off the one-font switch lets the per-class function font and colours apply.
        options.UseOneFont = false;
        options.FunctionFont = QStringLiteral("Arial");
        options.FunctionColor = QColor(Qt::green);
        options.GreekColor = QColor(Qt::blue);
    } else if (switches == QLatin1String("multiplyDot")) {
        options.MultiplyStyle = 1;
    } else if (switches == QLatin1String("redTicks")) {
        options.redTicks = true;
    } else if (switches == QLatin1String("highlight")) {
        options.highlightBold = true;
        options.highlightItalic = true;
        options.highlightColored = true;
    }
    PmToken token(kind);
    token.setText(text);
    const PmFontAndColor style = token.tokenFont(options, {}, true);
    QCOMPARE(style.font.family(), family);
    QCOMPARE(style.font.bold(), bold);
    QCOMPARE(style.font.italic(), italic);
    QCOMPARE(style.font.pointSizeF(), pointSize);
    QCOMPARE(style.color, color);
    QVERIFY(!style.font.strikeOut());
}

// With italic on, Cambria and Cambria Math give way to Times New Roman for variables; Arial and
// roman text keep the chosen family.
void TestPmFonts::variableFamily_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("expected");
    QTest::newRow("italic Cambria") << "Cambria" << true << "Times New Roman";
    QTest::newRow("roman Cambria") << "Cambria" << false << "Cambria";
    QTest::newRow("italic Cambria Math") << "Cambria Math" << true << "Times New Roman";
    QTest::newRow("italic Arial") << "Arial" << true << "Arial";
}

void TestPmFonts::variableFamily()
{
    QFETCH(QString, family);
    QFETCH(bool, italic);
    QFETCH(QString, expected);
    PmOptions options;
    options.Font.setFamily(family);
    options.VariablesItalic = italic;
    PmToken token(TK_VARIABLE);
    token.setText(QStringLiteral("x"));
    const QFont font = token.tokenFont(options, {}, true).font;
    QCOMPARE(font.family(), expected);
    QCOMPARE(font.italic(), italic);

    // Numbers keep the base family whatever the slant of the letters.
    PmToken number(TK_NUMBER);
    number.setText(QStringLiteral("2"));
    QCOMPARE(number.tokenFont(options, {}, true).font.family(), family);
}

// Sum, sigma and product are drawn at three times the base size, 36 points, with scaling on; the
// integral keeps 12.
void TestPmFonts::bigOperatorSize()
{
    PmOptions options;
    for (const char *text : {"sum", "sigma", "product"}) {
        PmToken token(TK_CODEDRAW2);
        token.setText(QLatin1String(text));
        QCOMPARE(token.tokenFont(options, {}, true).font.pointSizeF(), 36.0);
        QCOMPARE(token.tokenFont(options, {}, false).font.pointSizeF(), 12.0);
    }
    PmToken integral(TK_CODEDRAW2);
    integral.setText(QStringLiteral("int"));
    QCOMPARE(integral.tokenFont(options, {}, true).font.pointSizeF(), 12.0);
}

// Checks which settings a token takes from a font run and which from the options.
void TestPmFonts::fontFromRuns()
{
    PmOptions options;
    options.UseOneFont = false;
    options.FunctionColor = QColor(Qt::green);
    options.FunctionFont = QStringLiteral("Arial");
    options.highlightColored = true;

    PmFontRun run;
    run.font = QFont(QStringLiteral("Cambria"), 20);
    run.font.setUnderline(true);
    run.font.setStrikeOut(true);
    run.color = QColor(Qt::magenta);
    const QList<PmFontRun> runs = {run};

    PmToken token(TK_FUNCTION);
    token.setText(QStringLiteral("sin"));
    token.runIndex = 0;
    // Within a run, the run's family, size and colour win over the per-class font, colour and
    // highlight; underline and strike-out are dropped.
    PmFontAndColor style = token.tokenFont(options, runs, true);
    QCOMPARE(style.font.family(), QStringLiteral("Cambria"));
    QCOMPARE(style.font.pointSizeF(), 20.0);
    QVERIFY(!style.font.underline());
    QVERIFY(!style.font.strikeOut());
    QCOMPARE(style.color, QColor(Qt::magenta));

    // Beyond the runs: the options' font and colour, but still no per-class family or colour.
    token.runIndex = 3;
    style = token.tokenFont(options, runs, true);
    QCOMPARE(style.font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(style.color, QColor(Qt::black));

    // Without a run the per-class choices and the highlight apply.
    token.runIndex = -1;
    style = token.tokenFont(options, runs, true);
    QCOMPARE(style.font.family(), QStringLiteral("Arial"));
    QCOMPARE(style.color, options.highlightColor);
}

void TestPmFonts::linePen_data()
{
    QTest::addColumn<bool>("thick");
    QTest::addColumn<double>("scriptLevel");
    QTest::addColumn<double>("points");
    QTest::newRow("thin") << false << 0.0 << 0.75;
    QTest::newRow("thick vinculum") << true << 0.0 << 1.5;
    // The thin pen is 0.75 points and the thick one 1.5; at level 1 the width is 0.75 x 0.7 =
    // 0.525, the same factor as the font at that level.
    QTest::newRow("thin in an exponent") << false << 1.0 << 0.525;
}

void TestPmFonts::linePen()
{
    QFETCH(bool, thick);
    QFETCH(double, scriptLevel);
    QFETCH(double, points);
    PmOptions options;
    options.ThickVinculum = thick;
    options.FontColor = QColor(Qt::darkRed);
    PmToken token(TK_FRACTION);
    token.scriptLevel = scriptLevel;
    // With a null painter, applyStyle still sets the token's line pen, which takes the option's
    // font colour.
    token.applyStyle(nullptr, options, {});
    QVERIFY(qAbs(token.linePen.widthPoints() - points) < 0.01);
    QCOMPARE(token.linePen.pen.color(), QColor(Qt::darkRed));
    QVERIFY(!token.cambria);
}

void TestPmFonts::applyStyleSetsThePainter()
{
    PmOptions options;
    options.Font = QFont(QStringLiteral("Cambria"), 12);
    options.FontColor = QColor(Qt::blue);
    PmToken token(TK_NUMBER);
    token.setText(QStringLiteral("2"));

    // An inactive painter keeps its font.
    QPainter idle;
    token.applyStyle(&idle, options, {});
    QVERIFY(token.cambria);

    // An active painter on an image gets the font, a solid brush, and a pen in the font colour
    // with the width of the token's line pen.
    QImage image(20, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("Arial"), 5));
    token.applyStyle(&painter, options, {});
    QCOMPARE(painter.font().family(), QStringLiteral("Cambria"));
    QCOMPARE(painter.font().pointSizeF(), 12.0);
    QCOMPARE(painter.brush().color(), QColor(Qt::blue));
    QCOMPARE(painter.brush().style(), Qt::SolidPattern);
    QCOMPARE(painter.pen().color(), QColor(Qt::blue));
    QCOMPARE(painter.pen().widthF(), token.linePen.pen.widthF());
    // fontMetricsOf must give the same height as metrics of the painter's font on the painter's
    // own device.
    QCOMPARE(fontMetricsOf(&painter).height(), QFontMetrics(painter.font(), &image).height());
    painter.end();
}

void TestPmFonts::descenderLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("descender");
    // Only single lowercase g, j, p, q and y count; a capital Y, a doubled letter and the empty
    // text do not.
    for (const char *text : {"g", "j", "p", "q", "y"})
        QTest::newRow(text) << QString::fromLatin1(text) << true;
    for (const char *text : {"a", "f", "Y", "gg", ""})
        QTest::newRow(text[0] ? text : "empty") << QString::fromLatin1(text) << false;
}

void TestPmFonts::descenderLetters()
{
    QFETCH(QString, text);
    QFETCH(bool, descender);
    // Compares isDescenderLetter with the expected flag for the row's text.
    QCOMPARE(isDescenderLetter(text), descender);
}

void TestPmFonts::symbolPieces()
{
    // Code of each piece in the Symbol encoding and the Unicode piece drawn for it.
    const QList<QPair<int, uint>> expected = {
        {230, 0x239B}, {231, 0x239C}, {232, 0x239D}, {246, 0x239E}, {247, 0x239F},
        {248, 0x23A0}, {233, 0x23A1}, {234, 0x23A2}, {235, 0x23A3}, {249, 0x23A4},
        {250, 0x23A5}, {251, 0x23A6}, {236, 0x23A7}, {237, 0x23A8}, {238, 0x23A9},
        {239, 0x23AA}, {252, 0x23AB}, {253, 0x23AC}, {254, 0x23AD}, {242, 0x222B},
        {243, 0x2320}, {244, 0x23AE}, {245, 0x2321}};
    // The table must hold as many pieces as the expected list, each with its own distinct code.
    QCOMPARE(::symbolPieces().size(), size_t(expected.size()));
    QSet<int> codes;
    for (const PmSymbolPiece piece : ::symbolPieces())
        codes.insert(symbolPieceChar(piece).unicode());
    QCOMPARE(codes.size(), expected.size());

    for (const auto &pair : expected) {
        QVERIFY(codes.contains(pair.first));
        // Each expected code must be in the table and map to the listed code point with a family
        // named for it.
        const RySymbolGlyph glyph = symbolPieceGlyph(PmSymbolPiece(pair.first));
        QCOMPARE(uint(glyph.codePoint), pair.second);
        QVERIFY(!glyph.family.isEmpty());
        // The family given has the glyph, so measuring and drawing agree.
        QVERIFY2(QFontMetrics(QFont(glyph.family)).inFontUcs4(glyph.codePoint),
                 qPrintable(QString::number(pair.first)));
    }
}

PM_TEST_MAIN(TestPmFonts)
#include "tst_pmfonts.moc"
