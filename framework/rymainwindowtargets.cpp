// The main window's connection to an office program: connect commands, the related document,
// accept and cancel, the pick on return and the Word templates.

#include "rymainwindow.h"

#include "rybeep.h"
#include "ryexchangefiles.h"
#include "ryfilmstrip.h"
#include "rygraphicbase.h"
#include "rygraphiccollection.h"
#include "rymainwindowcommands.h"
#include "ryofficescripts.h"
#include "rypaths.h"
#include "ryproduct.h"
#include "ryreadfile.h"
#include "rysavefile.h"
#include "rywordtemplates.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSettings>

namespace {

// Passed to wordStartupFolder by copyWordTemplateFileToUserProfile, where it decides which Word
// startup folder receives the templates.
bool installsIntoFixedStartup()
{
    return productConstants().fixedStartupFolder;
}

// Appends the product's short code as an extension unless the path already has it, so a reconnect
// to the related document gives the same path. With a short code of xyz, "r.docx" gives
// "r.docx.xyz", and "r.docx.xyz" is returned unchanged.
QString relatedDocumentPath(const QString &path)
{
    const QString shortCode = productConstants().shortCode;
    if (QFileInfo(path).suffix() == shortCode)
        return path;
    return path + QLatin1Char('.') + shortCode;
}

} // namespace

// Reads the report the office-side save script left in the data file and opens the related
// document for it. Returns false when there is no report, when the reported path is not absolute,
// or when openRelatedFile fails. NoDocument and Unreadable both pass an empty path, so
// openRelatedFile tells the user to open a document.
bool RyMainWindow::openReportedDocument()
{
    const RyReportFile taken =
        takeExchangeReport(exchangeFilePath(productConstants().dataFileName));
    if (!taken.found)
        return false;
    switch (taken.report.status) {
    case RyExchangeReport::Document:
        // Only a full path names a document; anything else is not something the office side
        // saved.
        if (!QDir::isAbsolutePath(taken.report.path)) {
            askUser(QMessageBox::Information, tr("Unable to Connect"),
                    tr("Unable to connect to %1.  The file was not found.").arg(taken.report.path),
                    QMessageBox::Ok);
            return false;
        }
        return openRelatedFile(taken.report.path);
    case RyExchangeReport::NoDocument:
    case RyExchangeReport::Unreadable:
        return openRelatedFile(QString());
    }
    // Reached only for a status value outside the enum's cases.
    return false;
}

// Connects to the office file at path. The related document beside it is opened, or created and
// saved when absent, and the graphics extracted from the office file are merged into it. Returns
// true only when the connection is made; failures are shown to the user, except when the user
// keeps the open document.
bool RyMainWindow::openRelatedFile(QString path)
{
    RyCommandScope command;
    // A path read back from a report line may carry line feeds, which would make it fail as a file
    // name.
    path.remove(QLatin1Char('\n'));
    const QString received = path;
    // Recorded before the checks, and kept even when they fail; the message below reads it to tell
    // an empty report from a missing file.
    connectedPath = path;
    path = relatedDocumentPath(path);

    if (received.isEmpty() || !QFileInfo::exists(received)) {
        const QString text =
            connectedPath.isEmpty()
                ? tr("Unable to connect.  Please ensure that the application you wish to connect "
                     "to is running and the desired file is open.")
                : tr("Unable to connect to %1.  The file was not found.").arg(received);
        askUser(QMessageBox::Information, tr("Unable to Connect"), text, QMessageBox::Ok);
        return false;
    }
    // Only a file has a related document: beside a folder, a pipe or a device none is made.
    if (!QFileInfo(received).isFile()) {
        reportUnreadable(received, notRegularReason());
        return false;
    }

    // The open document gives way to the related one; the user may keep it instead.
    fileClose();
    if (documentStillOpen(collection))
        return false;
    // Clearing the name means currentFile equals path afterwards only if openFile below succeeded.
    setCurrentFile(QString());

    QString document = received;
    if (QFileInfo::exists(path)) {
        openFile(path);
        // A related document that cannot be read has been reported; it stays as it is, and so
        // do the extracted graphics beside it, so that nothing is merged into a stand-in and
        // written over it.
        if (currentFile != path)
            return false;
        // Takes effect only during a connect command; see takeConnection.
        takeConnection(received);
        mergeOLEConvertFiles(document);
        selectCurrentInFilmStrip();
        connectStandardSignals();
    } else {
        // No related document yet: start empty, merge the extracted graphics, and fall back to
        // fileNew when nothing was merged. Then name the document path and save it, so it exists
        // for the next connection.
        fileNewEmpty();
        takeConnection(received);
        if (!mergeOLEConvertFiles(document))
            fileNew();
        setCurrentFile(path);
        // takeConnection ran before setCurrentFile gave the document a name, so saving on change
        // is switched on here instead.
        if (connectingTarget != ConnectNone)
            saveOnChange = true;
        fileSave();
        selectCurrentInFilmStrip();
    }
    return true;
}

// Does nothing outside a connect command, when connectingTarget is ConnectNone. Otherwise the
// target in progress becomes the connection type and path is recorded. Saving on change is turned
// on only when the document already has a file name.
void RyMainWindow::takeConnection(const QString &path)
{
    if (connectingTarget == ConnectNone)
        return;
    connectType = connectingTarget;
    connectedPath = path;
    if (!currentFile.isEmpty())
        saveOnChange = true;
}

namespace {

// The four targets whose documents a save script reports.
void connectToOfficeDocument(RyMainWindow &window, RyConnectTarget &connectType,
                             RyConnectTarget &connectingTarget, RyConnectTarget target,
                             RyScriptResult (*saveScript)(), QMenu *connectMenu,
                             QAction *targetAction, bool activate)
{
    RyCommandScope command;
    // When maybeSave returns false, nothing is connected.
    if (!window.maybeSave())
        return;
    // connectingTarget holds target only until this function returns; takeConnection reads it
    // inside openRelatedFile, and the rollback restores the earlier value on every path out.
    const QScopedValueRollback<RyConnectTarget> connecting(connectingTarget, target);
    // Without a script host the office side cannot answer: as if it reported no document.
    const bool opened = saveScript() == RyScriptResult::HostAbsent
                            ? window.openRelatedFile(QString())
                            : window.openReportedDocument();
    if (opened)
        connectType = target;
    // This runs even when the connection failed, so the menu default still becomes this target.
    // _saveDefaultConnect stores connectType, which changes only on success.
    if (connectMenu && targetAction)
        connectMenu->setDefaultAction(targetAction);
    window._saveDefaultConnect();
    window.updateConnectToolBar();
    window.showFilmStrip();
    window.raise();
    if (activate)
        QApplication::setActiveWindow(&window);
}

} // namespace

void RyMainWindow::connectToWord()
{
    connectToOfficeDocument(*this, connectType, connectingTarget, ConnectWord, saveWordDocument,
                            connectMenu, connectToWordAction, false);
}

void RyMainWindow::connectToPowerpoint()
{
    // The only one of the four script-driven targets that also makes the window active.
    connectToOfficeDocument(*this, connectType, connectingTarget, ConnectPowerPoint,
                            savePowerPointDocument, connectMenu, connectToPowerpointAction, true);
}

void RyMainWindow::connectToPages()
{
    connectToOfficeDocument(*this, connectType, connectingTarget, ConnectPages, savePagesDocument,
                            connectMenu, connectToPagesAction, false);
}

void RyMainWindow::connectToKeynote()
{
    connectToOfficeDocument(*this, connectType, connectingTarget, ConnectKeynote,
                            saveKeynoteDocument, connectMenu, connectToKeynoteAction, false);
}

// No script is run and no document is opened: only the connection type and its display change.
// greenTick then hands pictures over only through the clipboard, opaque, from greenTickCopy.
void RyMainWindow::connectToOneNote()
{
    RyCommandScope command;
    if (!maybeSave())
        return;
    connectType = ConnectOneNote;
    if (connectMenu)
        connectMenu->setDefaultAction(connectToOneNoteAction);
    _saveDefaultConnect();
    updateConnectToolBar();
    showFilmStrip();
    raise();
    QApplication::setActiveWindow(this);
}

// Unlike the other targets, it changes the connection without maybeSave or a command scope.
void RyMainWindow::connectToLibreMath()
{
    connectType = ConnectLibreOffice;
    if (connectMenu)
        connectMenu->setDefaultAction(connectToLibreMathAction);
    _saveDefaultConnect();
    updateConnectToolBar();
    showFilmStrip();
    raise();
}

void RyMainWindow::connectToMathML()
{
}

void RyMainWindow::connectToLatex()
{
}

// Re-runs whichever connect action is the menu's default; with no menu or no default, only
// maybeSave runs.
void RyMainWindow::connectToFile()
{
    RyCommandScope command;
    if (!maybeSave())
        return;
    if (QAction *target = connectMenu ? connectMenu->defaultAction() : nullptr)
        target->activate(QAction::Trigger);
}

void RyMainWindow::connectToOther()
{
    RyCommandScope command;
    if (!maybeSave())
        return;
    const QString name =
        askFileName(OpenFileDialog, tr("Connect To File"), QString(), tr("Files (*.*)"));
    // connectingTarget is ConnectOtherFile only while openRelatedFile runs. The type, toolbar and
    // film strip change only on success, and the saved default never changes here.
    const QScopedValueRollback<RyConnectTarget> connecting(connectingTarget, ConnectOtherFile);
    if (openRelatedFile(name)) {
        connectType = ConnectOtherFile;
        updateConnectToolBar();
        showFilmStrip();
    }
    raise();
}

// Leaves connectedPath and the saved default as they are; openConnectedFolder beeps from now on
// because the type is ConnectNone.
void RyMainWindow::connectBreak()
{
    connectType = ConnectNone;
    updateConnectToolBar();
    hideFilmStrip();
    raise();
}

// Stores the connection type in defaultConnect and in QSettings, syncing at once. The
// connect-to-file action then takes the text of its menu's default action, so the button names the
// target it repeats.
void RyMainWindow::_saveDefaultConnect()
{
    defaultConnect = connectType;
    QSettings settings;
    settings.setValue(QStringLiteral("defaultConnect"), defaultConnect);
    settings.sync();
    if (connectToFileAction && connectToFileAction->menu()
        && connectToFileAction->menu()->defaultAction())
        connectToFileAction->setText(connectToFileAction->menu()->defaultAction()->text());
}

// ConnectOtherFile has no icon and gets an empty string, as does any value outside the enum.
QString connectTargetIcon(RyConnectTarget target)
{
    switch (target) {
    case ConnectNone:
        return QStringLiteral(":/Toolbar/Resources/BlueLink.png");
    case ConnectWord:
        return QStringLiteral(":/Toolbar/Resources/wordWin.png");
    case ConnectPowerPoint:
        return QStringLiteral(":/Toolbar/Resources/powerpointWin.png");
    case ConnectPages:
        return QStringLiteral(":/Toolbar/Resources/pagesMac.png");
    case ConnectKeynote:
        return QStringLiteral(":/Toolbar/Resources/keynoteMac.png");
    case ConnectOtherFile:
        return QString();
    case ConnectOneNote:
        return QStringLiteral(":/Toolbar/Resources/oneNoteWin.png");
    case ConnectLibreOffice:
        return QStringLiteral(":/Toolbar/Resources/libreOffice.png");
    case ConnectMathML:
        return QStringLiteral(":/Toolbar/Resources/mathML.png");
    case ConnectLaTeX:
        return QStringLiteral(":/Toolbar/Resources/latex.png");
    }
    return QString();
}

void RyMainWindow::openConnectedFolder()
{
    if (connectType == ConnectNone) {
        beep();
        return;
    }
    showInExplorer(connectedPath);
}

// Accept. In OLE mode it saves if needed, writes the picture and a true status, and ends the
// process. Otherwise it hands the current graphic to the connected program and lowers the window.
void RyMainWindow::greenTick()
{
    if (oleMode != OleNone) {
        // Hand the object back only when everything it needs was written; otherwise the user
        // can try again or cancel.
        if (saveOnChange && !fileSave())
            return;
        // The bitmap goes to the exchange folder under the OLE file name with .bmp appended.
        const QString picture = exchangeFilePath(oleFileName + QStringLiteral(".bmp"));
        if (!writeOlePicture(collection, picture, cropOnCopy)) {
            askUser(QMessageBox::Warning, productConstants().productName,
                    cannotWriteFileMessage(picture, saveFailureReason(collection, picture)),
                    QMessageBox::Ok);
            return;
        }
        // Told in the window the user accepted in, before it goes.
        tellPictureReduced(collection->lastPictureMade());
        writeOleStatus(true);
        endProcess(0);
        return;
    }

    // Must come before the switch: it writes the PNG that the Word and PowerPoint scripts insert,
    // and fills the clipboard that the Pages and Keynote paste scripts use.
    greenTickCopy();
    switch (connectType) {
    case ConnectWord:
        insertPictureIntoWord();
        break;
    case ConnectPowerPoint:
        insertPictureIntoPowerPoint();
        break;
    case ConnectPages:
        pasteIntoPages();
        break;
    case ConnectKeynote:
        pasteIntoKeynote();
        break;
    case ConnectNone:
    case ConnectOtherFile:
    case ConnectOneNote:
    case ConnectLibreOffice:
    case ConnectMathML:
    case ConnectLaTeX:
        break;
    }
    lower();
}

// Cancel. In OLE mode it writes a false status and ends the process; otherwise it copies the
// graphic and lowers the window.
void RyMainWindow::redCross()
{
    if (oleMode != OleNone) {
        writeOleStatus(false);
        endProcess(0);
        return;
    }
    editCopy();
    lower();
}

// Renders the current graphic at the OLE resolution. Word and PowerPoint get rywptemp.png in the
// exchange folder, and every other type, ConnectNone included, gets the clipboard.
void RyMainWindow::greenTickCopy()
{
    if (!collection || !collection->currentGraphic())
        return;
    const bool opaque = connectType == ConnectOneNote;
    const bool throughFile = connectType == ConnectWord || connectType == ConnectPowerPoint;
    const QString picture =
        throughFile ? exchangeFilePath(QStringLiteral("rywptemp.png")) : QString();
    // A picture left from an earlier accept must never stand in for this one.
    if (!picture.isEmpty())
        QFile::remove(picture);
    RyPictureMade made;
    const std::unique_ptr<QImage> image = collection->renderCurrentGraphic(
        collection->oleResolution, opaque, cropOnCopy, false, &made);
    // The image came back even though an allocation failed, so nothing is written or copied; only
    // a warning is shown.
    if (image && made.allocationFailed) {
        askUser(QMessageBox::Warning, productConstants().productName,
                pictureNotMadeMessage(tr("Nothing was handed to the other program.")),
                QMessageBox::Ok);
    } else if (image) {
        if (!picture.isEmpty()) {
            writeFileSafely(picture, [&image](QIODevice &device, QString &) {
                return image->save(&device, "PNG");
            });
        } else if (!throughFile) {
            QApplication::clipboard()->setImage(*image, QClipboard::Clipboard);
        }
        tellPictureReduced(made);
    }
    // Runs whether or not a picture was handed out, including when there is no current graphic.
    if (saveOnChange)
        fileSave();
}

// When connected, the collection is asked to make current the graphic matching the clipboard
// image. If the current graphic changed and the new one has a stored window size, the window keeps
// its top-left corner and takes that size.
void RyMainWindow::selectGraphicFromOffice()
{
    if (connectType != ConnectNone) {
        if (connectType >= ConnectWord && connectType <= ConnectKeynote)
            copyWordSelection();
        QImage image = QApplication::clipboard()->image();
        const QRect old = geometry();
        RyGraphicBase *before = collection ? collection->currentGraphic() : nullptr;
        // A graphic picked in place of the current one keeps the window's size on the way out
        // (keepWindowGeometryIn) and brings back its own.
        if (!image.isNull() && collection)
            collection->matchClipboardImage(&image);
        officeSelectionChanged();
        if (RyGraphicBase *current = collection ? collection->currentGraphic() : nullptr) {
            const QRect stored = current->windowGeometry();
            if (current != before && !stored.isEmpty())
                setGeometry(QRect(old.topLeft(), stored.size()));
            selectCurrentInFilmStrip();
            collection->update();
            update();
        }
    }
    // The clipboard is cleared and focus return is enabled even when nothing is connected.
    emit clearClipboard();
    focusReturnEnabled = true;
}

// Asked at most once per collection: checkedWordIntegration is set whatever the answer and saved
// with the base document settings.
void RyMainWindow::offerWordIntegration()
{
    if (!collection || collection->checkedWordIntegration)
        return;
    const QMessageBox::StandardButton answer = askUser(
        QMessageBox::Question, tr("Integrate With Word?"),
        tr("Would you like to integrate your Tamrin products with Word? This will add an Tamrin "
           "tab to your Word toolbar.\n\nYou can also integrate with Word from the Help menu."),
        QMessageBox::Yes | QMessageBox::No, false);
    if (answer == QMessageBox::Yes)
        copyWordTemplateFileToUserProfile();
    collection->checkedWordIntegration = true;
    collection->saveBaseDocSettingsKeepingViewZoom();
}

void RyMainWindow::copyWordTemplateFileToUserProfile()
{
    copyWordTemplates(wordTemplateSourceFolder(),
                      wordStartupFolder(userProfileDirectory(), installsIntoFixedStartup()));
}
