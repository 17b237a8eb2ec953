#ifndef RYWINDOWPLACEMENT_H
#define RYWINDOWPLACEMENT_H

// Checks both programs make of where their window comes up, on the 1600 x 1000 screen of the X
// server the tests run on (xvfb-run): a window geometry that would hardly show the window, kept
// in a document, in the settings or given on the command line, brings it onto the screen; a
// stored full-screen or minimised flag is not applied, the maximised one is; where a window
// manager frames the window (rywindowmanager.h), its whole frame comes onto the screen. Written
// over a test window (rytestwindow.h) started with the program's arguments.

#include "childprocess.h"
#include "rytestwindow.h"
#include "storedgeometry.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace rywindowplacement {

// Larger than either program's smallest window.
const QSize storedSize(1100, 700);

inline QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// For initTestCase: the stored places are made for a screen that holds the window whole.
inline bool screenLargeEnough()
{
    const QRect area = screenArea();
    return area.width() >= storedSize.width() + 200
        && area.height() >= storedSize.height() + 200;
}

// Qt applies a window geometry argument to the first window a process shows, once: each given
// geometry is tried in a child process of the test, which names it here.
constexpr char geometryChildVariable[] = "PM_WINDOW_GEOMETRY_CHILD";

// The window geometry argument the test starts with: the child's own, otherwise ordinary.
inline const char *startingGeometry(const char *ordinary)
{
    static const QByteArray child = qgetenv(geometryChildVariable);
    return child.isEmpty() ? ordinary : child.constData();
}

// In the test process: runs the current case in a child started with the window geometry
// argument geometry and tells the caller to return. In the child: false, the case runs here.
inline bool handedToGeometryChild(const QByteArray &geometry)
{
    if (qEnvironmentVariableIsSet(geometryChildVariable))
        return false;
    QProcessEnvironment added;
    added.insert(QString::fromLatin1(geometryChildVariable), QString::fromLatin1(geometry));
    childprocess::runInChild(added, "the child's screen is not the 1600 x 1000 of xvfb-run");
    return true;
}

// The test's command line with Qt's own window geometry argument before its arguments, as a user
// gives it: -geometry on X11, -qwindowgeometry elsewhere. The vector ends with a null pointer.
inline std::vector<char *> withWindowGeometry(int argc, char **argv, const char *geometry)
{
    static char x11[] = "-geometry";
    static char other[] = "-qwindowgeometry";
    std::vector<char *> arguments(argv, argv + argc);
    char *name = qgetenv("QT_QPA_PLATFORM") == "xcb" ? x11 : other;
    arguments.insert(arguments.begin() + 1, {name, const_cast<char *>(geometry)});
    arguments.push_back(nullptr);
    return arguments;
}

// The window's frame, title bar and all, wholly on the screen at its stored size, and shown.
// Where the window system places it, the widget learns from its next event.
inline void checkWholeOnScreen(QWidget &window, const QSize &size)
{
    const QRect area = screenArea();
    // The window system may have put the window on the screen before the widget hears of it.
    QTRY_COMPARE(window.size(), size);
    QTRY_VERIFY2(area.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())));
    QCOMPARE(window.size(), size);
    QVERIFY(window.isVisible() && !window.isMinimized());
}

// The columns "geometry" (a window geometry argument, for the 1600 x 1000 screen of xvfb-run),
// "size" (the window's then; null for the size it has when nothing gives one) and "exact" (its
// frame's place and its size then; null when anywhere wholly on the screen does).
inline void addGivenGeometryRows()
{
    QTest::addColumn<QByteArray>("geometry");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("exact");
    const QSize byItself;
    const QRect anywhere;
    QTest::newRow("99999 pixels a side") << QByteArray("99999x99999+0+0") << byItself << anywhere;
    QTest::newRow("the integer limit everywhere")
        << QByteArray("2147483647x2147483647+2147483647+2147483647") << byItself << anywhere;
    QTest::newRow("one pixel larger than the screen")
        << QByteArray("1601x1001+0+0") << byItself << anywhere;
    QTest::newRow("only too wide") << QByteArray("99999x700+100+100") << byItself << anywhere;
    QTest::newRow("only too tall") << QByteArray("1100x1001+100+100") << byItself << anywhere;
    QTest::newRow("too large, its corner near the screen's")
        << QByteArray("99999x99999+1500+900") << byItself << anywhere;
    QTest::newRow("at the integer limit")
        << QByteArray("1100x700+2147483647+2147483647") << storedSize << anywhere;
    QTest::newRow("past the screen") << QByteArray("1100x700+99999+99999") << storedSize
                                     << anywhere;
    // Qt counts from the right and bottom edges and stops at the left and top ones.
    QTest::newRow("past the screen from its far corner")
        << QByteArray("1100x700-2147483647-2147483647") << storedSize << anywhere;
    QTest::newRow("shown") << QByteArray("1100x700+100+100") << storedSize
                           << QRect(100, 100, 1100, 700);
    QTest::newRow("as large as the screen")
        << QByteArray("1600x1000+0+0") << QSize(1600, 1000) << QRect(0, 0, 1600, 1000);
}

// The columns "geometry" (a window geometry argument, mostly from the far edges of a 1600 x 1000
// screen), "pinned" and "topLeft" (when pinned, where the frame's top-left corner lies then).
inline void addFramedGeometryRows()
{
    QTest::addColumn<QByteArray>("geometry");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("the smallest window in the bottom-right corner")
        << QByteArray("1x1-0-0") << false << QPoint();
    QTest::newRow("the bottom-right corner") << QByteArray("1100x700-0-0") << false << QPoint();
    QTest::newRow("the top-right corner") << QByteArray("1100x700-0+0") << false << QPoint();
    QTest::newRow("the smallest window in the bottom-left corner")
        << QByteArray("1x1+0-0") << false << QPoint();
    // With its frame it cannot lie whole on the screen: the title bar comes first.
    QTest::newRow("as large as the screen, from the bottom-right corner")
        << QByteArray("1600x1000-0-0") << true << QPoint(0, 0);
    QTest::newRow("shown") << QByteArray("1100x700+100+100") << true << QPoint(100, 100);
}

// The ways a stored geometry reaches the window: the document opened from the File menu or
// named on the command line, or the settings on a plain start.
inline QStringList roads(bool withSettings)
{
    QStringList all{QStringLiteral("open"), QStringLiteral("command line")};
    if (withSettings)
        all << QStringLiteral("settings");
    return all;
}

// The columns "road", "stored" (the window's own rectangle as stored) and "kept" (it shows
// usably, so it stays where it was).
inline void addPlacementRows()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("kept");
    const QRect area = screenArea();
    const QSize &size = storedSize;
    const struct
    {
        const char *name;
        QPoint at;
        bool kept;
    } places[] = {
        {"1 pixel on the top-left corner",
         area.topLeft() - QPoint(size.width() - 1, size.height() - 1), false},
        {"1 pixel on the bottom-right corner", area.bottomRight(), false},
        {"10 pixels on, off to the left", area.topLeft() + QPoint(10 - size.width(), 100), false},
        {"on a second screen to the right", area.topRight() + QPoint(101, 100), false},
        {"shown", area.topLeft() + QPoint(100, 100), true},
    };
    for (const QString &road : roads(true)) {
        for (const auto &place : places) {
            QTest::newRow(qPrintable(road + QStringLiteral(": ") + QLatin1String(place.name)))
                << road << QRect(place.at, size) << place.kept;
        }
    }
}

// The columns "road", "maximized" and "fullScreen" (the stored state bytes) and "state" (the
// window's state then).
inline void addStateRows()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("maximized");
    QTest::addColumn<int>("fullScreen");
    QTest::addColumn<int>("state");
    const int normal = Qt::WindowNoState;
    const int maximised = Qt::WindowMaximized;
    const struct
    {
        const char *name;
        int maximized;
        int fullScreen;
        int state;
    } flags[] = {
        {"maximised", 2, 0, maximised},
        {"full screen", 0, 4, normal},
        {"full-screen byte set to 1", 0, 1, normal},
        {"minimised", 1, 0, normal},
        {"maximised and full screen", 2, 4, maximised},
    };
    for (const QString &road : roads(false)) {
        for (const auto &flag : flags) {
            QTest::newRow(qPrintable(road + QStringLiteral(": ") + QLatin1String(flag.name)))
                << road << flag.maximized << flag.fullScreen << flag.state;
        }
    }
}

template <class TestWindow>
using Start = std::function<std::unique_ptr<TestWindow>(const QStringList &arguments)>;

// The first window of a child started with a given window geometry (handedToGeometryChild) comes
// up wholly on the screen at size, or at the size a window shown without one has when size is
// null; at exact when that is set.
template <class TestWindow>
void checkGivenGeometry(const Start<TestWindow> &start, QSize size, const QRect &exact)
{
    auto window = start({});
    QVERIFY(window);
    settle();
    if (!size.isValid()) {
        auto plain = start({});
        settle();
        size = plain->size();
    }
    if (exact.isNull()) {
        checkWholeOnScreen(*window, size);
        return;
    }
    // X11 places the frame where the argument says, the title bar below its top edge.
    QTRY_COMPARE(window->frameGeometry().topLeft(), exact.topLeft());
    QTRY_COMPARE(window->size(), exact.size());
}

// The frame of the first window of a child started with a given window geometry on a display
// whose window manager frames it (rywindowmanager.h) comes up wholly on the screen once framed, or
// when it is larger, with its top-left corner (the title bar) on the screen's; at topLeft when
// pinned. The frame is the one the manager drew, as it tells the window.
template <class TestWindow>
void checkFramedGeometry(const Start<TestWindow> &start, bool pinned, const QPoint &topLeft)
{
    auto window = start({});
    QVERIFY(window);
    QWindow *handle = window->windowHandle();
    QVERIFY(handle);
    // The manager frames the window once it is mapped; a busy one takes its time.
    QVERIFY(QTest::qWaitForWindowExposed(handle, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(!handle->frameMargins().isNull(), 10000);
    const QRect area = screenArea();
    const auto where = [handle] {
        const QRect frame = handle->frameGeometry();
        return QStringLiteral("frame %1,%2 %3x%4")
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height());
    };
    const auto onScreen = [handle, area] {
        const QRect frame = handle->frameGeometry();
        if (frame.width() <= area.width() && frame.height() <= area.height())
            return area.contains(frame);
        return frame.topLeft() == area.topLeft();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(onScreen(), qPrintable(where()), 10000);
    if (pinned)
        QTRY_COMPARE(handle->frameGeometry().topLeft(), topLeft);
    // And it ends there once the manager has said where the framed window went, which it may say
    // after the frame's size.
    QTest::qWait(1000);
    QTRY_VERIFY2_WITH_TIMEOUT(onScreen(), qPrintable(where()), 10000);
}

// A window started as start makes it, with the window geometry geometry stored where road says:
// in document, written to path and opened from the File menu or named on the command line, or in
// the settings.
template <class TestWindow>
std::unique_ptr<TestWindow> startWithGeometry(const Start<TestWindow> &start, const QString &road,
                                              const QByteArray &document, const QString &path,
                                              const QByteArray &geometry)
{
    if (road == QLatin1String("settings")) {
        QSettings().setValue(QStringLiteral("mainWindowGeometry"), geometry);
        return start({});
    }
    const QByteArray stored = storedgeometry::withGeometry(document, geometry);
    if (stored.isEmpty() || !writeBytes(path, stored))
        return nullptr;
    if (road == QLatin1String("command line"))
        return start({path});
    auto window = start({});
    window->fileAnswer = path;
    window->fileOpen();
    return window;
}

// The window with stored as its stored rectangle comes up where it was when it shows usably
// there (kept), and otherwise wholly on the screen at its stored size.
template <class TestWindow>
void checkPlacement(const Start<TestWindow> &start, const QByteArray &document,
                    const QString &path, const QString &road, const QRect &stored, bool kept)
{
    auto window = startWithGeometry(start, road, document, path, storedgeometry::block(stored));
    QVERIFY(window);
    if (road != QLatin1String("settings"))
        QCOMPARE(window->currentFile, path);
    settle();
    if (kept)
        QCOMPARE(window->geometry(), stored);
    else
        checkWholeOnScreen(*window, stored.size());
}

// The window of a document whose stored state bytes are maximized and fullScreen comes up in
// state, on the screen; left normal, it stands where the document put it.
template <class TestWindow>
void checkStoredState(const Start<TestWindow> &start, const QByteArray &document,
                      const QString &path, const QString &road, int maximized, int fullScreen,
                      int state)
{
    const QRect stored(screenArea().topLeft() + QPoint(100, 100), storedSize);
    auto window = startWithGeometry(
        start, road, document, path,
        storedgeometry::block(stored, quint8(maximized), quint8(fullScreen)));
    QVERIFY(window);
    QCOMPARE(window->currentFile, path);
    settle();
    QCOMPARE(int(window->windowState() & ~Qt::WindowActive), state);
    QVERIFY(window->isVisible() && !window->isMinimized());
    window->setWindowState(Qt::WindowNoState);
    settle();
    QCOMPARE(window->geometry(), stored);
}

} // namespace rywindowplacement

#endif
