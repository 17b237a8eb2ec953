// The equation document: its file byte by byte, every generation and options version it reads,
// damaged and foreign input, and the entry bars that follow the current equation.

#include "pelmircollection.h"
#include "nestedtables.h"
#include "pelmirwidget.h"
#include "pmentrytables.h"
#include "pmofflinetextdocument.h"
#include "pmzbytes.h"
#include "pmzdocument.h"
#include "streambytes.h"
#include "testmain.h"
#include "testsupport.h"
#include "textsizes.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

using namespace pmzbytes;

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows that the slot of
// the same name without the suffix runs once per row, reading them with QFETCH.
class TestPelmirCollection : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentBytes();
    void roundTrip();
    void equationRecordVersionZero();
    void currentIndex_data();
    void currentIndex();
    void emptyDocument();
    void newerMajorRefused();
    void optionsBlockVersions_data();
    void optionsBlockVersions();
    void documentFontSizes_data();
    void documentFontSizes();
    void olderFormats_data();
    void olderFormats();
    void format4Paragraphs();
    void readerStateOfEarlierFile();
    void badInput_data();
    void badInput();
    void truncatedFiles();
    void failingDevice();
    void typingMarksModified();
    void barsFollowCurrent();
    void entryLoadsNoResources();
    void entryTakesPixelSizesAsPoints();
    void entryTakesDeepTablesFlat();
    void writeFuzzSeeds();
};

namespace {

// A collection whose equations go with it.
struct Document
{
    // Built with no parent, so nothing but this struct owns the collection, and it is destroyed
    // with the struct.
    PelmirCollection collection{nullptr};
    // The equations made in add are deleted here, before the collection itself goes.
    ~Document() { collection.deleteAllGraphics(); }

    // Every test builds its equations through this, so each equation gets its text before its mode
    // and is handed to the collection last; the tests below expect the equation just added to be
    // current and shown in the entry bars.
    PelmirWidget *add(const QString &html, PelmirMode mode = PelmirAutoEquate)
    {
        auto *equation = new PelmirWidget(0, &collection);
        equation->setEntryText(html);
        equation->mode = mode;
        collection.addGraphic(equation);
        return equation;
    }
    // qobject_cast gives nullptr when the graphic at i is not a PelmirWidget, so a comparison
    // against an expected equation then fails instead of crashing in the cast.
    PelmirWidget *at(int i) const { return qobject_cast<PelmirWidget *>(collection.graphicAt(i)); }
};

// On a failed write this gives an empty array rather than whatever was written before the failure,
// so a byte comparison against it fails visibly.
QByteArray written(const PelmirCollection &collection, const PmzFileFields &fields = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writePmzDocument(buffer, fields, collection))
        return QByteArray();
    return bytes;
}

// With no fieldsOut, the fields read land in a local and are dropped; tests that pass fieldsOut
// also see what a refused read leaves in them.
PmzReadResult read(const QByteArray &bytes, PelmirCollection &collection,
                   PmzFileFields *fieldsOut = nullptr)
{
    // QBuffer needs a non-const array, so the reader gets its own copy and the caller's bytes are
    // never touched.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    PmzFileFields fields;
    return readPmzDocument(buffer, collection, fieldsOut ? *fieldsOut : fields);
}

// Gives the bytes PmOptions' own stream operator writes, so a test can compare an options block
// without spelling out its layout.
QByteArray optionsBytes(const PmOptions &options)
{
    return streambytes::writtenBytes([&](QDataStream &s) { s << options; });
}

// Options whose stored fields differ from the defaults, so that a read is seen.
PmOptions changedOptions()
{
    PmOptions o;
    o.TabWidth = 40;
    o.LowerCase = 2;
    o.Font = QFont(QStringLiteral("Arial"), 17);
    // changedOptions stores BoxGap 7, so a 5 in the optionsBlockVersions rows marks a block too
    // old to carry it.
    o.BoxGap = 7;
    o.MacroList = QStringLiteral("ab%a+b%");
    o.AlignEquals = true;
    // Read back only from options blocks of version 6 and later; version 5 leaves it false.
    o.useStandardFont = true;
    // Only a version 8 block carries this; older blocks leave the reader's own value.
    o.logicAnd = QStringLiteral("1001");
    return o;
}

// QTextDocument joins its blocks with '\n' in toPlainText, so splitting on it gives one string per
// paragraph of the HTML.
QStringList paragraphs(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().split(QLatin1Char('\n'));
}

// The cursor starts before the first character; after one step, charFormat reports the format of
// the character just before the cursor, which is the first one.
QFont firstCharacterFont(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat().font();
}

QByteArray randomBytes(int size)
{
    // A fixed seed of 12 makes the "random" row the same 3000 bytes on every run, so a failure can
    // be repeated.
    QRandomGenerator generator(12);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// A device that takes the first few bytes and then refuses.
class FailingDevice : public QIODevice
{
public:
    // The constructor argument is a byte budget for writing; reads always fail.
    explicit FailingDevice(qint64 accepted) : m_left(accepted) {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A whole write is refused once it would go past the budget, never part of it. With a budget
    // of 10, writes of 4 and 4 succeed and leave 2, and the next write of 4 fails; a budget of 0
    // fails the first write.
    qint64 writeData(const char *, qint64 size) override
    {
        if (size > m_left)
            return -1;
        m_left -= size;
        return size;
    }

private:
    qint64 m_left;
};

} // namespace

// The written file is checked in three parts: a head spelled out byte by byte, the options block
// as PmOptions writes it, and a tail that must run to the end with nothing after it.
void TestPelmirCollection::newDocumentBytes()
{
    Document document;
    PelmirWidget *equation = document.add(QStringLiteral("<p>x</p>"));
    const QByteArray bytes = written(document.collection);

    // A QDataStream string is a 32-bit byte length and UTF-16 big-endian text: 0x20 = 32 bytes for
    // the 16 characters of "PelmirCollection", and 0x18 = 24 for the 12 of "PelmirWidget".
    const QByteArray head = hex("00000001" "050801" "00" "ffffffff" "00000020")
                            + utf16be(QStringLiteral("PelmirCollection"))
                            + hex("01" "00000001" "00000018") + utf16be(QStringLiteral("PelmirWidget"))
                            + hex("01") + qstring(QStringLiteral("<p>x</p>"));
    QCOMPARE(bytes.left(head.size()).toHex(), head.toHex());

    const QByteArray options = optionsBytes(equation->options);
    // The block must open with its tag and the byte 08, the highest options version the rows below
    // read.
    QVERIFY(options.startsWith(qstring(QStringLiteral("PmOptions")) + hex("08")));
    QCOMPARE(bytes.mid(head.size(), options.size()).toHex(), options.toHex());

    // Everything after the options block is compared to the end of the file, so any extra bytes
    // the writer adds fail here.
    const QByteArray tail = int32(2) + qstring(QStringLiteral("/PelmirWidget/")) + int32(0)
                            + qstring(QStringLiteral("/PelmirCollection/"))
                            + hex("ffffffff" "ffffffff");
    QCOMPARE(bytes.mid(head.size() + options.size()).toHex(), tail.toHex());
}

void TestPelmirCollection::roundTrip()
{
    Document source;
    source.add(QStringLiteral("<p>first</p>"), PelmirEquationText);
    source.add(QStringLiteral("<p>second</p>"));
    source.add(QStringLiteral("<p>third</p>"));
    // Only the second equation gets the changed options, so options read into the wrong equation
    // would show in the comparisons below.
    source.at(1)->options.copyOptions(changedOptions());
    source.collection.setCurrentIndex(1);
    PmzFileFields fields;
    fields.connectType = 7;
    fields.connectedPath = QStringLiteral("/home/u/a.odt");
    fields.geometry = QByteArrayLiteral("geometry");
    const QByteArray bytes = written(source.collection, fields);

    Document copy;
    PmzFileFields back;
    QCOMPARE(read(bytes, copy.collection, &back), PmzReadResult::Read);
    QCOMPARE(copy.collection.count(), 3);
    QCOMPARE(copy.collection.currentIndex(), 1);
    QCOMPARE(back.connectType, quint8(7));
    QCOMPARE(back.connectedPath, QStringLiteral("/home/u/a.odt"));
    QCOMPARE(back.geometry, QByteArrayLiteral("geometry"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(copy.at(i)->entryText(), source.at(i)->entryText());
        QCOMPARE(copy.at(i)->mode, source.at(i)->mode);
        // Each equation read refers to the collection it was read into, not to the source one.
        QCOMPARE(copy.at(i)->collection(), &copy.collection);
    }
    QCOMPARE(copy.at(1)->options.TabWidth, 40);
    QCOMPARE(copy.at(1)->options.MacroList, QStringLiteral("ab%a+b%"));
    QCOMPARE(copy.at(1)->options.Font.family(), QStringLiteral("Arial"));
    // The current equation, not the last one read, is in the bars.
    QCOMPARE(copy.collection.entryTextEdit()->toPlainText(), QStringLiteral("second"));
    // The button bar points at the current equation's own options object, so editing through the
    // bar changes that equation.
    QCOMPARE(copy.collection.buttonBar.options, &copy.at(1)->options);
    // Written again, the same bytes.
    QCOMPARE(written(copy.collection, back).toHex(), bytes.toHex());
}

void TestPelmirCollection::equationRecordVersionZero()
{
    const QByteArray zero = qstring(QStringLiteral("PelmirWidget")) + hex("00");
    // The first record is only its tag and a zero version byte with no body; the second argument,
    // 1, is the stored current index.
    const QByteArray file = currentFile({zero, equationRecord(QStringLiteral("<p>b</p>"), 0)}, 1);
    Document document;
    QCOMPARE(read(file, document.collection), PmzReadResult::Read);
    QCOMPARE(document.collection.count(), 2);
    // A record with no body reads as an equation with empty text in the default PelmirAutoEquate
    // mode.
    QVERIFY(document.at(0)->entryText().isEmpty());
    QCOMPARE(document.at(0)->mode, PelmirAutoEquate);
    QCOMPARE(document.at(1)->entryText(), QStringLiteral("<p>b</p>"));
    // The record built with argument 0 comes back in PelmirEquationText mode.
    QCOMPARE(document.at(1)->mode, PelmirEquationText);
}

void TestPelmirCollection::currentIndex_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("current");
    QTest::newRow("second") << 1 << 1;
    QTest::newRow("none") << -1 << -1;
    // With two records, a stored index of 7 is outside the list; the file still reads, only with
    // no current equation.
    QTest::newRow("outside the list") << 7 << -1;
}

void TestPelmirCollection::currentIndex()
{
    QFETCH(int, stored);
    QFETCH(int, current);
    const QByteArray file = currentFile(
        {equationRecord(QStringLiteral("<p>a</p>")), equationRecord(QStringLiteral("<p>b</p>"))},
        stored);
    Document document;
    QCOMPARE(read(file, document.collection), PmzReadResult::Read);
    QCOMPARE(document.collection.currentIndex(), current);
    // With no current equation, the button bar holds no options pointer.
    if (current < 0)
        QCOMPARE(document.collection.buttonBar.options, nullptr);
}

void TestPelmirCollection::emptyDocument()
{
    Document source;
    QByteArray bytes = written(source.collection);
    // An empty collection writes a zero count straight before the closing document tag.
    QVERIFY(bytes.contains(hex("00000000") + hex("ffffffff") + qstring(QStringLiteral("/PelmirCollection/"))));
    Document document;
    QCOMPARE(read(bytes, document.collection), PmzReadResult::Read);
    QCOMPARE(document.collection.count(), 0);
    QCOMPARE(document.collection.currentIndex(), -1);
}

void TestPelmirCollection::newerMajorRefused()
{
    Document document;
    PelmirWidget *kept = document.add(QStringLiteral("<p>kept</p>"));
    const QByteArray file =
        currentFile({equationRecord(QStringLiteral("<p>new</p>"))}, 0, countOfRecords, 6, 3);
    PmzFileFields fields;
    fields.connectType = 9;
    // A file of a newer version is refused with Newer rather than NotDocument, and the equation
    // that was already there stays the only one, unchanged.
    QCOMPARE(read(file, document.collection, &fields), PmzReadResult::Newer);
    QCOMPARE(document.collection.count(), 1);
    QCOMPARE(document.at(0), kept);
    QCOMPARE(kept->entryText(), QStringLiteral("<p>kept</p>"));
}

void TestPelmirCollection::optionsBlockVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("boxGap");
    QTest::addColumn<bool>("standardFont");
    QTest::newRow("5") << 5 << 5 << false;
    // A worked row: a version 6 block gives useStandardFont true but BoxGap 5, because BoxGap is
    // read only from version 7 on.
    QTest::newRow("6") << 6 << 5 << true;
    QTest::newRow("7") << 7 << 7 << true;
    QTest::newRow("8") << 8 << 7 << true;
}

void TestPelmirCollection::optionsBlockVersions()
{
    QFETCH(int, version);
    QFETCH(int, boxGap);
    QFETCH(bool, standardFont);
    const QByteArray file =
        currentFile({equationRecord(QStringLiteral("<p>a</p>"), 2, version, changedOptions())});
    Document document;
    QCOMPARE(read(file, document.collection), PmzReadResult::Read);
    const PmOptions &options = document.at(0)->options;
    QCOMPARE(options.TabWidth, 40);
    QCOMPARE(options.Font.family(), QStringLiteral("Arial"));
    QCOMPARE(options.BoxGap, boxGap);
    QCOMPARE(options.useStandardFont, standardFont);
    // Older blocks leave the logic symbols as the new equation had them.
    const QString readerAnd = PelmirWidget(0, nullptr).options.logicAnd;
    QCOMPARE(options.logicAnd, version == 8 ? QStringLiteral("1001") : readerAnd);
}

void TestPelmirCollection::documentFontSizes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("points");
    const auto sized = [](double points) {
        PmOptions options;
        options.Font.setPointSizeF(points);
        return options;
    };
    // Sizes the reader takes are kept, as 14 pt is here; 0.5 pt and 1000.5 pt both read as 12 pt,
    // in current files and in format 4 alike.
    QTest::newRow("14 pt") << currentFile({equationRecord(QStringLiteral("<p>a</p>"), 2, 8, sized(14))}) << 14.0;
    QTest::newRow("half a point")
        << currentFile({equationRecord(QStringLiteral("<p>a</p>"), 2, 8, sized(0.5))}) << 12.0;
    QTest::newRow("older block, 1000.5 pt")
        << currentFile({equationRecord(QStringLiteral("<p>a</p>"), 2, 5, sized(1000.5))}) << 12.0;
    QTest::newRow("format 4, half a point")
        << format4File({QByteArrayLiteral("a")}, 1, 1, 6, sized(0.5)) << 12.0;
    QTest::newRow("format 3, 20 pt") << format3File({QByteArrayLiteral("a")}, 1, 6, sized(20)) << 20.0;
}

void TestPelmirCollection::documentFontSizes()
{
    QFETCH(QByteArray, file);
    QFETCH(double, points);
    Document document;
    QCOMPARE(read(file, document.collection), PmzReadResult::Read);
    QCOMPARE(document.at(0)->options.Font.pointSizeF(), points);
}

void TestPelmirCollection::olderFormats_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    // The second line holds the byte 0xbb, raw; the two formats turn it into different characters.
    const QList<QByteArray> lines{QByteArrayLiteral("x=1"), QByteArrayLiteral("a\xbb" "b")};
    // Format 3 reads that byte as U+FFFD, the Unicode replacement character.
    QTest::newRow("format 3") << format3File(lines) << QStringLiteral("x=1\na\uFFFDb");
    // Options versions 1 to 6 of format 4 must all read the text the same way, with the byte as a
    // tab.
    for (int raw = 1; raw <= 6; ++raw) {
        QTest::newRow(qPrintable(QStringLiteral("format 4, options %1").arg(raw)))
            << format4File(lines, 1, 1, raw, changedOptions()) << QStringLiteral("x=1\na\tb");
    }
    QTest::newRow("format 4, version 7") << format4File(lines, 7) << QStringLiteral("x=1\na\tb");
}

void TestPelmirCollection::olderFormats()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    Document document;
    // The equation added here must be gone after the read: an older file replaces the whole
    // collection with its one equation.
    document.add(QStringLiteral("<p>replaced</p>"));
    QCOMPARE(read(file, document.collection), PmzReadResult::Read);
    QCOMPARE(document.collection.count(), 1);
    QCOMPARE(document.collection.currentIndex(), 0);
    QCOMPARE(paragraphs(document.at(0)->entryText()).join(QLatin1Char('\n')), text);
    QCOMPARE(document.at(0)->mode, PelmirAutoEquate);
}

void TestPelmirCollection::format4Paragraphs()
{
    PmOptions options;
    options.Font = QFont(QStringLiteral("Arial"), 16);
    const QByteArray file =
        format4File({QByteArrayLiteral("a"), QByteArrayLiteral("b")}, 1, 1, 6, options);
    Document document;
    QCOMPARE(read(file, document.collection), PmzReadResult::Read);
    const QString html = document.at(0)->entryText();
    QCOMPARE(paragraphs(html), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    const QFont font = firstCharacterFont(html);
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    // The options font of 16 pt gives entry text at 24 pt, while the options themselves keep 16
    // pt.
    QCOMPARE(font.pointSizeF(), 24.0);
    QCOMPARE(document.at(0)->options.Font.pointSizeF(), 16.0);
    QCOMPARE(document.at(0)->mode, PelmirAutoEquate);
}

void TestPelmirCollection::readerStateOfEarlierFile()
{
    // An older file leaves the reader in its state; the next file, whose record does not follow
    // a current header, is still read as a current one.
    Document older;
    QCOMPARE(read(format3File({QByteArrayLiteral("y")}), older.collection), PmzReadResult::Read);
    // Dropping the first three 32-bit words and putting a zero word in front leaves a file that
    // lacks the header a current file opens with.
    const QByteArray body = currentFile({equationRecord(QStringLiteral("<p>a</p>"))}).mid(4 + 4 + 4);
    Document document;
    QCOMPARE(read(hex("00000000") + body, document.collection), PmzReadResult::Read);
    QCOMPARE(document.at(0)->entryText(), QStringLiteral("<p>a</p>"));
    // documentReadVersion is reader state kept outside any collection; after this read it is 0.
    QCOMPARE(documentReadVersion, 0);
}

void TestPelmirCollection::badInput_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("result");
    const int notPelmir = int(PmzReadResult::NotDocument);
    const QByteArray record = equationRecord(QStringLiteral("<p>a</p>"));
    // Two records, so that the count rows below can claim more or fewer records than the file
    // holds.
    const QByteArray good = currentFile({record, record});

    QTest::newRow("empty") << QByteArray() << notPelmir;
    QTest::newRow("3 bytes") << hex("000000") << notPelmir;
    QTest::newRow("png") << streambytes::pngBytes(Qt::red) << notPelmir;
    QTest::newRow("text holding Pm") << QByteArrayLiteral("Some text: \x02Pm and more.\n") << notPelmir;
    QTest::newRow("random") << randomBytes(3000) << notPelmir;
    // Counts that are huge, negative or one more than the two records present are all refused as
    // not a document.
    QTest::newRow("huge count") << currentFile({record, record}, 0, 0x7FFFFFFF) << notPelmir;
    QTest::newRow("negative count") << currentFile({record, record}, 0, -5) << notPelmir;
    QTest::newRow("count over the records") << currentFile({record, record}, 0, 3) << notPelmir;
    // The tag is searched for in UTF-16, as a current file stores it; cutting 300 bytes past its
    // start ends the file inside the options block.
    const int optionsAt = good.indexOf(utf16be(QStringLiteral("PmOptions")));
    QTest::newRow("cut inside options") << good.left(optionsAt + 300) << notPelmir;
    QTest::newRow("format 4 version 0") << format4File({QByteArrayLiteral("a")}, 0) << notPelmir;
    QTest::newRow("format 4 flag 2") << format4File({QByteArrayLiteral("a")}, 1, 2) << notPelmir;
    QTest::newRow("format 3 version 2") << format3File({QByteArrayLiteral("a")}, 2) << notPelmir;
    QTest::newRow("format 4 cut") << format4File({QByteArrayLiteral("a")}).left(200) << notPelmir;
    // This replace works on single bytes, so it changes the tag only where the tag is written one
    // byte per character.
    QTest::newRow("format 4 options of another tag")
        << format4File({QByteArrayLiteral("a")}).replace("PmOptions", "PmOptionz") << notPelmir;
    QByteArray wrongTag = good;
    wrongTag.replace(utf16be(QStringLiteral("PelmirWidget")), utf16be(QStringLiteral("PelmirWidgex")));
    QTest::newRow("wrong equation tag") << wrongTag << notPelmir;
    QByteArray wrongEnd = good;
    wrongEnd.replace(utf16be(QStringLiteral("/PelmirWidget/")), utf16be(QStringLiteral("/PelmirWidgex/")));
    QTest::newRow("wrong equation end tag") << wrongEnd << notPelmir;
    QByteArray wrongDocumentEnd = good;
    wrongDocumentEnd.replace(utf16be(QStringLiteral("/PelmirCollection/")),
                             utf16be(QStringLiteral("/PelmirCollectioN/")));
    QTest::newRow("wrong document end tag") << wrongDocumentEnd << notPelmir;
    QTest::newRow("document record version 0")
        << hex("00000001050801" "00" "ffffffff") + qstring(QStringLiteral("PelmirCollection")) + hex("00")
        << notPelmir;
    // A byte length of 3 cannot hold whole UTF-16 characters.
    QTest::newRow("odd string length") << hex("00000001050801" "00" "00000003" "0041") << notPelmir;
    // This is the only row refused as Newer; every other row is NotDocument.
    QTest::newRow("newer") << currentFile({record}, 0, countOfRecords, 200) << int(PmzReadResult::Newer);
}

// Every refusal must leave the collection, its current equation, the bar's options pointer and the
// caller's fields exactly as they were before the read.
void TestPelmirCollection::badInput()
{
    QFETCH(QByteArray, file);
    QFETCH(int, result);
    Document document;
    PelmirWidget *kept = document.add(QStringLiteral("<p>kept</p>"));
    PmzFileFields fields;
    fields.connectType = 4;
    fields.connectedPath = QStringLiteral("/kept");
    QCOMPARE(int(read(file, document.collection, &fields)), result);
    QCOMPARE(document.collection.count(), 1);
    QCOMPARE(document.at(0), kept);
    QCOMPARE(document.collection.currentIndex(), 0);
    QCOMPARE(kept->entryText(), QStringLiteral("<p>kept</p>"));
    QCOMPARE(document.collection.buttonBar.options, &kept->options);
    QCOMPARE(fields.connectType, quint8(4));
    QCOMPARE(fields.connectedPath, QStringLiteral("/kept"));
}

void TestPelmirCollection::truncatedFiles()
{
    Document source;
    source.add(QStringLiteral("<p>a</p>"));
    source.add(QStringLiteral("<p>b</p>"));
    PmzFileFields fields;
    // The 40 bytes of geometry come after the closing document tag, so cuts inside them end after
    // the document record.
    fields.geometry = QByteArray(40, 'g');
    const QByteArray bytes = written(source.collection, fields);
    const int documentEnd = bytes.indexOf(utf16be(QStringLiteral("/PelmirCollection/")))
                            + utf16be(QStringLiteral("/PelmirCollection/")).size();
    // Every cut inside the document record is refused; after it the document still opens.
    for (int size = 0; size < bytes.size(); size += (size < documentEnd - 40 ? 7 : 1)) {
        Document document;
        const PmzReadResult result = read(bytes.left(size), document.collection);
        QCOMPARE(result, size < documentEnd ? PmzReadResult::NotDocument : PmzReadResult::Read);
        QCOMPARE(document.collection.count(), size < documentEnd ? 0 : 2);
    }
}

void TestPelmirCollection::failingDevice()
{
    Document document;
    document.add(QStringLiteral("<p>a</p>"));
    const int size = written(document.collection).size();
    // Budgets run from nothing to one byte short of the whole file; with size - 1, only the last
    // write fails, and that alone must make the write report failure.
    for (qint64 accepted : {qint64(0), qint64(10), qint64(size / 2), qint64(size - 1)}) {
        FailingDevice device(accepted);
        device.open(QIODevice::WriteOnly);
        QVERIFY(!writePmzDocument(device, {}, document.collection));
    }
}

void TestPelmirCollection::typingMarksModified()
{
    Document document;
    PelmirWidget *equation = document.add(QString());
    QTextEdit *edit = document.collection.entryTextEdit();
    QVERIFY(!document.collection.isModified());
    QTest::keyClicks(edit, QStringLiteral("x+1"));
    QVERIFY(document.collection.isModified());
    // Typing stores the edit's whole HTML in the equation, not just its plain text.
    QCOMPARE(equation->entryText(), edit->toHtml());
    QCOMPARE(equation->mode, PelmirAutoEquate);

    // Loading an equation into the bars is not typing: neither its text nor the flag changes.
    document.collection.setModified(false);
    PelmirWidget *loaded = document.add(QStringLiteral("<p>loaded</p>"));
    QCOMPARE(loaded->entryText(), QStringLiteral("<p>loaded</p>"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("loaded"));
    QVERIFY(!document.collection.isModified());
}

void TestPelmirCollection::barsFollowCurrent()
{
    Document document;
    PelmirWidget *first = document.add(QStringLiteral("<p>one</p>"), PelmirEquationText);
    PelmirWidget *second = document.add(QStringLiteral("<p>two</p>"));
    // The check box is found by its object name; its checked state shows the current equation's
    // mode.
    QCheckBox *autoequate = document.collection.buttonBar.findChild<QCheckBox *>(QStringLiteral("autoequate"));
    QVERIFY(autoequate);
    QTextEdit *edit = document.collection.entryTextEdit();
    QCOMPARE(edit->toPlainText(), QStringLiteral("two"));
    QVERIFY(autoequate->isChecked());

    document.collection.setCurrentIndex(0);
    QCOMPARE(edit->toPlainText(), QStringLiteral("one"));
    // The first equation is in PelmirEquationText mode, so making it current clears the check box.
    QVERIFY(!autoequate->isChecked());
    QCOMPARE(document.collection.buttonBar.options, &first->options);

    // Typing now goes to the first equation only.
    QTest::keyClicks(edit, QStringLiteral("z"));
    QVERIFY(first->entryText().contains(QLatin1Char('z')));
    QCOMPARE(second->entryText(), QStringLiteral("<p>two</p>"));

    // Deleting the equation the bars show leaves no options record behind.
    document.collection.deleteAllGraphics();
    QCOMPARE(document.collection.buttonBar.options, nullptr);
}

void TestPelmirCollection::entryLoadsNoResources()
{
    // A picture the text names is never read: the entry shows a placeholder in its place.
    QTemporaryDir folder;
    // The picture really exists and can be read, so a placeholder in its place can only mean the
    // entry did not load it.
    const QString picture = folder.filePath(QStringLiteral("p.png"));
    QVERIFY(QImage(37, 23, QImage::Format_RGB32).save(picture));

    Document document;
    const QString html = QStringLiteral("<p>a<img src=\"%1\"><img src=\"/dev/zero\"></p>").arg(picture);
    document.add(html);
    QTextEdit *edit = document.collection.entryTextEdit();
    QVERIFY(qobject_cast<PmOfflineTextDocument *>(edit->document()));
    document.collection.textBar.resize(400, 200);
    document.collection.textBar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&document.collection.textBar));
    // Asking for the layout's size and grabbing the bar make the entry lay itself out and paint,
    // so any image it would load is loaded by now.
    edit->document()->documentLayout()->documentSize();
    document.collection.textBar.grab();
    const QVariant shown =
        edit->document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture));
    QVERIFY(shown.canConvert<QImage>());
    // A size other than the saved 37 by 23 shows that what the entry holds is not the picture on
    // disk.
    QVERIFY(shown.value<QImage>().size() != QSize(37, 23));
    QVERIFY(edit->toPlainText().startsWith(QLatin1Char('a')));
}

// A document's entry text in pixel sizes comes into the entry in points, the same size on the
// screen: the entry lays a text too tall for Qt out smaller only by points, and 16,000
// characters at 2,000 pixels, laid out as they came, never finished.
void TestPelmirCollection::entryTakesPixelSizesAsPoints()
{
    // 4000 repeats of four characters make the 16,000 characters of the comment above.
    const QString text = QStringLiteral("(fy)").repeated(4000);
    Document document;
    QTextEdit *edit = document.collection.entryTextEdit();
    document.collection.textBar.resize(900, 300);
    document.collection.textBar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&document.collection.textBar));
    const QString html = QStringLiteral("<p style=\"font-size:2000px\">%1</p>").arg(text);
    PelmirWidget *equation = document.add(html);
    // Loaded again now that the bar is shown at its size, so the layout below is done in a visible
    // window.
    document.collection.loadGraphicIntoEntryBars(equation);
    QCOMPARE(edit->toPlainText(), text);
    // A pixel size becomes points as pixels × 72 / dpi: at 96 dpi, 2000 px becomes 1500 pt.
    QVERIFY(everyCharacterAt(*edit->document(), 2000.0 * 72 / edit->logicalDpiY()));
    QVERIFY(edit->document()->documentLayout()->documentSize().height() < 8388607);
    // What the document holds stays as it was read.
    QCOMPARE(equation->entryText(), html);
}

// A document's entry text of tables nested too deep for Qt's layout comes into the entry flat,
// its text in order: 200 levels, laid out as they came, never finished.
void TestPelmirCollection::entryTakesDeepTablesFlat()
{
    Document document;
    QTextEdit *edit = document.collection.entryTextEdit();
    document.collection.textBar.resize(900, 300);
    document.collection.textBar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&document.collection.textBar));
    const QString html = nestedTablesHtml(200);
    PelmirWidget *equation = document.add(html);
    document.collection.loadGraphicIntoEntryBars(equation);
    edit->document()->documentLayout()->documentSize();
    QCOMPARE(wordsOf(*edit->document()), nestedTablesWords(200));
    // The nesting the entry keeps is exactly deepestEntryTable, while the words compared above are
    // all there and in order.
    QCOMPARE(frameDepth(*edit->document()), deepestEntryTable);
    // What the document holds stays as it was read.
    QCOMPARE(equation->entryText(), html);
}

// With PMZ_SEED_FOLDER set, writes the document fuzzer's seeds there: one file of each
// generation and options version.
void TestPelmirCollection::writeFuzzSeeds()
{
    const QString folder = qEnvironmentVariable("PMZ_SEED_FOLDER");
    // Normal test runs leave the variable unset, so they write nothing.
    if (folder.isEmpty())
        QSKIP("PMZ_SEED_FOLDER is not set");
    QVERIFY(QDir().mkpath(folder));
    QMap<QString, QByteArray> seeds;
    // One current file for each options version from 5 to 8, each with two equations, current
    // index 1 and a connected path, so each seed reaches the fields after the records.
    for (int version = 5; version <= 8; ++version)
        seeds[QStringLiteral("current-options%1").arg(version)] = currentFile(
            {equationRecord(QStringLiteral("<p>x=1</p>"), 2, version, changedOptions()),
             equationRecord(QStringLiteral("<p><u>y</u></p>"), 0, version)},
            1, countOfRecords, 5, 1, QStringLiteral("/home/u/a.docx"));
    seeds[QStringLiteral("current-record-version0")] =
        currentFile({qstring(QStringLiteral("PelmirWidget")) + hex("00")});
    seeds[QStringLiteral("current-empty")] = currentFile({}, -1);
    seeds[QStringLiteral("marker-not-one")] =
        hex("00000000") + currentFile({equationRecord(QStringLiteral("<p>a</p>"))}).mid(12);
    seeds[QStringLiteral("format3")] = format3File({QByteArrayLiteral("x=1"), QByteArrayLiteral("y\xbb" "2")});
    for (int raw = 1; raw <= 6; ++raw)
        seeds[QStringLiteral("format4-options%1").arg(raw)] =
            format4File({QByteArrayLiteral("a"), QByteArrayLiteral("b")}, 1, 1, raw, changedOptions());
    // QMap visits the seeds in key order, and a failed QCOMPARE returns from the test at once, so
    // a seed that does not read is never written, and neither are the seeds after it.
    for (auto seed = seeds.cbegin(); seed != seeds.cend(); ++seed) {
        Document check;
        QCOMPARE(read(seed.value(), check.collection), PmzReadResult::Read);
        QFile file(QDir(folder).filePath(seed.key()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(seed.value());
    }
}

PM_TEST_MAIN(TestPelmirCollection)
#include "tst_pelmircollection.moc"
