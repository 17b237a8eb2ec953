// The tool bars of a program window: the manage bar, and the bar tool bars each in the area saved
// under its key, one per row, with their areas saved again.

#include "rybartoolbars.h"
#include "testmain.h"

#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// A window with a font bar and a text bar on bar tool bars, as the programs make them.
struct BarWindow
{
    explicit BarWindow(bool endRow)
    {
        addManageToolBar(&window, QStringLiteral("Manage Pelmir"), 16);
        fontToolBar = bars.add(&window, QStringLiteral("ButtonBar"), fontBar);
        textToolBar = bars.add(&window, QStringLiteral("TextBar"), textBar);
        bars.place(&window, endRow);
    }
    ~BarWindow() { bars.savePlaces(&window); }

    QMainWindow window;
    QLabel *fontBar = new QLabel(QStringLiteral("font"), &window);
    QLabel *textBar = new QLabel(QStringLiteral("text"), &window);
    RyBarToolBars bars;
    QToolBar *fontToolBar = nullptr;
    QToolBar *textToolBar = nullptr;
};

} // namespace

class TestRyBarToolBars : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    void manageToolBar_data()
    {
        QTest::addColumn<int>("iconSize");
        QTest::newRow("structure program") << 16;
        QTest::newRow("equation program") << 32;
    }
    void manageToolBar()
    {
        QFETCH(int, iconSize);
        QMainWindow window;
        QToolBar *bar = addManageToolBar(&window, QStringLiteral("Manage Pelmir"), iconSize);
        QCOMPARE(bar->parent(), &window);
        QCOMPARE(bar->windowTitle(), QStringLiteral("Manage Pelmir"));
        QCOMPARE(bar->objectName(), QStringLiteral("ManagePelmir"));
        QCOMPARE(bar->iconSize(), QSize(iconSize, iconSize));
        QVERIFY(!bar->isFloatable());
        QVERIFY(!bar->isMovable());
        QCOMPARE(window.toolBarArea(bar), Qt::TopToolBarArea);
    }

    // Each bar goes where its key says, kept only when that is one of the four areas; the window
    // then saves where each bar is.
    void places_data()
    {
        QTest::addColumn<QVariant>("storedFont");
        QTest::addColumn<QVariant>("storedText");
        QTest::addColumn<int>("fontArea");
        QTest::addColumn<int>("textArea");
        QTest::newRow("nothing saved") << QVariant() << QVariant() << 4 << 4;
        QTest::newRow("each its own") << QVariant(1) << QVariant(8) << 1 << 8;
        QTest::newRow("both at the bottom") << QVariant(8) << QVariant(8) << 8 << 8;
        QTest::newRow("right and top") << QVariant(2) << QVariant(4) << 2 << 4;
        QTest::newRow("two areas at once") << QVariant(3) << QVariant(8) << 4 << 8;
        QTest::newRow("all areas") << QVariant(15) << QVariant(15) << 4 << 4;
        QTest::newRow("none") << QVariant(0) << QVariant(2) << 4 << 2;
        QTest::newRow("text") << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("8"))
                              << 4 << 8;
    }
    void places()
    {
        QFETCH(QVariant, storedFont);
        QFETCH(QVariant, storedText);
        QFETCH(int, fontArea);
        QFETCH(int, textArea);
        {
            QSettings settings;
            if (storedFont.isValid())
                settings.setValue(QStringLiteral("ButtonBar Location"), storedFont);
            if (storedText.isValid())
                settings.setValue(QStringLiteral("TextBar Location"), storedText);
        }
        {
            BarWindow w(false);
            QCOMPARE(int(w.window.toolBarArea(w.fontToolBar)), fontArea);
            QCOMPARE(int(w.window.toolBarArea(w.textToolBar)), textArea);
            // A row of its own: a break before each bar, where a bar stands before it.
            QVERIFY(w.window.toolBarBreak(w.fontToolBar) || fontArea != Qt::TopToolBarArea);
            QVERIFY(w.window.toolBarBreak(w.textToolBar)
                    || (textArea != Qt::TopToolBarArea && textArea != fontArea));
            for (QToolBar *bar : {w.fontToolBar, w.textToolBar}) {
                QVERIFY(!bar->isFloatable());
                QVERIFY(bar->isMovable());
            }
            QCOMPARE(w.fontToolBar->objectName(), QStringLiteral("ButtonBar"));
            QCOMPARE(w.textToolBar->objectName(), QStringLiteral("TextBar"));
            QCOMPARE(w.fontToolBar->widgetForAction(w.fontToolBar->actions().value(0)),
                     w.fontBar);
            QCOMPARE(w.textToolBar->widgetForAction(w.textToolBar->actions().value(0)),
                     w.textBar);
        }
        const QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("ButtonBar Location")).toInt(), fontArea);
        QCOMPARE(settings.value(QStringLiteral("TextBar Location")).toInt(), textArea);
    }

    // A bar moved by the user is saved where it went, and placed there next time.
    void movedBarComesBack()
    {
        {
            BarWindow w(false);
            w.window.addToolBar(Qt::LeftToolBarArea, w.textToolBar);
        }
        BarWindow again(false);
        QCOMPARE(again.window.toolBarArea(again.textToolBar), Qt::LeftToolBarArea);
        QCOMPARE(again.window.toolBarArea(again.fontToolBar), Qt::TopToolBarArea);
    }

    // Ending the row puts a tool bar added after the bars on a row of its own.
    void endRow_data()
    {
        QTest::addColumn<bool>("endRow");
        QTest::newRow("row ended") << true;
        QTest::newRow("row left open") << false;
    }
    void endRow()
    {
        QFETCH(bool, endRow);
        BarWindow w(endRow);
        auto *later = new QToolBar(&w.window);
        w.window.addToolBar(Qt::TopToolBarArea, later);
        QCOMPARE(w.window.toolBarBreak(later), endRow);
    }

    // A window that made no bar tool bars (no document) leaves the saved places alone.
    void nothingSavedWithoutBars()
    {
        QSettings().setValue(QStringLiteral("TextBar Location"), 8);
        {
            QMainWindow window;
            RyBarToolBars bars;
            bars.place(&window, true);
            bars.savePlaces(&window);
            QVERIFY(window.findChildren<QToolBar *>().isEmpty());
        }
        QCOMPARE(QSettings().value(QStringLiteral("TextBar Location")).toInt(), 8);
        QVERIFY(!QSettings().contains(QStringLiteral("ButtonBar Location")));
    }
};

PM_TEST_MAIN(TestRyBarToolBars)
#include "tst_rybartoolbars.moc"
