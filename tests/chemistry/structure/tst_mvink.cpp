// MvInk tells whether two drawn things touch as the screen shows them at 1x: whole device pixels
// of antialiased painting with no pixel of air between them, or a line running into a letter's
// outline. It answers as painting the two whole on an image does, its kept pixels and answers
// included, wherever the two lie. MvOutlines tells what a path of the texts' outlines tells.
#include "mvcaches.h"
#include "mvdrawsupport.h"
#include "mvink.h"
#include "testmain.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

QImage paintedInk(int dpi, const std::function<void(QPainter *)> &paint)
{
    QImage image(240, 120, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(&painter);
    return image;
}

// Whether a pixel of one image's ink lies on or beside a pixel of the other's.
bool pixelsMeet(const QImage &a, const QImage &b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (qAlpha(a.pixel(x, y)) == 0)
                continue;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    if (b.rect().contains(p) && qAlpha(b.pixel(p)) > 0)
                        return true;
                }
            }
        }
    }
    return false;
}

// The font a row names, as the drawing's options give it.
QFont inkTestFont(const QString &family, int points)
{
    return QFont(family, points);
}

} // namespace

class TestMvInk : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void textAndLine_data();
    void textAndLine();
    void textAndText_data();
    void textAndText();
    void outlinesMeetAsPaths_data();
    void outlinesMeetAsPaths();
};

void TestMvInk::cleanup()
{
    MvCaches::setAll(true);
}

void TestMvInk::textAndLine_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("cached");
    // The labels a bond line started on: "Cr" and "Cl" in the font the program starts with.
    for (const QString &text : {QStringLiteral("Cr"), QStringLiteral("Cl"), QStringLiteral("N")}) {
        for (const int dpi : {96, 100}) {
            for (const bool cached : {true, false}) {
                QTest::addRow("%s, Times 12 pt, %d dpi%s", qPrintable(text), dpi,
                              cached ? "" : ", uncached")
                    << QStringLiteral("Times New Roman") << 12 << text << dpi << cached;
            }
        }
    }
    QTest::newRow("CH, Arial 14 pt") << QStringLiteral("Arial") << 14 << QStringLiteral("CH")
                                     << 96 << true;
}

// A bond line that leaves a label to the right, placed at every quarter pixel from inside the
// label's last letter to well clear of it, horizontally and slanted: MvInk finds it touching
// exactly where the two painted whole meet, or where the line runs within half its pen of the
// letters' outline.
void TestMvInk::textAndLine()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, text);
    QFETCH(int, dpi);
    QFETCH(bool, cached);
    MvCaches::setAll(cached);

    const QFont font = inkTestFont(family, points);
    const QImage device = paintedInk(dpi, [](QPainter *) {});
    const QFontMetricsF metrics(font, &device);
    const QPointF origin(40.25, 60.5);
    const QRectF outline = metrics.tightBoundingRect(text).translated(origin);
    const QImage label = paintedInk(dpi, [&](QPainter *p) {
        p->setFont(font);
        p->setPen(Qt::black);
        p->drawText(origin, text);
    });
    QPen pen(Qt::black);
    pen.setWidthF(dpi / 72.0);
    int touching = 0;
    int apart = 0;
    for (const QPointF &along : {QPointF(1, 0), QPointF(0.8, -0.6), QPointF(0.8, 0.6)}) {
        for (int quarter = -8; quarter <= 24; ++quarter) {
            const QPointF start(outline.right() + quarter / 4.0, outline.center().y());
            const QLineF line(start, start + 30 * along);
            const QImage stroke = paintedInk(dpi, [&](QPainter *p) {
                p->setPen(pen);
                p->drawLine(line);
            });
            const double half = pen.widthF() / 2;
            const bool expected =
                mvSegmentEntersRect(line, outline.adjusted(-half, -half, half, half))
                || pixelsMeet(label, stroke);
            MvInk labelInk(&device);
            labelInk.addText(font, origin, text);
            MvInk lineInk(&device);
            lineInk.addLine(line, pen);
            QVERIFY2(lineInk.touches(labelInk) == expected,
                     qPrintable(QStringLiteral("line from (%1, %2) towards (%3, %4): %5")
                                    .arg(start.x())
                                    .arg(start.y())
                                    .arg(along.x())
                                    .arg(along.y())
                                    .arg(expected ? "touches" : "apart")));
            QCOMPARE(labelInk.touches(lineInk), expected);
            // Moved together by whole units, the two touch as painted there.
            const QPointF moved(37, -11);
            const QImage movedLabel = paintedInk(dpi, [&](QPainter *p) {
                p->setFont(font);
                p->setPen(Qt::black);
                p->drawText(origin + moved, text);
            });
            const QImage movedStroke = paintedInk(dpi, [&](QPainter *p) {
                p->setPen(pen);
                p->drawLine(line.translated(moved));
            });
            QCOMPARE(pixelsMeet(movedLabel, movedStroke), pixelsMeet(label, stroke));
            MvInk movedLabelInk(&device);
            movedLabelInk.addText(font, origin + moved, text);
            MvInk movedLineInk(&device);
            movedLineInk.addLine(line.translated(moved), pen);
            QCOMPARE(movedLineInk.touches(movedLabelInk), expected);
            (expected ? touching : apart) += 1;
        }
    }
    // The sweep runs from lines on the letter to lines with air.
    QVERIFY(touching > 0);
    QVERIFY(apart > 0);
}

void TestMvInk::textAndText_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("cached");
    for (const int dpi : {96, 100}) {
        for (const bool cached : {true, false}) {
            QTest::addRow("Times 12 pt, %d dpi%s", dpi, cached ? "" : ", uncached")
                << QStringLiteral("Times New Roman") << 12 << dpi << cached;
        }
    }
    QTest::newRow("Arial 14 pt") << QStringLiteral("Arial") << 14 << 96 << true;
}

// A coefficient before a symbol ("2" before "Na"), at every quarter pixel from overlapping to
// well apart: touching exactly where the two painted whole meet.
void TestMvInk::textAndText()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(int, dpi);
    QFETCH(bool, cached);
    MvCaches::setAll(cached);

    const QFont font = inkTestFont(family, points);
    const QImage device = paintedInk(dpi, [](QPainter *) {});
    const QFontMetricsF metrics(font, &device);
    const QPointF symbolAt(100, 60.5);
    const QImage symbol = paintedInk(dpi, [&](QPainter *p) {
        p->setFont(font);
        p->setPen(Qt::black);
        p->drawText(symbolAt, QStringLiteral("Na"));
    });
    int touching = 0;
    int apart = 0;
    for (int quarter = -16; quarter <= 24; ++quarter) {
        const double advance = metrics.horizontalAdvance(QStringLiteral("2"));
        const QPointF at(symbolAt.x() - advance - quarter / 4.0, symbolAt.y());
        const QImage two = paintedInk(dpi, [&](QPainter *p) {
            p->setFont(font);
            p->setPen(Qt::black);
            p->drawText(at, QStringLiteral("2"));
        });
        const bool expected = pixelsMeet(two, symbol);
        MvInk a(&device);
        a.addText(font, at, QStringLiteral("2"));
        MvInk b(&device);
        b.addText(font, symbolAt, QStringLiteral("Na"));
        QVERIFY2(a.touches(b) == expected, qPrintable(QStringLiteral("2 at %1").arg(at.x())));
        (expected ? touching : apart) += 1;
    }
    QVERIFY(touching > 0);
    QVERIFY(apart > 0);
}

void TestMvInk::outlinesMeetAsPaths_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<bool>("underline");
    const QStringList cr = {QStringLiteral("Cr")};
    const QStringList nh4 = {QStringLiteral("NH"), QStringLiteral("4")};
    for (const bool cached : {true, false}) {
        const char *how = cached ? "" : ", uncached";
        QTest::addRow("Cr, Times 12 pt, 96 dpi%s", how)
            << QStringLiteral("Times New Roman") << 12 << cr << 96 << QPointF(40.25, 60.5)
            << false;
        // A label's texts at the places the drawing gives them: the main text centred, at a
        // fraction finer than the glyphs are placed at.
        QTest::addRow("NH and 4, Times 12 pt, 100 dpi%s", how)
            << QStringLiteral("Times New Roman") << 12 << nh4 << 100
            << QPointF(10.5078125, 20.3) << false;
        // Where a line is measured, far to the left.
        QTest::addRow("Cl, far left%s", how)
            << QStringLiteral("Times New Roman") << 12 << QStringList{QStringLiteral("Cl")} << 96
            << QPointF(-19987.7265625, 20011.0) << false;
        QTest::addRow("OH, Arial 14 pt, 300 dpi%s", how)
            << QStringLiteral("Arial") << 14 << QStringList{QStringLiteral("OH")} << 300
            << QPointF(123.4, 56.7) << false;
        // The line under the text starts at the origin itself, a little right of its glyphs.
        QTest::addRow("Cr, underlined%s", how) << QStringLiteral("Times New Roman") << 12 << cr
                                               << 96 << QPointF(41.005, 60.5) << true;
    }
}

// Rectangles of a few sizes, at every whole unit in and around the texts, meet the outlines
// exactly where they meet a path of the texts added at their origins, kept outlines or not.
void TestMvInk::outlinesMeetAsPaths()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QStringList, texts);
    QFETCH(int, dpi);
    QFETCH(QPointF, origin);
    QFETCH(bool, underline);
    MvCaches::setAll(!QByteArray(QTest::currentDataTag()).endsWith("uncached"));

    QFont font = inkTestFont(family, points);
    font.setUnderline(underline);
    const QFont small = mvDerivedFont(font, 0.6);
    const QImage device = paintedInk(dpi, [](QPainter *) {});
    MvOutlines outlines(&device);
    QPainterPath path;
    QPointF at = origin;
    for (int i = 0; i < texts.size(); ++i) {
        const QFont &f = i == 0 ? font : small;
        outlines.addText(f, at, texts.at(i));
        path.addText(at, QFont(f, &device), texts.at(i));
        at += QPointF(QFontMetricsF(f, &device).horizontalAdvance(texts.at(i)), 3.25);
    }
    const QRect around = path.boundingRect().toAlignedRect().adjusted(-4, -4, 4, 4);
    int meeting = 0;
    int apart = 0;
    for (const QSize &size : {QSize(1, 1), QSize(3, 3), QSize(4, 6)}) {
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const QRectF rect(QPointF(x, y), size);
                const bool expected = path.intersects(rect);
                QVERIFY2(outlines.intersects(rect) == expected,
                         qPrintable(QStringLiteral("%1 x %2 at (%3, %4)")
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(x)
                                        .arg(y)));
                (expected ? meeting : apart) += 1;
            }
        }
    }
    QVERIFY(meeting > 0);
    QVERIFY(apart > 0);
}

PM_TEST_MAIN(TestMvInk)
#include "tst_mvink.moc"
