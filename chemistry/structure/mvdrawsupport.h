#ifndef MVDRAWSUPPORT_H
#define MVDRAWSUPPORT_H

// Small pieces the structure drawing shares: the drawing colour, the line pen, fonts derived from
// the label font and the scratch painter that measuring paints on.

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class MvOptions;

// The colour of labels and lines: FontColor, or black when it is unset or unreadable.
QColor mvDrawColor(const MvOptions *options);
// A line pen of whole points in the drawing colour; selected atoms pass Qt::green.
QPen mvLinePen(int points, const QColor &color);
// The pen labels and texts are drawn with: a line pen of the colour at its own width.
QPen mvTextPen(const QColor &color);
// The font at factor times its size, within 1..1000 pt; a factor that gives no finite size
// leaves the font as it is.
QFont mvDerivedFont(const QFont &font, double factor);
// Draws text in rect as QPainter::drawText(rect, flags, text) places it; flags is 0 (from the top
// left corner) or Qt::AlignCenter. A text wider or taller than rect is drawn whole, beyond it: cut
// to its box, a sign or a charge at a large size would lose its arms. With MvCaches::textLayouts the laid-out text is kept per
// font, resolution and text: the labels and signs of a line are the same few texts, drawn again
// at every paint. Only short texts are kept: a long quoted text changes at every key, and each
// of its layouts would hold the whole text.
void mvDrawText(QPainter *painter, const QRect &rect, int flags, const QString &text);
constexpr int mvKeptTextLength = 64;
// The characters of every text whose layout is kept.
int mvKeptTextCharacters();
inline void mvDrawCentredText(QPainter *painter, const QRect &rect, const QString &text)
{
    mvDrawText(painter, rect, Qt::AlignCenter, text);
}
// Where the baseline of text that mvDrawCentredText draws in rect starts, in the font on the
// device.
QPointF mvCentredTextOrigin(const QFont &font, const QPaintDevice *device, const QRect &rect,
                            const QString &text);
// A charge as the drawing writes it: "+", the en dash alone, "2+", "3" and the en dash; empty
// for 0.
QString mvChargeText(int charge);
// Whether the segment passes through the inside of the rectangle (clipped parametrically); an
// empty rectangle has no inside.
bool mvSegmentEntersRect(const QLineF &line, const QRectF &rect);
// A typed charge ("2-", "-") as the drawing writes it: each minus the en dash, as the chemistry
// text writes a charge. The typed text itself is what documents keep.
QString mvDrawnChargeText(const QString &typed);

// A painter with the resolution, font and render hints of a target painter, on a device that
// paints no pixels: it only keeps where what is drawn on it inks. The drawing measures itself by
// painting far off to the side (from (-20000, 20000)); doing that here leaves no trace in an SVG
// file or a printout, gives the same metrics, and tells how far the painting reaches beyond the
// boxes it measures (MvDrawnArea).
class MvScratchDevice;
class MvScratchPainter
{
public:
    explicit MvScratchPainter(QPainter *target);
    ~MvScratchPainter();
    QPainter *painter() { return &m_painter; }

private:
    std::unique_ptr<MvScratchDevice> m_device;
    QPainter m_painter;
};

// Where what is drawn on a scratch painter while the object lives inks, in the painter's
// coordinates (every pixel it touches lies inside, glyphs by their own boxes, strokes with their
// pens). What was drawn before is set aside and counted again when the object goes, without
// what was drawn meanwhile: a part measured alone (an ion of a salt) is drawn elsewhere after.
class MvDrawnArea
{
public:
    explicit MvDrawnArea(QPainter *painter);
    ~MvDrawnArea();
    MvDrawnArea(const MvDrawnArea &) = delete;
    MvDrawnArea &operator=(const MvDrawnArea &) = delete;
    // Null when nothing inked, or when the painter keeps nothing.
    QRectF area() const;

private:
    MvScratchDevice *m_device;
    QRectF m_before;
};
// Counts area as inked on a scratch painter, for what measuring does not paint; nothing on
// another painter.
void mvAddDrawnArea(QPainter *painter, const QRectF &area);

#endif
