// The embedded-object update as a word processor runs it: tools/ole-peer hands the program
// Molvane2 a structure document and "OLEUPDATE"; a good document gives a picture and exit 0, a
// damaged one ends the program with 1 at once and no picture.

#include "molvanetestwindow.h"
#include "ryexchangefiles.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Resolves a path against the folder of the running test binary, so the sibling build outputs are
// found wherever the build tree sits.
QString builtProgram(const QString &relative)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
}

} // namespace

class TestMolvaneOlePeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void update_data();
    void update();

private:
    // Scratch folder used as TMPDIR for the whole run; it lives as long as the test object, so it
    // outlasts every data row.
    QTemporaryDir exchange;
};

void TestMolvaneOlePeer::initTestCase()
{
    QVERIFY(exchange.isValid());
    // Changing the process environment here reaches the peer, because update starts it with
    // systemEnvironment, which reads the environment at that moment.
    qputenv("TMPDIR", QFile::encodeName(exchange.path()));
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Molvane 2"));
    resetMolvaneSettings();
}

void TestMolvaneOlePeer::update_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<int>("exitCode");
    // The intact row expects the program to exit 0, and the damaged row expects it to exit 1.
    QTest::newRow("typed drawing") << false << 0;
    QTest::newRow("damaged document") << true << 1;
}

void TestMolvaneOlePeer::update()
{
    QFETCH(bool, damaged);
    QFETCH(int, exitCode);
    const QString peer = builtProgram(QStringLiteral("../../../tools/ole-peer/ole-peer"));
    const QString program = builtProgram(QStringLiteral("../../../chemistry/structure/Molvane2"));
    if (!QFileInfo(peer).isExecutable() || !QFileInfo(program).isExecutable())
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
        // Keeping only the first half of the file's bytes leaves a document that is cut off
        // partway.
        QVERIFY(writeBytes(document, bytes.left(bytes.size() / 2)));
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the child's configuration lookup at the test settings folder, so it reads the
    // settings that resetMolvaneSettings prepared.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), testSettingsFolder());
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(peer, {QStringLiteral("--document"), document, program, QStringLiteral("OLEUPDATE"),
                     QStringLiteral("mvpeerobj")});
    // Allows up to two minutes for the peer and the program together.
    QVERIFY(run.waitForFinished(120000));
    // The peer itself exits 0 in both rows; the program's own exit code appears on the first
    // output line as "exit N".
    QCOMPARE(run.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("exit %1").arg(exitCode));
    if (damaged) {
        QCOMPARE(lines.value(1), QStringLiteral("picture none"));
        return;
    }
    // Any picture line other than "picture none" counts as a picture; on failure the actual line
    // is printed.
    QVERIFY2(lines.value(1).startsWith(QLatin1String("picture "))
                 && lines.value(1) != QLatin1String("picture none"),
             qPrintable(lines.value(1)));
    // The picture is read back as mvpeerobj.bmp, matching the object name given last to the peer,
    // and must be a real image larger than 20 by 10 pixels.
    const QImage picture(exchangeFilePath(QStringLiteral("mvpeerobj.bmp")), "BMP");
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() > 20 && picture.height() > 10);
}

QTEST_MAIN(TestMolvaneOlePeer)
#include "tst_molvaneolepeer.moc"
