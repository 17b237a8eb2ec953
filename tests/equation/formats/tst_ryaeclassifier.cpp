/*
 * Tests for the RyAE classifier, which splits typed text into words, scores each word by how much
 * it looks like equation input, and returns the character ranges to treat as equations. The
 * table-driven slots check each layer separately: the ranges from equationRanges, the score of a
 * single word from equationScore, the rewriting of a word by normaliseForDetection, and the weight
 * of each character from characterWeight. The classifier also reads macro names from the stored
 * equation options, so init removes that settings group before every test.
 * macroNameTakesEffectAtNextCall then checks that a saved macro is picked up by an existing
 * classifier.
 */
#include "ryaeclassifier.h"
#include "testmain.h"

#include "pmoptions.h"

#include <QSettings>
#include <QtTest>

// Registers the range list as a metatype so QFETCH can take it from a data column.
Q_DECLARE_METATYPE(QList<RyAERange>)

namespace QTest {
// Lets QCOMPARE print ranges as "{start,length}" pairs when a comparison fails; QTest frees the
// returned buffer, so it has to come from qstrdup.
template <>
char *toString(const QList<RyAERange> &ranges)
{
    QStringList parts;
    for (const RyAERange &r : ranges)
        parts << QStringLiteral("{%1,%2}").arg(r.start).arg(r.length);
    return qstrdup(parts.join(QLatin1Char(' ')).toUtf8().constData());
}
} // namespace QTest

class TestRyAEClassifier : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void equationRanges_data();
    void equationRanges();
    void scores_data();
    void scores();
    void wordsKeepQuotesAndEmptyWords();
    void normalise_data();
    void normalise();
    void characterWeights_data();
    void characterWeights();
    void lowerSideNames();
    void macroNameTakesEffectAtNextCall();
};

namespace {

// The settings group PmOptions saves to and loads from; macroNameTakesEffectAtNextCall writes a
// macro into it.
const QString equationOptionsGroup = QStringLiteral("Default Equation Options");

// Turns a braced list into a QList, so a data row can write ranges({{0, 2}}) or ranges({}) for no
// ranges.
QList<RyAERange> ranges(std::initializer_list<RyAERange> list)
{
    return QList<RyAERange>(list);
}

} // namespace

// Fixes the organisation and application names, which decide where a default-constructed QSettings
// stores its values.
void TestRyAEClassifier::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
}

// Drops any macros a previous test saved, so every test starts from the default options.
void TestRyAEClassifier::init()
{
    QSettings settings;
    settings.remove(equationOptionsGroup);
}

void TestRyAEClassifier::equationRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<RyAERange>>("expected");

    // Each range covers a word plus the one position after it, including at the end of the text:
    // "x = 2" gives "x " at 0, "= " at 2, and "2" at 4 with length 2.
    QTest::newRow("equation") << "x = 2" << ranges({{0, 2}, {2, 2}, {4, 2}});
    QTest::newRow("prose") << "the cat" << ranges({});
    QTest::newRow("lone neutral word") << "I" << ranges({{0, 2}});
    QTest::newRow("neutral word between numbers") << "2 be 3" << ranges({{0, 2}, {2, 3}, {5, 2}});
    // Only the "=" is marked: upper-case LHS and RHS are not scored as capital abbreviations, so
    // both sides stay prose.
    QTest::newRow("side names are not abbreviations") << "LHS = RHS" << ranges({{4, 2}});
    QTest::newRow("function name") << "sin" << ranges({{0, 4}});
    QTest::newRow("quoted phrase is one word")
        << "\"hello world\" = 2" << ranges({{0, 14}, {14, 2}, {16, 2}});
    QTest::newRow("empty") << "" << ranges({});
    // The empty word of a double space takes the score of the word before it, so the underline
    // has no gap and later positions stay right.
    QTest::newRow("double space") << "x  = 2" << ranges({{0, 2}, {2, 1}, {3, 2}, {5, 2}});
    // An empty quoted pair keeps its two characters, so the ranges after it stay aligned.
    QTest::newRow("empty quotes") << "\"\" = 2" << ranges({{0, 3}, {3, 2}, {5, 2}});
    // Two capitals count as an abbreviation and are scored as equation input: length 2 plus the
    // position after it.
    QTest::newRow("capital abbreviation") << "AB" << ranges({{0, 3}});
    QTest::newRow("brackets") << "f(x)" << ranges({{0, 5}});
    QTest::newRow("prose around an equation")
        << "so x = 2 here" << ranges({{3, 2}, {5, 2}, {7, 2}});
    // A neutral word counts as equation only beside equation words, as in "2 be 3"; between prose
    // words it stays prose.
    QTest::newRow("neutral word after prose stays prose") << "the A cat" << ranges({});
    // The unclosed quote takes the rest of the text as one word.
    QTest::newRow("unclosed quote") << "x \"a b" << ranges({{0, 2}, {2, 6}});
}

void TestRyAEClassifier::equationRanges()
{
    QFETCH(QString, text);
    QFETCH(QList<RyAERange>, expected);
    RyAEClassifier classifier;
    QCOMPARE(classifier.equationRanges(text), expected);
}

void TestRyAEClassifier::scores_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("expected");

    // Expected scores are written as products, so their factors can be matched against
    // characterWeights below: "sin" normalises to "x" and gets 0.999999 × 1.1.
    QTest::newRow("sin") << "sin" << 0.999999 * 1.1;
    QTest::newRow("one letter") << "x" << 1.26 * 1.1;
    QTest::newRow("relation") << "=" << 1.26 * 2.0;
    // "the" normalises to "xe": 0.999999 × 1.1 for x × 0.8 for the lower-case e.
    QTest::newRow("the") << "the" << 0.999999 * 1.1 * 0.8;
    QTest::newRow("cat") << "cat" << 0.999999 * 0.8 * 0.793650793 * 0.8;
    // A quoted word and a neutral word both get exactly 1.0, before any neighbour pass.
    QTest::newRow("quoted") << "\"a b\"" << 1.0;
    QTest::newRow("neutral word") << "element" << 1.0;
    QTest::newRow("abbreviation") << "AB" << 1.26;
    QTest::newRow("LHS is not one") << "LHS" << 0.999999 * 0.8 * 0.8 * 0.8;
    // A bracket raises the starting factor from 0.999999 to 2.0; then f 0.8, "(" 1.3, x 1.1, and
    // ")" adds nothing at 1.0.
    QTest::newRow("brackets start at 2") << "f(x)" << 2.0 * 0.8 * 1.3 * 1.1;
    QTest::newRow("sin(x)") << "sin(x)" << 2.0 * 1.1 * 1.3 * 1.1;
    // Inside quotes every character counts as a space.
    QTest::newRow("quoted inside a word") << "f\"zz\"" << 0.999999 * 0.8;
    // An empty word keeps only the starting factor.
    QTest::newRow("empty") << "" << 0.999999;
}

void TestRyAEClassifier::scores()
{
    QFETCH(QString, word);
    QFETCH(double, expected);
    // Compared within 1e-9, because the products above may differ from the classifier's in the
    // last bits.
    QVERIFY2(qAbs(equationScore(word) - expected) < 1e-9,
             qPrintable(QString::number(equationScore(word), 'g', 12)));
}

void TestRyAEClassifier::wordsKeepQuotesAndEmptyWords()
{
    RyAEClassifier classifier;
    // The backtick is rewritten to a degree sign in the stored text and in the words alike.
    classifier.scoreWords(QStringLiteral("\"hello world\"  x`"));
    QCOMPARE(classifier.text, QStringLiteral("\"hello world\"  x\u00b0"));
    QCOMPARE(classifier.words,
             QStringList({QStringLiteral("\"hello world\""), QString(), QStringLiteral("x\u00b0")}));
    QCOMPARE(classifier.scores.size(), 3);
    QCOMPARE(classifier.scores.at(0), 1.0);
    // The empty word between the two spaces copies the score of the quoted word before it.
    QCOMPARE(classifier.scores.at(1), classifier.scores.at(0));
    // Before the neighbour pass the quoted word is still neutral.
    classifier.equationRanges(QStringLiteral("\"hello world\"  x`"));
    QCOMPARE(classifier.scores.at(0), 2.0);
}

void TestRyAEClassifier::normalise_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the") << "the" << "xe";
    QTest::newRow("cat") << "cat" << "cat";
    QTest::newRow("sin") << "sin" << "x";
    QTest::newRow("arcsin before sin") << "arcsin" << "x";
    QTest::newRow("capitals") << "BC" << "xx";
    QTest::newRow("A and I stay") << "AI" << "ai";
    QTest::newRow("nCr") << "nCr" << "x";
    QTest::newRow("English word before keyword") << "state" << "to";
    QTest::newRow("element") << "element" << "a";
    QTest::newRow("notelement before element") << "notelement" << "x";
    QTest::newRow("logic keyword") << "_and" << QString(QChar(0x2283));
    QTest::newRow("fog") << "fog" << "a";
    QTest::newRow("quadratic macro") << "qf" << "x";
    QTest::newRow("double factorial") << "!!" << "2";
    QTest::newRow("quotes removed") << "\"ab\"" << "ab";
}

void TestRyAEClassifier::normalise()
{
    QFETCH(QString, word);
    QFETCH(QString, expected);
    QCOMPARE(normaliseForDetection(word), expected);
}

void TestRyAEClassifier::characterWeights_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<double>("expected");

    // Each character's factor in the score products above.
    QTest::newRow("space") << QChar(' ') << 1.0;
    QTest::newRow("logic mark") << QChar(0x2283) << 4.0;
    QTest::newRow("x") << QChar('x') << 1.1;
    QTest::newRow("y") << QChar('y') << 1.1;
    QTest::newRow("a") << QChar('a') << 0.793650793;
    QTest::newRow("digit") << QChar('7') << 2.0;
    QTest::newRow("lower-case letter") << QChar('q') << 0.8;
    QTest::newRow("upper-case letter") << QChar('Q') << 1.00001;
    QTest::newRow("open bracket") << QChar('(') << 1.3;
    QTest::newRow("close bracket") << QChar(')') << 1.0;
    QTest::newRow("times") << QChar('*') << 1.2;
    QTest::newRow("plus") << QChar('+') << 2.0;
    QTest::newRow("backslash") << QChar('\\') << 2.0;
    QTest::newRow("bar") << QChar('|') << 2.0;
    QTest::newRow("at") << QChar('@') << 1.75;
    QTest::newRow("full stop") << QChar('.') << 1.0;
    QTest::newRow("arrow") << QChar(0x2192) << 1.0;
}

void TestRyAEClassifier::characterWeights()
{
    QFETCH(QChar, c);
    QFETCH(double, expected);
    // QCOMPARE on doubles is fuzzy, so 0.793650793 matches whatever value the weight table holds.
    QCOMPARE(characterWeight(c), expected);
}

void TestRyAEClassifier::lowerSideNames()
{
    // Only the all-capital side names are lowered; the mixed-case "Lhs" stays as typed.
    QCOMPARE(::lowerSideNames(QStringLiteral("LHS=RHS+Lhs")), QStringLiteral("lhs=rhs+Lhs"));
}

void TestRyAEClassifier::macroNameTakesEffectAtNextCall()
{
    RyAEClassifier classifier;
    // The first call runs before the macro exists, so "zork" is prose.
    QVERIFY(classifier.equationRanges(QStringLiteral("zork")).isEmpty());

    PmOptions options(0);
    options.loadOptions(equationOptionsGroup);
    options.MacroList += QStringLiteral("zork%z+1%");
    QVERIFY(options.saveOptions(equationOptionsGroup));

    // The same classifier object now reads the saved macro list and marks "zork" with the score of
    // a function name such as sin.
    QCOMPARE(classifier.equationRanges(QStringLiteral("zork")), ranges({{0, 5}}));
    QVERIFY(qAbs(classifier.scores.at(0) - 0.999999 * 1.1) < 1e-9);
}

PM_TEST_MAIN(TestRyAEClassifier)
#include "tst_ryaeclassifier.moc"
