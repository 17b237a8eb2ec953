// The equation editor's targets, accept and cancel (with the hand-back of an embedded object),
// the copy-as commands, the evaluation of a selection, the degrees switch, and the paste of
// Word's equation when the user comes back.

#include "pelmirwindow.h"

#include "pelmircollection.h"
#include "pelmirwidget.h"
#include "pmommlimporter.h"
#include "ryexchangefiles.h"
#include "rygraphiccollection.h"
#include "ryimages.h"
#include "rymainwindowcommands.h"
#include "ryofficescripts.h"
#include "ryproduct.h"
#include "rysavefile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImageWriter>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTextEdit>

#include <memory>

namespace {

// The embedded object's picture is made at this resolution.
constexpr int handBackResolution = 720;

// ConnectNone and ConnectOtherFile share the plain title. The return after the switch covers a
// value outside the enumeration.
QString targetTitle(RyConnectTarget target)
{
    switch (target) {
    case ConnectNone:
    case ConnectOtherFile:
        return QStringLiteral("Pelmir");
    case ConnectWord:
        return QStringLiteral("Pelmir - Targeting Word");
    case ConnectPowerPoint:
        return QStringLiteral("Pelmir - Targeting Powerpoint");
    case ConnectPages:
        return QStringLiteral("Pelmir - Targeting Pages");
    case ConnectKeynote:
        return QStringLiteral("Pelmir - Targeting Keynote");
    case ConnectOneNote:
        return QStringLiteral("Pelmir - Targeting OneNote");
    case ConnectLibreOffice:
        return QStringLiteral("Pelmir - Targeting LibreOffice/OpenOffice");
    case ConnectMathML:
        return QStringLiteral("Pelmir - Targeting MathML");
    case ConnectLaTeX:
        return QStringLiteral("Pelmir - Targeting LaTeX");
    }
    return QStringLiteral("Pelmir");
}

// Qt::UniqueConnection makes a second call harmless, because an identical connection is not added
// again. A null action is skipped.
void connectAction(QAction *action, PelmirWindow *window, void (PelmirWindow::*slot)())
{
    if (!action)
        return;
    QObject::connect(action, &QAction::triggered, window, slot, Qt::UniqueConnection);
}

} // namespace

// Null when there is no collection or the collection has no current equation.
PelmirWidget *PelmirWindow::currentEquation() const
{
    const PelmirCollection *document = pelmirCollection();
    return document ? document->currentEquation() : nullptr;
}

void PelmirWindow::connectCopyCommands()
{
    connectAction(copyAsLaTeXAction, this, &PelmirWindow::copyAsLaTeX);
    connectAction(copyAsMoodleAction, this, &PelmirWindow::copyAsMoodle);
    connectAction(copyAsMathMLAction, this, &PelmirWindow::copyAsMathML);
    connectAction(copyAsOmmlAction, this, &PelmirWindow::copyAsOMML);
    connectAction(copyAsLibreAction, this, &PelmirWindow::copyAsLibre);
    connectAction(copyAsAction, this, &PelmirWindow::editCopyAs);
    connectAction(evaluateAction, this, &PelmirWindow::editEvaluate);
    connectAction(degRadAction, this, &PelmirWindow::editDegRad);
}

// ------------------------------------------------------------------------------------ targets

void PelmirWindow::setTarget(RyConnectTarget target, QAction *action)
{
    // connectType is set first because updateConnectToolBar reads it to choose the buttons. The
    // Connect menu's default changes only for a real action, so ConnectNone leaves it alone.
    connectType = target;
    if (connectMenu && action)
        connectMenu->setDefaultAction(action);
    _saveDefaultConnect();
    setWindowTitle(targetTitle(target));
    updateConnectToolBar();
    raise();
}

void PelmirWindow::connectToWord()
{
    setTarget(ConnectWord, connectToWordAction);
}

void PelmirWindow::connectToPowerpoint()
{
    setTarget(ConnectPowerPoint, connectToPowerpointAction);
}

void PelmirWindow::connectToOneNote()
{
    setTarget(ConnectOneNote, connectToOneNoteAction);
}

void PelmirWindow::connectToPages()
{
    setTarget(ConnectPages, connectToPagesAction);
}

void PelmirWindow::connectToKeynote()
{
    setTarget(ConnectKeynote, connectToKeynoteAction);
}

void PelmirWindow::connectToLibreMath()
{
    setTarget(ConnectLibreOffice, connectToLibreMathAction);
}

void PelmirWindow::connectToMathML()
{
    setTarget(ConnectMathML, connectToMathMLAction);
}

void PelmirWindow::connectToLatex()
{
    setTarget(ConnectLaTeX, connectToLatexAction);
}

void PelmirWindow::connectBreak()
{
    // The Connect menu keeps its default: the button still offers the last target.
    setTarget(ConnectNone, nullptr);
}

void PelmirWindow::applyDefaultTarget()
{
    // An embedded object starts with no target, whatever was remembered.
    if (oleMode != OleNone)
        return;
    // Each case calls the matching connect slot, so the title, the tool bar and the stored default
    // follow exactly as if the user had chosen the target.
    switch (defaultConnect) {
    case ConnectWord:
        connectToWord();
        break;
    case ConnectPowerPoint:
        connectToPowerpoint();
        break;
    case ConnectPages:
        connectToPages();
        break;
    case ConnectKeynote:
        connectToKeynote();
        break;
    case ConnectOneNote:
        connectToOneNote();
        break;
    case ConnectLibreOffice:
        connectToLibreMath();
        break;
    case ConnectMathML:
        connectToMathML();
        break;
    case ConnectLaTeX:
        connectToLatex();
        break;
    default:
        // None, another file, or a value this program does not know.
        break;
    }
}

// -------------------------------------------------------------------------- accept and cancel

void PelmirWindow::greenTick()
{
    // For an embedded object the process ends on success. A false return from handBackObject has
    // shown its message, and the window stays open.
    if (oleMode != OleNone) {
        if (!currentEquation()) {
            // Nothing to hand back: the object stays as it was.
            endEmbeddedObject(false);
            return;
        }
        handBackObject();
        return;
    }

    PelmirWidget *equation = currentEquation();
    if (!equation) {
        lower();
        return;
    }
    // The copies are made without the baseline marker, which handBackObject turns on only for its
    // picture.
    clearFocus();
    equation->drawBaselineMarker = false;
    // Most targets take a clipboard copy in one of the text or equation formats. ConnectPages and
    // ConnectKeynote take the picture copy and then paste it, and the other-file and no-target
    // cases copy nothing. In every case the window is lowered afterwards.
    switch (connectType) {
    case ConnectWord:
        copyAsOMML();
        activateWordWindow();
        break;
    case ConnectPowerPoint:
        copyAsOMML();
        break;
    case ConnectPages:
        editCopy();
        pasteIntoPages();
        break;
    case ConnectKeynote:
        editCopy();
        pasteIntoKeynote();
        break;
    case ConnectOneNote:
        copyAsOMML();
        pasteIntoOneNote();
        break;
    case ConnectLibreOffice:
        copyAsLibre();
        break;
    case ConnectMathML:
        copyAsMathML();
        break;
    case ConnectLaTeX:
        copyAsLaTeX();
        break;
    case ConnectNone:
    case ConnectOtherFile:
        break;
    }
    lower();
}

void PelmirWindow::redCross()
{
    // An embedded object ends unchanged. Otherwise the current equation is left on the clipboard
    // as an Office equation before the window is lowered.
    if (oleMode != OleNone) {
        endEmbeddedObject(false);
        return;
    }
    if (currentEquation())
        copyAsOMML();
    lower();
}

void PelmirWindow::endEmbeddedObject(bool updated)
{
    // Running 0 is synced to disk before the status file is written and the process ends. Nothing
    // after a call to this method runs.
    handBackSettings->beginGroup(QStringLiteral("Control"));
    handBackSettings->setValue(QStringLiteral("Running"), 0);
    handBackSettings->endGroup();
    handBackSettings->sync();
    writeOleStatus(updated);
    endProcess(0);
}

bool PelmirWindow::handBackObject()
{
    {
        // The braces end the QSettings object here, and its destructor writes the geometry and
        // state to the store before the process can end below.
        QSettings settings;
        settings.setValue(QStringLiteral("mainWindowGeometry"), saveGeometry());
        settings.setValue(QStringLiteral("mainWindowState"), saveState(0));
    }
    // The picture path is the exchange path of the object's name with ".bmp" added. Its suffix
    // later picks the image writer's format, "bmp".
    const QString picture = exchangeFilePath(oleFileName + QStringLiteral(".bmp"));
    // A failed save has shown its own message.
    if (saveOnChange && !fileSave())
        return false;

    PelmirWidget *equation = currentEquation();
    // Both flags are on only while the picture is rendered, and are cleared right after it whether
    // or not an image came back.
    equation->drawBaselineMarker = true;
    equation->layoutForOutput = true;
    RyPictureMade made;
    // Asked for 720 dpi. made.dpi reports the resolution actually used, and that value is what the
    // lowering is computed at.
    const std::unique_ptr<QImage> image =
        collection->renderCurrentGraphic(handBackResolution, true, cropOnCopy, false, &made);
    // A picture too large to make was never painted: the screen must not keep the flags.
    equation->drawBaselineMarker = false;
    equation->layoutForOutput = false;

    QString failure;
    int lowering = 0;
    // A null or empty image counts as too large and sets the failure that is shown below.
    if (!image || image->isNull()) {
        failure = tr("The equation is too large for a picture");
    } else {
        // Points below the baseline, counted at the resolution the picture was made at.
        lowering = padImageBelowBaseline(*image, int(made.dpi));
        // An empty path is not written. writeFailureReason supplies the message instead.
        if (picture.isEmpty()) {
            failure = writeFailureReason(picture);
        } else {
            const QByteArray format = QFileInfo(picture).suffix().toLower().toLatin1();
            // The writer writes through writeFileSafely. Any failure, including the writer's own
            // error string, ends up in failure.
            writeFileSafely(
                picture,
                [&](QIODevice &device, QString &reason) {
                    QImageWriter writer(&device, format);
                    if (writer.write(*image))
                        return true;
                    reason = writer.errorString();
                    return false;
                },
                &failure);
        }
    }
    if (!failure.isEmpty()) {
        // The embedding side keeps its object; the user can try again or cancel.
        askUser(QMessageBox::Warning, productConstants().productName,
                cannotWriteFileMessage(picture, failure), QMessageBox::Ok);
        return false;
    }
    // Told in the window the user accepted in, before it goes.
    tellPictureReduced(made);

    // Running 0 and the lowering amount go to disk in one sync, before the status file reports the
    // object as updated and the process ends.
    handBackSettings->beginGroup(QStringLiteral("Control"));
    handBackSettings->setValue(QStringLiteral("Running"), 0);
    handBackSettings->endGroup();
    handBackSettings->beginGroup(QStringLiteral("Lowering"));
    handBackSettings->setValue(QStringLiteral("Amount"), lowering);
    handBackSettings->endGroup();
    handBackSettings->sync();
    writeOleStatus(true);
    endProcess(0);
    return true;
}

// ------------------------------------------------------------------------------ copy commands

void PelmirWindow::chooseCopyAs(QAction *action)
{
    // Does nothing without an action or a menu. Otherwise the chosen format becomes the menu's
    // default and the split button's label.
    if (!action || !copyAsMenu)
        return;
    copyAsMenu->setDefaultAction(action);
    if (copyAsAction)
        copyAsAction->setText(action->text());
}

void PelmirWindow::editCopyAs()
{
    // Chooses by the identity of the default action, which createMenus sets to the LaTeX copy. An
    // unknown default copies nothing.
    const QAction *chosen = copyAsMenu ? copyAsMenu->defaultAction() : nullptr;
    if (!chosen)
        return;
    if (chosen == copyAsLaTeXAction)
        copyAsLaTeX();
    else if (chosen == copyAsMoodleAction)
        copyAsMoodle();
    else if (chosen == copyAsMathMLAction)
        copyAsMathML();
    else if (chosen == copyAsOmmlAction)
        copyAsOMML();
    else if (chosen == copyAsLibreAction)
        copyAsLibre();
}

void PelmirWindow::copyAsLaTeX()
{
    // The format becomes the menu's default even with no current equation, so the user's choice
    // sticks.
    chooseCopyAs(copyAsLaTeXAction);
    if (PelmirWidget *equation = currentEquation())
        equation->copyLaTeXEquation();
}

void PelmirWindow::copyAsMoodle()
{
    chooseCopyAs(copyAsMoodleAction);
    if (PelmirWidget *equation = currentEquation())
        equation->copyMoodleLaTeX();
}

void PelmirWindow::copyAsMathML()
{
    chooseCopyAs(copyAsMathMLAction);
    if (PelmirWidget *equation = currentEquation())
        equation->copyMathML();
}

void PelmirWindow::copyAsOMML()
{
    chooseCopyAs(copyAsOmmlAction);
    if (PelmirWidget *equation = currentEquation())
        equation->copyForWord();
}

void PelmirWindow::copyAsLibre()
{
    chooseCopyAs(copyAsLibreAction);
    if (PelmirWidget *equation = currentEquation())
        equation->copyLibreMath();
}

void PelmirWindow::editCopy()
{
    // Output layout is on only for the framework's picture copy and is always turned off after it.
    PelmirWidget *equation = currentEquation();
    if (equation)
        equation->layoutForOutput = true;
    RyMainWindow::editCopy();
    // A picture too large to make was never painted: the screen must not keep the flag.
    if (equation)
        equation->layoutForOutput = false;
}

// ---------------------------------------------------------------- evaluation, degrees, EMF

void PelmirWindow::editEvaluate()
{
    // Without a current equation nothing is copied or evaluated.
    PelmirWidget *equation = currentEquation();
    if (!equation)
        return;
    // Without a selection the clipboard keeps its text, which is then evaluated.
    if (QTextEdit *entry = pelmirCollection()->entryTextEdit())
        entry->copy();
    // With no selection, QTextEdit::copy leaves the clipboard alone, so the clipboard's earlier
    // text is what gets evaluated.
    equation->evaluateClipboard(degrees);
}

void PelmirWindow::editDegRad()
{
    // The flag is passed to evaluateClipboard on the next evaluation, and the icon shows the mode
    // now in force.
    degrees = !degrees;
    if (degRadAction)
        degRadAction->setIcon(QIcon(degrees ? QStringLiteral(":/Toolbar/Resources/degrees.png")
                                            : QStringLiteral(":/Toolbar/Resources/radians.png")));
}

bool PelmirWindow::saveAsEMF(QString path)
{
    // Without a collection nothing is written. The result is true in both cases.
    if (collection)
        collection->saveAsEMF(path);
    return true;
}

// ------------------------------------------------------------------- paste from Word on return

namespace {

// Word's clipboard HTML with a whole Office Math paragraph that this program did not write.
bool holdsForeignOfficeEquation(const QString &html)
{
    // True only when an opening Office Math paragraph tag is followed, later in the text, by its
    // closing tag, and the program's own marker tag is absent. A closing tag that appears only
    // before the opening tag gives false, because the search starts at open.
    const int open = html.indexOf(QLatin1String("<m:oMathPara"));
    return open >= 0 && html.indexOf(QLatin1String("</m:oMathPara>"), open) >= 0
           && !html.contains(QLatin1String("<tamrin>"));
}

} // namespace

void PelmirWindow::selectGraphicFromOffice()
{
    // The paste happens only outside an embedded object. The clipboard-clear signal and
    // re-enabling the focus return happen on every call.
    if (oleMode == OleNone) {
        pasteOfficeEquation();
        update();
    }
    emit clearClipboard();
    focusReturnEnabled = true;
}

void PelmirWindow::pasteOfficeEquation()
{
    PelmirCollection *document = pelmirCollection();
    if (!document || !document->currentEquation())
        return;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    const QString html = data && data->hasHtml() ? data->html() : QString();
    // Anything else on the clipboard (plain text, a web page, this program's own copy) and an
    // import that yields nothing leave the user's equation exactly as it is.
    if (html == lastImportedHtml || !holdsForeignOfficeEquation(html))
        return;
    PmOmmlImporter importer;
    const QString text = importer.importClipboardHtml(html);
    if (text.isEmpty())
        return;
    // Recorded only after an import that yields text, so a failed import is tried again the next
    // time the user comes back.
    lastImportedHtml = html;
    // The imported text and its font runs replace the entry through the button bar.
    document->buttonBar.setFormattedText(text, importer.fontRuns());
}
