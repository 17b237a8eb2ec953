/*
 * Builds the equation editor's main window on the framework's program window. The constructor
 * registers the tool-bar icons and opens the hand-back settings store. The framework's create
 * hooks then make the collection, the actions, the menus and the bar tool bars, and
 * initializeWindow applies the remembered target. createActions must run before createMenus: the
 * Copy As menu is built from the five format actions made there, and connectCopyCommands, called
 * at the end of createMenus, wires actions from both hooks. Loading reads the hand-back font and,
 * for an edited embedded object, marks the store as running before the document file is read.
 */
#include "pelmirwindow.h"

#include "pelmircollection.h"
#include "pelmirwidget.h"
#include "pmzdocument.h"
#include "pmwidgetpreferencestree.h"
#include "ryfilmstrip.h"
#include "rygraphicbase.h"
#include "rymainwindowcommands.h"
#include "ryproduct.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTextEdit>
#include <QToolBar>

// The window's own tool-bar icons live in this library; Q_INIT_RESOURCE must stand outside any
// namespace.
static void registerToolBarIcons()
{
    Q_INIT_RESOURCE(pelmirtoolbar);
}

namespace {

// The action gets parent as its QObject parent and is deleted with it, so the window owns every
// action made here.
QAction *newAction(QObject *parent, const QString &text)
{
    return new QAction(text, parent);
}

} // namespace

// The single explicit instantiation of the program window for this collection; the header's extern
// template declaration stops other files that include it from instantiating it themselves.
template class RyProgramWindow<PelmirCollection>;

PelmirWindow::PelmirWindow(QWidget *parent, Qt::WindowFlags flags)
    : RyProgramWindow(parent, flags, true)
{
    // Registered in the constructor body, so the icon paths used later in createMenus resolve;
    // createMenus can only run after this point.
    registerToolBarIcons();
    degrees = true;
    setUpWindowForm(QStringLiteral("Pelmir5Class"), tr("Pelmir 5"));
    setScreenDpi(96);
    setScreenDpi(logicalDpiX());
    // An INI store in the user's scope, read and written through readHandBackFont, loadFile,
    // endEmbeddedObject and handBackObject.
    handBackSettings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                   QStringLiteral("Tamrin"),
                                                   QStringLiteral("pmzAdjust"));
}

PelmirWindow::~PelmirWindow()
{
    // Removes every connection from the application's focusChanged signal to any slot of this
    // window, so no focus change that arrives during destruction reaches it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    handBackSettings.reset();
    closeDocument();
}

PelmirCollection *PelmirWindow::pelmirCollection() const
{
    // Null when there is no collection yet or it is not a PelmirCollection; the callers in these
    // files test the result before use.
    return qobject_cast<PelmirCollection *>(collection);
}

void PelmirWindow::initializeWindow()
{
    RyMainWindow::initializeWindow();
    // With a remembered target this goes through setTarget, which rebuilds the tool bar itself.
    // The next call covers the cases where applyDefaultTarget changes nothing: an embedded object,
    // or no target.
    applyDefaultTarget();
    updateConnectToolBar();
    if (PelmirCollection *document = pelmirCollection())
        document->buttonBar.focusEntry();
}

void PelmirWindow::createGraphics()
{
    // The window is the collection's QObject parent. Everything else here reaches the collection
    // through pelmirCollection().
    collection = new PelmirCollection(this);
}

void PelmirWindow::createActions()
{
    createStandardActions();

    // createStandardActions has just made the connect actions; only their labels change here.
    connectToWordAction->setText(tr("Target Word"));
    connectToPowerpointAction->setText(tr("Target PowerPoint"));
    connectToOneNoteAction->setText(tr("Target OneNote"));
    connectToPagesAction->setText(tr("Target Pages"));
    connectToKeynoteAction->setText(tr("Target KeyNote"));
    connectToLibreMathAction->setText(tr("Target LibreOffice/OpenOffice"));
    connectToMathMLAction->setText(tr("Target MathML"));
    connectToLatexAction->setText(tr("Target LaTeX"));
    connectBreakAction->setText(tr("No Specific Target"));

    // Made without connections. createMenus builds the Copy As menu from these, and
    // connectCopyCommands wires them once that menu exists.
    copyAsLaTeXAction = newAction(this, tr("Copy As LaTeX"));
    copyAsMoodleAction = newAction(this, tr("Copy As Moodle LaTeX"));
    copyAsMathMLAction = newAction(this, tr("Copy As MathML"));
    copyAsOmmlAction = newAction(this, tr("Copy As Microsoft Office Equation"));
    copyAsLibreAction = newAction(this, tr("Copy As LibreOffice/OpenOffice Equation"));

    // interviewComplete receives the wizard's result code and ignores anything but
    // QDialog::Accepted.
    connect(&interviewWizard, &QWizard::finished, this, &PelmirWindow::interviewComplete);
}

void PelmirWindow::createMenus()
{
    createStandardMenus(true);
    extractFromWordOLEAction->setVisible(false);

    // A split button. The menu's default action decides what editCopyAs copies, and the button's
    // text copies that action's label. chooseCopyAs keeps both in step later: after copyAsMathML
    // runs, the default becomes copyAsMathMLAction and the button reads "Copy As MathML".
    copyAsAction = newAction(this, tr("Copy as Equation/MathML"));
    copyAsAction->setIcon(QIcon(QStringLiteral(":/Toolbar/Resources/ToolbarMathML.png")));
    copyAsAction->setShortcut(QKeySequence(tr("Ctrl+G")));
    copyAsMenu = new QMenu(tr("Copy As"), this);
    copyAsMenu->addAction(copyAsLaTeXAction);
    copyAsMenu->addAction(copyAsMoodleAction);
    copyAsMenu->addAction(copyAsMathMLAction);
    copyAsMenu->addAction(copyAsLibreAction);
    copyAsMenu->addAction(copyAsOmmlAction);
    copyAsMenu->setDefaultAction(copyAsLaTeXAction);
    copyAsAction->setMenu(copyAsMenu);
    copyAsAction->setText(copyAsMenu->defaultAction()->text());
    editMenu->insertAction(editCutAction, copyAsAction);

    evaluateAction = newAction(this, tr("Evaluate Selection"));
    evaluateAction->setIcon(QIcon(QStringLiteral(":/Toolbar/Resources/Calculator.png")));
    evaluateAction->setShortcut(QKeySequence(tr("Ctrl+E")));
    editMenu->insertAction(editPasteAction, evaluateAction);

    degRadAction = newAction(this, tr("Degrees/Radians"));
    degRadAction->setIcon(QIcon(QStringLiteral(":/Toolbar/Resources/degrees.png")));

    // Both menus lose the other-file target and the connected-folder command, and each gets No
    // Specific Target at its end.
    for (QMenu *menu : {toolsMenu, connectMenu}) {
        menu->removeAction(connectToOtherAction);
        menu->removeAction(openConnectedFolderAction);
        menu->addAction(connectBreakAction);
    }
    // Runs last, once all eight actions it wires exist. The unique connections in connectAction
    // keep a repeated call from firing a slot twice.
    connectCopyCommands();
}

void PelmirWindow::createToolBars()
{
    createManageToolBars(32);
    if (PelmirCollection *document = pelmirCollection()) {
        // Without a collection no bar tool bars are made, and both pointers stay null.
        buttonBarToolBar = barToolBars.add(this, QStringLiteral("ButtonBar"), &document->buttonBar);
        textBarToolBar = barToolBars.add(this, QStringLiteral("TextBar"), &document->textBar);
        // Only this window ends the row after its bars.
        barToolBars.place(this, true);
    }
}

void PelmirWindow::updateConnectToolBar()
{
    // Reached from initializeWindow and from every setTarget, possibly before the framework has
    // made this tool bar.
    if (!productToolBar)
        return;
    // Rebuilt from empty each time, so the buttons follow the current target and embedding mode.
    productToolBar->clear();
    const bool connected = connectType != ConnectNone;
    const auto addEditing = [this] {
        productToolBar->addActions({editCutAction, editCopyAction, copyAsAction, editPasteAction});
        productToolBar->addSeparator();
        productToolBar->addActions({evaluateAction, degRadAction});
        productToolBar->addSeparator();
    };
    // An embedded object always shows save, print, the editing group, accept, cancel and About.
    // Otherwise, with no target, the bar reads New, Open, Save, Print, the editing group, Connect
    // to file and the framework's ending. With a target, the file commands go and the accept tick
    // follows Connect to file.
    if (oleMode != OleNone) {
        productToolBar->addActions({fileSaveAction, filePrintAction});
        addEditing();
        productToolBar->addActions({greenTickAction, redCrossAction});
        productToolBar->addSeparator();
        productToolBar->addAction(aboutAction);
    } else {
        if (!connected)
            productToolBar->addActions(
                {fileNewAction, fileOpenAction, fileSaveAction, filePrintAction});
        addEditing();
        productToolBar->addAction(connectToFileAction);
        if (connected)
            productToolBar->addAction(greenTickAction);
        endConnectToolBar();
    }
    // The entry button bar is told the target too, after the tool bar has been rebuilt.
    if (PelmirCollection *document = pelmirCollection())
        document->buttonBar.setupForConnection(connectType);
}

void PelmirWindow::setupCentralArea()
{
    RyMainWindow::setupCentralArea();
    // The sync is set up only when the base setup produced a scroll area.
    if (scrollArea)
        connectScrollSync(pelmirCollection());
}

// "Pelmir Preferences" on the document; the equation options have a dialog of their own.
void PelmirWindow::toolsPreferences()
{
    // The dialog is given the collection and the path of the application's default QSettings
    // store, and runs modally.
    PmWidgetPreferencesTree dialog(collection, QSettings().fileName());
    dialog.exec();
}

// Choosing an equation in the film strip makes it current, as in the structure program: the
// document shows it and the bars load it (through the collection's selection signal).
void PelmirWindow::changeSelection(RyGraphicBase *graphic)
{
    RyMainWindow::changeSelection(graphic);
}

void PelmirWindow::newCopyGraphic()
{
    PelmirCollection *document = pelmirCollection();
    if (!document)
        return;
    // The new equation takes the current equation's content when there is one, and otherwise
    // starts empty. installNewGraphic then takes it into the document.
    auto *equation = new PelmirWidget(0, document);
    if (PelmirWidget *current = currentEquation())
        equation->copyContent(*current);
    installNewGraphic(equation);
}

void PelmirWindow::editCut()
{
    if (PelmirCollection *document = pelmirCollection())
        document->entryTextEdit()->cut();
}

void PelmirWindow::editPaste()
{
    if (PelmirCollection *document = pelmirCollection())
        document->entryTextEdit()->paste();
}

void PelmirWindow::newGraphic()
{
    if (PelmirCollection *document = pelmirCollection())
        installNewGraphic(new PelmirWidget(0, document));
}

void PelmirWindow::readHandBackFont()
{
    // Missing keys fall back to a default family and to size 12. A size that does not parse is
    // passed on as -1, so usableDocumentFontSize chooses the fallback. For example, Size "abc"
    // gives ok false and usableDocumentFontSize(-1). endGroup is needed so that later beginGroup
    // calls start from the store's root.
    handBackSettings->beginGroup(QStringLiteral("Font"));
    handBackFontFamily =
        handBackSettings->value(QStringLiteral("Name"), QStringLiteral("Times New Roman")).toString();
    bool ok = false;
    const double size = handBackSettings->value(QStringLiteral("Size"), QStringLiteral("12")).toDouble(&ok);
    handBackFontSize = ok ? usableDocumentFontSize(size) : usableDocumentFontSize(-1);
    handBackSettings->endGroup();
}

void PelmirWindow::fileNew()
{
    RyMainWindow::fileNew();
    // Only a new or edited embedded object takes the hand-back font as the bar's default. An
    // ordinary new document keeps its own.
    if (oleMode != OleNew && oleMode != OleEdit)
        return;
    readHandBackFont();
    if (PelmirCollection *document = pelmirCollection())
        document->applyDefaultFontToBar(handBackFontFamily, handBackFontSize);
}

void PelmirWindow::deleteGraphic(RyGraphicBase *graphic)
{
    RyMainWindow::deleteGraphic(graphic);
    if (PelmirCollection *document = pelmirCollection())
        document->syncEntryBars();
}

bool PelmirWindow::writeDocument(QIODevice &device)
{
    const PelmirCollection *document = pelmirCollection();
    // Without a collection nothing is written and false is returned.
    return document && writePmzDocument(device, documentFileFields(), *document);
}

bool PelmirWindow::loadFile(QString path, RyGraphicCollection *target, QByteArray &geometry)
{
    auto *document = qobject_cast<PelmirCollection *>(target);
    if (!document)
        return false;
    // The lambda runs inside readDocumentFile with the opened file. When editing an embedded
    // object, Control/Running becomes 1 and is synced before the document is read.
    // endEmbeddedObject and handBackObject set it back to 0.
    return readDocumentFile(path, geometry, [this, document](QFile &file, PmzFileFields &fields) {
        if (oleMode == OleEdit) {
            readHandBackFont();
            handBackSettings->beginGroup(QStringLiteral("Control"));
            handBackSettings->setValue(QStringLiteral("Running"), 1);
            handBackSettings->endGroup();
            handBackSettings->sync();
        }
        return readPmzDocument(file, *document, fields);
    });
}

void PelmirWindow::connectLoadedGraphics(QByteArray &geometry)
{
    // Loaded graphics are installed only when there is a collection to hold them.
    if (pelmirCollection())
        installLoadedGraphics(geometry);
}
