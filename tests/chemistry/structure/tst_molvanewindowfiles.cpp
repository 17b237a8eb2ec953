// The structure document as its window adds to it, reads it and writes it.

#include "molvanetestwindow.h"
#include "ryfilmstrip.h"
#include "rygraphicthumbnails.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// Searches only the top-level menu titled "&File" for an action whose text matches exactly, and
// returns null when either the menu or the action is absent.
QAction *fileMenuAction(QMainWindow &window, const QString &text)
{
    for (QAction *top : window.menuBar()->actions()) {
        if (top->text() != QLatin1String("&File") || !top->menu())
            continue;
        for (QAction *action : top->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

int thumbnails(QMainWindow &window)
{
    const RyFilmStrip *strip = window.findChild<RyFilmStrip *>();
    // Returns -1 when there is no film strip at all, so that case cannot be mistaken for an empty
    // strip.
    return strip ? strip->thumbnails()->count() : -1;
}

bool filmStripShown(QMainWindow &window)
{
    const QToolBar *bar = window.findChild<QToolBar *>(QStringLiteral("Graphs"));
    // The film strip sits in the tool bar named "Graphs"; a missing bar counts as not shown.
    return bar && !bar->isHidden();
}

QStringList drawingTexts(const MolvaneTestWindow &window)
{
    QStringList texts;
    // Collects the text of each drawing in document order.
    for (int i = 0; i < window.document()->count(); ++i)
        texts << window.document()->drawingAt(i)->text();
    return texts;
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

private:
    QTemporaryDir tmp;
    // docs holds the saved documents and is emptied after each test function, while tmp serves as
    // TMPDIR.
    QTemporaryDir docs;
};

void TestMolvaneWindowFiles::initTestCase()
{
    QVERIFY(tmp.isValid() && docs.isValid());
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Molvane 2"));
}

void TestMolvaneWindowFiles::init()
{
    // Settings are reset before every test function so that one test's choices do not carry into
    // the next.
    resetMolvaneSettings();
}

void TestMolvaneWindowFiles::cleanup()
{
    // removeRecursively deletes the folder itself, so it is made again for the next test function.
    QDir(docs.path()).removeRecursively();
    QDir().mkpath(docs.path());
}

// A new document gets a second drawing from the File menu; the film strip shows both, and both
// come back from the file.
void TestMolvaneWindowFiles::addGraphicFromTheFileMenu()
{
    const QString path = QDir(docs.path()).filePath(QStringLiteral("two.mvz"));
    {
        auto window = startMolvaneWindow();
        typeFormula(*window, QStringLiteral("H2O"));
        // With a single drawing the strip stays hidden; it must appear once a second drawing
        // exists.
        QVERIFY(!filmStripShown(*window));
        QAction *add = fileMenuAction(*window, QStringLiteral("Add Graphic to File"));
        QVERIFY(add);
        // The action must have no keyboard shortcut.
        QVERIFY(add->shortcut().isEmpty());
        add->trigger();
        QCOMPARE(window->document()->count(), 2);
        QCOMPARE(window->document()->currentIndex(), 1);
        QVERIFY(window->current()->text().isEmpty());
        // The display bar must edit the new drawing's options rather than those of the first
        // drawing.
        QCOMPARE(window->document()->displayBar.options, &window->current()->options);
        typeFormula(*window, QStringLiteral("CO2"));
        QCOMPARE(drawingTexts(*window), QStringList({"H2O", "CO2"}));
        QVERIFY(filmStripShown(*window));
        QCOMPARE(thumbnails(*window), 2);
        // fileAnswer is set to the target path before fileSave, which must then succeed without
        // posting any message.
        window->fileAnswer = path;
        QVERIFY(window->fileSave());
        QVERIFY(window->messages.isEmpty());
    }
    // A fresh window opens the file after the first window is destroyed at the end of its scope;
    // the saved current index 1 must come back too.
    auto reopened = startMolvaneWindow();
    reopened->openFile(path);
    QVERIFY(reopened->messages.isEmpty());
    QCOMPARE(drawingTexts(*reopened), QStringList({"H2O", "CO2"}));
    QCOMPARE(reopened->document()->currentIndex(), 1);
    QCOMPARE(thumbnails(*reopened), 2);
    QVERIFY(filmStripShown(*reopened));
}

// The copy takes the text and the options of the current drawing; the manage tool bar offers it
// wherever it offers a new drawing.
void TestMolvaneWindowFiles::addCopyFromTheFileMenu()
{
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("CH4"));
    // A line width of 3 set before copying must carry over into the copy.
    window->current()->options.LineWidth = 3;
    QAction *copy = fileMenuAction(*window, QStringLiteral("Add Copy of Current Graphic to File"));
    QVERIFY(copy);
    copy->trigger();
    QCOMPARE(drawingTexts(*window), QStringList({"CH4", "CH4"}));
    QCOMPARE(window->document()->currentIndex(), 1);
    QCOMPARE(window->current()->options.LineWidth, 3);
    QCOMPARE(thumbnails(*window), 2);

    // After the tool bar is rebuilt, the copy action must sit directly after the new-graphic
    // action.
    window->updateConnectToolBar();
    const QList<QAction *> bar = window->productToolBar->actions();
    const int added = bar.indexOf(window->newGraphicAction);
    QVERIFY(added >= 0);
    QCOMPARE(bar.value(added + 1), copy);
}

QTEST_MAIN(TestMolvaneWindowFiles)
#include "tst_molvanewindowfiles.moc"
