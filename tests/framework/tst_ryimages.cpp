/*
 * Tests the image helpers in turn. cropToContent and contentBounds find the pixels that differ
 * from two background colours. padImageBelowBaseline finds a marker pixel and appends white rows
 * so the part from the marker down is a whole number of steps. scaleToThumbnail, imageDifference
 * (a capped sum of squared byte differences) and fittingDpi with fitsPictureBound are checked as
 * well. Images are built with filled() and single setPixel calls, so each expected rectangle or
 * count can be traced from its data row.
 */
#include "ryimages.h"
#include "testmain.h"

#include <QtTest>

namespace {

// QRgb values are 0xAARRGGBB: opaque white, fully transparent, and opaque black.
constexpr QRgb white = 0xFFFFFFFFu;
constexpr QRgb clear = 0x00000000u;
constexpr QRgb ink = 0xFF000000u;

// Format_ARGB32 by default keeps alpha; callers pass a premultiplied format where a rendering is
// imitated.
QImage filled(int w, int h, QRgb colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

} // namespace

class TestRyImages : public QObject
{
    Q_OBJECT
private slots:
    void crop_data();
    void crop();
    void cropKeepsPixels();
    void contentBounds_data();
    void contentBounds();
    void pad_data();
    void pad();
    void padTakesLeftmostMarker();
    void padOtherFormats_data();
    void padOtherFormats();
    void thumbnail_data();
    void thumbnail();
    void difference_data();
    void difference();
    void fittingDpi_data();
    void fittingDpi();
};

void TestRyImages::crop_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("content");
    QTest::addColumn<QRgb>("content_colour");
    QTest::addColumn<QRgb>("background1");
    QTest::addColumn<QRgb>("background2");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QRect>("kept");

    const QList<QPoint> middle{{20, 10}, {30, 15}};
    QTest::newRow("opaque, no margin") << QSize(50, 40) << middle << ink << white << white << 0
                                       << QRect(QPoint(20, 10), QPoint(30, 15));
    // A margin of 3 grows each side by 3: (20,10)–(30,15) becomes (17,7)–(33,18).
    QTest::newRow("opaque, margin 3") << QSize(50, 40) << middle << ink << white << white << 3
                                      << QRect(QPoint(17, 7), QPoint(33, 18));
    // Margins are clamped to the image, so 100 and even INT_MAX give the whole 50 × 40.
    QTest::newRow("margin beyond every edge") << QSize(50, 40) << middle << ink << white << white << 100
                                              << QRect(0, 0, 50, 40);
    QTest::newRow("huge margin") << QSize(50, 40) << middle << ink << white << white << INT_MAX
                                 << QRect(0, 0, 50, 40);
    QTest::newRow("negative margin counts as 0") << QSize(50, 40) << middle << ink << white << white << -5
                                                 << QRect(QPoint(20, 10), QPoint(30, 15));
    // On the left edge, 0 − 4 is clamped to 0 while the other sides grow by 4: (0,12)–(8,20)
    // becomes (0,8)–(12,24).
    QTest::newRow("content on the left edge keeps left 0")
        << QSize(50, 40) << QList<QPoint>{{0, 12}, {8, 20}} << ink << white << white << 4
        << QRect(QPoint(0, 8), QPoint(12, 24));
    QTest::newRow("single pixel in a corner") << QSize(10, 10) << QList<QPoint>{{9, 9}} << ink << white
                                              << white << 1 << QRect(QPoint(8, 8), QPoint(9, 9));
    // Each of the three pixels sets a different side, so no row or column may be skipped.
    QTest::newRow("column scan sees every row")
        << QSize(50, 40) << QList<QPoint>{{25, 2}, {3, 30}, {40, 38}} << ink << white << white << 0
        << QRect(QPoint(3, 2), QPoint(40, 38));
    // Both background colours are skipped; over a transparent background the marker colour counts
    // as background, nothing is found, and the whole image is kept.
    QTest::newRow("transparent: marker is background")
        << QSize(50, 40) << QList<QPoint>{{5, 5}} << baselineMarkerColor << clear << baselineMarkerColor
        << 0 << QRect(0, 0, 50, 40);
    QTest::newRow("transparent: ink is content")
        << QSize(50, 40) << QList<QPoint>{{5, 5}, {6, 7}} << ink << clear << baselineMarkerColor << 0
        << QRect(QPoint(5, 5), QPoint(6, 7));
    // Over white, with white given for both backgrounds, the marker pixel is content.
    QTest::newRow("opaque: marker is content")
        << QSize(50, 40) << QList<QPoint>{{5, 5}} << baselineMarkerColor << white << white << 0
        << QRect(5, 5, 1, 1);
    QTest::newRow("blank image keeps its size") << QSize(50, 40) << QList<QPoint>{} << ink << white << white
                                                << 2 << QRect(0, 0, 50, 40);
    // A blank image keeps its size, but a null image gives an empty rectangle.
    QTest::newRow("null image") << QSize(0, 0) << QList<QPoint>{} << ink << white << white << 2 << QRect();
}

void TestRyImages::crop()
{
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, content);
    QFETCH(QRgb, content_colour);
    QFETCH(QRgb, background1);
    QFETCH(QRgb, background2);
    QFETCH(int, margin);
    QFETCH(QRect, kept);

    QImage image;
    if (!size.isEmpty()) {
        image = filled(size.width(), size.height(), background1);
        for (const QPoint &p : content)
            image.setPixel(p, content_colour);
    }
    // Returns the kept rectangle and also crops the image itself to it.
    const QRect rect = cropToContent(image, margin, background1, background2);
    QCOMPARE(rect, kept);
    QCOMPARE(image.size(), kept.size());
}

void TestRyImages::cropKeepsPixels()
{
    // A premultiplied rendering is compared as QImage::pixel gives its pixels.
    QImage image = filled(40, 30, clear, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(10, 5, 0xFF102030u);
    image.setPixel(15, 9, 0xFF405060u);
    image.setPixel(2, 2, baselineMarkerColor);
    // A margin of 1 around (10,5)–(15,9) gives (9,4)–(16,10); the marker at (2,2) is background
    // and lies outside.
    const QRect rect = cropToContent(image, 1, clear, baselineMarkerColor);
    QCOMPARE(rect, QRect(QPoint(9, 4), QPoint(16, 10)));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // Pixels shift by the crop's corner, (9,4): (10,5) lands at (1,1) and (15,9) at (6,5), with
    // values unchanged.
    QCOMPARE(image.pixel(1, 1), 0xFF102030u);
    QCOMPARE(image.pixel(6, 5), 0xFF405060u);
    QCOMPARE(image.pixel(0, 0), clear);
}

void TestRyImages::contentBounds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("content");
    QTest::addColumn<QRgb>("content_colour");
    QTest::addColumn<QRect>("bounds");

    QTest::newRow("two pixels") << QSize(50, 40) << QList<QPoint>{{20, 10}, {30, 15}} << ink
                                << QRect(QPoint(20, 10), QPoint(30, 15));
    QTest::newRow("all four edges") << QSize(10, 8) << QList<QPoint>{{0, 3}, {9, 0}, {4, 7}} << ink
                                    << QRect(0, 0, 10, 8);
    // Even alpha and colour bytes of 1 count as ink.
    QTest::newRow("faintest antialiased pixel") << QSize(50, 40) << QList<QPoint>{{7, 9}}
                                                << QRgb(0x01010101u) << QRect(7, 9, 1, 1);
    // The only pixel here has the second background colour, so nothing is found.
    QTest::newRow("second background is none") << QSize(50, 40) << QList<QPoint>{{5, 5}}
                                               << baselineMarkerColor << QRect();
    QTest::newRow("blank image") << QSize(50, 40) << QList<QPoint>{} << ink << QRect();
    QTest::newRow("null image") << QSize(0, 0) << QList<QPoint>{} << ink << QRect();
}

// The ink of a transparent rendering, without cropping; nothing found is an empty rectangle,
// not the whole image as cropToContent keeps.
void TestRyImages::contentBounds()
{
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, content);
    QFETCH(QRgb, content_colour);
    QFETCH(QRect, bounds);

    QImage image;
    if (!size.isEmpty()) {
        image = filled(size.width(), size.height(), clear, QImage::Format_ARGB32_Premultiplied);
        for (const QPoint &p : content)
            image.setPixel(p, content_colour);
    }
    // The global function is called with ::, since this slot has the same name.
    QCOMPARE(::contentBounds(image, clear, baselineMarkerColor), bounds);
    // contentBounds only measures; the image keeps its size.
    QCOMPARE(image.size(), size);
}

void TestRyImages::pad_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("markerRow"); // -1: no marker
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("newHeight");

    // The rows fit steps of dpi / 72 rows, counted from the marker row to the bottom: 4 at 300
    // dpi, 10 at 720. Marker 20 of 101 leaves 81 rows, padded by 3 to 84, which is 21 steps,
    // returned as −21.
    QTest::newRow("300 dpi, three rows added") << 101 << 20 << 300 << -21 << 104;
    QTest::newRow("300 dpi, whole points already") << 101 << 21 << 300 << -20 << 101;
    // With no marker, counting starts at row 1: 100 rows of 101 make 25 steps, while a height of
    // 100 leaves 99 rows and gains one.
    QTest::newRow("no marker counts from row 1") << 101 << -1 << 300 << -25 << 101;
    QTest::newRow("no marker, padded") << 100 << -1 << 300 << -25 << 101;
    // From row 0, 10 rows become 12, which is 3 steps.
    QTest::newRow("marker in row 0") << 10 << 0 << 300 << -3 << 12;
    // One row at 720 dpi is padded to a step of 10, so 9 rows are added.
    QTest::newRow("marker in the last row") << 10 << 9 << 720 << -1 << 19;
    QTest::newRow("720 dpi") << 200 << 55 << 720 << -15 << 205;
    // At 72 dpi and below, including 0 and negative values, the step is one row: 40 rows give −40
    // with no padding.
    QTest::newRow("72 dpi: a pixel a point") << 50 << 10 << 72 << -40 << 50;
    QTest::newRow("36 dpi still a pixel a point") << 50 << 10 << 36 << -40 << 50;
    QTest::newRow("0 dpi") << 50 << 10 << 0 << -40 << 50;
    QTest::newRow("negative dpi") << 50 << 10 << -300 << -40 << 50;
    // A single row with no marker leaves nothing to count, so the result is 0.
    QTest::newRow("one row, no marker") << 1 << -1 << 300 << 0 << 1;
}

void TestRyImages::pad()
{
    QFETCH(int, height);
    QFETCH(int, markerRow);
    QFETCH(int, dpi);
    QFETCH(int, result);
    QFETCH(int, newHeight);

    QImage image = filled(7, height, clear);
    if (markerRow >= 0)
        image.setPixel(3, markerRow, baselineMarkerColor);
    // Ink in the last row must survive, because padding only appends rows.
    image.setPixel(0, height - 1, ink);
    const QImage before = image;

    QCOMPARE(padImageBelowBaseline(image, dpi), result);
    QCOMPARE(image.size(), QSize(7, newHeight));
    // The original rows are unchanged, and every added row is opaque white.
    QCOMPARE(image.copy(0, 0, 7, height), before);
    for (int y = height; y < newHeight; ++y)
        for (int x = 0; x < 7; ++x)
            QCOMPARE(image.pixel(x, y), white);
}

void TestRyImages::padTakesLeftmostMarker()
{
    // Columns are searched from the left, each from the top.
    QImage image = filled(20, 100, white);
    image.setPixel(9, 10, baselineMarkerColor);
    image.setPixel(4, 60, baselineMarkerColor);
    image.setPixel(4, 80, baselineMarkerColor);
    // Column 4 comes before column 9, and its upper marker, at row 60, is taken over the one at
    // row 80: 100 − 60 = 40 rows, 10 steps of 4, with no padding.
    QCOMPARE(padImageBelowBaseline(image, 300), -10); // 40 rows below row 60
    QCOMPARE(image.height(), 100);

    QImage empty;
    // A null image gives 0 and stays null.
    QCOMPARE(padImageBelowBaseline(empty, 300), 0);
    QVERIFY(empty.isNull());
}

void TestRyImages::padOtherFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("rgb32") << int(QImage::Format_RGB32);
    QTest::newRow("premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("rgb888") << int(QImage::Format_RGB888);
    QTest::newRow("indexed") << int(QImage::Format_Indexed8);
    QTest::newRow("mono") << int(QImage::Format_Mono);
}

void TestRyImages::padOtherFormats()
{
    QFETCH(int, format);
    QImage image = filled(9, 10, white).convertToFormat(QImage::Format(format));
    // The indexed formats are filled by palette index rather than by colour.
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono)
        image.fill(0);
    QCOMPARE(padImageBelowBaseline(image, 300), -3); // 9 rows below row 1, padded to 12
    // Every format gains the same 3 rows, which read back as white through pixel().
    QCOMPARE(image.height(), 13);
    for (int y = 10; y < 13; ++y)
        for (int x = 0; x < 9; ++x)
            QCOMPARE(image.pixel(x, y), white);
}

void TestRyImages::thumbnail_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wide") << QSize(300, 40);
    QTest::newRow("tall") << QSize(3, 400);
    QTest::newRow("one pixel") << QSize(1, 1);
    QTest::newRow("already 30x30") << QSize(30, 30);
}

void TestRyImages::thumbnail()
{
    QFETCH(QSize, size);
    QImage image = filled(size.width(), size.height(), 0xFF336699u);
    // Wide, tall and single-pixel images all end as 30 × 30, with the solid colour kept at the
    // centre.
    scaleToThumbnail(image);
    QCOMPARE(image.size(), QSize(30, 30));
    QCOMPARE(image.pixel(15, 15), 0xFF336699u);
}

void TestRyImages::difference_data()
{
    QTest::addColumn<QImage>("a");
    QTest::addColumn<QImage>("b");
    QTest::addColumn<uint>("limit");
    QTest::addColumn<uint>("difference");

    const QImage grey = filled(30, 30, 0xFF808080u);
    QImage oneOff = grey;
    oneOff.setPixel(29, 29, 0xFF80808Au); // one byte 10 higher
    const QImage black = filled(30, 30, 0xFF000000u);
    const QImage whiteImage = filled(30, 30, white);

    // A null operand gives imageDifferenceOfNull whatever the limit, even 0.
    QTest::newRow("null and image") << QImage() << grey << imageDifferenceStartLimit << imageDifferenceOfNull;
    QTest::newRow("image and null") << grey << QImage() << imageDifferenceStartLimit << imageDifferenceOfNull;
    QTest::newRow("both null") << QImage() << QImage() << 0u << imageDifferenceOfNull;
    QTest::newRow("identical") << grey << grey << imageDifferenceStartLimit << 0u;
    // A byte 10 higher adds 10² = 100.
    QTest::newRow("one byte differs") << grey << oneOff << imageDifferenceStartLimit << 100u;
    // A limit of 0 stops the scan before any byte adds to the sum.
    QTest::newRow("limit 0") << grey << oneOff << 0u << 0u;
    // Three colour bytes a pixel differ by 255 each; the scan stops once the sum reaches limit.
    QTest::newRow("stops at the limit") << black << whiteImage << 100000u << 2u * 65025u;
    // Unstopped, the sum is 900 pixels × 3 bytes × 65025 = 175,567,500.
    QTest::newRow("whole scan") << black << whiteImage << imageDifferenceStartLimit << 900u * 3u * 65025u;
    // A limit near the top of uint must not wrap the sum; the full total comes back.
    QTest::newRow("no wrap near the top") << black << whiteImage << 0xFFFFFFFFu << 900u * 3u * 65025u;
    // Only the 30 pixels of the smaller image are compared.
    QTest::newRow("smaller byte count decides")
        << filled(30, 1, 0xFF000000u) << whiteImage << imageDifferenceStartLimit << 30u * 3u * 65025u;
}

void TestRyImages::difference()
{
    QFETCH(QImage, a);
    QFETCH(QImage, b);
    QFETCH(uint, limit);
    QFETCH(uint, difference);
    QCOMPARE(imageDifference(a, b, limit), difference);
}

void TestRyImages::fittingDpi_data()
{
    QTest::addColumn<QSize>("units");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<qint64>("pixels");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("expected"); // -1: a fraction of a dot per inch

    // Units at 96 dpi throughout.
    const qint64 all = pictureBound.pixels;
    const int longest = pictureBound.side;
    QTest::newRow("fits as asked") << QSize(100, 50) << 300.0 << all << longest << 300.0;
    QTest::newRow("empty size") << QSize(0, 50) << 1200.0 << all << longest << 1200.0;
    // At 96 dpi these units are the pictured pixels; one row more makes 96 too high, and 95 fits.
    QTest::newRow("32 megapixels exactly") << QSize(8192, 4096) << 96.0 << all << longest << 96.0;
    QTest::newRow("a row more") << QSize(8192, 4097) << 96.0 << all << longest << 95.0;
    QTest::newRow("too wide") << QSize(40000, 10) << 1200.0 << all << longest << 78.0;
    QTest::newRow("too tall") << QSize(10, 40000) << 300.0 << all << longest << 78.0;
    // At 1000 pt and 300 dpi a drawing of 18,600 x 9,832 pixels at 96 dpi.
    QTest::newRow("too many pixels") << QSize(18600, 9832) << 300.0 << all << longest << 41.0;
    // 400 × 100 units at 48 dpi make 200 × 50 = 10000 pixels, the bound; 49 dpi would make 204 ×
    // 51 = 10404.
    QTest::newRow("area, small bound") << QSize(400, 100) << 96.0 << qint64(10000) << 1000
                                       << 48.0;
    // 400 units at 24 dpi make 100 pixels, the side bound; 25 dpi would make 104.
    QTest::newRow("side, small bound") << QSize(400, 10) << 96.0 << qint64(1000000) << 100
                                       << 24.0;
    // 31 x 100 pixels at 300 dpi, and three rows for padImageBelowBaseline.
    QTest::newRow("padding rows fit") << QSize(10, 32) << 300.0 << all << 103 << 300.0;
    // Allowing one row less on the side costs one whole dot per inch.
    QTest::newRow("padding rows do not") << QSize(10, 32) << 300.0 << all << 102 << 299.0;
    // Too wide even at 1 dpi, so the result is a fraction, checked only to lie between 0 and 1.
    QTest::newRow("below 1 dpi") << QSize(4000000, 1000) << 300.0 << all << longest << -1.0;
}

// The highest resolution at which a graphic's picture keeps within the bound: whole dots per
// inch, the next of which would not fit.
void TestRyImages::fittingDpi()
{
    QFETCH(QSize, units);
    QFETCH(double, dpi);
    QFETCH(qint64, pixels);
    QFETCH(int, side);
    QFETCH(double, expected);
    const RyPictureBound bound{pixels, side};
    const double fitting = ::fittingDpi(units, 96, dpi, bound);
    const auto picture = [&](double at) {
        // The picture size at a given dpi, with each side truncated to whole pixels by int().
        return QSize(int(units.width() * at / 96), int(units.height() * at / 96));
    };
    if (expected > 0)
        QCOMPARE(fitting, expected);
    else
        QVERIFY2(fitting > 0 && fitting < 1, qPrintable(QString::number(fitting)));
    // The result must fit; when it is below the asked dpi and at least 1, one dpi more must not
    // fit, so it is the highest whole value.
    QVERIFY(fitsPictureBound(picture(fitting), fitting, bound));
    if (fitting < dpi && fitting >= 1)
        QVERIFY(!fitsPictureBound(picture(fitting + 1), fitting + 1, bound));
}

PM_TEST_MAIN(TestRyImages)
#include "tst_ryimages.moc"
