/*
 * Qt Test cases that drive an RyTestDocumentWindow through connecting to office documents and
 * other files, accepting and cancelling, picking a graphic back from the clipboard, and installing
 * Word templates. Every test gets a fresh window parented to a stack widget beside one sibling,
 * cleared QSettings and a reset RecordingScriptHost. The host records each script run and supplies
 * the line the office program would have reported. Results are read from the window's public
 * state, its recorded questions and file dialogs, QSettings, files on disk, the clipboard and the
 * window's child order in the stack.
 */
#include "recordingscripthost.h"
#include "ryexchangefiles.h"
#include "ryofficescripts.h"
#include "rypaths.h"
#include "rytestdocumentwindow.h"
#include "rywordtemplates.h"
#include "testmain.h"
#include "testsupport.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

} // namespace

// Connecting to office documents, accept and cancel, with a recording script host in the place
// of the office programs.
class TestRyMainWindowTargets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectToWordCreatesTheRelatedDocument();
    void connectAgainOpensAndMergesExtractedGraphics();
    void unreadableRelatedDocumentChangesNoFile();
    void reportsThatCannotBeUsed_data();
    void reportsThatCannotBeUsed();
    void noReportNoMessage();
    void withoutScriptHost();
    void cancelStopsTheConnection();
    void connectToOtherFile();
    void connectToFileRepeatsTheDefault();
    void acceptByTarget_data();
    void acceptByTarget();
    void cancelCopiesAndLowers();
    void openConnectedFolder();
    void pickOnReturn();
    void wordStartupFolder_data();
    void wordStartupFolder();
    void templatesAreNeverOverwritten();
    void noWordFolderNoCopy();
    void wordOfferAskedOnce();

private:
    // Writes placeholder bytes to a file of this name inside docs and returns its path; a failed
    // open is not reported, and the path is returned anyway.
    QString officeDocument(const QString &name);
    // Starts a connection through the window's own method where the target has one, otherwise only
    // sets connectType.
    void connectTo(RyConnectTarget target);

    // tmp becomes TMPDIR for the whole run; docs holds the office documents and is emptied after
    // each test.
    QTemporaryDir tmp;
    QTemporaryDir docs;
    // Registered once by address in initTestCase, so it is reset by assignment in init rather than
    // replaced.
    RecordingScriptHost host;
    std::unique_ptr<QWidget> stack; // the window's parent, so that lowering it shows
    // Created before the window, so the window is child 1 of stack and lowering it makes it child
    // 0.
    QWidget *sibling = nullptr;
    // Owned by stack; the raw pointer only reaches it between init and cleanup.
    RyTestDocumentWindow *window = nullptr;
};

void TestRyMainWindowTargets::initTestCase()
{
    // Both directories must exist before TMPDIR is pointed at one of them.
    QVERIFY(tmp.isValid() && docs.isValid());
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    setProductConstants(fictionalProduct());
    setScriptHost(&host);
}

void TestRyMainWindowTargets::init()
{
    // Keys such as defaultConnect and BaseDoc/checkedWordIntegration would otherwise carry over
    // between tests.
    QSettings().clear();
    // Assignment clears the recorded calls and report settings while keeping the address handed to
    // setScriptHost valid.
    host = RecordingScriptHost();
    stack = std::make_unique<QWidget>();
    sibling = new QWidget(stack.get());
    window = new RyTestDocumentWindow({fictionalProduct().runTogetherName}, stack.get());
    window->initializeWindow();
    // Any questions asked while the window initializes are dropped, so tests that count questions
    // start at zero.
    window->questions.clear();
}

void TestRyMainWindowTargets::cleanup()
{
    // Destroying stack deletes the sibling and the window together; the window pointer is nulled
    // so it cannot dangle.
    stack.reset();
    window = nullptr;
    // The folder is removed and made again so that the next test's officeDocument writes into an
    // existing, empty folder.
    QDir(docs.path()).removeRecursively();
    QDir().mkpath(docs.path());
}

QString TestRyMainWindowTargets::officeDocument(const QString &name)
{
    const QString path = QDir(docs.path()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("an office document");
    return path;
}

void TestRyMainWindowTargets::connectTo(RyConnectTarget target)
{
    switch (target) {
    case ConnectWord:
        window->connectToWord();
        break;
    case ConnectPowerPoint:
        window->connectToPowerpoint();
        break;
    case ConnectPages:
        window->connectToPages();
        break;
    case ConnectKeynote:
        window->connectToKeynote();
        break;
    case ConnectOneNote:
        window->connectToOneNote();
        break;
    case ConnectLibreOffice:
        window->connectToLibreMath();
        break;
    // These targets have no connect method, so tests start from an already connected state without
    // running any script.
    case ConnectNone:
    case ConnectOtherFile:
    case ConnectMathML:
    case ConnectLaTeX:
        window->connectType = target;
        break;
    }
}

void TestRyMainWindowTargets::connectToWordCreatesTheRelatedDocument()
{
    const QString report = officeDocument(QStringLiteral("report.docx"));
    // The host reports this path as the document open in Word; the window then saves beside it a
    // related document named by withExtension.
    host.reportedLine = report;
    window->connectToWord();

    QCOMPARE(host.calls.size(), 1);
    QCOMPARE(host.calls.first().text, saveWordDocumentScript(fictionalProduct().dataFileName));
    QVERIFY(window->questions.isEmpty());
    QCOMPARE(window->connectType, ConnectWord);
    QCOMPARE(window->connectedPath, report);
    // Word is stored as default 1; compare 7 for LibreOffice in connectToFileRepeatsTheDefault.
    QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), 1);
    QCOMPARE(window->connectToFileAction->text(), QStringLiteral("Connect with Word Document"));
    QCOMPARE(window->currentFile, withExtension(report));
    QVector<RyTestDocumentGraphic> saved;
    QVERIFY(readTestDocument(withExtension(report), saved));
    QCOMPARE(saved.size(), 1);
    // The exchange file the report came through is deleted once it has been read.
    QVERIFY(!QFile::exists(exchangeFilePath(fictionalProduct().dataFileName)));
    QCOMPARE(window->connectToolBarUpdates, 1);
    QVERIFY(!window->findChild<QToolBar *>(QStringLiteral("Graphs"))->isHidden());
}

void TestRyMainWindowTargets::connectAgainOpensAndMergesExtractedGraphics()
{
    const QString report = officeDocument(QStringLiteral("report.docx"));
    // The related document already holds graphics 20 and 21, and two extracted graphics files sit
    // beside the report; connecting appends 30 and 31 in suffix order, deletes both extracted
    // files and saves all four.
    writeTestDocument(withExtension(report), {20, 21});
    writeTestDocument(report + withCode(QStringLiteral("0000.temp")), {30});
    writeTestDocument(report + withCode(QStringLiteral("0001.temp")), {31});
    host.reportedLine = report;
    window->connectToPowerpoint();

    QCOMPARE(window->connectType, ConnectPowerPoint);
    QCOMPARE(window->numbers(), QVector<int>({20, 21, 30, 31}));
    QVERIFY(!QFile::exists(report + withCode(QStringLiteral("0000.temp"))));
    QVERIFY(!QFile::exists(report + withCode(QStringLiteral("0001.temp"))));
    QVector<RyTestDocumentGraphic> saved;
    QVERIFY(readTestDocument(withExtension(report), saved));
    QCOMPARE(saved.size(), 4);
    QCOMPARE(window->windowTitle(), testTitle(withExtension(report)));
}

// A related document that cannot be read is left as it is, and so are the extracted graphics
// beside it: nothing is merged into a stand-in and saved over it, and no connection is made.
void TestRyMainWindowTargets::unreadableRelatedDocumentChangesNoFile()
{
    const QString report = officeDocument(QStringLiteral("report.docx"));
    // The header line is present but the body is not a graphic, so reading the related document
    // fails.
    const QByteArray junk("RYTESTDOC\nnot a graphic\n");
    {
        QFile related(withExtension(report));
        QVERIFY(related.open(QIODevice::WriteOnly));
        related.write(junk);
    }
    const QString extracted = report + withCode(QStringLiteral("0000.temp"));
    QVERIFY(writeTestDocument(extracted, {30}));
    // Snapshot taken before connecting, so that any rewrite of the extracted file shows up as
    // changed bytes.
    const QByteArray extractedBytes = fileBytes(extracted);
    host.reportedLine = report;
    window->connectToWord();

    QCOMPARE(window->connectType, ConnectNone);
    QVERIFY(window->saved.isEmpty());
    QVERIFY(window->currentFile.isEmpty());
    QCOMPARE(fileBytes(withExtension(report)), junk);
    QCOMPARE(fileBytes(extracted), extractedBytes);
    QVERIFY(!window->numbers().contains(30));
}

void TestRyMainWindowTargets::reportsThatCannotBeUsed_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("message");
    // Each row is the raw content of the exchange file; content that yields no usable path gets
    // the generic pleaseEnsure message.
    QTest::newRow("no office program") << QByteArray("\r\n") << pleaseEnsure;
    QTest::newRow("empty file") << QByteArray() << pleaseEnsure;
    // 1 << 20 is 1048576 bytes of 'x' with no line end.
    QTest::newRow("1 MB line") << QByteArray(1 << 20, 'x') << pleaseEnsure;
    QTest::newRow("junk") << QByteArray("\x01\x02\x80\xff junk\r\n") << pleaseEnsure;
    // A path that is relative or does not exist gets a not-found message that quotes the path as
    // reported.
    QTest::newRow("relative path")
        << QByteArray("report.docx\r\n")
        << QStringLiteral("Unable to connect to report.docx.  The file was not found.");
    QTest::newRow("missing file")
        << QByteArray("/nonexistent/report.docx\r\n")
        << QStringLiteral("Unable to connect to /nonexistent/report.docx.  The file was not found.");
}

void TestRyMainWindowTargets::reportsThatCannotBeUsed()
{
    QFETCH(QByteArray, report);
    QFETCH(QString, message);
    // The host writes nothing, so the file written just below is exactly what the window reads.
    host.writeReport = false;
    {
        QFile file(exchangeFilePath(fictionalProduct().dataFileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(report);
    }
    // Lets the test check that a failed connection leaves the document's modified flag as it was.
    window->collection->setModified(true);
    window->connectToKeynote();

    QCOMPARE(window->connectType, ConnectNone);
    QCOMPARE(window->questionTexts().last(), message);
    QCOMPARE(window->questions.last().title, QStringLiteral("Unable to Connect"));
    // The freshly initialized window holds one graphic numbered 1, and a failed connection adds
    // nothing.
    QCOMPARE(window->numbers(), QVector<int>({1}));
    QVERIFY(window->collection->isModified());
    // The exchange file is removed even when its content is rejected.
    QVERIFY(!QFile::exists(exchangeFilePath(fictionalProduct().dataFileName)));
}

void TestRyMainWindowTargets::noReportNoMessage()
{
    // With no exchange file at all the failure is silent, unlike the empty file row, which gets a
    // message.
    host.writeReport = false;
    window->connectToWord();
    QVERIFY(window->questions.isEmpty());
    QCOMPARE(window->connectType, ConnectNone);
    QCOMPARE(window->numbers(), QVector<int>({1}));
}

void TestRyMainWindowTargets::withoutScriptHost()
{
    // The platform's own host here runs nothing.
    setScriptHost(nullptr);
    // The document exists, but with no host nothing reports it, so the generic message is shown.
    officeDocument(QStringLiteral("report.docx"));
    window->connectToWord();
    // The host is restored before any assertion, because a failing QCOMPARE returns from the test
    // and would leave later tests without one.
    setScriptHost(&host);

    QCOMPARE(window->questionTexts(), QStringList{pleaseEnsure});
    QCOMPARE(window->questions.first().title, QStringLiteral("Unable to Connect"));
    QCOMPARE(window->connectType, ConnectNone);
    QCOMPARE(window->numbers(), QVector<int>({1}));

    // Accept and paste stay silent.
    window->connectType = ConnectPages;
    setScriptHost(nullptr);
    window->greenTick();
    setScriptHost(&host);
    // greenTick added no question to the one from the failed connection.
    QCOMPARE(window->questions.size(), 1);
}

void TestRyMainWindowTargets::cancelStopsTheConnection()
{
    host.reportedLine = officeDocument(QStringLiteral("report.docx"));
    window->collection->setModified(true);
    // answers feeds message box replies in order; Cancel to the unsaved-changes question stops
    // before any script is run.
    window->answers.enqueue(QMessageBox::Cancel);
    window->connectToWord();
    QVERIFY(host.calls.isEmpty());
    QCOMPARE(window->connectType, ConnectNone);
    QCOMPARE(window->questions.size(), 1);

    // No: asked once, the document gives way to the related one.
    window->answers.enqueue(QMessageBox::No);
    window->connectToWord();
    // The second question is the only one asked for this attempt, and the No answer lets the
    // connection complete.
    QCOMPARE(window->questions.size(), 2);
    QCOMPARE(window->connectType, ConnectWord);
}

void TestRyMainWindowTargets::connectToOtherFile()
{
    const QString own = QDir(docs.path()).filePath(withExtension(QStringLiteral("mine")));
    writeTestDocument(own, {40, 41});
    // fileNames feeds the file dialog's answer; the second connectToOther below finds the queue
    // empty and is treated as cancelled.
    window->fileNames.enqueue(own);
    window->connectToOther();
    QCOMPARE(window->fileQuestions.first().title, QStringLiteral("Connect To File"));
    QCOMPARE(window->fileQuestions.first().filter, QStringLiteral("Files (*.*)"));
    QCOMPARE(window->connectType, ConnectOtherFile);
    QCOMPARE(window->numbers(), QVector<int>({40, 41}));
    QCOMPARE(window->currentFile, own);
    // Connecting to another file does not become the stored default.
    QVERIFY(!QSettings().contains(QStringLiteral("defaultConnect")));

    window->connectToOther(); // cancelled
    // The cancelled attempt shows pleaseEnsure but keeps the connection made before it.
    QCOMPARE(window->questionTexts(), QStringList{pleaseEnsure});
    QCOMPARE(window->connectType, ConnectOtherFile);
}

void TestRyMainWindowTargets::connectToFileRepeatsTheDefault()
{
    // Replacing stack deletes the window from init, so the new window is built after
    // defaultConnect is set.
    stack = std::make_unique<QWidget>();
    QSettings().setValue(QStringLiteral("defaultConnect"), 7);
    window = new RyTestDocumentWindow({fictionalProduct().runTogetherName}, stack.get());
    window->initializeWindow();
    // connectToFile repeats the stored default: 7 selects LibreOffice, and the stored value is not
    // rewritten.
    window->connectToFile();
    QCOMPARE(window->connectType, ConnectLibreOffice);
    QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), 7);
    QCOMPARE(window->connectToFileAction->text(),
             QStringLiteral("Connect with LibreOffice/OpenOffice"));
}

void TestRyMainWindowTargets::acceptByTarget_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("pictureFile");
    QTest::addColumn<bool>("opaque");
    // Word and PowerPoint scripts embed this native path; pictureFile says whether the picture
    // file exists afterwards, and opaque whether the clipboard image's top-left pixel has alpha
    // 255.
    const QString picture =
        QDir::toNativeSeparators(exchangeFilePath(QStringLiteral("RywpTemp.png")));
    QTest::newRow("Word") << int(ConnectWord) << insertPictureIntoWordScript(picture) << true << false;
    QTest::newRow("PowerPoint") << int(ConnectPowerPoint)
                                << insertPictureIntoPowerPointScript(picture) << true << false;
    QTest::newRow("Pages") << int(ConnectPages) << pasteIntoPagesScript() << false << false;
    QTest::newRow("Keynote") << int(ConnectKeynote) << pasteIntoKeynoteScript() << false << false;
    // The only target that copies an opaque image; the other clipboard targets copy one whose
    // first pixel is not fully opaque.
    QTest::newRow("OneNote") << int(ConnectOneNote) << QString() << false << true;
    QTest::newRow("other file") << int(ConnectOtherFile) << QString() << false << false;
    QTest::newRow("LibreOffice") << int(ConnectLibreOffice) << QString() << false << false;
    QTest::newRow("MathML") << int(ConnectMathML) << QString() << false << false;
    QTest::newRow("LaTeX") << int(ConnectLaTeX) << QString() << false << false;
    QTest::newRow("none") << int(ConnectNone) << QString() << false << false;
}

void TestRyMainWindowTargets::acceptByTarget()
{
    QFETCH(int, target);
    QFETCH(QString, script);
    QFETCH(bool, pictureFile);
    QFETCH(bool, opaque);
    window->connectType = RyConnectTarget(target);
    QFile::remove(exchangeFilePath(QStringLiteral("rywptemp.png")));
    QApplication::clipboard()->clear();
    // Precondition: the sibling is child 0 and the window child 1.
    QCOMPARE(stack->children().indexOf(window), 1);

    window->greenTick();

    QCOMPARE(stack->children().indexOf(window), 0); // lowered below its sibling
    if (script.isEmpty()) {
        QVERIFY(host.calls.isEmpty());
    } else {
        QCOMPARE(host.texts(), QStringList{script});
        QCOMPARE(host.picturesTaken, 1);
        QVERIFY(!host.picture.isNull());
    }
    QCOMPARE(QFile::exists(exchangeFilePath(QStringLiteral("rywptemp.png"))), pictureFile);
    const QImage clipboard = QApplication::clipboard()->image();
    // Targets that insert a picture file leave the clipboard empty; every other target puts an
    // image on it.
    QCOMPARE(clipboard.isNull(), pictureFile);
    if (!clipboard.isNull())
        QCOMPARE(qAlpha(clipboard.pixel(0, 0)) == 255, opaque);
}

void TestRyMainWindowTargets::cancelCopiesAndLowers()
{
    window->connectType = ConnectWord;
    QApplication::clipboard()->clear();
    // Cancelling while connected to Word runs no script but still copies the image and lowers the
    // window.
    window->redCross();
    QVERIFY(host.calls.isEmpty());
    QVERIFY(!QApplication::clipboard()->image().isNull());
    QCOMPARE(stack->children().indexOf(window), 0);
}

void TestRyMainWindowTargets::openConnectedFolder()
{
    QStringList shown;
    // Collects the arguments of each show-in-folder command instead of launching anything.
    setShowInFolderHook([&shown](const RyLaunchCommand &command) { shown << command.arguments; });
    window->openConnectedFolder(); // no target: a beep only
    QVERIFY(shown.isEmpty());

    const QString report = officeDocument(QStringLiteral("report.docx"));
    host.reportedLine = report;
    window->connectToWord();
    window->openConnectedFolder();
    setShowInFolderHook(nullptr);
    // The folder shown is the absolute folder of the connected report.
    QCOMPARE(shown, QStringList{QFileInfo(report).absolutePath()});
}

void TestRyMainWindowTargets::pickOnReturn()
{
    // Two new graphics give three, at indices 0 to 2; the test starts on 0 and puts graphic 2's
    // rendering on the clipboard.
    window->newGraphic();
    window->newGraphic();
    window->collection->setCurrentIndex(0);
    window->connectType = ConnectLibreOffice;
    window->setGeometry(10, 20, 300, 200);
    window->collection->graphicAt(2)->setWindowGeometry(QRect(0, 0, 420, 310));
    // The rendered image is returned by pointer, and the test owns and deletes it.
    const std::unique_ptr<QImage> third(
        window->collection->graphicAt(2)->renderToImage(96, 5, false, true, false));
    QApplication::clipboard()->setImage(*third);
    QSignalSpy cleared(window, &RyMainWindow::clearClipboard);

    window->selectGraphicFromOffice();
    QCOMPARE(window->collection->currentIndex(), 2);
    // The window keeps its position, 10 and 20, takes graphic 2's stored size, 420 by 310, and
    // graphic 0 keeps the geometry the window had while it was shown.
    QCOMPARE(window->geometry(), QRect(10, 20, 420, 310));
    QCOMPARE(window->collection->graphicAt(0)->windowGeometry(), QRect(10, 20, 300, 200));
    QCOMPARE(cleared.count(), 1);

    // Without a target only the clipboard signal.
    window->connectType = ConnectNone;
    window->collection->setCurrentIndex(0);
    window->selectGraphicFromOffice();
    QCOMPARE(window->collection->currentIndex(), 0);
    QCOMPARE(cleared.count(), 2);
}

void TestRyMainWindowTargets::wordStartupFolder_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("expected");
    // Each row gives the folders under the Word folder: a folder named Startup in either case
    // shown wins, otherwise the name that sorts last; no folders gives an empty string; fixed
    // returns Startup without looking.
    QTest::newRow("STARTUP among others") << QStringList{"Templates", "STARTUP", "Zeta"} << false
                                          << "STARTUP";
    QTest::newRow("Startup in mixed case") << QStringList{"A", "Startup"} << false << "Startup";
    QTest::newRow("the one that sorts last") << QStringList{"A", "B"} << false << "B";
    QTest::newRow("none") << QStringList{} << false << QString();
    QTest::newRow("fixed, without looking") << QStringList{"A", "B"} << true << "Startup";
}

void TestRyMainWindowTargets::wordStartupFolder()
{
    QFETCH(QStringList, folders);
    QFETCH(bool, fixed);
    QFETCH(QString, expected);
    QTemporaryDir home;
    const QString word = home.filePath(QStringLiteral("AppData/Roaming/Microsoft/Word"));
    QVERIFY(QDir().mkpath(word));
    for (const QString &folder : qAsConst(folders))
        QVERIFY(QDir(word).mkdir(folder));
    // The home path is passed with a trailing slash, and the search runs under
    // AppData/Roaming/Microsoft/Word beneath it.
    const QString found = ::wordStartupFolder(home.path() + QLatin1Char('/'), fixed);
    // A found folder is returned as a full path ending in a slash.
    QCOMPARE(found, expected.isEmpty() ? QString() : word + QLatin1Char('/') + expected + QLatin1Char('/'));
}

void TestRyMainWindowTargets::templatesAreNeverOverwritten()
{
    QTemporaryDir source;
    QTemporaryDir target;
    // The source gets every template name with new content, Varnel.dotm is then removed, and the
    // target already holds Pelmir.dotm.
    for (const QString &name : wordTemplateNames()) {
        QFile file(source.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("new");
    }
    {
        QFile installed(target.filePath(QStringLiteral("Pelmir.dotm")));
        QVERIFY(installed.open(QIODevice::WriteOnly));
        installed.write("installed");
    }
    QFile::remove(source.filePath(QStringLiteral("Varnel.dotm")));
    // The return value counts the copies made; 4 is expected with Varnel.dotm missing from the
    // source and Pelmir.dotm skipped because it is already installed.
    QCOMPARE(copyWordTemplates(source.path() + QLatin1Char('/'), target.path() + QLatin1Char('/')), 4);
    QFile installed(target.filePath(QStringLiteral("Pelmir.dotm")));
    QVERIFY(installed.open(QIODevice::ReadOnly));
    QCOMPARE(installed.readAll(), QByteArray("installed"));
    QVERIFY(QFile::exists(target.filePath(QStringLiteral("Molvane.dotm"))));
    QVERIFY(!QFile::exists(target.filePath(QStringLiteral("Varnel.dotm"))));
}

void TestRyMainWindowTargets::noWordFolderNoCopy()
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // HOME points at an empty folder with no Word folder beneath it, and is restored before the
    // assertion.
    qputenv("HOME", QFile::encodeName(home.path()));
    window->copyWordTemplateFileToUserProfile();
    qputenv("HOME", oldHome);
    // Nothing at all may be created under the home folder.
    QVERIFY(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestRyMainWindowTargets::wordOfferAskedOnce()
{
    // The document is shown at zoom 1 here; the offer must not store that as the view zoom.
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 2.0);
    // Zoom 1 on the collection against 2.0 stored in settings shows whether the offer writes the
    // current zoom back.
    window->collection->setZoom(1.0);
    window->answers.enqueue(QMessageBox::No);
    window->offerWordIntegration();
    QCOMPARE(window->questions.size(), 1);
    QCOMPARE(window->questions.first().title, QStringLiteral("Integrate With Word?"));
    QCOMPARE(window->questions.first().buttons, QMessageBox::Yes | QMessageBox::No);
    // Even a No answer records the check, on the collection and in settings, so the second offer
    // below asks nothing.
    QVERIFY(window->collection->checkedWordIntegration);
    QVERIFY(QSettings().value(QStringLiteral("BaseDoc/checkedWordIntegration")).toBool());
    QCOMPARE(QSettings().value(QStringLiteral("BaseDoc/viewZoom")).toDouble(), 2.0);
    window->offerWordIntegration();
    QCOMPARE(window->questions.size(), 1);
}

PM_TEST_MAIN(TestRyMainWindowTargets)
#include "tst_rymainwindowtargets.moc"
