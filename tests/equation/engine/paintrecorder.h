/*
 * PaintRecorder gives a QPainter a paint engine that records each text item, line and rectangle it
 * receives, mapped through the painter's current transform, and only counts polygons; paths and
 * pixmaps leave nothing behind. The device reports a fixed 2000 by 2000 pixel surface at the dpi
 * given to the constructor, so font metrics and millimetre sizes follow that resolution. The
 * engine is a mutable member, so the const paintEngine() can hand it out and the accessors read
 * its lists directly.
 */
#ifndef PAINTRECORDER_H
#define PAINTRECORDER_H

// A paint device that keeps what is drawn on it instead of pixels: texts with their positions,
// lines, polygons and rectangles, all in device coordinates. Painting tests assert on these.

#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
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
    };

    explicit PaintRecorder(int dpi = 96)
        : m_dpi(dpi)
    {
    }
    ~PaintRecorder() override = default;

    // Being const, this needs m_engine mutable; every painter opened on this device writes into
    // this one engine.
    QPaintEngine *paintEngine() const override { return &m_engine; }

    const QList<Text> &texts() const { return m_engine.texts; }
    const QList<QLineF> &lines() const { return m_engine.lines; }
    int polygons() const { return m_engine.polygons; }
    const QList<QRectF> &rects() const { return m_engine.rects; }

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

    // begin() does not clear anything, so recordings pile up across painter sessions until this is
    // called; the dpi is kept.
    void clear()
    {
        m_engine.texts.clear();
        m_engine.lines.clear();
        m_engine.rects.clear();
        m_engine.polygons = 0;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmWidthMM:
        case PdmHeightMM:
            // Pixels to millimetres in integers, 2000 * 25.4 / dpi written as 2000*254/(10*dpi):
            // at 96 dpi 508000/960 truncates to 529. A dpi of zero or less gives 0 instead of a
            // division by zero.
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
            // With a pixel ratio of 1, the scaled ratio is just Qt's scale factor itself.
            return int(devicePixelRatioFScale());
        }
        // Any metric not listed reads as 0.
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming every feature keeps QPainter from emulating transforms or shapes, so calls
        // arrive here as made.
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }

        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        // State changes are ignored; the draw methods read the painter's transform at the moment
        // they draw instead.
        void updateState(const QPaintEngineState &) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            // Only the text and its mapped baseline point are kept; font and glyph data are
            // dropped.
            texts << Text{item.text(), painter()->transform().map(p)};
        }
        void drawLines(const QLineF *l, int count) override
        {
            for (int i = 0; i < count; ++i)
                lines << painter()->transform().map(l[i]);
        }
        void drawLines(const QLine *l, int count) override
        {
            for (int i = 0; i < count; ++i)
                lines << painter()->transform().map(QLineF(l[i]));
        }
        // The points are dropped; only the number of calls is kept.
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { ++polygons; }
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override { ++polygons; }
        void drawRects(const QRectF *r, int count) override
        {
            for (int i = 0; i < count; ++i)
                rects << painter()->transform().mapRect(r[i]);
        }
        void drawRects(const QRect *r, int count) override
        {
            for (int i = 0; i < count; ++i)
                rects << painter()->transform().mapRect(QRectF(r[i]));
        }
        void drawPath(const QPainterPath &) override {}

        QList<Text> texts;
        QList<QLineF> lines;
        QList<QRectF> rects;
        int polygons = 0;
    };

    // Used for both logical and physical dpi; only the millimetre metrics guard against it being
    // zero or negative.
    int m_dpi;
    mutable Engine m_engine;
};

#endif
