#ifndef RYMAINWINDOW_H
#define RYMAINWINDOW_H

#include "rydocumentfile.h"
#include "ryimages.h"
#include "ryupdatechecker.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWizard>

#include <functional>

class QAction;
class QPrinter;
class QCloseEvent;
class QEvent;
class QFile;
class QIODevice;
class QKeyEvent;
class QMenu;
class QResizeEvent;
class QSettings;
class QToolBar;
class RyFilmStrip;
class RyGraphicBase;
class RyGraphicCollection;

// The program an open document is connected to; kept as one byte in the window and as an int in
// the setting "defaultConnect".
enum RyConnectTarget : quint8 {
    ConnectNone = 0,
    ConnectWord = 1,
    ConnectPowerPoint = 2,
    ConnectPages = 3,
    ConnectKeynote = 4,
    ConnectOtherFile = 5,
    ConnectOneNote = 6,
    ConnectLibreOffice = 7,
    ConnectMathML = 8,
    ConnectLaTeX = 9
};

// Why the program runs: normally, or started by a word processor for an embedded object.
// OleConverting is set only while extracted objects are merged.
enum RyOleMode : int {
    OleNone = 0,
    OleNew = 1,
    OleEdit = 2,
    OleConverting = 3,
    OleUpdate = 4
};

// What the command line asks for. The base name is joined into exchange-file paths, so only a
// plain file name is taken, and only one short enough for every exchange file made from it.
struct RyCommandLine
{
    RyOleMode oleMode = OleNone;
    QString oleFileName;
    bool installWordTemplates = false; // "WORD": install the templates and end at once
    bool badBaseName = false;          // an embedded-object start whose base name is unusable
};

// The longest embedded-object base name, in bytes of the file system's encoding: the name with
// ".temp" must still fit the 255 bytes a file name may have.
constexpr int maxExchangeBaseNameBytes = 250;

// Reads QCoreApplication::arguments()-shaped lists (the first item is the program path).
RyCommandLine parseCommandLine(const QStringList &arguments);

// A name without folders that cannot escape the exchange folder.
bool isPlainFileName(const QString &name);

// The tool-bar icon of a connection target; empty for another file, whose button keeps the
// icon it has.
QString connectTargetIcon(RyConnectTarget target);

// The tool-bar area stored under key; anything but a single area puts the bar at the top.
Qt::ToolBarArea readToolBarArea(const QSettings &settings, const QString &key);

// The central scroll area: arrow and page keys go to the current graphic unless Meta is held.
class RyScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit RyScrollArea(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// The main window that both programs derive from; the products fill in the pure operations.
class RyMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    RyMainWindow(QWidget *parent, Qt::WindowFlags flags, bool withCentralArea);
    ~RyMainWindow() override;

    // Start-up: names, settings format, command line, the product's set-up, the initial document.
    virtual void initializeWindow();
    virtual void createActions() = 0;
    virtual void createToolBars() = 0;
    virtual void createMenus() = 0;
    virtual void afterCreateActions() = 0;
    virtual void createGraphics() = 0;
    virtual void officeSelectionChanged() = 0;
    virtual void buildMenus(bool withCutPaste);
    virtual void updateConnectToolBar() = 0;
    virtual void setupCentralArea();

    using QMainWindow::update;

    // The first show keeps the window within the screens: Qt places the first window a program
    // shows where a -geometry argument says, at any size and place.
    void setVisible(bool visible) override;

public slots:
    virtual void update();
    virtual void runInterview();
    virtual void rerunInterview();
    virtual void toolsPreferences() = 0;
    virtual void editGraphic() = 0;
    virtual void editSelection(RyGraphicBase *graphic) = 0;
    virtual void newGraphic() = 0;
    virtual void newCopyGraphic() = 0;
    virtual void cleanUp() = 0;
    virtual void changeSelection(RyGraphicBase *graphic);
    virtual void fileNew();
    virtual void fileNewEmpty();
    virtual void fileOpen();
    virtual void fileMerge();
    virtual void fileClose();
    virtual bool fileSave();
    virtual bool fileSaveAs();
    virtual bool fileSaveAsSVG();
    virtual bool fileExport();
    virtual void filePrint();
    // Prints the current graphic's document on printer (filePrint after its dialog).
    bool printDocument(QPrinter &printer);
    virtual void editSelectAll();
    virtual void editUndo();
    virtual void editRedo();
    virtual void editCopy();
    virtual void editCut();
    virtual void editPaste();
    virtual void helpReadFile();
    virtual void helpReadPDF();
    virtual void helpReadWhatsNew();
    virtual void helpReadQuickRef();
    virtual void helpRegisterTamrinNews();
    virtual void helpRegisterEmailTutes();
    virtual void helpCheckForUpdates();
    virtual void openRecentFile();
    virtual bool openRelatedFile(QString path);
    virtual void openOLEFile();
    virtual void connectToFile();
    virtual void connectToWord();
    virtual void connectToPowerpoint();
    virtual void connectToOneNote();
    virtual void connectToPages();
    virtual void connectToKeynote();
    virtual void connectToLibreMath();
    virtual void connectToMathML();
    virtual void connectToLatex();
    virtual void connectToOther();
    virtual void connectBreak();
    virtual void copyWordTemplateFileToUserProfile();
    virtual void _saveDefaultConnect();
    virtual void openConnectedFolder();
    virtual void extractFromWordOLE();
    virtual bool mergeOLEConvertFiles(QString &documentPath);
    virtual void deleteGraphic(RyGraphicBase *graphic);
    virtual void greenTick();
    virtual void redCross();
    virtual void greenTickCopy();
    virtual void writeBitmap();
    virtual void hideFilmStrip();
    virtual void showFilmStrip();
    virtual void checkForUpdates(bool force);
    virtual void suspendFocusIn();
    virtual void focusChanged(QWidget *old, QWidget *now);

public:
    virtual void openFile(QString name);
    virtual void mergeFile(QString name, bool report);
    virtual bool saveFile(QString name) = 0;
    virtual bool loadFile(QString name, RyGraphicCollection *target, QByteArray &state) = 0;
    virtual int mergeFromFile(QString name, QByteArray &state) = 0;
    virtual void connectLoadedGraphics(QByteArray &state) = 0;
    virtual void selectGraphicFromOffice();

public slots:
    void about();
    void checkForUpdates();
    void sendReferral();
    void visitWexaSite();

signals:
    void undoRedoCalled();
    void needFocus();
    void clearClipboard();

public:
    void createStandardActions();
    void createStandardMenus(bool withCutPaste);
    void createStandardToolBars();
    // The manage tool bar with icons of iconSize, filled for the connection, and the standard
    // tool bars: what a program's createToolBars makes before its own bars.
    void createManageToolBars(int iconSize);
    // The end of the manage tool bar outside an embedded object: the connect button shows its
    // target's icon, About comes last, and the folder and break commands work while connected.
    void endConnectToolBar();
    void updateRecentFileActions();
    void setCurrentFile(QString name);
    bool maybeSave();
    QString strippedName(QString path);
    bool openReportedDocument();
    void offerWordIntegration();
    void connectStandardSignals();
    void setupInitialDocument();
    void writeOleStatus(bool updated);
    int majorVersionNumber();
    void selectCurrentInFilmStrip();
    bool helpFileExists(QString path);
    void openLink(QString url);

    // Dialogs go through these two, so tests can answer them.
    enum FileDialogKind { OpenFileDialog, SaveFileDialog };
    virtual QMessageBox::StandardButton askUser(QMessageBox::Icon icon, const QString &title,
                                                const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                bool withParent = true);
    virtual QString askFileName(FileDialogKind kind, const QString &title,
                                const QString &folder, const QString &filter);

    // Every deliberate end of the process passes here: the settings are synced, then the
    // process exits. Tests install a handler instead; the caller returns after the call.
    static void endProcess(int exitCode);
    static void setEndProcessHandler(std::function<void(int)> handler);

    // Milliseconds of the clock that times the return of focus; tests replace it.
    static void setFocusClock(std::function<qint64()> clock);

protected:
    // The empty form both programs start from: central widget, menu bar, hidden status bar.
    void setUpWindowForm(const QString &name, const QString &title);
    // Tells the user, once for the command that made the picture, that it was made smaller
    // than asked (pictureReducedMessage); nothing when it was made as asked.
    void tellPictureReduced(const RyPictureMade &made);

    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

    // Adds graphic to the document as its current graphic, sized to the window and repainting
    // the document and the film strip when it changes; the film strip shows from the second
    // graphic on, and a connected document is saved at once. The products' newGraphic.
    void installNewGraphic(RyGraphicBase *graphic);
    // After a document was read into the collection: wires every graphic as above, makes sure
    // there is a graphic and a current one, sets up the connection tool bar and restores the
    // window geometry; then the graphics that came in take the restored window's size, while
    // those the window had before keep theirs. The products' connectLoadedGraphics.
    void installLoadedGraphics(QByteArray &geometry);
    // Reads the document at path into temporary with loadFile, then appends its graphics to the
    // document, sized to the window with room for the film strip; returns how many. The
    // products' mergeFromFile, each with an empty collection of its own kind.
    int mergeThrough(RyGraphicCollection &temporary, const QString &path, QByteArray &geometry);

    // The document file's part of loadFile: opens path and hands the file to read together with
    // the window's connection and geometry. Only a whole document (RyDocumentRead::Read) replaces
    // them with what the file holds; anything else is reported and changes nothing.
    using DocumentReader = std::function<RyDocumentRead(QFile &file, RyDocumentFileFields &fields)>;
    bool readDocumentFile(const QString &path, QByteArray &geometry, const DocumentReader &read);
    // The document file's part of saveFile: write fills the file, which replaces the old one only
    // when all of it was written; then path becomes the current file. A failure is reported and
    // leaves the old file and the modified state as they were.
    bool writeDocumentFile(const QString &path, const std::function<bool(QIODevice &)> &write);
    // The window's connection, geometry and tool bars as a document file keeps them.
    RyDocumentFileFields documentFileFields() const;
    // "Cannot read file %1:\n%2." in a warning box, except while an embedded object is updated
    // or converted, when nobody is there to read it.
    void reportUnreadable(const QString &path, const QString &reason);

    // The document; created by the product's createGraphics, deleted by the destructor.
    RyGraphicCollection *collection = nullptr;
    QWidget *centralWrapper = nullptr;
    RyScrollArea *scrollArea = nullptr;
    QString oleFileName;
    // When the focus last left the application, on the focus clock; -1 while never.
    qint64 focusTimer = -1;
    QWizard interviewWizard;
    QString connectedPath;
    RyConnectTarget connectType = ConnectNone;
    int defaultConnect = ConnectWord;
    RyOleMode oleMode = OleNone;

    QAction *fileNewAction = nullptr;
    QAction *newGraphicAction = nullptr;
    QAction *newCopyGraphicAction = nullptr;
    QAction *fileSaveAction = nullptr;
    QAction *fileOpenAction = nullptr;
    QAction *fileMergeAction = nullptr;
    QAction *editCopyAction = nullptr;
    QAction *editCutAction = nullptr;
    QAction *editPasteAction = nullptr;
    QAction *greenTickAction = nullptr;
    QAction *redCrossAction = nullptr;
    QAction *connectToFileAction = nullptr;
    QAction *filePrintAction = nullptr;
    QAction *fileCloseAction = nullptr;
    QAction *editSelectAllAction = nullptr;
    QAction *editUndoAction = nullptr;
    QAction *editRedoAction = nullptr;
    QAction *toolsPreferencesAction = nullptr;
    QAction *rerunInterviewAction = nullptr;
    QAction *helpReadFileAction = nullptr;
    QAction *helpReadPDFAction = nullptr;
    QAction *helpReadWhatsNewAction = nullptr;
    QAction *helpReadQuickRefAction = nullptr;
    QAction *helpRegisterTamrinNewsAction = nullptr;
    QAction *helpRegisterEmailTutesAction = nullptr;
    QAction *helpCheckForUpdatesAction = nullptr;
    QAction *copyWordTemplateAction = nullptr;
    QAction *fileSaveAsSVGAction = nullptr;
    QAction *connectToWordAction = nullptr;
    QAction *connectToPowerpointAction = nullptr;
    QAction *connectToOneNoteAction = nullptr;
    QAction *connectToPagesAction = nullptr;
    QAction *connectToKeynoteAction = nullptr;
    QAction *connectToLibreMathAction = nullptr;
    QAction *connectToMathMLAction = nullptr;
    QAction *connectToLatexAction = nullptr;
    QAction *connectToOtherAction = nullptr;
    QAction *connectBreakAction = nullptr;
    QAction *openConnectedFolderAction = nullptr;
    QAction *extractFromWordOLEAction = nullptr;
    QAction *aboutAction = nullptr;
    QAction *visitWexaSiteAction = nullptr; // equation editor only
    QAction *exitAction = nullptr;

    QList<QAction *> saveAsActions;
    QAction *recentSeparator = nullptr;
    QMenu *saveAsMenu = nullptr;
    QMenu *fileMenu = nullptr;
    QMenu *editMenu = nullptr;
    QMenu *toolsMenu = nullptr;
    QMenu *helpMenu = nullptr;
    QMenu *resourcesMenu = nullptr; // equation editor only
    QMenu *connectMenu = nullptr;
    QToolBar *productToolBar = nullptr;
    QToolBar *graphsToolBar = nullptr;
    RyFilmStrip *filmStrip = nullptr;
    enum { MaxRecentFiles = 9 };
    QAction *recentFileActions[MaxRecentFiles] = {};
    QString currentFile;
    bool saveOnChange = false;
    bool focusReturnEnabled = true;
    RyUpdateChecker updateChecker;
    bool cropOnCopy = true;
    bool withCentralArea;

    // The program's arguments as QCoreApplication::arguments() gives them; tests replace them.
    virtual QStringList commandLineArguments() const;

private:
    // While a connect command opens the related document of the office document at path: the
    // window takes the connection before anything is written, and saves each change from then on.
    void takeConnection(const QString &path);

    // While a connect command opens the related document, the target it connects to.
    RyConnectTarget connectingTarget = ConnectNone;
    // How many unreadable files were reported so far, so that one failure is told once.
    int unreadableReports = 0;
    bool shownOnce = false;

    int adoptMergedGraphics(const QVector<RyGraphicBase *> &merged);
    // The collection's leavingGraphic: the graphic keeps the window's size for its return.
    void keepWindowGeometryIn(RyGraphicBase *graphic);
    // loadFile, with running out of memory reported as an unreadable file.
    bool loadFileGuarded(const QString &name, QByteArray &state);
    void reportOutOfMemory(const QString &name);
    void addHelpEntries(bool withQuickReference);
};

#endif
