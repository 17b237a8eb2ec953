// The structure document as its window adds to it, reads it and writes it.

#include "../../framework/recordingscripthost.h"
#include "../../support/savefaults.h"
#include "molvanetestwindow.h"
#include "rywindowchecks.h"
#include "ryexchangefiles.h"
#include "ryfilmstrip.h"
#include "rygraphicthumbnails.h"
#include "testmain.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

// A document file of one drawing per formula, connected as given; the window that wrote it
// is gone again.
void writeDocument(const QString &path, const QStringList &formulas,
                   RyConnectTarget target = ConnectNone, const QString &connected = QString())
{
    auto window = startMolvaneWindow();
    for (int i = 0; i < formulas.size(); ++i) {
        if (i > 0)
            window->newGraphic();
        typeFormula(*window, formulas.at(i));
    }
    window->connectType = target;
    window->connectedPath = connected;
    QVERIFY(window->saveFile(path));
}

} // namespace

class TestMolvaneWindowFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addGraphicFromTheFileMenu();
    void addCopyFromTheFileMenu();
    void thumbnailBringsBackWindowSize_data();
    void thumbnailBringsBackWindowSize();
    void stripArrowsReachBothEnds();
    void failedOpenChangesNoFile_data();
    void failedOpenChangesNoFile();
    void connectedDocumentReadWithoutWriting_data();
    void connectedDocumentReadWithoutWriting();
    void connectionRecordedBeforeTheFirstWrite_data();
    void connectionRecordedBeforeTheFirstWrite();
    void commandLineNamesNoDocument_data();
    void commandLineNamesNoDocument();
    void unreadableObjectToldOnce();

private:
    QString officeDocument(const QString &name);

    RyWindowTestFolders folders;
};

void TestMolvaneWindowFiles::initTestCase()
{
    folders.setUp(QStringLiteral("Molvane 2"));
}

void TestMolvaneWindowFiles::init()
{
    resetMolvaneSettings();
}

void TestMolvaneWindowFiles::cleanup()
{
    folders.cleanup();
}

QString TestMolvaneWindowFiles::officeDocument(const QString &name)
{
    const QString path = folders.document(name);
    writeBytes(path, "an office document");
    return path;
}

// A new document gets a second drawing from the File menu; the film strip shows both, and both
// come back from the file.
void TestMolvaneWindowFiles::addGraphicFromTheFileMenu()
{
    const QString path = folders.document(QStringLiteral("two.mvz"));
    std::unique_ptr<MolvaneTestWindow> reopened;
    checkAddGraphicFromTheFileMenu<MolvaneTestWindow>([] { return startMolvaneWindow(); }, path,
                                                      QStringLiteral("H2O"), QStringLiteral("CO2"),
                                                      reopened);
}

// The copy takes the text and the options of the current drawing; the manage tool bar offers it
// wherever it offers a new drawing.
void TestMolvaneWindowFiles::addCopyFromTheFileMenu()
{
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("CH4"));
    window->current()->options.LineWidth = 3;
    QAction *copy = fileMenuAction(*window, QStringLiteral("Add Copy of Current Graphic to File"));
    QVERIFY(copy);
    copy->trigger();
    QCOMPARE(window->graphicTexts(), QStringList({"CH4", "CH4"}));
    QCOMPARE(window->document()->currentIndex(), 1);
    QCOMPARE(window->current()->options.LineWidth, 3);
    QCOMPARE(thumbnails(*window), 2);

    window->updateConnectToolBar();
    const QList<QAction *> bar = window->productToolBar->actions();
    const int added = bar.indexOf(window->newGraphicAction);
    QVERIFY(added >= 0);
    QCOMPARE(bar.value(added + 1), copy);
}

void TestMolvaneWindowFiles::thumbnailBringsBackWindowSize_data()
{
    addSecondGraphicRows();
}

// Each drawing brings back the window size it had while it was last current, however the
// document came to hold the second one.
void TestMolvaneWindowFiles::thumbnailBringsBackWindowSize()
{
    QFETCH(QString, road);
    checkThumbnailBringsBackWindowSize<MolvaneTestWindow>(
        [] { return startMolvaneWindow(); }, road, folders.document(QStringLiteral("two.mvz")),
        {"H2O", "CO2", "NH3"});
}

// Thirty graphics reopened in a window narrower than the strip: its arrows reach the first and
// the last cell whole.
void TestMolvaneWindowFiles::stripArrowsReachBothEnds()
{
    checkStripArrowsReachBothEnds<MolvaneTestWindow>([] { return startMolvaneWindow(); },
                                      folders.document(QStringLiteral("thirty.mvz")), 30);
}

void TestMolvaneWindowFiles::failedOpenChangesNoFile_data()
{
    addUnreadableRelatedDocumentRows(QStringLiteral("Word"));
}

// A related document that cannot be read stays byte for byte, and so does the extracted
// drawing beside it: nothing is merged and nothing saved, and the user reads why.
void TestMolvaneWindowFiles::failedOpenChangesNoFile()
{
    QFETCH(bool, connect);
    QFETCH(bool, newer);
    const QString report = officeDocument(QStringLiteral("report.docx"));
    const QString related = report + QStringLiteral(".mvz");
    const QString extracted = report + QStringLiteral("mvz0000.temp");
    writeDocument(extracted, {QStringLiteral("NH3")});
    QByteArray unreadable = "\x7f damaged";
    if (newer) {
        writeDocument(related, {QStringLiteral("H2O")});
        unreadable = readBytes(related);
        unreadable[4] = 3;
        QVERIFY(writeBytes(related, unreadable));
    } else {
        QVERIFY(writeBytes(related, unreadable));
    }
    const QByteArray temp = readBytes(extracted);

    RecordingScriptHost host;
    host.reportedLine = report;
    const ScopedScriptHost hostScope(&host);
    const auto connected = [] {
        auto started = startMolvaneWindow();
        started->connectToWord();
        return started;
    };
    auto window = connect ? connected() : startMolvaneWindow({report});
    checkRelatedDocumentLeftAlone(*window, QStringLiteral("Molvane"), newer, related, unreadable,
                                  extracted, temp);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(window->graphicTexts(), QStringList{QString()});
}

void TestMolvaneWindowFiles::connectedDocumentReadWithoutWriting_data()
{
    QTest::addColumn<bool>("merge");
    QTest::newRow("open") << false;
    QTest::newRow("merge into an untitled document") << true;
}

// Reading a connected document writes nothing: every save fails here, as in a folder that cannot
// be written, and still no message comes and no file name is asked for. Changes made afterwards
// are saved at once.
void TestMolvaneWindowFiles::connectedDocumentReadWithoutWriting()
{
    QFETCH(bool, merge);
    const QString report = officeDocument(QStringLiteral("report.docx"));
    const QString path = folders.document(QStringLiteral("connected.mvz"));
    writeDocument(path, {QStringLiteral("H2O"), QStringLiteral("CO2")}, ConnectWord, report);
    const QByteArray bytes = readBytes(path);

    auto window = startMolvaneWindow();
    window->fileAnswer = path;
    {
        const FailingSaves failing;
        if (merge)
            window->fileMerge();
        else
            window->fileOpen();
    }
    const QStringList told =
        merge ? QStringList(QStringLiteral("Merge File|2 graphics merged from %1").arg(path))
              : QStringList();
    QCOMPARE(window->messages, told);
    QCOMPARE(window->fileQuestions, QStringList(QStringLiteral("Open Molvane File")));
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(window->connectType, ConnectWord);
    QCOMPARE(window->document()->count(), merge ? 3 : 2);

    // Choosing the drawing that is current already is no change either.
    window->findChild<RyFilmStrip *>()->select(window->current());
    QCOMPARE(readBytes(path), bytes);
    if (merge) {
        // An untitled document has nowhere to be saved without asking.
        QVERIFY(!window->saveOnChange);
        return;
    }
    QVERIFY(window->saveOnChange);
    window->findChild<RyFilmStrip *>()->select(window->document()->drawingAt(0));
    QVERIFY(readBytes(path) != bytes);
    QVERIFY(window->messages.isEmpty());
}

void TestMolvaneWindowFiles::connectionRecordedBeforeTheFirstWrite_data()
{
    QTest::addColumn<QStringList>("related"); // none: no related document yet
    QTest::addColumn<QStringList>("extracted");
    QTest::addColumn<QStringList>("drawings"); // after one drawing is added
    QTest::newRow("new related document")
        << QStringList() << QStringList() << QStringList({QString(), QString()});
    QTest::newRow("new related document with an extracted drawing")
        << QStringList() << QStringList{"NH3"} << QStringList({"NH3", "NH3"});
    QTest::newRow("related document saved unconnected")
        << QStringList{"H2O"} << QStringList() << QStringList({"H2O", "H2O"});
    QTest::newRow("related document and an extracted drawing")
        << QStringList{"H2O"} << QStringList{"NH3"} << QStringList({"H2O", "NH3", "NH3"});
}

// Connecting with Word records the connection in the related document's first write, the
// extracted objects' own files do not take it away, and each drawing added afterwards is saved
// at once: the next start opens the document connected, with every drawing.
void TestMolvaneWindowFiles::connectionRecordedBeforeTheFirstWrite()
{
    QFETCH(QStringList, related);
    QFETCH(QStringList, extracted);
    QFETCH(QStringList, drawings);
    const QString report = officeDocument(QStringLiteral("report.docx"));
    const QString relatedPath = report + QStringLiteral(".mvz");
    if (!related.isEmpty())
        writeDocument(relatedPath, related);
    if (!extracted.isEmpty())
        writeDocument(report + QStringLiteral("mvz0000.temp"), extracted);

    RecordingScriptHost host;
    host.reportedLine = report;
    const ScopedScriptHost hostScope(&host);
    auto window = startMolvaneWindow();
    window->connectToWord();
    QVERIFY2(window->messages.isEmpty(), qPrintable(window->messages.join(QLatin1Char('\n'))));
    QCOMPARE(window->connectType, ConnectWord);
    QCOMPARE(window->currentFile, relatedPath);
    QVERIFY(window->saveOnChange);
    QVERIFY(!QFile::exists(report + QStringLiteral("mvz0000.temp")));
    if (related.isEmpty())
        QCOMPARE(int(readBytes(relatedPath).at(7)), int(ConnectWord));

    // The copy keeps the current text, so the file shows what was added.
    fileMenuAction(*window, QStringLiteral("Add Copy of Current Graphic to File"))->trigger();
    const QByteArray saved = readBytes(relatedPath);
    QCOMPARE(int(saved.at(7)), int(ConnectWord));
    window.reset();

    auto next = startMolvaneWindow();
    next->openFile(relatedPath);
    QVERIFY(next->messages.isEmpty());
    QCOMPARE(next->connectType, ConnectWord);
    QCOMPARE(next->connectedPath, report);
    QCOMPARE(next->graphicTexts(), drawings);
    QCOMPARE(readBytes(relatedPath), saved);
}

void TestMolvaneWindowFiles::commandLineNamesNoDocument_data()
{
    QTest::addColumn<QString>("argument"); // "folder", "fifo" and "missing" lie in docs
    QTest::addColumn<QString>("message");  // %1: the argument
    const QString notRegular = QStringLiteral("Molvane|Cannot read file %1:\nIt is not a regular file.");
    QTest::newRow("device") << "/dev/zero" << notRegular;
    QTest::newRow("folder") << "folder" << notRegular;
    QTest::newRow("fifo") << "fifo" << notRegular;
    QTest::newRow("missing")
        << "missing" << "Unable to Connect|Unable to connect to %1.  The file was not found.";
}

// An argument that names no file gets its message and a new, unnamed drawing; nothing is made
// beside it and the title names no file.
void TestMolvaneWindowFiles::commandLineNamesNoDocument()
{
    QFETCH(QString, argument);
    QFETCH(QString, message);
    if (!argument.startsWith(QLatin1Char('/')))
        argument = folders.document(argument);
    if (argument.endsWith(QLatin1String("folder")))
        QVERIFY(QDir().mkpath(argument));
    if (argument.endsWith(QLatin1String("fifo")))
        QCOMPARE(::mkfifo(QFile::encodeName(argument).constData(), 0600), 0);

    auto window = startMolvaneWindow({argument});
    QCOMPARE(window->messages, QStringList(message.arg(argument)));
    QCOMPARE(window->document()->count(), 1);
    QCOMPARE(window->centralWidget(), window->document());
    QVERIFY(window->currentFile.isEmpty());
    QCOMPARE(window->windowTitle(), QStringLiteral("Molvane 2"));
    QVERIFY(!QFileInfo::exists(argument + QStringLiteral(".mvz")));
    typeFormula(*window, QStringLiteral("H2O"));
    QCOMPARE(window->current()->text(), QStringLiteral("H2O"));
}

// An embedded object that cannot be read is handed back unchanged with one message.
void TestMolvaneWindowFiles::unreadableObjectToldOnce()
{
    checkUnreadableObjectToldOnce<MolvaneTestWindow>(
        [](const QStringList &arguments) { return startMolvaneWindow(arguments); },
        QStringLiteral("mvbroken"), QStringLiteral("Molvane"), QStringLiteral("mvzolestatus.txt"));
}

PM_TEST_MAIN(TestMolvaneWindowFiles)
#include "tst_molvanewindowfiles.moc"
