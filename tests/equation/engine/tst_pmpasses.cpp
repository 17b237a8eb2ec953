// The parser passes, seen through full parses under a preset-0 record.

#include "pmengine.h"
#include "pmlevels.h"
#include "pmtoken.h"
#include "testmain.h"
#include "tokentree.h"

#include <QtTest>

namespace {

// Switches named in a test row, applied to a preset-0 record.
PmOptions passOptionsWith(const QString &switches)
{
    PmOptions options;
    // SkipEmptyParts makes an empty switches column yield no names, so those rows keep the
    // record's defaults; "a,,b" gives two names, not three.
    const QStringList names = switches.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Names are applied in order, so a later switch overwrites a field set by an earlier one:
    // "lettersV,lowerCase1" ends with LowerCase 1 while Letters_V stays true.
    for (const QString &name : names) {
        if (name == QLatin1String("lowerCase1"))
            options.LowerCase = 1;
        else if (name == QLatin1String("lettersV")) {
            // lettersV sets LowerCase to 2 as well as Letters_V; the "chosen letters" row expects
            // that pair to make v a vector while u stays a plain letter.
            options.LowerCase = 2;
            options.Letters_V = true;
        } else if (name == QLatin1String("noVectors"))
            options.UseAutomaticVectors = false;
        else if (name == QLatin1String("wholeNumbers"))
            options.useWholeNumberTokens = true;
        else if (name == QLatin1String("noColumnVectors"))
            options.DetectColumnVectors = false;
        else if (name == QLatin1String("plain"))
            options.plainMode = true;
        else
            qFatal("unknown switch %s", qPrintable(name));
    }
    return options;
}

// A fresh engine is built on every call, so nothing carries over between rows; the printed root
// row is the format every expected column in parses_data is written in.
QString parseTree(const QString &text, const QString &switches = QString())
{
    // options is declared before engine, so it is destroyed after the engine and outlives every
    // use the engine makes of its address.
    const PmOptions options = passOptionsWith(switches);
    PmEngine engine;
    engine.parseEquation(text, &options);
    return tokentree::print(engine.rootRow);
}

// The texts of a tree's tokens, sorted, brackets and empty texts left out.
QStringList leafTexts(const PmTokenList &row)
{
    QStringList texts;
    // The noTokenLost rows expect nested texts, such as the 2 inside a power's exponent, so this
    // walk reaches tokens inside child lists as well as the top row.
    tokentree::forEachToken(row, [&texts](const PmToken *token) {
        // Bracket groups, OPEN and CLOSE tokens and empty texts are dropped, so only content
        // leaves are counted; a stray ")" that keeps its text as a CLOSE token is skipped.
        if (token->kind != TK_BRACKETS && token->kind != TK_OPEN && token->kind != TK_CLOSE
            && !token->text().isEmpty())
            texts << token->text();
    });
    // Sorting makes the result independent of tree shape and walk order: "a)/b" gives "/", "a",
    // "b" wherever the passes place those tokens.
    texts.sort();
    return texts;
}

// Tokens come from the factory, so they are counted by it; binomialMerges uses this to build trees
// by hand and test one pass with no parse.
PmToken *passToken(PmTokenFactory &factory, int kind, const QString &text = QString())
{
    PmToken *token = factory.createToken(kind);
    token->setText(text);
    return token;
}

} // namespace

// QTest runs each private slot as a test and feeds each slot the rows added by the slot of the
// same name ending in _data.
class TestPmPasses : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void barsOnTheFlatRow_data();
    void barsOnTheFlatRow();
    void combinationsAndPermutations_data();
    void combinationsAndPermutations();
    void powersTypedAndAutomatic();
    void columnsAndMatrices();
    void binomialMerges_data();
    void binomialMerges();
    void noTokenLost_data();
    void noTokenLost();
    void longAndDeepInput_data();
    void longAndDeepInput();
};

void TestPmPasses::parses_data()
{
    // The switches column is a comma-separated list for passOptionsWith; an empty string parses
    // under the default record.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QString>("expected");

    // Bars.
    QTest::newRow("two absolute values")
        << "|x|+|y|" << ""
        << "BRACKETS:|,|{VARIABLE:x} ADD:+ BRACKETS:|,|{VARIABLE:y}";
    // Two bars right after the start open a nested pair, so "||v||" becomes a group inside a group
    // rather than two empty groups.
    QTest::newRow("norm") << "||v||" << "" << "BRACKETS:|,|{BRACKETS:|,|{VARIABLE:v}}";
    // Here "||" falls between two closed groups and is read as a close followed by an open, giving
    // two sibling groups.
    QTest::newRow("bars side by side")
        << "|a||b|" << "" << "BRACKETS:|,|{VARIABLE:a} BRACKETS:|,|{VARIABLE:b}";

    // Scripts.
    QTest::newRow("power") << "x^2" << "" << "VARIABLE:x POWER{BRACKETS:,{NUMBER:2}}";
    // The automatic exponent takes only the run of digits; the letter after it returns to the base
    // row.
    QTest::newRow("a letter after the number ends the exponent")
        << "x^2y" << "" << "VARIABLE:x POWER{BRACKETS:,{NUMBER:2}} VARIABLE:y";
    QTest::newRow("typed exponent brackets are hidden")
        << "x^(a+b)" << ""
        << "VARIABLE:x POWER{BRACKETS:,{VARIABLE:a ADD:+ VARIABLE:b}}";
    // The second caret is taken inside the first exponent, so powers group to the right: x to the
    // (2 to the 3).
    QTest::newRow("powers nest to the right")
        << "x^2^3" << ""
        << "VARIABLE:x POWER{BRACKETS:,{NUMBER:2 POWER{BRACKETS:,{NUMBER:3}}}}";
    // An unbracketed minus is not taken into the exponent: the exponent is left holding a single
    // space token and "-" then "2" follow on the row.
    QTest::newRow("negative exponent needs brackets")
        << "x^-2" << ""
        << "VARIABLE:x POWER{BRACKETS:,{SPACE:\\ }} SUBTRACT:- NUMBER:2";
    // A caret with nothing after it stays a bare POWER token with no exponent group.
    QTest::newRow("trailing power sign") << "x^" << "" << "VARIABLE:x POWER";
    // A digit after a unit is read as an automatic power, so cm3 becomes cm with exponent 3.
    QTest::newRow("unit cubed") << "cm3" << "" << "UNIT:cm POWER{BRACKETS:,{NUMBER:3}}";
    // The doubled backslash is only C++ escaping; the parser sees one backslash, which marks a
    // subscript.
    QTest::newRow("subscript") << "x\\2" << ""
                               << "VARIABLE:x SUBSCRIPT{BRACKETS:,{NUMBER:2}}";
    // The exponent holds a BRACKETS token with empty text instead of the "," group that plain
    // exponents get.
    QTest::newRow("subscripted letter hides the exponent brackets")
        << "x^(y\\2)" << ""
        << "VARIABLE:x POWER{BRACKETS{VARIABLE:y SUBSCRIPT{BRACKETS:,{NUMBER:2}}}}";
    // With only a subscripted letter inside, the typed group is printed with empty text; compare
    // the next row.
    QTest::newRow("brackets around a subscripted letter alone are hidden")
        << "(x\\1)^2" << ""
        << "BRACKETS:,{BRACKETS{VARIABLE:x SUBSCRIPT{BRACKETS:,{NUMBER:1}}} "
           "POWER{BRACKETS:,{NUMBER:2}}}";
    // With more than one term inside, the typed group keeps its "(,)" text so the brackets still
    // show.
    QTest::newRow("brackets around more than a subscripted letter stay")
        << "(x\\2-x\\1)^2" << ""
        << "BRACKETS:,{BRACKETS:(,){VARIABLE:x SUBSCRIPT{BRACKETS:,{NUMBER:2}} SUBTRACT:- "
           "VARIABLE:x SUBSCRIPT{BRACKETS:,{NUMBER:1}}} POWER{BRACKETS:,{NUMBER:2}}}";

    // Functions.
    QTest::newRow("logarithm base")
        << "log2 8" << ""
        << "BRACKETS:,{FUNCTION:log SUBSCRIPT{BRACKETS:,{NUMBER:2}} BRACKETS:,{SPACE:\\  "
           "NUMBER:8}}";
    // A digit after a function name becomes its power, and the argument group holds a lone space
    // because nothing follows.
    QTest::newRow("sine squared")
        << "sin2" << ""
        << "BRACKETS:,{FUNCTION:sin POWER{BRACKETS:,{NUMBER:2}} BRACKETS:,{SPACE:\\ }}";
    QTest::newRow("ln squared")
        << "ln2" << ""
        << "BRACKETS:,{FUNCTION:ln POWER{BRACKETS:,{NUMBER:2}} BRACKETS:,{SPACE:\\ }}";
    QTest::newRow("function with exponent and argument")
        << "sin^2 x" << ""
        << "BRACKETS:,{FUNCTION:sin POWER{BRACKETS:,{NUMBER:2}} BRACKETS:,{SPACE:\\  VARIABLE:x}}";
    // Only "2x" joins the argument; "+1" ends it and stays on the outer row.
    QTest::newRow("the space stays outside the argument")
        << "sin 2x+1" << ""
        << "BRACKETS:,{FUNCTION:sin SPACE:\\  BRACKETS:,{NUMBER:2 VARIABLE:x}} ADD:+ NUMBER:1";
    // The first function's argument is a space placeholder because the next token is another
    // function; cos then takes x.
    QTest::newRow("function before a function")
        << "sin cos x" << ""
        << "BRACKETS:,{FUNCTION:sin SPACE:\\  BRACKETS:,{SPACE:\\ }} BRACKETS:,{FUNCTION:cos "
           "SPACE:\\  BRACKETS:,{VARIABLE:x}}";
    QTest::newRow("radicand after a space")
        << "sqrt 2x" << ""
        << "BRACKETS:,{SQRT:sqrt{BRACKETS:,{NUMBER:2 VARIABLE:x}}}";
    // A bracketed radicand ends at its closing bracket, so the x after it stays outside the root
    // as a factor.
    QTest::newRow("bracketed radicand")
        << "sqrt(2)x" << ""
        << "BRACKETS:,{SQRT:sqrt{BRACKETS:,{NUMBER:2}}} VARIABLE:x";
    QTest::newRow("radicand group")
        << "sqrt(x+1)" << ""
        << "BRACKETS:,{SQRT:sqrt{BRACKETS:,{VARIABLE:x ADD:+ NUMBER:1}}}";
    // The two capitals after "arc" become an ABVECTOR, which is then taken as the arc's operand.
    QTest::newRow("arc") << "arc AB" << ""
                         << "BRACKETS:,{ARC{BRACKETS:,{ABVECTOR:AB}}}";

    // Numbers.
    QTest::newRow("scientific notation")
        << "2.5E-3" << ""
        << "NUMBER:2.5 MULTIPLY:* NUMBER:10 POWER{BRACKETS:,{NUMBER:-3}}";
    // A lower-case e stays a letter, so the 5 after it becomes e's automatic power instead of an
    // exponent of ten.
    QTest::newRow("lower-case e is a letter")
        << "2e5" << "" << "NUMBER:2 VARIABLE:e POWER{BRACKETS:,{NUMBER:5}}";
    // A minus directly after an operator joins the number as its sign, giving NUMBER:-2.
    QTest::newRow("negative after an operator")
        << "3*-2" << "" << "NUMBER:3 MULTIPLY:* NUMBER:-2";
    QTest::newRow("negative after equals")
        << "x=-5" << "" << "VARIABLE:x EQUAL:= NUMBER:-5";
    QTest::newRow("subtraction") << "3-2" << "" << "NUMBER:3 SUBTRACT:- NUMBER:2";
    // A letter and a space before the minus keep it a subtraction; the space is kept as its own
    // token.
    QTest::newRow("subtraction after a letter and a space")
        << "a -4" << "" << "VARIABLE:a SPACE:\\  SUBTRACT:- NUMBER:4";
    QTest::newRow("negative at the start") << "-4" << "" << "NUMBER:-4";

    // Modifiers.
    QTest::newRow("modifier over a letter") << "x^^" << "" << "MODIFIER:^^{VARIABLE:x}";
    // A modifier takes only the token right before it; the letter before that stays plain.
    QTest::newRow("the letter before stays a letter")
        << "xy^^" << "" << "VARIABLE:x MODIFIER:^^{VARIABLE:y}";
    // The number 12 is split so the modifier covers only its last digit.
    QTest::newRow("modifier over the last digit")
        << "12^^" << "" << "NUMBER:1 MODIFIER:^^{NUMBER:2}";
    // The underscore after a decimal splits off the final digit to carry the modifier, as for a
    // repeating decimal.
    QTest::newRow("repeating decimal") << "0.3_3" << ""
                                       << "NUMBER:0.3 MODIFIER:_{NUMBER:3}";
    // After a bracket group the modifier is stored on the group token itself instead of wrapping
    // it in a MODIFIER token.
    QTest::newRow("bar over a bracket group")
        << "(a+b)_" << "" << "BRACKETS@4{VARIABLE:a ADD:+ VARIABLE:b}";

    // Fractions, columns and brackets.
    QTest::newRow("fraction")
        << "a/b" << ""
        << "BRACKETS:,{FRACTION:/{BRACKETS:,{VARIABLE:a}}{BRACKETS:,{VARIABLE:b}}}";
    // Fractions group from the right: a over (b over c), with each operand wrapped in its own ","
    // group.
    QTest::newRow("fractions group from the right")
        << "a/b/c" << ""
        << "BRACKETS:,{FRACTION:/{BRACKETS:,{VARIABLE:a}}"
           "{BRACKETS:,{FRACTION:/{BRACKETS:,{VARIABLE:b}}{BRACKETS:,{VARIABLE:c}}}}}";
    // The exponent stays with the denominator's brackets, which keep their "(,)" text because the
    // power needs them.
    QTest::newRow("a powered denominator keeps its exponent and brackets")
        << "a/(b+c)^2" << ""
        << "BRACKETS:,{FRACTION:/{BRACKETS:,{VARIABLE:a}}{BRACKETS:,{BRACKETS:(,){VARIABLE:b ADD:+ "
           "VARIABLE:c} POWER{BRACKETS:,{NUMBER:2}}}}}";
    // Empty typed brackets are given a space placeholder so the group is never empty.
    QTest::newRow("empty brackets") << "()" << "" << "BRACKETS:(,){SPACE:\\ }";
    // An unclosed bracket keeps only its opening half, shown by the text "(,".
    QTest::newRow("unclosed bracket") << "(a" << "" << "BRACKETS:(,{VARIABLE:a}";
    // A comma inside typed brackets builds a column whose entries are each wrapped in a "," group.
    QTest::newRow("column vector")
        << "(1,2)" << ""
        << "BRACKETS:(,){COLUMN{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:2}}}";
    // With column detection off, the comma stays a SEPARATOR token on the row.
    QTest::newRow("no column vectors")
        << "(1,2)" << "noColumnVectors"
        << "BRACKETS:(,){NUMBER:1 SEPARATOR:, NUMBER:2}";
    // The second list holds b before a, which is why the row name says the bottom entry comes
    // first.
    QTest::newRow("binomial scripts: the bottom entry first")
        << "[f]a,b" << ""
        << "BRACKETS:[,]{VARIABLE:f}{BRACKETS:,{VARIABLE:b} BRACKETS:,{VARIABLE:a}}";
    // By default the fraction after a whole number becomes a SMALLFRACTION, and an ERROR token
    // takes the place of the space.
    QTest::newRow("mixed number")
        << "2 3/4" << ""
        << "NUMBER:2 ERROR BRACKETS:,{SMALLFRACTION:/{BRACKETS:,{NUMBER:3}}{BRACKETS:,{NUMBER:4}}}";
    // With whole-number tokens the 2 becomes WHOLENUMBER and the fraction stays full size; the
    // ERROR token is still there.
    QTest::newRow("mixed number with a whole-number token")
        << "2 3/4" << "wholeNumbers"
        << "WHOLENUMBER:2 ERROR BRACKETS:,{FRACTION:/{BRACKETS:,{NUMBER:3}}{BRACKETS:,{NUMBER:4}}}";
    // A decimal is not treated as a whole part: the space stays a SPACE and the fraction keeps its
    // full size.
    QTest::newRow("a decimal is no whole part")
        << "2.5 3/4" << ""
        << "NUMBER:2.5 SPACE:\\  BRACKETS:,{FRACTION:/{BRACKETS:,{NUMBER:3}}"
           "{BRACKETS:,{NUMBER:4}}}";
    // The same mixed-number handling applies inside typed brackets.
    QTest::newRow("mixed number inside brackets")
        << "x=(2 3/4)" << ""
        << "VARIABLE:x EQUAL:= BRACKETS:(,){NUMBER:2 ERROR "
           "BRACKETS:,{SMALLFRACTION:/{BRACKETS:,{NUMBER:3}}{BRACKETS:,{NUMBER:4}}}}";

    // Roots and two-operand words.
    QTest::newRow("cube root") << "3root8" << ""
                               << "BRACKETS:,{ROOT:root{BRACKETS:,{NUMBER:8}}"
                                  "{BRACKETS:,{NUMBER:3}}}";
    // With spaces on both sides, root gets neither operand and holds a space placeholder; 3 and 8
    // stay on the row.
    QTest::newRow("spaced root has no index and no radicand")
        << "3 root 8" << ""
        << "NUMBER:3 SPACE:\\  BRACKETS:,{ROOT:root{BRACKETS:,{SPACE:\\ }}} SPACE:\\  NUMBER:8";
    // div stores its right operand first: x-1 goes in the first list and x+1 in the second, and
    // both keep their typed contents.
    QTest::newRow("long division keeps typed operands")
        << "(x+1)div(x-1)" << ""
        << "BRACKETS:,{LONGDIV:div{BRACKETS:,{VARIABLE:x SUBTRACT:- NUMBER:1}}"
           "{BRACKETS:,{VARIABLE:x ADD:+ NUMBER:1}}}";
    // The spaced "12 div 144" gets space placeholders for both operands, while the earlier
    // "(a)div(b)" is still built.
    QTest::newRow("a word without a left group still lets the words before it build")
        << "(a)div(b) + 12 div 144" << ""
        << "BRACKETS:,{LONGDIV:div{BRACKETS:,{VARIABLE:b}}{BRACKETS:,{VARIABLE:a}}} SPACE:\\  "
           "ADD:+ SPACE:\\  NUMBER:12 SPACE:\\  BRACKETS:,{LONGDIV:div{BRACKETS:,{SPACE:\\ }}"
           "{SPACE:\\ }} SPACE:\\  NUMBER:144";
    // Inside the exponent 6div3 is built; the later div has no left operand, so its second list
    // holds only a space.
    QTest::newRow("a word in an exponent before a word without a left group")
        << "x^(6div3)+div2" << ""
        << "VARIABLE:x POWER{BRACKETS:,{BRACKETS:,{LONGDIV:div{BRACKETS:,{NUMBER:3}}"
           "{BRACKETS:,{NUMBER:6}}}}} ADD:+ BRACKETS:,{LONGDIV:div{BRACKETS:,{NUMBER:2}}"
           "{SPACE:\\ }}";

    // Big operators.
    QTest::newRow("integral with limits and body")
        << "int(0,1) x dx" << ""
        << "CODEDRAW2:int{BRACKETS:,{NUMBER:0}}{BRACKETS:,{NUMBER:1}}{VARIABLE:x} SPACE:\\  "
           "VARIABLE:d VARIABLE:x";
    // The group that the operand grouping puts around both limits is not split between them.
    QTest::newRow("limits without a stray bracket")
        << "sum(1,9)x" << ""
        << "CODEDRAW2:sum{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:9}}{VARIABLE:x}";
    // With column detection off, the limits go straight into the first two lists with no ","
    // groups.
    QTest::newRow("limits without column grouping")
        << "sum(1,9)x" << "noColumnVectors"
        << "CODEDRAW2:sum{NUMBER:1}{NUMBER:9}{VARIABLE:x}";
    // Missing limits leave the first two lists empty; only x becomes the body, and "dx" stays on
    // the row.
    QTest::newRow("integral without limits")
        << "int x dx" << ""
        << "CODEDRAW2:int{}{}{VARIABLE:x} SPACE:\\  VARIABLE:d VARIABLE:x";
    // The body keeps its "(,)" brackets and inner spaces as a single group.
    QTest::newRow("sum body keeps its brackets together")
        << "sum(i=1,n) (i + 1)" << ""
        << "CODEDRAW2:sum{VARIABLE:i EQUAL:= BRACKETS:,{NUMBER:1}}{BRACKETS:,{VARIABLE:n}}"
           "{BRACKETS:(,){VARIABLE:i SPACE:\\  ADD:+ SPACE:\\  NUMBER:1}}";
    // The sign after the limit point becomes a POWER over the number, and "->" is stored with its
    // source text and shown as an arrow.
    QTest::newRow("limit from above")
        << "lim(x->0+) f" << ""
        << "CODEDRAW2:lim{VARIABLE:x SPACEDSYMBOL=->:\u2192 NUMBER:0 POWER{ADD:+}} SPACE:\\  "
           "VARIABLE:f";
    // The trailing minus is kept as a SUBTRACT inside the power rather than becoming a negative
    // number.
    QTest::newRow("limit from below keeps its minus")
        << "lim(x->0-) f" << ""
        << "CODEDRAW2:lim{VARIABLE:x SPACEDSYMBOL=->:\u2192 NUMBER:0 POWER{SUBTRACT:-}} SPACE:\\  "
           "VARIABLE:f";
    // A box with no operand holds a space placeholder.
    QTest::newRow("empty box") << "box" << "" << "CODEDRAW2:box{SPACE:\\ }";

    // Vectors.
    QTest::newRow("two capitals") << "AB" << "" << "ABVECTOR:AB";
    // Three capitals in a row are left as three separate letters.
    QTest::newRow("three capitals")
        << "ABC" << "" << "VARIABLE:A VARIABLE:B VARIABLE:C";
    QTest::newRow("letter and two capitals") << "xAB" << "" << "VARIABLE:x ABVECTOR:AB";
    // With automatic vectors off, two capitals stay as separate letters.
    QTest::newRow("no vectors without the switch")
        << "AB" << "noVectors" << "VARIABLE:A VARIABLE:B";
    // Under LowerCase 1 this row turns a, i, j and k into vectors.
    QTest::newRow("unit vectors")
        << "a=3i+2j-k" << "lowerCase1"
        << "LCVECTOR:a EQUAL:= NUMBER:3 LCVECTOR:i ADD:+ NUMBER:2 LCVECTOR:j SUBTRACT:- LCVECTOR:k";
    // A y anywhere in the row keeps every letter, including i, as a VARIABLE.
    QTest::newRow("y forbids vectors")
        << "v=3i+2y" << "lowerCase1"
        << "VARIABLE:v EQUAL:= NUMBER:3 VARIABLE:i ADD:+ NUMBER:2 VARIABLE:y";
    QTest::newRow("chosen letters")
        << "v=u+v" << "lettersV"
        << "LCVECTOR:v EQUAL:= VARIABLE:u ADD:+ LCVECTOR:v";
    // The arrow takes the bracket group as its operand, and the group's typed brackets are hidden.
    QTest::newRow("arrow over a group")
        << "-->(a+b)" << ""
        << "IVRIGHT:-->{BRACKETS:,{VARIABLE:a ADD:+ VARIABLE:b}}";
    // The inner arrow takes only the single letter b; c stays next to it inside the outer group.
    QTest::newRow("arrow inside an arrow keeps its operand")
        << "-->(a-->bc)" << ""
        << "IVRIGHT:-->{BRACKETS:,{VARIABLE:a IVRIGHT:-->{VARIABLE:b} VARIABLE:c}}";

    // Plain mode builds fractions and bracket groups only.
    QTest::newRow("plain mode")
        << "1/2 pi" << "plain"
        << "BRACKETS:,{FRACTION:/{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:2}}} SPACE:\\  "
           "GREEK=pi:\u03c0";
}

void TestPmPasses::parses()
{
    QFETCH(QString, text);
    QFETCH(QString, switches);
    QFETCH(QString, expected);
    // The whole printed tree is compared, so a change in any pass shows up as a string difference
    // under the row's name.
    QCOMPARE(parseTree(text, switches), expected);
}

void TestPmPasses::barsOnTheFlatRow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // These rows stop before bars are paired, so they show how bars are classified on the flat
    // row; a lone bar counts as an opening.
    QTest::newRow("lone bar") << "|" << "OPEN:|";
    QTest::newRow("pair") << "|x|" << "OPEN:| VARIABLE:x CLOSE:|";
    // The first two bars are openings and the last two are closings; the full parse then builds
    // these into nested groups.
    QTest::newRow("norm") << "||v||" << "OPEN:| OPEN:| VARIABLE:v CLOSE:| CLOSE:|";
    QTest::newRow("side by side") << "|a||b|"
                                  << "OPEN:| VARIABLE:a CLOSE:| OPEN:| VARIABLE:b CLOSE:|";
}

void TestPmPasses::barsOnTheFlatRow()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    PmOptions options;
    PmEngine engine;
    // The parse stop must be set before parseEquation so the engine stops once the flat row is
    // built.
    engine.setParseStop(PmEngine::ParseStop::AfterFlatRow);
    engine.parseEquation(text, &options);
    QCOMPARE(tokentree::print(engine.rootRow), expected);
}

void TestPmPasses::combinationsAndPermutations_data()
{
    QTest::addColumn<QString>("text");
    // A kind of 0 means the test expects neither a combination nor a permutation token anywhere in
    // the tree.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");

    // The letter or number after C goes in the first list and the one before it in the second.
    QTest::newRow("numbers") << "5C2" << int(TK_COMBINATION)
                             << "BRACKETS:,{COMBINATION:C{BRACKETS:,{NUMBER:2}}"
                                "{BRACKETS:,{NUMBER:5}}}";
    QTest::newRow("letters") << "nCr" << int(TK_COMBINATION)
                             << "BRACKETS:,{COMBINATION:C{BRACKETS:,{VARIABLE:r}}"
                                "{BRACKETS:,{VARIABLE:n}}}";
    // "k" also makes n and k unit vectors under LowerCase 1.
    QTest::newRow("brackets") << "(n+1)P(k)" << int(TK_PERMUTATION)
                              << "BRACKETS:,{PERMUTATION:P{BRACKETS:,{LCVECTOR:k}}"
                                 "{BRACKETS:,{LCVECTOR:n ADD:+ NUMBER:1}}}";
    // A capital before C makes "AC" a vector, so no combination is built and the 2 becomes an
    // automatic power.
    QTest::newRow("capital before") << "AC2" << 0
                                    << "ABVECTOR:AC POWER{BRACKETS:,{NUMBER:2}}";
    // C at the start of the row has no left operand, so it stays a letter and takes the 2 as a
    // power.
    QTest::newRow("first in the row") << "C2" << 0
                                      << "VARIABLE:C POWER{BRACKETS:,{NUMBER:2}}";
}

void TestPmPasses::combinationsAndPermutations()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    PmOptions options;
    PmEngine engine;
    engine.parseEquation(text, &options);
    QCOMPARE(tokentree::print(engine.rootRow), expected);
    // found keeps the kind of the last matching token and stays 0 when there is none, which
    // matches the rows with kind 0.
    int found = 0;
    tokentree::forEachToken(engine.rootRow, [&found](const PmToken *token) {
        if (token->kind == TK_COMBINATION || token->kind == TK_PERMUTATION)
            found = token->kind;
    });
    QCOMPARE(found, kind);
}

void TestPmPasses::powersTypedAndAutomatic()
{
    // An automatic power from a digit after a letter must give exactly the same tree as a typed
    // caret.
    QCOMPARE(parseTree(QStringLiteral("x2")), parseTree(QStringLiteral("x^2")));

    PmOptions options;
    PmEngine engine;
    engine.parseEquation(QStringLiteral("x^2"), &options);
    const PmToken *power = engine.rootRow.tokenAt(1);
    // QVERIFY returns from the test on failure, so power is never dereferenced when tokenAt
    // answers nullptr.
    QVERIFY(power);
    QCOMPARE(power->kind, int(TK_POWER));
    // The POWER token built by the parse has empty text, even though a caret was typed.
    QCOMPARE(power->text(), QString());
    // The exponent sits in a "," group, the form used for hidden brackets.
    const PmToken *group = power->firstList.tokenAt(0);
    QCOMPARE(group->kind, int(TK_BRACKETS));
    QCOMPARE(group->text(), QStringLiteral(","));
    QCOMPARE(group->firstList.kindAt(0), int(TK_NUMBER));
    QCOMPARE(group->firstList.textAt(0), QStringLiteral("2"));
}

void TestPmPasses::columnsAndMatrices()
{
    PmOptions options;
    // One engine and one options record are reused for four parses; each call replaces rootRow,
    // since only the new result is checked.
    PmEngine engine;
    engine.parseEquation(QStringLiteral("1&2&3"), &options);
    // Three ampersand-joined entries collapse into one COLUMN token.
    QCOMPARE(engine.rootRow.size(), 1);
    const PmToken *column = engine.rootRow.tokenAt(0);
    QCOMPARE(column->kind, int(TK_COLUMN));
    QCOMPARE(columnEntryCount(*column), 3);
    QStringList entries;
    for (int i = 0; i < 3; ++i)
        entries << tokentree::printToken(columnEntryAt(*column, i));
    QCOMPARE(entries.join(QStringLiteral("; ")),
             QStringLiteral("BRACKETS:,{NUMBER:1}; BRACKETS:,{NUMBER:2}; BRACKETS:,{NUMBER:3}"));

    // A space between two columns joins them into a MATRIX, with the space kept as a token between
    // the cells.
    engine.parseEquation(QStringLiteral("1&2 3&4"), &options);
    QCOMPARE(tokentree::print(engine.rootRow),
             QStringLiteral("MATRIX{BRACKETS:,{NUMBER:1} BRACKETS:,{NUMBER:2} SPACE:\\  "
                            "BRACKETS:,{NUMBER:3} BRACKETS:,{NUMBER:4}}"));

    // A shorter column is padded with empty cells.
    engine.parseEquation(QStringLiteral("1&2&3 4&5"), &options);
    // A 3-entry column and a 2-entry column give 3 + 2 cells plus 1 empty BRACKETS pad, six cells
    // in all.
    QCOMPARE(tokentree::print(engine.rootRow),
             QStringLiteral("MATRIX{BRACKETS:,{NUMBER:1} BRACKETS:,{NUMBER:2} BRACKETS:,{NUMBER:3} "
                            "SPACE:\\  BRACKETS:,{NUMBER:4} BRACKETS:,{NUMBER:5} BRACKETS}"));

    // A column alone stays a column.
    engine.parseEquation(QStringLiteral("1&2"), &options);
    QCOMPARE(engine.rootRow.kindAt(0), int(TK_COLUMN));
}

void TestPmPasses::binomialMerges_data()
{
    // top describes the column's first list; the second list always holds the number 2.
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("expected");
    // The column's top entry is built from a description: "empty" leaves the first list empty,
    // "x" is a letter, "fraction" a fraction, "power" brackets around a power around brackets,
    // "empty power" brackets around a power with an empty exponent.
    QTest::newRow("empty top entry") << "empty" << "BRACKETS:(,){VARIABLE:f}{NUMBER:2}";
    QTest::newRow("a letter on top stays")
        << "x" << "BRACKETS:(,){VARIABLE:f}{NUMBER:2 VARIABLE:x}";
    // A fraction in the top entry is turned into a SMALLFRACTION.
    QTest::newRow("fraction on top becomes small")
        << "fraction"
        << "BRACKETS:(,){VARIABLE:f}{NUMBER:2 SMALLFRACTION:/{NUMBER:1}{NUMBER:3}}";
    // The outer "," group and the power are removed, leaving the inner "," group that holds 5.
    QTest::newRow("power and brackets unwrapped")
        << "power" << "BRACKETS:(,){VARIABLE:f}{NUMBER:2 BRACKETS:,{NUMBER:5}}";
    // The power has no exponent, so unwrapping stops at it and the outer group and POWER stay.
    QTest::newRow("unwrapping stops at an empty exponent")
        << "empty power" << "BRACKETS:(,){VARIABLE:f}{NUMBER:2 BRACKETS:,{POWER}}";
}

void TestPmPasses::binomialMerges()
{
    QFETCH(QString, top);
    QFETCH(QString, expected);
    // The row is built by hand so that mergeBinomialColumns is the only pass that acts on it.
    PmTokenFactory factory;
    PmTokenList row;
    PmToken *brackets = passToken(factory, TK_BRACKETS, QStringLiteral("(,)"));
    brackets->firstList.tokens << passToken(factory, TK_VARIABLE, QStringLiteral("f"));
    PmToken *column = passToken(factory, TK_COLUMN);
    column->secondList.tokens << passToken(factory, TK_NUMBER, QStringLiteral("2"));
    if (top == QLatin1String("x")) {
        column->firstList.tokens << passToken(factory, TK_VARIABLE, QStringLiteral("x"));
    } else if (top == QLatin1String("fraction")) {
        PmToken *fraction = passToken(factory, TK_FRACTION, QStringLiteral("/"));
        fraction->firstList.tokens << passToken(factory, TK_NUMBER, QStringLiteral("1"));
        fraction->secondList.tokens << passToken(factory, TK_NUMBER, QStringLiteral("3"));
        column->firstList.tokens << fraction;
    } else if (top.endsWith(QLatin1String("power"))) {
        PmToken *outer = passToken(factory, TK_BRACKETS, QStringLiteral(","));
        PmToken *power = passToken(factory, TK_POWER);
        if (top == QLatin1String("power")) {
            PmToken *inner = passToken(factory, TK_BRACKETS, QStringLiteral(","));
            inner->firstList.tokens << passToken(factory, TK_NUMBER, QStringLiteral("5"));
            power->firstList.tokens << inner;
        }
        outer->firstList.tokens << power;
        column->firstList.tokens << outer;
    }
    // The brackets come directly before the column; the merge gives them a second list with the
    // column's bottom entries first, then its top, and the column disappears: with top "x" that is
    // {NUMBER:2 VARIABLE:x}.
    row.tokens << brackets << column;

    row.mergeBinomialColumns();
    QCOMPARE(tokentree::print(row), expected);
}

void TestPmPasses::noTokenLost_data()
{
    QTest::addColumn<QString>("text");
    // leaves lists the sorted texts that leafTexts must find, so a token dropped by some pass
    // fails even if the printed tree looks right.
    QTest::addColumn<QStringList>("leaves");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unclosed exponent")
        << "x^(2" << QStringList{"2", "x"}
        << "VARIABLE:x POWER{BRACKETS:,{NUMBER:2}}";
    QTest::newRow("unclosed subscript")
        << "a\\(1" << QStringList{"1", "a"}
        << "VARIABLE:a SUBSCRIPT{BRACKETS:,{NUMBER:1}}";
    // The stray ")" stays in the numerator as a CLOSE token with empty text; leafTexts skips it.
    QTest::newRow("closing bracket without an opening one")
        << "a)/b" << QStringList{"/", "a", "b"}
        << "BRACKETS:,{FRACTION:/{VARIABLE:a CLOSE}{BRACKETS:,{VARIABLE:b}}}";
    // Stray closing brackets stay as CLOSE tokens, one inside the numerator and one after the
    // fraction, so a, b and / all survive.
    QTest::newRow("two stray closing brackets")
        << "a))/b)" << QStringList{"/", "a", "b"}
        << "BRACKETS:,{FRACTION:/{VARIABLE:a CLOSE:) CLOSE}{BRACKETS:,{VARIABLE:b}}} CLOSE:)";
}

void TestPmPasses::noTokenLost()
{
    QFETCH(QString, text);
    QFETCH(QStringList, leaves);
    QFETCH(QString, expected);
    PmOptions options;
    PmEngine engine;
    engine.parseEquation(text, &options);
    QCOMPARE(tokentree::print(engine.rootRow), expected);
    QCOMPARE(leafTexts(engine.rootRow), leaves);
}

void TestPmPasses::longAndDeepInput_data()
{
    // count is scaled to how deeply each unit nests: 100000 for bare brackets and 2000 for units
    // that open a new level.
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("count");
    QTest::newRow("opening brackets") << "(" << 100000;
    QTest::newRow("closing brackets") << ")" << 100000;
    QTest::newRow("powers") << "x^" << 20000;
    QTest::newRow("bracketed powers") << "x^(" << 2000;
    QTest::newRow("fractions") << "x/" << 2000;
    QTest::newRow("columns") << "1&" << 2000;
    QTest::newRow("square roots") << "sqrt " << 2000;
    QTest::newRow("roots") << "3root" << 2000;
    QTest::newRow("big operators") << "int(" << 2000;
    QTest::newRow("modifiers") << "x^^" << 2000;
    QTest::newRow("matrix columns") << "1&2 " << 2000;
    QTest::newRow("binomials") << "[f]a,b" << 2000;
    QTest::newRow("nested groups") << "((a)/" << 2000;
}

void TestPmPasses::longAndDeepInput()
{
    QFETCH(QString, unit);
    QFETCH(int, count);
    QString text;
    // Reserving space up front avoids repeated growth; "x^(" repeated 2000 times is 6000
    // characters.
    text.reserve(unit.size() * count);
    for (int i = 0; i < count; ++i)
        text += unit;
    PmOptions options;
    PmEngine engine;
    // The parse of each very long or very deep input must return true.
    QVERIFY(engine.parseEquation(text, &options));
    int tokens = 0;
    tokentree::forEachToken(engine.rootRow, [&tokens](const PmToken *token) {
        // Inside the lambda a failing QVERIFY returns only from the lambda: QTest records the
        // failure, but the walk carries on.
        QVERIFY(token);
        ++tokens;
    });
    // At least one token must survive, so an input is never reduced to an empty tree.
    QVERIFY(tokens > 0);
}

PM_TEST_MAIN(TestPmPasses)
#include "tst_pmpasses.moc"
