#ifndef MOLVANEWINDOW_H
#define MOLVANEWINDOW_H

#include "rybartoolbars.h"
#include "rymainwindow.h"

class MolvaneCollection;
class MolvaneWidget;
class QIODevice;
class QToolBar;

// The structure program's main window: the framework's window with the drawing collection as
// its central widget, the collection's three bars in tool bars of their own, and the structure
// document file.
class MolvaneWindow : public RyMainWindow
{
    Q_OBJECT

public:
    explicit MolvaneWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MolvaneWindow() override;

    void initializeWindow() override;
    void createActions() override;
    void createToolBars() override;
    void createMenus() override;
    void afterCreateActions() override;
    void officeSelectionChanged() override;
    void updateConnectToolBar() override;

    // A file that cannot be opened or read is reported and changes nothing; a failed open leaves
    // one new, empty and unnamed drawing.
    void openFile(QString name) override;
    bool saveFile(QString path) override;
    bool loadFile(QString path, RyGraphicCollection *target, QByteArray &geometry) override;
    int mergeFromFile(QString path, QByteArray &geometry) override;
    void connectLoadedGraphics(QByteArray &geometry) override;
    void selectGraphicFromOffice() override;

    MolvaneCollection *molvaneCollection() const;

    // Adds graphic as the current drawing and makes the collection the central widget.
    virtual void installGraphic(RyGraphicBase *graphic);

    QToolBar *optionsToolBar = nullptr;
    QToolBar *buttonBarToolBar = nullptr;
    QToolBar *textBarToolBar = nullptr;
    RyBarToolBars barToolBars;

public slots:
    void toolsPreferences() override;
    void editGraphic() override;
    void createGraphics() override;
    void editSelection(RyGraphicBase *graphic) override;
    void editCut() override;
    void editPaste() override;
    void cleanUp() override;
    virtual void editCopyAs();
    void editCopy() override;
    void connectBreak() override;
    void newGraphic() override;
    void newCopyGraphic() override;
    // The bars follow the drawing that becomes current after a deletion.
    void deleteGraphic(RyGraphicBase *graphic) override;

protected:
    // Writes the whole file to device; false when the device refused data.
    virtual bool writeDocument(QIODevice &device);

private:
    MolvaneWidget *currentDrawing() const;
};

#endif
