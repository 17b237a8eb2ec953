// The equation editor's targets, accept and cancel, run through the window's actions; the office
// scripts go to a recording host and the end of the process is replaced, so that the
// embedded-object hand-back runs in this process.

#include "../../framework/recordingscripthost.h"
#include "pelmirtestwindow.h"
#include "ryexchangefiles.h"
#include "ryimages.h"
#include "ryofficescripts.h"
#include "testmain.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>

#include <cstdlib>

namespace {

// The clipboard formats expected after accepting with Word, PowerPoint or OneNote as target, and
// after a cancel with LaTeX as target. acceptByTarget compares them sorted;
// cancelCopiesOfficeEquation compares them in this order.
const QStringList officeFormats{QStringLiteral("text/html"), QStringLiteral("text/plain"),
                                QStringLiteral("MathML"), QStringLiteral("MathML Presentation")};

// The embedding side's view of the hand-back store.
std::unique_ptr<QSettings> handBackStore()
{
    // A user-scope INI store under Tamrin and pmzAdjust, the embedding side's control and lowering
    // values. A new object is made on each call, so each read sees what has been written by then.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Tamrin"), QStringLiteral("pmzAdjust"));
}

QByteArray bytesOrMissing(const QString &path)
{
    QFile file(path);
    // An absent or unreadable file reads as <missing>, so a failed comparison against UP or NO
    // shows that text rather than an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sizes within two pixels of each other.
bool nearSize(const QSize &a, const QSize &b)
{
    // For example, 120 x 40 against 122 x 38 passes, while 120 x 40 against 123 x 40 fails on the
    // width.
    return std::abs(a.width() - b.width()) <= 2 && std::abs(a.height() - b.height()) <= 2;
}

QString sizeText(const QImage &image)
{
    return QStringLiteral("%1 x %2").arg(image.width()).arg(image.height());
}

// With PM_GRAB_FOLDER set, the picture is saved there to look at.
void keepPicture(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("PM_GRAB_FOLDER");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

// All slots share one RecordingScriptHost and one exits list. initTestCase installs them once, and
// init empties them, the exchange folder and the clipboard before each slot.
class TestPelmirTargets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void targetCommand_data();
    void targetCommand();
    void noSpecificTarget();
    void connectButtonRepeatsTarget();
    void defaultTargetAtStart_data();
    void defaultTargetAtStart();
    void acceptByTarget_data();
    void acceptByTarget();
    void acceptShortcut();
    void cancelCopiesOfficeEquation();
    void withoutEquationOnlyLowers_data();
    void withoutEquationOnlyLowers();
    void embeddedAccept();
    void embeddedAcceptThatCannotWrite();
    void embeddedAcceptBeforeAnyPaint_data();
    void embeddedAcceptBeforeAnyPaint();
    void updateOfTypedEquation();
    void copyAsPictureBeforeAnyPaint();
    void embeddedAcceptWithoutEquation();
    void embeddedCancel();
    void closingEmbeddedObjectAccepts();
    void saveAsEMFWritesNothing();

private:
    // A window under a parent with a sibling, so that lowering it changes the sibling order.
    void startStacked(const QStringList &arguments = {});
    // Index 0 among stack's children means the window has been moved below its sibling;
    // startStacked checks that it starts at index 1.
    bool lowered() const { return stack->children().indexOf(window.get()) == 0; }
    QString exchange(const QString &name) const { return exchangeFilePath(name); }
    QAction *targetAction(int target) const;

    // initTestCase points TMPDIR at this folder for the whole run.
    QTemporaryDir tmp;
    RecordingScriptHost host;
    std::unique_ptr<QWidget> stack;
    // Declared after stack, so at destruction window goes first and is never deleted twice, by its
    // parent stack and by this pointer.
    std::unique_ptr<PelmirTestWindow> window;
    // The codes given to the end-process handler instead of ending the process; empty means the
    // program never tried to end.
    QVector<int> exits;
};

void TestPelmirTargets::initTestCase()
{
    QVERIFY(tmp.isValid());
    // Set before any window starts, so every path the program takes from TMPDIR lies inside tmp.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // Office scripts go to host instead of running. init replaces host by assignment, so the
    // address given here stays valid.
    setScriptHost(&host);
    // Installed once for all slots; the lambda captures this, which lives as long as the test
    // runs.
    RyMainWindow::setEndProcessHandler([this](int code) { exits.append(code); });
}

void TestPelmirTargets::init()
{
    resetPelmirSettings();
    host = RecordingScriptHost();
    exits.clear();
    QDir dir(exchangeDirectory());
    // Removes every file and folder in the exchange folder, including the folder
    // embeddedAcceptThatCannotWrite makes, so nothing from an earlier slot can decide an existence
    // or content check.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        QFileInfo(dir.filePath(name)).isDir() ? QDir(dir.filePath(name)).removeRecursively()
                                              : dir.remove(name);
    // Cleared so clipboard checks see only what this slot put there.
    QApplication::clipboard()->clear();
}

void TestPelmirTargets::cleanup()
{
    // window is reset before stack because stack is its parent and would otherwise delete it from
    // under the unique_ptr.
    window.reset();
    stack.reset();
}

void TestPelmirTargets::startStacked(const QStringList &arguments)
{
    stack = std::make_unique<QWidget>();
    new QWidget(stack.get()); // the sibling the window is lowered below
    window = startPelmirWindow(arguments, stack.get());
    // The sibling was created first, so the window is at index 1 and lowered() stays false until
    // an action lowers it.
    QCOMPARE(stack->children().indexOf(window.get()), 1);
}

QAction *TestPelmirTargets::targetAction(int target) const
{
    // The data rows pass plain numbers through this switch, so each row's number must equal its
    // action's enumerator. Any number without a case, such as 0 or 5, gives connectBreakAction.
    switch (target) {
    case ConnectWord:
        return window->connectToWordAction;
    case ConnectPowerPoint:
        return window->connectToPowerpointAction;
    case ConnectPages:
        return window->connectToPagesAction;
    case ConnectKeynote:
        return window->connectToKeynoteAction;
    case ConnectOneNote:
        return window->connectToOneNoteAction;
    case ConnectLibreOffice:
        return window->connectToLibreMathAction;
    case ConnectMathML:
        return window->connectToMathMLAction;
    case ConnectLaTeX:
        return window->connectToLatexAction;
    default:
        return window->connectBreakAction;
    }
}

void TestPelmirTargets::targetCommand_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("entry");

    // The numbers skip 5, and defaultTargetAtStart expects a stored 5 to start with no target.
    // Titles and entries keep their own spellings: Powerpoint in the title but PowerPoint in the
    // entry, KeyNote in the entry.
    QTest::newRow("Word") << 1 << "Pelmir - Targeting Word" << "Target Word";
    QTest::newRow("PowerPoint") << 2 << "Pelmir - Targeting Powerpoint" << "Target PowerPoint";
    QTest::newRow("Pages") << 3 << "Pelmir - Targeting Pages" << "Target Pages";
    QTest::newRow("Keynote") << 4 << "Pelmir - Targeting Keynote" << "Target KeyNote";
    QTest::newRow("OneNote") << 6 << "Pelmir - Targeting OneNote" << "Target OneNote";
    QTest::newRow("LibreOffice") << 7 << "Pelmir - Targeting LibreOffice/OpenOffice"
                                 << "Target LibreOffice/OpenOffice";
    QTest::newRow("MathML") << 8 << "Pelmir - Targeting MathML" << "Target MathML";
    QTest::newRow("LaTeX") << 9 << "Pelmir - Targeting LaTeX" << "Target LaTeX";
}

void TestPelmirTargets::targetCommand()
{
    QFETCH(int, target);
    QFETCH(QString, title);
    QFETCH(QString, entry);
    window = startPelmirWindow();
    QAction *action = targetAction(target);
    QVERIFY(action->isEnabled());

    action->trigger();

    // Holds only if the row's number is the enumerator of the action that was triggered.
    QCOMPARE(int(window->connectType), target);
    QCOMPARE(window->connectMenu->defaultAction(), action);
    QCOMPARE(window->connectMenu->defaultAction()->text(), entry);
    // The connect button's text follows the last target chosen.
    QCOMPARE(window->connectToFileAction->text(), entry);
    QCOMPARE(window->windowTitle(), title);
    // The choice is stored at once under defaultConnect, which defaultTargetAtStart reads back at
    // the next start.
    QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), target);
    // Choosing a target adds the accept tick to the product toolbar; noSpecificTarget expects it
    // to be removed again.
    QVERIFY(window->productToolBar->actions().contains(window->greenTickAction));
    QVERIFY(window->connectBreakAction->isEnabled());
    // The framework's connect flow is not run: no question, no save script, no report file.
    QVERIFY(host.calls.isEmpty());
    QVERIFY(window->messages.isEmpty());
    QVERIFY(!QFile::exists(exchange(productConstants().dataFileName)));
}

void TestPelmirTargets::noSpecificTarget()
{
    window = startPelmirWindow();
    window->connectToMathMLAction->trigger();
    // Breaking the connection brings connectType, the title and the stored default back to 0.
    window->connectBreakAction->trigger();

    QCOMPARE(int(window->connectType), 0);
    QCOMPARE(window->windowTitle(), QStringLiteral("Pelmir"));
    QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), 0);
    QVERIFY(!window->productToolBar->actions().contains(window->greenTickAction));
    // The connect button still offers the last target.
    QCOMPARE(window->connectMenu->defaultAction(), window->connectToMathMLAction);
    QCOMPARE(window->connectToFileAction->text(), QStringLiteral("Target MathML"));
}

void TestPelmirTargets::connectButtonRepeatsTarget()
{
    window = startPelmirWindow();
    window->connectToLibreMathAction->trigger();
    window->connectBreakAction->trigger();
    QVERIFY(window->connectToFileAction->isEnabled());

    // The connect button runs the last target again, here LibreOffice, with no question and no
    // message.
    window->connectToFileAction->trigger();

    QCOMPARE(int(window->connectType), int(ConnectLibreOffice));
    QCOMPARE(window->windowTitle(), QStringLiteral("Pelmir - Targeting LibreOffice/OpenOffice"));
    QVERIFY(window->messages.isEmpty());
}

void TestPelmirTargets::defaultTargetAtStart_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<int>("target");

    // A stored 4 or 9 is restored. A stored 0, 5 or unknown 42 starts with no target, and an
    // embedded OLENEW start ignores a stored 4.
    QTest::newRow("Keynote") << 4 << false << 4;
    QTest::newRow("LaTeX") << 9 << false << 9;
    QTest::newRow("none") << 0 << false << 0;
    QTest::newRow("another file") << 5 << false << 0;
    QTest::newRow("unknown value") << 42 << false << 0;
    QTest::newRow("embedded object") << 4 << true << 0;
}

void TestPelmirTargets::defaultTargetAtStart()
{
    QFETCH(int, stored);
    QFETCH(bool, embedded);
    QFETCH(int, target);
    QSettings().setValue(QStringLiteral("defaultConnect"), stored);

    window = startPelmirWindow(embedded ? QStringList{QStringLiteral("OLENEW"),
                                                      QStringLiteral("t1")}
                                        : QStringList());

    QCOMPARE(int(window->connectType), target);
    // The tick shows for any restored target and for any embedded start, even one without a
    // target.
    QCOMPARE(window->productToolBar->actions().contains(window->greenTickAction),
             embedded || target != 0);
    if (target == 4)
        QCOMPARE(window->windowTitle(), QStringLiteral("Pelmir - Targeting Keynote"));
    if (target == 0)
        QVERIFY(!window->windowTitle().contains(QLatin1String("Targeting")));
    // Starting never runs a script, not even when it restores a target.
    QVERIFY(host.calls.isEmpty());
}

void TestPelmirTargets::acceptByTarget_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QStringList>("scripts");

    // Columns: the clipboard formats after accept (empty means left alone unless a picture goes
    // there), whether a picture is put on the clipboard, and the script texts expected in order.
    // Pages, Keynote and OneNote run a paste script and Word runs one script; PowerPoint,
    // LibreOffice, MathML, LaTeX and none run none.
    const QStringList text{QStringLiteral("text/plain")};
    QTest::newRow("Word") << 1 << officeFormats << false << QStringList{QStringLiteral("Word")};
    QTest::newRow("PowerPoint") << 2 << officeFormats << false << QStringList();
    QTest::newRow("Pages") << 3 << QStringList() << true << QStringList{pasteIntoPagesScript()};
    QTest::newRow("Keynote") << 4 << QStringList() << true
                             << QStringList{pasteIntoKeynoteScript()};
    QTest::newRow("OneNote") << 6 << officeFormats << false
                             << QStringList{pasteIntoOneNoteScript()};
    QTest::newRow("LibreOffice") << 7 << text << false << QStringList();
    QTest::newRow("MathML") << 8
                            << QStringList{QStringLiteral("MathML"),
                                           QStringLiteral("MathML Presentation"),
                                           QStringLiteral("text/plain")}
                            << false << QStringList();
    QTest::newRow("LaTeX") << 9 << text << false << QStringList();
    QTest::newRow("none") << 0 << QStringList() << false << QStringList();
}

void TestPelmirTargets::acceptByTarget()
{
    QFETCH(int, target);
    QFETCH(QStringList, formats);
    QFETCH(bool, picture);
    QFETCH(QStringList, scripts);
    // Stacked, so the lowering that accept does can be seen.
    startStacked();
    typeEntry(*window, QStringLiteral("x=2"), false);
    if (target != 0)
        targetAction(target)->trigger();
    // Drops the calls made while choosing the target, so only the calls accept makes are compared.
    host.calls.clear();
    // A text marker that survives only if accept writes nothing to the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));

    window->greenTickAction->trigger();

    // Accept lowers the window for every target, including none.
    QVERIFY(lowered());
    QCOMPARE(host.texts(), scripts);
    // With Word as target, the first recorded call activates a window.
    if (target == ConnectWord)
        QCOMPARE(host.calls.at(0).kind, RecordingScriptHost::ActivateWindow);
    if (picture) {
        QVERIFY(!QApplication::clipboard()->image().isNull());
        // The paste script found the picture on the clipboard.
        QCOMPARE(host.picturesTaken, 1);
        QVERIFY(!host.picture.isNull());
    } else if (formats.isEmpty()) {
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("untouched"));
    } else {
        // Compared sorted, so only the set of formats counts, not their order.
        QCOMPARE(sorted(clipboardFormats()), sorted(formats));
    }
    if (target == ConnectLaTeX)
        QVERIFY(QApplication::clipboard()->text().startsWith(QLatin1String("\\begin{equation}")));
    // Accept turns the output-only layout state off again, so the screen draws as before.
    QVERIFY(!window->current()->drawBaselineMarker);
    QVERIFY(!window->current()->layoutForOutput);
}

void TestPelmirTargets::acceptShortcut()
{
    window = startPelmirWindow();
    window->activateWindow();
    // The shortcut reaches the window only while it is active.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    typeEntry(*window, QStringLiteral("x=2"), false);
    window->connectToPowerpointAction->trigger();

    // Ctrl+R on the entry accepts as the tick does, giving the PowerPoint formats.
    QTest::keyClick(window->entry(), Qt::Key_R, Qt::ControlModifier);

    QCOMPARE(sorted(clipboardFormats()), sorted(officeFormats));
}

void TestPelmirTargets::cancelCopiesOfficeEquation()
{
    startStacked();
    typeEntry(*window, QStringLiteral("x=2"), false);
    window->connectToLatexAction->trigger();

    // Cancel with LaTeX as target still copies the office formats, runs no script and does not end
    // the process.
    window->redCrossAction->trigger();

    QVERIFY(lowered());
    // Compared unsorted, so the order of officeFormats counts here.
    QCOMPARE(clipboardFormats(), officeFormats);
    QVERIFY(host.calls.isEmpty());
    QVERIFY(exits.isEmpty());
}

void TestPelmirTargets::withoutEquationOnlyLowers_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accept") << true;
    QTest::newRow("cancel") << false;
}

void TestPelmirTargets::withoutEquationOnlyLowers()
{
    QFETCH(bool, accept);
    startStacked();
    window->connectToWordAction->trigger();
    window->deleteGraphic(window->current()); // the film strip's cross
    QVERIFY(!window->current());
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    host.calls.clear();

    (accept ? window->greenTickAction : window->redCrossAction)->trigger();

    QVERIFY(lowered());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("untouched"));
    QVERIFY(host.calls.isEmpty());
    QVERIFY(exits.isEmpty());
}

void TestPelmirTargets::embeddedAccept()
{
    // Set to 1 beforehand so the check after accept can show that accept resets it to 0.
    handBackStore()->setValue(QStringLiteral("Control/Running"), 1);
    window = startPelmirWindow({QStringLiteral("OLENEW"), QStringLiteral("t1")});
    QCOMPARE(window->oleMode, OleNew);
    typeEntry(*window, QStringLiteral("x^2+1"), false);

    window->greenTickAction->trigger();

    // An embedded accept ends the process with 0, which the handler records instead.
    QCOMPARE(exits, QVector<int>{0});
    QVERIFY(window->messages.isEmpty());
    const QImage picture(exchange(QStringLiteral("t1.bmp")), "BMP");
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() > 10 && picture.height() > 10);
    const std::unique_ptr<QSettings> store = handBackStore();
    QCOMPARE(store->value(QStringLiteral("Control/Running")).toInt(), 0);
    bool ok = false;
    const int lowering = store->value(QStringLiteral("Lowering/Amount")).toInt(&ok);
    QVERIFY(ok);
    // The lowering handed back is 0 or negative.
    QVERIFY(lowering <= 0);
    // The picture carries the baseline marker, and its padding is the amount handed back.
    QImage padded = picture.convertToFormat(QImage::Format_ARGB32);
    bool marked = false;
    // Stops at the first pixel equal to baselineMarkerColor.
    for (int y = 0; y < padded.height() && !marked; ++y)
        for (int x = 0; x < padded.width() && !marked; ++x)
            marked = padded.pixel(x, y) == baselineMarkerColor;
    QVERIFY(marked);
    // At 720 dpi, padImageBelowBaseline must give the same amount as the stored lowering, and the
    // next check expects this picture to keep its size.
    QCOMPARE(padImageBelowBaseline(padded, 720), lowering);
    QCOMPARE(padded.size(), picture.size());
    // UP in the status file tells the embedding side that a new picture is there.
    QCOMPARE(bytesOrMissing(exchange(QStringLiteral("pmzolestatus.txt"))), QByteArray("UP"));
    // Window geometry is saved on the way out.
    QVERIFY(QSettings().contains(QStringLiteral("mainWindowGeometry")));
    // The document travelled back too.
    QVERIFY(QFile::exists(exchange(QStringLiteral("t1.temp"))));
    QVERIFY(!window->current()->drawBaselineMarker);
    QVERIFY(!window->current()->layoutForOutput);
}

void TestPelmirTargets::embeddedAcceptBeforeAnyPaint_data()
{
    QTest::addColumn<QString>("painted");
    QTest::addColumn<QString>("typed");
    // One equation is typed and never painted. The other is painted short and then grown much
    // wider, so a picture sized from the last paint's layout would differ from the reference.
    QTest::newRow("typed, never painted") << QString() << QStringLiteral("x^2+1");
    QTest::newRow("grown since the last paint")
        << QStringLiteral("x") << QStringLiteral("+y+1234567890+abcdefghij+1234567890");
}

void TestPelmirTargets::embeddedAcceptBeforeAnyPaint()
{
    QFETCH(QString, painted);
    QFETCH(QString, typed);
    handBackStore()->setValue(QStringLiteral("Control/Running"), 1);
    window = startPelmirWindow({QStringLiteral("OLENEW"), QStringLiteral("t2")});
    window->entry()->clear();
    // An empty painted value means nothing is typed or painted before the typed text.
    if (!painted.isEmpty()) {
        QTest::keyClicks(window->entry(), painted);
        window->document()->grab();
    }
    QTest::keyClicks(window->entry(), typed);

    window->greenTickAction->trigger();

    QVERIFY2(window->messages.isEmpty(), qPrintable(window->messages.join(QLatin1Char('\n'))));
    QCOMPARE(exits, QVector<int>{0});
    QCOMPARE(bytesOrMissing(exchange(QStringLiteral("pmzolestatus.txt"))), QByteArray("UP"));
    const QImage picture(exchange(QStringLiteral("t2.bmp")), "BMP");
    QVERIFY(!picture.isNull());

    // The same equation accepted again after the window has painted it.
    QFile::remove(exchange(QStringLiteral("t2.bmp")));
    window->document()->grab();
    // A second accept works because the end handler only records the code, and the window stays.
    window->greenTickAction->trigger();
    const QImage reference(exchange(QStringLiteral("t2.bmp")), "BMP");
    keepPicture(picture, QStringLiteral("accept-") + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(reference.width() > 40 && reference.height() > 10);
    QVERIFY2(nearSize(picture.size(), reference.size()),
             qPrintable(sizeText(picture) + QStringLiteral(" against ") + sizeText(reference)));
}

void TestPelmirTargets::updateOfTypedEquation()
{
    // The embedding side holds a document with a typed equation and asks for its picture.
    {
        const std::unique_ptr<PelmirTestWindow> author = startPelmirWindow();
        author->entry()->clear();
        QTest::keyClicks(author->entry(), QStringLiteral("x^2+1"));
        QVERIFY(author->saveFile(exchange(QStringLiteral("u1.temp"))));
    }
    // OLEUPDATE does its work during the start: the picture is written and exit 0 is recorded
    // before startPelmirWindow returns.
    window = startPelmirWindow({QStringLiteral("OLEUPDATE"), QStringLiteral("u1")});
    QCOMPARE(exits, QVector<int>{0});
    QVERIFY(window->messages.isEmpty());
    // An update writes no status file, unlike accept and cancel.
    QVERIFY(!QFile::exists(exchange(QStringLiteral("pmzolestatus.txt"))));
    const QImage picture(exchange(QStringLiteral("u1.bmp")), "BMP");
    QVERIFY(!picture.isNull());

    // The picture of the equation as typeset on screen first.
    window->document()->grab();
    // The next check reads reference.bmp, so writeBitmap takes its file name from oleFileName.
    window->oleFileName = QStringLiteral("reference");
    window->writeBitmap();
    const QImage reference(exchange(QStringLiteral("reference.bmp")), "BMP");
    QVERIFY(reference.width() > 40 && reference.height() > 10);
    QVERIFY2(nearSize(picture.size(), reference.size()),
             qPrintable(sizeText(picture) + QStringLiteral(" against ") + sizeText(reference)));
}

void TestPelmirTargets::copyAsPictureBeforeAnyPaint()
{
    window = startPelmirWindow();
    window->entry()->clear();
    QTest::keyClicks(window->entry(), QStringLiteral("x=(-b+-sr(b2-4ac))/2a"));
    // This copy comes before any paint, so Copy must lay the equation out itself; the copy after
    // the grab gives the size to compare against.
    window->editCopyAction->trigger();
    const QImage picture = QApplication::clipboard()->image();
    QVERIFY(!picture.isNull());
    keepPicture(picture, QStringLiteral("copy-as-picture"));

    window->document()->grab();
    window->editCopyAction->trigger();
    const QImage reference = QApplication::clipboard()->image();
    QVERIFY(reference.width() > 40 && reference.height() > 10);
    QVERIFY2(nearSize(picture.size(), reference.size()),
             qPrintable(sizeText(picture) + QStringLiteral(" against ") + sizeText(reference)));
}

void TestPelmirTargets::embeddedAcceptThatCannotWrite()
{
    handBackStore()->setValue(QStringLiteral("Control/Running"), 1);
    window = startPelmirWindow({QStringLiteral("OLENEW"), QStringLiteral("t1")});
    typeEntry(*window, QStringLiteral("x=2"), false);
    const QString picture = exchange(QStringLiteral("t1.bmp"));
    QVERIFY(QDir().mkdir(picture)); // a folder where the picture should go

    window->greenTickAction->trigger();

    // A failed write ends nothing and shows one message beginning with the product name, a bar and
    // the path.
    QVERIFY(exits.isEmpty());
    QCOMPARE(window->messages.size(), 1);
    QVERIFY2(window->messages.at(0).startsWith(QStringLiteral("Pelmir|Cannot write file %1:\n")
                                                   .arg(picture)),
             qPrintable(window->messages.at(0)));
    QVERIFY(window->messages.at(0).endsWith(QLatin1Char('.')));
    QVERIFY(!QFile::exists(exchange(QStringLiteral("pmzolestatus.txt"))));
    // Running stays 1 and no lowering is written, so nothing counts as handed back.
    QCOMPARE(handBackStore()->value(QStringLiteral("Control/Running")).toInt(), 1);
    QVERIFY(!handBackStore()->contains(QStringLiteral("Lowering/Amount")));
    // The window stays for another try or a cancel; the screen keeps its layout.
    QVERIFY(window->isVisible());
    QVERIFY(!window->current()->drawBaselineMarker);
    QVERIFY(!window->current()->layoutForOutput);

    // With the folder gone, the same accept succeeds and ends with 0 and UP.
    QVERIFY(QDir().rmdir(picture));
    window->greenTickAction->trigger();
    QCOMPARE(exits, QVector<int>{0});
    QCOMPARE(bytesOrMissing(exchange(QStringLiteral("pmzolestatus.txt"))), QByteArray("UP"));
}

void TestPelmirTargets::embeddedAcceptWithoutEquation()
{
    handBackStore()->setValue(QStringLiteral("Control/Running"), 1);
    window = startPelmirWindow({QStringLiteral("OLENEW"), QStringLiteral("t1")});
    window->deleteGraphic(window->current());
    QVERIFY(!window->current());

    // Accept with no equation still ends with 0, but writes NO, resets Running and writes no
    // picture.
    window->greenTickAction->trigger();

    QCOMPARE(exits, QVector<int>{0});
    QCOMPARE(bytesOrMissing(exchange(QStringLiteral("pmzolestatus.txt"))), QByteArray("NO"));
    QCOMPARE(handBackStore()->value(QStringLiteral("Control/Running")).toInt(), 0);
    QVERIFY(!QFile::exists(exchange(QStringLiteral("t1.bmp"))));
    QVERIFY(window->messages.isEmpty());
}

void TestPelmirTargets::embeddedCancel()
{
    handBackStore()->setValue(QStringLiteral("Control/Running"), 1);
    window = startPelmirWindow({QStringLiteral("OLEEDIT"), QStringLiteral("t1")});
    typeEntry(*window, QStringLiteral("x=2"), false);
    QApplication::clipboard()->setText(QStringLiteral("untouched"));

    // Cancel on an OLEEDIT start ends with 0 and NO, writes no picture and leaves the clipboard
    // alone.
    window->redCrossAction->trigger();

    QCOMPARE(exits, QVector<int>{0});
    QCOMPARE(bytesOrMissing(exchange(QStringLiteral("pmzolestatus.txt"))), QByteArray("NO"));
    QCOMPARE(handBackStore()->value(QStringLiteral("Control/Running")).toInt(), 0);
    QVERIFY(!QFile::exists(exchange(QStringLiteral("t1.bmp"))));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("untouched"));
}

void TestPelmirTargets::closingEmbeddedObjectAccepts()
{
    window = startPelmirWindow({QStringLiteral("OLENEW"), QStringLiteral("t1")});
    typeEntry(*window, QStringLiteral("x=2"), false);

    // Closing an embedded object's window acts as accept: exit 0, UP and a picture.
    window->close();

    QCOMPARE(exits, QVector<int>{0});
    QCOMPARE(bytesOrMissing(exchange(QStringLiteral("pmzolestatus.txt"))), QByteArray("UP"));
    QVERIFY(QFile::exists(exchange(QStringLiteral("t1.bmp"))));
}

void TestPelmirTargets::saveAsEMFWritesNothing()
{
    window = startPelmirWindow();
    const QString path = QDir(tmp.path()).filePath(QStringLiteral("equation.emf"));

    // saveAsEMF returns true, and the check after it expects no file at the path.
    QVERIFY(window->saveAsEMF(path));

    QVERIFY(!QFile::exists(path));
}

PM_TEST_MAIN(TestPelmirTargets)
#include "tst_pelmirtargets.moc"
