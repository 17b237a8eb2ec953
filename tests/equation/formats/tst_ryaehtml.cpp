/*
 * Checks the helpers that read and rewrite the HTML of mixed-text pieces: scaling pt font sizes
 * back down by a zoom, cutting HTML into elements, reading single style values, turning body and
 * span attributes into an RyAEStyle, and undoing four HTML escapes. Most slots are data-driven,
 * with each row naming an input and its expected output. The Qt-driven slots set fonts or
 * character formats on a QTextEdit through a QTextCursor. They then pass the toHtml output through
 * the same chain the document uses: element lookup, then attribute string, then style parse.
 */
#include "ryaehtml.h"
#include "testmain.h"

#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

// The HTML pieces the mixed-text document reads. Realistic HTML is made here by a QTextEdit, so
// the tests follow the Qt that runs them; the hand-written snippets are the bad input that
// documents may store.
class TestRyAEHtml : public QObject
{
    Q_OBJECT
private slots:
    void unzoomFontSizes_data();
    void unzoomFontSizes();
    void unzoomQtHtml();
    void elementParts_data();
    void elementParts();
    void splitElements_data();
    void splitElements();
    void styleValue_data();
    void styleValue();
    void bodyStyleFromQt();
    void bodyWeight_data();
    void bodyWeight();
    void spanStyleFromQt();
    void spanStyle_data();
    void spanStyle();
    void decodeEntities_data();
    void decodeEntities();
};

// Each row gives HTML, a zoom and the expected text. A pt size inside a style attribute is divided
// by the zoom, so 18 / 1.5 = 12 and 10 / 1.5 gives 6.666667. Prose, other attributes, sizes
// without pt, px sizes and a zero zoom are all left as written.
void TestRyAEHtml::unzoomFontSizes_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("expected");

    QTest::newRow("span size") << "<span style=\" font-size:18pt;\">x</span>" << 1.5
                               << "<span style=\" font-size:12pt;\">x</span>";
    // Both the body size and the span size are rescaled in one call, not only the first match.
    QTest::newRow("every size") << "<body style=\"font-size:18pt;\"><span style=\"font-size:27pt;\">"
                                << 1.5
                                << "<body style=\"font-size:12pt;\"><span style=\"font-size:18pt;\">";
    QTest::newRow("fraction") << "<p style=\"font-size:10pt;\">" << 1.5
                              << "<p style=\"font-size:6.666667pt;\">";
    QTest::newRow("single quotes") << "<span style='font-size:18pt'>" << 1.5
                                   << "<span style='font-size:12pt'>";
    // Text outside any tag is never rescaled, even when it reads like a style.
    QTest::newRow("typed in the prose") << "<p>font-size:18pt;</p>" << 1.5
                                        << "<p>font-size:18pt;</p>";
    // Only a style attribute counts; the same text inside another attribute stays as it is.
    QTest::newRow("other attribute") << "<a title=\"font-size:18pt;\">" << 1.5
                                     << "<a title=\"font-size:18pt;\">";
    QTest::newRow("not a number") << "<span style=\"font-size:abc;\">" << 1.5
                                  << "<span style=\"font-size:abc;\">";
    QTest::newRow("no unit") << "<span style=\"font-size:12;\">" << 1.5
                             << "<span style=\"font-size:12;\">";
    QTest::newRow("pixels") << "<span style=\"font-size:12px; color:#000000;\">" << 1.5
                            << "<span style=\"font-size:12px; color:#000000;\">";
    // A key with nothing after it must come back unchanged.
    QTest::newRow("no pt at all") << "<span style=\"font-size:" << 1.5
                                  << "<span style=\"font-size:";
    QTest::newRow("zero zoom changes nothing") << "<span style=\"font-size:18pt;\">" << 0.0
                                               << "<span style=\"font-size:18pt;\">";
    // The tag need not be closed for its size to be rescaled.
    QTest::newRow("unclosed tag") << "<span style=\"font-size:18pt;" << 1.5
                                  << "<span style=\"font-size:12pt;";
    // A > inside a quoted attribute value does not end the tag, so the style after it is still
    // found.
    QTest::newRow("quote holds >") << "<span title=\"a>b\" style=\"font-size:18pt;\">" << 1.5
                                   << "<span title=\"a>b\" style=\"font-size:12pt;\">";
    QTest::newRow("empty") << "" << 1.5 << "";
}

// The whole rewritten string is compared, so any change outside a size value fails the row.
void TestRyAEHtml::unzoomFontSizes()
{
    QFETCH(QString, html);
    QFETCH(double, zoom);
    QFETCH(QString, expected);
    QCOMPARE(::unzoomFontSizes(html, zoom), expected);
}

// Uses HTML written by a real QTextEdit. The default 18 pt font lands on the body and a 27 pt
// character lands on a span, beside prose that spells out a style on purpose.
void TestRyAEHtml::unzoomQtHtml()
{
    QTextEdit edit;
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(18);
    edit.document()->setDefaultFont(font);
    edit.setPlainText(QStringLiteral("font-size:18pt; x"));
    QTextCursor cursor(edit.document());
    // In "font-size:18pt; x" the space is at 15, so positions 16 to 17 select only the final x,
    // which alone gets 27 pt.
    cursor.setPosition(16);
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontPointSize(27);
    cursor.mergeCharFormat(format);

    const QString html = edit.toHtml();
    // This guards the premise: if Qt wrote sizes another way, the checks below would prove
    // nothing.
    QVERIFY(html.contains(QLatin1String("font-size:27pt;")));
    const QString unzoomed = ::unzoomFontSizes(html, 1.5);
    // The span's 27 pt becomes 18 pt (27 / 1.5). This check alone would also pass on the typed
    // prose, hence the counts below.
    QVERIFY(unzoomed.contains(QLatin1String("font-size:18pt;")));
    QVERIFY(!unzoomed.contains(QLatin1String("font-size:27pt;")));
    // The body's 18 pt became 12 pt; the typed text keeps its 18.
    QCOMPARE(unzoomed.count(QLatin1String("font-size:12pt;")), 1);
    // The leading > ties the match to text right after a tag, that is, the typed prose.
    QCOMPARE(unzoomed.count(QLatin1String(">font-size:18pt; ")), 1);
}

// Rows give a tag, a search offset, and the expected whole element, inner text and attribute
// string. A missing tag or an offset past the end gives three empty strings. A missing close tag
// or > makes that part run to the end of the input.
void TestRyAEHtml::elementParts_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("attributes");

    QTest::newRow("span") << "a<span style=\"x\">in</span>b" << "span" << 0
                          << "<span style=\"x\">in</span>" << "in" << "style=\"x\"";
    // Starting at 1 skips the <p at 0, so the second paragraph is the one returned.
    QTest::newRow("from") << "<p a>1</p><p b>2</p>" << "p" << 1 << "<p b>2</p>" << "2" << "b";
    QTest::newRow("missing") << "text" << "span" << 0 << "" << "" << "";
    QTest::newRow("unclosed") << "<span style=\"x\">in" << "span" << 0 << "<span style=\"x\">in"
                              << "in" << "style=\"x\"";
    QTest::newRow("no >") << "<span style" << "span" << 0 << "<span style" << ""
                          << "style";
    // An escaped closing tag in the text is not taken as the end of the element.
    QTest::newRow("typed markup stays inside") << "<span s>a&lt;/span&gt;b</span>" << "span" << 0
                                               << "<span s>a&lt;/span&gt;b</span>"
                                               << "a&lt;/span&gt;b" << "s";
    QTest::newRow("from beyond the end") << "<p>x</p>" << "p" << 99 << "" << "" << "";
}

void TestRyAEHtml::elementParts()
{
    QFETCH(QString, html);
    QFETCH(QString, tag);
    QFETCH(int, from);
    // The third argument is the search offset; qtBody below leaves it out.
    const RyHtmlElementParts parts = htmlElementParts(html, tag, from);
    QTEST(parts.element, "element");
    QTEST(parts.inner, "inner");
    QTEST(parts.attributes, "attributes");
}

// Rows expect text and span elements in input order. Newline-only text is dropped, and a span left
// open runs to the end.
void TestRyAEHtml::splitElements_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("pieces");

    QTest::newRow("spans and text") << "a<span s>b</span>c<span t>d</span>"
                                    << QStringList({"a", "<span s>b</span>", "c", "<span t>d</span>"});
    QTest::newRow("line breaks dropped") << "\n<span s>b</span>\n"
                                         << QStringList({"<span s>b</span>"});
    QTest::newRow("text only") << "plain" << QStringList({"plain"});
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("unclosed") << "a<span s>b" << QStringList({"a", "<span s>b"});
    // The tag name must be followed by a space, so <spanx> is not split off as a span.
    QTest::newRow("needs the space") << "<spanx>b</spanx>" << QStringList({"<spanx>b</spanx>"});
}

void TestRyAEHtml::splitElements()
{
    QFETCH(QString, html);
    QTEST(splitHtmlElements(html, QStringLiteral("span")), "pieces");
}

// Rows expect the text between the key and the next semicolon. They expect an empty string when
// either the key or that semicolon is missing.
void TestRyAEHtml::styleValue_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("value") << " font-size:12pt; color:red;" << "font-size:" << "12pt";
    QTest::newRow("no key") << "color:red;" << "font-size:" << "";
    QTest::newRow("no semicolon") << "font-size:12pt" << "font-size:" << "";
}

void TestRyAEHtml::styleValue()
{
    QFETCH(QString, style);
    QFETCH(QString, key);
    QTEST(::styleValue(style, key), "expected");
}

namespace {

// The body attributes and first span attributes of what a QTextEdit writes.
RyHtmlElementParts qtBody(QTextEdit &edit)
{
    // Searches the whole toHtml output for the body element. Callers read its attributes for the
    // default style, or its inner HTML to find spans.
    return htmlElementParts(edit.toHtml(), QStringLiteral("body"));
}

} // namespace

// The default font set on the document must come back through the body element's style attribute.
void TestRyAEHtml::bodyStyleFromQt()
{
    QTextEdit edit;
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(18);
    font.setItalic(true);
    edit.document()->setDefaultFont(font);
    edit.setPlainText(QStringLiteral("x"));
    const RyAEStyle style = parseBodyStyle(qtBody(edit).attributes);
    QCOMPARE(style.font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(style.font.pointSizeF(), 18.0);
    QVERIFY(style.font.italic());
    QVERIFY(!style.font.bold());
    // No colour was set, yet the parse must give black.
    QCOMPARE(style.color, QColor(Qt::black));

    // The default font is set again as bold and the text rewritten, then the HTML is read afresh
    // to see bold turn on.
    font.setBold(true);
    edit.document()->setDefaultFont(font);
    edit.setPlainText(QStringLiteral("x"));
    QVERIFY(parseBodyStyle(qtBody(edit).attributes).font.bold());
}

// A missing weight or 400 means not bold, 600 means bold, and a weight that is not a number also
// counts as bold.
void TestRyAEHtml::bodyWeight_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("bold");

    QTest::newRow("missing") << "style=\" font-size:9pt;\"" << false;
    QTest::newRow("normal") << "style=\" font-weight:400;\"" << false;
    QTest::newRow("bold") << "style=\" font-weight:600;\"" << true;
    QTest::newRow("not a number") << "style=\" font-weight:heavy;\"" << true;
}

void TestRyAEHtml::bodyWeight()
{
    QFETCH(QString, attributes);
    QTEST(parseBodyStyle(attributes).font.bold(), "bold");
}

// Formats one character with every property the span parse reads, then checks that each value
// survives a round trip through Qt's HTML.
void TestRyAEHtml::spanStyleFromQt()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("ab"));
    QTextCursor cursor(edit.document());
    // Positions 1 to 2 select only the b of "ab", so the span Qt writes holds just b.
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontFamily(QStringLiteral("Courier New"));
    format.setFontPointSize(21);
    format.setFontWeight(QFont::Bold);
    format.setFontItalic(true);
    format.setFontUnderline(true);
    format.setFontStrikeOut(true);
    format.setForeground(QColor(Qt::red));
    cursor.mergeCharFormat(format);

    const QString body = qtBody(edit).inner;
    const RyHtmlElementParts span = htmlElementParts(body, QStringLiteral("span"));
    QCOMPARE(span.inner, QStringLiteral("b"));
    RyAEStyle base;
    // The base differs from every formatted value, so each check proves the span overrode it.
    base.font = QFont(QStringLiteral("Times New Roman"), 12);
    const RyAEStyle style = parseSpanStyle(span.attributes, base);
    QCOMPARE(style.font.family(), QStringLiteral("Courier New"));
    QCOMPARE(style.font.pointSizeF(), 21.0);
    QVERIFY(style.font.bold());
    QVERIFY(style.font.italic());
    QVERIFY(style.font.underline());
    QVERIFY(style.font.strikeOut());
    QCOMPARE(style.color, QColor(Qt::red));
}

// The base is 12 pt, bold, underlined and blue. Rows show which style values replace it:
// non-numeric, 1e12 and negative sizes all keep 12, and an unreadable colour keeps blue.
void TestRyAEHtml::spanStyle_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color");

    const QColor blue(Qt::blue);
    QTest::newRow("nothing named keeps the base") << "style=\"\"" << 12.0 << true << blue;
    QTest::newRow("size") << "style=\" font-size:30pt;\"" << 30.0 << true << blue;
    QTest::newRow("size not a number") << "style=\" font-size:abc;\"" << 12.0 << true << blue;
    QTest::newRow("size too large") << "style=\" font-size:1e12pt;\"" << 12.0 << true << blue;
    QTest::newRow("negative size") << "style=\" font-size:-4pt;\"" << 12.0 << true << blue;
    QTest::newRow("normal weight") << "style=\" font-weight:400;\"" << 12.0 << false << blue;
    QTest::newRow("colour") << "style=\" color:#00ff00;\"" << 12.0 << true << QColor(Qt::green);
    QTest::newRow("bad colour") << "style=\" color:nonsense;\"" << 12.0 << true << blue;
    // The color key must not match inside background-color, while a color that follows it still
    // counts.
    QTest::newRow("background is not the colour")
        << "style=\" background-color:#ff0000;\"" << 12.0 << true << blue;
    QTest::newRow("colour after background")
        << "style=\" background-color:#ff0000; color:#00ff00;\"" << 12.0 << true
        << QColor(Qt::green);
}

void TestRyAEHtml::spanStyle()
{
    QFETCH(QString, style);
    RyAEStyle base;
    base.font = QFont(QStringLiteral("Times New Roman"));
    base.font.setPointSizeF(12);
    base.font.setBold(true);
    base.font.setUnderline(true);
    base.color = Qt::blue;
    const RyAEStyle result = parseSpanStyle(style, base);
    QTEST(result.font.pointSizeF(), "size");
    QTEST(result.font.bold(), "bold");
    QTEST(result.color, "color");
    // Underline and strike-out come only from the style itself.
    QVERIFY(!result.font.underline());
    QCOMPARE(result.font.family(), QStringLiteral("Times New Roman"));
}

// Only &quot;, &amp;, &gt; and &lt; are replaced, in a single pass, so &amp;lt; ends as &lt; and
// not <. Other entities and a trailing lone & stay as written.
void TestRyAEHtml::decodeEntities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("four entities") << "&quot;&amp;&gt;&lt;" << "\"&><";
    QTest::newRow("once only") << "&amp;lt;" << "&lt;";
    QTest::newRow("typed markup") << "&lt;/span&gt;" << "</span>";
    QTest::newRow("others stay") << "&nbsp;&#160;" << "&nbsp;&#160;";
    QTest::newRow("lone ampersand at the end") << "a &" << "a &";
    QTest::newRow("plain") << "abc" << "abc";
}

void TestRyAEHtml::decodeEntities()
{
    QFETCH(QString, text);
    QTEST(decodeHtmlEntities(text), "expected");
}

PM_TEST_MAIN(TestRyAEHtml)
#include "tst_ryaehtml.moc"
