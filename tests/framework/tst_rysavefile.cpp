// Saving through a temporary file: the old file survives every failure byte for byte, and the
// reason the system gave is what the caller reads.

#include "rysavefile.h"
#include "savefaults.h"
#include "testmain.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool writePlain(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns a writer that holds its own copy of the bytes, so it can run after this returns; it
// succeeds only if the device took every byte.
RyFileWriter writing(const QByteArray &bytes)
{
    return [bytes](QIODevice &device, QString &) { return device.write(bytes) == bytes.size(); };
}

} // namespace

class TestRySaveFile : public QObject
{
    Q_OBJECT

private slots:
    void writesAndReplaces();
    void failingDevice_data();
    void failingDevice();
    void writerRefuses();
    void fullFileSystem_data();
    void fullFileSystem();
};

void TestRySaveFile::writesAndReplaces()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("a.bin"));
    QVERIFY(writePlain(path, "old"));
    QString reason = QStringLiteral("untouched");
    QVERIFY(writeFileSafely(path, writing("new content"), &reason));
    QCOMPARE(fileBytes(path), QByteArray("new content"));
    // Only the target is left in the folder, so no temporary file remains after replacing.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.bin")});
}

void TestRySaveFile::failingDevice_data()
{
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<int>("size");
    // A budget of 0 fails at the very first write; 5000 against 40000 bytes lets some pieces
    // through before a write fails.
    QTest::newRow("first write") << qint64(0) << 100;
    QTest::newRow("in the middle") << qint64(5000) << 40000;
}

void TestRySaveFile::failingDevice()
{
    QFETCH(qint64, budget);
    QFETCH(int, size);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("a.bin"));
    // The old file is 2048 bytes so that a byte-for-byte compare shows none of the failed save
    // reached it.
    const QByteArray old(2048, 'o');
    QVERIFY(writePlain(path, old));

    const FailingSaves failing(budget);
    const QByteArray bigger(size, 'n');
    QString reason;
    QVERIFY(!writeFileSafely(
        path,
        [&](QIODevice &device, QString &) {
            // Writes in pieces, as a data stream does, and reports what the device said.
            for (int at = 0; at < bigger.size(); at += 1000) {
                // A negative return is the device's failure, and stopping here hands the save a
                // false result.
                if (device.write(bigger.mid(at, 1000)) < 0)
                    return false;
            }
            return true;
        },
        &reason));
    // The writer sets no reason, so this text comes from the device.
    QCOMPARE(reason, QStringLiteral("No space left on device"));
    QCOMPARE(fileBytes(path), old);
    // The temporary file is removed on failure too.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.bin")});
}

void TestRySaveFile::writerRefuses()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("a.bin"));
    QVERIFY(writePlain(path, "old"));
    QString reason;
    QVERIFY(!writeFileSafely(
        path,
        [](QIODevice &device, QString &why) {
            device.write("half");
            // The writer's own reason reaches the caller, and its half-written data must not
            // replace the old file.
            why = QStringLiteral("The picture is empty");
            return false;
        },
        &reason));
    QCOMPARE(reason, QStringLiteral("The picture is empty"));
    QCOMPARE(fileBytes(path), QByteArray("old"));

    // A folder in the way: the system's reason, nothing created.
    const QString inTheWay = QDir(folder.path()).filePath(QStringLiteral("sub"));
    QVERIFY(QDir().mkpath(inTheWay));
    QVERIFY(!writeFileSafely(inTheWay, writing("x"), &reason));
    // A save to a path that is a folder fails, with the system's reason non-empty.
    QVERIFY(!reason.isEmpty());
}

void TestRySaveFile::fullFileSystem_data()
{
    QTest::addColumn<int>("size");
    // Below the device's buffer the failure only shows when the data is flushed at the end.
    QTest::newRow("small, fails on the last flush") << 6000;
    QTest::newRow("large, fails while writing") << 200000;
}

void TestRySaveFile::fullFileSystem()
{
    QFETCH(int, size);
    FullFileSystem disk;
    // Skipped where no full file system can be set up, giving the reason.
    if (!disk.ready())
        QSKIP(qPrintable(disk.whyNot()));
    const QString path = disk.filePath(QStringLiteral("a.bin"));
    const QByteArray old(2048, 'o');
    QVERIFY(writePlain(path, old));
    // The old file is written before the disk is filled, so only the new save runs out of space.
    QVERIFY(disk.fill());

    QString reason;
    QVERIFY(!writeFileSafely(path, writing(QByteArray(size, 'n')), &reason));
    QCOMPARE(reason, QStringLiteral("No space left on device"));
    QCOMPARE(fileBytes(path), old);
}

PM_TEST_MAIN(TestRySaveFile)
#include "tst_rysavefile.moc"
