/*
 * The two tests draw through an ordinary QPainter onto a PaintRecorder. The first test draws one
 * item of each kind under a (10, 20) translation, changing the pen and brush in between, and
 * checks every record against translated coordinates and the state at draw time. The second test
 * draws one of each, clears the device, and expects every list to be empty and the polygon count
 * to be zero.
 */
#include "paintrecorder.h"
#include "testmain.h"

#include <QtTest>

// The recording device that painting tests of both programs assert on: it must keep each kind
// of drawing in device coordinates with the pen, brush and font it was drawn with.
class TestPaintRecorder : public QObject
{
    Q_OBJECT
private slots:
    void recordsEachKindWithItsPen();
    void clearForgetsEverything();
};

void TestPaintRecorder::recordsEachKindWithItsPen()
{
    PaintRecorder device;
    QPainter painter(&device);
    // Every expected point is shifted by this, so the text drawn at (1, 2) is recorded at (11,
    // 22).
    painter.translate(10, 20);

    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(14);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(QColor(Qt::red));
    painter.drawText(QPointF(1, 2), QStringLiteral("Na"));

    // The pen changes after the text, so the text keeps red while the line gets the blue 2.5 pen.
    painter.setPen(QPen(QColor(Qt::blue), 2.5));
    painter.drawLine(QLineF(0, 0, 5, 0));

    // The brush is set after the line, so the polygon, ellipse and rect all carry a green brush
    // and a blue pen.
    painter.setBrush(QColor(Qt::green));
    const QPointF triangle[] = {{0, 0}, {4, 0}, {2, 3}};
    painter.drawPolygon(triangle, 3);
    painter.drawEllipse(QRectF(0, 0, 6, 4));
    painter.drawRect(QRectF(1, 1, 2, 2));
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(1, 1, 2, 1, 3, 0);
    painter.drawPath(path);
    painter.end();

    QCOMPARE(device.texts().size(), 1);
    const PaintRecorder::Text text = device.texts().first();
    QCOMPARE(text.text, QStringLiteral("Na"));
    QCOMPARE(text.at, QPointF(11, 22));
    QCOMPARE(text.color, QColor(Qt::red));
    QVERIFY(text.font.italic());
    QCOMPARE(text.font.family(), QStringLiteral("Arial"));
    QCOMPARE(device.textsOf(QStringLiteral("Na")).size(), 1);

    // The line from (0, 0) to (5, 0) becomes (10, 20) to (15, 20).
    QCOMPARE(device.lines(), QList<QLineF>({QLineF(10, 20, 15, 20)}));
    // A single stroke means only drawLine is counted here, not the outlines of the filled shapes.
    QCOMPARE(device.strokes().size(), 1);
    QCOMPARE(device.strokes().first().pen.color(), QColor(Qt::blue));
    QCOMPARE(device.strokes().first().pen.widthF(), 2.5);

    // polygons() is a count, while polygonShapes() holds the records.
    QCOMPARE(device.polygons(), 1);
    const PaintRecorder::Shape polygon = device.polygonShapes().first();
    QCOMPARE(polygon.points, QPolygonF({{10, 20}, {14, 20}, {12, 23}}));
    QCOMPARE(polygon.brush.color(), QColor(Qt::green));
    QCOMPARE(polygon.pen.color(), QColor(Qt::blue));

    QCOMPARE(device.ellipses().size(), 1);
    QCOMPARE(device.ellipses().first().rect, QRectF(10, 20, 6, 4));
    QCOMPARE(device.ellipses().first().brush.color(), QColor(Qt::green));

    // The rect (1, 1, 2, 2) becomes (11, 21, 2, 2), keeping its size.
    QCOMPARE(device.rects(), QList<QRectF>({QRectF(11, 21, 2, 2)}));
    QCOMPARE(device.rectShapes().first().pen.color(), QColor(Qt::blue));

    QCOMPARE(device.paths().size(), 1);
    // The path is checked by its element count and by its first point, whose moveTo x of 0 becomes
    // 10.
    QCOMPARE(device.paths().first().path.elementCount(), path.elementCount());
    QCOMPARE(device.paths().first().path.elementAt(0).x, 10.0);
}

void TestPaintRecorder::clearForgetsEverything()
{
    PaintRecorder device;
    {
        // The painter lives in an inner scope, so painting has ended before clear runs.
        QPainter painter(&device);
        painter.drawText(QPointF(0, 0), QStringLiteral("x"));
        painter.drawLine(0, 0, 1, 1);
        const QPointF points[] = {{0, 0}, {1, 0}, {0, 1}};
        painter.drawPolygon(points, 3);
        painter.drawEllipse(QRectF(0, 0, 1, 1));
        painter.drawRect(QRectF(0, 0, 1, 1));
        QPainterPath path;
        path.lineTo(1, 1);
        painter.drawPath(path);
    }
    device.clear();
    QVERIFY(device.texts().isEmpty());
    QVERIFY(device.lines().isEmpty());
    QVERIFY(device.strokes().isEmpty());
    QCOMPARE(device.polygons(), 0);
    QVERIFY(device.rects().isEmpty());
    QVERIFY(device.rectShapes().isEmpty());
    QVERIFY(device.ellipses().isEmpty());
    QVERIFY(device.paths().isEmpty());
}

PM_TEST_MAIN(TestPaintRecorder)
#include "tst_paintrecorder.moc"
