#ifndef RYMAINWINDOWCOMMANDS_H
#define RYMAINWINDOWCOMMANDS_H

// Pieces that the main window's file, target and embedded-object commands share.

#include "ryimages.h"

#include <QString>

class RyFilmStrip;
class RyGraphicCollection;
class RyMainWindow;

// One user command. Inside it the question about unsaved changes is asked at most once: once
// the user has answered No, the closes that follow within the same command do not ask again.
class RyCommandScope
{
public:
    RyCommandScope();
    ~RyCommandScope();
    RyCommandScope(const RyCommandScope &) = delete;
    RyCommandScope &operator=(const RyCommandScope &) = delete;

    // The user chose not to save during the running command.
    static bool changesDeclined();
    // Remembered only while a command runs.
    static void declineChanges();
};

// After fileClose: true when the document is still there, because the user cancelled the
// question or the save it asked for failed. A closed document has no graphics and no changes.
bool documentStillOpen(const RyGraphicCollection *collection);

// Empties the document: the product's cleanUp, every graphic deleted, no current graphic, the
// changes forgotten, the film strip emptied. Nothing is left to save on change.
void resetDocument(RyMainWindow &window, RyGraphicCollection *collection, RyFilmStrip *filmStrip,
                   bool &saveOnChange);

// The film strip again shows the collection's graphics, with the current one selected.
void refillFilmStrip(RyFilmStrip *filmStrip, const RyGraphicCollection *collection);

// The embedded object's picture: a bitmap at the export resolution, the collection scaled for the
// screen it was drawn on. False when it could not be written.
bool writeOlePicture(RyGraphicCollection *collection, const QString &path, bool crop);

// Why fileName cannot be written, for the "Cannot write file" message.
QString writeFailureReason(const QString &fileName);
// The collection's reason for its last failed export, else writeFailureReason.
QString saveFailureReason(const RyGraphicCollection *collection, const QString &fileName);
// "Cannot write file %1:\n%2."
QString cannotWriteFileMessage(const QString &fileName, const QString &reason);
// What a picture made below the resolution asked says to the user: too large at the asked
// resolution, so made smaller, at the one it was made at. Empty when it was made as asked.
QString pictureReducedMessage(const RyPictureMade &made);
// "There is not enough memory for the picture" with what became of it.
QString pictureNotMadeMessage(const QString &consequence);

// The settings key "lastDirectory": the folder of the last file chosen in a file dialog.
QString lastDirectory();
void setLastDirectory(const QString &folder);

// How long the Word extraction's finished marker is awaited (60 s; tests shorten it). Zero or
// less brings back the default.
void setExtractionWaitLimit(int milliseconds);

// Texts of the product's file dialogs.
QString documentFileFilter(); // "Pelmir (*.pmz)"
QString openFileDialogTitle(); // "Open File"

#endif
