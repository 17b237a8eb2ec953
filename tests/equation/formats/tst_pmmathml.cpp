// The MathML writer on hand-built token trees, and the MathML clipboard document around it.

#include "childprocess.h"
#include "pmclipboardwrappers.h"
#include "pmengine.h"
#include "pmmathmlwriter.h"
#include "testmain.h"
#include "tokentree.h"
#include "writercorpus.h"
#include "xmlcheck.h"

#include <QTextCodec>
#include <QtTest>

namespace {

// The expected text of a space token: a no-break space inside mi.
const QString nbsp = QString(QChar(0x00A0));

// The bytes the clipboard carries, read back as a receiving program would.
QString documentProblems(const QString &mathml)
{
    // The document's prolog declares UTF-16, so it is encoded that way before the check; an empty
    // result means no problems, and the MathML namespace must be declared for the check to pass.
    const QByteArray bytes =
        QTextCodec::codecForName("UTF-16")->fromUnicode(mathMLDocument(mathml));
    return xmlcheck::problems(bytes, {xmlcheck::mathMLNamespace});
}

// A number in mn wrapped in mrow, the shape the writer uses for limits, fraction parts, scripts
// and matrix cells.
QString mrow(const QString &number)
{
    return QStringLiteral("<mml:mrow><mml:mn>") + number + QStringLiteral("</mml:mn></mml:mrow>");
}

// An mfenced group with "|" separators and the CRLF the writer puts after its start tag and after
// its end tag.
QString fenced(const QString &open, const QString &close, const QString &content)
{
    return QStringLiteral("<mml:mfenced open=\"%1\" close=\"%2\" separators=\"|\">\r\n<mml:mrow>")
               .arg(open, close)
        + content + QStringLiteral("</mml:mrow></mml:mfenced>\r\n");
}

} // namespace

class TestPmMathML : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void entry();
    void document();
    void commaLocale();
    void corpus();
};

void TestPmMathML::kinds_data()
{
    // Each row holds a tree in tokentree's form, options as Key=value set on engine.options, and
    // the list's MathML without the outer mrow.
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("expected");

    const QString mrow1 = QStringLiteral("<mml:mrow><mml:mn>1</mml:mn></mml:mrow>");
    const QString mrow2 = QStringLiteral("<mml:mrow><mml:mn>2</mml:mn></mml:mrow>");

    QTest::newRow("empty") << "" << "" << "";
    // Unlike the default toy writer, the MathML writer leaves multiplication out, so 2*3 becomes
    // two adjacent mn elements.
    QTest::newRow("multiplication not written, no star")
        << "NUMBER:2 MULTIPLY:* NUMBER:3" << ""
        << "<mml:mn>2</mml:mn><mml:mn>3</mml:mn>";
    // Numbers split by a no-space still get a bare "*" between the mn elements, outside any tag.
    QTest::newRow("numbers split by a no-space") << "NUMBER:2 NOSPACE NUMBER:3" << ""
                                                 << "<mml:mn>2</mml:mn>*<mml:mn>3</mml:mn>";
    QTest::newRow("number") << "NUMBER:3.5" << "" << "<mml:mn>3.5</mml:mn>";
    QTest::newRow("whole number") << "WHOLENUMBER:2" << "" << "<mml:mn>2</mml:mn>";
    // The power takes x in; its base is wrapped in mrow but its exponent is not.
    QTest::newRow("power takes its base in")
        << "VARIABLE:x POWER{NUMBER:2}" << ""
        << "<mml:msup><mml:mrow><mml:mi>x</mml:mi></mml:mrow><mml:mn>2</mml:mn></mml:msup>";
    QTest::newRow("power first in its list") << "POWER{NUMBER:2}" << ""
                                             << "<mml:msup><mml:mrow></mml:mrow>"
                                                "<mml:mn>2</mml:mn></mml:msup>";
    // Subscripts go the other way round: the base stays bare and the script gets the mrow.
    QTest::newRow("subscript without mrow around its base")
        << "VARIABLE:x SUBSCRIPT{NUMBER:1}" << ""
        << "<mml:msub><mml:mi>x</mml:mi><mml:mrow><mml:mn>1</mml:mn></mml:mrow></mml:msub>";
    QTest::newRow("subscript first in its list has an empty base")
        << "SUBSCRIPT{NUMBER:1}" << ""
        << "<mml:msub><mml:mrow></mml:mrow>" + mrow1 + "</mml:msub>";
    // As in the toy walk, the second subscript finds no base and gets an empty mrow.
    QTest::newRow("second subscript in a row: x_1_2")
        << "VARIABLE:x SUBSCRIPT{NUMBER:1} SUBSCRIPT{NUMBER:2}" << ""
        << "<mml:msub><mml:mi>x</mml:mi>" + mrow1 + "</mml:msub><mml:msub><mml:mrow></mml:mrow>"
            + mrow2 + "</mml:msub>";
    QTest::newRow("function") << "FUNCTION:sin" << ""
                              << "<mml:mi mathvariant=\"normal\">sin</mml:mi>";
    // The text "sin-1" loses its "-1", which comes back as the superscript; a text as short as "s"
    // is kept whole.
    QTest::newRow("inverse function")
        << "ARCSINCOSTAN:sin-1" << ""
        << "<mml:msup><mml:mrow><mml:mi mathvariant=\"normal\">sin</mml:mi></mml:mrow>"
           "<mml:mrow><mml:mo>-</mml:mo><mml:mn>1</mml:mn></mml:mrow></mml:msup>";
    QTest::newRow("inverse function, short text")
        << "ARCSINCOSTAN:s" << ""
        << "<mml:msup><mml:mrow><mml:mi mathvariant=\"normal\">s</mml:mi></mml:mrow>"
           "<mml:mrow><mml:mo>-</mml:mo><mml:mn>1</mml:mn></mml:mrow></mml:msup>";
    QTest::newRow("square root") << "SQRT{VARIABLE:x}" << ""
                                 << "<mml:msqrt><mml:mi>x</mml:mi></mml:msqrt>";
    QTest::newRow("root") << "ROOT{VARIABLE:x}{NUMBER:3}" << ""
                          << "<mml:mroot><mml:mrow><mml:mi>x</mml:mi></mml:mrow><mml:mrow>"
                             "<mml:mn>3</mml:mn></mml:mrow></mml:mroot>";
    QTest::newRow("root base") << "ROOTBASE" << "" << "TK_ROOTBASE";
    // The written separator does not follow the token's text: ";" comes out as ",", and
    // commaLocale shows "," coming out as ";".
    QTest::newRow("separator") << "SEPARATOR:;" << "" << "<mml:mo>,</mml:mo>";
    QTest::newRow("unit") << "UNIT:cm" << "" << "<mml:mtext>cm</mml:mtext>";
    QTest::newRow("raw") << "RAW:abc" << "" << "<mml:mtext>abc</mml:mtext>";
    QTest::newRow("quoted text is escaped")
        << "QUOTED:\"<img\\ src=x>\"" << ""
        << "<mml:mtext>\"&lt;img src=x&gt;\"</mml:mtext>";
    QTest::newRow("ampersand escaped") << "RAW:a&b" << "" << "<mml:mtext>a&amp;b</mml:mtext>";
    // The escaped space in the token text becomes a real space inside mtext.
    QTest::newRow("spaced colon") << "KIND58:\\ :" << "" << "<mml:mtext> :</mml:mtext>";
    QTest::newRow("greek") << QString::fromUtf8("GREEK:\u03b1") << ""
                           << QString::fromUtf8("<mml:mi>\u03b1</mml:mi>");
    QTest::newRow("variable") << "VARIABLE:x" << "" << "<mml:mi>x</mml:mi>";
    QTest::newRow("symbol escaped") << "SYMBOL:<" << "" << "<mml:mi>&lt;</mml:mi>";
    QTest::newRow("degree") << QString::fromUtf8("DEGREE:\u00b0") << ""
                            << QString::fromUtf8("<mml:mi>\u00b0</mml:mi>");
    QTest::newRow("equation number") << "EQUATIONNUMBER:1" << "" << "<mml:mi>1</mml:mi>";
    // Each known modifier text writes its own mark above the content in an accent mover; only the
    // mark differs between these four rows.
    QTest::newRow("bar modifier")
        << "MODIFIER:_{VARIABLE:x}" << ""
        << "<mml:mover accent=\"true\"><mml:mrow><mml:mi>x</mml:mi></mml:mrow>"
           "<mml:mo>-</mml:mo></mml:mover>";
    QTest::newRow("hat modifier")
        << "MODIFIER:^^{VARIABLE:x}" << ""
        << "<mml:mover accent=\"true\"><mml:mrow><mml:mi>x</mml:mi></mml:mrow>"
           "<mml:mo>^</mml:mo></mml:mover>";
    QTest::newRow("dot modifier")
        << "MODIFIER:\\:{VARIABLE:x}" << ""
        << "<mml:mover accent=\"true\"><mml:mrow><mml:mi>x</mml:mi></mml:mrow>"
           "<mml:mo>.</mml:mo></mml:mover>";
    QTest::newRow("double dot modifier")
        << "MODIFIER:\\:\\:{VARIABLE:x}" << ""
        << QString::fromUtf8("<mml:mover accent=\"true\"><mml:mrow><mml:mi>x</mml:mi></mml:mrow>"
                             "<mml:mo>\u00a8</mml:mo></mml:mover>");
    // An unknown modifier writes nothing, not even its content.
    QTest::newRow("unknown modifier") << "MODIFIER:~{VARIABLE:x}" << "" << "";
    QTest::newRow("operators") << "ADD:+ SUBTRACT:- DIVIDE:/ EQUAL:= GREATER:> LESS:<" << ""
                               << "<mml:mo>+</mml:mo><mml:mo>-</mml:mo><mml:mo>/</mml:mo>"
                                  "<mml:mo>=</mml:mo><mml:mo>&gt;</mml:mo><mml:mo>&lt;</mml:mo>";
    QTest::newRow("space") << "SPACE:\\ " << "" << "<mml:mi>" + nbsp + "</mml:mi>";
    // None of these kinds writes anything of its own, so the row as a whole is empty.
    QTest::newRow("kinds without output")
        << "ERROR OPEN:( CLOSE:) OPENLOGICAL CLOSELOGICAL PARAMETER TAB ABS:| DELTA "
           "EQUATIONMARKER"
        << "" << "";
    // These are the kinds isConfusedKind accepts, each written as the same "Confused" text
    // whatever the token says.
    QTest::newRow("kind 57") << "KIND57:&" << "" << "<mml:mtext>Confused</mml:mtext>";
    QTest::newRow("kind 60") << "60:x" << "" << "<mml:mtext>Confused</mml:mtext>";
    QTest::newRow("negative kind") << "-1:x" << "" << "<mml:mtext>Confused</mml:mtext>";

    const QString ab = QStringLiteral("<mml:mrow><mml:mi>A</mml:mi><mml:mi>B</mml:mi></mml:mrow>");
    // DoubleCaps 0 writes the two letters plainly, 1 to 3 put them under an accent mover with a
    // mark, and style 4 writes nothing.
    QTest::newRow("AB plain") << "ABVECTOR:AB" << "DoubleCaps=0" << ab;
    QTest::newRow("AB arrow") << "ABVECTOR:AB" << "DoubleCaps=1"
                              << "<mml:mover accent=\"true\">" + ab + "<mml:mo>" + QChar(0x2192)
            + "</mml:mo></mml:mover>";
    QTest::newRow("AB bar") << "ABVECTOR:AB" << "DoubleCaps=2"
                            << "<mml:mover accent=\"true\">" + ab
            + "<mml:mo>_</mml:mo></mml:mover>";
    QTest::newRow("AB double arrow") << "ABVECTOR:AB" << "DoubleCaps=3"
                                     << "<mml:mover accent=\"true\">" + ab + "<mml:mo>"
            + QChar(0x20E1) + "</mml:mo></mml:mover>";
    QTest::newRow("AB style 4") << "ABVECTOR:AB" << "DoubleCaps=4" << "";
    // With no text the two mi elements are still written, both empty.
    QTest::newRow("AB empty text")
        << "ABVECTOR" << "DoubleCaps=0" << "<mml:mrow><mml:mi></mml:mi><mml:mi></mml:mi></mml:mrow>";

    const QString bold =
        QStringLiteral("<mml:mrow><mml:mi mathvariant=\"bold\">v</mml:mi></mml:mrow>");
    // DisplayVect 0 is bold alone; 1 and 2 put a mark under it, 1 with underaccent="false" and 2
    // with accent="true"; 3 puts one above; style 4 writes nothing.
    QTest::newRow("vector bold") << "LCVECTOR:v" << "DisplayVect=0" << bold;
    QTest::newRow("vector underlined") << "LCVECTOR:v" << "DisplayVect=1"
                                       << "<mml:munder underaccent=\"false\">" + bold
            + "<mml:mo>_</mml:mo></mml:munder>";
    QTest::newRow("vector tilde") << "LCVECTOR:v" << "DisplayVect=2"
                                  << "<mml:munder accent=\"true\">" + bold
            + "<mml:mo>~</mml:mo></mml:munder>";
    QTest::newRow("vector arrow") << "LCVECTOR:v" << "DisplayVect=3"
                                  << "<mml:mover accent=\"true\">" + bold + "<mml:mo>"
            + QChar(0x2192) + "</mml:mo></mml:mover>";
    QTest::newRow("vector style 4") << "LCVECTOR:v" << "DisplayVect=4" << "";

    QTest::newRow("round brackets") << "BRACKETS:(,){NUMBER:1}" << ""
                                    << fenced("(", ")", "<mml:mn>1</mml:mn>");
    QTest::newRow("bars") << "BRACKETS:|,|{NUMBER:1}" << ""
                          << fenced("|", "|", "<mml:mn>1</mml:mn>");
    // "|[,]|" comes out as plain bars since bracketForm reads it as Bars.
    QTest::newRow("bars with square") << "BRACKETS:|[,]|{NUMBER:1}" << ""
                                      << fenced("|", "|", "<mml:mn>1</mml:mn>");
    // The double bracket form writes its own fence characters, not the characters of the text.
    QTest::newRow("double brackets")
        << "BRACKETS:[|,|]{NUMBER:1}" << ""
        << fenced(QChar(0x27E6), QChar(0x27E7), "<mml:mn>1</mml:mn>");
    // An invisible group writes an mrow with no fence at all.
    QTest::newRow("invisible group") << "BRACKETS:,{NUMBER:1}" << "" << mrow1;
    QTest::newRow("no closing bracket") << "BRACKETS:(,#{NUMBER:1}" << ""
                                        << fenced("(", "", "<mml:mn>1</mml:mn>");
    // A closing bracket never typed gives the same empty close attribute as the explicit "#".
    QTest::newRow("closing bracket never typed") << "BRACKETS:(,{NUMBER:1}" << ""
                                                 << fenced("(", "", "<mml:mn>1</mml:mn>");
    // Bracket characters land in attributes, so a quote becomes &quot; and "<" becomes &lt;.
    QTest::newRow("bracket characters escaped") << "BRACKETS:\"<{NUMBER:1}" << ""
                                                << fenced("&quot;", "&lt;", "<mml:mn>1</mml:mn>");
    // This bracket token writes an mfenced with empty open and close under an accent mover with
    // "-".
    QTest::newRow("barred group")
        << "BRACKETS@4{VARIABLE:x}" << ""
        << "<mml:mover accent=\"true\">" + fenced("", "", "<mml:mi>x</mml:mi>")
            + "<mml:mo>-</mml:mo></mml:mover>";
    // "(x)a&b": a group followed by a column of two takes them as its scripts.
    QTest::newRow("group with both scripts")
        << "BRACKETS:(,){VARIABLE:x}{NUMBER:2 NUMBER:1}" << ""
        << "<mml:msubsup><mml:mrow>" + fenced("(", ")", "<mml:mi>x</mml:mi>")
            + "</mml:mrow>" + mrow1 + mrow2 + "</mml:msubsup>";
    // As with the plain group, the second list 2 then 1 gives subscript 1 and superscript 2; here
    // the whole mover is the msubsup base.
    QTest::newRow("barred group with both scripts")
        << "BRACKETS@4{VARIABLE:x}{NUMBER:2 NUMBER:1}" << ""
        << "<mml:msubsup><mml:mrow><mml:mover accent=\"true\">"
            + fenced("", "", "<mml:mi>x</mml:mi>")
            + "<mml:mo>-</mml:mo></mml:mover></mml:mrow>" + mrow1 + mrow2 + "</mml:msubsup>";

    QTest::newRow("fraction") << "FRACTION{NUMBER:1}{NUMBER:2}" << ""
                              << "<mml:mfrac>" + mrow1 + mrow2 + "</mml:mfrac>";
    // A small fraction writes the same mfrac as a plain one.
    QTest::newRow("small fraction") << "SMALLFRACTION{NUMBER:1}{NUMBER:2}" << ""
                                    << "<mml:mfrac>" + mrow1 + mrow2 + "</mml:mfrac>";
    // With an empty numerator the fraction writes nothing, not an mfrac with an empty part.
    QTest::newRow("fraction without numerator") << "FRACTION{}{NUMBER:2}" << "" << "";

    // Each column row becomes one mtr with one mtd, its content not wrapped in mrow.
    QTest::newRow("column of two") << "COLUMN{NUMBER:1}{COLUMN{NUMBER:2}}" << ""
                                   << "<mml:mtable><mml:mtr><mml:mtd><mml:mn>1</mml:mn>"
                                      "</mml:mtd></mml:mtr><mml:mtr><mml:mtd><mml:mn>2</mml:mn>"
                                      "</mml:mtd></mml:mtr></mml:mtable>";
    // The last entry as an invisible group keeps "2" and "x" together in one cell.
    QTest::newRow("column 1&2x keeps 2x")
        << "COLUMN{NUMBER:1}{BRACKETS:,{NUMBER:2 VARIABLE:x}}" << ""
        << "<mml:mtable><mml:mtr><mml:mtd><mml:mn>1</mml:mn></mml:mtd></mml:mtr><mml:mtr>"
           "<mml:mtd><mml:mn>2</mml:mn><mml:mi>x</mml:mi></mml:mtd></mml:mtr></mml:mtable>";
    // A column whose first list is empty writes nothing, the later rows included.
    QTest::newRow("column without entries") << "COLUMN{}{COLUMN{NUMBER:2}}" << "" << "";

    const QString cells = QStringLiteral("<mml:mtd>%1</mml:mtd><mml:mtd>%2</mml:mtd>");
    const QString matrix = "<mml:mrow><mml:mtable><mml:mtr>" + cells.arg(mrow1, mrow("3"))
        + "</mml:mtr><mml:mtr>" + cells.arg(mrow2, mrow("4")) + "</mml:mtr></mml:mtable></mml:mrow>";
    // Cells are listed column by column and written row by row: columns (1,2) and (3,4) give rows
    // "1 3" and "2 4", each cell an invisible group and so an mrow.
    QTest::newRow("matrix")
        << "MATRIX{BRACKETS:,{NUMBER:1} BRACKETS:,{NUMBER:2} SPACE BRACKETS:,{NUMBER:3} "
           "BRACKETS:,{NUMBER:4}}"
        << "" << matrix;
    // The separator variants split the same columns as in scanMatrix and give the same table.
    QTest::newRow("matrix split by no-space keeps all cells")
        << "MATRIX{BRACKETS:,{NUMBER:1} BRACKETS:,{NUMBER:2} NOSPACE BRACKETS:,{NUMBER:3} "
           "BRACKETS:,{NUMBER:4}}"
        << "" << matrix;
    QTest::newRow("matrix with two separators and one at the end")
        << "MATRIX{BRACKETS:,{NUMBER:1} BRACKETS:,{NUMBER:2} SPACE SPACE BRACKETS:,{NUMBER:3} "
           "BRACKETS:,{NUMBER:4} SPACE}"
        << "" << matrix;
    // The short column's missing cell is written as an empty mtd, so every row keeps two cells.
    QTest::newRow("matrix with a short column")
        << "MATRIX{BRACKETS:,{NUMBER:1} BRACKETS:,{NUMBER:2} SPACE BRACKETS:,{NUMBER:3}}" << ""
        << "<mml:mrow><mml:mtable><mml:mtr>" + cells.arg(mrow1, mrow("3")) + "</mml:mtr><mml:mtr>"
            + cells.arg(mrow2, QString()) + "</mml:mtr></mml:mtable></mml:mrow>";
    // A matrix with no cells still writes its mtable inside mrow.
    QTest::newRow("empty matrix") << "MATRIX" << ""
                                  << "<mml:mrow><mml:mtable></mml:mtable></mml:mrow>";

    QTest::newRow("arrows")
        << "IVRIGHT{VARIABLE:v} IVLEFT{VARIABLE:v} IVBOTH{VARIABLE:v}" << ""
        << QString::fromUtf8("<mml:mover accent=\"true\"><mml:mrow><mml:mi>v</mml:mi></mml:mrow>"
                             "<mml:mo>\u2192</mml:mo></mml:mover>"
                             "<mml:mover accent=\"true\"><mml:mrow><mml:mi>v</mml:mi></mml:mrow>"
                             "<mml:mo>\u2190</mml:mo></mml:mover>"
                             "<mml:mover accent=\"true\"><mml:mrow><mml:mi>v</mml:mi></mml:mrow>"
                             "<mml:mo>\u20e1</mml:mo></mml:mover>");
    // The arc mark is an mover without the accent attribute the arrows carry.
    QTest::newRow("arc") << "ARC{VARIABLE:x}" << ""
                         << QString::fromUtf8("<mml:mover><mml:mrow><mml:mi>x</mml:mi></mml:mrow>"
                                              "<mml:mo>\u2312</mml:mo></mml:mover>");
    // Long division writes only its first list; the "3" of the second list does not appear.
    QTest::newRow("long division")
        << "LONGDIV{NUMBER:12}{NUMBER:3}" << ""
        << "<mml:menclose notation=\"longdiv\"><mml:mn>12</mml:mn></mml:menclose>";

    const QString perm = "<mml:msubsup><mml:mrow><mml:mi mathvariant=\"bold\">P</mml:mi>"
                         "</mml:mrow>" + mrow("2") + mrow("5") + "</mml:msubsup>";
    // PermCombStyle 0, 1 and 2 all write the same bold letter with both scripts, while style 3
    // writes nothing.
    QTest::newRow("permutation 0") << "PERMUTATION{NUMBER:2}{NUMBER:5}" << "PermCombStyle=0"
                                   << perm;
    QTest::newRow("permutation 1") << "PERMUTATION{NUMBER:2}{NUMBER:5}" << "PermCombStyle=1"
                                   << perm;
    QTest::newRow("permutation 2") << "PERMUTATION{NUMBER:2}{NUMBER:5}" << "PermCombStyle=2"
                                   << perm;
    QTest::newRow("permutation 3") << "PERMUTATION{NUMBER:2}{NUMBER:5}" << "PermCombStyle=3"
                                   << "";
    QTest::newRow("combination")
        << "COMBINATION{NUMBER:3}{NUMBER:5}" << "PermCombStyle=1"
        << "<mml:msubsup><mml:mrow><mml:mi mathvariant=\"bold\">C</mml:mi></mml:mrow>" + mrow("3")
            + mrow("5") + "</mml:msubsup>";

    const QString sum = QString::fromUtf8("<mml:mo stretchy=\"false\">\u2211</mml:mo>");
    const QString body = QStringLiteral("<mml:mrow><mml:mi>k</mml:mi></mml:mrow>");
    // Without limits the operator stands alone in an mrow with the body after it; with limits the
    // body goes inside the outer mrow.
    QTest::newRow("sum without limits") << "CODEDRAW2:sum{}{}{VARIABLE:k}" << ""
                                        << "<mml:mrow>" + sum + "</mml:mrow>" + body;
    // The text "sigma" writes the same operator as "sum".
    QTest::newRow("sigma with limits")
        << "CODEDRAW2:sigma{NUMBER:1}{NUMBER:2}{VARIABLE:k}" << ""
        << "<mml:mrow><mml:munderover>" + sum + mrow1 + mrow2 + "</mml:munderover>" + body
            + "</mml:mrow>";
    // A missing lower limit leaves an empty mrow, so munderover keeps its three children.
    QTest::newRow("product, upper limit only")
        << "CODEDRAW2:product{}{NUMBER:2}{VARIABLE:k}" << ""
        << QString::fromUtf8("<mml:mrow><mml:munderover><mml:mo stretchy=\"false\">\u220f"
                             "</mml:mo><mml:mrow></mml:mrow>")
            + mrow2 + "</mml:munderover>" + body + "</mml:mrow>";
    const QString integral = QString::fromUtf8("<mml:mo stretchy=\"false\">\u222b</mml:mo>");
    // IntegralStyle 0 puts the limits beside the sign in msubsup, 1 puts them above and below in
    // munderover, and 2 writes nothing.
    QTest::newRow("integral beside")
        << "CODEDRAW2:int{NUMBER:1}{NUMBER:2}{VARIABLE:k}" << "IntegralStyle=0"
        << "<mml:mrow><mml:msubsup>" + integral + mrow1 + mrow2 + "</mml:msubsup>" + body
            + "</mml:mrow>";
    QTest::newRow("integral above and below")
        << "CODEDRAW2:int{NUMBER:1}{NUMBER:2}{VARIABLE:k}" << "IntegralStyle=1"
        << "<mml:mrow><mml:munderover>" + integral + mrow1 + mrow2 + "</mml:munderover>" + body
            + "</mml:mrow>";
    // With no limits the integral is written as the sum is, its sign alone in an mrow before the
    // body.
    QTest::newRow("integral without limits")
        << "CODEDRAW2:int{}{}{VARIABLE:k}" << "IntegralStyle=1"
        << "<mml:mrow>" + integral + "</mml:mrow>" + body;
    QTest::newRow("integral style 2") << "CODEDRAW2:int{NUMBER:1}{NUMBER:2}{VARIABLE:k}"
                                      << "IntegralStyle=2" << "";
    QTest::newRow("limit")
        << "CODEDRAW2:lim{VARIABLE:x}" << ""
        << "<mml:munder><mml:mrow><mml:mi mathvariant=\"normal\">lim</mml:mi></mml:mrow>"
           "<mml:mrow><mml:mi>x</mml:mi></mml:mrow></mml:munder>";
    QTest::newRow("box") << "CODEDRAW2:box{VARIABLE:x}" << ""
                         << "<mml:menclose notation=\"box\"><mml:mi>x</mml:mi></mml:menclose>";
    // An operator text the writer does not know writes nothing.
    QTest::newRow("unknown big operator") << "CODEDRAW2:so{VARIABLE:x}" << "" << "";
}

void TestPmMathML::kinds()
{
    QFETCH(QString, tree);
    QFETCH(QString, options);
    QFETCH(QString, expected);

    PmEngine engine;
    tokentree::setTree(engine, tree);
    tokentree::setOptions(engine.options, options);
    // With empty open and close strings the list call gives the bare content, compared directly
    // with the expectation.
    QCOMPARE(writeMathMLList(engine.rootRow, QString(), QString(), engine.options), expected);

    const QString equation = equationToMathML(engine);
    // equationToMathML wraps the root row in one mrow.
    QCOMPARE(equation, "<mml:mrow>" + expected + "</mml:mrow>");
    // Every expectation, even an empty one or one with a bare "*", has to make a document the
    // checker accepts.
    QCOMPARE(documentProblems(equation), QString());
}

void TestPmMathML::entry()
{
    PmEngine engine;
    // An engine with no equation still gives an empty mrow.
    QCOMPARE(equationToMathML(engine), QStringLiteral("<mml:mrow></mml:mrow>"));
    tokentree::setTree(engine, QStringLiteral("NUMBER:2 MULTIPLY:* NUMBER:3"));
    QCOMPARE(equationToMathML(engine),
             QStringLiteral("<mml:mrow><mml:mn>2</mml:mn><mml:mn>3</mml:mn></mml:mrow>"));
    // The open and close strings given to writeMathMLList wrap the content in place of mrow.
    QCOMPARE(writeMathMLList(engine.rootRow, QStringLiteral("<a>"), QStringLiteral("</a>"),
                             engine.options),
             QStringLiteral("<a><mml:mn>2</mml:mn><mml:mn>3</mml:mn></a>"));

    // A typed "(a" shows no closing bracket.
    PmEngine typed;
    const PmOptions options;
    // Default options, so only the typed text decides the tree.
    typed.parseEquation(QStringLiteral("(a"), &options);
    const QString mathML = equationToMathML(typed);
    // The missing closing bracket comes through the parser as an empty close attribute.
    QVERIFY2(mathML.contains(QLatin1String("open=\"(\" close=\"\"")), qPrintable(mathML));
}

void TestPmMathML::document()
{
    const QString doc = mathMLDocument(QStringLiteral("<mml:mrow></mml:mrow>"));
    // The full document: a UTF-16 prolog with CRLF, the math root declaring the mml and m
    // prefixes, and a CRLF after the root.
    QCOMPARE(doc, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                                 "<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\" "
                                 "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/"
                                 "2006/math\"><mml:mrow></mml:mrow></mml:math>\r\n"));
    // A broken text must be caught, or the checks above prove nothing.
    QVERIFY(!documentProblems(QStringLiteral("<mml:mrow>")).isEmpty());
    // An element without the mml prefix lies outside the MathML namespace and has to be reported.
    QVERIFY(!documentProblems(QStringLiteral("<mrow></mrow>")).isEmpty());
    // A bare "<" inside text makes the document malformed and has to be reported.
    QVERIFY(!documentProblems(QStringLiteral("<mml:mi>a<b</mml:mi>")).isEmpty());
}

void TestPmMathML::commaLocale()
{
    // When the helper returns true this run leaves the checks to it and returns at once.
    if (handedToCommaLocaleChild())
        return;

    // The comparison below only means something where the system decimal point is a comma.
    QCOMPARE(QLocale::system().decimalPoint(), QLatin1Char(','));
    PmEngine engine;
    // NUMBER follows the locale and writes "3,5", WHOLENUMBER keeps "2.5", and the "," separator
    // comes out as ";".
    tokentree::setTree(engine, QStringLiteral("NUMBER:3.5 SEPARATOR:, WHOLENUMBER:2.5"));
    QCOMPARE(equationToMathML(engine),
             QStringLiteral("<mml:mrow><mml:mn>3,5</mml:mn><mml:mo>;</mml:mo>"
                            "<mml:mn>2.5</mml:mn></mml:mrow>"));
}

void TestPmMathML::corpus()
{
    QString failure;
    // failure is filled when the corpus cannot be read, which fails the test before any equation
    // is written.
    const QStringList equations = writercorpus::equations(&failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // Each variant parses the same text under its own options on a fresh engine; the single output
    // goes back as a one-item list.
    const auto write = [](const QString &text, const writercorpus::Variant &variant) {
        PmEngine engine;
        engine.parseEquation(text, &variant.options);
        return QStringList{equationToMathML(engine)};
    };
    // problems runs write for each equation and variant and hands every output to
    // documentProblems, collecting each failure as a line.
    const QStringList problems = writercorpus::problems(equations, write, documentProblems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

PM_TEST_MAIN(TestPmMathML)
#include "tst_pmmathml.moc"
