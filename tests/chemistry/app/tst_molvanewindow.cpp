// The structure program's window as main builds it: typing formulas, the drawings they give,
// saving and reopening, the tool bars, and the bars with no drawing left.

#include "../../framework/modalanswer.h"
#include "../../framework/recordingscripthost.h"
#include "cvoptionentrydlg.h"
#include "cvsegment.h"
#include "greenpixels.h"
#include "molvanetestwindow.h"
#include "rywindowchecks.h"
#include "mvdisplayoptionsbar.h"
#include "mventrybuttonbar.h"
#include "mvoptionentrydlg.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "ryfilmstrip.h"
#include "rygraphicthumbnails.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The symbols bonded to the first atom of symbol in compound.
QStringList neighboursOf(const RyChemicalCompound &compound, const QString &symbol)
{
    // Stays empty when no atom carries the symbol, because the bond scan below only runs for a
    // matching atom.
    QStringList symbols;
    // Atoms are scanned in the compound's own order, so a symbol that occurs more than once is
    // judged by its earliest atom only.
    for (RyChemicalAtom *atom : compound.atoms) {
        if (atom->symbol != symbol)
            continue;
        // Every bond of the compound is offered to the atom; bonds for which otherAtom gives null
        // add nothing, so the list holds one symbol per bond that names a partner.
        for (RyChemicalBond *bond : compound.bonds) {
            if (RyChemicalAtom *other = bond->otherAtom(atom))
                symbols.append(other->symbol);
        }
        // Leaves after the first matching atom, so the neighbours of later atoms with the same
        // symbol are never mixed in.
        break;
    }
    // Sorted so that a comparison such as the carbonate's three oxygens does not depend on the
    // order of the bonds; duplicates stay, so three O bonds give "O", "O", "O".
    symbols.sort();
    return symbols;
}

// Pixels that differ from the collection's empty background.
int inkPixels(const QImage &image)
{
    // The top-left pixel is taken as the background, so the count is only meaningful while nothing
    // is drawn in that corner.
    const QRgb background = image.pixel(0, 0);
    // Exact colour comparison: antialiased edges count as ink too, so a small formula easily
    // exceeds the 100-pixel thresholds used by the tests.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // For example, a 200 by 100 image whose corner is white and which holds 150 non-white
            // pixels returns 150.
            if (image.pixel(x, y) != background)
                ++ink;
        }
    }
    return ink;
}

// The arrows of the line the drawing last painted, by their source text.
QStringList arrowsOf(const MolvaneWidget &drawing)
{
    QStringList arrows;
    // Only segments of the line last laid out are seen, so the drawing has to have been painted
    // since its text was set.
    for (const CvSegment *segment : drawing.structureLine.segments) {
        // A segment counts as an arrow when its text is this marker and it is more than 10 pixels
        // wide; narrower segments with the same marker are ignored, and the arrow's source text is
        // read from extra.
        if (segment->text == QLatin1String("CVMODE_OPENSINGLE") && segment->rect.width() > 10)
            arrows.append(segment->extra);
    }
    // One entry per arrow in line order, so a reaction with one "=>" gives exactly {"=>"}.
    return arrows;
}

// The first atom of the current drawing's first compound whose click is a record (more than
// two bonds) or only a selection (one bond), where the collection last showed it.
QPoint atomOnScreen(MolvaneTestWindow &window, bool addsRecord)
{
    // Precondition: the current drawing has at least one compound; constFirst on an empty list is
    // not allowed.
    const RyChemicalCompound &compound =
        *window.current()->structureLine.compounds.constFirst();
    // Returns the first atom in the compound's order that fits, so with CH4 and addsRecord the
    // carbon (four bonds) is chosen, and without it the first hydrogen (one bond).
    for (const RyChemicalAtom *atom : compound.atoms) {
        // Atoms with an empty label rectangle are skipped, since no point could be computed for
        // them.
        if (!atom->labelRect.isEmpty() && (addsRecord ? atom->bondCount > 2 : atom->bondCount == 1))
            return (QPointF(atom->labelRect.center()) * window.document()->zoom()).toPoint();
    }
    // No fitting atom gives (-1, -1), a point outside the widget, so a click there hits nothing
    // rather than failing here.
    return QPoint(-1, -1);
}

// Left click without modifiers on the collection widget; the point is in that widget's
// coordinates, as atomOnScreen returns it.
void click(MolvaneTestWindow &window, const QPoint &at)
{
    // The event goes to the collection, not the window, so the hit test of the drawing area is
    // what gets exercised.
    QTest::mouseClick(window.document(), Qt::LeftButton, Qt::NoModifier, at);
}

// Separators become "|", so an expected list records both the order of the actions and where the
// separator sits.
QStringList toolBarTexts(QToolBar *bar)
{
    QStringList texts;
    for (QAction *action : bar->actions())
        texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test function; a slot ending in _data supplies the rows for
// the slot of the same name, read there with QFETCH.
class TestMolvaneWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void typeDrawSaveAndReopen();
    void barsAtTheTopOnePerRow();
    void barLocation_data();
    void barLocation();
    void manageToolBar();
    void breakConnection();
    void barsWithNoDrawingLeft();
    void modifiedOnlyByEdits();
    void preferencesDialog();
    void optionsButtonOpensBothOptionDialogs();
    void acceptedPictureHasNoSelection_data();
    void acceptedPictureHasNoSelection();
    void printHasNoSelection();
    void saltClicksSurviveSaveAndReopen_data();
    void saltClicksSurviveSaveAndReopen();
    void thumbnailFollowsDisplayBar();
    void saveAsAddsTheExtension_data();
    void saveAsAddsTheExtension();
    void modifiedState_data();
    void modifiedState();
    void preferencesPages();
    void preferencesCancelAppliesNothing();
    void viewZoomAppliesAtOnce();
    void manageToolBarInEmbeddedObject();
    void connectIcons_data();
    void connectIcons();
    void fontBarFollowsCurrentDrawing_data();
    void fontBarFollowsCurrentDrawing();
    void displayButtonsMarkOnlyChanges_data();
    void displayButtonsMarkOnlyChanges();
    void structureOptionsKeepWhatIsNotTouched_data();
    void structureOptionsKeepWhatIsNotTouched();
    void quietSession_data();
    void quietSession();
    void wideLineShowsWhole();
    void longMarkRunUnshaped();
    void filmStripChoosesTheDrawing_data();
    void filmStripChoosesTheDrawing();
    void newDrawingEmptiesTheEntry_data();
    void newDrawingEmptiesTheEntry();
    void reopenedStripShowsTheEarlierThumbnails();

private:
    // Shared by all test functions: saved documents, the printed PDF and the exchange pictures go
    // here, and it is removed with the test object.
    QTemporaryDir folder;
};

void TestMolvaneWindow::initTestCase()
{
    // Every saved file and the TMPDIR setting below depend on this directory; without it the later
    // tests would fail on paths instead of on behaviour.
    QVERIFY(folder.isValid());
    // The picture the green tick hands to Word or PowerPoint goes to the exchange folder.
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    // Runs once, before any test function reads or writes the default-constructed QSettings used
    // throughout.
    useProgramSettings(QStringLiteral("Molvane 2"));
}

void TestMolvaneWindow::init()
{
    // Qt Test calls init before every test function, so settings written by one test, such as a
    // stored bar area or a default font, never reach the next.
    resetMolvaneSettings();
}

void TestMolvaneWindow::typeDrawSaveAndReopen()
{
    // The same file name is written in the first scope and read after it, once the first window is
    // gone.
    const QString path = folder.filePath(QStringLiteral("drawings.mvz"));
    {
        auto window = startMolvaneWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Molvane 2"));
        // A new window starts with exactly one drawing, and the collection is the central widget.
        QCOMPARE(window->document()->count(), 1);
        QCOMPARE(window->centralWidget(), window->document());

        // typeFormula returns a picture of the result, which is checked for ink below.
        const QImage carbonate = typeFormula(*window, QStringLiteral("co32-(aq)"));
        MolvaneWidget *drawing = window->current();
        QCOMPARE(drawing->text(), QStringLiteral("co32-(aq)"));
        QCOMPARE(drawing->structureLine.compounds.size(), 1);
        const RyChemicalCompound &ion = *drawing->structureLine.compounds.constFirst();
        // The carbon of "co32-(aq)" is bonded to three oxygens: the lower-case input is still read
        // as CO3.
        QCOMPARE(neighboursOf(ion, QStringLiteral("C")),
                 QStringList({QStringLiteral("O"), QStringLiteral("O"), QStringLiteral("O")}));
        // The charge and the state "(aq)" are split off the formula into their own fields rather
        // than drawn as atoms.
        QCOMPARE(ion.chargeText, QStringLiteral("2-"));
        QCOMPARE(ion.extraText, QStringLiteral("(aq)"));
        QVERIFY(inkPixels(carbonate) > 100);
        // Typing alone marks the document as changed.
        QVERIFY(window->document()->isModified());

        // The Clear button empties the entry line; the same drawing object is reused for the next
        // formula, as the later checks on drawing show.
        window->document()->entryTextBar.ui.clear->click();
        typeFormula(*window, QStringLiteral("CH3CH2OH"));
        // Still one compound: the ethanol replaces the carbonate instead of being added beside it.
        QCOMPARE(drawing->structureLine.compounds.size(), 1);
        const RyChemicalCompound &ethanol = *drawing->structureLine.compounds.constFirst();
        QVERIFY(neighboursOf(ethanol, QStringLiteral("O")).contains(QStringLiteral("C")));
        // neighboursOf looks only at the first carbon, which here is bonded to the second carbon.
        QVERIFY(neighboursOf(ethanol, QStringLiteral("C")).contains(QStringLiteral("C")));

        typeFormula(*window, QStringLiteral("2H2 + O2 => 2H2O"));
        // Three compounds, 2H2, O2 and 2H2O: the arrow is a segment of the line, not a compound.
        QCOMPARE(drawing->structureLine.compounds.size(), 3);
        QCOMPARE(arrowsOf(*drawing), QStringList{QStringLiteral("=>")});
        // Set straight on the data, without the display bar, so the reopen below can check that a
        // rotation of compound 1 (the O2) and a line width of 3 are stored in the file.
        drawing->structureLine.editData.rotation[1] = 90;
        drawing->options.LineWidth = 3;

        // A second drawing, which becomes the current one and takes the next formula.
        window->newGraphic();
        typeFormula(*window, QStringLiteral("NH3"));
        QCOMPARE(window->document()->count(), 2);

        // fileSave takes fileAnswer as the chosen file name, so no dialog opens.
        window->fileAnswer = path;
        QVERIFY(window->fileSave());
        QCOMPARE(window->currentFile, path);
        // A successful save clears the modified flag, and no message box was recorded.
        QVERIFY(!window->document()->isModified());
        QVERIFY(window->messages.isEmpty());
    }
    const QByteArray bytes = readBytes(path);
    // The first eight bytes must equal this fixed header, so a change of the file layout shows up
    // here.
    QCOMPARE(bytes.left(8), QByteArray::fromHex("0000000602040000"));

    auto reopened = startMolvaneWindow();
    reopened->fileAnswer = path;
    // fileOpen reads the file named by fileAnswer into a fresh window with its one empty drawing.
    reopened->fileOpen();
    // On failure the recorded messages are printed, one per line.
    QVERIFY2(reopened->messages.isEmpty(), qPrintable(reopened->messages.join(QLatin1Char('\n'))));
    QCOMPARE(reopened->document()->count(), 2);
    // The drawing that was current when saving is current after loading, and its formula is in the
    // entry line.
    QCOMPARE(reopened->document()->currentIndex(), 1);
    QCOMPARE(reopened->current()->text(), QStringLiteral("NH3"));
    QCOMPARE(reopened->entry()->text(), QStringLiteral("NH3"));
    MolvaneWidget *first = reopened->document()->drawingAt(0);
    QCOMPARE(first->text(), QStringLiteral("2H2 + O2 => 2H2O"));
    QCOMPARE(first->structureLine.editData.rotation[1], 90);
    // Rotation and line width come back exactly as they were set before the save.
    QCOMPARE(first->options.LineWidth, 3);
    // With a file open the title is the program name, " - " and the full path.
    QCOMPARE(reopened->windowTitle(), QStringLiteral("Molvane 2 - ") + path);
    QVERIFY(!reopened->document()->isModified());
    // The display bar works on the current drawing's own options object, not on a copy.
    QCOMPARE(reopened->document()->displayBar.options, &reopened->current()->options);
    // Two drawings after the load: the manage tool bar offers adding one more.
    QVERIFY(toolBarTexts(reopened->productToolBar).contains(QStringLiteral("Add Graphic to File")));

    // The reaction drawn again from the file: three structures and the arrow between them.
    reopened->document()->changeSelection(first);
    // Selecting a drawing loads its formula into the entry line.
    QCOMPARE(reopened->entry()->text(), QStringLiteral("2H2 + O2 => 2H2O"));
    // The grab paints the collection, which lays out the reaction read from the file; the compound
    // and arrow checks below rely on that layout.
    const QImage reaction = reopened->document()->grab().toImage();
    QVERIFY(inkPixels(reaction) > 100);
    QCOMPARE(first->structureLine.compounds.size(), 3);
    QCOMPARE(arrowsOf(*first), QStringList{QStringLiteral("=>")});
    // Neither selecting nor painting counts as a change.
    QVERIFY(!reopened->document()->isModified());
}

void TestMolvaneWindow::barsAtTheTopOnePerRow()
{
    auto window = startMolvaneWindow();
    // The three bars in the order they must appear from top to bottom.
    const QList<QToolBar *> bars = {window->buttonBarToolBar, window->optionsToolBar,
                                    window->textBarToolBar};
    for (QToolBar *bar : bars) {
        QCOMPARE(window->toolBarArea(bar), Qt::TopToolBarArea);
        // A break before each bar puts it on a row of its own, and none can be torn off as a
        // floating window.
        QVERIFY(window->toolBarBreak(bar));
        QVERIFY(!bar->isFloatable());
    }
    // The first action of the button bar holds the collection's entry button bar itself as its
    // widget.
    QCOMPARE(window->buttonBarToolBar->widgetForAction(window->buttonBarToolBar->actions().value(0)),
             &window->document()->entryButtonBar);
    // QRect::bottom is the last row inside, so this accepts bars that touch or leave a gap and
    // rejects any overlap; a bottom of 40 with a top of 41 passes, a bottom of 45 with a top of 41
    // fails.
    QVERIFY(window->buttonBarToolBar->geometry().bottom()
            < window->optionsToolBar->geometry().top() + 1);
    QVERIFY(window->optionsToolBar->geometry().bottom()
            < window->textBarToolBar->geometry().top() + 1);
    // Without an embedded object the extract action is hidden, and the break action sits in both
    // the Tools and the Connect menus.
    QVERIFY(!window->extractFromWordOLEAction->isVisible());
    QVERIFY(window->toolsMenu->actions().contains(window->connectBreakAction));
    QVERIFY(window->connectMenu->actions().contains(window->connectBreakAction));
}

void TestMolvaneWindow::barLocation_data()
{
    // The rows come from a shared helper and fill the columns stored and area read below.
    addStoredBarAreaRows();
}

// A stored area that is none of the four puts the bar at the top, and that is what is saved.
void TestMolvaneWindow::barLocation()
{
    QFETCH(QVariant, stored);
    QFETCH(int, area);
    {
        // In its own block, so the QSettings object is destroyed, and its value written, before
        // the window starts.
        QSettings settings;
        settings.setValue(QStringLiteral("Options Location"), stored);
    }
    {
        // The window reads the stored area when it is built and writes it back when it is
        // destroyed at the end of this block.
        auto window = startMolvaneWindow();
        QCOMPARE(int(window->toolBarArea(window->optionsToolBar)), area);
    }
    // Read after the window is gone: the area actually used, not the one stored, is what remains
    // in the settings.
    QCOMPARE(QSettings().value(QStringLiteral("Options Location")).toInt(), area);
}

void TestMolvaneWindow::manageToolBar()
{
    auto window = startMolvaneWindow();
    // The exact order of the bar without a connection: eight file and edit actions, the connect
    // action, a separator and About.
    QCOMPARE(toolBarTexts(window->productToolBar),
             QStringList({window->fileNewAction->text(), window->fileOpenAction->text(),
                          window->fileSaveAction->text(), window->filePrintAction->text(),
                          window->editCutAction->text(), window->editCopyAction->text(),
                          window->editPasteAction->text(), window->connectToFileAction->text(),
                          QStringLiteral("|"), window->aboutAction->text()}));
    QCOMPARE(window->aboutAction->text(), QStringLiteral("About Molvane..."));
    // With no connection there is nothing to break.
    QVERIFY(!window->connectBreakAction->isEnabled());
    // Icons are compared as 16 by 16 images because QIcon has no equality; the null check makes
    // sure a missing resource cannot make two empty pictures compare equal.
    const QImage linkIcon = QIcon(QStringLiteral(":/Toolbar/Resources/BlueLink.png"))
                                .pixmap(16, 16).toImage();
    QVERIFY(!linkIcon.isNull());
    QCOMPARE(window->connectToFileAction->icon().pixmap(16, 16).toImage(), linkIcon);

    // A second drawing added from the File menu brings Add Graphic to the bar; deleting it
    // takes it away again.
    const QString addGraphic = window->newGraphicAction->text();
    window->newGraphicAction->trigger();
    QVERIFY(toolBarTexts(window->productToolBar).contains(addGraphic));
    // Deleting the current drawing brings the count back to one, and the add button leaves the
    // bar.
    window->deleteGraphic(window->collection->currentGraphic());
    QVERIFY(!toolBarTexts(window->productToolBar).contains(addGraphic));
    // A new document after one of two drawings starts with one: the buttons go.
    window->newGraphicAction->trigger();
    // Clears the flag so fileNew has no unsaved changes to ask about and goes straight to a new
    // document.
    window->collection->setModified(false);
    window->fileNew();
    // The new document has a single drawing, so the add button must not come back.
    QCOMPARE(window->collection->count(), 1);
    QVERIFY(!toolBarTexts(window->productToolBar).contains(addGraphic));

    window->connectType = ConnectWord;
    // The bar is rebuilt from connectType only when updateConnectToolBar runs; setting the field
    // alone changes nothing.
    window->updateConnectToolBar();
    const QStringList connected = toolBarTexts(window->productToolBar);
    // With a connection the New, Open, Save and Print buttons leave the bar.
    QVERIFY(!connected.contains(window->fileNewAction->text()));
    QVERIFY(!connected.contains(window->fileOpenAction->text()));
    QVERIFY(!connected.contains(window->fileSaveAction->text()));
    QVERIFY(!connected.contains(window->filePrintAction->text()));
    // The add and return buttons appear with a connection even though the document has a single
    // drawing.
    QVERIFY(connected.contains(QStringLiteral("Add Graphic to File")));
    QVERIFY(connected.contains(QStringLiteral("Copy Graphic and Return")));
    QVERIFY(connected.contains(QStringLiteral("Return without Update")));
    // Both connection actions become usable once a target is set.
    QVERIFY(window->connectBreakAction->isEnabled());
    QVERIFY(window->openConnectedFolderAction->isEnabled());
    const QImage wordIcon = QIcon(QStringLiteral(":/Toolbar/Resources/wordWin.png"))
                                .pixmap(16, 16).toImage();
    QVERIFY(!wordIcon.isNull());
    // The connect button now shows the target's own icon instead of the plain link.
    QCOMPARE(window->connectToFileAction->icon().pixmap(16, 16).toImage(), wordIcon);
}

void TestMolvaneWindow::breakConnection()
{
    auto window = startMolvaneWindow();
    window->connectType = ConnectWord;
    window->updateConnectToolBar();
    // Breaking returns the window to no target and the bare program title, and disables both
    // connection actions again.
    window->connectBreak();
    QCOMPARE(window->connectType, ConnectNone);
    QCOMPARE(window->windowTitle(), QStringLiteral("Molvane"));
    QVERIFY(!window->connectBreakAction->isEnabled());
    QVERIFY(!window->openConnectedFolderAction->isEnabled());
}

// With every drawing gone the bars point at nothing: each button and font control runs clean.
void TestMolvaneWindow::barsWithNoDrawingLeft()
{
    // Two drawings are made so that deleting one shows the bars moving to the other before all are
    // removed.
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("H2O"));
    window->newGraphic();
    typeFormula(*window, QStringLiteral("CO2"));
    QCOMPARE(window->document()->count(), 2);
    window->deleteGraphic(window->current());
    // After deleting the current drawing the display bar follows the remaining one.
    QCOMPARE(window->document()->displayBar.options, &window->current()->options);
    // Deleting every drawing leaves the collection empty, and all three bar pointers become null.
    window->document()->deleteAllGraphics();
    QCOMPARE(window->document()->count(), 0);
    QVERIFY(window->document()->displayBar.options == nullptr);
    QVERIFY(window->document()->displayBar.editData == nullptr);
    QVERIFY(window->document()->entryButtonBar.options == nullptr);

    // Each display button is clicked with no drawing behind it; the test passes when none of them
    // crashes.
    for (QAbstractButton *button : window->document()->displayBar.findChildren<QAbstractButton *>())
        button->click();
    MvEntryButtonBar &fontBar = window->document()->entryButtonBar;
    for (QAbstractButton *button : fontBar.findChildren<QAbstractButton *>()) {
        // The colour button and the options button open dialogs of their own.
        if (button->isEnabled() && button->objectName() != QLatin1String("FontColor")
            && button->objectName() != QLatin1String("options"))
            button->click();
    }
    // Font name, size, typing and painting with no drawing: there are no assertions, running
    // through without a crash is the check.
    fontBar.ui.FontName->setCurrentFont(QFont(QStringLiteral("Serif")));
    fontBar.ui.FontSize->setEditText(QStringLiteral("31"));
    QTest::keyClicks(window->entry(), QStringLiteral("NaCl"));
    window->document()->grab();
}

void TestMolvaneWindow::modifiedOnlyByEdits()
{
    const QString path = folder.filePath(QStringLiteral("kept.mvz"));
    {
        auto window = startMolvaneWindow();
        QVERIFY(!window->document()->isModified());
        typeFormula(*window, QStringLiteral("H2SO4"));
        QVERIFY(window->document()->isModified());
        // The save question is answered No, so closing discards the changes without writing a
        // file.
        window->answer = QMessageBox::No;
        window->close();
        // Exactly one question is recorded, as title and text joined by "|".
        QCOMPARE(window->messages,
                 QStringList(QStringLiteral(
                     "Molvane|The file has been modified.\nDo you want to save your changes?")));
    }
    {
        auto window = startMolvaneWindow();
        typeFormula(*window, QStringLiteral("H2O"));
        window->newGraphic();
        typeFormula(*window, QStringLiteral("CH4"));
        // saveFile writes the given path directly, with no dialog, and clears the modified flag.
        QVERIFY(window->saveFile(path));
        QVERIFY(!window->document()->isModified());
        // A display button changes a value: that is an edit.
        window->document()->displayBar.findChild<QAbstractButton *>(
            QStringLiteral("rotateClockwise"))->click();
        QVERIFY(window->document()->isModified());
    }
    auto window = startMolvaneWindow();
    // Opening a file must not mark the document, even though it fills the entry line.
    window->openFile(path);
    QVERIFY(window->messages.isEmpty());
    QVERIFY(!window->document()->isModified());
    // Selecting drawings loads them into the entry line; that is no edit.
    window->document()->changeSelection(window->document()->drawingAt(0));
    window->document()->changeSelection(window->document()->drawingAt(1));
    // Painting after the selection changes would show any change made while laying the drawings
    // out.
    window->document()->grab();
    QVERIFY(!window->document()->isModified());
    // Closing an unmodified document asks nothing, so no message is recorded.
    window->close();
    QVERIFY(window->messages.isEmpty());
}

void TestMolvaneWindow::preferencesDialog()
{
    auto window = startMolvaneWindow();
    QString title;
    bool shown = false;
    // toolsPreferences blocks in the dialog's own event loop; this zero timer fires inside that
    // loop, records the title and closes the dialog so the call returns.
    QTimer::singleShot(0, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            shown = true;
            title = dialog->windowTitle();
            dialog->close();
        }
    });
    window->toolsPreferences();
    // Stays false when the timer fired with no modal widget, so the title check cannot pass by
    // chance.
    QVERIFY(shown);
    QCOMPARE(title, QStringLiteral("Molvane Preferences"));
}

// The font bar's options button opens Structure Options on the current drawing, and that dialog
// opens Equation Options; cancelling both leaves the drawing's record as it was.
void TestMolvaneWindow::optionsButtonOpensBothOptionDialogs()
{
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("CH4"));
    QVERIFY(window->current());
    // A copy of the options taken before any dialog opens, to compare against once both are
    // cancelled.
    const MvOptions before = window->current()->options;
    QStringList titles;
    // ModalAnswer calls this function with the modal dialog that opens and counts the calls; a
    // QVERIFY inside it returns only from this function.
    ModalAnswer answer([&](QWidget *w) {
        titles.append(w->windowTitle());
        // The first dialog must be the structure options dialog; the nested one is answered in the
        // timer below.
        auto *structure = qobject_cast<mvoptionentrydlg *>(w);
        QVERIFY(structure);
        // The answer's own timer does not fire again while it runs: answer the nested dialog
        // from a timer of its own.
        QTimer::singleShot(0, [&] {
            auto *chemistry = qobject_cast<CvOptionEntryDlg *>(QApplication::activeModalWidget());
            if (!chemistry)
                return;
            titles.append(chemistry->windowTitle());
            // A changed value is set before cancelling, so the final comparison proves that Cancel
            // discards it.
            chemistry->ui.levelSuper->setValue(80);
            chemistry->reject();
        });
        // A press and a release open the nested dialog, which runs until the timer above rejects
        // it; only then is the outer dialog rejected.
        QTest::mousePress(structure->ui.equationOptions, Qt::LeftButton);
        QTest::mouseRelease(structure->ui.equationOptions, Qt::LeftButton);
        structure->reject();
    });
    QTest::mouseClick(window->document()->entryButtonBar.ui.options, Qt::LeftButton);
    // Only the outer dialog reaches the ModalAnswer function, so the count is 1 while the titles
    // show both dialogs.
    QCOMPARE(answer.count(), 1);
    QCOMPARE(titles, QStringList({QStringLiteral("Structure Options"),
                                  QStringLiteral("Equation Options")}));
    // Both dialogs cancelled: the options equal the copy taken before.
    QVERIFY(window->current()->options == before);
}

void TestMolvaneWindow::acceptedPictureHasNoSelection_data()
{
    // throughFile chooses where the handed-over picture is read: the script host for the first two
    // targets, the clipboard for the other two.
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("throughFile");
    QTest::newRow("Word, rywptemp.png") << int(ConnectWord) << true;
    QTest::newRow("PowerPoint, rywptemp.png") << int(ConnectPowerPoint) << true;
    QTest::newRow("OneNote, clipboard") << int(ConnectOneNote) << false;
    QTest::newRow("LibreOffice, clipboard") << int(ConnectLibreOffice) << false;
}

// The selected atom is green on the screen only: the picture the green tick hands over has
// none, and the screen shows it again afterwards.
void TestMolvaneWindow::acceptedPictureHasNoSelection()
{
    QFETCH(int, target);
    QFETCH(bool, throughFile);
    // The recording host keeps the picture passed to the script; the scope object installs it for
    // the rest of this function.
    RecordingScriptHost host;
    const ScopedScriptHost hostScope(&host);
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("CH4"));
    // A click on the carbon, an atom with more than two bonds, makes a record and selects atom 0,
    // which paints green on the screen.
    click(*window, atomOnScreen(*window, true));
    QCOMPARE(window->current()->structureLine.editData.selectedAtom, 0);
    QVERIFY(greenPixels(window->document()->grab().toImage()) > 0);

    // Emptied first, so a picture left on the clipboard by an earlier row cannot pass the check.
    QApplication::clipboard()->clear();
    window->connectType = RyConnectTarget(target);
    window->updateConnectToolBar();
    // The green tick hands the picture over for the chosen target.
    window->greenTickAction->trigger();
    const QImage picture = throughFile ? host.picture : QApplication::clipboard()->image();
    // The picture must exist before its green pixels can be counted: a null picture would also
    // give zero.
    QVERIFY(!picture.isNull());
    QCOMPARE(greenPixels(picture), 0);
    // The selection survives the hand-over and is painted again on the screen.
    QCOMPARE(window->current()->structureLine.editData.selectedAtom, 0);
    QVERIFY(greenPixels(window->document()->grab().toImage()) > 0);
}

// A printout shows no selection either, and the next click is tested against the screen.
void TestMolvaneWindow::printHasNoSelection()
{
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("CH4"));
    // The carbon's point is kept for a second click after printing.
    const QPoint carbon = atomOnScreen(*window, true);
    click(*window, carbon);
    QVERIFY(greenPixels(window->document()->grab().toImage()) > 0);

    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The PDF output goes into the shared temporary folder.
    QVERIFY(window->printDocument(printer));
    // The output-painting state is over once printing returns, so later paints are ordinary screen
    // paints.
    QVERIFY(!window->document()->isPaintingForOutput());
    // The collection goes onto the page as one picture.
    const QByteArray bytes = readBytes(pdf);
    // The code takes these bytes as the start of the embedded JPEG picture; it cannot sit at
    // offset 0, because the PDF header comes first.
    const int jpeg = bytes.indexOf("\xff\xd8\xff");
    QVERIFY(jpeg > 0);
    // The picture runs from that start up to the next "endstream"; only the first such picture in
    // the file is decoded.
    const QImage page = QImage::fromData(bytes.mid(jpeg, bytes.indexOf("endstream", jpeg) - jpeg));
    QVERIFY(!page.isNull());
    QCOMPARE(greenPixels(page), 0);

    click(*window, carbon);
    // The second click lands on the same atom and counts as a second click, so the hit test used
    // the screen's layout rather than the page's.
    QCOMPARE(window->current()->structureLine.editData.clickCount, 2);
    QVERIFY(greenPixels(window->document()->grab().toImage()) > 0);
}

void TestMolvaneWindow::saltClicksSurviveSaveAndReopen_data()
{
    // line is the typed formula, compound the index of the species clicked, ion the text of its
    // ion part, symbol the atom's symbol and atomId its expected number.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("compound");
    QTest::addColumn<QString>("ion");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("atomId");

    // The atom clicked in each row: the first of its symbol in the ion of that formula ("" for a
    // molecule), and its number in the written-out formula. The lines wider than the window's
    // first size are drawn smaller: the click goes where the atom shows.
    QTest::newRow("ion of a salt") << "CuSO4" << 0 << "SO4" << "S" << 1;
    QTest::newRow("species after a salt") << "CuSO4 + Zn => ZnSO4 + Cu" << 2 << "SO4" << "S" << 1;
    QTest::newRow("acid after a base") << "2NaOH + H2SO4 => Na2SO4 + 2H2O" << 1 << "" << "S" << 2;
    QTest::newRow("salt after an acid") << "2NaOH + H2SO4 => Na2SO4 + 2H2O" << 2 << "SO4" << "S" << 2;
    QTest::newRow("water after a salt") << "2NaOH + H2SO4 => Na2SO4 + 2H2O" << 3 << "" << "O" << 0;
    QTest::newRow("hydrate") << "CuSO4.5H2O(s) => CuSO4(s) + 5H2O(l)" << 0 << "SO4" << "S" << 1;
    QTest::newRow("water of a hydrate") << "CuSO4.5H2O(s) => CuSO4(s) + 5H2O(l)" << 0 << "H2O" << "O" << 6;
    QTest::newRow("salt after a hydrate") << "CuSO4.5H2O(s) => CuSO4(s) + 5H2O(l)" << 1 << "SO4" << "S" << 1;
    QTest::newRow("ion counted three times") << "Al2(SO4)3 + 3Zn" << 0 << "SO4" << "S" << 2;
    QTest::newRow("ammonium") << "NH4Cl" << 0 << "NH4" << "N" << 0;
    QTest::newRow("permanganate") << "KMnO4 + HCl" << 0 << "MnO4" << "Mn" << 1;
}

// A click on an atom of a salt's ion, or of a species after a salt, lands on that atom of that
// compound; the display bar turns and reflects that compound alone; a save and reopen keep both.
void TestMolvaneWindow::saltClicksSurviveSaveAndReopen()
{
    QFETCH(QString, line);
    QFETCH(int, compound);
    QFETCH(QString, ion);
    QFETCH(QString, symbol);
    QFETCH(int, atomId);
    // Finds the atom that the row names in a given drawing, so the same lookup serves the typed
    // window and the reopened one.
    const auto clicked = [&](const MolvaneWidget &drawing) -> const RyChemicalAtom * {
        const RyChemicalCompound &species = *drawing.structureLine.compounds.at(compound);
        const RyChemicalCompound *part = &species;
        // When several ions have the row's text the last one wins, since the loop does not stop;
        // when none matches, the whole compound is searched.
        for (const auto &each : species.ions) {
            if (each->segment.text == ion)
                part = each.get();
        }
        // The first atom with the symbol in that part, or null when there is none.
        for (const RyChemicalAtom *atom : part->atoms) {
            if (atom->symbol == symbol)
                return atom;
        }
        return nullptr;
    };
    const QString path = folder.filePath(QStringLiteral("salt-clicks.mvz"));
    {
        auto window = startMolvaneWindow();
        typeFormula(*window, line);
        MolvaneWidget *drawing = window->current();
        const RyChemicalAtom *atom = clicked(*drawing);
        QVERIFY(atom);
        QCOMPARE(atom->atomId, atomId);
        // shownAt maps the atom's label centre to where a shrunken wide line shows it, and the
        // zoom maps that to widget pixels.
        click(*window, (drawing->structureLine.shownAt(QRectF(atom->labelRect).center())
                        * window->document()->zoom()).toPoint());
        const RyChemicalStructureData &data = drawing->structureLine.editData;
        // One click, recorded against the atom's number and the compound's index, and that
        // compound selected.
        QCOMPARE(data.clickCount, 1);
        QCOMPARE(data.clicks[0].atomId, atomId);
        QCOMPARE(data.clicks[0].compoundIndex, compound);
        QCOMPARE(data.selectedCompound, compound);
        // Both buttons act on the selected compound only.
        for (const char *button : {"rotateClockwise", "reflectVertical"})
            window->document()->displayBar.findChild<QAbstractButton *>(QLatin1String(button))->click();
        // Every compound slot is checked: with compound 2 clicked, rotation[2] is non-zero and
        // reflectVertical[2] is 1, while every other slot keeps 0 for both.
        for (int i = 0; i < RyChemicalStructureData::maxCompounds; ++i) {
            QCOMPARE(data.rotation[size_t(i)] != 0, i == compound);
            QCOMPARE(data.reflectVertical[size_t(i)], i == compound ? 1 : 0);
        }
        window->fileAnswer = path;
        // Saved through fileAnswer, as in typeDrawSaveAndReopen.
        QVERIFY(window->fileSave());
    }
    auto reopened = startMolvaneWindow();
    reopened->fileAnswer = path;
    reopened->fileOpen();
    QVERIFY(reopened->messages.isEmpty());
    // The reopened drawing is painted before its atoms are looked up.
    reopened->document()->grab();
    const MolvaneWidget &drawing = *reopened->current();
    const RyChemicalStructureData &data = drawing.structureLine.editData;
    QCOMPARE(data.clickCount, 1);
    QCOMPARE(data.clicks[0].compoundIndex, compound);
    QVERIFY(data.rotation[size_t(compound)] != 0);
    QCOMPARE(data.reflectVertical[size_t(compound)], 1);
    const RyChemicalAtom *atom = clicked(drawing);
    QVERIFY(atom);
    // The atom itself carries the click again after the reopen, not only the structure's click
    // list.
    QCOMPARE(atom->clickCount, 1);
}

// A display button changes the drawing: its film-strip thumbnail follows at once.
void TestMolvaneWindow::thumbnailFollowsDisplayBar()
{
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("CH3OH"));
    // The thumbnail at film-strip size; the pointer may refer to an image the drawing keeps and
    // updates.
    const QImage *thumbnail = window->current()->thumbnailImage(112, 75);
    QVERIFY(thumbnail);
    // A detached copy, so the comparison below does not end up comparing the updated thumbnail
    // with itself.
    const QImage before = thumbnail->copy();
    window->document()->displayBar.findChild<QAbstractButton *>(
        QStringLiteral("rotateClockwise"))->click();
    // The grab repaints after the rotation, before the thumbnail is fetched again.
    window->document()->grab();
    thumbnail = window->current()->thumbnailImage(112, 75);
    QVERIFY(thumbnail);
    QVERIFY(*thumbnail != before);
}

void TestMolvaneWindow::saveAsAddsTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("bare name") << "carb" << "carb.mvz";
    QTest::newRow("with .mvz") << "carb.mvz" << "carb.mvz";
    QTest::newRow("another extension kept") << "carb.dat" << "carb.dat";
}

// The Open dialog lists only "*.mvz": a bare name gets the extension, a typed one stays.
void TestMolvaneWindow::saveAsAddsTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // A directory of its own, so the listing below sees only the file this row writes.
    QTemporaryDir out;
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("NaCl"));
    window->fileAnswer = out.filePath(typed);
    QVERIFY(window->fileSave());
    QCOMPARE(window->currentFile, out.filePath(written));
    // Exactly one file with the expected name: a bare name gains ".mvz", and a name with any
    // extension is kept as typed.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList(written));
    QCOMPARE(window->windowTitle(), QStringLiteral("Molvane 2 - ") + out.filePath(written));
}

void TestMolvaneWindow::modifiedState_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("modified");
    QTest::newRow("click adding a record") << "record" << true;
    QTest::newRow("click selecting only") << "select" << false;
    QTest::newRow("click on nothing") << "miss" << false;
    QTest::newRow("right click") << "right" << false;
    QTest::newRow("key on the drawing") << "key" << false;
    QTest::newRow("wheel") << "wheel" << false;
    QTest::newRow("Structure Options accepted with a change") << "options OK" << true;
    QTest::newRow("Structure Options cancelled") << "options Cancel" << false;
    QTest::newRow("font bar Bold") << "bold" << true;
    QTest::newRow("font bar size") << "size" << true;
}

// Only what changes the drawing marks the document; looking at it and selecting do not.
void TestMolvaneWindow::modifiedState()
{
    QFETCH(QString, step);
    QFETCH(bool, modified);
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("CH3OH"));
    // Saved first so each row starts from an unmodified document.
    QVERIFY(window->saveFile(folder.filePath(QStringLiteral("state.mvz"))));
    QVERIFY(!window->document()->isModified());
    MolvaneCollection *document = window->document();
    // A reference to the live edit data, so the checks read it after each step.
    const RyChemicalStructureData &data = window->current()->structureLine.editData;

    if (step == QLatin1String("record")) {
        click(*window, atomOnScreen(*window, true));
        QCOMPARE(data.clickCount, 1);
    } else if (step == QLatin1String("select")) {
        // A click on a one-bond atom selects compound 0 without adding a record.
        click(*window, atomOnScreen(*window, false));
        QCOMPARE(data.selectedCompound, 0);
        QCOMPARE(data.clickCount, 0);
    } else if (step == QLatin1String("miss")) {
        // Near the corner, where the drawing is expected to hold no atom.
        click(*window, QPoint(2, 2));
        QCOMPARE(data.clickCount, 0);
    } else if (step == QLatin1String("right")) {
        QTest::mouseClick(document, Qt::RightButton, Qt::NoModifier,
                          atomOnScreen(*window, true));
        QCOMPARE(data.clickCount, 0);
    } else if (step == QLatin1String("key")) {
        QTest::keyClick(document, Qt::Key_A);
    } else if (step == QLatin1String("wheel")) {
        // One wheel notch of 120 units, vertical, sent straight to the collection.
        QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), 120,
                          Qt::Vertical, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(document, &wheel);
    } else if (step.startsWith(QLatin1String("options"))) {
        const bool accept = step.endsWith(QLatin1String("OK"));
        ModalAnswer answer([accept](QWidget *w) {
            auto *dialog = qobject_cast<mvoptionentrydlg *>(w);
            QVERIFY(dialog);
            // The bond length slider is found by its object name.
            QSlider *length = dialog->findChild<QSlider *>(QStringLiteral("StructuralBondLen"));
            QVERIFY(length);
            // Moved to the opposite end, so the value is sure to change: at the minimum it goes to
            // the maximum, anywhere else to the minimum.
            length->setValue(length->value() == length->minimum() ? length->maximum()
                                                                  : length->minimum());
            accept ? dialog->accept() : dialog->reject();
        });
        QTest::mouseClick(document->entryButtonBar.ui.options, Qt::LeftButton);
        QCOMPARE(answer.count(), 1);
    } else if (step == QLatin1String("bold")) {
        document->entryButtonBar.ui.Bold->click();
    } else if (step == QLatin1String("size")) {
        document->entryButtonBar.ui.FontSize->setEditText(QStringLiteral("31"));
    }
    // Painted before the check, so a change made while painting would also show.
    document->grab();
    QCOMPARE(document->isModified(), modified);
}

// "General" then "Reset", opened on General, and nothing to set as default.
void TestMolvaneWindow::preferencesPages()
{
    auto window = startMolvaneWindow();
    QStringList pages;
    QString shown;
    // Starts as true so that the check below fails unless the dialog was actually seen and the
    // button found hidden.
    bool defaultButton = true;
    ModalAnswer answer([&](QWidget *dialog) {
        auto *tree = dialog->findChild<QListWidget *>(QStringLiteral("tree"));
        QVERIFY(tree);
        for (int i = 0; i < tree->count(); ++i)
            pages.append(tree->item(i)->text());
        if (tree->currentItem())
            shown = tree->currentItem()->text();
        // The zoom control is visible, which shows the General page is the one displayed.
        QVERIFY(dialog->findChild<QComboBox *>(QStringLiteral("viewZoom"))->isVisible());
        defaultButton = dialog->findChild<QPushButton *>(QStringLiteral("setAsDefault"))->isVisible();
        dialog->close();
    });
    window->toolsPreferences();
    QCOMPARE(answer.count(), 1);
    QCOMPARE(pages, QStringList({QStringLiteral("General"), QStringLiteral("Reset")}));
    QCOMPARE(shown, QStringLiteral("General"));
    QVERIFY(!defaultButton);
}

// Cancel leaves the document's settings as they were, whatever the General page showed.
void TestMolvaneWindow::preferencesCancelAppliesNothing()
{
    auto window = startMolvaneWindow();
    RyGraphicCollection *document = window->document();
    // The three settings are kept before the dialog changes its controls.
    const double zoom = document->zoom();
    const int copyResolution = document->copyResolution;
    const bool transparent = document->transparentPNG;
    ModalAnswer answer([](QWidget *w) {
        auto *dialog = qobject_cast<QDialog *>(w);
        QVERIFY(dialog);
        // Each control is changed to a different value before Cancel.
        dialog->findChild<QComboBox *>(QStringLiteral("viewZoom"))->setCurrentIndex(3);
        dialog->findChild<QComboBox *>(QStringLiteral("copyResolution"))->setCurrentIndex(0);
        dialog->findChild<QAbstractButton *>(QStringLiteral("transparentPNG"))->click();
        dialog->reject();
    });
    window->toolsPreferences();
    QCOMPARE(answer.count(), 1);
    // After Cancel the document still has the values it had before the dialog opened.
    QCOMPARE(document->zoom(), zoom);
    QCOMPARE(document->copyResolution, copyResolution);
    QCOMPARE(document->transparentPNG, transparent);
}

// OK on a new view zoom paints the drawing at once: a click that comes before any other event
// hits the atom where the screen now shows it.
void TestMolvaneWindow::viewZoomAppliesAtOnce()
{
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("CH4"));
    MolvaneCollection *document = window->document();

    // Where the carbon shows at 150 %: the same drawing in a collection of the same size.
    MolvaneCollection reference;
    reference.resize(document->size());
    reference.setZoom(1.5);
    auto *drawing = new MolvaneWidget(1, &reference);
    reference.addGraphic(drawing);
    drawing->setText(QStringLiteral("CH4"));
    // Painting lays the drawing out so its label rectangles exist.
    reference.grab();
    // The label centre is in unzoomed units and is scaled by 1.5: a centre of (40, 30) becomes
    // (60, 45).
    const QPointF carbon =
        QPointF(drawing->structureLine.compounds.constFirst()->root->labelRect.center()) * 1.5;
    reference.deleteAllGraphics();

    ModalAnswer answer([](QWidget *w) {
        auto *dialog = qobject_cast<QDialog *>(w);
        QVERIFY(dialog);
        auto *zoom = dialog->findChild<QComboBox *>(QStringLiteral("viewZoom"));
        // The entry is looked up by its text, so the check does not depend on where 150% sits in
        // the list.
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("150%")));
        dialog->accept();
    });
    window->toolsPreferences();
    QCOMPARE(answer.count(), 1);
    QCOMPARE(document->zoom(), 1.5);
    // No events are processed between the dialog and the click, so the new zoom must already be
    // applied.
    click(*window, carbon.toPoint());
    QCOMPARE(window->current()->structureLine.editData.clickCount, 1);
    // The click on the carbon at its new place records a click on atom 0.
    QCOMPARE(window->current()->structureLine.editData.selectedAtom, 0);
}

// An embedded object is saved into its document and handed back; it is never opened or new.
void TestMolvaneWindow::manageToolBarInEmbeddedObject()
{
    auto window = startMolvaneWindow();
    // The embedded bar is the same whether or not a connection target is set.
    for (RyConnectTarget target : {ConnectNone, ConnectWord}) {
        // Set again on each pass, before the bar is rebuilt.
        window->oleMode = OleEdit;
        window->connectType = target;
        window->updateConnectToolBar();
        // Save, Print, the edit actions and the two return buttons, with no New, Open or connect
        // button.
        QCOMPARE(toolBarTexts(window->productToolBar),
                 QStringList({window->fileSaveAction->text(), window->filePrintAction->text(),
                              window->editCutAction->text(), window->editCopyAction->text(),
                              window->editPasteAction->text(), QStringLiteral("Copy Graphic and Return"),
                              QStringLiteral("Return without Update"), QStringLiteral("|"),
                              window->aboutAction->text()}));
    }
}

void TestMolvaneWindow::connectIcons_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("icon");
    // Targets 5 and 10 have no icon of their own, and the empty name marks rows where the previous
    // icon must stay.
    QTest::newRow("none") << 0 << "BlueLink.png";
    QTest::newRow("Word") << 1 << "wordWin.png";
    QTest::newRow("PowerPoint") << 2 << "powerpointWin.png";
    QTest::newRow("Pages") << 3 << "pagesMac.png";
    QTest::newRow("Keynote") << 4 << "keynoteMac.png";
    QTest::newRow("other file: unchanged") << 5 << "";
    QTest::newRow("OneNote") << 6 << "oneNoteWin.png";
    QTest::newRow("LibreOffice") << 7 << "libreOffice.png";
    QTest::newRow("MathML") << 8 << "mathML.png";
    QTest::newRow("LaTeX") << 9 << "latex.png";
    QTest::newRow("above 9: unchanged") << 10 << "";
}

// The connect button shows the target; a target without an icon of its own keeps the last one.
void TestMolvaneWindow::connectIcons()
{
    QFETCH(int, target);
    QFETCH(QString, icon);
    const auto picture = [](const QIcon &shown) { return shown.pixmap(16, 16).toImage(); };
    auto window = startMolvaneWindow();
    // A known non-default icon is set first, so an unchanged icon can be told apart from the
    // default link.
    window->connectType = ConnectWord;
    window->updateConnectToolBar();
    const QImage previous = picture(window->connectToFileAction->icon());
    window->connectType = RyConnectTarget(target);
    window->updateConnectToolBar();
    const QImage expected =
        icon.isEmpty() ? previous : picture(QIcon(QStringLiteral(":/Toolbar/Resources/") + icon));
    // A null picture would make any comparison meaningless, for instance when a resource is
    // missing.
    QVERIFY(!expected.isNull());
    QCOMPARE(picture(window->connectToFileAction->icon()), expected);
}

void TestMolvaneWindow::fontBarFollowsCurrentDrawing_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("increased");
    // shown is the size expected once the step is done, increased its size after one Increase: 30
    // goes to 32 and 20 to 22, while 10 goes to 11.
    QTest::newRow("film strip selects A") << "film strip" << 30 << 32;
    QTest::newRow("B deleted, A current") << "delete" << 30 << 32;
    QTest::newRow("new drawing from the defaults") << "add" << 20 << 22;
    QTest::newRow("open makes B current") << "open" << 10 << 11;
}

// Drawing A at 30 pt, B at 10 pt: whenever the current drawing changes the font bar shows its
// size, and Increase and "Set Default Font" start from it.
void TestMolvaneWindow::fontBarFollowsCurrentDrawing()
{
    QFETCH(QString, step);
    QFETCH(int, shown);
    QFETCH(int, increased);
    // A default font of 20 pt, which a drawing made from the defaults starts with.
    QSettings().setValue(QStringLiteral("Default/Font"), QFont(QStringLiteral("DejaVu Sans"), 20));
    const QString path = folder.filePath(QStringLiteral("fonts.mvz"));
    auto window = startMolvaneWindow();
    MvEntryButtonBar &bar = window->document()->entryButtonBar;
    typeFormula(*window, QStringLiteral("H2O"));
    // The size typed into the font bar applies to the current drawing, here A.
    bar.ui.FontSize->setEditText(QStringLiteral("30"));
    MolvaneWidget *a = window->current();
    window->newGraphic();
    typeFormula(*window, QStringLiteral("CO2"));
    bar.ui.FontSize->setEditText(QStringLiteral("10"));
    MolvaneWidget *b = window->current();
    QCOMPARE(a->options.Font.pointSize(), 30);
    QCOMPARE(b->options.Font.pointSize(), 10);

    if (step == QLatin1String("film strip")) {
        // The first row chooses A, as a film-strip choice does.
        window->changeSelection(a);
    } else if (step == QLatin1String("delete")) {
        // Deleting B leaves A current.
        window->deleteGraphic(b);
    } else if (step == QLatin1String("add")) {
        // A third drawing made from the 20 pt default becomes current.
        window->newGraphic();
    } else if (step == QLatin1String("open")) {
        // Saved with B current; A is then changed to 25 and the change discarded by answering No,
        // so the reopened file brings B back as current at 10.
        QVERIFY(window->saveFile(path));
        window->changeSelection(a);
        bar.ui.FontSize->setEditText(QStringLiteral("25"));
        window->answer = QMessageBox::No;
        window->openFile(path);
        QCOMPARE(window->document()->count(), 2);
    }
    MolvaneWidget *current = window->current();
    QVERIFY(current);
    // The font bar and the current drawing agree on the size.
    QCOMPARE(bar.ui.FontSize->currentText(), QString::number(shown));
    QCOMPARE(current->options.Font.pointSize(), shown);

    // Increase starts from the size shown, and Set Default Font stores that increased size.
    bar.ui.Increase->click();
    QCOMPARE(current->options.Font.pointSize(), increased);
    bar.ui.setAsDefault->click();
    QCOMPARE(QSettings().value(QStringLiteral("Default/Font")).value<QFont>().pointSize(),
             increased);
    // Only the current drawing was changed by Increase.
    for (int i = 0; i < window->document()->count(); ++i) {
        MolvaneWidget *other = window->document()->drawingAt(i);
        if (other != current)
            QVERIFY(other->options.Font.pointSize() != increased);
    }
}

void TestMolvaneWindow::displayButtonsMarkOnlyChanges_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("modified");
    // The buttons are given as one space-separated string; the word "save" in it stands for a save
    // between two clicks.
    const auto row = [](const char *name, const char *buttons, bool modified) {
        QTest::newRow(name) << QString::fromLatin1(buttons).split(QLatin1Char(' ')) << modified;
    };
    // The first rows press buttons that leave what the file keeps as it was, or change it and save
    // before pressing again; the rest change it.
    row("showH, hydrogens already shown", "showH", false);
    row("eraser on an unedited drawing", "eraser", false);
    row("atomCharge, already the mode", "atomCharge", false);
    row("bondElectron, already the mode", "bondElectron", false);
    row("combineH twice, saved between", "combineH save combineH", false);
    row("combineH", "combineH", true);
    row("noCharge", "noCharge", true);
    row("allElectrons", "allElectrons", true);
    row("rotateClockwise", "rotateClockwise", true);
    row("reflected and back", "reflectVertical reflectVertical", true);
    row("eraser after a saved rotation", "rotateClockwise save eraser", true);
    row("showH after a saved combineH", "combineH save showH", true);
}

// A display button marks the document only when it changes what the file keeps; closing then
// asks to save exactly in those cases.
void TestMolvaneWindow::displayButtonsMarkOnlyChanges()
{
    QFETCH(QStringList, buttons);
    QFETCH(bool, modified);
    const QString path = folder.filePath(QStringLiteral("display.mvz"));
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("CH3OH"));
    QVERIFY(window->saveFile(path));
    QVERIFY(!window->document()->isModified());
    // The buttons are pressed in order; "save" saves and checks the flag is cleared before going
    // on.
    for (const QString &button : buttons) {
        if (button == QLatin1String("save")) {
            QVERIFY(window->saveFile(path));
            QVERIFY(!window->document()->isModified());
            continue;
        }
        // Found by object name; a missing button fails with its name.
        auto *pushed = window->document()->displayBar.findChild<QAbstractButton *>(button);
        QVERIFY2(pushed, qPrintable(button));
        pushed->click();
    }
    // Painting first, so a change made while painting also counts.
    window->document()->grab();
    QCOMPARE(window->document()->isModified(), modified);
    window->answer = QMessageBox::No;
    window->close();
    // One save question exactly when the document is modified, none otherwise.
    QCOMPARE(window->messages.size(), modified ? 1 : 0);
}

void TestMolvaneWindow::structureOptionsKeepWhatIsNotTouched_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("OK untouched") << "OK";
    QTest::newRow("Set As Default, then OK") << "Set As Default";
}

// A drawing whose bond length is beyond the dialog's slider, a label font set as the default:
// OK without a change keeps the drawing as it was and the document unmodified, and Set As
// Default keeps the label font of "Set Default Font" for new drawings.
void TestMolvaneWindow::structureOptionsKeepWhatIsNotTouched()
{
    QFETCH(QString, button);
    const QString path = folder.filePath(QStringLiteral("options.mvz"));
    // A stored default bond length of 200, which the new drawing starts with.
    QSettings().setValue(QStringLiteral("Default/StructuralBondLen"), 200);
    auto window = startMolvaneWindow();
    MvEntryButtonBar &bar = window->document()->entryButtonBar;
    typeFormula(*window, QStringLiteral("C6H6"));
    // Size 30 and bold, then set as the default font for new drawings.
    bar.ui.FontSize->setEditText(QStringLiteral("30"));
    bar.ui.Bold->click();
    bar.ui.setAsDefault->click();
    QCOMPARE(window->current()->options.StructuralBondLen, 200);
    // Saved so the document starts unmodified before the dialog opens.
    QVERIFY(window->saveFile(path));
    const MvOptions before = window->current()->options;

    ModalAnswer answer([&](QWidget *w) {
        auto *dialog = qobject_cast<mvoptionentrydlg *>(w);
        QVERIFY(dialog);
        // Waits until the dialog is active so the focus can be set and checked.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        dialog->ui.LineWidth->setFocus();
        QVERIFY(dialog->ui.LineWidth->hasFocus());
        // The second row also presses Set As Default before OK.
        if (button == QLatin1String("Set As Default"))
            QTest::mouseClick(dialog->ui.SetAsDefault, Qt::LeftButton);
        QTest::mouseClick(dialog->ui.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(bar.ui.options, Qt::LeftButton);
    QCOMPARE(answer.count(), 1);
    // OK without a change keeps all options equal, and the bond length of 200 is not cut to the
    // slider's range.
    QVERIFY(window->current()->options == before);
    QCOMPARE(window->current()->options.StructuralBondLen, 200);
    window->document()->grab();
    // The dialog's OK alone does not mark the document.
    QVERIFY(!window->document()->isModified());

    // A drawing made from the defaults shows whether Set As Default kept the label font of 30 pt
    // bold.
    window->newGraphic();
    QCOMPARE(window->current()->options.Font.pointSize(), 30);
    QVERIFY(window->current()->options.Font.bold());
    QCOMPARE(bar.ui.FontSize->currentText(), QStringLiteral("30"));
}

namespace {

// Filled by the handler below while the session runs; cleared at the start of each row.
QStringList quietMessages;

// Replaces the default handler during a session, so messages are collected instead of printed.
void collectMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    // The offscreen platform's own note; a screen's platform has no such limit.
    if (text != QLatin1String("This plugin does not support propagateSizeHints()"))
        quietMessages.append(text);
}

} // namespace

void TestMolvaneWindow::quietSession_data()
{
    // rules holds logging filter rules; expected holds the starts of lines that must be seen.
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QStringList>("expected");
    // By default no rule enables diagnostics and nothing may be written at all.
    QTest::newRow("by default") << QString() << QStringList();
    QTest::newRow("diagnostics enabled")
        << "molvane.structure.debug=true\ntamrin.framework.debug=true"
        << QStringList({QStringLiteral("MolvaneWidget::paint"),
                        QStringLiteral("RyMainWindow::changeSelection"),
                        QStringLiteral("getQImage Factor")});
}

// Typing, switching drawings, saving and closing write nothing to the terminal: diagnostic lines
// only when their logging rules enable them, and no warning about tool bars the saved window
// state cannot name.
void TestMolvaneWindow::quietSession()
{
    QFETCH(QString, rules);
    QFETCH(QStringList, expected);
    const QString path = folder.filePath(QStringLiteral("quiet.mvz"));
    quietMessages.clear();
    // Enables the categories named by the row; the empty rule string is set again after the
    // session.
    QLoggingCategory::setFilterRules(rules);
    // The previous handler is kept so it can be put back after the window is gone.
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    {
        auto window = startMolvaneWindow();
        typeFormula(*window, QStringLiteral("CH3COOH"));
        window->newGraphic();
        typeFormula(*window, QStringLiteral("2H2 + O2 => 2H2O"));
        window->changeSelection(window->document()->drawingAt(0));
        window->document()->grab();
        // A click that adds a record, so click handling runs during the session too.
        click(*window, atomOnScreen(*window, true));
        window->changeSelection(window->document()->drawingAt(1));
        window->fileAnswer = path;
        QVERIFY(window->fileSave());
        window->editCopy();
        window->close();
        QVERIFY(window->messages.isEmpty());
    }
    // Handler and rules are restored before the checks, so their results are printed as usual.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // With no expected lines, any collected message fails and is printed.
    if (expected.isEmpty())
        QVERIFY2(quietMessages.isEmpty(), qPrintable(quietMessages.join(QLatin1Char('\n'))));
    // Each expected line must begin at least one collected message; other messages are allowed.
    for (const QString &line : expected) {
        QVERIFY2(std::any_of(quietMessages.cbegin(), quietMessages.cend(),
                             [&](const QString &m) { return m.startsWith(line); }),
                 qPrintable(line));
    }
    // Enabled or not, the window state names every tool bar.
    for (const QString &message : qAsConst(quietMessages))
        QVERIFY2(!message.contains(QLatin1String("objectName")), qPrintable(message));
}

// At the window's first size a reaction line wider than the drawing area is drawn smaller, so
// both its ends show; the window grown to hold it shows it at its size again.
void TestMolvaneWindow::wideLineShowsWhole()
{
    auto window = startMolvaneWindow();
    // Two reactions on one line, so the line is wider than the window's first drawing area.
    const QString text = QStringLiteral("C6H12O6 + 6O2 => 6CO2 + 6H2O + CH4 + 2O2 => CO2 + 2H2O");
    const QImage screen = typeFormula(*window, text);
    const MolvaneWidget *drawing = window->current();
    // The line's own width, before any shrinking, is compared with the picture's width.
    const int lineWidth = drawing->structureLine.extentRect.width();
    QVERIFY2(lineWidth > screen.width(), qPrintable(QString::number(lineWidth)));

    // The drawing's columns, inside the frame the background's edge leaves.
    const auto inkColumns = [](const QImage &image) {
        // The background is read at (5, 5), inside the one-pixel frame the scan skips.
        const QRgb background = image.pixel(5, 5);
        int left = image.width();
        // left starts at the image width and right at -1, so an image with no ink gives (width,
        // -1).
        int right = -1;
        for (int y = 1; y < image.height() - 1; ++y) {
            for (int x = 1; x < image.width() - 1; ++x) {
                if (image.pixel(x, y) != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return qMakePair(left, right);
    };
    const auto shown = inkColumns(screen);
    // The ink must leave at least 3 columns on the left and 4 on the right: in a 600-pixel picture
    // from column 3 to column 596.
    QVERIFY2(shown.first >= 3 && shown.second <= screen.width() - 4,
             qPrintable(QStringLiteral("%1..%2 of %3").arg(shown.first).arg(shown.second)
                            .arg(screen.width())));
    // More than half the width is used, so the line was shrunk to fit and not cut off.
    QVERIFY(shown.second - shown.first > screen.width() / 2);

    // The window is made 200 pixels wider than the line.
    window->resize(lineWidth + 200, window->height());
    // Waits until the layout has given the collection the new width.
    QTRY_VERIFY(window->document()->width() > lineWidth + 40);
    const QImage wide = window->document()->grab().toImage();
    const auto full = inkColumns(wide);
    // Now the ink spans more than 90 % of the line's own width: for a line of 1000 pixels, more
    // than 900.
    QVERIFY(full.second - full.first > 0.9 * lineWidth);
}

// A pasted run of combining marks is laid out unshaped in the entry line (shaping it costs time
// quadratic in its length at every key) and still drawn; the entry keeps the text as pasted.
void TestMolvaneWindow::longMarkRunUnshaped()
{
    auto window = startMolvaneWindow();
    const QLineEdit *entry = window->molvaneCollection()->entryTextBar.ui.lineEdit;
    // Shaping counts as on while the entry's font style strategy lacks PreferNoShaping.
    const auto shaped = [entry] { return !(entry->font().styleStrategy() & QFont::PreferNoShaping); };
    // One letter followed by 3000 copies of a combining acute accent.
    const QString text = QLatin1Char('C') + QString(3000, QChar(0x0301));
    window->entry()->clear();
    window->entry()->insert(text); // pasted: key clicks take only plain letters
    QVERIFY(!shaped());
    QCOMPARE(entry->text(), text);
    // The drawing receives the whole text, marks included.
    QCOMPARE(window->current()->text(), text);

    // Plain typed text turns shaping back on.
    typeFormula(*window, QStringLiteral("CH4"));
    QVERIFY(shaped());
}

void TestMolvaneWindow::filmStripChoosesTheDrawing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("right click") << "right click";
    QTest::newRow("left arrow") << "left arrow";
}

// With two drawings the first is chosen in the strip: it is current, the entry line holds its
// formula with no undo back to the other one, typing edits it and only it, and the strip's
// highlight is on it.
void TestMolvaneWindow::filmStripChoosesTheDrawing()
{
    QFETCH(QString, how);
    auto window = startMolvaneWindow();
    // A window large enough for the strip to show its thumbnails.
    window->resize(900, 600);
    typeFormula(*window, QStringLiteral("H2O"));
    MolvaneWidget *first = window->current();
    window->newGraphic();
    typeFormula(*window, QStringLiteral("CH4"));
    MolvaneWidget *second = window->current();
    // Lets pending layout and paint events run, so the strip has its size before being clicked.
    settle();

    RyGraphicThumbnails *thumbs = thumbnailsOf(*window);
    QVERIFY(thumbs);
    // The middle of the first thumbnail cell.
    const QPoint firstCell(thumbs->thumbWidth() / 2, thumbs->thumbHeight() / 2);
    if (how == QLatin1String("click"))
        QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, firstCell);
    else if (how == QLatin1String("right click"))
        QTest::mouseClick(thumbs, Qt::RightButton, Qt::NoModifier, firstCell);
    else
        QTest::mousePress(window->findChild<RyFilmStrip *>()->leftButton(), Qt::LeftButton);

    QCOMPARE(window->current(), first);
    QCOMPARE(thumbs->currentIndex(), 0);
    QCOMPARE(window->document()->currentIndex(), 0);
    QCOMPARE(window->entry()->text(), QStringLiteral("H2O"));
    // The entry line was loaded afresh, so undo cannot bring back the other drawing's formula.
    QVERIFY(!window->entry()->isUndoAvailable());
    // Typing at the end of the entry changes the first drawing only.
    QTest::keyClick(window->entry(), Qt::Key_End);
    QTest::keyClicks(window->entry(), QStringLiteral("2"));
    QCOMPARE(first->text(), QStringLiteral("H2O2"));
    QCOMPARE(second->text(), QStringLiteral("CH4"));
}

void TestMolvaneWindow::newDrawingEmptiesTheEntry_data()
{
    // copy chooses between a new empty drawing and a copy of the current one.
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("shown"); // in the entry line after the command
    QTest::addColumn<QString>("typed"); // the new drawing after typing "Cl"
    QTest::newRow("Add Graphic to File: empty") << false << "" << "Cl";
    QTest::newRow("Add Copy: the copied formula") << true << "CH3" << "CH3Cl";
}

// A new drawing's entry line holds what the drawing holds, so typing does not carry the previous
// formula into it; the previous drawing stays as it was.
void TestMolvaneWindow::newDrawingEmptiesTheEntry()
{
    QFETCH(bool, copy);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    auto window = startMolvaneWindow();
    // Typed without typeFormula, so the entry holds "CH3" when the new drawing is made.
    QTest::keyClicks(window->entry(), QStringLiteral("CH3"));
    MolvaneWidget *first = window->current();
    if (copy)
        window->newCopyGraphic();
    else
        window->newGraphic();
    // The new drawing's entry shows its own text: empty for a new drawing, the copied formula for
    // a copy.
    QCOMPARE(window->entry()->text(), shown);
    QVERIFY(!window->entry()->isUndoAvailable());
    // The strip marks the new drawing, the second one.
    QCOMPARE(thumbnailsOf(*window)->currentIndex(), 1);
    QTest::keyClick(window->entry(), Qt::Key_End);
    QTest::keyClicks(window->entry(), QStringLiteral("Cl"));
    // Typing "Cl" at the end adds to the new drawing's own text only.
    QCOMPARE(window->current()->text(), typed);
    QCOMPARE(first->text(), QStringLiteral("CH3"));
}

// A reopened five-drawing document whose last drawing is current: the strip starts at the first
// thumbnail, the highlight is on the last, and every thumbnail shows its drawing.
void TestMolvaneWindow::reopenedStripShowsTheEarlierThumbnails()
{
    const QString path = folder.filePath(QStringLiteral("five.mvz"));
    // Five formulas, each in a drawing of its own, the last one current when saved.
    const QStringList formulas = {"H2O", "CH4", "NH3", "CO2", "HCl"};
    {
        auto window = startMolvaneWindow();
        typeFormula(*window, formulas.first());
        for (int i = 1; i < formulas.size(); ++i) {
            window->newGraphic();
            typeFormula(*window, formulas.at(i));
        }
        QVERIFY(window->saveFile(path));
    }
    auto window = startMolvaneWindow();
    window->resize(900, 600);
    // The window settles at its new size before the file is opened and again afterwards.
    settle();
    window->openFile(path);
    settle();
    QCOMPARE(window->document()->count(), 5);
    QCOMPARE(window->document()->currentIndex(), 4);
    RyGraphicThumbnails *thumbs = thumbnailsOf(*window);
    QCOMPARE(thumbs->currentIndex(), 4);
    QCOMPARE(window->entry()->text(), QStringLiteral("HCl"));
    const int w = thumbs->thumbWidth();
    // All five thumbnails fit, so there is no reason for the strip to scroll.
    QVERIFY2(thumbs->width() >= 5 * w, "the strip has room for all five");
    // The strip starts at the first thumbnail even though the highlight is on the last one.
    QCOMPARE(thumbs->scrollOffset(), 0.0);

    const QImage strip = thumbs->grab().toImage();
    for (int i = 0; i < 5; ++i) {
        // Cell i starts at i times the thumbnail width and skips the top 20 pixels; with a width
        // of 112, cell 2 covers columns 224 to 335.
        const QRect cell(i * w, 20, w, thumbs->thumbHeight() - 20);
        // More than 20 dark pixels in each cell means each thumbnail shows its drawing.
        QVERIFY2(darkPixels(strip, cell) > 20, qPrintable(formulas.at(i)));
    }
}

PM_TEST_MAIN(TestMolvaneWindow)
#include "tst_molvanewindow.moc"
