#ifndef PELMIRWINDOW_H
#define PELMIRWINDOW_H

#include "ryprogramwindow.h"

#include <QString>

#include <memory>

class PelmirCollection;
class PelmirWidget;
class QAction;
class QIODevice;
class QMenu;
class QSettings;
class QToolBar;

extern template class RyProgramWindow<PelmirCollection>;

// The equation editor's main window: the framework's window with the equation document, its two
// entry bars in tool bars of their own, the copy-as, evaluation and degree commands, and the
// equation document file.
class PelmirWindow : public RyProgramWindow<PelmirCollection>
{
    Q_OBJECT

public:
    explicit PelmirWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PelmirWindow() override;

    void initializeWindow() override;
    void createActions() override;
    void createToolBars() override;
    void createMenus() override;
    void updateConnectToolBar() override;
    // The framework's scroll area around the document, kept in step with the entry text.
    void setupCentralArea() override;

    bool loadFile(QString path, RyGraphicCollection *target, QByteArray &geometry) override;
    void connectLoadedGraphics(QByteArray &geometry) override;

    PelmirCollection *pelmirCollection() const;

    // The target remembered as "defaultConnect" is chosen again at start; none for an embedded
    // object.
    void applyDefaultTarget();
    // When the user comes back from another program: an Office equation that another program
    // put on the clipboard (Word's) replaces the entry text, once.
    void selectGraphicFromOffice() override;

public slots:
    // The first-run interview (pelmirwindowinterview.cpp): shown once, until it is answered;
    // the Tools menu shows it again; Finish makes the answers the default equation options.
    void runInterview() override;
    void rerunInterview() override;
    void interviewComplete(int result);
    void toolsPreferences() override;
    void createGraphics() override;
    void changeSelection(RyGraphicBase *graphic) override;
    void editCut() override;
    void editPaste() override;
    void newGraphic() override;
    void newCopyGraphic() override;
    void fileNew() override;
    // The bars follow the equation that becomes current after a deletion.
    void deleteGraphic(RyGraphicBase *graphic) override;

    // Targets: no save question, no script; the choice, the title and the tool bar.
    void connectToWord() override;
    void connectToPowerpoint() override;
    void connectToOneNote() override;
    void connectToPages() override;
    void connectToKeynote() override;
    void connectToLibreMath() override;
    void connectToMathML() override;
    void connectToLatex() override;
    void connectBreak() override;
    // Accept sends the current equation to the target, or hands an embedded object back;
    // cancel copies it as an Office equation, or ends an embedded object unchanged.
    void greenTick() override;
    void redCross() override;
    // The picture copy, laid out at output size.
    void editCopy() override;

    // The copy in the Copy As menu's current format ("Ctrl+G").
    virtual void editCopyAs();
    // The entry's selection (or, with none, the clipboard's text) evaluated onto the clipboard.
    virtual void editEvaluate();
    virtual void editDegRad();
    // Each becomes the Copy As menu's current format, then copies the current equation.
    virtual void copyAsLaTeX();
    virtual void copyAsMoodle();
    virtual void copyAsMathML();
    virtual void copyAsOMML();
    virtual void copyAsLibre();
    virtual bool saveAsEMF(QString path);

protected:
    bool writeDocument(QIODevice &device) override;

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

    PelmirWidget *currentEquation() const;
    // Enables the copy-as, evaluation and degree actions and connects them to their commands.
    void connectCopyCommands();
    void setTarget(RyConnectTarget target, QAction *action);
    void chooseCopyAs(QAction *action);
    // The picture and the hand-back values for the embedding side, then the end of the process.
    // False (after a message) when the picture could not be made or written.
    bool handBackObject();
    // "Control"/"Running" 0, the status file, and the end of the process.
    void endEmbeddedObject(bool updated);
    void pasteOfficeEquation();

    // The clipboard HTML last taken into the entry: coming back to the same clipboard again
    // must not undo the edits made since.
    QString lastImportedHtml;
};

#endif
