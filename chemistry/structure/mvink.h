#ifndef MVINK_H
#define MVINK_H

// What a few drawn things ink on the screen at 1x: the device pixels their antialiased painting
// covers at all, however little. Tells whether two things keep a pixel of air between them, the
// least a reader needs to see them apart. Coordinates are the drawing's, one unit a device
// pixel; the things are only kept, and their pixels found when two come near.

#include <QFont>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <memory>

class QPaintDevice;
class QRect;

// A text's measures in a font on a device, as QFontMetricsF gives them. With
// MvCaches::labelMetrics they are kept per font, resolution and text, with the pixels the text
// inks, as the labels, charges and coefficients of a drawing are the same few texts.
struct MvTextMeasure
{
    qreal advance = 0;
    qreal ascent = 0;
    qreal height = 0;
    QRectF outline; // the tight box of its outline, from the baseline's start
};
MvTextMeasure mvTextMeasure(const QFont &font, const QPaintDevice *device, const QString &text);

class MvInk
{
public:
    // Texts are set as on device, whose resolution they take.
    explicit MvInk(const QPaintDevice *device);

    // Text drawn with its baseline starting at origin.
    void addText(const QFont &font, const QPointF &origin, const QString &text);
    // A straight stroke, as QPainter::drawLine draws it with the pen.
    void addLine(const QLineF &line, const QPen &pen);
    // The texts and lines of another ink on a device of the same resolution.
    void add(const MvInk &other);
    bool isEmpty() const { return m_texts.isEmpty() && m_lines.isEmpty(); }

    // Whether the two touch: a pixel of this ink lies on or beside (at a corner too) a pixel of
    // the other's, or a line of one runs within half its pen of the outline's box of a text of
    // the other. A reader takes a text for its outline: hinting may leave the last pixel before a
    // line empty, and the line still reads as running into the letter. With
    // MvCaches::labelMetrics what the pixels tell is kept for the two inks' places relative to
    // each other, as a bond meets the same label the same way again and again.
    bool touches(const MvInk &other) const;

private:
    struct Text
    {
        QFont font;
        QPointF origin;
        QString text;
        QRectF box;     // the outline's
        quint64 kept;   // the kept text's number, or 0
    };
    struct Line
    {
        QLineF line;
        QPen pen;
    };

    bool linesEnterTexts(const MvInk &other) const;
    bool pixelsTouch(const MvInk &other, const QRectF &near) const;
    // Appends what the pixels of the ink depend on, with its places less offset; false when it
    // is not worth keeping.
    bool describe(QVector<quint64> *key, const QPoint &offset) const;
    // One byte a pixel of area, row by row: non-zero where this ink covers it.
    QVector<uchar> pixels(const QRect &area) const;

    const QPaintDevice *m_device;
    int m_dpiX;
    int m_dpiY;
    QList<Text> m_texts;
    QList<Line> m_lines;
    // Everything the ink can cover, a pixel more on every side.
    QRectF m_reach;
};

// The outlines of a few texts as QPainterPath::addText makes them in their fonts on a device: the
// letters a reader sees, which a charge keeps clear of. With MvCaches::labelMetrics each text's
// outline is made once per font, resolution and text and kept with its measures; a rectangle is
// tested against an outline only where it meets the outline's box.
class MvOutlines
{
public:
    explicit MvOutlines(const QPaintDevice *device);

    // Text drawn with its baseline starting at origin.
    void addText(const QFont &font, const QPointF &origin, const QString &text);
    // Whether the outlines meet the rectangle, as QPainterPath::intersects tells for a path of
    // them all.
    bool intersects(const QRectF &rect) const;

private:
    struct Text
    {
        std::shared_ptr<const QPainterPath> outline; // drawn from (0, 0)
        QRectF box;                                  // its control points'
        QPointF at;                                  // where the glyphs' origin lies
    };

    const QPaintDevice *m_device;
    QList<Text> m_texts;
    // Without the kept outlines, all texts in one path as drawn.
    QPainterPath m_path;
};

// How many outlines MvOutlines has made, and how many times MvInk has painted lines to find
// their pixels, since the program started.
int mvOutlinesMade();
int mvLinePaints();

#endif
