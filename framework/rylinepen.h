#ifndef RYLINEPEN_H
#define RYLINEPEN_H

#include <QColor>
#include <QPen>
#include <QString>

class QDataStream;

// A pen whose width is also kept in points, with the text the user typed, so that a width
// survives changes of output resolution. Setting the width from points keeps
// pen width = widthPoints / 72 * dpi; taking it from a pen keeps the pen's width.
// The width never becomes negative or non-finite.
class RyLinePen
{
public:
    RyLinePen();                             // 1pt
    explicit RyLinePen(const QPen &pen);     // exact points from the pen's width
    explicit RyLinePen(const QColor &color); // Qt's default width: 0.75pt
    explicit RyLinePen(Qt::PenStyle style);
    RyLinePen(const RyLinePen &other) = default;
    // Copies pen, text and width; the target keeps its own dpi.
    RyLinePen &operator=(const RyLinePen &other);

    // pen = the given pen, then syncFromPen.
    void assignPen(const QPen &pen);
    // Width in points from the pen at 96 dpi, rounded to quarter points; the pen keeps its width.
    void syncFromPen();

    // Reads a length in points ("1pt", "0.5", "2mm"); text that is not a number gives 0.25pt,
    // a negative width 0pt. text keeps what was given.
    void setFromText(const QString &text);

    double widthPoints() const { return m_widthPoints; }
    double dpi() const { return m_dpi; }
    void setWidthPoints(double points);
    void setWidthPointsInt(int points);

    QPen pen;     // width in device pixels at dpi
    QString text; // the width as typed or formatted ("1pt", "0.75pt")

private:
    friend QDataStream &readLinePen(QDataStream &stream, RyLinePen &linePen);

// The reader's range, 0..25 pt, for line pens that come from elsewhere.
void limitPenWidth(RyLinePen &linePen);

    void setPenWidthFromPoints();

    double m_widthPoints = 0;
    double m_dpi = 96;
};

// Stream form: the QPen, widthPoints as a double, then the text. The reader clamps the width to
// 0..25 points; a damaged stream, or a text longer than a line (maxStoredLineCharacters), leaves
// the pen unchanged. The pen is read by readStoredPen.
QDataStream &writeLinePen(QDataStream &stream, const RyLinePen &linePen);
QDataStream &readLinePen(QDataStream &stream, RyLinePen &linePen);

// The reader's range, 0..25 pt, for line pens that come from elsewhere.
void limitPenWidth(RyLinePen &linePen);

#endif
