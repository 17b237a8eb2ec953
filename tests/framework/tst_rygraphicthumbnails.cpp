/*
 * Tests the horizontal thumbnail strip of graphics, where cell i starts at i × 112 minus the
 * scroll offset. Mouse presses, drags, the arrow methods and select() move that offset and the
 * current index. Strip builds a widget over its own numbered test graphics. click and drag send
 * only a press and a release, so the widget must read a drag from those two positions alone.
 * Signals are watched with QSignalSpy, and MessageBoxAnswer closes the confirmation that a press
 * on the delete mark opens.
 */
#include "rygraphicthumbnails.h"
#include "ryproduct.h"
#include "rytestgraphic.h"
#include "rytestproduct.h"
#include "testmain.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// A strip over its own test graphics.
struct Strip
{
    RyGraphicThumbnails thumbs;
    // Owns the graphics that the strip only points at; at(i) returns these same pointers, so spy
    // arguments can be compared by address.
    std::vector<std::unique_ptr<RyTestGraphic>> owned;

    explicit Strip(int count, int width = 600)
    {
        // The strip is sized before any graphic is added, so every addGraphic already sees the
        // final width; the height 75 matches thumbHeight().
        thumbs.resize(width, 75);
        for (int i = 0; i < count; ++i) {
            // Numbers start at 1, so graphic i belongs to the cell at x = (number − 1) × 112,
            // which paintsVisibleCells checks.
            owned.push_back(std::make_unique<RyTestGraphic>(i + 1));
            thumbs.addGraphic(owned.back().get());
        }
    }
    RyGraphicBase *at(int i) const { return owned.at(size_t(i)).get(); }
    // grab() renders the widget into a pixmap and so runs its paint code without showing it;
    // deleteMark() and the painted cells of the test graphics are read after this.
    void paint() { thumbs.grab(); }
};

// Answers the next message box with button; reports whether one came.
class MessageBoxAnswer
{
public:
    explicit MessageBoxAnswer(QMessageBox::StandardButton button)
    {
        // The timer polls every 10 ms for the active modal widget, so it can answer a box that
        // opens during a later press or release; it must exist before that event is sent.
        QObject::connect(&m_timer, &QTimer::timeout, [this, button] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                // seen stays empty when no box appears, which crossAfterClearDoesNothing relies
                // on.
                seen = box->text();
                box->button(button)->click();
            }
        });
        m_timer.start(10);
    }
    QString seen;

private:
    QTimer m_timer;
};

// y = 40 lies inside the 75-pixel-high strip; a press and release at one point, with no movement,
// make a click rather than a drag.
void click(QWidget *w, Qt::MouseButton button, int x, int y = 40)
{
    QTest::mousePress(w, button, Qt::NoModifier, QPoint(x, y));
    QTest::mouseRelease(w, button, Qt::NoModifier, QPoint(x, y));
}

// No move events are sent, so the scroll is the distance from press to release: dragging from 300
// to 200 scrolls 100 to the left.
void drag(QWidget *w, Qt::MouseButton button, int from, int to, int y = 40)
{
    QTest::mousePress(w, button, Qt::NoModifier, QPoint(from, y));
    QTest::mouseRelease(w, button, Qt::NoModifier, QPoint(to, y));
}

} // namespace

class TestRyGraphicThumbnails : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void form();
    void addAndClear();
    void dragScrolls_data();
    void dragScrolls();
    void clickSelects_data();
    void clickSelects();
    void doubleClickSelects();
    void rightClickEdits();
    void rightDragUsesItsOwnPress();
    void crossDeletes_data();
    void crossDeletes();
    void crossAfterClearDoesNothing();
    void arrows();
    void arrowsReachBothEndsWhole_data();
    void arrowsReachBothEndsWhole();
    void select();
    void selectShowsTheCurrentCell_data();
    void selectShowsTheCurrentCell();
    void selectKeepsTheCellShownThroughLayout();
    void paintsVisibleCells_data();
    void paintsVisibleCells();
};

void TestRyGraphicThumbnails::initTestCase()
{
    // Lets QSignalSpy store RyGraphicBase * arguments, and lets value<RyGraphicBase *>() read them
    // back.
    qRegisterMetaType<RyGraphicBase *>();
}

void TestRyGraphicThumbnails::init()
{
    // Qt Test runs init() before every test function, so each one starts from the same product
    // constants.
    setProductConstants(fictionalProduct());
}

void TestRyGraphicThumbnails::form()
{
    RyGraphicThumbnails thumbs;
    QCOMPARE(thumbs.objectName(), QStringLiteral("RyGraphicThumbnails"));
    QCOMPARE(thumbs.windowTitle(), QStringLiteral("RyGraphicThumbnails"));
    QCOMPARE(thumbs.size(), QSize(16, 16));
    QCOMPARE(thumbs.contextMenuPolicy(), Qt::NoContextMenu);
    // With no graphics the offset is −1 and no cell is current; after add and clear, addAndClear
    // expects 0 instead.
    QCOMPARE(thumbs.scrollOffset(), -1.0);
    QCOMPARE(thumbs.currentIndex(), -1);
    QCOMPARE(thumbs.thumbWidth(), 112);
    QCOMPARE(thumbs.thumbHeight(), 75);
}

void TestRyGraphicThumbnails::addAndClear()
{
    Strip strip(3);
    QCOMPARE(strip.thumbs.count(), 3);
    // Adding a graphic makes the newest one current: index 2 of three.
    QCOMPARE(strip.thumbs.currentIndex(), 2);
    QCOMPARE(strip.thumbs.scrollOffset(), 0.0);
    strip.paint();
    // The mark sits at the right end of the current cell. Cell 2 spans 224 to 335, so the mark's
    // left edge is 3 × 112 − 15 = 321; it is 9 pixels down and 6 × 6 in size.
    QCOMPARE(strip.thumbs.deleteMark(), QRect(3 * 112 - 15, 9, 6, 6));

    strip.thumbs.clear();
    QCOMPARE(strip.thumbs.count(), 0);
    QCOMPARE(strip.thumbs.currentIndex(), -1);
    QCOMPARE(strip.thumbs.scrollOffset(), 0.0);
    QVERIFY(strip.thumbs.deleteMark().isEmpty());
}

void TestRyGraphicThumbnails::dragScrolls_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("offset");
    // The offset stops at (count − 1) × 112: three cells stop at 224 after a 500-pixel drag, and
    // an empty strip ends at −112.
    QTest::newRow("500 left stops at two cells") << 3 << 550 << 50 << 224.0;
    QTest::newRow("100 left") << 3 << 300 << 200 << 100.0;
    QTest::newRow("right stops at 0") << 3 << 100 << 150 << 0.0;
    QTest::newRow("empty strip ends at -W") << 0 << 300 << 200 << -112.0;
}

void TestRyGraphicThumbnails::dragScrolls()
{
    QFETCH(int, count);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, offset);
    Strip strip(count);
    QSignalSpy selection(&strip.thumbs, &RyGraphicThumbnails::selectionChanged);
    drag(&strip.thumbs, Qt::LeftButton, from, to);
    QCOMPARE(strip.thumbs.scrollOffset(), offset);
    QCOMPARE(selection.count(), 0); // a drag does not select
}

void TestRyGraphicThumbnails::clickSelects_data()
{
    QTest::addColumn<int>("startOffset"); // scrolled this far left first
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("first cell") << 0 << 5 << 0;
    // The rows fit floor((x + offset) / 112). x 111 gives cell 0 and x 112 gives cell 1. x 590
    // gives 5, which is past the end and yields the last index, 2. With offset 100, x 20 gives
    // 120, so cell 1.
    QTest::newRow("end of first cell") << 0 << 111 << 0;
    QTest::newRow("second cell") << 0 << 112 << 1;
    QTest::newRow("past the end") << 0 << 590 << 2;
    QTest::newRow("scrolled") << 100 << 20 << 1;
}

void TestRyGraphicThumbnails::clickSelects()
{
    QFETCH(int, startOffset);
    QFETCH(int, x);
    QFETCH(int, expected);
    Strip strip(3);
    // The scrolling drag happens before the spy exists, so the spy counts only the click's
    // emission.
    if (startOffset)
        drag(&strip.thumbs, Qt::LeftButton, 300, 300 - startOffset);
    QSignalSpy selection(&strip.thumbs, &RyGraphicThumbnails::selectionChanged);
    click(&strip.thumbs, Qt::LeftButton, x);
    QCOMPARE(strip.thumbs.currentIndex(), expected);
    QCOMPARE(selection.count(), 1);
    // The emitted pointer must be the very graphic that sits at that index.
    QCOMPARE(selection.at(0).at(0).value<RyGraphicBase *>(), strip.at(expected));
}

void TestRyGraphicThumbnails::doubleClickSelects()
{
    Strip strip(3);
    QSignalSpy selection(&strip.thumbs, &RyGraphicThumbnails::selectionChanged);
    // x 150 falls in cell 1; only the last emission is checked, so the number of emissions from a
    // double click is left open.
    QTest::mouseDClick(&strip.thumbs, Qt::LeftButton, Qt::NoModifier, QPoint(150, 40));
    QCOMPARE(strip.thumbs.currentIndex(), 1);
    QCOMPARE(selection.last().at(0).value<RyGraphicBase *>(), strip.at(1));
}

void TestRyGraphicThumbnails::rightClickEdits()
{
    Strip strip(3);
    QSignalSpy selection(&strip.thumbs, &RyGraphicThumbnails::selectionChanged);
    QSignalSpy edit(&strip.thumbs, &RyGraphicThumbnails::editSelection);
    // A right click selects the cell and also asks for it to be edited, one emission each.
    click(&strip.thumbs, Qt::RightButton, 150);
    QCOMPARE(strip.thumbs.currentIndex(), 1);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(edit.count(), 1);
    QCOMPARE(edit.at(0).at(0).value<RyGraphicBase *>(), strip.at(1));
}

void TestRyGraphicThumbnails::rightDragUsesItsOwnPress()
{
    Strip strip(3);
    // Leaves a left press at x 300 behind; a right release measured from that press would scroll
    // 280 pixels.
    click(&strip.thumbs, Qt::LeftButton, 300);
    QSignalSpy edit(&strip.thumbs, &RyGraphicThumbnails::editSelection);
    // A right click far from the last left press: no scroll, and the clicked cell is edited.
    click(&strip.thumbs, Qt::RightButton, 20);
    QCOMPARE(strip.thumbs.scrollOffset(), 0.0);
    QCOMPARE(edit.count(), 1);
    QCOMPARE(edit.at(0).at(0).value<RyGraphicBase *>(), strip.at(0));

    // A right-button drag scrolls by its own distance.
    drag(&strip.thumbs, Qt::RightButton, 400, 300);
    // 400 to 300 scrolls 100 to the left, starting from 0.
    QCOMPARE(strip.thumbs.scrollOffset(), 100.0);
}

void TestRyGraphicThumbnails::crossDeletes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("selected");  // index emitted before the deletion, -1 for none
    QTest::addColumn<int>("remaining");
    // The first emission is checked. Removing the last of three selects graphic 1. Removing the
    // first selects the doomed graphic 0 itself before it goes. A value of −1 skips the check.
    QTest::newRow("last of three") << 3 << 2 << true << 1 << 2;
    QTest::newRow("first of three selects it before it goes") << 3 << 0 << true << 0 << 2;
    QTest::newRow("only one") << 1 << 0 << true << -1 << 0;
    QTest::newRow("answered No") << 3 << 2 << false << -1 << 3;
}

void TestRyGraphicThumbnails::crossDeletes()
{
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(bool, yes);
    QFETCH(int, selected);
    QFETCH(int, remaining);
    Strip strip(count);
    // select() makes the chosen cell current, so the mark is painted on it, and deleteMark() is
    // read after a paint.
    strip.thumbs.select(strip.at(current));
    strip.paint();
    const QRect mark = strip.thumbs.deleteMark();
    QVERIFY(!mark.isEmpty());
    RyGraphicBase *doomed = strip.at(current);

    QSignalSpy selection(&strip.thumbs, &RyGraphicThumbnails::selectionChanged);
    QSignalSpy deleted(&strip.thumbs, &RyGraphicThumbnails::deleteWidget);
    // The answer is set up before the press, because the box is answered while that press or
    // release is handled.
    MessageBoxAnswer answer(yes ? QMessageBox::Yes : QMessageBox::No);
    QTest::mousePress(&strip.thumbs, Qt::LeftButton, Qt::NoModifier, mark.center());
    QTest::mouseRelease(&strip.thumbs, Qt::LeftButton, Qt::NoModifier, mark.center());
    // The same question appears for both answers; with No, the count stays the same and
    // deleteWidget is not emitted.
    QCOMPARE(answer.seen, QStringLiteral("Really Delete?"));
    QCOMPARE(strip.thumbs.count(), remaining);
    if (!yes) {
        QCOMPARE(deleted.count(), 0);
        return;
    }
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).value<RyGraphicBase *>(), doomed);
    QVERIFY(!strip.thumbs.graphics().contains(doomed));
    if (selected >= 0) {
        QVERIFY(selection.count() >= 1);
        QCOMPARE(selection.at(0).at(0).value<RyGraphicBase *>(), strip.at(selected));
    }
}

void TestRyGraphicThumbnails::crossAfterClearDoesNothing()
{
    Strip strip(3);
    strip.paint();
    // The old mark's position is kept so that the press after clear() lands where a mark used to
    // be.
    const QRect mark = strip.thumbs.deleteMark();
    strip.thumbs.clear();
    strip.paint();
    QVERIFY(strip.thumbs.deleteMark().isEmpty());

    QSignalSpy deleted(&strip.thumbs, &RyGraphicThumbnails::deleteWidget);
    QSignalSpy edit(&strip.thumbs, &RyGraphicThumbnails::editSelection);
    MessageBoxAnswer answer(QMessageBox::Yes);
    QTest::mousePress(&strip.thumbs, Qt::LeftButton, Qt::NoModifier, mark.center());
    QTest::mouseRelease(&strip.thumbs, Qt::LeftButton, Qt::NoModifier, mark.center());
    // A right click on the same spot must neither edit nor select, because no cell is left.
    click(&strip.thumbs, Qt::RightButton, mark.center().x());
    QVERIFY(answer.seen.isEmpty());
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(edit.count(), 0);
    QCOMPARE(strip.thumbs.currentIndex(), -1);
}

void TestRyGraphicThumbnails::arrows()
{
    Strip strip(3);
    QSignalSpy selection(&strip.thumbs, &RyGraphicThumbnails::selectionChanged);
    // Past the last cell, incStart keeps index 2 but still scrolls one cell and emits.
    strip.thumbs.incStart(); // on the last cell: it stays
    QCOMPARE(strip.thumbs.currentIndex(), 2);
    QCOMPARE(strip.thumbs.scrollOffset(), 112.0);
    strip.thumbs.incStart();
    strip.thumbs.incStart(); // the offset stops below three cells
    QCOMPARE(strip.thumbs.scrollOffset(), 224.0);
    // Each of the three presses emitted, including the third, which changed neither index nor
    // offset; the last emission carries graphic 2.
    QCOMPARE(selection.count(), 3);
    QCOMPARE(selection.last().at(0).value<RyGraphicBase *>(), strip.at(2));

    for (int i = 0; i < 4; ++i)
        strip.thumbs.decStart();
    QCOMPARE(strip.thumbs.currentIndex(), 0);
    QCOMPARE(strip.thumbs.scrollOffset(), 0.0);
    // Four decStart presses add four emissions to the three, making 7, and end on graphic 0 at
    // offset 0.
    QCOMPARE(selection.count(), 7);
    QCOMPARE(selection.last().at(0).value<RyGraphicBase *>(), strip.at(0));

    Strip empty(0);
    QSignalSpy none(&empty.thumbs, &RyGraphicThumbnails::selectionChanged);
    empty.thumbs.incStart();
    empty.thumbs.decStart();
    // With no graphics, neither arrow emits.
    QCOMPARE(none.count(), 0);
}

void TestRyGraphicThumbnails::arrowsReachBothEndsWhole_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("first"); // the first graphic selected, else the last
    QTest::addColumn<int>("dragged"); // then dragged this far to the right by hand
    // A reopened document selects its last graphic at the strip's right edge: an offset that is
    // no whole number of cells.
    QTest::newRow("10 reopened") << 10 << 500 << false << 0;
    // For example, thirty cells in 450 pixels put the last cell at offset 30 × 112 − 450 = 2910,
    // which is not a multiple of 112.
    QTest::newRow("30 reopened") << 30 << 450 << false << 0;
    QTest::newRow("500 reopened") << 500 << 530 << false << 0;
    QTest::newRow("30 reopened, then dragged") << 30 << 450 << false << 37;
    // A drag from 100 to 50 scrolls 50 to the left, leaving the first cell at x −50, partly out of
    // sight.
    QTest::newRow("30, the first dragged half a cell out") << 30 << 450 << true << -50;
    // Three cells take 336 of 600 pixels, so the offset stays at 0 and both ends are whole from
    // the start.
    QTest::newRow("all shown") << 3 << 600 << false << 0;
}

// From any offset, the left arrow pressed until the first graphic is current shows its cell
// whole, and so does the right arrow for the last.
void TestRyGraphicThumbnails::arrowsReachBothEndsWhole()
{
    QFETCH(int, count);
    QFETCH(int, width);
    QFETCH(bool, first);
    QFETCH(int, dragged);
    Strip strip(count, width);
    strip.thumbs.select(strip.at(first ? 0 : count - 1));
    if (dragged)
        drag(&strip.thumbs, Qt::LeftButton, 100, 100 + dragged);
    const auto pressUntilShown = [&](bool left) {
        // count − 1 presses are enough to walk from one end to the other.
        for (int i = 1; i < count; ++i)
            left ? strip.thumbs.decStart() : strip.thumbs.incStart();
        const int end = left ? 0 : count - 1;
        QCOMPARE(strip.thumbs.currentIndex(), end);
        // This is the cell's left edge on screen; the cell is whole when it starts at 0 or more
        // and ends within width().
        const double x = double(strip.thumbs.thumbWidth()) * end - strip.thumbs.scrollOffset();
        QVERIFY2(x >= 0 && x + strip.thumbs.thumbWidth() <= strip.thumbs.width(),
                 qPrintable(QStringLiteral("cell %1 at %2").arg(end + 1).arg(x)));
    };
    pressUntilShown(!first);
    // The second run starts where the first ended, so it is skipped once the first has failed.
    if (!QTest::currentTestFailed())
        pressUntilShown(first);
}

void TestRyGraphicThumbnails::select()
{
    Strip strip(3);
    strip.thumbs.addGraphic(strip.at(0)); // the same graphic again at index 3
    QSignalSpy selection(&strip.thumbs, &RyGraphicThumbnails::selectionChanged);
    strip.thumbs.select(strip.at(0));
    // The graphic appears at index 0 and at index 3, and select() makes the later one, 3, current.
    QCOMPARE(strip.thumbs.currentIndex(), 3);
    QCOMPARE(selection.count(), 1);

    strip.thumbs.select(strip.at(1));
    RyTestGraphic stranger;
    strip.thumbs.select(&stranger);
    QCOMPARE(strip.thumbs.currentIndex(), 1);
    // The stranger still emits, carrying graphic 1, which stays current; that makes three
    // emissions in all.
    QCOMPARE(selection.count(), 3);
    QCOMPARE(selection.last().at(0).value<RyGraphicBase *>(), strip.at(1));
}

void TestRyGraphicThumbnails::selectShowsTheCurrentCell_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("scrolled"); // dragged this far left first
    QTest::addColumn<int>("current");
    QTest::addColumn<double>("offset");
    // A reopened document selects its current graphic: the cells before it stay in sight.
    QTest::newRow("all fit: the first at the left") << 5 << 600 << 0 << 4 << 0.0;
    // Five cells take 560 ≤ 600 pixels, so selecting returns the offset to 0 even after the
    // 300-pixel drag.
    QTest::newRow("all fit after a drag") << 5 << 600 << 300 << 2 << 0.0;
    // The last of ten cells is right-aligned: 10 × 112 − 600 = 520.
    QTest::newRow("last of ten at the right edge") << 10 << 600 << 0 << 9 << 520.0;
    // Cell 7 ends at 8 × 112 = 896, so the offset becomes 896 − 600 = 296 and the cell touches the
    // right edge.
    QTest::newRow("beyond the right edge") << 10 << 600 << 0 << 7 << 296.0;
    // After a 500-pixel scroll, cell 1 lies left of the view; it is moved to the left edge, 1 ×
    // 112 = 112.
    QTest::newRow("before the left edge") << 10 << 600 << 500 << 1 << 112.0;
    // Cell 4 sits at 448 − 300 = 148 and is already whole, so the offset is left as it is.
    QTest::newRow("already shown stays") << 10 << 600 << 300 << 4 << 300.0;
    // No cell fits in 50 pixels; the current cell is put at the left edge, 3 × 112 = 336.
    QTest::newRow("narrower than a cell") << 10 << 50 << 0 << 3 << 336.0;
}

void TestRyGraphicThumbnails::selectShowsTheCurrentCell()
{
    QFETCH(int, count);
    QFETCH(int, width);
    QFETCH(int, scrolled);
    QFETCH(int, current);
    QFETCH(double, offset);
    Strip strip(count, width);
    if (scrolled)
        drag(&strip.thumbs, Qt::LeftButton, 550, 550 - scrolled);
    strip.thumbs.select(strip.at(current));
    QCOMPARE(strip.thumbs.currentIndex(), current);
    QCOMPARE(strip.thumbs.scrollOffset(), offset);
}

// The strip of a document just opened is laid out after the selection: it still starts at the
// first cell when all fit, until the user scrolls it.
void TestRyGraphicThumbnails::selectKeepsTheCellShownThroughLayout()
{
    Strip strip(5, 16);
    strip.thumbs.select(strip.at(4));
    // The 16-pixel strip is narrower than a cell, so cell 4 is put at the left edge: 4 × 112 =
    // 448.
    QCOMPARE(strip.thumbs.scrollOffset(), 448.0);
    strip.thumbs.resize(600, 75);
    strip.thumbs.show();
    // Laid out at 600 pixels, all five cells fit in 560, so the offset returns to 0.
    QCOMPARE(strip.thumbs.scrollOffset(), 0.0);
    strip.thumbs.resize(300, 75); // narrower: the current cell at the right edge
    // At 300 pixels, cell 4's right end at 560 meets the edge: 560 − 300 = 260.
    QCOMPARE(strip.thumbs.scrollOffset(), 260.0);

    drag(&strip.thumbs, Qt::LeftButton, 50, 250); // the user's own scroll stays
    // A 200-pixel drag to the right takes 260 down to 60.
    QCOMPARE(strip.thumbs.scrollOffset(), 60.0);
    strip.thumbs.resize(200, 75);
    // After the user's drag, a resize leaves the offset at 60 even though cell 4, at 448 − 60 =
    // 388, is now beyond the 200-pixel width.
    QCOMPARE(strip.thumbs.scrollOffset(), 60.0);
}

void TestRyGraphicThumbnails::paintsVisibleCells_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("cells");
    // Both rows fit painting the cells whose start lies below a limit. For 500 pixels the limit is
    // 112 + 1500 = 1612, covering starts 0 to 1568: 15 cells. For 3000 pixels the starts run 0 to
    // 2912: 27 cells.
    QTest::newRow("narrow strip draws to W + 1500") << 500 << 15;
    QTest::newRow("wide strip draws to its width") << 3000 << 27;
}

void TestRyGraphicThumbnails::paintsVisibleCells()
{
    QFETCH(int, width);
    QFETCH(int, cells);
    Strip strip(30, width);
    // The null entry is added to the strip but not to owned, so it adds nothing to the count.
    strip.thumbs.addGraphic(nullptr); // a missing entry is skipped
    strip.paint();
    int drawn = 0;
    for (const auto &g : strip.owned) {
        // Every x recorded for a graphic must equal its own cell's start at offset 0.
        drawn += g->thumbnailCells.size();
        for (int x : qAsConst(g->thumbnailCells))
            QCOMPARE(x, (g->number - 1) * 112);
    }
    QCOMPARE(drawn, cells);
}

PM_TEST_MAIN(TestRyGraphicThumbnails)
#include "tst_rygraphicthumbnails.moc"
