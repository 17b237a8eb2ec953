#ifndef PELMIRWINDOW_H
#define PELMIRWINDOW_H

#include "rymainwindow.h"

#include <QString>

#include <memory>

class PelmirCollection;
class QAction;
class QIODevice;
class QMenu;
class QSettings;
class QToolBar;

// The equation editor's main window: the framework's window with the equation document, its two
// entry bars in tool bars of their own, the copy-as, evaluation and degree commands, and the
// equation document file.
class PelmirWindow : public RyMainWindow
{
    Q_OBJECT

public:
    explicit PelmirWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PelmirWindow() override;

    void initializeWindow() override;
    void createActions() override;
    void createToolBars() override;
    void createMenus() override;
    void afterCreateActions() override;
    void officeSelectionChanged() override;
    void updateConnectToolBar() override;

    // A file that cannot be opened or read is reported and changes nothing; a failed open leaves
    // one new, empty and unnamed equation.
    void openFile(QString name) override;
    bool saveFile(QString path) override;
    bool loadFile(QString path, RyGraphicCollection *target, QByteArray &geometry) override;
    int mergeFromFile(QString path, QByteArray &geometry) override;
    void connectLoadedGraphics(QByteArray &geometry) override;

    PelmirCollection *pelmirCollection() const;

public slots:
    void toolsPreferences() override;
    void editGraphic() override;
    void createGraphics() override;
    void changeSelection(RyGraphicBase *graphic) override;
    void editSelection(RyGraphicBase *graphic) override;
    void cleanUp() override;
    void editCut() override;
    void editPaste() override;
    void newGraphic() override;
    void newCopyGraphic() override;
    void fileNew() override;
    // The bars follow the equation that becomes current after a deletion.
    void deleteGraphic(RyGraphicBase *graphic) override;

protected:
    // Writes the whole file to device; false when the device refused data.
    virtual bool writeDocument(QIODevice &device);

    QToolBar *buttonBarToolBar = nullptr;
    QToolBar *textBarToolBar = nullptr;
    QAction *copyAsAction = nullptr;
    QAction *degRadAction = nullptr;
    QAction *evaluateAction = nullptr;
    QAction *copyAsLibreAction = nullptr;
    QAction *copyAsMathMLAction = nullptr;
    QAction *copyAsLaTeXAction = nullptr;
    QAction *copyAsMoodleAction = nullptr;
    QAction *copyAsOmmlAction = nullptr;
    QMenu *copyAsMenu = nullptr;
    std::unique_ptr<QSettings> handBackSettings;
    QString handBackFontFamily;
    double handBackFontSize = 12;
    bool degrees = true;

private:
    // "Font"/"Name" and "Font"/"Size" of the hand-back store.
    void readHandBackFont();
    void reportUnreadable(const QString &path, const QString &reason);
    void reportUnwritable(const QString &path, const QString &reason);
};

#endif
