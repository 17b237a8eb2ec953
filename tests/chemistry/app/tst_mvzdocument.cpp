// The structure document file through the window: the bytes written, documents read back, and
// files that are foreign, damaged, newer or cannot be written.

#include "molvanetestwindow.h"
#include "mvdocumentmode.h"
#include "mvzdocument.h"
#include "rychemicalatom.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "rylegacyreaders.h"
#include "rywindowchecks.h"
#include "savefaults.h"
#include "streambytes.h"
#include "testmain.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <climits>

using streambytes::putLegacyInt;

namespace {

QByteArray utf16be(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xFF));
    return bytes;
}

void putInt32(QByteArray &bytes, int at, qint32 value)
{
    qToBigEndian(value, bytes.data() + at);
}

// Offset of the count: marker, versions, connect type (8 bytes), the null path (4), the tag
// (4 + 34) and the version byte.
constexpr int countOffset = 8 + 4 + 38 + 1;

// The current index stands just before the end tag's length word.
int indexOffset(const QByteArray &bytes)
{
    return bytes.lastIndexOf(utf16be(QStringLiteral("/MolvaneCollection/"))) - 4 - 4;
}

// An old single-drawing file: some leading bytes, the archive tag "MOLV1" and a version. From
// version 1 on the edit data and the options block follow, which this file leaves out.
QByteArray legacyFile(const QByteArray &before, quint16 version)
{
    QByteArray bytes = before;
    bytes.append(char(5)).append("MOLV1");
    char raw[2];
    qToLittleEndian(version, raw);
    bytes.append(raw, 2);
    return bytes;
}

// An old one-byte text with its length: one byte below 255, else 0xFF and a 16-bit length.
void putLegacyText(QByteArray &bytes, const QByteArray &text)
{
    if (text.size() < 0xFF) {
        bytes.append(char(text.size()));
    } else {
        bytes.append(char(0xFF));
        char raw[2];
        qToLittleEndian(quint16(text.size()), raw);
        bytes.append(raw, 2);
    }
    bytes.append(text);
}

// An old single-drawing file of version 1: "CH3CH2OH" (or text) with the first compound turned
// by -30 degrees and reflected, two clicks (on atoms firstAtom and firstAtom + 1 of compound
// clicked, the second with Shift), and an options block with hydrogen bonds hidden and a bond
// length of 900 (30 in today's units).
QByteArray legacyDrawingFile(const QByteArray &text = "CH3CH2OH", qint32 clicked = 0, qint32 firstAtom = 1)
{
    QByteArray bytes = legacyFile(QByteArray(40, 'x'), 1);
    putLegacyText(bytes, text);
    putLegacyInt(bytes, 2);
    for (int i = 0; i < 20; ++i) {
        putLegacyInt(bytes, i == 0 ? -30 : 0);
        putLegacyInt(bytes, i == 0 ? 1 : 0);
        putLegacyInt(bytes, 0);
    }
    for (int i = 0; i < 2; ++i) {
        putLegacyInt(bytes, firstAtom + i); // atom
        putLegacyInt(bytes, i);             // shift
        putLegacyInt(bytes, clicked);       // compound
    }
    bytes.append(char(11)).append("MOLVOptions");
    bytes.append(char(1)).append(char(0));
    putLegacyInt(bytes, 3); // EquilibriumArrow
    for (int i = 0; i < 10; ++i) {
        const double factor = i == 9 ? 1.5 : 0.25 + i; // ArrowWidth .. TextPhase, TextFrontNum
        char raw[8];
        qToLittleEndian(factor, raw);
        bytes.append(raw, 8);
    }
    bytes.append(char(0)).append(char(1)); // ItalicPhase, HideHydrogenBond
    for (qint32 length : {900, 300, 1000})  // the bond lengths and the benzene size
        putLegacyInt(bytes, length);
    char ratio[8];
    qToLittleEndian(0.7, ratio);
    bytes.append(ratio, 8);
    putLegacyInt(bytes, 0);                // BenzeneBondStyle
    bytes.append(char(0)).append(char(1)); // UseUnbondedPairs, ShowUnbondedPairs
    for (qint32 value : {2, 1, 500})       // ShowChargeOption, CoordintateArrowStyle, Spacing
        putLegacyInt(bytes, value);
    bytes.append(char(0)).append(char(1)).append(char(0)); // UsePh, ShowAllElectrons, ShowNothing
    putLegacyInt(bytes, 60);                               // DotSize
    putLegacyInt(bytes, 30);                               // LineWidth
    bytes.append(char(0)).append(char(1)).append(char(0)); // AutoRing, the two arrow flags
    return bytes;
}

qint32 wordAt(const QByteArray &bytes, int at)
{
    return qFromBigEndian<qint32>(bytes.constData() + at);
}

// Where the length words of the stored fields stand, in the first drawing of a document: the
// fonts' families behind the fields of their blocks, the edit data's text behind its tag and
// version, the window geometry behind the collection's end tag.
// Where a block's tag stands (not its end tag), or -1.
int tagAt(const QByteArray &bytes, const QString &tag, int from)
{
    QByteArray stored(4, '\0');
    qToBigEndian(qint32(2 * tag.size()), stored.data());
    return bytes.indexOf(stored + utf16be(tag), from);
}

int structureFamilyAt(const QByteArray &bytes, int from = 0)
{
    // Tag, version, then 59 bytes of numbers and flags.
    const int at = tagAt(bytes, QStringLiteral("MvOptions"), from);
    return at < 0 ? -1 : at + 22 + 1 + 59;
}

int chemistryFamilyAt(const QByteArray &bytes, int from = 0)
{
    // Tag, version, then the arrow style, nine factors, a flag and two ints.
    const int at = tagAt(bytes, QStringLiteral("CvOptions"), from);
    return at < 0 ? -1 : at + 22 + 1 + 85;
}

int editTextAt(const QByteArray &bytes)
{
    return bytes.indexOf(utf16be(QStringLiteral("RyChemicalStructureData"))) + 46 + 1;
}

int geometryAt(const QByteArray &bytes)
{
    return bytes.lastIndexOf(utf16be(QStringLiteral("/MolvaneCollection/"))) + 38;
}

// Every font of the document with its stored pixel size set to pixels.
QByteArray withFontPixels(QByteArray bytes, qint32 pixels)
{
    for (const auto familyAt : {structureFamilyAt, chemistryFamilyAt}) {
        for (int at = familyAt(bytes, 0); at > 0; at = familyAt(bytes, at)) {
            const int pixelAt = at + 4 + wordAt(bytes, at) + 8; // past the point size
            qToBigEndian(pixels, bytes.data() + pixelAt);
        }
    }
    return bytes;
}

MvzReadResult readDocument(QByteArray bytes, MolvaneCollection &collection, MvzFileFields &fields)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readMvzDocument(buffer, collection, fields);
}

QByteArray writeDocument(const MvzFileFields &fields, MolvaneCollection &collection)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return writeMvzDocument(buffer, fields, collection) ? bytes : QByteArray();
}

} // namespace

class TestMvzDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void header();
    void currentIndex_data();
    void currentIndex();
    void connectType_data();
    void connectType();
    void versions_data();
    void versions();
    void legacyDrawing();
    void legacyDrawingKeepsItsData();
    void oldDrawingsDraw_data();
    void oldDrawingsDraw();
    void clickedBridgeReopensApart_data();
    void clickedBridgeReopensApart();
    void rewriteIsStable_data();
    void rewriteIsStable();
    void badFiles_data();
    void badFiles();
    void failingSave_data();
    void failingSave();
    void longestText_data();
    void longestText();
    void mergeTakesDrawings();
    void mergeOfBadFileAddsNothing();
    void boundedFields_data();
    void boundedFields();
    void damagedFontsOpenAndPaint();

private:
    // A document of two drawings written by the window; the second is current.
    QByteArray twoDrawings();
    // A document whose one drawing was typed, cleared and painted.
    QByteArray clearedDrawing();

    QTemporaryDir folder;
};

void TestMvzDocument::initTestCase()
{
    QVERIFY(folder.isValid());
    useProgramSettings(QStringLiteral("Molvane 2"));
}

void TestMvzDocument::init()
{
    resetMolvaneSettings();
}

QByteArray TestMvzDocument::twoDrawings()
{
    const QString path = folder.filePath(QStringLiteral("two.mvz"));
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("H2O"));
    window->newGraphic();
    typeFormula(*window, QStringLiteral("CO2"));
    if (!window->saveFile(path))
        return QByteArray();
    return readBytes(path);
}

QByteArray TestMvzDocument::clearedDrawing()
{
    const QString path = folder.filePath(QStringLiteral("cleared.mvz"));
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("H2O"));
    window->document()->entryTextBar.ui.clear->click();
    window->document()->grab();
    if (!window->current()->text().isEmpty() || !window->saveFile(path))
        return QByteArray();
    return readBytes(path);
}

void TestMvzDocument::header()
{
    const QByteArray bytes = twoDrawings();
    QCOMPARE(bytes.left(8), QByteArray::fromHex("0000000602040000"));
    // No connection: the null string.
    QCOMPARE(bytes.mid(8, 4), QByteArray::fromHex("FFFFFFFF"));
    QCOMPARE(bytes.mid(16, 34), utf16be(QStringLiteral("MolvaneCollection")));
    QCOMPARE(bytes.mid(countOffset, 4), QByteArray::fromHex("00000002"));
    QCOMPARE(bytes.mid(indexOffset(bytes), 4), QByteArray::fromHex("00000001"));
    QCOMPARE(bytes.count(utf16be(QStringLiteral("/MolvaneWidget/"))), 2);
}

void TestMvzDocument::currentIndex_data()
{
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<int>("current");
    QTest::newRow("second") << 1 << 1;
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("none") << -1 << 0;
    QTest::newRow("at the count") << 2 << 0;
    QTest::newRow("far beyond") << INT_MAX << 0;
    QTest::newRow("far below") << INT_MIN << 0;
}

// An index outside the list leaves none current, and then the first drawing becomes current.
void TestMvzDocument::currentIndex()
{
    QFETCH(qint32, stored);
    QFETCH(int, current);
    QByteArray bytes = twoDrawings();
    putInt32(bytes, indexOffset(bytes), stored);
    const QString path = folder.filePath(QStringLiteral("index.mvz"));
    QVERIFY(writeBytes(path, bytes));
    auto window = startMolvaneWindow();
    window->openFile(path);
    QVERIFY(window->messages.isEmpty());
    QCOMPARE(window->document()->count(), 2);
    QCOMPARE(window->document()->currentIndex(), current);
    QCOMPARE(window->current()->text(),
             current == 0 ? QStringLiteral("H2O") : QStringLiteral("CO2"));
}

void TestMvzDocument::connectType_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("read");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("Word") << 1 << 1;
    QTest::newRow("LaTeX") << 9 << 9;
    QTest::newRow("10") << 10 << 0;
    QTest::newRow("255") << 255 << 0;
}

void TestMvzDocument::connectType()
{
    QFETCH(int, stored);
    QFETCH(int, read);
    QByteArray bytes = twoDrawings();
    bytes[7] = char(stored);
    const QString path = folder.filePath(QStringLiteral("connect.mvz"));
    QVERIFY(writeBytes(path, bytes));
    auto window = startMolvaneWindow();
    window->openFile(path);
    QVERIFY(window->messages.isEmpty());
    QCOMPARE(int(window->connectType), read);
}

void TestMvzDocument::versions_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("opens");
    QTest::newRow("2.4") << 2 << 4 << true;
    QTest::newRow("2.99") << 2 << 99 << true;
    QTest::newRow("1.0") << 1 << 0 << true;
    QTest::newRow("0.0") << 0 << 0 << true;
    QTest::newRow("3.0") << 3 << 0 << false;
}

void TestMvzDocument::versions()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, opens);
    QByteArray bytes = twoDrawings();
    bytes[4] = char(major);
    bytes[5] = char(minor);
    const QString path = folder.filePath(QStringLiteral("version.mvz"));
    QVERIFY(writeBytes(path, bytes));
    auto window = startMolvaneWindow();
    window->openFile(path);
    if (opens) {
        QVERIFY(window->messages.isEmpty());
        QCOMPARE(window->document()->count(), 2);
        QCOMPARE(window->currentFile, path);
        return;
    }
    QCOMPARE(window->messages,
             QStringList(QStringLiteral("Molvane|Cannot read file %1:\n"
                                        "The file was made by a newer version of Molvane.")
                             .arg(path)));
    QCOMPARE(window->document()->count(), 1);
    QVERIFY(window->current()->text().isEmpty());
    QVERIFY(window->currentFile.isEmpty());
}

// An old file of version 0 holds an empty drawing.
void TestMvzDocument::legacyDrawing()
{
    const QString path = folder.filePath(QStringLiteral("old.mvz"));
    QVERIFY(writeBytes(path, legacyFile(QByteArray(100, 'x'), 0)));
    auto window = startMolvaneWindow();
    window->connectType = ConnectKeynote;
    window->openFile(path);
    QVERIFY(window->messages.isEmpty());
    QCOMPARE(window->document()->count(), 1);
    QCOMPARE(window->document()->currentIndex(), 0);
    QCOMPARE(window->currentFile, path);
    // An old file carries no connection: the window keeps its own.
    QCOMPARE(window->connectType, ConnectKeynote);
}

// The edit data and options of an old file come in, and a save keeps them.
void TestMvzDocument::legacyDrawingKeepsItsData()
{
    const QString path = folder.filePath(QStringLiteral("old-ethanol.mvz"));
    QVERIFY(writeBytes(path, legacyDrawingFile()));
    const QString saved = folder.filePath(QStringLiteral("old-ethanol-saved.mvz"));
    {
        auto window = startMolvaneWindow();
        window->openFile(path);
        QVERIFY2(window->messages.isEmpty(), qPrintable(window->messages.join(QLatin1Char('\n'))));
        QCOMPARE(window->document()->count(), 1);
        window->document()->grab();
        QVERIFY(window->saveFile(saved));
    }
    auto window = startMolvaneWindow();
    window->openFile(saved);
    QVERIFY(window->messages.isEmpty());
    const MolvaneWidget *drawing = window->current();
    QCOMPARE(drawing->text(), QStringLiteral("CH3CH2OH"));
    const RyChemicalStructureData &data = drawing->structureLine.editData;
    QCOMPARE(data.rotation[0], 330);
    QCOMPARE(data.reflectVertical[0], 1);
    QCOMPARE(data.clickCount, 2);
    QCOMPARE(data.clicks[1].atomId, 2);
    QCOMPARE(data.clicks[1].shift, 1);
    QVERIFY(drawing->options.HideHydrogenBond);
    QCOMPARE(drawing->options.StructuralBondLen, 30);
    QCOMPARE(drawing->options.LineWidth, 2);
    QCOMPARE(drawing->options.cvOptions.EquilibriumArrow, 3);
}

void TestMvzDocument::oldDrawingsDraw_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("asText");
    QTest::addColumn<int>("clickedCompound");
    QTest::addColumn<int>("clickedAtom");

    // Each fixture of the old formats, with the species it draws as text, and the compound and
    // atom of its first click record (-1: no record to follow).
    QTest::newRow("old empty drawing") << legacyFile(QByteArray(100, 'x'), 0) << 0 << -1 << -1;
    QTest::newRow("old ethanol") << legacyDrawingFile("CH3CH2OH", 0, 0) << 0 << 0 << 0;
    QTest::newRow("two drawings") << twoDrawings() << 0 << -1 << -1;
    QTest::newRow("cleared drawing") << clearedDrawing() << 0 << -1 << -1;
    QTest::newRow("salt, species after it") << legacyDrawingFile("CuSO4 + Zn => ZnSO4 + Cu", 2, 1) << 0 << 2 << 1;
    QTest::newRow("water after a salt") << legacyDrawingFile("2NaOH + H2SO4 => Na2SO4 + 2H2O", 3, 0) << 0 << 3 << 0;
    QTest::newRow("salt with counts") << legacyDrawingFile("Al2(SO4)3 + 3Zn", 0, 2) << 0 << 0 << 2;
    QTest::newRow("hydrate") << legacyDrawingFile("CuSO4.5H2O(s) => CuSO4(s) + 5H2O(l)", 0, 1) << 0 << 0 << 1;
    QTest::newRow("water after a hydrate") << legacyDrawingFile("CuSO4.5H2O(s) => CuSO4(s) + 5H2O(l)", 2, 0) << 0 << 2 << 0;
    QTest::newRow("after a photon") << legacyDrawingFile("hnu + Cl2 => 2Cl", 1, 0) << 1 << 1 << 0;
}

// Every old fixture opens and draws; what it drew as structures is still drawn as structures, and
// its click records still land on the atom and compound they named.
void TestMvzDocument::oldDrawingsDraw()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, asText);
    QFETCH(int, clickedCompound);
    QFETCH(int, clickedAtom);
    MolvaneCollection collection(nullptr);
    MvzFileFields fields;
    QCOMPARE(readDocument(bytes, collection, fields), MvzReadResult::Read);
    int drawnAsText = 0;
    for (int i = 0; i < collection.count(); ++i) {
        QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        collection.drawingAt(i)->paint(&painter, image.rect());
        for (const auto &compound : collection.drawingAt(i)->structureLine.compounds) {
            if (compound->drawnAsText)
                ++drawnAsText;
        }
    }
    QCOMPARE(drawnAsText, asText);
    if (clickedCompound < 0)
        return;
    const RyChemicalCompound &compound = *collection.drawingAt(0)->structureLine.compounds.at(clickedCompound);
    QList<const RyChemicalCompound *> parts{&compound};
    for (const auto &ion : compound.ions)
        parts << ion.get();
    const RyChemicalAtom *clicked = nullptr;
    for (const RyChemicalCompound *part : parts) {
        for (const RyChemicalAtom *atom : part->atoms) {
            if (atom->atomId == clickedAtom)
                clicked = atom;
        }
    }
    QVERIFY(clicked);
    QCOMPARE(clicked->clickCount, 1);
}

void TestMvzDocument::clickedBridgeReopensApart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bridge");
    QTest::addColumn<int>("shift");
    QTest::newRow("dichromate, a click") << QStringLiteral("Cr2O72-") << 5 << 0;
    QTest::newRow("dichromate, a Shift-click") << QStringLiteral("Cr2O72-") << 5 << 1;
    QTest::newRow("potassium dichromate") << QStringLiteral("K2Cr2O7") << 7 << 0;
}

// A document saved with a click on dichromate's bridge (as documents were saved when that click
// put an O on an O) opens with its record and is drawn with every atom apart.
void TestMvzDocument::clickedBridgeReopensApart()
{
    QFETCH(QString, text);
    QFETCH(int, bridge);
    QFETCH(int, shift);
    MolvaneCollection saved(nullptr);
    auto *drawing = new MolvaneWidget(1, &saved);
    saved.addGraphic(drawing);
    drawing->setText(text);
    RyChemicalStructureData &data = drawing->structureLine.editData;
    data.clicks[0] = RyClickRecord{bridge, shift, 0};
    data.clickCount = 1;
    const QByteArray bytes = writeDocument(MvzFileFields(), saved);
    saved.deleteAllGraphics();

    MolvaneCollection collection(nullptr);
    MvzFileFields fields;
    QCOMPARE(readDocument(bytes, collection, fields), MvzReadResult::Read);
    QCOMPARE(collection.count(), 1);
    MolvaneWidget *reopened = collection.drawingAt(0);
    QCOMPARE(reopened->structureLine.editData.clickCount, 1);
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        reopened->paint(&painter, image.rect());
    }
    const RyChemicalCompound &compound = *reopened->structureLine.compounds.first();
    QList<const RyChemicalCompound *> parts{&compound};
    for (const auto &ion : compound.ions)
        parts << ion.get();
    QList<const RyChemicalAtom *> atoms;
    bool clicked = false;
    for (const RyChemicalCompound *part : qAsConst(parts)) {
        for (const RyChemicalAtom *atom : part->atoms) {
            atoms << atom;
            if (atom->atomId == bridge && atom->symbol == QLatin1String("O") && atom->clickCount + atom->shiftClickCount == 1)
                clicked = true;
        }
    }
    QVERIFY(clicked);
    for (int i = 0; i < atoms.size(); ++i) {
        for (int j = i + 1; j < atoms.size(); ++j) {
            QVERIFY2(!atoms.at(i)->labelRect.intersects(atoms.at(j)->labelRect),
                     qPrintable(QStringLiteral("%1%2 on %3%4")
                                    .arg(atoms.at(i)->symbol)
                                    .arg(atoms.at(i)->atomId)
                                    .arg(atoms.at(j)->symbol)
                                    .arg(atoms.at(j)->atomId)));
        }
    }
}

void TestMvzDocument::rewriteIsStable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("painted");
    QTest::newRow("old drawing") << legacyDrawingFile() << false;
    QTest::newRow("old drawing, painted") << legacyDrawingFile() << true;
    QTest::newRow("old empty drawing, painted") << legacyFile(QByteArray(10, 'x'), 0) << true;
    QTest::newRow("two drawings") << twoDrawings() << false;
    QTest::newRow("two drawings, painted") << twoDrawings() << true;
    QTest::newRow("cleared drawing") << clearedDrawing() << false;
    QTest::newRow("cleared drawing, painted") << clearedDrawing() << true;
}

// A document read and saved, then read and saved again, gives the same bytes: nothing changes
// on the second save, whether the drawings were painted in between or not.
void TestMvzDocument::rewriteIsStable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, painted);
    MolvaneCollection collection(nullptr);
    MvzFileFields fields;
    QCOMPARE(readDocument(bytes, collection, fields), MvzReadResult::Read);
    if (painted) {
        for (int i = 0; i < collection.count(); ++i) {
            QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            collection.drawingAt(i)->paint(&painter, image.rect());
        }
    }
    const QByteArray first = writeDocument(fields, collection);
    QVERIFY(!first.isEmpty());
    collection.deleteAllGraphics();

    MvzFileFields again;
    QCOMPARE(readDocument(first, collection, again), MvzReadResult::Read);
    const QByteArray second = writeDocument(again, collection);
    collection.deleteAllGraphics();
    QCOMPARE(second.toHex(), first.toHex());
}

void TestMvzDocument::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QString damaged = QStringLiteral("The file is not a Molvane document or is damaged");
    const QByteArray good = twoDrawings();
    QRandomGenerator generator(7);
    QByteArray random(2000, Qt::Uninitialized);
    for (char &c : random)
        c = char(generator.bounded(256));

    QTest::newRow("empty") << QByteArray() << damaged;
    QTest::newRow("3 bytes") << QByteArray::fromHex("000000") << damaged;
    QTest::newRow("png") << streambytes::pngBytes(Qt::blue) << damaged;
    QTest::newRow("text") << QByteArrayLiteral("Notes on carbonate, CO3 2-\n") << damaged;
    QTest::newRow("random") << random << damaged;
    QByteArray huge = good;
    putInt32(huge, countOffset, 0x7FFFFFFF);
    QTest::newRow("count 0x7FFFFFFF") << huge << damaged;
    QByteArray negative = good;
    putInt32(negative, countOffset, -5);
    QTest::newRow("count -5") << negative << damaged;
    const int optionsAt = good.indexOf(utf16be(QStringLiteral("MvOptions")));
    QVERIFY(optionsAt > 0);
    QTest::newRow("cut inside options") << good.left(optionsAt + 60) << damaged;
    QByteArray wrongEnd = good;
    const int endAt = wrongEnd.indexOf(utf16be(QStringLiteral("/MolvaneWidget/")));
    wrongEnd.replace(endAt, 2, utf16be(QStringLiteral("X")));
    QTest::newRow("wrong /MolvaneWidget/") << wrongEnd << damaged;
    QTest::newRow("cut before the collection's end") << good.left(indexOffset(good) + 6) << damaged;
    QTest::newRow("MOLV1 after 500000 zero bytes")
        << legacyFile(QByteArray(500000, '\0'), 0) << damaged;
}

void TestMvzDocument::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = folder.filePath(QStringLiteral("bad.mvz"));
    auto window = startMolvaneWindow();
    checkBadFileOpened(*window, QStringLiteral("Molvane"), path, bytes, reason);
    if (QTest::currentTestFailed())
        return;

    // The window still works, and saving asks for a name instead of writing over the bad file.
    typeFormula(*window, QStringLiteral("NaCl"));
    QCOMPARE(window->current()->text(), QStringLiteral("NaCl"));
    window->fileAnswer.clear();
    QVERIFY(!window->fileSave());
    QVERIFY(!window->fileQuestions.isEmpty());
    QCOMPARE(readBytes(path), bytes);
}

void TestMvzDocument::longestText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("opens");
    for (int length : {MolvaneWidget::maxTextLength, MolvaneWidget::maxTextLength + 1}) {
        MolvaneCollection collection(nullptr);
        auto *drawing = new MolvaneWidget(1, &collection);
        collection.addGraphic(drawing);
        drawing->setText(QString(length, QLatin1Char('C')));
        const QByteArray current = writeDocument(MvzFileFields(), collection);
        collection.deleteAllGraphics();
        QTest::addRow("%d characters", length)
            << current << length << (length <= MolvaneWidget::maxTextLength);
    }
    // The old string reader skips texts of 10000 characters or more.
    const int skipped = int(legacyStringSkipLength);
    for (int length : {skipped - 1, skipped, MolvaneWidget::maxTextLength + 1}) {
        QTest::addRow("MOLV1, %d characters", length)
            << legacyDrawingFile(QByteArray(length, 'C')) << length << (length < skipped);
    }
}

// A stored text the entry line can hold opens whole and is saved whole; a longer one is damage:
// refused, and the file stays as it is.
void TestMvzDocument::longestText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, length);
    QFETCH(bool, opens);
    const QString path = folder.filePath(QStringLiteral("long.mvz"));
    QVERIFY(writeBytes(path, bytes));

    auto window = startMolvaneWindow();
    QCOMPARE(window->entry()->maxLength(), MolvaneWidget::maxTextLength);
    window->openFile(path);
    QCOMPARE(window->document()->count(), 1);
    if (!opens) {
        QCOMPARE(window->messages,
                 QStringList(QStringLiteral("Molvane|Cannot read file %1:\nThe file is not a "
                                            "Molvane document or is damaged.")
                                 .arg(path)));
        QVERIFY(window->current()->text().isEmpty());
        QVERIFY(window->currentFile.isEmpty());
        QCOMPARE(readBytes(path), bytes);
        return;
    }
    QVERIFY2(window->messages.isEmpty(), qPrintable(window->messages.join(QLatin1Char('\n'))));
    QCOMPARE(window->current()->text().size(), length);
    QCOMPARE(window->entry()->text().size(), length);
    QVERIFY(!window->document()->isModified());
    const QString saved = folder.filePath(QStringLiteral("long-saved.mvz"));
    QVERIFY(window->saveFile(saved));
    auto reopened = startMolvaneWindow();
    reopened->openFile(saved);
    QVERIFY(reopened->messages.isEmpty());
    QCOMPARE(reopened->current()->text(), QString(length, QLatin1Char('C')));
}

void TestMvzDocument::failingSave_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("path is a folder") << QStringLiteral("folder");
    QTest::newRow("document writer fails") << QStringLiteral("writer");
    QTest::newRow("device fails") << QStringLiteral("device");
}

void TestMvzDocument::failingSave()
{
    QFETCH(QString, fault);
    const QString kept = folder.filePath(QStringLiteral("kept.mvz"));
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("H2O"));
    // More than the old file holds.
    const auto change = [&] { typeFormula(*window, QStringLiteral("CH3").repeated(300)); };
    QString target;
    checkFailedSaveKeepsTheFile(*window, QStringLiteral("Molvane"), kept, change, fault,
                                folder.path(), 500, {}, target);
}

void TestMvzDocument::mergeTakesDrawings()
{
    QByteArray bytes = twoDrawings();
    bytes[7] = char(ConnectWord);
    const QString path = folder.filePath(QStringLiteral("merged.mvz"));
    QVERIFY(writeBytes(path, bytes));
    auto window = startMolvaneWindow();
    typeFormula(*window, QStringLiteral("NH3"));
    QByteArray geometry;
    QCOMPARE(window->mergeFromFile(path, geometry), 2);
    QCOMPARE(window->document()->count(), 3);
    QCOMPARE(window->document()->drawingAt(1)->collection(), window->document());
    QCOMPARE(window->current()->text(), QStringLiteral("CO2"));
    QCOMPARE(window->connectType, ConnectWord);
}

void TestMvzDocument::mergeOfBadFileAddsNothing()
{
    const QString path = folder.filePath(QStringLiteral("notmerged.mvz"));
    QVERIFY(writeBytes(path, streambytes::pngBytes(Qt::blue)));
    auto window = startMolvaneWindow();
    QByteArray geometry;
    QCOMPARE(window->mergeFromFile(path, geometry), 0);
    QCOMPARE(window->document()->count(), 1);
    QCOMPARE(window->messages.size(), 1);
}

void TestMvzDocument::boundedFields_data()
{
    QTest::addColumn<int>("claimAt");
    QTest::addColumn<bool>("opens");
    const QByteArray good = twoDrawings();
    const int geometry = geometryAt(good);
    const int text = editTextAt(good);
    const int structureFamily = structureFamilyAt(good);
    const int chemistryFamily = chemistryFamilyAt(good);
    // The offsets stand on the length words: the geometry as Qt saves it, "H2O", the families.
    QCOMPARE(wordAt(good, geometry), 66);
    QCOMPARE(wordAt(good, text), 6);
    QVERIFY(wordAt(good, structureFamily) > 0 && wordAt(good, structureFamily) < 100);
    QVERIFY(wordAt(good, chemistryFamily) > 0 && wordAt(good, chemistryFamily) < 100);
    // Only the window's size is lost with the geometry; the others are the document's.
    QTest::newRow("window geometry") << geometry << true;
    QTest::newRow("edit data's text") << text << false;
    QTest::newRow("structure font family") << structureFamily << false;
    QTest::newRow("chemistry font family") << chemistryFamily << false;
}

// A sparse file claiming 2 GB in one field, and holding them: Qt's own readers take them all in
// (seconds and 2 GB of memory) before the file is refused. The bounded readers refuse the claim
// before reading it.
void TestMvzDocument::boundedFields()
{
    QFETCH(int, claimAt);
    QFETCH(bool, opens);
    const QString path = folder.filePath(QStringLiteral("claims.mvz"));
    const QByteArray head = twoDrawings().left(claimAt) + QByteArray::fromHex("7FFFFFFE");
    const qint64 size = head.size() + qint64(0x7FFFFFFE);
    QVERIFY(writeSparseFile(path, head, size));

    auto window = startMolvaneWindow();
    const QRect before = window->geometry();
    window->openFile(path);
    if (opens) {
        QVERIFY2(window->messages.isEmpty(), qPrintable(window->messages.join(QLatin1Char('\n'))));
        QCOMPARE(window->document()->count(), 2);
        QCOMPARE(window->current()->text(), QStringLiteral("CO2"));
        QCOMPARE(window->geometry().size(), before.size());
    } else {
        checkDocumentRefused(*window, QStringLiteral("Molvane"), path);
    }
    QCOMPARE(QFileInfo(path).size(), size);
    QFile::remove(path);
}

// One flipped byte of a stored pixel size used to crash the first paint of the drawing. Every
// font of the document holds -1728053249: it opens, the fonts are repaired, the drawings paint.
void TestMvzDocument::damagedFontsOpenAndPaint()
{
    const QByteArray good = twoDrawings();
    const QByteArray damaged = withFontPixels(good, -1728053249);
    QVERIFY(damaged != good);
    const QString path = folder.filePath(QStringLiteral("damaged-fonts.mvz"));
    QVERIFY(writeBytes(path, damaged));

    auto window = startMolvaneWindow();
    window->openFile(path);
    QVERIFY2(window->messages.isEmpty(), qPrintable(window->messages.join(QLatin1Char('\n'))));
    QCOMPARE(window->document()->count(), 2);
    for (int i = 0; i < 2; ++i) {
        const MvOptions &options = window->document()->drawingAt(i)->options;
        for (const QFont &font : {options.Font, options.cvOptions.Font}) {
            QCOMPARE(font.pixelSize(), -1);
            QVERIFY(font.pointSizeF() >= 1 && font.pointSizeF() <= 1000);
        }
    }
    const QImage shown = window->document()->grab().toImage();
    QVERIFY(shown.width() > 0);
    // The drawing is there: dark pixels of its labels.
    bool ink = false;
    for (int y = 0; y < shown.height() && !ink; ++y) {
        for (int x = 0; x < shown.width() && !ink; ++x)
            ink = qGray(shown.pixel(x, y)) < 96;
    }
    QVERIFY(ink);
    // Saved again, the repaired fonts read back as they are.
    const QString saved = folder.filePath(QStringLiteral("repaired-fonts.mvz"));
    QVERIFY(window->saveFile(saved));
    QCOMPARE(readBytes(saved).left(geometryAt(good)), good.left(geometryAt(good)));
}

PM_TEST_MAIN(TestMvzDocument)
#include "tst_mvzdocument.moc"
