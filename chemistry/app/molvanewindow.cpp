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

MolvaneWindow::MolvaneWindow(QWidget *parent, Qt::WindowFlags flags)
    : RyMainWindow(parent, flags, false)
{
    initFrameworkResources();
    setUpWindowForm(QStringLiteral("MolvaneWindow"), tr("Molvane 2"));
}

MolvaneWindow::~MolvaneWindow()
{
    barToolBars.savePlaces(this);
    // The tool bars and the central area hold the collection and its own bars: the collection
    // (with its drawings) goes first, so that nothing deletes them a second time.
    if (collection) {
        collection->deleteAllGraphics();
        delete collection;
        collection = nullptr;
    }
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
    updateConnectToolBar();
    if (MolvaneCollection *document = molvaneCollection())
        document->entryButtonBar.focusLineEdit();
}

void MolvaneWindow::createActions()
{
    createStandardActions();
}

void MolvaneWindow::afterCreateActions()
{
}

void MolvaneWindow::createGraphics()
{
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
    productToolBar = addManageToolBar(this, tr("Manage Pelmir"), 16);
    createStandardToolBars();
    updateConnectToolBar();

    MolvaneCollection *document = molvaneCollection();
    if (!document)
        return;
    // Named as their location keys, so that the window's saved state can tell them apart.
    buttonBarToolBar = barToolBars.add(this, QStringLiteral("ButtonBar"), &document->entryButtonBar,
                                       QStringLiteral("ButtonBar Location"));
    optionsToolBar = barToolBars.add(this, QStringLiteral("Options"), &document->displayBar,
                                     QStringLiteral("Options Location"));
    textBarToolBar = barToolBars.add(this, QStringLiteral("TextBar"), &document->entryTextBar,
                                     QStringLiteral("TextBar Location"));
    barToolBars.place(this, false);
}

void MolvaneWindow::officeSelectionChanged()
{
}

void MolvaneWindow::selectGraphicFromOffice()
{
}

void MolvaneWindow::updateConnectToolBar()
{
    if (!productToolBar)
        return;
    productToolBar->clear();
    productToolBar->setFocusPolicy(Qt::NoFocus);
    if (oleMode == OleNone) {
        if (connectType == ConnectNone) {
            productToolBar->addAction(fileNewAction);
            productToolBar->addAction(fileOpenAction);
            productToolBar->addAction(fileSaveAction);
            productToolBar->addAction(filePrintAction);
        }
        if (connectType != ConnectNone || (collection && collection->count() > 1)) {
            productToolBar->addAction(newGraphicAction);
            productToolBar->addAction(newCopyGraphicAction);
        }
        productToolBar->addAction(editCutAction);
        productToolBar->addAction(editCopyAction);
        productToolBar->addAction(editPasteAction);
        productToolBar->addAction(connectToFileAction);
        if (connectType != ConnectNone) {
            productToolBar->addAction(greenTickAction);
            productToolBar->addAction(redCrossAction);
        }
        const QString icon = connectTargetIcon(connectType);
        if (!icon.isEmpty())
            connectToFileAction->setIcon(QIcon(icon));
        productToolBar->addSeparator();
        productToolBar->addAction(aboutAction);
        openConnectedFolderAction->setEnabled(connectType != ConnectNone);
        connectBreakAction->setEnabled(connectType != ConnectNone);
    } else {
        productToolBar->addAction(fileSaveAction);
        productToolBar->addAction(filePrintAction);
        productToolBar->addAction(editCutAction);
        productToolBar->addAction(editCopyAction);
        productToolBar->addAction(editPasteAction);
        productToolBar->addAction(greenTickAction);
        productToolBar->addAction(redCrossAction);
        productToolBar->addSeparator();
        productToolBar->addAction(aboutAction);
    }
    if (MolvaneCollection *document = molvaneCollection())
        document->entryButtonBar.setupForConnection(connectType);
}

void MolvaneWindow::toolsPreferences()
{
    MvPreferencesTree dialog(collection, QSettings().fileName(), nullptr);
    dialog.exec();
}

void MolvaneWindow::editGraphic()
{
}

void MolvaneWindow::editSelection(RyGraphicBase *)
{
}

void MolvaneWindow::cleanUp()
{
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
    document->updateSelected();
}

void MolvaneWindow::deleteGraphic(RyGraphicBase *graphic)
{
    RyMainWindow::deleteGraphic(graphic);
    if (MolvaneCollection *document = molvaneCollection())
        document->updateSelected();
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

void MolvaneWindow::openFile(QString name)
{
    RyMainWindow::openFile(name);
    if (collection && collection->count() == 0)
        newGraphic();
}

bool MolvaneWindow::writeDocument(QIODevice &device)
{
    MolvaneCollection *document = molvaneCollection();
    return document && writeMvzDocument(device, documentFileFields(), *document);
}

bool MolvaneWindow::saveFile(QString path)
{
    if (!molvaneCollection())
        return false;
    return writeDocumentFile(path, [this](QIODevice &device) { return writeDocument(device); });
}

bool MolvaneWindow::loadFile(QString path, RyGraphicCollection *target, QByteArray &geometry)
{
    auto *document = qobject_cast<MolvaneCollection *>(target);
    if (!document)
        return false;
    return readDocumentFile(path, geometry, [document](QFile &file, MvzFileFields &fields) {
        return readMvzDocument(file, *document, fields);
    });
}

int MolvaneWindow::mergeFromFile(QString path, QByteArray &geometry)
{
    MolvaneCollection temporary(nullptr);
    return mergeThrough(temporary, path, geometry);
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
