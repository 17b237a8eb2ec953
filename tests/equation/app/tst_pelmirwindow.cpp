// The equation editor's window as the program builds it: typing, typesetting, saving and
// reopening, the tool bars and menus, and files that cannot be read or written.

#include "damagedfonts.h"
#include "pelmirtestwindow.h"
#include "rywindowchecks.h"
#include "pmzbytes.h"
#include "ryfilmstrip.h"
#include "rygraphicbase.h"
#include "rygraphicthumbnails.h"
#include "savefaults.h"
#include "streambytes.h"
#include "testmain.h"
#include "testsupport.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <sys/types.h>

using namespace pmzbytes;

namespace {

using TestWindow = PelmirTestWindow;

// The window as the program's main builds it, past the Word question and the interview.
std::unique_ptr<TestWindow> startWindow(RyOleMode mode = OleNone)
{
    // Builds the arguments the program would get: none for a plain start, or an OLE keyword
    // followed by an object name. OleNew gives OLENEW, and any other mode but OleNone gives
    // OLEEDIT.
    QStringList arguments;
    if (mode != OleNone)
        arguments << (mode == OleNew ? QStringLiteral("OLENEW") : QStringLiteral("OLEEDIT"))
                  << QStringLiteral("pmtestobject");
    // The two start-up questions are answered only after the window exists, in this order. The
    // returned unique_ptr owns the window, so a test ends a session by leaving the block that
    // holds it, as the save-and-reopen tests do before starting a second window.
    auto window = startPelmirWindow(arguments);
    window->offerWordIntegration();
    window->runInterview();
    return window;
}

// Paints the document as the window shows it, so that the current equation is typeset.
void typeset(TestWindow &window)
{
    // The grabbed pixmap is thrown away: only the paint it forces matters, because painting is
    // what lays out the current equation and fills documentSize and the typeset document.
    window.document()->grab();
}

// Keeps the actions in their order and drops only separators, so a tool bar's or menu's list can
// be compared against a list of named actions.
QList<QAction *> withoutSeparators(const QList<QAction *> &actions)
{
    QList<QAction *> plain;
    for (QAction *action : actions) {
        if (!action->isSeparator())
            plain.append(action);
    }
    return plain;
}

// Turns the stored HTML into plain text through a throwaway QTextDocument, so that comparisons
// ignore spans, fonts and other formats the entry writes.
QString plainText(const PelmirWidget *equation)
{
    QTextDocument text;
    text.setHtml(equation->entryText());
    return text.toPlainText();
}

} // namespace

// Each test function builds its own window through startWindow. Files are written under one shared
// temporary folder, and settings are reset before every call by init.
class TestPelmirWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void typeSaveAndReopen();
    void entryBarsAtTheTop();
    void textBarLocation_data();
    void textBarLocation();
    void barLocationsSurviveRestart();
    void productToolBar();
    void menus();
    void filmStripFollowsCount();
    void filmStripChoosesTheEquation_data();
    void filmStripChoosesTheEquation();
    void newEquationEmptiesTheEntry_data();
    void newEquationEmptiesTheEntry();
    void reopenedStripShowsTheEarlierThumbnails_data();
    void reopenedStripShowsTheEarlierThumbnails();
    void deletionReloadsBars();
    void threeEquationsReopen();
    void emptyDocumentOpensWithOneEquation();
    void newerFileRefused();
    void mergeTwoIntoOne();
    void badFiles_data();
    void badFiles();
    void boundedFields_data();
    void boundedFields();
    void printBeforeAnyPaint();
    void fingerprintKeepsTheViewSize();
    void specialFiles_data();
    void specialFiles();
    void hugeWindowGeometry_data();
    void hugeWindowGeometry();
    void damagedFonts_data();
    void damagedFonts();
    void failingSave_data();
    void failingSave();
    void handBackFont_data();
    void handBackFont();
    void editModeMarksRunning();
    void olderFileKeepsTheTarget();
    void cutAndPasteInEntry();

private:
    // Created with the test object and removed with it, so every file a test writes goes when the
    // run ends. Rows that reuse a file name overwrite the earlier row's file.
    QTemporaryDir folder;
};

// The folder is checked first, so that no later filePath call can point into a folder that was
// never made.
void TestPelmirWindow::initTestCase()
{
    QVERIFY(folder.isValid());
    useProgramSettings(QStringLiteral("Pelmir 5"));
}

// QtTest calls this before each test function and again before each data row, so no row sees
// settings left by another.
void TestPelmirWindow::init()
{
    // Every test starts as a first run that has already answered the Word question, without
    // asking the web server for versions.
    resetPelmirSettings();
}

// Types, typesets, saves and reopens one equation, then checks that the reopened entry and its
// typeset LaTeX match what was saved.
void TestPelmirWindow::typeSaveAndReopen()
{
    const QString path = folder.filePath(QStringLiteral("quadratic.pmz"));
    QString latex;
    {
        // The first window lives only in this block, so it is destroyed before the second window
        // reads the file.
        auto window = startWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Pelmir 5"));
        QCOMPARE(window->document()->count(), 1);
        QTest::keyClicks(window->entry(), QStringLiteral("x"));
        typeset(*window);
        // The height of a lone "x" is the yardstick for the next check: the two letters typed
        // after it must typeset as an expression holding a square root and a plus-minus, more than
        // one and a half times as tall.
        const int xHeight = window->current()->documentSize.height;
        QVERIFY(xHeight > 0);

        window->entry()->clear();
        QTest::keyClicks(window->entry(), QStringLiteral("qf"));
        typeset(*window);
        PelmirWidget *equation = window->current();
        QCOMPARE(equation->mode, PelmirAutoEquate);
        // Kept outside the block so that the reopened window's typeset output can be compared with
        // it.
        latex = equation->document.toLaTeXEquation();
        QVERIFY2(latex.contains(QLatin1String("\\sqrt")), qPrintable(latex));
        QVERIFY2(latex.contains(QLatin1String("\\pm")), qPrintable(latex));
        QVERIFY2(equation->documentSize.height > 1.5 * xHeight,
                 qPrintable(QStringLiteral("%1 against %2").arg(equation->documentSize.height).arg(xHeight)));
        // Either flag is accepted, since a change may mark the window or the document.
        QVERIFY(window->isWindowModified() || window->document()->isModified());

        // fileAnswer stands in for the name a file question would return, so fileSave writes to
        // this path without a dialog.
        window->fileAnswer = path;
        QVERIFY(window->fileSave());
        QCOMPARE(window->currentFile, path);
        QVERIFY(!window->document()->isModified());
        QVERIFY(window->messages.isEmpty());
    }
    // The entry holds the typed letters, not the typeset result, so the LaTeX must be made again
    // by typesetting and must match the saved one.
    auto reopened = startWindow();
    reopened->fileAnswer = path;
    reopened->fileOpen();
    QCOMPARE(reopened->document()->count(), 1);
    QCOMPARE(reopened->entry()->toPlainText(), QStringLiteral("qf"));
    QCOMPARE(reopened->windowTitle(), QStringLiteral("Pelmir 5 - ") + path);
    typeset(*reopened);
    QCOMPARE(reopened->current()->document.toLaTeXEquation(), latex);
    QVERIFY(reopened->messages.isEmpty());
}

void TestPelmirWindow::entryBarsAtTheTop()
{
    auto window = startWindow();
    // Both entry bars sit in the top area, each on its own row because a break comes before it,
    // and neither can float.
    QCOMPARE(window->toolBarArea(window->buttonBarToolBar), Qt::TopToolBarArea);
    QCOMPARE(window->toolBarArea(window->textBarToolBar), Qt::TopToolBarArea);
    QVERIFY(window->toolBarBreak(window->buttonBarToolBar));
    QVERIFY(window->toolBarBreak(window->textBarToolBar));
    QVERIFY(!window->buttonBarToolBar->isFloatable());
    QVERIFY(!window->textBarToolBar->isFloatable());
    // The button bar's first action carries the document's buttonBar widget itself, not a copy.
    QCOMPARE(window->buttonBarToolBar->widgetForAction(window->buttonBarToolBar->actions().value(0)),
             &window->document()->buttonBar);
    // No focus widget at all is also accepted, as happens when the test's window is not the active
    // one.
    QVERIFY(window->entry()->hasFocus() || QApplication::focusWidget() == nullptr);
}

void TestPelmirWindow::textBarLocation_data()
{
    // The stored value 15 is Qt::AllToolBarAreas (1|2|4|8), not a single area, and it must still
    // give the top area.
    addStoredBarAreaRows();
    QTest::newRow("all") << QVariant(15) << int(Qt::TopToolBarArea);
}

void TestPelmirWindow::textBarLocation()
{
    QFETCH(QVariant, stored);
    QFETCH(int, area);
    // Both keys get the same stored value before the window starts, because bar locations are read
    // when the window is built.
    QSettings().setValue(QStringLiteral("TextBar Location"), stored);
    QSettings().setValue(QStringLiteral("ButtonBar Location"), stored);
    auto window = startWindow();
    QCOMPARE(int(window->toolBarArea(window->textBarToolBar)), area);
    QCOMPARE(int(window->toolBarArea(window->buttonBarToolBar)), area);
}

void TestPelmirWindow::barLocationsSurviveRestart()
{
    {
        auto window = startWindow();
        window->addToolBar(Qt::BottomToolBarArea, window->textBarToolBar);
    }
    // These are read after the window is destroyed. 8 is Qt::BottomToolBarArea, where the text bar
    // was moved, and 4 is Qt::TopToolBarArea, where the button bar stayed.
    QCOMPARE(QSettings().value(QStringLiteral("TextBar Location")).toInt(), 8);
    QCOMPARE(QSettings().value(QStringLiteral("ButtonBar Location")).toInt(), 4);
    auto again = startWindow();
    QCOMPARE(again->toolBarArea(again->textBarToolBar), Qt::BottomToolBarArea);
}

void TestPelmirWindow::productToolBar()
{
    auto window = startWindow();
    // The product bar is checked in three states: no connection, connected to a LaTeX target, and
    // editing an embedded object.
    QToolBar *bar = window->productToolBar;
    QCOMPARE(bar->objectName(), QStringLiteral("ManagePelmir"));
    QCOMPARE(bar->iconSize(), QSize(32, 32));
    const QList<QAction *> noTarget{window->fileNewAction,   window->fileOpenAction,
                                    window->fileSaveAction,  window->filePrintAction,
                                    window->editCutAction,   window->editCopyAction,
                                    window->copyAsAction,    window->editPasteAction,
                                    window->evaluateAction,  window->degRadAction,
                                    window->connectToFileAction, window->aboutAction};
    QCOMPARE(withoutSeparators(bar->actions()), noTarget);
    // The twelve named actions plus three separators.
    QCOMPARE(bar->actions().size(), noTarget.size() + 3);
    QVERIFY(!window->connectBreakAction->isEnabled());

    // Once a target is connected, the file actions leave the bar and the green tick appears;
    // breaking the connection and opening its folder become possible.
    window->connectType = ConnectLaTeX;
    window->updateConnectToolBar();
    const QList<QAction *> withTarget{window->editCutAction,  window->editCopyAction,
                                      window->copyAsAction,   window->editPasteAction,
                                      window->evaluateAction, window->degRadAction,
                                      window->connectToFileAction, window->greenTickAction,
                                      window->aboutAction};
    QCOMPARE(withoutSeparators(bar->actions()), withTarget);
    QVERIFY(window->connectBreakAction->isEnabled());
    QVERIFY(window->openConnectedFolderAction->isEnabled());
    // A null QIcon has cache key 0, so a nonzero key shows the connect action now carries an icon.
    QCOMPARE(window->connectToFileAction->icon().cacheKey() != 0, true);

    // In embedded editing, save and print come back, new, open and connect-to-file go, and both
    // the green tick and the red cross are shown.
    window->oleMode = OleEdit;
    window->updateConnectToolBar();
    const QList<QAction *> embedded{window->fileSaveAction,  window->filePrintAction,
                                    window->editCutAction,   window->editCopyAction,
                                    window->copyAsAction,    window->editPasteAction,
                                    window->evaluateAction,  window->degRadAction,
                                    window->greenTickAction, window->redCrossAction,
                                    window->aboutAction};
    QCOMPARE(withoutSeparators(bar->actions()), embedded);
    window->oleMode = OleNone;
}

void TestPelmirWindow::menus()
{
    auto window = startWindow();
    // The edit menu's order matters: Copy As comes directly before Cut, and Evaluate directly
    // before Paste.
    const QList<QAction *> edit = window->editMenu->actions();
    QVERIFY(edit.indexOf(window->copyAsAction) >= 0);
    QCOMPARE(edit.indexOf(window->copyAsAction) + 1, edit.indexOf(window->editCutAction));
    QCOMPARE(edit.indexOf(window->evaluateAction) + 1, edit.indexOf(window->editPasteAction));
    QCOMPARE(window->copyAsAction->text(), QStringLiteral("Copy As LaTeX"));
    QCOMPARE(window->copyAsAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    QCOMPARE(window->evaluateAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    QVERIFY(window->copyAsAction->menu());
    // Copy As opens a submenu of five entries as well as acting on its own shortcut.
    QCOMPARE(window->copyAsAction->menu()->actions().size(), 5);
    QVERIFY(!window->extractFromWordOLEAction->isVisible());
    // Both menus end with the break action, and neither holds the other-target or open-folder
    // actions while nothing is connected.
    for (QMenu *menu : {window->toolsMenu, window->connectMenu}) {
        QVERIFY(!menu->actions().contains(window->connectToOtherAction));
        QVERIFY(!menu->actions().contains(window->openConnectedFolderAction));
        QCOMPARE(menu->actions().constLast(), window->connectBreakAction);
    }
    QCOMPARE(window->connectBreakAction->text(), QStringLiteral("No Specific Target"));
    // Each icon must render at 32 by 32, the product bar's icon size.
    for (QAction *action : {window->copyAsAction, window->evaluateAction, window->degRadAction})
        QVERIFY(!action->icon().pixmap(32, 32).isNull());
}

void TestPelmirWindow::filmStripFollowsCount()
{
    // The strip's bar stays hidden while the document holds one equation and shows once a second
    // is added. The new equation becomes current at index 1, and the button bar then edits its
    // options.
    auto window = startWindow();
    QVERIFY(window->graphsToolBar->isHidden());
    window->newGraphic();
    QCOMPARE(window->document()->count(), 2);
    QVERIFY(!window->graphsToolBar->isHidden());
    QCOMPARE(window->document()->currentIndex(), 1);
    QCOMPARE(window->document()->buttonBar.options, &window->current()->options);
}

void TestPelmirWindow::filmStripChoosesTheEquation_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("double click") << "double click";
    QTest::newRow("right click") << "right click";
    QTest::newRow("left arrow") << "left arrow";
}

// With two equations the first is chosen in the strip: the document shows it, the bars hold its
// text, mode and options, the entry's undo cannot bring the other one's text, typing edits it
// and only it, and the strip's highlight is on it.
void TestPelmirWindow::filmStripChoosesTheEquation()
{
    // Each row chooses the first equation another way; the checks that follow are the same for all
    // four.
    QFETCH(QString, how);
    auto window = startWindow();
    window->resize(900, 600);
    PmEntryButtonBar &bar = window->document()->buttonBar;
    QTest::keyClicks(window->entry(), QStringLiteral("a=1"));
    // The click changes only the first equation, so the two equations end with different
    // AlignEquals values.
    bar.ui.alignEquals->click(); // off: a new equation has it on
    PelmirWidget *first = window->current();
    QVERIFY(!first->options.AlignEquals);
    window->newGraphic();
    QTest::keyClicks(window->entry(), QStringLiteral("b=2"));
    // The second equation leaves AutoEquate, so the two also differ in mode.
    bar.ui.autoequate->click();
    PelmirWidget *second = window->current();
    QCOMPARE(second->mode, PelmirEquationText);
    settle();

    RyGraphicThumbnails *thumbs = window->filmStrip->thumbnails();
    // The middle of the first cell, found with integer division: a 112 by 75 cell gives (56, 37).
    const QPoint firstCell(thumbs->thumbWidth() / 2, thumbs->thumbHeight() / 2);
    if (how == QLatin1String("click"))
        QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, firstCell);
    else if (how == QLatin1String("double click"))
        QTest::mouseDClick(thumbs, Qt::LeftButton, Qt::NoModifier, firstCell);
    else if (how == QLatin1String("right click"))
        QTest::mouseClick(thumbs, Qt::RightButton, Qt::NoModifier, firstCell);
    else
        QTest::mousePress(window->filmStrip->leftButton(), Qt::LeftButton);

    QCOMPARE(window->current(), first);
    QCOMPARE(thumbs->currentIndex(), 0);
    QCOMPARE(window->document()->currentIndex(), 0);
    QCOMPARE(window->entry()->toPlainText(), QStringLiteral("a=1"));
    // Switching loads the entry afresh with no undo history, so undo cannot bring back the second
    // equation's text.
    QVERIFY(!window->entry()->document()->isUndoAvailable());
    QCOMPARE(bar.options, &first->options);
    QVERIFY(!bar.ui.alignEquals->isChecked());
    QVERIFY(bar.ui.autoequate->isChecked());
    typeset(*window);
    // The view shows the chosen equation only after it has been painted.
    QCOMPARE(window->document()->viewEquation.data(), first);

    window->entry()->moveCursor(QTextCursor::End);
    QTest::keyClicks(window->entry(), QStringLiteral("+c"));
    QCOMPARE(plainText(first), QStringLiteral("a=1+c"));
    QCOMPARE(plainText(second), QStringLiteral("b=2"));
    QCOMPARE(second->mode, PelmirEquationText);
    QVERIFY(!first->options.AlignEquals);
    QVERIFY(second->options.AlignEquals);

    // And back: the second one as it was left.
    QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier,
                      firstCell + QPoint(thumbs->thumbWidth(), 0));
    QCOMPARE(window->current(), second);
    QCOMPARE(thumbs->currentIndex(), 1);
    QCOMPARE(window->entry()->toPlainText(), QStringLiteral("b=2"));
    QVERIFY(!bar.ui.autoequate->isChecked());
    QVERIFY(bar.ui.alignEquals->isChecked());
}

// One row adds an empty equation and the other adds a copy of the current one.
void TestPelmirWindow::newEquationEmptiesTheEntry_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("shown");  // in the entry after the command
    QTest::addColumn<QString>("typed");  // the new equation after typing "+y"
    QTest::newRow("Add Graphic to File: empty") << false << "" << "+y";
    QTest::newRow("Add Copy: the copied text") << true << "x=1" << "x=1+y";
}

// A new equation's entry holds what the equation holds, so typing does not carry the previous
// equation's text into it; the previous one stays as it was.
void TestPelmirWindow::newEquationEmptiesTheEntry()
{
    QFETCH(bool, copy);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    auto window = startWindow();
    QTest::keyClicks(window->entry(), QStringLiteral("x=1"));
    PelmirWidget *first = window->current();
    if (copy)
        window->newCopyGraphic();
    else
        window->newGraphic();
    // The entry shows the new equation's own text, empty or copied, and has no undo history of the
    // earlier text.
    QCOMPARE(window->entry()->toPlainText(), shown);
    QVERIFY(!window->entry()->document()->isUndoAvailable());
    QCOMPARE(window->filmStrip->thumbnails()->currentIndex(), 1);
    window->entry()->moveCursor(QTextCursor::End);
    QTest::keyClicks(window->entry(), QStringLiteral("+y"));
    // Typing goes only into the new equation; the first keeps "x=1".
    QCOMPARE(plainText(window->current()), typed);
    QCOMPARE(plainText(first), QStringLiteral("x=1"));
    // An emptied entry types in the entry font, as a fresh one does.
    if (!copy) {
        const PmEntryButtonBar &bar = window->document()->buttonBar;
        // An emptied entry must type at the button bar's entry font size, not at a size left by
        // the previous text.
        QCOMPARE(window->entry()->textCursor().charFormat().font().pointSizeF(),
                 bar.entryFont.pointSizeF());
    }
}

void TestPelmirWindow::reopenedStripShowsTheEarlierThumbnails_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    // The first three rows fit in the strip; the last has more cells than its width holds.
    QTest::newRow("5, the last current") << 5 << 4;
    QTest::newRow("5, the first current") << 5 << 0;
    QTest::newRow("5, the middle current") << 5 << 2;
    QTest::newRow("12, more than fit, the last current") << 12 << 11;
}

// A reopened document's strip shows the current thumbnail whole and the ones before it as far
// as they fit: the first at the left when all fit. Every thumbnail shows its equation.
void TestPelmirWindow::reopenedStripShowsTheEarlierThumbnails()
{
    QFETCH(int, count);
    QFETCH(int, current);
    // The file is named by count, so the three rows with five equations reuse and overwrite one
    // file.
    const QString path = folder.filePath(QStringLiteral("strip%1.pmz").arg(count));
    {
        auto window = startWindow();
        QTest::keyClicks(window->entry(), QStringLiteral("e=1"));
        // Equation i holds "e=i", so index k holds "e=k+1". This is what the entry check after
        // reopening relies on.
        for (int i = 2; i <= count; ++i) {
            window->newGraphic();
            QTest::keyClicks(window->entry(), QStringLiteral("e=%1").arg(i));
        }
        // The current index is set before saving, so the file stores which equation was chosen.
        window->document()->setCurrentIndex(current);
        QVERIFY(window->saveFile(path));
    }
    auto window = startWindow();
    // The window is sized and settled before the file opens, so the strip already has its final
    // width when it scrolls.
    window->resize(900, 600);
    settle();
    window->openFile(path);
    settle();
    QCOMPARE(window->document()->count(), count);
    QCOMPARE(window->document()->currentIndex(), current);
    RyGraphicThumbnails *thumbs = window->filmStrip->thumbnails();
    QCOMPARE(thumbs->currentIndex(), current);
    QCOMPARE(window->entry()->toPlainText(), QStringLiteral("e=%1").arg(current + 1));

    // The current cell must lie wholly inside the strip: its left edge w*current - offset is at
    // least 0 and its right edge at most the width. When not all cells fit, the strip is scrolled
    // to its end; for example, w = 100 and a width of 900 with 12 cells give offset 1200 - 900 =
    // 300, and cell 11 spans 800 to 900.
    const int w = thumbs->thumbWidth();
    const double offset = thumbs->scrollOffset();
    QVERIFY2(thumbs->width() >= 4 * w, "the strip has room for several thumbnails");
    QVERIFY(w * current - offset >= 0);
    QVERIFY(w * (current + 1) - offset <= thumbs->width());
    if (count * w <= thumbs->width())
        QCOMPARE(offset, 0.0);
    else
        QCOMPARE(offset, double(w * count - thumbs->width()));

    const QImage strip = thumbs->grab().toImage();
    // The loop stops at the first cell whose left edge is past the strip's right side. Cells
    // scrolled wholly off to the left, with a right edge at or before 0, are skipped.
    for (int i = 0; i < count && i * w - offset < thumbs->width(); ++i) {
        if ((i + 1) * w - offset <= 0)
            continue;
        // Below the cell's number: the equation itself.
        const QRect cell = QRect(int(i * w - offset), 20, w, thumbs->thumbHeight() - 20)
                               & strip.rect();
        // Each visible cell is clipped to the grabbed image and must hold more than 20 dark pixels
        // below its top 20 rows.
        QVERIFY2(darkPixels(strip, cell) > 20, qPrintable(QStringLiteral("cell %1").arg(i + 1)));
    }
}

void TestPelmirWindow::deletionReloadsBars()
{
    // Deleting the current, second equation must make the first current again and reload the entry
    // and the button bar from it.
    auto window = startWindow();
    QTest::keyClicks(window->entry(), QStringLiteral("first"));
    PelmirWidget *first = window->current();
    window->newGraphic();
    window->entry()->clear();
    QTest::keyClicks(window->entry(), QStringLiteral("second"));
    window->deleteGraphic(window->current());
    QCOMPARE(window->document()->count(), 1);
    QCOMPARE(window->current(), first);
    QCOMPARE(window->entry()->toPlainText(), QStringLiteral("first"));
    QCOMPARE(window->document()->buttonBar.options, &first->options);
    // The next keystroke changes the equation that is shown, and only that one.
    window->entry()->moveCursor(QTextCursor::End);
    QTest::keyClicks(window->entry(), QStringLiteral("!"));
    // The typed "!" lands at the end of the first equation's text and marks the document modified.
    QVERIFY(first->entryText().contains(QLatin1String("first!")));
    QVERIFY(window->document()->isModified());
}

void TestPelmirWindow::threeEquationsReopen()
{
    // Three equations with the middle one current and a connection to a document path are saved.
    // All of this must come back, together with the entry text, the strip bar and the title.
    const QString path = folder.filePath(QStringLiteral("three.pmz"));
    {
        auto window = startWindow();
        QTest::keyClicks(window->entry(), QStringLiteral("a=1"));
        window->newGraphic();
        window->entry()->clear();
        QTest::keyClicks(window->entry(), QStringLiteral("b=2"));
        window->newGraphic();
        window->entry()->clear();
        QTest::keyClicks(window->entry(), QStringLiteral("c=3"));
        window->document()->setCurrentIndex(1);
        window->connectType = ConnectLibreOffice;
        window->connectedPath = QStringLiteral("/home/u/a.odt");
        QVERIFY(window->saveFile(path));
    }
    auto window = startWindow();
    window->openFile(path);
    QCOMPARE(window->document()->count(), 3);
    QCOMPARE(window->document()->currentIndex(), 1);
    QCOMPARE(window->connectType, ConnectLibreOffice);
    QCOMPARE(window->connectedPath, QStringLiteral("/home/u/a.odt"));
    QCOMPARE(window->entry()->toPlainText(), QStringLiteral("b=2"));
    // After this reopen saving on change is on, while the empty document opened in the next test
    // leaves it off.
    QVERIFY(window->saveOnChange);
    QVERIFY(!window->graphsToolBar->isHidden());
    QCOMPARE(window->windowTitle(), QStringLiteral("Pelmir 5 - ") + path);
}

void TestPelmirWindow::emptyDocumentOpensWithOneEquation()
{
    const QString path = folder.filePath(QStringLiteral("empty.pmz"));
    // A file with no equation records still opens as one empty equation at index 0 and becomes the
    // current file.
    QVERIFY(writeBytes(path, currentFile({}, -1)));
    auto window = startWindow();
    window->openFile(path);
    QCOMPARE(window->document()->count(), 1);
    QCOMPARE(window->document()->currentIndex(), 0);
    QVERIFY(window->current()->entryText().isEmpty());
    QCOMPARE(window->currentFile, path);
    QVERIFY(!window->saveOnChange);
}

void TestPelmirWindow::newerFileRefused()
{
    const QString path = folder.filePath(QStringLiteral("newer.pmz"));
    // The file differs from a readable one only in the values passed after countOfRecords, where
    // the merge test passes 5.
    QVERIFY(writeBytes(path, currentFile({equationRecord(QStringLiteral("<p>n</p>"))}, 0, countOfRecords, 6)));
    auto window = startWindow();
    window->openFile(path);
    // Messages are stored as caption and text joined by "|". The refused file leaves the window as
    // a fresh start: one empty equation and no current file.
    QCOMPARE(window->messages.value(0),
             QStringLiteral("Pelmir|Cannot read file %1:\nThe file was made by a newer version of Pelmir.").arg(path));
    QCOMPARE(window->document()->count(), 1);
    QVERIFY(window->current()->entryText().isEmpty());
    QVERIFY(window->currentFile.isEmpty());
}

void TestPelmirWindow::mergeTwoIntoOne()
{
    const QString path = folder.filePath(QStringLiteral("two.pmz"));
    QVERIFY(writeBytes(path, currentFile({equationRecord(QStringLiteral("<p>one</p>")),
                                         equationRecord(QStringLiteral("<p>two</p>"))},
                                        0, countOfRecords, 5, 9)));
    auto window = startWindow();
    QByteArray geometry;
    // Merging appends the file's two equations to the one already there, takes the file's
    // connection, and gives the new equations this document as their collection.
    QCOMPARE(window->mergeFromFile(path, geometry), 2);
    QCOMPARE(window->document()->count(), 3);
    QCOMPARE(window->connectType, ConnectLaTeX);
    QCOMPARE(window->document()->graphicAt(2)->collection(), window->document());
    QCOMPARE(window->document()->graphicAt(2)->windowGeometry().height(),
             window->geometry().height() + 75);

    // Through the menu command: the message counts what came in.
    window->fileAnswer = path;
    // The menu command merges the same file again, through the name fileAnswer supplies, and
    // reports how many came in.
    window->fileMerge();
    QCOMPARE(window->document()->count(), 5);
    QCOMPARE(window->messages.constLast(),
             QStringLiteral("Merge File|2 graphics merged from %1").arg(path));
}

void TestPelmirWindow::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QString damaged = QStringLiteral("The file is not a Pelmir document or is damaged");
    const QByteArray record = equationRecord(QStringLiteral("<p>a</p>"));
    const QByteArray good = currentFile({record, record});
    // A fixed seed keeps the 2000 random bytes the same on every run.
    QRandomGenerator generator(7);
    QByteArray random(2000, Qt::Uninitialized);
    for (char &c : random)
        c = char(generator.bounded(256));

    QTest::newRow("empty") << QByteArray() << damaged;
    QTest::newRow("3 bytes") << hex("000000") << damaged;
    QTest::newRow("png") << streambytes::pngBytes(Qt::blue) << damaged;
    QTest::newRow("text holding Pm") << QByteArrayLiteral("Notes \x02Pm on maths\n") << damaged;
    QTest::newRow("random") << random << damaged;
    // Both counts are written next to two real records, so the reader must refuse a count it
    // cannot match, large or negative.
    QTest::newRow("count 0x7FFFFFFF") << currentFile({record, record}, 0, 0x7FFFFFFF) << damaged;
    QTest::newRow("count -5") << currentFile({record, record}, 0, -5) << damaged;
    // The options block's type name is written as UTF-16 big-endian. Cutting 200 bytes past its
    // start ends the file inside that block.
    const int optionsAt = good.indexOf(utf16be(QStringLiteral("PmOptions")));
    QTest::newRow("cut inside options") << good.left(optionsAt + 200) << damaged;
    QTest::newRow("format 4 version 0") << format4File({QByteArrayLiteral("a")}, 0) << damaged;
    QTest::newRow("format 3 version 2") << format3File({QByteArrayLiteral("a")}, 2) << damaged;
    // A high first byte after the marker is no version when nothing after it reads as a header.
    QTest::newRow("marker, then random bytes") << hex("00000001") + random << damaged;
    QTest::newRow("marker, high byte, then random bytes")
        << hex("00000001C8") + random << damaged;
    // Two depths of nested spans around one letter, one past the engine's limit and one far past
    // it; both must be refused.
    QTest::newRow("entry nested past the engine's limit")
        << currentFile({equationRecord(QStringLiteral("<span>").repeated(300) + QLatin1Char('x')
                                       + QStringLiteral("</span>").repeated(300))})
        << damaged;
    QTest::newRow("entry of 100 000 nested spans")
        << currentFile({equationRecord(QStringLiteral("<span>").repeated(100000) + QLatin1Char('x')
                                       + QStringLiteral("</span>").repeated(100000))})
        << damaged;
    // One character past the stored-entry cap is enough to be refused.
    QTest::newRow("entry longer than the cap")
        << currentFile({equationRecord(QString(maxStoredEntryCharacters + 1, QLatin1Char('x')))})
        << damaged;
}

// Opens each bad file, then checks the window still takes typing and refuses to save over the
// file.
void TestPelmirWindow::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = folder.filePath(QStringLiteral("bad.pmz"));
    auto window = startWindow();
    checkBadFileOpened(*window, QStringLiteral("Pelmir"), path, bytes, reason);
    if (QTest::currentTestFailed())
        return;

    // The window still works, and saving asks for a name instead of writing over the bad file.
    window->entry()->clear();
    QTest::keyClicks(window->entry(), QStringLiteral("y=2"));
    QVERIFY(window->current()->entryText().contains(QLatin1String("y=2")));
    // With fileAnswer empty the save question gets no name, so fileSave fails after asking "Save
    // File". The file's bytes must be exactly the ones written.
    window->fileAnswer.clear();
    QVERIFY(!window->fileSave());
    QCOMPARE(window->fileQuestions.constLast(), QStringLiteral("Save File"));
    QCOMPARE(readBytes(path), bytes);
}

namespace {

// The texts of an equation's options, each marked so that its length word can be found.
#define MARKED_TEXT(member) {#member, [](PmOptions &o) -> QString & { return o.member; }}

// Pairs each text member's name, as the macro turns it into a string (for example
// "GeneralPen.text"), with a function returning a reference to that member, so one loop can set or
// find all 14.
const struct
{
    const char *name;
    QString &(*field)(PmOptions &);
} markedTexts[] = {
    MARKED_TEXT(GeneralPen.text), MARKED_TEXT(UnitsFont),    MARKED_TEXT(QuoteFont),
    MARKED_TEXT(FunctionFont),    MARKED_TEXT(VectorFont),   MARKED_TEXT(UnitsList),
    MARKED_TEXT(MacroList),       MARKED_TEXT(logicAnd),     MARKED_TEXT(logicOr),
    MARKED_TEXT(logicImplies),    MARKED_TEXT(logicNot),     MARKED_TEXT(logicQed),
    MARKED_TEXT(logicIff),        MARKED_TEXT(logicNor),
};

#undef MARKED_TEXT

// For example, "MacroList" gives "marked MacroList". Each such text is unique in the file, so
// indexOf finds exactly its field.
QString marked(const char *name)
{
    return QLatin1String("marked ") + QLatin1String(name);
}

// Only the first of the two records carries the marked options; the second has defaults.
QByteArray markedDocument()
{
    PmOptions o;
    for (const auto &text : markedTexts)
        text.field(o) = marked(text.name);
    return currentFile({equationRecord(QStringLiteral("<p>b</p>"), 2, 8, o),
                        equationRecord(QStringLiteral("<p>c</p>"))});
}

} // namespace

// Each marked text gives a row with the offset of its serialized form, length word first, and that
// field's claim must be refused.
void TestPelmirWindow::boundedFields_data()
{
    QTest::addColumn<int>("claimAt");
    QTest::addColumn<bool>("opens");
    const QByteArray good = markedDocument();
    for (const auto &text : markedTexts) {
        const int at = good.indexOf(qstring(marked(text.name)));
        QVERIFY(at > 0);
        QTest::newRow(text.name) << at << false;
    }
    // Only the window's size is lost with these.
    QCOMPARE(good.right(8), hex("0000000000000000"));
    QTest::newRow("window geometry") << good.size() - 8 << true;
    QTest::newRow("window state") << good.size() - 4 << true;
}

// A sparse file claiming 2 GB in one field, and holding them: Qt's own readers take them all in
// (seconds and 2 GB of memory) before the file is refused. The bounded readers refuse the claim
// before reading it.
void TestPelmirWindow::boundedFields()
{
    // The head ends where the chosen length word starts, and the claim 0x7FFFFFFE (2 147 483 646)
    // takes its place.
    QFETCH(int, claimAt);
    QFETCH(bool, opens);
    const QString path = folder.filePath(QStringLiteral("claims.pmz"));
    const QByteArray head = markedDocument().left(claimAt) + hex("7FFFFFFE");
    // The sparse file really holds the claimed bytes, as zeros, without taking that much disk
    // space.
    const qint64 size = head.size() + qint64(0x7FFFFFFE);
    QVERIFY(writeSparseFile(path, head, size));

    auto window = startWindow();
    window->openFile(path);
    // MacroList comes before the geometry in the file, so it must read back whole when only the
    // geometry's claim is refused.
    if (opens) {
        QVERIFY2(window->messages.isEmpty(), qPrintable(window->messages.join(QLatin1Char('\n'))));
        QCOMPARE(window->currentFile, path);
        QCOMPARE(window->document()->count(), 2);
        QCOMPARE(window->current()->options.MacroList, marked("MacroList"));
        // The same window as the undamaged file gives, which stores no geometry either.
        const QString goodPath = folder.filePath(QStringLiteral("marked.pmz"));
        QVERIFY(writeBytes(goodPath, markedDocument()));
        auto good = startWindow();
        good->openFile(goodPath);
        QCOMPARE(window->size(), good->size());
        QFile::remove(goodPath);
    } else {
        checkDocumentRefused(*window, QStringLiteral("Pelmir"), path);
    }
    // Opening must not have written to the file, so its size is still the claimed one. It is then
    // removed so that the large file does not stay for the rest of the run.
    QCOMPARE(QFileInfo(path).size(), size);
    QFile::remove(path);
}

void TestPelmirWindow::printBeforeAnyPaint()
{
    // The equation is typeset once, then its text is replaced without a paint, so printing must
    // lay out the new text itself.
    auto window = startWindow();
    typeset(*window);
    // Twelve repeats of a twelve-character term give a line wider than 1000 pixels.
    window->entry()->setPlainText(QStringLiteral("x+1234567890").repeated(12));
    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QVERIFY(window->printDocument(printer));
    const QSize printed = window->document()->size();
    QVERIFY(QFileInfo(pdf).size() > 0);
    // When PM_GRAB_FOLDER is set, the printed PDF is copied there for inspection; the test does
    // not depend on it.
    const QString grab = qEnvironmentVariable("PM_GRAB_FOLDER");
    if (!grab.isEmpty())
        QFile::copy(pdf, QDir(grab).filePath(QStringLiteral("printed.pdf")));

    // The page was placed by the size the equation has when painted.
    typeset(*window);
    // Painting afterwards must give the same size the page was placed by.
    QCOMPARE(printed, window->document()->size());
    QVERIFY(printed.width() > 1000);
}

void TestPelmirWindow::fingerprintKeepsTheViewSize()
{
    // The first equation is long and the second, current one holds only "y", so a view sized by
    // the first would be far wider.
    auto window = startWindow();
    window->entry()->setPlainText(QStringLiteral("x+1234567890").repeated(12));
    window->newGraphic();
    QTest::keyClicks(window->entry(), QStringLiteral("y"));
    QCOMPARE(window->document()->currentIndex(), 1);
    typeset(*window);
    const QSize view = window->document()->size();

    // Matching a clipboard picture lays out every equation; only the shown one sizes the view.
    window->document()->matchImageOf(0);
    QCOMPARE(window->document()->size(), view);
}

// Each row is a path that exists but is not a regular file.
void TestPelmirWindow::specialFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero");
    QTest::newRow("/dev/urandom") << QStringLiteral("/dev/urandom");
}

void TestPelmirWindow::specialFiles()
{
    QFETCH(QString, kind);
    QString path = kind;
    if (kind == QLatin1String("fifo")) {
        path = folder.filePath(QStringLiteral("f.pmz"));
        QFile::remove(path);
        // A named pipe with owner read and write only; reading one with no writer could block, so
        // it must be refused before it is read.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        path = folder.filePath(QStringLiteral("folder.pmz"));
        QVERIFY(QDir().mkpath(path));
    } else if (!QFile::exists(path)) {
        // Devices are used where they exist; elsewhere the row is skipped.
        QSKIP("no such device here");
    }
    auto window = startWindow();
    window->openFile(path);
    // Exactly one message, and the window stays a fresh start that still takes typing.
    QCOMPARE(window->messages,
             QStringList(QStringLiteral("Pelmir|Cannot read file %1:\nIt is not a regular file.")
                             .arg(path)));
    QVERIFY(window->currentFile.isEmpty());
    QCOMPARE(window->document()->count(), 1);
    // Still usable.
    QTest::keyClicks(window->entry(), QStringLiteral("y=2"));
    QVERIFY(window->current()->entryText().contains(QLatin1String("y=2")));
}

namespace {

// The geometry block with every stored rectangle made 30 000 000 pixels wide.
QByteArray widened(QByteArray geometry)
{
    // Right edges of the frame, the normal and (third layout) the window rectangle.
    for (int at : {16, 32, 58}) {
        // Offsets past the block's end are skipped, so a shorter geometry layout is widened only
        // where it has the field.
        if (at + 4 > geometry.size())
            continue;
        // QDataStream writes a QRect as left, top, right and bottom, each 4 bytes big-endian, so
        // the left edge lies 8 bytes before the right one.
        QDataStream in(geometry.mid(at - 8, 4));
        qint32 left = 0;
        in >> left;
        const qint32 right = left + 30000000;
        // The new right edge is written high byte first. A left edge of 100 gives 30 000 100 =
        // 0x01C9C3E4, written as 01 C9 C3 E4.
        for (int i = 0; i < 4; ++i)
            geometry[at + i] = char(quint32(right) >> (24 - 8 * i));
    }
    return geometry;
}

} // namespace

void TestPelmirWindow::hugeWindowGeometry_data()
{
    QTest::addColumn<bool>("inSettings");
    QTest::newRow("in the document") << false;
    QTest::newRow("in the settings") << true;
}

// The huge geometry comes from a real saved geometry, so everything but its widths is valid.
void TestPelmirWindow::hugeWindowGeometry()
{
    QFETCH(bool, inSettings);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QByteArray huge;
    QSize fresh;
    {
        auto author = startWindow();
        // The size of a plain start is what the window must keep when the widened geometry is
        // offered.
        fresh = author->size();
        author->resize(400, 300);
        huge = widened(author->saveGeometry());
    }
    const QString path = folder.filePath(QStringLiteral("huge.pmz"));
    if (inSettings) {
        QSettings().setValue(QStringLiteral("mainWindowGeometry"), huge);
    } else {
        QByteArray file = currentFile({equationRecord(QStringLiteral("<p>h</p>"))});
        file.chop(8); // the empty geometry and state
        QByteArray tail;
        QDataStream out(&tail, QIODevice::WriteOnly);
        // Written as a serialized geometry followed by an empty state, where the chopped bytes
        // were.
        out << huge << QByteArray();
        QVERIFY(writeBytes(path, file + tail));
    }
    auto window = startWindow();
    if (!inSettings) {
        window->openFile(path);
        QCOMPARE(window->currentFile, path);
    }
    // The window keeps the size it started with.
    QCOMPARE(window->size(), fresh);
    // This guards the comparison itself, so that the fresh size is not already huge.
    QVERIFY(fresh.width() < 2 * screen.width() && fresh.height() < 2 * screen.height());
    typeset(*window);
    // The typeset window must also paint at that size.
    QCOMPARE(window->grab().size(), fresh);
}

void TestPelmirWindow::damagedFonts_data()
{
    QTest::addColumn<bool>("inSettings");
    QTest::newRow("in the document") << false;
    QTest::newRow("in the settings") << true;
}

// One flipped byte of a stored pixel size used to crash the first paint. The equation's font,
// from a document or from the default options (and the entry font beside it), comes back at
// its point size, and the equation is typeset and shown.
void TestPelmirWindow::damagedFonts()
{
    QFETCH(bool, inSettings);
    const QFont arial(QStringLiteral("Arial"), 17);
    const QString path = folder.filePath(QStringLiteral("damaged-font.pmz"));
    // In the settings row, both the equation default font and the entry default font get the
    // damaged pixel size, since both are read at start.
    if (inSettings) {
        const QVariant damaged =
            damagedfonts::fontWithPixelSize(arial, damagedfonts::flippedPixelSize);
        QSettings settings;
        settings.setValue(QStringLiteral("Default Equation Options/Font"), damaged);
        settings.setValue(QStringLiteral("Default Font/Font"), damaged);
    } else {
        PmOptions options;
        options.Font = arial;
        const QByteArray file =
            currentFile({equationRecord(QStringLiteral("<p>x^2+1</p>"), 0, 8, options)});
        // The file is written with a normal font, then that family's stored pixel size is flipped
        // in the bytes.
        QVERIFY(writeBytes(path, damagedfonts::withFontPixelSize(file, arial.family(),
                                                                damagedfonts::flippedPixelSize)));
    }
    auto window = startWindow();
    if (inSettings)
        QTest::keyClicks(window->entry(), QStringLiteral("x^2+1"));
    else
        window->openFile(path);
    QVERIFY2(window->messages.isEmpty(), qPrintable(window->messages.join(QLatin1Char('\n'))));
    const QFont font = window->current()->options.Font;
    QCOMPARE(font.family(), arial.family());
    // A pixel size of -1 means the font is sized in points again, and the point size must lie
    // between 1 and 1000.
    QCOMPARE(font.pixelSize(), -1);
    QVERIFY(font.pointSizeF() >= 1 && font.pointSizeF() <= 1000);
    QCOMPARE(window->document()->buttonBar.entryFont.pixelSize(), -1);
    // Any pixel darker than gray 96 in the painted document counts as the equation being shown.
    const QImage shown = window->document()->grab().toImage();
    bool ink = false;
    for (int y = 0; y < shown.height() && !ink; ++y) {
        for (int x = 0; x < shown.width() && !ink; ++x)
            ink = qGray(shown.pixel(x, y)) < 96;
    }
    QVERIFY(ink);
}

void TestPelmirWindow::failingSave_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // An empty reason means the message text is not compared for that row.
    QTest::newRow("path is a folder") << QStringLiteral("folder") << QString();
    QTest::newRow("document writer fails") << QStringLiteral("writer") << QString();
    QTest::newRow("device fails") << QStringLiteral("device")
                                  << QStringLiteral("No space left on device");
    QTest::newRow("full file system") << QStringLiteral("disk")
                                      << QStringLiteral("No space left on device");
}

void TestPelmirWindow::failingSave()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    // A disk-backed row is skipped, with the reason, when a full file system cannot be made here.
    FullFileSystem disk;
    if (fault == QLatin1String("disk") && !disk.ready())
        QSKIP(qPrintable(disk.whyNot()));
    const QString kept = fault == QLatin1String("disk") ? disk.filePath(QStringLiteral("kept.pmz"))
                                                        : folder.filePath(QStringLiteral("kept.pmz"));
    auto window = startWindow();
    QTest::keyClicks(window->entry(), QStringLiteral("k=1"));
    // A long equation: more than the old file, less than the device's buffer.
    const auto change = [&] {
        window->entry()->setPlainText(QStringLiteral("x+").repeated(3000));
    };
    QString target;
    // target receives the path whose writing failed, which the expected message names.
    checkFailedSaveKeepsTheFile(*window, QStringLiteral("Pelmir"), kept, change, fault,
                                folder.path(), 1000, [&disk] { return disk.fill(); }, target);
    if (QTest::currentTestFailed())
        return;
    // The failure must be reported as a write error, never as a canceled save.
    QVERIFY2(!window->messages.constFirst().contains(QLatin1String("canceled")),
             qPrintable(window->messages.constFirst()));
    if (!reason.isEmpty())
        QCOMPARE(window->messages.constFirst(),
                 QStringLiteral("Pelmir|Cannot write file %1:\n%2.").arg(target, reason));
    // Exactly one file whose name holds "kept" remains in its folder, so nothing extra is left
    // beside it.
    QCOMPARE(QFileInfo(kept).dir().entryList(QDir::Files).filter(QStringLiteral("kept")).size(),
             1);
}

void TestPelmirWindow::handBackFont_data()
{
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<double>("points");
    // Eleven points comes back as 16.5, one and a half times as large. Each unusable size (not a
    // number, too large, zero) gives 18.
    QTest::newRow("11 pt") << QVariant(QStringLiteral("11")) << 16.5;
    QTest::newRow("not a number") << QVariant(QStringLiteral("nan")) << 18.0;
    QTest::newRow("too large") << QVariant(QStringLiteral("5000")) << 18.0;
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << 18.0;
}

void TestPelmirWindow::handBackFont()
{
    QFETCH(QVariant, size);
    QFETCH(double, points);
    // The hand-back settings are an INI file in user scope. They are synced before the window
    // starts in OleNew mode, because it reads them when built.
    QSettings handBack(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tamrin"),
                       QStringLiteral("pmzAdjust"));
    handBack.setValue(QStringLiteral("Font/Name"), QStringLiteral("Arial"));
    handBack.setValue(QStringLiteral("Font/Size"), size);
    handBack.sync();
    auto window = startWindow(OleNew);
    QCOMPARE(window->oleMode, OleNew);
    QCOMPARE(window->handBackFontFamily, QStringLiteral("Arial"));
    QCOMPARE(window->document()->buttonBar.entryFont.family(), QStringLiteral("Arial"));
    QCOMPARE(window->document()->buttonBar.entryFont.pointSizeF(), points);
}

void TestPelmirWindow::editModeMarksRunning()
{
    const QString path = folder.filePath(QStringLiteral("object.pmz"));
    QVERIFY(writeBytes(path, currentFile({equationRecord(QStringLiteral("<p>e</p>"))})));
    auto window = startWindow();
    // The edit mode is set before loading, since loading in that mode writes Control/Running as 1
    // in the hand-back settings.
    window->oleMode = OleEdit;
    QByteArray geometry;
    QVERIFY(window->loadFile(path, window->document(), geometry));
    QSettings handBack(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tamrin"),
                       QStringLiteral("pmzAdjust"));
    QCOMPARE(handBack.value(QStringLiteral("Control/Running")).toInt(), 1);
    // The mode is set back to OleNone after the check.
    window->oleMode = OleNone;
}

void TestPelmirWindow::olderFileKeepsTheTarget()
{
    const QString path = folder.filePath(QStringLiteral("older.pmz"));
    // Loading an older-format file must leave the connection and the geometry argument untouched;
    // "kept" shows the argument was not overwritten.
    QVERIFY(writeBytes(path, format4File({QByteArrayLiteral("a")})));
    auto window = startWindow();
    window->connectType = ConnectLibreOffice;
    window->connectedPath = QStringLiteral("/home/u/a.odt");
    QByteArray geometry = QByteArrayLiteral("kept");
    QVERIFY(window->loadFile(path, window->document(), geometry));
    QCOMPARE(window->connectType, ConnectLibreOffice);
    QCOMPARE(window->connectedPath, QStringLiteral("/home/u/a.odt"));
    QCOMPARE(geometry, QByteArrayLiteral("kept"));
}

void TestPelmirWindow::cutAndPasteInEntry()
{
    auto window = startWindow();
    // Cut and paste go through the window's edit commands, and must reach the entry's own
    // selection and text.
    QTest::keyClicks(window->entry(), QStringLiteral("abc"));
    window->entry()->selectAll();
    window->editCut();
    QVERIFY(window->entry()->toPlainText().isEmpty());
    window->editPaste();
    QCOMPARE(window->entry()->toPlainText(), QStringLiteral("abc"));
}

PM_TEST_MAIN(TestPelmirWindow)
#include "tst_pelmirwindow.moc"
