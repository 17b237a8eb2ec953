// Where the equation editor's window comes up from a stored or given window geometry, on a
// real X server: on the screen, maximised only as saved.

#include "pelmirtestwindow.h"
#include "rywindowchecks.h"
#include "rywindowmanager.h"
#include "rywindowplacement.h"
#include "testmain.h"

#include <QApplication>

namespace {

using namespace rywindowplacement;

std::unique_ptr<PelmirTestWindow> startPelmirWith(const QStringList &arguments)
{
    return startPelmirWindow(arguments);
}

} // namespace

class TestPelmirWindowScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // First: Qt applies the command line's geometry to the first window the process shows.
    void commandLineGeometry();
    // Each in a child process, whose first window takes the geometry given.
    void givenGeometry_data();
    void givenGeometry();
    // Each in a child process on a display of its own, whose window manager frames the window.
    void givenGeometryFramed_data();
    void givenGeometryFramed();
    void placement_data();
    void placement();
    void storedState_data();
    void storedState();

private:
    // A saved document to put the stored geometries into, made once.
    const QByteArray &document();

    RyWindowTestFolders folders;
    rywindowmanager::FramingDisplay framing;
    QByteArray saved;
};

void TestPelmirWindowScreen::initTestCase()
{
    if (!screenLargeEnough())
        QSKIP("The stored windows are made for the 1600 x 1000 screen of xvfb-run");
    // No window yet: the first one shown takes the command line's geometry.
    folders.setUp(QStringLiteral("Pelmir 5"));
}

void TestPelmirWindowScreen::init()
{
    resetPelmirSettings();
}

void TestPelmirWindowScreen::cleanup()
{
    folders.cleanup();
}

const QByteArray &TestPelmirWindowScreen::document()
{
    if (saved.isEmpty()) {
        const QString path = folders.document(QStringLiteral("saved.pmz"));
        auto window = startPelmirWindow();
        window->type(QStringLiteral("x=1"));
        window->fileAnswer = path;
        if (window->fileSave())
            saved = readBytes(path);
    }
    return saved;
}

// "-geometry 1100x700+1599+999": one pixel of the window on the screen's corner.
void TestPelmirWindowScreen::commandLineGeometry()
{
    if (screenArea() != QRect(0, 0, 1600, 1000))
        QSKIP("The argument is written for the 1600 x 1000 screen of xvfb-run");
    auto window = startPelmirWindow();
    checkWholeOnScreen(*window, storedSize);
}

void TestPelmirWindowScreen::givenGeometry_data()
{
    addGivenGeometryRows();
}

// Whatever size and place the command line gives, the window comes up whole on the screen; a
// size larger than the screen gives way to the one it has when nothing gives one.
void TestPelmirWindowScreen::givenGeometry()
{
    QFETCH(QByteArray, geometry);
    QFETCH(QSize, size);
    QFETCH(QRect, exact);
    if (screenArea() != QRect(0, 0, 1600, 1000))
        QSKIP("The arguments are written for the 1600 x 1000 screen of xvfb-run");
    if (handedToGeometryChild(geometry))
        return;
    checkGivenGeometry<PelmirTestWindow>(startPelmirWith, size, exact);
}

void TestPelmirWindowScreen::givenGeometryFramed_data()
{
    addFramedGeometryRows();
}

// Under a window manager, which draws the frame only once the window is mapped, the whole frame
// of a window placed from the screen's far edges comes up on the screen, the title bar first.
void TestPelmirWindowScreen::givenGeometryFramed()
{
    QFETCH(QByteArray, geometry);
    QFETCH(bool, pinned);
    QFETCH(QPoint, topLeft);
    if (!rywindowmanager::isFramingChild()) {
        rywindowmanager::runFramed(framing, geometryChildVariable, geometry);
        return;
    }
    checkFramedGeometry<PelmirTestWindow>(startPelmirWith, pinned, topLeft);
}

void TestPelmirWindowScreen::placement_data()
{
    addPlacementRows();
}

void TestPelmirWindowScreen::placement()
{
    QFETCH(QString, road);
    QFETCH(QRect, stored);
    QFETCH(bool, kept);
    QVERIFY(!document().isEmpty());
    checkPlacement<PelmirTestWindow>(startPelmirWith, document(),
                                     folders.document(QStringLiteral("placed.pmz")), road,
                                     stored, kept);
}

void TestPelmirWindowScreen::storedState_data()
{
    addStateRows();
}

void TestPelmirWindowScreen::storedState()
{
    QFETCH(QString, road);
    QFETCH(int, maximized);
    QFETCH(int, fullScreen);
    QFETCH(int, state);
    QVERIFY(!document().isEmpty());
    checkStoredState<PelmirTestWindow>(startPelmirWith, document(),
                                       folders.document(QStringLiteral("state.pmz")), road,
                                       maximized, fullScreen, state);
}

PM_TEST_CUSTOM_MAIN(TestPelmirWindowScreen)
{
    std::vector<char *> arguments =
        withWindowGeometry(argc, argv, startingGeometry("1100x700+1599+999"));
    int count = int(arguments.size()) - 1;
    QApplication app(count, arguments.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPelmirWindowScreen test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "tst_pelmirwindowscreen.moc"
