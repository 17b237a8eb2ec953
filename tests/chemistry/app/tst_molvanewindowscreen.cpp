// The state the structure program's window comes up in from a document, on a real X server:
// maximised only as saved.

#include "molvanetestwindow.h"
#include "rywindowchecks.h"
#include "rywindowplacement.h"
#include "testmain.h"

namespace {

using namespace rywindowplacement;

// A named function that takes only the argument list. storedState hands it to checkStoredState,
// which uses it to start each window under test.
std::unique_ptr<MolvaneTestWindow> startMolvaneWith(const QStringList &arguments)
{
    return startMolvaneWindow(arguments);
}

} // namespace

class TestMolvaneWindowScreen : public QObject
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
    // Bytes of the saved document. It stays empty until document() has saved one, and it is still
    // empty after a failed save, so the next call tries again.
    QByteArray saved;
};

void TestMolvaneWindowScreen::initTestCase()
{
    // A skip in initTestCase skips every row, because the stored geometries are sized for that
    // screen.
    if (!screenLargeEnough())
        QSKIP("The stored windows are made for the 1600 x 1000 screen of xvfb-run");
    folders.setUp(QStringLiteral("Molvane 2"));
}

void TestMolvaneWindowScreen::init()
{
    // Settings are reset before each row, so a window state saved by one row cannot reach the
    // next.
    resetMolvaneSettings();
}

void TestMolvaneWindowScreen::cleanup()
{
    folders.cleanup();
}

const QByteArray &TestMolvaneWindowScreen::document()
{
    if (saved.isEmpty()) {
        const QString path = folders.document(QStringLiteral("saved.mvz"));
        auto window = startMolvaneWindow();
        window->type(QStringLiteral("H2O"));
        window->fileAnswer = path;
        if (window->fileSave())
            saved = readBytes(path);
    }
    return saved;
}

void TestMolvaneWindowScreen::storedState_data()
{
    addStateRows();
}

void TestMolvaneWindowScreen::storedState()
{
    QFETCH(QString, road);
    QFETCH(int, maximized);
    QFETCH(int, fullScreen);
    QFETCH(int, state);
    // document() is called twice here but saves only once. An empty result fails the row before
    // any window starts.
    QVERIFY(!document().isEmpty());
    checkStoredState<MolvaneTestWindow>(startMolvaneWith, document(),
                                       folders.document(QStringLiteral("state.mvz")), road,
                                       maximized, fullScreen, state);
}

PM_TEST_MAIN(TestMolvaneWindowScreen)
#include "tst_molvanewindowscreen.moc"
