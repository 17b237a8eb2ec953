// The equation document as its window adds to it, reads it and writes it.

#include "pelmirtestwindow.h"
#include "ryexchangefiles.h"
#include "ryfilmstrip.h"
#include "rygraphicthumbnails.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolBar>

namespace {

class FilesWindow : public PelmirTestWindow
{
public:
    using PelmirTestWindow::PelmirTestWindow;
    using PelmirWindow::connectedPath;
    using PelmirWindow::currentFile;
    using PelmirWindow::saveOnChange;

    QString askFileName(FileDialogKind, const QString &title, const QString &,
                        const QString &) override
    {
        fileQuestions.append(title);
        return fileAnswer;
    }

    QString fileAnswer;
    QStringList fileQuestions;
};

std::unique_ptr<FilesWindow> startFilesWindow(const QStringList &arguments = {})
{
    setProductConstants(pelmirProductConstants());
    auto window = std::make_unique<FilesWindow>();
    window->arguments << arguments;
    window->initializeWindow();
    window->show();
    return window;
}

QAction *fileMenuAction(QMainWindow &window, const QString &text)
{
    for (QAction *top : window.menuBar()->actions()) {
        if (top->text() != QLatin1String("&File") || !top->menu())
            continue;
        for (QAction *action : top->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

int thumbnails(QMainWindow &window)
{
    const RyFilmStrip *strip = window.findChild<RyFilmStrip *>();
    return strip ? strip->thumbnails()->count() : -1;
}

bool filmStripShown(QMainWindow &window)
{
    const QToolBar *bar = window.findChild<QToolBar *>(QStringLiteral("Graphs"));
    return bar && !bar->isHidden();
}

void typeEquation(FilesWindow &window, const QString &text)
{
    window.entry()->clear();
    QTest::keyClicks(window.entry(), text);
    window.document()->grab();
}

QStringList equationTexts(const FilesWindow &window)
{
    QStringList texts;
    for (RyGraphicBase *graphic : window.document()->graphics()) {
        QTextDocument text;
        text.setHtml(static_cast<PelmirWidget *>(graphic)->entryText());
        texts << text.toPlainText();
    }
    return texts;
}

QByteArray recordOf(const PmOptions &options)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    out << options;
    return bytes;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPelmirWindowFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addGraphicFromTheFileMenu();
    void addCopyFromTheFileMenu();
    void failedOpenChangesNoFile_data();
    void failedOpenChangesNoFile();
    void unreadableObjectToldOnce();

private:
    QTemporaryDir tmp;
    QTemporaryDir docs;
};

void TestPelmirWindowFiles::initTestCase()
{
    QVERIFY(tmp.isValid() && docs.isValid());
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
}

void TestPelmirWindowFiles::init()
{
    resetPelmirSettings();
}

void TestPelmirWindowFiles::cleanup()
{
    QDir(docs.path()).removeRecursively();
    QDir().mkpath(docs.path());
}

// A new document gets a second equation from the File menu; the film strip shows both, and both
// come back from the file.
void TestPelmirWindowFiles::addGraphicFromTheFileMenu()
{
    const QString path = QDir(docs.path()).filePath(QStringLiteral("two.pmz"));
    {
        auto window = startFilesWindow();
        typeEquation(*window, QStringLiteral("x=1"));
        QVERIFY(!filmStripShown(*window));
        QAction *add = fileMenuAction(*window, QStringLiteral("Add Graphic to File"));
        QVERIFY(add);
        QVERIFY(add->shortcut().isEmpty());
        add->trigger();
        QCOMPARE(window->document()->count(), 2);
        QCOMPARE(window->document()->currentIndex(), 1);
        QVERIFY(window->current()->entryText().isEmpty());
        QCOMPARE(window->document()->buttonBar.options, &window->current()->options);
        typeEquation(*window, QStringLiteral("y=2"));
        QCOMPARE(equationTexts(*window), QStringList({"x=1", "y=2"}));
        QVERIFY(filmStripShown(*window));
        QCOMPARE(thumbnails(*window), 2);
        window->fileAnswer = path;
        QVERIFY(window->fileSave());
        QVERIFY(window->messages.isEmpty());
    }
    auto reopened = startFilesWindow();
    reopened->openFile(path);
    QVERIFY(reopened->messages.isEmpty());
    QCOMPARE(equationTexts(*reopened), QStringList({"x=1", "y=2"}));
    QCOMPARE(reopened->document()->currentIndex(), 1);
    QCOMPARE(reopened->entry()->toPlainText(), QStringLiteral("y=2"));
    QCOMPARE(thumbnails(*reopened), 2);
    QVERIFY(filmStripShown(*reopened));
}

// The copy takes the entry text, the mode and the whole options record of the current equation.
void TestPelmirWindowFiles::addCopyFromTheFileMenu()
{
    auto window = startFilesWindow();
    typeEquation(*window, QStringLiteral("a+b"));
    PelmirWidget *source = window->current();
    source->options.AlignEquals = true;
    source->options.useStandardFont = true; // not among the fields an engine copies
    source->mode = PelmirEquationText;
    QAction *copy = fileMenuAction(*window, QStringLiteral("Add Copy of Current Graphic to File"));
    QVERIFY(copy);
    copy->trigger();
    QCOMPARE(window->document()->count(), 2);
    PelmirWidget *added = window->current();
    QVERIFY(added != source);
    QCOMPARE(added->entryText(), source->entryText());
    QCOMPARE(added->mode, PelmirEquationText);
    QVERIFY(added->options.useStandardFont);
    QCOMPARE(recordOf(added->options), recordOf(source->options));
    QCOMPARE(window->entry()->toPlainText(), QStringLiteral("a+b"));
    QVERIFY(filmStripShown(*window));
    QCOMPARE(thumbnails(*window), 2);
}

void TestPelmirWindowFiles::failedOpenChangesNoFile_data()
{
    QTest::addColumn<bool>("connect");
    QTest::addColumn<bool>("newer");
    QTest::newRow("command line, newer version") << false << true;
    QTest::newRow("command line, damaged") << false << false;
    QTest::newRow("connect with file, newer version") << true << true;
    QTest::newRow("connect with file, damaged") << true << false;
}

// A related document that cannot be read stays byte for byte, and so does the extracted
// equation beside it: nothing is merged and nothing saved, and the user reads why.
void TestPelmirWindowFiles::failedOpenChangesNoFile()
{
    QFETCH(bool, connect);
    QFETCH(bool, newer);
    const QString report = QDir(docs.path()).filePath(QStringLiteral("report.docx"));
    QVERIFY(writeBytes(report, "an office document"));
    const QString related = report + QStringLiteral(".pmz");
    const QString extracted = report + QStringLiteral("pmz0000.temp");
    QByteArray unreadable = "\x7f damaged";
    {
        auto writer = startFilesWindow();
        typeEquation(*writer, QStringLiteral("E=mc2"));
        QVERIFY(writer->saveFile(extracted));
        if (newer) {
            QVERIFY(writer->saveFile(related));
            unreadable = readBytes(related);
            unreadable[4] = 6; // major version
        }
    }
    QVERIFY(writeBytes(related, unreadable));
    const QByteArray temp = readBytes(extracted);

    std::unique_ptr<FilesWindow> window;
    if (connect) {
        window = startFilesWindow();
        window->fileAnswer = report;
        window->connectToOther();
    } else {
        window = startFilesWindow({report});
    }
    const QString reason = newer ? QStringLiteral("The file was made by a newer version of Pelmir")
                                 : QStringLiteral("The file is not a Pelmir document or is damaged");
    QCOMPARE(window->messages,
             QStringList(QStringLiteral("Pelmir|Cannot read file %1:\n%2.").arg(related, reason)));
    QCOMPARE(readBytes(related), unreadable);
    QCOMPARE(readBytes(extracted), temp);
    QCOMPARE(window->connectType, ConnectNone);
    QVERIFY(window->currentFile.isEmpty());
    QCOMPARE(window->document()->count(), 1);
    QVERIFY(window->current()->entryText().isEmpty());
    QVERIFY(!window->saveOnChange);
}

// An embedded object that cannot be read is handed back unchanged with one message.
void TestPelmirWindowFiles::unreadableObjectToldOnce()
{
    QVector<int> exits;
    RyMainWindow::setEndProcessHandler([&exits](int code) { exits.append(code); });
    const QString temp = exchangeFilePath(QStringLiteral("pmbroken.temp"));
    QVERIFY(writeBytes(temp, "\x7f not a document"));
    auto window = startFilesWindow({QStringLiteral("OLEEDIT"), QStringLiteral("pmbroken")});
    RyMainWindow::setEndProcessHandler({});
    QCOMPARE(exits, QVector<int>{1});
    QCOMPARE(window->messages,
             QStringList(QStringLiteral("Pelmir|Cannot read file %1:\nThe file is not a Pelmir "
                                        "document or is damaged.")
                             .arg(temp)));
    QCOMPARE(readBytes(temp), QByteArray("\x7f not a document"));
    QCOMPARE(readBytes(exchangeFilePath(QStringLiteral("pmzolestatus.txt"))), QByteArray("NO"));
}

QTEST_MAIN(TestPelmirWindowFiles)
#include "tst_pelmirwindowfiles.moc"
