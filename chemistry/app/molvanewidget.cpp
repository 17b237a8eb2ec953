#include "molvanewidget.h"

#include "cvnumbers.h"
#include "mvcaches.h"
#include "mvlogging.h"
#include "rygraphiccollection.h"
#include "ryimages.h"
#include "ryproduct.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The drawing's own size; pictures of it are this times the product's graphic factor.
constexpr int formWidth = 619;
constexpr int formHeight = 554;
// What a picture keeps free around a line that needs more than the usual size.
constexpr int pictureMargin = 20;
// A thumbnail fits the ink of the line, found on a picture of at most this longest side and
// scale: the boxes the layout gives atoms and texts hold more than their ink (a lone "Ne" twice
// its width). Twice the cell's size is exact enough; larger glyphs cost much more to draw.
constexpr double inkProbeSide = 256;
constexpr double inkProbeMostScale = 2;
// Ink may reach past the laid-out box (text below the line's middle, pen widths): the picture
// holds this much more on every side, in units and as a share of the box's height.
constexpr double inkProbeAir = 10;
constexpr double inkProbeAirShare = 0.5;
// What a thumbnail keeps free around the ink, in units and as a share of the ink's size, so
// that it stays clear of the cell's edges at every scale.
constexpr double thumbnailAir = 1;
constexpr double thumbnailAirShare = 0.08;

} // namespace

MolvaneWidget::MolvaneWidget(int unused, RyGraphicCollection *collection) : RyGraphicBase(nullptr)
{
    Q_UNUSED(unused)
    setCollection(collection);
    // Only the drawing's own geometry: the collection is the window's central widget and keeps
    // its size.
    setGeometry(0, 0, 1, 1);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MolvaneWidget"));
    resize(formWidth, formHeight);
    setWindowTitle(QStringLiteral("CorvineWidget"));
    setFocusPolicy(Qt::StrongFocus);
    setZoom(1.0);
    options.loadOptions(QStringLiteral("Default"));
    setFollowsWidgetSize(true);
    createUndoStack();
}

MolvaneWidget::~MolvaneWidget() = default;

MolvaneWidget &MolvaneWidget::copyContent(const MolvaneWidget &source)
{
    m_text = source.m_text;
    options = source.options;
    return *this;
}

void MolvaneWidget::mousePressEvent(QMouseEvent *)
{
}

void MolvaneWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        // The collection hands on widget positions but paints at its zoom.
        const double zoom = collection() && collection()->zoom() > 0 ? collection()->zoom() : 1.0;
        structureLine.recordClick(cvTruncate(event->x() / zoom), cvTruncate(event->y() / zoom),
                                  shift);
        updateAll();
    }
    qCDebug(mvStructureLog) << "MolvaneWidget::mouseReleaseEvent";
}

void MolvaneWidget::mouseDoubleClickEvent(QMouseEvent *)
{
}

void MolvaneWidget::mouseMoveEvent(QMouseEvent *)
{
}

void MolvaneWidget::wheelEvent(QWheelEvent *)
{
}

void MolvaneWidget::keyPressEvent(QKeyEvent *)
{
    updateAll();
}

bool MolvaneWidget::thumbnailsWait() const
{
    return MvCaches::current().thumbnails;
}

void MolvaneWidget::drawThumbnail(QPainter *painter, const QColor &, int x, int y, int w, int h)
{
    painter->resetTransform();
    const QImage *image = thumbnailImage(w, h);
    if (!image)
        return;
    qCDebug(mvStructureLog) << "Thumbnail size 1" << image->width() << image->height();
    painter->drawImage(x + (w - image->width()) / 2, y + (h - image->height()) / 2, *image);
}

bool MolvaneWidget::isScreenPaint(const QPainter *painter) const
{
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    if (!device)
        return false;
    const QPaintDevice *self = this;
    RyGraphicCollection *owner = collection();
    if (owner && device == static_cast<const QPaintDevice *>(owner))
        return !owner->isPaintingForOutput();
    return device == self;
}

void MolvaneWidget::paint(QPainter *painter, const QRect &rect)
{
    qCDebug(mvStructureLog) << "MolvaneWidget::paint";
    structureLine.options = options;
    structureLine.setText(m_text);
    // Only what the user sees shows the selection: a picture, file, printout or thumbnail never
    // does, even when a render that painted nothing left renderForOutput set.
    const bool onScreen = isScreenPaint(painter);
    structureLine.draw(painter, rect, onScreen, onScreen);
    renderForOutput = false;
}

void MolvaneWidget::layOutGraphic(QPaintDevice *device)
{
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(device ? device : &probe);
    structureLine.options = options;
    structureLine.setText(m_text);
    const CvExtent line = structureLine.extent(&painter);
    // The picture is the widget's size times the graphic factor over the zoom. Where the line's
    // ink reaches beyond its boxes (a charge above a bracket, a phase's tail), the margin is kept
    // round the ink: in a large font it reached past the margin and the picture cut it, and with
    // half the margin kept there a poster-size picture, made smaller, had its last ink a pixel or
    // two from the edge. The line is centred by its measured width, and its drawing reaches a
    // Spacing further right after each formula but the last: the ink at its right end lies that
    // much further out.
    const int factor = std::max(1, productConstants().graphicRectFactor);
    const double perUnit = zoom() > 0 ? zoom() / factor : 1.0;
    const QMarginsF &ink = structureLine.inkBeyond;
    const auto widgetSide = [&](int lineSide, double inkBeyond, int formSide) {
        const double side = lineSide + 2 * (std::max(0.0, inkBeyond) + pictureMargin);
        return std::max(formSide, int(std::ceil(side * perUnit)));
    };
    const double rightReach = structureLine.formulaReach() + ink.right();
    const QSize size(widgetSide(line.width, std::max(ink.left(), rightReach), formWidth),
                     widgetSide(line.height, std::max(ink.top(), ink.bottom()), formHeight));
    if (size != this->size())
        resize(size);
}

QRectF MolvaneWidget::thumbnailArea(QPainter *measuring)
{
    structureLine.options = options;
    structureLine.setText(m_text);
    const QRect area = graphicRect();
    QRectF line;
    const QRectF inked = structureLine.placedRect(measuring, area, &line);
    if (line.isNull())
        return QRectF();
    // Round the line's box, and round all of its ink where that reaches further (a charge above
    // a bracket in a large font).
    const double reach = inkProbeAir + inkProbeAirShare * line.height();
    line.adjust(-reach, -reach, reach, reach);
    line |= inked.adjusted(-inkProbeAir, -inkProbeAir, inkProbeAir, inkProbeAir);

    // The line drawn as the thumbnail draws it, on the measuring device's resolution.
    const double scale =
        std::min(inkProbeMostScale, inkProbeSide / std::max(line.width(), line.height()));
    if (!(scale > 0 && std::isfinite(scale)))
        return QRectF();
    QImage probe(std::max(1, int(std::ceil(line.width() * scale))),
                 std::max(1, int(std::ceil(line.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    if (probe.isNull())
        return QRectF();
    probe.fill(0);
    if (const QPaintDevice *device = measuring ? measuring->device() : nullptr) {
        probe.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
        probe.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
    }
    {
        QPainter painter(&probe);
        painter.setRenderHints(measuring ? measuring->renderHints() : QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.translate(-line.topLeft());
        paint(&painter, area);
    }
    const QRect ink = contentBounds(probe, 0, 0);
    if (ink.isEmpty())
        return QRectF();
    const QRectF drawn(line.x() + ink.x() / scale, line.y() + ink.y() / scale,
                       ink.width() / scale, ink.height() / scale);
    const double airX = thumbnailAir + thumbnailAirShare * drawn.width();
    const double airY = thumbnailAir + thumbnailAirShare * drawn.height();
    return drawn.adjusted(-airX, -airY, airX, airY);
}

void MolvaneWidget::selectAll()
{
}
