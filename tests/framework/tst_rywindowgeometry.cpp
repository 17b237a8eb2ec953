// Window geometry from a document or the settings is restored only when it reads and fits.

#include "rywindowgeometry.h"
#include "testmain.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

namespace {

// A saveGeometry block of the current layout with the given window rectangle.
QByteArray geometryBlock(const QRect &rect, quint16 major = 3)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << quint32(0x1D9D0CB) << major << quint16(0);
    for (int i = 0; i < 2; ++i)
        out << qint32(rect.left()) << qint32(rect.top()) << qint32(rect.right())
            << qint32(rect.bottom());
    out << qint32(0) << quint8(0) << quint8(0);
    if (major >= 2)
        out << qint32(1920);
    if (major >= 3)
        out << qint32(rect.left()) << qint32(rect.top()) << qint32(rect.right())
            << qint32(rect.bottom());
    return bytes;
}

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
    QByteArray flipped = geometryBlock(QRect(area.topLeft(), QSize(300, 200)));
    flipped[13] = char(0x7F); // one byte of the frame's right edge

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("mainWindowGeometry");
    QTest::newRow("cut") << geometryBlock(QRect(0, 0, 300, 200)).left(20);
    QTest::newRow("30 000 000 pixels wide")
        << geometryBlock(QRect(area.topLeft(), QSize(30000000, 400)));
    QTest::newRow("16 777 215 pixels tall")
        << geometryBlock(QRect(area.topLeft(), QSize(400, 16777215)));
    QTest::newRow("wider than the screens")
        << geometryBlock(QRect(area.topLeft(), QSize(area.width() * 3, 300)));
    QTest::newRow("off every screen")
        << geometryBlock(QRect(area.right() + 5000, 0, 300, 200));
    QTest::newRow("one flipped byte") << flipped;
    QTest::newRow("unknown version") << geometryBlock(QRect(area.topLeft(), QSize(300, 200)), 9);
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

PM_TEST_MAIN(TestRyWindowGeometry)
#include "tst_rywindowgeometry.moc"
