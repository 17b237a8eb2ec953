/*
 * QPainter, begun on a PaintRecorder, asks paintEngine() for the one Engine the recorder owns and
 * calls its draw methods for each primitive. Each recording method reads the painter's pen, brush
 * and transform at that moment, maps the geometry into device coordinates and appends a record to
 * one of the engine's lists. Every record takes the next value of a single counter, so orders
 * compare across lists. The accessors hand those lists back by reference; records pile up over
 * several paintings until clear() empties the lists and restarts the counter.
 */
#ifndef PAINTRECORDER_H
#define PAINTRECORDER_H

// A paint device that keeps what is drawn on it instead of pixels: texts with their positions,
// fonts and colours, lines, polygons with their points, ellipses, rectangles and paths, each with
// the pen (and brush) it was drawn with, all in device coordinates, and each with its place in the
// drawing order. Painting tests assert on these.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTextItem>

class PaintRecorder : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QPointF at; // the baseline start
        QFont font;
        QColor color; // the pen's colour
        int order = 0; // drawn after everything of a lower order
    };

    // A line with the pen it was drawn with.
    struct Stroke
    {
        QLineF line;
        QPen pen;
        int order = 0;
    };

    // A polygon, ellipse, rectangle or path: its points or bounds, pen and brush.
    struct Shape
    {
        QPolygonF points; // polygons only
        QRectF rect;      // ellipses, rectangles and paths: the (bounding) rectangle
        QPainterPath path; // paths only
        QPen pen;
        QBrush brush;
        int order = 0;
    };

    // dpi sets the reported resolution and the physical size in millimetres; the size in pixels
    // stays 2000 by 2000 whatever dpi is.
    explicit PaintRecorder(int dpi = 96)
        : m_dpi(dpi)
    {
    }
    ~PaintRecorder() override = default;

    // Returns the engine's address from a const method, which is why m_engine is mutable; every
    // painter begun on this device gets the same engine and its records.
    QPaintEngine *paintEngine() const override { return &m_engine; }

    const QList<Text> &texts() const { return m_engine.texts; }
    // lines() and strokes() are filled together by addLine, so lines()[i] is always
    // strokes()[i].line; rects() and rectShapes() pair the same way.
    const QList<QLineF> &lines() const { return m_engine.lines; }
    const QList<Stroke> &strokes() const { return m_engine.strokes; } // lines() with their pens
    int polygons() const { return m_engine.polygonShapes.size(); }
    const QList<Shape> &polygonShapes() const { return m_engine.polygonShapes; }
    const QList<QRectF> &rects() const { return m_engine.rects; }
    const QList<Shape> &rectShapes() const { return m_engine.rectShapes; } // rects() with pens
    const QList<Shape> &ellipses() const { return m_engine.ellipses; }
    const QList<Shape> &paths() const { return m_engine.paths; }

    // Texts equal to text, in drawing order.
    QList<Text> textsOf(const QString &text) const
    {
        QList<Text> found;
        for (const Text &t : m_engine.texts) {
            if (t.text == text)
                found << t;
        }
        return found;
    }

    void clear() { m_engine.clear(); }

protected:
    // Example for PdmWidthMM at the default 96 dpi: 2000 * 254 / 960 = 508000 / 960, which is 529
    // mm by integer division. A dpi of zero or less gives 0 mm instead of dividing by zero.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmWidthMM:
        case PdmHeightMM:
            return m_dpi > 0 ? 2000 * 254 / (10 * m_dpi) : 0;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming every feature makes QPainter hand primitives to this engine as drawn, instead
        // of emulating them with simpler ones.
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }

        // State changes are not tracked here; each draw method reads pen, brush and transform from
        // painter() when it is called.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        Type type() const override { return QPaintEngine::User; }
        // Pixmaps leave no record and use up no order number.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            // Only the anchor point is mapped; the font is kept as the text item carries it, so a
            // scaling transform moves at but leaves the font's size unchanged.
            texts << Text{item.text(), painter()->transform().map(p), item.font(),
                          painter()->pen().color(), next++};
        }
        void drawLines(const QLineF *l, int count) override
        {
            for (int i = 0; i < count; ++i)
                addLine(l[i]);
        }
        void drawLines(const QLine *l, int count) override
        {
            for (int i = 0; i < count; ++i)
                addLine(QLineF(l[i]));
        }
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
        {
            QPolygonF polygon;
            for (int i = 0; i < count; ++i)
                polygon << points[i];
            addPolygon(polygon);
        }
        void drawPolygon(const QPoint *points, int count, PolygonDrawMode) override
        {
            QPolygonF polygon;
            for (int i = 0; i < count; ++i)
                polygon << QPointF(points[i]);
            addPolygon(polygon);
        }
        void drawRects(const QRectF *r, int count) override
        {
            for (int i = 0; i < count; ++i)
                addRect(r[i]);
        }
        void drawRects(const QRect *r, int count) override
        {
            for (int i = 0; i < count; ++i)
                addRect(QRectF(r[i]));
        }
        void drawEllipse(const QRectF &r) override
        {
            ellipses << shape({}, painter()->transform().mapRect(r), {});
        }
        void drawEllipse(const QRect &r) override { drawEllipse(QRectF(r)); }
        // The mapped path is kept whole, and its bounding rectangle fills rect as it does for
        // ellipses.
        void drawPath(const QPainterPath &path) override
        {
            const QPainterPath mapped = painter()->transform().map(path);
            paths << shape({}, mapped.boundingRect(), mapped);
        }

        void clear()
        {
            texts.clear();
            lines.clear();
            strokes.clear();
            polygonShapes.clear();
            rects.clear();
            rectShapes.clear();
            ellipses.clear();
            paths.clear();
            // After a reset the next record is again given order 0.
            next = 0;
        }

        QList<Text> texts;
        QList<QLineF> lines;
        QList<Stroke> strokes;
        QList<Shape> polygonShapes;
        QList<QRectF> rects;
        QList<Shape> rectShapes;
        QList<Shape> ellipses;
        QList<Shape> paths;
        int next = 0; // the order of the next thing drawn

    private:
        // next++ is a post-increment, so the first record after construction or clear() gets order
        // 0, the second order 1, and so on.
        Shape shape(const QPolygonF &points, const QRectF &rect, const QPainterPath &path)
        {
            return Shape{points, rect, path, painter()->pen(), painter()->brush(), next++};
        }
        void addLine(const QLineF &line)
        {
            const QLineF mapped = painter()->transform().map(line);
            // Appending to lines and strokes in the same call keeps their indices in step.
            lines << mapped;
            strokes << Stroke{mapped, painter()->pen(), next++};
        }
        void addPolygon(const QPolygonF &polygon)
        {
            const QPolygonF mapped = painter()->transform().map(polygon);
            // The bounding rectangle of the mapped points fills rect, so polygons can be checked
            // by their bounds like the other shapes.
            polygonShapes << shape(mapped, mapped.boundingRect(), {});
        }
        void addRect(const QRectF &rect)
        {
            // mapRect returns the bounding box of the transformed rectangle, so under a rotation
            // the recorded rectangle is larger than the one drawn.
            const QRectF mapped = painter()->transform().mapRect(rect);
            rects << mapped;
            rectShapes << shape({}, mapped, {});
        }
    };

    int m_dpi;
    mutable Engine m_engine;
};

#endif
