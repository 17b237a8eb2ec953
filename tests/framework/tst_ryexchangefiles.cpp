/*
 * Tests the exchange-file helpers: a check that a path is a private folder, the exchange folder
 * made under TMPDIR, the parsing of report bytes into a status and a path, and the taking of a
 * report file, which removes it. initTestCase points TMPDIR at a temporary folder before any test
 * runs, and exchangeFolder expects exchangeDirectory to resolve inside it. Later tests share that
 * folder and the report name pmz2011.dat, so each of them leaves the report file removed for the
 * next one.
 */
#include "ryexchangefiles.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

class TestRyExchangeFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void privateDirectory_data();
    void privateDirectory();
    void exchangeFolder();
    void symlinkedExchangeFolderIsRefused();
    void report_data();
    void report();
    void reportInWindowsCodePage();
    void reportFileIsTakenOnce();
    void reportInPlaceOfAPipeOrLink();

private:
    // Lives as long as the test object, so the TMPDIR it names stays valid through every test and
    // is deleted at the end.
    QTemporaryDir tmp;
};

void TestRyExchangeFiles::initTestCase()
{
    QVERIFY(tmp.isValid());
    // encodeName turns the path into file-system bytes for the environment; this must happen
    // before the first exchangeDirectory call in any later test.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
}

// kind chooses how the checked path is made: an octal mode set on a real folder, a symlink to a
// 0700 folder, a plain file, or no entry at all. Only the real 0700 folder counts as private.
void TestRyExchangeFiles::privateDirectory_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("isPrivate");
    QTest::newRow("0700 folder") << "0700" << true;
    QTest::newRow("group-writable") << "0770" << false;
    QTest::newRow("readable by others") << "0704" << false;
    QTest::newRow("link to a private folder") << "link" << false;
    QTest::newRow("plain file") << "file" << false;
    QTest::newRow("missing") << "missing" << false;
}

void TestRyExchangeFiles::privateDirectory()
{
    QFETCH(QString, kind);
    QFETCH(bool, isPrivate);
    QTemporaryDir base;
    const QString real = base.filePath(QStringLiteral("real"));
    QVERIFY(QDir().mkdir(real));
    ::chmod(QFile::encodeName(real).constData(), 0700);
    QString path = real;
    if (kind == QLatin1String("0770") || kind == QLatin1String("0704")) {
        ::chmod(QFile::encodeName(real).constData(), kind.toUInt(nullptr, 8));
    } else if (kind == QLatin1String("link")) {
        path = base.filePath(QStringLiteral("link"));
        // The link points at a folder that passes the check, yet the row expects false, so the
        // path itself is judged and not its target.
        QVERIFY(QFile::link(real, path));
    } else if (kind == QLatin1String("file")) {
        path = base.filePath(QStringLiteral("file"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("missing")) {
        path = base.filePath(QStringLiteral("missing"));
    }
    QCOMPARE(isPrivateDirectory(path), isPrivate);
}

void TestRyExchangeFiles::exchangeFolder()
{
    const QString dir = exchangeDirectory();
    // cleanPath drops any trailing slash from the temporary path, so the expected prefix has
    // exactly one slash before the folder's own name.
    QVERIFY(dir.startsWith(QDir::cleanPath(tmp.path()) + QLatin1Char('/')));
    QVERIFY(dir.endsWith(QLatin1Char('/')));
    QVERIFY(!dir.endsWith(QLatin1String("//")));
    QVERIFY(isPrivateDirectory(dir));
    // The folder already ends in one slash, so the file path is just the folder followed by the
    // name.
    QCOMPARE(exchangeFilePath(QStringLiteral("rywptemp.png")), dir + QStringLiteral("rywptemp.png"));
    QVERIFY(!exchangeFilePath(QStringLiteral("x")).contains(QLatin1Char('\\')));
}

void TestRyExchangeFiles::symlinkedExchangeFolderIsRefused()
{
    // cleanPath strips the trailing slash so the link is made at the folder's own path and not
    // inside it.
    const QString folder = QDir::cleanPath(exchangeDirectory());
    QVERIFY(QDir(folder).removeRecursively());
    QTemporaryDir elsewhere;
    QVERIFY(QFile::link(elsewhere.path(), folder));
    // While the folder is a link, both calls give an empty string instead of a path that goes
    // through the link.
    QCOMPARE(exchangeDirectory(), QString());
    QCOMPARE(exchangeFilePath(QStringLiteral("pmz2011.dat")), QString());
    // QFile::remove deletes only the link; the next exchangeDirectory call makes a real folder
    // again, which later tests rely on.
    QVERIFY(QFile::remove(folder));
    QVERIFY(!exchangeDirectory().isEmpty());
}

// Only the first line counts; a leading byte-order mark selects UTF-8, UTF-16LE or UTF-16BE. An
// empty file or empty first line is NoDocument, and any control character, NUL, tab or undecodable
// byte makes the whole report Unreadable.
void TestRyExchangeFiles::report_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("path");
    const int doc = RyExchangeReport::Document;
    const int none = RyExchangeReport::NoDocument;
    const int bad = RyExchangeReport::Unreadable;

    QTest::newRow("CR LF line") << QByteArray("C:\\Docs\\report.docx\r\n") << doc
                                << QStringLiteral("C:\\Docs\\report.docx");
    QTest::newRow("LF line, second line ignored")
        << QByteArray("/home/a/report.docx\n/etc/passwd\n") << doc
        << QStringLiteral("/home/a/report.docx");
    QTest::newRow("no line end") << QByteArray("/home/a/x.key") << doc << QStringLiteral("/home/a/x.key");
    QTest::newRow("UTF-8") << QByteArray("/home/a/B\xc3\xbc" "cher.docx\r\n") << doc
                           << QString::fromUtf8("/home/a/B\xc3\xbc" "cher.docx");
    QTest::newRow("UTF-8 with mark") << QByteArray("\xef\xbb\xbf/a/b.docx\r\n") << doc
                                     << QStringLiteral("/a/b.docx");
    // The length 18 keeps the embedded zero bytes that a C string would stop at: 2 mark bytes plus
    // 8 UTF-16 units of 2 bytes for "/a.doc\r\n".
    QTest::newRow("UTF-16LE with mark")
        << QByteArray("\xff\xfe/\0a\0.\0d\0o\0c\0\r\0\n\0", 18) << doc << QStringLiteral("/a.doc");
    QTest::newRow("UTF-16BE with mark")
        << QByteArray("\xfe\xff\0/\0a\0\r\0\n", 10) << doc << QStringLiteral("/a");
    QTest::newRow("empty file") << QByteArray() << none << QString();
    QTest::newRow("empty line") << QByteArray("\r\n") << none << QString();
    QTest::newRow("relative path is still reported")
        << QByteArray("report.docx\r\n") << doc << QStringLiteral("report.docx");
    QTest::newRow("control characters") << QByteArray("/a\x01\x02\r\n") << bad << QString();
    QTest::newRow("nul byte") << QByteArray("/a\0b\r\n", 6) << bad << QString();
    QTest::newRow("tab") << QByteArray("/a\tb") << bad << QString();
    QTest::newRow("junk") << QByteArray("\x80\x81\xfe\x9f\x90", 5) << bad << QString();

    // No line end appears within maxReportBytes, so the cut-off line is rejected rather than
    // reported as a shortened path.
    const QByteArray longLine(maxReportBytes + 1, 'a');
    QTest::newRow("1 MB line, cut at the read limit") << longLine << bad << QString();
    // maxReportBytes - 2 bytes plus CR LF end exactly at the limit, so the line is kept and the
    // "c" after it is never read; with a limit of 10, eight b's, CR and LF would fill bytes 0 to
    // 9.
    QTest::newRow("line ending exactly at the limit")
        << QByteArray(maxReportBytes - 2, 'b') + "\r\n" + "c" << doc
        << QString(maxReportBytes - 2, QLatin1Char('b'));
    // A file of exactly maxReportBytes with no line end is taken whole as the path.
    QTest::newRow("whole file within the limit, no line end")
        << QByteArray(maxReportBytes, 'c') << doc << QString(maxReportBytes, QLatin1Char('c'));
}

void TestRyExchangeFiles::report()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, path);
    const RyExchangeReport report = parseExchangeReport(bytes);
    QCOMPARE(int(report.status), status);
    QCOMPARE(report.path, path);
}

void TestRyExchangeFiles::reportInWindowsCodePage()
{
    // Windows Script Host writes the report in the ANSI code page: bytes that are not UTF-8
    // are read in the local 8-bit code page.
    QTextCodec *previous = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("windows-1252"));
    // 0xfc alone is not valid UTF-8, so the parser falls back to the locale codec, which reads it
    // as u with umlaut.
    const RyExchangeReport report = parseExchangeReport("C:\\B\xfc" "cher\\a.docx\r\n");
    // Puts the locale codec back before any QCOMPARE, so a failing check cannot leave windows-1252
    // in force for later tests.
    QTextCodec::setCodecForLocale(previous);
    QCOMPARE(int(report.status), int(RyExchangeReport::Document));
    QCOMPARE(report.path, QString::fromUtf8("C:\\B\xc3\xbc" "cher\\a.docx"));
}

// A 1 MB file is found and deleted even though its content is Unreadable; afterwards a second take
// and an empty path both report nothing found.
void TestRyExchangeFiles::reportFileIsTakenOnce()
{
    const QString path = exchangeFilePath(QStringLiteral("pmz2011.dat"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1024 * 1024, 'x'));
    }
    RyReportFile taken = takeExchangeReport(path);
    QVERIFY(taken.found);
    QCOMPARE(int(taken.report.status), int(RyExchangeReport::Unreadable));
    QVERIFY(!QFile::exists(path));

    taken = takeExchangeReport(path);
    QVERIFY(!taken.found);
    QVERIFY(!takeExchangeReport(QString()).found);
}

void TestRyExchangeFiles::reportInPlaceOfAPipeOrLink()
{
    const QString path = exchangeFilePath(QStringLiteral("pmz2011.dat"));
    // A pipe would block a reader for ever; it is removed unread.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    RyReportFile taken = takeExchangeReport(path);
    QVERIFY(taken.found);
    QCOMPARE(int(taken.report.status), int(RyExchangeReport::Unreadable));
    QVERIFY(!QFileInfo(path).exists());

    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("secret"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("/home/a/x.docx\r\n");
    }
    // The link's target holds a readable report line, yet the result is Unreadable: the link is
    // not followed, it is removed, and the target file stays.
    QVERIFY(QFile::link(target, path));
    taken = takeExchangeReport(path);
    QVERIFY(taken.found);
    QCOMPARE(int(taken.report.status), int(RyExchangeReport::Unreadable));
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(QFile::exists(target));
}

PM_TEST_GUILESS_MAIN(TestRyExchangeFiles)
#include "tst_ryexchangefiles.moc"
