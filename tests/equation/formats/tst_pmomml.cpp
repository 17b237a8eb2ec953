// The Office Math writer on hand-built token trees, and Word's clipboard HTML around it.

#include "childprocess.h"
#include "pmclipboardwrappers.h"
#include "pmengine.h"
#include "pmommlwriter.h"
#include "testmain.h"
#include "tokentree.h"
#include "writercorpus.h"
#include "xmlcheck.h"

#include <QtTest>

#include <limits>

namespace {

// Runs every row can use: 0 Times New Roman 24 pt bold italic red, 1 Arial 12 pt black,
// 2 a family name that tries to leave its attribute.
QList<PmFontRun> testRuns()
{
    QFont times(QStringLiteral("Times New Roman"));
    times.setPointSizeF(24);
    times.setBold(true);
    times.setItalic(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(12);
    QFont evil(QStringLiteral("Evil\"';<Font&"));
    evil.setPointSizeF(15);
    return {{times, QColor(Qt::red), 0, 1}, {arial, QColor(Qt::black), 1, 1},
            {evil, QColor(0, 0, 1), 2, 1}};
}

// The bold tag opens before the italic tag, and the colour comes last in the style. Rows copy this
// prefix exactly, so any change in tag or style order breaks every styled row at once.
const QString timesPrefix = QStringLiteral(
    "<b><i><span style='font-size:16pt;font-family:\"Times New Roman\";color:#ff0000;'>");
const QString timesSuffix = QStringLiteral("</span></i></b>");

// Builds a fragment into the full clipboard HTML and returns the checker's complaints. An empty
// string means the output is well formed, using only the HTML and Office Math namespaces.
QString htmlProblems(const QString &omml)
{
    const QString html = officeClipboardHtml(QStringLiteral("<m:oMath>") + omml
                                             + QStringLiteral("</m:oMath>"));
    return xmlcheck::problems(html.toUtf8(), {xmlcheck::htmlNamespace, xmlcheck::ommlNamespace});
}

// Many expected strings call this twice. Contents of a group come out as a run inside a run, as in
// the power, root and arrow rows.
QString r(const QString &content)
{
    return QStringLiteral("<m:r>") + content + QStringLiteral("</m:r>");
}

// The accent mark goes verbatim into m:val. Rows name the mark by its code point, and the row
// title says which accent it is.
QString accent(QChar mark, const QString &content)
{
    return QStringLiteral("<m:acc><m:accPr><m:chr m:val=\"") + mark
        + QStringLiteral("\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e>") + content
        + QStringLiteral("</m:e></m:acc>");
}

QString delimiters(const QString &open, const QString &close, const QString &content)
{
    return QStringLiteral("<m:d><m:dPr><m:begChr m:val=\"%1\"/><m:endChr m:val=\"%2\"/>"
                          "<m:ctrlPr></m:ctrlPr></m:dPr><m:e>")
               .arg(open, close)
        + content + QStringLiteral("</m:e></m:d>");
}

} // namespace

class TestPmOmml : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void entry();
    void clipboardHtml();
    void commaLocale();
    void corpus();
};

// Each row gives a token tree in tokentree syntax, option assignments, a zoom, and the exact OMML
// body expected. An empty expected string means the token kind writes nothing.
void TestPmOmml::kinds_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("options");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("expected");

    // Most rows use 1.5, so that the styled rows show the division by zoom (24 pt becomes 16pt).
    const double z = 1.5;
    const QString one = r("1");
    const QString two = r("2");

    QTest::newRow("empty") << "" << "" << z << "";
    // A no-space between two numbers is written as a bare "*" between the runs, not as a run of
    // its own.
    QTest::newRow("numbers split by a no-space") << "NUMBER:2 NOSPACE NUMBER:3" << "" << z
                                                 << "<m:r>2</m:r>*<m:r>3</m:r>";
    QTest::newRow("number") << "NUMBER:3.5" << "" << z << r("3.5");
    // A power takes the token written just before it as its base. The x does not appear again on
    // its own.
    QTest::newRow("power takes its base in")
        << "VARIABLE:x POWER{NUMBER:2}" << "" << z
        << "<m:sSup><m:e><m:r>x</m:r></m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup>";
    // With nothing before it in the list, the base element stays empty rather than the power being
    // dropped.
    QTest::newRow("power first in its list")
        << "POWER{NUMBER:2}" << "" << z
        << "<m:sSup><m:e></m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup>";
    QTest::newRow("subscript")
        << "VARIABLE:x SUBSCRIPT{NUMBER:1}" << "" << z
        << "<m:sSub><m:e><m:r>x</m:r></m:e><m:sub><m:r><m:r>1</m:r></m:r></m:sub></m:sSub>";
    // The first power has already used x as its base, so the second power gets an empty base.
    QTest::newRow("two powers in a row")
        << "VARIABLE:x POWER{NUMBER:2} POWER{NUMBER:3}" << "" << z
        << "<m:sSup><m:e><m:r>x</m:r></m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup>"
           "<m:sSup><m:e></m:e><m:sup><m:r><m:r>3</m:r></m:r></m:sup></m:sSup>";
    // In tree text a backslash before a space keeps the space inside the token, so KIND58's text
    // is " :".
    QTest::newRow("plain runs")
        << "FUNCTION:sin UNIT:cm SYMBOL:s SPACEDSYMBOL:t MULTIPLY:* RAW:raw VARIABLE:x "
           "WHOLENUMBER:2.5 WDSYMBOL:w UNBOLDSYMBOL:u KIND58:\\ : EQUATIONNUMBER:e"
        << "" << z
        << r("sin") + r("cm") + r("s") + r("t") + r("*") + r("raw") + r("x") + r("2.5") + r("w")
            + r("u") + r(" :") + r("e");
    // Markup inside quoted text is escaped, so it cannot open an element in the clipboard HTML.
    QTest::newRow("quoted text is escaped") << "QUOTED:\"<img\\ src=x>\"" << "" << z
                                            << r("\"&lt;img src=x&gt;\"");
    // The text "cos-1" is split into a base and a "-1" superscript. Unlike other bases, the base
    // is not wrapped in a run.
    QTest::newRow("inverse function")
        << "ARCSINCOSTAN:cos-1" << "" << z
        << "<m:sSup><m:e>cos</m:e><m:sup><m:r>-1</m:r></m:sup></m:sSup>";
    QTest::newRow("square root")
        << "SQRT{VARIABLE:x}" << "" << z
        << "<m:rad><m:radPr><m:degHide m:val=\"on\"/></m:radPr><m:deg></m:deg><m:e><m:r>"
           "<m:r>x</m:r></m:r></m:e></m:rad>";
    QTest::newRow("root")
        << "ROOT{VARIABLE:x}{NUMBER:3}" << "" << z
        << "<m:rad><m:radPr></m:radPr><m:deg><m:r><m:r>3</m:r></m:r></m:deg><m:e><m:r>"
           "<m:r>x</m:r></m:r></m:e></m:rad>";
    QTest::newRow("root base") << "ROOTBASE" << "" << z << "TK_ROOTBASE";
    QTest::newRow("separator") << "SEPARATOR:;" << "" << z << r(",");
    QTest::newRow("greek closes its span inside the run")
        << QString::fromUtf8("GREEK:\u03b1") << "" << z
        << QString::fromUtf8("<m:r><span><m:rPr><m:scr\n m:val=\"roman\"/><m:sty m:val=\"p\"/>"
                             "</m:rPr>\u03b1</span></m:r>");
    // The modifier kind is chosen by its text: "_" gives a bar, one escaped colon a dot, two a
    // double dot, "^^" a bare accent, and anything else nothing.
    QTest::newRow("bar modifier") << "MODIFIER:_{VARIABLE:x}" << "" << z
                                  << accent(QChar(0x0305), r(r("x")));
    QTest::newRow("dot modifier") << "MODIFIER:\\:{VARIABLE:x}" << "" << z
                                  << accent(QChar(0x0307), r(r("x")));
    QTest::newRow("double dot modifier") << "MODIFIER:\\:\\:{VARIABLE:x}" << "" << z
                                         << accent(QChar(0x0308), r(r("x")));
    QTest::newRow("hat modifier is the default accent")
        << "MODIFIER:^^{VARIABLE:x}" << "" << z
        << "<m:acc><m:accPr><m:ctrlPr></m:ctrlPr></m:accPr><m:e>" + r(r("x")) + "</m:e></m:acc>";
    QTest::newRow("unknown modifier") << "MODIFIER:~{VARIABLE:x}" << "" << z << "";
    QTest::newRow("operators") << "ADD:+ SUBTRACT:- DIVIDE:/ EQUAL:= GREATER:> LESS:<" << "" << z
                               << r("+") + r("-") + r("/") + r("=") + r("&gt;") + r("&lt;");
    QTest::newRow("space") << "SPACE:\\ " << "" << z << r("&#160;");
    // These kinds add nothing themselves, and none of them stops the tokens that follow from being
    // written.
    QTest::newRow("kinds without output")
        << "ERROR OPEN:( CLOSE:) OPENLOGICAL CLOSELOGICAL PARAMETER TAB ABS:| DELTA "
           "EQUATIONMARKER"
        << "" << z << "";
    QTest::newRow("kind 57") << "KIND57:&" << "" << z << r("Confused");
    QTest::newRow("kind 60") << "60:x" << "" << z << r("Confused");

    // The DoubleCaps option picks the decoration for a two-capital vector: 0 plain, 1 arrow, 2
    // bar, 3 double arrow. 4 is outside the handled values and writes nothing.
    QTest::newRow("AB plain") << "ABVECTOR:AB" << "DoubleCaps=0" << z << r("AB");
    QTest::newRow("AB arrow") << "ABVECTOR:AB" << "DoubleCaps=1" << z
                              << accent(QChar(0x20D7), "AB");
    QTest::newRow("AB bar") << "ABVECTOR:AB" << "DoubleCaps=2" << z
                            << accent(QChar(0x0305), "AB");
    QTest::newRow("AB double arrow") << "ABVECTOR:AB" << "DoubleCaps=3" << z
                                     << accent(QChar(0x20E1), "AB");
    QTest::newRow("AB style 4") << "ABVECTOR:AB" << "DoubleCaps=4" << z << "";
    QTest::newRow("AB empty text") << "ABVECTOR" << "DoubleCaps=1" << z
                                   << accent(QChar(0x20D7), "");
    // DisplayVect works the same way for a lower-case vector. The letter is always bold, and the
    // option picks bold alone, an underbar, a tilde below or an arrow.
    QTest::newRow("vector bold") << "LCVECTOR:v" << "DisplayVect=0" << z << r("<b>v</b>");
    QTest::newRow("vector underlined")
        << "LCVECTOR:v" << "DisplayVect=1" << z
        << "<m:bar><m:barPr><m:ctrlPr></m:ctrlPr></m:barPr><m:e><b>v</b></m:e></m:bar>";
    QTest::newRow("vector tilde") << "LCVECTOR:v" << "DisplayVect=2" << z
                                  << accent(QChar(0x0330), "<b>v</b>");
    QTest::newRow("vector arrow") << "LCVECTOR:v" << "DisplayVect=3" << z
                                  << accent(QChar(0x20D7), "<b>v</b>");
    QTest::newRow("vector style 4") << "LCVECTOR:v" << "DisplayVect=4" << z << "";

    // Tree syntax "BRACKETS:open,close{...}" gives the two delimiter texts separated by a comma.
    QTest::newRow("round brackets") << "BRACKETS:(,){NUMBER:1}" << "" << z
                                    << delimiters("(", ")", one);
    QTest::newRow("bars") << "BRACKETS:|,|{NUMBER:1}" << "" << z << delimiters("|", "|", one);
    QTest::newRow("double brackets") << "BRACKETS:[|,|]{NUMBER:1}" << "" << z
                                     << delimiters(QChar(0x27E6), QChar(0x27E7), one);
    // With both delimiters empty, the group is written as an extra run around its contents, not as
    // an m:d.
    QTest::newRow("invisible group") << "BRACKETS:,{NUMBER:1}" << "" << z << r(one);
    // A "#" as the closing text is written as a space, while a closing text that is missing is
    // written as an empty value.
    QTest::newRow("no closing bracket") << "BRACKETS:(,#{NUMBER:1}" << "" << z
                                        << delimiters("(", " ", one);
    QTest::newRow("closing bracket never typed") << "BRACKETS:(,{NUMBER:1}" << "" << z
                                                 << delimiters("(", "", one);
    QTest::newRow("bracket characters escaped") << "BRACKETS:'<&{NUMBER:1}" << "" << z
                                                << delimiters("&apos;", "&amp;", one);
    // "@4" marks a barred group, which is a bar accent around delimiters whose begin and end
    // characters are both empty.
    QTest::newRow("barred group") << "BRACKETS@4{VARIABLE:x}" << "" << z
                                  << accent(QChar(0x0305), delimiters("", "", r("x")));
    const QString barredBase = accent(QChar(0x0305), delimiters("", "", r("x")));
    // The second child list feeds the scripts in reverse order. Its first token (2) goes to the
    // superscript and its second (1) to the subscript.
    QTest::newRow("barred group with both scripts")
        << "BRACKETS@4{VARIABLE:x}{NUMBER:2 NUMBER:1}" << "" << z
        << "<m:sSubSup><m:sSubSupPr><m:ctrlPr></m:ctrlPr></m:sSubSupPr><m:e>" + barredBase
            + "</m:e><m:sub>" + one + "</m:sub><m:sup>" + two + "</m:sup></m:sSubSup>";
    // "/0" attaches run 0 to the group. The Times prefix then wraps every control-properties
    // element and the base, and appears twice at the start of the base.
    QTest::newRow("styled barred group with both scripts")
        << "BRACKETS/0@4{VARIABLE:x}{NUMBER:2 NUMBER:1}" << "" << z
        << "<m:sSubSup><m:sSubSupPr>" + timesPrefix + "<m:ctrlPr></m:ctrlPr>" + timesSuffix
            + "</m:sSubSupPr><m:e>" + timesPrefix + timesPrefix + "<m:acc><m:accPr><m:chr m:val=\""
            + QChar(0x0305) + "\"/>" + timesPrefix + "<m:ctrlPr></m:ctrlPr>" + timesSuffix
            + "</m:accPr><m:e><m:d><m:dPr>" + timesPrefix
            + "<m:begChr m:val=\"\"/><m:endChr m:val=\"\"/><m:ctrlPr></m:ctrlPr>" + timesSuffix
            + "</m:dPr><m:e><m:r>x</m:r></m:e></m:d></m:e></m:acc>" + timesSuffix + timesSuffix
            + "</m:e><m:sub>" + one + "</m:sub><m:sup>" + two + "</m:sup></m:sSubSup>";

    QTest::newRow("fraction") << "FRACTION{NUMBER:1}{NUMBER:2}" << "" << z
                              << "<m:f><m:num>" + r(one) + "</m:num><m:den>" + r(two)
            + "</m:den></m:f>";
    // A small fraction with an empty numerator writes nothing, not even its denominator.
    QTest::newRow("fraction without numerator") << "SMALLFRACTION{}{NUMBER:2}" << "" << z << "";

    const QString columnStart = QStringLiteral(
        "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc m:val=\"center\"/>"
        "</m:mcPr></m:mc></m:mcs></m:mPr>");
    // A column's first child is one row. Each later row comes from a nested COLUMN, so this tree
    // gives the two rows 1 and 2.
    QTest::newRow("column") << "COLUMN{NUMBER:1}{COLUMN{NUMBER:2}}" << "" << z
                            << columnStart + "<m:mr><m:e>" + r(one) + "</m:e></m:mr><m:mr><m:e>"
            + r(two) + "</m:e></m:mr></m:m>";
    // When the last entry is an invisible bracket group, the whole group fills one cell: "2" and
    // "x" share the second row.
    QTest::newRow("column with a last entry in brackets")
        << "COLUMN{NUMBER:1}{BRACKETS:,{NUMBER:2 VARIABLE:x}}" << "" << z
        << columnStart + "<m:mr><m:e>" + r(one) + "</m:e></m:mr><m:mr><m:e>" + r(two + r("x"))
            + "</m:e></m:mr></m:m>";
    QTest::newRow("column without entries") << "COLUMN" << "" << z << "";

    QTest::newRow("arrows") << "IVRIGHT{VARIABLE:v} IVLEFT{VARIABLE:v} IVBOTH{VARIABLE:v}" << ""
                            << z
                            << accent(QChar(0x20D7), r(r("v"))) + accent(QChar(0x20D6), r(r("v")))
            + accent(QChar(0x20E1), r(r("v")));
    QTest::newRow("degree")
        << QString::fromUtf8("DEGREE:\u00b0") << "" << z
        << QString::fromUtf8("<m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>"
                             "\u00b0</m:r>");

    // Unlike the column header, the matrix header ends with a control-properties element.
    const QString matrixStart = QStringLiteral(
        "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"2\"/><m:mcJc m:val=\"center\"/>"
        "</m:mcPr></m:mc></m:mcs><m:ctrlPr></m:ctrlPr></m:mPr>");
    const QString cell = QStringLiteral("<m:e><m:r><m:r>%1</m:r></m:r></m:e>");
    // The tree gives cells column by column. "1 2 SPACE 3 4" yields rows (1,3) and (2,4), so cell
    // i of every column lands in row i.
    const QString matrix = matrixStart + "<m:mr>" + cell.arg(1) + cell.arg(3) + "</m:mr><m:mr>"
        + cell.arg(2) + cell.arg(4) + "</m:mr></m:m>";
    QTest::newRow("matrix")
        << "MATRIX{BRACKETS:,{NUMBER:1} BRACKETS:,{NUMBER:2} SPACE BRACKETS:,{NUMBER:3} "
           "BRACKETS:,{NUMBER:4}}"
        << "" << z << matrix;
    // A no-space splits the columns just as a space does, so the output is the same.
    QTest::newRow("matrix split by no-space keeps all cells")
        << "MATRIX{BRACKETS:,{NUMBER:1} BRACKETS:,{NUMBER:2} NOSPACE BRACKETS:,{NUMBER:3} "
           "BRACKETS:,{NUMBER:4}}"
        << "" << z << matrix;
    // A first column shorter than the last does not drop rows. Row 2 holds only cell 4.
    QTest::newRow("matrix last column without separator keeps its rows")
        << "MATRIX{BRACKETS:,{NUMBER:1} SPACE BRACKETS:,{NUMBER:3} BRACKETS:,{NUMBER:4}}" << ""
        << z
        << matrixStart + "<m:mr>" + cell.arg(1) + cell.arg(3) + "</m:mr><m:mr>" + cell.arg(4)
            + "</m:mr></m:m>";
    // Cells that are not bracket groups are still wrapped in the same double run.
    QTest::newRow("matrix cell that is not a group")
        << "MATRIX{NUMBER:1 SPACE NUMBER:2}" << "" << z
        << matrixStart + "<m:mr>" + cell.arg(1) + cell.arg(2) + "</m:mr></m:m>";
    QTest::newRow("arc") << "ARC{VARIABLE:x}" << "" << z
                         << "<m:acc><m:accPr></m:accPr><m:e><m:r>" + r("x")
            + "</m:r></m:e></m:acc>";
    // Only the first group, 12, appears in the written output.
    QTest::newRow("long division")
        << "LONGDIV{NUMBER:12}{NUMBER:3}" << "" << z
        << "<m:borderBox><m:borderBoxPr><m:hideBot m:val=\"on\"/><m:hideRight m:val=\"on\"/>"
           "<m:ctrlPr></m:ctrlPr></m:borderBoxPr><m:e>"
            + r(r("12")) + "</m:e></m:borderBox>";

    // PermCombStyle picks the layout. In style 0 the first group (2) goes below and the second (5)
    // above, both after a bold P.
    QTest::newRow("permutation 0")
        << "PERMUTATION{NUMBER:2}{NUMBER:5}" << "PermCombStyle=0" << z
        << "<m:sSubSup><m:sSubSupPr><m:ctrlPr></m:ctrlPr></m:sSubSupPr><m:e><b>P</b></m:e>"
           "<m:sub>" + r(two) + "</m:sub><m:sup>" + r(r("5")) + "</m:sup></m:sSubSup>";
    QTest::newRow("permutation 1")
        << "PERMUTATION{NUMBER:2}{NUMBER:5}" << "PermCombStyle=1" << z
        << "<m:sPre><m:sPrePr><m:ctrlPr></m:ctrlPr></m:sPrePr><m:sub>" + r(r("5"))
            + "</m:sub><m:sup>&#160;</m:sup><m:e><m:sSub><m:sSubPr><m:ctrlPr></m:ctrlPr>"
              "</m:sSubPr><m:e><b>P</b></m:e><m:sub>" + r(two) + "</m:sub></m:sSub></m:e></m:sPre>";
    QTest::newRow("combination 2")
        << "COMBINATION{NUMBER:2}{NUMBER:5}" << "PermCombStyle=2" << z
        << "<m:sPre><m:sPrePr><m:ctrlPr></m:ctrlPr></m:sPrePr><m:sup>" + r(r("5"))
            + "</m:sup><m:sub>&#160;</m:sub><m:e><m:sSub><m:sSubPr><m:ctrlPr></m:ctrlPr>"
              "</m:sSubPr><m:e><b>C</b></m:e><m:sub>" + r(two) + "</m:sub></m:sSub></m:e></m:sPre>";
    QTest::newRow("permutation 3") << "PERMUTATION{NUMBER:2}{NUMBER:5}" << "PermCombStyle=3" << z
                                   << "";

    const QString doubleStruck = QStringLiteral(
        "<m:r><m:rPr><m:scr m:val=\"double-struck\"/><m:sty m:val=\"p\"/></m:rPr>%1</m:r>");
    // Of the double-struck tokens, this one has a letter: its text becomes "R". Any other text
    // (next row) leaves the run's text empty.
    QTest::newRow("double-struck R") << QString::fromUtf8("DOUBLESTRUCK:\u211d") << "" << z
                                     << doubleStruck.arg("R");
    QTest::newRow("double-struck other") << "DOUBLESTRUCK:X" << "" << z << doubleStruck.arg("");
    QTest::newRow("script l")
        << "MTEXTRASYMBOL:l" << "" << z
        << "<m:r><m:rPr><m:scr m:val=\"script\"/><m:sty m:val=\"i\"/></m:rPr>l</m:r>";
    QTest::newRow("minus-plus") << "MTEXTRASYMBOL:m" << "" << z << r(QChar(0x2213));
    QTest::newRow("extra symbol other") << "MTEXTRASYMBOL:q" << "" << z << "";

    const QString sumStart = QString::fromUtf8(
        "<m:nary><m:naryPr><m:limLoc m:val=\"undOvr\"/><m:chr m:val=\"\u2211\"/>");
    // Both hide flags are written only when both limit groups are empty. The next row, with just
    // an upper limit, has no flags and an empty run as its lower limit.
    const QString hidden =
        QStringLiteral("<m:subHide m:val=\"on\"/><m:supHide m:val=\"on\"/>");
    const QString sumBody = "<m:e><m:r>" + r("k") + "</m:r></m:e></m:nary>";
    QTest::newRow("sum without limits")
        << "CODEDRAW2:sum{}{}{VARIABLE:k}" << "" << z
        << sumStart + hidden + "<m:ctrlPr></m:ctrlPr></m:naryPr><m:sub></m:sub><m:sup></m:sup>"
            + sumBody;
    QTest::newRow("sigma with the upper limit only")
        << "CODEDRAW2:sigma{}{NUMBER:2}{VARIABLE:k}" << "" << z
        << sumStart + "<m:ctrlPr></m:ctrlPr></m:naryPr><m:sub><m:r></m:r></m:sub><m:sup>"
            + r(two) + "</m:sup>" + sumBody;
    QTest::newRow("product")
        << "CODEDRAW2:product{NUMBER:1}{NUMBER:2}{VARIABLE:k}" << "" << z
        << QString::fromUtf8("<m:nary><m:naryPr><m:limLoc m:val=\"undOvr\"/>"
                             "<m:chr m:val=\"\u220f\"/><m:ctrlPr></m:ctrlPr></m:naryPr><m:sub>")
            + r(one) + "</m:sub><m:sup>" + r(two) + "</m:sup>" + sumBody;
    // IntegralStyle 0 puts the limits beside the sign and 1 puts them above and below. Neither
    // writes a chr element, and style 2 writes nothing.
    QTest::newRow("integral beside")
        << "CODEDRAW2:int{}{}{VARIABLE:k}" << "IntegralStyle=0" << z
        << "<m:nary><m:naryPr><m:limLoc m:val=\"subSup\"/>" + hidden
            + "<m:ctrlPr></m:ctrlPr></m:naryPr><m:sub></m:sub><m:sup></m:sup>" + sumBody;
    QTest::newRow("integral above and below")
        << "CODEDRAW2:int{NUMBER:1}{NUMBER:2}{VARIABLE:k}" << "IntegralStyle=1" << z
        << "<m:nary><m:naryPr><m:limLoc m:val=\"undOvr\"/><m:ctrlPr></m:ctrlPr></m:naryPr>"
           "<m:sub>" + r(one) + "</m:sub><m:sup>" + r(two) + "</m:sup>" + sumBody;
    QTest::newRow("integral style 2") << "CODEDRAW2:int{}{}{VARIABLE:k}" << "IntegralStyle=2"
                                      << z << "";
    QTest::newRow("limit")
        << "CODEDRAW2:lim{VARIABLE:x}" << "" << z
        << "<m:limLow><m:limLowPr><m:ctrlPr></m:ctrlPr></m:limLowPr><m:e><m:r><m:rPr>"
           "<m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>lim</m:r></m:e><m:lim>"
            + r(r("x")) + "</m:lim></m:limLow>";
    QTest::newRow("box") << "CODEDRAW2:box{VARIABLE:x}" << "" << z
                         << "<m:borderBox><m:borderBoxPr><m:ctrlPr></m:ctrlPr></m:borderBoxPr>"
                            "<m:e>" + r(r("x")) + "</m:e></m:borderBox>";
    // An evaluation bar takes the token before it (f) into empty-begin, "|"-end delimiters, and
    // that becomes the base of a subscript holding its group.
    QTest::newRow("evaluation bar takes its base in")
        << "VARIABLE:f CODEDRAW2:@{NUMBER:2}" << "" << z
        << "<m:sSub><m:e><m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr m:val=\"|\"/>"
           "<m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:r>f</m:r></m:e></m:d></m:e><m:sub><m:r>"
            + two + "</m:r></m:sub></m:sSub>";
    QTest::newRow("unknown big operator") << "CODEDRAW2:so{VARIABLE:x}" << "" << z << "";

    QTest::newRow("run: bold italic red Times") << "NUMBER/0:2" << "" << z
                                                << timesPrefix + two + timesSuffix;
    QTest::newRow("run: black Arial has no colour")
        << "NUMBER/1:2" << "" << z
        << "<span style='font-size:8pt;font-family:\"Arial\";'>" + two + "</span>";
    // Both quote characters are removed from the family, and < and & are escaped, so the family
    // cannot close the quoted style attribute early.
    QTest::newRow("run: family cannot leave its attribute")
        << "NUMBER/2:2" << "" << z
        << "<span style='font-size:10pt;font-family:\"Evil&lt;Font&amp;\";color:#000001;'>" + two
            + "</span>";
    // A run index of -1, or one equal to the run count (3 here), selects no run, so the token is
    // written bare.
    QTest::newRow("run index -1: no styling") << "NUMBER/-1:2" << "" << z << two;
    QTest::newRow("run index at the list's end: no styling") << "NUMBER/3:2" << "" << z << two;
    // A zoom of zero, a negative zoom or NaN is treated as 1, so Arial's 12 pt stays 12pt instead
    // of dividing by a bad value.
    QTest::newRow("zoom 0 counts as 1")
        << "NUMBER/1:2" << "" << 0.0
        << "<span style='font-size:12pt;font-family:\"Arial\";'>" + two + "</span>";
    QTest::newRow("negative zoom counts as 1")
        << "NUMBER/1:2" << "" << -2.0
        << "<span style='font-size:12pt;font-family:\"Arial\";'>" + two + "</span>";
    QTest::newRow("zoom nan counts as 1")
        << "NUMBER/1:2" << "" << std::numeric_limits<double>::quiet_NaN()
        << "<span style='font-size:12pt;font-family:\"Arial\";'>" + two + "</span>";
    // A styled power is wrapped whole in its span. Compare the sum and long division rows that
    // follow.
    QTest::newRow("run: styled power")
        << "VARIABLE:x POWER/1{NUMBER:2}" << "" << 1.0
        << "<span style='font-size:12pt;font-family:\"Arial\";'><m:sSup><m:e><m:r>x</m:r></m:e>"
           "<m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup></span>";
    // For a styled sum, the span surrounds only the control-properties element inside the n-ary
    // properties.
    QTest::newRow("run: styled sum")
        << "CODEDRAW2/1:sum{}{}{}" << "" << 1.0
        << sumStart + hidden
            + "<span style='font-size:12pt;font-family:\"Arial\";'><m:ctrlPr></m:ctrlPr></span>"
              "</m:naryPr><m:sub></m:sub><m:sup></m:sup><m:e><m:r></m:r></m:e></m:nary>";
    // For a styled long division, the span wraps the whole border box and also appears again
    // around its control properties.
    QTest::newRow("run: styled long division")
        << "LONGDIV/1{NUMBER:1}" << "" << 1.0
        << "<span style='font-size:12pt;font-family:\"Arial\";'><m:borderBox><m:borderBoxPr>"
           "<m:hideBot m:val=\"on\"/><m:hideRight m:val=\"on\"/><span style='font-size:12pt;"
           "font-family:\"Arial\";'><m:ctrlPr></m:ctrlPr></span></m:borderBoxPr><m:e>"
            + r(one) + "</m:e></m:borderBox></span>";
}

// The same tree must give the same body through equationToOmml and through writeOmmlList with
// oMath wrappers. Every body, empty ones included, must also pass the clipboard HTML check.
void TestPmOmml::kinds()
{
    QFETCH(QString, tree);
    QFETCH(QString, options);
    QFETCH(double, zoom);
    QFETCH(QString, expected);

    PmEngine engine;
    tokentree::setTree(engine, tree);
    tokentree::setOptions(engine.options, options);
    // This is set after the tree and the options, so every row sees the three test runs whatever
    // the tree set up.
    engine.formattedRuns = testRuns();
    const QString written = equationToOmml(engine, zoom);
    QCOMPARE(written, expected);
    QCOMPARE(writeOmmlList(engine.rootRow, QStringLiteral("<m:oMath>"),
                           QStringLiteral("</m:oMath>"), engine.options, engine.formattedRuns,
                           zoom),
             "<m:oMath>" + expected + "</m:oMath>");
    QCOMPARE(htmlProblems(written), QString());
}

void TestPmOmml::entry()
{
    PmEngine engine;
    // An engine with no equation writes nothing at all, not an empty oMath.
    QCOMPARE(equationToOmml(engine, 1.5), QString());

    // Prefix and suffix on their own, as the mixed-text document asks for them.
    tokentree::setTree(engine, QStringLiteral("NUMBER/0:2"));
    engine.formattedRuns = testRuns();
    const PmToken &token = *engine.rootRow.tokenAt(0);
    QCOMPARE(ommlRunPrefix(token, engine.options, engine.formattedRuns, 1.5), timesPrefix);
    QCOMPARE(ommlRunSuffix(token, engine.options, engine.formattedRuns), timesSuffix);
    // With an empty run list, the token's run index 0 points at nothing, so both halves are empty.
    QCOMPARE(ommlRunPrefix(token, engine.options, {}, 1.5), QString());
    QCOMPARE(ommlRunSuffix(token, engine.options, {}), QString());

    // A typed "(a" shows no closing bracket in Word either.
    PmEngine typed;
    const PmOptions options;
    // This row goes through the real parser rather than a hand-built tree. The missing ")" must
    // leave the end character empty, not make one up.
    typed.parseEquation(QStringLiteral("(a"), &options);
    const QString omml = equationToOmml(typed, 1.5);
    QVERIFY2(omml.contains(QLatin1String("<m:begChr m:val=\"(\"/><m:endChr m:val=\"\"/>")),
             qPrintable(omml));
}

void TestPmOmml::clipboardHtml()
{
    const QString html = officeClipboardHtml(QStringLiteral("<m:oMath></m:oMath>"));
    // The envelope declares the VML, Office, Word, Office Math and HTML 4 namespaces, wraps the
    // math in an empty head and a body, and ends with CRLF.
    QCOMPARE(html, QStringLiteral("<html xmlns:v=\"urn:schemas-microsoft-com:vml\" "
                                  "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                                  "xmlns:w=\"urn:schemas-microsoft-com:office:word\" "
                                  "xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\" "
                                  "xmlns=\"http://www.w3.org/TR/REC-html40\"><head></head><body>"
                                  "<m:oMath></m:oMath></body></html>\r\n"));
    QCOMPARE(xmlcheck::problems(html.toUtf8(), {xmlcheck::htmlNamespace, xmlcheck::ommlNamespace}),
             QString());
    // A broken text must be caught, or the checks above prove nothing.
    QVERIFY(!htmlProblems(QStringLiteral("<m:r>")).isEmpty());
    QVERIFY(!htmlProblems(QStringLiteral("<mml:mi>x</mml:mi>")).isEmpty());
    QVERIFY(!htmlProblems(QStringLiteral("<w:r>x</w:r>")).isEmpty());
    QVERIFY(!htmlProblems(QStringLiteral("<m:r>&nbsp;</m:r>")).isEmpty());
}

void TestPmOmml::commaLocale()
{
    // Only when this call returns false do the checks below run, and the next line requires that
    // the system locale there uses a comma as its decimal point.
    if (handedToCommaLocaleChild())
        return;

    QCOMPARE(QLocale::system().decimalPoint(), QLatin1Char(','));
    PmEngine engine;
    tokentree::setTree(engine, QStringLiteral("NUMBER:3.5 SEPARATOR:, NUMBER/0:1.5"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(25);
    engine.formattedRuns = {{font, QColor(Qt::black), 0, 1}};
    // The font size stays a CSS number with a full stop.
    QCOMPARE(equationToOmml(engine, 1.5),
             QStringLiteral("<m:r>3,5</m:r><m:r>;</m:r><span style='font-size:16.666667pt;"
                            "font-family:\"Arial\";'><m:r>1,5</m:r></span>"));
}

// Each corpus equation under each variant is written twice, parsed plainly and as two formatted
// halves. Both outputs must pass htmlProblems, and the failures are collected rather than stopping
// at the first.
void TestPmOmml::corpus()
{
    QString failure;
    const QStringList equations = writercorpus::equations(&failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QFont times(QStringLiteral("Times New Roman"));
    times.setBold(true);
    times.setItalic(true);
    const QList<PmFontRun> runs = {{times, QColor(Qt::red), 0, 0},
                                   {QFont(QStringLiteral("Arial")), QColor(Qt::black), 0, 0}};

    const auto write = [&runs](const QString &text, const writercorpus::Variant &variant) {
        PmEngine plain;
        plain.parseEquation(text, &variant.options);
        // Two formatted runs, so that tokens carry run styling too.
        PmEngine styled;
        // Integer division leaves the odd character to the second half: a five-character text
        // splits as 2 and 3.
        const int half = text.size() / 2;
        styled.setEquationText(text, {text.left(half), text.mid(half)}, runs, &variant.options);
        return QStringList{equationToOmml(plain, 1.5), equationToOmml(styled, 1.5)};
    };
    const QStringList problems = writercorpus::problems(equations, write, htmlProblems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

PM_TEST_MAIN(TestPmOmml)
#include "tst_pmomml.moc"
