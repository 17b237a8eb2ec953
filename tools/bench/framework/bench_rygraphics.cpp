// The film strip repaints on every edit and scroll; copies and the clipboard lookup render and
// fingerprint graphics while the user waits.

#include "rygraphicbase.h"
#include "rygraphiccollection.h"
#include "rygraphicthumbnails.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// About as busy as a typical equation: a few lines of text, a bar and a frame.
class BenchGraphic : public RyGraphicBase
{
public:
    // The number changes the drawn text, so no two graphics paint the same picture; the content
    // rectangle covers everything that paint draws.
    explicit BenchGraphic(int number) : m_number(number)
    {
        setContentRect(QRect(0, 0, 320, 120));
    }

    // Fills the cell with cellColour using both brush and pen, then draws the thumbnail image on
    // top whenever thumbnailImage returns one.
    void drawThumbnail(QPainter *painter, const QColor &cellColour, int x, int y, int w,
                       int h) override
    {
        painter->resetTransform();
        painter->setBrush(cellColour);
        painter->setPen(cellColour);
        painter->drawRect(x, y, w, h);
        if (QImage *thumbnail = thumbnailImage(w, h))
            painter->drawImage(x, y, *thumbnail);
    }

    void paint(QPainter *painter, const QRect &) override
    {
        painter->setPen(QPen(Qt::black, 1.5));
        painter->setFont(QFont(QStringLiteral("Times New Roman"), 24));
        painter->drawText(QRect(10, 5, 300, 50), Qt::AlignCenter,
                          QStringLiteral("x = %1 + sqrt(b)").arg(m_number));
        painter->drawLine(20, 60, 300, 60);
        painter->drawText(QRect(10, 65, 300, 50), Qt::AlignCenter, QStringLiteral("2a"));
        painter->drawEllipse(QRect(4, 4, 20, 20));
    }

    // Input handlers do nothing, since these benchmarks only paint and render.
    void selectAll() override {}
    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
    void mouseDoubleClickEvent(QMouseEvent *) override {}
    void mouseMoveEvent(QMouseEvent *) override {}
    void keyPressEvent(QKeyEvent *) override {}

private:
    int m_number;
};

} // namespace

class BenchRyGraphics : public QObject
{
    Q_OBJECT

private slots:
    void paintStripOf100_data();
    void paintStripOf100();
    void renderToImage_data();
    void renderToImage();
    void matchClipboardImageOver50_data();
    void matchClipboardImageOver50();
};

void BenchRyGraphics::paintStripOf100_data()
{
    QTest::addColumn<bool>("cachedThumbnails");
    QTest::newRow("thumbnails cached") << true;
    QTest::newRow("thumbnails remade") << false;
}

void BenchRyGraphics::paintStripOf100()
{
    QFETCH(bool, cachedThumbnails);
    // Declared before the strip, which holds only raw pointers, so the graphics are destroyed
    // after the strip.
    std::vector<std::unique_ptr<BenchGraphic>> graphics;
    RyGraphicThumbnails strip;
    strip.resize(1600, 75);
    for (int i = 0; i < 100; ++i) {
        graphics.push_back(std::make_unique<BenchGraphic>(i));
        strip.addGraphic(graphics.back().get());
    }
    // A selected cell in the middle of the strip is painted as well.
    strip.select(graphics[40].get());
    QImage target(strip.size(), QImage::Format_ARGB32_Premultiplied);
    QBENCHMARK {
        if (!cachedThumbnails) {
            for (auto &g : graphics)
                g->invalidateCache();
        }
        strip.render(&target);
    }
}

void BenchRyGraphics::renderToImage_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("crop");
    QTest::newRow("300 dpi") << 300 << false;
    QTest::newRow("300 dpi cropped") << 300 << true;
    QTest::newRow("720 dpi") << 720 << false;
    QTest::newRow("720 dpi cropped") << 720 << true;
}

void BenchRyGraphics::renderToImage()
{
    QFETCH(int, dpi);
    QFETCH(bool, crop);
    // Fixes the screen resolution at 96 so that the rendered sizes do not depend on the machine's
    // screen.
    setScreenDpi(96);
    BenchGraphic graphic(1);
    QSize size;
    // Only the size of the rendered image is kept, so the check after the loop can confirm that
    // something was drawn.
    QBENCHMARK {
        size = graphic.renderToImage(dpi, 5, false, crop, true)->size();
    }
    QVERIFY(!size.isEmpty());
}

void BenchRyGraphics::matchClipboardImageOver50_data()
{
    QTest::addColumn<bool>("fingerprintsMade");
    QTest::newRow("fingerprints kept") << true;
    QTest::newRow("fingerprints remade") << false;
}

void BenchRyGraphics::matchClipboardImageOver50()
{
    QFETCH(bool, fingerprintsMade);
    setScreenDpi(96);
    RyGraphicCollection collection;
    std::vector<std::unique_ptr<BenchGraphic>> graphics;
    for (int i = 0; i < 50; ++i) {
        graphics.push_back(std::make_unique<BenchGraphic>(i));
        collection.addGraphic(graphics.back().get());
    }
    // The picture on the clipboard is a copy of the last graphic, so every one is compared.
    const QImage copy = *graphics.back()->renderToImage(300, 5, true, true, false);
    // Modified graphics get a fresh fingerprint on every lookup.
    collection.setModified(!fingerprintsMade);
    bool found = false;
    // Each run works on a fresh copy, so every lookup starts from the same picture.
    QBENCHMARK {
        QImage picture = copy;
        found = collection.matchClipboardImage(&picture);
    }
    QVERIFY(found);
}

int main(int argc, char **argv)
{
    // The offscreen platform lets the widgets run without a display, unless the caller has already
    // chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QApplication has to exist before the strip and the other widgets are made.
    QApplication app(argc, argv);
    BenchRyGraphics bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_rygraphics.moc"
