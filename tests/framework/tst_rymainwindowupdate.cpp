/*
 * Exercises the main window's About entry, its update check at start-up and on demand, and the
 * preferences dialog, against a local VersionServer. init resets product constants and settings
 * before every test and makes the server answer with a version one minor step above the running
 * product, so any check that reaches it reports an update. The lambdas given to ModalAnswer
 * receive each dialog as it appears, read its labels and click a button to close it. network()
 * reaches the QNetworkAccessManager under the window's update checker so tests can count replies
 * in flight and wait on its finished signal.
 */
#include "modalanswer.h"
#include "ryaboutdialog.h"
#include "rystubpreferences.h"
#include "rystubwindow.h"
#include "ryupdateavailabledlg.h"
#include "testmain.h"
#include "testsupport.h"
#include "versionserver.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

// Re-exposes the inherited updateChecker as public so network() can search its children; nothing
// else is added.
class UpdateWindow : public RyStubWindow
{
public:
    using RyMainWindow::updateChecker;
};

using OwnedUpdateWindow = std::unique_ptr<UpdateWindow>;

// Compares the full visible text exactly, so the caller must include the trailing "..."; returns
// null when no action matches, which the caller checks with QVERIFY.
QAction *actionNamed(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Searches all descendants for a QLabel with this object name; a missing label gives an empty
// string, so a wrong name shows up as a failed comparison rather than a crash.
QString dialogLabelText(const QWidget *dialog, const char *name)
{
    const auto *label = dialog->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QString();
}

} // namespace

class TestRyMainWindowUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void aboutFromTheHelpMenu();
    void startUpCheckShowsTheUpdate();
    void startUpCheckWithoutAddressSendsNothing();
    void forcedCheckFromTheWindow();
    void preferencesThroughTheFrame();

private:
    OwnedUpdateWindow startWindow();
    QNetworkAccessManager *network(UpdateWindow &window) const;

    // Started once in initTestCase and shared by every test; init clears its request log and
    // rewrites its reply body before each one.
    VersionServer server;
};

void TestRyMainWindowUpdate::initTestCase()
{
    // QSignalSpy can only record the QNetworkReply pointer carried by finished once that type is
    // registered.
    qRegisterMetaType<QNetworkReply *>();
    QVERIFY(server.start());
}

void TestRyMainWindowUpdate::init()
{
    setProductConstants(fictionalProduct());
    useProgramSettings(fictionalProduct().applicationName());
    // After this there is no Web/BaseAddress, so a start-up check sends nothing unless the test
    // writes an address first.
    QSettings().clear();
    server.requests.clear();
    // One minor version above the running one.
    const RyProductConstants &product = fictionalProduct();
    // The expected label in startUpCheckShowsTheUpdate compares 3.007 with 3.008, so the body here
    // announces the running major version with its minor version raised by one.
    server.body = QStringLiteral("VER;%1;%2;%3;%4;https://downloads.example/;"
                                 "https://news.example/;z\n")
                      .arg(product.productNumber)
                      .arg(product.productName)
                      .arg(product.majorVersion)
                      .arg(product.minorVersion + 1)
                      .toUtf8();
}

OwnedUpdateWindow TestRyMainWindowUpdate::startWindow()
{
    OwnedUpdateWindow window(new UpdateWindow);
    // By the time this returns the start-up check has already been sent or skipped, so any
    // settings it should see must be written before startWindow is called.
    window->initializeWindow();
    return window;
}

QNetworkAccessManager *TestRyMainWindowUpdate::network(UpdateWindow &window) const
{
    // Returns the first QNetworkAccessManager among the checker's descendants, or null if it owns
    // none.
    return window.updateChecker.findChild<QNetworkAccessManager *>();
}

void TestRyMainWindowUpdate::aboutFromTheHelpMenu()
{
    OwnedUpdateWindow window = startWindow();
    const QString entry = "About " + fictionalProduct().productName + "...";
    QAction *about = actionNamed(window->helpMenu, entry);
    QVERIFY(about);
    QString title;
    QString line;
    ModalAnswer answer([&](QWidget *dialog) {
        QVERIFY(qobject_cast<RyAboutDialog *>(dialog));
        title = dialog->windowTitle();
        line = dialogLabelText(dialog, "productLine");
        // Clicking the button named ok ends the dialog, letting trigger() return to the test.
        dialog->findChild<QPushButton *>(QStringLiteral("ok"))->click();
    });
    about->trigger();
    QCOMPARE(answer.count(), 1);
    QCOMPARE(title, fictionalProduct().productName + " 3");
    QCOMPARE(line, fictionalProduct().productName + " - V3.007.1");
}

void TestRyMainWindowUpdate::startUpCheckShowsTheUpdate()
{
    // Written before the window exists so that the start-up check has an address to send to.
    QSettings().setValue(QStringLiteral("Web/BaseAddress"), server.baseAddress());
    QStringList compares;
    ModalAnswer answer([&](QWidget *dialog) {
        QVERIFY(qobject_cast<RyUpdateAvailableDlg *>(dialog));
        compares << dialogLabelText(dialog, "versionCompare");
        dialog->findChild<QPushButton *>(QStringLiteral("OK"))->click();
    });
    OwnedUpdateWindow window = startWindow();
    // One reply is already in flight and LastCheck already holds today's date before any answer
    // has arrived.
    QCOMPARE(network(*window)->findChildren<QNetworkReply *>().size(), 1);
    QCOMPARE(QSettings().value(QStringLiteral("Updates/LastCheck")).toDate(),
             QDate::currentDate());
    // The spy is created after start-up, so it only sees the request already under way; wait gives
    // it up to 20 seconds.
    QSignalSpy handled(network(*window), &QNetworkAccessManager::finished);
    QVERIFY(handled.wait(20000));
    QCOMPARE(server.requests, QStringList{QStringLiteral("GET /RyVersions.php HTTP/1.1")});
    QCOMPARE(compares,
             QStringList{QStringLiteral("Current Version 3.007   -  New Version  3.008")});
}

void TestRyMainWindowUpdate::startUpCheckWithoutAddressSendsNothing()
{
    OwnedUpdateWindow window = startWindow();
    // With the settings cleared by init there is no address, so no reply exists and LastCheck is
    // never written.
    QVERIFY(network(*window)->findChildren<QNetworkReply *>().isEmpty());
    QVERIFY(!QSettings().contains(QStringLiteral("Updates/LastCheck")));
}

void TestRyMainWindowUpdate::forcedCheckFromTheWindow()
{
    OwnedUpdateWindow window = startWindow(); // no address yet: the start-up check sends nothing
    QSettings().setValue(QStringLiteral("Web/BaseAddress"), server.baseAddress());
    // With LastCheck already set to today, checkForUpdates must still send exactly one request and
    // show one dialog.
    QSettings().setValue(QStringLiteral("Updates/LastCheck"), QDate::currentDate());
    ModalAnswer answer([](QWidget *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("OK"))->click();
    });
    QSignalSpy handled(network(*window), &QNetworkAccessManager::finished);
    window->checkForUpdates();
    QVERIFY(handled.wait(20000));
    QCOMPARE(answer.count(), 1);
    QCOMPARE(server.requests.size(), 1);
}

void TestRyMainWindowUpdate::preferencesThroughTheFrame()
{
    OwnedUpdateWindow window = startWindow();
    // Starting from 300 makes the later switch to the 600 entry a visible change.
    window->collection->exportResolution = 300;
    RyStubPreferences dialog(window->collection, QSettings().fileName());
    QCOMPARE(dialog.currentPage(), dialog.general);
    auto *exportBox = dialog.general->findChild<QComboBox *>(QStringLiteral("exportResolution"));
    // findText must match the whole entry label; an unmatched label gives -1, which clears the
    // selection instead of choosing 600.
    exportBox->setCurrentIndex(exportBox->findText(QStringLiteral("600 (High Resolution)")));
    dialog.accept();
    QCOMPARE(window->collection->exportResolution, 600);
    // Accepting the dialog updates both the window's collection and the BaseDoc/exportResolution
    // setting.
    QCOMPARE(QSettings().value(QStringLiteral("BaseDoc/exportResolution")).toInt(), 600);
}

PM_TEST_MAIN(TestRyMainWindowUpdate)
#include "tst_rymainwindowupdate.moc"
