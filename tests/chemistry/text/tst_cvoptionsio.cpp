/*
 * Tests moving CvOptions through QSettings with loadOptions and saveOptions by group, and through
 * a QDataStream block with writeCvOptions and readCvOptions: round trips, the exact keys and byte
 * layout, refusal of a wrong tag or version, and damaged or out-of-range values that are replaced
 * or clamped so the record still typesets and draws. Helpers build blocks field by field and write
 * hand-made settings files under fresh application names; a test that switches the name sets it
 * back to "Molvane 2" after loading. The names set in initTestCase choose the store every save and
 * load shares.
 */
#include "cvoptions.h"
#include "damagedfonts.h"
#include "rychemtext.h"
#include "streambytes.h"
#include "testmain.h"

#include "testsupport.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QtTest>

#include <cmath>
#include <functional>

// The settings form and the stream block of the chemistry options.
class TestCvOptionsIo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void emptyGroupLoadsDefaults();
    void settingsRoundTrip();
    void settingsKeys();
    void damagedSettings_data();
    void damagedSettings();
    void saveReportsTheStore_data();
    void saveReportsTheStore();
    void streamRoundTrip();
    void streamLayout();
    void refusedBlocks_data();
    void refusedBlocks();
    void damagedBlockValues_data();
    void damagedBlockValues();
    void numberRanges_data();
    void numberRanges();
};

namespace {

constexpr int streamVersion = 12; // the data stream version of documents

// Every stored field differs from its default here, as does ArrowTextLayout, so a load or read
// that skips or resets a field shows in the comparisons; emptyGroupLoadsDefaults sees each one
// return to its default.
CvOptions changed()
{
    CvOptions o;
    o.EquilibriumArrow = 3;
    o.ArrowWidth = 4.25;
    o.LevelArrow = 0.1;
    o.LevelSuper = 0.2;
    o.LevelSub = 0.3;
    o.LevelPhase = 0.4;
    o.TextArrow = 0.6;
    o.TextSuper = 0.7;
    o.TextSub = 0.8;
    o.TextPhase = 0.9;
    o.ItalicPhase = false;
    o.VerticalSpacing = 22;
    o.useStandardFont = true;
    o.useStandardFontSize = true;
    o.ArrowTextLayout = 2;
    o.Font = QFont(QStringLiteral("Arial"), 17);
    o.FontColor = QColor(Qt::darkBlue);
    return o;
}

QByteArray written(const CvOptions &o)
{
    // These are the bytes that streamLayout expects to match block() exactly.
    return streambytes::writtenBytes([&](QDataStream &out) { writeCvOptions(out, o); });
}

// A block written field by field: tag, version, the fields (fill), end tag.
QByteArray block(const QString &tag, quint8 version, const std::function<void(QDataStream &)> &fill)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The version fixes how the QString tag and the doubles are encoded, so these bytes can be
    // compared with what the reader and writer use.
    out.setVersion(streamVersion);
    out << tag << version;
    fill(out);
    // The end tag belongs to the block; the atEnd check in streamRoundTrip shows the reader
    // consumes it too.
    out << QStringLiteral("/CvOptions/");
    return bytes;
}

void writeFields(QDataStream &s, const CvOptions &o)
{
    // This is the field order of a version-3 block; the ints go out as qint32 so their size is
    // fixed, and ArrowTextLayout is stored here although the settings leave it out.
    s << qint32(o.EquilibriumArrow) << o.ArrowWidth << o.LevelArrow << o.LevelSuper << o.LevelSub
      << o.LevelPhase << o.TextArrow << o.TextSuper << o.TextSub << o.TextPhase << o.ItalicPhase
      << qint32(o.VerticalSpacing) << qint32(o.ArrowTextLayout) << o.Font << o.FontColor
      << o.useStandardFont << o.useStandardFontSize;
}

// The settings file of a fresh application name, holding the given lines in group "Damaged".
void writeSettingsFile(const QByteArray &lines)
{
    // A counter gives every call a new application name and so a new file, so no row reads lines
    // an earlier row left behind; the caller must set the name back afterwards.
    static int files = 0;
    const QString application = QStringLiteral("Chemistry %1").arg(++files);
    QCoreApplication::setApplicationName(application);
    // The file goes in the organisation folder Tamrin inside the test settings folder, where
    // QSettings looks for this application's ini file.
    const QString folder = testSettingsFolder() + QStringLiteral("/Tamrin");
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QLatin1Char('/') + application + QStringLiteral(".ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Everything goes into group "Damaged", which the tests then load.
    file.write("[Damaged]\n" + lines + '\n');
}

QByteArray variantLine(const QByteArray &variantBytes)
{
    QByteArray line("@Variant(");
    for (char c : variantBytes)
        line += "\\x" + QByteArray::number(uchar(c), 16);
    return line + ')';
}

// A stored colour whose spec byte no colour has (settings files use stream version Qt 4.0).
QByteArray damagedColourLine()
{
    QByteArray header;
    QDataStream typeOut(&header, QIODevice::WriteOnly);
    typeOut.setVersion(QDataStream::Qt_4_0);
    // Streaming a real colour variant only supplies the type header; its first four bytes are
    // kept, and the colour data after them is replaced.
    typeOut << QVariant(QColor(Qt::red));
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    // Five 16-bit values follow the spec byte, the shape of a streamed QColor, so only the spec is
    // out of place.
    out << qint8(100) << quint16(0xFFFF) << quint16(0) << quint16(0) << quint16(0) << quint16(0);
    return variantLine(header.left(4) + payload);
}

// The numeric fields by key; an int field reads and writes through a double.
double numberField(const CvOptions &o, const QString &name)
{
    // VerticalSpacing and EquilibriumArrow are ints returned as doubles, which is why their
    // expected values in the rows are written as 1000.0, 15.0 and 1.0.
    if (name == QLatin1String("VerticalSpacing"))
        return o.VerticalSpacing;
    if (name == QLatin1String("EquilibriumArrow"))
        return o.EquilibriumArrow;
    const QHash<QString, double> factors = {
        {"ArrowWidth", o.ArrowWidth}, {"LevelArrow", o.LevelArrow}, {"LevelSuper", o.LevelSuper},
        {"LevelSub", o.LevelSub},     {"LevelPhase", o.LevelPhase}, {"TextArrow", o.TextArrow},
        {"TextSuper", o.TextSuper},   {"TextSub", o.TextSub},       {"TextPhase", o.TextPhase}};
    // An unlisted name gives NaN, which matches none of the expected numbers in the rows.
    return factors.value(name, std::nan(""));
}

void setNumberField(CvOptions &o, const QString &name, double value)
{
    // The two lists run in the same order, and the index of the name in names picks the pointer in
    // factors. EquilibriumArrow is not handled here, and no numberRanges row uses it.
    double *const factors[] = {&o.ArrowWidth, &o.LevelArrow, &o.LevelSuper, &o.LevelSub,
                               &o.LevelPhase, &o.TextArrow,  &o.TextSuper,  &o.TextSub,
                               &o.TextPhase};
    const QStringList names = {"ArrowWidth", "LevelArrow", "LevelSuper", "LevelSub", "LevelPhase",
                               "TextArrow",  "TextSuper",  "TextSub",    "TextPhase"};
    if (name == QLatin1String("VerticalSpacing"))
        o.VerticalSpacing = int(value);
    else
        *factors[names.indexOf(name)] = value;
}

QByteArray fontLine(const QFont &font)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fonts in settings are streamed in the same Qt 4.0 form as the colour above.
    out.setVersion(QDataStream::Qt_4_0);
    out << QVariant(font);
    return variantLine(bytes);
}

} // namespace

void TestCvOptionsIo::initTestCase()
{
    // These names choose the settings store that every save and load here uses.
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Molvane 2"));
}

void TestCvOptionsIo::emptyGroupLoadsDefaults()
{
    CvOptions o = changed();
    // A group without keys gives every stored field its default, even though changed() had set
    // each one, instead of keeping what the record held.
    o.loadOptions(QStringLiteral("Nothing Here"));
    QCOMPARE(o.EquilibriumArrow, 1);
    QCOMPARE(o.ArrowWidth, 3.0);
    for (double factor : {o.LevelArrow, o.LevelSuper, o.LevelSub, o.LevelPhase, o.TextArrow,
                          o.TextSuper, o.TextSub, o.TextPhase})
        QCOMPARE(factor, 0.5);
    QVERIFY(o.ItalicPhase);
    QCOMPARE(o.VerticalSpacing, 15);
    QCOMPARE(o.Font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(o.Font.pointSizeF(), 12.0);
    QCOMPARE(o.FontColor, QColor(QStringLiteral("black")));
    QVERIFY(!o.useStandardFont);
    QVERIFY(!o.useStandardFontSize);
    // Not a settings key: a load leaves it.
    QCOMPARE(o.ArrowTextLayout, 2);
}

void TestCvOptionsIo::settingsRoundTrip()
{
    const CvOptions saved = changed();
    // saveOptions reports whether the store took the values.
    QVERIFY(saved.saveOptions(QStringLiteral("Round Trip")));
    CvOptions loaded;
    loaded.ArrowTextLayout = 5;
    loaded.loadOptions(QStringLiteral("Round Trip"));
    // == skips ArrowTextLayout, so the 5 set before loading is checked separately and shows the
    // load never touches it.
    QVERIFY(loaded == saved);
    QCOMPARE(loaded.ArrowTextLayout, 5);
    QCOMPARE(loaded.ArrowWidth, 4.25);
    QCOMPARE(loaded.FontColor, QColor(Qt::darkBlue));
}

void TestCvOptionsIo::settingsKeys()
{
    QVERIFY(CvOptions().saveOptions(QStringLiteral("Keys")));
    QSettings settings;
    settings.beginGroup(QStringLiteral("Keys"));
    QStringList keys = settings.childKeys();
    // Both lists are sorted so only the set of keys counts, not the order they were written;
    // ArrowTextLayout is not among the 16.
    keys.sort();
    QStringList expected = {"EquilibriumArrow", "ArrowWidth", "LevelArrow", "LevelSuper",
                            "LevelSub", "LevelPhase", "TextArrow", "TextSuper", "TextSub",
                            "TextPhase", "ItalicPhase", "VerticalSpacing", "Font", "FontColor",
                            "useStandardFont", "useStandardFontSize"};
    expected.sort();
    QCOMPARE(keys, expected);
}

void TestCvOptionsIo::damagedSettings_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");
    // Each row starts from changed(), so a fallback shows as the field's default, not as the value
    // the record held: TextSuper goes from 0.7 to 0.5. Unreadable or non-finite values fall back,
    // a spacing beyond range is capped at 1000, and a large finite factor such as 4.5 is kept.
    QTest::newRow("colour of unknown spec") << "FontColor=" + damagedColourLine() << "FontColor"
                                            << QVariant(QColor(Qt::black));
    QTest::newRow("colour text") << QByteArray("FontColor=nonsense") << "FontColor"
                                 << QVariant(QColor(Qt::black));
    QTest::newRow("nan factor") << QByteArray("TextSuper=nan") << "TextSuper" << QVariant(0.5);
    QTest::newRow("inf width") << QByteArray("ArrowWidth=inf") << "ArrowWidth" << QVariant(3.0);
    QTest::newRow("large factor kept") << QByteArray("LevelSub=4.5") << "LevelSub"
                                       << QVariant(4.5);
    QTest::newRow("factor abc") << QByteArray("TextSub=abc") << "TextSub" << QVariant(0.5);
    QTest::newRow("arrow style abc") << QByteArray("EquilibriumArrow=abc") << "EquilibriumArrow"
                                     << QVariant(1.0);
    QTest::newRow("spacing 99999999999") << QByteArray("VerticalSpacing=99999999999")
                                         << "VerticalSpacing" << QVariant(1000.0);
    QTest::newRow("spacing abc") << QByteArray("VerticalSpacing=abc") << "VerticalSpacing"
                                 << QVariant(15.0);
    // A font with a damaged pixel size keeps its 30 points; fonts of 5000 points or half a point
    // are replaced by the 12-point default.
    QTest::newRow("font of pixel size -1728053249")
        << "Font="
               + fontLine(damagedfonts::fontWithPixelSize(QFont(QStringLiteral("Arial"), 30),
                                                          damagedfonts::flippedPixelSize))
        << "Font" << QVariant(30.0);
    QTest::newRow("font of 5000 pt")
        << "Font=" + fontLine(QFont(QStringLiteral("Arial"), 5000)) << "Font" << QVariant(12.0);
    QFont half(QStringLiteral("Arial"));
    half.setPointSizeF(0.5);
    QTest::newRow("font of half a point") << "Font=" + fontLine(half) << "Font" << QVariant(12.0);
    QTest::newRow("font of 30 pt")
        << "Font=" + fontLine(QFont(QStringLiteral("Arial"), 30)) << "Font" << QVariant(30.0);
}

void TestCvOptionsIo::damagedSettings()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    writeSettingsFile(lines);
    CvOptions o = changed();
    o.loadOptions(QStringLiteral("Damaged"));
    // The name goes back before any check, because a failing comparison returns at once and would
    // leave later tests reading this row's file.
    QCoreApplication::setApplicationName(QStringLiteral("Molvane 2"));
    if (field == QLatin1String("FontColor"))
        QCOMPARE(QVariant(o.FontColor), expected);
    else if (field == QLatin1String("Font"))
        QCOMPARE(o.Font.pointSizeF(), expected.toDouble());
    else
        QCOMPARE(numberField(o, field), expected.toDouble());
    // Whatever the row, the loaded font is sized in points, never in pixels.
    QCOMPARE(o.Font.pixelSize(), -1);
}

void TestCvOptionsIo::saveReportsTheStore_data()
{
    QTest::addColumn<bool>("folderIsFile");
    QTest::addColumn<bool>("saved");
    QTest::newRow("writable") << false << true;
    // Fails even for root: no folder can be made below a plain file.
    QTest::newRow("folder path is a plain file") << true << false;
}

void TestCvOptionsIo::saveReportsTheStore()
{
    QFETCH(bool, folderIsFile);
    QFETCH(bool, saved);
    const QString plainFile = testSettingsFolder() + QStringLiteral("/not-a-folder");
    if (folderIsFile) {
        QFile file(plainFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An ini path that is a plain file leaves no folder for the settings file, so saveOptions
        // has to report the failure.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, plainFile);
    }
    const bool result = CvOptions().saveOptions(QStringLiteral("Saved"));
    // The path is restored before the comparison, since a failing QCOMPARE returns at once and
    // would leave it pointing at the file.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, testSettingsFolder());
    QCOMPARE(result, saved);
}

void TestCvOptionsIo::streamRoundTrip()
{
    const CvOptions o = changed();
    const QByteArray bytes = written(o);
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    CvOptions read;
    readCvOptions(in, read);
    QCOMPARE(in.status(), QDataStream::Ok);
    // The reader takes the whole block, end tag included, and nothing beyond it.
    QVERIFY(in.atEnd());
    QVERIFY(read == o);
    // Unlike the settings, the stream holds ArrowTextLayout, so it comes back as 2.
    QCOMPARE(read.ArrowTextLayout, 2);
    // Writing what was read must reproduce the same bytes.
    QCOMPARE(written(read), bytes);
}

void TestCvOptionsIo::streamLayout()
{
    const CvOptions o = changed();
    const QByteArray expected =
        block(QStringLiteral("CvOptions"), 3, [&](QDataStream &s) { writeFields(s, o); });
    QCOMPARE(written(o), expected);
}

void TestCvOptionsIo::refusedBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("consumed");
    const CvOptions o = changed();
    const auto tagBytes = [](const QString &tag) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(streamVersion);
        out << tag;
        // A streamed QString takes four length bytes and two bytes per UTF-16 unit, so "CvOptions"
        // comes to 4 + 18 = 22.
        return bytes.size();
    };
    const QString other = QStringLiteral("MvOptions");
    // A wrong tag stops the reader right after the tag; version 2 stops it after the tag and the
    // single version byte.
    QTest::newRow("other tag") << block(other, 3, [&](QDataStream &s) { writeFields(s, o); })
                               << tagBytes(other);
    QTest::newRow("version 2")
        << block(QStringLiteral("CvOptions"), 2, [&](QDataStream &s) { writeFields(s, o); })
        << tagBytes(QStringLiteral("CvOptions")) + 1;
}

void TestCvOptionsIo::refusedBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, consumed);
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    CvOptions read;
    read.ArrowTextLayout = 4;
    readCvOptions(in, read);
    // A refused block marks the stream corrupt, leaves it where the refusal happened and changes
    // nothing in the record, ArrowTextLayout included.
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QCOMPARE(int(in.device()->pos()), consumed);
    QVERIFY(read == CvOptions());
    QCOMPARE(read.ArrowTextLayout, 4);
}

void TestCvOptionsIo::damagedBlockValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("kept");      // the record stays as it was
    QTest::addColumn<double>("width");   // else its ArrowWidth
    QTest::addColumn<double>("points");  // and its font size
    CvOptions o = changed();
    // The fields go out in the same order as in writeFields, but the row writes the colour, so an
    // unreadable colour can be put in its place.
    const auto fields = [](CvOptions opts, const std::function<void(QDataStream &)> &colour) {
        return block(QStringLiteral("CvOptions"), 3, [=](QDataStream &s) {
            s << qint32(opts.EquilibriumArrow) << opts.ArrowWidth << opts.LevelArrow
              << opts.LevelSuper << opts.LevelSub << opts.LevelPhase << opts.TextArrow
              << opts.TextSuper << opts.TextSub << opts.TextPhase << opts.ItalicPhase
              << qint32(opts.VerticalSpacing) << qint32(opts.ArrowTextLayout) << opts.Font;
            colour(s);
            s << opts.useStandardFont << opts.useStandardFontSize;
        });
    };
    const auto goodColour = [](QDataStream &s) { s << QColor(Qt::darkBlue); };
    // An unreadable colour refuses the whole block: the record keeps its fresh values, and the
    // width and points columns go unused.
    QTest::newRow("colour of unknown spec")
        << fields(o, [](QDataStream &s) {
               s << qint8(100) << quint16(0xFFFF) << quint16(0) << quint16(0) << quint16(0)
                 << quint16(0);
           })
        << true << 0.0 << 0.0;
    CvOptions nan = o;
    nan.ArrowWidth = std::nan("");
    // A NaN width falls back to the default 3.0, while the rest of the block, the 17-point font
    // included, is kept.
    QTest::newRow("nan width") << fields(nan, goodColour) << false << 3.0 << 17.0;
    CvOptions huge = o;
    huge.ArrowWidth = 1e300;
    huge.Font.setPointSizeF(1e6);
    // 1e300 is capped at 50, the top of the width range, while a million-point font falls back to
    // 12 points.
    QTest::newRow("huge width and font") << fields(huge, goodColour) << false << 50.0 << 12.0;
    CvOptions tiny = o;
    tiny.Font.setPointSizeF(0.25);
    // Too small a font also falls back to 12 points, and the width 4.25 from changed() stays.
    QTest::newRow("font of a quarter point") << fields(tiny, goodColour) << false << 4.25 << 12.0;
    // One flipped byte of the written pixel size; the next paint used to crash.
    QTest::newRow("pixel size -1728053249")
        << damagedfonts::withFontPixelSize(fields(o, goodColour), QStringLiteral("Arial"),
                                           damagedfonts::flippedPixelSize)
        << false << 4.25 << 17.0;
}

void TestCvOptionsIo::damagedBlockValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, kept);
    QFETCH(double, width);
    QFETCH(double, points);
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    CvOptions read;
    readCvOptions(in, read);
    if (kept) {
        QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        // In this case the reader must give up without touching the record.
        QVERIFY(read == CvOptions());
        return;
    }
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.ArrowWidth, width);
    QCOMPARE(read.Font.pointSizeF(), points);
    // The record must come out sized in points and must still typeset and draw a line of some
    // width.
    QCOMPARE(read.Font.pixelSize(), -1);
    RyChemText text;
    QImage image(200, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    text.setText(QStringLiteral("co32-(aq)"), &read);
    QVERIFY(text.draw(&painter, 10, 50, &read).width > 0);
}

void TestCvOptionsIo::numberRanges_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("expected");

    // The rows trace the ranges: ArrowWidth 0 to 50, levels -5 to 5, text sizes 0 to 5, spacing 0
    // to 1000; values inside them stay as stored.
    QTest::newRow("width 1e308") << "ArrowWidth" << 1e308 << 50.0;
    QTest::newRow("width -3") << "ArrowWidth" << -3.0 << 0.0;
    QTest::newRow("width 6.6 kept") << "ArrowWidth" << 6.6 << 6.6;
    QTest::newRow("super level 1e308") << "LevelSuper" << 1e308 << 5.0;
    QTest::newRow("arrow level -1e308") << "LevelArrow" << -1e308 << -5.0;
    QTest::newRow("sub level 1.5 kept") << "LevelSub" << 1.5 << 1.5;
    QTest::newRow("phase level -0.5 kept") << "LevelPhase" << -0.5 << -0.5;
    QTest::newRow("super size 1e308") << "TextSuper" << 1e308 << 5.0;
    QTest::newRow("phase size -0.5") << "TextPhase" << -0.5 << 0.0;
    QTest::newRow("arrow size 0 kept") << "TextArrow" << 0.0 << 0.0;
    QTest::newRow("sub size 2 kept") << "TextSub" << 2.0 << 2.0;
    QTest::newRow("spacing 2147483647") << "VerticalSpacing" << 2147483647.0 << 1000.0;
    QTest::newRow("spacing -5") << "VerticalSpacing" << -5.0 << 0.0;
}

// A number from the settings or from a document comes into the range that still draws (at
// 1e308 the line vanished); within it, any value stays.
void TestCvOptionsIo::numberRanges()
{
    QFETCH(QString, field);
    QFETCH(double, stored);
    QFETCH(double, expected);

    // Seventeen significant digits write the double exactly, so the settings hold the same number
    // that the stream gets below.
    writeSettingsFile(field.toLatin1() + '=' + QByteArray::number(stored, 'g', 17));
    CvOptions fromSettings;
    fromSettings.loadOptions(QStringLiteral("Damaged"));
    QCoreApplication::setApplicationName(QStringLiteral("Molvane 2"));
    QCOMPARE(numberField(fromSettings, field), expected);

    CvOptions document = changed();
    // The same value reaches a document through changed(), is written and read back, and must be
    // clamped the same way as in the settings.
    setNumberField(document, field, stored);
    QDataStream in(written(document));
    in.setVersion(streamVersion);
    CvOptions fromDocument;
    readCvOptions(in, fromDocument);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(numberField(fromDocument, field), expected);

    // The line still draws, no larger than its parts allow: at 1e308 it was out of sight.
    RyChemText text;
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    text.setText(QStringLiteral("Ag+ + Cl- -> AgCl(s)"), &fromDocument);
    const CvExtent drawn = text.draw(&painter, 10, 100, &fromDocument);
    QVERIFY(drawn.width > 0 && drawn.width < 2000);
    QVERIFY(drawn.height > 0 && drawn.height < 2000);
}

PM_TEST_MAIN(TestCvOptionsIo)
#include "tst_cvoptionsio.moc"
