#ifndef RYPROGRAMWINDOW_H
#define RYPROGRAMWINDOW_H

// What both programs' main windows do alike around a document of their own collection type:
// the bar tool bars, the file commands' saving, merging and failed opening, and no office
// selection to follow. Each program instantiates it once, in its window's source file.

#include "rybartoolbars.h"
#include "rygraphiccollection.h"
#include "rymainwindow.h"

#include <QIODevice>

template <class Collection>
class RyProgramWindow : public RyMainWindow
{
public:
    using RyMainWindow::RyMainWindow;

    // Nothing follows the office selection.
    void officeSelectionChanged() override;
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
};

template <class Collection>
void RyProgramWindow<Collection>::officeSelectionChanged()
{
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
