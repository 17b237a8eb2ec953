/*
 * Turns every draw call on the device into a rectangle in device coordinates instead of pixels.
 * The Engine receives QPainter's calls, takes each shape's outline box, grows it by the pen, and
 * passes it to fill. fill maps the box through the painter's combined transform and hands it to
 * RyInkDevice::ink. ink grows the shared inked rectangle and, while keepsPieces is set, appends a
 * Piece. inkText reaches ink directly, without the engine, and metric makes text measured here
 * match an image of the same resolution.
 */
#include "ryinkdevice.h"

#include "ryfontmetrics.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <algorithm>

// Qt's own fallbacks turn lines, rectangles, ellipses and points, and every whole-number shape,
// into these.
class RyInkDevice::Engine : public QPaintEngine
{
public:
    explicit Engine(RyInkDevice *device) : QPaintEngine(AllFeatures), m_device(device) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }

    // Pixmaps and images ink their whole target rectangle, whatever their pixels hold; the source
    // is never read.
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
    {
        fill(r, r.left());
    }
    void drawImage(const QRectF &r, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        fill(r, r.left());
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QString text = item.text();
        // An item without text still inks a box as wide as its advance, from its ascent above the
        // baseline to its descent below.
        if (text.isEmpty()) {
            fill(QRectF(p.x(), p.y() - item.ascent(), item.width(),
                        item.ascent() + item.descent()),
                 p.x());
            return;
        }
        // Glyph boxes are measured on this device so that they match its resolution; keep lets a
        // subclass have them cached.
        const bool keep = m_device->keepsTextMetrics(text);
        fill(RyFontMetrics(item.font(), m_device, keep).boundingRectF(text).translated(p), p.x());
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (count <= 0)
            return;
        // The points' bounding box is the outline; PolylineMode counts as unfilled, so only a pen
        // inks it.
        double left = points[0].x();
        double right = left;
        double top = points[0].y();
        double bottom = top;
        for (int i = 1; i < count; ++i) {
            left = std::min(left, points[i].x());
            right = std::max(right, points[i].x());
            top = std::min(top, points[i].y());
            bottom = std::max(bottom, points[i].y());
        }
        shape(QRectF(QPointF(left, top), QPointF(right, bottom)), mode != PolylineMode);
    }
    // The control points' box holds the whole curve, so it may be larger than what the curve
    // covers.
    void drawPath(const QPainterPath &path) override { shape(path.controlPointRect(), true); }
    void drawPoints(const QPointF *points, int count) override
    {
        // A point has an empty outline, so only a pen inks it: a pen of width 0.5 at (3, 3) inks
        // (2, 2) to (4, 4).
        for (int i = 0; i < count; ++i)
            shape(QRectF(points[i], points[i]), false);
    }

private:
    void shape(const QRectF &outline, bool filled)
    {
        const QPen pen = painter()->pen();
        if (pen.style() != Qt::NoPen) {
            // At least 1 so that a cosmetic pen of width 0 still inks; a pen of width 3 grows each
            // side by 3.
            const double reach = std::max(1.0, pen.widthF());
            fill(outline.adjusted(-reach, -reach, reach, reach), outline.left());
        } else if (filled && painter()->brush().style() != Qt::NoBrush) {
            fill(outline, outline.left());
        }
    }
    // from: where across, before the transform, what inks area was placed.
    void fill(const QRectF &area, double from)
    {
        // A box without positive width and height inks nothing.
        if (!area.isValid())
            return;
        const QTransform &transform = painter()->combinedTransform();
        // mapRect gives the axis-aligned bound of the transformed box, so a rotated shape inks
        // that larger rectangle.
        const QRectF mapped = transform.mapRect(area);
        m_device->ink(mapped, transform.map(QPointF(from, area.top())).x());
    }

    RyInkDevice *m_device;
};

RyInkDevice::RyInkDevice(int dpiX, int dpiY)
    : m_engine(std::make_unique<Engine>(this)), m_dpiX(dpiX), m_dpiY(dpiY)
{
}

RyInkDevice::~RyInkDevice() = default;

QPaintEngine *RyInkDevice::paintEngine() const
{
    return m_engine.get();
}

void RyInkDevice::ink(const QRectF &area, double from)
{
    // An empty area is dropped so that it cannot widen inked.
    if (area.isEmpty())
        return;
    // The first area is taken as it is; later ones are united with it.
    inked = inked.isNull() ? area : inked.united(area);
    if (keepsPieces)
        pieces.append({from, area});
}

int RyInkDevice::imageDpi(int dpi)
{
    // Rounds to whole dots per metre and back: 96 gives 3780 dots per metre, 96.012, then 96.
    return qRound(qRound(dpi / 0.0254) * 0.0254);
}

RyInkDevice *RyInkDevice::of(const QPainter *painter)
{
    // dynamic_cast gives null for a painter on any other device.
    return painter ? dynamic_cast<RyInkDevice *>(painter->device()) : nullptr;
}

void RyInkDevice::inkText(const QPainter &painter, const QPointF &origin,
                          const RyFontMetrics &metrics, const QString &text)
{
    // Text without a pen paints nothing, so it inks nothing; the brush plays no part.
    if (painter.pen().style() == Qt::NoPen || text.isEmpty())
        return;
    const QRectF box = metrics.boundingRectF(text).translated(origin);
    const QTransform &transform = painter.combinedTransform();
    if (box.isValid())
        ink(transform.mapRect(box), transform.map(origin).x());
}

bool RyInkDevice::keepsTextMetrics(const QString &) const
{
    // By default no glyph boxes are kept.
    return false;
}

int RyInkDevice::metric(PaintDeviceMetric metric) const
{
    // An 8 x 8 image of the same resolution.
    constexpr int side = 8;
    // PdmWidthMM at 96 dpi: 8 * 25.4 / 96 = 2.1, rounded to 2.
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        return side;
    case PdmWidthMM:
        return qRound(side * 25.4 / m_dpiX);
    case PdmHeightMM:
        return qRound(side * 25.4 / m_dpiY);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return m_dpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return m_dpiY;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    // Any metric not listed reads as 0.
    return 0;
}
