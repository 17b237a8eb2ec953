/*
 * Tests the embedded-object modes of the main window (OLENEW, OLEEDIT and OLEUPDATE), the merge of
 * numbered exchange files into a document, and extraction through a recording script host. All of
 * this runs inside this process. The handler that ends the process is replaced by one that records
 * each exit code in `exits`, so a test can check the code and go on. Tests look at the files left
 * in the exchange directory: the object's .temp document, its .bmp picture and the status file.
 * One test starts tools/ole-peer as a separate process. That tool runs this same binary with an
 * OLE command line, and the custom main then turns it into the product.
 */
#include "recordingscripthost.h"
#include "ryexchangefiles.h"
#include "rymainwindowcommands.h"
#include "rytestdocumentwindow.h"
#include "testmain.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Returns a "<missing>" marker in place of empty bytes, so a comparison with a missing file fails
// and shows why.
QByteArray bytesOrMissing(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// The embedded-object modes, run in-process with the end of the process replaced, and once for
// real through tools/ole-peer.
class TestRyMainWindowOle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newObjectIsWrittenAtOnce();
    void acceptHandsBackPictureAndStatus();
    void closingAccepts();
    void cancelHandsBackNothing();
    void acceptThatCannotWriteStaysOpen();
    void editOpensTheObject();
    void editOfACorruptObjectKeepsIt();
    void editWithoutObjectStartsANewOne();
    void updateWritesOnlyThePicture();
    void updateOfACorruptObjectFails();
    void unsafeExchangeFolderTouchesNothing();
    void mergeNumberedFiles_data();
    void mergeNumberedFiles();
    void mergeWithoutFiles();
    void mergeThatCannotBeSavedKeepsTheFiles();
    void extractionMergesIntoTheRelatedDocument();
    void extractionMarkerNeverWritten();
    void extractionWithoutScriptHost();
    void updateThroughOlePeer();

private:
    void start(const QStringList &arguments);
    QString exchange(const QString &name) const { return exchangeFilePath(name); }

    // tmp is the target of TMPDIR, and docs holds the user documents that merges and extractions
    // work on.
    QTemporaryDir tmp;
    QTemporaryDir docs;
    // Registered as the script host for the whole run. init resets it to a new
    // RecordingScriptHost, so the recorded calls and settings start empty in each test.
    RecordingScriptHost host;
    std::unique_ptr<RyTestDocumentWindow> window;
    // Exit codes recorded by the end-process handler, in the order the window asked to end.
    QVector<int> exits;
};

void TestRyMainWindowOle::initTestCase()
{
    QVERIFY(tmp.isValid() && docs.isValid());
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    setProductConstants(fictionalProduct());
    setScriptHost(&host);
    // From here on, no mode ends the process during the tests. Each requested exit code is only
    // appended to `exits`.
    RyMainWindow::setEndProcessHandler([this](int code) { exits.append(code); });
}

void TestRyMainWindowOle::init()
{
    QSettings().clear();
    host = RecordingScriptHost();
    exits.clear();
    // Deletes the files left in the exchange directory so that every test starts with no .temp,
    // .bmp or status file. Folders are left alone, which is why tests that create one remove it
    // themselves.
    QDir dir(exchangeDirectory());
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
}

void TestRyMainWindowOle::cleanup()
{
    window.reset();
    // Resets the extraction wait limit to 0, so a limit set by one test does not carry over to the
    // next.
    setExtractionWaitLimit(0);
    QDir(docs.path()).removeRecursively();
    QDir().mkpath(docs.path());
}

void TestRyMainWindowOle::start(const QStringList &arguments)
{
    // The product's run-together name stands in as program name, followed by the mode arguments,
    // the same layout main() gets from a real command line.
    window = std::make_unique<RyTestDocumentWindow>(QStringList{fictionalProduct().runTogetherName}
                                                    + arguments);
    window->initializeWindow();
}

void TestRyMainWindowOle::newObjectIsWrittenAtOnce()
{
    start({QStringLiteral("OLENEW"), QStringLiteral("obj")});
    // OLENEW writes the new object to obj.temp straight away. It holds one graphic, names the
    // window after it and sets saveOnChange. It does not exit, does not add the object to the
    // recent files, and does not write a picture yet.
    QCOMPARE(window->oleMode, OleNew);
    QVector<RyTestDocumentGraphic> saved;
    QVERIFY(readTestDocument(exchange(QStringLiteral("obj.temp")), saved));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(window->currentFile, exchange(QStringLiteral("obj.temp")));
    QCOMPARE(window->windowTitle(), testTitle(QStringLiteral("Inserted Object")));
    QVERIFY(window->saveOnChange);
    QVERIFY(QSettings().value(QStringLiteral("recentFileList")).toStringList().isEmpty());
    QVERIFY(exits.isEmpty());
    QVERIFY(!QFile::exists(exchange(QStringLiteral("obj.bmp"))));
}

void TestRyMainWindowOle::acceptHandsBackPictureAndStatus()
{
    start({QStringLiteral("OLENEW"), QStringLiteral("obj")});
    window->newGraphic();
    // Accepting writes obj.bmp, writes "UP" to the status file, saves the object with its two
    // graphics and ends with code 0.
    window->greenTick();
    QCOMPARE(exits, QVector<int>{0});
    const QImage picture(exchange(QStringLiteral("obj.bmp")), "BMP");
    QVERIFY(!picture.isNull());
    QCOMPARE(bytesOrMissing(exchange(withCode(QStringLiteral("olestatus.txt")))), QByteArray("UP"));
    QVector<RyTestDocumentGraphic> saved;
    QVERIFY(readTestDocument(exchange(QStringLiteral("obj.temp")), saved));
    QCOMPARE(saved.size(), 2);
}

void TestRyMainWindowOle::closingAccepts()
{
    start({QStringLiteral("OLENEW"), QStringLiteral("obj")});
    // In this mode, closing the window accepts the object, just like the green tick. The process
    // ends with code 0 instead of the close going through, so close() returns false.
    QVERIFY(!window->close()); // the process ends instead
    QCOMPARE(exits, QVector<int>{0});
    QVERIFY(QFile::exists(exchange(QStringLiteral("obj.bmp"))));
    QCOMPARE(bytesOrMissing(exchange(withCode(QStringLiteral("olestatus.txt")))), QByteArray("UP"));
}

void TestRyMainWindowOle::cancelHandsBackNothing()
{
    start({QStringLiteral("OLENEW"), QStringLiteral("obj")});
    // Cancelling ends with code 0, writes "NO" to the status file and writes no picture.
    window->redCross();
    QCOMPARE(exits, QVector<int>{0});
    QCOMPARE(bytesOrMissing(exchange(withCode(QStringLiteral("olestatus.txt")))), QByteArray("NO"));
    QVERIFY(!QFile::exists(exchange(QStringLiteral("obj.bmp"))));
}

void TestRyMainWindowOle::acceptThatCannotWriteStaysOpen()
{
    start({QStringLiteral("OLENEW"), QStringLiteral("obj")});
    // A folder created at the picture's path makes writing the picture fail.
    QVERIFY(QDir().mkdir(exchange(QStringLiteral("obj.bmp")))); // the picture cannot be written
    window->greenTick();
    // When the picture cannot be written, accepting does not end the process or write a status. It
    // shows one "Cannot write file" message, so the user can try again or give up.
    QVERIFY(exits.isEmpty());
    QVERIFY(!QFile::exists(exchange(withCode(QStringLiteral("olestatus.txt")))));
    QCOMPARE(window->questions.size(), 1);
    QVERIFY(window->questions.first().text.startsWith(
        QStringLiteral("Cannot write file ") + exchange(QStringLiteral("obj.bmp")) + ":\n"));

    window->redCross(); // the user gives up
    QCOMPARE(exits, QVector<int>{0});
    QCOMPARE(bytesOrMissing(exchange(withCode(QStringLiteral("olestatus.txt")))), QByteArray("NO"));
    // Removes the folder by hand, because init only clears files.
    QVERIFY(QDir().rmdir(exchange(QStringLiteral("obj.bmp"))));
}

void TestRyMainWindowOle::editOpensTheObject()
{
    QVERIFY(writeTestDocument(exchange(QStringLiteral("obj.temp")), {5, 6}));
    // The mode is given in lower case here and in upper case in the other tests, and both are
    // recognised.
    start({QStringLiteral("oleedit"), QStringLiteral("obj")});
    QCOMPARE(window->oleMode, OleEdit);
    QCOMPARE(window->numbers(), QVector<int>({5, 6}));
    QVERIFY(window->isVisible());
    QVERIFY(window->saveOnChange);
    window->newGraphic();
    window->greenTick();
    QCOMPARE(exits, QVector<int>{0});
    QVector<RyTestDocumentGraphic> saved;
    QVERIFY(readTestDocument(exchange(QStringLiteral("obj.temp")), saved));
    // Editing loads the two stored graphics. One more is added, and accepting saves all three back
    // to obj.temp.
    QCOMPARE(saved.size(), 3);
}

void TestRyMainWindowOle::editOfACorruptObjectKeepsIt()
{
    const QByteArray junk("RYTESTDOC\nnot a graphic\n");
    {
        QFile file(exchange(QStringLiteral("obj.temp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(junk);
    }
    start({QStringLiteral("OLEEDIT"), QStringLiteral("obj")});
    // A corrupt object ends with code 1 and shows one "Cannot read file" message. The status file
    // says "NO", the object's bytes stay exactly as they were, and no picture is written.
    QCOMPARE(exits, QVector<int>{1});
    QCOMPARE(window->questions.size(), 1);
    QVERIFY(window->questions.first().text.startsWith(QStringLiteral("Cannot read file ")));
    QCOMPARE(bytesOrMissing(exchange(withCode(QStringLiteral("olestatus.txt")))), QByteArray("NO"));
    QCOMPARE(bytesOrMissing(exchange(QStringLiteral("obj.temp"))), junk);
    QVERIFY(!QFile::exists(exchange(QStringLiteral("obj.bmp"))));
}

void TestRyMainWindowOle::editWithoutObjectStartsANewOne()
{
    // With no obj.temp present, OLEEDIT starts a new object with one graphic, the same as OLENEW,
    // and does not exit.
    start({QStringLiteral("OLEEDIT"), QStringLiteral("obj")});
    QVERIFY(exits.isEmpty());
    QVector<RyTestDocumentGraphic> saved;
    QVERIFY(readTestDocument(exchange(QStringLiteral("obj.temp")), saved));
    QCOMPARE(saved.size(), 1);
}

void TestRyMainWindowOle::updateWritesOnlyThePicture()
{
    QVERIFY(writeTestDocument(exchange(QStringLiteral("obj.temp")), {3}));
    start({QStringLiteral("OLEUPDATE"), QStringLiteral("obj")});
    // OLEUPDATE only writes the picture and ends with code 0. It writes no status file and never
    // shows the window.
    QCOMPARE(exits, QVector<int>{0});
    QVERIFY(!QImage(exchange(QStringLiteral("obj.bmp")), "BMP").isNull());
    QVERIFY(!QFile::exists(exchange(withCode(QStringLiteral("olestatus.txt")))));
    QVERIFY(!window->isVisible());
}

void TestRyMainWindowOle::updateOfACorruptObjectFails()
{
    {
        QFile file(exchange(QStringLiteral("obj.temp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x7f junk");
    }
    start({QStringLiteral("OLEUPDATE"), QStringLiteral("obj")});
    // A corrupt object ends the update with code 1 and writes neither a picture nor a status file.
    QCOMPARE(exits, QVector<int>{1});
    QVERIFY(!QFile::exists(exchange(QStringLiteral("obj.bmp"))));
    QVERIFY(!QFile::exists(exchange(withCode(QStringLiteral("olestatus.txt")))));
}

void TestRyMainWindowOle::unsafeExchangeFolderTouchesNothing()
{
    const QString folder = QDir::cleanPath(exchangeDirectory());
    QVERIFY(QDir(folder).removeRecursively());
    QTemporaryDir elsewhere;
    // Replaces the exchange folder with a symbolic link to another directory.
    QVERIFY(QFile::link(elsewhere.path(), folder));
    start({QStringLiteral("OLENEW"), QStringLiteral("obj")});
    // A linked exchange folder ends the process with code 2, and nothing is written into the
    // directory the link points to.
    QCOMPARE(exits, QVector<int>{2});
    QVERIFY(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(QFile::remove(folder));
    // Removes the link. exchangeDirectory still returns a path afterwards, so the later tests have
    // a folder to work in.
    QVERIFY(!exchangeDirectory().isEmpty());
}

void TestRyMainWindowOle::mergeNumberedFiles_data()
{
    QTest::addColumn<QString>("document");
    // An empty entry means that number is not written at all. Entry i that is written holds one
    // graphic numbered 10 + i.
    QTest::addColumn<QStringList>("files"); // "-" for a corrupt file
    QTest::addColumn<QVector<int>>("numbers");
    QTest::addColumn<QStringList>("left");
    // Files 0000 and 0001 are merged as 10 and 11. The missing 0002 stops the merge, so 0003 is
    // neither read nor deleted.
    QTest::newRow("a gap stops the merge")
        << "report.docx" << QStringList{"0000", "0001", "", "0003"} << QVector<int>{10, 11}
        << QStringList{"0003"};
    // "0000" inside the document's own name does not confuse the search for numbered files.
    QTest::newRow("0000 in the document's name")
        << "r0000.docx" << QStringList{"0000", "0001"} << QVector<int>{10, 11} << QStringList{};
    // Corrupt file 0001 is skipped but kept on disk. The merge goes on to 0002, which gives {10,
    // 12}.
    QTest::newRow("a corrupt file is kept and passed")
        << "report.docx" << QStringList{"0000", "-", "0002"} << QVector<int>{10, 12}
        << QStringList{"0001"};
}

void TestRyMainWindowOle::mergeNumberedFiles()
{
    QFETCH(QString, document);
    QFETCH(QStringList, files);
    QFETCH(QVector<int>, numbers);
    QFETCH(QStringList, left);

    start({});
    window->fileNewEmpty();
    QString path = QDir(docs.path()).filePath(document);
    for (int i = 0; i < files.size(); ++i) {
        // The number is zero-padded to four digits: for i = 1, "%1" becomes "0001".
        const QString name =
            path + withCode(QStringLiteral("%1.temp")).arg(i, 4, 10, QLatin1Char('0'));
        if (files.at(i) == QLatin1String("-")) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("corrupt");
        } else if (!files.at(i).isEmpty()) {
            QVERIFY(writeTestDocument(name, {10 + i}));
        }
    }

    // After the merge, the window is in normal mode and is named after the document path with the
    // product extension. The document is saved there with one graphic per merged file. Files that
    // were merged are deleted, and only those listed in `left` remain.
    QVERIFY(window->mergeOLEConvertFiles(path));
    QCOMPARE(window->numbers(), numbers);
    QCOMPARE(window->oleMode, OleNone);
    QCOMPARE(window->currentFile, withExtension(path));
    QCOMPARE(window->windowTitle(), testTitle(withExtension(path)));
    QVector<RyTestDocumentGraphic> saved;
    QVERIFY(readTestDocument(withExtension(path), saved));
    QCOMPARE(saved.size(), numbers.size());
    QStringList remaining;
    for (int i = 0; i < files.size(); ++i) {
        const QString number = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        if (QFile::exists(path + withCode(number + QStringLiteral(".temp"))))
            remaining << number;
    }
    QCOMPARE(remaining, left);
    QDir(docs.path()).removeRecursively();
    QDir().mkpath(docs.path());
}

void TestRyMainWindowOle::mergeWithoutFiles()
{
    start({});
    QString path = QDir(docs.path()).filePath(QStringLiteral("plain.docx"));
    // With no numbered files, the merge returns false, writes no document and leaves the mode at
    // OleNone.
    QVERIFY(!window->mergeOLEConvertFiles(path));
    QVERIFY(!QFile::exists(withExtension(path)));
    QCOMPARE(window->oleMode, OleNone);
}

// The extracted files go only once their graphics are written: a document that cannot be saved
// leaves them for the next try.
void TestRyMainWindowOle::mergeThatCannotBeSavedKeepsTheFiles()
{
    start({});
    window->fileNewEmpty();
    QString path = QDir(docs.path()).filePath(QStringLiteral("report.docx"));
    const QString first = path + withCode(QStringLiteral("0000.temp"));
    const QString second = path + withCode(QStringLiteral("0001.temp"));
    QVERIFY(writeTestDocument(first, {10}));
    QVERIFY(writeTestDocument(second, {11}));
    // A folder at the document's path makes the save fail, yet the merge still returns true with
    // both graphics loaded.
    QVERIFY(QDir().mkpath(withExtension(path))); // a folder where the document would go
    window->questions.clear();

    QVERIFY(window->mergeOLEConvertFiles(path));
    QCOMPARE(window->numbers(), QVector<int>({10, 11}));
    QCOMPARE(window->questions.size(), 1);
    QVERIFY(window->questions.first().text.startsWith(QStringLiteral("Cannot write file ")));
    QVERIFY(QFile::exists(first));
    QVERIFY(QFile::exists(second));
}

void TestRyMainWindowOle::extractionMergesIntoTheRelatedDocument()
{
    const QString report = QDir(docs.path()).filePath(QStringLiteral("report.docx"));
    {
        QFile file(report);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString first = QDir(docs.path()).filePath(QStringLiteral("first.src"));
    const QString second = QDir(docs.path()).filePath(QStringLiteral("second.src"));
    QVERIFY(writeTestDocument(first, {50}));
    QVERIFY(writeTestDocument(second, {51, 52}));
    // The recording host is set up to extract the two source documents under the report's prefix
    // and to report the report's path back.
    host.extractPrefix = report;
    host.extractSources = QStringList{first, second};
    host.reportedLine = report;

    start({});
    window->extractFromWordOLE();

    // The first call tells the script about the ExtractFinished.ini marker that the program waits
    // for.
    QCOMPARE(host.calls.size(), 2); // the extraction, then the save of the Word document
    QVERIFY(host.calls.at(0).text.contains(withCode(QStringLiteral("ExtractFinished.ini"))));
    QCOMPARE(window->connectType, ConnectWord);
    // The extracted graphics are loaded in order: 50, then 51 and 52. Both .ini files and the
    // numbered .temp files are removed afterwards, and the document is saved with all three
    // graphics.
    QCOMPARE(window->numbers(), QVector<int>({50, 51, 52}));
    QVERIFY(!QFile::exists(exchange(withCode(QStringLiteral("Extract.ini")))));
    QVERIFY(!QFile::exists(exchange(withCode(QStringLiteral("ExtractFinished.ini")))));
    QVERIFY(!QFile::exists(report + withCode(QStringLiteral("0000.temp"))));
    QVERIFY(!QFile::exists(report + withCode(QStringLiteral("0001.temp"))));
    QVector<RyTestDocumentGraphic> saved;
    QVERIFY(readTestDocument(withExtension(report), saved));
    QCOMPARE(saved.size(), 3);
    QVERIFY(window->questions.isEmpty());
}

void TestRyMainWindowOle::extractionMarkerNeverWritten()
{
    // The host never writes the finished marker, and a limit of 300 makes the wait end without it.
    host.finishExtraction = false;
    setExtractionWaitLimit(300);
    start({});
    window->extractFromWordOLE();
    QCOMPARE(host.calls.size(), 1);
    // When the wait runs out, the only question shown is pleaseEnsure, no connection is set, and
    // Extract.ini is still removed.
    QCOMPARE(window->questionTexts(), QStringList{pleaseEnsure});
    QCOMPARE(window->connectType, ConnectNone);
    QVERIFY(!QFile::exists(exchange(withCode(QStringLiteral("Extract.ini")))));
}

void TestRyMainWindowOle::extractionWithoutScriptHost()
{
    setScriptHost(nullptr);
    start({});
    window->extractFromWordOLE();
    // The host is set back before the checks, so a failing comparison cannot leave later tests
    // without one.
    setScriptHost(&host);
    QCOMPARE(window->questionTexts(), QStringList{pleaseEnsure});
    QCOMPARE(window->connectType, ConnectNone);
}

void TestRyMainWindowOle::updateThroughOlePeer()
{
    // ole-peer is looked for relative to this binary's directory. The test is skipped when it is
    // not there or cannot be executed.
    const QString peer = QDir(QCoreApplication::applicationDirPath())
                             .absoluteFilePath(QStringLiteral("../../tools/ole-peer/ole-peer"));
    if (!QFileInfo(peer).isExecutable())
        QSKIP("tools/ole-peer is not built");
    const QString object = QDir(docs.path()).filePath(QStringLiteral("object.src"));
    QVERIFY(writeTestDocument(object, {8, 9}));

    QProcess run;
    // ole-peer gets the document and this binary's path, then starts the binary with "OLEUPDATE
    // peerobj", which main sends to runAsProduct.
    run.start(peer, {QStringLiteral("--document"), object, QCoreApplication::applicationFilePath(),
                     QStringLiteral("OLEUPDATE"), QStringLiteral("peerobj")});
    // Waits up to 120000 milliseconds, since a whole second process has to start and run.
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'));
    // ole-peer prints one line each for the exit code, the picture and the status. An update is
    // expected to end with 0, write a picture and write no status.
    QCOMPARE(lines.value(0), QStringLiteral("exit 0"));
    QVERIFY2(lines.value(1).startsWith(QLatin1String("picture ")) && lines.value(1) != "picture none",
             qPrintable(lines.value(1)));
    QCOMPARE(lines.value(2), QStringLiteral("status none"));
}

// Started by tools/ole-peer with an embedded-object command line, this program is the product.
static int runAsProduct(const QStringList &arguments)
{
    setProductConstants(fictionalProduct());
    RyTestDocumentWindow window(arguments);
    window.initializeWindow(); // the update mode ends the process in here
    // A separate code, 3, that comes back only if initializeWindow returned without ending the
    // process.
    return 3;
}

PM_TEST_CUSTOM_MAIN(TestRyMainWindowOle)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // This binary acts as the product only with at least three arguments and a second one that
    // starts with the upper-case "OLE", for example "binary OLEUPDATE peerobj". Any other command
    // line runs the tests.
    if (arguments.size() > 2 && arguments.at(1).startsWith(QLatin1String("OLE")))
        return runAsProduct(arguments);
    TestRyMainWindowOle test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rymainwindowole.moc"
