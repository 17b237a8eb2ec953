// Window geometry from a document or the settings is restored only when it reads and fits, never
// full screen or minimised.

#include "rywindowgeometry.h"
#include "storedgeometry.h"
#include "testmain.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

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
    QTest::newRow("off every screen")
        << block(QRect(area.right() + 5000, 0, 300, 200));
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
