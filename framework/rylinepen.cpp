/*
 * Keeps a QPen's pixel width, a width in points and the width's text in step. The points-first
 * paths (the default constructor, setFromText, setWidthPoints) set the pen width to points / 72 *
 * m_dpi. The pen-first paths (the QPen constructor, assignPen, syncFromPen) derive the points from
 * the pen's width instead, with syncFromPen rounding to quarter points at 96 dpi. readLinePen
 * changes a line pen only after the pen, width and text have all been read, then clamps the width
 * through limitPenWidth.
 */
#include "rylinepen.h"

#include "rylength.h"
#include "rynumbers.h"
#include "ryreadfile.h"
#include "rystreamrecord.h"

#include <QDataStream>

#include <algorithm>
#include <cmath>

namespace {

QString pointsText(double points)
{
    // The text given to widths that come from a number or a pen rather than from typed text, so
    // text always ends in the point unit.
    return formatNumber(points) + QLatin1String("pt");
}

// A pen handed in from outside may carry a width QPen itself does not reject.
void dropNonFiniteWidth(QPen &pen)
{
    // Zero is the fallback, so the points arithmetic that follows never carries a NaN or an
    // infinity into m_widthPoints or text.
    if (!std::isfinite(pen.widthF()))
        pen.setWidthF(0);
}

} // namespace

// What setFromText("1pt") gives, without reading the text: every token of an equation makes one.
RyLinePen::RyLinePen() : text(QStringLiteral("1pt")), m_widthPoints(1)
{
    // m_dpi still holds its default of 96 here, so the pen width becomes 1 / 72 * 96, about 1.333
    // pixels.
    setPenWidthFromPoints();
}

RyLinePen::RyLinePen(const QPen &pen) : pen(pen)
{
    dropNonFiniteWidth(this->pen);
    // Unlike syncFromPen there is no rounding and m_dpi stays 96: a 2-pixel pen gives 2 * 72 / 96
    // = 1.5 points, a 1.1-pixel pen 0.825 points.
    m_widthPoints = this->pen.widthF() * 72 / m_dpi;
    text = pointsText(m_widthPoints);
}

RyLinePen::RyLinePen(const QColor &color) : pen(color)
{
    syncFromPen();
}

RyLinePen::RyLinePen(Qt::PenStyle style) : pen(style)
{
    syncFromPen();
}

RyLinePen &RyLinePen::operator=(const RyLinePen &other)
{
    pen = other.pen;
    text = other.text;
    m_widthPoints = other.m_widthPoints;
    return *this;
}

void RyLinePen::assignPen(const QPen &newPen)
{
    pen = newPen;
    syncFromPen();
}

void RyLinePen::syncFromPen()
{
    m_dpi = 96;
    dropNonFiniteWidth(pen);
    // Quarter-point rounding: a 3-pixel pen gives 3 * 72 / 96 = 2.25, times 4 is 9, so 2.25pt; a
    // 1-pixel pen gives 0.75pt. m_dpi is set back to 96 first, whatever it was.
    m_widthPoints = roundHalfUp(pen.widthF() * 72 / m_dpi * 4) / 4.0;
    text = pointsText(m_widthPoints);
}

void RyLinePen::setFromText(const QString &newText)
{
    RyLength length;
    length.unit = RyLength::Point;
    length.defaultUnit = RyLength::Point;
    length.setFromText(newText);
    // The text is kept exactly as given, even when it fails to read as a number.
    text = newText;
    const double points = length.toPoints();
    // Not a number (including "1/0" and "0/0"): a thin line rather than none.
    if (!std::isfinite(points) || points > 1e8)
        m_widthPoints = 0.25;
    else
        m_widthPoints = std::max(points, 0.0);
    // A negative width has already become 0 here, so "-2pt" gives a zero-width pen while text
    // still says "-2pt".
    setPenWidthFromPoints();
}

void RyLinePen::setWidthPoints(double points)
{
    // A NaN fails both tests and falls to 0, like a negative width.
    m_widthPoints = std::isfinite(points) && points > 0 ? points : 0.0;
    setPenWidthFromPoints();
    text = pointsText(m_widthPoints);
}

void RyLinePen::setWidthPointsInt(int points)
{
    setWidthPoints(points);
}

void RyLinePen::setPenWidthFromPoints()
{
    pen.setWidthF(m_widthPoints / 72 * m_dpi);
}

QDataStream &writeLinePen(QDataStream &stream, const RyLinePen &linePen)
{
    // Stream order is pen, points, text; readLinePen reads them back in that order.
    stream << linePen.pen << linePen.widthPoints() << linePen.text;
    return stream;
}

QDataStream &readLinePen(QDataStream &stream, RyLinePen &linePen)
{
    QPen pen;
    if (!readStoredPen(stream, pen))
        return stream;
    double points = 0;
    QString text;
    // The width is read unchecked; limitPenWidth below deals with a negative or non-finite value.
    stream >> points;
    if (!readCappedString(stream, text, maxStoredLineCharacters))
        return stream;

    linePen.pen = pen;
    linePen.text = text;
    linePen.m_widthPoints = points;
    // A width within 0..25 leaves the stored pen width and text exactly as read; -1 or NaN become
    // 0 and 40 becomes 25, each through setWidthPoints, which also rewrites the pen width and the
    // text.
    limitPenWidth(linePen);
    return stream;
}

void limitPenWidth(RyLinePen &linePen)
{
    const double points = linePen.widthPoints();
    if (!std::isfinite(points) || points < 0)
        linePen.setWidthPoints(0);
    else if (points > 25)
        linePen.setWidthPoints(25);
}
