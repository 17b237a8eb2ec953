// The caches change nothing a user sees: a 30-line equation typed key by key (insertions,
// deletions, a line break and its removal, an edit in the middle line, option changes) into two
// equations, one with the caches off and one with them on, gives after every key the same
// exports (before and after the paint), the same document size and line positions and the same
// pictures, painted twice; now and then also at another resolution. In a view that shows a part
// of the equation, the part shown is the same, scrolled or not, and so is the whole picture.

#include "pelmircollection.h"
#include "pelmirwidget.h"
#include "pmengine.h"
#include "ryaedocument.h"
#include "testmain.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QtTest>

#include <functional>

namespace {

// Lines with an anchor in front, one in the middle, none at all; a product sign, a decimal
// number, quoted text and an inverse function, which measuring rewrites.
QString sessionLine(int i)
{
    switch (i % 5) {
    case 0:
        return QStringLiteral("x=(-b+-sr(b2-4ac))/2a+%1").arg(i);
    case 1:
        return QStringLiteral("=2.5*%1a^2").arg(i);
    case 2:
        return QStringLiteral("y_1=arcsin(x/%1)+\"m\"").arg(i);
    case 3:
        return QStringLiteral("+%1(a+b)^2").arg(i);
    default:
        return QStringLiteral("f(x)>=sum %1 x").arg(i);
    }
}

struct Exports
{
    QString omml;
    QString mathML;
    QString latex;
    QString libre;
    QString plain;
};

Exports exportsOf(PelmirWidget &equation)
{
    RyAEDocument &document = equation.document;
    document.loadHtml(equation.entryText(), &equation.options,
                      equation.mode == PelmirAutoEquate, false, false);
    return {document.toOmml(), document.toMathML(), document.toLaTeXEquation(),
            document.toLibreMath(), document.toPlainText()};
}

// The options every typed session starts from: 14 pt, aligned at the equals signs.
PmOptions sessionOptions()
{
    PmOptions options(0);
    options.Font.setPointSize(14);
    options.AlignEquals = true;
    return options;
}

// Two equations of one mode under the session options, one to paint without caches, one with.
void setUpPair(PelmirWidget &without, PelmirWidget &with, int mode)
{
    for (PelmirWidget *equation : {&without, &with}) {
        equation->mode = PelmirMode(mode);
        equation->options = sessionOptions();
    }
}

// The entry holding lines, all of them underlined in equation-text mode.
void setEntryLines(QTextEdit &entry, const QStringList &lines, int mode)
{
    entry.setPlainText(lines.join(QLatin1Char('\n')));
    if (mode == PelmirEquationText) {
        QTextCursor cursor(entry.document());
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(underline);
    }
}

// dotsPerMeter 3780 is the 96 dpi of a new image.
QImage paintedImage(PelmirWidget &equation, int dotsPerMeter = 3780)
{
    QImage image(900, 1400, QImage::Format_ARGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    equation.paint(&painter, QRect());
    return image;
}

// The entry's HTML normalised by with (the caches on) as by a new document without them, and
// in AutoEquate the same classified text; where names the step in a failure.
void compareNormalised(RyAEDocument &with, const QString &html, bool autoEquate,
                       const QString &where)
{
    PmCaches::setAll(false);
    RyAEDocument without;
    const QString expected = without.normalisedHtmlOf(html, autoEquate);
    const QString plainExpected = without.plainText;
    PmCaches::setAll(true);
    const QString actual = with.normalisedHtmlOf(html, autoEquate);
    QVERIFY2(actual == expected, qPrintable(where));
    if (autoEquate)
        QVERIFY2(with.plainText == plainExpected, qPrintable(where));
}

} // namespace

class TestPelmirTypingCaches : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void sameOutputWithAndWithoutCaches_data();
    void sameOutputWithAndWithoutCaches();
    void sameViewWithAndWithoutCaches();
    void sameNormalisedParagraphs_data();
    void sameNormalisedParagraphs();
    void sameNormalisedParagraphsUnderRandomEdits_data();
    void sameNormalisedParagraphsUnderRandomEdits();
    void sameOutputUnderRandomEdits_data();
    void sameOutputUnderRandomEdits();

private:
    void compareAfterKey(PelmirWidget &without, PelmirWidget &with, const QString &html,
                         const QString &key, bool otherResolution);
};

void TestPelmirTypingCaches::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5 typing"));
    QSettings().clear();
}

void TestPelmirTypingCaches::cleanup()
{
    PmCaches::setAll(true);
}

void TestPelmirTypingCaches::compareAfterKey(PelmirWidget &without, PelmirWidget &with,
                                             const QString &html, const QString &key,
                                             bool otherResolution)
{
    without.setEntryText(html);
    with.setEntryText(html);
    const QByteArray keyText = key.toUtf8();
    const char *where = keyText.constData();

    // A copy may come before the repaint that follows a key.
    PmCaches::setAll(false);
    const Exports before = exportsOf(without);
    PmCaches::setAll(true);
    const Exports after = exportsOf(with);
    QVERIFY2(before.omml == after.omml, where);
    QVERIFY2(before.mathML == after.mathML, where);
    QVERIFY2(before.latex == after.latex, where);
    QVERIFY2(before.libre == after.libre, where);
    QVERIFY2(before.plain == after.plain, where);

    // The view paints, and paints again without a change; a picture at 144 dpi measures the
    // kept lines again.
    for (int paint = 0; paint < (otherResolution ? 3 : 2); ++paint) {
        const int dotsPerMeter = paint == 1 && otherResolution ? 5669 : 3780;
        // Qt's font caches draw the first text at a new resolution a little differently from
        // the next: a third equation goes first.
        if (dotsPerMeter != 3780) {
            PelmirWidget first(0, nullptr);
            first.mode = with.mode;
            first.options = with.options;
            first.setEntryText(html);
            PmCaches::setAll(false);
            paintedImage(first, dotsPerMeter);
        }
        PmCaches::setAll(false);
        const QImage imageWithout = paintedImage(without, dotsPerMeter);
        PmCaches::setAll(true);
        const QImage imageWith = paintedImage(with, dotsPerMeter);
        QVERIFY2(imageWith == imageWithout, where);
        QCOMPARE(with.documentSize.width, without.documentSize.width);
        QCOMPARE(with.documentSize.height, without.documentSize.height);
        QCOMPARE(with.documentSize.descent, without.documentSize.descent);
        QCOMPARE(with.linePositions(), without.linePositions());
    }

    PmCaches::setAll(false);
    const QString ommlWithout = exportsOf(without).omml;
    PmCaches::setAll(true);
    QVERIFY2(exportsOf(with).omml == ommlWithout, where);
}

void TestPelmirTypingCaches::sameOutputWithAndWithoutCaches_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("equation text") << int(PelmirEquationText);
    QTest::newRow("AutoEquate") << int(PelmirAutoEquate);
}

void TestPelmirTypingCaches::sameOutputWithAndWithoutCaches()
{
    QFETCH(int, mode);
    PelmirWidget without(0, nullptr);
    PelmirWidget with(0, nullptr);
    setUpPair(without, with, mode);

    // The entry edit, underlining everything it is given in equation-text mode.
    QTextEdit entry;
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << sessionLine(i);
    setEntryLines(entry, lines, mode);
    QTextCursor cursor(entry.document());
    int keys = 0;
    const auto key = [&](const QString &what, const std::function<void()> &edit) {
        if (QTest::currentTestFailed())
            return;
        edit();
        ++keys;
        compareAfterKey(without, with, entry.toHtml(), QStringLiteral("key %1: %2").arg(keys).arg(what),
                        keys % 4 == 0);
    };
    const auto toLine = [&](int line, bool end) {
        cursor.setPosition(entry.document()->findBlockByNumber(line).position());
        if (end)
            cursor.movePosition(QTextCursor::EndOfBlock);
    };
    const auto type = [&](const QString &text, const QString &what) {
        for (const QChar c : text)
            key(what + QStringLiteral(" types ") + c, [&] { cursor.insertText(QString(c)); });
    };
    const auto erase = [&](int count, const QString &what) {
        for (int i = 0; i < count; ++i)
            key(what + QStringLiteral(" erases"), [&] { cursor.deletePreviousChar(); });
    };

    key(QStringLiteral("the whole text"), [] {});
    if (QTest::currentTestFailed())
        return;
    toLine(29, true);
    type(QStringLiteral("+3*"), QStringLiteral("last line"));
    erase(3, QStringLiteral("last line"));
    toLine(14, true);
    type(QStringLiteral("=q"), QStringLiteral("middle line"));
    toLine(14, false);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    type(QStringLiteral("7"), QStringLiteral("inside the middle line"));
    erase(1, QStringLiteral("inside the middle line"));
    toLine(9, false);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
    key(QStringLiteral("line break"), [&] { cursor.insertBlock(); });
    type(QStringLiteral("2"), QStringLiteral("new line"));
    erase(2, QStringLiteral("joins the lines"));
    toLine(0, false);
    key(QStringLiteral("first line loses its x"), [&] { cursor.deleteChar(); });
    if (QTest::currentTestFailed())
        return;

    // Option changes as the options dialog makes them: each flips the layout toggle.
    const auto changeOptions = [&](const QString &what, const std::function<void(PmOptions &)> &change) {
        for (PelmirWidget *equation : {&without, &with}) {
            change(equation->options);
            equation->options.layoutToggle = !equation->options.layoutToggle;
        }
        key(what, [] {});
    };
    changeOptions(QStringLiteral("alignment off"), [](PmOptions &o) { o.AlignEquals = false; });
    toLine(20, true);
    type(QStringLiteral("+1"), QStringLiteral("line 21 unaligned"));
    changeOptions(QStringLiteral("raised decimal point, dot product"), [](PmOptions &o) {
        o.RaiseDecimal = true;
        o.MultiplyStyle = 1;
    });
    type(QStringLiteral("2"), QStringLiteral("line 21"));
    changeOptions(QStringLiteral("alignment on"), [](PmOptions &o) { o.AlignEquals = true; });
    type(QStringLiteral("=z"), QStringLiteral("line 21 aligned"));
    erase(5, QStringLiteral("line 21 aligned"));
    // Down to two lines and to one: the alignment stops.
    key(QStringLiteral("two lines"), [&] {
        cursor.select(QTextCursor::Document);
        cursor.insertText(sessionLine(1) + QLatin1Char('\n') + sessionLine(2));
    });
    toLine(1, true);
    type(QStringLiteral("1"), QStringLiteral("second of two"));
    key(QStringLiteral("one line"), [&] {
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.deletePreviousChar();
    });
    type(QStringLiteral("4"), QStringLiteral("one line"));
}

namespace {

// An equation shown in a scroll area whose view is smaller than the equation.
struct View
{
    PelmirCollection collection{nullptr};
    QScrollArea area;
    PelmirWidget *equation = nullptr;

    View()
    {
        area.setWidget(&collection);
        area.setWidgetResizable(true);
        collection.setScrollArea(&area);
        area.viewport()->setFixedSize(420, 260);
        equation = new PelmirWidget(0, &collection);
        equation->options = sessionOptions();
        equation->mode = PelmirEquationText;
        collection.addGraphic(equation);
        area.show();
    }
    ~View()
    {
        area.takeWidget();
        collection.deleteAllGraphics();
    }
    QImage shown(const QString &html, int scroll)
    {
        equation->setEntryText(html);
        equation->updateAll();
        // The first paint sizes the collection; the view then scrolls and paints what it shows.
        area.viewport()->grab();
        area.verticalScrollBar()->setValue(scroll);
        return area.viewport()->grab().toImage();
    }
};

} // namespace

void TestPelmirTypingCaches::sameViewWithAndWithoutCaches()
{
    View without;
    View with;
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << QStringLiteral("<span style=\" text-decoration: underline;\">%1</span>")
                     .arg(sessionLine(i).toHtmlEscaped());
    for (int key = 0; key < 8; ++key) {
        // A key in the middle line, then in the last one; the view at the top, in the middle, at
        // the end.
        QStringList typed = lines;
        typed[14] = typed[14].replace(QLatin1String("</span>"), QString(key, QLatin1Char('1'))
                                                                   + QLatin1String("</span>"));
        if (key % 2)
            typed[29] = typed[29].replace(QLatin1String("</span>"), QLatin1String("+z</span>"));
        const QString html = QLatin1String("<p>") + typed.join(QLatin1String("</p><p>"))
            + QLatin1String("</p>");
        const int scroll = (key % 3) * 400;
        PmCaches::setAll(false);
        const QImage imageWithout = without.shown(html, scroll);
        PmCaches::setAll(true);
        const QImage imageWith = with.shown(html, scroll);
        QVERIFY(!imageWith.isNull());
        QCOMPARE(with.area.verticalScrollBar()->value(), without.area.verticalScrollBar()->value());
        QVERIFY2(imageWith == imageWithout, qPrintable(QStringLiteral("key %1").arg(key)));
    }
    // The whole collection, drawn in one piece.
    PmCaches::setAll(false);
    const QImage wholeWithout = without.collection.grab().toImage();
    PmCaches::setAll(true);
    const QImage wholeWith = with.collection.grab().toImage();
    QVERIFY(wholeWith.height() > 2 * 260);
    QVERIFY(wholeWith == wholeWithout);
}

void TestPelmirTypingCaches::sameNormalisedParagraphs_data()
{
    sameOutputWithAndWithoutCaches_data();
}

// The lines are built from the entry's HTML as the rich-text document gives it back, underlined
// in AutoEquate: paragraph by paragraph with the caches on, as a whole with them off. Edits in
// the middle, at the ends, across line breaks, on formats, empty lines, breaks inside a line,
// undo and redo: the same HTML after every one.
void TestPelmirTypingCaches::sameNormalisedParagraphs()
{
    QFETCH(int, mode);
    const bool autoEquate = mode == PelmirAutoEquate;
    RyAEDocument with;
    QTextEdit entry;
    entry.setPlainText(QStringLiteral("x=1\nso y = 2 and\nthe \"quoted\nacross\" lines\n\n"
                                      "z^2+1 = A\nI think\nsin x\n\nlast = 4"));
    QTextCursor cursor(entry.document());
    int step = 0;
    const auto check = [&](const QString &what, const std::function<void()> &edit) {
        if (QTest::currentTestFailed())
            return;
        edit();
        ++step;
        compareNormalised(with, entry.toHtml(), autoEquate,
                          QStringLiteral("step %1: %2").arg(step).arg(what));
    };
    const auto select = [&](int from, int to) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
    };
    const auto format = [&](int from, int to, const std::function<void(QTextCharFormat &)> &set) {
        select(from, to);
        QTextCharFormat f;
        set(f);
        cursor.mergeCharFormat(f);
    };
    const auto blockStart = [&](int block) {
        return entry.document()->findBlockByNumber(block).position();
    };

    check(QStringLiteral("the text"), [] {});
    check(QStringLiteral("again"), [] {});
    check(QStringLiteral("typed in the middle line"), [&] {
        cursor.setPosition(blockStart(5) + 3);
        cursor.insertText(QStringLiteral("7"));
    });
    check(QStringLiteral("erased again"), [&] { cursor.deletePreviousChar(); });
    check(QStringLiteral("typed at the end"), [&] {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("+b"));
    });
    check(QStringLiteral("typed at the front"), [&] {
        cursor.setPosition(0);
        cursor.insertText(QStringLiteral("("));
    });
    check(QStringLiteral("underline across a line break"), [&] {
        format(blockStart(1) - 2, blockStart(1) + 4, [](QTextCharFormat &f) {
            f.setFontUnderline(true);
        });
    });
    check(QStringLiteral("underline over an empty line"), [&] {
        format(blockStart(4) - 3, blockStart(5) + 1, [](QTextCharFormat &f) {
            f.setFontUnderline(true);
        });
    });
    check(QStringLiteral("bold, colour and size in a line"), [&] {
        format(blockStart(2) + 1, blockStart(2) + 6, [](QTextCharFormat &f) {
            f.setFontWeight(QFont::Bold);
            f.setForeground(QColor(200, 20, 20));
            f.setFontPointSize(17);
        });
    });
    check(QStringLiteral("a break inside a line"), [&] {
        cursor.setPosition(blockStart(6) + 1);
        cursor.insertText(QString(QChar::LineSeparator));
    });
    check(QStringLiteral("a new line"), [&] {
        cursor.setPosition(blockStart(7) + 2);
        cursor.insertBlock();
    });
    check(QStringLiteral("a new empty line at the end"), [&] {
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
    });
    check(QStringLiteral("typed on it"), [&] { cursor.insertText(QStringLiteral("=")); });
    check(QStringLiteral("lines joined"), [&] {
        cursor.setPosition(blockStart(3));
        cursor.deletePreviousChar();
    });
    check(QStringLiteral("an empty first line"), [&] {
        cursor.setPosition(0);
        cursor.insertBlock();
    });
    check(QStringLiteral("a quote opened"), [&] {
        cursor.setPosition(blockStart(8) + 1);
        cursor.insertText(QStringLiteral("\""));
    });
    for (int i = 0; i < 4; ++i)
        check(QStringLiteral("undo"), [&] { entry.undo(); });
    for (int i = 0; i < 2; ++i)
        check(QStringLiteral("redo"), [&] { entry.redo(); });
    check(QStringLiteral("a list"), [&] {
        cursor.setPosition(blockStart(2));
        cursor.createList(QTextListFormat::ListDisc);
    });
    check(QStringLiteral("no list"), [&] { entry.undo(); });
    check(QStringLiteral("one line"), [&] { entry.setPlainText(QStringLiteral("x = 1")); });
    check(QStringLiteral("one empty line"), [&] { entry.setPlainText(QString()); });
    check(QStringLiteral("other HTML"), [&] {
        entry.setHtml(QStringLiteral("<p>a = <u>b</u></p><p>c</p>"));
    });
}

namespace {

// One edit of the entry picked at random: typing anywhere, erasing (lines join), a new line, a
// paste of many lines or of rich text, a format over any stretch, an alignment, a line copied
// (identical paragraphs) or moved, undo, redo, or the saved macro list changed (AutoEquate
// reads it). Says what it did.
QString randomEdit(QTextEdit &entry, QTextCursor &cursor, QRandomGenerator &random)
{
    const auto pick = [&](int n) { return int(random.bounded(n)); };
    static const QStringList words = {
        QStringLiteral("x"),   QStringLiteral("="),  QStringLiteral(" "),    QStringLiteral("2"),
        QStringLiteral("sin"), QStringLiteral("\""), QStringLiteral("and"),  QStringLiteral("I"),
        QStringLiteral("the "), QStringLiteral("+"), QStringLiteral("^2"),   QStringLiteral("foo"),
        QStringLiteral("1.5"), QStringLiteral("\t"), QStringLiteral("a b"), QStringLiteral(" is ")};
    QTextDocument &document = *entry.document();
    const auto anywhere = [&] { return pick(document.characterCount()); };
    const auto select = [&] {
        const int a = anywhere();
        const int b = anywhere();
        cursor.setPosition(std::min(a, b));
        cursor.setPosition(std::max(a, b), QTextCursor::KeepAnchor);
    };
    const auto selectLine = [&](int block) {
        const QTextBlock b = document.findBlockByNumber(block);
        cursor.setPosition(b.position());
        cursor.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    };
    switch (pick(14)) {
    case 0:
    case 1:
    case 2:
        cursor.setPosition(anywhere());
        cursor.insertText(words.at(pick(words.size())));
        return QStringLiteral("typed");
    case 3:
        cursor.setPosition(anywhere());
        if (pick(2))
            cursor.deletePreviousChar();
        else
            cursor.deleteChar();
        return QStringLiteral("erased");
    case 4:
        cursor.setPosition(anywhere());
        cursor.insertBlock();
        return QStringLiteral("new line");
    case 5:
        select();
        cursor.insertText(QStringLiteral("a=1\nso b = 2 and\n\nthe end = x"));
        return QStringLiteral("pasted lines");
    case 6:
        cursor.setPosition(anywhere());
        cursor.insertFragment(QTextDocumentFragment::fromHtml(
            QStringLiteral("<p>p <b>= q</b></p><p style=\"color:#00f\"><u>r+1</u> I</p>")));
        return QStringLiteral("pasted rich text");
    case 7: {
        select();
        QTextCharFormat f;
        switch (pick(6)) {
        case 0:
            f.setFontUnderline(pick(2));
            break;
        case 1:
            f.setFontWeight(pick(2) ? QFont::Bold : QFont::Normal);
            break;
        case 2:
            f.setForeground(QColor(pick(256), 20, 20));
            break;
        case 3:
            f.setFontPointSize(8 + pick(20));
            break;
        case 4:
            f.setFontItalic(pick(2));
            break;
        default:
            f.setFontFamily(QStringLiteral("Courier New"));
            break;
        }
        cursor.mergeCharFormat(f);
        return QStringLiteral("format");
    }
    case 8: {
        cursor.setPosition(anywhere());
        QTextBlockFormat f;
        f.setAlignment(pick(2) ? Qt::AlignHCenter : Qt::AlignRight);
        cursor.mergeBlockFormat(f);
        return QStringLiteral("alignment");
    }
    case 9: {
        selectLine(pick(document.blockCount()));
        const QTextDocumentFragment line = cursor.selection();
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock();
        cursor.insertFragment(line);
        return QStringLiteral("line copied");
    }
    case 10: {
        if (document.blockCount() < 2)
            return QStringLiteral("nothing");
        selectLine(pick(document.blockCount()));
        const QTextDocumentFragment line = cursor.selection();
        cursor.removeSelectedText();
        cursor.deleteChar();
        cursor.setPosition(document.findBlockByNumber(pick(document.blockCount())).position());
        cursor.insertFragment(line);
        cursor.insertBlock();
        return QStringLiteral("line moved");
    }
    case 11:
        entry.undo();
        return QStringLiteral("undo");
    case 12:
        entry.redo();
        return QStringLiteral("redo");
    default:
        QSettings().setValue(QStringLiteral("Default Equation Options/MacroList"),
                             pick(2) ? QStringLiteral("foo%x+1%and%y") : QString());
        return QStringLiteral("macro list");
    }
}

} // namespace

void TestPelmirTypingCaches::sameNormalisedParagraphsUnderRandomEdits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 4; ++seed) {
        QTest::addRow("equation text, seed %d", seed) << int(PelmirEquationText) << seed;
        QTest::addRow("AutoEquate, seed %d", seed) << int(PelmirAutoEquate) << seed;
    }
}

// Random edits from a fixed seed: the HTML normalised paragraph by paragraph stays that of the
// whole document after every one.
void TestPelmirTypingCaches::sameNormalisedParagraphsUnderRandomEdits()
{
    QFETCH(int, mode);
    QFETCH(int, seed);
    const bool autoEquate = mode == PelmirAutoEquate;
    QRandomGenerator random{quint32(seed)};
    RyAEDocument with;
    QTextEdit entry;
    entry.setPlainText(QStringLiteral("x=1\nso y = 2 and\nI think\n\nsin x = foo"));
    QTextCursor cursor(entry.document());
    for (int step = 1; step <= 120 && !QTest::currentTestFailed(); ++step) {
        const QString what = randomEdit(entry, cursor, random);
        compareNormalised(with, entry.toHtml(), autoEquate,
                          QStringLiteral("step %1: %2").arg(step).arg(what));
    }
    QSettings().remove(QStringLiteral("Default Equation Options/MacroList"));
}

void TestPelmirTypingCaches::sameOutputUnderRandomEdits_data()
{
    sameNormalisedParagraphsUnderRandomEdits_data();
}

// Random edits and, now and then, an option or the view zoom changed: the two equations give
// the same exports and pictures after every one (lines kept, spare lines, painter styles).
void TestPelmirTypingCaches::sameOutputUnderRandomEdits()
{
    QFETCH(int, mode);
    QFETCH(int, seed);
    QRandomGenerator random{quint32(seed) + 100};
    const auto pick = [&](int n) { return int(random.bounded(n)); };
    PelmirWidget without(0, nullptr);
    PelmirWidget with(0, nullptr);
    setUpPair(without, with, mode);
    QTextEdit entry;
    QStringList lines;
    for (int i = 1; i <= 8; ++i)
        lines << sessionLine(i);
    lines << QStringLiteral("so y = 2 and I think") << QString() << QStringLiteral("sin x = foo");
    setEntryLines(entry, lines, mode);
    QTextCursor cursor(entry.document());
    QSettings settings;
    for (int step = 1; step <= 40 && !QTest::currentTestFailed(); ++step) {
        QString what;
        if (pick(4) == 0) {
            const int change = pick(10);
            what = QStringLiteral("option %1").arg(change);
            const QColor colour(pick(256), pick(256), 40);
            const int size = 10 + pick(10);
            const bool flip = pick(4) != 0;
            for (PelmirWidget *equation : {&without, &with}) {
                PmOptions &o = equation->options;
                switch (change) {
                case 0:
                    o.FontColor = colour;
                    break;
                case 1:
                    o.VariableColor = colour;
                    break;
                case 2:
                    o.FunctionsBold = !o.FunctionsBold;
                    break;
                case 3:
                    o.Font.setPointSize(size);
                    break;
                case 4:
                    o.AlignEquals = !o.AlignEquals;
                    break;
                case 5:
                    o.MultiplyStyle = size % 3;
                    break;
                case 6:
                    o.highlightBold = !o.highlightBold;
                    o.highlightColored = !o.highlightColored;
                    o.highlightColor = colour;
                    break;
                case 7:
                    o.MacroList = o.MacroList.isEmpty() ? QStringLiteral("foo%x+1") : QString();
                    break;
                case 8:
                    o.ThickVinculum = !o.ThickVinculum;
                    o.UseOneFont = !o.UseOneFont;
                    break;
                default:
                    break;
                }
                if (flip)
                    o.layoutToggle = !o.layoutToggle;
            }
            if (change == 9)
                settings.setValue(QStringLiteral("BaseDoc/viewZoom"), size % 2 ? 1.0 : 1.5);
        } else {
            what = randomEdit(entry, cursor, random);
        }
        // At 96 dpi only: at another resolution Qt draws the big sum sign (filled as a path)
        // a little differently from one paint to the next, caches or not.
        compareAfterKey(without, with, entry.toHtml(),
                        QStringLiteral("step %1: %2").arg(step).arg(what), false);
    }
    settings.remove(QStringLiteral("Default Equation Options/MacroList"));
    settings.remove(QStringLiteral("BaseDoc/viewZoom"));
}

PM_TEST_MAIN(TestPelmirTypingCaches)
#include "tst_pelmirtypingcaches.moc"
