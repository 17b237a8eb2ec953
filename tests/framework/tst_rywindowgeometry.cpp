// Window geometry from a document or the settings is restored only when it reads and fits, on a
// screen that shows the window, never full screen or minimised.

#include "rywindowgeometry.h"
#include "storedgeometry.h"
#include "testmain.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <climits>

namespace {

using storedgeometry::block;

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestRyWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void restoresWhatFits();
    void refused_data();
    void refused();
    void usableFrame_data();
    void usableFrame();
    void placedOnTheScreen_data();
    void placedOnTheScreen();
    void givenFrame_data();
    void givenFrame();
    void framedFrame_data();
    void framedFrame();
    void firstShow_data();
    void firstShow();
    void stateBytes_data();
    void stateBytes();
};

void TestRyWindowGeometry::restoresWhatFits()
{
    QWidget saved;
    saved.setGeometry(QRect(screenArea().topLeft() + QPoint(20, 30), QSize(300, 200)));
    const QByteArray geometry = saved.saveGeometry();
    QCOMPARE(storedWindowRect(geometry).size(), QSize(300, 200));

    QWidget window;
    window.resize(120, 90);
    QVERIFY(restoreWindowGeometry(&window, geometry));
    QCOMPARE(window.size(), QSize(300, 200));
}

void TestRyWindowGeometry::refused_data()
{
    QTest::addColumn<QByteArray>("geometry");
    const QRect area = screenArea();
    QByteArray flipped = block(QRect(area.topLeft(), QSize(300, 200)));
    flipped[13] = char(0x7F); // one byte of the frame's top edge

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("mainWindowGeometry");
    QTest::newRow("cut") << block(QRect(0, 0, 300, 200)).left(20);
    QTest::newRow("30 000 000 pixels wide")
        << block(QRect(area.topLeft(), QSize(30000000, 400)));
    QTest::newRow("16 777 215 pixels tall")
        << block(QRect(area.topLeft(), QSize(400, 16777215)));
    QTest::newRow("wider than the screens")
        << block(QRect(area.topLeft(), QSize(area.width() * 3, 300)));
    QTest::newRow("one flipped byte") << flipped;
    QTest::newRow("unknown version") << block(QRect(area.topLeft(), QSize(300, 200)), 0, 0, 9);
}

void TestRyWindowGeometry::refused()
{
    QFETCH(QByteArray, geometry);
    QWidget window;
    window.setGeometry(QRect(screenArea().topLeft() + QPoint(10, 10), QSize(120, 90)));
    const QRect before = window.geometry();
    QVERIFY(!restoreWindowGeometry(&window, geometry));
    QCOMPARE(window.geometry(), before);
}

void TestRyWindowGeometry::usableFrame_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("placed");
    const QRect area = screenArea();
    const QSize size(300, 200);
    const auto at = [&](int x, int y) { return QRect(area.topLeft() + QPoint(x, y), size); };
    const int right = area.width(); // x of the first column past the screen
    const int bottom = area.height();
    QTest::newRow("whole") << at(100, 100) << at(100, 100);
    QTest::newRow("200 pixels wide shown at the right") << at(right - 200, 100)
                                                        << at(right - 200, 100);
    QTest::newRow("199 pixels wide shown at the right") << at(right - 199, 100)
                                                        << at(right - 300, 100);
    QTest::newRow("200 pixels wide shown at the left") << at(-100, 100) << at(-100, 100);
    QTest::newRow("120 pixels tall shown at the bottom") << at(100, bottom - 120)
                                                         << at(100, bottom - 120);
    QTest::newRow("only the title bar shown at the bottom") << at(100, bottom - 30)
                                                            << at(100, bottom - 200);
    QTest::newRow("an invisible border above the screen") << at(100, -8) << at(100, -8);
    QTest::newRow("the title bar above the screen") << at(100, -9) << at(100, 0);
    QTest::newRow("1 pixel on the top-left corner") << at(-299, -199) << at(0, 0);
    QTest::newRow("1 pixel on the bottom-right corner") << at(right - 1, bottom - 1)
                                                        << at(right - 300, bottom - 200);
    QTest::newRow("10 pixels on, off to the left") << at(-290, 100) << at(0, 100);
    QTest::newRow("off every screen, to the right") << at(right + 5000, 100)
                                                    << at(right - 300, 100);
    const QSize small(50, 40);
    QTest::newRow("a small window shows whole") << QRect(area.topLeft() + QPoint(10, 10), small)
                                                << QRect(area.topLeft() + QPoint(10, 10), small);
    QTest::newRow("a small window partly")
        << QRect(area.topLeft() + QPoint(right - 49, 10), small)
        << QRect(area.topLeft() + QPoint(right - 50, 10), small);
    QTest::newRow("larger than the screen, lost")
        << QRect(area.topLeft() - QPoint(5000, 5000), area.size() + QSize(40, 30)) << area;
}

// A window shows its title bar and a usable part of itself on a screen, or comes to the screen,
// moved as little as it takes and shrunk to the screen when larger.
void TestRyWindowGeometry::usableFrame()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, placed);
    QCOMPARE(usableWindowFrame(frame), placed);
}

void TestRyWindowGeometry::placedOnTheScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<int>("titleBar"); // the stored frame's, above a border on each side
    QTest::addColumn<int>("border");
    const QRect area = screenArea();
    const QSize size(300, 200);
    QTest::newRow("off every screen")
        << QRect(area.topLeft() + QPoint(area.width() + 5000, 0), size) << 0 << 0;
    QTest::newRow("1 pixel on the top-left corner")
        << QRect(area.topLeft() - QPoint(299, 199), size) << 0 << 0;
    QTest::newRow("1 pixel on the bottom-right corner")
        << QRect(area.bottomRight(), size) << 0 << 0;
    QTest::newRow("10 pixels on, off to the left")
        << QRect(area.topLeft() + QPoint(-290, 100), size) << 0 << 0;
    QTest::newRow("as tall as the screen")
        << QRect(area.topLeft(), QSize(300, area.height())) << 0 << 0;
    QTest::newRow("framed, 1 pixel on the top-left corner")
        << QRect(area.topLeft() - QPoint(299, 199), size) << 30 << 4;
    QTest::newRow("framed, 1 pixel on the bottom-right corner")
        << QRect(area.bottomRight(), size) << 30 << 4;
    QTest::newRow("framed, as tall as the screen, from its foot")
        << QRect(area.topLeft() + QPoint(20, area.height() - 50), QSize(300, area.height()))
        << 30 << 4;
}

// A stored window that would hardly show comes to the screen whole with its frame, at its stored
// size when that fits: a window stored without a frame gets the 20 pixels Qt keeps for a title
// bar.
void TestRyWindowGeometry::placedOnTheScreen()
{
    QFETCH(QRect, stored);
    QFETCH(int, titleBar);
    QFETCH(int, border);
    const QMargins decorations(border, titleBar, border, border);
    const QRect area = screenArea();
    QWidget window;
    window.resize(120, 90);
    QVERIFY(restoreWindowGeometry(&window, block(stored, 0, 0, 3, decorations)));
    QMargins frame = decorations;
    frame.setTop(std::max(frame.top(), 20));
    const QRect placed = window.geometry().marginsAdded(frame);
    QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(placed.x())
                                                   .arg(placed.y())
                                                   .arg(placed.width())
                                                   .arg(placed.height())));
    QCOMPARE(window.width(), stored.width());
    QCOMPARE(window.height(),
             std::min(stored.height(), area.height() - frame.top() - frame.bottom()));
}

void TestRyWindowGeometry::givenFrame_data()
{
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("fallback");
    QTest::addColumn<QRect>("placed");
    const QRect area = screenArea();
    const QPoint at = area.topLeft() + QPoint(100, 100);
    const QSize size(300, 200);
    const QSize fallback(120, 90);
    const QPoint lastCorner(area.right() + 1, area.bottom() + 1);
    QTest::newRow("shown") << at << size << fallback << QRect(at, size);
    QTest::newRow("as large as the screen")
        << area.topLeft() << area.size() << fallback << area;
    QTest::newRow("one pixel wider than the screen")
        << at << QSize(area.width() + 1, 200) << fallback << QRect(at, fallback);
    QTest::newRow("one pixel taller than the screen")
        << at << QSize(300, area.height() + 1) << fallback << QRect(at, fallback);
    QTest::newRow("the integer limit a side")
        << at << QSize(INT_MAX, INT_MAX) << fallback << QRect(at, fallback);
    QTest::newRow("nothing") << at << QSize(0, 0) << fallback << QRect(at, fallback);
    QTest::newRow("too large, nothing before")
        << area.topLeft() << area.size() * 2 << QSize(0, 0) << area;
    QTest::newRow("at the integer limit")
        << QPoint(INT_MAX, INT_MAX) << size << fallback
        << QRect(lastCorner - QPoint(300, 200), size);
    QTest::newRow("at the lowest integer")
        << QPoint(INT_MIN, INT_MIN) << size << fallback << QRect(area.topLeft(), size);
    QTest::newRow("too large at the integer limit")
        << QPoint(INT_MAX, INT_MAX) << QSize(INT_MAX, INT_MAX) << fallback
        << QRect(lastCorner - QPoint(120, 90), fallback);
    QTest::newRow("too large, the fallback too")
        << area.topLeft() << area.size() * 3 << area.size() + QSize(40, 30) << area;
    // The size the window had came from the program, which judged it where it came from.
    QTest::newRow("its own size, larger than the screen")
        << area.topLeft() << area.size() + QSize(40, 30) << area.size() + QSize(40, 30)
        << QRect(area.topLeft(), area.size() + QSize(40, 30));
}

// A window geometry argument keeps its size only when the screens hold it, and any place, past
// the integer range too, comes onto the screen.
void TestRyWindowGeometry::givenFrame()
{
    QFETCH(QPoint, topLeft);
    QFETCH(QSize, size);
    QFETCH(QSize, fallback);
    QFETCH(QRect, placed);
    QCOMPARE(givenWindowFrame(topLeft, size, fallback), placed);
}

void TestRyWindowGeometry::framedFrame_data()
{
    // Where Qt puts a window's frame from a window geometry argument on a 1600 x 1000 screen,
    // before a window manager has framed the window: no larger than the window itself. The manager
    // then draws its frame from there.
    QTest::addColumn<QRect>("placed");
    // The frame the manager draws: a title bar above a border on each side.
    QTest::addColumn<int>("titleBar");
    QTest::addColumn<int>("border");
    QTest::addColumn<QRect>("kept");
    QTest::newRow("1x1-0-0: the smallest window from the bottom-right corner")
        << QRect(999, 599, 600, 400) << 20 << 1 << QRect(998, 579, 602, 421);
    QTest::newRow("1100x700-0-0") << QRect(499, 299, 1100, 700) << 20 << 1
                                  << QRect(498, 279, 1102, 721);
    QTest::newRow("1100x700-0+0") << QRect(499, 0, 1100, 700) << 20 << 1
                                  << QRect(498, 0, 1102, 721);
    QTest::newRow("1x1+0-0") << QRect(0, 599, 600, 400) << 20 << 1 << QRect(0, 579, 602, 421);
    QTest::newRow("a thick frame from the bottom-right corner")
        << QRect(999, 599, 600, 400) << 40 << 8 << QRect(984, 552, 616, 448);
    QTest::newRow("1100x700+100+100: whole when framed")
        << QRect(100, 100, 1100, 700) << 20 << 1 << QRect(100, 100, 1102, 721);
    QTest::newRow("1x1+0+0") << QRect(0, 0, 600, 400) << 20 << 1 << QRect(0, 0, 602, 421);
    QTest::newRow("no frame drawn") << QRect(499, 299, 1100, 700) << 0 << 0
                                    << QRect(499, 299, 1100, 700);
    // Too large to lie whole: the title bar comes first.
    QTest::newRow("1600x1000+0+0") << QRect(0, 0, 1600, 1000) << 20 << 1
                                   << QRect(0, 0, 1602, 1021);
    // Put partly off the screen where it shows usably, it stays so, as without a manager.
    QTest::newRow("1100x700+600+400") << QRect(600, 400, 1100, 700) << 20 << 1
                                      << QRect(600, 400, 1102, 721);
    QTest::newRow("1100x700-300+100") << QRect(-300, 100, 1100, 700) << 20 << 1
                                      << QRect(-300, 100, 1102, 721);
}

// Once a window manager has framed a window put whole on the screen, its frame lies whole there
// too, moved as little as it takes, or when larger with its title bar on the screen first.
void TestRyWindowGeometry::framedFrame()
{
    QFETCH(QRect, placed);
    QFETCH(int, titleBar);
    QFETCH(int, border);
    QFETCH(QRect, kept);
    const QMargins extents(border, titleBar, border, border);
    const QRect area(0, 0, 1600, 1000);
    // X11 draws the frame from the corner the window was put at.
    const QRect framed(placed.topLeft(), placed.size().grownBy(extents));
    QCOMPARE(framedWindowFrame(placed, framed, area), kept);
}

void TestRyWindowGeometry::firstShow_data()
{
    QTest::addColumn<QRect>("before");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<bool>("kept");
    const QRect area = screenArea();
    const QPoint at = area.topLeft() + QPoint(40, 60);
    const QSize size(300, 200);
    const QSize unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QTest::newRow("on the screen") << QRect(at, size) << unbounded << true;
    QTest::newRow("off every screen")
        << QRect(at + QPoint(area.width() + 5000, 0), size) << unbounded << false;
    QTest::newRow("a maximum of its own") << QRect(at, size) << QSize(500, 400) << true;
    QTest::newRow("off every screen, a maximum of its own")
        << QRect(at + QPoint(area.width() + 5000, 0), size) << QSize(500, 400) << false;
    // Its size came from the program, which judged it where it came from.
    QTest::newRow("larger than the screen, shown")
        << QRect(at, area.size() + QSize(40, 30)) << unbounded << true;
}

// Without a window geometry argument the first show leaves a window that shows where it is at its
// size, brings one that does not wholly onto the screen, and gives the window back the maximum
// size it had.
void TestRyWindowGeometry::firstShow()
{
    QFETCH(QRect, before);
    QFETCH(QSize, maximum);
    QFETCH(bool, kept);
    QWidget window;
    window.setMaximumSize(maximum);
    window.setGeometry(before);
    showFirstWithinScreens(&window, [&window] { window.show(); });
    QVERIFY(window.isVisible());
    QCOMPARE(window.maximumSize(), maximum);
    if (kept) {
        QTRY_COMPARE(window.geometry(), before);
        return;
    }
    QTRY_VERIFY(screenArea().contains(window.frameGeometry()));
    QCOMPARE(window.size(), before.size());
}

void TestRyWindowGeometry::stateBytes_data()
{
    QTest::addColumn<int>("maximized");
    QTest::addColumn<int>("fullScreen");
    QTest::addColumn<int>("state");
    const int normal = Qt::WindowNoState;
    const int maximised = Qt::WindowMaximized;
    QTest::newRow("normal") << 0 << 0 << normal;
    QTest::newRow("maximised") << 2 << 0 << maximised;
    QTest::newRow("full screen") << 0 << 4 << normal;
    QTest::newRow("full-screen byte set to 1") << 0 << 1 << normal;
    QTest::newRow("maximised and full screen") << 2 << 4 << maximised;
    // saveGeometry writes the maximised flag or nothing: the minimised flag there is damage.
    QTest::newRow("minimised") << 1 << 0 << normal;
    QTest::newRow("minimised and maximised") << 3 << 0 << maximised;
    QTest::newRow("every bit") << 255 << 255 << maximised;
}

// A document keeps the promise the settings keep: a window comes back maximised as it was saved,
// never full screen or minimised, which no command of either program leaves.
void TestRyWindowGeometry::stateBytes()
{
    QFETCH(int, maximized);
    QFETCH(int, fullScreen);
    QFETCH(int, state);
    const QRect stored(screenArea().topLeft() + QPoint(40, 60), QSize(300, 200));
    QWidget window;
    QVERIFY(restoreWindowGeometry(&window, block(stored, quint8(maximized), quint8(fullScreen))));
    window.show();
    QCOMPARE(int(window.windowState() & ~Qt::WindowActive), state);
    QVERIFY(window.isVisible() && !window.isMinimized());
    // Left normal, it stands where it was saved.
    window.setWindowState(Qt::WindowNoState);
    QCOMPARE(window.geometry(), stored);
}

PM_TEST_MAIN(TestRyWindowGeometry)
#include "tst_rywindowgeometry.moc"
