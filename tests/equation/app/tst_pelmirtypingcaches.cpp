// The caches change nothing a user sees: a 30-line equation typed key by key (insertions,
// deletions, a line break and its removal, an edit in the middle line, option changes) into two
// equations, one with the caches off and one with them on, gives after every key the same
// exports (before and after the paint), the same document size and line positions and the same
// pictures, painted twice; now and then also at another resolution. In a view that shows a part
// of the equation, the part shown is the same, scrolled or not, and so is the whole picture.
// Lines are built alike paragraph by paragraph and whole, under chosen and random edits; the
// exports and pictures under random edits are tst_pelmirtypingrandomedits'.

#include "pelmircollection.h"
#include "pelmirwidget.h"
#include "pelmirtypingcaches.h"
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
    typingcaches::setUpPair(without, with, mode);

    // The entry edit, underlining everything it is given in equation-text mode.
    QTextEdit entry;
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << typingcaches::sessionLine(i);
    typingcaches::setEntryLines(entry, lines, mode);
    QTextCursor cursor(entry.document());
    int keys = 0;
    const auto key = [&](const QString &what, const std::function<void()> &edit) {
        if (QTest::currentTestFailed())
            return;
        edit();
        ++keys;
        typingcaches::compareAfterKey(without, with, entry.toHtml(),
                                      QStringLiteral("key %1: %2").arg(keys).arg(what),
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
        cursor.insertText(typingcaches::sessionLine(1) + QLatin1Char('\n')
                          + typingcaches::sessionLine(2));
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
        equation->options = typingcaches::sessionOptions();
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
                     .arg(typingcaches::sessionLine(i).toHtmlEscaped());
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
        typingcaches::compareNormalised(with, entry.toHtml(), autoEquate,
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

void TestPelmirTypingCaches::sameNormalisedParagraphsUnderRandomEdits_data()
{
    typingcaches::addRandomEditRows();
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
        const QString what = typingcaches::randomEdit(entry, cursor, random);
        typingcaches::compareNormalised(with, entry.toHtml(), autoEquate,
                          QStringLiteral("step %1: %2").arg(step).arg(what));
    }
    QSettings().remove(QStringLiteral("Default Equation Options/MacroList"));
}

PM_TEST_MAIN(TestPelmirTypingCaches)
#include "tst_pelmirtypingcaches.moc"
