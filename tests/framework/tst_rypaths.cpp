/*
 * Tests the path helpers in rypaths.h on a POSIX system: temporary and profile folder lookup from
 * environment variables, the private office exchange folder with its refusal of unsafe existing
 * entries, and showInExplorer, which launches xdg-open through a replaceable hook. ScopedVariable
 * sets or removes a variable for one slot and restores its previous state on destruction, so rows
 * cannot leak into each other. cleanup clears the show-in-folder hook after every slot, so a
 * lambda that captured a slot's locals is never called once they are gone.
 */
#include "rypaths.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Sets or (for a null value) unsets a variable for one test, restoring it afterwards.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QString &value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        // A null QString removes the variable while an empty one sets it to empty; the rows rely
        // on that difference.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }
    ~ScopedVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // Copying is disabled so only one object ever restores the variable.
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

// lstat reports a symlink's own mode rather than its target's; masking with 07777 keeps the
// permission and special bits, and -1 means the path could not be read.
int permissionBits(const QString &path)
{
    struct stat info{};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace

class TestRyPaths : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void tempDirectory_data();
    void tempDirectory();
    void userProfileDirectory_data();
    void userProfileDirectory();
    void exchangeDirectoryIsPrivate();
    void exchangeDirectoryRefusesLoosePermissions_data();
    void exchangeDirectoryRefusesLoosePermissions();
    void exchangeDirectoryRefusesOthers_data();
    void exchangeDirectoryRefusesOthers();
    void showInExplorer_data();
    void showInExplorer();
    void showInExplorerIgnoresEmptyPath();
};

void TestRyPaths::cleanup()
{
    setShowInFolderHook({});
}

void TestRyPaths::tempDirectory_data()
{
    QTest::addColumn<QString>("tmpdir");
    QTest::addColumn<QString>("temp");
    QTest::addColumn<QString>("expected"); // empty: the fallback

    // TMPDIR wins over TEMP, an empty TMPDIR counts as unset, and a trailing slash is added only
    // when missing; with neither usable the result is QDir::tempPath() plus a slash.
    QTest::newRow("TMPDIR") << "/x/tmp" << "/y" << "/x/tmp/";
    QTest::newRow("TEMP when TMPDIR is empty") << "" << "/y" << "/y/";
    QTest::newRow("TEMP when TMPDIR is unset") << QString() << "/y" << "/y/";
    QTest::newRow("separator not doubled") << "/x/" << QString() << "/x/";
    QTest::newRow("both empty") << "" << "" << "";
    QTest::newRow("both unset") << QString() << QString() << "";
}

void TestRyPaths::tempDirectory()
{
    QFETCH(QString, tmpdir);
    QFETCH(QString, temp);
    QFETCH(QString, expected);
    const ScopedVariable a("TMPDIR", tmpdir);
    const ScopedVariable b("TEMP", temp);
    // An empty expected value stands for the fallback, which is only known at run time.
    if (expected.isEmpty())
        expected = QDir::tempPath() + QLatin1Char('/');
    QCOMPARE(::tempDirectory(), expected);
}

void TestRyPaths::userProfileDirectory_data()
{
    QTest::addColumn<QString>("userProfile");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected"); // empty: the fallback

    // USERPROFILE is preferred and HOME is used when it is unset or empty; with neither set the
    // result is the home path with a slash appended if missing.
    QTest::newRow("USERPROFILE") << "/profile" << "/home/u" << "/profile/";
    QTest::newRow("HOME") << QString() << "/home/u" << "/home/u/";
    QTest::newRow("separator not doubled") << "" << "/home/u/" << "/home/u/";
    QTest::newRow("both unset") << QString() << QString() << "";
}

void TestRyPaths::userProfileDirectory()
{
    QFETCH(QString, userProfile);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    const ScopedVariable a("USERPROFILE", userProfile);
    const ScopedVariable b("HOME", home);
    if (expected.isEmpty()) {
        expected = QDir::homePath();
        if (!expected.endsWith(QLatin1Char('/')))
            expected += QLatin1Char('/');
    }
    QCOMPARE(::userProfileDirectory(), expected);
}

void TestRyPaths::exchangeDirectoryIsPrivate()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const ScopedVariable tmpdir("TMPDIR", temp.path());

    // The folder is a new subfolder directly inside tempDirectory, mode 0700, and a second call
    // returns the same path.
    const QString dir = officeExchangeDirectory();
    QVERIFY2(dir.startsWith(temp.path() + QLatin1Char('/')), qPrintable(dir));
    QVERIFY(dir.endsWith(QLatin1Char('/')));
    // chopped(1) drops the trailing slash so absolutePath yields the parent folder.
    QCOMPARE(QFileInfo(dir.chopped(1)).absolutePath() + QLatin1Char('/'), ::tempDirectory());
    QVERIFY(QFileInfo(dir).isDir());
    QCOMPARE(permissionBits(dir), 0700);
    QCOMPARE(officeExchangeDirectory(), dir);
}

void TestRyPaths::exchangeDirectoryRefusesLoosePermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("usable");
    // Any group or other bit makes the folder unusable, giving an empty result with its mode left
    // alone; an owner-only 0500 is accepted and reset to 0700.
    QTest::newRow("group-writable") << 0770 << false;
    QTest::newRow("world-readable") << 0704 << false;
    QTest::newRow("owner lacks write") << 0500 << true;
}

void TestRyPaths::exchangeDirectoryRefusesLoosePermissions()
{
    QFETCH(int, mode);
    QFETCH(bool, usable);
    QTemporaryDir temp;
    const ScopedVariable tmpdir("TMPDIR", temp.path());
    const QString dir = officeExchangeDirectory();
    QVERIFY(::chmod(QFile::encodeName(dir).constData(), mode_t(mode)) == 0);
    QCOMPARE(officeExchangeDirectory(), usable ? dir : QString());
    QCOMPARE(permissionBits(dir), usable ? 0700 : mode);
}

void TestRyPaths::exchangeDirectoryRefusesOthers_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("link to a folder") << true;
    QTest::newRow("plain file") << false;
}

void TestRyPaths::exchangeDirectoryRefusesOthers()
{
    QFETCH(bool, link);
    // A throwaway probe learns which name the function picks, so a link or plain file can be
    // planted under that name in a second TMPDIR; this assumes the name does not depend on the
    // TMPDIR path.
    QString name;
    {
        QTemporaryDir probe;
        const ScopedVariable tmpdir("TMPDIR", probe.path());
        QString dir = officeExchangeDirectory();
        dir.chop(1);
        name = QFileInfo(dir).fileName();
    }
    QVERIFY(!name.isEmpty());

    QTemporaryDir temp;
    QTemporaryDir elsewhere;
    const QString planted = temp.path() + QLatin1Char('/') + name;
    if (link) {
        QVERIFY(QFile::link(elsewhere.path(), planted));
    } else {
        QFile file(planted);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const ScopedVariable tmpdir("TMPDIR", temp.path());
    // The planted entry is refused with an empty result, and nothing is created inside the link's
    // target.
    QCOMPARE(officeExchangeDirectory(), QString());
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
}

void TestRyPaths::showInExplorer_data()
{
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<bool>("relative");
    QTest::newRow("file shows its folder") << false << false;
    QTest::newRow("folder shows itself") << true << false;
    QTest::newRow("relative file") << false << true;
}

void TestRyPaths::showInExplorer()
{
    QFETCH(bool, isFolder);
    QFETCH(bool, relative);
    QTemporaryDir temp;
    // Spaces, a semicolon and $( ) in the name check that the path reaches the command as one
    // verbatim argument.
    const QString folder = temp.path() + QStringLiteral("/a folder; $(echo x)");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/doc.pmz");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    QList<RyLaunchCommand> calls;
    // The hook records each command instead of launching anything.
    setShowInFolderHook([&calls](const RyLaunchCommand &command) { calls << command; });

    QString path = isFolder ? folder : file;
    const QString oldCurrent = QDir::currentPath();
    // A relative name is resolved against the current folder, which is restored right after the
    // call so later slots are unaffected.
    if (relative) {
        QVERIFY(QDir::setCurrent(folder));
        path = QStringLiteral("doc.pmz");
    }
    ::showInExplorer(path);
    QDir::setCurrent(oldCurrent);

    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).program, QStringLiteral("xdg-open"));
    // A file opens its containing folder and a folder opens itself, always as one absolute
    // argument.
    QCOMPARE(calls.at(0).arguments, QStringList{QFileInfo(folder).absoluteFilePath()});
}

void TestRyPaths::showInExplorerIgnoresEmptyPath()
{
    int calls = 0;
    setShowInFolderHook([&calls](const RyLaunchCommand &) { ++calls; });
    ::showInExplorer(QString());
    QCOMPARE(calls, 0);
    // An empty path neither calls the hook nor yields a command with a program.
    QVERIFY(showInFolderCommand(QString()).program.isEmpty());
}

PM_TEST_GUILESS_MAIN(TestRyPaths)
#include "tst_rypaths.moc"
