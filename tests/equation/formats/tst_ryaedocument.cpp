/*
 * Tests of RyAEDocument, which takes the HTML of the entry bar, splits it into lines of prose and
 * equation runs (underlined by the user, or found by AutoEquate), builds them at screen size or at
 * export size, lays them out and paints them, and writes them out as plain text, Office Math,
 * MathML, LaTeX and LibreOffice Math text. The document reads the view zoom from QSettings, so
 * init clears the settings and each test sets only the values it needs. loadHtml takes the HTML,
 * the options, AutoEquate, a flag that forces a build, and the export-size flag; the
 * build-skipping tests rely on the document keeping its lines when these are unchanged. Layout and
 * painting tests compare pixel extents between lines or against a document built afresh. Consumer
 * tests hand the LaTeX to KaTeX through node and to pdflatex, and the XML to an XML check.
 */
#include "ryaedocument.h"
#include "testmain.h"

#include "consumerharness.h"
#include "nestedtables.h"
#include "pmclipboardwrappers.h"
#include "pmengine.h"
#include "ryaeequationstring.h"
#include "ryaetextstring.h"
#include "xmlcheck.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextStream>
#include <QtTest>

// Entry HTML is made at run time by a QTextEdit, as the entry bar makes it, so the tests follow
// the Qt that runs them. Paintings are checked by relations between lines, not by pixel values.
class TestRyAEDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void autoEquateEquation();
    void wordSizesFollowTheViewZoomAsItStands();
    void autoEquateProseAroundEquation();
    void proseOnly();
    void twoUnderlinedParagraphs();
    void wordHtmlOfTextRun();
    void wordHtmlStyles();
    void typedMarkupStaysText();
    void proseLaTeXIsEscaped();
    void tabsInEveryEquationSpan();
    void latexOfLines_data();
    void latexOfLines();
    void latexLinesInKaTeX();
    void latexLinesInPdfLaTeX();

    void lineBottomsAtAnchorTopLeft();
    void baselineOnlyWhenAsked();
    void anchorsPlaceTheBox_data();
    void anchorsPlaceTheBox();
    void rightAlignedParagraph();
    void alignEqualsWidensDocument();
    void inkFollowsTheAlignment();
    void sizeFollowsTheNewAlignment_data();
    void sizeFollowsTheNewAlignment();
    void lineStartingWithProseIsNotAligned();

    void unchangedBuildIsSkipped();
    void optionsDialogToggleRebuilds();
    void exportBuildUnzooms();
    void wordSizesAreRealAfterEitherBuild();
    void screenBuildAfterUnchangedExportBuild();
    void emptyHtmlClearsDocument();
    void zeroViewZoomGivesUsableExports();

    void badHtml_data();
    void badHtml();
    void noParagraphsGivesZeroBox();
    void manySpans();
    void deepTables_data();
    void deepTables();
    void deepElements_data();
    void deepElements();

    void consumersReadTheCorpus();

    void cleanupTestCase();
};

namespace {

const QString optionsGroup = QStringLiteral("Default Equation Options");

QFont entryFont()
{
    // Entry text at 18 pt; with the default view zoom of 1.5 the export build turns it into 18 /
    // 1.5 = 12 pt, the default options' font size.
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(18);
    return font;
}

// What the entry bar hands over for typed text: paragraphs at "\n", all of it underlined when
// asked (the user's own equation markup).
QString entryHtml(const QString &text, bool underlined = false)
{
    // setPlainText makes one block per "\n", so each line of the text becomes its own paragraph in
    // the HTML.
    QTextEdit edit;
    edit.document()->setDefaultFont(entryFont());
    edit.setPlainText(text);
    if (underlined) {
        QTextCursor cursor(edit.document());
        cursor.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setFontUnderline(true);
        cursor.mergeCharFormat(format);
    }
    return edit.toHtml();
}

// Entry HTML in which the given paragraphs are each made of parts; parts in a list alternate
// prose and underlined equations, starting with the flag.
QString mixedHtml(const QList<QStringList> &paragraphs, bool startUnderlined,
                  Qt::Alignment firstAlignment = Qt::AlignLeft)
{
    // insertBlock carries the current block format into the new block, so each later paragraph
    // resets it; only the first paragraph takes firstAlignment.
    QTextEdit edit;
    edit.document()->setDefaultFont(entryFont());
    QTextCursor cursor(edit.document());
    for (int p = 0; p < paragraphs.size(); ++p) {
        if (p > 0)
            cursor.insertBlock();
        if (p == 0) {
            QTextBlockFormat block;
            block.setAlignment(firstAlignment);
            cursor.setBlockFormat(block);
        } else {
            cursor.setBlockFormat(QTextBlockFormat());
        }
        // The underline flag flips after every part, even an empty one, so an empty first part
        // lets a paragraph start with prose although startUnderlined is true.
        bool underlined = startUnderlined;
        for (const QString &part : paragraphs.at(p)) {
            QTextCharFormat format;
            format.setFontUnderline(underlined);
            cursor.insertText(part, format);
            underlined = !underlined;
        }
    }
    return edit.toHtml();
}

PmOptions defaultOptions(bool alignEquals = false)
{
    // Every other option keeps the value PmOptions(0) gives it; only AlignEquals is set.
    PmOptions options(0);
    options.AlignEquals = alignEquals;
    return options;
}

RyAEEquationString *equationRun(RyAEDocument &document, size_t line, size_t run)
{
    // Returns null when the line or run is out of range, or when the run is not an equation run,
    // so callers check with QVERIFY before using it.
    if (line >= document.lines.size() || run >= document.lines.at(line)->runs.size())
        return nullptr;
    return dynamic_cast<RyAEEquationString *>(document.lines.at(line)->runs.at(run).get());
}

int equationRunCount(const RyAEDocument &document)
{
    // Counts underlined runs over all lines; the tests treat underlined runs as the equation runs.
    int count = 0;
    for (const auto &line : document.lines) {
        for (const auto &run : line->runs)
            count += run->underlined() ? 1 : 0;
    }
    return count;
}

QImage paintedDocument(RyAEDocument &document, int anchor, bool drawBaseline,
                       QPoint at = QPoint(10, 10), QSize size = QSize(600, 300))
{
    // White background, so the ink tests below can treat any pixel darker than mid grey as drawn
    // text.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // As the graphic's paint event paints.
    painter.setRenderHint(QPainter::Antialiasing);
    // Painting also lays the document out and fills lineBottoms, so some tests paint only to get
    // that layout.
    document.paint(&painter, at.x(), at.y(), anchor, 0, drawBaseline);
    return image;
}

// Column just right of the rightmost ink in rows [top, bottom), -1 without ink.
int inkRight(const QImage &image, int top, int bottom)
{
    // Each row is scanned from the right edge only down to the best column so far, so later rows
    // look only for ink further right. The result is exclusive: ink at column 99 gives 100.
    int right = -1;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
        for (int x = image.width() - 1; x > right; --x) {
            if (qGray(image.pixel(x, y)) < 128) {
                right = x;
                break;
            }
        }
    }
    return right < 0 ? -1 : right + 1;
}

QRect inkBox(const QImage &image)
{
    // The union of one-pixel rectangles gives the bounding box of all dark pixels; with no ink it
    // stays a null QRect, which isEmpty reports.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool hasPixelOfColour(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // QColor::rgb() returns an opaque value, so only a pixel painted exactly in the colour
            // matches, not a blended edge pixel.
            if (image.pixelColor(x, y).rgb() == color.rgb())
                return true;
        }
    }
    return false;
}

// KaTeX, as the consumer check of the LaTeX writers runs it: every text must render.
QString katexProblems(const QStringList &texts)
{
    // Returns an empty string when every text renders; otherwise a message. A missing node or a
    // timeout after 60 s is a failure message, not a skip.
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        return QStringLiteral("node is not installed");
    QTemporaryFile input;
    if (!input.open())
        return QStringLiteral("cannot write the KaTeX input");
    QJsonObject object;
    // The script receives one JSON file listing the texts to render and the texts it must refuse.
    object.insert(QStringLiteral("render"), QJsonArray::fromStringList(texts));
    // A broken set-up must not pass.
    object.insert(QStringLiteral("reject"), QJsonArray({QStringLiteral("\\frac{")}));
    input.write(QJsonDocument(object).toJson());
    input.flush();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(node, {QStringLiteral(PM_TEST_DATA "/../../tools/consumers/katex-check.js"),
                         input.fileName()});
    if (!process.waitForFinished(60000))
        return QStringLiteral("KaTeX did not finish");
    // The script's exit code is the only verdict; the merged output becomes the failure message.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromUtf8(process.readAll());
    return QString();
}

// The MathML document in the bytes the clipboard receives (it declares UTF-16).
QString mathMLProblems(const QString &mathml)
{
    // Checked as the encoded bytes rather than the QString, so the XML check sees the encoding the
    // document declares.
    const QByteArray bytes =
        QTextCodec::codecForName("UTF-16")->fromUnicode(mathMLDocument(mathml));
    return xmlcheck::problems(bytes, {xmlcheck::mathMLNamespace});
}

QStringList corpusLines(const QString &name)
{
    // A missing file gives an empty list without an error; callers catch that with their
    // minimum-size checks.
    QFile file(QStringLiteral(PM_TEST_DATA "/formats/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QStringList lines;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return lines;
}

// Documents of several lines and the LaTeX between "\\begin{equation}" and "\\end{equation}"
// (Moodle's between "$$ " and " $$"). Every paragraph starts underlined: parts alternate
// equation and prose, and an empty first part makes a line of prose.
struct LaTeXCase
{
    // Names the case; it becomes the data-row name and the label of its KaTeX and pdflatex texts.
    const char *name;
    // One list of parts per paragraph; the first part of each paragraph is underlined.
    QList<QStringList> paragraphs;
    bool alignEquals;
    // The expected text between the equation wrappers, byte for byte.
    QString body;
    // The number of document lines expected, which is also the number of lines the consumers must
    // show.
    int lines;
};

QVector<LaTeXCase> latexCases()
{
    // With AlignEquals, each line with a relation gets "&" before it; a continuation line such as
    // "=5" starts with "&". Without it, or with fewer than two lines to line up, "gathered"
    // centres the lines.
    return {
        // One line is written as it always was, byte for byte.
        {"one line", {{"x=1"}}, false, "{x}=1", 1},
        {"one line, aligning", {{"x=1"}}, true, "{x}=1", 1},
        {"two lines", {{"x=1"}, {"y=2"}}, false,
         "\\begin{gathered}{x}=1 \\\\ {y}=2\\end{gathered}", 2},
        {"two lines aligned", {{"x=1"}, {"y=2"}}, true,
         "\\begin{aligned}{x}&=1 \\\\ {y}&=2\\end{aligned}", 2},
        {"three lines aligned, the last under the relation", {{"x=1"}, {"y+2=3"}, {"=5"}}, true,
         "\\begin{aligned}{x}&=1 \\\\ {y}+2&=3 \\\\ &=5\\end{aligned}", 3},
        {"relations other than equals", {{"a<b"}, {"b>=c"}}, true,
         "\\begin{aligned}{a}&<{b} \\\\ {b}&\\geq{c}\\end{aligned}", 2},
        {"functions, centred", {{"sin x=1"}, {"cos y=0"}}, false,
         "\\begin{gathered}{\\operatorname{sin}~{{x}}}=1 \\\\ {\\operatorname{cos}~{{y}}}=0"
         "\\end{gathered}",
         2},
        // Only the lines that start with an equation line up; prose stays in its place.
        {"prose line among aligned lines", {{"x=1"}, {"y=2"}, {"", "all done"}}, true,
         "\\begin{aligned}{x}&=1 \\\\ {y}&=2 \\\\ \\text{all done}\\end{aligned}", 3},
        {"only one line to line up is centred", {{"x=1"}, {"y"}}, true,
         "\\begin{gathered}{x}=1 \\\\ {y}\\end{gathered}", 2},
        {"prose before an equation", {{"", "so ", "x=1"}, {"y=2"}}, true,
         "\\begin{gathered}\\text{so }{x}=1 \\\\ {y}=2\\end{gathered}", 2},
    };
}

void latexDocument(RyAEDocument &document, const LaTeXCase &row)
{
    const PmOptions options = defaultOptions(row.alignEquals);
    // AutoEquate is off, so only the underlined parts become equations, and the build is at screen
    // size.
    document.loadHtml(mixedHtml(row.paragraphs, true), &options, false, false, false);
}

QString moodleOf(QString body)
{
    // "\operatorname" is replaced by "\mathrm" before wrapping: "{\operatorname{sin}~{{x}}}"
    // becomes "{\mathrm{sin}~{{x}}}" between "$$ " and " $$".
    body.replace(QLatin1String("\\operatorname"), QLatin1String("\\mathrm"));
    return QLatin1String("$$ ") + body + QLatin1String(" $$");
}

// The Copy As LaTeX and Copy As Moodle LaTeX texts of every case, for the programs that read them.
QVector<consumerharness::LaTeXLines> latexLineTexts()
{
    QVector<consumerharness::LaTeXLines> texts;
    // Two texts per case, the equation-wrapped and the $$-wrapped copy, each with the line count
    // the consumers must find.
    for (const LaTeXCase &row : latexCases()) {
        RyAEDocument document;
        latexDocument(document, row);
        texts.append({document.toLaTeXEquation(), row.lines, QLatin1String(row.name)});
        texts.append({document.toMoodleLaTeX(), row.lines,
                      QLatin1String(row.name) + QLatin1String(" (Moodle)")});
    }
    return texts;
}

QString stripped(QString text, const QString &open, const QString &close)
{
    // A text without the expected wrappers is not cut; it is passed on inside an extra command, so
    // the consumer check reports it instead of reading a wrongly trimmed body.
    if (!text.startsWith(open) || !text.endsWith(close))
        return QStringLiteral("\\unwrapped{") + text + QLatin1Char('}');
    return text.mid(open.size(), text.size() - open.size() - close.size());
}

// Marks the document's first line and returns it. A build that runs moves a kept line into a
// new one or builds the line anew; a line built anew may take the place in memory of the one it
// replaces, so only the address and the mark together tell that no build ran.
constexpr int keptLineMark = 0x4000;

const RyAELine *markFirstLine(RyAEDocument &document)
{
    // Uses the line's alignment field as the mark; a line that is built again has its alignment
    // set again and loses the mark. The document must have at least one line.
    document.lines.front()->alignment = keptLineMark;
    return document.lines.front().get();
}

bool sameFirstLine(const RyAEDocument &document, const RyAELine *marked)
{
    // Both the address and the mark must match: a new line at the same address fails on the mark.
    return document.lines.front().get() == marked
        && document.lines.front()->alignment == keptLineMark;
}

} // namespace

void TestRyAEDocument::initTestCase()
{
    // Fixes where a default-constructed QSettings reads and writes, both for the tests and for the
    // document's view-zoom lookup.
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
}

void TestRyAEDocument::init()
{
    // Clears every stored value, such as the view zoom set by other tests, and syncs so the
    // document's own QSettings sees the empty store.
    QSettings settings;
    settings.clear();
    settings.sync();
}

void TestRyAEDocument::autoEquateEquation()
{
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    // AutoEquate is on: the typed text carries no underline, so the classifier has to find the
    // equation.
    QVERIFY(document.loadHtml(entryHtml(QStringLiteral("x = 2")), &options, true, false, false));
    QCOMPARE(document.plainText, QStringLiteral("x = 2"));
    QCOMPARE(document.lines.size(), size_t(1));
    QCOMPARE(document.lines.front()->runs.size(), size_t(1));
    RyAEEquationString *equation = equationRun(document, 0, 0);
    QVERIFY(equation);
    QCOMPARE(equation->text, QStringLiteral("x = 2"));

    // The whole Office Math text is the equation run's text inside one math paragraph, followed by
    // the empty marker element.
    const QString omml = document.toOmml();
    const QString equationOmml = equation->wordHtmlText(document.viewZoom);
    QVERIFY(equationOmml.contains(QLatin1String("<m:r>")));
    QCOMPARE(omml, QLatin1String("<m:oMathPara><m:oMath>") + equationOmml
                       + QLatin1String("</m:oMath></m:oMathPara><tamrin></tamrin>"));
    // The paste command's check for its own content still finds the marker.
    QVERIFY(omml.contains(QLatin1String("<tamrin>")));
    // The clipboard HTML built around it must parse as XML in the HTML and Office Math namespaces.
    QCOMPARE(xmlcheck::problems(officeClipboardHtml(omml).toUtf8(),
                                {xmlcheck::htmlNamespace, xmlcheck::ommlNamespace}),
             QString());
}

// Word's sizes are the runs' divided by the view zoom as the settings hold it at the copy, also
// when the text was not built again after the zoom changed.
void TestRyAEDocument::wordSizesFollowTheViewZoomAsItStands()
{
    QSettings settings;
    settings.setValue(QStringLiteral("BaseDoc/viewZoom"), 1.5);
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    const QString html = entryHtml(QStringLiteral("x = 2"));
    QVERIFY(document.loadHtml(html, &options, true, false, false));
    // The second load has the same HTML and options, so the runs may be kept from the first build
    // at zoom 1.5; the Office Math export still has to use the zoom now stored, 2.0.
    settings.setValue(QStringLiteral("BaseDoc/viewZoom"), 2.0);
    QVERIFY(document.loadHtml(html, &options, true, false, false));
    RyAEEquationString *equation = equationRun(document, 0, 0);
    QVERIFY(equation);
    QVERIFY(equation->wordHtmlText(2.0) != equation->wordHtmlText(1.5));
    QCOMPARE(document.toOmml(), QLatin1String("<m:oMathPara><m:oMath>")
                                    + equation->wordHtmlText(2.0)
                                    + QLatin1String("</m:oMath></m:oMathPara><tamrin></tamrin>"));
}

void TestRyAEDocument::autoEquateProseAroundEquation()
{
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    // AutoEquate splits one typed paragraph into prose, equation and prose runs.
    document.loadHtml(entryHtml(QStringLiteral("the area is x = 2 here")), &options, true, false,
                      false);
    QCOMPARE(document.lines.size(), size_t(1));
    const auto &runs = document.lines.front()->runs;
    QCOMPARE(runs.size(), size_t(3));
    QVERIFY(!runs.at(0)->underlined());
    QVERIFY(runs.at(1)->underlined());
    QVERIFY(!runs.at(2)->underlined());
    QCOMPARE(runs.at(0)->plainText(), QStringLiteral("the area is "));
    // The equation run keeps the space after "2", as the classifier's ranges take the position
    // after each word.
    QCOMPARE(runs.at(1)->plainText(), QStringLiteral("x = 2 "));
    QCOMPARE(document.toPlainText(), QStringLiteral("the area is x = 2 here"));
}

void TestRyAEDocument::proseOnly()
{
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    document.loadHtml(entryHtml(QStringLiteral("plain words")), &options, false, false, false);
    QCOMPARE(equationRunCount(document), 0);
    QCOMPARE(document.toPlainText(), QStringLiteral("plain words"));
    // Prose alone gives no LibreOffice Math text, while LaTeX, MathML and Office Math wrap it as
    // text.
    QCOMPARE(document.toLibreMath(), QString());
    QVERIFY(document.toLaTeXEquation().contains(QLatin1String("\\text{plain words}")));
    QVERIFY(document.toMathML().contains(QLatin1String("<mml:mtext>plain words</mml:mtext>")));
    QVERIFY(document.toOmml().contains(QLatin1String("<m:t>plain words</m:t>")));
    QCOMPARE(mathMLProblems(document.toMathML()), QString());
}

void TestRyAEDocument::twoUnderlinedParagraphs()
{
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    // The "\n" makes two paragraphs, and both are underlined, so each line holds one equation run.
    document.loadHtml(entryHtml(QStringLiteral("sin x = 1\ny+2=3"), true), &options, false, false,
                      false);
    QCOMPARE(document.lines.size(), size_t(2));
    RyAEEquationString *first = equationRun(document, 0, 0);
    RyAEEquationString *second = equationRun(document, 1, 0);
    QVERIFY(first && second);
    const QString l1 = first->latexText();
    const QString l2 = second->latexText();

    const QString mathml = document.toMathML();
    // Exactly one MathML line break, between the two lines and not after the last.
    QCOMPARE(mathml.count(QLatin1String("<mml:mspace linebreak=\"newline\"/>")), 1);
    QCOMPARE(mathml, first->mathMLText() + QLatin1String("<mml:mspace linebreak=\"newline\"/>")
                         + second->mathMLText());
    QCOMPARE(mathMLProblems(mathml), QString());

    // The lines stay apart in a block of their own; without AlignEquals they are centred.
    const QString block = QLatin1String("\\begin{gathered}") + l1 + QLatin1String(" \\\\ ") + l2
        + QLatin1String("\\end{gathered}");
    const QString latex = document.toLaTeXEquation();
    QCOMPARE(latex, QLatin1String("\\begin{equation}") + block + QLatin1String("\\end{equation}"));
    const QString moodle = document.toMoodleLaTeX();
    QCOMPARE(moodle, moodleOf(block));
    QVERIFY(!moodle.contains(QLatin1String("\\operatorname")));

    // The LibreOffice Math text joins the lines with " newline ".
    QCOMPARE(document.toLibreMath(),
             first->libreMathText() + QLatin1String(" newline ") + second->libreMathText());
    QCOMPARE(xmlcheck::problems(officeClipboardHtml(document.toOmml()).toUtf8(),
                                {xmlcheck::htmlNamespace, xmlcheck::ommlNamespace}),
             QString());
    // Office Math marks the end of the first line with one break run just before its math element
    // closes.
    QCOMPARE(document.toOmml().count(QLatin1String("<m:r><br/></m:r></m:oMath>")), 1);

    // KaTeX receives the bodies without the equation and $$ wrappers, so both copies are checked
    // as formulas.
    QCOMPARE(katexProblems({stripped(latex, QStringLiteral("\\begin{equation}"),
                                     QStringLiteral("\\end{equation}")),
                            stripped(moodle, QStringLiteral("$$ "), QStringLiteral(" $$"))}),
             QString());
}

void TestRyAEDocument::wordHtmlOfTextRun()
{
    RyAETextString run;
    RyAEStyle base;
    base.font = QFont(QStringLiteral("Times New Roman"));
    base.font.setPointSizeF(12);
    base.color = Qt::black;
    // Text given to set is HTML: the second of two spaces is written as &#160; so Office keeps
    // both. The size is 12 pt / 1.5 = 8 pt.
    run.set(QStringLiteral("a  b"), base, nullptr);
    QCOMPARE(run.wordHtmlText(1.5),
             QStringLiteral("<span style='font-size:8pt;line-height:107%;font-family:\"Times New "
                            "Roman\";'><m:r><m:t>a &#160;b</m:t></m:r></span>"));
}

void TestRyAEDocument::wordHtmlStyles()
{
    RyAETextString run;
    RyAEStyle base;
    // The quote, apostrophe and semicolon are dropped from the family name in the style attribute,
    // where they would end the value early.
    base.font = QFont(QStringLiteral("Odd\"Fa'mily;"));
    base.font.setPointSizeF(15);
    base.font.setBold(true);
    base.font.setItalic(true);
    base.color = Qt::red;
    // set decodes the entities, so the run's text holds "<" and "&", and every export escapes them
    // again.
    run.set(QStringLiteral("a&lt;b &amp; c "), base, nullptr);
    QCOMPARE(run.text, QStringLiteral("a<b & c "));
    // 15 pt / 1.5 = 10 pt; bold and italic wrap the span outside it, and the colour is written as
    // a hex value.
    QCOMPARE(run.wordHtmlText(1.5),
             QStringLiteral("<b><i><span style='font-size:10pt;line-height:107%;"
                            "font-family:\"OddFamily\";color:#ff0000;'><m:r><m:t>a&lt;b &amp; c "
                            "</m:t></m:r></span></i></b>"));
    // In MathML the trailing space becomes U+00A0.
    QCOMPARE(run.mathMLText(), QStringLiteral("<mml:mtext>a&lt;b &amp; c\u00a0</mml:mtext>"));
}

void TestRyAEDocument::typedMarkupStaysText()
{
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    // The entry bar escapes what was typed, so a typed "&lt;" stays those four characters and is
    // not decoded as markup.
    document.loadHtml(entryHtml(QStringLiteral("a &lt; b")), &options, false, false, false);
    QCOMPARE(document.toPlainText(), QStringLiteral("a &lt; b"));

    // Typed tags inside an underlined equation stay text in the equation run and do not close the
    // HTML span.
    document.loadHtml(entryHtml(QStringLiteral("x</span>y"), true), &options, false, false, false);
    QCOMPARE(equationRunCount(document), 1);
    QCOMPARE(equationRun(document, 0, 0)->text, QStringLiteral("x</span>y"));
    QCOMPARE(document.toPlainText(), QStringLiteral("x</span>y"));
}

void TestRyAEDocument::proseLaTeXIsEscaped()
{
    // Every character LaTeX treats specially appears once in the prose.
    const QString prose = QStringLiteral("50% & {x} $$ \\y ^ ~ _ #");
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    document.loadHtml(mixedHtml({{prose, QStringLiteral("x=1")}}, false), &options, false, false,
                      false);
    QCOMPARE(document.toPlainText(), prose + QStringLiteral("x=1"));
    const QString latex = document.toLaTeXEquation();
    // Each special character is escaped or replaced inside \text, which has to hold in KaTeX's
    // reading as well as here.
    QVERIFY(latex.startsWith(QLatin1String(
        "\\begin{equation}\\text{50\\% \\& \\{x\\} \\$\\$ \\textbackslash{}y \\textasciicircum{} "
        "\\textasciitilde{} \\_ \\#}")));
    const QString moodle = document.toMoodleLaTeX();
    // Only the two wrappers contain "$$"; the typed "$$" is written as "\$\$".
    QCOMPARE(moodle.count(QLatin1String("$$")), 2);
    QCOMPARE(katexProblems({stripped(latex, QStringLiteral("\\begin{equation}"),
                                     QStringLiteral("\\end{equation}")),
                            stripped(moodle, QStringLiteral("$$ "), QStringLiteral(" $$"))}),
             QString());
}

void TestRyAEDocument::tabsInEveryEquationSpan()
{
    QTextEdit edit;
    // Positions: a 0, tab 1, b 2, tab 3, c 4; all of it is underlined.
    edit.setPlainText(QStringLiteral("a\tb\tc"));
    QTextCursor cursor(edit.document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    cursor.mergeCharFormat(underline);
    // A second span inside the equation: the last letter in red.
    cursor.setPosition(4);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    cursor.mergeCharFormat(red);

    RyAEDocument document;
    const PmOptions options = defaultOptions();
    document.loadHtml(edit.toHtml(), &options, false, false, false);
    RyAEEquationString *equation = equationRun(document, 0, 0);
    QVERIFY(equation);
    QCOMPARE(equation->spanTexts.size(), 2);
    // Each tab becomes U+00BB in the equation text, so the text keeps its length and span
    // positions stay valid.
    QCOMPARE(equation->text, QStringLiteral("a\u00bbb\u00bbc"));
    QCOMPARE(equation->spanRuns.size(), 2);
    // The red span starts at 4 with length 1, the same position as in the entry text.
    QCOMPARE(equation->spanRuns.at(1).start, 4);
    QCOMPARE(equation->spanRuns.at(1).length, 1);
    QCOMPARE(equation->spanRuns.at(1).color, QColor(Qt::red));
}

void TestRyAEDocument::latexOfLines_data()
{
    // Rows hold an index into latexCases, since a LaTeXCase cannot go into a data column.
    QTest::addColumn<int>("row");
    const QVector<LaTeXCase> cases = latexCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void TestRyAEDocument::latexOfLines()
{
    QFETCH(int, row);
    const LaTeXCase entry = latexCases().at(row);
    RyAEDocument document;
    latexDocument(document, entry);
    // One document line per paragraph, as the case states.
    QCOMPARE(int(document.lines.size()), entry.lines);
    QCOMPARE(document.toLaTeXEquation(),
             QLatin1String("\\begin{equation}") + entry.body + QLatin1String("\\end{equation}"));
    QCOMPARE(document.toMoodleLaTeX(), moodleOf(entry.body));

    // The same after the screen painted the aligned lines with their spacers in.
    paintedDocument(document, 33, false);
    QCOMPARE(document.toLaTeXEquation(),
             QLatin1String("\\begin{equation}") + entry.body + QLatin1String("\\end{equation}"));
}

// KaTeX, reading line breaks as LaTeX does, shows the lines of every copy apart.
void TestRyAEDocument::latexLinesInKaTeX()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Renders every copy and checks that its lines come out apart; the whole run may take up to 60
    // s.
    consumerharness::checkKaTeXLines(latexLineTexts(), folder, 60000);
}

// pdflatex compiles every copy in one document and shows its lines apart.
void TestRyAEDocument::latexLinesInPdfLaTeX()
{
    // pdflatex is optional and its absence skips the test, whereas a missing KaTeX set-up fails.
    if (QStandardPaths::findExecutable(QStringLiteral("pdflatex")).isEmpty())
        QSKIP("pdflatex is not installed (tools/setup.sh installs texlive-latex-base)");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    consumerharness::checkPdfLaTeXLines(latexLineTexts(), folder);
}

void TestRyAEDocument::lineBottomsAtAnchorTopLeft()
{
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    // The first paragraph ends with an underlined fraction; the second is prose only.
    document.loadHtml(mixedHtml({{QStringLiteral("prose "), QStringLiteral("x^2/(y+1)")},
                                 {QStringLiteral("short")}},
                                false),
                      &options, false, false, false);
    QCOMPARE(document.lines.size(), size_t(2));
    paintedDocument(document, 33, false);
    const int h1 = document.lines.at(0)->height;
    const int h2 = document.lines.at(1)->height;
    QVERIFY(h1 > 0 && h2 > 0);
    QVERIFY2(h1 > h2, "the fraction makes the first line taller");
    // lineBottoms starts at 0 and adds each line's height in turn, so it has one entry more than
    // there are lines.
    QCOMPARE(document.lineBottoms, QVector<int>({0, h1, h1 + h2}));
}

void TestRyAEDocument::baselineOnlyWhenAsked()
{
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    document.loadHtml(entryHtml(QStringLiteral("a = b")), &options, true, false, false);
    // The baseline colour appears only when drawBaseline is true.
    QVERIFY(!hasPixelOfColour(paintedDocument(document, 33, false), RyAEDocument::baselineColor()));
    QVERIFY(hasPixelOfColour(paintedDocument(document, 33, true), RyAEDocument::baselineColor()));
}

void TestRyAEDocument::anchorsPlaceTheBox_data()
{
    QTest::addColumn<int>("anchor");
    // 0: ink starts at the point and extends right and down; 1: ink ends before the point, to its
    // left and above; 2: ink straddles the point both ways.
    QTest::addColumn<int>("side"); // which edge of the ink lies near the anchor point

    QTest::newRow("left top") << 33 << 0;
    QTest::newRow("right bottom") << (0x40 | 0x02) << 1;
    QTest::newRow("centre") << 0 << 2;
}

void TestRyAEDocument::anchorsPlaceTheBox()
{
    QFETCH(int, anchor);
    QFETCH(int, side);
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    document.loadHtml(entryHtml(QStringLiteral("wide text here")), &options, false, false, false);
    const QPoint at(300, 150);
    const QRect ink = inkBox(paintedDocument(document, anchor, false, at));
    QVERIFY(!ink.isEmpty());
    // The ink may lie up to 4 pixels from the point, as glyphs do not start exactly at their
    // drawing position.
    const int slack = 4;
    switch (side) {
    case 0:
        QVERIFY(ink.left() >= at.x() && ink.left() < at.x() + slack);
        QVERIFY(ink.top() >= at.y());
        break;
    case 1:
        QVERIFY(ink.right() < at.x() && ink.right() > at.x() - slack);
        QVERIFY(ink.bottom() < at.y());
        break;
    default:
        QVERIFY(ink.left() < at.x() && ink.right() > at.x());
        QVERIFY(ink.top() < at.y() && ink.bottom() > at.y());
    }
}

void TestRyAEDocument::rightAlignedParagraph()
{
    // The first line is short, so its right edge shows whether it is right-aligned against the
    // wider second line.
    const QList<QStringList> paragraphs = {{QStringLiteral("short")},
                                           {QStringLiteral("a much longer line of prose")}};
    const PmOptions options = defaultOptions();
    for (const bool right : {true, false}) {
        RyAEDocument document;
        document.loadHtml(mixedHtml(paragraphs, false, right ? Qt::AlignRight : Qt::AlignLeft),
                          &options, false, false, false);
        // The paragraph's alignment from the HTML becomes the line's alignment.
        QCOMPARE(document.lines.at(0)->alignment,
                 right ? int(RyAELine::AlignRight) : int(RyAELine::AlignLeft));
        const QImage image = paintedDocument(document, 33, false);
        const int top = 10;
        // Rows [10, 10 + lineBottoms[1]) hold the first line, as the document was painted at y =
        // 10.
        const int firstRight = inkRight(image, top, top + document.lineBottoms.at(1));
        const int widestRight = inkRight(image, top + document.lineBottoms.at(1),
                                         top + document.lineBottoms.at(2));
        QVERIFY(firstRight > 0 && widestRight > 0);
        // Right-aligned, both lines end within 3 pixels of each other; left-aligned, the short
        // line ends at least 20 pixels before the long one.
        if (right)
            QVERIFY2(qAbs(firstRight - widestRight) <= 3, qPrintable(QStringLiteral("%1 %2")
                                                                    .arg(firstRight)
                                                                    .arg(widestRight)));
        else
            QVERIFY(firstRight < widestRight - 20);
    }
}

void TestRyAEDocument::alignEqualsWidensDocument()
{
    // The left sides "x" and "y+2+z" differ in width, so lining up the equals signs has to push
    // the first line right.
    const QString html = entryHtml(QStringLiteral("x=1\ny+2+z=3"), true);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);

    RyAEDocument plain;
    const PmOptions off = defaultOptions(false);
    plain.loadHtml(html, &off, false, false, false);
    const int plainWidth = plain.documentSize(&painter).width;

    RyAEDocument aligned;
    const PmOptions on = defaultOptions(true);
    aligned.loadHtml(html, &on, false, false, false);
    // Both lines start with an equation, so both join the alignment.
    QCOMPARE(aligned.alignment.engines.size(), 2);
    const PmMetrics size = aligned.documentSize(&painter);
    QVERIFY(aligned.alignment.extraWidth > 0);
    // The width grows by the extra front space, and the height stays the same because the lines do
    // not move up or down.
    QVERIFY(size.width > plainWidth);
    QCOMPARE(size.height, plain.documentSize(&painter).height);
}

// Where the lines' ink reaches past the document's box, measured for lines kept from an earlier
// build whose alignment then moved, is where it reaches in a document built afresh.
void TestRyAEDocument::inkFollowsTheAlignment()
{
    const auto html = [](const QString &second) {
        // At 150 pt the descender of the y reaches far enough past the box to be measured.
        const QString line = QStringLiteral("<p><span style=\" font-size:150pt; "
                                            "text-decoration: underline;\">%1</span></p>");
        return line.arg(QStringLiteral("y=1")) + line.arg(second);
    };
    const PmOptions on = defaultOptions(true);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    const auto settled = [&](RyAEDocument &document, const QString &second) {
        document.loadHtml(html(second), &on, false, false, false);
        // One layout after the change already stands still.
        return document.inkBeyond(&painter, document.documentSize(&painter));
    };

    RyAEDocument kept;
    // The y's tail reaches left of the box until a wider left side moves it right.
    const QMarginsF before = settled(kept, QStringLiteral("a=2"));
    QVERIFY2(before.left() > 0, qPrintable(QString::number(before.left())));
    // The same kept document goes through a wider, a narrower and a descender-heavy second line in
    // turn, and each result must equal a document built just for that text.
    for (const QString &second : {QStringLiteral("a+b+c=2"), QStringLiteral("a=2"),
                                  QStringLiteral("jjj=2")}) {
        const QMarginsF moved = settled(kept, second);
        RyAEDocument fresh;
        const QMarginsF built = settled(fresh, second);
        QCOMPARE(moved, built);
    }
    // With the wide left side "a+b+c" the y moves right far enough that nothing reaches past the
    // left of the box.
    QCOMPARE(settled(kept, QStringLiteral("a+b+c=2")).left(), 0.0);
}

void TestRyAEDocument::sizeFollowsTheNewAlignment_data()
{
    QTest::addColumn<QString>("before");
    // Whether the first text is built at export size before the change is loaded at screen size.
    QTest::addColumn<bool>("exportBefore");
    QTest::addColumn<QString>("after");
    // The second line's equals sign moves the first line right by the width in front of it.
    QTest::newRow("equals sign typed")
        << QStringLiteral("a=bcdefghijkmn\npqrstuvwpqrstuvwpqr") << false
        << QStringLiteral("a=bcdefghijkmn\npqrstuvwpqrstuvwpqr=");
    QTest::newRow("equals sign erased")
        << QStringLiteral("a=bcdefghijkmn\npqrstuvwpqrstuvwpqr=") << false
        << QStringLiteral("a=bcdefghijkmn\npqrstuvwpqrstuvwpqr");
    QTest::newRow("the longest front grows")
        << QStringLiteral("y=2x+1\nabc=y/2\nz=1") << false
        << QStringLiteral("y=2x+1\nabcdef=y/2\nz=1");
    // A new line as wide in front as a kept one needs no front spacer at all.
    QTest::newRow("a line like the first")
        << QStringLiteral("abc=1\nab") << false << QStringLiteral("abc=1\nabd=2");
    // The first text ends with an empty second paragraph; the change fills it with a line that
    // starts with "=".
    QTest::newRow("a continuation line")
        << QStringLiteral("x=(a+b)^2\n") << false << QStringLiteral("x=(a+b)^2\n=a^2+2ab+b^2");
    // A picture's build at real size leaves no line the screen can keep.
    QTest::newRow("after a picture's build")
        << QStringLiteral("y=(a+b)/(c+d)+e\nx+y+z+w=sr(a+b)/2+1") << true
        << QStringLiteral("y=(a+b)/(c+d)+e\nx+y+z+w=sr(a+b)/2+1");
}

// After a change to the text, the first measuring gives the size and the places of the lines
// that a document built afresh for the new text settles at, spacers and all: what a key changes
// in the view is worked out from them.
void TestRyAEDocument::sizeFollowsTheNewAlignment()
{
    QFETCH(QString, before);
    QFETCH(bool, exportBefore);
    QFETCH(QString, after);
    const PmOptions on = defaultOptions(true);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    const auto settled = [&](RyAEDocument &document, const QString &text, bool exportSize) {
        document.loadHtml(entryHtml(text, true), &on, false, false, exportSize);
        // Three measurings let the document settle, so its lines are the ones the next load may
        // keep.
        for (int i = 0; i < 3; ++i)
            document.documentSize(&painter);
    };

    RyAEDocument typed;
    settled(typed, before, exportBefore);
    // The changed text is loaded over the settled document and measured only once.
    typed.loadHtml(entryHtml(after, true), &on, false, false, false);
    const PmMetrics size = typed.documentSize(&painter);
    const RyAEDocument::Places places = typed.places(size);

    RyAEDocument fresh;
    settled(fresh, after, false);
    const PmMetrics freshSize = fresh.documentSize(&painter);
    QCOMPARE(size.width, freshSize.width);
    QCOMPARE(size.height, freshSize.height);
    QCOMPARE(size.descent, freshSize.descent);
    // Size, descent and line places after that one measuring must equal those of the settled fresh
    // document.
    QVERIFY(places.lines == fresh.places(freshSize).lines);
    // And measuring again changes nothing.
    const PmMetrics again = typed.documentSize(&painter);
    QCOMPARE(again.width, size.width);
    QVERIFY(typed.places(again).lines == places.lines);
}

void TestRyAEDocument::lineStartingWithProseIsNotAligned()
{
    // The second paragraph starts with prose.
    QTextEdit edit;
    edit.document()->setDefaultFont(entryFont());
    QTextCursor cursor(edit.document());
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    cursor.insertText(QStringLiteral("x=1"), underline);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("so "), QTextCharFormat());
    cursor.insertText(QStringLiteral("y+2+z=3"), underline);

    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    RyAEDocument plain;
    const PmOptions off = defaultOptions(false);
    plain.loadHtml(edit.toHtml(), &off, false, false, false);
    RyAEDocument aligned;
    const PmOptions on = defaultOptions(true);
    aligned.loadHtml(edit.toHtml(), &on, false, false, false);

    // Only the first line takes part in the alignment, so the document is no wider than without
    // AlignEquals.
    QCOMPARE(aligned.alignment.engines.size(), 1);
    RyAEEquationString *second = equationRun(aligned, 1, 1);
    QVERIFY(second);
    QVERIFY(!second->engine.alignFlag);
    QVERIFY(equationRun(aligned, 0, 0)->engine.alignFlag);
    QCOMPARE(aligned.documentSize(&painter).width, plain.documentSize(&painter).width);
}

void TestRyAEDocument::unchangedBuildIsSkipped()
{
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    const QString html = entryHtml(QStringLiteral("x = 2"));
    // Trace: the first load builds; the same load again keeps the marked line; the forcing flag
    // builds anew; turning AutoEquate off builds anew.
    document.loadHtml(html, &options, true, false, false);
    const RyAELine *line = markFirstLine(document);
    document.loadHtml(html, &options, true, false, false);
    QVERIFY(sameFirstLine(document, line));
    document.loadHtml(html, &options, true, true, false);
    QVERIFY(!sameFirstLine(document, line));
    line = markFirstLine(document);
    document.loadHtml(html, &options, false, false, false);
    QVERIFY(!sameFirstLine(document, line));
}

void TestRyAEDocument::optionsDialogToggleRebuilds()
{
    RyAEDocument document;
    PmOptions options = defaultOptions();
    const QString html = entryHtml(QStringLiteral("x = 2"));
    document.loadHtml(html, &options, true, false, false);
    // Two confirmations of the options dialog: the toggle is back where it was, but every
    // change in between must have shown.
    for (int ok = 0; ok < 2; ++ok) {
        const RyAELine *line = markFirstLine(document);
        options.layoutToggle = !options.layoutToggle;
        document.loadHtml(html, &options, true, false, false);
        QVERIFY(!sameFirstLine(document, line));
        QCOMPARE(document.options.layoutToggle, options.layoutToggle);
    }
}

void TestRyAEDocument::exportBuildUnzooms()
{
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    QCOMPARE(options.Font.pointSizeF(), 12.0);
    // The entry HTML holds its size as 18 pt.
    const QString html = entryHtml(QStringLiteral("x=1"), true);
    QVERIFY(html.contains(QLatin1String("font-size:18pt")));

    // The export build divides the sizes in the stored HTML by the view zoom: 18 / 1.5 = 12 pt,
    // for the runs, the equation engines and the base font alike.
    document.loadHtml(html, &options, false, false, true);
    QVERIFY(document.html.contains(QLatin1String("font-size:12pt")));
    QVERIFY(!document.html.contains(QLatin1String("font-size:18pt")));
    QCOMPARE(document.runOptions.Font.pointSizeF(), 12.0);
    QCOMPARE(equationRun(document, 0, 0)->engineOptions.Font.pointSizeF(), 12.0);
    QCOMPARE(document.baseFont.pointSizeF(), 12.0);

    // A screen build from the same HTML goes back to 18 pt.
    document.loadHtml(html, &options, false, false, false);
    QVERIFY(document.html.contains(QLatin1String("font-size:18pt")));
    QCOMPARE(document.runOptions.Font.pointSizeF(), 18.0);
    QCOMPARE(equationRun(document, 0, 0)->engineOptions.Font.pointSizeF(), 18.0);
}

void TestRyAEDocument::wordSizesAreRealAfterEitherBuild()
{
    // The entry shows 18 pt at zoom 1.5: Word gets 12 pt, whichever build the last paint made.
    const PmOptions options = defaultOptions();
    const QString html = mixedHtml({{QStringLiteral("area "), QStringLiteral("x=2")}}, false);
    for (const bool exportSize : {false, true}) {
        RyAEDocument document;
        document.loadHtml(html, &options, false, false, exportSize);
        const QString omml = document.toOmml();
        // 12 pt is the real size whichever build ran last; 8 pt would be the zoom divided out
        // twice, and 18 pt not divided out at all.
        QVERIFY2(omml.contains(QLatin1String("font-size:12pt;")), qPrintable(omml));
        QVERIFY2(!omml.contains(QLatin1String("font-size:8pt;")), qPrintable(omml));
        QVERIFY2(!omml.contains(QLatin1String("font-size:18pt;")), qPrintable(omml));
    }
}

void TestRyAEDocument::screenBuildAfterUnchangedExportBuild()
{
    // No size in the HTML: the export conversion changes nothing, the runs are still unzoomed.
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    // No font size anywhere, so the export conversion leaves the HTML unchanged.
    const QString html = QStringLiteral("<u>x=1</u>");
    document.loadHtml(html, &options, false, false, true);
    QCOMPARE(document.html, html);
    QCOMPARE(document.runOptions.Font.pointSizeF(), 12.0);
    // The screen build gives 18 pt, 12 × 1.5, although the HTML matches the export build's; the
    // export flag alone has to force this build.
    document.loadHtml(html, &options, false, false, false);
    QCOMPARE(document.runOptions.Font.pointSizeF(), 18.0);
    const RyAELine *line = markFirstLine(document);
    // Now screen after screen with the same HTML, so the line is kept.
    document.loadHtml(html, &options, false, false, false);
    QVERIFY(sameFirstLine(document, line));
}

void TestRyAEDocument::emptyHtmlClearsDocument()
{
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    document.loadHtml(entryHtml(QStringLiteral("qqq = 7"), true), &options, false, false, false);
    QCOMPARE(equationRunCount(document), 1);

    // Empty HTML replaces the earlier equation: the document keeps one empty line and no trace of
    // "qqq" in any export.
    document.loadHtml(QString(), &options, false, false, false);
    QCOMPARE(document.lines.size(), size_t(1));
    QCOMPARE(equationRunCount(document), 0);
    // The plain text of the empty document is one space.
    QCOMPARE(document.toPlainText(), QStringLiteral(" "));
    for (const QString &text : {document.toLaTeXEquation(), document.toMoodleLaTeX(),
                                document.toLibreMath(), document.toMathML(), document.toOmml()})
        QVERIFY2(!text.contains(QLatin1String("qqq")), qPrintable(text));
    const QImage image = paintedDocument(document, 33, false);
    QVERIFY(inkBox(image).isEmpty());
    // An empty line keeps its height.
    QVERIFY(document.lineBottoms.at(1) > 0);
}

void TestRyAEDocument::zeroViewZoomGivesUsableExports()
{
    QSettings settings;
    // A stored zoom of 0 must not be divided by; the document falls back to 1.5 for both builds.
    settings.setValue(QStringLiteral("BaseDoc/viewZoom"), 0);
    settings.sync();
    const PmOptions options = defaultOptions();
    const QString html = mixedHtml({{QStringLiteral("area "), QStringLiteral("x = 2")}}, false);
    for (const bool exportSize : {false, true}) {
        RyAEDocument document;
        document.loadHtml(html, &options, false, false, exportSize);
        QCOMPARE(document.viewZoom, 1.5);
        for (const QString &text : {document.html, document.toOmml(), document.toMathML(),
                                    document.toLaTeXEquation(), document.toLibreMath()}) {
            // A division by zero would show as "inf" or "nan" in a size or number; none may appear
            // in the HTML or any export.
            QVERIFY2(!text.contains(QLatin1String("inf"), Qt::CaseInsensitive), qPrintable(text));
            QVERIFY2(!text.contains(QLatin1String("nan"), Qt::CaseInsensitive), qPrintable(text));
        }
    }
}

void TestRyAEDocument::badHtml_data()
{
    QTest::addColumn<QString>("html");
    // The export build rewrites only valid point sizes, so a malformed size or a size typed as
    // prose stays in the stored HTML.
    QTest::addColumn<QString>("kept");  // stays in the stored HTML of an export build
    QTest::addColumn<QString>("plain"); // the document's plain text

    QTest::newRow("size not a number")
        << "<p>a<span style=\"font-size:abc;\">b</span></p>" << "font-size:abc;" << "ab";
    QTest::newRow("size without pt")
        << "<p>a<span style=\"font-size:12;\">b</span></p>" << "font-size:12;" << "ab";
    QTest::newRow("unclosed span")
        << "<p>a<span style=\"text-decoration: underline;\">x=1" << "x=1" << "ax=1";
    QTest::newRow("unclosed paragraph") << "<body><p>a b" << "a b" << "a b";
    QTest::newRow("typed size in prose")
        << "<p>font-size:18pt; x</p>" << "font-size:18pt; x" << "font-size:18pt; x";
}

void TestRyAEDocument::badHtml()
{
    QFETCH(QString, html);
    QFETCH(QString, kept);
    QFETCH(QString, plain);
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    // Each input goes through an export build, a paint with the baseline, a screen build with
    // AutoEquate and a second paint, keeping its plain text throughout.
    document.loadHtml(html, &options, false, false, true);
    QVERIFY(document.html.contains(kept));
    QCOMPARE(document.toPlainText(), plain);
    paintedDocument(document, 33, true);
    document.loadHtml(html, &options, true, false, false);
    QCOMPARE(document.toPlainText(), plain);
    paintedDocument(document, 33, false);
}

void TestRyAEDocument::noParagraphsGivesZeroBox()
{
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    // A list has no "p" element: the document has no lines.
    document.loadHtml(QStringLiteral("<ul><li>item</li></ul>"), &options, false, false, false);
    // With no lines the size is all zero, painting leaves lineBottoms at just its 0, and Office
    // Math writes an empty math paragraph with its marker.
    QVERIFY(document.lines.empty());
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    const PmMetrics size = document.documentSize(&painter);
    QCOMPARE(size.width, 0);
    QCOMPARE(size.height, 0);
    QCOMPARE(size.descent, 0);
    document.paint(&painter, 0, 0, 33, 0, true);
    QCOMPARE(document.lineBottoms, QVector<int>({0}));
    QCOMPARE(document.toOmml(), QStringLiteral("<m:oMathPara></m:oMathPara><tamrin></tamrin>"));
}

void TestRyAEDocument::deepTables_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("autoEquate");
    // Depths far beyond what a recursive HTML writer can take on the stack.
    QTest::newRow("5,000 levels") << 5000 << false;
    QTest::newRow("5,000 levels, AutoEquate") << 5000 << true;
    QTest::newRow("20,000 levels") << 20000 << false;
}

// A document's stored entry text may hold tables nested thousands deep, which overflowed the
// stack of Qt's writer in the normalising: the lines come with the text in order, and the text
// the document keeps is as it was read.
void TestRyAEDocument::deepTables()
{
    QFETCH(int, depth);
    QFETCH(bool, autoEquate);
    const QString html = nestedTablesHtml(depth);
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    // loadHtml succeeds, keeps the HTML byte for byte, and yields the table words in order across
    // the lines; the final paint has to finish as well.
    QVERIFY(document.loadHtml(html, &options, autoEquate, false, false));
    QCOMPARE(document.html, html);
    QStringList words;
    for (const auto &line : document.lines)
        words << line->plainText().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(words, nestedTablesWords(depth));
    paintedDocument(document, 33, false);
}

void TestRyAEDocument::deepElements_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::newRow("block quotes") << "<blockquote>" << "</blockquote>";
    QTest::newRow("divisions") << "<div>" << "</div>";
    QTest::newRow("spans") << "<span>" << "</span>";
}

// A document's stored entry text may nest elements thousands deep, which takes Qt's reader
// seconds: the lines come with the words in order, and the text kept is as it was read.
void TestRyAEDocument::deepElements()
{
    QFETCH(QString, open);
    QFETCH(QString, close);
    const int depth = 20000;
    // The nested elements all sit in one paragraph, so every word should land in document lines in
    // order.
    const QString html = "<p>" + nestedElementsHtml({open}, {close}, depth) + "</p>";
    RyAEDocument document;
    const PmOptions options = defaultOptions();
    QVERIFY(document.loadHtml(html, &options, false, false, false));
    QCOMPARE(document.html, html);
    QStringList words;
    for (const auto &line : document.lines)
        words << line->plainText().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(words, nestedElementsWords(depth));
}

void TestRyAEDocument::manySpans()
{
    // 10,000 spans in one paragraph: every character in its own colour run.
    QTextEdit edit;
    QTextCursor cursor(edit.document());
    cursor.beginEditBlock();
    QString text;
    // Each character takes the colour opposite to the one before it, so Qt writes one span per
    // character; every third one is underlined, so equation and prose runs alternate through the
    // paragraph. The characters cycle through the seven in "abxy=+1".
    for (int i = 0; i < 10000; ++i) {
        QTextCharFormat format;
        format.setForeground(QColor(i % 2 ? Qt::red : Qt::blue));
        format.setFontUnderline(i % 3 == 0);
        const QChar c = QLatin1Char("abxy=+1"[i % 7]);
        cursor.insertText(QString(c), format);
        text += c;
    }
    cursor.endEditBlock();
    const QString html = edit.toHtml();
    QVERIFY(html.count(QLatin1String("<span ")) >= 10000);

    RyAEDocument document;
    const PmOptions options = defaultOptions();
    document.loadHtml(html, &options, false, false, false);
    QCOMPARE(document.toPlainText(), text);
    QImage image(200, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    document.paint(&painter, 0, 0, 33, 0, false);
    // All 10,000 spans form one line: lineBottoms holds 0 and that line's bottom.
    QCOMPARE(document.lineBottoms.size(), 2);
}

// What eqconvert does for each corpus line, in-process: AutoEquate texts and typed equations as
// the entry bar hands them over, built for export; every Office Math and MathML export reads as
// XML in its namespaces and KaTeX renders every LaTeX and Moodle text.
void TestRyAEDocument::consumersReadTheCorpus()
{
    // Missing files give empty lists, which the size checks below turn into a failure.
    const QStringList texts = corpusLines(QStringLiteral("autoequate-texts.txt"));
    const QStringList equations = corpusLines(QStringLiteral("writer-equations.txt"))
        + corpusLines(QStringLiteral("text-writer-equations.txt"));
    QVERIFY(texts.size() >= 20);
    QVERIFY(equations.size() >= 40);

    const PmOptions options = defaultOptions();
    QStringList latex;
    QString problems;
    // Every text is built at export size; XML problems are collected with their source so one
    // failure does not hide the others.
    auto check = [&](const QString &html, bool autoEquate, const QString &source) {
        RyAEDocument document;
        document.loadHtml(html, &options, autoEquate, false, true);
        const QString omml = document.toOmml();
        const QString ommlProblem = xmlcheck::problems(
            officeClipboardHtml(omml).toUtf8(), {xmlcheck::htmlNamespace, xmlcheck::ommlNamespace});
        if (!ommlProblem.isEmpty())
            problems += source + QStringLiteral(": Office Math: ") + ommlProblem + QLatin1Char('\n');
        const QString mathmlProblem = mathMLProblems(document.toMathML());
        if (!mathmlProblem.isEmpty())
            problems += source + QStringLiteral(": MathML: ") + mathmlProblem + QLatin1Char('\n');
        latex << stripped(document.toLaTeXEquation(), QStringLiteral("\\begin{equation}"),
                          QStringLiteral("\\end{equation}"))
              << stripped(document.toMoodleLaTeX(), QStringLiteral("$$ "), QStringLiteral(" $$"));
    };
    // AutoEquate texts are checked with AutoEquate on and off; the equations come underlined, as
    // typed in the entry bar, with AutoEquate off.
    for (const QString &text : texts) {
        check(entryHtml(text), true, text);
        check(entryHtml(text), false, text);
    }
    for (const QString &equation : equations)
        check(entryHtml(equation, true), false, equation);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    // Texts that come out the same are rendered once, in one KaTeX run.
    latex.removeDuplicates();
    QCOMPARE(katexProblems(latex), QString());
}

void TestRyAEDocument::cleanupTestCase()
{
    // Leaves no values in the store, such as the view zoom some tests set.
    QSettings settings;
    settings.clear();
}

PM_TEST_MAIN(TestRyAEDocument)
#include "tst_ryaedocument.moc"
