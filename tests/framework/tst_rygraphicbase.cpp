/*
 * Exercises RyGraphicBase through RyTestGraphic and the small graphics defined below. The global
 * screen and SVG resolutions come first. Then renderToImage: its picture scales the content by the
 * asked resolution over the screen's, cropping trims to the ink plus a margin and ignores baseline
 * marker rows, and a picture too large for a RyPictureBound is made at a lower resolution that
 * RyPictureMade reports. Thumbnail tests cover the cached image, its centring, the area a graphic
 * names and the delay while typing. The rest cover the match image, undo groups with their signals
 * and beeps, and the resolution a paint event stores.
 */
#include "rybeep.h"
#include "rygraphicbase.h"
#include "ryimages.h"
#include "ryproduct.h"
#include "rytestgraphic.h"
#include "rytestproduct.h"
#include "ryundostack.h"
#include "ryundostacktester.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A graphic whose thumbnails wait for typing to pause, or not, as a program's caches say.
class TypedGraphic : public RyTestGraphic
{
public:
    // Read by thumbnailsWait, so a test can switch the delay on or off before making changes.
    bool waits = true;

protected:
    bool thumbnailsWait() const override { return waits; }
};

// A graphic of scattered ink, much of its area empty: a square, a thin diagonal, text and a
// dot, which it shows in the area it gives for its thumbnail; and (when marked) a baseline
// marker row across it.
class ScatteredGraphic : public RyTestGraphic
{
public:
    // A 1000 x 1000 graphic whose ink, apart from the marker row, lies inside the thumbnail area,
    // so cropping keeps only a small part of it.
    explicit ScatteredGraphic(bool marked) : RyTestGraphic(1, QSize(1000, 1000)), marked(marked) {}

    QRectF thumbnailArea(QPainter *) override { return QRectF(378, 285, 236, 140); }

    void paint(QPainter *painter, const QRect &) override
    {
        // Counted so that tests can see whether painting happened, and how often.
        ++paintCount;
        // Fractional edges fall part-way through pixels at every scale, so their coverage has to
        // round the same way however the picture is made.
        painter->fillRect(QRectF(400.3, 300.7, 30, 20), Qt::blue);
        painter->setPen(QPen(Qt::darkGreen, 0.4));
        painter->drawLine(QPointF(380.2, 290.1), QPointF(520.6, 410.9));
        painter->setPen(Qt::black);
        painter->setFont(QFont(QStringLiteral("Times New Roman"), 9));
        painter->drawText(QPointF(455.5, 360.25), QStringLiteral("Ag CO3"));
        // A dot half a unit square: under one pixel at 96 dpi and about 1.6 pixels across at 300
        // dpi.
        painter->fillRect(QRectF(610.5, 420.5, 0.5, 0.5), Qt::red);
        if (marked) {
            // Antialiasing is off so that the row's pixels hold exactly baselineMarkerColor, the
            // colour the crop is told to ignore.
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->fillRect(QRect(0, 380, 1000, 1), QColor::fromRgba(baselineMarkerColor));
        }
    }

    bool marked;
};

// The scattered ink with strokes and curves that Qt's rasteriser rounds in the device's own
// coordinates.
class CurvedGraphic : public ScatteredGraphic
{
public:
    explicit CurvedGraphic(bool marked) : ScatteredGraphic(marked) {}

    void paint(QPainter *painter, const QRect &rect) override
    {
        ScatteredGraphic::paint(painter, rect);
        // An antialiased round-capped stroke, a circle outline and small filled dots, whose
        // coverage depends on where the device's pixel grid falls.
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(Qt::black, 1.37, Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(QPointF(390.3, 402.9), QPointF(437.1, 331.7));
        painter->drawEllipse(QRectF(470.2, 380.9, 13.3, 13.3));
        painter->setBrush(Qt::darkBlue);
        // Six dots of radius 1.7, each 7.3 further right and 2.1 further down, all at fractional
        // centres.
        for (int i = 0; i < 6; ++i)
            painter->drawEllipse(QPointF(540.25 + 7.3 * i, 330.6 + 2.1 * i), 1.7, 1.7);
    }
};

} // namespace

class TestRyGraphicBase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void screenDpiNeverZero();
    void renderSize_data();
    void renderSize();
    void renderEmptyIsUnpainted();
    void renderBackground_data();
    void renderBackground();
    void transparentCropIgnoresBaselineMarker();
    void renderWithinBound_data();
    void renderWithinBound();
    void croppedPictureKeepsResolution_data();
    void croppedPictureKeepsResolution();
    void croppedPictureIsTheWholeCropped_data();
    void croppedPictureIsTheWholeCropped();
    void croppedPictureKeepsItsMarginAtTheEdge_data();
    void croppedPictureKeepsItsMarginAtTheEdge();
    void thumbnailIsCached();
    void thumbnailCentresPicture();
    void thumbnailOfEmptyRectIsBlank();
    void thumbnailFitsItsArea();
    void graphicRectFollowsWidget_data();
    void graphicRectFollowsWidget();
    void matchImage();
    void matchImageOfHugeGraphic();
    void undoRedoGroups();
    void undoWithoutAnythingEmitsNothing();
    void emptyUndoAndRedoBeep();
    void updateAllDropsCache();
    void changeKeepsThumbnailUntilTypingPauses_data();
    void changeKeepsThumbnailUntilTypingPauses();
    void paintEventStoresDpi();
};

void TestRyGraphicBase::init()
{
    // Several tests change the product or the screen resolution, so every test starts again from
    // the same product and a 96 dpi screen.
    setProductConstants(fictionalProduct());
    setScreenDpi(96);
}

void TestRyGraphicBase::cleanup()
{
    // Clears the hook, so a lambda that captures a test's local counter is never called after that
    // test returns.
    setBeepHook({});
}

void TestRyGraphicBase::screenDpiNeverZero()
{
    // Zero and negative resolutions fall back to 96 instead of being stored.
    setScreenDpi(0);
    QCOMPARE(screenDpi(), 96);
    setScreenDpi(-5);
    QCOMPARE(screenDpi(), 96);
    setScreenDpi(120);
    QCOMPARE(screenDpi(), 120);

    // The SVG resolution falls back to 96 in the same way.
    setSvgResolution(0);
    QCOMPARE(svgResolution(), 96);
    setSvgResolution(72);
    RyTestGraphic graphic; // a new graphic sets it back
    QCOMPARE(svgResolution(), 96);
}

void TestRyGraphicBase::renderSize_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<int>("dotsPerMetre");
    // factor 3.125, truncated
    QTest::newRow("300 dpi") << QSize(100, 50) << 300 << 96 << QSize(312, 156) << 11811;
    // At the screen's own resolution the content keeps its size; dots per metre is dpi / 0.0254
    // truncated, so 3779.5 becomes 3779.
    QTest::newRow("96 dpi") << QSize(100, 50) << 96 << 96 << QSize(100, 50) << 3779;
    // Factor 0.75: 50 × 0.75 = 37.5, which truncates to 37.
    QTest::newRow("72 dpi") << QSize(100, 50) << 72 << 96 << QSize(75, 37) << 2834;
    // Factor 720 / 120 = 6, so the screen resolution set for the row is used, not 96.
    QTest::newRow("720 dpi, 120 screen") << QSize(10, 3) << 720 << 120 << QSize(60, 18) << 28346;
}

void TestRyGraphicBase::renderSize()
{
    QFETCH(QSize, content);
    QFETCH(int, dpi);
    QFETCH(int, screen);
    QFETCH(QSize, expected);
    QFETCH(int, dotsPerMetre);
    setScreenDpi(screen);
    RyTestGraphic graphic(1, content);
    // A margin of 5 is passed, but the picture is not cropped, so no margin is added and the size
    // is exactly the scaled content.
    const std::unique_ptr<QImage> image = graphic.renderToImage(dpi, 5, true, false, true);
    QVERIFY(image);
    QCOMPARE(image->size(), expected);
    QCOMPARE(image->format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image->dotsPerMeterX(), dotsPerMetre);
    QCOMPARE(image->dotsPerMeterY(), dotsPerMetre);
    QVERIFY(graphic.outputFlag());
    // Painted once, however large the factor.
    QCOMPARE(graphic.paintCount, 1);
}

void TestRyGraphicBase::renderEmptyIsUnpainted()
{
    RyTestGraphic graphic(1, QSize(1, 1));
    // 1 x 1 at 72 dpi scales to 0.75 of a pixel, which truncates to nothing: the result is a null
    // image, and paint is never called.
    const std::unique_ptr<QImage> image = graphic.renderToImage(72, 5, true, true, false);
    QVERIFY(image);
    QVERIFY(image->isNull());
    QCOMPARE(graphic.paintCount, 0);

    RyTestGraphic empty(1, QSize(0, 0));
    // The test uses the result directly: for a zero size or a negative resolution a pointer still
    // comes back, holding a null image.
    QVERIFY(empty.renderToImage(300, 5, false, true, false)->isNull());
    QVERIFY(graphic.renderToImage(-300, 5, false, false, false)->isNull());
}

void TestRyGraphicBase::renderBackground_data()
{
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<uint>("corner");
    QTest::newRow("opaque") << true << 0xFFFFFFFFu;
    QTest::newRow("transparent") << false << 0u;
}

void TestRyGraphicBase::renderBackground()
{
    QFETCH(bool, opaque);
    QFETCH(uint, corner);
    // The graphic paints a smaller rectangle inside its content rectangle.
    struct Inner : RyTestGraphic {
        using RyTestGraphic::RyTestGraphic;
        void paint(QPainter *painter, const QRect &) override
        {
            painter->fillRect(QRect(30, 10, 40, 20), Qt::blue);
        }
    } inner(1, QSize(100, 50));
    // Uncropped at 96 dpi, the picture is the content rectangle, and its corner shows the
    // background: white when opaque, 0 when transparent.
    const std::unique_ptr<QImage> whole = inner.renderToImage(96, 0, opaque, false, false);
    QCOMPARE(whole->size(), QSize(100, 50));
    QCOMPARE(uint(whole->pixel(0, 0)), corner);
    QCOMPARE(uint(whole->pixel(50, 20)), uint(QColor(Qt::blue).rgba()));

    // Cropped with a margin of 2: the 40 x 20 ink plus 2 on each side gives 44 x 24, with the ink
    // starting at (2, 2).
    const std::unique_ptr<QImage> cropped = inner.renderToImage(96, 2, opaque, true, false);
    QCOMPARE(cropped->size(), QSize(44, 24));
    QCOMPARE(uint(cropped->pixel(0, 0)), corner);
    QCOMPARE(uint(cropped->pixel(2, 2)), uint(QColor(Qt::blue).rgba()));
}

void TestRyGraphicBase::transparentCropIgnoresBaselineMarker()
{
    struct Marked : RyTestGraphic {
        using RyTestGraphic::RyTestGraphic;
        void paint(QPainter *painter, const QRect &) override
        {
            painter->setRenderHint(QPainter::Antialiasing, false);
            // Drawn without antialiasing, so every pixel of the row is exactly the marker colour.
            painter->fillRect(QRect(0, 40, 100, 1), QColor::fromRgba(baselineMarkerColor));
            painter->fillRect(QRect(40, 10, 10, 10), Qt::black);
        }
    } graphic(1, QSize(100, 50));
    const std::unique_ptr<QImage> image = graphic.renderToImage(96, 0, false, true, false);
    // Only the black square counts as content; the marker row across the picture does not.
    QCOMPARE(image->size(), QSize(10, 10));
}

void TestRyGraphicBase::renderWithinBound_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("crop");
    QTest::addColumn<qint64>("pixels");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("madeDpi");
    QTest::addColumn<QSize>("expected");

    // pictureBound is the default bound, and 100 x 50 at 300 dpi fits within it unchanged.
    QTest::newRow("fits") << QSize(100, 50) << 300 << false << pictureBound.pixels
                          << pictureBound.side << 300.0 << QSize(312, 156);
    // 400 x 100 at 96 dpi is 40000 pixels; halving to 48 dpi gives 200 x 50, exactly 10000.
    QTest::newRow("too many pixels") << QSize(400, 100) << 96 << false << qint64(10000) << 1000
                                     << 48.0 << QSize(200, 50);
    // The ink fills the graphic: cropping keeps it whole.
    QTest::newRow("too many pixels, cropped") << QSize(400, 100) << 96 << true << qint64(10000)
                                              << 1000 << 48.0 << QSize(200, 50);
    // With a side limit of 100, 24 dpi gives a width of 400 × 0.25 = 100 and a height of 10 × 0.25
    // = 2.5, truncated to 2.
    QTest::newRow("too wide") << QSize(400, 10) << 96 << false << qint64(1000000) << 100 << 24.0
                              << QSize(100, 2);
    // At 78 dpi the factor is 78 / 96 = 0.8125, so 40000 becomes 32500 and 10 becomes 8.
    QTest::newRow("too wide for Qt, 1200 dpi") << QSize(40000, 10) << 1200 << false
                                               << pictureBound.pixels << pictureBound.side
                                               << 78.0 << QSize(32500, 8);
}

// A picture that would pass the bound is made at the highest resolution within it, and carries
// that resolution.
void TestRyGraphicBase::renderWithinBound()
{
    QFETCH(QSize, content);
    QFETCH(int, dpi);
    QFETCH(bool, crop);
    QFETCH(qint64, pixels);
    QFETCH(int, side);
    QFETCH(double, madeDpi);
    QFETCH(QSize, expected);
    RyTestGraphic graphic(1, content);
    RyPictureMade made;
    const std::unique_ptr<QImage> image =
        graphic.renderToImage(dpi, 0, true, crop, false, &made, RyPictureBound{pixels, side});
    // askedDpi keeps the request, dpi is what was made, and reduced() tells whether the made
    // resolution fell below the request.
    QCOMPARE(made.askedDpi, double(dpi));
    QCOMPARE(made.dpi, madeDpi);
    QCOMPARE(made.reduced(), madeDpi < dpi);
    QVERIFY(!made.allocationFailed);
    QCOMPARE(image->size(), expected);
    // The image carries the made resolution: 48 dpi gives int(48 / 2.54 × 100) = 1889 dots per
    // metre.
    QCOMPARE(image->dotsPerMeterX(), int(madeDpi / 2.54 * 100));
    // Away from the number in the middle.
    QCOMPARE(image->pixelColor(expected.width() / 4, expected.height() / 2), graphic.colour);
}

void TestRyGraphicBase::croppedPictureKeepsResolution_data()
{
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<qint64>("pixels");
    QTest::addColumn<bool>("reduced");

    // The whole picture at 300 dpi is 3125 x 3125 pixels, the area it shows 740 x 440.
    for (const bool opaque : {true, false}) {
        const char *background = opaque ? "opaque" : "transparent";
        // A bound of 1,000,000 pixels holds the shown area but not the 9,765,625 pixels of the
        // whole, so the resolution stays at 300.
        QTest::addRow("%s, whole beyond the bound", background)
            << opaque << qint64(1000000) << false;
        // 100,000 pixels is less than the shown area, so the resolution must drop as well.
        QTest::addRow("%s, ink beyond the bound", background) << opaque << qint64(100000) << true;
    }
}

// A cropped picture whose whole would pass the bound paints only the part around its ink: at the
// resolution asked while that part fits, the picture made whole and cropped. Outlines placed from
// the part's corner may round a few edge pixels' coverage otherwise, never more.
void TestRyGraphicBase::croppedPictureKeepsResolution()
{
    QFETCH(bool, opaque);
    QFETCH(qint64, pixels);
    QFETCH(bool, reduced);
    // Transparent rows add the marker row, so they also check that the row is left out of the
    // crop.
    ScatteredGraphic graphic(!opaque);
    const RyPictureBound small{pixels, pictureBound.side};
    RyPictureMade made;
    const std::unique_ptr<QImage> part =
        graphic.renderToImage(300, 5, opaque, true, false, &made, small);
    QCOMPARE(made.reduced(), reduced);
    // A reduced resolution is a whole number and stays above 50.
    QVERIFY(made.dpi == std::floor(made.dpi) && made.dpi > 50);
    // The part that was made fits the row's pixel bound.
    QVERIFY(qint64(part->width()) * part->height() <= pixels);
    RyPictureMade wholeMade;
    // The reference is the same graphic at the resolution the part was made at, under the default
    // bound.
    const std::unique_ptr<QImage> whole =
        graphic.renderToImage(int(made.dpi), 5, opaque, true, false, &wholeMade);
    QCOMPARE(wholeMade.dpi, made.dpi);
    QCOMPARE(part->size(), whole->size());
    QCOMPARE(part->dotsPerMeterX(), whole->dotsPerMeterX());
    int differing = 0;
    for (int y = 0; y < whole->height(); ++y) {
        for (int x = 0; x < whole->width(); ++x) {
            const QRgb a = whole->pixel(x, y);
            const QRgb b = part->pixel(x, y);
            if (a == b)
                continue;
            ++differing;
            // Differing pixels are allowed only near the reference: grey level and alpha each
            // within 64 of it.
            QVERIFY(std::abs(qGray(a) - qGray(b)) <= 64 && std::abs(qAlpha(a) - qAlpha(b)) <= 64);
        }
    }
    // At most one pixel in a thousand may differ, so a 740 x 440 picture may differ in up to 325
    // pixels.
    QVERIFY2(differing * 1000 <= whole->width() * whole->height(), qPrintable(QString::number(differing)));
}

void TestRyGraphicBase::croppedPictureIsTheWholeCropped_data()
{
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<int>("dpi");
    for (const bool opaque : {true, false}) {
        for (const int dpi : {96, 300, 600})
            QTest::addRow("%s, %d dpi", opaque ? "opaque" : "transparent", dpi) << opaque << dpi;
    }
}

// A cropped picture within the bound, of which only the part round what it shows is painted, is
// pixel for pixel the picture of the whole graphic cropped.
void TestRyGraphicBase::croppedPictureIsTheWholeCropped()
{
    QFETCH(bool, opaque);
    QFETCH(int, dpi);
    CurvedGraphic graphic(!opaque);
    RyPictureMade made;
    const std::unique_ptr<QImage> picture =
        graphic.renderToImage(dpi, 5, opaque, true, false, &made);
    QCOMPARE(made.dpi, double(dpi));
    // f is 1 at 96 dpi, 3.125 at 300 and 6.25 at 600, so the reference is 1000, 3125 or 6250
    // pixels square.
    const double f = dpi / double(screenDpi());

    QImage whole(int(1000 * f), int(1000 * f), QImage::Format_ARGB32_Premultiplied);
    // Filled with the background the picture uses: white when opaque, 0 when transparent.
    whole.fill(opaque ? 0xFFFFFFFFu : 0u);
    {
        QPainter painter(&whole);
        painter.setWorldTransform(QTransform::fromScale(f, f));
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Painted with antialiasing through a scale applied to the whole image, as for a full-size
        // picture.
        graphic.paint(&painter, graphic.graphicRect());
    }
    // Cropped to the ink with a margin of 5; for a transparent background the marker colour is
    // passed, so its row does not count as ink.
    cropToContent(whole, 5, opaque ? 0xFFFFFFFFu : 0u, opaque ? 0xFFFFFFFFu : baselineMarkerColor);
    // The reference carries the picture's resolution as well.
    whole.setDotsPerMeterX(int(dpi / 2.54 * 100));
    whole.setDotsPerMeterY(int(dpi / 2.54 * 100));
    QCOMPARE(picture->size(), whole.size());
    // Exact equality: painting only the shown part must not change a single pixel.
    QVERIFY(*picture == whole);
}

void TestRyGraphicBase::croppedPictureKeepsItsMarginAtTheEdge_data()
{
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<qint64>("pixels");
    QTest::addColumn<bool>("reduced");
    for (const bool opaque : {true, false}) {
        const char *background = opaque ? "opaque" : "transparent";
        // At 96 dpi, 400 x 100 plus 5 on each side makes 410 x 110; at 300 dpi, 1250 x 312 makes
        // 1260 x 322.
        QTest::addRow("%s, 96 dpi", background) << opaque << 96 << pictureBound.pixels << false;
        QTest::addRow("%s, 300 dpi", background) << opaque << 300 << pictureBound.pixels << false;
        // 400 x 100 at 48 dpi fill the bound alone: the margin is made room for.
        QTest::addRow("%s, made smaller", background) << opaque << 96 << qint64(10000) << true;
    }
}

// A graphic whose ink fills its rectangle (as a line may at a scale that leaves less room round
// it than the margin) keeps the margin round it in a cropped picture: background beyond the
// rectangle's edges, and within the bound.
void TestRyGraphicBase::croppedPictureKeepsItsMarginAtTheEdge()
{
    QFETCH(bool, opaque);
    QFETCH(int, dpi);
    QFETCH(qint64, pixels);
    QFETCH(bool, reduced);
    constexpr int margin = 5;
    RyTestGraphic graphic(1, QSize(400, 100));
    RyPictureMade made;
    const std::unique_ptr<QImage> picture = graphic.renderToImage(
        dpi, margin, opaque, true, false, &made, RyPictureBound{pixels, pictureBound.side});
    QCOMPARE(made.reduced(), reduced);
    // With the margin included, the picture fits the bound at the resolution it was made at.
    QVERIFY(fitsPictureBound(picture->size(), made.dpi, RyPictureBound{pixels, pictureBound.side}));
    const double f = made.dpi / screenDpi();
    // The size is the scaled rectangle, truncated, plus the margin on both sides.
    QCOMPARE(picture->size(), QSize(int(400 * f) + 2 * margin, int(100 * f) + 2 * margin));
    // The ink found against the background must be exactly the picture's rectangle inset by the
    // margin.
    const QRect ink = contentBounds(*picture, opaque ? 0xFFFFFFFFu : 0u, opaque ? 0xFFFFFFFFu : 0u);
    QCOMPARE(ink, picture->rect().marginsRemoved(QMargins(margin, margin, margin, margin)));
    QCOMPARE(uint(picture->pixel(0, 0)), opaque ? 0xFFFFFFFFu : 0u);
    // The ink's bottom-left pixel, just inside the margin, still has the graphic's colour.
    QCOMPARE(picture->pixelColor(margin, picture->height() - 1 - margin), graphic.colour);
}

void TestRyGraphicBase::thumbnailIsCached()
{
    RyTestGraphic graphic;
    // thumbnailImage returns the graphic's cached image and keeps it.
    QImage *first = graphic.thumbnailImage(112, 75);
    QVERIFY(first);
    QCOMPARE(first->size(), QSize(112, 75));
    QCOMPARE(graphic.cachedThumbnail(), first);
    // While the thumbnail is cached, a request at another size returns the same image at the old
    // size, without painting.
    QImage *second = graphic.thumbnailImage(56, 40);
    QCOMPARE(second, first);
    QCOMPARE(second->size(), QSize(112, 75));
    QCOMPARE(graphic.paintCount, 1);

    // Once the cache is dropped, the next request paints again at the size it asks for.
    graphic.invalidateCache();
    QVERIFY(!graphic.cachedThumbnail());
    QCOMPARE(graphic.thumbnailImage(56, 40)->size(), QSize(56, 40));
    QCOMPARE(graphic.paintCount, 2);
}

void TestRyGraphicBase::thumbnailCentresPicture()
{
    // 100 x 50 into 112 x 75: s = 1.12, the picture is 56 high and starts at row 9.
    RyTestGraphic graphic(1, QSize(100, 50), Qt::blue);
    const QImage image = *graphic.thumbnailImage(112, 75);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // Thumbnails carry 96 dpi: 96 / 0.0254, truncated, is 3779.
    QCOMPARE(image.dotsPerMeterX(), 3779);
    // Rows 9 and 65 hold the picture's fractional edges, so the checks use rows 8, 10, 63 and 66
    // instead.
    QCOMPARE(qAlpha(image.pixel(0, 8)), 0);
    QCOMPARE(image.pixel(0, 10), QColor(Qt::blue).rgba());
    QCOMPARE(image.pixel(111, 63), QColor(Qt::blue).rgba());
    QCOMPARE(qAlpha(image.pixel(0, 66)), 0);
}

void TestRyGraphicBase::thumbnailOfEmptyRectIsBlank()
{
    RyTestGraphic graphic(1, QSize(0, 0));
    // An empty content rectangle still gives a thumbnail of the asked size, with every pixel 0 and
    // nothing painted.
    QImage *image = graphic.thumbnailImage(112, 75);
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(112, 75));
    QCOMPARE(graphic.paintCount, 0);
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x)
            QCOMPARE(uint(image->pixel(x, y)), 0u);
}

// A graphic that names the part of itself worth showing gets that part fitted into the cell:
// here a 20 x 10 square's worth of a 200 x 100 graphic, off its centre.
void TestRyGraphicBase::thumbnailFitsItsArea()
{
    struct Corner : RyTestGraphic
    {
        Corner() : RyTestGraphic(1, QSize(200, 100), Qt::white) {}
        QRectF thumbnailArea(QPainter *measuring) override
        {
            // Records the device the measuring painter draws on; the test expects the thumbnail
            // image itself.
            measuredOn = measuring ? measuring->device() : nullptr;
            return QRectF(150, 60, 20, 10);
        }
        void paint(QPainter *painter, const QRect &rect) override
        {
            RyTestGraphic::paint(painter, rect);
            // Blue only over the area, so blue pixels show where the area lands in the cell.
            painter->fillRect(QRect(150, 60, 20, 10), Qt::blue);
        }
        const QPaintDevice *measuredOn = nullptr;
    } graphic;
    const QImage *image = graphic.thumbnailImage(112, 75);
    QVERIFY(image);
    QCOMPARE(graphic.measuredOn, static_cast<const QPaintDevice *>(image));
    // s = 5.6: the area is 112 x 56 from row 9; above and below it the cell shows what of the
    // graphic lies there.
    QCOMPARE(image->pixel(56, 7), QColor(Qt::white).rgba());
    QCOMPARE(image->pixel(1, 10), QColor(Qt::blue).rgba());
    QCOMPARE(image->pixel(110, 63), QColor(Qt::blue).rgba());
    QCOMPARE(image->pixel(56, 67), QColor(Qt::white).rgba());
}

void TestRyGraphicBase::graphicRectFollowsWidget_data()
{
    QTest::addColumn<bool>("structureProgram");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("expected");
    // The widget is 300 x 150. The rows work out to its size divided by the zoom, times 2 for the
    // structure program: 300 / 1.5 = 200, 300 × 2 / 1.5 = 400, and 300 × 2 / 2.5 = 240.
    QTest::newRow("equation editor") << false << 1.5 << QSize(200, 100);
    QTest::newRow("structure program") << true << 1.5 << QSize(400, 200);
    QTest::newRow("structure program, zoom 2.5") << true << 2.5 << QSize(240, 120);
}

void TestRyGraphicBase::graphicRectFollowsWidget()
{
    QFETCH(bool, structureProgram);
    QFETCH(double, zoom);
    QFETCH(QSize, expected);
    setProductConstants(fictionalProduct(structureProgram));
    RyTestGraphic graphic(1, QSize(7, 7));
    graphic.resize(300, 150);
    graphic.setZoom(zoom);
    // Until following is switched on, the rectangle is the content size, whatever the widget size
    // and zoom.
    QCOMPARE(graphic.graphicRect(), QRect(0, 0, 7, 7));
    graphic.setFollowsWidgetSize(true);
    QCOMPARE(graphic.graphicRect(), QRect(QPoint(0, 0), expected));
    // The content rectangle follows the widget as well.
    QCOMPARE(graphic.contentRect(), QRect(QPoint(0, 0), expected));
    graphic.setZoom(0); // never divides by zero: the rectangle stays
    QCOMPARE(graphic.graphicRect(), QRect(QPoint(0, 0), expected));
}

void TestRyGraphicBase::matchImage()
{
    RyTestGraphic graphic;
    // There is no match image until one is made.
    QVERIFY(graphic.matchImage().isNull());
    const QImage made = graphic.makeMatchImage();
    QCOMPARE(made.size(), QSize(thumbnailMatchSize, thumbnailMatchSize));
    // makeMatchImage keeps what it returns.
    QCOMPARE(graphic.matchImage(), made);

    // Clearing the modified flag keeps the image. Setting it replaces the image with a non-null
    // one whose pixels are all 0.
    graphic.setModified(false);
    QCOMPARE(graphic.matchImage(), made);
    graphic.setModified(true);
    QVERIFY(graphic.isModified());
    const QImage cleared = graphic.matchImage();
    QVERIFY(!cleared.isNull());
    for (int y = 0; y < cleared.height(); ++y)
        for (int x = 0; x < cleared.width(); ++x)
            QCOMPARE(uint(cleared.pixel(x, y)), 0u);
}

namespace {

void recordUndo(RyGraphicBase &graphic, const QString &name, int group, QStringList *log)
{
    // Pushes a logging command into the graphic's stack through the tester. The command writes
    // "undo X" and "redo X" into the log, and, as undoRedoGroups relies on, an entry when it is
    // deleted.
    RyUndoStackTester::record(*graphic.undoStack(), new RyLoggingUndoCommand(name, group, log));
}

} // namespace

// The fingerprint of a graphic far larger than any picture: made at a lower resolution, never
// of the graphic's whole size at the screen's.
void TestRyGraphicBase::matchImageOfHugeGraphic()
{
    // At the screen's 96 dpi the whole graphic would be 200000 × 100000, that is 2 × 10^10 pixels.
    RyTestGraphic graphic(1, QSize(200000, 100000));
    const QImage made = graphic.makeMatchImage();
    QCOMPARE(made.size(), QSize(thumbnailMatchSize, thumbnailMatchSize));
    QCOMPARE(made.pixelColor(15, 15), graphic.colour);
}

void TestRyGraphicBase::undoRedoGroups()
{
    QStringList log;
    {
        RyTestGraphic graphic;
        // The stack exists only once it is created on request; graphics without a stack are tested
        // below.
        graphic.createUndoStack();
        QVERIFY(graphic.undoStack());
        recordUndo(graphic, QStringLiteral("A"), 1, &log);
        recordUndo(graphic, QStringLiteral("B"), 2, &log);
        recordUndo(graphic, QStringLiteral("C"), 2, &log);
        // A thumbnail is cached so that the undo can be seen dropping it.
        graphic.thumbnailImage(10, 10);
        QSignalSpy state(&graphic, &RyGraphicBase::stateChanged);
        QSignalSpy needUpdate(&graphic, &RyGraphicBase::needUpdate);

        // Undo takes back the whole last group: C and B share group 2 and are undone newest first.
        graphic.undo();
        QCOMPARE(log, QStringList({"undo C", "undo B"}));
        QCOMPARE(graphic.undoStack()->undoGroup(), 1);
        QCOMPARE(state.count(), 1);
        QCOMPARE(needUpdate.count(), 1);
        QVERIFY(!graphic.cachedThumbnail());

        // Redo replays the group oldest first, B then C, and the current group returns to 2.
        graphic.redo();
        QCOMPARE(log, QStringList({"undo C", "undo B", "redo B", "redo C"}));
        QCOMPARE(graphic.undoStack()->undoGroup(), 2);
        QCOMPARE(graphic.undoStack()->redoCount(), 0);
        QCOMPARE(state.count(), 2);

        graphic.redo(); // nothing to redo: only the beep
        QCOMPARE(state.count(), 2);
        // Cleared so that only what deletion writes is counted below.
        log.clear();
    }
    // The graphic owned its stack, which deletes the commands still in its lists.
    QCOMPARE(log.size(), 3);
}

void TestRyGraphicBase::undoWithoutAnythingEmitsNothing()
{
    RyTestGraphic withoutStack;
    QSignalSpy state1(&withoutStack, &RyGraphicBase::stateChanged);
    // Without a stack, undo and redo return without emitting signals.
    withoutStack.undo();
    withoutStack.redo();
    QCOMPARE(state1.count(), 0);

    RyTestGraphic fresh;
    fresh.createUndoStack();
    QSignalSpy state2(&fresh, &RyGraphicBase::stateChanged);
    QSignalSpy needUpdate(&fresh, &RyGraphicBase::needUpdate);
    // An empty stack emits neither signal either.
    fresh.undo();
    fresh.redo();
    QCOMPARE(state2.count(), 0);
    QCOMPARE(needUpdate.count(), 0);
}

void TestRyGraphicBase::emptyUndoAndRedoBeep()
{
    int beeps = 0;
    setBeepHook([&beeps] { ++beeps; });

    RyTestGraphic withoutStack; // nothing to undo by design: silent
    withoutStack.undo();
    withoutStack.redo();
    QCOMPARE(beeps, 0);

    QStringList log; // outlives the graphic, whose stack deletes the command
    RyTestGraphic graphic;
    graphic.createUndoStack();
    // With a stack, an empty undo beeps once, and so does an empty redo.
    graphic.undo();
    QCOMPARE(beeps, 1);
    graphic.redo();
    QCOMPARE(beeps, 2);

    recordUndo(graphic, QStringLiteral("A"), 1, &log);
    // Now each call has a command to act on, so neither beeps.
    graphic.undo();
    graphic.redo();
    QCOMPARE(beeps, 2);
}

void TestRyGraphicBase::changeKeepsThumbnailUntilTypingPauses_data()
{
    QTest::addColumn<bool>("waits");
    QTest::addColumn<int>("changes");
    QTest::newRow("one change") << true << 1;
    QTest::newRow("typing") << true << 5;
    QTest::newRow("not waiting") << false << 1;
    QTest::newRow("not waiting, typing") << false << 5;
}

void TestRyGraphicBase::changeKeepsThumbnailUntilTypingPauses()
{
    QFETCH(bool, waits);
    QFETCH(int, changes);
    TypedGraphic graphic;
    graphic.waits = waits;
    QSignalSpy reports(&graphic, &RyGraphicBase::needUpdate);
    // A thumbnail is cached first, so the test can see whether a change keeps it or drops it.
    QVERIFY(graphic.thumbnailImage(56, 40));

    for (int i = 0; i < changes; ++i)
        graphic.showChange();
    // Every change is reported at once, for the view to repaint.
    QCOMPARE(reports.count(), changes);
    // When waiting, the cached thumbnail stays and a refresh is pending; otherwise the thumbnail
    // is dropped at once and nothing waits.
    QCOMPARE(graphic.thumbnailPending(), waits);
    QCOMPARE(graphic.cachedThumbnail() != nullptr, waits);
    if (!waits)
        return;

    // Once typing pauses the thumbnail is made again, and that is reported once more.
    QTRY_VERIFY_WITH_TIMEOUT(!graphic.thumbnailPending(), 20 * RyGraphicBase::thumbnailDelayMs);
    QVERIFY(!graphic.cachedThumbnail());
    // Five quick changes still bring only one extra report, not five.
    QCOMPARE(reports.count(), changes + 1);

    // A waiting change can be settled at once.
    QVERIFY(graphic.thumbnailImage(56, 40));
    graphic.showChange();
    // refreshThumbnail settles a pending change without waiting: the cache is dropped and nothing
    // stays pending.
    graphic.refreshThumbnail();
    QVERIFY(!graphic.thumbnailPending());
    QVERIFY(!graphic.cachedThumbnail());
}

void TestRyGraphicBase::updateAllDropsCache()
{
    RyTestGraphic graphic;
    graphic.thumbnailImage(20, 20);
    QSignalSpy needUpdate(&graphic, &RyGraphicBase::needUpdate);
    QSignalSpy moving(&graphic, &RyGraphicBase::uiMovingFocus);
    // updateAll drops the cached thumbnail and emits needUpdate once.
    graphic.updateAll();
    QVERIFY(!graphic.cachedThumbnail());
    QCOMPARE(needUpdate.count(), 1);
    // movingFocus is passed on as a single uiMovingFocus signal.
    graphic.movingFocus();
    QCOMPARE(moving.count(), 1);
    // The test graphic gives an empty string.
    QVERIFY(graphic.graphicString().isEmpty());
}

void TestRyGraphicBase::paintEventStoresDpi()
{
    // 50 is set only to be overwritten: painting stores the widget's own logical resolution.
    setScreenDpi(50);
    RyTestGraphic graphic(1, QSize(40, 20), Qt::blue);
    graphic.resize(100, 100);
    graphic.setZoom(2.0);
    // grab() runs a paint event into a pixmap.
    const QImage shot = graphic.grab().toImage();
    QCOMPARE(screenDpi(), graphic.logicalDpiX());
    // paint receives the graphic's rectangle in its own units, not zoomed.
    QCOMPARE(graphic.lastPaintRect, QRect(0, 0, 40, 20));
    // Painted at zoom 2: the 40 x 20 rectangle covers 80 x 40 pixels.
    QCOMPARE(shot.pixel(79, 39), QColor(Qt::blue).rgb());
    // Past 80 x 40, the zoomed rectangle has ended.
    QVERIFY(shot.pixel(85, 45) != QColor(Qt::blue).rgb());
}

PM_TEST_MAIN(TestRyGraphicBase)
#include "tst_rygraphicbase.moc"
