/*
 * Checks the font repairs and mappings against fonts exactly as Qt reads them back from a stream.
 * Each damaged font is made by writing a StoredFont's fields into a version-12 font stream and
 * reading that stream back, so a test starts from a QFont that keeps every stored value, however
 * wrong. usableFont then repairs it. paintedHeight draws with the result, so a size the raster
 * engine cannot take fails the test by crashing rather than by giving a wrong number. Other tests
 * check which installed family answers for a Windows family, how characters of the symbol layout
 * become Unicode, and which family name an entry keeps.
 */
#include "ryfonts.h"
#include "testmain.h"

#include <QDataStream>
#include <QFontInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <climits>
#include <cmath>

namespace {

// The fields of Qt's font form (stream version 12, as documents store it) that a damaged file
// can hold; spacings are in Qt's 26.6 fixed point, as stored.
struct StoredFont
{
    // Written as a double, so NaN and fractions reach the reader as they are; -1 in the rows means
    // the font has no point size.
    double points = 12;
    // -1 means the font is sized in points; any other stored value, however large or negative, is
    // read back as it is.
    qint32 pixels = -1;
    // A whole byte, so values above the 0 to 99 that usableFont keeps can be stored.
    quint8 weight = 50;
    // 16 bits, so anything up to 65535 can be stored, far past what Qt draws.
    quint16 stretch = 0;
    bool absoluteSpacing = false;
    // A plain value in the font's own unit, percent or pixels according to absoluteSpacing;
    // readBack turns it into fixed point.
    double letterSpacing = 0;
    double wordSpacing = 0;
};

// The font as Qt reads it back, keeping whatever the fields say.
QFont readBack(const StoredFont &f)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(12);
    // Fields go out in the order the version-12 read takes them, and the zero bytes fill the slots
    // StoredFont leaves at zero. Spacings are multiplied by 64 and rounded: 150 becomes 9600, and
    // the largest row, 33554431, becomes 2147483584, just inside qint32.
    out << QStringLiteral("Times New Roman") << f.points << f.pixels << quint8(QFont::AnyStyle)
        << quint8(QFont::PreferDefault) << quint8(0) << f.weight << quint8(0) << f.stretch
        << quint8(f.absoluteSpacing ? 3 : 1) << qint32(std::llround(f.letterSpacing * 64))
        << qint32(std::llround(f.wordSpacing * 64));
    // A separate reader over the written bytes, set to the same version so it takes the fields in
    // the same order they were written.
    QDataStream in(bytes);
    in.setVersion(12);
    QFont font;
    in >> font;
    return font;
}

// Paints a line with the font as the programs do; a damaged size crashes here.
int paintedHeight(const QFont &font)
{
    // Only the drawing and the metrics matter, so a small image is enough.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(4, 48, QStringLiteral("Ag CO3"));
    // The height comes from the painter's own metrics for the font as set; the tests only require
    // it to be above 0.
    return painter.fontMetrics().height();
}

} // namespace

class TestRyFonts : public QObject
{
    Q_OBJECT
private slots:
    void windowsFamiliesResolve_data();
    void windowsFamiliesResolve();
    void symbolLayout_data();
    void symbolLayout();
    void entryFamilyName_data();
    void entryFamilyName();
    void usableFontSize_data();
    void usableFontSize();
    void usableFontFields_data();
    void usableFontFields();
    void stretchedFontDraws_data();
    void stretchedFontDraws();
};

void TestRyFonts::windowsFamiliesResolve_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("accepted");
    // Each Windows family lists the installed families allowed in its place, so the test passes
    // with whichever of them the system has.
    QTest::newRow("times") << "Times New Roman" << QStringList{"Liberation Serif", "DejaVu Serif"};
    QTest::newRow("arial") << "Arial" << QStringList{"Liberation Sans", "DejaVu Sans"};
    QTest::newRow("cambria") << "Cambria" << QStringList{"Caladea", "DejaVu Serif"};
    QTest::newRow("cambria math") << "Cambria Math" << QStringList{"Caladea", "DejaVu Serif"};
    QTest::newRow("courier") << "Courier New" << QStringList{"Liberation Mono", "DejaVu Sans Mono"};
}

void TestRyFonts::windowsFamiliesResolve()
{
    QFETCH(QString, family);
    QFETCH(QStringList, accepted);
    // QFontInfo reports the family Qt actually matched for the request, not the one asked for.
    const QFontInfo info(QFont(family, 12));
    // On failure, the family that was matched is printed.
    QVERIFY2(accepted.contains(info.family()), qPrintable(info.family()));
}

void TestRyFonts::symbolLayout_data()
{
    QTest::addColumn<QChar>("symbol");
    QTest::addColumn<uint>("unicode");
    // Letters of the symbol layout map to Greek code points: 'S' gives capital sigma 0x3A3, and
    // 'q' gives theta rather than a letter q.
    QTest::newRow("capital sigma") << QChar('S') << 0x3A3u;
    QTest::newRow("capital pi") << QChar('P') << 0x3A0u;
    QTest::newRow("small pi") << QChar('p') << 0x3C0u;
    QTest::newRow("theta is q") << QChar('q') << 0x3B8u;
    QTest::newRow("digits stay") << QChar('7') << uint('7');
    QTest::newRow("minus") << QChar('-') << 0x2212u;
    QTest::newRow("integral top") << QChar(0xF3) << 0x2320u;
    QTest::newRow("left paren top") << QChar(0xE6) << 0x239Bu;
    QTest::newRow("right brace bottom") << QChar(0xFE) << 0x23ADu;
    // 0xF053 carries the low byte 0x53, which is 'S', and maps as 'S' does.
    QTest::newRow("private range") << QChar(0xF053) << 0x3A3u;
    // A character the symbol layout does not cover comes back unchanged.
    QTest::newRow("outside the font") << QChar(0x4E2D) << 0x4E2Du;
}

void TestRyFonts::symbolLayout()
{
    QFETCH(QChar, symbol);
    QFETCH(uint, unicode);
    const RySymbolGlyph g = symbolGlyph(symbol);
    QCOMPARE(uint(g.codePoint), unicode);
    // The glyph's family must be installed, so that the code point can actually be drawn.
    QVERIFY(QFontDatabase().families().contains(g.family));
    // This check does not depend on the row and runs in each one: a whole string converts
    // character by character, so "SP" becomes sigma pi.
    QCOMPARE(symbolToUnicode(QStringLiteral("SP")), QString::fromUtf8("ΣΠ"));
}

void TestRyFonts::entryFamilyName_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("kept");
    QTest::newRow("windows family stays") << "Times New Roman" << "Times New Roman";
    QTest::newRow("stand-in named back") << "Liberation Serif" << "Times New Roman";
    QTest::newRow("shortest family of a shared stand-in") << "Caladea" << "Cambria";
    QTest::newRow("math face kept as text face") << "Cambria Math" << "Cambria";
    QTest::newRow("case of the stand-in ignored") << "liberation sans" << "Arial";
    QTest::newRow("symbol's stand-in keeps its face") << "DejaVu Serif" << "DejaVu Serif";
    QTest::newRow("unknown family") << "Some Family" << "Some Family";
}

void TestRyFonts::entryFamilyName()
{
    QFETCH(QString, family);
    QFETCH(QString, kept);
    QCOMPARE(::entryFamilyName(family), kept);
}

void TestRyFonts::usableFontSize_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<double>("fallback");
    QTest::addColumn<double>("expectedPoints"); // -1: sized in pixels
    QTest::addColumn<int>("expectedPixels");    // -1: sized in points

    // Point sizes from 1 to 1000 are kept; outside that range, and for NaN, the row's fallback is
    // used.
    QTest::newRow("points kept") << 30.0 << -1 << 12.0 << 30.0 << -1;
    QTest::newRow("1 pt kept") << 1.0 << -1 << 12.0 << 1.0 << -1;
    QTest::newRow("1000 pt kept") << 1000.0 << -1 << 12.0 << 1000.0 << -1;
    QTest::newRow("half a point") << 0.5 << -1 << 12.0 << 12.0 << -1;
    // Half a point past the top is already refused, so the limit applies to the value itself, not
    // to a rounded value.
    QTest::newRow("1000.5 pt") << 1000.5 << -1 << 12.0 << 12.0 << -1;
    QTest::newRow("NaN points") << std::nan("") << -1 << 12.0 << 12.0 << -1;
    // With neither a point nor a pixel size there is nothing to keep, so the fallback, here 14,
    // becomes the size.
    QTest::newRow("no size at all, label fallback") << -1.0 << -1 << 14.0 << 14.0 << -1;
    // One flipped byte of a written font: the crash of the raster engine.
    QTest::newRow("pixel size -1728053249") << 17.0 << -1728053249 << 12.0 << 17.0 << -1;
    // The bad pixel size is dropped, and with no point size either, the fallback 12 is used.
    QTest::newRow("pixel size -1728053249, no points") << -1.0 << -1728053249 << 12.0 << 12.0
                                                       << -1;
    // Pixel sizes of 0 or below are dropped, and the stored 17 points take over.
    QTest::newRow("pixel size -2") << 17.0 << -2 << 12.0 << 17.0 << -1;
    QTest::newRow("pixel size 0") << 17.0 << 0 << 12.0 << 17.0 << -1;
    // Pixel sizes from 1 to 1333 are kept, and the font stays sized in pixels, with a point size
    // of -1.
    QTest::newRow("pixel size 1 kept") << -1.0 << 1 << 12.0 << -1.0 << 1;
    QTest::newRow("pixel size 1333 kept") << -1.0 << 1333 << 12.0 << -1.0 << 1333;
    // 1334 is one past the kept range, so the stored 20 points are used instead.
    QTest::newRow("pixel size 1334") << 20.0 << 1334 << 12.0 << 20.0 << -1;
    // 2^31-1 pixels is out of range and there are no points, so the fallback 14 is used.
    QTest::newRow("pixel size 2^31-1") << -1.0 << INT_MAX << 14.0 << 14.0 << -1;
    // A usable pixel size wins over a usable point size: 20 px is kept, and the points read back
    // as -1.
    QTest::newRow("pixel size beside a point size") << 30.0 << 20 << 12.0 << -1.0 << 20;
}

// A font from outside keeps a size a typesetter can use and paints; any other size is repaired.
void TestRyFonts::usableFontSize()
{
    QFETCH(double, points);
    QFETCH(int, pixels);
    QFETCH(double, fallback);
    QFETCH(double, expectedPoints);
    QFETCH(int, expectedPixels);
    StoredFont stored;
    stored.points = points;
    stored.pixels = pixels;
    // readBack gives the damaged font as Qt holds it; usableFont repairs it with the row's
    // fallback.
    const QFont font = usableFont(readBack(stored), fallback);
    QCOMPARE(font.pointSizeF(), expectedPoints);
    QCOMPARE(font.pixelSize(), expectedPixels);
    // Repairing the size must leave the family as it was stored.
    QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
    // A positive height also means that the draw just before it returned.
    QVERIFY(paintedHeight(font) > 0);
}

void TestRyFonts::usableFontFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("expected");

    // Weights 0 to 99 are kept; any higher byte becomes QFont::Normal.
    QTest::newRow("weight 99 kept") << "weight" << 99.0 << 99.0;
    QTest::newRow("weight 100") << "weight" << 100.0 << double(QFont::Normal);
    QTest::newRow("weight 255") << "weight" << 255.0 << double(QFont::Normal);
    // Stretches from 1 to 200 are kept.
    QTest::newRow("stretch 200 kept") << "stretch" << 200.0 << 200.0;
    QTest::newRow("stretch 1 kept") << "stretch" << 1.0 << 1.0;
    // Stretches Qt takes but cannot draw: the widest it draws.
    QTest::newRow("stretch 201") << "stretch" << 201.0 << 200.0;
    QTest::newRow("stretch 4000") << "stretch" << 4000.0 << 200.0;
    // Above 4000 the stretch is reset to 0 rather than brought down to 200.
    QTest::newRow("stretch 4001") << "stretch" << 4001.0 << 0.0;
    QTest::newRow("stretch 65535") << "stretch" << 65535.0 << 0.0;
    // Percentage letter spacing: 150 is kept, while -50 and 1001 are reset to 0.
    QTest::newRow("letter spacing 150 % kept") << "letter %" << 150.0 << 150.0;
    QTest::newRow("letter spacing -50 %") << "letter %" << -50.0 << 0.0;
    QTest::newRow("letter spacing 1001 %") << "letter %" << 1001.0 << 0.0;
    // "letter px" rows store absolute spacing. -3 px is kept; 33554431 px, which is 2147483584 in
    // fixed point, is reset to 0.
    QTest::newRow("letter spacing -3 px kept") << "letter px" << -3.0 << -3.0;
    QTest::newRow("letter spacing 2^25 px") << "letter px" << 33554431.0 << 0.0;
    // Word spacing: 8 is kept, and -33554431 is reset to 0.
    QTest::newRow("word spacing 8 px kept") << "word" << 8.0 << 8.0;
    QTest::newRow("word spacing -2^25 px") << "word" << -33554431.0 << 0.0;
}

// Weights, stretches and spacings beyond Qt's ranges or beyond any layout become Qt's defaults.
void TestRyFonts::usableFontFields()
{
    QFETCH(QString, field);
    QFETCH(double, stored);
    QFETCH(double, expected);
    StoredFont font;
    // Only the row's field changes; the others keep StoredFont's defaults, so any other difference
    // would come from usableFont.
    if (field == QLatin1String("weight"))
        font.weight = quint8(stored);
    else if (field == QLatin1String("stretch"))
        font.stretch = quint16(stored);
    else if (field == QLatin1String("word"))
        font.wordSpacing = stored;
    else
        font.letterSpacing = stored;
    // Only "letter px" rows store absolute spacing; every other row stores percentage spacing.
    font.absoluteSpacing = field == QLatin1String("letter px");
    const QFont read = usableFont(readBack(font));
    // The values are in the order of fields below, and the first word of a row's field picks one:
    // "letter %" and "letter px" both pick letterSpacing.
    const double values[] = {double(read.weight()), double(read.stretch()), read.letterSpacing(),
                             read.wordSpacing()};
    const QStringList fields = {"weight", "stretch", "letter", "word"};
    QCOMPARE(values[fields.indexOf(field.section(QLatin1Char(' '), 0, 0))], expected);
    // A reset letter spacing must also return to percentage type, even when it was stored in
    // pixels.
    if (field.startsWith(QLatin1String("letter")) && expected == 0)
        QCOMPARE(read.letterSpacingType(), QFont::PercentageSpacing);
    // The default 12 points survive every repair of the other fields.
    QCOMPARE(read.pointSizeF(), 12.0);
    QVERIFY(paintedHeight(read) > 0);
}

void TestRyFonts::stretchedFontDraws_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("dpi");
    // Five families, three sizes and four resolutions make 60 rows.
    for (const char *family : {"Arial", "Times New Roman", "Cambria", "Courier New", "Symbol"}) {
        for (const double points : {8.0, 14.0, 36.0}) {
            for (const int dpi : {36, 96, 300, 1200})
                QTest::addRow("%s %g pt %d dpi", family, points, dpi) << family << points << dpi;
        }
    }
}

// A font read with a stretch of 4000 % is drawn as the programs draw a picture: on an image at
// the screen's resolution, scaled to the picture's. Up to 64 pixels Qt draws every glyph through
// its glyph cache, where glyphs stretched that wide crashed FreeType's rasteriser (14 pt at
// 300 dpi, 36 pt at 96 dpi).
void TestRyFonts::stretchedFontDraws()
{
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(int, dpi);
    StoredFont stored;
    stored.points = points;
    stored.stretch = 4000;
    // usableFont must bring the stored 4000 down to at most largestFontStretch.
    QFont font = usableFont(readBack(stored));
    QVERIFY(font.stretch() <= largestFontStretch);
    // The family is set after the repair, so every family is drawn with the repaired stretch.
    font.setFamily(family);
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales from the 96 dpi screen to the row's resolution: 300 dpi scales by 3.125.
    painter.scale(dpi / 96.0, dpi / 96.0);
    painter.setFont(font);
    painter.drawText(QPointF(2, 40), QStringLiteral("KMnO4 + 16HCl => COeg"));
    // Painting ends before the image is read.
    painter.end();
    // The test's main point is that drawText returned; after that, the corner left of the text's
    // start is expected to stay white.
    QVERIFY(image.pixel(0, 0) == qRgb(255, 255, 255));
}

PM_TEST_MAIN(TestRyFonts)
#include "tst_ryfonts.moc"
