#ifndef RYWINDOWCHECKS_H
#define RYWINDOWCHECKS_H

// Checks the window tests of both programs make of their documents, written once over a test
// window (rytestwindow.h) that also offers:
//   type(text)      replaces the entry text as if typed, and paints the document;
//   graphicTexts()  the text of each graphic of the document, in order;
//   currentText()   the current graphic's text as stored;
//   barOptions()    the options the program's bar edits.
// A check that fails returns early: callers test QTest::currentTestFailed() before going on.

#include "ryexchangefiles.h"
#include "ryimages.h"
#include "rygraphiccollection.h"
#include "rytestwindow.h"
#include "savefaults.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>

#include <functional>
#include <memory>

// The folders of a window test: the exchange files go to a temporary folder of their own, the
// documents to another that cleanup() empties after every test.
struct RyWindowTestFolders
{
    // For initTestCase: the folders, and the settings under the program's application name.
    void setUp(const QString &application)
    {
        QVERIFY(tmp.isValid() && docs.isValid());
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        useProgramSettings(application);
    }
    void cleanup()
    {
        QDir(docs.path()).removeRecursively();
        QDir().mkpath(docs.path());
    }
    QString document(const QString &name) const { return QDir(docs.path()).filePath(name); }

    QTemporaryDir tmp;
    QTemporaryDir docs;
};

// What program (its name in message titles) tells of a document at path it cannot read.
inline QString cannotReadMessage(const QString &program, const QString &path,
                                 const QString &reason)
{
    return QStringLiteral("%1|Cannot read file %2:\n%3.").arg(program, path, reason);
}

// Why program cannot read a document: made by a newer version, or none of its documents.
inline QString unreadableReason(const QString &program, bool newer)
{
    return (newer ? QStringLiteral("The file was made by a newer version of %1")
                  : QStringLiteral("The file is not a %1 document or is damaged"))
        .arg(program);
}

// The cases of a related document that cannot be read: met on the command line or when the
// window connects to its office document with connectWith; made by a newer version or damaged.
inline void addUnreadableRelatedDocumentRows(const QString &connectWith)
{
    QTest::addColumn<bool>("connect");
    QTest::addColumn<bool>("newer");
    for (const bool connect : {false, true}) {
        const QString how = connect ? QStringLiteral("connect with ") + connectWith
                                    : QStringLiteral("command line");
        QTest::newRow(qPrintable(how + QStringLiteral(", newer version"))) << connect << true;
        QTest::newRow(qPrintable(how + QStringLiteral(", damaged"))) << connect << false;
    }
}

// The columns "stored" (a bar's area as the settings hold it) and "area" (where the bar then
// stands): a stored area that is none of the four puts the bar at the top.
inline void addStoredBarAreaRows()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("area");
    QTest::newRow("bottom") << QVariant(8) << int(Qt::BottomToolBarArea);
    QTest::newRow("left") << QVariant(1) << int(Qt::LeftToolBarArea);
    QTest::newRow("two areas at once") << QVariant(3) << int(Qt::TopToolBarArea);
    QTest::newRow("none") << QVariant(0) << int(Qt::TopToolBarArea);
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << int(Qt::TopToolBarArea);
}

// A new document gets a second graphic from the File menu; the film strip shows both, and both
// come back from the file at path, reopened in reopened.
template <class TestWindow>
void checkAddGraphicFromTheFileMenu(const std::function<std::unique_ptr<TestWindow>()> &start,
                                    const QString &path, const QString &first,
                                    const QString &second, std::unique_ptr<TestWindow> &reopened)
{
    {
        auto window = start();
        window->type(first);
        QVERIFY(!filmStripShown(*window));
        QAction *add = fileMenuAction(*window, QStringLiteral("Add Graphic to File"));
        QVERIFY(add);
        QVERIFY(add->shortcut().isEmpty());
        add->trigger();
        QCOMPARE(window->document()->count(), 2);
        QCOMPARE(window->document()->currentIndex(), 1);
        QVERIFY(window->currentText().isEmpty());
        QCOMPARE(window->barOptions(), &window->current()->options);
        window->type(second);
        QCOMPARE(window->graphicTexts(), QStringList({first, second}));
        QVERIFY(filmStripShown(*window));
        QCOMPARE(thumbnails(*window), 2);
        window->fileAnswer = path;
        QVERIFY(window->fileSave());
        QVERIFY(window->messages.isEmpty());
    }
    reopened = start();
    reopened->openFile(path);
    QVERIFY(reopened->messages.isEmpty());
    QCOMPARE(reopened->graphicTexts(), QStringList({first, second}));
    QCOMPARE(reopened->document()->currentIndex(), 1);
    QCOMPARE(thumbnails(*reopened), 2);
    QVERIFY(filmStripShown(*reopened));
}

// The ways the document of checkThumbnailBringsBackWindowSize comes to hold more than one
// graphic: the two File menu entries, a merge and reopening a saved document.
inline void addSecondGraphicRows()
{
    QTest::addColumn<QString>("road");
    for (const char *road : {"Add Graphic to File", "Add Copy of Current Graphic to File",
                             "merge", "reopen"})
        QTest::newRow(road) << QString::fromLatin1(road);
}

// Resizes the window and checks that it took the size.
template <class TestWindow>
void resizeWindow(TestWindow &window, const QSize &size)
{
    window.resize(size);
    settle();
    QCOMPARE(window.size(), size);
}

// A document whose last graphic is current, reached by road (addSecondGraphicRows): first
// typed, then second added from the File menu; second and third merged from a document saved at
// path; or first and second reopened from there. Clicking each thumbnail in turn brings back the
// window size the window had while that graphic was last current: a graphic left because another
// one was added or merged in kept the window's size then, and merged or reopened graphics take
// the window geometry of their document, which keeps one for all of them. start makes a window
// that the test screen (800 x 600) holds whole, so that a stored geometry is restored.
template <class TestWindow>
void checkThumbnailBringsBackWindowSize(const std::function<std::unique_ptr<TestWindow>()> &start,
                                        const QString &road, const QString &path,
                                        const QStringList &texts)
{
    QCOMPARE(texts.size(), 3);
    const QSize firstSize(780, 560);
    const QSize savedSize(720, 470);
    const QSize elsewhere(740, 500); // the window's size before it opens the saved document
    const auto addFromFileMenu = [](TestWindow &window, const QString &entry) {
        QAction *add = fileMenuAction(window, entry);
        QVERIFY(add);
        add->trigger();
        settle();
    };
    const bool merge = road == QLatin1String("merge");
    const bool reopen = road == QLatin1String("reopen");

    std::unique_ptr<TestWindow> window;
    QStringList expectedTexts;
    QVector<QSize> expectedSizes;
    if (!merge && !reopen) {
        window = start();
        window->type(texts.at(0));
        resizeWindow(*window, firstSize);
        addFromFileMenu(*window, road);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(window->size(), firstSize);
        window->type(texts.at(1));
        resizeWindow(*window, savedSize);
        expectedTexts = texts.mid(0, 2);
        expectedSizes = {firstSize, savedSize};
    } else {
        {
            auto writer = start();
            const QStringList written = merge ? texts.mid(1, 2) : texts.mid(0, 2);
            writer->type(written.at(0));
            resizeWindow(*writer, firstSize);
            addFromFileMenu(*writer, QStringLiteral("Add Graphic to File"));
            writer->type(written.at(1));
            resizeWindow(*writer, savedSize);
            writer->fileAnswer = path;
            QVERIFY(writer->fileSave());
        }
        if (QTest::currentTestFailed())
            return;
        window = start();
        window->fileAnswer = path;
        if (merge) {
            window->type(texts.at(0));
            resizeWindow(*window, firstSize);
            window->fileMerge();
            QCOMPARE(window->messages.size(), 1); // how many were merged
            expectedTexts = texts;
            expectedSizes = {firstSize, savedSize, savedSize};
        } else {
            resizeWindow(*window, elsewhere);
            window->fileOpen();
            QVERIFY2(window->messages.isEmpty(), qPrintable(window->messages.join('\n')));
            expectedTexts = texts.mid(0, 2);
            expectedSizes = {savedSize, savedSize};
        }
        settle();
        // The window as the document left it.
        QCOMPARE(window->size(), savedSize);
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(window->graphicTexts(), expectedTexts);
    QCOMPARE(window->document()->currentIndex(), expectedTexts.size() - 1);

    for (int i = 0; i < expectedSizes.size(); ++i) {
        clickThumbnail(*window, i);
        QCOMPARE(window->document()->currentIndex(), i);
        QCOMPARE(window->size(), expectedSizes.at(i));
    }
}

// A related document that could not be read (made by a newer version, or damaged): program
// told why and nothing else; the document and the extracted graphic beside it stay byte for
// byte; no connection, no file, and nothing saved on change.
template <class TestWindow>
void checkRelatedDocumentLeftAlone(const TestWindow &window, const QString &program, bool newer,
                                   const QString &related, const QByteArray &unreadable,
                                   const QString &extracted, const QByteArray &temp)
{
    QCOMPARE(window.messages,
             QStringList(cannotReadMessage(program, related, unreadableReason(program, newer))));
    QCOMPARE(readBytes(related), unreadable);
    QCOMPARE(readBytes(extracted), temp);
    QCOMPARE(window.connectType, ConnectNone);
    QVERIFY(window.currentFile.isEmpty());
    QVERIFY(!window.saveOnChange);
}

// A document of count graphics saved at path and reopened in a window narrower than its film
// strip: the last graphic is current, shown at the strip's right edge. The strip's left arrow,
// pressed until the first graphic is current, shows the first cell whole; the right arrow then
// does the same for the last.
template <class TestWindow>
void checkStripArrowsReachBothEnds(const std::function<std::unique_ptr<TestWindow>()> &start,
                                   const QString &path, int count)
{
    {
        auto writer = start();
        for (int i = 1; i < count; ++i)
            writer->newGraphic();
        writer->fileAnswer = path;
        QVERIFY(writer->fileSave());
    }
    auto window = start();
    window->fileAnswer = path;
    window->fileOpen();
    settle();
    QCOMPARE(window->document()->count(), count);
    RyFilmStrip *strip = window->template findChild<RyFilmStrip *>();
    QVERIFY(strip && strip->isVisible());
    RyGraphicThumbnails *thumbs = strip->thumbnails();
    QVERIFY(thumbs->width() < count * thumbs->thumbWidth());
    QCOMPARE(thumbs->currentIndex(), count - 1);

    for (QPushButton *arrow : {strip->leftButton(), strip->rightButton()}) {
        const int end = arrow == strip->leftButton() ? 0 : count - 1;
        for (int i = 1; i < count; ++i) {
            QTest::mousePress(arrow, Qt::LeftButton);
            QTest::mouseRelease(arrow, Qt::LeftButton);
        }
        QCOMPARE(thumbs->currentIndex(), end);
        QCOMPARE(window->document()->currentIndex(), end);
        const double x = double(thumbs->thumbWidth()) * end - thumbs->scrollOffset();
        QVERIFY2(x >= 0 && x + thumbs->thumbWidth() <= thumbs->width(),
                 qPrintable(QStringLiteral("cell %1 at %2 of %3").arg(end + 1).arg(x).arg(
                     thumbs->width())));
    }
}

// The file at path refused as none of program's documents: the user read so, and the window
// keeps no file and one graphic.
template <class TestWindow>
void checkDocumentRefused(const TestWindow &window, const QString &program, const QString &path)
{
    QCOMPARE(window.messages,
             QStringList(cannotReadMessage(program, path, unreadableReason(program, false))));
    QVERIFY(window.currentFile.isEmpty());
    QCOMPARE(window.document()->count(), 1);
}

// The one message of a save to target that failed: "Cannot write file" with the reason.
template <class TestWindow>
void checkCannotWriteMessage(const TestWindow &window, const QString &program,
                             const QString &target)
{
    QCOMPARE(window.messages.size(), 1);
    QVERIFY2(window.messages.constFirst().startsWith(
                 QStringLiteral("%1|Cannot write file %2:\n").arg(program, target)),
             qPrintable(window.messages.constFirst()));
    QVERIFY(window.messages.constFirst().endsWith(QLatin1Char('.')));
}

// A save of a changed document over kept, its file, that fails by fault: "folder" (the target
// is a folder made in folder), "writer" (the document writer stops half-way), "device" (every
// write fails after budget bytes); otherFault makes any other fault. change changes the
// document after the first save. The save tells program's "Cannot write file" for target, and
// the file, its name, the title and the modified mark stay as they were.
template <class TestWindow>
void checkFailedSaveKeepsTheFile(TestWindow &window, const QString &program, const QString &kept,
                                 const std::function<void()> &change, const QString &fault,
                                 const QString &folder, qint64 budget,
                                 const std::function<bool()> &otherFault, QString &target)
{
    QVERIFY(window.saveFile(kept));
    const QByteArray before = readBytes(kept);
    QVERIFY(!before.isEmpty());
    const QString title = window.windowTitle();

    change();
    QVERIFY(window.document()->isModified());
    target = kept;
    std::unique_ptr<FailingSaves> failing;
    if (fault == QLatin1String("folder")) {
        target = QDir(folder).filePath(QStringLiteral("a folder"));
        QVERIFY(QDir().mkpath(target));
    } else if (fault == QLatin1String("writer")) {
        window.failWriting = true;
    } else if (fault == QLatin1String("device")) {
        failing = std::make_unique<FailingSaves>(budget);
    } else {
        QVERIFY(otherFault && otherFault());
    }
    QVERIFY(!window.saveFile(target));
    failing.reset();
    checkCannotWriteMessage(window, program, target);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(readBytes(kept), before);
    QCOMPARE(window.currentFile, kept);
    QCOMPARE(window.windowTitle(), title);
    QVERIFY(window.document()->isModified());
}

// A file of bytes at path that cannot be opened changes nothing: program tells the reason, the
// connection stays, and the window keeps its one empty graphic with the bar on it.
template <class TestWindow>
void checkBadFileOpened(TestWindow &window, const QString &program, const QString &path,
                        const QByteArray &bytes, const QString &reason)
{
    QVERIFY(writeBytes(path, bytes));
    window.connectType = ConnectKeynote;
    window.connectedPath = QStringLiteral("/kept.key");
    window.openFile(path);
    QCOMPARE(window.messages, QStringList(cannotReadMessage(program, path, reason)));
    QCOMPARE(window.connectType, ConnectKeynote);
    QCOMPARE(window.connectedPath, QStringLiteral("/kept.key"));
    QVERIFY(window.currentFile.isEmpty());
    QCOMPARE(window.document()->count(), 1);
    QVERIFY(window.currentText().isEmpty());
    QCOMPARE(window.barOptions(), &window.current()->options);
}

// An embedded object (the OLEEDIT name object) whose exchange file cannot be read is handed
// back unchanged, program telling once that it is none of its documents; the program ends with
// 1 and writes "NO" to status.
template <class TestWindow>
void checkUnreadableObjectToldOnce(
    const std::function<std::unique_ptr<TestWindow>(const QStringList &)> &start,
    const QString &object, const QString &program, const QString &status)
{
    QVector<int> exits;
    RyMainWindow::setEndProcessHandler([&exits](int code) { exits.append(code); });
    const QString temp = exchangeFilePath(object + QStringLiteral(".temp"));
    QVERIFY(writeBytes(temp, "\x7f not a document"));
    auto window = start({QStringLiteral("OLEEDIT"), object});
    RyMainWindow::setEndProcessHandler({});
    QCOMPARE(exits, QVector<int>{1});
    QCOMPARE(window->messages,
             QStringList(cannotReadMessage(program, temp, unreadableReason(program, false))));
    QCOMPARE(readBytes(temp), QByteArray("\x7f not a document"));
    QCOMPARE(readBytes(exchangeFilePath(status)), QByteArray("NO"));
}

// Runs a picture command of the window on its current graphic at dpi and returns the picture
// it made: "copy" (Edit > Copy; the clipboard's picture) or the name of an export format
// ("BMP", "PNG", ...; the file written into folder).
template <class TestWindow>
QImage runPictureCommand(TestWindow &window, const QString &command, int dpi,
                         const QString &folder)
{
    window.collection->copyResolution = dpi;
    window.collection->exportResolution = dpi;
    if (command == QLatin1String("copy")) {
        QApplication::clipboard()->clear();
        window.editCopy();
        return QApplication::clipboard()->image();
    }
    window.fileAnswer = QDir(folder).filePath(QStringLiteral("picture.") + command.toLower());
    for (QAction *action : window.saveAsActions) {
        if (action->data().toString() == command)
            action->trigger();
    }
    return QImage(window.fileAnswer);
}

// A picture of the programs at dpi: it has ink, and stays within the bound of every picture
// they make. reduced: made at a lower resolution, which the window said once, in program's
// message box, and which the picture carries; otherwise made as asked, and nothing said.
inline void checkBoundedPicture(const QImage &picture, const QStringList &messages,
                                const QString &program, int dpi, bool reduced)
{
    QVERIFY(!picture.isNull());
    QVERIFY2(qint64(picture.width()) * picture.height() <= pictureBound.pixels
                 && picture.width() <= pictureBound.side
                 && picture.height() <= pictureBound.side,
             qPrintable(QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height())));
    QVERIFY(!contentBounds(picture, 0xFFFFFFFFu, 0xFFFFFFFFu).isEmpty());
    const int askedDotsPerMetre = int(dpi / 2.54 * 100);
    if (!reduced) {
        QCOMPARE(messages, QStringList());
        QCOMPARE(picture.dotsPerMeterX(), askedDotsPerMetre);
        return;
    }
    QCOMPARE(messages.size(), 1);
    const QString told = QStringLiteral("%1|The picture would be too large at %2 dpi, so it was "
                                        "made smaller: at ")
                             .arg(program)
                             .arg(dpi);
    QVERIFY2(messages.first().startsWith(told), qPrintable(messages.first()));
    const int madeDpi = messages.first().mid(told.size()).section(QLatin1Char(' '), 0, 0).toInt();
    QVERIFY(madeDpi > 0 && madeDpi < dpi);
    QCOMPARE(picture.dotsPerMeterX(), int(madeDpi / 2.54 * 100));
}

#endif
