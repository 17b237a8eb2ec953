/*
 * Tests that read Word's clipboard HTML holding Office Math into the program's equation text plus
 * font runs. Each slot builds an importer, or reuses one where reuse is the point, and calls
 * importClipboardHtml. It then reads result(), errorText() and fontRuns(), and checkResult asserts
 * what every import must keep. init removes the saved view zoom before each slot, so importers
 * start at their default of 1.5 unless a slot sets the setting itself. The symbol-pair parser, the
 * symbol tables and the math alphanumeric normaliser are also called directly as free functions.
 */
#include "pmommlimporter.h"
#include "testmain.h"

#include <QSettings>
#include <QtTest>

// The fixtures are written by hand from the element names of Office Math, laid out as Word's
// clipboard HTML lays out an equation: the paragraph inside ordinary HTML.
class TestPmOmmlImporter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void reader_data();
    void reader();
    void runs_data();
    void runs();
    void viewZoomFromSettings();
    void nothing_data();
    void nothing();
    void partial_data();
    void partial();
    void forgedMarks_data();
    void forgedMarks();
    void symbolPairs();
    void symbolTables_data();
    void symbolTables();
    void mathAlphanumerics_data();
    void mathAlphanumerics();
    void matrix_data();
    void matrix();
    void importerIsReusable();
};

namespace {

// The math is placed inside the oMathPara and oMath pair and a conditional block, followed by a
// paragraph "after". No expected text contains that word, so text outside the pair is not
// imported.
QString clipboard(const QString &math)
{
    return QStringLiteral("<html><head><meta charset=utf-8><title>Equation</title></head>"
                          "<body lang=EN-US><p class=MsoNormal><![if !msEquation]>"
                          "<m:oMathPara><m:oMath>")
           + math
           + QStringLiteral("</m:oMath></m:oMathPara><![endif]></p><p>after</p></body></html>");
}

QString run(const QString &text)
{
    return QStringLiteral("<m:r><m:t>") + text + QStringLiteral("</m:t></m:r>");
}

QString element(const QString &name, const QString &content)
{
    return QStringLiteral("<m:") + name + QLatin1Char('>') + content + QStringLiteral("</m:")
           + name + QLatin1Char('>');
}

QString accent(const QString &chr, const QString &base)
{
    const QString properties =
        chr.isNull() ? QStringLiteral("<m:accPr></m:accPr>")
                     : QStringLiteral("<m:accPr><m:chr m:val=\"") + chr
                           + QStringLiteral("\"/></m:accPr>");
    return QStringLiteral("<m:acc>") + properties + element(QStringLiteral("e"), run(base))
           + QStringLiteral("</m:acc>");
}

// The header always declares a count of 2, whatever the rows hold. The ragged and one-column rows
// therefore show the importer following the actual mr and e elements.
QString matrixRows(const QList<QStringList> &rows)
{
    QString text = QStringLiteral("<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"2\"/>"
                                  "</m:mcPr></m:mc></m:mcs></m:mPr>");
    for (const QStringList &row : rows) {
        text += QStringLiteral("<m:mr>");
        for (const QString &cell : row)
            text += element(QStringLiteral("e"), run(cell));
        text += QStringLiteral("</m:mr>");
    }
    return text + QStringLiteral("</m:m>");
}

// What every import must keep, whatever the clipboard held.
void checkResult(const PmOmmlImporter &importer, const QString &text)
{
    // Every character from PmOmmlMark::first to PmOmmlMark::last, inclusive, must be gone from the
    // returned text, whatever the clipboard held.
    for (const QChar c : text)
        QVERIFY2(c.unicode() < PmOmmlMark::first || c.unicode() > PmOmmlMark::last,
                 "a mark is left in the text");
    // Runs must come in order, must not overlap, must not be empty, and must end within the text.
    // Gaps between runs are allowed.
    int end = 0;
    for (const PmFontRun &r : importer.fontRuns()) {
        QVERIFY(r.start >= end);
        QVERIFY(r.length > 0);
        end = r.start + r.length;
        QVERIFY(end <= text.size());
    }
    if (importer.result() == PmOmmlImporter::Result::Nothing) {
        QVERIFY(text.isEmpty());
        QVERIFY(importer.fontRuns().isEmpty());
        QVERIFY(!importer.errorText().isEmpty());
    }
    // Ok exactly when the error text is empty, so a partial import always carries a message.
    QCOMPARE(importer.result() == PmOmmlImporter::Result::Ok, importer.errorText().isEmpty());
}

} // namespace

// Runs before each slot, so a zoom written by viewZoomFromSettings does not leak into later slots.
void TestPmOmmlImporter::init()
{
    QSettings().remove(QStringLiteral("BaseDoc/viewZoom"));
}

void TestPmOmmlImporter::reader_data()
{
    QTest::addColumn<QString>("math");
    QTest::addColumn<QString>("expected");

    const QString x = run(QStringLiteral("x"));
    const auto e = [](const QString &content) { return element(QStringLiteral("e"), content); };
    const auto sub = [](const QString &content) { return element(QStringLiteral("sub"), content); };
    const auto sup = [](const QString &content) { return element(QStringLiteral("sup"), content); };

    // Numerator and denominator are each bracketed, giving "(x)/(2)" even for single characters.
    QTest::newRow("fraction") << "<m:f><m:fPr><m:ctrlPr></m:ctrlPr></m:fPr><m:num>" + x
                                     + "</m:num><m:den>" + run("2") + "</m:den></m:f>"
                              << "(x)/(2)";
    QTest::newRow("superscript") << "<m:sSup>" + e(x) + sup(run("2")) + "</m:sSup>" << "x^(2)";
    // A subscript is written with a backslash and a bracketed script, while a superscript uses
    // "^".
    QTest::newRow("subscript") << "<m:sSub>" + e(x) + sub(run("1")) + "</m:sSub>" << "x\\(1)";
    // Both scripts on a base of "C" read as a combination: superscript, C, subscript, giving
    // "nCr". Any other base gives base, subscript, then superscript, separated by a comma.
    QTest::newRow("combination with scripts")
        << "<m:sSubSup>" + e(run("C")) + sub(run("r")) + sup(run("n")) + "</m:sSubSup>" << "nCr";
    QTest::newRow("both scripts") << "<m:sSubSup>" + e(x) + sub(run("1")) + sup(run("2"))
                                         + "</m:sSubSup>"
                                  << "x(1),(2)";
    QTest::newRow("square root") << "<m:rad><m:radPr><m:degHide m:val=\"on\"/></m:radPr><m:deg/>"
                                        + e(x) + "</m:rad>"
                                 << "sr(x)";
    QTest::newRow("cube root") << "<m:rad><m:radPr></m:radPr><m:deg>" + run("3") + "</m:deg>"
                                      + e(x) + "</m:rad>"
                               << "(3)root(x)";
    // The matrix is written column by column. Entries in a column are joined by commas and columns
    // by a space, so rows (a,b) and (c,d) give "a,c b,d".
    QTest::newRow("2 by 2 matrix") << matrixRows({{"a", "b"}, {"c", "d"}}) << "a,c b,d";
    // An entry longer than one character is bracketed.
    QTest::newRow("entry of two characters") << matrixRows({{"a", "bc"}, {"c", "d"}})
                                             << "a,c (bc),d";
    QTest::newRow("integral from 0 to 1")
        << "<m:nary><m:naryPr><m:limLoc m:val=\"subSup\"/></m:naryPr>" + sub(run("0"))
               + sup(run("1")) + e(x) + "</m:nary>"
        << "int(0,1)x";
    // The sum sign comes from chr. With both limits hidden it is followed directly by its body, so
    // "sigma" and "x" run together.
    QTest::newRow("sum without limits")
        << "<m:nary><m:naryPr><m:chr m:val=\"&#8721;\"/><m:subHide m:val=\"1\"/>"
           "<m:supHide m:val=\"1\"/></m:naryPr><m:sub></m:sub><m:sup></m:sup>" + e(x) + "</m:nary>"
        << "sigmax";
    QTest::newRow("product") << "<m:nary><m:naryPr><m:chr m:val=\"&#8719;\"/></m:naryPr>"
                                    + sub(run("i=1")) + sup(run("n")) + e(x) + "</m:nary>"
                             << "product(i=1,n)x";
    // Only the sum, product and integral cases are recognised. Any other chr, or no naryPr at all,
    // yields no text and still counts as Ok.
    QTest::newRow("other n-ary operator")
        << "<m:nary><m:naryPr><m:chr m:val=\"&#8750;\"/></m:naryPr>" + e(x) + "</m:nary>" << "";
    QTest::newRow("n-ary without properties") << "<m:nary>" + e(x) + "</m:nary>" << "";
    QTest::newRow("greater than") << run("a&gt;b") << "a> b";
    QTest::newRow("less than") << run("a&lt;b") << "a< b";
    QTest::newRow("mathematical italic x") << run("&#119909;") << "x";
    QTest::newRow("mathematical bold capital A") << run("&#119808;") << "A";
    QTest::newRow("italic pi") << run("2&#120587;") << "2pi";
    QTest::newRow("plank constant letter") << run("&#8462;") << "h";
    // The named entity, the numeric reference and the raw no-break character all become plain
    // spaces.
    QTest::newRow("non-breaking spaces") << run("a&nbsp;b&#160;c\u00a0d") << "a b c d";
    QTest::newRow("degree sign") << run("30\u00b0") << "30`";
    QTest::newRow("symbols") << run("x&#8805;&#960;&#8723;") << "x>=pi-+";
    QTest::newRow("brackets") << "<m:d><m:dPr><m:begChr m:val=\"[\"/><m:endChr m:val=\"]\"/>"
                                     "</m:dPr>" + e(x) + "</m:d>"
                              << "[x]";
    QTest::newRow("round brackets by default") << "<m:d><m:dPr></m:dPr>" + e(x) + "</m:d>"
                                               << "(x)";
    QTest::newRow("white square brackets")
        << "<m:d><m:dPr><m:begChr m:val=\"&#10214;\"/><m:endChr m:val=\"&#10215;\"/></m:dPr>"
               + e(x) + "</m:d>"
        << "[|x|]";
    QTest::newRow("brackets without properties") << "<m:d>" + e(x) + "</m:d>" << "";
    // An empty-begin, "|"-end bracket used as the base of a subscript becomes the evaluation
    // keyword "@" with the bracketed condition.
    QTest::newRow("evaluation bar keeps the expression")
        << "<m:sSub><m:e><m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr m:val=\"|\"/></m:dPr>"
           + e(run("f")) + "</m:d></m:e>" + sub(run("x=2")) + "</m:sSub>"
        << "f @(x=2)";
    const QString bar = "<m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr m:val=\"|\"/></m:dPr>"
        + e(run("f")) + "</m:d>";
    // The same reading holds when the bar and a subscript with an empty base are siblings, even
    // with the subscript inside a run.
    QTest::newRow("evaluation bar beside its subscript")
        << bar + "<m:sSub>" + e("") + sub(run("x=2")) + "</m:sSub>" << "f @(x=2)";
    QTest::newRow("evaluation bar beside its subscript in a run")
        << bar + "<m:r><m:sSub>" + e("") + sub(run("x=2")) + "</m:sSub></m:r>" << "f @(x=2)";
    // Without a bar before it, an empty-based subscript simply attaches to the preceding text.
    QTest::newRow("subscript on an empty base after text")
        << run("f") + "<m:sSub>" + e("") + sub(run("2")) + "</m:sSub>" << "f\\(2)";
    // Accent output depends on the mark and the base. A single letter takes a suffix ("_", ":",
    // "::"), two capitals under a bar keep just the letters, and longer bases are bracketed.
    QTest::newRow("bar on one letter") << accent("\u0305", "x") << "x_";
    QTest::newRow("bar on two capitals") << accent("\u0305", "AB") << "AB";
    QTest::newRow("bar on more") << accent("\u0305", "x+1") << "(x+1)_";
    QTest::newRow("dot") << accent("\u0307", "x") << "x:";
    // An arrow over one letter leaves only the letter. Over more it becomes a "-->", "<--" or
    // "<->" prefix on the bracketed base.
    QTest::newRow("arrow on a letter") << accent("\u20d7", "v") << "v";
    QTest::newRow("arrow on more") << accent("\u20d7", "ab") << "-->(ab)";
    QTest::newRow("arrow to the left") << accent("\u20d6", "x") << "<--(x)";
    QTest::newRow("arrow both ways on a capital") << accent("\u20e1", "A") << "A";
    QTest::newRow("arrow both ways on more") << accent("\u20e1", "a") << "<->(a)";
    QTest::newRow("two dots") << accent("\u0308", "x") << "x::";
    QTest::newRow("tilde below") << accent("\u0330", "x") << "x";
    QTest::newRow("accent without character is a hat") << accent(QString(), "x") << "x^^";
    QTest::newRow("empty accent character is a hat") << accent("", "x") << "x^^";
    QTest::newRow("hat on more") << accent("\u0302", "ab") << "arc(ab)";
    // An accent mark with no mapping, or an acc without accPr, yields no text.
    QTest::newRow("other accent") << accent("\u0303", "x") << "";
    QTest::newRow("accent without properties") << "<m:acc>" + e(x) + "</m:acc>" << "";
    QTest::newRow("limit") << "<m:limLow>" + e(run("lim")) + "<m:lim>" + run("x&#8594;0")
                                  + "</m:lim></m:limLow>"
                           << "lim(x->0)";
    QTest::newRow("box") << "<m:borderBox>" + e(x) + "</m:borderBox>" << "box(x)";
    // Pre-scripts read as a combination only around a subscripted "C". Other pre-scripts (next
    // row) give nothing.
    QTest::newRow("combination with pre-scripts")
        << "<m:sPre>" + sub(run("n")) + sup(run(" ")) + e("<m:sSub>" + e(run("C"))
                                                          + sub(run("r")) + "</m:sSub>")
               + "</m:sPre>"
        << "nCr";
    QTest::newRow("other pre-scripts") << "<m:sPre>" + sub(run("n")) + sup(run("2")) + e(x)
                                              + "</m:sPre>"
                                       << "";
    QTest::newRow("double-struck letters")
        << "<m:r><m:rPr><m:scr m:val=\"double-struck\"/></m:rPr><m:t>R</m:t></m:r>" << "RR";
    QTest::newRow("double-struck symbol") << run("x&#8712;&#8477;") << "xelementRR";
    QTest::newRow("line break between lines") << x + "<m:r><br></m:r>" + run("y") << "x\ny";
    // Spans with no attributes add nothing to the text, whether they sit inside or around a run.
    QTest::newRow("bare spans") << "<m:r><span>x</span></m:r><span>" + run("+1") + "</span>"
                                << "x+1";
    QTest::newRow("language attribute") << "<span lang=EN-US style='color:red'>" + x + "</span>"
                                        << "x";
}

void TestPmOmmlImporter::reader()
{
    QFETCH(QString, math);
    QFETCH(QString, expected);

    PmOmmlImporter importer;
    const QString text = importer.importClipboardHtml(clipboard(math));
    QVERIFY2(importer.result() == PmOmmlImporter::Result::Ok, qPrintable(importer.errorText()));
    QCOMPARE(text, expected);
    checkResult(importer, text);
}

void TestPmOmmlImporter::runs_data()
{
    QTest::addColumn<QString>("math");
    QTest::addColumn<QString>("expectedText");
    // "family size colour start length" per run, joined by " | ".
    QTest::addColumn<QString>("expectedRuns");

    // 11 pt times the default zoom 1.5 gives 16.5. The serif fallback is dropped and the family
    // reads back as "Cambria".
    QTest::newRow("span in Cambria Math at 11 pt")
        << "<span style='font-family:\"Cambria Math\",serif;font-size:11.0pt'>"
           + run("x") + "</span>"
        << "x" << "Cambria 16.5 #000000 0 1";
    QTest::newRow("no span") << run("x+1") << "x+1" << "Cambria 18 #000000 0 3";
    // Each span gives its own run even when two spans share a style. 10 pt becomes 15 and 20 pt
    // becomes 30, and "red" is stored as #ff0000.
    QTest::newRow("coloured span in a base style")
        << "<span style='font-family:Arial;font-size:10pt'>" + run("a") + "</span>"
           "<span style='font-family:Arial;font-size:10pt'>" + run("+") + "</span>"
           "<span style='font-family:Arial;font-size:20pt;color:red'>" + run("b") + "</span>"
        << "a+b"
        << "Arial 15 #000000 0 1 | Arial 15 #000000 1 1 | Arial 30 #ff0000 2 1";
    // An unparsable size, or one too large for any font, leaves the previous size in force instead
    // of failing the import.
    QTest::newRow("size that is no number keeps the current size")
        << "<span style='font-family:Cambria;font-size:11pt'>" + run("x") + "</span>"
           "<span style='font-family:Cambria;font-size:abc'>" + run("y") + "</span>"
        << "xy" << "Cambria 16.5 #000000 0 1 | Cambria 16.5 #000000 1 1";
    QTest::newRow("size beyond any font keeps the current size")
        << "<span style='font-family:Cambria;font-size:11pt'>" + run("x") + "</span>"
           "<span style='font-family:Cambria;font-size:5000pt'>" + run("y") + "</span>"
        << "xy" << "Cambria 16.5 #000000 0 1 | Cambria 16.5 #000000 1 1";
    // A span with only a colour multiplies the current, already zoomed size again: 15 times 1.5
    // gives 22.5.
    QTest::newRow("colour without size zooms the current size again")
        << "<span style='font-family:Cambria;font-size:10pt'>" + run("x") + "</span>"
           "<span style='font-family:Cambria;font-size:10pt'>" + run("y") + "</span>"
           "<span style='color:blue'>" + run("z") + "</span>"
        << "xyz" << "Cambria 15 #000000 0 1 | Cambria 15 #000000 1 1 | Cambria 22.5 #0000ff 2 1";
    // The break becomes a second run of length 2, holding the two characters of CRLF, with the
    // same style.
    QTest::newRow("line break in a span")
        << "<span style='font-family:Cambria;font-size:10pt'><br>" + run("x") + "</span>"
        << "x\r\n" << "Cambria 15 #000000 0 1 | Cambria 15 #000000 1 2";
}

void TestPmOmmlImporter::runs()
{
    QFETCH(QString, math);
    QFETCH(QString, expectedText);
    QFETCH(QString, expectedRuns);

    PmOmmlImporter importer;
    const QString text = importer.importClipboardHtml(clipboard(math));
    QVERIFY2(importer.result() == PmOmmlImporter::Result::Ok, qPrintable(importer.errorText()));
    QCOMPARE(text, expectedText);
    QStringList runs;
    // Each run is flattened to "family size colour start length" so that a whole row can be
    // compared as one string.
    for (const PmFontRun &r : importer.fontRuns())
        runs << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(r.font.family())
                    .arg(r.font.pointSizeF())
                    .arg(r.color.name())
                    .arg(r.start)
                    .arg(r.length);
    QCOMPARE(runs.join(QStringLiteral(" | ")), expectedRuns);
    checkResult(importer, text);
}

void TestPmOmmlImporter::viewZoomFromSettings()
{
    // With the setting removed by init, the zoom is 1.5.
    QCOMPARE(PmOmmlImporter().viewZoom, 1.5);
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 2.0);
    PmOmmlImporter importer;
    QCOMPARE(importer.viewZoom, 2.0);
    importer.importClipboardHtml(clipboard(run("x")));
    // The zoom is read when the importer is built. The default run size follows it, giving 24 at
    // zoom 2.0.
    QCOMPARE(importer.fontRuns().value(0).font.pointSizeF(), 24.0);

    // A setting that is not a number, or that is negative, falls back to 1.5 rather than being
    // used.
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), QStringLiteral("big"));
    QCOMPARE(PmOmmlImporter().viewZoom, 1.5);
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), -1.0);
    QCOMPARE(PmOmmlImporter().viewZoom, 1.5);
}

void TestPmOmmlImporter::nothing_data()
{
    QTest::addColumn<QString>("html");

    // Each input must give Nothing, with empty text, no runs and a message. The cases are a
    // missing start or end tag, tags in the wrong order, 10000 nested elements, and about 5 MB of
    // math.
    QTest::newRow("empty") << "";
    QTest::newRow("plain text") << "x^2+1";
    QTest::newRow("HTML without Office Math") << "<html><body><p>x</p></body></html>";
    QTest::newRow("no end") << "<m:oMathPara><m:oMath>" + run("x") + "</m:oMath>";
    QTest::newRow("no start") << "<m:oMath>" + run("x") + "</m:oMath></m:oMathPara>";
    QTest::newRow("end before start")
        << "</m:oMathPara><m:oMathPara><m:oMath>" + run("x") + "</m:oMath>";
    QTest::newRow("10000 nested elements")
        << clipboard(QStringLiteral("<m:e>").repeated(10000) + run("x")
                     + QStringLiteral("</m:e>").repeated(10000));
    QTest::newRow("5 MB of Office Math") << clipboard(run("x").repeated(5 * 1024 * 1024 / 24));
}

void TestPmOmmlImporter::nothing()
{
    QFETCH(QString, html);

    PmOmmlImporter importer;
    const QString text = importer.importClipboardHtml(html);
    QCOMPARE(importer.result(), PmOmmlImporter::Result::Nothing);
    QCOMPARE(text, QString());
    QVERIFY(importer.fontRuns().isEmpty());
    QVERIFY(!importer.errorText().isEmpty());
}

void TestPmOmmlImporter::partial_data()
{
    QTest::addColumn<QString>("math");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    // An HTML entity the importer cannot map makes the result Partial. The text read before it is
    // kept, and the message names the entity.
    QTest::newRow("HTML entity") << run("x") + run("&copy;") << "x" << "copy";
    // An empty expected text skips the text comparison. An empty message matches any non-empty
    // error text.
    QTest::newRow("unclosed elements") << "<m:sSup><m:e>" + run("x") + "<m:sup>" << "" << "";
    // A numeric reference beyond the Unicode range is dropped with a warning, not turned into a
    // character.
    QTest::newRow("reference beyond every character")
        << run("x") + run("&#x1000000E000;") << "x" << "";
    QTest::newRow("nested bare spans") << "<span><span>" + run("x") + "</span></span>" << "x"
                                       << "";
}

void TestPmOmmlImporter::partial()
{
    QFETCH(QString, math);
    QFETCH(QString, expected);
    QFETCH(QString, message);

    PmOmmlImporter importer;
    const QString text = importer.importClipboardHtml(clipboard(math));
    QCOMPARE(importer.result(), PmOmmlImporter::Result::Partial);
    QVERIFY2(importer.errorText().contains(message), qPrintable(importer.errorText()));
    QVERIFY(!importer.errorText().isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(text, expected);
    checkResult(importer, text);
}

void TestPmOmmlImporter::forgedMarks_data()
{
    QTest::addColumn<QString>("math");
    QTest::addColumn<QString>("expected");

    // Text that merely looks like internal style, matrix or line markers must pass through
    // unchanged and add no runs.
    QTest::newRow("style marker as text")
        << run("$%$Arial,999,red$#$x") << "$%$Arial,999,red$#$x";
    QTest::newRow("matrix and line marks as text") << run("a$mr$b$me$c%%br%%d%%gt%%")
                                                   << "a$mr$b$me$c%%br%%d%%gt%%";
    // Raw mark characters are removed, and the text between them stays as ordinary characters.
    QTest::newRow("marks as characters") << run("a\ue000Arial,9,red\ue001b\ue004c") << "aArial,9,redbc";
    QTest::newRow("marks as references") << run("a&#57344;Arial,9,red&#xe001;b&#XE004;c")
                                         << "aArial,9,redbc";
    // Leading zeros do not hide a reference to a mark, in decimal or in hex.
    QTest::newRow("marks as references with leading zeros")
        << run("a&#00000000000000057344;b&#x00000000000000000000E003;c") << "abc";
    // A reference just above the mark range is kept as its character, so the range ends below this
    // code point.
    QTest::newRow("reference beyond the marks") << run("a&#57351;b") << "a\ue007b";
    // Marks smuggled into a style attribute must not create styling either: the slot still expects
    // one run.
    QTest::newRow("marks in a style") << "<span style='font-family:A&#57345;,&#57344;B'>"
                                             + run("x") + "</span>"
                                      << "x";
}

void TestPmOmmlImporter::forgedMarks()
{
    QFETCH(QString, math);
    QFETCH(QString, expected);

    PmOmmlImporter importer;
    const QString text = importer.importClipboardHtml(clipboard(math));
    QVERIFY2(importer.result() == PmOmmlImporter::Result::Ok, qPrintable(importer.errorText()));
    QCOMPARE(text, expected);
    // However the marks are forged, the import yields exactly one run covering the whole text.
    QCOMPARE(importer.fontRuns().size(), 1);
    QCOMPARE(importer.fontRuns().at(0).length, expected.size());
    checkResult(importer, text);
}

void TestPmOmmlImporter::symbolPairs()
{
    const QVector<PmSymbolPair> pairs =
        parseSymbolPairs(QStringLiteral("/ ,247,x,text,big,65500,none,0,last,8805"));
    QCOMPARE(pairs.size(), 5);
    QCOMPARE(pairs.at(0).keyword, QStringLiteral("/ "));
    QCOMPARE(pairs.at(0).value, QString(QChar(247)));
    QCOMPARE(pairs.at(1).value, QStringLiteral("text"));
    QCOMPARE(pairs.at(2).value, QStringLiteral("65500"));
    QCOMPARE(pairs.at(3).value, QStringLiteral("0"));
    QCOMPARE(pairs.at(4).value, QString(QChar(8805)));
    // Text with no comma gives no pairs. A trailing comma gives a pair with an empty value.
    QCOMPARE(parseSymbolPairs(QStringLiteral("no comma")).size(), 0);
    QCOMPARE(parseSymbolPairs(QStringLiteral("k,")).value(0).value, QString());
}

void TestPmOmmlImporter::symbolTables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("relations") << "\u2265\u2264\u2260\u2248" << ">=<=<>~~";
    // When several keywords map to the same character, the first one listed is used.
    QTest::newRow("first keyword of a shared value") << "\u2245" << "=~";
    QTest::newRow("greek") << "\u03c0\u03a3\u03c9" << "piSIom";
    QTest::newRow("degree") << "\u00b0" << "`";
    QTest::newRow("number sets") << "\u2102\u2124\u211d\u211a\u2115" << "CCZZRRQQNN";
    QTest::newRow("minus-plus") << "\u2213" << "-+";
    QTest::newRow("greater mark") << QString(QChar(PmOmmlMark::greater)) << "> ";
    QTest::newRow("plain text") << "x+1" << "x+1";
    // Keywords already present in the text are left alone, so running the table again changes
    // nothing.
    QTest::newRow("keywords stay") << ">= pi ` RR -+ [| |] > " << ">= pi ` RR -+ [| |] > ";
}

void TestPmOmmlImporter::symbolTables()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(applySymbolTables(text), expected);
}

void TestPmOmmlImporter::mathAlphanumerics_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");

    QTest::newRow("bold a") << "&#119834;" << "a";
    QTest::newRow("sans-serif bold italic z") << "&#120431;" << "z";
    QTest::newRow("sans-serif bold italic Z") << "&#120405;" << "Z";
    QTest::newRow("italic Greek") << "&#120572;&#120570;" << "alOM";
    // Only decimal references with no leading zero and with a closing semicolon are replaced.
    // Anything else stays as written.
    QTest::newRow("leading zero is not a letter") << "&#0119834;" << "&#0119834;";
    QTest::newRow("no semicolon") << "&#119834" << "&#119834";
    QTest::newRow("other reference") << "&#8805;&#119834;x" << "&#8805;ax";
    // A broken reference does not swallow the whole one that follows it.
    QTest::newRow("broken then whole") << "&#&#119834;" << "&#a";
}

void TestPmOmmlImporter::mathAlphanumerics()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QCOMPARE(normaliseMathAlphanumerics(html), expected);
}

void TestPmOmmlImporter::matrix_data()
{
    QTest::addColumn<QString>("math");
    QTest::addColumn<QString>("expected");

    // Missing cells in a ragged matrix are written as empty entries, so column b reads "b," and
    // column c reads " c,".
    QTest::newRow("ragged rows") << matrixRows({{"a", "b", "c"}, {"d"}}) << "a,d b, c,";
    QTest::newRow("empty matrix") << "<m:m><m:mPr></m:mPr></m:m>" << "";
    QTest::newRow("one column") << matrixRows({{"1"}, {"2"}, {"3"}}) << "1,2,3";
}

void TestPmOmmlImporter::matrix()
{
    QFETCH(QString, math);
    QFETCH(QString, expected);

    PmOmmlImporter importer;
    QCOMPARE(importer.importClipboardHtml(clipboard(math)), expected);
    QCOMPARE(importer.result(), PmOmmlImporter::Result::Ok);
}

void TestPmOmmlImporter::importerIsReusable()
{
    // A Partial import followed by a clean one must leave no trace: the result is Ok, one run, and
    // one element in children.
    PmOmmlImporter importer;
    importer.importClipboardHtml(clipboard(run("x") + run("&copy;")));
    QCOMPARE(importer.result(), PmOmmlImporter::Result::Partial);
    QCOMPARE(importer.importClipboardHtml(clipboard(run("y"))), QStringLiteral("y"));
    QCOMPARE(importer.result(), PmOmmlImporter::Result::Ok);
    QCOMPARE(importer.fontRuns().size(), 1);
    QCOMPARE(importer.children.size(), 1);
}

PM_TEST_MAIN(TestPmOmmlImporter)
#include "tst_pmommlimporter.moc"
