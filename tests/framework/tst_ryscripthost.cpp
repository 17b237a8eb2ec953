/*
 * Tests the hosts that hand VBScript and AppleScript to an outside runner. The absent host answers
 * HostAbsent to everything. The process host writes a VBScript to temp.vbs in the exchange folder
 * and passes that path to its runner, while AppleScript goes to its runner's standard input. Each
 * runner here is a shell script that records its arguments, input and script file, so a missing
 * record shows it never started.
 */
#include "ryexchangefiles.h"
#include "ryscripthost.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Runs the process host against small shell scripts that stand in for the platform runners and
// record how they were started.
class TestRyScriptHost : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void absentHostRunsNothing();
    void defaultPrograms();
    void vbScriptFile_data();
    void vbScriptFile();
    void vbScriptStartsRunnerWithScriptPath();
    void appleScriptGoesToStandardInput();
    void missingRunnerIsHostAbsent();
    void failingRunnerIsFailed();
    void hangingRunnerIsKilled();
    void unwritableScriptIsNeverRun();
    void unsafeExchangeFolderRunsNothing();

private:
    QString writeRunner(const QString &name, const QString &body);
    QByteArray recorded(const QString &name) const;

    QTemporaryDir tmp;
    QTemporaryDir records;
};

void TestRyScriptHost::initTestCase()
{
    QVERIFY(tmp.isValid() && records.isValid());
    // Set before the first exchangeDirectory call, which must then yield a folder.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    QVERIFY(!exchangeDirectory().isEmpty());
}

void TestRyScriptHost::init()
{
    // Records are cleared before each test, so a record can only come from the runner that test
    // started.
    QDir dir(records.path());
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString &name : names)
        dir.remove(name);
}

QString TestRyScriptHost::writeRunner(const QString &name, const QString &body)
{
    const QString path = QDir(tmp.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write("#!/bin/sh\nout='" + QFile::encodeName(records.path()) + "'\n" + body.toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QByteArray TestRyScriptHost::recorded(const QString &name) const
{
    QFile file(QDir(records.path()).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

namespace {

// Records the argument count, every argument, the standard input and, when the first argument
// names a file, that file.
const char *recorder = "printf '%s' \"$#\" > \"$out/argc\"\n"
                       "i=0\n"
                       "for a in \"$@\"; do printf '%s' \"$a\" > \"$out/arg$i\"; i=$((i+1)); done\n"
                       "cat > \"$out/stdin\"\n"
                       "if [ -f \"$1\" ]; then cp \"$1\" \"$out/script\"; fi\n";

} // namespace

void TestRyScriptHost::absentHostRunsNothing()
{
    RyAbsentScriptHost host;
    QCOMPARE(host.runVbScript(QStringLiteral("x")), RyScriptResult::HostAbsent);
    QCOMPARE(host.runAppleScript(QStringLiteral("x")), RyScriptResult::HostAbsent);
    QCOMPARE(host.activateWindow(QStringLiteral("Word")), RyScriptResult::HostAbsent);
#ifdef Q_OS_LINUX
    QCOMPARE(scriptHost().runVbScript(QStringLiteral("x")), RyScriptResult::HostAbsent);
#endif
}

void TestRyScriptHost::defaultPrograms()
{
    QCOMPARE(RyProcessScriptHost::defaultVbProgram(), QStringLiteral("wscript"));
    QCOMPARE(RyProcessScriptHost::defaultAppleScriptProgram(), QStringLiteral("/usr/bin/osascript"));
}

void TestRyScriptHost::vbScriptFile_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("bytes");
    // Each LF becomes CR LF, and text that fits Latin-1 is written as one byte per character.
    QTest::newRow("latin-1, CR LF") << QStringLiteral("a\nb\xe9\n") << QByteArray("a\r\nb\xe9\r\n");
    QTest::newRow("CR LF kept single") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb");
    // Any character beyond Latin-1 switches the whole file to UTF-16LE with a byte order mark;
    // line ends are still CR LF.
    QTest::newRow("beyond latin-1: UTF-16LE with mark")
        << QString::fromUtf8("\xd0\x96\n") << QByteArray("\xff\xfe\x16\x04\r\x00\n\x00", 8);
}

void TestRyScriptHost::vbScriptFile()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeVbScriptFile(script), bytes);
}

void TestRyScriptHost::vbScriptStartsRunnerWithScriptPath()
{
    RyProcessScriptHost host(writeRunner(QStringLiteral("wscript"), QString::fromLatin1(recorder)));
    const QString script = QStringLiteral("On Error Resume Next\nx = \"\xe9\"\n");
    QCOMPARE(host.runVbScript(script), RyScriptResult::Ran);
    // Exactly one argument, the script file's path. The copy taken while the runner ran shows the
    // file held the encoded bytes, and nothing came on standard input.
    QCOMPARE(recorded(QStringLiteral("argc")), QByteArray("1"));
    QCOMPARE(QFile::decodeName(recorded(QStringLiteral("arg0"))),
             exchangeFilePath(QStringLiteral("temp.vbs")));
    QCOMPARE(recorded(QStringLiteral("script")), encodeVbScriptFile(script));
    QCOMPARE(recorded(QStringLiteral("stdin")), QByteArray());
}

void TestRyScriptHost::appleScriptGoesToStandardInput()
{
    RyProcessScriptHost host(QStringLiteral("/nonexistent/wscript"),
                             writeRunner(QStringLiteral("osascript"), QString::fromLatin1(recorder)));
    const QString script = QString::fromUtf8("tell application \"Pages\" to activate -- \xe2\x88\x9a\n");
    QCOMPARE(host.runAppleScript(script), RyScriptResult::Ran);
    // Two arguments select the language, and the script itself arrives as UTF-8 on standard input.
    QCOMPARE(recorded(QStringLiteral("argc")), QByteArray("2"));
    QCOMPARE(recorded(QStringLiteral("arg0")), QByteArray("-l"));
    QCOMPARE(recorded(QStringLiteral("arg1")), QByteArray("AppleScript"));
    QCOMPARE(recorded(QStringLiteral("stdin")), script.toUtf8());
}

void TestRyScriptHost::missingRunnerIsHostAbsent()
{
    RyProcessScriptHost host(QStringLiteral("/nonexistent/wscript"),
                             QStringLiteral("/nonexistent/osascript"));
    // A runner that cannot be started counts as an absent host, not a failure; one that starts and
    // exits non-zero is Failed.
    QCOMPARE(host.runVbScript(QStringLiteral("x")), RyScriptResult::HostAbsent);
    QCOMPARE(host.runAppleScript(QStringLiteral("x")), RyScriptResult::HostAbsent);
}

void TestRyScriptHost::failingRunnerIsFailed()
{
    RyProcessScriptHost host(writeRunner(QStringLiteral("failing"), QStringLiteral("exit 3\n")));
    QCOMPARE(host.runVbScript(QStringLiteral("x")), RyScriptResult::Failed);
}

void TestRyScriptHost::hangingRunnerIsKilled()
{
    // The runner waits far longer than the host's limit; the host must give up and kill it.
    RyProcessScriptHost host(writeRunner(QStringLiteral("hanging"), QStringLiteral("exec sleep 60\n")));
    // A 200 ms limit; exec makes sleep the started process itself, so the host's kill ends it.
    host.setTimeout(200);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(host.runVbScript(QStringLiteral("x")), RyScriptResult::Failed);
    // 30 s is far under the 60 s sleep, so passing shows the host did not wait for the runner.
    QVERIFY(clock.elapsed() < 30000);
}

void TestRyScriptHost::unwritableScriptIsNeverRun()
{
    const QString scriptPath = exchangeFilePath(QStringLiteral("temp.vbs"));
    QFile::remove(scriptPath);
    QVERIFY(QDir().mkdir(scriptPath)); // a folder where the script file must go
    RyProcessScriptHost host(writeRunner(QStringLiteral("wscript"), QString::fromLatin1(recorder)));
    // The script cannot be written, so the runner is never started and no argc is recorded.
    QCOMPARE(host.runVbScript(QStringLiteral("x")), RyScriptResult::Failed);
    QCOMPARE(recorded(QStringLiteral("argc")), QByteArray("<missing>"));
    QVERIFY(QDir().rmdir(scriptPath));
}

void TestRyScriptHost::unsafeExchangeFolderRunsNothing()
{
    const QString folder = exchangeDirectory();
    QVERIFY(QDir(folder).removeRecursively());
    QTemporaryDir elsewhere;
    // cleanPath drops any trailing separator, so the link takes the exchange folder's own name and
    // points elsewhere.
    QVERIFY(QFile::link(elsewhere.path(), QDir::cleanPath(folder)));

    RyProcessScriptHost host(writeRunner(QStringLiteral("wscript"), QString::fromLatin1(recorder)));
    // A linked exchange folder makes the host refuse as absent before writing or running anything;
    // the link's target stays empty.
    QCOMPARE(host.runVbScript(QStringLiteral("x")), RyScriptResult::HostAbsent);
    QCOMPARE(recorded(QStringLiteral("argc")), QByteArray("<missing>"));
    QVERIFY(QDir(elsewhere.path()).entryList(QDir::Files).isEmpty());

    QVERIFY(QFile::remove(QDir::cleanPath(folder)));
    // With the link gone, exchangeDirectory yields a folder again.
    QVERIFY(!exchangeDirectory().isEmpty());
}

PM_TEST_GUILESS_MAIN(TestRyScriptHost)
#include "tst_ryscripthost.moc"
