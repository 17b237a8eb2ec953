#include "rylinepen.h"

#include "rylength.h"
#include "rynumbers.h"

#include <QBrush>
#include <QByteArray>
#include <QDataStream>
#include <QGradient>
#include <QTransform>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QString pointsText(double points)
{
    return formatNumber(points) + QLatin1String("pt");
}

// A pen handed in from outside may carry a width QPen itself does not reject.
void dropNonFiniteWidth(QPen &pen)
{
    if (!std::isfinite(pen.widthF()))
        pen.setWidthF(0);
}

// Qt's own readers of QPen and QBrush reserve whatever element count the stream claims and
// decode texture images, so a damaged document could exhaust memory. This reads the same layout
// but grows lists only as data arrives, refuses textures (no pen of ours has one) and replaces
// values a painter cannot use.
constexpr quint32 maxStoredListSize = 4096;

bool readListSize(QDataStream &stream, quint32 &size)
{
    stream >> size;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (size > maxStoredListSize) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

bool isFinitePoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Qt's colour reader stores any spec byte as the enum; only known specs reach it here.
QColor readColor(QDataStream &stream)
{
    QColor color;
    if (stream.version() < QDataStream::Qt_4_0) {
        stream >> color;
        return color;
    }
    qint8 spec = 0;
    quint16 fields[5] = {};
    stream >> spec;
    for (quint16 &field : fields)
        stream >> field;
    if (stream.status() != QDataStream::Ok)
        return color;
    if (spec < QColor::Invalid || spec > QColor::ExtendedRgb) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return color;
    }
    QByteArray bytes;
    QDataStream copy(&bytes, QIODevice::WriteOnly);
    copy.setVersion(stream.version());
    copy.setByteOrder(stream.byteOrder());
    copy << spec;
    for (quint16 field : fields)
        copy << field;
    QDataStream in(bytes);
    in.setVersion(stream.version());
    in.setByteOrder(stream.byteOrder());
    in >> color;
    if (color.spec() == QColor::ExtendedRgb
        && !(std::isfinite(color.redF()) && std::isfinite(color.greenF())
             && std::isfinite(color.blueF()) && std::isfinite(color.alphaF())))
        stream.setStatus(QDataStream::ReadCorruptData);
    return color;
}

QBrush readGradient(QDataStream &stream, const QColor &color)
{
    qint32 type = 0;
    qint32 spread = QGradient::PadSpread;
    qint32 coordinateMode = QGradient::LogicalMode;
    qint32 interpolationMode = QGradient::ColorInterpolation;
    stream >> type;
    if (stream.version() >= QDataStream::Qt_4_3)
        stream >> spread >> coordinateMode;
    if (stream.version() >= QDataStream::Qt_4_5)
        stream >> interpolationMode;

    QGradientStops stops;
    quint32 count = 0;
    if (!readListSize(stream, count))
        return QBrush(color);
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        double position = 0;
        stream >> position;
        const QColor stopColor = readColor(stream);
        if (std::isfinite(position) && position >= 0 && position <= 1)
            stops.append(QGradientStop(position, stopColor));
    }

    QPointF first;
    QPointF second;
    double value = 0;
    double radius = 0;
    stream >> first;
    if (type == QGradient::LinearGradient)
        stream >> second;
    else if (type == QGradient::RadialGradient)
        stream >> second >> radius;
    else
        stream >> value;
    if (stream.status() != QDataStream::Ok || !isFinitePoint(first) || !isFinitePoint(second)
        || !std::isfinite(value) || !std::isfinite(radius))
        return QBrush(color);

    std::unique_ptr<QGradient> gradient;
    if (type == QGradient::LinearGradient)
        gradient = std::make_unique<QLinearGradient>(first, second);
    else if (type == QGradient::RadialGradient)
        gradient = std::make_unique<QRadialGradient>(first, radius, second);
    else
        gradient = std::make_unique<QConicalGradient>(first, value);
    gradient->setStops(stops);
    if (spread >= QGradient::PadSpread && spread <= QGradient::RepeatSpread)
        gradient->setSpread(QGradient::Spread(spread));
    if (coordinateMode >= QGradient::LogicalMode && coordinateMode <= QGradient::ObjectMode)
        gradient->setCoordinateMode(QGradient::CoordinateMode(coordinateMode));
    if (interpolationMode == QGradient::ComponentInterpolation)
        gradient->setInterpolationMode(QGradient::ComponentInterpolation);
    return QBrush(*gradient);
}

QBrush readBrush(QDataStream &stream)
{
    quint8 style = 0;
    stream >> style;
    const QColor color = readColor(stream);
    QBrush brush(color);
    if (style == Qt::TexturePattern) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return brush;
    }
    if (style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern
        || style == Qt::ConicalGradientPattern) {
        if (stream.version() >= QDataStream::Qt_4_0)
            brush = readGradient(stream, color);
    } else if (style <= Qt::DiagCrossPattern) {
        brush.setStyle(Qt::BrushStyle(style));
    }
    if (stream.version() >= QDataStream::Qt_4_3) {
        QTransform transform;
        stream >> transform;
        if (std::isfinite(transform.determinant()))
            brush.setTransform(transform);
    }
    return brush;
}

QPen readPen(QDataStream &stream)
{
    quint16 styles = 0;
    bool cosmetic = false;
    if (stream.version() < QDataStream::Qt_4_3) {
        quint8 styles8 = 0;
        stream >> styles8;
        styles = styles8;
    } else {
        stream >> styles >> cosmetic;
    }

    double width = 0;
    QBrush brush;
    double miterLimit = 2;
    QVector<qreal> dashPattern;
    double dashOffset = 0;
    if (stream.version() < QDataStream::Qt_4_0) {
        quint8 width8 = 0;
        stream >> width8;
        width = width8;
        brush = QBrush(readColor(stream));
    } else {
        stream >> width;
        brush = readBrush(stream);
        stream >> miterLimit;
        quint32 count = 0;
        if (readListSize(stream, count)) {
            for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
                double dash = 0;
                stream >> dash;
                dashPattern.append(dash);
            }
        }
        if (stream.version() >= QDataStream::Qt_4_3)
            stream >> dashOffset;
    }
    bool defaultWidth = false;
    if (stream.version() >= QDataStream::Qt_5_0)
        stream >> defaultWidth;
    if (stream.status() != QDataStream::Ok)
        return QPen();

    const int style = styles & Qt::MPenStyle;
    const int cap = styles & Qt::MPenCapStyle;
    const int join = styles & Qt::MPenJoinStyle;
    const Qt::PenStyle penStyle = style <= Qt::CustomDashLine ? Qt::PenStyle(style) : Qt::SolidLine;
    const Qt::PenCapStyle capStyle =
        cap == Qt::SquareCap || cap == Qt::RoundCap ? Qt::PenCapStyle(cap) : Qt::FlatCap;
    const Qt::PenJoinStyle joinStyle =
        join == Qt::BevelJoin || join == Qt::RoundJoin || join == Qt::SvgMiterJoin
            ? Qt::PenJoinStyle(join)
            : Qt::MiterJoin;
    const double safeWidth = std::isfinite(width) && width >= 0 ? width : 0;
    // Only a pen made without a width carries Qt's default-width mark.
    QPen pen = defaultWidth ? QPen(penStyle) : QPen(brush, safeWidth, penStyle, capStyle, joinStyle);
    if (defaultWidth) {
        pen.setBrush(brush);
        pen.setCapStyle(capStyle);
        pen.setJoinStyle(joinStyle);
        pen.setWidthF(safeWidth);
    }
    if (std::isfinite(miterLimit) && miterLimit >= 0)
        pen.setMiterLimit(miterLimit);
    if (pen.style() == Qt::CustomDashLine) {
        const bool usable = !dashPattern.isEmpty() && dashPattern.size() % 2 == 0
                            && std::all_of(dashPattern.cbegin(), dashPattern.cend(),
                                           [](qreal d) { return std::isfinite(d) && d > 0; });
        if (usable)
            pen.setDashPattern(dashPattern);
        else
            pen.setStyle(Qt::SolidLine);
    }
    if (std::isfinite(dashOffset))
        pen.setDashOffset(dashOffset);
    pen.setCosmetic(cosmetic);
    return pen;
}

} // namespace

// What setFromText("1pt") gives, without reading the text: every token of an equation makes one.
RyLinePen::RyLinePen() : text(QStringLiteral("1pt")), m_widthPoints(1)
{
    setPenWidthFromPoints();
}

RyLinePen::RyLinePen(const QPen &pen) : pen(pen)
{
    dropNonFiniteWidth(this->pen);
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
    m_widthPoints = roundHalfUp(pen.widthF() * 72 / m_dpi * 4) / 4.0;
    text = pointsText(m_widthPoints);
}

void RyLinePen::setFromText(const QString &newText)
{
    RyLength length;
    length.unit = RyLength::Point;
    length.defaultUnit = RyLength::Point;
    length.setFromText(newText);
    text = newText;
    const double points = length.toPoints();
    // Not a number (including "1/0" and "0/0"): a thin line rather than none.
    if (!std::isfinite(points) || points > 1e8)
        m_widthPoints = 0.25;
    else
        m_widthPoints = std::max(points, 0.0);
    setPenWidthFromPoints();
}

void RyLinePen::setWidthPoints(double points)
{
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
    stream << linePen.pen << linePen.widthPoints() << linePen.text;
    return stream;
}

QDataStream &readLinePen(QDataStream &stream, RyLinePen &linePen)
{
    const QPen pen = readPen(stream);
    double points = 0;
    QString text;
    stream >> points >> text;
    if (stream.status() != QDataStream::Ok)
        return stream;

    linePen.pen = pen;
    linePen.text = text;
    linePen.m_widthPoints = points;
    if (!std::isfinite(points) || points < 0)
        linePen.setWidthPoints(0);
    else if (points > 25)
        linePen.setWidthPoints(25);
    return stream;
}
