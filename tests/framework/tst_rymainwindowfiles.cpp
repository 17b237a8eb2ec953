/*
 * Tests the document commands of a main window: new, open, merge, save, export, copy, print,
 * recent files, titles and switching between graphics. Each test gets a fresh RyTestDocumentWindow
 * with cleared settings. The window does not open real dialogs. It takes answers from its
 * `answers` and `fileNames` queues, and it records every message box in `questions` and every file
 * dialog in `fileQuestions`. A test fills the queues before it calls a command, then checks what
 * was asked, what was loaded or saved, and what ended up in QSettings. Temporary files live in one
 * directory that lasts for the whole run, and TMPDIR points there too.
 */
#include "rygraphicbase.h"
#include "rygraphicthumbnails.h"
#include "rymainwindowcommands.h"
#include "ryprinting.h"
#include "rystubwindow.h"
#include "rytestdocumentwindow.h"
#include "testmain.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QPointer>
#include <QPrinter>
#include <QSettings>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The document commands, driven in a small product window whose dialogs are answered by the
// test.
class TestRyMainWindowFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cancelKeepsTheDocument_data();
    void cancelKeepsTheDocument();
    void noDiscardsInNormalMode();
    void noStillSavesAnEmbeddedObject();
    void questionAskedOncePerCommand_data();
    void questionAskedOncePerCommand();
    void closeWithCancelKeepsTheWindow();
    void openLoadsAndNamesTheDocument();
    void openOfAnUnreadableFileLeavesItUnnamed();
    void mergeReportsAndMarksModified();
    void mergeOfNothingIntoAnEmptyDocumentAddsAGraphic();
    void saveAsCancelled();
    void saveAsAddsTheExtension_data();
    void saveAsAddsTheExtension();
    void exportFormats_data();
    void exportFormats();
    void exportFailureIsShown();
    void svgExport();
    void copyAtLowestResolution();
    void recentFiles();
    void titles();
    void changeSelectionBringsBackWindowSize();
    void readGraphicsTakeTheRestoredSize();
    void selectionSavesOnlyAChange();
    void deleteThroughTheCross();
    void printPlacementCentres_data();
    void printPlacementCentres();
    void printsToPdf();

private:
    QAction *saveAsAction(const QString &format) const;
    QString writeDocument(const QString &name, const QVector<int> &numbers);

    // Holds every document written by writeDocument, and it outlives all the tests. Its validity
    // is checked once in initTestCase.
    QTemporaryDir tmp;
    // Built anew in init and destroyed in cleanup, so no queued answer, recorded question or
    // graphic carries over from one test to the next.
    std::unique_ptr<RyTestDocumentWindow> window;
};

void TestRyMainWindowFiles::initTestCase()
{
    // Every later path is built from this directory, so the run stops here if it could not be
    // created.
    QVERIFY(tmp.isValid());
    // Temporary locations that are looked up through TMPDIR now fall inside the test directory
    // rather than the shared system one.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    setProductConstants(fictionalProduct());
}

void TestRyMainWindowFiles::init()
{
    // Clears lastDirectory, recentFileList and the stored geometry, because several tests check
    // these settings from an empty start.
    QSettings().clear();
    window = std::make_unique<RyTestDocumentWindow>();
    window->initializeWindow();
    // A newly initialized window holds exactly one graphic. Tests that count graphics or numbers
    // start from this.
    QCOMPARE(window->collection->count(), 1);
    // Initialization may ask questions of its own. Clearing them lets each test count only the
    // questions its own command raises.
    window->questions.clear();
}

void TestRyMainWindowFiles::cleanup()
{
    // Destroys the window right away, so its settings writes and deferred deletions cannot spill
    // into the next test's init.
    window.reset();
}

QAction *TestRyMainWindowFiles::saveAsAction(const QString &format) const
{
    // Searches by the format string stored in each action's data. It returns nullptr when no
    // save-as action carries that format.
    for (QAction *action : window->saveAsActions) {
        if (action->data().toString() == format)
            return action;
    }
    return nullptr;
}

QString TestRyMainWindowFiles::writeDocument(const QString &name, const QVector<int> &numbers)
{
    // Names the file inside the shared temporary directory. Because that directory lasts the whole
    // run, a second call with the same name writes over the earlier file.
    const QString path = QDir(tmp.path()).filePath(name);
    writeTestDocument(path, numbers);
    return path;
}

void TestRyMainWindowFiles::cancelKeepsTheDocument_data()
{
    // Each row names a command that has to ask about unsaved changes before it does anything else.
    QTest::addColumn<QString>("command");
    QTest::newRow("open") << "open";
    QTest::newRow("new") << "new";
    QTest::newRow("new empty") << "new empty";
    QTest::newRow("close") << "close";
    QTest::newRow("open recent") << "recent";
}

void TestRyMainWindowFiles::cancelKeepsTheDocument()
{
    QFETCH(QString, command);
    // Writing two documents lets the test tell whether a command went ahead: it would load `other`
    // in place of `mine`.
    const QString mine = writeDocument(withExtension(QStringLiteral("mine")), {7, 8});
    const QString other = writeDocument(withExtension(QStringLiteral("other")), {9});
    window->openFile(mine);
    QCOMPARE(window->numbers(), QVector<int>({7, 8}));
    // Forcing the modified flag is what makes each command ask the save question.
    window->collection->setModified(true);
    window->questions.clear();

    // Both the Cancel answer and a file name are queued. If the file dialog were shown before the
    // question, or despite the Cancel, it would load `other` and the checks below would fail.
    window->answers.enqueue(QMessageBox::Cancel);
    window->fileNames.enqueue(other);
    if (command == QLatin1String("open")) {
        window->fileOpen();
    } else if (command == QLatin1String("new")) {
        window->fileNew();
    } else if (command == QLatin1String("new empty")) {
        window->fileNewEmpty();
    } else if (command == QLatin1String("close")) {
        window->fileClose();
    } else {
        // openRecentFile finds its file through the action that sent the signal. A local action
        // that carries the path in its data triggers it the way a menu entry would.
        QAction recent;
        recent.setData(other);
        connect(&recent, &QAction::triggered, window.get(), &RyMainWindow::openRecentFile);
        recent.trigger();
    }

    QCOMPARE(window->questions.size(), 1);
    const RyTestDocumentWindow::Question &q = window->questions.first();
    QCOMPARE(q.icon, QMessageBox::Warning);
    QCOMPARE(q.title, fictionalProduct().productName);
    QCOMPARE(q.text, QStringLiteral("The file has been modified.\nDo you want to save your changes?"));
    QCOMPARE(q.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // No file dialog was shown, so the question comes before any file is chosen, and Cancel stops
    // the command there.
    QVERIFY(window->fileQuestions.isEmpty());
    QCOMPARE(window->numbers(), QVector<int>({7, 8}));
    QCOMPARE(window->currentFile, mine);
    QVERIFY(window->collection->isModified());
}

void TestRyMainWindowFiles::noDiscardsInNormalMode()
{
    window->collection->setModified(true);
    window->answers.enqueue(QMessageBox::No);
    window->fileNew();
    QCOMPARE(window->questions.size(), 1);
    // Answering No throws the changes away without saving. The new document holds a single
    // graphic, and the test expects it to be numbered 2.
    QCOMPARE(window->numbers(), QVector<int>({2}));
    QVERIFY(window->saved.isEmpty());
    QVERIFY(!window->collection->isModified());
    QCOMPARE(window->currentFile, QString());
}

void TestRyMainWindowFiles::noStillSavesAnEmbeddedObject()
{
    const QString object = QDir(tmp.path()).filePath(withExtension(QStringLiteral("object")));
    // Naming the window after a file and setting saveOnChange puts it in the state of an embedded
    // object.
    window->setCurrentFile(object);
    window->saveOnChange = true;
    window->collection->setModified(true);
    window->answers.enqueue(QMessageBox::No);
    QVERIFY(window->maybeSave());
    // Even with the answer No, the object is written back to its current file. This is how this
    // mode differs from normal mode.
    QCOMPARE(window->saved, QStringList{object});
}

void TestRyMainWindowFiles::questionAskedOncePerCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("open") << "open";
    QTest::newRow("open recent") << "recent";
    QTest::newRow("new") << "new";
}

void TestRyMainWindowFiles::questionAskedOncePerCommand()
{
    QFETCH(QString, command);
    const QString other = writeDocument(withExtension(QStringLiteral("other")), {9, 10});
    window->collection->setModified(true);
    window->answers.enqueue(QMessageBox::No);
    // This Cancel is only a guard. If the command asked a second time, it would stop here and the
    // final checks would fail.
    window->answers.enqueue(QMessageBox::Cancel); // would stop the command if asked again
    window->fileNames.enqueue(other);
    if (command == QLatin1String("open")) {
        window->fileOpen();
    } else if (command == QLatin1String("new")) {
        window->fileNew();
    } else {
        QAction recent;
        recent.setData(other);
        connect(&recent, &QAction::triggered, window.get(), &RyMainWindow::openRecentFile);
        recent.trigger();
    }
    QCOMPARE(window->questions.size(), 1);
    // fileNew gives a fresh one-graphic document. The open commands load the two graphics of
    // `other`, numbers 9 and 10.
    if (command == QLatin1String("new"))
        QCOMPARE(window->numbers(), QVector<int>({2}));
    else
        QCOMPARE(window->numbers(), QVector<int>({9, 10}));
    QVERIFY(!window->collection->isModified());
}

void TestRyMainWindowFiles::closeWithCancelKeepsTheWindow()
{
    window->show();
    // The window has to be shown and exposed, so that closing goes through a real close event and
    // leaves a geometry to store.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->collection->setModified(true);
    window->answers.enqueue(QMessageBox::Cancel);
    // Cancel refuses the close event, so close() returns false and the window stays visible with
    // its graphic.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(window->questions.size(), 1);
    QCOMPARE(window->collection->count(), 1);
    // The window geometry is written to settings even though the close was cancelled.
    QVERIFY(QSettings().contains(QStringLiteral("mainWindowGeometry")));

    window->answers.enqueue(QMessageBox::No);
    // With No, nothing is saved and the close goes through.
    QVERIFY(window->close());
}

void TestRyMainWindowFiles::openLoadsAndNamesTheDocument()
{
    const QString path = writeDocument(withExtension(QStringLiteral("three")), {4, 5, 6});
    window->fileNames.enqueue(path);
    window->fileOpen();
    QCOMPARE(window->fileQuestions.size(), 1);
    QCOMPARE(window->fileQuestions.first().title, QStringLiteral("Open File"));
    QCOMPARE(window->fileQuestions.first().filter, fictionalProduct().documentFilter);
    // With the settings cleared in init, the open dialog starts in the home directory.
    QCOMPARE(window->fileQuestions.first().folder, QDir::homePath());
    QCOMPARE(window->numbers(), QVector<int>({4, 5, 6}));
    QCOMPARE(window->currentFile, path);
    // After a successful open, the file's folder is stored as lastDirectory, where the next dialog
    // will start.
    QCOMPARE(QSettings().value(QStringLiteral("lastDirectory")).toString(),
             QFileInfo(path).absolutePath());
    QVERIFY(window->questions.isEmpty());
    QVERIFY(!window->saveOnChange);
}

void TestRyMainWindowFiles::openOfAnUnreadableFileLeavesItUnnamed()
{
    const QString junk = QDir(tmp.path()).filePath(withExtension(QStringLiteral("junk")));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Seven bytes that cannot be read as a document.
    file.write("\x00\xff junk", 7);
    file.close();
    window->openFile(junk);
    // A failed load leaves the window with no graphics and no file name, and its title goes back
    // to the default one built from the product name.
    QCOMPARE(window->currentFile, QString());
    QCOMPARE(window->collection->count(), 0);
    QCOMPARE(window->windowTitle(), testTitle(withExtension(fictionalProduct().productName)));
}

void TestRyMainWindowFiles::mergeReportsAndMarksModified()
{
    const QString path = writeDocument(withExtension(QStringLiteral("merge")), {11, 12, 13});
    window->fileNames.enqueue(path);
    window->fileMerge();
    // The merged graphics are added after the document's first graphic, number 1, in the order the
    // file stores them.
    QCOMPARE(window->numbers(), QVector<int>({1, 11, 12, 13}));
    QCOMPARE(window->questions.size(), 1);
    const RyTestDocumentWindow::Question &q = window->questions.first();
    QCOMPARE(q.title, QStringLiteral("Merge File"));
    // The count in the message is the number of graphics read from the file, 3 here.
    QCOMPARE(q.text, QStringLiteral("3 graphics merged from ") + path);
    QCOMPARE(q.icon, QMessageBox::Information);
    // The report is shown without a parent window.
    QVERIFY(!q.withParent);
    QVERIFY(window->collection->isModified());
}

void TestRyMainWindowFiles::mergeOfNothingIntoAnEmptyDocumentAddsAGraphic()
{
    const QString junk = QDir(tmp.path()).filePath(withExtension(QStringLiteral("nothing")));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Creates an empty file, so the merge reads zero graphics from it.
    file.close();
    const QString target = QDir(tmp.path()).filePath(withExtension(QStringLiteral("named")));
    window->fileNewEmpty();
    QCOMPARE(window->collection->count(), 0);
    // The merge is expected to save the document. Since the document has no name, that save opens
    // the file dialog, which takes this queued name.
    window->fileNames.enqueue(target); // the save that follows asks for a name
    window->mergeFile(junk, true);
    // Merging zero graphics into an empty document still leaves it with one graphic.
    QCOMPARE(window->collection->count(), 1);
    QCOMPARE(window->saved, QStringList{target});
    QCOMPARE(window->questionTexts().last(), QStringLiteral("0 graphics merged from ") + junk);
}

void TestRyMainWindowFiles::saveAsCancelled()
{
    QSettings().setValue(QStringLiteral("lastDirectory"), tmp.path());
    // An unnamed document makes fileSave open the save-as dialog. No file name is queued, so the
    // dialog counts as cancelled and fileSave returns false.
    QVERIFY(!window->fileSave());
    QCOMPARE(window->fileQuestions.size(), 1);
    QCOMPARE(window->fileQuestions.first().title, QStringLiteral("Save File"));
    // The save dialog starts in the folder stored as lastDirectory.
    QCOMPARE(window->fileQuestions.first().folder, tmp.path());
    QCOMPARE(QSettings().value(QStringLiteral("lastDirectory")).toString(), QString());
}

void TestRyMainWindowFiles::saveAsAddsTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // The extension is added only when the last path component has none. In "v1.2/notes" the dot
    // belongs to a folder name, so ".qlz" is still added.
    QTest::newRow("bare name") << "notes" << "notes.qlz";
    QTest::newRow("document extension") << "notes.qlz" << "notes.qlz";
    QTest::newRow("other extension kept") << "notes.txt" << "notes.txt";
    QTest::newRow("dot in a folder name") << "v1.2/notes" << "v1.2/notes.qlz";
}

// The document filter lists only the product's extension: a name typed without one gets it.
void TestRyMainWindowFiles::saveAsAddsTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QTemporaryDir out;
    // The "v1.2" folder has to exist, because the row that writes into it would otherwise fail for
    // a reason that has nothing to do with the name.
    QVERIFY(QDir(out.path()).mkpath(QStringLiteral("v1.2")));
    window->fileNames.enqueue(out.filePath(typed));
    QVERIFY(window->fileSaveAs());
    QCOMPARE(window->saved, QStringList(out.filePath(written)));
    QCOMPARE(window->currentFile, out.filePath(written));
    QVERIFY(QFileInfo::exists(out.filePath(written)));
}

void TestRyMainWindowFiles::exportFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("transparentPNG");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("transparentCorner");
    // Only a PNG exported with transparentPNG set keeps a transparent corner. The other formats
    // are expected to be fully opaque there, with alpha 255.
    QTest::newRow("PNG transparent") << "PNG" << true << "pic.png" << "pic.png" << true;
    QTest::newRow("PNG opaque") << "PNG" << false << "pic.png" << "pic.png" << false;
    QTest::newRow("BMP") << "BMP" << true << "pic.bmp" << "pic.bmp" << false;
    // A name typed without a suffix gets one from the chosen format, in lower case: "pic" becomes
    // "pic.bmp" for BMP and "pic.jpg" for JPG.
    QTest::newRow("BMP without suffix") << "BMP" << true << "pic" << "pic.bmp" << false;
    QTest::newRow("JPG without suffix") << "JPG" << true << "pic" << "pic.jpg" << false;
    QTest::newRow("TIF") << "TIF" << true << "pic.tif" << "pic.tif" << false;
}

void TestRyMainWindowFiles::exportFormats()
{
    QFETCH(QString, format);
    QFETCH(bool, transparentPNG);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, transparentCorner);

    QTemporaryDir out;
    window->collection->transparentPNG = transparentPNG;
    // Fixes the export resolution, so the image size does not depend on the collection's default.
    window->collection->exportResolution = 96;
    window->fileNames.enqueue(out.filePath(typed));
    QAction *action = saveAsAction(format);
    QVERIFY(action);
    action->trigger();

    QVERIFY(window->lastExport);
    // The export dialog's title is built from the format string.
    QCOMPARE(window->fileQuestions.first().title, QStringLiteral("Save as ") + format);
    const QString path = out.filePath(written);
    // QImage picks the reader from the file, so this also shows that the file really is in an
    // image format Qt can read.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    const QRgb corner = image.pixel(0, 0);
    QCOMPARE(qAlpha(corner) == 0, transparentCorner);
    if (!transparentCorner)
        QVERIFY(qAlpha(corner) == 255);
    // A point halfway across and a quarter of the way down is expected to lie on drawn content, so
    // it must always be opaque.
    const QRgb middle = image.pixel(image.width() / 2, image.height() / 4);
    QCOMPARE(qAlpha(middle), 255);
}

void TestRyMainWindowFiles::exportFailureIsShown()
{
    const QString blocker = QDir(tmp.path()).filePath(QStringLiteral("plainfile"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The target's folder is a regular file, so the image cannot be written there.
    const QString target = blocker + QStringLiteral("/pic.png"); // its folder is a file
    window->fileNames.enqueue(target);
    saveAsAction(QStringLiteral("PNG"))->trigger();
    QVERIFY(!window->lastExport);
    QCOMPARE(window->questions.size(), 1);
    // The message gives the path with native separators, followed by a colon, a line break and a
    // reason, and ends with a full stop.
    QVERIFY2(window->questions.first().text.startsWith(
                 QStringLiteral("Cannot write file ") + QDir::toNativeSeparators(target) + ":\n"),
             qPrintable(window->questions.first().text));
    QVERIFY(window->questions.first().text.endsWith(QLatin1Char('.')));

    window->fileNames.clear();
    // With the file name queue empty, the dialog counts as cancelled. The export returns false and
    // adds no new question, so the count stays at 1.
    saveAsAction(QStringLiteral("BMP"))->trigger(); // cancelled dialog: false, nothing shown
    QVERIFY(!window->lastExport);
    QCOMPARE(window->questions.size(), 1);
}

void TestRyMainWindowFiles::svgExport()
{
    QTemporaryDir out;
    // The name has no suffix. The check below opens "drawing.svg", so the ".svg" suffix is added.
    window->fileNames.enqueue(out.filePath(QStringLiteral("drawing")));
    QVERIFY(window->fileSaveAsSVG());
    QCOMPARE(window->fileQuestions.first().title, QStringLiteral("Save as SVG"));
    QCOMPARE(window->fileQuestions.first().filter,
             QStringLiteral("Scalable Vector Graphics File(*.svg)"));
    QSvgRenderer svg(out.filePath(QStringLiteral("drawing.svg")));
    QVERIFY(svg.isValid());

    // The folder does not exist, so writing fails. fileSaveAsSVG returns false and shows the same
    // "Cannot write file" message as the raster export.
    window->fileNames.enqueue(QStringLiteral("/nonexistent-folder/x.svg"));
    QVERIFY(!window->fileSaveAsSVG());
    QVERIFY(window->questions.last().text.startsWith(QStringLiteral("Cannot write file ")));
}

void TestRyMainWindowFiles::copyAtLowestResolution()
{
    // The test compares only the size of the copied image against the collection's last copied
    // image, not a size worked out from this value.
    window->collection->copyResolution = 36;
    // Clearing first makes sure the image read back came from editCopy and not from an earlier
    // clipboard content.
    QApplication::clipboard()->clear();
    window->editCopy();
    const QImage copied = QApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    QCOMPARE(window->collection->lastCopiedImage().size(), copied.size());
}

void TestRyMainWindowFiles::recentFiles()
{
    QStringList names;
    // Opens twelve documents, doc0 to doc11, one after another. Each one holds a single graphic
    // with its own index as number.
    for (int i = 0; i < 12; ++i) {
        names << writeDocument(withExtension(QStringLiteral("doc%1")).arg(i), {i});
        window->openFile(names.last());
    }
    QStringList list = QSettings().value(QStringLiteral("recentFileList")).toStringList();
    // The list keeps nine entries, newest first: doc11 down to doc3. doc0, doc1 and doc2 are
    // dropped.
    QCOMPARE(list.size(), 9);
    QCOMPARE(list.first(), names.at(11));
    QCOMPARE(list.last(), names.at(3));

    // Reopening doc5, which is already in the list, moves it to the front instead of adding a
    // copy. The list stays at nine entries.
    window->openFile(names.at(5));
    list = QSettings().value(QStringLiteral("recentFileList")).toStringList();
    QCOMPARE(list.size(), 9);
    QCOMPARE(list.first(), names.at(5));
    QCOMPARE(list.count(names.at(5)), 1);

    window->fileNew();
    // Starting a new unnamed document leaves the recent list as it was.
    QCOMPARE(QSettings().value(QStringLiteral("recentFileList")).toStringList(), list);
}

void TestRyMainWindowFiles::titles()
{
    window->setCurrentFile(QString());
    // An empty file name gives the default title, made from the product name with the document
    // extension.
    QCOMPARE(window->windowTitle(), testTitle(withExtension(fictionalProduct().productName)));
    const QString path = QDir(tmp.path()).filePath(withExtension(QStringLiteral("a")));
    window->setCurrentFile(path);
    QCOMPARE(window->windowTitle(), testTitle(path));
    QCOMPARE(window->windowFilePath(), path);

    window->oleMode = OleEdit;
    // In OleEdit mode the title shows "Inserted Object" in place of the path.
    window->setCurrentFile(QDir(tmp.path()).filePath(QStringLiteral("object.temp")));
    QCOMPARE(window->windowTitle(), testTitle(QStringLiteral("Inserted Object")));
    // The object's temporary file is not added to the recent list. Only the earlier named file is
    // there.
    QCOMPARE(QSettings().value(QStringLiteral("recentFileList")).toStringList(),
             QStringList{path});
}

void TestRyMainWindowFiles::changeSelectionBringsBackWindowSize()
{
    // After this call the collection holds two graphics: the one made at init and this new one.
    window->newGraphic();
    window->collection->setCurrentIndex(0);
    RyGraphicBase *first = window->collection->graphicAt(0);
    RyGraphicBase *second = window->collection->graphicAt(1);
    window->setGeometry(50, 60, 500, 400);
    second->setWindowGeometry(QRect(0, 0, 640, 480));

    // Switching saves the window's current geometry into the graphic being left, here
    // 50,60,500,400. The window takes the stored 640×480 size of the graphic being chosen, but
    // keeps its own position, 50,60.
    window->changeSelection(second);
    QCOMPARE(window->collection->currentGraphic(), second);
    QCOMPARE(first->windowGeometry(), QRect(50, 60, 500, 400));
    QCOMPARE(window->geometry(), QRect(50, 60, 640, 480));

    // An empty stored geometry means there is nothing to restore, so the window keeps its current
    // 640×480.
    first->setWindowGeometry(QRect()); // never stored: the size stays
    window->changeSelection(first);
    QCOMPARE(window->collection->currentGraphic(), first);
    QCOMPARE(window->geometry().size(), QSize(640, 480));
}

// Graphics read in (here as a merge brings them) take the window geometry their document keeps,
// restored before any of them records the window's size; the graphics the window had keep
// theirs, the one current until then the window's size at that moment.
void TestRyMainWindowFiles::readGraphicsTakeTheRestoredSize()
{
    RyStubWindow stub;
    stub.initializeWindow();
    RyGraphicBase *first = stub.collection->currentGraphic();
    stub.setGeometry(40, 50, 500, 300);
    stub.newGraphic();
    // Creating a new graphic stores the window geometry into the graphic that was current, here
    // 40,50,500,300.
    QCOMPARE(first->windowGeometry(), QRect(40, 50, 500, 300));
    RyGraphicBase *second = stub.collection->currentGraphic();
    stub.setGeometry(60, 70, 460, 280);
    // The geometry saved here, 60,70,460,280, stands for the geometry kept in a document that is
    // being read. After that, the window is moved on to 40,50,520,320.
    QByteArray kept = stub.saveGeometry();
    stub.setGeometry(40, 50, 520, 320);

    QVector<RyGraphicBase *> read;
    for (int number : {3, 4}) {
        read.append(new RyTestGraphic(number, QSize(200, 120), Qt::cyan, stub.collection));
        stub.collection->addGraphic(read.constLast());
    }
    // Adding the read graphics makes the one that was current, second, record the window's size at
    // that moment: 40,50,520,320.
    QCOMPARE(second->windowGeometry(), QRect(40, 50, 520, 320));
    stub.connectLoadedGraphics(kept);
    // Restoring the kept geometry moves the window to 60,70,460,280. Every read graphic takes that
    // geometry, and first and second keep what they had stored.
    QCOMPARE(stub.geometry(), QRect(60, 70, 460, 280));
    QCOMPARE(first->windowGeometry(), QRect(40, 50, 500, 300));
    QCOMPARE(second->windowGeometry(), QRect(40, 50, 520, 320));
    for (RyGraphicBase *graphic : read)
        QCOMPARE(graphic->windowGeometry(), QRect(60, 70, 460, 280));

    stub.changeSelection(read.at(0));
    QCOMPARE(stub.geometry(), QRect(60, 70, 460, 280));
    stub.changeSelection(first);
    // Choosing first brings back its stored 500×300 size, but the window keeps its position 60,70.
    QCOMPARE(stub.geometry(), QRect(60, 70, 500, 300));
}

// While changes are saved at once, choosing another graphic is a change; choosing the current one
// again (as every load does through the film strip) is none.
void TestRyMainWindowFiles::selectionSavesOnlyAChange()
{
    window->newGraphic();
    window->collection->setCurrentIndex(1);
    window->setCurrentFile(QDir(tmp.path()).filePath(withExtension(QStringLiteral("chosen"))));
    window->saveOnChange = true;
    RyGraphicBase *current = window->collection->graphicAt(1);
    // Selecting the graphic that is already current through the film strip, followed by
    // changeSelection(nullptr), counts as no change, so nothing is saved.
    window->filmStrip->select(current);
    window->changeSelection(nullptr);
    QVERIFY(window->saved.isEmpty());
    // Choosing a different graphic through the film strip makes it current and saves the document
    // once to its current file.
    window->filmStrip->select(window->collection->graphicAt(0));
    QCOMPARE(window->collection->currentIndex(), 0);
    QCOMPARE(window->saved, QStringList{window->currentFile});
}

void TestRyMainWindowFiles::deleteThroughTheCross()
{
    window->newGraphic();
    // Together with the graphic from init, there are three graphics.
    window->newGraphic();
    window->collection->setCurrentIndex(0);
    QVERIFY(!window->collection->isModified());
    QPointer<RyGraphicBase> first = window->collection->graphicAt(0);
    RyGraphicBase *second = window->collection->graphicAt(1);

    window->deleteGraphic(first);
    // Of three graphics, two are left. The former second takes index 0 and becomes current, and
    // the film strip drops the deleted thumbnail too.
    QCOMPARE(window->collection->count(), 2);
    QCOMPARE(window->collection->currentGraphic(), second);
    QCOMPARE(window->collection->currentIndex(), 0);
    QVERIFY(window->collection->isModified());
    QCOMPARE(window->filmStrip->thumbnails()->count(), 2);
    // The deleted graphic is only scheduled for deletion. The QPointer is still valid until the
    // posted DeferredDelete events are delivered, and is cleared after that.
    QVERIFY(first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);

    // A graphic of nobody's is left alone.
    RyTestGraphic stranger(99);
    // A graphic that is not in the collection is ignored: the count does not change and nothing is
    // deleted.
    window->deleteGraphic(&stranger);
    QCOMPARE(window->collection->count(), 2);
}

void TestRyMainWindowFiles::printPlacementCentres_data()
{
    QTest::addColumn<QRect>("paper");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QPoint>("offset");
    // On a portrait page, the width limits the scale: the page is 800 wide and 1050 high, so the
    // scale is 800/1133. The centre is half the page size, (400, 525), and leaves out the page's
    // 25-pixel offset. The offset is minus half the widget, -1133/2 truncated to -566.
    QTest::newRow("portrait page: width decides")
        << QRect(0, 0, 850, 1100) << QRect(25, 25, 800, 1050) << QSize(1133, 1133)
        << 800.0 / 1133 << QPoint(400, 525) << QPoint(-566, -566);
    // On a landscape page of 1100×850, the height limits the scale to 850/1133. The centre is
    // (550, 425).
    QTest::newRow("landscape page: height decides")
        << QRect(0, 0, 1100, 850) << QRect(0, 0, 1100, 850) << QSize(1133, 1133)
        << 850.0 / 1133 << QPoint(550, 425) << QPoint(-566, -566);
    // An empty widget gives scale 0, which makes the placement invalid, so centre and offset are
    // not checked.
    QTest::newRow("empty widget") << QRect(0, 0, 850, 1100) << QRect(0, 0, 800, 1050)
                                  << QSize(0, 0) << 0.0 << QPoint() << QPoint();
}

void TestRyMainWindowFiles::printPlacementCentres()
{
    QFETCH(QRect, paper);
    QFETCH(QRect, page);
    QFETCH(QSize, widget);
    QFETCH(double, scale);
    QFETCH(QPoint, centre);
    QFETCH(QPoint, offset);
    const RyPrintPlacement placement = printPlacement(paper, page, widget);
    QCOMPARE(placement.scale, scale);
    QCOMPARE(placement.isValid(), scale > 0);
    if (placement.isValid()) {
        QCOMPARE(placement.centre, centre);
        QCOMPARE(placement.offset, offset);
    }
}

void TestRyMainWindowFiles::printsToPdf()
{
    QTemporaryDir out;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath(QStringLiteral("print.pdf")));
    // A PDF printer writes into a file, so the result can be checked without a printer device.
    QVERIFY(printWidget(printer, window->collection));
    QFile pdf(out.filePath(QStringLiteral("print.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with the "%PDF-" signature.
    QVERIFY(pdf.read(5) == "%PDF-");
    // A null widget makes printWidget return false.
    QVERIFY(!printWidget(printer, nullptr));
}

PM_TEST_MAIN(TestRyMainWindowFiles)
#include "tst_rymainwindowfiles.moc"
