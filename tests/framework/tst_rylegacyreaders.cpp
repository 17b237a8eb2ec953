/*
 * Tests the legacy archive readers by building little-endian records by hand and reading them
 * through a QDataStream over a QBuffer. Each case checks three things: the decoded value, the
 * stream status, and the buffer position. Together these show that a reader consumes exactly its
 * field and leaves the next one aligned. The readers must work whatever byte order the stream is
 * set to. Once a stream has failed, every later read must give zero or empty without moving. The
 * font cases share the Ostrel4TextConvert setting, which cleanup removes after every test function
 * so no value leaks into the next.
 */
#include "rylegacyreaders.h"
#include "rylinepen.h"
#include "testmain.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QPen>
#include <QSettings>
#include <QtTest>

#include <cstring>
#include <limits>

namespace {

// Little-endian archive fields, built by hand.
QByteArray le(quint64 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

QByteArray le16(quint16 v) { return le(v, 2); }
QByteArray le32(quint32 v) { return le(v, 4); }

// Copies the IEEE bit pattern of d into an integer so the eight bytes can go out least significant
// first, independent of host order.
QByteArray leDouble(double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return le(bits, 8);
}

// An archive string with a one-byte length.
QByteArray str(const QByteArray &text)
{
    return char(text.size()) + text;
}

// Each int is truncated to a char, so values such as 0xFF can be listed without casts.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// The fourth byte is filler; the colour rows show readers ignore it and give an opaque colour.
QByteArray colour(int r, int g, int b) { return bytes({r, g, b, 0x77}); }

// A pen record is a 32-bit word whose value no test checks, then the style code, an RGB colour and
// the width bytes. The width may be passed cut short to test truncated records.
QByteArray penRecord(quint32 style, const QByteArray &widthBytes)
{
    return le32(0xDEADBEEF) + le32(style) + colour(10, 20, 30) + widthBytes;
}

// A font record is a zero word, the weight, four flag bytes and a 32-byte face padded with NULs,
// then colour 1,2,3 and the size. A face longer than 32 bytes is cut, so it then fills the field
// with no terminator.
QByteArray fontRecord(quint32 weight, const QByteArray &flags, const QByteArray &face, quint32 size)
{
    QByteArray name = face.left(32);
    name.append(QByteArray(32 - name.size(), '\0'));
    return le32(0) + le32(weight) + flags + name + colour(1, 2, 3) + le32(size);
}

// A stream over a copy of the data, and the buffer under it.
struct Reader
{
    explicit Reader(const QByteArray &data) : buffer(&bytes), stream(&buffer)
    {
        bytes = data;
        buffer.open(QIODevice::ReadOnly);
        // The readers must not depend on the stream's own settings.
        stream.setByteOrder(QDataStream::BigEndian);
    }
    QByteArray bytes;
    QBuffer buffer;
    QDataStream stream;
};

// An invalid value removes the key, which is how the rows express "key absent".
void setTextConvert(const QVariant &value)
{
    QSettings settings;
    if (value.isValid())
        settings.setValue("Ostrel4TextConvert", value);
    else
        settings.remove("Ostrel4TextConvert");
}

} // namespace

class TestRyLegacyReaders : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function, so a conversion factor set by one font row or by
    // oldRecordInOrder never reaches another test.
    void cleanup();
    void rawFields_data();
    void rawFields();
    void rawDoubleCountsBytes();
    void stringLength_data();
    void stringLength();
    void string_data();
    void string();
    void failedStreamReadsDefaults();
    void pen_data();
    void pen();
    void linePen();
    void font_data();
    void font();
    void seekTag_data();
    void seekTag();
    void seekTagSearchesOnlyTheStart();
    void seekTagResetsStatus();
    void oldRecordInOrder();
};

void TestRyLegacyReaders::cleanup()
{
    setTextConvert(QVariant());
}

void TestRyLegacyReaders::rawFields_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("status");

    // Status columns are ints so QCOMPARE can compare them with the stream's enum cast to int.
    const int ok = QDataStream::Ok;
    const int past = QDataStream::ReadPastEnd;
    QTest::newRow("int32") << "int32" << bytes({0x78, 0x56, 0x34, 0x12}) << QVariant(0x12345678) << ok;
    QTest::newRow("int32 negative") << "int32" << bytes({0xFE, 0xFF, 0xFF, 0xFF}) << QVariant(-2) << ok;
    // A short field must zero the output rather than leave the 99 the test stores first, and it
    // must set ReadPastEnd.
    QTest::newRow("int32 cut short") << "int32" << bytes({0x78, 0x56, 0x34}) << QVariant(0) << past;
    QTest::newRow("uint16") << "uint16" << bytes({0x34, 0x12}) << QVariant(0x1234) << ok;
    QTest::newRow("uint16 top") << "uint16" << bytes({0xFF, 0xFF}) << QVariant(0xFFFF) << ok;
    QTest::newRow("uint16 cut short") << "uint16" << bytes({0x34}) << QVariant(0) << past;
    // The top byte 0x88 checks that the 64-bit value is assembled without sign problems. The
    // expected value is a quint64 so the QVariant types match.
    QTest::newRow("int64") << "int64" << bytes({1, 2, 3, 4, 5, 6, 7, 0x88})
                           << QVariant(Q_UINT64_C(0x8807060504030201)) << ok;
    QTest::newRow("int64 cut short") << "int64" << bytes({1, 2, 3, 4, 5, 6, 7}) << QVariant(Q_UINT64_C(0))
                                     << past;
    QTest::newRow("bool 0") << "bool" << bytes({0}) << QVariant(false) << ok;
    QTest::newRow("bool 1") << "bool" << bytes({1}) << QVariant(true) << ok;
    // Any nonzero byte reads as true, not just 1.
    QTest::newRow("bool 0x80") << "bool" << bytes({0x80}) << QVariant(true) << ok;
    QTest::newRow("bool at the end") << "bool" << QByteArray() << QVariant(false) << past;
    QTest::newRow("double") << "double" << leDouble(1.5) << QVariant(1.5) << ok;
    QTest::newRow("double negative") << "double" << leDouble(-2.25e10) << QVariant(-2.25e10) << ok;
    QTest::newRow("double cut short") << "double" << leDouble(1.5).left(7) << QVariant(0.0) << past;
    // Bytes are read as red, green, blue; the fourth byte 0x99 is ignored.
    QTest::newRow("colour") << "colour" << bytes({0x10, 0x20, 0x30, 0x99})
                            << QVariant(QColor(0x10, 0x20, 0x30)) << ok;
    QTest::newRow("colour cut short") << "colour" << bytes({0x10, 0x20, 0x30}) << QVariant(QColor(0, 0, 0))
                                      << past;
}

void TestRyLegacyReaders::rawFields()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, data);
    QFETCH(QVariant, value);
    QFETCH(int, status);

    // Every output starts at a value the reader must overwrite: 99, true or red. A reader that
    // returns early without assigning then fails the comparison.
    Reader r(data);
    QVariant got;
    if (reader == "int32") {
        int v = 99;
        readRawInt32(r.stream, v);
        got = v;
    } else if (reader == "uint16") {
        quint16 v = 99;
        readRawUInt16(r.stream, v);
        // Widened to int so the QVariant holds the same type as the expected column.
        got = int(v);
    } else if (reader == "int64") {
        quint64 v = 99;
        readRawInt64(r.stream, v);
        got = v;
    } else if (reader == "bool") {
        bool v = true;
        readRawBool(r.stream, v);
        got = v;
    } else if (reader == "double") {
        double v = 99;
        readRawDouble(r.stream, v);
        got = v;
    } else if (reader == "colour") {
        QColor v(Qt::red);
        readLegacyColor(r.stream, v);
        // The fourth record byte must not leak into alpha.
        QCOMPARE(v.alpha(), 255);
        got = v;
    }
    QCOMPARE(got, value);
    QCOMPARE(int(r.stream.status()), status);
}

void TestRyLegacyReaders::rawDoubleCountsBytes()
{
    // Feeds 0 to 8 bytes of 3.0. The return value must equal the number of bytes available, and
    // the value is zeroed unless all 8 arrived.
    for (int n = 0; n <= 8; ++n) {
        Reader r(leDouble(3.0).left(n));
        double d = 7;
        QCOMPARE(readRawDouble(r.stream, d), n);
        QCOMPARE(d, n == 8 ? 3.0 : 0.0);
    }
}

void TestRyLegacyReaders::stringLength_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint64>("length");
    QTest::addColumn<int>("status");

    const int ok = QDataStream::Ok;
    // Lengths escalate. A byte below 0xFF is the length itself; 0xFF means a uint16 follows,
    // 0xFFFF a uint32, and 0xFFFFFFFF a uint64. A uint16 of 0xFFFE instead marks a wide string,
    // and the prefix then starts again.
    QTest::newRow("byte") << bytes({0x05}) << quint64(5) << ok;
    QTest::newRow("byte 0xFE") << bytes({0xFE}) << quint64(0xFE) << ok;
    QTest::newRow("uint16") << bytes({0xFF, 0x34, 0x12}) << quint64(0x1234) << ok;
    // FF, then FE FF read as the uint16 0xFFFE, gives the wide marker; the byte 07 after it is the
    // length.
    QTest::newRow("wide, byte") << bytes({0xFF, 0xFE, 0xFF, 0x07}) << quint64(7) << ok;
    QTest::newRow("wide, uint16") << bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x34, 0x12}) << quint64(0x1234) << ok;
    QTest::newRow("wide, uint32")
        << bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x02, 0x00}) << quint64(0x20000) << ok;
    QTest::newRow("uint32") << bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}) << quint64(0x10000) << ok;
    QTest::newRow("uint64") << bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) + le(Q_UINT64_C(0x123456789A), 8)
                            << quint64(Q_UINT64_C(0x123456789A)) << ok;
    // Fifteen 0xFF bytes are 1+2+4+8 prefix bytes, ending in an all-ones uint64.
    QTest::newRow("uint64 top") << QByteArray(15, char(0xFF)) << std::numeric_limits<quint64>::max() << ok;
    QTest::newRow("empty data") << QByteArray() << quint64(0) << int(QDataStream::ReadPastEnd);
    QTest::newRow("cut in the uint16") << bytes({0xFF, 0x34}) << quint64(0) << int(QDataStream::ReadPastEnd);
    QTest::newRow("cut after the marker") << bytes({0xFF, 0xFE, 0xFF}) << quint64(0)
                                          << int(QDataStream::ReadPastEnd);
    // Seven bytes escalate to the uint64, but only three of its eight bytes remain, so the result
    // is 0 with ReadPastEnd.
    QTest::newRow("cut in the uint64") << QByteArray(10, char(0xFF)) << quint64(0)
                                       << int(QDataStream::ReadPastEnd);
}

void TestRyLegacyReaders::stringLength()
{
    QFETCH(QByteArray, data);
    QFETCH(quint64, length);
    QFETCH(int, status);
    Reader r(data);
    QCOMPARE(readLegacyStringLength(r.stream), length);
    QCOMPARE(int(r.stream.status()), status);
}

void TestRyLegacyReaders::string_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("position"); // after the read

    const int ok = QDataStream::Ok;
    const int corrupt = QDataStream::ReadCorruptData;
    const QByteArray next = str("next");
    // The position column is where the buffer sits after the read: one length byte plus five text
    // bytes gives 6.
    QTest::newRow("byte length") << str("Hello") + next << "Hello" << ok << qint64(6);
    QTest::newRow("empty") << bytes({0}) + next << "" << ok << qint64(1);
    // The text stops at the NUL, but all five bytes are still consumed, so the position is 6.
    QTest::newRow("stops at a zero byte") << str(QByteArray("He\0lo", 5)) + next << "He" << ok << qint64(6);
    QTest::newRow("utf-8") << str("\xC3\xA9t\xC3\xA9") + next << QString::fromUtf8("été") << ok << qint64(6);
    // A lone 0xBB is not valid UTF-8 and decodes to U+FFFD.
    QTest::newRow("old tab mark") << str("a\xBB" "b") + next << QString("a\uFFFDb") << ok << qint64(4);
    QTest::newRow("uint16 length") << bytes({0xFF, 5, 0}) + "Hello" + next << "Hello" << ok << qint64(8);
    QTest::newRow("uint32 length") << bytes({0xFF, 0xFF, 0xFF, 5, 0, 0, 0}) + "Hello" + next << "Hello" << ok
                                   << qint64(12);
    QTest::newRow("uint64 length") << QByteArray(7, char(0xFF)) + le(5, 8) + "Hello" + next << "Hello" << ok
                                   << qint64(20);
    // Wide lengths count UTF-16 units stored low byte first. Three units after the 4-byte prefix
    // end at 4 + 6 = 10, and 0x043A decodes to a Cyrillic letter.
    QTest::newRow("wide") << bytes({0xFF, 0xFE, 0xFF, 3, 'a', 0, 0x3A, 0x04, 'c', 0}) + next
                          << QString::fromUtf8("aкc") << ok << qint64(10);
    QTest::newRow("wide, uint16 length")
        << bytes({0xFF, 0xFE, 0xFF, 0xFF, 2, 0, 0x3C, 0xD8, 0x00, 0xDF}) + next << QString::fromUtf8("🌀")
        << ok << qint64(10);
    // A zero unit ends the text, but the unit after it is still skipped.
    QTest::newRow("wide, zero unit ends the text")
        << bytes({0xFF, 0xFE, 0xFF, 3, 'a', 0, 0, 0, 'c', 0}) + next << "a" << ok << qint64(10);
    // A leading byte-order mark is kept as U+FEFF, not stripped.
    QTest::newRow("wide, byte-order mark kept")
        << bytes({0xFF, 0xFE, 0xFF, 2, 0xFF, 0xFE, 'x', 0}) + next << QString(QChar(0xFEFF)) + "x" << ok << qint64(8);
    // When the declared length passes the end, the read fails as corrupt. The buffer stays just
    // after the prefix (1, or 4 for the wide row) and no body bytes are taken.
    QTest::newRow("length past the end") << bytes({9}) + "abc" << "" << corrupt << qint64(1);
    QTest::newRow("wide length past the end") << bytes({0xFF, 0xFE, 0xFF, 3, 'a', 0, 'b', 0, 'c'}) << ""
                                              << corrupt << qint64(4);
    // A maximal uint64 length is rejected as corrupt after the 15 prefix bytes.
    QTest::newRow("huge length") << QByteArray(15, char(0xFF)) + "abc" << "" << corrupt << qint64(15);
    QTest::newRow("huge wide length") << bytes({0xFF, 0xFE, 0xFF}) + QByteArray(15, char(0xFF)) + "abc" << ""
                                      << corrupt << qint64(18);
    QTest::newRow("cut in the prefix") << bytes({0xFF, 0x01}) << "" << int(QDataStream::ReadPastEnd)
                                       << qint64(2);

    // A 10000-byte body is skipped and gives an empty string with status Ok. The position passes
    // it: 1 + 2 + 10000 = 10003.
    QByteArray longString = bytes({0xFF}) + le16(10000) + QByteArray(10000, 'x');
    QTest::newRow("10000 bytes are skipped") << longString + next << "" << ok << qint64(10003);
    // One byte under that limit, the text is read in full.
    QTest::newRow("9999 bytes are read") << bytes({0xFF}) + le16(9999) + QByteArray(9999, 'x') + next
                                         << QString(9999, 'x') << ok << qint64(10002);
    QTest::newRow("skip to the very end") << longString << "" << ok << qint64(10003);
    // Skipping still needs the whole body present; half of it gives ReadCorruptData, with the
    // position left after the 3-byte prefix.
    QTest::newRow("skip past the end") << longString.left(5000) << "" << corrupt << qint64(3);
    // The skip limit counts units, so 10000 wide units skip 20000 bytes: 4 + 2 + 20000 = 20006.
    QTest::newRow("wide skip counts units")
        << bytes({0xFF, 0xFE, 0xFF, 0xFF}) + le16(10000) + QByteArray(20000, 'x') + next << "" << ok
        << qint64(20006);
}

void TestRyLegacyReaders::string()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(qint64, position);

    Reader r(data);
    QString s = "previous";
    readLegacyString(r.stream, s);
    QCOMPARE(s, text);
    QCOMPARE(int(r.stream.status()), status);
    QCOMPARE(r.buffer.pos(), position);

    // The next field stays aligned, or nothing more is read after a failure.
    const bool hasNext = status == QDataStream::Ok && r.buffer.bytesAvailable() > 0;
    QString after = "previous";
    readLegacyString(r.stream, after);
    if (hasNext)
        QCOMPARE(after, QString("next"));
    else
        QCOMPARE(after, QString());
}

void TestRyLegacyReaders::failedStreamReadsDefaults()
{
    // A damaged string stops the stream; the fields after it read as zero and empty.
    Reader r(bytes({0xFE}) + le32(5) + leDouble(2.0) + bytes({1}) + str("abc") + colour(1, 2, 3)
             + penRecord(65537, leDouble(94)) + fontRecord(700, bytes({1, 1, 1, 0}), "Arial", 470));
    QString s;
    readLegacyString(r.stream, s);
    QCOMPARE(r.stream.status(), QDataStream::ReadCorruptData);
    const qint64 stoppedAt = r.buffer.pos();

    // Every output starts non-default so each reader is shown to reset it. This includes the pen's
    // style and width and the font's bold flag and size.
    int i = 9;
    double d = 9;
    bool b = true;
    quint16 w = 9;
    quint64 q = 9;
    QColor c(Qt::red);
    QPen pen(Qt::red, 5, Qt::DashLine);
    QFont font("Courier New", 30);
    font.setBold(true);
    QColor fontColour(Qt::red);
    readRawInt32(r.stream, i);
    QCOMPARE(readRawDouble(r.stream, d), 0);
    readRawBool(r.stream, b);
    readRawUInt16(r.stream, w);
    readRawInt64(r.stream, q);
    readLegacyString(r.stream, s);
    readLegacyColor(r.stream, c);
    readLegacyPen(r.stream, pen);
    readLegacyFont(r.stream, font, fontColour);
    QCOMPARE(readLegacyStringLength(r.stream), quint64(0));

    QCOMPARE(i, 0);
    QCOMPARE(d, 0.0);
    QCOMPARE(b, false);
    QCOMPARE(w, quint16(0));
    QCOMPARE(q, quint64(0));
    QCOMPARE(s, QString());
    QCOMPARE(c, QColor(0, 0, 0));
    QCOMPARE(pen.style(), Qt::SolidLine);
    QCOMPARE(pen.widthF(), 0.0);
    QCOMPARE(font.bold(), false);
    QCOMPARE(font.pointSizeF(), QFont().pointSizeF());
    QCOMPARE(fontColour, QColor(0, 0, 0));
    // No reader advances the buffer once the stream has failed.
    QCOMPARE(r.buffer.pos(), stoppedAt);
    QCOMPARE(r.stream.status(), QDataStream::ReadCorruptData);
}

void TestRyLegacyReaders::pen_data()
{
    QTest::addColumn<quint32>("style");
    QTest::addColumn<QByteArray>("width");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<double>("penWidth");

    // Style codes 65537 to 65540 give dash, dot, dash-dot and dash-dot-dot. Width is the stored
    // value divided by 47, so 47 is 1.0, 94 is 2.0 and 23.5 is 0.5.
    QTest::newRow("dot, 1 pixel") << 65538u << leDouble(47.0) << int(Qt::DotLine) << 1.0;
    QTest::newRow("dash") << 65537u << leDouble(94.0) << int(Qt::DashLine) << 2.0;
    QTest::newRow("dash-dot") << 65539u << leDouble(23.5) << int(Qt::DashDotLine) << 0.5;
    QTest::newRow("dash-dot-dot") << 65540u << leDouble(0.0) << int(Qt::DashDotDotLine) << 0.0;
    QTest::newRow("0 is solid") << 0u << leDouble(47.0) << int(Qt::SolidLine) << 1.0;
    QTest::newRow("other codes are solid") << 65541u << leDouble(47.0) << int(Qt::SolidLine) << 1.0;
    // A truncated width still keeps the style read before it, but the width becomes 0.
    QTest::newRow("width cut short") << 65538u << leDouble(47.0).left(3) << int(Qt::DotLine) << 0.0;
    // Negative, NaN and infinite widths all become 0.
    QTest::newRow("negative width") << 0u << leDouble(-47.0) << int(Qt::SolidLine) << 0.0;
    QTest::newRow("not a number") << 0u << leDouble(std::numeric_limits<double>::quiet_NaN())
                                  << int(Qt::SolidLine) << 0.0;
    QTest::newRow("infinite") << 0u << leDouble(std::numeric_limits<double>::infinity())
                              << int(Qt::SolidLine) << 0.0;
}

void TestRyLegacyReaders::pen()
{
    QFETCH(quint32, style);
    QFETCH(QByteArray, width);
    QFETCH(int, penStyle);
    QFETCH(double, penWidth);

    Reader r(penRecord(style, width));
    // Starts with width 9 and red, so the width and the record colour (10,20,30) must both be
    // replaced.
    QPen pen(Qt::red, 9);
    readLegacyPen(r.stream, pen);
    QCOMPARE(int(pen.style()), penStyle);
    QCOMPARE(pen.widthF(), penWidth);
    QCOMPARE(pen.color(), QColor(10, 20, 30));
}

void TestRyLegacyReaders::linePen()
{
    // Two pen records read back to back. 47 gives 1 pixel, 0.75 points. 47*4 gives 4 pixels, 3
    // points, and the text drops the trailing zeros.
    Reader r(penRecord(65538, leDouble(47.0)) + penRecord(0, leDouble(47.0 * 4)));
    RyLinePen linePen;
    readLegacyLinePen(r.stream, linePen);
    QCOMPARE(linePen.pen.style(), Qt::DotLine);
    QCOMPARE(linePen.pen.widthF(), 1.0);
    QCOMPARE(linePen.widthPoints(), 0.75);
    QCOMPARE(linePen.text, QString("0.75pt"));
    readLegacyLinePen(r.stream, linePen);
    QCOMPARE(linePen.widthPoints(), 3.0);
    QCOMPARE(linePen.text, QString("3pt"));
    // Ok after both reads shows each record was consumed exactly, with no read past the end.
    QCOMPARE(r.stream.status(), QDataStream::Ok);
}

void TestRyLegacyReaders::font_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QVariant>("textConvert"); // invalid: key absent
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QList<bool>>("flags"); // italic, underline, strike-out
    QTest::addColumn<double>("points");     // 0: the default size

    // Size 470 gives 10 points at the default factor, so points are size / 47 times the
    // Ostrel4TextConvert value. Weight 700 is bold, and the first flag byte sets italic.
    const QByteArray arial = fontRecord(700, bytes({1, 0, 0, 0}), "Arial", 470);
    const QList<bool> italic{true, false, false};
    QTest::newRow("key absent") << arial << QVariant() << "Arial" << true << italic << 10.0;
    QTest::newRow("convert 2") << arial << QVariant(2.0) << "Arial" << true << italic << 20.0;
    // The setting is parsed from a string too, so "0.5" halves 10 to 5.
    QTest::newRow("convert 0.5") << arial << QVariant("0.5") << "Arial" << true << italic << 5.0;
    // Zero, negative, unparsable and "nan" factors all fall back to 1.
    QTest::newRow("convert 0 is 1") << arial << QVariant(0) << "Arial" << true << italic << 10.0;
    QTest::newRow("negative convert is 1") << arial << QVariant(-3) << "Arial" << true << italic << 10.0;
    QTest::newRow("convert not a number is 1") << arial << QVariant("abc") << "Arial" << true << italic << 10.0;
    QTest::newRow("convert nan is 1") << arial << QVariant("nan") << "Arial" << true << italic << 10.0;
    // Weight 400 is not bold, while 401 in the next row is; the flag bytes here give underline and
    // strike-out. 564 / 47 gives 12 points.
    QTest::newRow("weight 400 is not bold")
        << fontRecord(400, bytes({0, 1, 1, 1}), "Times New Roman", 564) << QVariant() << "Times New Roman"
        << false << QList<bool>{false, true, true} << 12.0;
    // Flags are tested as signed bytes: only a byte above zero sets a flag, so 0x80 and 0xFF are
    // false and 0x7F is true.
    QTest::newRow("flag bytes are signed")
        << fontRecord(401, bytes({0x80, 0xFF, 0x7F, 0}), "Symbol", 470) << QVariant() << "Symbol" << true
        << QList<bool>{false, false, true} << 10.0;
    // A points value of 0 in this table means the font must have QFont's default point size.
    QTest::newRow("size 0 keeps the default")
        << fontRecord(0, bytes({0, 0, 0, 0}), "Arial", 0) << QVariant() << "Arial" << false
        << QList<bool>{false, false, false} << 0.0;
    QTest::newRow("negative size keeps the default")
        << fontRecord(0, bytes({0, 0, 0, 0}), "Arial", quint32(-470)) << QVariant() << "Arial" << false
        << QList<bool>{false, false, false} << 0.0;
    // The 40-byte face is cut to 32 and has no NUL, so the family is all 32 characters.
    QTest::newRow("face fills all 32 bytes")
        << fontRecord(0, bytes({0, 0, 0, 0}), QByteArray(40, 'F'), 47) << QVariant() << QString(32, 'F')
        << false << QList<bool>{false, false, false} << 1.0;
    QTest::newRow("utf-8 face") << fontRecord(0, bytes({0, 0, 0, 0}), "Caf\xC3\xA9", 47) << QVariant()
                                << QString::fromUtf8("Café") << false << QList<bool>{false, false, false}
                                << 1.0;
}

void TestRyLegacyReaders::font()
{
    QFETCH(QByteArray, record);
    QFETCH(QVariant, textConvert);
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(QList<bool>, flags);
    QFETCH(double, points);

    setTextConvert(textConvert);
    Reader r(record);
    // The font starts as Courier New 33 and underlined. Rows expecting no underline or the default
    // size therefore show the reader resets these, not leaves them.
    QFont font("Courier New", 33);
    font.setUnderline(true);
    QColor colour(Qt::red);
    readLegacyFont(r.stream, font, colour);
    QCOMPARE(r.stream.status(), QDataStream::Ok);
    // The reader must take the whole 52-byte record, no more and no less.
    QVERIFY(r.buffer.atEnd());

    QCOMPARE(font.family(), family);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(QList<bool>({font.italic(), font.underline(), font.strikeOut()}), flags);
    QCOMPARE(font.pointSizeF(), points > 0 ? points : QFont().pointSizeF());
    QCOMPARE(colour, QColor(1, 2, 3));
}

void TestRyLegacyReaders::seekTag_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("takeFirst");
    QTest::addColumn<bool>("found");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QString>("tagRead"); // the string read at the position

    // The tags below sit inside length-prefixed strings. A found tag leaves the buffer on the byte
    // just before the tag text, which for a real block is its length byte.
    const QByteArray block = str("Pm3DOC") + le16(1) + str("x=1") + str("/Pm3DOC/");
    const QByteArray earlier = str("see Pm3DOC files");

    QTest::newRow("block after other data") << "junk" + block << "Pm3DOC" << false << true << qint64(4)
                                            << "Pm3DOC";
    QTest::newRow("block at the start") << block << "Pm3DOC" << false << true << qint64(0) << "Pm3DOC";
    // The earlier string also contains the tag, but without takeFirst the search passes it and
    // stops at the block with its end tag.
    QTest::newRow("occurrence in an earlier string is skipped")
        << earlier + block << "Pm3DOC" << false << true << qint64(earlier.size()) << "Pm3DOC";
    // With takeFirst the first occurrence wins. It sits at offset 5 of the earlier string, so the
    // position is 4, the space before it, and the string read there is not the tag.
    QTest::newRow("take the first occurrence") << earlier + block << "Pm3DOC" << true << true << qint64(4)
                                               << "";
    // With no end tag after any occurrence, the last occurrence is taken.
    QTest::newRow("last occurrence is taken when no block is complete")
        << earlier + str("Pm3DOC") + le16(1) << "Pm3DOC" << false << true << qint64(earlier.size()) << "Pm3DOC";
    // The only occurrence is inside "/Pm3DOC/", so the position is the '/' at offset 3, not a
    // length byte.
    QTest::newRow("tag found only inside its end tag")
        << QByteArray("ab") + str("/Pm3DOC/") << "Pm3DOC" << false << true << qint64(3) << "";
    // At offset 0 there is no byte before the tag, so that occurrence never counts.
    QTest::newRow("tag at offset 0 has no length byte") << QByteArray("Pm3DOC and more") << "Pm3DOC" << false
                                                        << false << qint64(-1) << "";
    QTest::newRow("tag at offset 0, taken first, then a block")
        << QByteArray("Pm3DOC") + block << "Pm3DOC" << true << true << qint64(6) << "Pm3DOC";
    // Searching for "Pm" must pass its occurrences inside "Pm3DOC" and "/Pm3DOC/" and land on the
    // Pm block after them.
    QTest::newRow("short tag inside a longer one")
        << block + str("Pm") + le16(2) + str("/Pm/") << "Pm" << false << true << qint64(block.size()) << "Pm";
    QTest::newRow("absent") << block << "MOLV1" << false << false << qint64(-1) << "";
    QTest::newRow("empty data") << QByteArray() << "Pm" << true << false << qint64(-1) << "";
    QTest::newRow("empty tag") << block << "" << true << false << qint64(-1) << "";
}

void TestRyLegacyReaders::seekTag()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, tag);
    QFETCH(bool, takeFirst);
    QFETCH(bool, found);
    QFETCH(qint64, position);
    QFETCH(QString, tagRead);

    Reader r(data);
    // A failed search leaves no position worth checking, so the test stops there.
    QCOMPARE(seekLegacyTag(r.stream, tag, takeFirst), found);
    if (!found)
        return;
    QCOMPARE(r.buffer.pos(), position);
    QString s;
    readLegacyString(r.stream, s);
    if (!tagRead.isEmpty())
        QCOMPARE(s, tagRead);
    else
        QVERIFY(s != tag); // not the block: the caller's tag check fails cleanly
}

void TestRyLegacyReaders::seekTagSearchesOnlyTheStart()
{
    const QByteArray block = str("Pm") + str("/Pm/");
    // With legacyTagSearchBytes - 3 spaces, the length byte sits at N-3 and "Pm" fills N-2 and
    // N-1. The tag ends on the last searched byte.
    QByteArray data(legacyTagSearchBytes - 3, ' ');
    {
        Reader r(data + block); // the tag ends just inside the searched bytes
        QVERIFY(seekLegacyTag(r.stream, "Pm", false));
        QCOMPARE(r.buffer.pos(), qint64(data.size()));
    }
    // One more space pushes the tag's last byte to offset N, outside the searched bytes, so the
    // tag is not found.
    data.append(' ');
    Reader r(data + block);
    QVERIFY(!seekLegacyTag(r.stream, "Pm", false));
}

void TestRyLegacyReaders::seekTagResetsStatus()
{
    // A failed attempt at the current format leaves the stream marked; the old reader starts afresh.
    Reader r(QByteArray("\x7f\x7f\x7f\x7f") + str("Pm") + le16(3) + str("/Pm/"));
    QString s;
    r.stream >> s;
    QVERIFY(r.stream.status() != QDataStream::Ok);
    // Rewinding the buffer does not clear the stream status; seekLegacyTag must do that itself, or
    // every later legacy read would give defaults.
    r.buffer.reset();
    QVERIFY(seekLegacyTag(r.stream, "Pm", true));
    QCOMPARE(r.stream.status(), QDataStream::Ok);
    readLegacyString(r.stream, s);
    quint16 version = 0;
    readRawUInt16(r.stream, version);
    QCOMPARE(s, QString("Pm"));
    QCOMPARE(version, quint16(3));
}

void TestRyLegacyReaders::oldRecordInOrder()
{
    // The shape of an old document: tag, version, line records, a font, a pen, numbers, end tag.
    setTextConvert(2);
    // Three leading bytes come before the tag. The font size 282 / 47 = 6 becomes 12 points under
    // the factor 2 set above. The pen width 94 gives 2 pixels, 1.5 points, and le32 of -7 reads
    // back as -7 through two's complement.
    const QByteArray data = QByteArray("\x03\x01\x02", 3) + str("Pm") + le16(1) + le16(1)
                            + bytes({0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b', 0}) + bytes({1, 0, 0, 1})
                            + colour(200, 100, 50) + fontRecord(700, bytes({0, 1, 0, 0}), "Arial", 282)
                            + penRecord(65537, leDouble(94.0)) + leDouble(0.25) + le32(quint32(-7))
                            + le(Q_UINT64_C(1) << 40, 8) + str("/Pm/");
    Reader r(data);
    // With takeFirst the search stops on the length byte at offset 3, so the first string read is
    // the tag.
    QVERIFY(seekLegacyTag(r.stream, "Pm", true));

    QString tag, line, endTag;
    quint16 version = 0, lineFlag = 0;
    bool flags[4];
    QColor lineColour, fontColour;
    QFont font;
    RyLinePen pen;
    double raise = 0;
    int value = 0;
    quint64 big = 0;
    readLegacyString(r.stream, tag);
    readRawUInt16(r.stream, version);
    readRawUInt16(r.stream, lineFlag);
    readLegacyString(r.stream, line);
    for (bool &flag : flags)
        readRawBool(r.stream, flag);
    readLegacyColor(r.stream, lineColour);
    readLegacyFont(r.stream, font, fontColour);
    readLegacyLinePen(r.stream, pen);
    QCOMPARE(readRawDouble(r.stream, raise), 8);
    readRawInt32(r.stream, value);
    readRawInt64(r.stream, big);
    readLegacyString(r.stream, endTag);

    // Ok with the buffer at its end shows every reader took exactly its own bytes in this order;
    // one byte of drift would misalign every later field.
    QCOMPARE(r.stream.status(), QDataStream::Ok);
    QVERIFY(r.buffer.atEnd());
    QCOMPARE(tag, QString("Pm"));
    QCOMPARE(version, quint16(1));
    QCOMPARE(lineFlag, quint16(1));
    QCOMPARE(line, QString("ab"));
    QCOMPARE(QList<bool>({flags[0], flags[1], flags[2], flags[3]}), QList<bool>({true, false, false, true}));
    QCOMPARE(lineColour, QColor(200, 100, 50));
    QCOMPARE(font.family(), QString("Arial"));
    QVERIFY(font.bold());
    QVERIFY(font.underline());
    QCOMPARE(font.pointSizeF(), 12.0);
    QCOMPARE(fontColour, QColor(1, 2, 3));
    QCOMPARE(pen.pen.style(), Qt::DashLine);
    QCOMPARE(pen.widthPoints(), 1.5);
    QCOMPARE(raise, 0.25);
    QCOMPARE(value, -7);
    QCOMPARE(big, Q_UINT64_C(1) << 40);
    QCOMPARE(endTag, QString("/Pm/"));
}

PM_TEST_MAIN(TestRyLegacyReaders)
#include "tst_rylegacyreaders.moc"
