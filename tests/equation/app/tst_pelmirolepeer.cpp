// The embedded-object update as a word processor runs it: tools/ole-peer hands the program
// Pelmir5 a document with a typed equation and "OLEUPDATE"; the program writes the picture
// without ever painting on screen, and ends with 0.

#include "pelmirtestwindow.h"
#include "olepeerrun.h"
#include "ryexchangefiles.h"
#include "testmain.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

class TestPelmirOlePeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void updateOfTypedEquation();

private:
    QTemporaryDir exchange;
};

void TestPelmirOlePeer::initTestCase()
{
    QVERIFY(exchange.isValid());
    qputenv("TMPDIR", QFile::encodeName(exchange.path()));
    resetPelmirSettings();
}

void TestPelmirOlePeer::updateOfTypedEquation()
{
    const QString peer = builtProgram(QStringLiteral("../../../tools/ole-peer/ole-peer"));
    const QString program = builtProgram(QStringLiteral("../../../equation/app/Pelmir5"));
    if (!olePeerBuilt(peer, program))
        QSKIP("tools/ole-peer or Pelmir5 is not built");

    QTemporaryDir folder;
    const QString document = QDir(folder.path()).filePath(QStringLiteral("object.pmz"));
    {
        const std::unique_ptr<PelmirTestWindow> author = startPelmirWindow();
        author->entry()->clear();
        QTest::keyClicks(author->entry(), QStringLiteral("x^2+1"));
        QVERIFY(author->saveFile(document));
    }

    QStringList lines;
    runOlePeerUpdate(peer, program, document, QStringLiteral("peerobj"), lines);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(lines.value(0), QStringLiteral("exit 0"));
    QVERIFY2(lines.value(1).startsWith(QLatin1String("picture "))
                 && lines.value(1) != QLatin1String("picture none"),
             qPrintable(lines.value(1)));
    QCOMPARE(lines.value(2), QStringLiteral("status none"));
    const QImage picture(exchangeFilePath(QStringLiteral("peerobj.bmp")), "BMP");
    QVERIFY(!picture.isNull());

    // The same document opened here and painted on screen first.
    const std::unique_ptr<PelmirTestWindow> window = startPelmirWindow();
    window->openFile(document);
    window->document()->grab();
    window->oleFileName = QStringLiteral("reference");
    window->writeBitmap();
    const QImage reference(exchangeFilePath(QStringLiteral("reference.bmp")), "BMP");
    // With PM_GRAB_FOLDER set, both pictures are saved there to look at.
    const QString grab = qEnvironmentVariable("PM_GRAB_FOLDER");
    if (!grab.isEmpty()) {
        const QDir keep(grab);
        picture.save(keep.filePath(QStringLiteral("oleupdate.png")));
        reference.save(keep.filePath(QStringLiteral("oleupdate-reference.png")));
    }
    QVERIFY(reference.width() > 40 && reference.height() > 10);
    // The program runs outside QtTest, which fixes this process's fonts at 96 dpi, so its glyphs
    // may differ by a few pixels; a picture sized by no layout (empty, or a fraction) may not.
    const auto near = [](int a, int b) { return std::abs(a - b) * 10 <= b; };
    QVERIFY2(near(picture.width(), reference.width()) && near(picture.height(), reference.height()),
             qPrintable(QStringLiteral("%1 x %2 against %3 x %4")
                            .arg(picture.width())
                            .arg(picture.height())
                            .arg(reference.width())
                            .arg(reference.height())));
}

PM_TEST_MAIN(TestPelmirOlePeer)
#include "tst_pelmirolepeer.moc"
