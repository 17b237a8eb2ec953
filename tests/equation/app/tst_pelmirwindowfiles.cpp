// The equation document as its window adds to it, reads it and writes it.

#include "pelmirtestwindow.h"
#include "rywindowchecks.h"
#include "streambytes.h"
#include "ryexchangefiles.h"
#include "ryfilmstrip.h"
#include "rygraphicthumbnails.h"
#include "testmain.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolBar>

namespace {

QByteArray recordOf(const PmOptions &options)
{
    return streambytes::writtenBytes([&](QDataStream &out) { out << options; });
}

} // namespace

class TestPelmirWindowFiles : public QObject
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
    void unreadableObjectToldOnce();

private:
    RyWindowTestFolders folders;
};

void TestPelmirWindowFiles::initTestCase()
{
    folders.setUp(QStringLiteral("Pelmir 5"));
}

void TestPelmirWindowFiles::init()
{
    resetPelmirSettings();
}

void TestPelmirWindowFiles::cleanup()
{
    folders.cleanup();
}

// A new document gets a second equation from the File menu; the film strip shows both, and both
// come back from the file.
void TestPelmirWindowFiles::addGraphicFromTheFileMenu()
{
    const QString path = folders.document(QStringLiteral("two.pmz"));
    std::unique_ptr<PelmirTestWindow> reopened;
    checkAddGraphicFromTheFileMenu<PelmirTestWindow>([] { return startPelmirWindow(); }, path,
                                                     QStringLiteral("x=1"), QStringLiteral("y=2"),
                                                     reopened);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(reopened->entry()->toPlainText(), QStringLiteral("y=2"));
}

// The copy takes the entry text, the mode and the whole options record of the current equation.
void TestPelmirWindowFiles::addCopyFromTheFileMenu()
{
    auto window = startPelmirWindow();
    window->type(QStringLiteral("a+b"));
    PelmirWidget *source = window->current();
    source->options.AlignEquals = true;
    source->options.useStandardFont = true; // not among the fields an engine copies
    source->mode = PelmirEquationText;
    QAction *copy = fileMenuAction(*window, QStringLiteral("Add Copy of Current Graphic to File"));
    QVERIFY(copy);
    copy->trigger();
    QCOMPARE(window->document()->count(), 2);
    PelmirWidget *added = window->current();
    QVERIFY(added != source);
    QCOMPARE(added->entryText(), source->entryText());
    QCOMPARE(added->mode, PelmirEquationText);
    QVERIFY(added->options.useStandardFont);
    QCOMPARE(recordOf(added->options), recordOf(source->options));
    QCOMPARE(window->entry()->toPlainText(), QStringLiteral("a+b"));
    QVERIFY(filmStripShown(*window));
    QCOMPARE(thumbnails(*window), 2);
}

void TestPelmirWindowFiles::thumbnailBringsBackWindowSize_data()
{
    addSecondGraphicRows();
}

// Each equation brings back the window size it had while it was last current, however the
// document came to hold the second one.
void TestPelmirWindowFiles::thumbnailBringsBackWindowSize()
{
    QFETCH(QString, road);
    // The entry button bar alone is wider than the test screen; without it the window fits the
    // screen, so that a stored geometry is restored.
    const auto start = [] {
        auto window = startPelmirWindow();
        window->buttonBarToolBar->hide();
        settle();
        return window;
    };
    checkThumbnailBringsBackWindowSize<PelmirTestWindow>(
        start, road, folders.document(QStringLiteral("two.pmz")), {"x=1", "y=2", "z=3"});
}

// Thirty graphics reopened in a window narrower than the strip: its arrows reach the first and
// the last cell whole.
void TestPelmirWindowFiles::stripArrowsReachBothEnds()
{
    checkStripArrowsReachBothEnds<PelmirTestWindow>([] { return startPelmirWindow(); },
                                      folders.document(QStringLiteral("thirty.pmz")), 30);
}

void TestPelmirWindowFiles::failedOpenChangesNoFile_data()
{
    addUnreadableRelatedDocumentRows(QStringLiteral("file"));
}

// A related document that cannot be read stays byte for byte, and so does the extracted
// equation beside it: nothing is merged and nothing saved, and the user reads why.
void TestPelmirWindowFiles::failedOpenChangesNoFile()
{
    QFETCH(bool, connect);
    QFETCH(bool, newer);
    const QString report = folders.document(QStringLiteral("report.docx"));
    QVERIFY(writeBytes(report, "an office document"));
    const QString related = report + QStringLiteral(".pmz");
    const QString extracted = report + QStringLiteral("pmz0000.temp");
    QByteArray unreadable = "\x7f damaged";
    {
        auto writer = startPelmirWindow();
        writer->type(QStringLiteral("E=mc2"));
        QVERIFY(writer->saveFile(extracted));
        if (newer) {
            QVERIFY(writer->saveFile(related));
            unreadable = readBytes(related);
            unreadable[4] = 6; // major version
        }
    }
    QVERIFY(writeBytes(related, unreadable));
    const QByteArray temp = readBytes(extracted);

    const auto connected = [&report] {
        auto started = startPelmirWindow();
        started->fileAnswer = report;
        started->connectToOther();
        return started;
    };
    auto window = connect ? connected() : startPelmirWindow({report});
    checkRelatedDocumentLeftAlone(*window, QStringLiteral("Pelmir"), newer, related, unreadable,
                                  extracted, temp);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(window->document()->count(), 1);
    QVERIFY(window->current()->entryText().isEmpty());
}

// An embedded object that cannot be read is handed back unchanged with one message.
void TestPelmirWindowFiles::unreadableObjectToldOnce()
{
    checkUnreadableObjectToldOnce<PelmirTestWindow>(
        [](const QStringList &arguments) { return startPelmirWindow(arguments); },
        QStringLiteral("pmbroken"), QStringLiteral("Pelmir"), QStringLiteral("pmzolestatus.txt"));
}

PM_TEST_MAIN(TestPelmirWindowFiles)
#include "tst_pelmirwindowfiles.moc"
