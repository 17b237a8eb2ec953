// The document file both programs write: header, list record and window fields round-trip, and a
// damaged file leaves the open document and its connection as they were.

#include "rydocumentstream.h"
#include "rystreamrecord.h"
#include "rytestgraphic.h"
#include "rytestproduct.h"
#include "testmain.h"

#include <QBuffer>
#include <QtEndian>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// Every graphic record opens with this tag and closes with it wrapped in slashes, as the
// damaged-file rows show when they replace "/QuillonGraphic/".
const QString graphicTag = QStringLiteral("QuillonGraphic");

// Tag (4 + 2 x 14), version, number, end tag (4 + 2 x 16).
RyGraphicsListRecord listRecord()
{
    return {QStringLiteral("QuillonCollection"), 1, 73};
}

// The flags as each program sets them; a row names which.
RyDocumentFormat testFormat(bool structureLike)
{
    // One program is marked 6, writes an absent path as null, lets a newer file name any
    // connection and skips the window state; the other is marked 1 and does the reverse.
    RyDocumentFormat format;
    format.marker = structureLike ? 6 : 1;
    format.product = &fictionalProduct(structureLike);
    format.noConnectionAsNull = structureLike;
    format.newerNeedsKnownConnection = !structureLike;
    format.readsWindowState = !structureLike;
    return format;
}

struct StreamedDocument
{
    RyGraphicCollection collection;

    // Graphics are numbered 1 to count, so a read can be checked by comparing numbers. current is
    // handed to the collection as its current index, -1 for none.
    explicit StreamedDocument(int count = 0, int current = -1)
    {
        QVector<RyGraphicBase *> graphics;
        for (int i = 0; i < count; ++i)
            graphics.append(new RyTestGraphic(i + 1));
        collection.takeGraphics(graphics, current);
    }
    // Frees through the collection whatever it holds at the end, including graphics a read put
    // there.
    ~StreamedDocument() { collection.deleteAllGraphics(); }

    QVector<int> numbers() const
    {
        QVector<int> result;
        // The static_cast relies on both the constructor and readCollection creating only
        // RyTestGraphic objects.
        for (RyGraphicBase *graphic : collection.graphics())
            result.append(static_cast<RyTestGraphic *>(graphic)->number);
        return result;
    }
};

void writeCollection(QDataStream &out, const RyGraphicCollection &collection)
{
    // Each graphic is its own tagged record, version 1, holding its number as a qint32.
    // writeGraphicsList frames them with the list record.
    writeGraphicsList<RyGraphicBase>(out, listRecord(), collection,
                                     [](QDataStream &stream, RyGraphicBase &graphic) {
                                         writeRecordStart(stream, graphicTag, 1);
                                         stream << qint32(
                                             static_cast<RyTestGraphic &>(graphic).number);
                                         writeRecordEnd(stream, graphicTag);
                                     });
}

// The reader a program gives: its list record after a current header, a stream marked corrupt
// when that is not there.
void readCollection(QDataStream &in, RyGraphicCollection &collection)
{
    const bool listed = readGraphicsList(in, collection, listRecord(), [](QDataStream &stream) {
        // A graphic is returned in every case. Its number is set only once both its start and end
        // tags have read; otherwise it stays 0.
        auto graphic = std::make_unique<RyTestGraphic>(0);
        qint32 number = 0;
        if (readRecordStart(stream, graphicTag, 1) >= 0) {
            stream >> number;
            if (readRecordEnd(stream, graphicTag))
                graphic->number = number;
        }
        return std::unique_ptr<RyGraphicBase>(std::move(graphic));
    });
    // The failure reaches readProductDocument only through the stream, so it is flagged there
    // rather than returned.
    if (!listed)
        markCorrupt(in);
}

QByteArray write(const RyDocumentFormat &format, const RyDocumentFileFields &fields,
                 const RyGraphicCollection &collection)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool written = writeProductDocument(
        buffer, format, fields, [&collection](QDataStream &out) { writeCollection(out, collection); });
    // A failed write gives an empty array. roundTrip compares bytes, so a failure there shows up
    // as a mismatch.
    return written ? buffer.data() : QByteArray();
}

RyDocumentRead read(const QByteArray &bytes, const RyDocumentFormat &format,
                    RyDocumentFileFields &fields, RyGraphicCollection &collection,
                    int *olderReads = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The first step reads the data after a current header. The second is given the stream when
    // the marker is not the format's own. Here it counts its calls and flags the stream.
    return readProductDocument(
        buffer, format, fields, [&collection](QDataStream &in) { readCollection(in, collection); },
        [olderReads](QDataStream &in) {
            // No older form in these files: what follows the marker is not one.
            if (olderReads)
                ++*olderReads;
            markCorrupt(in);
        });
}

RyDocumentFileFields someFields()
{
    RyDocumentFileFields fields;
    // These values reappear as offsets below. The 28-character path serialises to 4 + 56 = 60
    // bytes, and the 40-byte state with its length word takes the last 44 bytes of the file.
    fields.connectType = 4;
    fields.connectedPath = QStringLiteral("/home/teacher/worksheet.docx");
    fields.geometry = QByteArray(66, '\x01');
    fields.windowState = QByteArray(40, '\x02');
    return fields;
}

QByteArray qint32Bytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    // QDataStream writes integers big-endian by default, so these bytes match what the stream
    // writes for a qint32.
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray stringBytes(const QString &text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // At this version a QString is written as a 4-byte byte count then UTF-16. For example, "abc"
    // gives 4 + 6 bytes, and a null string gives the count 0xFFFFFFFF with nothing after it.
    out.setVersion(QDataStream::Qt_4_6);
    out << text;
    return bytes;
}

// The offset of the list record: marker, three version bytes, connection type, path.
int listOffset(const RyDocumentFileFields &fields)
{
    // With the path from someFields this is 8 + 60 = 68.
    return 8 + stringBytes(fields.connectedPath).size();
}

// A device that cannot say how much it holds.
class Pipe : public QBuffer
{
public:
    // Only the sequential flag changes; the data stays readable. pipeIsNoDocument therefore shows
    // that the device kind alone decides the result.
    bool isSequential() const override { return true; }
};

} // namespace

class TestRyDocumentStream : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void damagedFile_data();
    void damagedFile();
    void damagedTail_data();
    void damagedTail();
    void noConnection_data();
    void noConnection();
    void otherMarkerTriesTheOlderForm();
    void pipeIsNoDocument();
    void refusedDeviceFailsTheWrite();
};

void TestRyDocumentStream::roundTrip_data()
{
    QTest::addColumn<bool>("structureLike");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("connectType");
    QTest::addColumn<QString>("path");

    const QString docx = QStringLiteral("/home/teacher/worksheet.docx");
    QTest::newRow("three, second current") << false << 3 << 1 << 4 << docx;
    QTest::newRow("three, second current, structure") << true << 3 << 1 << 4 << docx;
    QTest::newRow("no graphic") << false << 0 << -1 << 0 << QString();
    QTest::newRow("no graphic, structure") << true << 0 << -1 << 0 << QString();
    QTest::newRow("none current") << false << 2 << -1 << 9 << docx;
    // A null path with a nonzero connection type must still round-trip as null.
    QTest::newRow("last current, LaTeX") << true << 5 << 4 << 9 << QString();
    // Characters outside Latin-1 check that the path survives the UTF-16 form unchanged.
    QTest::newRow("path of other scripts") << false << 1 << 0 << 1
                                           << QStringLiteral("C:/Документы/σχέδιο ∑.pptx");
}

void TestRyDocumentStream::roundTrip()
{
    QFETCH(bool, structureLike);
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(int, connectType);
    QFETCH(QString, path);
    const RyDocumentFormat format = testFormat(structureLike);
    const RyProductConstants &product = fictionalProduct(structureLike);

    StreamedDocument saved(count, current);
    RyDocumentFileFields fields = someFields();
    fields.connectType = quint8(connectType);
    fields.connectedPath = path;
    const QByteArray bytes = write(format, fields, saved.collection);

    // The expected header is the marker as a big-endian qint32, then major, minor, build and the
    // connection type, one byte each: 8 bytes.
    QByteArray header = qint32Bytes(format.marker);
    header += char(product.majorVersion);
    header += char(product.minorVersion);
    header += char(product.buildNumber);
    header += char(connectType);
    QCOMPARE(bytes.left(8).toHex(), header.toHex());
    QVERIFY(bytes.mid(8).startsWith(stringBytes(path)));
    // The window's fields close the file.
    QVERIFY(bytes.endsWith(qint32Bytes(40) + fields.windowState));

    StreamedDocument opened;
    RyDocumentFileFields back;
    // Reading into an empty collection must restore the same numbers, order and current index as
    // were saved.
    QCOMPARE(read(bytes, format, back, opened.collection), RyDocumentRead::Read);
    QCOMPARE(opened.numbers(), saved.numbers());
    QCOMPARE(opened.collection.currentIndex(), current);
    QCOMPARE(int(back.connectType), connectType);
    QCOMPARE(back.connectedPath, path);
    QCOMPARE(back.geometry, fields.geometry);
    // A format that does not read the window state leaves it empty even though the bytes are in
    // the file.
    QCOMPARE(back.windowState, format.readsWindowState ? fields.windowState : QByteArray());
    // Each graphic read must point back to the collection that took it.
    for (RyGraphicBase *graphic : opened.collection.graphics())
        QCOMPARE(graphic->collection(), &opened.collection);

    // What was read is written again to the same bytes.
    back.windowState = fields.windowState;
    QCOMPARE(write(format, back, opened.collection).toHex(), bytes.toHex());
}

void TestRyDocumentStream::damagedFile_data()
{
    QTest::addColumn<bool>("structureLike");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("result");

    // Every row is cut or patched from a good three-graphic file of one program, and both programs
    // get the full set of rows.
    const int notDocument = int(RyDocumentRead::NotDocument);
    for (const bool structure : {false, true}) {
        const RyDocumentFormat format = testFormat(structure);
        const char *program = structure ? "structure: " : "equation: ";
        // The program prefix keeps row names unique across the two passes of the loop.
        const auto row = [program](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(program) + QLatin1String(name)));
        };
        StreamedDocument three(3, 1);
        const RyDocumentFileFields fields = someFields();
        const QByteArray good = write(format, fields, three.collection);
        const int list = listOffset(fields);
        const int major = fictionalProduct(structure).majorVersion;

        row("empty file") << structure << QByteArray() << notDocument;
        // Three bytes cut inside the marker, six inside the version bytes, and twenty inside the
        // 60-byte path string (8 header bytes plus 12 of the path).
        row("marker cut") << structure << good.left(3) << notDocument;
        row("versions cut") << structure << good.left(6) << notDocument;
        row("path cut") << structure << good.left(20) << notDocument;
        // A UTF-16 string must have an even byte count, so a count of 3 makes the path unreadable.
        QByteArray oddPath = good.left(8) + qint32Bytes(3) + "abc" + good.mid(list);
        row("path of odd length") << structure << oddPath << notDocument;
        // 65536 bytes is 32768 characters, and a path this long must be refused even though the
        // bytes are all there.
        QByteArray longPath = good.left(8) + qint32Bytes(2 * 32768) + QByteArray(2 * 32768, 'a')
            + good.mid(list);
        row("path over the longest") << structure << longPath << notDocument;
        // The count promises 4000 bytes but only 2 follow.
        row("path beyond the file") << structure << good.left(8) + qint32Bytes(4000) + "ab"
                                    << notDocument;

        QByteArray newer = good;
        // Byte 4 is the major version, the first byte after the marker.
        newer[4] = char(major + 1);
        row("newer major") << structure << newer << int(RyDocumentRead::Newer);
        // Even a newer file must have a whole path: 14 bytes is the header plus 6 bytes of the
        // path string.
        row("newer major, path cut") << structure << newer.left(14) << notDocument;
        QByteArray newerUnknown = newer;
        // Byte 7 is the connection type.
        newerUnknown[7] = char(10);
        // Whether a newer file may name a connection this one does not know is the programs'
        // one difference here.
        row("newer major, unknown connection")
            << structure << newerUnknown
            << int(format.newerNeedsKnownConnection ? RyDocumentRead::NotDocument
                                                    : RyDocumentRead::Newer);

        QByteArray otherTag = good;
        // stringBytes includes the length word, so only the whole tag field is matched. Changing
        // the case of one letter keeps every later offset the same.
        otherTag.replace(stringBytes(QStringLiteral("QuillonCollection")),
                         stringBytes(QStringLiteral("QuillonCollectioN")));
        row("another list record") << structure << otherTag << notDocument;
        QByteArray wrongEnd = good;
        wrongEnd.replace(stringBytes(QStringLiteral("/QuillonCollection/")),
                         stringBytes(QStringLiteral("/QuillonCollectioN/")));
        row("list end tag wrong") << structure << wrongEnd << notDocument;
        QByteArray wrongGraphic = good;
        wrongGraphic.replace(stringBytes(QStringLiteral("/QuillonGraphic/")),
                             stringBytes(QStringLiteral("/QuillonGraphiC/")));
        row("graphic end tag wrong") << structure << wrongGraphic << notDocument;
        // With the fields above this is 68 + 38 + 1 = 107: the tag's 4 + 2 x 17 bytes, then one
        // version byte, then the count. version0 zeroes that version byte.
        const int countAt = list + stringBytes(listRecord().tag).size() + 1;
        QByteArray version0 = good;
        version0[countAt - 1] = 0;
        row("list version 0") << structure << version0 << notDocument;
        QByteArray negative = good;
        negative.replace(countAt, 4, qint32Bytes(-1));
        row("negative count") << structure << negative << notDocument;
        QByteArray huge = good;
        // INT_MAX graphics is more than the remaining bytes could ever hold.
        huge.replace(countAt, 4, qint32Bytes(INT_MAX));
        row("count the data cannot hold") << structure << huge << notDocument;
        QByteArray oneMore = good;
        // 4 where 3 were written, so the reader runs out of data on the fourth graphic.
        oneMore.replace(countAt, 4, qint32Bytes(4));
        row("one graphic more than written") << structure << oneMore << notDocument;
        // The cut falls 36 bytes past the 4-byte count, inside the graphics.
        row("cut inside a graphic") << structure << good.left(countAt + 40) << notDocument;
    }
}

void TestRyDocumentStream::damagedFile()
{
    QFETCH(bool, structureLike);
    QFETCH(QByteArray, file);
    QFETCH(int, result);
    StreamedDocument kept(2, 0);
    // Pointers are kept so the check after the read shows the same objects, not replacements.
    const QVector<RyGraphicBase *> graphics = kept.collection.graphics();
    RyDocumentFileFields fields;
    fields.connectType = 3;
    fields.connectedPath = QStringLiteral("/kept");
    fields.geometry = "kept";

    // Whatever the failure, the open collection, its current index and every field must be left as
    // they were.
    QCOMPARE(int(read(file, testFormat(structureLike), fields, kept.collection)), result);
    QCOMPARE(kept.collection.graphics(), graphics);
    QCOMPARE(kept.collection.currentIndex(), 0);
    QCOMPARE(fields.connectType, quint8(3));
    QCOMPARE(fields.connectedPath, QStringLiteral("/kept"));
    QCOMPARE(fields.geometry, QByteArray("kept"));
}

void TestRyDocumentStream::damagedTail_data()
{
    QTest::addColumn<bool>("structureLike");
    QTest::addColumn<int>("cut");         // bytes cut from the end, or
    QTest::addColumn<int>("stateLength"); // a stored state length, when not 0
    QTest::addColumn<bool>("geometryKept");

    QTest::newRow("whole") << false << 0 << 0 << true;
    QTest::newRow("whole, structure") << true << 0 << 0 << true;
    // The state length word is read, then the state: a cut state fails only the reader that
    // takes it, and with it goes the geometry.
    QTest::newRow("state cut") << false << 10 << 0 << false;
    QTest::newRow("state cut, structure") << true << 10 << 0 << true;
    // 1 << 17 = 131072, far more than the 40 state bytes that follow.
    QTest::newRow("state too long") << false << 0 << (1 << 17) << false;
    QTest::newRow("state too long, structure") << true << 0 << (1 << 17) << true;
    // 40 state bytes, 4 of its length word, and 10 of the 66 geometry bytes: the cut reaches into
    // the geometry, so both programs lose it.
    QTest::newRow("geometry cut") << false << 40 + 4 + 10 << 0 << false;
    QTest::newRow("geometry cut, structure") << true << 40 + 4 + 10 << 0 << false;
}

void TestRyDocumentStream::damagedTail()
{
    QFETCH(bool, structureLike);
    QFETCH(int, cut);
    QFETCH(int, stateLength);
    QFETCH(bool, geometryKept);
    const RyDocumentFormat format = testFormat(structureLike);
    StreamedDocument saved(2, 1);
    const RyDocumentFileFields fields = someFields();
    QByteArray bytes = write(format, fields, saved.collection);
    bytes.chop(cut);
    if (stateLength)
        bytes.replace(bytes.size() - 44, 4, qint32Bytes(stateLength));

    StreamedDocument opened;
    RyDocumentFileFields back;
    // The graphics came whole: the document opens.
    QCOMPARE(read(bytes, format, back, opened.collection), RyDocumentRead::Read);
    QCOMPARE(opened.numbers(), saved.numbers());
    QCOMPARE(back.connectedPath, fields.connectedPath);
    QCOMPARE(back.geometry, geometryKept ? fields.geometry : QByteArray());
    // The state comes back only for a format that reads it, and only from an untouched file.
    const bool stateRead = format.readsWindowState && cut == 0 && stateLength == 0;
    QCOMPARE(back.windowState, stateRead ? fields.windowState : QByteArray());
}

void TestRyDocumentStream::noConnection_data()
{
    QTest::addColumn<bool>("structureLike");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("written");

    // QDataStream writes a null QString's count as 0xFFFFFFFF and an empty one's as 0. The
    // structure format writes an empty path as null too.
    const QByteArray null = QByteArray::fromHex("ffffffff");
    const QByteArray empty = QByteArray::fromHex("00000000");
    QTest::newRow("null") << false << QString() << null;
    QTest::newRow("null, structure") << true << QString() << null;
    QTest::newRow("empty") << false << QStringLiteral("") << empty;
    QTest::newRow("empty, structure") << true << QStringLiteral("") << null;
}

void TestRyDocumentStream::noConnection()
{
    QFETCH(bool, structureLike);
    QFETCH(QString, path);
    QFETCH(QByteArray, written);
    StreamedDocument one(1, 0);
    RyDocumentFileFields fields;
    fields.connectedPath = path;
    const QByteArray bytes = write(testFormat(structureLike), fields, one.collection);
    // Bytes 8 to 11 are the path's length word, right after the header.
    QCOMPARE(bytes.mid(8, 4).toHex(), written.toHex());
}

void TestRyDocumentStream::otherMarkerTriesTheOlderForm()
{
    const RyDocumentFormat format = testFormat(false);
    StreamedDocument saved(1, 0);
    QByteArray bytes = write(format, someFields(), saved.collection);
    // Marker 2 is not this format's 1, so the older-form step is tried instead of the current
    // reader.
    bytes.replace(0, 4, qint32Bytes(2));

    StreamedDocument opened;
    RyDocumentFileFields fields = someFields();
    fields.connectType = 7;
    int olderReads = 0;
    QCOMPARE(read(bytes, format, fields, opened.collection, &olderReads),
             RyDocumentRead::NotDocument);
    // The older step ran once and flagged the stream, so nothing was read and the fields keep the
    // connection type 7.
    QCOMPARE(olderReads, 1);
    QCOMPARE(opened.collection.count(), 0);
    QCOMPARE(fields.connectType, quint8(7));

    // An older form that reads is a document, and leaves the fields to the current form.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    qint64 olderFrom = -1;
    // QFAIL here shows the current reader never runs for this marker.
    const auto nothing = [](QDataStream &) { QFAIL("not a current header"); };
    const auto older = [&olderFrom](QDataStream &in) { olderFrom = in.device()->pos(); };
    QCOMPARE(readProductDocument(buffer, format, fields, nothing, older), RyDocumentRead::Read);
    // The older step gets the stream right after the 4-byte marker.
    QCOMPARE(olderFrom, qint64(4));
    QCOMPARE(fields.connectType, quint8(7));
}

void TestRyDocumentStream::pipeIsNoDocument()
{
    StreamedDocument saved(1, 0);
    const RyDocumentFormat format = testFormat(true);
    Pipe pipe;
    pipe.setData(write(format, someFields(), saved.collection));
    pipe.open(QIODevice::ReadOnly);
    StreamedDocument opened;
    RyDocumentFileFields fields;
    const auto step = [&opened](QDataStream &in) { readCollection(in, opened.collection); };
    // The same step serves both readers, so the empty collection shows that neither ran.
    QCOMPARE(readProductDocument(pipe, format, fields, step, step), RyDocumentRead::NotDocument);
    QCOMPARE(opened.collection.count(), 0);
}

void TestRyDocumentStream::refusedDeviceFailsTheWrite()
{
    StreamedDocument saved(1, 0);
    QBuffer buffer;
    // Opened for reading only, the buffer refuses every write, so the whole write must report
    // failure.
    buffer.open(QIODevice::ReadOnly);
    const auto step = [&saved](QDataStream &out) { writeCollection(out, saved.collection); };
    QVERIFY(!writeProductDocument(buffer, testFormat(false), someFields(), step));
}

PM_TEST_MAIN(TestRyDocumentStream)
#include "tst_rydocumentstream.moc"
