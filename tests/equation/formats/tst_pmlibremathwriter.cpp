// The LibreOffice Math writer on hand-built token trees.

#include "pmengine.h"
#include "pmlibremathwriter.h"
#include "pmoptions.h"
#include "testmain.h"
#include "textwritertests.h"
#include "tokentree.h"

#include <QtTest>

namespace {

// Lets a row give its token tree as text and hand it, with writeLibreMathList, to the shared
// textwritertests::write helper; the escaping rows use it without settings.
QString writeLibreMath(const QString &tree, const QString &settings = QString())
{
    return textwritertests::write(writeLibreMathList, tree, settings);
}

} // namespace

// Same table-driven layout as the LaTeX writer test, without a prefix-and-suffix case.
class TestPmLibreMathWriter : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void escaping_data();
    void escaping();
    void engineEntry();
    void deepTree();
    void commaLocale_data();
    void commaLocale();
};

// Rows hold the tree text, an options string and the exact LibreOffice Math text expected; the
// script rules match the LaTeX writer, while keywords and quoting differ.
void TestPmLibreMathWriter::kinds_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty equation") << "" << "" << "";
    QTest::newRow("two numbers split by a no-space") << "NUMBER:2 NOSPACE NUMBER:3" << "" << "2*3";
    QTest::newRow("number") << "NUMBER:3.5" << "" << "3.5";
    QTest::newRow("whole number") << "WHOLENUMBER:2" << "" << "2";

    // Scripts take the output before them in; a script without a base of its own gets "{}".
    QTest::newRow("power") << "VARIABLE:x POWER{NUMBER:2}" << "" << "{x}^2";
    QTest::newRow("power first in its list") << "POWER{NUMBER:2}" << "" << "{}^2";
    QTest::newRow("power of a parsed exponent group")
        << "VARIABLE:x POWER{BRACKETS:,{NUMBER:2}}" << "" << "{x}^{2}";
    // An exponent of one token is written bare even when it is longer than one character, such as
    // 23 or %pi.
    QTest::newRow("exponent of one number") << "VARIABLE:x POWER{NUMBER:23}" << "" << "{x}^23";
    QTest::newRow("exponent of one symbol") << "VARIABLE:x POWER{GREEK:\u03c0}" << ""
                                            << "{x}^%pi";
    QTest::newRow("exponent of several tokens is braced")
        << "VARIABLE:x POWER{NUMBER:2 ADD:+ NUMBER:1}" << "" << "{x}^{2+1}";
    QTest::newRow("empty exponent") << "VARIABLE:x POWER{}" << "" << "{x}^{}";
    // An exponent that ends in a sign gets an empty "{}" after the sign, so the + or - always has
    // something to its right: 0^{+{}}.
    QTest::newRow("sign of a one-sided limit")
        << "NUMBER:0 POWER{ADD:+}" << "" << "0^{+{}}";
    QTest::newRow("exponent ending in a sign")
        << "VARIABLE:x POWER{NUMBER:2 SUBTRACT:-}" << "" << "{x}^{2-{}}";
    QTest::newRow("subscript") << "VARIABLE:x SUBSCRIPT{NUMBER:1}" << "" << "{x}_1";
    QTest::newRow("two powers in a row: x^(2)^(3)")
        << "VARIABLE:x POWER{NUMBER:2} POWER{NUMBER:3}" << "" << "{x}^2{}^3";
    QTest::newRow("two subscripts in a row: x_1_2")
        << "VARIABLE:x SUBSCRIPT{NUMBER:1} SUBSCRIPT{NUMBER:2}" << "" << "{x}_1{}_2";
    QTest::newRow("subscript then power share a base")
        << "VARIABLE:x SUBSCRIPT{NUMBER:1} POWER{NUMBER:2}" << "" << "{x}_1^2";
    QTest::newRow("a token that writes nothing is passed over")
        << "VARIABLE:x TAB POWER{NUMBER:2}" << "" << "{x}^2";
    // The inverse function is written as a plain word with ^{-1}, so the power after it still
    // needs a "{}" base.
    QTest::newRow("power after an inverse function")
        << "ARCSINCOSTAN:sin-1 POWER{NUMBER:2}" << "" << "sin^{-1}{}^2";
    // The degree sign stays a plain character instead of becoming a superscript.
    QTest::newRow("degree") << "NUMBER:30 DEGREE:\u00b0" << "" << "30\u00b0";

    // MultiplyStyle 0 gives the keyword "times" with spaces around it, 1 gives "." and 2 gives
    // "*".
    QTest::newRow("multiply 0") << "NUMBER:2 MULTIPLY:* NUMBER:3" << "MultiplyStyle=0"
                                << "2 times 3";
    QTest::newRow("multiply 1") << "NUMBER:2 MULTIPLY:* NUMBER:3" << "MultiplyStyle=1" << "2.3";
    QTest::newRow("multiply 2") << "NUMBER:2 MULTIPLY:* NUMBER:3" << "MultiplyStyle=2" << "2*3";
    // Nothing for the sign, but the two numbers stay apart.
    QTest::newRow("multiply 3 writes nothing") << "NUMBER:2 MULTIPLY:* NUMBER:3"
                                               << "MultiplyStyle=3" << "2 3";

    QTest::newRow("function") << "FUNCTION:sin VARIABLE:x" << "" << "sin{x}";
    // Names written as words, such as sin, %pi or setR, take a space before a following number,
    // name or letter so the two cannot fuse into one longer word; a brace group like {x} needs
    // none.
    QTest::newRow("a number after a name is kept apart") << "FUNCTION:sin NUMBER:2" << ""
                                                         << "sin 2";
    QTest::newRow("a name after a symbol is kept apart") << "GREEK:\u03c0 FUNCTION:sin" << ""
                                                         << "%pi sin";
    QTest::newRow("a letter after a name is kept apart")
        << "DOUBLESTRUCK:\u211d MTEXTRASYMBOL:\u2113" << "" << "setR \u2113";
    // A name after a subscript is also separated by a space: {x}_1 ln.
    QTest::newRow("a name after a subscript is kept apart")
        << "VARIABLE:x SUBSCRIPT{NUMBER:1} FUNCTION:ln" << "" << "{x}_1 ln";
    QTest::newRow("inverse function") << "ARCSINCOSTAN:cos-1" << "" << "cos^{-1}";
    QTest::newRow("square root") << "SQRT{VARIABLE:x}" << "" << "sqrt{x}";
    // Single-token root arguments are separated by spaces (sqrt 2, nroot 3 8), several tokens are
    // braced, and an empty index defaults to {2}.
    QTest::newRow("square root of a number") << "SQRT{NUMBER:2}" << "" << "sqrt 2";
    QTest::newRow("square root of a sum") << "SQRT{VARIABLE:x ADD:+ NUMBER:1}" << ""
                                          << "sqrt{{x}+1}";
    QTest::newRow("root without an index") << "ROOT{NUMBER:8}{}" << "" << "nroot{2}8";
    QTest::newRow("root with an index") << "ROOT{NUMBER:8}{NUMBER:3}" << "" << "nroot 3 8";
    // Parsed groups keep their braces, so neither the index nor the radicand needs a space.
    QTest::newRow("parsed root")
        << "ROOT{BRACKETS:,{NUMBER:8}}{BRACKETS:,{NUMBER:3}}" << "" << "nroot{3}{8}";
    QTest::newRow("root base") << "ROOTBASE" << "" << "TK_ROOTBASE";

    // Big operators start with a space, write their limits as csub and csup with braced groups,
    // and write "{}" when there is no body.
    QTest::newRow("sum with a lower limit only")
        << "CODEDRAW2:sum{VARIABLE:k EQUAL:= NUMBER:1}{}{VARIABLE:k}" << ""
        << " sum csub{{k}=1} {k}";
    QTest::newRow("sum with both limits")
        << "CODEDRAW2:sigma{VARIABLE:k EQUAL:= NUMBER:1}{VARIABLE:n}{VARIABLE:k}" << ""
        << " sum csub{{k}=1} csup{{n}} {k}";
    QTest::newRow("sum without limits") << "CODEDRAW2:sum{}{}{VARIABLE:k}" << "" << " sum {k}";
    QTest::newRow("sum without a body") << "CODEDRAW2:sum" << "" << " sum {}";
    QTest::newRow("product") << "CODEDRAW2:product{}{NUMBER:9}{VARIABLE:k}" << ""
                             << " prod csup{9} {k}";
    // IntegralStyle 0 writes the limits with plain _ and ^, style 1 uses csub and csup, and style
    // 2 drops them.
    QTest::newRow("integral style 0")
        << "CODEDRAW2:int{NUMBER:0}{NUMBER:1}{VARIABLE:x}" << "IntegralStyle=0"
        << " int _{0} ^{1} {x}";
    QTest::newRow("integral style 1")
        << "CODEDRAW2:int{NUMBER:0}{NUMBER:1}{VARIABLE:x}" << "IntegralStyle=1"
        << " int csub{0} csup{1} {x}";
    QTest::newRow("integral style 2 drops the limits")
        << "CODEDRAW2:int{NUMBER:0}{NUMBER:1}{VARIABLE:x}" << "IntegralStyle=2" << " int {x}";
    // The arrow inside the limit becomes "toward"; a limit with no subscript keeps only its
    // keyword and a trailing space.
    QTest::newRow("limit")
        << "CODEDRAW2:lim{VARIABLE:x SYMBOL:\u2192 NUMBER:0}" << ""
        << " lim csub{{x} toward 0}";
    QTest::newRow("limit without a subscript") << "CODEDRAW2:lim" << "" << " lim ";
    QTest::newRow("box writes nothing") << "CODEDRAW2:box{SPACE}" << "" << "";
    QTest::newRow("unknown big operator") << "CODEDRAW2:so{SPACE}" << "" << "";

    QTest::newRow("separator") << "VARIABLE:a SEPARATOR:; VARIABLE:b" << "" << "{a},{b}";
    // A single comparison character becomes the two-character text, the Greek letter becomes %pi,
    // and characters without a keyword of their own pass through unchanged.
    QTest::newRow("symbol") << "SYMBOL:\u2265" << "" << ">=";
    QTest::newRow("two-character symbol text unchanged") << "SYMBOL:>=" << "" << ">=";
    QTest::newRow("Greek") << "GREEK:\u03c0" << "" << "%pi";
    QTest::newRow("therefore is written as it is") << "SPACEDSYMBOL:\u2234" << "" << "\u2234";
    QTest::newRow("partial is written as it is") << "SYMBOL:\u2202" << "" << "\u2202";
    // Element-of becomes the keyword "in" with spaces on both sides, and the double-struck letter
    // becomes setR.
    QTest::newRow("element of") << "VARIABLE:x SPACEDSYMBOL:\u2208 DOUBLESTRUCK:\u211d" << ""
                                << "{x} in setR";
    QTest::newRow("unlisted symbol") << "SYMBOL:\u00b1" << "" << "\u00b1";

    // Each modifier writes its keyword with a leading space and then the braced child; unknown
    // modifier text writes nothing.
    QTest::newRow("bar") << "MODIFIER:_{VARIABLE:x}" << "" << " bar {x}";
    QTest::newRow("hat") << "MODIFIER:^^{VARIABLE:x}" << "" << " hat {x}";
    QTest::newRow("dot") << "MODIFIER::{VARIABLE:x}" << "" << " dot {x}";
    QTest::newRow("double dot") << "MODIFIER:::{VARIABLE:x}" << "" << " ddot {x}";
    QTest::newRow("unknown modifier") << "MODIFIER:?{VARIABLE:x}" << "" << "";
    // DIVIDE becomes the keyword "div", with spaces on both sides so it cannot join its
    // neighbours.
    QTest::newRow("operators") << "ADD SUBTRACT DIVIDE EQUAL GREATER LESS" << ""
                               << "+- div =><";
    QTest::newRow("space") << "VARIABLE:a SPACE VARIABLE:b" << "" << "{a}~{b}";

    // DoubleCaps 1 and 3 use widevec and 2 uses overline, each with a leading space; 0 writes the
    // plain letters and 4 writes nothing.
    QTest::newRow("AB vector 0") << "ABVECTOR:AB" << "DoubleCaps=0" << "AB";
    QTest::newRow("AB vector 1") << "ABVECTOR:AB" << "DoubleCaps=1" << " widevec{AB}";
    QTest::newRow("AB vector 2") << "ABVECTOR:AB" << "DoubleCaps=2" << " overline{AB}";
    QTest::newRow("AB vector 3") << "ABVECTOR:AB" << "DoubleCaps=3" << " widevec{AB}";
    QTest::newRow("AB vector 4") << "ABVECTOR:AB" << "DoubleCaps=4" << "";
    QTest::newRow("AB vector without text") << "ABVECTOR" << "DoubleCaps=2" << " overline{}";
    QTest::newRow("vector 0") << "LCVECTOR:v" << "DisplayVect=0" << " bold{v}";
    QTest::newRow("vector 1") << "LCVECTOR:v" << "DisplayVect=1" << " underline{ bold{v}}";
    // DisplayVect 2 places a quoted tilde beneath the bold letter through csub.
    QTest::newRow("vector 2") << "LCVECTOR:v" << "DisplayVect=2" << R"( bold{v} csub{"~"})";
    QTest::newRow("vector 3") << "LCVECTOR:v" << "DisplayVect=3" << " bold{ vec{v}}";
    QTest::newRow("vector 4") << "LCVECTOR:v" << "DisplayVect=4" << "";

    // Round and square brackets use the left and right keywords; braces become lbrace and rbrace,
    // and a missing or unknown closing becomes "right none".
    QTest::newRow("round brackets") << "BRACKETS:(,){VARIABLE:x}" << "" << "{left({x} right)}";
    QTest::newRow("square brackets") << "BRACKETS:[,]{VARIABLE:x}" << "" << "{left[{x} right]}";
    QTest::newRow("braces") << "BRACKETS:\\{,\\}{VARIABLE:x}" << ""
                            << "{left lbrace {x} right rbrace}";
    QTest::newRow("bracket without a closing one") << "BRACKETS:(,#{VARIABLE:x}" << ""
                                                   << "{left({x} right none}";
    QTest::newRow("unclosed bracket") << "BRACKETS:(,{VARIABLE:x}" << ""
                                      << "{left({x} right none}";
    // Bars and norms use lline and rline without left/right, unless they are paired with a
    // different bracket, as in the rows further down.
    QTest::newRow("absolute value") << "BRACKETS:|,|{VARIABLE:x}" << "" << "{lline {x} rline}";
    QTest::newRow("norm") << "BRACKETS:|[,]|{VARIABLE:x}" << "" << "{lline {x} rline}";
    QTest::newRow("double brackets") << "BRACKETS:[|,|]{VARIABLE:x}" << ""
                                     << "{ldbracket {x} rdbracket}";
    QTest::newRow("invisible group") << "BRACKETS:,{VARIABLE:x}" << "" << "{{x}}";
    QTest::newRow("bar over a group") << "BRACKETS@4{VARIABLE:x}" << "" << " overline{{x}}";
    QTest::newRow("bar over round brackets") << "BRACKETS@4:(,){VARIABLE:x}" << ""
                                             << " overline{{left({x} right)}}";
    QTest::newRow("bar closing a round bracket") << "BRACKETS:(,|{VARIABLE:x}" << ""
                                                 << "{left({x} right rline}";
    QTest::newRow("bar opening, round closing") << "BRACKETS:|,){VARIABLE:x}" << ""
                                                << "{left lline {x} right)}";
    // An empty opening paired with a real closing becomes "left none".
    QTest::newRow("invisible opening, round closing") << "BRACKETS:,){VARIABLE:x}" << ""
                                                      << "{left none {x} right)}";
    // "(x)a&b": a group followed by a column of two takes them as its scripts.
    QTest::newRow("group with both scripts") << "BRACKETS:(,){VARIABLE:x}{NUMBER:2 NUMBER:1}"
                                             << "" << "{left({x} right)}_1^2";
    QTest::newRow("bar over a group with both scripts")
        << "BRACKETS@4{VARIABLE:x}{NUMBER:2 BRACKETS:,{VARIABLE:a ADD:+ NUMBER:1}}" << ""
        << " overline{{x}}_{{a}+1}^2";

    // A fraction is braced as a whole around "over"; a missing denominator becomes {}, but a
    // missing numerator drops everything.
    QTest::newRow("fraction") << "FRACTION{NUMBER:1}{NUMBER:2}" << "" << "{1 over 2}";
    QTest::newRow("parsed fraction")
        << "FRACTION{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:2}}" << "" << "{{1} over {2}}";
    QTest::newRow("fraction of a sum")
        << "FRACTION{VARIABLE:a ADD:+ VARIABLE:b}{NUMBER:2}" << "" << "{{{a}+{b}} over 2}";
    QTest::newRow("fraction without denominator") << "FRACTION{NUMBER:1}{}" << ""
                                                  << "{1 over {}}";
    QTest::newRow("fraction without numerator") << "FRACTION{}{NUMBER:2}" << "" << "";

    // A column becomes stack with " # " between the rows and a space before the closing brace; as
    // in LaTeX, the last entry loses its group braces.
    QTest::newRow("column") << "COLUMN{NUMBER:1}{COLUMN{NUMBER:2}}" << "" << "stack {1 # 2 }";
    QTest::newRow("parsed column: the last entry is a group")
        << "COLUMN{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:2}}" << "" << "stack {{1} # 2 }";
    QTest::newRow("column of one row") << "COLUMN{NUMBER:1}" << "" << "stack {1 }";
    QTest::newRow("empty column") << "COLUMN{}{COLUMN{NUMBER:2}}" << "" << "";

    // The matrix is written row by row, with "#" between cells and "##" between rows, so columns
    // 1,2 and 3,4 give 1#3##2#4.
    QTest::newRow("matrix") << "MATRIX{NUMBER:1 NUMBER:2 SPACE NUMBER:3 NUMBER:4}" << ""
                            << " matrix {1#3##2#4}";
    QTest::newRow("matrix split by a no-space")
        << "MATRIX{NUMBER:1 NUMBER:2 NOSPACE NUMBER:3 NUMBER:4}" << "" << " matrix {1#3##2#4}";
    QTest::newRow("matrix with two separators and a last column")
        << "MATRIX{NUMBER:1 NUMBER:2 SPACE SPACE NUMBER:3 NUMBER:4 NOSPACE NUMBER:5 NUMBER:6}"
        << "" << " matrix {1#3#5##2#4#6}";
    QTest::newRow("parsed matrix cells")
        << "MATRIX{BRACKETS:,{NUMBER:1} SPACE BRACKETS:,{NUMBER:2}}" << ""
        << " matrix {{1}#{2}}";
    // An empty BRACKETS padding cell is written as {} so the cell count stays the same.
    QTest::newRow("padding cell") << "MATRIX{BRACKETS:,{NUMBER:1} SPACE BRACKETS}" << ""
                                  << " matrix {{1}#{}}";
    QTest::newRow("empty matrix") << "MATRIX" << "" << " matrix {}";

    // All three arrow kinds give the same widevec output.
    QTest::newRow("arrow right") << "IVRIGHT{VARIABLE:x}" << "" << " widevec {x}";
    QTest::newRow("arrow left") << "IVLEFT{VARIABLE:x}" << "" << " widevec {x}";
    QTest::newRow("arrow both") << "IVBOTH{VARIABLE:x}" << "" << " widevec {x}";
    QTest::newRow("arc") << "ARC{VARIABLE:x}" << "" << " widehat {{x}}";
    QTest::newRow("long division") << "LONGDIV{NUMBER:5}{NUMBER:2}" << "" << "5";

    // PermCombStyle 1 and 2 write the second child as a leading subscript (lsub) or superscript
    // (lsup), with a space when it is a single token.
    QTest::newRow("permutation 0") << "PERMUTATION{NUMBER:3}{NUMBER:5}" << "PermCombStyle=0"
                                   << "P^5_3";
    QTest::newRow("permutation 1") << "PERMUTATION{NUMBER:3}{NUMBER:5}" << "PermCombStyle=1"
                                   << "P lsub 5_3";
    // Parsed groups keep their braces, so lsub{5} needs no space.
    QTest::newRow("parsed permutation 1")
        << "PERMUTATION{BRACKETS:,{NUMBER:3}}{BRACKETS:,{NUMBER:5}}" << "PermCombStyle=1"
        << "P lsub{5}_{3}";
    QTest::newRow("combination 2") << "COMBINATION{NUMBER:3}{NUMBER:5}" << "PermCombStyle=2"
                                   << "C lsup 5_3";
    QTest::newRow("combination 3") << "COMBINATION{NUMBER:3}{NUMBER:5}" << "PermCombStyle=3"
                                   << "";
    QTest::newRow("subscript after a combination")
        << "COMBINATION{NUMBER:3}{NUMBER:5} SUBSCRIPT{NUMBER:1}" << "PermCombStyle=0"
        << "C^5_3{}_1";

    // Unlike the LaTeX test, no negative-kind row is added after the shared rows.
    textwritertests::addSilentAndConfusedRows();
}

void TestPmLibreMathWriter::kinds()
{
    textwritertests::compareKindsRow(writeLibreMathList);
}

void TestPmLibreMathWriter::escaping_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("expected");

    // Quoted text loses its own quotes and its backslash escapes, and the contents are quoted
    // again, so \& becomes &.
    QTest::newRow("quoted text loses its own quotes")
        << R"(QUOTED:"a<b\ &\ 50%\ \{c\}\ #d\ \\e")" << R"("a<b & 50% {c} #d \e")";
    // Quoted text without a closing quote is still closed in the output.
    QTest::newRow("unclosed quoted text") << R"(QUOTED:"ab)" << R"("ab")";
    QTest::newRow("lone decimal point") << R"(QUOTED:.)" << R"(".")";
    // An inner quote is escaped with a backslash, and a backslash at the end is followed by a
    // space so it cannot take the closing quote.
    QTest::newRow("quote inside a text") << R"(RAW:a"b)" << R"("a\"b")";
    QTest::newRow("backslash at the end") << R"(RAW:a\\)" << R"("a\ ")";
    // Text that could be read as markup, such as %%, the word "in", an underscore or a lone point,
    // is put in quotes.
    QTest::newRow("comment start") << R"(RAW:%%)" << R"("%%")";
    QTest::newRow("unit that is a keyword") << R"(NUMBER:5 UNIT:in)" << R"(5"in")";
    QTest::newRow("spaced colon") << "KIND58:\\ :" << R"(" :")";
    QTest::newRow("variable") << R"(VARIABLE:%)" << R"({"%"})";
    QTest::newRow("function") << R"(FUNCTION:a_b)" << R"("a_b")";
    QTest::newRow("plain function") << R"(FUNCTION:sin)" << "sin";
    QTest::newRow("unlisted symbol") << R"(SYMBOL:#)" << R"("#")";
    QTest::newRow("AB vector") << R"(ABVECTOR:\{A)" << R"( widevec{"{A"})";
    QTest::newRow("vector") << R"(LCVECTOR:`)" << R"( bold{ vec{"`"}})";
    // Two strings in a row are separated by a space, and a string used as an exponent is braced.
    QTest::newRow("two strings in a row") << R"(RAW:a RAW:b)" << R"("a" "b")";
    QTest::newRow("a string in a script") << R"(VARIABLE:x POWER{RAW:ab})" << R"({x}^{"ab"})";
}

void TestPmLibreMathWriter::escaping()
{
    QFETCH(QString, tree);
    QFETCH(QString, expected);
    QCOMPARE(writeLibreMath(tree), expected);
}

// Runs the engine path with MultiplyStyle 0 set on the engine's options, so the sign is written as
// "times".
void TestPmLibreMathWriter::engineEntry()
{
    PmEngine engine;
    tokentree::setTree(engine, "NUMBER:2 MULTIPLY:* NUMBER:3 EQUAL VARIABLE:x POWER{NUMBER:2}");
    engine.options.MultiplyStyle = 0;
    QCOMPARE(equationToLibreMath(engine), QStringLiteral("2 times 3={x}^2"));
}

void TestPmLibreMathWriter::deepTree()
{
    // The shared deep-tree check is given the text that this writer produces to open and close
    // each round-bracket level.
    textwritertests::checkDeepTree(writeLibreMathList, QStringLiteral("{left("),
                                   QStringLiteral(" right)}"));
}

void TestPmLibreMathWriter::commaLocale_data()
{
    textwritertests::addCommaLocaleRows();
}

void TestPmLibreMathWriter::commaLocale()
{
    textwritertests::checkCommaLocale(writeLibreMathList);
}

PM_TEST_MAIN(TestPmLibreMathWriter)
#include "tst_pmlibremathwriter.moc"
