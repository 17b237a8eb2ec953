/*
 * Tests a tagged, versioned block format for option records on a QDataStream, and a key table that
 * stores the same records in QSettings. A demo record is written by RyRecordWriter and read by
 * RyRecordReader through one shared field template. The reader fills a copy, clamps it and copies
 * it over the target only when the end tag checks out. Hand-built byte blocks, with each part
 * replaceable, damage the tag, version, colour, end tag or length one at a time. Further cases
 * cover stored fonts, repair of bad settings values, and counted lists of sub-records read as
 * tagged blocks and as bare raw fields.
 */
#include "rykeytable.h"
#include "rystreamrecord.h"
#include "testmain.h"

#include "testsupport.h"

#include <QDataStream>
#include <QFile>
#include <QSettings>
#include <QtEndian>
#include <QtTest>

#include <array>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// A record of two fields, shaped as a program's option record is: one field order for the
// writer and both readers, one key list for the settings store.
struct DemoOptions
{
    double Size = 10;
    QColor Colour = Qt::black;
    int Count = 5; // a settings key only, over the whole int range
};

// Written first in every block and compared by the reader; the matching end tag is endTag below.
const QString demoTag = QStringLiteral("DemoOptions");
// The writer stamps version 2 and the reader refuses anything below 2, yet takes newer blocks, as
// the "newer version" row shows.
constexpr quint8 demoVersion = 2;
constexpr int oldestDemoVersion = 2;

// The one field order for the writer and the reader: Io is RyRecordWriter or RyRecordReader.
// Reordering these calls changes the byte layout that writtenBlock compares, and makes older
// blocks unreadable.
template <class Io, class Record>
void demoFields(Io &io, Record &o)
{
    io.numbers(o.Size);
    io.colours(o.Colour);
}

const RyKeyTable<DemoOptions> &demoKeys()
{
    // Built once on first use. Each entry holds a key, a member, the default and, for numbers, a
    // minimum and maximum. Size clamps to 1..100, Count to the whole int range held as doubles,
    // and Colour has no range.
    static const RyKeyTable<DemoOptions> table({
        {QStringLiteral("Size"), &DemoOptions::Size, 10.0, 1, 100},
        {QStringLiteral("Colour"), &DemoOptions::Colour, QColor(Qt::black)},
        {QStringLiteral("Count"), &DemoOptions::Count, 5, double(INT_MIN), double(INT_MAX)},
    });
    return table;
}

void writeDemo(QDataStream &stream, const DemoOptions &o)
{
    // As writtenBlock shows, the bytes are the tag, the version, each field in order, and then the
    // end tag that end() writes.
    RyRecordWriter writer(stream, demoTag, demoVersion);
    demoFields(writer, o);
    writer.end();
}

// The record changes only when the whole block was good.
bool readDemo(QDataStream &stream, DemoOptions &o)
{
    RyRecordReader reader(stream, demoTag, oldestDemoVersion);
    // A negative version means the tag did not match or the version was older than
    // oldestDemoVersion.
    if (reader.version() < 0)
        return false;
    // Reading into a copy means a block refused part way leaves o exactly as it was; readBlocks
    // checks that Size stays 10 and Colour black.
    DemoOptions read = o;
    demoFields(reader, read);
    // Clamping runs before the end-tag check, so a good block with NaN or infinity gets Size 10
    // and one with 1e9 gets 100.
    demoKeys().clampNumbers(read);
    // A wrong or missing end tag, as in the "wrong end tag" and "cut short" rows, refuses the
    // whole block, even though the fields have already been read.
    if (!reader.end())
        return false;
    o = read;
    return true;
}

// A block as bytes, with each part replaceable.
QByteArray block(const QString &tag, quint8 version, double size, const QByteArray &colour,
                 const QString &endTag)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pinning Qt_4_6 fixes how double and QColor are serialised, so these bytes can be compared
    // with the writer's output on a stream set to the same version.
    out.setVersion(QDataStream::Qt_4_6);
    out << tag << version << size;
    // The colour goes in as raw bytes, so a test can insert a colour that QColor itself would
    // never write.
    out.writeRawData(colour.constData(), colour.size());
    out << endTag;
    return bytes;
}

// Spec, alpha, then the first component (red or hue) and the two after it.
QByteArray colourBytes(qint8 spec, quint16 first, quint16 others)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    // This is QColor's stream layout: a qint8 spec, then alpha, three components and a padding
    // word, all quint16. With spec Rgb, first 0xFFFF and others 0, it is QColor(255, 0, 0).
    out << spec << quint16(0xFFFF) << first << others << others << quint16(0);
    return bytes;
}

// A font as Qt writes it at the given stream version and byte order.
QByteArray fontBytes(const QFont &font, int version = QDataStream::Qt_4_6,
                     QDataStream::ByteOrder order = QDataStream::BigEndian)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(version);
    out.setByteOrder(order);
    out << font;
    return bytes;
}

// The bytes with the 32-bit big-endian word at `at` replaced.
QByteArray withWord(QByteArray bytes, int at, qint32 word)
{
    // Writes 4 bytes at offset `at`, so `at + 4` must not pass the end of the bytes. Used to
    // overwrite the 32-bit length in front of a stored string.
    qToBigEndian(word, bytes.data() + at);
    return bytes;
}

// A record with a counted list of sub-records and a field after it.
struct DemoItem
{
    int Id = -1;
    double Weight = 0;
};

struct DemoList
{
    // Fixed room for three items. ItemCount says how many of them are in use, and the rest are
    // neither written nor read.
    std::array<DemoItem, 3> Items{};
    int ItemCount = 0;
    int Width = 0;
};

// Each item is a block of its own, tagged DemoItem at version 2 as itemBlock writes it. An item
// with another tag or with version 1 is refused in countedListRead.
const RySubRecordKind demoItemKind{QStringLiteral("DemoItem"), 2, 2, true};
const QString listTag = QStringLiteral("DemoList");

template <class Io, class Item>
void itemFields(Io &io, Item &item)
{
    io.ints(item.Id);
    io.numbers(item.Weight);
}

template <class Io, class Record>
void listFields(Io &io, Record &o)
{
    // On write, this puts the count and then that many item blocks, with the count clamped to
    // 0..3. On read, a negative count reads no items, and items past the third are read and
    // dropped.
    io.countedRecords(demoItemKind, o.Items, o.ItemCount,
                      [](auto &sub, auto &item) { itemFields(sub, item); });
    io.ints(o.Width);
}

QByteArray writtenList(const DemoList &list)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // No stream version is set, on this side or in listBlock, so both use the same default and
    // their bytes can be compared.
    RyRecordWriter writer(out, listTag, 1);
    listFields(writer, list);
    writer.end();
    return bytes;
}

// Reads straight into the record, as records that keep what came before damage do.
QDataStream::Status readList(const QByteArray &bytes, DemoList &list)
{
    QDataStream in(bytes);
    RyRecordReader reader(in, listTag, 1);
    if (reader.version() >= 0) {
        // Fields go straight into the caller's list, with no copy, so the items read before a
        // failure stay there.
        listFields(reader, list);
        reader.end();
    }
    // The status is the only report of failure, because the record itself may be partly filled.
    return in.status();
}

// A list block by hand: the count, the item blocks, the width and the end tag.
QByteArray listBlock(qint32 count, const QByteArray &items, bool closed = true)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The list tag, version byte 1, and the item count as a signed 32-bit word.
    out << listTag << quint8(1) << count;
    out.writeRawData(items.constData(), items.size());
    // With closed false, the width and end tag are left off, so a count larger than the items
    // given makes the reader run out of data.
    if (closed)
        out << qint32(7) << QStringLiteral("/DemoList/");
    return bytes;
}

QByteArray itemBlock(qint32 id, const QString &tag = QStringLiteral("DemoItem"),
                     quint8 version = 2, const QString &end = QStringLiteral("/DemoItem/"))
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The weight is id / 2, so a test can check each item read as Weight == i / 2.0.
    out << tag << version << id << double(id) / 2 << end;
    return bytes;
}

QByteArray itemBlocks(int count)
{
    QByteArray bytes;
    for (int id = 0; id < count; ++id)
        bytes += itemBlock(id);
    return bytes;
}

// The bytes that QColor(255, 0, 0) writes at Qt_4_6, used as the colour of every good block.
const QByteArray red = colourBytes(QColor::Rgb, 0xFFFF, 0);
const QString endTag = QStringLiteral("/DemoOptions/");
// Neither value lies inside any range by comparison, so clamping alone cannot bring them in.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

} // namespace

class TestRyStreamRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writtenBlock();
    void roundTrip();
    void readBlocks_data();
    void readBlocks();
    void markCorruptKeepsFirstFailure();
    void tagReadDoesNotMark();
    void skipRecordEndTakesAnyTag_data();
    void skipRecordEndTakesAnyTag();
    void settingsRoundTrip();
    void settingsRepair_data();
    void settingsRepair();
    void settingsNumbers_data();
    void settingsNumbers();
    void settingsMissingKeysTakeDefaults();
    void storedFonts_data();
    void storedFonts();
    void unwritableSettingsReportFailure();
    void countedListRoundTrip();
    void countedListWritesWhatItHolds();
    void countedListRead_data();
    void countedListRead();
    void rawListItemsAreBare();
};

void TestRyStreamRecord::initTestCase()
{
    // These names locate the store that a default-constructed QSettings uses in the settings
    // tests.
    QCoreApplication::setOrganizationName(QStringLiteral("Demo Makers"));
    QCoreApplication::setApplicationName(QStringLiteral("Demo"));
}

void TestRyStreamRecord::writtenBlock()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    // Count is left at its default and is not part of the stream block anyway.
    writeDemo(out, DemoOptions{25, QColor(255, 0, 0)});
    QCOMPARE(bytes, block(demoTag, demoVersion, 25, red, endTag));
}

void TestRyStreamRecord::roundTrip()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // An alpha of 40 checks that alpha survives the round trip and is not forced to opaque.
    const DemoOptions written{42.5, QColor(10, 20, 30, 40)};
    writeDemo(out, written);
    QDataStream in(bytes);
    DemoOptions read;
    QVERIFY(readDemo(in, read));
    QCOMPARE(in.status(), QDataStream::Ok);
    // atEnd shows that the reader consumed the end tag and nothing beyond it.
    QVERIFY(in.atEnd());
    QCOMPARE(read.Size, written.Size);
    QCOMPARE(read.Colour, written.Colour);
}

void TestRyStreamRecord::readBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("good");
    QTest::addColumn<double>("size"); // what the record holds afterwards

    QTest::newRow("good block") << block(demoTag, 2, 25, red, endTag) << true << 25.0;
    QTest::newRow("newer version") << block(demoTag, 3, 25, red, endTag) << true << 25.0;
    QTest::newRow("wrong tag") << block(QStringLiteral("Other"), 2, 25, red, endTag) << false
                               << 10.0;
    QTest::newRow("old version") << block(demoTag, 1, 25, red, endTag) << false << 10.0;
    QTest::newRow("damaged colour spec") << block(demoTag, 2, 25, colourBytes(9, 0, 0), endTag)
                                         << false << 10.0;
    QTest::newRow("damaged colour hue")
        << block(demoTag, 2, 25, colourBytes(QColor::Hsv, 40000, 0x8000), endTag) << false << 10.0;
    QTest::newRow("wrong end tag") << block(demoTag, 2, 25, red, QStringLiteral("/Other/"))
                                   << false << 10.0;
    // The tag "DemoOptions" takes 4 + 22 = 26 bytes and the version one more, so 30 bytes stop 3
    // bytes into Size.
    QTest::newRow("cut short") << block(demoTag, 2, 25, red, endTag).left(30) << false << 10.0;
    QTest::newRow("tag longer than the data") << QByteArray::fromHex("7ffffff061626364") << false
                                              << 10.0;
    QTest::newRow("tag of 100 characters")
        << block(QString(100, QLatin1Char('D')), 2, 25, red, endTag) << false << 10.0;
    // Numbers that no comparison can clamp take the key's default; the block is still good.
    QTest::newRow("NaN size") << block(demoTag, 2, notANumber, red, endTag) << true << 10.0;
    QTest::newRow("infinite size") << block(demoTag, 2, -infinity, red, endTag) << true << 10.0;
    // A finite value beyond the range clamps to the maximum, 100, and does not take the default.
    QTest::newRow("size above range") << block(demoTag, 2, 1e9, red, endTag) << true << 100.0;
}

void TestRyStreamRecord::readBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, good);
    QFETCH(double, size);
    QDataStream in(bytes);
    // Matches the version the block helper writes with, so the double and colour bytes decode the
    // same way.
    in.setVersion(QDataStream::Qt_4_6);
    DemoOptions read;
    QCOMPARE(readDemo(in, read), good);
    // A refused block always leaves the stream failed, so it is never saved back as good.
    QCOMPARE(in.status() == QDataStream::Ok, good);
    QCOMPARE(read.Size, size);
    // Only a good block overwrites the default black with the stored red.
    QCOMPARE(read.Colour, good ? QColor(255, 0, 0) : QColor(Qt::black));
}

void TestRyStreamRecord::markCorruptKeepsFirstFailure()
{
    QByteArray bytes;
    QDataStream in(bytes);
    qint32 value = 0;
    in >> value;
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
    // On a stream that has already failed, markCorrupt returns false and leaves the earlier status
    // in place.
    QCOMPARE(markCorrupt(in), false);
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);

    QDataStream fresh(bytes);
    markCorrupt(fresh);
    // On a good stream it sets ReadCorruptData.
    QCOMPARE(fresh.status(), QDataStream::ReadCorruptData);
}

// A caller that tries another layout after a different tag finds the stream still good.
void TestRyStreamRecord::tagReadDoesNotMark()
{
    const QByteArray bytes = block(QStringLiteral("Other"), 2, 25, red, endTag);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_6);
    // A tag mismatch alone leaves the status Ok, so the caller can still read the block another
    // way.
    QVERIFY(!readRecordTag(in, demoTag));
    QCOMPARE(in.status(), QDataStream::Ok);
    // The stored version 2 is below the oldest accepted here, 3, so the result is -1 and the
    // stream is now marked corrupt.
    QCOMPARE(readRecordVersion(in, 3), -1);
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
}

void TestRyStreamRecord::skipRecordEndTakesAnyTag_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("good");
    QTest::newRow("its own end tag") << endTag << true;
    QTest::newRow("another end tag") << QStringLiteral("/Other/") << true;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("tag of 100 characters") << QString(100, QLatin1Char('x')) << false;
}

// Read past, whatever it says, so that the next field reads in its place.
void TestRyStreamRecord::skipRecordEndTakesAnyTag()
{
    QFETCH(QString, stored);
    QFETCH(bool, good);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The marker 77 after the string shows where the skip stopped.
        out << stored << qint32(77);
    }
    QDataStream in(bytes);
    skipRecordEnd(in);
    qint32 next = 0;
    in >> next;
    // Any end-tag text of a usual length is passed over, but the 100-character one is refused as
    // corrupt.
    QCOMPARE(in.status(), good ? QDataStream::Ok : QDataStream::ReadCorruptData);
    if (good)
        QCOMPARE(next, 77);
}

void TestRyStreamRecord::settingsRoundTrip()
{
    const DemoOptions written{42.5, QColor(10, 20, 30)};
    // save reports whether the store took the values, which unwritableSettingsReportFailure relies
    // on.
    QVERIFY(demoKeys().save(QStringLiteral("Round trip"), written));
    DemoOptions read;
    demoKeys().load(QStringLiteral("Round trip"), read);
    QCOMPARE(read.Size, 42.5);
    QCOMPARE(read.Colour, QColor(10, 20, 30));
}

void TestRyStreamRecord::settingsRepair_data()
{
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QVariant>("colour");
    QTest::addColumn<double>("expectedSize");
    QTest::addColumn<QColor>("expectedColour");

    const QColor blue(Qt::blue);
    QTest::newRow("good") << QVariant(50.0) << QVariant(blue) << 50.0 << blue;
    QTest::newRow("NaN size") << QVariant(notANumber) << QVariant(blue) << 10.0 << blue;
    QTest::newRow("infinite size") << QVariant(infinity) << QVariant(blue) << 10.0 << blue;
    QTest::newRow("size below range") << QVariant(-5.0) << QVariant(blue) << 1.0 << blue;
    // Text that does not parse as a number gives the key's default, 10.
    QTest::newRow("size as text") << QVariant(QStringLiteral("big")) << QVariant(blue) << 10.0
                                  << blue;
    QTest::newRow("colour as text") << QVariant(50.0) << QVariant(QStringLiteral("#00ff00"))
                                    << 50.0 << QColor(Qt::green);
    // Unlike a wrong number, this row expects an invalid QColor and not the key's default black.
    QTest::newRow("no colour") << QVariant(50.0) << QVariant(QStringLiteral("none")) << 50.0
                               << QColor();
}

// Values a hand-edited or damaged file holds come back in range.
void TestRyStreamRecord::settingsRepair()
{
    QFETCH(QVariant, size);
    QFETCH(QVariant, colour);
    QFETCH(double, expectedSize);
    QFETCH(QColor, expectedColour);
    // One group per data row keeps the rows from reading each other's keys in the shared, lasting
    // store.
    const QString group = QStringLiteral("Repair ") + QString::fromLatin1(QTest::currentDataTag());
    {
        QSettings settings;
        settings.beginGroup(group);
        settings.setValue(QStringLiteral("Size"), size);
        settings.setValue(QStringLiteral("Colour"), colour);
    }
    // Size 77 is outside the key's range and red is not the default, so every expected value must
    // have come from the store or from repair.
    DemoOptions read{77, Qt::red};
    demoKeys().load(group, read);
    QCOMPARE(read.Size, expectedSize);
    QCOMPARE(read.Colour, expectedColour);
}

void TestRyStreamRecord::settingsNumbers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored"); // the text a hand-edited settings file holds
    QTest::addColumn<double>("expected");

    QTest::newRow("double abc") << "Size" << "abc" << 10.0;
    QTest::newRow("double empty") << "Size" << "" << 10.0;
    QTest::newRow("double nan") << "Size" << "nan" << 10.0;
    // Parsed text is clamped like any other number: this value gives the maximum 100, and 1e-300
    // gives the minimum 1.
    QTest::newRow("double 99999999999") << "Size" << "99999999999" << 100.0;
    QTest::newRow("double 1e-300") << "Size" << "1e-300" << 1.0;
    // The spaces around the number are accepted.
    QTest::newRow("double 42.5") << "Size" << " 42.5 " << 42.5;
    QTest::newRow("int abc") << "Count" << "abc" << 5.0;
    // The comma makes the text unreadable as a number, so Count takes its default 5.
    QTest::newRow("int 1,5") << "Count" << "1,5" << 5.0;
    // Qt reads this as 1215752191, what it wraps to.
    QTest::newRow("int 99999999999") << "Count" << "99999999999" << double(INT_MAX);
    QTest::newRow("int -99999999999") << "Count" << "-99999999999" << double(INT_MIN);
    // This is 2^32 + 42, which wraps to 42 in 32 bits. The expected INT_MAX shows that the load
    // clamps the real value and does not keep the wrapped one.
    QTest::newRow("int 4294967338") << "Count" << "4294967338" << double(INT_MAX);
    // A decimal stored for an int key is cut to 12, not rounded to 13.
    QTest::newRow("int 12.7") << "Count" << "12.7" << 12.0;
    QTest::newRow("int -42") << "Count" << "-42" << -42.0;
}

// An unreadable number gives the key's default; one beyond the key's range clamps.
void TestRyStreamRecord::settingsNumbers()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(double, expected);
    const QString group = QStringLiteral("Numbers ") + QString::fromLatin1(QTest::currentDataTag());
    {
        QSettings settings;
        settings.beginGroup(group);
        settings.setValue(key, stored);
    }
    DemoOptions read{77, Qt::red, 77};
    demoKeys().load(group, read);
    // Each row checks only the one field its key fills.
    QCOMPARE(key == QLatin1String("Size") ? read.Size : double(read.Count), expected);
}

void TestRyStreamRecord::storedFonts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("status");     // after the read
    QTest::addColumn<int>("pixelSize");  // of the font read
    QTest::addColumn<double>("points");

    const int v46 = QDataStream::Qt_4_6;
    const int big = QDataStream::BigEndian;
    const int ok = QDataStream::Ok;
    const int corrupt = QDataStream::ReadCorruptData;
    const QFont arial(QStringLiteral("Arial"), 17);
    const QByteArray written = fontBytes(arial);
    // The family ends after its 4-byte length and 5 UTF-16 characters of "Arial": 4 + 2 * 5 = 14
    // bytes.
    const int familyEnd = 4 + 2 * 5;

    QTest::newRow("as written") << written << v46 << big << ok << -1 << 17.0;
    QTest::newRow("little-endian")
        << fontBytes(arial, v46, QDataStream::LittleEndian) << v46
        << int(QDataStream::LittleEndian) << ok << -1 << 17.0;
    const QFont longest(QString(maxStoredFamilyCharacters, QLatin1Char('x')), 17);
    QTest::newRow("family of 1024 characters") << fontBytes(longest) << v46 << big << ok << -1
                                               << 17.0;
    const QFont tooLong(QString(maxStoredFamilyCharacters + 1, QLatin1Char('x')), 17);
    QTest::newRow("family of 1025 characters") << fontBytes(tooLong) << v46 << big << corrupt
                                               << -1 << 12.0;
    // Offset 0 holds the family's length, here a claim of almost 2 GB.
    QTest::newRow("family claiming 2 GB") << withWord(written, 0, 0x7FFFFFFE) << v46 << big
                                          << corrupt << -1 << 12.0;
    // 8 bytes are the length and two of the family's characters, so the read runs past the end.
    QTest::newRow("family cut short") << written.left(8) << v46 << big
                                      << int(QDataStream::ReadPastEnd) << -1 << 12.0;
    // At Qt_5_15 a style name follows the family, and its length word sits at familyEnd.
    QTest::newRow("style name claiming 2 GB")
        << withWord(fontBytes(arial, QDataStream::Qt_5_15), familyEnd, 0x7FFFFFFE)
        << int(QDataStream::Qt_5_15) << big << corrupt << -1 << 12.0;
    // One flipped byte of the pixel size, behind the family and the point size.
    QTest::newRow("pixel size -1728053249")
        << withWord(written, familyEnd + 8, -1728053249) << v46 << big << ok << -1 << 17.0;
    // With only a pixel size set, pointSizeF reports -1, which the last row expects.
    QFont pixels(QStringLiteral("Arial"));
    pixels.setPixelSize(40);
    QTest::newRow("pixel size 40") << fontBytes(pixels) << v46 << big << ok << 40 << -1.0;
}

// Qt reads a family of any length the stream claims; the reader refuses a claim no family has
// before anything is read, and repairs the size fields Qt keeps unchecked.
void TestRyStreamRecord::storedFonts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, version);
    QFETCH(int, order);
    QFETCH(int, status);
    QFETCH(int, pixelSize);
    QFETCH(double, points);
    QDataStream in(bytes);
    in.setVersion(version);
    in.setByteOrder(QDataStream::ByteOrder(order));
    // A failed read must leave this family and size untouched, as the checks below show.
    QFont font(QStringLiteral("Kept"), 12);
    const bool read = readStoredFont(in, font);
    QCOMPARE(int(in.status()), status);
    QCOMPARE(read, status == QDataStream::Ok);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.pointSizeF(), points);
    if (status == QDataStream::Ok)
        QVERIFY(in.atEnd());
    else
        QCOMPARE(font.family(), QStringLiteral("Kept"));
    // A refused length claim is caught before any byte is taken, so the device position is still
    // 0.
    if (status == QDataStream::ReadCorruptData)
        QCOMPARE(in.device()->pos(), qint64(0));
}

void TestRyStreamRecord::settingsMissingKeysTakeDefaults()
{
    DemoOptions read{77, Qt::red};
    demoKeys().load(QStringLiteral("Never written"), read);
    QCOMPARE(read.Size, 10.0);
    QCOMPARE(read.Colour, QColor(Qt::black));
}

void TestRyStreamRecord::unwritableSettingsReportFailure()
{
    // The store's file is a folder, so it cannot be written.
    const QString path = QSettings().fileName();
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
    QVERIFY(!demoKeys().save(QStringLiteral("Unwritable"), DemoOptions{}));
    // rmdir only removes an empty folder, so this also shows the failed save put nothing inside
    // it.
    QVERIFY(QDir().rmdir(path));
}

void TestRyStreamRecord::countedListRoundTrip()
{
    DemoList list;
    // The third item lies beyond ItemCount and must not be written.
    list.Items = {DemoItem{4, 2}, DemoItem{9, 4.5}, DemoItem{}};
    list.ItemCount = 2;
    list.Width = 7;
    const QByteArray bytes = writtenList(list);
    QCOMPARE(bytes, listBlock(2, itemBlock(4) + itemBlock(9)));

    DemoList read;
    // A stale Id in the target shows that the read overwrites the item.
    read.Items[1].Id = 55;
    QCOMPARE(readList(bytes, read), QDataStream::Ok);
    QCOMPARE(read.ItemCount, 2);
    QCOMPARE(read.Items[0].Id, 4);
    QCOMPARE(read.Items[0].Weight, 2.0);
    QCOMPARE(read.Items[1].Id, 9);
    QCOMPARE(read.Items[1].Weight, 4.5);
    QCOMPARE(read.Width, 7);
    // Writing the read list again gives back the same bytes.
    QCOMPARE(writtenList(read), bytes);
}

// The count written is what follows it: never below 0, never more than the list holds.
void TestRyStreamRecord::countedListWritesWhatItHolds()
{
    for (int count : {-3, 0, 2, 50}) {
        DemoList list;
        list.Items = {DemoItem{0, 0}, DemoItem{1, 0.5}, DemoItem{2, 1}};
        list.ItemCount = count;
        list.Width = 7;
        // For example, -3 writes 0 items and 50 writes 3.
        const int expected = std::clamp(count, 0, 3);
        QCOMPARE(writtenList(list), listBlock(expected, itemBlocks(expected)));
    }
}

void TestRyStreamRecord::countedListRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("good");
    QTest::addColumn<int>("kept");

    QTest::newRow("three items") << listBlock(3, itemBlocks(3)) << true << 3;
    QTest::newRow("no items") << listBlock(0, QByteArray()) << true << 0;
    QTest::newRow("negative count: none") << listBlock(-4, QByteArray()) << true << 0;
    // The two extra items are read and dropped, so the width after them still reads as 7.
    QTest::newRow("more than the list holds: read past")
        << listBlock(5, itemBlocks(5)) << true << 3;
    // The count allocates nothing: reading ends where the data does.
    QTest::newRow("count beyond the data")
        << listBlock(INT_MAX, itemBlocks(2), false) << false << 2;
    QTest::newRow("item of another tag")
        << listBlock(3, itemBlocks(1) + itemBlock(1, QStringLiteral("Other")) + itemBlock(2))
        << false << 1;
    QTest::newRow("item of an older version")
        << listBlock(3, itemBlocks(1) + itemBlock(1, QStringLiteral("DemoItem"), 1) + itemBlock(2))
        << false << 1;
    QTest::newRow("item with a wrong end tag")
        << listBlock(3, itemBlocks(1)
                            + itemBlock(1, QStringLiteral("DemoItem"), 2, QStringLiteral("/X/"))
                            + itemBlock(2))
        << false << 1;
    // Of the second item's bytes, the tag takes 20, the version 1 and the id 4, so 30 stops 5
    // bytes into its weight.
    QTest::newRow("item cut short")
        << listBlock(2, itemBlocks(1) + itemBlock(1).left(30), false) << false << 1;
}

// Items read before the damage stay; the count says how many.
void TestRyStreamRecord::countedListRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, good);
    QFETCH(int, kept);
    DemoList read;
    QCOMPARE(readList(bytes, read) == QDataStream::Ok, good);
    QCOMPARE(read.ItemCount, kept);
    // Only the first `kept` items are checked, and each must hold the values its block carried.
    for (int i = 0; i < kept; ++i) {
        QCOMPARE(read.Items[size_t(i)].Id, i);
        QCOMPARE(read.Items[size_t(i)].Weight, i / 2.0);
    }
    // Width is read after the list, so it is only expected to be 7 when nothing failed.
    if (good)
        QCOMPARE(read.Width, 7);
}

void TestRyStreamRecord::rawListItemsAreBare()
{
    // A bare list: a count, then id and weight pairs with no tags, versions or end tags, then the
    // width.
    const auto raw = [](int count, int items, bool width) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << qint32(count);
        for (int id = 0; id < items; ++id)
            out << qint32(id) << double(id) / 2;
        if (width)
            out << qint32(7);
        return bytes;
    };
    struct Case
    {
        QByteArray bytes;
        bool good;
        int kept;
    };
    const Case cases[] = {
        {raw(2, 2, true), true, 2},
        {raw(5, 5, true), true, 3},
        {raw(-1, 0, true), true, 0},
        {raw(INT_MAX, 4, false), false, 3},
        {raw(2, 2, false).left(4 + 12 + 6), false, 1},
    };
    for (const Case &c : cases) {
        QDataStream in(c.bytes);
        DemoList read;
        // The items are written little-endian and the stream is left at its default order, so the
        // raw reader is expected to read little-endian itself.
        RyRawFieldReader reader(in);
        listFields(reader, read);
        QCOMPARE(in.status() == QDataStream::Ok, c.good);
        QCOMPARE(read.ItemCount, c.kept);
        for (int i = 0; i < c.kept; ++i)
            QCOMPARE(read.Items[size_t(i)].Weight, i / 2.0);
        if (c.good)
            QCOMPARE(read.Width, 7);
    }
}

PM_TEST_MAIN(TestRyStreamRecord)
#include "tst_rystreamrecord.moc"
