/*
 * Adapts the framework's program window to structure drawings. It creates the drawing collection,
 * puts the collection's three bars into named tool bars, and fills the product tool bar according
 * to the connection and embedding mode. New, copied, deleted and loaded drawings all pass through
 * here. The collection becomes the central widget once, then points its bars at whichever drawing
 * is current. Cut and paste act on the entry line, and documents are written and read through the
 * mvz document functions.
 */
#include "molvanewindow.h"

#include "molvanecollection.h"
#include "molvanewidget.h"
#include "mvpreferencestree.h"
#include "mvzdocument.h"
#include "rybeep.h"
#include "ryfilmstrip.h"
#include "rylineedit.h"
#include "ryproduct.h"
#include "ryresources.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QToolBar>

// Explicit instantiation matching the header's extern declaration, so the template's members are
// compiled here.
template class RyProgramWindow<MolvaneCollection>;

MolvaneWindow::MolvaneWindow(QWidget *parent, Qt::WindowFlags flags)
    : RyProgramWindow(parent, flags, false)
{
    initFrameworkResources();
    setUpWindowForm(QStringLiteral("MolvaneWindow"), tr("Molvane 2"));
}

MolvaneWindow::~MolvaneWindow()
{
    closeDocument();
}

MolvaneCollection *MolvaneWindow::molvaneCollection() const
{
    return qobject_cast<MolvaneCollection *>(collection);
}

MolvaneWidget *MolvaneWindow::currentDrawing() const
{
    MolvaneCollection *document = molvaneCollection();
    return document ? document->currentDrawing() : nullptr;
}

void MolvaneWindow::initializeWindow()
{
    RyMainWindow::initializeWindow();
    // The connect tool bar is filled after the base has set the window up; focus then goes to the
    // entry line.
    updateConnectToolBar();
    if (MolvaneCollection *document = molvaneCollection())
        document->entryButtonBar.focusLineEdit();
}

void MolvaneWindow::createActions()
{
    createStandardActions();
}

void MolvaneWindow::createGraphics()
{
    // Created once; installGraphic and connectLoadedGraphics later make it the central widget.
    collection = new MolvaneCollection(this);
}

void MolvaneWindow::createMenus()
{
    createStandardMenus(false);
    extractFromWordOLEAction->setVisible(false);
    toolsMenu->addAction(connectBreakAction);
    connectMenu->addAction(connectBreakAction);
}

void MolvaneWindow::createToolBars()
{
    createManageToolBars(16);
    // Without a collection no bar tool bars are made and the three tool bar pointers stay null.
    if (MolvaneCollection *document = molvaneCollection()) {
        // Named as their location keys, so that the window's saved state can tell them apart.
        buttonBarToolBar = barToolBars.add(this, QStringLiteral("ButtonBar"),
                                           &document->entryButtonBar);
        optionsToolBar = barToolBars.add(this, QStringLiteral("Options"), &document->displayBar);
        textBarToolBar = barToolBars.add(this, QStringLiteral("TextBar"), &document->entryTextBar);
        barToolBars.place(this, false);
    }
}

void MolvaneWindow::selectGraphicFromOffice()
{
}

void MolvaneWindow::updateConnectToolBar()
{
    if (!productToolBar)
        return;
    // Rebuilt from empty each time, so repeated calls add no duplicate actions.
    productToolBar->clear();
    productToolBar->setFocusPolicy(Qt::NoFocus);
    const bool connected = connectType != ConnectNone;
    if (oleMode == OleNone) {
        // With one drawing and no connection, the bar holds New, Open, Save, Print, Cut, Copy,
        // Paste and Connect to File; a second drawing adds Add and Copy Graphic.
        if (!connected)
            productToolBar->addActions(
                {fileNewAction, fileOpenAction, fileSaveAction, filePrintAction});
        if (connected || (collection && collection->count() > 1))
            productToolBar->addActions({newGraphicAction, newCopyGraphicAction});
        productToolBar->addActions(
            {editCutAction, editCopyAction, editPasteAction, connectToFileAction});
        if (connected)
            productToolBar->addActions({greenTickAction, redCrossAction});
        endConnectToolBar();
    } else {
        // Embedded object: a fixed set whatever the connection type.
        productToolBar->addActions({fileSaveAction, filePrintAction, editCutAction,
                                    editCopyAction, editPasteAction, greenTickAction,
                                    redCrossAction});
        productToolBar->addSeparator();
        productToolBar->addAction(aboutAction);
    }
    if (MolvaneCollection *document = molvaneCollection())
        document->entryButtonBar.setupForConnection(connectType);
}

void MolvaneWindow::toolsPreferences()
{
    // Modal dialog given the collection and the default QSettings store's path.
    MvPreferencesTree dialog(collection, QSettings().fileName(), nullptr);
    dialog.exec();
}

void MolvaneWindow::editCopyAs()
{
}

void MolvaneWindow::newGraphic()
{
    if (MolvaneCollection *document = molvaneCollection())
        installGraphic(new MolvaneWidget(1, document));
}

void MolvaneWindow::newCopyGraphic()
{
    MolvaneCollection *document = molvaneCollection();
    if (!document)
        return;
    auto *drawing = new MolvaneWidget(1, document);
    // Without a current drawing the copy starts blank.
    if (MolvaneWidget *current = document->currentDrawing())
        drawing->copyContent(*current);
    installGraphic(drawing);
}

void MolvaneWindow::installGraphic(RyGraphicBase *graphic)
{
    MolvaneCollection *document = molvaneCollection();
    if (!document || !graphic)
        return;
    // setCentralWidget deletes what it replaces, so the collection is put there only once.
    if (centralWidget() != document)
        setCentralWidget(document);
    installNewGraphic(graphic);
    // The bars point at the new drawing only after it is current, and a second drawing may call
    // for Add Graphic.
    document->updateSelected();
    refreshManageBarForCount();
}

void MolvaneWindow::deleteGraphic(RyGraphicBase *graphic)
{
    RyMainWindow::deleteGraphic(graphic);
    if (MolvaneCollection *document = molvaneCollection())
        document->updateSelected();
    // Going from two drawings to one removes Add and Copy Graphic.
    refreshManageBarForCount();
}

void MolvaneWindow::refreshManageBarForCount()
{
    // A connected document or an embedded object shows the same bar whatever the count. A new,
    // closed or reopened document also passes through here, so the bar is compared with what the
    // count asks for rather than with the count before.
    if (!collection || !productToolBar || connectType != ConnectNone || oleMode != OleNone)
        return;
    // A bar holding Add Graphic with a count of 1 disagrees and is refilled; with a count of 3 it
    // is left alone.
    if (productToolBar->actions().contains(newGraphicAction) != (collection->count() > 1))
        updateConnectToolBar();
}

void MolvaneWindow::editCopy()
{
    if (MolvaneWidget *current = currentDrawing())
        current->renderForOutput = true;
    RyMainWindow::editCopy();
}

void MolvaneWindow::editCut()
{
    if (MolvaneCollection *document = molvaneCollection()) {
        // Cut and paste edit the formula text through the focused entry line, not the drawing.
        RyLineEdit *edit = document->entryTextBar.ui.lineEdit;
        edit->setFocus(Qt::ActiveWindowFocusReason);
        edit->cut();
    }
}

void MolvaneWindow::editPaste()
{
    if (MolvaneCollection *document = molvaneCollection()) {
        RyLineEdit *edit = document->entryTextBar.ui.lineEdit;
        edit->setFocus(Qt::ActiveWindowFocusReason);
        edit->paste();
    }
}

void MolvaneWindow::connectBreak()
{
    connectType = ConnectNone;
    setWindowTitle(tr("Molvane"));
    updateConnectToolBar();
    raise();
}

bool MolvaneWindow::writeDocument(QIODevice &device)
{
    MolvaneCollection *document = molvaneCollection();
    return document && writeMvzDocument(device, documentFileFields(), *document);
}

bool MolvaneWindow::loadFile(QString path, RyGraphicCollection *target, QByteArray &geometry)
{
    auto *document = qobject_cast<MolvaneCollection *>(target);
    if (!document)
        return false;
    // The lambda reads the opened file into this document with the mvz reader.
    return readDocumentFile(path, geometry, [document](QFile &file, MvzFileFields &fields) {
        return readMvzDocument(file, *document, fields);
    });
}

void MolvaneWindow::connectLoadedGraphics(QByteArray &geometry)
{
    MolvaneCollection *document = molvaneCollection();
    if (!document)
        return;
    if (centralWidget() != document)
        setCentralWidget(document);
    installLoadedGraphics(geometry);
    document->updateSelected();
}
