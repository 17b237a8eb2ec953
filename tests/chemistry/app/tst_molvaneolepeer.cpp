// The structure program as an embedded object. The update as a word processor runs it:
// tools/ole-peer hands the program Molvane2 a structure document and "OLEUPDATE"; a good
// document gives a picture and exit 0, a damaged one ends the program with 1 at once and no
// picture. A new object and an update without its document, in this process: both write the
// object's document at once, and accepting hands back the picture and "UP".

#include "molvanetestwindow.h"
#include "mvzdocument.h"
#include "olepeerrun.h"
#include "ryexchangefiles.h"
#include "testmain.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// The texts of the drawings the document at path holds; empty when it does not read.
QStringList documentTexts(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    MolvaneCollection collection(nullptr);
    MvzFileFields fields;
    if (readMvzDocument(file, collection, fields) != MvzReadResult::Read)
        return {};
    QStringList texts;
    for (int i = 0; i < collection.count(); ++i)
        texts.append(collection.drawingAt(i)->text());
    collection.deleteAllGraphics();
    return texts;
}

} // namespace

class TestMolvaneOlePeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void update_data();
    void update();
    void newObjectAccepted();
    void updateWithoutItsDocument();

private:
    QTemporaryDir exchange;
    QVector<int> exits;
};

void TestMolvaneOlePeer::initTestCase()
{
    QVERIFY(exchange.isValid());
    qputenv("TMPDIR", QFile::encodeName(exchange.path()));
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Molvane 2"));
    resetMolvaneSettings();
    RyMainWindow::setEndProcessHandler([this](int code) { exits.append(code); });
}

void TestMolvaneOlePeer::init()
{
    exits.clear();
}

void TestMolvaneOlePeer::update_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("typed drawing") << false << 0;
    QTest::newRow("damaged document") << true << 1;
}

void TestMolvaneOlePeer::update()
{
    QFETCH(bool, damaged);
    QFETCH(int, exitCode);
    const QString peer = builtProgram(QStringLiteral("../../../tools/ole-peer/ole-peer"));
    const QString program = builtProgram(QStringLiteral("../../../chemistry/app/Molvane2"));
    if (!olePeerBuilt(peer, program))
        QSKIP("tools/ole-peer or Molvane2 is not built");

    QTemporaryDir folder;
    const QString document = QDir(folder.path()).filePath(QStringLiteral("object.mvz"));
    {
        const std::unique_ptr<MolvaneTestWindow> author = startMolvaneWindow();
        typeFormula(*author, QStringLiteral("CH3CH2OH"));
        QVERIFY(author->saveFile(document));
    }
    if (damaged) {
        QByteArray bytes = readBytes(document);
        QVERIFY(writeBytes(document, bytes.left(bytes.size() / 2)));
    }

    QStringList lines;
    runOlePeerUpdate(peer, program, document, QStringLiteral("mvpeerobj"), lines);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(lines.value(0), QStringLiteral("exit %1").arg(exitCode));
    if (damaged) {
        QCOMPARE(lines.value(1), QStringLiteral("picture none"));
        return;
    }
    QVERIFY2(lines.value(1).startsWith(QLatin1String("picture "))
                 && lines.value(1) != QLatin1String("picture none"),
             qPrintable(lines.value(1)));
    const QImage picture(exchangeFilePath(QStringLiteral("mvpeerobj.bmp")), "BMP");
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() > 20 && picture.height() > 10);
}

void TestMolvaneOlePeer::newObjectAccepted()
{
    const QString temp = exchangeFilePath(QStringLiteral("mvnew.temp"));
    const QString picture = exchangeFilePath(QStringLiteral("mvnew.bmp"));
    const QString status = exchangeFilePath(QStringLiteral("mvzolestatus.txt"));
    QFile::remove(status);
    const std::unique_ptr<MolvaneTestWindow> window =
        startMolvaneWindow({QStringLiteral("OLENEW"), QStringLiteral("mvnew")});
    QCOMPARE(window->oleMode, OleNew);
    QVERIFY(exits.isEmpty());
    // The new object's document is there at once, with its one empty drawing.
    QCOMPARE(window->currentFile, temp);
    QCOMPARE(documentTexts(temp), QStringList{QString()});
    QVERIFY(window->saveOnChange);
    QVERIFY(!QFile::exists(picture));
    const QStringList embedded = {window->fileSaveAction->text(),  window->filePrintAction->text(),
                                  window->editCutAction->text(),   window->editCopyAction->text(),
                                  window->editPasteAction->text(), window->greenTickAction->text(),
                                  window->redCrossAction->text(),  QStringLiteral("|"),
                                  window->aboutAction->text()};
    QStringList shown;
    for (QAction *action : window->productToolBar->actions())
        shown.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    QCOMPARE(shown, embedded);

    typeFormula(*window, QStringLiteral("CH3CH2OH"));
    window->greenTickAction->trigger();

    QCOMPARE(exits, QVector<int>{0});
    QVERIFY2(window->messages.isEmpty(), qPrintable(window->messages.join(QLatin1Char('\n'))));
    const QImage handedBack(picture, "BMP");
    QVERIFY(!handedBack.isNull());
    QVERIFY(handedBack.width() > 20 && handedBack.height() > 10);
    QCOMPARE(readBytes(status), QByteArray("UP"));
    QCOMPARE(documentTexts(temp), QStringList{QStringLiteral("CH3CH2OH")});
}

// Without the document to update, the program starts a new object as OLENEW does.
void TestMolvaneOlePeer::updateWithoutItsDocument()
{
    const QString temp = exchangeFilePath(QStringLiteral("mvlost.temp"));
    const QString picture = exchangeFilePath(QStringLiteral("mvlost.bmp"));
    QFile::remove(temp);
    const std::unique_ptr<MolvaneTestWindow> window =
        startMolvaneWindow({QStringLiteral("OLEUPDATE"), QStringLiteral("mvlost")});
    QCOMPARE(window->oleMode, OleUpdate);
    QVERIFY(exits.isEmpty());
    QVERIFY(window->messages.isEmpty());
    QCOMPARE(window->currentFile, temp);
    QCOMPARE(documentTexts(temp), QStringList{QString()});
    QVERIFY(window->saveOnChange);
    QVERIFY(!QFile::exists(picture));
    QCOMPARE(window->document()->count(), 1);
}

PM_TEST_MAIN(TestMolvaneOlePeer)
#include "tst_molvaneolepeer.moc"
