/*
 * Exercises MvOptions, the record of structure-drawing options, through its three ways in and out:
 * the settings store (saveOptions/loadOptions on a per-test group), the document block
 * (writeMvOptions/readMvOptions) and the older block read by readLegacyMvOptions. The helpers at
 * the top build byte blocks and a record with every field changed. Each test then checks what
 * survives a round trip, and which stored or streamed values are clamped or replaced by defaults.
 * It also checks that a refused or cut-short document block leaves the record as it was. init
 * gives each test row a fresh, empty settings group, so stored keys never carry over between rows.
 */
#include "mvdocumentmode.h"
#include "damagedfonts.h"
#include "mvoptions.h"
#include "paintrecorder.h"
#include "ryatomlabel.h"
#include "rychemicalatom.h"
#include "streambytes.h"
#include "testmain.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QPainter>
#include <QSettings>
#include <QtEndian>
#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

// Registers MvChargeDisplay with Qt's meta-type system so storedNumbersRead_data can add it as a
// QTest column.
Q_DECLARE_METATYPE(MvChargeDisplay)

using namespace streambytes;

namespace {

// Serialises o with writeMvOptions into a fresh byte array; tests compare these bytes directly, so
// any change to the written layout shows up in streamLayout and in the offsets used by
// refusedBlocks_data and damagedColour.
QByteArray written(const MvOptions &o)
{
    return writtenBytes([&](QDataStream &out) { writeMvOptions(out, o); });
}

// Reads one block while document mode (2, true) is held, the mode under which readLegacyMvOptions
// refuses in legacyRefused; the mode holder lives only for this call. ReadResult carries the
// stream status and how many bytes were consumed.
ReadResult readBlock(const QByteArray &bytes, MvOptions &o)
{
    const MvDocumentModeScope mode(2, true);
    return readFromBytes(bytes, [&](QDataStream &in) { readMvOptions(in, o); });
}

// A record with every field away from its default.
MvOptions changedOptions()
{
    MvOptions o;
    o.HideHydrogenBond = true;
    o.StructuralBondLen = 41;
    o.NonStructBondLen = 22;
    o.BenzeneSize = 77;
    o.BenzeneRatio = 0.65;
    o.BenzeneBondStyle = 0;
    o.UseUnbondedPairs = false;
    o.ShowUnbondedPairs = false;
    o.ShowChargeOption = 2;
    o.CoordintateArrowStyle = 3;
    o.Spacing = 9;
    o.UsePh = false;
    o.ShowAllElectrons = true;
    o.ShowNothing = true;
    o.DotSize = 5;
    o.LineWidth = 3;
    o.TextFrontNum = 2.5;
    o.AutoRing = false;
    o.ShowCoordinateBondArrow = true;
    o.ShowCoordinateBondCharge = false;
    // Courier New at 17 pt is the family damagedFontPixels searches for in the written bytes and
    // the size it expects back.
    o.Font = QFont(QStringLiteral("Courier New"), 17);
    o.Font.setItalic(true);
    o.FontColor = QColor(10, 20, 30);
    // The nested chemistry options are changed too, so round trips also cover the cvOptions part
    // of the block.
    o.cvOptions.EquilibriumArrow = 2;
    o.cvOptions.TextSub = 0.7;
    o.cvOptions.VerticalSpacing = 9;
    o.cvOptions.ArrowTextLayout = 6;
    o.cvOptions.Font = QFont(QStringLiteral("Arial"), 20);
    o.cvOptions.FontColor = QColor(Qt::blue);
    return o;
}

// Raw values for the fields a test may vary in legacyBytes. The integers are stored scaled, as the
// comments in legacyBytes show: structural 900 reads back as 900 / 30 = 30, spacing 500 as 5 and
// lineWidth 15 as 1.
struct LegacyValues
{
    qint32 structural = 900;
    qint32 spacing = 500;
    qint32 lineWidth = 15;
    double ratio = 0.7;
    double textFrontNum = 1.5;
    double textSub = 0.4;
};

// Builds an old-format block: a length byte and the tag, a little-endian 16-bit version, then the
// fields in the order readLegacyMvOptions reads them. With the default tag the header is 1 + 11 +
// 2 = 14 bytes, which is where legacyCutShort starts cutting. Fields not in LegacyValues get fixed
// values that legacyBlock checks after division, e.g. NonStructBondLen 300 / 20 = 15 and DotSize
// 60 / 20 = 3.
QByteArray legacyBytes(const LegacyValues &v, const QByteArray &tag = "MOLVOptions",
                       quint16 version = 1)
{
    QByteArray b;
    b.append(char(tag.size())).append(tag);
    char raw[2];
    qToLittleEndian(version, raw);
    b.append(raw, 2);
    putLegacyInt(b, 3);                          // EquilibriumArrow
    // The nine doubles are 0.25, 1.25, ... except index 7, which carries textSub; the last, 8.25,
    // is beyond what TextPhase keeps, so legacyBlock expects 5.0.
    for (int i = 0; i < 9; ++i)                   // ArrowWidth .. TextPhase
        putLegacyDouble(b, i == 7 ? v.textSub : 0.25 + i);
    putLegacyDouble(b, v.textFrontNum);
    putLegacyBool(b, false);                      // ItalicPhase
    putLegacyBool(b, true);                       // HideHydrogenBond
    putLegacyInt(b, v.structural);                // StructuralBondLen x 30
    putLegacyInt(b, 300);                         // NonStructBondLen x 20
    putLegacyInt(b, 1000);                        // BenzeneSize x 20
    putLegacyDouble(b, v.ratio);
    putLegacyInt(b, 0);                           // BenzeneBondStyle
    putLegacyBool(b, false);
    putLegacyBool(b, true);
    putLegacyInt(b, 2);                           // ShowChargeOption
    putLegacyInt(b, 1);                           // CoordintateArrowStyle
    putLegacyInt(b, v.spacing);                   // Spacing x 100
    putLegacyBool(b, false);                      // UsePh
    putLegacyBool(b, true);                       // ShowAllElectrons
    putLegacyBool(b, false);                      // ShowNothing
    putLegacyInt(b, 60);                          // DotSize x 20
    putLegacyInt(b, v.lineWidth);                 // LineWidth x 15
    putLegacyBool(b, false);                      // AutoRing
    putLegacyBool(b, true);                       // ShowCoordinateBondArrow
    putLegacyBool(b, false);                      // ShowCoordinateBondCharge
    return b;
}

// Checks the ranges every loader must keep whatever it was given: lengths within ±10000, line
// width 0..100, ratio 0.1..1, front factor 0.05..20, and both fonts between 1 and 1000 pt with a
// pixel size of -1, that is, sized by points rather than pixels.
void checkRanges(const MvOptions &o)
{
    for (int length : {o.StructuralBondLen, o.NonStructBondLen, o.BenzeneSize, o.Spacing, o.DotSize})
        QVERIFY(length >= -10000 && length <= 10000);
    QVERIFY(o.LineWidth >= 0 && o.LineWidth <= 100);
    QVERIFY(o.BenzeneRatio >= 0.1 && o.BenzeneRatio <= 1);
    QVERIFY(o.TextFrontNum >= 0.05 && o.TextFrontNum <= 20);
    for (const QFont &font : {o.Font, o.cvOptions.Font}) {
        QVERIFY(font.pointSizeF() >= 1 && font.pointSizeF() <= 1000);
        QCOMPARE(font.pixelSize(), -1);
    }
}

} // namespace

// Each private slot is a QtTest test function, and each _data slot supplies the rows for the slot
// of the same name; m_group is the settings group the current row works in.
class TestMvOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void newRecord();
    void setDefaultsKeepsColourAndChemistry();
    void emptyGroup();
    void emptyGroupGivesANewRecord();
    void keyOrder();
    void sharedFontKeys();
    void settingsRoundTrip();
    void storedValues_data();
    void storedValues();
    void storedFontAndColour();
    void saveReportsFailure();
    void streamRoundTrip();
    void streamLayout();
    void refusedBlocks_data();
    void refusedBlocks();
    void streamValuesInRange_data();
    void streamValuesInRange();
    void ratioKeepsTheRingMarks_data();
    void ratioKeepsTheRingMarks();
    void damagedColour();
    void cutAtEveryLength();
    void damagedFontPixels_data();
    void damagedFontPixels();
    void legacyBlock_data();
    void legacyBlock();
    void legacyRefused();
    void legacyCutShort();
    void storedNumbersRead_data();
    void storedNumbersRead();

private:
    QString m_group;
    int m_groups = 0;
};

void TestMvOptions::initTestCase()
{
    // QSettings objects built without arguments pick their store from these names;
    // saveReportsFailure builds its blocking path from the same organisation name and swaps the
    // application name.
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("MvOptionsTest"));
}

void TestMvOptions::init()
{
    // QtTest calls init before every test function and every data row, so each starts on a new,
    // empty group: Group1, Group2, and so on.
    m_group = QStringLiteral("Group%1").arg(++m_groups);
}

void TestMvOptions::newRecord()
{
    // Pins the new record's defaults; many tests compare against MvOptions() and rely on exactly
    // these values.
    const MvOptions o;
    QVERIFY(!o.HideHydrogenBond);
    QCOMPARE(o.StructuralBondLen, 30);
    QCOMPARE(o.NonStructBondLen, 15);
    QCOMPARE(o.BenzeneSize, 50);
    QCOMPARE(o.BenzeneRatio, 0.8);
    QCOMPARE(o.BenzeneBondStyle, 1);
    QVERIFY(o.UseUnbondedPairs && o.ShowUnbondedPairs && o.UsePh && o.AutoRing);
    QCOMPARE(o.ShowChargeOption, 1);
    QCOMPARE(o.CoordintateArrowStyle, 0);
    QCOMPARE(o.Spacing, 5);
    QVERIFY(!o.ShowAllElectrons && !o.ShowNothing && !o.ShowCoordinateBondArrow);
    QVERIFY(o.ShowCoordinateBondCharge);
    QCOMPARE(o.DotSize, 4);
    QCOMPARE(o.LineWidth, 1);
    QCOMPARE(o.TextFrontNum, 2.0);
    QCOMPARE(o.Font.family(), QStringLiteral("Arial"));
    QCOMPARE(o.Font.pointSize(), 14);
    QVERIFY(!o.FontColor.isValid());
    QVERIFY(o.cvOptions == CvOptions());
}

void TestMvOptions::setDefaultsKeepsColourAndChemistry()
{
    // setDefaultOptions resets everything except the font colour and the chemistry options, so the
    // expected record is a new one carrying those two over from the changed record.
    MvOptions o = changedOptions();
    o.setDefaultOptions();
    MvOptions expected;
    expected.FontColor = o.FontColor;
    expected.cvOptions = o.cvOptions;
    QVERIFY(o == expected);
    QCOMPARE(o.FontColor, QColor(10, 20, 30));
}

void TestMvOptions::emptyGroup()
{
    // Loading from an empty group overwrites every changed field; the font, colour and ratio come
    // out as Times New Roman 12, black and 0.6 rather than the new record's Arial 14, invalid
    // colour and 0.8.
    MvOptions o = changedOptions();
    o.loadOptions(m_group);
    QCOMPARE(o.BenzeneRatio, 0.6);
    QCOMPARE(o.Font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(o.Font.pointSize(), 12);
    QCOMPARE(o.FontColor, QColor(Qt::black));
    QCOMPARE(o.TextFrontNum, 2.0);
    QCOMPARE(o.StructuralBondLen, 30);
    QVERIFY(!o.HideHydrogenBond);
    QVERIFY(o.UsePh);
    QCOMPARE(o.cvOptions.TextSub, 0.5);
    QCOMPARE(o.cvOptions.EquilibriumArrow, 1);
}

// Defaults are declared once: a missing key loads the new record's value, except the ratio and
// the font and colour keys shared with the chemistry text options.
void TestMvOptions::emptyGroupGivesANewRecord()
{
    MvOptions o = changedOptions();
    o.loadOptions(m_group);
    MvOptions expected;
    expected.BenzeneRatio = 0.6;
    expected.Font = CvOptions().Font;
    expected.FontColor = CvOptions().FontColor;
    QVERIFY(o == expected);
}

void TestMvOptions::keyOrder()
{
    const QStringList expected = {
        "HideHydrogenBond", "StructuralBondLen", "NonStructBondLen", "BenzeneSize",
        "BenzeneRatio", "BenzeneBondStyle", "UseUnbondedPairs", "ShowUnbondedPairs",
        "ShowChargeOption", "CoordintateArrowStyle", "Spacing", "UsePh", "ShowAllElectrons",
        "ShowNothing", "DotSize", "LineWidth", "TextFrontNum", "AutoRing", "Font", "FontColor",
        "ShowCoordinateBondArrow", "ShowCoordinateBondCharge"};
    // mvOptionsSettingsKeys must list the keys in exactly this order, not just the same set.
    QCOMPARE(mvOptionsSettingsKeys(), expected);

    QVERIFY(MvOptions().saveOptions(m_group));
    QSettings settings;
    settings.beginGroup(m_group);
    const QStringList stored = settings.childKeys();
    for (const QString &key : expected)
        QVERIFY2(stored.contains(key), qPrintable(key));
    // The chemistry keys share the group.
    for (const char *key : {"EquilibriumArrow", "TextSub", "VerticalSpacing", "useStandardFont"})
        QVERIFY2(stored.contains(QLatin1String(key)), key);
    // 22 own keys plus the 16 chemistry keys this count assumes, minus the two, Font and
    // FontColor, that both records write under the same name.
    QCOMPARE(stored.size(), 22 + 16 - 2);
}

void TestMvOptions::sharedFontKeys()
{
    // The two records hold different fonts and colours; since they share the Font and FontColor
    // keys, the chemistry values are the ones stored, and after loading both records carry them.
    MvOptions o;
    o.Font = QFont(QStringLiteral("Arial"), 14);
    o.cvOptions.Font = QFont(QStringLiteral("Times New Roman"), 12);
    o.FontColor = QColor(Qt::red);
    o.cvOptions.FontColor = QColor(Qt::darkGreen);
    QVERIFY(o.saveOptions(m_group));
    {
        QSettings settings;
        settings.beginGroup(m_group);
        QCOMPARE(settings.value(QStringLiteral("Font")).value<QFont>().family(),
                 QStringLiteral("Times New Roman"));
    }
    MvOptions loaded;
    loaded.loadOptions(m_group);
    QCOMPARE(loaded.Font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(loaded.cvOptions.Font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(loaded.FontColor, QColor(Qt::darkGreen));
    QCOMPARE(loaded.cvOptions.FontColor, QColor(Qt::darkGreen));
}

void TestMvOptions::settingsRoundTrip()
{
    MvOptions o = changedOptions();
    // The group holds one font and colour: the chemistry ones.
    o.Font = o.cvOptions.Font;
    o.FontColor = o.cvOptions.FontColor;
    QVERIFY(o.saveOptions(m_group));
    MvOptions loaded;
    loaded.loadOptions(m_group);
    // ArrowTextLayout is not a settings key.
    QCOMPARE(loaded.cvOptions.ArrowTextLayout, 0);
    QVERIFY(loaded == o);
    // 2.5 is off the 2.0 default, so this shows the front factor is really read back and not
    // defaulted.
    QCOMPARE(loaded.TextFrontNum, 2.5);
}

void TestMvOptions::storedValues_data()
{
    // Each row writes one raw value under key and checks field after loading. Numbers outside the
    // range clamp to its nearest end: 2000000000 gives 10000, -99999 spacing gives -10000 and 0.0
    // front factor gives 0.05, while 200 for a bond length stays because only ±10000 is enforced.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("outside the dialog's range stays") << "StructuralBondLen" << QVariant(200)
                                                      << "StructuralBondLen" << QVariant(200);
    QTest::newRow("length too long") << "StructuralBondLen" << QVariant(2000000000)
                                     << "StructuralBondLen" << QVariant(10000);
    QTest::newRow("negative spacing") << "Spacing" << QVariant(-99999) << "Spacing"
                                      << QVariant(-10000);
    QTest::newRow("dot size") << "DotSize" << QVariant(INT_MAX) << "DotSize" << QVariant(10000);
    QTest::newRow("benzene size") << "BenzeneSize" << QVariant(INT_MIN) << "BenzeneSize"
                                  << QVariant(-10000);
    QTest::newRow("line width too wide") << "LineWidth" << QVariant(150) << "LineWidth"
                                         << QVariant(100);
    // Beyond int's range clamps instead of wrapping.
    QTest::newRow("line width 2^31 as text") << "LineWidth" << QVariant("2147483648")
                                             << "LineWidth" << QVariant(100);
    QTest::newRow("bond length 99999999999 as text")
        << "StructuralBondLen" << QVariant("99999999999") << "StructuralBondLen"
        << QVariant(10000);
    QTest::newRow("negative line width") << "LineWidth" << QVariant(-3) << "LineWidth"
                                         << QVariant(0);
    // Unreadable: the key's default.
    QTest::newRow("text for a number") << "NonStructBondLen" << QVariant("long")
                                       << "NonStructBondLen" << QVariant(15);
    QTest::newRow("ratio abc") << "BenzeneRatio" << QVariant("abc") << "BenzeneRatio"
                               << QVariant(0.6);
    QTest::newRow("ratio not a number") << "BenzeneRatio" << QVariant(nan) << "BenzeneRatio"
                                        << QVariant(0.8);
    QTest::newRow("huge ratio clamps") << "BenzeneRatio" << QVariant(1e300) << "BenzeneRatio"
                                       << QVariant(1.0);
    QTest::newRow("front factor not a number") << "TextFrontNum" << QVariant(nan)
                                               << "TextFrontNum" << QVariant(2.0);
    QTest::newRow("front factor huge") << "TextFrontNum" << QVariant(1e300) << "TextFrontNum"
                                       << QVariant(20.0);
    QTest::newRow("front factor zero") << "TextFrontNum" << QVariant(0.0) << "TextFrontNum"
                                       << QVariant(0.05);
    // Style 7 stays as stored: the bond style is not clamped on load.
    QTest::newRow("style kept") << "BenzeneBondStyle" << QVariant(7) << "BenzeneBondStyle"
                                << QVariant(7);
}

void TestMvOptions::storedValues()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    {
        QSettings settings;
        settings.beginGroup(m_group);
        settings.setValue(key, stored);
    }
    MvOptions o;
    o.loadOptions(m_group);
    checkRanges(o);
    // values and names are parallel arrays; only the entry named by field is compared, while every
    // field still has to pass checkRanges.
    const QVariant values[] = {o.StructuralBondLen, o.NonStructBondLen, o.BenzeneSize,
                               o.BenzeneRatio,      o.BenzeneBondStyle, o.Spacing,
                               o.DotSize,           o.LineWidth,        o.TextFrontNum};
    const char *names[] = {"StructuralBondLen", "NonStructBondLen", "BenzeneSize",
                           "BenzeneRatio",      "BenzeneBondStyle", "Spacing",
                           "DotSize",           "LineWidth",        "TextFrontNum"};
    for (int i = 0; i < 9; ++i) {
        if (field == QLatin1String(names[i]))
            QCOMPARE(values[i].toDouble(), expected.toDouble());
    }
}

void TestMvOptions::storedFontAndColour()
{
    // A stored font of 1e9 pt keeps its family but falls back to 14 pt, and the unparseable colour
    // string leaves the new record's invalid colour.
    QFont huge(QStringLiteral("Arial"));
    huge.setPointSizeF(1e9);
    {
        QSettings settings;
        settings.beginGroup(m_group);
        settings.setValue(QStringLiteral("Font"), huge);
        settings.setValue(QStringLiteral("FontColor"), QStringLiteral("#zz"));
    }
    MvOptions o;
    o.loadOptions(m_group);
    QCOMPARE(o.Font.family(), QStringLiteral("Arial"));
    QCOMPARE(o.Font.pointSizeF(), 14.0);
    QVERIFY(!o.FontColor.isValid());
    // The chemistry options read the same key with their own default size.
    QVERIFY(o.cvOptions.Font.pointSizeF() > 0 && o.cvOptions.Font.pointSizeF() <= 1000);
    checkRanges(o);
}

void TestMvOptions::saveReportsFailure()
{
    // A folder where the settings file should be: the store cannot be written.
    const QString file =
        testSettingsFolder() + QStringLiteral("/Tamrin/MvOptionsUnwritable.ini");
    QVERIFY(QDir().mkpath(file));
    QCoreApplication::setApplicationName(QStringLiteral("MvOptionsUnwritable"));
    // Only this save meets the blocked store. The application name is restored and the folder
    // removed before any QVERIFY, because a failing QVERIFY returns at once and would leave both
    // in place for the later tests.
    const bool saved = MvOptions().saveOptions(m_group);
    QCoreApplication::setApplicationName(QStringLiteral("MvOptionsTest"));
    QDir(file).removeRecursively();
    QVERIFY(!saved);
    // With the folder gone, the same group saves again.
    QVERIFY(MvOptions().saveOptions(m_group));
}

void TestMvOptions::streamRoundTrip()
{
    // A full read must consume exactly the block, compare equal, keep ArrowTextLayout 6 and write
    // back byte-identical output.
    const MvOptions o = changedOptions();
    QByteArray bytes = written(o);
    MvOptions read;
    ReadResult r = readBlock(bytes, read);
    QCOMPARE(r.status, QDataStream::Ok);
    QCOMPARE(r.consumed, qint64(bytes.size()));
    QVERIFY(read == o);
    QCOMPARE(read.cvOptions.ArrowTextLayout, 6);
    QCOMPARE(written(read), bytes);

    // The new record's invalid colour survives too.
    bytes = written(MvOptions());
    // Reading into a changed record shows every field is overwritten, the invalid colour included.
    MvOptions fresh = changedOptions();
    r = readBlock(bytes, fresh);
    QCOMPARE(r.status, QDataStream::Ok);
    QVERIFY(fresh == MvOptions());
    QVERIFY(!fresh.FontColor.isValid());
}

void TestMvOptions::streamLayout()
{
    const MvOptions o = changedOptions();
    // Spells out the block byte for byte: the tag string, version byte 2, the own fields in order,
    // the font and colour, the nested chemistry block from writeCvOptions, then the closing tag
    // "/MvOptions/".
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        documentStream(out);
        out << QStringLiteral("MvOptions") << quint8(2) << true << qint32(41) << qint32(22)
            << qint32(77) << 0.65 << qint32(0) << false << false << qint32(2) << qint32(3)
            << qint32(9) << false << true << true << qint32(5) << qint32(3) << 2.5 << false
            << o.Font << o.FontColor << true << false;
        writeCvOptions(out, o.cvOptions);
        out << QStringLiteral("/MvOptions/");
    }
    QCOMPARE(written(o), expected);
}

void TestMvOptions::refusedBlocks_data()
{
    // consumed is how far the reader gets before refusing. A QString in the stream is a 4-byte
    // length plus 2 bytes per UTF-16 character, so 4 + 2 * 9 covers a 9-character tag such as
    // "MvOptions", and the extra 1 is the version byte.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("consumed");
    const auto block = [](const QString &tag, quint8 version) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        documentStream(out);
        out << tag << version;
        // Drops the tag and version from a written new record and keeps the remaining fields, so
        // only the replaced tag or version differs from a good block.
        bytes += written(MvOptions()).mid(4 + 2 * 9 + 1);
        return bytes;
    };
    QByteArray chemistry;
    {
        QDataStream out(&chemistry, QIODevice::WriteOnly);
        documentStream(out);
        writeCvOptions(out, CvOptions());
    }
    // The chemistry block is refused once its leading string, 22 bytes here, has been read.
    QTest::newRow("chemistry block") << chemistry << qint64(4 + 2 * 9);
    // "MvOption" has 8 characters, so 4 + 16 = 20 bytes are read before refusal; versions 1 and 0
    // are refused just after the version byte.
    QTest::newRow("wrong tag") << block(QStringLiteral("MvOption"), 2) << qint64(4 + 2 * 8);
    QTest::newRow("version 1") << block(QStringLiteral("MvOptions"), 1) << qint64(4 + 2 * 9 + 1);
    QTest::newRow("version 0") << block(QStringLiteral("MvOptions"), 0) << qint64(4 + 2 * 9 + 1);
}

void TestMvOptions::refusedBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, consumed);
    MvOptions o = changedOptions();
    const ReadResult r = readBlock(bytes, o);
    // A refused block reports ReadCorruptData and leaves the changed record untouched.
    QCOMPARE(r.status, QDataStream::ReadCorruptData);
    QCOMPARE(r.consumed, consumed);
    QVERIFY(o == changedOptions());
}

void TestMvOptions::streamValuesInRange_data()
{
    // field picks which member is set before writing: 0 ratio, 1 front factor, 2 line width, 3
    // structural bond length, 4 font point size. The writer stores the value as given and the
    // reader brings it into range: NaN and -inf give defaults, the rest clamp, e.g. INT_MAX line
    // width becomes 100 and a 1e9 pt font becomes 14 pt.
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("ratio NaN") << 0 << nan << 0.8;
    QTest::newRow("ratio -inf") << 0 << -inf << 0.8;
    QTest::newRow("ratio 1e300 clamps") << 0 << 1e300 << 1.0;
    QTest::newRow("front factor NaN") << 1 << nan << 2.0;
    QTest::newRow("front factor 1e300") << 1 << 1e300 << 20.0;
    QTest::newRow("front factor negative") << 1 << -4.0 << 0.05;
    QTest::newRow("line width INT_MAX") << 2 << double(INT_MAX) << 100.0;
    QTest::newRow("line width INT_MIN") << 2 << double(INT_MIN) << 0.0;
    QTest::newRow("bond length 200 stays") << 3 << 200.0 << 200.0;
    QTest::newRow("bond length huge") << 3 << double(INT_MAX) << 10000.0;
    QTest::newRow("font of 1e9 pt") << 4 << 1e9 << 14.0;
    QTest::newRow("font of 17 pt") << 4 << 17.0 << 17.0;
}

void TestMvOptions::streamValuesInRange()
{
    QFETCH(int, field);
    QFETCH(double, value);
    QFETCH(double, expected);
    MvOptions o;
    switch (field) {
    case 0:
        o.BenzeneRatio = value;
        break;
    case 1:
        o.TextFrontNum = value;
        break;
    case 2:
        o.LineWidth = int(value);
        break;
    case 3:
        o.StructuralBondLen = int(value);
        break;
    default:
        o.Font.setPointSizeF(value);
        break;
    }
    MvOptions read;
    const ReadResult r = readBlock(written(o), read);
    QCOMPARE(r.status, QDataStream::Ok);
    checkRanges(read);
    const double got[] = {read.BenzeneRatio, read.TextFrontNum, double(read.LineWidth),
                          double(read.StructuralBondLen), read.Font.pointSizeF()};
    QCOMPARE(got[field], expected);
}

void TestMvOptions::ratioKeepsTheRingMarks_data()
{
    // One clamp to 0.1..1 holds for all three sources: 1.5 and 1e300 give 1.0, while negative or
    // tiny ratios give 0.1.
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("expected");
    QTest::newRow("default") << 0.8 << 0.8;
    QTest::newRow("smallest kept") << 0.1 << 0.1;
    QTest::newRow("largest kept") << 1.0 << 1.0;
    QTest::newRow("1.5: round the ring, across its bonds") << 1.5 << 1.0;
    QTest::newRow("1e300: off the drawing") << 1e300 << 1.0;
    QTest::newRow("1e-300: a dot") << 1e-300 << 0.1;
    QTest::newRow("-0.8: the wrong edges") << -0.8 << 0.1;
    QTest::newRow("-1e300: off the drawing") << -1e300 << 0.1;
}

// Settings, a document block and an old document give a ratio whose circle or double bonds are
// drawn within the ring, not shrunk to a dot.
void TestMvOptions::ratioKeepsTheRingMarks()
{
    QFETCH(double, stored);
    QFETCH(double, expected);
    {
        QSettings settings;
        settings.beginGroup(m_group);
        settings.setValue(QStringLiteral("BenzeneRatio"), stored);
    }
    MvOptions fromSettings;
    fromSettings.loadOptions(m_group);
    QCOMPARE(fromSettings.BenzeneRatio, expected);

    MvOptions source;
    source.BenzeneRatio = stored;
    MvOptions fromBlock;
    QCOMPARE(readBlock(written(source), fromBlock).status, QDataStream::Ok);
    QCOMPARE(fromBlock.BenzeneRatio, expected);

    LegacyValues v;
    v.ratio = stored;
    const QByteArray bytes = legacyBytes(v);
    QDataStream in(bytes);
    MvOptions fromOld;
    {
        // The old format is read only under document mode (1, false); under (2, true)
        // readLegacyMvOptions refuses, as legacyRefused shows.
        const MvDocumentModeScope mode(1, false);
        QVERIFY(fromOld.readLegacyMvOptions(in));
    }
    QCOMPARE(fromOld.BenzeneRatio, expected);

    // Draws a ring label with the read ratio. Style 0 must paint one circle at least 10 wide, and
    // style 1 three lines each at least 4 long, all inside the label rectangle widened by 1 on
    // each side.
    for (int style : {0, 1}) {
        MvOptions drawn = fromBlock;
        drawn.BenzeneSize = 50;
        drawn.BenzeneBondStyle = style;
        RyChemicalAtom ring(QStringLiteral("Bz"), 0);
        PaintRecorder device;
        QPainter painter(&device);
        drawAtomLabel(&ring, &painter, 200, 200, nullptr, -1, nullptr, &drawn);
        painter.end();
        const QRectF inside = QRectF(ring.labelRect).adjusted(-1, -1, 1, 1);
        if (style == 0) {
            QCOMPARE(device.ellipses().size(), 1);
            const QRectF circle = device.ellipses().first().rect;
            QVERIFY2(inside.contains(circle), qPrintable(QString::number(circle.width())));
            QVERIFY(circle.width() >= 10);
        } else {
            QCOMPARE(device.lines().size(), 3);
            for (const QLineF &line : device.lines()) {
                QVERIFY(inside.contains(line.p1()) && inside.contains(line.p2()));
                QVERIFY(line.length() >= 4);
            }
        }
    }
}

void TestMvOptions::damagedColour()
{
    MvOptions o = changedOptions();
    QByteArray bytes = written(o);
    // The colour follows the font; find its spec byte after the font's bytes.
    QByteArray head;
    {
        QDataStream out(&head, QIODevice::WriteOnly);
        documentStream(out);
        out << QStringLiteral("MvOptions") << quint8(2) << true << qint32(0) << qint32(0)
            << qint32(0) << 0.0 << qint32(0) << false << false << qint32(0) << qint32(0)
            << qint32(0) << false << false << false << qint32(0) << qint32(0) << 0.0 << false
            << o.Font;
    }
    QCOMPARE(bytes.at(head.size()), char(QColor::Rgb));
    // Replaces the spec with 9, outside QColor's spec values, so the colour cannot be read.
    bytes[head.size()] = char(9);
    MvOptions read = changedOptions();
    // 77 differs from the block's line width of 3, so its staying at 77 shows that a failed read
    // assigns no field at all.
    read.LineWidth = 77;
    const ReadResult r = readBlock(bytes, read);
    QVERIFY(r.status != QDataStream::Ok);
    QCOMPARE(read.LineWidth, 77);
}

void TestMvOptions::damagedFontPixels_data()
{
    // From settings, one Font key feeds both fonts, so both return at 20 pt. In a document block
    // each font is damaged separately, found by its family, and each keeps its own point size:
    // Courier New 17, Arial 20.
    QTest::addColumn<bool>("fromSettings");
    QTest::addColumn<int>("pixels");
    QTest::newRow("settings, -1728053249") << true << damagedfonts::flippedPixelSize;
    QTest::newRow("settings, -2") << true << -2;
    QTest::newRow("document, -1728053249") << false << damagedfonts::flippedPixelSize;
    QTest::newRow("document, 0") << false << 0;
}

// One flipped byte of a stored pixel size used to crash the next paint; the fonts come back at
// their point sizes.
void TestMvOptions::damagedFontPixels()
{
    QFETCH(bool, fromSettings);
    QFETCH(int, pixels);
    MvOptions o;
    if (fromSettings) {
        {
            QSettings settings;
            settings.beginGroup(m_group);
            settings.setValue(QStringLiteral("Font"), damagedfonts::fontWithPixelSize(
                                                          QFont(QStringLiteral("Arial"), 20), pixels));
        }
        o.loadOptions(m_group);
        QCOMPARE(o.cvOptions.Font.pointSizeF(), 20.0);
        QCOMPARE(o.Font.pointSizeF(), 20.0);
    } else {
        using damagedfonts::withFontPixelSize;
        const QByteArray bytes = withFontPixelSize(
            withFontPixelSize(written(changedOptions()), QStringLiteral("Courier New"), pixels),
            QStringLiteral("Arial"), pixels);
        const ReadResult r = readBlock(bytes, o);
        QCOMPARE(r.status, QDataStream::Ok);
        QCOMPARE(o.Font.pointSizeF(), 17.0);
        QCOMPARE(o.cvOptions.Font.pointSizeF(), 20.0);
    }
    checkRanges(o);
}

void TestMvOptions::cutAtEveryLength()
{
    const QByteArray bytes = written(changedOptions());
    // Every proper prefix, from empty to one byte short, must fail and leave a new record, so
    // nothing is assigned from a partial block.
    for (int cut = 0; cut < bytes.size(); ++cut) {
        MvOptions read;
        const ReadResult r = readBlock(bytes.left(cut), read);
        QVERIFY2(r.status != QDataStream::Ok, qPrintable(QString::number(cut)));
        QVERIFY(read == MvOptions());
    }
}

void TestMvOptions::legacyBlock_data()
{
    // Divisions truncate toward zero: 599 / 30 = 19, 499 / 100 = 4, 29 / 15 = 1, -61 / 30 = -2,
    // -150 / 100 = -1. Huge values clamp after dividing, e.g. INT_MAX / 30 exceeds 10000 and gives
    // 10000, and -150 / 15 = -10 width clamps to 0.
    QTest::addColumn<qint32>("structural");
    QTest::addColumn<qint32>("spacing");
    QTest::addColumn<qint32>("lineWidth");
    QTest::addColumn<int>("structuralRead");
    QTest::addColumn<int>("spacingRead");
    QTest::addColumn<int>("lineWidthRead");
    QTest::newRow("600") << 600 << 500 << 15 << 20 << 5 << 1;
    QTest::newRow("599") << 599 << 499 << 29 << 19 << 4 << 1;
    QTest::newRow("-61 truncates toward zero") << -61 << -150 << 0 << -2 << -1 << 0;
    QTest::newRow("huge values come into range") << INT_MAX << INT_MIN << INT_MAX << 10000
                                                 << -10000 << 100;
    QTest::newRow("negative width") << 30 << 0 << -150 << 1 << 0 << 0;
}

void TestMvOptions::legacyBlock()
{
    QFETCH(qint32, structural);
    QFETCH(qint32, spacing);
    QFETCH(qint32, lineWidth);
    LegacyValues v;
    v.structural = structural;
    v.spacing = spacing;
    v.lineWidth = lineWidth;
    // "tail" follows the block; the stream must stop 4 bytes before the end, showing the reader
    // takes exactly the block and no more.
    const QByteArray bytes = legacyBytes(v) + "tail";
    const MvDocumentModeScope mode(1, false);
    QDataStream in(bytes);
    MvOptions o;
    // The font and VerticalSpacing are set away from their defaults to show that the old block
    // leaves them alone.
    o.Font = QFont(QStringLiteral("Courier New"), 11);
    o.cvOptions.VerticalSpacing = 33;
    QVERIFY(o.readLegacyMvOptions(in));
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(in.device()->pos(), qint64(bytes.size() - 4));
    QTEST(o.StructuralBondLen, "structuralRead");
    QTEST(o.Spacing, "spacingRead");
    QTEST(o.LineWidth, "lineWidthRead");
    QCOMPARE(o.NonStructBondLen, 15);
    QCOMPARE(o.BenzeneSize, 50);
    QCOMPARE(o.DotSize, 3);
    QCOMPARE(o.BenzeneRatio, 0.7);
    QCOMPARE(o.TextFrontNum, 1.5);
    QCOMPARE(o.ShowChargeOption, 2);
    QCOMPARE(o.CoordintateArrowStyle, 1);
    QVERIFY(o.HideHydrogenBond && !o.UseUnbondedPairs && o.ShowUnbondedPairs);
    QVERIFY(!o.UsePh && o.ShowAllElectrons && !o.ShowNothing && !o.AutoRing);
    QVERIFY(o.ShowCoordinateBondArrow && !o.ShowCoordinateBondCharge);
    QCOMPARE(o.cvOptions.EquilibriumArrow, 3);
    QCOMPARE(o.cvOptions.ArrowWidth, 0.25);
    QCOMPARE(o.cvOptions.TextSub, 0.4);
    // Beyond the range that still draws: held at its end.
    QCOMPARE(o.cvOptions.TextPhase, 5.0);
    QVERIFY(!o.cvOptions.ItalicPhase);
    // What the block does not carry stays.
    QCOMPARE(o.Font.family(), QStringLiteral("Courier New"));
    QCOMPARE(o.cvOptions.VerticalSpacing, 33);
}

void TestMvOptions::legacyRefused()
{
    const QByteArray good = legacyBytes(LegacyValues());
    {
        const MvDocumentModeScope mode(2, true);
        QDataStream in(good);
        MvOptions o;
        // Under (2, true) the reader refuses before consuming anything, so the stream position
        // stays at 0.
        QVERIFY(!o.readLegacyMvOptions(in));
        QCOMPARE(in.device()->pos(), qint64(0));
    }
    const MvDocumentModeScope mode(1, false);
    // A wrong tag and versions 0 and 0xFFFF are refused, and the record stays a new one.
    for (const QByteArray &bytes :
         {legacyBytes(LegacyValues(), "MOLVOption"), legacyBytes(LegacyValues(), "MOLVOptions", 0),
          legacyBytes(LegacyValues(), "MOLVOptions", 0xFFFF)}) {
        QDataStream in(bytes);
        MvOptions o;
        QVERIFY(!o.readLegacyMvOptions(in));
        QVERIFY(o == MvOptions());
    }

    // Doubles that are not numbers take defaults.
    LegacyValues v;
    // This read still runs under the (1, false) mode held from above; NaN and infinity become 0.8,
    // 2.0 and 0.5.
    v.ratio = std::numeric_limits<double>::quiet_NaN();
    v.textFrontNum = std::numeric_limits<double>::infinity();
    v.textSub = std::numeric_limits<double>::quiet_NaN();
    const QByteArray bytes = legacyBytes(v);
    QDataStream in(bytes);
    MvOptions o;
    QVERIFY(o.readLegacyMvOptions(in));
    QCOMPARE(o.BenzeneRatio, 0.8);
    QCOMPARE(o.TextFrontNum, 2.0);
    QCOMPARE(o.cvOptions.TextSub, 0.5);
}

void TestMvOptions::legacyCutShort()
{
    const QByteArray bytes = legacyBytes(LegacyValues());
    const MvDocumentModeScope mode(1, false);
    // Cuts start after the 14-byte header, so the tag and version are accepted; the reader then
    // returns true while the stream status shows the short read, and whatever fields were read
    // must still be in range.
    for (int cut = 14; cut < bytes.size(); ++cut) {
        QDataStream in(bytes.left(cut));
        MvOptions o;
        QVERIFY(o.readLegacyMvOptions(in));
        QVERIFY(in.status() != QDataStream::Ok);
        checkRanges(o);
    }
}

// Any int may stand in a file or the settings; what the drawing makes of it, and the element
// list its text is read with.
void TestMvOptions::storedNumbersRead_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<MvChargeDisplay>("display");
    // Only 0, 1 and 2 map to a charge display; any other int, negative or INT_MAX included, reads
    // as None.
    QTest::newRow("0") << 0 << MvChargeDisplay::None;
    QTest::newRow("1") << 1 << MvChargeDisplay::OnAtoms;
    QTest::newRow("2") << 2 << MvChargeDisplay::Overall;
    QTest::newRow("3") << 3 << MvChargeDisplay::None;
    QTest::newRow("negative") << -1 << MvChargeDisplay::None;
    QTest::newRow("largest") << INT_MAX << MvChargeDisplay::None;
}

void TestMvOptions::storedNumbersRead()
{
    QFETCH(int, stored);
    QFETCH(MvChargeDisplay, display);
    MvOptions o;
    o.ShowChargeOption = stored;
    QCOMPARE(o.chargeDisplay(), display);
    MvOptions set;
    // setChargeDisplay must store a value that chargeDisplay maps back to the same display.
    set.setChargeDisplay(display);
    QCOMPARE(set.chargeDisplay(), display);

    // elementMode follows UsePh alone: true gives StructureWithPh, false gives Structure.
    o.UsePh = true;
    QCOMPARE(o.elementMode(), CvElementMode::StructureWithPh);
    o.UsePh = false;
    QCOMPARE(o.elementMode(), CvElementMode::Structure);
}

PM_TEST_MAIN(TestMvOptions)
#include "tst_mvoptions.moc"
