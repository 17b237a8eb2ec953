#ifndef RYPROGRAMWINDOW_H
#define RYPROGRAMWINDOW_H

// What both programs' main windows do alike around a document of their own collection type:
// the bar tool bars, the file commands' saving, merging and failed opening, the window's end,
// and the commands neither program has (no office selection to follow, no graphic or selection
// edited in place). Each program instantiates it once, in its window's source file.

#include "rybartoolbars.h"
#include "rygraphiccollection.h"
#include "rymainwindow.h"

#include <QIODevice>

template <class Collection>
class RyProgramWindow : public RyMainWindow
{
public:
    using RyMainWindow::RyMainWindow;

    // Nothing follows the office selection; nothing is added once the actions are made.
    void officeSelectionChanged() override;
    void afterCreateActions() override;
    // A graphic and a selection are edited through the program's own bars, never in place, so
    // there is nothing to open or clean up after.
    void editGraphic() override;
    void editSelection(RyGraphicBase *graphic) override;
    void cleanUp() override;
    // A file that cannot be opened or read is reported and changes nothing; a failed open leaves
    // one new, empty and unnamed graphic.
    void openFile(QString name) override;
    bool saveFile(QString path) override;
    // The file is read into a collection of its own first; its graphics are then appended.
    int mergeFromFile(QString path, QByteArray &geometry) override;

    // The tool bars that hold the collection's bars, each in the area it had when the window
    // last closed.
    RyBarToolBars barToolBars;

protected:
    // Writes the whole file to device; false when the device refused data.
    virtual bool writeDocument(QIODevice &device) = 0;
    // For the program's destructor: saves the bar tool bars' places, then deletes the collection
    // with its graphics. The tool bars and the central area hold the collection's own bars, so
    // the collection goes first and nothing deletes those a second time.
    void closeDocument();
};

template <class Collection>
void RyProgramWindow<Collection>::officeSelectionChanged()
{
}

template <class Collection>
void RyProgramWindow<Collection>::afterCreateActions()
{
}

template <class Collection>
void RyProgramWindow<Collection>::editGraphic()
{
}

template <class Collection>
void RyProgramWindow<Collection>::editSelection(RyGraphicBase *)
{
}

template <class Collection>
void RyProgramWindow<Collection>::cleanUp()
{
}

template <class Collection>
void RyProgramWindow<Collection>::closeDocument()
{
    barToolBars.savePlaces(this);
    if (collection) {
        collection->deleteAllGraphics();
        delete collection;
        collection = nullptr;
    }
}

template <class Collection>
void RyProgramWindow<Collection>::openFile(QString name)
{
    RyMainWindow::openFile(name);
    if (collection && collection->count() == 0)
        newGraphic();
}

template <class Collection>
bool RyProgramWindow<Collection>::saveFile(QString path)
{
    if (!qobject_cast<Collection *>(collection))
        return false;
    return writeDocumentFile(path, [this](QIODevice &device) { return writeDocument(device); });
}

template <class Collection>
int RyProgramWindow<Collection>::mergeFromFile(QString path, QByteArray &geometry)
{
    Collection temporary(nullptr);
    return mergeThrough(temporary, path, geometry);
}

#endif
