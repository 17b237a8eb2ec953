// The entry text and the typeset view in step, in the window as the program builds it: the block
// table, scrolling either side, clicks on typeset lines and the view's own wheel step; and the
// bars typed, formatted and scrolled through end to end.

#include "pelmirtestwindow.h"
#include "testmain.h"
#include "testsupport.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QToolBar>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Short access to the window's button bar and to the vertical scroll bars of the typeset view's
// scroll area and of the entry edit.
class SyncWindow : public PelmirTestWindow
{
public:
    PmEntryButtonBar &bar() const { return document()->buttonBar; }
    QScrollBar *viewBar() const { return scrollArea->verticalScrollBar(); }
    QScrollBar *entryBar() const { return entry()->verticalScrollBar(); }
};

std::unique_ptr<SyncWindow> startSyncWindow()
{
    // The product constants are set before the window is constructed and initialised.
    setProductConstants(pelmirProductConstants());
    auto window = std::make_unique<SyncWindow>();
    window->initializeWindow();
    // A fixed 700 by 500 window, shown, so hit tests and scroll ranges use real geometry and 30
    // lines overflow both sides.
    window->resize(700, 500);
    window->show();
    return window;
}

// The typeset view as the window paints it: the current equation's line positions are those of
// this layout, and the scroll area knows the document's height.
void typeset(SyncWindow &window)
{
    // Painting the document widget into a pixmap runs its layout; processing events then delivers
    // the scroll range changes that follow from it.
    window.document()->grab();
    QCoreApplication::processEvents();
}

QStringList quadraticLines(int count)
{
    QStringList lines;
    // The trailing number keeps each line distinct.
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("x=(-b+-sr(b2-4ac))/2a+%1").arg(i);
    return lines;
}

void setEntryLines(SyncWindow &window, const QStringList &lines)
{
    // One entry block per line.
    window.entry()->setPlainText(lines.join(QLatin1Char('\n')));
    typeset(window);
}

// The table as a scan of every pixel row of the entry, scrolled to the top, finds it.
QVector<int> scannedBlockPositions(QTextEdit *edit)
{
    QScrollBar *bar = edit->verticalScrollBar();
    // Blocks the scroll bar's signals, so the scan's own scrolling does not reach the view sync.
    const QSignalBlocker quiet(bar);
    const int scrolled = bar->value();
    bar->setValue(0);
    // Block 0 starts at row 0. Row y is appended when the hit test at the left edge lands in a
    // block numbered above the count found so far. If block 1 is first hit at row 22, the table
    // starts {0, 22}.
    QVector<int> table{0};
    const int last = edit->document()->blockCount() - 1;
    const int height = int(std::ceil(edit->document()->size().height()));
    // Stops once the last block has an entry, or after the last row of the document height.
    for (int y = 0; table.size() - 1 < last && y <= height; ++y) {
        if (edit->cursorForPosition(QPoint(0, y)).blockNumber() > table.size() - 1)
            table.append(y);
    }
    // Puts the entry back where it was scrolled.
    bar->setValue(scrolled);
    return table;
}

int cursorBlock(QTextEdit *edit)
{
    return edit->textCursor().blockNumber();
}

} // namespace

class TestPmViewSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void typingMarksTableDirty();
    void oneBlockTable();
    void tableEqualsScan_data();
    void tableEqualsScan();
    void tableOverTables_data();
    void tableOverTables();
    void lineIndexAndTop();
    void viewScrollAfterTyping();
    void viewScrollPastLastLine();
    void entryScrollMovesView();
    void flagsTrueAfterUnmovedTarget();
    void clicks_data();
    void clicks();
    void wheel_data();
    void wheel();
    void clearFirstLaysOutAgain();
    void typeFormatAndScroll();
    void typedSizeKeepsTheFocus();
};

void TestPmViewSync::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
}

void TestPmViewSync::init()
{
    resetFirstRunSettings();
}

void TestPmViewSync::typingMarksTableDirty()
{
    auto window = startSyncWindow();
    setEntryLines(*window, quadraticLines(3));
    // A rebuild clears the dirty flag, and a single keystroke sets it again.
    window->document()->rebuildBlockPositions(window->entry());
    QVERIFY(!window->document()->blockPositionsDirty);
    QTest::keyClick(window->entry(), Qt::Key_A);
    QVERIFY(window->document()->blockPositionsDirty);
}

void TestPmViewSync::oneBlockTable()
{
    auto window = startSyncWindow();
    setEntryLines(*window, {QStringLiteral("x=1")});
    // A scroll report rebuilds the table as a side effect; a single block gives {0}.
    window->document()->scrollValueChanged(0);
    QCOMPARE(window->document()->blockPositions, QVector<int>{0});
    QVERIFY(!window->document()->blockPositionsDirty);
}

void TestPmViewSync::tableEqualsScan_data()
{
    // Each row is entry HTML whose block starts the rebuilt table must find at the same rows as
    // the pixel scan.
    QTest::addColumn<QString>("html");
    const QString quadratic = quadraticLines(3).join(QStringLiteral("</p><p>"));
    QTest::newRow("three lines") << QStringLiteral("<p>") + quadratic + QStringLiteral("</p>");
    QTest::newRow("thirty lines")
        << QStringLiteral("<p>") + quadraticLines(30).join(QStringLiteral("</p><p>"))
               + QStringLiteral("</p>");
    QTest::newRow("sizes and empty paragraphs")
        << QStringLiteral("<p style='font-size:40pt'>a</p><p></p><p style='font-size:7pt'>b</p>"
                          "<p></p><p style='font-size:25.5pt'>c=d</p>");
    // A block that wraps over several rows still begins at one row.
    const QString words = QStringLiteral("w ").repeated(60);
    QTest::newRow("wrapped block") << QStringLiteral("<p>y=1</p><p>") + words
                                          + QStringLiteral("</p><p>z=2</p>");
    // Rows between blocks, which no block's box reaches.
    QTest::newRow("paragraph margins") << QStringLiteral("<p>x</p>").repeated(40);
    QTest::newRow("poster lines")
        << QStringLiteral("<p style='font-size:150pt' align='right'>y</p><p>z</p>").repeated(5);
    QString pre = QStringLiteral("<pre style='font-size:40px'>");
    for (int i = 0; i < 30; ++i)
        pre += QStringLiteral("line %1\n").arg(i);
    QTest::newRow("pre in pixels") << pre + QStringLiteral("</pre>");
    QTest::newRow("lists, quotes and headings")
        << QStringLiteral("<ul><li>a</li><li>b<ol><li>c</li></ol></li></ul><blockquote>d"
                          "<blockquote>e</blockquote></blockquote><h1>f</h1><p style='line-height:"
                          "300%; margin-left:40px'>g</p><hr/><h3>h</h3>x<br/>y<p></p>");
}

void TestPmViewSync::tableEqualsScan()
{
    QFETCH(QString, html);
    auto window = startSyncWindow();
    window->entry()->setHtml(html);
    window->entryBar()->setValue(0);
    PelmirCollection *document = window->document();
    // Forces a rebuild whatever the flag said before.
    document->blockPositionsDirty = true;
    document->rebuildBlockPositions(window->entry());
    const QVector<int> scanned = scannedBlockPositions(window->entry());
    QCOMPARE(document->blockPositions, scanned);
    QCOMPARE(document->blockPositions.size(), window->entry()->document()->blockCount());

    // Only a changed text is looked at again.
    document->blockPositions = {0, 1, 2};
    document->rebuildBlockPositions(window->entry());
    QCOMPARE(document->blockPositions, (QVector<int>{0, 1, 2}));
}

// A hit test at the entry's left edge passes over tables, so there the table cannot be the
// scan's: a block in a table begins at its own top, and the next block of the text's own below
// every cell. Thousands of tables side by side are read in one pass like any other text.
void TestPmViewSync::tableOverTables_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("tables side by side")
        << QStringLiteral("<table><tr><td>x</td></tr></table>").repeated(10);
    QTest::newRow("table between paragraphs")
        << QStringLiteral("<p>a</p><table border=1><tr><td>x</td><td>y<p>z</p></td></tr>"
                          "<tr><td>u</td></tr></table><p>b</p>");
    QTest::newRow("table in a table")
        << QStringLiteral("<p>a</p><table><tr><td>x<table><tr><td>y</td><td>w</td></tr></table>"
                          "</td><td>z</td></tr></table><p>b</p><p>c</p>");
}

void TestPmViewSync::tableOverTables()
{
    QFETCH(QString, html);
    auto window = startSyncWindow();
    window->entry()->setHtml(html);
    window->entryBar()->setValue(0);
    PelmirCollection *document = window->document();
    document->blockPositionsDirty = true;
    document->rebuildBlockPositions(window->entry());
    QTextDocument *text = window->entry()->document();
    QAbstractTextDocumentLayout *layout = text->documentLayout();
    const QVector<int> &table = document->blockPositions;
    QCOMPARE(table.size(), text->blockCount());
    QCOMPARE(table.first(), 0);
    // The lowest bottom reached since the last block outside a table. A block outside a table is
    // expected one row below it, and a block in a table at its own floored top. Every entry must
    // also stay at least one row above the one before it.
    double lowest = 0;
    int tableBlocks = 0;
    for (QTextBlock block = text->firstBlock(); block.isValid(); block = block.next()) {
        const int k = block.blockNumber();
        const QRectF box = layout->blockBoundingRect(block);
        const bool inTable = text->frameAt(block.position()) != text->rootFrame();
        tableBlocks += inTable;
        if (k > 0) {
            QVERIFY2(table.at(k) > table.at(k - 1), qPrintable(QString::number(k)));
            const int own = inTable ? int(std::floor(box.top())) : int(std::floor(lowest)) + 1;
            QCOMPARE(table.at(k), std::max(table.at(k - 1) + 1, own));
        }
        // A block outside a table, or block 0, resets the lowest bottom to its own bottom; a block
        // in a table can only raise it.
        lowest = k > 0 && inTable ? std::max(lowest, box.bottom()) : box.bottom();
    }
    // At least three blocks must sit in tables, so every row exercises the table rule.
    QVERIFY(tableBlocks >= 3);
}

void TestPmViewSync::lineIndexAndTop()
{
    auto window = startSyncWindow();
    setEntryLines(*window, quadraticLines(3));
    const PelmirWidget *equation = window->current();
    // Three lines give four positions starting at 0. lineIndexAt(y) counts the positions at or
    // above y: -1 gives 0, 0 gives 1, and a line's own top gives the next index.
    const QVector<int> lines = equation->linePositions();
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.first(), 0);
    QCOMPARE(equation->lineIndexAt(-1), 0);
    QCOMPARE(equation->lineIndexAt(0), 1);
    QCOMPARE(equation->lineIndexAt(lines.at(1) - 1), 1);
    QCOMPARE(equation->lineIndexAt(lines.at(1)), 2);
    QCOMPARE(equation->lineIndexAt(lines.at(3)), 4);
    QCOMPARE(equation->lineTop(2), lines.at(2));
    // lineTop returns 0 for an index outside the positions, such as 4 or -1.
    QCOMPARE(equation->lineTop(4), 0);
    QCOMPARE(equation->lineTop(-1), 0);
}

void TestPmViewSync::viewScrollAfterTyping()
{
    auto window = startSyncWindow();
    setEntryLines(*window, quadraticLines(30));
    QVERIFY(window->viewBar()->maximum() > 0);
    QVERIFY(window->entryBar()->maximum() > 0);
    window->entry()->moveCursor(QTextCursor::End);
    // Typing at the end scrolls the entry down and marks the table dirty.
    QTest::keyClick(window->entry(), Qt::Key_0);
    typeset(*window);
    QVERIFY(window->entryBar()->value() > 0);
    QVERIFY(window->document()->blockPositionsDirty);

    QSignalSpy entryMoves(window->entryBar(), &QScrollBar::valueChanged);
    const int value = window->current()->lineTop(5);
    // A view scroll rebuilds the dirty table before the entry is moved to the start of the block
    // for the line shown.
    window->viewBar()->setValue(value);
    const int line = window->current()->lineIndexAt(value);
    QVERIFY(!window->document()->blockPositionsDirty);
    QCOMPARE(window->document()->blockPositions, scannedBlockPositions(window->entry()));
    QVERIFY(entryMoves.size() >= 1);
    // The first value the entry reports is 0, before it settles at the table entry for the line.
    QCOMPARE(entryMoves.first().at(0).toInt(), 0);
    QCOMPARE(window->entryBar()->value(), window->document()->blockPositions.at(line));
    // The entry's echo did not move the view back.
    QCOMPARE(window->viewBar()->value(), value);
    // Both flags are true again after the exchange, so neither direction stays blocked.
    QVERIFY(window->document()->syncFromView && window->document()->syncFromText);
}

void TestPmViewSync::viewScrollPastLastLine()
{
    auto window = startSyncWindow();
    setEntryLines(*window, quadraticLines(30));
    window->document()->scrollValueChanged(window->current()->lineTop(5));
    const int entryValue = window->entryBar()->value();
    const QVector<int> lines = window->current()->linePositions();
    // A value past the last line position leaves the entry where it was.
    window->document()->scrollValueChanged(lines.last() + 5);
    QCOMPARE(window->entryBar()->value(), entryValue);
}

void TestPmViewSync::entryScrollMovesView()
{
    auto window = startSyncWindow();
    setEntryLines(*window, quadraticLines(30));
    window->entryBar()->setValue(window->entryBar()->maximum() / 3);
    // The block at the entry's top-left corner; the view goes to that line's top, capped at the
    // view's maximum.
    const int block = window->entry()->cursorForPosition(QPoint(0, 0)).blockNumber();
    QVERIFY(block > 0);
    const int expected = qMin(window->current()->lineTop(block), window->viewBar()->maximum());
    QCOMPARE(window->viewBar()->value(), expected);
    QVERIFY(window->document()->syncFromView && window->document()->syncFromText);
}

void TestPmViewSync::flagsTrueAfterUnmovedTarget()
{
    auto window = startSyncWindow();
    setEntryLines(*window, quadraticLines(30));
    PelmirWidget *equation = window->current();
    window->viewBar()->setValue(equation->lineTop(4));
    const int entryValue = window->entryBar()->value();
    // Another row of the same line: the entry already holds the target and sends no signal.
    QSignalSpy entryMoves(window->entryBar(), &QScrollBar::valueChanged);
    window->viewBar()->setValue(equation->lineTop(4) + 1);
    QCOMPARE(entryMoves.size(), 0);
    QCOMPARE(window->entryBar()->value(), entryValue);
    QVERIFY(window->document()->syncFromView && window->document()->syncFromText);

    // So the user's next scroll of the entry still moves the view.
    window->entryBar()->setValue(window->entryBar()->maximum());
    const int block = window->entry()->cursorForPosition(QPoint(0, 0)).blockNumber();
    QCOMPARE(window->viewBar()->value(),
             qMin(equation->lineTop(block), window->viewBar()->maximum()));
}

void TestPmViewSync::clicks_data()
{
    // Columns: the line clicked, the pixel offset below its top, the mouse button, and the entry
    // block expected to hold the cursor afterwards.
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("block");
    // line -1 is the top of the collection (y 0), line 3 the end of the last line; the cursor
    // starts in block 1, where a click that moves nothing leaves it.
    QTest::newRow("above the first line") << -1 << 0 << int(Qt::LeftButton) << 1;
    QTest::newRow("first line") << 0 << 5 << int(Qt::LeftButton) << 0;
    QTest::newRow("middle line") << 1 << 5 << int(Qt::LeftButton) << 1;
    QTest::newRow("last line") << 2 << 5 << int(Qt::LeftButton) << 2;
    // 40 pixels past the end of the last line still selects the last block, 2.
    QTest::newRow("below the last line") << 3 << 40 << int(Qt::LeftButton) << 2;
    // A right click moves nothing.
    QTest::newRow("right click") << 0 << 5 << int(Qt::RightButton) << 1;
}

void TestPmViewSync::clicks()
{
    QFETCH(int, line);
    QFETCH(int, offset);
    QFETCH(int, button);
    QFETCH(int, block);
    auto window = startSyncWindow();
    setEntryLines(*window, quadraticLines(3));
    // The cursor starts 3 characters into block 1, so a click that moves it is told apart from one
    // that does not.
    QTextCursor start(window->entry()->document()->findBlockByNumber(1));
    start.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 3);
    window->entry()->setTextCursor(start);
    const int startPosition = start.position();

    // Line -1 clicks row 0; other lines click their top plus the offset.
    const int y = line < 0 ? 0 : window->current()->lineTop(line) + offset;
    QTest::mouseClick(window->document(), Qt::MouseButton(button), Qt::NoModifier, QPoint(30, y));
    QCOMPARE(cursorBlock(window->entry()), block);
    const QTextCursor cursor = window->entry()->textCursor();
    // A click that leaves the cursor where it started keeps its position; every other case puts
    // the cursor at the start of its block.
    if (block == 1 && (line < 0 || button != Qt::LeftButton))
        QCOMPARE(cursor.position(), startPosition);
    else
        QCOMPARE(cursor.position(), cursor.block().position());
    QVERIFY(window->document()->syncFromView && window->document()->syncFromText);
}

void TestPmViewSync::wheel_data()
{
    // For maximum 1000, a notch of 120 moves 276 in either direction; the move stops at 0. With
    // maximum 1 the step is nothing, and maximum 0 or a zero delta leaves the value as it is.
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::newRow("away from the user") << 1000 << 500 << 120 << 500 - 276;
    QTest::newRow("towards the user") << 1000 << 500 << -120 << 500 + 276;
    QTest::newRow("stops at the top") << 1000 << 100 << 120 << 0;
    QTest::newRow("maximum 1: ln 1 is no step") << 1 << 1 << 120 << 1;
    QTest::newRow("maximum 0") << 0 << 0 << -120 << 0;
    QTest::newRow("no delta") << 1000 << 500 << 0 << 500;
}

void TestPmViewSync::wheel()
{
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, delta);
    QFETCH(int, expected);
    auto window = startSyncWindow();
    setEntryLines(*window, quadraticLines(3));
    // The range is set by hand, so the step depends only on the row's maximum and not on the
    // typeset height.
    window->viewBar()->setRange(0, maximum);
    window->viewBar()->setValue(value);
    const QPoint at(30, 30);
    // The angle delta is vertical only; a positive delta scrolls towards the top.
    QWheelEvent event(at, window->document()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->document(), &event);
    QCOMPARE(window->viewBar()->value(), expected);
}

// A report that asks for a fresh typesetting gets one, also for an unchanged text; other
// reports keep the layout. The shown view lays out at the report, to repaint only what changed.
void TestPmViewSync::clearFirstLaysOutAgain()
{
    auto window = startSyncWindow();
    setEntryLines(*window, {QStringLiteral("x=1")});
    PelmirWidget *equation = window->current();
    const QString html = window->entry()->toHtml();
    PelmirCollection *document = window->document();
    typeset(*window);

    // Hand-made lines stand for a layout the document would keep when not forced.
    equation->document.lines.clear();
    // Not forced: the unchanged text keeps the empty lines.
    document->updateFromTextEditor(html, QString(), equation->mode, false);
    typeset(*window);
    QVERIFY(!equation->forceLayout);
    QCOMPARE(int(equation->document.lines.size()), 0);
    // Forced: the same text is laid out again, giving one line and so two positions, 0 and its
    // end.
    document->updateFromTextEditor(html, QString(), equation->mode, true);
    QCOMPARE(equation->entryText(), html);
    typeset(*window);
    // The force flag is cleared once the forced layout has run.
    QVERIFY(!equation->forceLayout);
    QCOMPARE(int(equation->document.lines.size()), 1);
    QCOMPARE(equation->linePositions().size(), 2);
}

void TestPmViewSync::typeFormatAndScroll()
{
    auto window = startSyncWindow();
    // Both bars start docked in the top tool bar area.
    QCOMPARE(window->toolBarArea(window->buttonBarToolBar), Qt::TopToolBarArea);
    QCOMPARE(window->toolBarArea(window->textBarToolBar), Qt::TopToolBarArea);
    PmEntryButtonBar &bar = window->bar();
    QTextEdit *entry = window->entry();

    // An equation, not AutoEquate text.
    bar.ui.autoequate->click();
    QVERIFY(!bar.ui.autoequate->isChecked());
    QTest::keyClicks(entry, QStringLiteral("x=(-b+-sr(b2-4ac))/2a"));
    typeset(*window);
    PelmirWidget *equation = window->current();
    QCOMPARE(equation->mode, PelmirEquationText);
    QCOMPARE(equation->entryText(), entry->toHtml());
    // One line gives two positions.
    QCOMPARE(equation->linePositions().size(), 2);
    const int plainHeight = equation->documentSize.height;
    QVERIFY(plainHeight > 0);

    // Formatting through the bar reaches the typeset equation.
    entry->selectAll();
    QTest::mouseClick(bar.ui.Bold, Qt::LeftButton);
    // The box shows 12 for the 18 pt text; Increase steps it to 14, and the text becomes 21 pt, 14
    // at the 1.5 scale that 18 / 12 gives.
    QCOMPARE(bar.ui.FontSize->currentText(), QStringLiteral("12"));
    QTest::mouseClick(bar.ui.Increase, Qt::LeftButton);
    QCOMPARE(bar.ui.FontSize->currentText(), QStringLiteral("14"));
    typeset(*window);
    QCOMPARE(equation->entryText(), entry->toHtml());
    QVERIFY(entry->textCursor().charFormat().font().bold());
    QCOMPARE(entry->textCursor().charFormat().fontPointSize(), 21.0);
    const int boldHeight = equation->documentSize.height;
    QVERIFY2(boldHeight > plainHeight,
             qPrintable(QStringLiteral("%1 against %2").arg(boldHeight).arg(plainHeight)));

    // More lines, then the view scrolled: the entry follows, and a click goes back to line 0.
    entry->moveCursor(QTextCursor::End);
    // Twenty more lines make 21 lines, so 22 positions.
    for (int i = 1; i <= 20; ++i) {
        QTest::keyClick(entry, Qt::Key_Return);
        QTest::keyClicks(entry, QStringLiteral("y=%1x").arg(i));
    }
    typeset(*window);
    QCOMPARE(equation->linePositions().size(), 22);
    QVERIFY(window->viewBar()->maximum() > 0);
    window->viewBar()->setValue(equation->lineTop(10));
    const int line = equation->lineIndexAt(equation->lineTop(10));
    QCOMPARE(window->entryBar()->value(),
             qMin(window->document()->blockPositions.at(line), window->entryBar()->maximum()));
    window->viewBar()->setValue(0);
    QTest::mouseClick(window->document(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(30, equation->lineTop(0) + 5));
    QCOMPARE(cursorBlock(entry), 0);
}

void TestPmViewSync::typedSizeKeepsTheFocus()
{
    auto window = startSyncWindow();
    window->activateWindow();
    // Keyboard focus checks need the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    PmEntryButtonBar &bar = window->bar();
    QTextEdit *entry = window->entry();
    QTest::keyClicks(entry, QStringLiteral("a+b"));
    entry->selectAll();

    QLineEdit *sizeEdit = bar.ui.FontSize->lineEdit();
    sizeEdit->setFocus();
    sizeEdit->selectAll();
    // Backspace over the selected text empties the box before the digits are typed.
    QTest::keyClick(sizeEdit, Qt::Key_Backspace);
    QTest::keyClick(sizeEdit, Qt::Key_1);
    // The first digit already applies its size, but the second must reach the box too.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(bar.ui.FontSize));
    QTest::keyClick(sizeEdit, Qt::Key_4);
    QCOMPARE(entry->toPlainText(), QStringLiteral("a+b"));
    QCOMPARE(bar.ui.FontSize->currentText(), QStringLiteral("14"));
    QTextCursor first(entry->document());
    first.movePosition(QTextCursor::NextCharacter);
    // The second character of "a+b" holds 21 pt, 14 at the 1.5 scale.
    QCOMPARE(first.charFormat().fontPointSize(), 21.0);

    // A step button gives the entry its focus back.
    entry->setFocus();
    // Increase is clicked while the entry holds the focus, which must still be on the entry
    // afterwards.
    QTest::mouseClick(bar.ui.Increase, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), entry);
}

PM_TEST_MAIN(TestPmViewSync)
#include "tst_pmviewsync.moc"
