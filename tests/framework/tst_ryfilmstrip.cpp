/*
 * Tests the film strip widget: its layout of left button, thumbnail row and right button, the
 * arrow buttons that move the current thumbnail and emit selectionChanged with its graphic, select
 * and clear, and a right click that emits selectionEdited. Filled gives each test a strip with
 * three test graphics that Filled's vector owns, while the strip is handed only raw pointers.
 * initTestCase registers the pointer type and sets product constants once, before any strip is
 * built.
 */
#include "ryfilmstrip.h"
#include "rygraphicthumbnails.h"
#include "ryproduct.h"
#include "rytestgraphic.h"
#include "rytestproduct.h"
#include "testmain.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestRyFilmStrip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void form();
    void arrowIcons();
    void rightArrowOnLastKeepsIt();
    void leftArrow();
    void selectNullDoesNothing();
    void selectAndClear();
    void rightClickIsEdit();

private:
    // A strip holding three test graphics.
    struct Filled
    {
        // Declared before graphics, so the strip is built first and destroyed after the graphics
        // it points to.
        RyFilmStrip strip;
        // Owns the graphics; the strip receives them through get(), never taking ownership.
        std::vector<std::unique_ptr<RyTestGraphic>> graphics;
        Filled()
        {
            for (int i = 0; i < 3; ++i) {
                graphics.push_back(std::make_unique<RyTestGraphic>(i + 1));
                strip.addGraphic(graphics.back().get());
            }
        }
        // Maps a thumbnail index to the graphic added at it; vector::at throws on an index outside
        // 0 to 2.
        RyGraphicBase *at(int i) const { return graphics.at(size_t(i)).get(); }
    };
};

void TestRyFilmStrip::initTestCase()
{
    // Registering the pointer type lets QSignalSpy store selectionChanged arguments in QVariant
    // and lets value<RyGraphicBase *>() read them back.
    qRegisterMetaType<RyGraphicBase *>();
    setProductConstants(fictionalProduct());
}

void TestRyFilmStrip::form()
{
    RyFilmStrip strip;
    QCOMPARE(strip.objectName(), QStringLiteral("RyFilmStrip"));
    QCOMPARE(strip.windowTitle(), QStringLiteral("RyFilmStrip"));
    // Checks the geometry the widget's form gives a fresh strip, before any graphic is added.
    QCOMPARE(strip.size(), QSize(507, 35));
    QCOMPARE(strip.minimumSize(), QSize(200, 16));
    QCOMPARE(strip.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(strip.contextMenuPolicy(), Qt::NoContextMenu);

    auto *layout = strip.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 3);
    QCOMPARE(layout->contentsMargins(), QMargins(1, 1, 1, 1));
    QCOMPARE(layout->count(), 3);
    QCOMPARE(layout->itemAt(0)->widget(), strip.leftButton());
    QCOMPARE(layout->itemAt(1)->widget(), strip.thumbnails());
    QCOMPARE(layout->itemAt(2)->widget(), strip.rightButton());

    QCOMPARE(strip.leftButton()->objectName(), QStringLiteral("left"));
    QCOMPARE(strip.rightButton()->objectName(), QStringLiteral("right"));
    QCOMPARE(strip.thumbnails()->objectName(), QStringLiteral("thumbs"));
    QCOMPARE(strip.leftButton()->minimumSize(), QSize(30, 0));
    QCOMPARE(strip.rightButton()->minimumSize(), QSize(20, 0));
    for (QPushButton *button : {strip.leftButton(), strip.rightButton()}) {
        // 16777215 is Qt's largest widget size, so only the width is capped, at 30.
        QCOMPARE(button->maximumSize(), QSize(30, 16777215));
        QCOMPARE(button->iconSize(), QSize(25, 25));
        QVERIFY(button->isFlat());
        QVERIFY(button->text().isEmpty());
        QVERIFY(button->autoFillBackground());
        QCOMPARE(button->backgroundRole(), QPalette::Window);
        QCOMPARE(button->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(button->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(button->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    }
}

void TestRyFilmStrip::arrowIcons()
{
    RyFilmStrip strip;
    // Loading the resource images directly tells a missing resource apart from a button that lost
    // its icon.
    QVERIFY(!QImage(QStringLiteral(":/RyFilmStrip/FilmStripLeft.png")).isNull());
    QVERIFY(!QImage(QStringLiteral(":/RyFilmStrip/FilmStripRight.png")).isNull());
    QVERIFY(!strip.leftButton()->icon().isNull());
    // availableSizes is empty for an icon with nothing to draw, so a non-empty list shows the
    // right arrow has a usable image.
    QVERIFY(!strip.rightButton()->icon().availableSizes().isEmpty());
}

void TestRyFilmStrip::rightArrowOnLastKeepsIt()
{
    Filled f;
    QSignalSpy selection(&f.strip, &RyFilmStrip::selectionChanged);
    // The buttons act on press, not on click.
    QTest::mousePress(f.strip.rightButton(), Qt::LeftButton);
    // Press alone already emits once and makes index 2, the last of three, current; the release
    // that follows adds no second signal.
    QCOMPARE(selection.count(), 1);
    QCOMPARE(selection.at(0).at(0).value<RyGraphicBase *>(), f.at(2));
    QCOMPARE(f.strip.thumbnails()->currentIndex(), 2);
    QTest::mouseRelease(f.strip.rightButton(), Qt::LeftButton);
    QCOMPARE(selection.count(), 1);
}

void TestRyFilmStrip::leftArrow()
{
    Filled f;
    QSignalSpy selection(&f.strip, &RyFilmStrip::selectionChanged);
    // A left click signals exactly once, with the middle graphic at index 1.
    QTest::mouseClick(f.strip.leftButton(), Qt::LeftButton);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(selection.at(0).at(0).value<RyGraphicBase *>(), f.at(1));
}

void TestRyFilmStrip::selectNullDoesNothing()
{
    Filled f;
    f.strip.select(f.at(0));
    QSignalSpy selection(&f.strip, &RyFilmStrip::selectionChanged);
    // The scroll offset is compared exactly, so select(nullptr) must leave the view's position
    // untouched as well as the selection and signals.
    const double offset = f.strip.thumbnails()->scrollOffset();
    f.strip.select(nullptr);
    QCOMPARE(selection.count(), 0);
    QCOMPARE(f.strip.thumbnails()->currentIndex(), 0);
    QCOMPARE(f.strip.thumbnails()->scrollOffset(), offset);
}

void TestRyFilmStrip::selectAndClear()
{
    Filled f;
    QSignalSpy selection(&f.strip, &RyFilmStrip::selectionChanged);
    f.strip.select(f.at(1));
    QCOMPARE(selection.count(), 1);
    QCOMPARE(selection.at(0).at(0).value<RyGraphicBase *>(), f.at(1));
    QCOMPARE(f.strip.thumbnails()->currentIndex(), 1);

    // clear removes every thumbnail and leaves no current index, -1; update then repaints the
    // strip while it is empty.
    f.strip.clear();
    QCOMPARE(f.strip.thumbnails()->count(), 0);
    QCOMPARE(f.strip.thumbnails()->currentIndex(), -1);
    f.strip.update();
}

void TestRyFilmStrip::rightClickIsEdit()
{
    Filled f;
    QSignalSpy edited(&f.strip, &RyFilmStrip::selectionEdited);
    QSignalSpy selection(&f.strip, &RyFilmStrip::selectionChanged);
    // The thumbnail row's delete signal is left for the window to connect.
    QSignalSpy deleted(f.strip.thumbnails(), &RyGraphicThumbnails::deleteWidget);
    // Resizing to 400 by 75 gives the row a fixed size, so the click at (10, 40) falls on the
    // first thumbnail, graphic 0.
    f.strip.thumbnails()->resize(400, 75);
    QTest::mouseClick(f.strip.thumbnails(), Qt::RightButton, Qt::NoModifier, QPoint(10, 40));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).value<RyGraphicBase *>(), f.at(0));
    // The right click also selects once, on top of the edit signal.
    QCOMPARE(selection.count(), 1);
    QCOMPARE(deleted.count(), 0);
}

PM_TEST_MAIN(TestRyFilmStrip)
#include "tst_ryfilmstrip.moc"
