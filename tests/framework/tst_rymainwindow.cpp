/*
 * Drives the main window framework through RyStubWindow and the fictional products: command-line
 * parsing, start-up and stored window state, closing and focus return, menus and actions, web and
 * help addresses, tool bars, and saving and reopening graphics. Each test builds its window with
 * startWindow, which installs the product constants before the window exists and then runs
 * initializeWindow. init and cleanup wrap every test: they clear both products' settings, reset
 * the injected end-process handler and focus clock, and hand file and web addresses to a
 * UrlRecorder. The executable also runs as the stub program when RYFRAME_DEMO is set, which
 * realRun uses to start a real child process.
 */
#include "rystubprogram.h"
#include "rystubwindow.h"
#include "testmain.h"

#include "ryexchangefiles.h"
#include "ryfilmstrip.h"
#include "rygraphicbase.h"
#include "rygraphicthumbnails.h"
#include "ryresources.h"
#include "rywebaddress.h"
#include "testsupport.h"
#include "urlrecorder.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

using Window = std::unique_ptr<RyStubWindow>;

// Settings go to INI files under the organization name. Both products' files are emptied, so
// recent files, window state or addresses stored by one test cannot reach the next. The
// application name is left at the structure-like product's.
void clearSettings()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    for (bool structureLike : {false, true}) {
        QCoreApplication::setApplicationName(fictionalProduct(structureLike).applicationName());
        QSettings settings;
        settings.clear();
        settings.sync();
    }
}

// The product constants are set before the window is built. The words join the window's arguments
// before initializeWindow reads the command line and runs the start-up. The two flags leave out
// the central area or cut and paste.
Window startWindow(const RyProductConstants &product, const QStringList &words = {},
                   bool withCentralArea = true, bool withCutPaste = true)
{
    setProductConstants(product);
    Window window(new RyStubWindow(withCentralArea, withCutPaste));
    window->arguments << words;
    window->initializeWindow();
    return window;
}

// Only visible entries count, and separators appear as "-". Unused recent-file slots and entries
// hidden for a mode drop out, so whole menus compare as plain lists.
QStringList entryTexts(const QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (!action->isVisible())
            continue;
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// Every file below the folder, hidden ones included, used to show that a run left no exchange
// files behind.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Points TMPDIR at a fresh folder for one test and back afterwards.
struct FreshTempFolder
{
    QTemporaryDir dir;
    // Read before the constructor body changes TMPDIR, so it holds the old value. The destructor
    // body puts it back before dir is destroyed and removes the folder.
    QByteArray saved = qgetenv("TMPDIR");
    FreshTempFolder() { qputenv("TMPDIR", QFile::encodeName(dir.path())); }
    ~FreshTempFolder() { qputenv("TMPDIR", saved); }
};

} // namespace

class TestRyMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void commandLine_data();
    void commandLine();
    void badBaseNameEndsBeforeAnything_data();
    void badBaseNameEndsBeforeAnything();
    void realRun_data();
    void realRun();
    void startUp_data();
    void startUp();
    void startingWindowState_data();
    void startingWindowState();
    void withoutCentralArea();
    void closeWritesGeometryEvenWhenCancelled();
    void closeInEmbeddedModeAccepts();
    void focusReturn();
    void focusReturnTakesReportFirst();
    void suspendFocusIn_data();
    void suspendFocusIn();
    void scrollAreaKeys();
    void standardSignalsAreUnique();
    void destructorDeletesCollection();

    void standardActions_data();
    void standardActions();
    void saveAsMenu_data();
    void saveAsMenu();
    void normalMenus();
    void productMenus_data();
    void productMenus();
    void embeddedMenus();
    void recentFiles_data();
    void recentFiles();
    void defaultConnect_data();
    void defaultConnect();
    void helpEntriesFollowFiles();
    void checkForUpdatesTick();
    void webAddress_data();
    void webAddress();
    void webEntries();
    void helpFileOpensLocalUrl();
    void graphsToolBar();
    void toolBarArea_data();
    void toolBarArea();
    void connectTargetIcon_data();
    void connectTargetIcon();
    void installedGraphicsTakeTheWindowSize();

private:
    // Gets each file, http and https address the window asks QDesktopServices to open, in order.
    UrlRecorder recorder;
};

void TestRyMainWindow::init()
{
    clearSettings();
    // Resetting both before each test stops a handler or clock that captured a finished test's
    // locals from being called later.
    RyMainWindow::setEndProcessHandler({});
    RyMainWindow::setFocusClock({});
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "open");
    recorder.opened.clear();
}

void TestRyMainWindow::cleanup()
{
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    RyMainWindow::setEndProcessHandler({});
    RyMainWindow::setFocusClock({});
}

// ---------------------------------------------------------------------------------------------
// Command line

void TestRyMainWindow::commandLine_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<bool>("word");
    QTest::addColumn<bool>("bad");

    // Mode codes as the rows show: 0 plain, 1 new, 2 edit and 4 update. The mode word is matched
    // in any case, and the word after it is the base name.
    QTest::newRow("plain start") << QStringList() << 0 << QString() << false << false;
    QTest::newRow("edit, compared in upper case")
        << QStringList{"oleedit", "N"} << 2 << "N" << false << false;
    QTest::newRow("new") << QStringList{"OLENEW", "N"} << 1 << "N" << false << false;
    QTest::newRow("update") << QStringList{"OleUpdate", "N.x"} << 4 << "N.x" << false << false;
    // Outside the mode words the second word is still taken as the base name.
    QTest::newRow("document path keeps the third item")
        << QStringList{"report.docx", "x"} << 0 << "x" << false << false;
    QTest::newRow("document path alone") << QStringList{"/home/u/report.docx"} << 0 << QString()
                                         << false << false;
    // A missing, climbing, foldered, dot-only, control-bearing or empty name sets badBaseName and
    // leaves the name empty, while the mode stays as parsed.
    QTest::newRow("new without a name") << QStringList{"OLENEW"} << 1 << QString() << false << true;
    QTest::newRow("climbing name") << QStringList{"OLENEW", "../x"} << 1 << QString() << false
                                   << true;
    QTest::newRow("name with a folder") << QStringList{"OLEEDIT", "a/b"} << 2 << QString() << false
                                        << true;
    QTest::newRow("name with a backslash")
        << QStringList{"OLEEDIT", "a\\b"} << 2 << QString() << false << true;
    QTest::newRow("dot dot") << QStringList{"OLEUPDATE", ".."} << 4 << QString() << false << true;
    QTest::newRow("dot") << QStringList{"OLEUPDATE", "."} << 4 << QString() << false << true;
    QTest::newRow("control character")
        << QStringList{"OLEEDIT", "a\nb"} << 2 << QString() << false << true;
    QTest::newRow("empty name") << QStringList{"OLEEDIT", ""} << 2 << QString() << false << true;
    // Every exchange file is the name and a suffix of up to five bytes: ".temp".
    const QString longest(250, QLatin1Char('n'));
    // The limit counts bytes of the name: 250 bytes plus the five-byte suffix make 255.
    QTest::newRow("name of 250 bytes") << QStringList{"OLENEW", longest} << 1 << longest << false
                                       << false;
    QTest::newRow("name of 251 bytes")
        << QStringList{"OLENEW", longest + QLatin1Char('n')} << 1 << QString() << false << true;
    QTest::newRow("name of 300 characters")
        << QStringList{"OLEEDIT", QString(300, QLatin1Char('n'))} << 2 << QString() << false
        << true;
    // 126 two-byte characters are 252 bytes in UTF-8. That is over the limit, though it is fewer
    // than 250 characters.
    QTest::newRow("126 characters in 252 bytes")
        << QStringList{"OLEEDIT", QString(126, QChar(0xe9))} << 2 << QString() << false << true;
    // In the plain mode a bad name is dropped without setting badBaseName.
    QTest::newRow("bad name in normal mode is dropped")
        << QStringList{"report.docx", "../x"} << 0 << QString() << false << false;
    // WORD, in any case, sets installWordTemplates and leaves the mode plain. A name after it is
    // still read.
    QTest::newRow("word") << QStringList{"WORD"} << 0 << QString() << true << false;
    QTest::newRow("word in lower case") << QStringList{"word", "x"} << 0 << "x" << true << false;
}

void TestRyMainWindow::commandLine()
{
    QFETCH(QStringList, words);
    QFETCH(int, mode);
    QFETCH(QString, baseName);
    QFETCH(bool, word);
    QFETCH(bool, bad);

    // The first item is the program path, as in a real argument list, so parsing starts at the
    // second.
    const RyCommandLine command = parseCommandLine(QStringList{"/opt/quillon/Quillon3"} + words);
    QCOMPARE(int(command.oleMode), mode);
    QCOMPARE(command.oleFileName, baseName);
    QCOMPARE(command.installWordTemplates, word);
    QCOMPARE(command.badBaseName, bad);
}

void TestRyMainWindow::badBaseNameEndsBeforeAnything_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::newRow("no name") << QStringList{"OLENEW"};
    QTest::newRow("climbing") << QStringList{"OLENEW", "../x"};
    QTest::newRow("folder") << QStringList{"OLEEDIT", "a/b"};
    QTest::newRow("too long") << QStringList{"OLEEDIT", QString(300, QLatin1Char('n'))};
}

void TestRyMainWindow::badBaseNameEndsBeforeAnything()
{
    QFETCH(QStringList, words);
    FreshTempFolder temp;
    QList<int> codes;
    // The handler records the code instead of ending the process, so startWindow returns and the
    // window can be inspected.
    RyMainWindow::setEndProcessHandler([&](int code) { codes << code; });

    Window window = startWindow(fictionalProduct(), words);
    // Exactly one end, with code 2. The mode is back to 0, and the temporary folder holds no file.
    QCOMPARE(codes, QList<int>{2});
    QVERIFY(!window->collection); // the product's set-up never ran
    QVERIFY(!window->filmStrip);
    QCOMPARE(int(window->oleMode), 0);
    QCOMPARE(filesUnder(temp.dir.path()), QStringList());
}

// The stub program itself, started as a child: a real start and a real end of the process.
void TestRyMainWindow::realRun_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errorText");

    // Exit codes: 0 for WORD, which ends before any window; 2 for a bad name, with the reason on
    // standard error; 3 for a plain start, which shows its window and quits.
    QTest::newRow("word ends before any window") << QStringList{"WORD"} << 0 << QString();
    QTest::newRow("climbing name") << QStringList{"OLENEW", "../x"} << 2
                                   << "the embedded-object name must be a plain file name";
    QTest::newRow("folder name") << QStringList{"OLEEDIT", "a/b"} << 2
                                 << "the embedded-object name must be a plain file name";
    QTest::newRow("name too long")
        << QStringList{"OLENEW", QString(300, QLatin1Char('n'))} << 2
        << "the embedded-object name must be a plain file name of at most 250 bytes";
    QTest::newRow("plain start shows the window") << QStringList() << 3 << QString();
}

void TestRyMainWindow::realRun()
{
    QFETCH(QStringList, words);
    QFETCH(int, exitCode);
    QFETCH(QString, errorText);

    // A private TMPDIR for the child, so its exchange files can be counted and go with the folder.
    QTemporaryDir temp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("RYFRAME_DEMO"), QStringLiteral("1"));
    environment.insert(QStringLiteral("RYFRAME_QUIT_AFTER_SHOW"), QStringLiteral("1"));
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    // The offscreen platform lets the child show a window with no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Ending the process leaves the window to the system, as a real end does.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // The child is this same executable, and RYFRAME_DEMO makes its main run the stub program
    // instead of the tests.
    process.start(QCoreApplication::applicationFilePath(), words);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(process.exitCode() == exitCode, qPrintable(errors));
    if (!errorText.isEmpty())
        QVERIFY2(errors.contains(errorText), qPrintable(errors));
    // Only runs that end before a window are checked for leftover files.
    if (exitCode != 3)
        QCOMPARE(filesUnder(temp.path()), QStringList());
}

// ---------------------------------------------------------------------------------------------
// Start-up, central area, events

void TestRyMainWindow::startUp_data()
{
    QTest::addColumn<bool>("equationEditor");
    QTest::addColumn<QString>("applicationName");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("major");

    // The version texts are written out: they check the padding of the minor version.
    QTest::newRow("equation editor") << true << fictionalProduct(false).productName + " 3"
                                     << "3.007.1" << 3;
    QTest::newRow("structure program") << false << fictionalProduct(true).productName + " 7"
                                       << "7.002.0" << 7;
}

void TestRyMainWindow::startUp()
{
    QFETCH(bool, equationEditor);
    QFETCH(QString, applicationName);
    QFETCH(QString, version);
    QFETCH(int, major);

    // fictionalProduct takes structureLike, so the equation editor is fictionalProduct(false).
    Window window = startWindow(fictionalProduct(!equationEditor));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Tamrin"));
    QCOMPARE(QCoreApplication::applicationName(), applicationName);
    QCOMPARE(QCoreApplication::applicationVersion(), version);
    QCOMPARE(window->majorVersionNumber(), major);
    QCOMPARE(QSettings::defaultFormat(), QSettings::IniFormat);
    // The INI file lies in the organization folder and is named after the application, whose name
    // carries the major version.
    QVERIFY(QSettings().fileName().endsWith(QStringLiteral("Tamrin/") + applicationName + ".ini"));
    QCOMPARE(window->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(window->contextMenuPolicy(), Qt::NoContextMenu);

    // A plain start with no settings: one graphic, fixed in the scroll area, normal state.
    QCOMPARE(int(window->oleMode), 0);
    QVERIFY(window->collection);
    QCOMPARE(window->collection->count(), 1);
    QCOMPARE(window->collection->currentIndex(), 0);
    // The collection's size, minimum and maximum all match, so the resizable scroll area cannot
    // stretch or shrink it.
    QCOMPARE(window->collection->size(), QSize(1133, 1133));
    QCOMPARE(window->collection->minimumSize(), QSize(1133, 1133));
    QCOMPARE(window->collection->maximumSize(), QSize(1133, 1133));
    QVERIFY(window->scrollArea);
    QCOMPARE(window->scrollArea->widget(), window->collection);
    QVERIFY(window->scrollArea->widgetResizable());
    QCOMPARE(window->collection->scrollArea(), window->scrollArea);
    // With a central area, the scroll area is both the central widget and the wrapper.
    QCOMPARE(window->centralWidget(), window->scrollArea);
    QCOMPARE(window->centralWrapper, window->scrollArea);
    QCOMPARE(window->windowState(), Qt::WindowNoState);

    // A second run of the central area changes nothing.
    RyScrollArea *area = window->scrollArea;
    // setupCentralArea may run again without making a second area or moving the collection out of
    // the first.
    window->setupCentralArea();
    QCOMPARE(window->scrollArea, area);
    QCOMPARE(window->scrollArea->widget(), window->collection);
}

void TestRyMainWindow::startingWindowState_data()
{
    QTest::addColumn<QVariant>("stored"); // "mainWindowState2"; invalid: absent
    QTest::addColumn<int>("expected");
    const int normal = Qt::WindowNoState;
    QTest::newRow("absent") << QVariant() << normal;
    QTest::newRow("normal") << QVariant(0) << normal;
    QTest::newRow("maximised") << QVariant(int(Qt::WindowMaximized)) << int(Qt::WindowMaximized);
    // No operation writes the key: anything else is damage, and must not hide the window.
    QTest::newRow("minimised") << QVariant(int(Qt::WindowMinimized)) << normal;
    QTest::newRow("minimised and maximised")
        << QVariant(int(Qt::WindowMinimized | Qt::WindowMaximized)) << int(Qt::WindowMaximized);
    QTest::newRow("full screen") << QVariant(int(Qt::WindowFullScreen)) << normal;
    QTest::newRow("active") << QVariant(int(Qt::WindowActive)) << normal;
    // Only the maximised bit of the stored value counts: -1 sets every bit and gives maximised,
    // while minimised, full screen or active alone give normal.
    QTest::newRow("every bit") << QVariant(-1) << int(Qt::WindowMaximized);
    // A text that is no number reads as normal.
    QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << normal;
}

// A window starts normal or maximised, whatever the settings hold.
void TestRyMainWindow::startingWindowState()
{
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    for (bool structureLike : {false, true}) {
        const RyProductConstants product = fictionalProduct(structureLike);
        // Stored before the window is made, so its start-up reads the value. Both products are
        // tried.
        useProgramSettings(product.applicationName());
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("mainWindowState2"), stored);
        Window window = startWindow(product);
        window->show();
        // Showing can make the window active, so that bit is masked off before comparing.
        QCOMPARE(int(window->windowState() & ~Qt::WindowActive), expected);
        QVERIFY(window->isVisible());
    }
}

void TestRyMainWindow::withoutCentralArea()
{
    // Neither a central area nor cut and paste. The window repaints itself, and keys pressed on it
    // reach the current graphic.
    Window window = startWindow(fictionalProduct(true), {}, false, false);
    QVERIFY(!window->scrollArea);
    QVERIFY(!window->centralWrapper);
    QVERIFY(!window->centralWidget());
    window->update(); // repaints the window itself

    RyTestGraphic *graphic = window->currentTestGraphic();
    QVERIFY(graphic);
    QTest::keyClick(window.get(), Qt::Key_A);
    QCOMPARE(graphic->events, QStringList{QStringLiteral("key %1").arg(int(Qt::Key_A))});

    // A 112 by 75 thumbnail fills the graphic's cache, and the resize event that follows must
    // empty it.
    graphic->thumbnailImage(112, 75);
    QVERIFY(graphic->cachedThumbnail());
    window->resize(500, 400);
    // The event is sent by hand, so the window handles it whether or not it is shown.
    QResizeEvent resize(QSize(500, 400), QSize(300, 200));
    QApplication::sendEvent(window.get(), &resize);
    QVERIFY(!graphic->cachedThumbnail());

    QCloseEvent close;
    QApplication::sendEvent(window.get(), &close);
    QVERIFY(close.isAccepted());
    // A plain close is accepted and stores both geometry and state.
    QVERIFY(QSettings().contains(QStringLiteral("mainWindowGeometry")));
    QVERIFY(QSettings().contains(QStringLiteral("mainWindowState")));
}

void TestRyMainWindow::closeWritesGeometryEvenWhenCancelled()
{
    Window window = startWindow(fictionalProduct());
    window->resize(640, 480);
    window->collection->setModified(true);
    // A modified collection makes closing ask first, and the stub answers that question with
    // Cancel.
    window->answer = QMessageBox::Cancel;

    QCloseEvent close;
    QApplication::sendEvent(window.get(), &close);
    // Geometry is written before the question, so even a cancelled close stores it. Another window
    // restoring it gets 640 by 480 back.
    const QByteArray geometry = QSettings().value(QStringLiteral("mainWindowGeometry")).toByteArray();
    QVERIFY(!geometry.isEmpty());
    QVERIFY(QSettings().contains(QStringLiteral("mainWindowState")));

    RyStubWindow other;
    QVERIFY(other.restoreGeometry(geometry));
    QCOMPARE(other.size(), QSize(640, 480));

    // The modified question, answered Cancel.
    QCOMPARE(window->messages.size() + window->fileQuestions.size(), 1);
    QVERIFY(!close.isAccepted());
}

void TestRyMainWindow::closeInEmbeddedModeAccepts()
{
    FreshTempFolder temp;
    QList<int> codes;
    RyMainWindow::setEndProcessHandler([&](int code) { codes << code; });
    Window window = startWindow(fictionalProduct(), {"OLEEDIT", "N"});
    // Mode 2 is edit, with N as the base name.
    QCOMPARE(int(window->oleMode), 2);
    QCOMPARE(window->oleFileName, QStringLiteral("N"));

    QCloseEvent close;
    QApplication::sendEvent(window.get(), &close);
    QVERIFY(!close.isAccepted()); // the window hands the object back instead of closing
    QVERIFY(!QSettings().contains(QStringLiteral("mainWindowGeometry")));

    // The process is ended once with code 0 instead, and the graphic is left in the exchange file
    // N.bmp.
    QCOMPARE(codes, QList<int>{0});
    QVERIFY(QFile::exists(exchangeFilePath(QStringLiteral("N.bmp"))));
}

void TestRyMainWindow::focusReturn()
{
    qint64 now = 50000;
    // The clock is injected, so the time spent away can be set to the millisecond.
    RyMainWindow::setFocusClock([&] { return now; });
    Window window = startWindow(fictionalProduct());
    QWidget *inside = window.get();

    window->focusChanged(nullptr, inside); // the first activation: never left, counts as 0 ms
    QCOMPARE(window->officePicks.size(), 0);

    window->focusChanged(inside, nullptr);
    now += 1000;
    // 1000 ms away picks nothing, while 1001 ms does, so the time away must be over one second.
    window->focusChanged(nullptr, inside);
    QCOMPARE(window->officePicks.size(), 0);

    window->focusChanged(inside, nullptr);
    now += 1001;
    window->focusChanged(nullptr, inside);
    QCOMPARE(window->officePicks.size(), 1);

    // Moves inside the application take nothing up.
    now += 5000;
    // Focus moving between two of the window's own widgets is no return, however long it took.
    window->focusChanged(inside, window->scrollArea);
    QCOMPARE(window->officePicks.size(), 1);
}

// The report an office script left is taken up before the graphic is picked.
void TestRyMainWindow::focusReturnTakesReportFirst()
{
    FreshTempFolder temp;
    qint64 now = 0;
    RyMainWindow::setFocusClock([&] { return now; });
    Window window = startWindow(fictionalProduct());

    const QString document = temp.dir.filePath(QStringLiteral("report.docx"));
    QFile office(document);
    QVERIFY(office.open(QIODevice::WriteOnly));
    office.close();
    const QString reportPath = exchangeFilePath(fictionalProduct().dataFileName);
    QVERIFY(!reportPath.isEmpty());
    QFile report(reportPath);
    QVERIFY(report.open(QIODevice::WriteOnly));
    // The report is a single line: the document's path ended by CRLF.
    report.write(document.toUtf8() + "\r\n");
    report.close();

    window->focusChanged(window.get(), nullptr);
    now += 1001;
    window->focusChanged(nullptr, window.get());
    QCOMPARE(window->officePicks.size(), 1);
    QVERIFY(!QFile::exists(reportPath));
    // The pick is the document path plus a dot and the product's short code. The report is removed
    // once it has been read.
    QCOMPARE(window->officePicks.first(), document + '.' + fictionalProduct().shortCode);
}

void TestRyMainWindow::suspendFocusIn_data()
{
    QTest::addColumn<bool>("equationEditor");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("debugLines");
    QTest::newRow("equation editor, diagnostics enabled") << true << true << QStringList();
    QTest::newRow("structure program, by default") << false << false << QStringList();
    QTest::newRow("structure program, diagnostics enabled")
        << false << true << QStringList{"suspendFocusIn"};
}

void TestRyMainWindow::suspendFocusIn()
{
    QFETCH(bool, equationEditor);
    QFETCH(bool, enabled);
    QFETCH(QStringList, debugLines);

    // The rule turns on the framework category's debug output only for the enabled rows, and it is
    // reset after the emit.
    QLoggingCategory::setFilterRules(enabled ? QStringLiteral("tamrin.framework.debug=true")
                                             : QString());
    Window window = startWindow(fictionalProduct(!equationEditor));
    QVERIFY(window->focusReturnEnabled);
    // Static because the message handler is a plain function pointer, so its lambda can capture
    // nothing.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtDebugMsg)
                lines << text;
        });
    // uiMovingFocus turns focus return off. Only the structure program logs suspendFocusIn, and
    // only with debug output enabled.
    emit window->collection->uiMovingFocus();
    // The previous handler goes back at once, so later output in this run is not collected here.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(!window->focusReturnEnabled);
    QCOMPARE(lines, debugLines);
}

void TestRyMainWindow::scrollAreaKeys()
{
    Window window = startWindow(fictionalProduct());
    window->resize(400, 300);
    window->scrollArea->resize(300, 200);
    QScrollBar *bar = window->scrollArea->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // The bar starts at its maximum, so a step to the left has room to move it.
    bar->setValue(bar->maximum());
    const int start = bar->value();
    RyTestGraphic *graphic = window->currentTestGraphic();
    // The modifier keys themselves are pressed too; they are no scroll keys.
    const QString left = QStringLiteral("key %1").arg(int(Qt::Key_Left));
    const QString pageDown = QStringLiteral("key %1").arg(int(Qt::Key_PageDown));
    // Keeps only Left and PageDown events, leaving out the presses of the modifier keys
    // themselves.
    const auto scrollKeys = [&] {
        QStringList keys;
        for (const QString &event : graphic->events) {
            if (event == left || event == pageDown)
                keys << event;
        }
        return keys;
    };

    // With Meta, Left scrolls the area by one step and never reaches the graphic.
    QTest::keyClick(window->scrollArea, Qt::Key_Left, Qt::MetaModifier);
    QCOMPARE(bar->value(), start - bar->singleStep());
    QCOMPARE(scrollKeys(), QStringList());

    // Without Meta, even with Ctrl or Shift, the keys reach the graphic and the bar stays where
    // Meta left it.
    QTest::keyClick(window->scrollArea, Qt::Key_Left);
    QTest::keyClick(window->scrollArea, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(window->scrollArea, Qt::Key_PageDown, Qt::ShiftModifier);
    QCOMPARE(scrollKeys(), (QStringList{left, left, pageDown}));
    QCOMPARE(bar->value(), start - bar->singleStep());
}

void TestRyMainWindow::standardSignalsAreUnique()
{
    Window window = startWindow(fictionalProduct());
    // A second call must not double the connections: each signal below is handled once.
    window->connectStandardSignals();
    window->connectStandardSignals();

    window->filmStripShown = 0;
    emit window->collection->showFilmStrip();
    QCOMPARE(window->filmStripShown, 1);
    // showFilmStrip shows the graphs tool bar, and hideFilmStrip hides it again.
    QVERIFY(window->graphsToolBar->isVisibleTo(window.get()));
    emit window->collection->hideFilmStrip();
    QVERIFY(!window->graphsToolBar->isVisibleTo(window.get()));

    RyGraphicBase *graphic = window->collection->currentGraphic();
    emit window->filmStrip->selectionEdited(graphic);
    QCOMPARE(window->edited, QList<RyGraphicBase *>{graphic});
}

void TestRyMainWindow::destructorDeletesCollection()
{
    Window window = startWindow(fictionalProduct());
    QPointer<RyGraphicCollection> collection = window->collection;
    QPointer<RyGraphicBase> graphic = window->collection->currentGraphic();
    // Destroying the window deletes the collection and its graphics, and the QPointers turn null.
    window.reset();
    QVERIFY(!collection);
    QVERIFY(!graphic);
}

// ---------------------------------------------------------------------------------------------
// Actions and menus

void TestRyMainWindow::standardActions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QKeySequence>("shortcut");

    const QString r = QStringLiteral(":/Toolbar/Resources/");
    QTest::newRow("new") << "New" << r + "ToolbarNewFile.png" << QKeySequence();
    QTest::newRow("add") << "Add Graphic to File" << r + "ToolbarNewPage.png" << QKeySequence();
    QTest::newRow("add copy") << "Add Copy of Current Graphic to File"
                              << r + "ToolbarNewCopyPage.png" << QKeySequence();
    QTest::newRow("save") << "Save" << r + "ToolbarSave.png" << QKeySequence(QKeySequence::Save);
    QTest::newRow("open") << "Open..." << r + "ToolbarOpen.png" << QKeySequence(QKeySequence::Open);
    QTest::newRow("merge") << "Merge a File..." << QString() << QKeySequence();
    QTest::newRow("copy") << "Copy" << r + "ToolbarCopy.png" << QKeySequence(QKeySequence::Copy);
    QTest::newRow("cut") << "Cut" << r + "ToolbarCut.png" << QKeySequence(QKeySequence::Cut);
    QTest::newRow("paste") << "Paste" << r + "ToolbarPaste.png" << QKeySequence(QKeySequence::Paste);
    QTest::newRow("accept") << "Copy Graphic and Return" << r + "GreenTick.png"
                            << QKeySequence(QStringLiteral("Ctrl+R"));
    QTest::newRow("cancel") << "Return without Update" << r + "RedCross.png" << QKeySequence();
    QTest::newRow("print") << "Print" << r + "ToolbarPrint.png" << QKeySequence(QKeySequence::Print);
    QTest::newRow("close") << "Close" << QString() << QKeySequence(QKeySequence::Close);
    QTest::newRow("select all") << "Select &All" << QString()
                                << QKeySequence(QKeySequence::SelectAll);
    QTest::newRow("undo") << "&Undo" << QString() << QKeySequence(QKeySequence::Undo);
    QTest::newRow("redo") << "&Redo" << QString() << QKeySequence(QKeySequence::Redo);
    QTest::newRow("preferences") << "&Preferences..." << QString()
                                 << QKeySequence(QKeySequence::Preferences);
    QTest::newRow("interview") << "&Rerun Initial Preference Selection..." << QString()
                               << QKeySequence();
    QTest::newRow("word") << "Connect with Word Document" << r + "wordWin.png" << QKeySequence();
    QTest::newRow("powerpoint") << "Connect with Powerpoint Presentation" << r + "powerpointWin.png"
                                << QKeySequence();
    QTest::newRow("onenote") << "Connect with OneNote" << r + "oneNoteWin.png" << QKeySequence();
    QTest::newRow("pages") << "Connect with Pages File" << r + "pagesMac.png" << QKeySequence();
    QTest::newRow("keynote") << "Connect with Keynote File" << r + "keynoteMac.png" << QKeySequence();
    QTest::newRow("libreoffice") << "Connect with LibreOffice/OpenOffice" << r + "libreOffice.png"
                                 << QKeySequence();
    QTest::newRow("mathml") << "Connect with MathML" << r + "mathML.png" << QKeySequence();
    QTest::newRow("latex") << "Connect with LaTeX" << r + "latex.png" << QKeySequence();
    QTest::newRow("break") << "Break Connection" << QString() << QKeySequence();
    QTest::newRow("extract") << "Convert OLE Graphics in Word Document" << QString()
                             << QKeySequence();
    QTest::newRow("integrate") << "Integrate Tamrin Products Into Word" << QString()
                               << QKeySequence();
    QTest::newRow("about") << "About " + fictionalProduct().productName + "..."
                           << r + "ToolbarHelp.png" << QKeySequence();
    QTest::newRow("exit") << "E&xit" << QString() << QKeySequence(QKeySequence::Quit);
}

void TestRyMainWindow::standardActions()
{
    QFETCH(QString, text);
    QFETCH(QString, icon);
    QFETCH(QKeySequence, shortcut);

    Window window = startWindow(fictionalProduct());
    QList<QAction *> found;
    // Each text must belong to exactly one action among all of the window's children.
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text() == text)
            found << action;
    }
    QCOMPARE(found.size(), 1);
    QAction *action = found.first();
    // An icon is set exactly when a resource path is given, and that resource must exist and load
    // as an image.
    QCOMPARE(action->icon().isNull(), icon.isEmpty());
    if (!icon.isEmpty()) {
        QVERIFY2(QFile::exists(icon), qPrintable(icon));
        QVERIFY(!QImage(icon).isNull());
    }
    QCOMPARE(action->shortcut(), shortcut);
    // Exit carries every platform binding for Quit, not just the first.
    if (text == QLatin1String("E&xit"))
        QCOMPARE(action->shortcuts(), QKeySequence::keyBindings(QKeySequence::Quit));
}

void TestRyMainWindow::saveAsMenu_data()
{
    QTest::addColumn<bool>("equationEditor");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("formats");

    for (bool structureLike : {false, true}) {
        const RyProductConstants &product = fictionalProduct(structureLike);
        QTest::newRow(structureLike ? "structure program" : "equation editor")
            << !structureLike
            << QStringList{product.productName + " File", "-", "SVG...", "BMP...", "JPG...",
                           "PNG...", "TIF..."}
            << QStringList{product.shortCode.toUpper(), "", "SVG", "BMP", "JPG", "PNG", "TIF"};
    }
}

void TestRyMainWindow::saveAsMenu()
{
    QFETCH(bool, equationEditor);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, formats);

    Window window = startWindow(fictionalProduct(!equationEditor));
    QCOMPARE(window->saveAsMenu->title(), QStringLiteral("&Save As"));
    QCOMPARE(entryTexts(window->saveAsMenu), entries);
    // Each entry's data is its format code. The separator's is empty, and the product's own format
    // is its short code in upper case.
    QStringList data;
    for (QAction *action : window->saveAsMenu->actions())
        data << action->data().toString();
    QCOMPARE(data, formats);
    // Six actions: the product format and five image formats, without the separator.
    QCOMPARE(window->saveAsActions.size(), 6);
}

void TestRyMainWindow::normalMenus()
{
    Window window = startWindow(fictionalProduct());
    QCOMPARE(entryTexts(window->fileMenu),
             (QStringList{"New", "Add Graphic to File", "Add Copy of Current Graphic to File",
                          "Open...", "Close", "Save", "&Save As", "Print", "-", "E&xit"}));
    QCOMPARE(entryTexts(window->editMenu),
             (QStringList{"&Undo", "&Redo", "-", "Copy", "Cut", "Paste", "Select &All"}));
    QCOMPARE(entryTexts(window->toolsMenu),
             (QStringList{"&Preferences...", "&Rerun Initial Preference Selection...", "-",
                          "Connect with Word Document", "Connect with Powerpoint Presentation",
                          "Connect with OneNote", "Connect with file...", "Open Containing Folder",
                          "Connect with LibreOffice/OpenOffice", "Connect with MathML",
                          "Connect with LaTeX"}));
    QCOMPARE(entryTexts(window->connectMenu),
             (QStringList{"Connect with Word Document", "Connect with Powerpoint Presentation",
                          "Connect with OneNote", "Connect with LibreOffice/OpenOffice",
                          "Connect with MathML", "Connect with LaTeX", "Connect with file...",
                          "Open Containing Folder"}));
    // No help file ships here: the help and manual entries stay out.
    QCOMPARE(entryTexts(window->helpMenu),
             (QStringList{"Register for Tamrin Newsletter", "Register for Email Tutorials",
                          "Check for Updates", "-", "Integrate Tamrin Products Into Word", "-",
                          "About " + fictionalProduct().productName + "..."}));
    for (QAction *action : window->connectMenu->actions()) {
        if (action->text() == QLatin1String("Open Containing Folder"))
            QVERIFY(!action->isEnabled()); // enabled with a connection only
    }
}

void TestRyMainWindow::productMenus_data()
{
    QTest::addColumn<bool>("equationEditor");
    QTest::addColumn<QStringList>("menuBar");
    QTest::addColumn<QStringList>("edit");

    QTest::newRow("equation editor")
        << true << QStringList{"&File", "&Edit", "&Tools", "&Resources", "&Help"}
        << QStringList{"&Undo", "&Redo", "-", "Copy", "Cut", "Paste", "Select &All"};
    QTest::newRow("structure program")
        << false << QStringList{"&File", "&Edit", "&Tools", "&Help"}
        << QStringList{"&Undo", "&Redo", "-", "Copy", "Select &All"};
}

void TestRyMainWindow::productMenus()
{
    QFETCH(bool, equationEditor);
    QFETCH(QStringList, menuBar);
    QFETCH(QStringList, edit);

    // Cut and paste are asked for only for the equation editor, which the structure program's edit
    // menu shows.
    Window window = startWindow(fictionalProduct(!equationEditor), {},
                                true, equationEditor);
    QStringList titles;
    for (QAction *action : window->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, menuBar);
    QCOMPARE(entryTexts(window->editMenu), edit);
    // Only the equation editor has a Resources menu and the site action. The site action leads
    // that menu, followed by a separator and the two sign-up entries.
    QCOMPARE(bool(window->resourcesMenu), equationEditor);
    QCOMPARE(bool(window->visitWexaSiteAction), equationEditor);
    if (equationEditor) {
        QCOMPARE(entryTexts(window->resourcesMenu).size(), 4);
        QCOMPARE(window->resourcesMenu->actions().first(), window->visitWexaSiteAction);
        QCOMPARE(entryTexts(window->resourcesMenu).mid(1),
                 (QStringList{"-", "Register for Tamrin Newsletter", "Register for Email Tutorials"}));
    }
}

void TestRyMainWindow::embeddedMenus()
{
    FreshTempFolder temp;
    RyMainWindow::setEndProcessHandler([](int) {});
    Window window = startWindow(fictionalProduct(), {"OLEEDIT", "N"});
    // In edit mode the file menu keeps only adding and saving, tools keeps only preferences, and
    // the connect entries and recent files are gone.
    QCOMPARE(entryTexts(window->fileMenu),
             (QStringList{"Add Graphic to File", "Add Copy of Current Graphic to File", "Save",
                          "&Save As"}));
    QCOMPARE(entryTexts(window->editMenu),
             (QStringList{"&Undo", "&Redo", "-", "Copy", "Cut", "Paste", "Select &All"}));
    QCOMPARE(entryTexts(window->toolsMenu), QStringList{"&Preferences..."});
    QCOMPARE(entryTexts(window->helpMenu),
             (QStringList{"Register for Tamrin Newsletter", "Register for Email Tutorials",
                          "Check for Updates", "-",
                          "About " + fictionalProduct().productName + "..."}));
    QVERIFY(window->connectMenu->actions().isEmpty());
    QVERIFY(!window->recentSeparator);

    // "defaultConnect" is not read in this mode.
    QCOMPARE(window->defaultConnect, 1);
}

void TestRyMainWindow::recentFiles_data()
{
    QTest::addColumn<int>("stored");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("nine") << 9;
    QTest::newRow("twelve") << 12;
}

void TestRyMainWindow::recentFiles()
{
    QFETCH(int, stored);

    const QString extension = fictionalProduct().shortCode;
    QStringList files;
    for (int i = 1; i <= stored; ++i)
        files << QStringLiteral("/home/user/docs/name%1.%2").arg(i).arg(extension);
    useProgramSettings(fictionalProduct().applicationName());
    // Nothing is stored for zero, so the absent key is covered too.
    if (stored > 0)
        QSettings().setValue(QStringLiteral("recentFileList"), files);

    Window window = startWindow(fictionalProduct());
    // At most nine recent files are shown, and the rest are ignored.
    const int shown = qMin(stored, 9);
    for (int i = 0; i < 9; ++i) {
        QAction *recent = window->recentFileActions[i];
        QCOMPARE(recent->isVisible(), i < shown);
        if (i < shown) {
            // The entry text is an accelerator number and the bare file name, while the data keeps
            // the full path.
            QCOMPARE(recent->text(), QStringLiteral("&%1 name%1.%2").arg(i + 1).arg(extension));
            QCOMPARE(recent->data().toString(), files.at(i));
        }
    }
    QCOMPARE(window->recentSeparator->isVisible(), shown > 0);
    // Ten file-menu entries without recent files; with them, a separator plus one per file, so 11
    // + shown.
    QCOMPARE(entryTexts(window->fileMenu).size(), shown > 0 ? 11 + shown : 10);

    // The list changes underneath: a refresh follows it.
    QSettings().setValue(QStringLiteral("recentFileList"), QStringList{"/tmp/other." + extension});
    // updateRecentFileActions reads the setting again, so one stored file leaves only the first
    // slot visible.
    window->updateRecentFileActions();
    QCOMPARE(window->recentFileActions[0]->text(), "&1 other." + extension);
    QVERIFY(!window->recentFileActions[1]->isVisible());
    QVERIFY(window->recentSeparator->isVisible());
}

void TestRyMainWindow::defaultConnect_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    // defaultConnect keeps the stored number even out of range, but the default entry falls back
    // to the one for 1 when the number has none of its own. Absent, 0 and junk give the file
    // entry.
    QTest::newRow("absent") << QVariant() << "Connect with file..." << 0;
    QTest::newRow("none") << QVariant(0) << "Connect with file..." << 0;
    QTest::newRow("word") << QVariant(1) << "Connect with Word Document" << 1;
    QTest::newRow("powerpoint") << QVariant(2) << "Connect with Powerpoint Presentation" << 2;
    QTest::newRow("pages, not an entry") << QVariant(3) << "Connect with Pages File" << 3;
    QTest::newRow("keynote, not an entry") << QVariant(4) << "Connect with Keynote File" << 4;
    QTest::newRow("other file keeps word") << QVariant(5) << "Connect with Word Document" << 5;
    QTest::newRow("onenote") << QVariant(6) << "Connect with OneNote" << 6;
    QTest::newRow("libreoffice") << QVariant(7) << "Connect with LibreOffice/OpenOffice" << 7;
    QTest::newRow("mathml") << QVariant(8) << "Connect with MathML" << 8;
    QTest::newRow("latex") << QVariant(9) << "Connect with LaTeX" << 9;
    QTest::newRow("too big keeps word") << QVariant(42) << "Connect with Word Document" << 42;
    QTest::newRow("negative keeps word") << QVariant(-3) << "Connect with Word Document" << -3;
    QTest::newRow("junk reads 0") << QVariant("junk") << "Connect with file..." << 0;
}

void TestRyMainWindow::defaultConnect()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, text);
    QFETCH(int, value);

    useProgramSettings(fictionalProduct().applicationName());
    if (stored.isValid())
        QSettings().setValue(QStringLiteral("defaultConnect"), stored);
    Window window = startWindow(fictionalProduct());
    QCOMPARE(window->defaultConnect, value);
    // The connect action's text mirrors the default entry, and the connect menu hangs from it.
    QCOMPARE(window->connectMenu->defaultAction()->text(), text);
    QCOMPARE(window->connectToFileAction->text(), text);
    QCOMPARE(window->connectToFileAction->menu(), window->connectMenu);
}

void TestRyMainWindow::helpEntriesFollowFiles()
{
    QTemporaryDir dir;
    const QString manual = dir.filePath(QStringLiteral("manual.pdf"));
    QFile file(manual);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    static RyProductConstants product;
    product = fictionalProduct();
    product.manualFile = manual;
    // The test executable's own file name is used, so the file named through %APP% is sure to
    // exist.
    product.quickReferenceFile = QStringLiteral("%APP%/") +
        QFileInfo(QCoreApplication::applicationFilePath()).fileName(); // "%APP%" is resolved
    Window window = startWindow(product);
    // Entries appear only for help files that exist, and the manual and quick reference then lead
    // the menu.
    QCOMPARE(entryTexts(window->helpMenu).mid(0, 3),
             (QStringList{"Read &Manual (PDF)", "Read &Quick Reference (PDF)",
                          "Register for Tamrin Newsletter"}));
    QVERIFY(!window->helpMenu->actions().contains(window->helpReadFileAction));
    QVERIFY(!window->helpMenu->actions().contains(window->helpReadWhatsNewAction));
    QVERIFY(window->helpFileExists(product.quickReferenceFile));
    // helpFileExists is false for a missing file and for an empty name.
    QVERIFY(!window->helpFileExists(QStringLiteral("%APP%/missing.chm")));
    QVERIFY(!window->helpFileExists(QString()));
}

void TestRyMainWindow::checkForUpdatesTick()
{
    Window window = startWindow(fictionalProduct());
    QAction *tick = window->helpCheckForUpdatesAction;
    QVERIFY(tick->isCheckable());
    QVERIFY(!tick->isChecked()); // absent reads as false here

    // Each trigger flips the tick and writes the new state to Updates/CheckForUpdates.
    tick->trigger();
    QVERIFY(tick->isChecked());
    QCOMPARE(QSettings().value(QStringLiteral("Updates/CheckForUpdates")).toBool(), true);
    tick->trigger();
    QVERIFY(!tick->isChecked());
    QCOMPARE(QSettings().value(QStringLiteral("Updates/CheckForUpdates")).toBool(), false);

    // A stored true ticks the entry of the next window.
    QSettings().setValue(QStringLiteral("Updates/CheckForUpdates"), true);
    Window next = startWindow(fictionalProduct());
    QVERIFY(next->helpCheckForUpdatesAction->isChecked());
}

void TestRyMainWindow::webAddress_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("url");

    // makerPageUrl gives an empty address unless the base is http or https with a host.
    QTest::newRow("no base") << QString() << "newsletter.php" << QString();
    QTest::newRow("blank base") << "   " << "newsletter.php" << QString();
    QTest::newRow("not a web address") << "ftp://example.org" << "newsletter.php" << QString();
    QTest::newRow("file address") << "file:///etc" << "newsletter.php" << QString();
    QTest::newRow("no host") << "https://" << "newsletter.php" << QString();
    QTest::newRow("relative") << "example.org" << "newsletter.php" << QString();
    QTest::newRow("host") << "https://example.org" << "newsletter.php"
                          << "https://example.org/newsletter.php";
    // Base and page are joined with exactly one slash, whether either brings its own or not.
    QTest::newRow("leading slash agrees") << "https://example.org" << "/newsletter.php"
                                          << "https://example.org/newsletter.php";
    QTest::newRow("folder") << "http://example.org/tamrin" << "/RyVersions.php"
                            << "http://example.org/tamrin/RyVersions.php";
    QTest::newRow("folder with slash") << "http://example.org/tamrin/" << "emailtutes.php"
                                       << "http://example.org/tamrin/emailtutes.php";
    // The base's query and fragment are dropped, and the scheme and host come back in lower case.
    QTest::newRow("query dropped") << "https://example.org/?a=1#x" << "wexa.php"
                                   << "https://example.org/wexa.php";
    QTest::newRow("upper-case scheme") << "HTTPS://Example.org" << "referral.php"
                                       << "https://example.org/referral.php";
}

void TestRyMainWindow::webAddress()
{
    QFETCH(QString, base);
    QFETCH(QString, page);
    QFETCH(QString, url);

    // Written straight to the settings; init clears them before the next row.
    QSettings().setValue(QStringLiteral("Web/BaseAddress"), base);
    QCOMPARE(makerPageUrl(page).toString(), url);
}

void TestRyMainWindow::webEntries()
{
    Window window = startWindow(fictionalProduct());
    // With no base address the web entries are disabled, and a referral opens nothing.
    QVERIFY(!window->helpRegisterTamrinNewsAction->isEnabled());
    QVERIFY(!window->helpRegisterEmailTutesAction->isEnabled());
    QVERIFY(!window->visitWexaSiteAction->isEnabled());
    window->sendReferral();
    QVERIFY(recorder.opened.isEmpty());

    QSettings().setValue(QStringLiteral("Web/BaseAddress"), QStringLiteral("https://example.org"));
    // The address takes effect in a window started after it is stored.
    Window next = startWindow(fictionalProduct());
    QVERIFY(next->helpRegisterTamrinNewsAction->isEnabled());
    QVERIFY(next->visitWexaSiteAction->isEnabled());
    next->focusReturnEnabled = true;
    next->helpRegisterTamrinNewsAction->trigger();
    QVERIFY(!next->focusReturnEnabled); // help and sign-up commands suspend the focus rule
    next->helpRegisterEmailTutesAction->trigger();
    next->visitWexaSiteAction->trigger();
    next->sendReferral();
    // Each command opens its own page under the base, in the order triggered.
    QCOMPARE(recorder.opened,
             (QList<QUrl>{QUrl("https://example.org/newsletter.php"),
                          QUrl("https://example.org/emailtutes.php"),
                          QUrl("https://example.org/wexa.php"),
                          QUrl("https://example.org/referral.php")}));
}

void TestRyMainWindow::helpFileOpensLocalUrl()
{
    QTemporaryDir dir;
    // A space and a # in the name: the address must be a file URL made from the path, so the # is
    // no fragment.
    const QString path = dir.filePath(QStringLiteral("my manual #1.pdf"));
    static RyProductConstants product;
    product = fictionalProduct();
    product.manualFile = path;
    Window window = startWindow(product);

    window->helpReadPDF();
    QCOMPARE(recorder.opened.size(), 1);
    QCOMPARE(recorder.opened.first().scheme(), QStringLiteral("file"));
    QCOMPARE(recorder.opened.first().toLocalFile(), path);

    window->openLink(product.helpFile); // "%APP%/qlz.chm"
    // %APP% is replaced by the application folder, and mid(5) drops those five characters.
    QCOMPARE(recorder.opened.last().toLocalFile(),
             QCoreApplication::applicationDirPath() + product.helpFile.mid(5));
}

void TestRyMainWindow::graphsToolBar()
{
    Window window = startWindow(fictionalProduct());
    QToolBar *bar = window->graphsToolBar;
    QCOMPARE(bar->windowTitle(), QStringLiteral("Graphs"));
    QCOMPARE(bar->objectName(), QStringLiteral("Graphs"));
    // The bar is fixed at 82 pixels high and expands only sideways.
    QCOMPARE(bar->minimumHeight(), 82);
    QCOMPARE(bar->maximumHeight(), 82);
    QCOMPARE(bar->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(bar->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(bar->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(window->toolBarArea(bar), Qt::BottomToolBarArea);
    // The film strip lives in the bar, directly or deeper.
    QVERIFY(window->filmStrip->parentWidget() == bar || bar->isAncestorOf(window->filmStrip));
    QVERIFY(!bar->isVisibleTo(window.get())); // hidden until a connection or a second graphic

    window->showFilmStrip();
    QVERIFY(bar->isVisibleTo(window.get()));
    window->hideFilmStrip();
    QVERIFY(!bar->isVisibleTo(window.get()));

    window->newGraphic(); // a second graphic shows the strip in this product
    QVERIFY(bar->isVisibleTo(window.get()));
    QCOMPARE(window->filmStrip->thumbnails()->count(), 2);
}

void TestRyMainWindow::toolBarArea_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("area");
    QTest::newRow("nothing stored") << QVariant() << int(Qt::TopToolBarArea);
    // Only a single area counts (1, 2, 4 or 8), stored as a number or as its text. None, several
    // or anything else gives the top area.
    QTest::newRow("left") << QVariant(1) << int(Qt::LeftToolBarArea);
    QTest::newRow("right") << QVariant(2) << int(Qt::RightToolBarArea);
    QTest::newRow("top") << QVariant(4) << int(Qt::TopToolBarArea);
    QTest::newRow("bottom") << QVariant(8) << int(Qt::BottomToolBarArea);
    QTest::newRow("as text") << QVariant(QStringLiteral("8")) << int(Qt::BottomToolBarArea);
    QTest::newRow("no area") << QVariant(0) << int(Qt::TopToolBarArea);
    QTest::newRow("several areas") << QVariant(3) << int(Qt::TopToolBarArea);
    QTest::newRow("all areas") << QVariant(15) << int(Qt::TopToolBarArea);
    QTest::newRow("not a number") << QVariant(QStringLiteral("left")) << int(Qt::TopToolBarArea);
}

void TestRyMainWindow::toolBarArea()
{
    QFETCH(QVariant, stored);
    QFETCH(int, area);
    useProgramSettings(fictionalProduct().applicationName());
    {
        QSettings settings;
        if (stored.isValid())
            settings.setValue(QStringLiteral("Some Bar Location"), stored);
    }
    const QSettings settings;
    QCOMPARE(int(readToolBarArea(settings, QStringLiteral("Some Bar Location"))), area);
}

void TestRyMainWindow::connectTargetIcon_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("icon");
    const QString r = QStringLiteral(":/Toolbar/Resources/");
    QTest::newRow("none") << int(ConnectNone) << r + "BlueLink.png";
    QTest::newRow("Word") << int(ConnectWord) << r + "wordWin.png";
    QTest::newRow("PowerPoint") << int(ConnectPowerPoint) << r + "powerpointWin.png";
    QTest::newRow("Pages") << int(ConnectPages) << r + "pagesMac.png";
    QTest::newRow("Keynote") << int(ConnectKeynote) << r + "keynoteMac.png";
    // ConnectOtherFile has no icon of its own, so the current icon stays.
    QTest::newRow("another file keeps its icon") << int(ConnectOtherFile) << QString();
    QTest::newRow("OneNote") << int(ConnectOneNote) << r + "oneNoteWin.png";
    QTest::newRow("LibreOffice") << int(ConnectLibreOffice) << r + "libreOffice.png";
    QTest::newRow("MathML") << int(ConnectMathML) << r + "mathML.png";
    QTest::newRow("LaTeX") << int(ConnectLaTeX) << r + "latex.png";
}

void TestRyMainWindow::connectTargetIcon()
{
    QFETCH(int, target);
    QFETCH(QString, icon);
    const QString found = ::connectTargetIcon(RyConnectTarget(target));
    QCOMPARE(found, icon);
    // The lookup needs no resources, but loading the image does, so they are registered first.
    initFrameworkResources();
    if (!found.isEmpty())
        QVERIFY(!QImage(found).isNull());
}

// New and loaded graphics are wired and sized by the framework, the same for every product.
void TestRyMainWindow::installedGraphicsTakeTheWindowSize()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("three." + fictionalProduct().shortCode);
    {
        // The first window lives in its own scope and is gone before the second opens the saved
        // file.
        Window window = startWindow(fictionalProduct());
        window->setGeometry(40, 50, 500, 300);
        window->newGraphic();
        window->newGraphic();
        QCOMPARE(window->collection->count(), 3);
        QCOMPARE(window->collection->currentIndex(), 2);
        // Each new graphic takes the window's geometry and becomes current: index 2 after two
        // additions to the first.
        QCOMPARE(window->collection->currentGraphic()->geometry(), window->geometry());
        QCOMPARE(window->filmStrip->thumbnails()->count(), 3);
        QVERIFY(window->saveFile(path));
    }

    Window window = startWindow(fictionalProduct());
    window->setGeometry(60, 70, 420, 260);
    // Loading installs all three graphics at the new window's geometry, and with more than one
    // graphic the strip is shown.
    window->openFile(path);
    QCOMPARE(window->collection->count(), 3);
    for (RyGraphicBase *graphic : window->collection->graphics())
        QCOMPARE(graphic->geometry(), window->geometry());
    QVERIFY(window->collection->currentGraphic());
    QCOMPARE(window->filmStrip->thumbnails()->count(), 3);
    QVERIFY(window->graphsToolBar->isVisibleTo(window.get()));
}

// ---------------------------------------------------------------------------------------------
// The executable is also the stub program (RYFRAME_DEMO set), so that a test can start it.

PM_TEST_CUSTOM_MAIN(TestRyMainWindow)
{
    // Started by realRun as a child with RYFRAME_DEMO set, the executable runs the stub program
    // and no tests.
    if (qEnvironmentVariableIsSet("RYFRAME_DEMO"))
        return runStubProgram(argc, argv);
    QApplication app(argc, argv);
    TestRyMainWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rymainwindow.moc"
