// The engine's caches change no pixel: every equation of the school corpus, typeset with the
// caches on and off, under several option sets, by fresh engines and by one engine reused
// from equation to equation, gives the same image; so does an aligned block measured and
// aligned again and again, also under other options and at another resolution; and the corpus
// typeset at one resolution after another and under a view's zoom.
#include "pmalign.h"
#include "pmengine.h"
#include "pmtoken.h"
#include "testmain.h"
#include "tokentree.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QBuffer>
#include <QSvgGenerator>
#include <QtTest>

namespace {

QStringList schoolCorpus()
{
    QStringList texts;
    QFile school(QStringLiteral(PM_TEST_DATA "/engine/school-equations.txt"));
    if (!school.open(QIODevice::ReadOnly | QIODevice::Text))
        return texts;
    for (const QByteArray &line : school.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            texts << QString::fromUtf8(line);
    }
    return texts;
}

// At 96 dpi unless dotsPerMeter says otherwise, through the painter's transform.
QImage typeset(PmEngine &engine, const QString &text, const PmOptions &options,
               int dotsPerMeter = 3780, const QTransform &transform = QTransform())
{
    engine.parseEquation(text, &options);
    QImage image(360, 140, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setTransform(transform);
    engine.equationBounds(&painter, options);
    engine.drawEquation(&painter, 10, 90, options);
    painter.end();
    return image;
}

// One image per text: fresh engines when fresh is set, else one engine for all.
QList<QImage> typesetAll(const QStringList &texts, const PmOptions &options, bool fresh)
{
    QList<QImage> images;
    PmEngine reused;
    for (const QString &text : texts) {
        if (fresh) {
            PmEngine engine;
            images << typeset(engine, text, options);
        } else {
            images << typeset(reused, text, options);
        }
    }
    return images;
}

// One engine per text, parsed; lines lists them in order.
std::vector<std::unique_ptr<PmEngine>> parsedLines(const QStringList &texts,
                                                   const PmOptions &options,
                                                   QList<PmEngine *> &lines)
{
    std::vector<std::unique_ptr<PmEngine>> engines;
    for (const QString &text : texts) {
        engines.push_back(std::make_unique<PmEngine>());
        engines.back()->parseEquation(text, &options);
        lines << engines.back().get();
    }
    return engines;
}

// The lines measured (again) and painted one under the other from the top, as a document
// paints them after aligning.
void paintLines(QPainter &painter, const QList<PmEngine *> &lines, const PmOptions &options)
{
    int y = 10;
    for (PmEngine *line : lines) {
        const PmMetrics m = line->equationBounds(&painter, options);
        line->drawEquation(&painter, 10, y + m.height - m.descent, options);
        y += m.height;
    }
}

// An aligned block typeset as a document typesets it (measure, align, measure, paint), then
// again after a change of the options or of the resolution (dots per metre) and once more
// unchanged; the three pictures one under the other.
QImage typesetBlock(const PmOptions &first, const PmOptions &second, int dotsPerMeter)
{
    const QStringList texts = {QStringLiteral("x=(-b+-sr(b2-4ac))/2a"), QStringLiteral("=2.5*a^2"),
                               QStringLiteral("y_1=arcsin(x/2)+\"m\""),
                               QStringLiteral("+3(a+b)^2"), QStringLiteral("f(x)>=sum x")};
    QList<PmEngine *> lines;
    const auto engines = parsedLines(texts, first, lines);
    QImage result(420, 3 * 260, QImage::Format_RGB32);
    result.fill(Qt::white);
    for (int pass = 0; pass < 3; ++pass) {
        const PmOptions &options = pass == 0 ? first : second;
        QImage image(420, 260, QImage::Format_RGB32);
        image.setDotsPerMeterX(pass == 0 ? 3780 : dotsPerMeter);
        image.setDotsPerMeterY(pass == 0 ? 3780 : dotsPerMeter);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (PmEngine *line : qAsConst(lines))
            line->equationBounds(&painter, options);
        alignLines(lines);
        paintLines(painter, lines, options);
        painter.end();
        QPainter into(&result);
        into.drawImage(0, 260 * pass, image);
    }
    return result;
}

// A data table of the three option presets.
void presetRows()
{
    QTest::addColumn<int>("preset");
    for (int preset : {0, 1, 2})
        QTest::addRow("preset %d", preset) << preset;
}

} // namespace

class TestPmCaches : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void sameImagesWithAndWithoutCaches_data();
    void sameImagesWithAndWithoutCaches();
    void alignedBlockWithAndWithoutCaches_data();
    void alignedBlockWithAndWithoutCaches();
    void sameImagesAtEachResolution();
    void sameImagesUnderZoom_data();
    void sameImagesUnderZoom();
    void sameRecordingsAndPainterState_data();
    void sameRecordingsAndPainterState();
    void oneEngineTypesetsAsFreshOnes_data();
    void oneEngineTypesetsAsFreshOnes();
    void measurementsHoldFromImageToPixmap();
};

void TestPmCaches::cleanup()
{
    PmCaches::setAll(true);
}

void TestPmCaches::sameImagesWithAndWithoutCaches_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("fresh");
    for (const bool fresh : {true, false}) {
        const char *engines = fresh ? "fresh engines" : "one engine";
        for (int preset : {0, 1, 2})
            QTest::addRow("preset %d, %s", preset, engines) << preset << false << fresh;
        QTest::addRow("plain mode, %s", engines) << 0 << true << fresh;
    }
}

void TestPmCaches::sameImagesWithAndWithoutCaches()
{
    QFETCH(int, preset);
    QFETCH(bool, plain);
    QFETCH(bool, fresh);
    const QStringList texts = schoolCorpus();
    QVERIFY(texts.size() > 40);
    PmOptions options(preset);
    options.Font.setPointSize(18);
    options.plainMode = plain;

    PmCaches::setAll(false);
    const QList<QImage> without = typesetAll(texts, options, fresh);
    PmCaches::setAll(true);
    // Twice with the caches on: the second pass finds them filled.
    for (int pass = 0; pass < 2; ++pass) {
        const QList<QImage> with = typesetAll(texts, options, fresh);
        QCOMPARE(with.size(), without.size());
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(with.at(i) == without.at(i), qPrintable(texts.at(i)));
    }
}

void TestPmCaches::alignedBlockWithAndWithoutCaches_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("unchanged") << 0;
    QTest::newRow("larger font") << 1;
    QTest::newRow("no space around symbols") << 2;
    QTest::newRow("144 dpi") << 3;
}

void TestPmCaches::alignedBlockWithAndWithoutCaches()
{
    QFETCH(int, change);
    PmOptions first(0);
    first.Font.setPointSize(14);
    first.AlignEquals = true;
    PmOptions second(0);
    second = first;
    if (change == 1)
        second.Font.setPointSize(20);
    if (change == 2)
        second.spaceAroundSymbols = false;
    const int dotsPerMeter = change == 3 ? 5669 : 3780;

    PmCaches::setAll(false);
    const QImage without = typesetBlock(first, second, dotsPerMeter);
    PmCaches::setAll(true);
    const QImage with = typesetBlock(first, second, dotsPerMeter);
    QVERIFY(with == without);
}

// Text sizes and font metrics are kept per resolution: the corpus typeset at 96, 144 and again
// 96 dpi with the caches on, each resolution finding the other's entries, gives the pictures of
// the uncached engine.
void TestPmCaches::sameImagesAtEachResolution()
{
    const QStringList texts = schoolCorpus();
    QVERIFY(texts.size() > 40);
    PmOptions options(0);
    options.Font.setPointSize(18);
    const QList<int> resolutions = {3780, 5669, 3780};
    const auto typesetAt = [&](int dotsPerMeter) {
        QList<QImage> images;
        for (const QString &text : texts) {
            PmEngine engine;
            images << typeset(engine, text, options, dotsPerMeter);
        }
        return images;
    };

    PmCaches::setAll(false);
    const QList<QImage> without96 = typesetAt(3780);
    const QList<QImage> without144 = typesetAt(5669);
    PmCaches::setAll(true);
    for (const int dotsPerMeter : resolutions) {
        const QList<QImage> with = typesetAt(dotsPerMeter);
        const QList<QImage> &without = dotsPerMeter == 3780 ? without96 : without144;
        for (int i = 0; i < texts.size(); ++i) {
            const QString what =
                QStringLiteral("%1 at %2 dots per metre").arg(texts.at(i)).arg(dotsPerMeter);
            QVERIFY2(with.at(i) == without.at(i), qPrintable(what));
        }
    }
    // The two resolutions do differ, or the test would prove nothing.
    QVERIFY(without96 != without144);
}

void TestPmCaches::sameImagesUnderZoom_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::newRow("shifted by a fraction") << QTransform::fromTranslate(0.3, 0.7);
    QTest::newRow("zoomed 150%") << QTransform::fromScale(1.5, 1.5);
    QTest::newRow("zoomed 75% and shifted") << QTransform(0.75, 0, 0, 0.75, 2.4, 1.1);
    QTest::newRow("rotated") << QTransform().rotate(10);
}

// Token texts drawn from their kept glyphs, or as text where that could differ, land on the
// same pixels as the uncached engine's under a view's zoom and shift, too.
void TestPmCaches::sameImagesUnderZoom()
{
    QFETCH(QTransform, transform);
    const QStringList texts = schoolCorpus();
    QVERIFY(texts.size() > 40);
    PmOptions options(0);
    options.Font.setPointSize(18);
    const auto typesetAll = [&] {
        QList<QImage> images;
        for (const QString &text : texts) {
            PmEngine engine;
            images << typeset(engine, text, options, 3780, transform);
        }
        return images;
    };
    PmCaches::setAll(false);
    const QList<QImage> without = typesetAll();
    PmCaches::setAll(true);
    const QList<QImage> with = typesetAll();
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(with.at(i) == without.at(i), qPrintable(texts.at(i)));
}

void TestPmCaches::sameRecordingsAndPainterState_data()
{
    presetRows();
}

// Drawing that is recorded, not rasterised (a picture, an SVG export), gets every font and
// brush as before, so the recording and the file are the same; on an image, where fonts may be
// set only where they are read, the painter ends in the same state (font with the same
// properties set, pen, brush) for whoever draws after the equation.
void TestPmCaches::sameRecordingsAndPainterState()
{
    QFETCH(int, preset);
    const QStringList texts = schoolCorpus();
    QVERIFY(texts.size() > 40);
    PmOptions options(preset);
    options.Font.setPointSize(18);
    struct Typeset
    {
        QByteArray picture;
        QByteArray svg;
        QFont font;
        uint resolved = 0;
        QPen pen;
        QBrush brush;
    };
    const auto typesetAll = [&] {
        QList<Typeset> all;
        PmEngine engine;
        for (const QString &text : texts) {
            Typeset t;
            engine.parseEquation(text, &options);
            QPicture picture;
            QPainter recorder(&picture);
            engine.equationBounds(&recorder, options);
            engine.drawEquation(&recorder, 10, 90, options);
            recorder.end();
            t.picture = QByteArray(picture.data(), int(picture.size()));
            engine.parseEquation(text, &options);
            QBuffer buffer(&t.svg);
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(QSize(360, 140));
            QPainter recording(&svg);
            engine.equationBounds(&recording, options);
            engine.drawEquation(&recording, 10, 90, options);
            recording.end();
            // The image typesets the text anew: the measurements above were for the SVG.
            engine.parseEquation(text, &options);
            QImage image(360, 140, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            engine.equationBounds(&painter, options);
            engine.drawEquation(&painter, 10, 90, options);
            t.font = painter.font();
            t.resolved = painter.font().resolve();
            t.pen = painter.pen();
            t.brush = painter.brush();
            all << t;
        }
        return all;
    };
    PmCaches::setAll(false);
    const QList<Typeset> without = typesetAll();
    PmCaches::setAll(true);
    const QList<Typeset> with = typesetAll();
    for (int i = 0; i < texts.size(); ++i) {
        const QByteArray what = texts.at(i).toUtf8();
        QVERIFY2(with.at(i).picture == without.at(i).picture, what.constData());
        QVERIFY2(with.at(i).svg == without.at(i).svg, what.constData());
        QVERIFY2(with.at(i).font == without.at(i).font, what.constData());
        QVERIFY2(with.at(i).resolved == without.at(i).resolved, what.constData());
        QVERIFY2(with.at(i).pen == without.at(i).pen, what.constData());
        QVERIFY2(with.at(i).brush == without.at(i).brush, what.constData());
    }
}

namespace {

QString metricsText(const PmMetrics &m)
{
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(m.width).arg(m.height).arg(m.descent).arg(m.baselineShift).arg(m.raise);
}

QString numbers(const QVector<int> &values)
{
    QStringList texts;
    for (const int value : values)
        texts << QString::number(value);
    return texts.join(QLatin1Char(','));
}

// Everything a typeset leaves in the tree, token by token, with the rows' boxes.
QString typesetTree(const PmEngine &engine)
{
    QStringList lines = {tokentree::print(engine.rootRow), metricsText(engine.rootRow.metrics)};
    tokentree::forEachToken(engine.rootRow, [&](const PmToken *t) {
        QString line = QStringLiteral("%1 m%2 p%3 e%4 x%5 d%6 s%7 pen%8/%9/%10 r%11,%12,%13,%14 "
                                      "c%15 dirty%16 [%17][%18][%19]")
                           .arg(t->kind)
                           .arg(metricsText(t->metrics), metricsText(t->partMetrics))
                           .arg(t->extra)
                           .arg(t->x)
                           .arg(t->depth)
                           .arg(t->scriptLevel)
                           .arg(t->linePen.widthPoints())
                           .arg(t->linePen.pen.color().name())
                           .arg(t->linePen.text)
                           .arg(t->paintRect.x())
                           .arg(t->paintRect.y())
                           .arg(t->paintRect.width())
                           .arg(t->paintRect.height())
                           .arg(t->cambria)
                           .arg(t->dirty)
                           .arg(numbers(t->matrixRowHeights), numbers(t->matrixColumnWidths),
                                numbers(t->matrixColumnOffsets));
        for (const PmTokenList *list : {&t->firstList, &t->secondList, &t->thirdList})
            line += QStringLiteral(" {%1 %2 %3 %4}")
                        .arg(metricsText(list->metrics))
                        .arg(list->dirty)
                        .arg(list->rowAscent)
                        .arg(list->rowDescent);
        lines << line;
    });
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void TestPmCaches::oneEngineTypesetsAsFreshOnes_data()
{
    presetRows();
}

// One engine typesets the corpus forwards and backwards (its token objects made anew by every
// parse, the large trees' for small ones and the other way round) and leaves after each text
// the tree, boxes, pens and picture that a fresh engine leaves.
void TestPmCaches::oneEngineTypesetsAsFreshOnes()
{
    QFETCH(int, preset);
    QStringList texts = schoolCorpus();
    QVERIFY(texts.size() > 40);
    for (int i = texts.size() - 1; i >= 0; --i)
        texts << texts.at(i);
    PmOptions options(preset);
    options.Font.setPointSize(18);
    PmEngine reused;
    for (const QString &text : qAsConst(texts)) {
        PmEngine fresh;
        const QImage expected = typeset(fresh, text, options);
        const QImage actual = typeset(reused, text, options);
        QCOMPARE(typesetTree(reused), typesetTree(fresh));
        QVERIFY2(actual == expected, qPrintable(text));
    }
}

// Images, pixmaps and widgets measure alike at one resolution: an aligned block measured and
// aligned on an image, then measured again and painted on a pixmap (the kept measurements
// settled there), gives the picture of the block done on the pixmap alone.
void TestPmCaches::measurementsHoldFromImageToPixmap()
{
    const QStringList texts = {QStringLiteral("x=(-b+-sr(b2-4ac))/2a"), QStringLiteral("=2.5*a^2"),
                               QStringLiteral("y_1=int(0,1)x/2 dx"), QStringLiteral("+3(a+b)^2")};
    PmOptions options(0);
    options.Font.setPointSize(18);
    const auto block = [&](bool firstOnImage) {
        QList<PmEngine *> lines;
        const auto engines = parsedLines(texts, options, lines);
        QPixmap pixmap(420, 320);
        pixmap.fill(Qt::white);
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(qRound(pixmap.logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(pixmap.logicalDpiY() / 0.0254));
        {
            QPainter first;
            if (firstOnImage)
                first.begin(&image);
            else
                first.begin(&pixmap);
            for (PmEngine *line : qAsConst(lines))
                line->equationBounds(&first, options);
            alignLines(lines);
        }
        QPainter painter(&pixmap);
        paintLines(painter, lines, options);
        painter.end();
        return pixmap.toImage();
    };
    QCOMPARE(block(true), block(false));
}

PM_TEST_MAIN(TestPmCaches)
#include "tst_pmcaches.moc"
