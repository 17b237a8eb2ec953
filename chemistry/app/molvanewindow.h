#ifndef MOLVANEWINDOW_H
#define MOLVANEWINDOW_H

#include "ryprogramwindow.h"

class MolvaneCollection;
class MolvaneWidget;
class QIODevice;
class QToolBar;

extern template class RyProgramWindow<MolvaneCollection>;

// The structure program's main window: the framework's window with the drawing collection as
// its central widget, the collection's three bars in tool bars of their own, and the structure
// document file.
class MolvaneWindow : public RyProgramWindow<MolvaneCollection>
{
    Q_OBJECT

public:
    explicit MolvaneWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MolvaneWindow() override;

    void initializeWindow() override;
    void createActions() override;
    void createToolBars() override;
    void createMenus() override;
    void updateConnectToolBar() override;

    bool loadFile(QString path, RyGraphicCollection *target, QByteArray &geometry) override;
    void connectLoadedGraphics(QByteArray &geometry) override;
    void selectGraphicFromOffice() override;

    MolvaneCollection *molvaneCollection() const;

    // Adds graphic as the current drawing and makes the collection the central widget.
    virtual void installGraphic(RyGraphicBase *graphic);

    QToolBar *optionsToolBar = nullptr;
    QToolBar *buttonBarToolBar = nullptr;
    QToolBar *textBarToolBar = nullptr;

public slots:
    void toolsPreferences() override;
    void createGraphics() override;
    void editCut() override;
    void editPaste() override;
    virtual void editCopyAs();
    void editCopy() override;
    void connectBreak() override;
    void newGraphic() override;
    void newCopyGraphic() override;
    // The bars follow the drawing that becomes current after a deletion.
    void deleteGraphic(RyGraphicBase *graphic) override;

protected:
    bool writeDocument(QIODevice &device) override;

private:
    MolvaneWidget *currentDrawing() const;
    // The manage bar offers Add Graphic while a document holds two drawings or more; it is
    // refilled when the count and the bar disagree.
    void refreshManageBarForCount();
};

#endif
