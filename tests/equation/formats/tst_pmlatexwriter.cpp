// The LaTeX writer on hand-built token trees.

#include "pmengine.h"
#include "pmlatexwriter.h"
#include "pmoptions.h"
#include "testmain.h"
#include "textwritertests.h"
#include "tokentree.h"

#include <QtTest>

namespace {

// Lets a row give its token tree as text and hand it, with writeLaTeXList, to the shared
// textwritertests::write helper; escaping calls it with the tree alone, so the settings string
// stays empty.
QString writeLaTeX(const QString &tree, const QString &settings = QString())
{
    return textwritertests::write(writeLaTeXList, tree, settings);
}

} // namespace

// Data-driven Qt Test case: each *_data slot fills a table and the slot of the same name without
// the suffix runs once per row, while engineEntry, prefixAndSuffix and deepTree each run once.
class TestPmLaTeXWriter : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void escaping_data();
    void escaping();
    void engineEntry();
    void prefixAndSuffix();
    void deepTree();
    void commaLocale_data();
    void commaLocale();
};

// Tree strings list tokens by kind, with a token's text after a colon and each child list in
// braces; for example FRACTION{NUMBER:1}{NUMBER:2} is a fraction of two one-token lists and is
// expected as \frac12.
void TestPmLaTeXWriter::kinds_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty equation") << "" << "" << "";
    // The expected "2*3" keeps the two digits apart; compare MultiplyStyle=3 further down, where
    // writing nothing for the sign lets 2 and 3 run together as 23.
    QTest::newRow("two numbers split by a no-space") << "NUMBER:2 NOSPACE NUMBER:3" << "" << "2*3";
    QTest::newRow("number") << "NUMBER:3.5" << "" << "3.5";
    QTest::newRow("whole number") << "WHOLENUMBER:2" << "" << "2";

    // Scripts take the output before them in; a script without a base of its own gets "{}".
    QTest::newRow("power") << "VARIABLE:x POWER{NUMBER:2}" << "" << "{x}^2";
    // With nothing before it in its list the power has no base, so "{}" stands in front of "^2".
    QTest::newRow("power first in its list") << "POWER{NUMBER:2}" << "" << "{}^2";
    QTest::newRow("power of a parsed exponent group")
        << "VARIABLE:x POWER{BRACKETS:,{NUMBER:2}}" << "" << "{x}^{2}";
    // A single-token exponent is written bare, as in ^2, but several tokens must be braced or
    // LaTeX would raise only the first: 2+1 becomes ^{2+1}.
    QTest::newRow("exponent of several tokens is braced")
        << "VARIABLE:x POWER{NUMBER:2 ADD:+ NUMBER:1}" << "" << "{x}^{2+1}";
    QTest::newRow("empty exponent") << "VARIABLE:x POWER{}" << "" << "{x}^{}";
    QTest::newRow("subscript") << "VARIABLE:x SUBSCRIPT{NUMBER:1}" << "" << "{x}_1";
    // The second power cannot sit on the same base, because LaTeX rejects a double superscript
    // such as ^2^3, so it gets a fresh "{}" base.
    QTest::newRow("two powers in a row: x^(2)^(3)")
        << "VARIABLE:x POWER{NUMBER:2} POWER{NUMBER:3}" << "" << "{x}^2{}^3";
    QTest::newRow("two subscripts in a row: x_1_2")
        << "VARIABLE:x SUBSCRIPT{NUMBER:1} SUBSCRIPT{NUMBER:2}" << "" << "{x}_1{}_2";
    // One subscript and one power may share a base, in either order, so x_1 followed by ^2 gives
    // {x}_1^2.
    QTest::newRow("subscript then power share a base")
        << "VARIABLE:x SUBSCRIPT{NUMBER:1} POWER{NUMBER:2}" << "" << "{x}_1^2";
    // After _1^2 a further subscript would repeat a kind on the same base, so it opens its own
    // "{}" base, giving {x}_1^2{}_3.
    QTest::newRow("a third script repeats a kind")
        << "VARIABLE:x SUBSCRIPT{NUMBER:1} POWER{NUMBER:2} SUBSCRIPT{NUMBER:3}" << ""
        << "{x}_1^2{}_3";
    // TAB writes no text, so it is not taken as the base and the power reaches back to {x}; when
    // only empty outputs come first, the next row expects a "{}" base.
    QTest::newRow("a token that writes nothing is passed over")
        << "VARIABLE:x TAB POWER{NUMBER:2}" << "" << "{x}^2";
    QTest::newRow("only empty outputs before a power") << "TAB POWER{NUMBER:2}" << "" << "{}^2";
    // The inverse function already ends in ^{-1}, so the squaring power needs a new "{}" base.
    QTest::newRow("power after an inverse function")
        << "ARCSINCOSTAN:sin-1 POWER{NUMBER:2}" << "" << R"(\operatorname{sin}^{-1}{}^2)";
    // The degree becomes a ^{\circ} superscript, so it attaches straight to a number but needs its
    // own "{}" base after a power.
    QTest::newRow("degree after a number") << "NUMBER:30 DEGREE:o" << "" << R"(30^{\circ})";
    QTest::newRow("degree after a power")
        << "VARIABLE:x POWER{NUMBER:2} DEGREE:o" << "" << R"({x}^2{}^{\circ})";
    QTest::newRow("prime") << "VARIABLE:f RAW:'" << "" << "{f}'";
    // Primes attach directly after a subscript ({x}_1'), but after a power they are put on a "{}"
    // base, as in {x}^2{}''.
    QTest::newRow("prime after a subscript")
        << "VARIABLE:x SUBSCRIPT{NUMBER:1} RAW:'" << "" << "{x}_1'";
    QTest::newRow("prime after a power: x^2'")
        << "VARIABLE:x POWER{NUMBER:2} RAW:''" << "" << "{x}^2{}''";
    // A degree sign given as UNBOLDSYMBOL text is expected to produce the same output as the
    // DEGREE kind in the same position.
    QTest::newRow("degree sign after a power")
        << "VARIABLE:x POWER{NUMBER:2} UNBOLDSYMBOL:\u00b0" << "" << R"({x}^2{}^{\circ})";

    // MultiplyStyle picks the multiplication sign: 0 gives \times, 1 gives ".", 2 gives \ast and 3
    // writes nothing.
    QTest::newRow("multiply 0") << "NUMBER:2 MULTIPLY:* NUMBER:3" << "MultiplyStyle=0"
                                << R"(2\times3)";
    QTest::newRow("multiply 1") << "NUMBER:2 MULTIPLY:* NUMBER:3" << "MultiplyStyle=1" << "2.3";
    QTest::newRow("multiply 2") << "NUMBER:2 MULTIPLY:* NUMBER:3" << "MultiplyStyle=2"
                                << R"(2\ast3)";
    QTest::newRow("multiply 3 writes nothing") << "NUMBER:2 MULTIPLY:* NUMBER:3"
                                               << "MultiplyStyle=3" << "23";
    // After a command such as \times, a following letter needs a space, because "\timesb" would be
    // read as a single command name; a brace group like {x} (see \pi{x}) needs none.
    QTest::newRow("a letter after a command is kept apart")
        << "VARIABLE:a MULTIPLY:* RAW:b" << "" << R"({a}\times b)";
    QTest::newRow("a letter after a Greek command") << "GREEK:\u03c0 RAW:x" << "" << R"(\pi x)";
    // A plus-minus character given as raw text is turned into \pm, and the letter after it again
    // gets a separating space.
    QTest::newRow("plus-minus keyword, a raw character with a command") << "RAW:a RAW:\u00b1 RAW:b" << ""
                                                                        << R"(a\pm b)";
    QTest::newRow("a group after a Greek command")
        << "GREEK:\u03c0 VARIABLE:x" << "" << R"(\pi{x})";

    QTest::newRow("function") << "FUNCTION:sin VARIABLE:x" << "" << R"(\operatorname{sin}{x})";
    QTest::newRow("inverse function") << "ARCSINCOSTAN:cos-1" << ""
                                      << R"(\operatorname{cos}^{-1})";
    // A root argument follows the exponent rules: one digit is bare (\sqrt2), one letter takes a
    // space (\sqrt x), and several tokens are braced.
    QTest::newRow("square root") << "SQRT{VARIABLE:x}" << "" << R"(\sqrt{x})";
    QTest::newRow("square root of a digit") << "SQRT{NUMBER:2}" << "" << R"(\sqrt2)";
    QTest::newRow("square root of a letter") << "SQRT{RAW:x}" << "" << R"(\sqrt x)";
    QTest::newRow("square root of a sum")
        << "SQRT{VARIABLE:x ADD:+ NUMBER:1}" << "" << R"(\sqrt{{x}+1})";
    // An empty index list defaults to [{2}], with braces, while a given single index 3 is written
    // bare as [3].
    QTest::newRow("root without an index") << "ROOT{NUMBER:8}{}" << "" << R"(\sqrt[{2}]8)";
    QTest::newRow("root with an index") << "ROOT{NUMBER:8}{NUMBER:3}" << "" << R"(\sqrt[3]8)";
    // ROOTBASE has no LaTeX form here; the expected output is the kind's own name.
    QTest::newRow("root base") << "ROOTBASE" << "" << "TK_ROOTBASE";

    // CODEDRAW2 children are the lower limit, the upper limit and the body; an empty limit list
    // drops its _ or ^ part, and each limit keeps its braces even when it is a single token.
    QTest::newRow("sum without limits") << "CODEDRAW2:sum{}{}{VARIABLE:k}" << "" << R"(\sum{k})";
    QTest::newRow("sum with limits")
        << "CODEDRAW2:sum{VARIABLE:k EQUAL:= NUMBER:1}{VARIABLE:n}{VARIABLE:k}" << ""
        << R"(\sum_{{k}=1} ^{{n}} {k})";
    // Both "sigma" and "sum" become \sum, and "product" becomes \prod; when a limit is written, a
    // space separates it from the body.
    QTest::newRow("sigma with a lower limit")
        << "CODEDRAW2:sigma{NUMBER:0}{}{VARIABLE:k}" << "" << R"(\sum_{0} {k})";
    QTest::newRow("product with an upper limit")
        << "CODEDRAW2:product{}{NUMBER:9}{VARIABLE:k}" << "" << R"(\prod^{9} {k})";
    // A raw-text body is separated from the command by a space instead of being braced: \sum mm.
    QTest::newRow("sum of a text") << "CODEDRAW2:sum{}{}{RAW:mm}" << "" << R"(\sum mm)";
    // IntegralStyle 0 and 1 produce identical LaTeX; only style 2 differs, dropping both limits.
    QTest::newRow("integral style 0")
        << "CODEDRAW2:int{NUMBER:0}{NUMBER:1}{VARIABLE:x}" << "IntegralStyle=0"
        << R"(\int_{0} ^{1} {x})";
    QTest::newRow("integral style 1")
        << "CODEDRAW2:int{NUMBER:0}{NUMBER:1}{VARIABLE:x}" << "IntegralStyle=1"
        << R"(\int_{0} ^{1} {x})";
    QTest::newRow("integral style 2 drops the limits")
        << "CODEDRAW2:int{NUMBER:0}{NUMBER:1}{VARIABLE:x}" << "IntegralStyle=2" << R"(\int{x})";
    // The arrow inside the limit's subscript becomes \to, written with no space before the digit
    // 0.
    QTest::newRow("limit")
        << "CODEDRAW2:lim{VARIABLE:x SYMBOL:\u2192 NUMBER:0}" << "" << R"(\lim_{{x}\to0})";
    QTest::newRow("limit without a subscript") << "CODEDRAW2:lim" << "" << R"(\lim)";
    // A box, or an operator name the writer does not recognise, writes nothing at all, children
    // included.
    QTest::newRow("box writes nothing") << "CODEDRAW2:box{SPACE}" << "" << "";
    QTest::newRow("unknown big operator") << "CODEDRAW2:so{SPACE}" << "" << "";

    QTest::newRow("separator") << "VARIABLE:a SEPARATOR:; VARIABLE:b" << "" << "{a},{b}";
    QTest::newRow("unit") << "NUMBER:5 UNIT:cm" << "" << "5cm";
    QTest::newRow("quoted") << R"(QUOTED:"ab")" << "" << R"("ab")";
    QTest::newRow("spaced colon") << "KIND58:\\ :" << "" << " :";
    QTest::newRow("symbol") << "SYMBOL:\u2265" << "" << R"(\geq)";
    // Symbol mapping applies to single characters only, so the two-character text ">=" passes
    // through unchanged.
    QTest::newRow("two-character symbol text unchanged") << "SYMBOL:>=" << "" << ">=";
    QTest::newRow("Greek") << "GREEK:\u03b1" << "" << R"(\alpha)";
    QTest::newRow("therefore") << "SPACEDSYMBOL:\u2234" << "" << R"(\therefore)";
    QTest::newRow("double-struck") << "DOUBLESTRUCK:\u211d" << "" << R"(\mathbb{R})";
    // A symbol character with no command of its own, and an equation number, are copied as they
    // are.
    QTest::newRow("unlisted symbol") << "WDSYMBOL:\u2713" << "" << "\u2713";
    QTest::newRow("equation number") << "EQUATIONNUMBER:\u2460" << "" << "\u2460";

    // The modifier text picks the accent: "_" gives \bar, "^^" gives \hat, ":" gives \dot and "::"
    // gives \ddot; any other text drops the modifier together with its child.
    QTest::newRow("bar") << "MODIFIER:_{VARIABLE:x}" << "" << R"(\bar{x})";
    QTest::newRow("hat") << "MODIFIER:^^{VARIABLE:x}" << "" << R"(\hat{x})";
    QTest::newRow("dot") << "MODIFIER::{VARIABLE:x}" << "" << R"(\dot{x})";
    QTest::newRow("double dot") << "MODIFIER:::{VARIABLE:x}" << "" << R"(\ddot{x})";
    QTest::newRow("unknown modifier") << "MODIFIER:?{VARIABLE:x}" << "" << "";
    // Operator kinds without any text still have fixed output, and only DIVIDE turns into a
    // command (\div).
    QTest::newRow("operators") << "ADD SUBTRACT DIVIDE EQUAL GREATER LESS" << ""
                               << R"(+-\div=><)";
    QTest::newRow("space") << "VARIABLE:a SPACE VARIABLE:b" << "" << "{a}~{b}";

    // DoubleCaps style: 0 writes the letters plainly, 1 and 3 use \vec, 2 uses \overline and 4
    // writes nothing; an empty text still yields \vec{}.
    QTest::newRow("AB vector 0") << "ABVECTOR:AB" << "DoubleCaps=0" << "AB";
    QTest::newRow("AB vector 1") << "ABVECTOR:AB" << "DoubleCaps=1" << R"(\vec{AB})";
    QTest::newRow("AB vector 2") << "ABVECTOR:AB" << "DoubleCaps=2" << R"(\overline{AB})";
    QTest::newRow("AB vector 3") << "ABVECTOR:AB" << "DoubleCaps=3" << R"(\vec{AB})";
    QTest::newRow("AB vector 4") << "ABVECTOR:AB" << "DoubleCaps=4" << "";
    QTest::newRow("AB vector without text") << "ABVECTOR" << "DoubleCaps=1" << R"(\vec{})";
    // DisplayVect always bolds the letter: 1 underlines it, 2 sets \sim beneath it, 3 adds an
    // arrow inside the bold, and 4 writes nothing.
    QTest::newRow("vector 0") << "LCVECTOR:v" << "DisplayVect=0" << R"(\bold{v})";
    QTest::newRow("vector 1") << "LCVECTOR:v" << "DisplayVect=1" << R"(\underline{\bold{v}})";
    QTest::newRow("vector 2") << "LCVECTOR:v" << "DisplayVect=2"
                              << R"(\underset{\sim}{\bold{v}})";
    QTest::newRow("vector 3") << "LCVECTOR:v" << "DisplayVect=3" << R"(\bold{\vec{v}})";
    QTest::newRow("vector 4") << "LCVECTOR:v" << "DisplayVect=4" << "";

    // BRACKETS text is "opening,closing"; the pair becomes \left and \right inside an outer brace
    // group, and brace and bar delimiters take spaces around them.
    QTest::newRow("round brackets") << "BRACKETS:(,){VARIABLE:x}" << ""
                                    << R"({\left({x} \right)})";
    QTest::newRow("square brackets") << "BRACKETS:[,]{VARIABLE:x}" << ""
                                     << R"({\left[{x} \right]})";
    QTest::newRow("braces") << "BRACKETS:\\{,\\}{VARIABLE:x}" << ""
                            << R"({\left \{ {x} \right \}})";
    // A closing part that is empty or not a known delimiter (here "#") becomes "\right.", so the
    // \left still has the partner that LaTeX requires.
    QTest::newRow("bracket without a closing one") << "BRACKETS:(,#{VARIABLE:x}" << ""
                                                   << R"({\left({x}\right.})";
    QTest::newRow("unclosed bracket") << "BRACKETS:(,{VARIABLE:x}" << ""
                                      << R"({\left({x}\right.})";
    QTest::newRow("absolute value") << "BRACKETS:|,|{VARIABLE:x}" << ""
                                    << R"({\left | {x} \right |})";
    // The norm pair "|[" and "]|" gives the same output as single bars.
    QTest::newRow("norm") << "BRACKETS:|[,]|{VARIABLE:x}" << "" << R"({\left | {x} \right |})";
    QTest::newRow("double brackets") << "BRACKETS:[|,|]{VARIABLE:x}" << ""
                                     << R"({\lbrack\!\lbrack {x} \rbrack\!\rbrack})";
    // With both parts empty there is no \left/\right at all, only the extra brace group around
    // {x}.
    QTest::newRow("invisible group") << "BRACKETS:,{VARIABLE:x}" << "" << "{{x}}";
    // In @4 rows an \overline covers the whole group, and any brackets stay inside it.
    QTest::newRow("bar over a group") << "BRACKETS@4{VARIABLE:x}" << ""
                                      << R"(\overline{{x}})";
    QTest::newRow("bar over round brackets") << "BRACKETS@4:(,){VARIABLE:x}" << ""
                                             << R"(\overline{{\left({x} \right)}})";
    QTest::newRow("bar closing a round bracket") << "BRACKETS:(,|{VARIABLE:x}" << ""
                                                 << R"({\left({x} \right|})";
    QTest::newRow("bar opening, round closing") << "BRACKETS:|,){VARIABLE:x}" << ""
                                                << R"({\left|{x} \right)})";
    // An empty opening with a real closing becomes "\left." so the pair stays balanced.
    QTest::newRow("invisible opening, round closing") << "BRACKETS:,){VARIABLE:x}" << ""
                                                      << R"({\left.{x} \right)})";
    // "(x)a&b": a group followed by a column of two takes them as its scripts.
    QTest::newRow("group with both scripts") << "BRACKETS:(,){VARIABLE:x}{NUMBER:2 NUMBER:1}"
                                             << "" << R"({\left({x} \right)}_1^2)";
    // In the second child list the first entry is the superscript and the second the subscript;
    // the subscript is written first, so the bracketed a+1 appears as _{{a}+1} before ^2.
    QTest::newRow("bar over a group with both scripts")
        << "BRACKETS@4{VARIABLE:x}{NUMBER:2 BRACKETS:,{VARIABLE:a ADD:+ NUMBER:1}}" << ""
        << R"(\overline{{x}}_{{a}+1}^2)";
    // After a group that already carries both scripts, a further power needs a "{}" base of its
    // own.
    QTest::newRow("power after a group with both scripts")
        << "BRACKETS:(,){VARIABLE:x}{NUMBER:2 NUMBER:1} POWER{NUMBER:3}" << ""
        << R"({\left({x} \right)}_1^2{}^3)";

    // Fraction parts follow the same rules as exponents: single digits are bare (\frac12), sums
    // are braced and a letter takes a space (\frac ms).
    QTest::newRow("fraction") << "FRACTION{NUMBER:1}{NUMBER:2}" << "" << R"(\frac12)";
    QTest::newRow("parsed fraction")
        << "FRACTION{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:2}}" << "" << R"(\frac{1}{2})";
    QTest::newRow("fraction of a sum")
        << "FRACTION{VARIABLE:a ADD:+ VARIABLE:b}{NUMBER:2}" << "" << R"(\frac{{a}+{b}}2)";
    QTest::newRow("fraction of a letter") << "FRACTION{RAW:m}{RAW:s}" << "" << R"(\frac ms)";
    // Without a numerator the whole fraction writes nothing, even though the denominator is
    // present.
    QTest::newRow("fraction without numerator") << "FRACTION{}{NUMBER:2}" << "" << "";
    QTest::newRow("small fraction") << "SMALLFRACTION{NUMBER:3}{NUMBER:4}" << ""
                                    << R"(\frac34)";

    // A COLUMN's second child holds the rest of the column as a further COLUMN; rows are joined by
    // "\\" and a newline inside a matrix environment.
    QTest::newRow("column") << "COLUMN{NUMBER:1}{COLUMN{NUMBER:2}}" << ""
                            << "\\begin{matrix}1\\\\\n2\n\\end{matrix}";
    // The first entry keeps its group braces while the last entry loses them, so the output reads
    // {1} and then 2.
    QTest::newRow("parsed column: the last entry is a group")
        << "COLUMN{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:2}}" << ""
        << "\\begin{matrix}{1}\\\\\n2\n\\end{matrix}";
    QTest::newRow("column of one row") << "COLUMN{NUMBER:1}" << ""
                                       << "\\begin{matrix}1\n\\end{matrix}";
    // An empty first entry drops the whole column, including the nested rest.
    QTest::newRow("empty column") << "COLUMN{}{COLUMN{NUMBER:2}}" << "" << "";

    // A MATRIX lists each column top to bottom, with SPACE or NOSPACE ending a column, and the
    // output is written row by row: columns 1,2 and 3,4 give the rows 1&3 and 2&4.
    QTest::newRow("matrix") << "MATRIX{NUMBER:1 NUMBER:2 SPACE NUMBER:3 NUMBER:4}" << ""
                            << "\\begin{matrix}1&3\\\\\n2&4\n\\end{matrix}";
    QTest::newRow("matrix split by a no-space")
        << "MATRIX{NUMBER:1 NUMBER:2 NOSPACE NUMBER:3 NUMBER:4}" << ""
        << "\\begin{matrix}1&3\\\\\n2&4\n\\end{matrix}";
    // Two SPACE tokens in a row act as one break, so this tree gives three columns, not four.
    QTest::newRow("matrix with two separators and a last column")
        << "MATRIX{NUMBER:1 NUMBER:2 SPACE SPACE NUMBER:3 NUMBER:4 NOSPACE NUMBER:5 NUMBER:6}"
        << "" << "\\begin{matrix}1&3&5\\\\\n2&4&6\n\\end{matrix}";
    // A shorter column simply leaves later rows short: the second row holds only 2.
    QTest::newRow("matrix with a shorter column")
        << "MATRIX{NUMBER:1 NUMBER:2 SPACE NUMBER:3}" << ""
        << "\\begin{matrix}1&3\\\\\n2\n\\end{matrix}";
    // A trailing separator does not add an empty column.
    QTest::newRow("matrix ending in a separator") << "MATRIX{NUMBER:1 NUMBER:2 SPACE}" << ""
                                                  << "\\begin{matrix}1\\\\\n2\n\\end{matrix}";
    QTest::newRow("parsed matrix cells")
        << "MATRIX{BRACKETS:,{NUMBER:1} SPACE BRACKETS:,{NUMBER:2}}" << ""
        << "\\begin{matrix}{1}&{2}\n\\end{matrix}";
    // An empty matrix still writes the bare environment.
    QTest::newRow("empty matrix") << "MATRIX" << "" << "\\begin{matrix}\n\\end{matrix}";

    // The arrow kinds use \overset; the two-way form has a space before its body.
    QTest::newRow("arrow right") << "IVRIGHT{VARIABLE:x}" << ""
                                 << R"(\overset{\rightarrow}{x})";
    QTest::newRow("arrow left") << "IVLEFT{VARIABLE:x}" << "" << R"(\overset{\leftarrow}{x})";
    QTest::newRow("arrow both") << "IVBOTH{VARIABLE:x}" << ""
                                << R"(\overset{\leftrightarrow} {x})";
    // An arc wraps its already-braced body in another pair of braces inside \widehat.
    QTest::newRow("arc") << "ARC{VARIABLE:x}" << "" << R"(\widehat {{x}})";
    // For a long division only the first child appears in the output.
    QTest::newRow("long division") << "LONGDIV{NUMBER:5}{NUMBER:2}" << "" << "5";

    // PermCombStyle 0 sets the second child as a superscript and the first as a subscript on a
    // roman letter; style 1 moves the second child to a subscript in front, style 2 to a
    // superscript in front, and style 3 writes nothing.
    QTest::newRow("permutation 0") << "PERMUTATION{NUMBER:3}{NUMBER:5}" << "PermCombStyle=0"
                                   << R"(\textrm{P}^5_3)";
    QTest::newRow("permutation 1") << "PERMUTATION{NUMBER:3}{NUMBER:5}" << "PermCombStyle=1"
                                   << R"({}_5\textrm{P}_3)";
    // In style 1 the leading subscript attaches to the output before it, {x}, just as a SUBSCRIPT
    // token would; after x_1 it needs its own "{}" base.
    QTest::newRow("permutation 1 after a letter")
        << "VARIABLE:x PERMUTATION{NUMBER:3}{NUMBER:5}" << "PermCombStyle=1"
        << R"({x}_5\textrm{P}_3)";
    QTest::newRow("permutation 1 after a subscript")
        << "VARIABLE:x SUBSCRIPT{NUMBER:1} PERMUTATION{NUMBER:3}{NUMBER:5}" << "PermCombStyle=1"
        << R"({x}_1{}_5\textrm{P}_3)";
    QTest::newRow("combination 2") << "COMBINATION{NUMBER:3}{NUMBER:5}" << "PermCombStyle=2"
                                   << R"({}^5\textrm{C}_3)";
    QTest::newRow("combination 3") << "COMBINATION{NUMBER:3}{NUMBER:5}" << "PermCombStyle=3"
                                   << "";
    // A subscript after a combination that already carries both scripts gets a separate "{}" base.
    QTest::newRow("subscript after a combination")
        << "COMBINATION{NUMBER:3}{NUMBER:5} SUBSCRIPT{NUMBER:1}" << "PermCombStyle=0"
        << R"(\textrm{C}^5_3{}_1)";

    textwritertests::addSilentAndConfusedRows();
    // This tree gives a kind number below zero, and the writer is expected to output the text
    // "Confused".
    QTest::newRow("negative kind") << "-1" << "" << "Confused";
}

void TestPmLaTeXWriter::kinds()
{
    // The shared helper runs the current row through writeLaTeXList; the options column is read
    // only there.
    textwritertests::compareKindsRow(writeLaTeXList);
}

void TestPmLaTeXWriter::escaping_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("expected");

    // Every LaTeX special character in quoted text is escaped, and a backslash becomes
    // \backslash{} so that a following letter cannot join a command name.
    QTest::newRow("quoted text with every special character")
        << R"(QUOTED:"a<b\ &\ 50%\ \{c\}\ #d\ \\e")"
        << R"("a<b \& 50\% \{c\} \#d \backslash{}e")";
    // Circumflex and tilde have no short escape and become \text commands, while dollar and
    // underscore take a plain backslash.
    QTest::newRow("dollar, circumflex, tilde, underscore")
        << R"(RAW:$^~_)"
        << R"(\$\text{\textasciicircum}\text{\textasciitilde}\_)";
    QTest::newRow("variable") << R"(VARIABLE:\{)" << R"({\{})";
    QTest::newRow("function") << R"(FUNCTION:a_b)" << R"(\operatorname{a\_b})";
    QTest::newRow("unit") << R"(UNIT:%)" << R"(\%)";
    QTest::newRow("unlisted symbol") << R"(SYMBOL:#)" << R"(\#)";
    QTest::newRow("AB vector") << R"(ABVECTOR:\}A)" << R"(\vec{\}A})";
    QTest::newRow("vector") << R"(LCVECTOR:&)" << R"(\bold{\vec{\&}})";
    // The escaped backslash already begins with a command, so no separating space is needed after
    // \pi.
    QTest::newRow("escaped text after a command")
        << R"(GREEK:π RAW:\\x)" << R"(\pi\backslash{}x)";
    // Control characters, DEL and the Unicode line and paragraph separators are dropped, while the
    // tab is kept.
    QTest::newRow("control characters and line separators dropped")
        << QStringLiteral("QUOTED:a\x01" "b\x7f" "c\u2028" "d\u2029" "e\t" "f") << "abcde\tf";
}

void TestPmLaTeXWriter::escaping()
{
    QFETCH(QString, tree);
    QFETCH(QString, expected);
    QCOMPARE(writeLaTeX(tree), expected);
}

// Runs the whole engine path: the tree is loaded into an engine, and the engine's own options, not
// a settings string, choose the sign, so MultiplyStyle 2 gives \ast.
void TestPmLaTeXWriter::engineEntry()
{
    PmEngine engine;
    tokentree::setTree(engine, "NUMBER:2 MULTIPLY:* NUMBER:3 EQUAL VARIABLE:x POWER{NUMBER:2}");
    engine.options.MultiplyStyle = 2;
    QCOMPARE(equationToLaTeX(engine), QStringLiteral(R"(2\ast3={x}^2)"));
}

// The prefix and suffix surround the output even when the token list is empty.
void TestPmLaTeXWriter::prefixAndSuffix()
{
    PmTokenFactory factory;
    PmTokenList row;
    tokentree::build(row, "VARIABLE:x", factory);
    QCOMPARE(writeLaTeXList(row, "[", "]", PmOptions()), QStringLiteral("[{x}]"));
    QCOMPARE(writeLaTeXList(PmTokenList(), "[", "]", PmOptions()), QStringLiteral("[]"));
}

void TestPmLaTeXWriter::deepTree()
{
    // The shared deep-tree check is given the exact text that this writer produces to open and
    // close each round-bracket level.
    textwritertests::checkDeepTree(writeLaTeXList, QStringLiteral("{\\left("),
                                   QStringLiteral("\\right)}"));
}

void TestPmLaTeXWriter::commaLocale_data()
{
    // The comma-locale rows and their check come from textwritertests, shared with the other text
    // writers.
    textwritertests::addCommaLocaleRows();
}

void TestPmLaTeXWriter::commaLocale()
{
    textwritertests::checkCommaLocale(writeLaTeXList);
}

PM_TEST_MAIN(TestPmLaTeXWriter)
#include "tst_pmlatexwriter.moc"
