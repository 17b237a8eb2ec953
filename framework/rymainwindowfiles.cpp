// The main window's document commands: new, open, merge, close, save, export, print, copy,
// the current graphic, the question about unsaved changes and the recent-file list.

#include "rymainwindow.h"

#include "ryfilmstrip.h"
#include "rygraphicbase.h"
#include "rygraphiccollection.h"
#include "ryimageformats.h"
#include "ryimages.h"
#include "rylogging.h"
#include "rymainwindowcommands.h"
#include "ryprinting.h"
#include "ryproduct.h"
#include "ryreadfile.h"
#include "rysavefile.h"
#include "rywaitcursor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QtDebug>

#include <new>

namespace {

// A name typed without a suffix gets the chosen format's, so the file is what the user asked for.
QString withSuffix(const QString &name, const QString &format)
{
    if (!QFileInfo(name).suffix().isEmpty())
        return name;
    return name + QLatin1Char('.') + format.toLower();
}

} // namespace

// Returns true when the caller may go on to discard the document: nothing modified, No answered,
// or a save that succeeded; false on Cancel or a failed save.
bool RyMainWindow::maybeSave()
{
    // A No given earlier in the same command scope skips the question, so nested closes ask at
    // most once.
    if (collection && collection->isModified() && !RyCommandScope::changesDeclined()) {
        const QMessageBox::StandardButton answer = askUser(
            QMessageBox::Warning, productConstants().productName,
            tr("The file has been modified.\nDo you want to save your changes?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes)
            return fileSave();
        // Cancel, or the dialog closed any other way, stops the command.
        if (answer != QMessageBox::No)
            return false;
        // The No is remembered only until the outermost RyCommandScope ends.
        RyCommandScope::declineChanges();
    }
    // An embedded object or a connected document is written back even after No.
    if (saveOnChange)
        return fileSave();
    return true;
}

void RyMainWindow::fileNew()
{
    // The scope makes fileClose's question share one answer with any close nested inside it.
    RyCommandScope command;
    fileClose();
    // The close was cancelled or its save failed: the old document stays and no new graphic is
    // made.
    if (documentStillOpen(collection))
        return;
    newGraphic();
    setCurrentFile(QString());
    // Cleared for the new document; openOLEFile sets it again after calling fileNew when the
    // document is an embedded object.
    saveOnChange = false;
}

// Like fileNew, but the emptied collection gets no new graphic.
void RyMainWindow::fileNewEmpty()
{
    RyCommandScope command;
    fileClose();
    if (documentStillOpen(collection))
        return;
    setCurrentFile(QString());
    saveOnChange = false;
}

void RyMainWindow::fileClose()
{
    RyCommandScope command;
    // resetDocument runs only when maybeSave allows it; otherwise the document and saveOnChange
    // stay as they were.
    if (maybeSave())
        resetDocument(*this, collection, filmStrip, saveOnChange);
}

void RyMainWindow::fileOpen()
{
    RyCommandScope command;
    // The save question comes before the file dialog, so cancelling it never shows the dialog.
    if (!maybeSave())
        return;
    const QString name = askFileName(OpenFileDialog, openFileDialogTitle(), lastDirectory(),
                                     documentFileFilter());
    if (name.isEmpty())
        return;
    // The document is emptied here with its changes forgotten and saveOnChange cleared, so the
    // fileClose inside openFile finds nothing to ask about.
    resetDocument(*this, collection, filmStrip, saveOnChange);
    openFile(name);
    // The folder is stored even when the open then fails.
    setLastDirectory(QFileInfo(name).absolutePath());
}

void RyMainWindow::reportOutOfMemory(const QString &name)
{
    // Counted like any unreadable report, so openOLEFile can tell that the user has already been
    // told.
    ++unreadableReports;
    askUser(QMessageBox::Warning, productConstants().productName,
            tr("Cannot read file %1:\n%2.").arg(name, tr("There is not enough memory")),
            QMessageBox::Ok);
}

bool RyMainWindow::loadFileGuarded(const QString &name, QByteArray &state)
{
    // The readers bound what they allocate; should memory still run out, the document is
    // refused like any unreadable one.
    try {
        return loadFile(name, collection, state);
    } catch (const std::bad_alloc &) {
        reportOutOfMemory(name);
        return false;
    }
}

void RyMainWindow::openFile(QString name)
{
    RyCommandScope command;
    suspendFocusIn();
    fileClose();
    // fileClose's scope nests inside this one, so a No given earlier in the command is not asked
    // again.
    if (documentStillOpen(collection))
        return;

    bool ok = false;
    {
        const RyWaitCursor wait;
        QByteArray state;
        // With no collection nothing is loaded and ok stays false.
        ok = collection && loadFileGuarded(name, state);
        if (ok) {
            setCurrentFile(name);
            connectLoadedGraphics(state);
        }
    }
    // After a failed load the window names no file, which openOLEFile checks by comparing
    // currentFile with the path it opened.
    if (!ok)
        setCurrentFile(QString());
}

// Unlike fileOpen there is no save question: the merged graphics join the open document.
void RyMainWindow::fileMerge()
{
    const QString name = askFileName(OpenFileDialog, openFileDialogTitle(), lastDirectory(),
                                     documentFileFilter());
    if (name.isEmpty())
        return;
    mergeFile(name, true);
    setLastDirectory(QFileInfo(name).absolutePath());
}

void RyMainWindow::mergeFile(QString name, bool report)
{
    suspendFocusIn();
    int merged = 0;
    {
        const RyWaitCursor wait;
        QByteArray state;
        try {
            // A bad_alloc while merging counts as nothing merged and is told to the user.
            merged = collection ? mergeFromFile(name, state) : 0;
        } catch (const std::bad_alloc &) {
            merged = 0;
            reportOutOfMemory(name);
        }
        if (merged > 0) {
            connectLoadedGraphics(state);
            // What the user merged is new to the document.
            if (report && collection)
                collection->setModified(true);
        }
        // A document left with no graphics, empty before and given nothing by the merge, gets a
        // fresh graphic that is saved at once.
        if (collection && collection->count() == 0) {
            newGraphic();
            fileSave();
            selectCurrentInFilmStrip();
        }
        if (collection)
            collection->update();
    }
    // The count is told even when it is zero.
    if (report)
        askUser(QMessageBox::Information, tr("Merge File"),
                tr("%1 graphics merged from %2").arg(QString::number(merged), name), QMessageBox::Ok, false);
}

int RyMainWindow::mergeThrough(RyGraphicCollection &temporary, const QString &path,
                               QByteArray &geometry)
{
    // The file is read into the caller's temporary collection first; a failed read, or no
    // collection of our own, merges nothing.
    if (!collection || !loadFile(path, &temporary, geometry))
        return 0;
    const QVector<RyGraphicBase *> merged = temporary.graphics();
    // The list is taken before releaseGraphics, and that list is what adoptMergedGraphics
    // receives; its return is the merged count.
    temporary.releaseGraphics();
    return adoptMergedGraphics(merged);
}

bool RyMainWindow::readDocumentFile(const QString &path, QByteArray &geometry,
                                    const DocumentReader &read)
{
    QFile file(path);
    QString reason;
    if (!openRegularFile(file, &reason)) {
        reportUnreadable(path, reason);
        return false;
    }
    // Older files carry no connection or geometry: those stay as they are.
    RyDocumentFileFields fields;
    // The fields start from the window's current connection and the caller's geometry, so anything
    // the reader leaves alone keeps its value.
    fields.connectType = quint8(connectType);
    fields.connectedPath = connectedPath;
    fields.geometry = geometry;
    const QString product = productConstants().productName;
    switch (read(file, fields)) {
    case RyDocumentRead::Read:
        // Only a successful read copies the fields back; the other results leave connection and
        // geometry as they were.
        connectType = RyConnectTarget(fields.connectType);
        connectedPath = fields.connectedPath;
        geometry = fields.geometry;
        return true;
    case RyDocumentRead::NotDocument:
        reportUnreadable(path, tr("The file is not a %1 document or is damaged").arg(product));
        return false;
    case RyDocumentRead::Newer:
        reportUnreadable(path, tr("The file was made by a newer version of %1").arg(product));
        return false;
    }
    // Reached only for a result outside the three handled cases.
    return false;
}

bool RyMainWindow::writeDocumentFile(const QString &path,
                                     const std::function<bool(QIODevice &)> &write)
{
    QString reason;
    bool written = false;
    {
        const RyWaitCursor wait;
        // The writer's own reason argument is ignored; writeFileSafely fills reason for the
        // failure message.
        written = writeFileSafely(
            path, [&write](QIODevice &device, QString &) { return write(device); }, &reason);
    }
    if (!written) {
        askUser(QMessageBox::Warning, productConstants().productName,
                cannotWriteFileMessage(path, reason), QMessageBox::Ok);
        return false;
    }
    // Only a successful write makes path the current file, which also clears the modified flags.
    setCurrentFile(path);
    return true;
}

RyDocumentFileFields RyMainWindow::documentFileFields() const
{
    RyDocumentFileFields fields;
    fields.connectType = connectType;
    fields.connectedPath = connectedPath;
    // The window's geometry and its toolbar and dock state, at state version 0, go into the file
    // together with the connection.
    fields.geometry = saveGeometry();
    fields.windowState = saveState(0);
    return fields;
}

void RyMainWindow::reportUnreadable(const QString &path, const QString &reason)
{
    // While an object is being converted or updated nothing is told to the user and nothing is
    // counted.
    if (oleMode == OleConverting || oleMode == OleUpdate)
        return;
    ++unreadableReports;
    askUser(QMessageBox::Warning, productConstants().productName,
            tr("Cannot read file %1:\n%2.").arg(path, reason), QMessageBox::Ok);
}

void RyMainWindow::openRecentFile()
{
    // The path comes from the triggering action's data; when the sender is not an action, nothing
    // happens.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    RyCommandScope command;
    // openFile closes again inside this scope, so the save question is asked at most once.
    fileClose();
    if (documentStillOpen(collection))
        return;
    openFile(action->data().toString());
}

bool RyMainWindow::fileSave()
{
    // A document that was never named goes through Save As.
    if (currentFile.isEmpty())
        return fileSaveAs();
    return saveFile(currentFile);
}

bool RyMainWindow::fileSaveAs()
{
    const QString name = askFileName(SaveFileDialog, tr("Save File"), lastDirectory(),
                                     documentFileFilter());
    // Remembered before the name is tested: a cancelled dialog stores an empty folder.
    setLastDirectory(name.isEmpty() ? QString() : QFileInfo(name).absolutePath());
    if (name.isEmpty())
        return false;
    // A bare name gets the document extension, or the Open dialog's filter would hide the file.
    return saveFile(withSuffix(name, productConstants().shortCode));
}

bool RyMainWindow::fileSaveAsSVG()
{
    QString name = askFileName(SaveFileDialog, tr("Save as SVG"), lastDirectory(),
                               tr("Scalable Vector Graphics File(*.svg)"));
    if (name.isEmpty())
        return false;
    name = withSuffix(name, QStringLiteral("svg"));
    // With saveOnChange set, the document itself is written back before the SVG is made.
    if (saveOnChange)
        fileSave();
    setLastDirectory(QFileInfo(name).absolutePath());
    // With no collection this counts as a failed write.
    if (collection && collection->saveAsSVG(name))
        return true;
    askUser(QMessageBox::Warning, productConstants().productName,
            cannotWriteFileMessage(name, saveFailureReason(collection, name)), QMessageBox::Ok);
    return false;
}

bool RyMainWindow::fileExport()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return false;
    const QString format = action->data().toString();
    if (format.isEmpty())
        return false;

    QString name = askFileName(SaveFileDialog, tr("Save as %1").arg(format), lastDirectory(),
                               imageFormatFilter(format));
    if (name.isEmpty())
        return false;
    name = withSuffix(name, format);
    setLastDirectory(QFileInfo(name).absolutePath());
    if (saveOnChange)
        fileSave();

    bool opaque = true;
    // Only PNG can be transparent, and only when the collection's transparentPNG is set; every
    // other format is written opaque.
    if (format.compare(QLatin1String("PNG"), Qt::CaseInsensitive) == 0 && collection
        && collection->transparentPNG)
        opaque = false;
    if (collection && collection->saveImage(name, format, opaque, cropOnCopy)) {
        // A picture made below the asked resolution is told to the user; one made as asked says
        // nothing.
        tellPictureReduced(collection->lastPictureMade());
        return true;
    }
    askUser(QMessageBox::Warning, productConstants().productName,
            cannotWriteFileMessage(name, saveFailureReason(collection, name)), QMessageBox::Ok);
    return false;
}

void RyMainWindow::filePrint()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Document"));
    // A cancelled dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    printDocument(printer);
}

bool RyMainWindow::printDocument(QPrinter &printer)
{
    // The page is placed by the document's size: the graphic is laid out as it stands now,
    // not as it was last painted.
    if (RyGraphicBase *graphic = collection ? collection->currentGraphic() : nullptr)
        graphic->layOutAt(screenDpi());
    if (!collection)
        return printWidget(printer, nullptr);
    // What the screen alone shows (a selection, say) stays off the paper.
    collection->setPaintingForOutput(true);
    const bool printed = printWidget(printer, collection);
    // Output painting is switched off again whatever printWidget returned.
    collection->setPaintingForOutput(false);
    return printed;
}

void RyMainWindow::editCopy()
{
    if (!collection || !collection->currentGraphic())
        return;
    // The copy's resolution comes from the collection's copyResolution, not from the screen.
    const int resolution = collection->copyResolution;
    RyPictureMade made;
    const std::unique_ptr<QImage> image =
        collection->renderCurrentGraphic(resolution, true, cropOnCopy, false, &made);
    // A null image means nothing was rendered: the clipboard stays as it was and the document is
    // not written back.
    if (!image)
        return;
    if (made.allocationFailed) {
        // The clipboard keeps what it held rather than going empty unseen.
        askUser(QMessageBox::Warning, productConstants().productName,
                pictureNotMadeMessage(tr("The clipboard was left as it was.")), QMessageBox::Ok);
    } else {
        // The padding uses the resolution the picture was actually made at, which can be lower
        // than the one asked.
        padImageBelowBaseline(*image, int(made.dpi));
        collection->setLastCopiedImage(*image);
        QApplication::clipboard()->setImage(*image, QClipboard::Clipboard);
        tellPictureReduced(made);
    }
    if (saveOnChange)
        fileSave();
}

void RyMainWindow::tellPictureReduced(const RyPictureMade &made)
{
    const QString message = pictureReducedMessage(made);
    // An empty message means the picture was made at the resolution asked.
    if (!message.isEmpty())
        askUser(QMessageBox::Information, productConstants().productName, message,
                QMessageBox::Ok);
}

void RyMainWindow::editSelectAll()
{
    if (RyGraphicBase *graphic = collection ? collection->currentGraphic() : nullptr)
        graphic->selectAll();
}

void RyMainWindow::editUndo()
{
    if (RyGraphicBase *graphic = collection ? collection->currentGraphic() : nullptr) {
        graphic->undo();
        // Emitted only when there was a current graphic to undo on.
        emit undoRedoCalled();
    }
}

void RyMainWindow::editRedo()
{
    if (RyGraphicBase *graphic = collection ? collection->currentGraphic() : nullptr) {
        graphic->redo();
        emit undoRedoCalled();
    }
}

void RyMainWindow::changeSelection(RyGraphicBase *graphic)
{
    if (productConstants().writesDebugLines)
        qCDebug(ryFrameworkLog) << "RyMainWindow::changeSelection" << static_cast<void *>(graphic);
    RyGraphicBase *current = collection ? collection->currentGraphic() : nullptr;
    // Selecting the graphic that is current already (as every load and merge does) changes
    // nothing, so it writes nothing either.
    const bool changes = graphic && graphic != current;
    if (graphic && current) {
        // The graphic left keeps the window's size as the collection changes it
        // (keepWindowGeometryIn).
        const QRect old = geometry();
        collection->changeSelection(graphic);
        // Each graphic brings back the window size it had while it was current; a graphic that
        // never had one, or is current still, leaves the size alone.
        if (RyGraphicBase *entered = collection->currentGraphic()) {
            const QRect stored = entered->windowGeometry();
            if (productConstants().writesDebugLines)
                qCDebug(ryFrameworkLog) << "RyMainWindow::changeSelection w,h" << stored.width()
                         << stored.height();
            if (entered != current && !stored.isEmpty())
                setGeometry(QRect(old.topLeft(), stored.size()));
        }
    }
    // Only a real change to another graphic writes the document back.
    if (saveOnChange && changes)
        fileSave();
}

void RyMainWindow::deleteGraphic(RyGraphicBase *graphic)
{
    suspendFocusIn();
    if (!collection)
        return;
    // Tested before deleteWidget is called, while the graphic is still on the collection's list.
    const bool listed = graphic && collection->graphics().contains(graphic);
    collection->deleteWidget(graphic);
    if (listed) {
        // The strip shows the next graphic in the place of a deleted first one; so does the
        // document.
        if (collection->currentIndex() < 0 && collection->count() > 0)
            collection->setCurrentIndex(0);
        collection->setModified(true);
    }
    // The strip is rebuilt even when the graphic was not on the list.
    refillFilmStrip(filmStrip, collection);
    if (listed)
        graphic->deleteLater();
    if (saveOnChange)
        fileSave();
}

QString RyMainWindow::strippedName(QString path)
{
    // Only the last path component is kept: "/a/b/name.ext" gives "name.ext".
    return QFileInfo(path).fileName();
}

void RyMainWindow::setCurrentFile(QString name)
{
    currentFile = name;
    if (collection)
        collection->setModified(false);
    setWindowModified(false);

    const RyProductConstants &product = productConstants();
    const QString shown =
        name.isEmpty() ? product.productName + QLatin1Char('.') + product.shortCode : name;
    setWindowFilePath(name);

    QSettings settings;
    QStringList files = settings.value(QStringLiteral("recentFileList")).toStringList();
    // Removing the name first keeps it from appearing twice, so a reopened file moves to the top.
    files.removeAll(name);
    // Embedded-object files and unnamed documents never enter the list.
    if (oleMode == OleNone && !name.isEmpty())
        files.prepend(name);
    // Trimmed from the end, so the oldest entries fall off first.
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    settings.setValue(QStringLiteral("recentFileList"), files);

    // An embedded object's title names no file, and the recent-file menu is not refreshed.
    if (oleMode != OleNone) {
        setWindowTitle(QCoreApplication::applicationName() + tr(" - Inserted Object"));
    } else {
        updateRecentFileActions();
        setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + shown);
    }
}
