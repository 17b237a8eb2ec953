#ifndef RYWINDOWPLACEMENT_H
#define RYWINDOWPLACEMENT_H

// Checks both programs make of how their window comes up, on the 1600 x 1000 screen of the X
// server the tests run on (xvfb-run): a full-screen or minimised flag stored in a document is not
// applied, the maximised one is. Written over a test window (rytestwindow.h) started with the
// program's arguments.

#include "rytestwindow.h"
#include "storedgeometry.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <memory>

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

// The ways a document's geometry reaches the window: the document opened from the File menu or
// named on the command line.
inline QStringList roads()
{
    return {QStringLiteral("open"), QStringLiteral("command line")};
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
    for (const QString &road : roads()) {
        for (const auto &flag : flags) {
            QTest::newRow(qPrintable(road + QStringLiteral(": ") + QLatin1String(flag.name)))
                << road << flag.maximized << flag.fullScreen << flag.state;
        }
    }
}

template <class TestWindow>
using Start = std::function<std::unique_ptr<TestWindow>(const QStringList &arguments)>;

// A window started as start makes it, with the window geometry geometry stored in document,
// written to path and opened from the File menu or named on the command line as road says.
template <class TestWindow>
std::unique_ptr<TestWindow> startWithGeometry(const Start<TestWindow> &start, const QString &road,
                                              const QByteArray &document, const QString &path,
                                              const QByteArray &geometry)
{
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
