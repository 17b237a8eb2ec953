// Reading outside files: only regular files open, and no stored length asks for more than the
// file holds.

#include "ryreadfile.h"
#include "testmain.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif

class TestRyReadFile : public QObject
{
    Q_OBJECT

private slots:
    void onlyRegularFiles_data();
    void onlyRegularFiles();
    void boundedStrings_data();
    void boundedStrings();
    void sequentialDeviceRefused();
};

// Each row names what to create at the path, or an absolute device path used as it stands; only
// the regular file may open.
void TestRyReadFile::onlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opens");
    QTest::newRow("regular file") << QStringLiteral("file") << true;
    QTest::newRow("folder") << QStringLiteral("folder") << false;
    QTest::newRow("fifo") << QStringLiteral("fifo") << false;
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << false;
    QTest::newRow("/dev/urandom") << QStringLiteral("/dev/urandom") << false;
    QTest::newRow("missing") << QStringLiteral("missing") << false;
}

void TestRyReadFile::onlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, opens);
    QTemporaryDir folder;
    QString path = QDir(folder.path()).filePath(kind);
    if (kind == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("data");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("fifo")) {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
        QSKIP("no fifos here");
#endif
    } else if (kind.startsWith(QLatin1Char('/'))) {
        // Device rows swap the path for the device itself and are skipped where it is absent; the
        // missing row creates nothing at all.
        path = kind;
        if (!QFile::exists(path))
            QSKIP("no such device here");
    }
    QFile file(path);
    QString reason;
    // A fifo without a writer would block an open: the check must come first.
    QCOMPARE(openRegularFile(file, &reason), opens);
    QCOMPARE(file.isOpen(), opens);
    // Every refusal must come with a reason for the caller to show.
    if (!opens)
        QVERIFY(!reason.isEmpty());
}

// QDataStream stores a QString as a 32-bit count of bytes, all ones meaning null, then UTF-16
// units. The rows try a cap on characters, a count beyond the bytes that follow, an odd count and
// a prefix cut short.
void TestRyReadFile::boundedStrings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QByteArray::fromHex("00000004004100e9") << 10 << true
                           << QStringLiteral("A\u00e9");
    QTest::newRow("null") << QByteArray::fromHex("ffffffff") << 10 << true << QString();
    QTest::newRow("empty") << QByteArray::fromHex("00000000") << 10 << true
                           << QStringLiteral("");
    QTest::newRow("longer than the cap") << QByteArray::fromHex("00000006004100420043") << 2
                                         << false << QString();
    // The count is far beyond the two bytes that follow; the read must fail from the bytes left
    // rather than try to fill the count.
    QTest::newRow("longer than the data") << QByteArray::fromHex("7ffffffe0041") << 1 << false
                                          << QString();
    QTest::newRow("odd length") << QByteArray::fromHex("000000030041") << 10 << false
                                << QString();
    QTest::newRow("cut length") << QByteArray::fromHex("0000") << 10 << false << QString();
}

void TestRyReadFile::boundedStrings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxChars);
    QFETCH(bool, read);
    QFETCH(QString, text);
    QDataStream stream(bytes);
    // Starts non-empty so a failed read shows the output is reset to a null string instead of left
    // as it was.
    QString got = QStringLiteral("old");
    QCOMPARE(readBoundedString(stream, got, maxChars), read);
    QCOMPARE(got, text);
    // QCOMPARE treats a null and an empty QString as equal, so nullness is checked apart; the null
    // and empty rows differ only here.
    QCOMPARE(got.isNull(), text.isNull());
    // The stream's status must agree with the result, so a failed read leaves the stream in an
    // error state.
    QCOMPARE(stream.status() == QDataStream::Ok, read);
}

void TestRyReadFile::sequentialDeviceRefused()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("f"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("000000020041"));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDataStream stream(&file);
    // Six bytes were written and none read yet, so all six are left.
    QCOMPARE(bytesLeftOnDevice(stream), qint64(6));

    // A process's output cannot say how much is still to come.
    QProcess process;
    process.start(QStringLiteral("cat"), {path});
    QVERIFY(process.waitForFinished());
    QDataStream piped(&process);
    QString text;
    QCOMPARE(bytesLeftOnDevice(piped), qint64(-1));
    // The stored length would fit the cap, yet the read fails because the bytes left cannot be
    // known.
    QVERIFY(!readBoundedString(piped, text, 10));
}

PM_TEST_MAIN(TestRyReadFile)
#include "tst_ryreadfile.moc"
