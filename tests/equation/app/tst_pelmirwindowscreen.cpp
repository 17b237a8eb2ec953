// The state the equation editor's window comes up in from a document, on a real X server:
// maximised only as saved.

#include "pelmirtestwindow.h"
#include "rywindowchecks.h"
#include "rywindowplacement.h"
#include "testmain.h"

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
    void storedState_data();
    void storedState();

private:
    // A saved document to put the stored geometries into, made once.
    const QByteArray &document();

    RyWindowTestFolders folders;
    QByteArray saved;
};

void TestPelmirWindowScreen::initTestCase()
{
    if (!screenLargeEnough())
        QSKIP("The stored windows are made for the 1600 x 1000 screen of xvfb-run");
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

PM_TEST_MAIN(TestPelmirWindowScreen)
#include "tst_pelmirwindowscreen.moc"
