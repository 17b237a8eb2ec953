/*
 * Tests how PmOptions is written to and read from a QDataStream, covering the exact bytes of a
 * default block, round trips, the typed layouts of versions 5 to 9, the raw layouts of versions 1
 * to 6, refused and cut blocks, clamped values, and the low-level colour and pen readers. Each
 * block read goes through readBlock. It starts from readerRecord's values so that fields a block
 * leaves alone stand apart from the source, then reports the status and the bytes taken. The
 * global typedStreamMode picks which reader operator>> uses and is switched only through
 * PmTypedStreamModeScope, so each read sets it for its own scope. Expected values are FieldRows
 * from blockFields, built by expectedRows and checked with compareRows. EndlessDevice feeds a
 * sizeless pipe, which shows that huge length claims are refused before the data is pulled.
 */
#include "optionsamples.h"
#include "optionsblocks.h"
#include "pmoptions.h"
#include "pmoptionsio.h"
#include "streambytes.h"
#include "testmain.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>

// The options block of documents: the bytes written, the typed layouts of versions 5 to 8, the
// raw layout of the oldest documents, and blocks that must fail.
class TestPmOptionsStream : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void presetZeroBlockStart();
    void presetZeroBlockEnd();
    void writerFollowsTheLayout();
    void roundTrip_data();
    void roundTrip();
    void typedVersions_data();
    void typedVersions();
    void rawVersions_data();
    void rawVersions();
    void failedBlocks_data();
    void failedBlocks();
    void truncatedBlocks_data();
    void truncatedBlocks();
    void readersKeepToTheirMode_data();
    void readersKeepToTheirMode();
    void streamedValuesBroughtIntoRange_data();
    void streamedValuesBroughtIntoRange();
    void storedColours_data();
    void storedColours();
    void storedPens_data();
    void storedPens();
    void storedTextCaps_data();
    void storedTextCaps();
    void endlessClaims_data();
    void endlessClaims();
    void modeScopeRestores();
};


namespace {

// The stream version of every stream here, taken from the block builders so hand-made records and
// written blocks use one encoding.
constexpr int documentStreamVersion = optionsblocks::streamVersion;

// Serialises with PmOptions' own operator<<, the path a document writer takes.
QByteArray written(const PmOptions &o)
{
    return streambytes::writtenBytes([&](QDataStream &out) { out << o; });
}

// What a reader holds before it reads: the fields a block leaves alone differ from the source.
PmOptions readerRecord()
{
    PmOptions o;
    o.FontColor = QColor(1, 2, 3);
    o.redTicks = true;
    o.ThickVinculum = true;
    o.UsePiVariant = true;
    // The logic symbols are texts that typed blocks of version 7 or older do not carry, so rows
    // that keep them compare against these values.
    o.logicAnd = QStringLiteral("8226");
    o.logicNor = QStringLiteral("8711");
    return o;
}

// What one read leaves. consumed is the device position afterwards, which is the byte count taken
// because reading starts at 0.
struct ReadResult
{
    PmOptions options;
    QDataStream::Status status = QDataStream::Ok;
    qint64 consumed = 0;
};

// Assignment copies only part of a record, so the reader's record is made in place.
ReadResult readBlock(const QByteArray &bytes, bool typed)
{
    ReadResult result{readerRecord()};
    // Holds typedStreamMode at `typed` for this read only, so operator>> picks that mode's reader
    // and the suite's default returns afterwards.
    const PmTypedStreamModeScope mode(typed);
    QDataStream in(bytes);
    in.setVersion(documentStreamVersion);
    in >> result.options;
    result.status = in.status();
    result.consumed = in.device()->pos();
    return result;
}

using optionsblocks::BlockShape;
using optionsblocks::rawBlock;
using optionsblocks::typedBlock;

// The rows of `source`, except those named in `kept` (the reader's own values) and `replaced`.
FieldRows expectedRows(const PmOptions &source, const PmOptions &reader,
                       const std::set<QString> &kept, const FieldRows &replaced = {})
{
    // Rows of source and reader come from the same blockFields, so index i names the same field in
    // both. Kept names take the reader's value, then replaced rows override either. For example,
    // kept {"logicAnd"} gives "8226" and replaced {"BoxGap", 5} gives 5 whatever the source held.
    FieldRows rows = blockFields(source);
    const FieldRows readerRows = blockFields(reader);
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString name = QString::fromLatin1(rows[i].first);
        if (kept.count(name))
            rows[i].second = readerRows[i].second;
        for (const auto &r : replaced) {
            if (name == QLatin1String(r.first))
                rows[i].second = r.second;
        }
    }
    return rows;
}

void compareRows(const FieldRows &actual, const FieldRows &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        // Only the first differing row is reported, named by its field with both values, and QFAIL
        // stops the comparison there.
        if (actual[i].second != expected[i].second) {
            const QString message = QStringLiteral("%1: %2 instead of %3")
                                        .arg(QLatin1String(actual[i].first),
                                             actual[i].second.toString(),
                                             expected[i].second.toString());
            QFAIL(qPrintable(message));
        }
    }
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Gives the character bytes QDataStream writes for an ASCII QString, without the length prefix:
// big-endian UTF-16 with a zero byte before each character, so "/P" becomes 00 2F 00 50.
QByteArray utf16be(const char *text)
{
    QByteArray bytes;
    for (const char *c = text; *c; ++c)
        bytes += '\0' + QByteArray(1, *c);
    return bytes;
}

// Every text of the typed block with the most characters its reader takes.
struct StoredText
{
    const char *name;
    // Returns a reference, so one entry both sets the source's text and reads the reader's back.
    QString &(*field)(PmOptions &);
    // The most characters the reader accepts; one more is refused.
    int cap;
};

// #member turns the member path into the row name, so rows read like "GeneralPen.text".
#define STORED_TEXT(member, cap) {#member, [](PmOptions &o) -> QString & { return o.member; }, cap}

const StoredText storedTexts[] = {
    STORED_TEXT(GeneralPen.text, maxStoredLineCharacters),
    STORED_TEXT(UnitsFont, maxStoredFamilyNameCharacters),
    STORED_TEXT(QuoteFont, maxStoredFamilyNameCharacters),
    STORED_TEXT(FunctionFont, maxStoredFamilyNameCharacters),
    STORED_TEXT(VectorFont, maxStoredFamilyNameCharacters),
    STORED_TEXT(UnitsList, maxStoredKeywordListCharacters),
    STORED_TEXT(MacroList, maxStoredKeywordListCharacters),
    STORED_TEXT(logicAnd, maxStoredLogicSymbolCharacters),
    STORED_TEXT(logicOr, maxStoredLogicSymbolCharacters),
    STORED_TEXT(logicImplies, maxStoredLogicSymbolCharacters),
    STORED_TEXT(logicNot, maxStoredLogicSymbolCharacters),
    STORED_TEXT(logicQed, maxStoredLogicSymbolCharacters),
    STORED_TEXT(logicIff, maxStoredLogicSymbolCharacters),
    STORED_TEXT(logicNor, maxStoredLogicSymbolCharacters),
};

#undef STORED_TEXT

// A pipe that gives its head, then zeros until limit bytes have gone; it counts what it gave.
class EndlessDevice : public QIODevice
{
public:
    // Opened read-only and unbuffered so that every byte the stream asks for passes through
    // readData and is counted.
    EndlessDevice(const QByteArray &head, qint64 limit) : m_head(head), m_limit(limit)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // A sequential device reports no size, so a reader cannot weigh a length claim against what is
    // left and must rely on its own caps.
    bool isSequential() const override { return true; }
    qint64 given() const { return m_given; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Gives at most what remains below the limit, head bytes first and then zeros. With a
        // 10-byte head and m_given 8, a request of 4096 yields 2 head bytes and 4094 zeros.
        const qint64 n = std::min(maxSize, m_limit - m_given);
        // Once the limit is spent, -1 tells the stream the data has ended.
        if (n <= 0)
            return -1;
        for (qint64 i = 0; i < n; ++i) {
            const qint64 at = m_given + i;
            data[i] = at < m_head.size() ? m_head.at(int(at)) : '\0';
        }
        m_given += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_head;
    qint64 m_limit;
    qint64 m_given = 0;
};

} // namespace

void TestPmOptionsStream::initTestCase()
{
    // The suite's default mode is typed; modeScopeRestores checks that every scope returns to it.
    QCOMPARE(typedStreamMode, true);
}

void TestPmOptionsStream::presetZeroBlockStart()
{
    // The tag opens the block as a QString. Its length 0x12 = 18 bytes covers the 9 UTF-16
    // characters of "PmOptions", followed by version byte 08 and a default record's first values.
    // Only this prefix is compared.
    const QByteArray expected = hex("00000012") + utf16be("PmOptions") + hex("08")
                                + hex("00000001" "00000003" "00000001" "00000050" "000003e8")
                                + hex("0001000001000000");
    QCOMPARE(written(PmOptions()).left(expected.size()).toHex(), expected.toHex());
}

void TestPmOptionsStream::presetZeroBlockEnd()
{
    // The closing tag's length 0x16 = 22 bytes covers the 11 characters of "/PmOptions/".
    const QByteArray expected = hex("00000016") + utf16be("/PmOptions/");
    QVERIFY(written(PmOptions()).endsWith(expected));
}

void TestPmOptionsStream::writerFollowsTheLayout()
{
    // The writer must match the builder's version 8 layout byte for byte for both a default and a
    // changed record, so the layouts used by the other tests describe what is really written.
    for (const PmOptions &o : {PmOptions(), changedOptions()})
        QCOMPARE(written(o).toHex(), typedBlock(8, o).toHex());
}

void TestPmOptionsStream::roundTrip_data()
{
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");
    const PmOptions source = changedOptions();
    const QByteArray bytes = written(source);
    // Reads back in typed mode. Each block field becomes a data row of read value against source
    // value.
    const ReadResult read = readBlock(bytes, true);
    const FieldRows actual = blockFields(read.options);
    const FieldRows expected = blockFields(source);
    for (size_t i = 0; i < actual.size(); ++i)
        QTest::newRow(actual[i].first) << actual[i].second << expected[i].second;
    QTest::newRow("status") << QVariant(int(read.status)) << QVariant(int(QDataStream::Ok));
    // The reader must stop exactly at the block's end, taking nothing beyond it.
    QTest::newRow("whole block read") << QVariant(read.consumed) << QVariant(qint64(bytes.size()));
    // Not in the block: the reader's own values stay.
    const FieldRows kept = settingsOnlyFields(read.options);
    // Fields outside the block must keep the reader's own values after a full read.
    const FieldRows keptExpected = settingsOnlyFields(readerRecord());
    for (size_t i = 0; i < kept.size(); ++i)
        QTest::newRow(kept[i].first) << kept[i].second << keptExpected[i].second;
}

void TestPmOptionsStream::roundTrip()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

void TestPmOptionsStream::typedVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("boxGapReplaced");
    // kept names the fields a version does not carry. Version 5 lacks the logic symbols and
    // standard-font flags, 6 and 7 lack only the logic symbols, and 8 carries them all.
    const QStringList logic = {"logicAnd", "logicOr", "logicImplies", "logicNot",
                               "logicQed", "logicIff", "logicNor"};
    const QStringList standardFonts = {"useStandardFont", "useStandardFontSize"};
    QTest::newRow("version 5") << 5 << logic + standardFonts << true;
    QTest::newRow("version 6") << 6 << logic << true;
    QTest::newRow("version 7") << 7 << logic << false;
    QTest::newRow("version 8") << 8 << QStringList() << false;
    // With the default shape, a version 9 block holds the same fields as version 8 and reads the
    // same way.
    QTest::newRow("version 9 read as 8") << 9 << QStringList() << false;
}

void TestPmOptionsStream::typedVersions()
{
    QFETCH(int, version);
    QFETCH(QStringList, kept);
    QFETCH(bool, boxGapReplaced);
    PmOptions source = changedOptions();
    // Versions 5 and 6 keep only the pen, whose width comes back in quarter points.
    source.GeneralPen.setWidthPoints(1.3);
    const QByteArray bytes = typedBlock(version, source);
    const ReadResult read = readBlock(bytes, true);
    QCOMPARE(read.status, QDataStream::Ok);
    QCOMPARE(read.consumed, qint64(bytes.size()));

    // Versions 5 and 6 are expected to give BoxGap 5 rather than the source's value.
    FieldRows replaced = {{"GeneralPen points", version >= 7 ? 1.3 : 1.25}};
    if (boxGapReplaced)
        replaced.push_back({"BoxGap", 5});
    const std::set<QString> keptNames(kept.cbegin(), kept.cend());
    compareRows(blockFields(read.options),
                expectedRows(source, readerRecord(), keptNames, replaced));
}

void TestPmOptionsStream::rawVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("kept");
    const QStringList logic = {"logicAnd", "logicOr", "logicImplies", "logicNot",
                               "logicQed", "logicIff", "logicNor"};
    const QStringList v6 = logic + QStringList{"useStandardFont", "useStandardFontSize"};
    const QStringList v4 = v6 + QStringList{"ArrowHeadStyle"};
    const QStringList v3 = v4 + QStringList{"AlignEquals"};
    const QStringList v2 = v3;
    const QStringList v1 = v3 + QStringList{"BoxGap", "PermCombStyle", "UseWingdings",
                                            "VerticalAlignStyle", "WipeBackground"};
    // Older versions leave more to the reader. Version 6 keeps only the logic symbols, 4 and 5
    // also keep the standard-font flags, 3 also ArrowHeadStyle, 2 also AlignEquals, and 1 also
    // BoxGap, PermCombStyle, UseWingdings, VerticalAlignStyle and WipeBackground.
    QTest::newRow("version 1") << 1 << v1;
    QTest::newRow("version 2") << 2 << v2;
    QTest::newRow("version 3") << 3 << v4;
    QTest::newRow("version 4") << 4 << v6;
    QTest::newRow("version 5") << 5 << v6;
    QTest::newRow("version 6") << 6 << logic;
}

void TestPmOptionsStream::rawVersions()
{
    QFETCH(int, version);
    QFETCH(QStringList, kept);
    PmOptions source = changedOptions();
    source.QuoteColor.setAlpha(255); // the raw colour has no alpha
    source.FontColor = QColor(40, 50, 60);
    const QByteArray bytes = rawBlock(version, source);
    // Raw mode, so operator>> takes the reader of the oldest layout.
    const ReadResult read = readBlock(bytes, false);
    QCOMPARE(read.status, QDataStream::Ok);
    QCOMPARE(read.consumed, qint64(bytes.size()));

    const std::set<QString> keptNames(kept.cbegin(), kept.cend());
    // A legacy font record is rebuilt from its parts, which are compared below.
    FieldRows replaced = {{"Font", read.options.Font.toString()}};
    if (version >= 2)
        replaced.push_back({"BoxGap", 5});
    compareRows(blockFields(read.options),
                expectedRows(source, readerRecord(), keptNames, replaced));
    QCOMPARE(read.options.Font.family(), source.Font.family());
    QCOMPARE(read.options.Font.pointSizeF(), source.Font.pointSizeF());
    // Whatever the source, the rebuilt font is expected bold and italic.
    QCOMPARE(read.options.Font.bold(), true);
    QCOMPARE(read.options.Font.italic(), true);
    QCOMPARE(read.options.FontColor, source.FontColor);
}

void TestPmOptionsStream::failedBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<qint64>("consumed");
    QTest::addColumn<bool>("fieldsStored");
    const PmOptions source = changedOptions();
    // The 4-byte length plus 18 bytes of UTF-16.
    const qint64 typedHead = 4 + 18; // the tag
    // The raw head's bytes, which is where a wrong raw tag stops the read.
    const qint64 rawHead = 1 + 9;
    BlockShape wrongTag;
    wrongTag.tag = QStringLiteral("PmOptionz");
    BlockShape wrongEnd;
    wrongEnd.endTag = QStringLiteral("/PmOptions");
    BlockShape longer;
    longer.extraField = true;
    const QByteArray typed8 = typedBlock(8, source);
    const QByteArray longer9 = typedBlock(9, source, longer);

    // Versions below 5 and version 0 are refused right after the version byte, before any field is
    // stored.
    QTest::newRow("typed version 4") << typedBlock(4, source) << true << typedHead + 1 << false;
    QTest::newRow("typed version 0") << typedBlock(0, source) << true << typedHead + 1 << false;
    // A wrong tag is refused once the tag has been read, before the version byte.
    QTest::newRow("typed wrong tag") << typedBlock(8, source, wrongTag) << true << typedHead
                                     << false;
    // "/PmOptions" is one UTF-16 character short, so this block is 2 bytes shorter than typed8.
    // The reader takes all of it, and the fields are already stored when the end tag fails.
    QTest::newRow("typed wrong end tag") << typedBlock(8, source, wrongEnd) << true
                                         << qint64(typed8.size() - 2) << true;
    // A later version with more fields is read as version 8 up to where its end tag should be.
    QTest::newRow("typed longer version 9") << longer9 << true << qint64(longer9.size() - 26)
                                            << true;
    QTest::newRow("empty stream, typed") << QByteArray() << true << qint64(0) << false;
    // A typed block in raw mode is refused after one byte.
    QTest::newRow("typed block in raw mode") << typed8 << false << qint64(1) << false;
    QTest::newRow("raw version 0") << rawBlock(0, source) << false << rawHead + 2 << false;
    QTest::newRow("raw wrong tag") << rawBlock(6, source, wrongTag) << false << rawHead << false;
    // The raw reader also takes the whole block and keeps its fields before the end tag fails.
    QTest::newRow("raw wrong end tag") << rawBlock(6, source, wrongEnd) << false
                                       << qint64(rawBlock(6, source, wrongEnd).size()) << true;
    QTest::newRow("empty stream, raw") << QByteArray() << false << qint64(0) << false;
}

void TestPmOptionsStream::failedBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, typed);
    QFETCH(qint64, consumed);
    QFETCH(bool, fieldsStored);
    const ReadResult read = readBlock(bytes, typed);
    // Every row must be reported as a failure.
    QVERIFY(read.status != QDataStream::Ok);
    QCOMPARE(read.consumed, consumed);
    // TabWidth tells whether fields were applied: the source's value if they were, the reader's if
    // not.
    QCOMPARE(read.options.TabWidth, fieldsStored ? changedOptions().TabWidth : readerRecord().TabWidth);
}

void TestPmOptionsStream::truncatedBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("typed");
    QTest::newRow("typed version 8") << typedBlock(8, changedOptions()) << true;
    QTest::newRow("typed version 5") << typedBlock(5, changedOptions()) << true;
    QTest::newRow("raw version 6") << rawBlock(6, changedOptions()) << false;
}

void TestPmOptionsStream::truncatedBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, typed);
    // The full block must read cleanly. After that, every strict prefix from 0 bytes up must be
    // reported as bad.
    QCOMPARE(readBlock(bytes, typed).status, QDataStream::Ok);
    for (int size = 0; size < bytes.size(); ++size) {
        const ReadResult read = readBlock(bytes.left(size), typed);
        if (read.status == QDataStream::Ok)
            QFAIL(qPrintable(QStringLiteral("a block cut to %1 bytes was read as good").arg(size)));
        // A cut block still leaves numbers the typesetter can use.
        QVERIFY(read.options.TabWidth >= 0 && read.options.TabWidth <= 80);
        QVERIFY(std::isfinite(read.options.PowerRaise));
        QVERIFY(read.options.Font.pointSizeF() > 0);
    }
}

void TestPmOptionsStream::readersKeepToTheirMode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("typed");
    QTest::newRow("raw reader, typed mode") << typedBlock(8, changedOptions()) << true;
    QTest::newRow("typed reader, raw mode") << rawBlock(6, changedOptions()) << false;
}

void TestPmOptionsStream::readersKeepToTheirMode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, typed);
    // The mode is set once, so both readers are called under the same mode.
    const PmTypedStreamModeScope mode(typed);
    QDataStream in(bytes);
    in.setVersion(documentStreamVersion);
    PmOptions o = readerRecord();
    // The reader of the other mode returns at once; the reader of this mode reads the block.
    QCOMPARE(typed ? o.readRawStream(in) : o.readCurrentStream(in), false);
    // The reader of the other mode must take no bytes, leave the status Ok and change no field, so
    // the right reader can then read from position 0.
    QCOMPARE(in.device()->pos(), qint64(0));
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(o.TabWidth, readerRecord().TabWidth);
    QCOMPARE(typed ? o.readCurrentStream(in) : o.readRawStream(in), true);
    QCOMPARE(o.TabWidth, changedOptions().TabWidth);
}

void TestPmOptionsStream::streamedValuesBroughtIntoRange_data()
{
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");
    // Writes a default record with one change, reads it typed, and adds two rows: the field
    // against its expected value, and the status against Ok. A value out of range is brought into
    // range without marking the stream bad.
    const auto row = [](const char *name, void (*change)(PmOptions &),
                        QVariant (*field)(const PmOptions &), const QVariant &expected) {
        PmOptions source;
        change(source);
        const ReadResult read = readBlock(written(source), true);
        QTest::newRow(name) << field(read.options) << expected;
        QTest::newRow(qPrintable(QStringLiteral("%1, status").arg(QLatin1String(name))))
            << QVariant(int(read.status)) << QVariant(int(QDataStream::Ok));
    };
    // TabWidth is held to 0..80, so 200 becomes 80.
    row("TabWidth 200 -> 80", [](PmOptions &o) { o.TabWidth = 200; },
        [](const PmOptions &o) { return QVariant(o.TabWidth); }, 80);
    row("VerticalSpacing -5 -> 0", [](PmOptions &o) { o.VerticalSpacing = -5; },
        [](const PmOptions &o) { return QVariant(o.VerticalSpacing); }, 0);
    // The default 500 and the bound 1000 stay; anything above 1000 becomes 1000.
    row("MatrixVerticalSpacing 500 kept", [](PmOptions &) {},
        [](const PmOptions &o) { return QVariant(o.MatrixVerticalSpacing); }, 500);
    row("MatrixVerticalSpacing 1000 kept", [](PmOptions &o) { o.MatrixVerticalSpacing = 1000; },
        [](const PmOptions &o) { return QVariant(o.MatrixVerticalSpacing); }, 1000);
    row("MatrixVerticalSpacing 2000 -> 1000",
        [](PmOptions &o) { o.MatrixVerticalSpacing = 2000; },
        [](const PmOptions &o) { return QVariant(o.MatrixVerticalSpacing); }, 1000);
    row("MatrixHorizontalSpacing 1001 -> 1000",
        [](PmOptions &o) { o.MatrixHorizontalSpacing = 1001; },
        [](const PmOptions &o) { return QVariant(o.MatrixHorizontalSpacing); }, 1000);
    row("LowerCase 9 -> 2", [](PmOptions &o) { o.LowerCase = 9; },
        [](const PmOptions &o) { return QVariant(o.LowerCase); }, 2);
    row("BoxGap 20 -> 8", [](PmOptions &o) { o.BoxGap = 20; },
        [](const PmOptions &o) { return QVariant(o.BoxGap); }, 8);
    row("VectorArrowSize -1 -> 0", [](PmOptions &o) { o.VectorArrowSize = -1; },
        [](const PmOptions &o) { return QVariant(o.VectorArrowSize); }, 0);
    row("ArrowHeadStyle 3 -> 1", [](PmOptions &o) { o.ArrowHeadStyle = 3; },
        [](const PmOptions &o) { return QVariant(o.ArrowHeadStyle); }, 1);
    row("PowerRaise 1.5 -> 1.0", [](PmOptions &o) { o.PowerRaise = 1.5; },
        [](const PmOptions &o) { return QVariant(o.PowerRaise); }, 1.0);
    // NaN and infinity are replaced by fixed values rather than clamped.
    row("PowerRaise nan -> 0.6", [](PmOptions &o) { o.PowerRaise = qQNaN(); },
        [](const PmOptions &o) { return QVariant(o.PowerRaise); }, 0.6);
    row("FracLevelRatio inf -> 0.3", [](PmOptions &o) { o.FracLevelRatio = qInf(); },
        [](const PmOptions &o) { return QVariant(o.FracLevelRatio); }, 0.3);
    // NaN and 5000 both become 12 while 300 stays, so an out-of-range size is reset rather than
    // clamped.
    row("Font size nan -> 12", [](PmOptions &o) { o.Font.setPointSizeF(qQNaN()); },
        [](const PmOptions &o) { return QVariant(o.Font.pointSizeF()); }, 12.0);
    row("Font size 5000 -> 12", [](PmOptions &o) { o.Font.setPointSizeF(5000); },
        [](const PmOptions &o) { return QVariant(o.Font.pointSizeF()); }, 12.0);
    row("Font size 300 kept", [](PmOptions &o) { o.Font.setPointSizeF(300); },
        [](const PmOptions &o) { return QVariant(o.Font.pointSizeF()); }, 300.0);
    // Pen width is held at 25 points at most.
    row("GeneralPen 40pt -> 25pt", [](PmOptions &o) { o.GeneralPen.setWidthPoints(40); },
        [](const PmOptions &o) { return QVariant(o.GeneralPen.widthPoints()); }, 25.0);
}

void TestPmOptionsStream::streamedValuesBroughtIntoRange()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

void TestPmOptionsStream::storedColours_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected"); // empty: refused
    // Follows QColor's streamed form: a qint8 spec, then five quint16 values, with alpha first and
    // then the components.
    const auto record = [](qint8 spec, quint16 a, quint16 b, quint16 c, quint16 d, quint16 e) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(documentStreamVersion);
        out << spec << a << b << c << d << e;
        return bytes;
    };
    QTest::newRow("rgb") << record(QColor::Rgb, 0xFFFF, 0xFFFF, 0, 0, 0) << "#ffff0000";
    QTest::newRow("invalid") << record(QColor::Invalid, 0xFFFF, 0, 0, 0, 0) << "invalid";
    // Hue 0, full saturation and full value give opaque red.
    QTest::newRow("hsv") << record(QColor::Hsv, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0) << "#ffff0000";
    // In QColor's form, hue 0xFFFF marks an achromatic colour, so saturation and value 0 give
    // black.
    QTest::newRow("hsv achromatic") << record(QColor::Hsv, 0xFFFF, 0xFFFF, 0, 0, 0) << "#ff000000";
    // A hue at or past 36000 is refused, as is the HSL one below.
    QTest::newRow("hsv hue 36000") << record(QColor::Hsv, 0xFFFF, 36000, 0, 0, 0) << "";
    QTest::newRow("hsl hue 50000") << record(QColor::Hsl, 0xFFFF, 50000, 0, 0, 0) << "";
    QTest::newRow("extended rgb, finite") << record(QColor::ExtendedRgb, 0x3C00, 0x3C00, 0, 0, 0)
                                          << "#ffff0000";
    QTest::newRow("extended rgb, nan") << record(QColor::ExtendedRgb, 0x3C00, 0x7E00, 0, 0, 0)
                                       << "";
    // Specs outside QColor's enum are refused.
    QTest::newRow("spec 6") << record(6, 0xFFFF, 0, 0, 0, 0) << "";
    QTest::newRow("spec -1") << record(-1, 0xFFFF, 0, 0, 0, 0) << "";
    // The full record has 11 bytes; 8 leaves the last values missing.
    QTest::newRow("cut short") << record(QColor::Rgb, 0xFFFF, 0, 0, 0, 0).left(8) << "";
}

void TestPmOptionsStream::storedColours()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QDataStream in(bytes);
    in.setVersion(documentStreamVersion);
    QColor colour(Qt::green);
    const bool read = readStoredColor(in, colour);
    // Expected text that is empty means refused. A refusal must return false, leave the stream not
    // Ok, and leave the colour green.
    QCOMPARE(read, !expected.isEmpty());
    QCOMPARE(in.status() == QDataStream::Ok, read);
    QCOMPARE(colourText(colour), expected.isEmpty() ? colourText(Qt::green) : expected);
}

void TestPmOptionsStream::storedPens_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("width"); // negative: refused
    // Styles, cosmetic, width, brush style, brush colour, brush transform, miter limit, dashes,
    // dash offset, as a stream of version 12 holds a pen.
    const auto record = [](quint16 styles, double width, quint8 brushStyle, quint32 dashCount,
                           double dash) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(documentStreamVersion);
        out << styles << false << width << brushStyle << QColor(Qt::blue);
        for (double m : {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0})
            out << m;
        out << 2.0 << dashCount;
        for (quint32 i = 0; i < std::min(dashCount, 4u); ++i)
            out << dash;
        out << 0.0;
        return bytes;
    };
    const auto written = [](const QPen &pen) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(documentStreamVersion);
        out << pen;
        return bytes;
    };
    // Pens written by Qt's own operator<< must read back with their width.
    QTest::newRow("solid pen from Qt") << written(QPen(Qt::red, 2.5)) << 2.5;
    QTest::newRow("dashed pen from Qt") << written(QPen(Qt::red, 1, Qt::DashLine)) << 1.0;
    QTest::newRow("custom dashes") << record(Qt::CustomDashLine, 3, 1, 2, 4) << 3.0;
    // Each of these rows must be refused: a bad width, an unknown style, or a brush that is not a
    // plain colour.
    QTest::newRow("negative width") << record(Qt::SolidLine, -1, 1, 0, 0) << -1.0;
    QTest::newRow("nan width") << record(Qt::SolidLine, qQNaN(), 1, 0, 0) << -1.0;
    QTest::newRow("style 9") << record(9, 1, 1, 0, 0) << -1.0;
    QTest::newRow("texture brush") << record(Qt::SolidLine, 1, Qt::TexturePattern, 0, 0) << -1.0;
    QTest::newRow("gradient brush") << record(Qt::SolidLine, 1, Qt::LinearGradientPattern, 0, 0)
                                    << -1.0;
    // Qt's own reader would reserve room for four billion dashes first.
    QTest::newRow("4e9 dashes") << record(Qt::CustomDashLine, 1, 1, 0xFFFFFFF0u, 1) << -1.0;
    // 20 bytes stops partway through the pen.
    QTest::newRow("cut short") << written(QPen(Qt::red, 2.5)).left(20) << -1.0;
}

void TestPmOptionsStream::storedPens()
{
    QFETCH(QByteArray, bytes);
    QFETCH(double, width);
    QDataStream in(bytes);
    in.setVersion(documentStreamVersion);
    QPen pen(Qt::green, 7);
    const bool read = readStoredPen(in, pen);
    QCOMPARE(read, width >= 0);
    QCOMPARE(in.status() == QDataStream::Ok, read);
    // A refused read must leave the pen's width at 7.
    QCOMPARE(pen.widthF(), read ? width : 7.0);
}

void TestPmOptionsStream::storedTextCaps_data()
{
    QTest::addColumn<int>("text");
    // One row per stored text, passed by its index in storedTexts.
    for (int i = 0; i < int(std::size(storedTexts)); ++i)
        QTest::newRow(storedTexts[i].name) << i;
}

// A text as long as its reader takes reads back and writes the same bytes; one character more is
// damage, and the field keeps what it held.
void TestPmOptionsStream::storedTextCaps()
{
    QFETCH(int, text);
    const StoredText &stored = storedTexts[text];
    PmOptions source = changedOptions();
    // Exactly cap characters: the longest text the reader takes.
    stored.field(source) = QString(stored.cap, QLatin1Char('x'));
    const QByteArray longest = written(source);
    ReadResult read = readBlock(longest, true);
    QCOMPARE(read.status, QDataStream::Ok);
    QCOMPARE(stored.field(read.options), stored.field(source));
    // Writing the read record again must give the same bytes, so nothing was cut or padded.
    QVERIFY(written(read.options) == longest);

    // cap + 1 characters.
    stored.field(source) += QLatin1Char('x');
    read = readBlock(written(source), true);
    QCOMPARE(read.status, QDataStream::ReadCorruptData);
    PmOptions before = readerRecord();
    // The refused field keeps the reader's own value.
    QCOMPARE(stored.field(read.options), stored.field(before));
}

void TestPmOptionsStream::endlessClaims_data()
{
    QTest::addColumn<QByteArray>("head");
    PmOptions o = changedOptions();
    // Gives each text unique content so that its serialised bytes can be found in the block.
    for (const StoredText &stored : storedTexts)
        stored.field(o) = QLatin1String("marked ") + QLatin1String(stored.name);
    const QByteArray block = written(o);
    // A QString length prefix claiming almost 2 GB. The "tag" row puts it where the tag's length
    // would be.
    const QByteArray claim = hex("7FFFFFFE");
    QTest::newRow("tag") << claim;
    for (const StoredText &stored : storedTexts) {
        QByteArray text;
        QDataStream out(&text, QIODevice::WriteOnly);
        out.setVersion(documentStreamVersion);
        out << stored.field(o);
        // Looks for the text's full QString bytes, length prefix included. at must be past 0
        // because the tag comes first.
        const int at = block.indexOf(text);
        QVERIFY(at > 0);
        // The head is everything before this text, then the claim in place of the text's real
        // length.
        QTest::newRow(stored.name) << block.left(at) + claim;
    }
    // The end tag starts 4 + 22 bytes before the block's end, which the next line checks.
    const int endTag = block.size() - (4 + 2 * 11);
    QCOMPARE(block.mid(endTag + 4), utf16be("/PmOptions/"));
    QTest::newRow("end tag") << block.left(endTag) + claim;
}

// A pipe cannot say how much it holds: a text that claims 2 GB, and a pipe that would give them,
// costs no more than the cap of the field.
void TestPmOptionsStream::endlessClaims()
{
    QFETCH(QByteArray, head);
    // 64 MiB of zeros would be available after the head.
    constexpr qint64 limit = qint64(64) << 20;
    EndlessDevice device(head, head.size() + limit);
    const PmTypedStreamModeScope mode(true);
    QDataStream in(&device);
    in.setVersion(documentStreamVersion);
    PmOptions o;
    in >> o;
    QVERIFY(in.status() != QDataStream::Ok);
    // The reader must stop within 4096 bytes past the head, which shows the claim was refused by
    // the field's cap before the data was pulled.
    QVERIFY2(device.given() < head.size() + 4096, qPrintable(QString::number(device.given())));
}

void TestPmOptionsStream::modeScopeRestores()
{
    QCOMPARE(typedStreamMode, true);
    {
        // Scopes nest: each one restores the mode that held before it.
        const PmTypedStreamModeScope raw(false);
        QCOMPARE(typedStreamMode, false);
        {
            const PmTypedStreamModeScope typed(true);
            QCOMPARE(typedStreamMode, true);
        }
        QCOMPARE(typedStreamMode, false);
    }
    QCOMPARE(typedStreamMode, true);
    try {
        // Unwinding through the exception runs the scope's destructor, so the typed default
        // returns.
        const PmTypedStreamModeScope raw(false);
        throw std::runtime_error("read failed");
    } catch (const std::runtime_error &) {
    }
    QCOMPARE(typedStreamMode, true);
}

PM_TEST_MAIN(TestPmOptionsStream)
#include "tst_pmoptionsstream.moc"
