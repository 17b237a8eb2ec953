/*
 * The main window shared by the products. It reads the command line into an embedded-object mode
 * and base name, builds the standard actions, menus and tool bars, and shows a collection of
 * graphics in a scroll area, with a film strip of thumbnails in a bottom tool bar.
 * initializeWindow fixes the order: graphics, actions, menus, tool bars, signal connections,
 * update check, central area, then the first document. The collection, film strip and graphs tool
 * bar may each be absent, so most methods check them first. Two process-wide hooks, the
 * end-of-process handler and the focus clock, are replaced through setEndProcessHandler and
 * setFocusClock.
 */
#include "rymainwindow.h"

#include "rybartoolbars.h"
#include "ryfilmstrip.h"
#include "rygraphicbase.h"
#include "rygraphiccollection.h"
#include "rygraphicthumbnails.h"
#include "rylogging.h"
#include "rynumbers.h"
#include "ryproduct.h"
#include "ryresources.h"
#include "rywebaddress.h"
#include "rywindowgeometry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QtDebug>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Stands for the folder that holds the executable in configured help paths; withAppFolder replaces
// each occurrence.
const QString appFolderMark = QStringLiteral("%APP%");

// Function-local static: empty until setEndProcessHandler stores one; while set, endProcess calls
// it instead of exiting the process.
std::function<void(int)> &endProcessHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

// Milliseconds since the first call; the timer starts on that first call, so it returns about 0
// then.
qint64 monotonicMilliseconds()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

// The clock focusChanged reads for its away time; monotonicMilliseconds unless setFocusClock has
// put another in.
std::function<qint64()> &focusClock()
{
    static std::function<qint64()> clock = monotonicMilliseconds;
    return clock;
}

QString withAppFolder(QString path)
{
    // QString::replace changes every occurrence: "%APP%/help/x.pdf" becomes the application's
    // folder followed by "/help/x.pdf".
    return path.replace(appFolderMark, QCoreApplication::applicationDirPath());
}

template <typename Slot>
QAction *newAction(RyMainWindow *window, const QString &text, const QString &icon, Slot slot)
{
    // The window parents the action, so it is deleted with the window; an empty icon string leaves
    // the action without an icon.
    auto *action = new QAction(text, window);
    if (!icon.isEmpty())
        action->setIcon(QIcon(icon));
    QObject::connect(action, &QAction::triggered, window, slot);
    return action;
}

QString toolbarIcon(const char *name)
{
    // A path into the Qt resource system, e.g. ":/Toolbar/Resources/ToolbarSave.png";
    // initFrameworkResources runs before the actions load them.
    return QStringLiteral(":/Toolbar/Resources/") + QLatin1String(name);
}

// Arrows and both page keys; RyScrollArea passes these on to the window unless Meta alone is held.
bool isScrollKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool hasTeacherResources()
{
    return productConstants().hasTeacherResources;
}

bool isArrowKey(int key)
{
    // Only the four arrows: with Meta, the page keys reach the scroll area with their modifier
    // kept.
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right
        || key == Qt::Key_Down;
}

} // namespace

// Rejects names that could leave the folder they are joined to: empty, "." and "..", any slash or
// backslash, and control characters. "a..b" passes, since ".." is refused only as the whole name.
bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// arguments[0] is the program, arguments[1] a mode word compared case-blind ("oleedit" selects
// OleEdit) or otherwise a document path, and arguments[2] the embedded-object base name.
RyCommandLine parseCommandLine(const QStringList &arguments)
{
    RyCommandLine command;
    if (arguments.size() > 1) {
        const QString word = arguments.at(1).toUpper();
        if (word == QLatin1String("OLENEW"))
            command.oleMode = OleNew;
        else if (word == QLatin1String("OLEEDIT"))
            command.oleMode = OleEdit;
        else if (word == QLatin1String("OLEUPDATE"))
            command.oleMode = OleUpdate;
        else if (word == QLatin1String("WORD"))
            command.installWordTemplates = true;
    }
    const QString baseName = arguments.size() > 2 ? arguments.at(2) : QString();
    // A name the file system cannot hold would make every exchange file fail later.
    if (isPlainFileName(baseName)
        && QFile::encodeName(baseName).size() <= maxExchangeBaseNameBytes)
        command.oleFileName = baseName;
    else
        command.badBaseName = command.oleMode != OleNone;
    return command;
}

// Any stored value other than the four docking areas, or text that does not read as an int, gives
// the top area.
Qt::ToolBarArea readToolBarArea(const QSettings &settings, const QString &key)
{
    bool ok = false;
    const int value = settings.value(key, int(Qt::TopToolBarArea)).toInt(&ok);
    switch (value) {
    case Qt::LeftToolBarArea:
    case Qt::RightToolBarArea:
    case Qt::TopToolBarArea:
    case Qt::BottomToolBarArea:
        if (ok)
            return Qt::ToolBarArea(value);
        break;
    default:
        break;
    }
    return Qt::TopToolBarArea;
}

// ---------------------------------------------------------------------------------------------

RyScrollArea::RyScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
}

// Scroll keys are refused to the scroll area so that the graphic, not the view, handles them by
// default.
void RyScrollArea::keyPressEvent(QKeyEvent *e)
{
    // Without exactly Meta the arrows and page keys belong to the graphic (through the window);
    // with Meta the arrows scroll the view.
    const bool meta = e->modifiers() == Qt::MetaModifier;
    if (!meta && isScrollKey(e->key())) {
        // Ignoring the event lets it go on to the parent, where RyMainWindow::keyPressEvent gives
        // it to the current graphic.
        e->ignore();
        return;
    }
    if (meta && isArrowKey(e->key()))
        e->setModifiers(Qt::NoModifier);
    QAbstractScrollArea::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------

RyMainWindow::RyMainWindow(QWidget *parent, Qt::WindowFlags flags, bool withCentralArea)
    : QMainWindow(parent, flags)
    , withCentralArea(withCentralArea)
{
    // Application-wide focus changes feed focusChanged, which notices the user coming back from
    // another program.
    connect(qApp, &QApplication::focusChanged, this, &RyMainWindow::focusChanged);
}

RyMainWindow::~RyMainWindow()
{
    // Focus moves while the child widgets go; the half-destroyed window must not hear of it.
    disconnect(qApp, &QApplication::focusChanged, this, &RyMainWindow::focusChanged);
    // The pointer is cleared after the delete, so nothing later in the teardown sees a dangling
    // value.
    delete collection;
    collection = nullptr;
}

// A bare 600 by 400 form: an empty central widget, a menu bar and a hidden status bar.
// setupCentralArea later replaces the central widget when the window was built with a central
// area.
void RyMainWindow::setUpWindowForm(const QString &name, const QString &title)
{
    if (objectName().isEmpty())
        setObjectName(name);
    resize(600, 400);
    auto *centralWidget = new QWidget(this);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(centralWidget);
    auto *menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("menuBar"));
    menu->setGeometry(QRect(0, 0, 600, 21));
    setMenuBar(menu);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusBar"));
    setStatusBar(status);
    // Connects slots named on_<objectName>_<signal> to the children named above.
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(title);
    status->hide();
}

// A stored handler takes over completely; otherwise settings and the standard streams are flushed
// first, since std::exit does not unwind the stack, so stack objects such as unsaved settings are
// never destroyed.
void RyMainWindow::endProcess(int exitCode)
{
    if (endProcessHandler()) {
        endProcessHandler()(exitCode);
        return;
    }
    QSettings().sync();
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(exitCode);
}

void RyMainWindow::setEndProcessHandler(std::function<void(int)> handler)
{
    endProcessHandler() = std::move(handler);
}

void RyMainWindow::setFocusClock(std::function<qint64()> clock)
{
    // An empty function brings back the default clock, so focusChanged never calls an empty
    // std::function, which would throw std::bad_function_call.
    focusClock() = clock ? std::move(clock) : std::function<qint64()>(monotonicMilliseconds);
}

QStringList RyMainWindow::commandLineArguments() const
{
    return QCoreApplication::arguments();
}

void RyMainWindow::initializeWindow()
{
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);

    const RyProductConstants &product = productConstants();
    // The organisation and application names are set before any QSettings is built, since a
    // default-constructed QSettings takes its file from them.
    QCoreApplication::setOrganizationName(QLatin1String(RyMaker::organisationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(RyMaker::webDomain));
    // Set before the next line, whose majorVersionNumber reads it back: version "5.2" of a product
    // named "X" gives the application name "X 5".
    QCoreApplication::setApplicationVersion(applicationVersionText());
    QCoreApplication::setApplicationName(product.productName + QLatin1Char(' ')
                                         + formatNumber(majorVersionNumber()));
    QSettings::setDefaultFormat(QSettings::IniFormat);

    const RyCommandLine command = parseCommandLine(commandLineArguments());
    // The template install is a run on its own: copy, then end with code 0. The return covers a
    // handler that comes back.
    if (command.installWordTemplates) {
        copyWordTemplateFileToUserProfile();
        endProcess(0);
        return;
    }
    if (command.badBaseName) {
        // The name would be joined into exchange-file paths: refuse before any file is touched.
        std::fprintf(stderr,
                     "%s: the embedded-object name must be a plain file name of at most %d "
                     "bytes.\n",
                     qPrintable(QCoreApplication::applicationName()), maxExchangeBaseNameBytes);
        // Exit code 2 marks the refused command line; oleMode and oleFileName are never set from
        // it.
        endProcess(2);
        return;
    }
    oleMode = command.oleMode;
    oleFileName = command.oleFileName;

    // Graphics exist before actions and menus, tool bars before the signal connections that use
    // the film strip, and the central area before the first document is placed in it.
    createGraphics();
    createActions();
    afterCreateActions();
    createMenus();
    createToolBars();
    connectStandardSignals();
    checkForUpdates(false);
    setupCentralArea();
    setupInitialDocument();
}

// The first show goes through showFirstWithinScreens, which receives a callback that shows the
// window; every hide and each later show go straight to QMainWindow.
void RyMainWindow::setVisible(bool visible)
{
    if (!visible || shownOnce) {
        QMainWindow::setVisible(visible);
        return;
    }
    // Set before the helper runs, so a show made while it is working takes the direct path.
    shownOnce = true;
    showFirstWithinScreens(this, [this] { QMainWindow::setVisible(true); });
}

void RyMainWindow::setupCentralArea()
{
    // Windows built without a central area keep the form from setUpWindowForm.
    if (!withCentralArea)
        return;
    if (!scrollArea)
        scrollArea = new RyScrollArea(this);
    centralWrapper = scrollArea;
    if (collection) {
        collection->setScrollArea(scrollArea);
        // The collection keeps a fixed 1133 by 1133 size inside the scroll area, so the scroll
        // bars appear once the window is smaller than that.
        collection->setFixedSize(1133, 1133);
        scrollArea->setWidget(collection);
    }
    // setWidgetResizable is still applied when there is no collection yet, so the scroll area is
    // ready for one.
    scrollArea->setWidgetResizable(true);
    setCentralWidget(centralWrapper);
}

// With no argument a new graphic is made in the remembered window size and state; with one, the
// argument is a document path or, in an embedded-object mode, the mode word.
void RyMainWindow::setupInitialDocument()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings settings;
    const QStringList arguments = commandLineArguments();
    if (arguments.size() < 2) {
        restoreWindowGeometry(this,
                              settings.value(QStringLiteral("mainWindowGeometry")).toByteArray());
        // The state is restored through startingWindowState from the stored value, before the
        // first graphic is made.
        setWindowState(startingWindowState(settings.value(QStringLiteral("mainWindowState2"))));
        newGraphic();
        return;
    }
    switch (oleMode) {
    case OleNone:
        openRelatedFile(arguments.at(1));
        // A path that gave no document (missing, a folder, a device, unreadable) leaves a new,
        // unnamed one to work in.
        if (collection && collection->count() == 0)
            newGraphic();
        if (collection)
            collection->update();
        selectGraphicFromOffice();
        break;
    case OleNew:
    case OleEdit:
    case OleUpdate:
        // In the three embedded-object modes the document comes from the exchange file named on
        // the command line.
        openOLEFile();
        if (collection)
            collection->update();
        break;
    // The converting mode places no document here.
    case OleConverting:
        break;
    }
}

// Qt::UniqueConnection makes each connection once, so running this again after the film strip or
// collection is replaced or reused adds no duplicate calls.
void RyMainWindow::connectStandardSignals()
{
    if (filmStrip) {
        connect(filmStrip, &RyFilmStrip::selectionChanged, this, &RyMainWindow::changeSelection,
                Qt::UniqueConnection);
        connect(filmStrip, &RyFilmStrip::selectionEdited, this, &RyMainWindow::editSelection,
                Qt::UniqueConnection);
        connect(filmStrip->thumbnails(), &RyGraphicThumbnails::deleteWidget, this,
                &RyMainWindow::deleteGraphic, Qt::UniqueConnection);
    }
    if (collection) {
        connect(collection, &RyGraphicCollection::hideFilmStrip, this,
                &RyMainWindow::hideFilmStrip, Qt::UniqueConnection);
        connect(collection, &RyGraphicCollection::showFilmStrip, this,
                &RyMainWindow::showFilmStrip, Qt::UniqueConnection);
        connect(collection, &RyGraphicCollection::uiMovingFocus, this,
                &RyMainWindow::suspendFocusIn, Qt::UniqueConnection);
        // However the current graphic changes (the film strip, a new, copied, merged or deleted
        // graphic, a document opened), the graphic left keeps the window's size at that moment.
        connect(collection, &RyGraphicCollection::leavingGraphic, this,
                &RyMainWindow::keepWindowGeometryIn, Qt::UniqueConnection);
    }
}

void RyMainWindow::keepWindowGeometryIn(RyGraphicBase *graphic)
{
    // A null graphic, for example when none was current, stores nothing.
    if (graphic)
        graphic->setWindowGeometry(geometry());
}

// Reads the part before the first dot: "12.3.4" gives 12. An empty or non-numeric version gives
// parseNumber's failure value, which the finite and 1e8 tests turn into 0, so int(major) never
// overflows.
int RyMainWindow::majorVersionNumber()
{
    const QString version = QCoreApplication::applicationVersion();
    const double major = parseNumber(version.section(QLatin1Char('.'), 0, 0));
    // The failure value and anything else beyond an int would not convert.
    if (!std::isfinite(major) || std::fabs(major) > 1e8)
        return 0;
    return int(major);
}

void RyMainWindow::update()
{
    // With a central area the scroll area is repainted, which repaints the collection inside it.
    if (centralWrapper)
        centralWrapper->update();
    else
        QWidget::update();
}

void RyMainWindow::runInterview()
{
}

void RyMainWindow::rerunInterview()
{
}

void RyMainWindow::editCut()
{
}

void RyMainWindow::editPaste()
{
}

void RyMainWindow::hideFilmStrip()
{
    // The graphs tool bar holds the film strip, so hiding the tool bar hides the strip.
    if (graphsToolBar)
        graphsToolBar->hide();
}

void RyMainWindow::showFilmStrip()
{
    if (graphsToolBar)
        graphsToolBar->show();
}

void RyMainWindow::selectCurrentInFilmStrip()
{
    if (filmStrip && collection)
        filmStrip->select(collection->currentGraphic());
}

// rect is read before addGraphic; the graphic that is current afterwards takes it both as its
// stored window geometry and as its own geometry.
void RyMainWindow::installNewGraphic(RyGraphicBase *graphic)
{
    if (!collection || !graphic)
        return;
    const QRect rect = geometry();
    collection->addGraphic(graphic);
    RyGraphicBase *current = collection->currentGraphic();
    if (current) {
        current->setWindowGeometry(rect);
        current->setGeometry(rect);
    }
    // Each graphic's needUpdate repaints the collection and, when there is one, the film strip.
    connect(graphic, &RyGraphicBase::needUpdate, collection,
            qOverload<>(&RyGraphicCollection::update), Qt::UniqueConnection);
    if (filmStrip)
        connect(graphic, &RyGraphicBase::needUpdate, filmStrip,
                qOverload<>(&RyFilmStrip::update), Qt::UniqueConnection);
    collection->update();
    if (filmStrip && current)
        filmStrip->addGraphic(current);
    // The film strip shows only when the collection holds two or more graphics.
    if (collection->count() < 2)
        hideFilmStrip();
    else
        showFilmStrip();
    if (filmStrip)
        filmStrip->update();
    // A connected document with a name is saved after each graphic added; see
    // installLoadedGraphics.
    if (saveOnChange)
        fileSave();
}

// Merged graphics take the window's geometry 75 pixels taller: an 800 by 600 window gives each an
// 800 by 675 geometry. Returns how many were added.
int RyMainWindow::adoptMergedGraphics(const QVector<RyGraphicBase *> &merged)
{
    QRect rect = geometry();
    rect.setHeight(rect.height() + 75);
    for (RyGraphicBase *graphic : merged) {
        collection->addGraphic(graphic);
        graphic->setCollection(collection);
        graphic->setWindowGeometry(rect);
        graphic->setGeometry(rect);
    }
    return merged.size();
}

void RyMainWindow::installLoadedGraphics(QByteArray &geometry)
{
    if (!collection)
        return;
    // The strip holds the graphics the window had before this load or merge; they keep the
    // window sizes they have.
    const QVector<RyGraphicBase *> settled =
        filmStrip ? filmStrip->thumbnails()->graphics() : QVector<RyGraphicBase *>();
    if (filmStrip)
        filmStrip->clear();
    // The strip is rebuilt in collection order, skipping null entries.
    for (RyGraphicBase *graphic : collection->graphics()) {
        if (!graphic)
            continue;
        connect(graphic, &RyGraphicBase::needUpdate, collection,
                qOverload<>(&RyGraphicCollection::update), Qt::UniqueConnection);
        if (filmStrip) {
            connect(graphic, &RyGraphicBase::needUpdate, filmStrip,
                    qOverload<>(&RyFilmStrip::update), Qt::UniqueConnection);
            filmStrip->addGraphic(graphic);
        }
    }
    // An empty load leaves one new graphic; with no current graphic the first one is made current.
    if (collection->count() == 0)
        newGraphic();
    if (!collection->currentGraphic())
        collection->setCurrentIndex(0);
    updateConnectToolBar();
    // A connected document shows the strip even with a single graphic.
    if (connectType != ConnectNone || collection->count() > 1)
        showFilmStrip();
    selectCurrentInFilmStrip();
    // The stored geometry is restored before the new graphics copy it, so they take the size the
    // document was saved with.
    restoreWindowGeometry(this, geometry);
    // The graphics that came in take the window as the document left it, not as it was before.
    const QRect rect = this->geometry();
    for (RyGraphicBase *graphic : collection->graphics()) {
        if (graphic && !settled.contains(graphic)) {
            graphic->setWindowGeometry(rect);
            graphic->setGeometry(rect);
        }
    }
    // The restored state (a maximised window, say) stays as it is.
    activateWindow();
    // A connected document is saved at each change made from now on, never by the load itself;
    // one without a name has nowhere to go without asking.
    saveOnChange = connectType != ConnectNone && !currentFile.isEmpty();
}

// Called before the help entries open a file or page, and when the collection reports
// uiMovingFocus.
void RyMainWindow::suspendFocusIn()
{
    if (productConstants().writesDebugLines)
        qCDebug(ryFrameworkLog) << "suspendFocusIn";
    focusReturnEnabled = false;
}

// now null means focus left the application, so the time is stamped; old null means focus came in
// from outside. Leaving at 5000 ms and returning at 5600 gives 600, and nothing happens; returning
// at 7000 gives 2000, and the reported document is reopened and the graphic chosen from the office
// program is selected.
void RyMainWindow::focusChanged(QWidget *old, QWidget *now)
{
    if (!now)
        focusTimer = focusClock()();
    // A move between two widgets of the application has both set and stops here.
    if (old)
        return;
    // A timer never started counts as 0 ms, so the first activation does nothing.
    const qint64 away = focusTimer < 0 ? 0 : focusClock()() - focusTimer;
    if (away > 1000) {
        openReportedDocument();
        selectGraphicFromOffice();
    }
}

// Keys go only to the current graphic; with none, the key is not handed on to QMainWindow either.
void RyMainWindow::keyPressEvent(QKeyEvent *e)
{
    if (RyGraphicBase *graphic = collection ? collection->currentGraphic() : nullptr)
        graphic->keyPressEvent(e);
}

void RyMainWindow::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // After the base class has handled the new size, the current graphic drops its cache.
    if (RyGraphicBase *graphic = collection ? collection->currentGraphic() : nullptr)
        graphic->invalidateCache();
}

void RyMainWindow::closeEvent(QCloseEvent *e)
{
    // In an embedded-object mode the close is refused and greenTick runs instead, so the window
    // stays until that path ends it.
    if (oleMode != OleNone) {
        // Every way out of an embedded object hands it back as updated.
        e->ignore();
        greenTick();
        return;
    }
    QSettings settings;
    // Geometry and state are stored before maybeSave asks, so they are kept even when the user
    // cancels the close.
    settings.setValue(QStringLiteral("mainWindowGeometry"), saveGeometry());
    settings.setValue(QStringLiteral("mainWindowState"), saveState(0));
    if (maybeSave())
        e->accept();
    else
        e->ignore();
}

void RyMainWindow::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
}

QMessageBox::StandardButton RyMainWindow::askUser(QMessageBox::Icon icon, const QString &title,
                                                  const QString &text,
                                                  QMessageBox::StandardButtons buttons,
                                                  bool withParent)
{
    // withParent false gives a box with no owner window; exec blocks until a button is chosen and
    // its value is returned.
    QMessageBox box(icon, title, text, buttons, withParent ? this : nullptr);
    return QMessageBox::StandardButton(box.exec());
}

QString RyMainWindow::askFileName(FileDialogKind kind, const QString &title, const QString &folder,
                                  const QString &filter)
{
    // Both dialogs return an empty string when the user cancels; any other kind gives an empty
    // string too.
    switch (kind) {
    case OpenFileDialog:
        return QFileDialog::getOpenFileName(this, title, folder, filter);
    case SaveFileDialog:
        return QFileDialog::getSaveFileName(this, title, folder, filter);
    }
    return QString();
}

// ---------------------------------------------------------------------------------------------
// Actions, menus, tool bars and recent files

void RyMainWindow::createStandardActions()
{
    // Loads the resources the toolbar icons below come from.
    initFrameworkResources();
    const RyProductConstants &product = productConstants();
    RyMainWindow *w = this;

    fileNewAction = newAction(w, tr("New"), toolbarIcon("ToolbarNewFile.png"), &RyMainWindow::fileNew);
    newGraphicAction = newAction(w, tr("Add Graphic to File"), toolbarIcon("ToolbarNewPage.png"),
                                 &RyMainWindow::newGraphic);
    newCopyGraphicAction = newAction(w, tr("Add Copy of Current Graphic to File"),
                                     toolbarIcon("ToolbarNewCopyPage.png"),
                                     &RyMainWindow::newCopyGraphic);
    fileSaveAction = newAction(w, tr("Save"), toolbarIcon("ToolbarSave.png"), &RyMainWindow::fileSave);
    fileSaveAction->setShortcuts(QKeySequence::Save);
    fileOpenAction = newAction(w, tr("Open..."), toolbarIcon("ToolbarOpen.png"), &RyMainWindow::fileOpen);
    fileOpenAction->setShortcuts(QKeySequence::Open);
    fileMergeAction = newAction(w, tr("Merge a File..."), QString(), &RyMainWindow::fileMerge);
    editCopyAction = newAction(w, tr("Copy"), toolbarIcon("ToolbarCopy.png"), &RyMainWindow::editCopy);
    editCopyAction->setShortcuts(QKeySequence::Copy);
    editCutAction = newAction(w, tr("Cut"), toolbarIcon("ToolbarCut.png"), &RyMainWindow::editCut);
    editCutAction->setShortcuts(QKeySequence::Cut);
    editPasteAction = newAction(w, tr("Paste"), toolbarIcon("ToolbarPaste.png"), &RyMainWindow::editPaste);
    editPasteAction->setShortcuts(QKeySequence::Paste);
    greenTickAction = newAction(w, tr("Copy Graphic and Return"), toolbarIcon("GreenTick.png"),
                                &RyMainWindow::greenTick);
    greenTickAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    redCrossAction = newAction(w, tr("Return without Update"), toolbarIcon("RedCross.png"),
                               &RyMainWindow::redCross);
    connectToFileAction = newAction(w, tr("Connect to External Program"), toolbarIcon("BlueLink.png"),
                                    &RyMainWindow::connectToFile);
    filePrintAction = newAction(w, tr("Print"), toolbarIcon("ToolbarPrint.png"), &RyMainWindow::filePrint);
    filePrintAction->setShortcuts(QKeySequence::Print);
    fileCloseAction = newAction(w, tr("Close"), QString(), &RyMainWindow::fileClose);
    fileCloseAction->setShortcuts(QKeySequence::Close);
    editSelectAllAction = newAction(w, tr("Select &All"), QString(), &RyMainWindow::editSelectAll);
    editSelectAllAction->setShortcuts(QKeySequence::SelectAll);
    editUndoAction = newAction(w, tr("&Undo"), QString(), &RyMainWindow::editUndo);
    editUndoAction->setShortcuts(QKeySequence::Undo);
    editRedoAction = newAction(w, tr("&Redo"), QString(), &RyMainWindow::editRedo);
    editRedoAction->setShortcuts(QKeySequence::Redo);
    toolsPreferencesAction = newAction(w, tr("&Preferences..."), QString(),
                                       &RyMainWindow::toolsPreferences);
    toolsPreferencesAction->setShortcuts(QKeySequence::Preferences);
    rerunInterviewAction = newAction(w, tr("&Rerun Initial Preference Selection..."), QString(),
                                     &RyMainWindow::rerunInterview);
    helpReadFileAction = newAction(w, tr("Read &Help File"), QString(), &RyMainWindow::helpReadFile);
    helpReadPDFAction = newAction(w, tr("Read &Manual (PDF)"), QString(), &RyMainWindow::helpReadPDF);
    helpReadWhatsNewAction = newAction(w, tr("Read &What's New (PDF)"), QString(),
                                       &RyMainWindow::helpReadWhatsNew);
    helpReadQuickRefAction = newAction(w, tr("Read &Quick Reference (PDF)"), QString(),
                                       &RyMainWindow::helpReadQuickRef);
    helpRegisterTamrinNewsAction = newAction(w, tr("Register for Tamrin Newsletter"), QString(),
                                             &RyMainWindow::helpRegisterTamrinNews);
    helpRegisterEmailTutesAction = newAction(w, tr("Register for Email Tutorials"), QString(),
                                             &RyMainWindow::helpRegisterEmailTutes);
    helpCheckForUpdatesAction = newAction(w, tr("Check for Updates"), QString(),
                                          &RyMainWindow::helpCheckForUpdates);
    // Checkable, so each trigger flips the tick itself; helpCheckForUpdates flips the stored
    // setting to match.
    helpCheckForUpdatesAction->setCheckable(true);
    {
        // Read without a default: an absent key shows the entry unticked.
        QSettings settings;
        settings.beginGroup(QStringLiteral("Updates"));
        helpCheckForUpdatesAction->setChecked(settings.value(QStringLiteral("CheckForUpdates")).toBool());
        settings.endGroup();
    }
    copyWordTemplateAction = newAction(w, tr("Integrate Tamrin Products Into Word"), QString(),
                                       &RyMainWindow::copyWordTemplateFileToUserProfile);
    fileSaveAsSVGAction = newAction(w, tr("SVG..."), QString(), &RyMainWindow::fileSaveAsSVG);
    fileSaveAsSVGAction->setData(QStringLiteral("SVG"));
    connectToWordAction = newAction(w, tr("Connect with Word Document"), toolbarIcon("wordWin.png"),
                                    &RyMainWindow::connectToWord);
    connectToPowerpointAction = newAction(w, tr("Connect with Powerpoint Presentation"),
                                          toolbarIcon("powerpointWin.png"),
                                          &RyMainWindow::connectToPowerpoint);
    connectToOneNoteAction = newAction(w, tr("Connect with OneNote"), toolbarIcon("oneNoteWin.png"),
                                       &RyMainWindow::connectToOneNote);
    connectToPagesAction = newAction(w, tr("Connect with Pages File"), toolbarIcon("pagesMac.png"),
                                     &RyMainWindow::connectToPages);
    connectToKeynoteAction = newAction(w, tr("Connect with Keynote File"), toolbarIcon("keynoteMac.png"),
                                       &RyMainWindow::connectToKeynote);
    connectToLibreMathAction = newAction(w, tr("Connect with LibreOffice/OpenOffice"),
                                         toolbarIcon("libreOffice.png"),
                                         &RyMainWindow::connectToLibreMath);
    connectToMathMLAction = newAction(w, tr("Connect with MathML"), toolbarIcon("mathML.png"),
                                      &RyMainWindow::connectToMathML);
    connectToLatexAction = newAction(w, tr("Connect with LaTeX"), toolbarIcon("latex.png"),
                                     &RyMainWindow::connectToLatex);
    connectToOtherAction = newAction(w, tr("Connect with file..."), QString(),
                                     &RyMainWindow::connectToOther);
    connectBreakAction = newAction(w, tr("Break Connection"), QString(), &RyMainWindow::connectBreak);
    openConnectedFolderAction = newAction(w, tr("Open Containing Folder"), QString(),
                                          &RyMainWindow::openConnectedFolder);
    // Enabled only while a connection exists; endConnectToolBar keeps it up to date.
    openConnectedFolderAction->setEnabled(connectType != ConnectNone);
    extractFromWordOLEAction = newAction(w, tr("Convert OLE Graphics in Word Document"), QString(),
                                         &RyMainWindow::extractFromWordOLE);
    aboutAction = newAction(w, tr("About ") + product.productName + tr("..."),
                            toolbarIcon("ToolbarHelp.png"), &RyMainWindow::about);
    // The teacher-resources action is made only for products that have them; the code below checks
    // it before use.
    if (hasTeacherResources())
        visitWexaSiteAction = newAction(w, tr("Visit the Tamrin Teacher Resources Site"), QString(),
                                        &RyMainWindow::visitWexaSite);

    // The product's own format first, then SVG and the picture formats.
    QAction *saveAsProduct = newAction(w, product.productName + tr(" File"), QString(),
                                       &RyMainWindow::fileSaveAs);
    // Each save-as action's data names its format: the product's short code in capitals, "SVG", or
    // one of the four picture formats.
    saveAsProduct->setData(product.shortCode.toUpper());
    saveAsActions = {saveAsProduct, fileSaveAsSVGAction};
    // Every picture format goes to fileExport, which can tell them apart only by the data set
    // below.
    for (const char *format : {"BMP", "JPG", "PNG", "TIF"}) {
        QAction *exportAction = newAction(w, QLatin1String(format) + QStringLiteral("..."),
                                          QString(), &RyMainWindow::fileExport);
        exportAction->setData(QLatin1String(format));
        saveAsActions.append(exportAction);
    }

    exitAction = new QAction(tr("E&xit"), this);
    exitAction->setShortcuts(QKeySequence::Quit);
    // Exit goes through QWidget::close, so closeEvent still asks about unsaved work.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    // The recent-file actions start hidden; updateRecentFileActions gives them text and shows
    // them.
    for (QAction *&recent : recentFileActions) {
        recent = newAction(w, QString(), QString(), &RyMainWindow::openRecentFile);
        recent->setVisible(false);
    }

    // Web pages exist only when a base address is configured.
    const bool web = !makerPageUrl(QLatin1String(RyMaker::newsletterPage)).isEmpty();
    // Without a base address both registration entries stay in the menus but cannot be chosen.
    helpRegisterTamrinNewsAction->setEnabled(web);
    helpRegisterEmailTutesAction->setEnabled(web);
    if (visitWexaSiteAction)
        visitWexaSiteAction->setEnabled(web);
}

void RyMainWindow::createStandardMenus(bool withCutPaste)
{
    saveAsMenu = new QMenu(tr("&Save As"), this);
    fileMenu = new QMenu(tr("&File"), this);
    editMenu = new QMenu(tr("&Edit"), this);
    toolsMenu = new QMenu(tr("&Tools"), this);
    helpMenu = new QMenu(tr("&Help"), this);
    // The resources menu exists only for products with teacher resources; buildMenus and the menu
    // bar check for it.
    if (hasTeacherResources())
        resourcesMenu = new QMenu(tr("&Resources"), this);
    connectMenu = new QMenu(tr("Connect"), this);

    // buildMenus needs all the menus made above and all the actions from createStandardActions.
    buildMenus(withCutPaste);

    menuBar()->addMenu(fileMenu);
    menuBar()->addMenu(editMenu);
    menuBar()->addMenu(toolsMenu);
    if (resourcesMenu)
        menuBar()->addMenu(resourcesMenu);
    menuBar()->addMenu(helpMenu);
}

void RyMainWindow::addHelpEntries(bool withQuickReference)
{
    const RyProductConstants &product = productConstants();
    if (helpFileExists(product.helpFile))
        helpMenu->addAction(helpReadFileAction);
    if (helpFileExists(product.manualFile))
        helpMenu->addAction(helpReadPDFAction);
    if (helpFileExists(product.whatsNewFile))
        helpMenu->addAction(helpReadWhatsNewAction);
    if (withQuickReference && helpFileExists(product.quickReferenceFile))
        helpMenu->addAction(helpReadQuickRefAction);
    helpMenu->addAction(helpRegisterTamrinNewsAction);
    helpMenu->addAction(helpRegisterEmailTutesAction);
    helpMenu->addAction(helpCheckForUpdatesAction);
    helpMenu->addSeparator();
}

void RyMainWindow::buildMenus(bool withCutPaste)
{
    saveAsMenu->addActions(saveAsActions);
    // Puts a separator between the product's own format and SVG with the picture formats.
    saveAsMenu->insertSeparator(fileSaveAsSVGAction);

    // A document holds several graphics: both ways to add one are in the File menu of every
    // window.
    if (oleMode == OleNone) {
        fileMenu->addAction(fileNewAction);
        fileMenu->addAction(newGraphicAction);
        fileMenu->addAction(newCopyGraphicAction);
        fileMenu->addAction(fileOpenAction);
        fileMenu->addAction(fileCloseAction);
        fileMenu->addAction(fileSaveAction);
        fileMenu->addMenu(saveAsMenu);
        fileMenu->addAction(filePrintAction);
        recentSeparator = fileMenu->addSeparator();
        for (QAction *recent : recentFileActions)
            fileMenu->addAction(recent);
        fileMenu->addSeparator();
        fileMenu->addAction(exitAction);
        // Fills the recent entries now that they and their separator are in the menu.
        updateRecentFileActions();
    } else {
        fileMenu->addAction(newGraphicAction);
        fileMenu->addAction(newCopyGraphicAction);
        fileMenu->addAction(fileSaveAction);
        fileMenu->addMenu(saveAsMenu);
    }

    editMenu->addAction(editUndoAction);
    editMenu->addAction(editRedoAction);
    editMenu->addSeparator();
    editMenu->addAction(editCopyAction);
    if (withCutPaste) {
        editMenu->addAction(editCutAction);
        editMenu->addAction(editPasteAction);
    }
    editMenu->addAction(editSelectAllAction);

    toolsMenu->addAction(toolsPreferencesAction);
    if (oleMode == OleNone) {
        toolsMenu->addAction(rerunInterviewAction);
        toolsMenu->addSeparator();
        toolsMenu->addActions({connectToWordAction, connectToPowerpointAction,
                               connectToOneNoteAction, connectToOtherAction,
                               openConnectedFolderAction, connectToLibreMathAction,
                               connectToMathMLAction, connectToLatexAction});

        connectMenu->addActions({connectToWordAction, connectToPowerpointAction,
                                 connectToOneNoteAction, connectToLibreMathAction,
                                 connectToMathMLAction, connectToLatexAction,
                                 connectToOtherAction, openConnectedFolderAction});

        // The drop-down repeats the remembered target. Pages and Keynote can be the default
        // without being entries of the menu; 5 and unknown values keep Word.
        defaultConnect = QSettings().value(QStringLiteral("defaultConnect"), 0).toInt();
        connectMenu->setDefaultAction(connectToWordAction);
        switch (defaultConnect) {
        case ConnectNone:
            connectMenu->setDefaultAction(connectToOtherAction);
            break;
        case ConnectPowerPoint:
            connectMenu->setDefaultAction(connectToPowerpointAction);
            break;
        case ConnectPages:
            connectMenu->setDefaultAction(connectToPagesAction);
            break;
        case ConnectKeynote:
            connectMenu->setDefaultAction(connectToKeynoteAction);
            break;
        case ConnectOneNote:
            connectMenu->setDefaultAction(connectToOneNoteAction);
            break;
        case ConnectLibreOffice:
            connectMenu->setDefaultAction(connectToLibreMathAction);
            break;
        case ConnectMathML:
            connectMenu->setDefaultAction(connectToMathMLAction);
            break;
        case ConnectLaTeX:
            connectMenu->setDefaultAction(connectToLatexAction);
            break;
        default:
            break;
        }
        // The connect button carries the whole connect menu, and its text follows the chosen
        // default.
        connectToFileAction->setMenu(connectMenu);
        connectToFileAction->setText(connectMenu->defaultAction()->text());

        // The full window lists the quick reference too, when its file exists.
        addHelpEntries(true);
        helpMenu->addAction(copyWordTemplateAction);
        helpMenu->addSeparator();
        helpMenu->addAction(aboutAction);
    } else {
        addHelpEntries(false);
        helpMenu->addAction(aboutAction);
    }

    if (resourcesMenu) {
        if (visitWexaSiteAction)
            resourcesMenu->addAction(visitWexaSiteAction);
        resourcesMenu->addSeparator();
        resourcesMenu->addAction(helpRegisterTamrinNewsAction);
        resourcesMenu->addAction(helpRegisterEmailTutesAction);
    }
}

void RyMainWindow::createStandardToolBars()
{
    // The film strip lives in a bottom tool bar fixed at 82 pixels high, hidden until
    // installNewGraphic or installLoadedGraphics shows it.
    filmStrip = new RyFilmStrip(this);
    graphsToolBar = new QToolBar(tr("Graphs"), this);
    graphsToolBar->setObjectName(QStringLiteral("Graphs"));
    graphsToolBar->addWidget(filmStrip);
    graphsToolBar->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    graphsToolBar->setContextMenuPolicy(Qt::NoContextMenu);
    graphsToolBar->setMinimumHeight(82);
    graphsToolBar->setMaximumHeight(82);
    addToolBar(Qt::BottomToolBarArea, graphsToolBar);
    hideFilmStrip();
}

void RyMainWindow::createManageToolBars(int iconSize)
{
    // addManageToolBar makes the product tool bar before the graphs tool bar is made and the
    // connect tool bar updated.
    productToolBar = addManageToolBar(this, tr("Manage Pelmir"), iconSize);
    createStandardToolBars();
    updateConnectToolBar();
}

void RyMainWindow::endConnectToolBar()
{
    // An empty icon name for the connect type keeps the icon the action already has.
    const QString icon = connectTargetIcon(connectType);
    if (!icon.isEmpty())
        connectToFileAction->setIcon(QIcon(icon));
    productToolBar->addSeparator();
    productToolBar->addAction(aboutAction);
    openConnectedFolderAction->setEnabled(connectType != ConnectNone);
    connectBreakAction->setEnabled(connectType != ConnectNone);
}

// Labels run "&1", "&2" and so on, so Alt with the digit chooses an entry; entries past the stored
// list are hidden, and the separator shows only while at least one file is listed.
void RyMainWindow::updateRecentFileActions()
{
    const QStringList files = QSettings().value(QStringLiteral("recentFileList")).toStringList();
    const int shown = qMin(files.size(), int(MaxRecentFiles));
    for (int i = 0; i < MaxRecentFiles; ++i) {
        QAction *recent = recentFileActions[i];
        if (!recent)
            continue;
        if (i < shown) {
            recent->setText(tr("&%1 %2").arg(i + 1).arg(strippedName(files.at(i))));
            recent->setData(files.at(i));
            recent->setVisible(true);
        } else {
            recent->setVisible(false);
        }
    }
    if (recentSeparator)
        recentSeparator->setVisible(shown > 0);
}

bool RyMainWindow::helpFileExists(QString path)
{
    // The application folder mark is replaced before the test, so "%APP%/manual.pdf" is looked for
    // beside the executable.
    return !path.isEmpty() && QFile::exists(withAppFolder(path));
}

// An empty path after replacement opens nothing.
void RyMainWindow::openLink(QString url)
{
    const QString target = withAppFolder(url);
    if (target.isEmpty())
        return;
    // Local help files become proper file URLs; anything else is read as an address.
    const QUrl link = QDir::isAbsolutePath(target) ? QUrl::fromLocalFile(target)
                                                   : QUrl(target, QUrl::TolerantMode);
    if (link.isValid())
        QDesktopServices::openUrl(link);
}

void RyMainWindow::helpReadFile()
{
    // Focus returning from the help viewer then does not count as returning from another program.
    suspendFocusIn();
    openLink(productConstants().helpFile);
}

void RyMainWindow::helpReadPDF()
{
    suspendFocusIn();
    openLink(productConstants().manualFile);
}

void RyMainWindow::helpReadWhatsNew()
{
    suspendFocusIn();
    openLink(productConstants().whatsNewFile);
}

void RyMainWindow::helpReadQuickRef()
{
    suspendFocusIn();
    openLink(productConstants().quickReferenceFile);
}

void RyMainWindow::helpRegisterTamrinNews()
{
    suspendFocusIn();
    const QUrl page = makerPageUrl(QLatin1String(RyMaker::newsletterPage));
    // makerPageUrl gives an empty URL when no base address is set, and then nothing opens.
    if (!page.isEmpty())
        openLink(page.toString());
}

void RyMainWindow::helpRegisterEmailTutes()
{
    suspendFocusIn();
    const QUrl page = makerPageUrl(QLatin1String(RyMaker::emailTutorialsPage));
    if (!page.isEmpty())
        openLink(page.toString());
}

void RyMainWindow::sendReferral()
{
    const QUrl page = makerPageUrl(QStringLiteral("referral.php"));
    if (!page.isEmpty())
        QDesktopServices::openUrl(page);
}

void RyMainWindow::visitWexaSite()
{
    // Opened straight away with the desktop's handler, without openLink's file-path handling.
    const QUrl page = makerPageUrl(QStringLiteral("wexa.php"));
    if (!page.isEmpty())
        QDesktopServices::openUrl(page);
}

void RyMainWindow::helpCheckForUpdates()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Updates"));
    // An absent key reads as false, so the first call stores true; sync writes the value at once.
    const bool wanted = settings.value(QStringLiteral("CheckForUpdates")).toBool();
    settings.setValue(QStringLiteral("CheckForUpdates"), !wanted);
    settings.endGroup();
    settings.sync();
}
