#ifndef RYINKDEVICE_H
#define RYINKDEVICE_H

#include <QPaintDevice>
#include <QRectF>
#include <QVector>

#include <memory>

class QPainter;
class QPointF;
class QString;
class QTextItem;
class RyFontMetrics;

// A paint device that paints no pixels: it keeps the rectangle that holds what is drawn on it,
// anywhere, in device coordinates. Shapes count by their outlines' boxes grown by their pen's
// width (its half across, and as much again at a square cap or a mitred corner); glyphs by their
// own boxes, which reach beyond a text's advance (an italic letter's tail) and its font's ascent.
// An image of the same resolution would rasterise the same and clip it all. Its metrics are those
// of a small image of the resolution given, so that text measured on it measures as there.
class RyInkDevice : public QPaintDevice
{
public:
    RyInkDevice(int dpiX, int dpiY);
    ~RyInkDevice() override;
    RyInkDevice(const RyInkDevice &) = delete;
    RyInkDevice &operator=(const RyInkDevice &) = delete;

    QPaintEngine *paintEngine() const override;

    // Counts area as inked; an empty one counts for nothing. from is where what inks it was
    // placed across: a text's origin, the left of a shape's outline.
    void ink(const QRectF &area, double from);
    void ink(const QRectF &area) { ink(area, area.left()); }

    // Null while nothing inked.
    QRectF inked;

    // Each inked area apart, with where it was placed, while keepsPieces is set: a caller that
    // moves parts of a drawing afterwards tells which ink goes with which part.
    struct Piece
    {
        double from;
        QRectF area;
    };
    bool keepsPieces = false;
    QVector<Piece> pieces;

    // The resolution a scratch image of a device of dpi would have: dots per metre are whole.
    static int imageDpi(int dpi);

    // The ink device painter paints on, or null for any other device.
    static RyInkDevice *of(const QPainter *painter);
    // Counts text drawn by painter at origin as drawing it would, by its glyphs' boxes (metrics,
    // of the painter's font), without the layout QPainter::drawText makes at every call.
    void inkText(const QPainter &painter, const QPointF &origin, const RyFontMetrics &metrics,
                 const QString &text);

protected:
    int metric(PaintDeviceMetric metric) const override;
    // Whether the glyph boxes of text are kept for the next time it is measured in its font on
    // this resolution (RyFontMetrics' cache); no by default.
    virtual bool keepsTextMetrics(const QString &text) const;

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
    int m_dpiX;
    int m_dpiY;
};

#endif
