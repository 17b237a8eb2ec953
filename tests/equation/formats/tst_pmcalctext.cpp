/*
 * Tests the calculator-text writer of pmcalctext.h: single tokens and token trees written as
 * calculator text, the rewriting pass fixCalcText, whole equations parsed by PmEngine and then
 * rewritten, the cut at the nesting limit, bracket matching and the value of a number text with
 * constants. Each data function fills a QTest table, with trees in tokentree's text form, and the
 * slot of the same name fetches a row and compares. The comma-locale slot returns at once when
 * handedToCommaLocaleChild reports the run handed to a child process, so its checks run only where
 * the comma locale is in force.
 */
#include "pmcalctext.h"
#include "testmain.h"

#include "childprocess.h"
#include "pmengine.h"
#include "pmnesting.h"
#include "rylocaleseparators.h"
#include "tokentree.h"

#include <QtTest>

class TestPmCalcText : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
    void rewriting_data();
    void rewriting();
    void throughTheParser_data();
    void throughTheParser();
    void deepTreeIsCut();
    void matchingClose_data();
    void matchingClose();
    void numberTextValue_data();
    void numberTextValue();
    void numberTextInCommaLocale();
};

void TestPmCalcText::tokens_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("expected");

    // Implied multiplication; spaces neither write nor break a pair.
    QTest::newRow("number variable") << "NUMBER:2 VARIABLE:x" << "2*x";
    QTest::newRow("variable number") << "VARIABLE:x NUMBER:2" << "x*2";
    QTest::newRow("space between") << "NUMBER:2 SPACE:\\  NOSPACE VARIABLE:x" << "2*x";
    QTest::newRow("power then variable") << "VARIABLE:x POWER:^{NUMBER:2} VARIABLE:y"
                                         << "x^2*y";
    QTest::newRow("number bracket greek")
        << "NUMBER:2 BRACKETS:(,){VARIABLE:x} GREEK:\u03b1" << "2*(x)*\u03b1";
    QTest::newRow("fraction then variable")
        << "FRACTION{NUMBER:1}{NUMBER:2} VARIABLE:x" << "(1/2)*x";
    // Unlike the variable row above, a number after a fraction gets no multiplication sign:
    // "(1/2)" is followed directly by "3".
    QTest::newRow("fraction then number") << "FRACTION{NUMBER:1}{NUMBER:2} NUMBER:3" << "(1/2)3";
    QTest::newRow("function then bracket") << "FUNCTION:sin BRACKETS:(,){NUMBER:1}"
                                           << "sin(1)";

    // Texts.
    QTest::newRow("plain texts")
        << "UNIT:cm RAW:ab ABVECTOR:AB LCVECTOR:v IVRIGHT:v IVLEFT:w IVBOTH:u WHOLENUMBER:3"
        << "cmabABvvwu3";
    // GREEK with the letter p is written as the pi character, not as p.
    QTest::newRow("greek p is pi") << "GREEK:p" << "\u03c0";
    QTest::newRow("keywords as typed")
        << "SYMBOL=inf:\u221e WDSYMBOL=ck:\u2713 DOUBLESTRUCK=RR:\u211d MTEXTRASYMBOL=el:\u2113 "
           "EQUATIONNUMBER=(1):\u2460"
        << "infckRRel(1)";
    // The typed keyword, the backtick, is written, not the degree character; a DEGREE without a
    // keyword writes nothing.
    QTest::newRow("typed backtick is the degree mark") << "NUMBER:30 UNBOLDSYMBOL=`:\u00b0"
                                                       << "30`";
    QTest::newRow("degree letter without keyword") << "DEGREE:o" << "";
    // At top level a spaced symbol writes its character; nested inside brackets it writes the
    // keyword as typed, here ">=".
    QTest::newRow("spaced symbol at top level") << "SPACEDSYMBOL=>=:\u2265" << "\u2265";
    QTest::newRow("spaced symbol nested") << "BRACKETS:(,){SPACEDSYMBOL=>=:\u2265}" << "(>=)";

    // Structures.
    QTest::newRow("inverse function") << "ARCSINCOSTAN:sin-1" << "arcsin";
    QTest::newRow("square root") << "SQRT:sqrt{NUMBER:2}" << "sqrt2";
    QTest::newRow("arc") << "ARC:arc{VARIABLE:x}" << "arcx";
    // A written degree becomes the denominator of the exponent; with no degree, or an empty
    // bracket as degree, the root is square and both parts of the exponent are bracketed,
    // "(1)/(2)".
    QTest::newRow("root with degree") << "ROOT{NUMBER:8}{NUMBER:3}" << "8^((1)/3)";
    QTest::newRow("root without degree") << "ROOT{NUMBER:8}" << "8^((1)/(2))";
    QTest::newRow("root with empty degree") << "ROOT{NUMBER:8}{BRACKETS:(,)}" << "8^((1)/(2))";
    QTest::newRow("long division") << "LONGDIV{NUMBER:6}{NUMBER:3}" << "6/3";
    QTest::newRow("fraction") << "SMALLFRACTION{NUMBER:1}{NUMBER:4}" << "(1/4)";
    // With an empty numerator the whole fraction is dropped, denominator included.
    QTest::newRow("fraction without numerator") << "FRACTION{}{NUMBER:2}" << "";
    QTest::newRow("column") << "COLUMN{NUMBER:1}" << "(1)";
    QTest::newRow("absolute value") << "BRACKETS:|,|{VARIABLE:x}" << "(abs(x))";
    QTest::newRow("norm bars") << "BRACKETS:|[,]|{VARIABLE:x}" << "(abs(x))";
    QTest::newRow("floor brackets") << "BRACKETS:[|,|]{VARIABLE:x}" << "(gint(x))";
    // Only the two limit lists are written, the body after them is dropped; a limit keeps only its
    // first list.
    QTest::newRow("sum with limits") << "CODEDRAW2:sum{NUMBER:1}{NUMBER:9}{VARIABLE:x}"
                                     << "sum(1,9)";
    QTest::newRow("limit keeps one list") << "CODEDRAW2:lim{VARIABLE:x}{NUMBER:0}" << "lim(x)";
    QTest::newRow("bare integral") << "CODEDRAW2:int" << "int";
    // The second list is written first: C{2}{5} gives combination(5,2).
    QTest::newRow("combination") << "COMBINATION:C{NUMBER:2}{NUMBER:5}" << "combination(5,2)";
    // An empty chosen list leaves only the items; with no items list the bare name is written.
    QTest::newRow("permutation without chosen") << "PERMUTATION:P{}{NUMBER:5}"
                                                << "permutation(5)";
    QTest::newRow("permutation without items") << "PERMUTATION:P{NUMBER:2}" << "permutation";
    // The expected separator is read from the running locale, so this row holds in any locale.
    QTest::newRow("separator") << "SEPARATOR:," << QString(RyLocaleSeparators().listSeparator);
    QTest::newRow("subscript") << "VARIABLE:x SUBSCRIPT{NUMBER:2}" << "x\\2";
    QTest::newRow("parameter") << "PARAMETER{NUMBER:7}" << "7";
    QTest::newRow("operators") << "ADD SUBTRACT MULTIPLY DIVIDE" << "+-*/";
    QTest::newRow("brackets") << "OPEN CLOSE OPENLOGICAL CLOSELOGICAL" << "()()";
    QTest::newRow("relations") << "EQUAL GREATER LESS ABS" << "=><|";
    // A quoted text writes nothing at top level; nested, it is written without its quotes, and
    // KIND58 writes its own text.
    QTest::newRow("quoted at top level") << "QUOTED:\"ab\" KIND58:\\ :" << "";
    QTest::newRow("quoted nested") << "BRACKETS:(,){QUOTED:\"ab\" KIND58:\\ :}" << "(ab :)";
    // ERROR writes nothing, while the root base and modifier are written as their kind names, and
    // kinds 57 and 60 both as TK_CONFUSED.
    QTest::newRow("marker words") << "ERROR ROOTBASE MODIFIER:_ KIND57:& KIND60"
                                  << "TK_ROOTBASETK_MODIFIERTK_CONFUSEDTK_CONFUSED";
    QTest::newRow("nothing written") << "TAB MATRIX{NUMBER:1} DELTA EQUATIONMARKER" << "";
}

void TestPmCalcText::tokens()
{
    QFETCH(QString, tree);
    QFETCH(QString, expected);

    PmTokenFactory factory;
    PmTokenList row;
    tokentree::build(row, tree, factory);
    QCOMPARE(tokenListToCalcText(row, true), expected);
    // A single-token row is checked again through tokenToCalcText, which must agree with the list
    // writer.
    if (row.size() == 1)
        QCOMPARE(tokenToCalcText(*row.tokenAt(0), true), expected);
}

void TestPmCalcText::rewriting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expandMinus");
    QTest::addColumn<QString>("expected");

    // A power written on a function name is moved outside the call: (sin^(2)*(x)) becomes
    // ((sin(x))^(2)).
    QTest::newRow("power of sine") << "(sin^(2)*(x))" << false << "((sin(x))^(2))";
    QTest::newRow("power of cosecant") << "(cosec^(2)*(x))" << false << "((cosec(x))^(2))";
    QTest::newRow("power of a sum's sine")
        << "2*(tan^(3)*(x+1))+1" << false << "2*((tan(x+1))^(3))+1";
    QTest::newRow("two powers") << "(sin^(2)*(x))+(cos^(2)*(x))" << false
                                << "((sin(x))^(2))+((cos(x))^(2))";
    // A group without its closing bracket, or an exponent with nothing after it, is left as it is.
    QTest::newRow("unclosed group stays") << "(sin^(2)*(x)" << false << "(sin^(2)*(x)";
    QTest::newRow("exponent at the end stays") << "(sin^(2)" << false << "(sin^(2)";
    // A logarithm to a base becomes a change of base: log\(2)(8) gives (log(8))/(log(2)).
    QTest::newRow("logarithm to base 2 of 8") << "(log\\(2)(8))" << false << "(log(8))/(log(2))";
    QTest::newRow("logarithm without argument stays") << "(log\\(2))" << false
                                                      << "(log\\(2))";
    // With expandMinus each minus is followed by "1*", once only: "a--b" gives "a-1*-1*b".
    QTest::newRow("expanded minus") << "2-3" << true << "2-1*3";
    QTest::newRow("leading minus") << "-x" << true << "-1*x";
    QTest::newRow("every minus once") << "a--b" << true << "a-1*-1*b";
    QTest::newRow("minus kept") << "2-3" << false << "2-3";
}

void TestPmCalcText::rewriting()
{
    QFETCH(QString, text);
    QFETCH(bool, expandMinus);
    QFETCH(QString, expected);
    QCOMPARE(fixCalcText(text, expandMinus), expected);
}

void TestPmCalcText::throughTheParser_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // fixCalcText is called with expandMinus on, so every subtraction here, the one inside the
    // bars as well, turns into "-1*".
    QTest::newRow("subtraction") << "2-3" << "2-1*3";
    QTest::newRow("negation") << "-x" << "-1*x";
    QTest::newRow("number before a letter") << "2x" << "2*x";
    QTest::newRow("brackets side by side") << "(1+2)(3+4)" << "(1+2)*(3+4)";
    QTest::newRow("degree mark") << "sin(30`)" << "(sin(30`))";
    QTest::newRow("power of a sine") << "sin^2 x" << "((sin(x))^(2))";
    QTest::newRow("logarithm to base 2 of 8") << "log2 8" << "(log(8))/(log(2))";
    QTest::newRow("square root") << "sr(2)" << "(sqrt(2))";
    QTest::newRow("cube root") << "3root8" << "((8)^((1)/(3)))";
    QTest::newRow("absolute value") << "|x-1|" << "(abs(x-1*1))";
}

void TestPmCalcText::throughTheParser()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    PmEngine engine;
    const PmOptions options;
    engine.parseEquation(text, &options);
    bool complete = false;
    // complete reports that the whole tree was written, which holds for every row here.
    QCOMPARE(fixCalcText(engine, true, &complete), expected);
    QVERIFY(complete);
}

void TestPmCalcText::deepTreeIsCut()
{
    // A chain of brackets deeper than any walk of the tree goes: written to the limit, and
    // reported, never a stack overflow.
    PmEngine engine;
    // The chain is built by hand, each bracket in the firstList of the one before, PmNestingLimit
    // + 50 deep, with a number at the bottom.
    PmTokenList *list = &engine.rootRow;
    for (int i = 0; i < PmNestingLimit + 50; ++i) {
        PmToken *token = engine.factory.createToken(TK_BRACKETS);
        token->setText(QStringLiteral("(,)"));
        list->tokens.append(token);
        list = &token->firstList;
    }
    list->tokens.append(engine.factory.createToken(TK_NUMBER));
    // complete starts true so that only the call can make it false.
    bool complete = true;
    const QString text = fixCalcText(engine, false, &complete);
    QVERIFY(!complete);
    // PmNestingLimit + 1 bracket pairs are written and the number below them never is.
    QCOMPARE(text, QString(QStringLiteral("(").repeated(PmNestingLimit + 1)
                           + QStringLiteral(")").repeated(PmNestingLimit + 1)));
}

void TestPmCalcText::matchingClose_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    // matchingClose gives the index of the bracket that closes the one at index, -1 when none
    // closes it or index is outside the text, and the index itself when that character is not an
    // opening bracket.
    QTest::newRow("nested pair") << "(a(b)c)" << 0 << 6;
    QTest::newRow("inner pair") << "(a(b)c)" << 2 << 4;
    QTest::newRow("unclosed") << "(a(b)" << 0 << -1;
    QTest::newRow("not a bracket") << "abc" << 1 << 1;
    QTest::newRow("at the end") << "abc" << 3 << -1;
    QTest::newRow("before the start") << "abc" << -1 << -1;
}

void TestPmCalcText::matchingClose()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(int, expected);
    QCOMPARE(::matchingClose(text, index), expected);
}

void TestPmCalcText::numberTextValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // A leading number is multiplied by any known constant after it: "2pi" gives 2π, a missing
    // number counts as 1, so "-" gives -1 and "/2" gives 0.5, while a text with no number and no
    // known constant, "x", gives 0.
    QTest::newRow("2pi") << "2pi" << 6.283185307179586;
    QTest::newRow("3/4") << "3/4" << 0.75;
    QTest::newRow("lone minus") << "-" << -1.0;
    QTest::newRow("/2") << "/2" << 0.5;
    QTest::newRow("decimal comma") << "2,5" << 2.5;
    QTest::newRow("decimal point") << "2.5" << 2.5;
    QTest::newRow("empty") << "" << 1.0;
    QTest::newRow("capital pi") << "PI" << 3.141592653589793;
    QTest::newRow("e") << "2e" << 2 * 2.718281828459045;
    // Letters without values are skipped, a second point ends the number, and a comma is read as a
    // decimal point like the point.
    QTest::newRow("constants without values") << "3abcdm" << 3.0;
    QTest::newRow("number then text") << "-3x" << -3.0;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("leading space") << " 7" << 7.0;
    QTest::newRow("no number") << "x" << 0.0;
    QTest::newRow("negative") << "-12.5" << -12.5;
    QTest::newRow("point first") << ".5" << 0.5;
}

void TestPmCalcText::numberTextValue()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(::numberTextValue(text), expected);

    // With a taking the first field, 3, and m the fifth, 1/2: "2a" gives 2*3 = 6 and "am/4" gives
    // 3*0.5/4 = 0.375; these two checks do not use the row.
    const PmCalcConstants constants{QStringLiteral("3"), QString(), QString(), QString(),
                                    QStringLiteral("1/2")};
    QCOMPARE(::numberTextValue(QStringLiteral("2a"), &constants), 6.0);
    QCOMPARE(::numberTextValue(QStringLiteral("am/4"), &constants), 0.375);
}

void TestPmCalcText::numberTextInCommaLocale()
{
    // The C library's number reading follows the locale that the application installs at
    // start-up from LC_ALL.
    if (handedToCommaLocaleChild())
        return;

    // Without a comma as the decimal point the checks below would not test the comma case, so the
    // test is skipped.
    if (QLocale::system().decimalPoint() != QLatin1Char(','))
        QSKIP("the locale de_DE.UTF-8 is not available");
    // The C library itself reads only the 2 here.
    QCOMPARE(std::strtod("2.5", nullptr), 2.0);
    QCOMPARE(::numberTextValue(QStringLiteral("2.5")), 2.5);
    QCOMPARE(::numberTextValue(QStringLiteral("2,5")), 2.5);
}

PM_TEST_MAIN(TestPmCalcText)
#include "tst_pmcalctext.moc"
