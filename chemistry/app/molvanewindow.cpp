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

namespace {

const char buttonBarLocationKey[] = "ButtonBar Location";
const char optionsLocationKey[] = "Options Location";
const char textBarLocationKey[] = "TextBar Location";

} // namespace

MolvaneWindow::MolvaneWindow(QWidget *parent, Qt::WindowFlags flags)
    : RyMainWindow(parent, flags, false)
{
    initFrameworkResources();
    setUpWindowForm(QStringLiteral("MolvaneWindow"), tr("Molvane 2"));
}

MolvaneWindow::~MolvaneWindow()
{
    if (buttonBarToolBar && optionsToolBar && textBarToolBar) {
        QSettings settings;
        settings.setValue(QLatin1String(buttonBarLocationKey), int(toolBarArea(buttonBarToolBar)));
        settings.setValue(QLatin1String(optionsLocationKey), int(toolBarArea(optionsToolBar)));
        settings.setValue(QLatin1String(textBarLocationKey), int(toolBarArea(textBarToolBar)));
        settings.sync();
    }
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
    productToolBar = new QToolBar(tr("Manage Pelmir"), this);
    productToolBar->setObjectName(QStringLiteral("ManagePelmir"));
    productToolBar->setIconSize(QSize(16, 16));
    productToolBar->setFloatable(false);
    productToolBar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, productToolBar);

    createStandardToolBars();
    updateConnectToolBar();

    MolvaneCollection *document = molvaneCollection();
    if (!document)
        return;
    // Named as their location keys, so that the window's saved state can tell them apart.
    buttonBarToolBar = new QToolBar(this);
    buttonBarToolBar->setObjectName(QStringLiteral("ButtonBar"));
    buttonBarToolBar->addWidget(&document->entryButtonBar);
    buttonBarToolBar->setFloatable(false);
    optionsToolBar = new QToolBar(this);
    optionsToolBar->setObjectName(QStringLiteral("Options"));
    optionsToolBar->addWidget(&document->displayBar);
    optionsToolBar->setFloatable(false);
    textBarToolBar = new QToolBar(this);
    textBarToolBar->setObjectName(QStringLiteral("TextBar"));
    textBarToolBar->addWidget(&document->entryTextBar);
    textBarToolBar->setFloatable(false);

    // An area that is not one of the four puts its bar at the top instead of losing it.
    const QSettings settings;
    const Qt::ToolBarArea buttonBarArea =
        readToolBarArea(settings, QLatin1String(buttonBarLocationKey));
    const Qt::ToolBarArea optionsArea = readToolBarArea(settings, QLatin1String(optionsLocationKey));
    const Qt::ToolBarArea textBarArea = readToolBarArea(settings, QLatin1String(textBarLocationKey));
    addToolBarBreak(buttonBarArea);
    addToolBar(buttonBarArea, buttonBarToolBar);
    addToolBarBreak(optionsArea);
    addToolBar(optionsArea, optionsToolBar);
    addToolBarBreak(textBarArea);
    addToolBar(textBarArea, textBarToolBar);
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
