/*
 * Helpers that the main window's document commands share: a nesting counter that keeps a user's No
 * to the save question for the rest of one command, emptying and refilling the document and its
 * film strip, writing the embedded object's bitmap, building the write-failure and reduced-picture
 * messages, and storing the last folder in QSettings. The scope's state lives in two file-level
 * variables, so scopes nest and only the outermost one's end forgets the answer.
 */
#include "rymainwindowcommands.h"

#include "ryfilmstrip.h"
#include "rygraphicbase.h"
#include "rygraphiccollection.h"
#include "rymainwindow.h"
#include "rynumbers.h"
#include "ryproduct.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// Counts the live RyCommandScope objects; a command that calls another raises it above one.
int commandDepth = 0;
bool declined = false;

} // namespace

RyCommandScope::RyCommandScope()
{
    ++commandDepth;
}

RyCommandScope::~RyCommandScope()
{
    // Only the outermost scope clears the answer: fileNew calling fileClose goes to depth 1, then
    // 2, back to 1 with the No kept, and to 0 where it is cleared.
    if (--commandDepth == 0)
        declined = false;
}

bool RyCommandScope::changesDeclined()
{
    return commandDepth > 0 && declined;
}

void RyCommandScope::declineChanges()
{
    if (commandDepth > 0)
        declined = true;
}

bool documentStillOpen(const RyGraphicCollection *collection)
{
    // A null collection counts as closed; one with graphics or unsaved changes counts as open.
    return collection && (collection->count() > 0 || collection->isModified());
}

void resetDocument(RyMainWindow &window, RyGraphicCollection *collection, RyFilmStrip *filmStrip,
                   bool &saveOnChange)
{
    window.cleanUp();
    if (collection) {
        collection->deleteAllGraphics();
        collection->setModified(false);
        collection->update();
    }
    saveOnChange = false;
    if (filmStrip) {
        filmStrip->clear();
        filmStrip->select(collection ? collection->currentGraphic() : nullptr);
    }
}

void refillFilmStrip(RyFilmStrip *filmStrip, const RyGraphicCollection *collection)
{
    if (!filmStrip)
        return;
    filmStrip->clear();
    if (!collection)
        return;
    // Null entries in the collection's list are skipped rather than added to the strip.
    for (RyGraphicBase *graphic : collection->graphics()) {
        if (graphic)
            filmStrip->addGraphic(graphic);
    }
    filmStrip->select(collection->currentGraphic());
}

bool writeOlePicture(RyGraphicCollection *collection, const QString &path, bool crop)
{
    if (!collection || path.isEmpty())
        return false;
    // The scale is 2540 divided by the screen's dpi, so at 96 dpi it is 2540 / 96, about 26.46.
    collection->setScale(2540.0 / screenDpi());
    return collection->saveImage(path, QStringLiteral("bmp"), true, crop);
}

QString writeFailureReason(const QString &fileName)
{
    if (fileName.isEmpty())
        return QCoreApplication::translate("RyMainWindow", "No file name");
    // Opening for append leaves an existing file's contents untouched; when it fails, Qt's own
    // error text is the reason.
    QFile probe(fileName);
    const bool existed = probe.exists();
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        return probe.errorString();
    probe.close();
    // A file that only the probe created is removed again, so asking why leaves nothing behind.
    if (!existed)
        probe.remove();
    // The path can be opened, so the fault lies elsewhere and a general reason is given.
    return QCoreApplication::translate("RyMainWindow", "The picture could not be written");
}

QString saveFailureReason(const RyGraphicCollection *collection, const QString &fileName)
{
    const QString reason = collection ? collection->lastSaveError() : QString();
    return reason.isEmpty() ? writeFailureReason(fileName) : reason;
}

QString cannotWriteFileMessage(const QString &fileName, const QString &reason)
{
    return QCoreApplication::translate("RyMainWindow", "Cannot write file %1:\n%2.")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

QString pictureReducedMessage(const RyPictureMade &made)
{
    if (!made.reduced())
        return QString();
    // A graphic too large even at 1 dpi is made at a fraction of one.
    const auto dpi = [](double value) { return formatNumber(value, value >= 1 ? 0 : 2); };
    return QCoreApplication::translate(
               "RyMainWindow",
               "The picture would be too large at %1 dpi, so it was made smaller: at %2 dpi.")
        .arg(dpi(made.askedDpi), dpi(made.dpi));
}

QString pictureNotMadeMessage(const QString &consequence)
{
    return QCoreApplication::translate("RyMainWindow",
                                       "There is not enough memory for the picture. %1")
        .arg(consequence);
}

QString lastDirectory()
{
    // Falls back to the home folder when the key was never stored.
    return QSettings().value(QStringLiteral("lastDirectory"), QDir::homePath()).toString();
}

void setLastDirectory(const QString &folder)
{
    QSettings settings;
    settings.setValue(QStringLiteral("lastDirectory"), folder);
    settings.sync();
}

QString documentFileFilter()
{
    return productConstants().documentFilter;
}

QString openFileDialogTitle()
{
    // The product's title is passed to translate as its source text, so translations are keyed on
    // that text.
    return QCoreApplication::translate("RyMainWindow", qPrintable(productConstants().openFileTitle));
}
