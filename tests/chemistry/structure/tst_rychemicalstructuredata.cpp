/*
 * Tests the reading and writing of a chemical structure data block. The block holds a tag, a
 * version byte, the text, a click count, 20 compound triples (rotation, vertical reflection,
 * horizontal reflection), one tagged click block per click and an end tag. Helpers write byte
 * streams by hand with QDataStream, so the expected layout can be compared with what
 * writeStructureData produces. readCurrent reads under document mode 2, marked current. The tests
 * cover round trips, counts above 100, damaged tags and versions, truncation at every length,
 * normalised triples, a non-seeking device, other document modes and the legacy form.
 */
#include "mvdocumentmode.h"
#include "rychemicalstructuredata.h"
#include "streambytes.h"
#include "testmain.h"

#include <QBuffer>
#include <QDataStream>
#include <QLoggingCategory>
#include <QtEndian>
#include <QtTest>

#include <climits>

using namespace streambytes;

namespace {

QByteArray written(const RyChemicalStructureData &data)
{
    // Gives the exact bytes writeStructureData emits for data, so tests can compare them with a
    // hand-built layout or read them back.
    return writtenBytes([&](QDataStream &out) { writeStructureData(out, data); });
}

// A click block as the document holds it.
void putClick(QDataStream &out, qint32 atomId, qint32 shift, qint32 compoundIndex,
              quint8 version = 1, const QString &tag = QStringLiteral("RyClickRecord"))
{
    // Field order of a click block: tag, version byte, atom id, shift, compound index, then its
    // own end tag. The defaults make a good block; damagedBlocks passes version 0 or the tag
    // "RyClick" to make a bad one.
    out << tag << version << atomId << shift << compoundIndex
        << QStringLiteral("/RyClickRecord/");
}

// The header of a data block up to and including the 20 compound triples.
void putHeader(QDataStream &out, const QString &text, qint32 count)
{
    // The count written here need not match the clicks that follow: callers pass 150, 3 and
    // INT_MAX to test how the reader treats the claimed count.
    out << QStringLiteral("RyChemicalStructureData") << quint8(1) << text << count;
    for (int i = 0; i < 20; ++i)
        out << qint32(0) << qint32(0) << qint32(0);
}

ReadResult readCurrent(const QByteArray &bytes, RyChemicalStructureData &data)
{
    // The reader only reads under this mode; otherModesReadNothing shows that versions 0, 3 and
    // -1, not current, leave the stream untouched.
    const MvDocumentModeScope mode(2, true);
    return readFromBytes(bytes, [&](QDataStream &in) { readStructureData(in, data); });
}

// Serves bytes without seeking, as a pipe or socket would.
class SequentialDevice : public QIODevice
{
public:
    explicit SequentialDevice(const QByteArray &bytes) : m_bytes(bytes) {}
    // Returning true stops QDataStream and QIODevice from seeking, so the reader must get by on
    // forward reads and QIODevice's own buffer.
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        // Bytes not yet handed out, plus whatever QIODevice already holds in its buffer, for
        // example after a peek, so data that was looked ahead at still counts as available.
        return m_bytes.size() - m_at + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // At the end n is 0, which QIODevice takes as no more data rather than as an error.
        const qint64 n = qMin<qint64>(maxSize, m_bytes.size() - m_at);
        memcpy(data, m_bytes.constData() + m_at, size_t(n));
        m_at += int(n);
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    int m_at = 0;
};

} // namespace

class TestRyChemicalStructureData : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void resetKeepsClickSlots();
    void freshRecordRoundTrips();
    void threeClicksBlock();
    void countBeyondHundred();
    void damagedBlocks_data();
    void damagedBlocks();
    void hugeCountOnShortStream();
    void megabyteOfClicks();
    void cutAtEveryLength();
    void compoundEntriesNormalised();
    void sequentialDeviceWithLookAhead();
    void otherModesReadNothing();
    void legacyForm();
    void legacyCutShort();
};

void TestRyChemicalStructureData::construction()
{
    const RyChemicalStructureData data;
    QCOMPARE(data.clickCount, 0);
    QCOMPARE(data.selectedAtom, -1);
    QCOMPARE(data.selectedCompound, -1);
    QVERIFY(data.text.isEmpty());
    for (const RyClickRecord &click : data.clicks) {
        QCOMPARE(click.atomId, -1);
        QCOMPARE(click.shift, 0);
        QCOMPARE(click.compoundIndex, 0);
    }
    for (int i = 0; i < 20; ++i)
        QVERIFY(!data.rotation[size_t(i)] && !data.reflectVertical[size_t(i)]
                && !data.reflectHorizontal[size_t(i)]);
}

void TestRyChemicalStructureData::resetKeepsClickSlots()
{
    RyChemicalStructureData data;
    data.text = QStringLiteral("CH4");
    data.rotation[3] = 45;
    data.reflectVertical[0] = 1;
    data.reflectHorizontal[19] = 1;
    data.clicks[0] = {2, 1, 4};
    data.clickCount = 1;
    data.selectedAtom = 2;
    data.selectedCompound = 0;
    // reset clears the text, the triples, the count and both selections, but leaves the click
    // slots as they were; only clickCount says which slots are valid.
    data.reset();
    QVERIFY(data.text.isEmpty());
    QCOMPARE(data.rotation[3], 0);
    QCOMPARE(data.reflectVertical[0], 0);
    QCOMPARE(data.reflectHorizontal[19], 0);
    QCOMPARE(data.clickCount, 0);
    QCOMPARE(data.selectedAtom, -1);
    QCOMPARE(data.selectedCompound, -1);
    QCOMPARE(data.clicks[0].atomId, 2);
    QCOMPARE(data.clicks[0].compoundIndex, 4);
}

void TestRyChemicalStructureData::freshRecordRoundTrips()
{
    const QByteArray bytes = written(RyChemicalStructureData());
    RyChemicalStructureData read;
    // Stale values in the target show that a successful read replaces text, triples and count
    // rather than merging with them.
    read.text = QStringLiteral("old");
    read.rotation[5] = 90;
    read.clickCount = 7;
    const ReadResult r = readCurrent(bytes, read);
    QCOMPARE(r.status, QDataStream::Ok);
    QCOMPARE(r.consumed, qint64(bytes.size()));
    QCOMPARE(read.text, QString());
    QCOMPARE(read.clickCount, 0);
    for (int i = 0; i < 20; ++i)
        QVERIFY(!read.rotation[size_t(i)] && !read.reflectVertical[size_t(i)]
                && !read.reflectHorizontal[size_t(i)]);
}

void TestRyChemicalStructureData::threeClicksBlock()
{
    RyChemicalStructureData data;
    data.text = QStringLiteral("CH3COOH");
    data.clicks[0] = {0, 0, 0};
    data.clicks[1] = {4, 1, 0};
    data.clicks[2] = {1, 0, 2};
    data.clickCount = 3;
    for (int i = 0; i < 20; ++i) {
        data.rotation[size_t(i)] = 15 * i;
        data.reflectVertical[size_t(i)] = i % 2;
        data.reflectHorizontal[size_t(i)] = (i / 2) % 2;
    }

    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        documentStream(out);
        // Each compound i is written as rotation, vertical, horizontal; for i = 3 that is 45, 1,
        // 1.
        out << QStringLiteral("RyChemicalStructureData") << quint8(1) << data.text << qint32(3);
        for (int i = 0; i < 20; ++i)
            out << qint32(15 * i) << qint32(i % 2) << qint32((i / 2) % 2);
        putClick(out, 0, 0, 0);
        putClick(out, 4, 1, 0);
        putClick(out, 1, 0, 2);
        out << QStringLiteral("/RyChemicalStructureData/");
    }
    const QByteArray bytes = written(data);
    QCOMPARE(bytes, expected);

    RyChemicalStructureData read;
    // Preset selections that the read must leave alone: the block carries no selection, as the
    // checks below confirm.
    read.selectedAtom = 3;
    read.selectedCompound = 1;
    const ReadResult r = readCurrent(bytes, read);
    QCOMPARE(r.status, QDataStream::Ok);
    QCOMPARE(r.consumed, qint64(bytes.size()));
    QCOMPARE(read.text, data.text);
    QCOMPARE(read.clickCount, 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(read.clicks[size_t(i)].atomId, data.clicks[size_t(i)].atomId);
        QCOMPARE(read.clicks[size_t(i)].shift, data.clicks[size_t(i)].shift);
        QCOMPARE(read.clicks[size_t(i)].compoundIndex, data.clicks[size_t(i)].compoundIndex);
    }
    QVERIFY(read.rotation == data.rotation);
    QVERIFY(read.reflectVertical == data.reflectVertical);
    QVERIFY(read.reflectHorizontal == data.reflectHorizontal);
    QCOMPARE(read.selectedAtom, 3);
    QCOMPARE(read.selectedCompound, 1);
}

void TestRyChemicalStructureData::countBeyondHundred()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        documentStream(out);
        // A count of 150 with 150 real click blocks, followed by one more string that must still
        // be readable after the block.
        putHeader(out, QStringLiteral("C"), 150);
        for (int i = 0; i < 150; ++i)
            putClick(out, i, 0, 0);
        out << QStringLiteral("/RyChemicalStructureData/") << QStringLiteral("after");
    }
    RyChemicalStructureData read;
    const MvDocumentModeScope mode(2, true);
    QDataStream in(bytes);
    documentStream(in);
    readStructureData(in, read);
    QCOMPARE(in.status(), QDataStream::Ok);
    // Only the first 100 clicks are stored (atom ids 0 to 99), yet the other 50 blocks and the end
    // tag are still consumed, as the "after" read shows.
    QCOMPARE(read.clickCount, 100);
    QCOMPARE(read.clicks[99].atomId, 99);
    QString next;
    in >> next;
    QCOMPARE(next, QStringLiteral("after"));

    // What was read writes back as a good block of 100.
    RyChemicalStructureData again;
    // The record written back claims 100 clicks and holds 100, so it reads as a good block.
    QCOMPARE(readCurrent(written(read), again).status, QDataStream::Ok);
    QCOMPARE(again.clickCount, 100);
}

void TestRyChemicalStructureData::damagedBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("consumed");
    QTest::addColumn<int>("clickCount");

    const auto block = [](const QString &tag, quint8 version) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        documentStream(out);
        out << tag << version << QStringLiteral("X") << qint32(0);
        return bytes;
    };
    // Size of a QString in the stream: a 4-byte length, then two bytes per UTF-16 character.
    // "MvOptions" gives 4 + 18 = 22.
    const auto stringBytes = [](const QString &s) { return qint64(4 + 2 * s.size()); };

    // A wrong tag stops the reader right after the tag, so the record keeps its old text and a
    // click count of 5.
    QTest::newRow("wrong tag: only the tag is read")
        << block(QStringLiteral("MvOptions"), 1) << stringBytes(QStringLiteral("MvOptions")) << 5;
    // With version 0 the tag and the one version byte are consumed: 4 + 46 + 1 = 51 bytes.
    QTest::newRow("version 0: tag and version are read")
        << block(QStringLiteral("RyChemicalStructureData"), 0)
        << stringBytes(QStringLiteral("RyChemicalStructureData")) + 1 << 5;

    // A click block with version 0 or a wrong tag stops the clicks.
    for (int damaged = 0; damaged < 2; ++damaged) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        documentStream(out);
        putHeader(out, QString(), 3);
        putClick(out, 7, 0, 0);
        // The offset where the damaged second click starts. The reader consumes its tag, plus its
        // version byte when the version is 0, and keeps only the first click (atom 7).
        const qint64 before = bytes.size();
        if (damaged == 0)
            putClick(out, 8, 0, 0, 0);
        else
            putClick(out, 8, 0, 0, 1, QStringLiteral("RyClick"));
        putClick(out, 9, 0, 0);
        out << QStringLiteral("/RyChemicalStructureData/");
        const qint64 consumed =
            before + stringBytes(damaged == 0 ? QStringLiteral("RyClickRecord") : QStringLiteral("RyClick"))
            + (damaged == 0 ? 1 : 0);
        QTest::newRow(damaged == 0 ? "click block of version 0" : "click block with a wrong tag")
            << bytes << consumed << 1;
    }
}

void TestRyChemicalStructureData::damagedBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, consumed);
    QFETCH(int, clickCount);
    RyChemicalStructureData read;
    read.text = QStringLiteral("kept");
    read.clickCount = 5;
    read.clicks[0] = {-5, 0, 0};
    const ReadResult r = readCurrent(bytes, read);
    QCOMPARE(r.status, QDataStream::ReadCorruptData);
    QCOMPARE(r.consumed, consumed);
    QCOMPARE(read.clickCount, clickCount);
    // A count of 5 marks the header failures, where the record is left as it was.
    if (clickCount == 5) {
        QCOMPARE(read.text, QStringLiteral("kept"));
    } else {
        QCOMPARE(read.clicks[0].atomId, 7);
    }
}

void TestRyChemicalStructureData::hugeCountOnShortStream()
{
    // The block's first 20 bytes, before a count that claims everything.
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        documentStream(out);
        out << QStringLiteral("RyChemicalStructureData") << quint8(1) << QString() << qint32(INT_MAX);
    }
    RyChemicalStructureData read;
    // Twenty bytes end inside the 50-byte tag string (4 + 2 × 23), so the read fails before it
    // reaches the count and stores no click.
    ReadResult r = readCurrent(block.left(20), read);
    QVERIFY(r.status != QDataStream::Ok);
    QCOMPARE(read.clickCount, 0);

    // The whole header, the huge count and one good click: one record, then the end of the data.
    {
        QDataStream out(&block, QIODevice::WriteOnly | QIODevice::Append);
        documentStream(out);
        // Sixty zero ints make up the 20 triples. The single click has no end tag after it, so the
        // read runs out of data after storing one click.
        for (int i = 0; i < 60; ++i)
            out << qint32(0);
        putClick(out, 3, 1, 0);
    }
    r = readCurrent(block, read);
    QVERIFY(r.status != QDataStream::Ok);
    QCOMPARE(read.clickCount, 1);
    QCOMPARE(read.clicks[0].atomId, 3);
}

void TestRyChemicalStructureData::megabyteOfClicks()
{
    // A count that claims everything over 1 MB of good click blocks: each block is read once,
    // the first hundred are kept, and the end tag, read as a click block, ends the block.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        documentStream(out);
        putHeader(out, QStringLiteral("C"), INT_MAX);
        // Click blocks are appended until the data reaches at least 1 MiB. With an INT_MAX count
        // the reader reads every block, then fails on the end tag it tries to read as a click,
        // giving ReadCorruptData with more than 1 MiB consumed.
        while (bytes.size() < 1024 * 1024)
            putClick(out, 1, 0, 0);
        out << QStringLiteral("/RyChemicalStructureData/");
    }
    RyChemicalStructureData read;
    const ReadResult r = readCurrent(bytes, read);
    QCOMPARE(r.status, QDataStream::ReadCorruptData);
    QCOMPARE(read.clickCount, 100);
    QVERIFY(r.consumed > 1024 * 1024);
}

void TestRyChemicalStructureData::cutAtEveryLength()
{
    RyChemicalStructureData data;
    data.text = QStringLiteral("NH3");
    data.clicks[0] = {1, 0, 0};
    data.clicks[1] = {0, 1, 1};
    data.clickCount = 2;
    data.rotation[0] = 30;
    const QByteArray bytes = written(data);
    // Every strict prefix, from empty to one byte short, must fail, and the stored count must stay
    // between 0 and the 2 clicks written.
    for (int cut = 0; cut < bytes.size(); ++cut) {
        RyChemicalStructureData read;
        const ReadResult r = readCurrent(bytes.left(cut), read);
        QVERIFY2(r.status != QDataStream::Ok, qPrintable(QString::number(cut)));
        QVERIFY(read.clickCount >= 0 && read.clickCount <= 2);
    }
    // An odd byte count in the text string is damage too.
    QByteArray odd = bytes;
    // The text's length field follows the tag (4 bytes of length + 23 two-byte chars) and the
    // version byte: 4 + 46 + 1 = 51. Writing big-endian 5 there gives an odd byte count, which
    // cannot be UTF-16.
    const int textAt = 4 + 2 * 23 + 1;
    qToBigEndian(quint32(5), reinterpret_cast<uchar *>(odd.data()) + textAt);
    RyChemicalStructureData read;
    QVERIFY(readCurrent(odd, read).status != QDataStream::Ok);
}

void TestRyChemicalStructureData::compoundEntriesNormalised()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        documentStream(out);
        // Version 3 is accepted here; the test expects status Ok.
        out << QStringLiteral("RyChemicalStructureData") << quint8(3) << QStringLiteral("C") << qint32(0);
        const qint32 rotations[] = {-15, 725, INT_MIN, INT_MAX, 360, 359};
        for (int i = 0; i < 20; ++i)
            out << (i < 6 ? rotations[i] : qint32(0)) << qint32(i == 1 ? -7 : 0)
                << qint32(i == 2 ? INT_MAX : 1);
        out << QStringLiteral("/RyChemicalStructureData/");
    }
    RyChemicalStructureData read;
    const ReadResult r = readCurrent(bytes, read);
    QCOMPARE(r.status, QDataStream::Ok);
    QCOMPARE(r.consumed, qint64(bytes.size()));
    // Rotations are reduced into 0 to 359: -15 gives 345, 725 gives 5, 360 gives 0, INT_MIN gives
    // 232 (remainder -128 plus 360) and INT_MAX gives 127.
    const qint32 expected[] = {345, 5, 232, 127, 0, 359};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(read.rotation[size_t(i)], expected[i]);
    // Any nonzero reflection, including -7 and INT_MAX, is read as 1, and zero stays 0.
    QCOMPARE(read.reflectVertical[1], 1);
    QCOMPARE(read.reflectVertical[0], 0);
    QCOMPARE(read.reflectHorizontal[2], 1);
    QCOMPARE(read.reflectHorizontal[19], 1);
}

void TestRyChemicalStructureData::sequentialDeviceWithLookAhead()
{
    RyChemicalStructureData data;
    data.text = QStringLiteral("H2O");
    data.clicks[0] = {0, 1, 0};
    data.clickCount = 1;
    QByteArray bytes = written(data);
    {
        QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        documentStream(out);
        out << QStringLiteral("next");
    }
    QLoggingCategory::setFilterRules(QStringLiteral("molvane.structure.debug=true"));
    SequentialDevice device(bytes);
    device.open(QIODevice::ReadOnly);
    QDataStream in(&device);
    documentStream(in);
    RyChemicalStructureData read;
    {
        const MvDocumentModeScope mode(2, true);
        readStructureData(in, read);
    }
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.text, data.text);
    QCOMPARE(read.clickCount, 1);
    QCOMPARE(read.clicks[0].shift, 1);
    QString next;
    in >> next;
    QCOMPARE(next, QStringLiteral("next"));
}

void TestRyChemicalStructureData::otherModesReadNothing()
{
    const QByteArray bytes = written(RyChemicalStructureData());
    // None of these modes, with current false, reads the block: the position stays at 0 and the
    // text is kept.
    for (int version : {0, 3, -1}) {
        const MvDocumentModeScope mode(version, false);
        QDataStream in(bytes);
        documentStream(in);
        RyChemicalStructureData read;
        read.text = QStringLiteral("kept");
        readStructureData(in, read);
        QCOMPARE(in.device()->pos(), qint64(0));
        QCOMPARE(read.text, QStringLiteral("kept"));
    }
    // After every scope has ended, the global stream version and current flag are back to 0 and
    // false.
    QCOMPARE(documentStreamVersion, 0);
    QVERIFY(!documentStreamCurrent);
}

void TestRyChemicalStructureData::legacyForm()
{
    QByteArray bytes;
    // Legacy layout: a length byte and the raw text, then putLegacyInt values for the count (150),
    // the 20 triples and the 150 clicks, then four bytes of trailing data.
    bytes.append(char(3)).append("CO2");
    putLegacyInt(bytes, 150);
    for (int i = 0; i < 20; ++i) {
        putLegacyInt(bytes, i == 0 ? -30 : 15);
        putLegacyInt(bytes, i == 0 ? 1 : 0);
        putLegacyInt(bytes, i == 0 ? 2 : 0);
    }
    for (int i = 0; i < 150; ++i) {
        putLegacyInt(bytes, i);
        putLegacyInt(bytes, i % 2);
        putLegacyInt(bytes, 0);
    }
    bytes.append("tail");

    {
        // Nothing is read while a current document is read.
        const MvDocumentModeScope mode(2, true);
        QDataStream in(bytes);
        RyChemicalStructureData read;
        // The legacy reader returns false and reads nothing while the current mode is set.
        QVERIFY(!readLegacyStructureData(in, read));
        QCOMPARE(in.device()->pos(), qint64(0));
    }

    const MvDocumentModeScope mode(1, false);
    QDataStream in(bytes);
    RyChemicalStructureData read;
    read.selectedAtom = 4;
    readStructureData(in, read);
    QCOMPARE(in.status(), QDataStream::Ok);
    // The read stops just before the four bytes of "tail". The count is capped at 100, -30 is
    // normalised to 330 and a reflection of 2 is read as 1.
    QCOMPARE(in.device()->pos(), qint64(bytes.size() - 4));
    QCOMPARE(read.text, QStringLiteral("CO2"));
    QCOMPARE(read.clickCount, 100);
    QCOMPARE(read.clicks[99].atomId, 99);
    QCOMPARE(read.clicks[99].shift, 1);
    QCOMPARE(read.rotation[0], 330);
    QCOMPARE(read.rotation[1], 15);
    QCOMPARE(read.reflectVertical[0], 1);
    QCOMPARE(read.reflectHorizontal[0], 1);
    QCOMPARE(read.selectedAtom, 4);
}

void TestRyChemicalStructureData::legacyCutShort()
{
    QByteArray bytes;
    bytes.append(char(1)).append("C");
    putLegacyInt(bytes, INT_MAX);
    bytes.append(QByteArray(14, '\0'));
    // The length byte, "C", four bytes from putLegacyInt and 14 zeros make 20 bytes, too short for
    // the 20 triples.
    QCOMPARE(bytes.size(), 20);
    const MvDocumentModeScope mode(1, false);
    QDataStream in(bytes);
    RyChemicalStructureData read;
    // True means the legacy path was taken, even though the stream then failed and no click was
    // stored.
    QVERIFY(readLegacyStructureData(in, read));
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(read.clickCount, 0);
}

PM_TEST_GUILESS_MAIN(TestRyChemicalStructureData)
#include "tst_rychemicalstructuredata.moc"
