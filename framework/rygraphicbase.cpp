#include "rygraphicbase.h"

#include "rybeep.h"
#include "ryimages.h"
#include "rylogging.h"
#include "ryproduct.h"
#include "ryundostack.h"

#include <QDebug>
#include <QMargins>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif

namespace {

// Conversion toward zero that saturates instead of overflowing (NaN gives 0).
int truncToInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

// A fingerprint is 30 x 30 pixels: a picture of a few megapixels holds every drawing a window
// shows at its own size, and a larger one would cost its time at every lookup.
constexpr RyPictureBound matchImageBound{qint64(4) << 20, pictureBound.side};

// Zeroed memory for a canvas of which only a part is ever written. On systems that map memory
// on first touch, pages never written take no memory.
class ZeroedPixels
{
public:
    explicit ZeroedPixels(size_t bytes) : m_bytes(bytes)
    {
        if (bytes == 0)
            return;
#ifdef Q_OS_UNIX
        void *mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                            -1, 0);
        m_data = mapped == MAP_FAILED ? nullptr : static_cast<uchar *>(mapped);
#else
        m_data = static_cast<uchar *>(std::calloc(bytes, 1));
#endif
    }
    ~ZeroedPixels()
    {
#ifdef Q_OS_UNIX
        if (m_data)
            munmap(m_data, m_bytes);
#else
        std::free(m_data);
#endif
    }
    ZeroedPixels(const ZeroedPixels &) = delete;
    ZeroedPixels &operator=(const ZeroedPixels &) = delete;
    uchar *data() const { return m_data; }

private:
    uchar *m_data = nullptr;
    size_t m_bytes;
};

} // namespace

RyGraphicBase::RyGraphicBase(QWidget *parent) : QWidget(parent, Qt::WindowFlags())
{
    setSvgResolution(96);
    m_thumbnailTimer.setSingleShot(true);
    m_thumbnailTimer.setInterval(thumbnailDelayMs);
    connect(&m_thumbnailTimer, &QTimer::timeout, this, &RyGraphicBase::refreshThumbnail);
}

RyGraphicBase::~RyGraphicBase()
{
    if (m_ownsUndoStack)
        delete m_undoStack;
    m_undoStack = nullptr;
    invalidateCache();
}

bool RyGraphicBase::isModified() const
{
    return m_modified;
}

QImage *RyGraphicBase::thumbnailImage(int w, int h)
{
    if (m_cachedThumbnail)
        return m_cachedThumbnail.get();

    layOutAt(screenDpi());
    m_cachedThumbnail = std::make_unique<QImage>(w, h, QImage::Format_ARGB32_Premultiplied);
    QImage &image = *m_cachedThumbnail;
    if (image.isNull())
        return m_cachedThumbnail.get();
    image.fill(0);
    image.setDotsPerMeterX(int(screenDpi() / 2.54 * 100));
    image.setDotsPerMeterY(int(screenDpi() / 2.54 * 100));

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = thumbnailArea(&painter);
    // A graphic that has not laid itself out yet, or shows nothing, has nothing to scale: it
    // stays blank.
    if (!(r.width() > 0 && r.height() > 0))
        return m_cachedThumbnail.get();

    const double s = std::min(double(w) / r.width(), double(h) / r.height());
    const int ox = truncToInt((w - r.width() * s) * 0.5);
    const int oy = truncToInt((h - r.height() * s) * 0.5);
    painter.translate(ox, oy);
    painter.scale(s, s);
    painter.translate(-r.topLeft());
    paint(&painter, graphicRect());
    return m_cachedThumbnail.get();
}

QRectF RyGraphicBase::thumbnailArea(QPainter *)
{
    return graphicRect();
}

void RyGraphicBase::layOutGraphic(QPaintDevice *)
{
}

void RyGraphicBase::layOutAt(int dpi)
{
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    if (dpi > 0) {
        probe.setDotsPerMeterX(int(dpi / 2.54 * 100));
        probe.setDotsPerMeterY(int(dpi / 2.54 * 100));
    }
    layOutGraphic(&probe);
}

QString RyGraphicBase::graphicString() const
{
    return QString();
}

void RyGraphicBase::setZoom(double zoom)
{
    m_zoom = zoom;
}

void RyGraphicBase::setScale(double scale)
{
    m_scale = scale;
}

void RyGraphicBase::undo()
{
    if (!m_undoStack)
        return;
    if (m_undoStack->undoGroup() == 0) {
        beep();
        return;
    }
    m_undoStack->beginUndo();
    while (RyUndoCommand *command = m_undoStack->popUndo())
        command->undo();
    m_undoStack->endUndo();
    emit stateChanged();
    invalidateCache();
    QWidget::update();
    emit needUpdate();
}

void RyGraphicBase::redo()
{
    if (!m_undoStack)
        return;
    if (m_undoStack->redoCount() == 0) {
        beep();
        return;
    }
    m_undoStack->beginRedo();
    while (RyUndoCommand *command = m_undoStack->popRedo())
        command->redo();
    m_undoStack->endRedo();
    emit stateChanged();
    invalidateCache();
    QWidget::update();
    emit needUpdate();
}

QRect RyGraphicBase::graphicRect()
{
    if (m_followsWidgetSize && m_zoom > 0) {
        const int k = productConstants().graphicRectFactor;
        const QRect widgetRect = rect();
        m_contentRect = widgetRect;
        m_contentRect.setWidth(truncToInt(widgetRect.width() * k / m_zoom));
        m_contentRect.setHeight(truncToInt(widgetRect.height() * k / m_zoom));
    }
    QRect r = m_contentRect;
    r.setWidth(m_contentRect.width());
    r.setHeight(m_contentRect.height());
    return r;
}

std::unique_ptr<QImage> RyGraphicBase::renderToImage(int dpi, int margin, bool opaque, bool crop,
                                                     bool outputFlag, RyPictureMade *made,
                                                     const RyPictureBound &bound)
{
    // Painted on a picture of the default resolution, so measured on one.
    layOutAt(0);
    const QRect r = graphicRect();
    m_outputFlag = outputFlag;
    const QRgb background1 = opaque ? 0xFFFFFFFFu : 0u;
    const QRgb background2 = opaque ? 0xFFFFFFFFu : baselineMarkerColor;
    const double unitDpi = screenDpi();
    const auto wholeAt = [&](double atDpi) {
        const double f = atDpi / unitDpi;
        return QRect(0, 0, truncToInt(r.width() * f), truncToInt(r.height() * f));
    };

    RyPictureMade outcome;
    outcome.askedDpi = dpi;
    outcome.dpi = dpi;
    // A cropped picture keeps only the part of the graphic that shows something, with the margin
    // round it: only that part is painted, at every resolution. Painting the whole graphic
    // rectangle first cost a small drawing's Copy a picture of the whole drawing area.
    QRectF shown;
    if (crop && !wholeAt(dpi).isEmpty()) {
        // Measured as a thumbnail measures it, at the picture's own resolution.
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter measuring(&probe);
        measuring.setRenderHint(QPainter::Antialiasing, true);
        shown = thumbnailArea(&measuring).intersected(QRectF(0, 0, r.width(), r.height()));
    }
    const auto partAt = [&](double atDpi) {
        if (shown.isEmpty())
            return wholeAt(atDpi);
        const double f = atDpi / unitDpi;
        const int reach = std::max(margin, 0) + 1;
        const QPoint topLeft(truncToInt(std::floor(shown.left() * f)) - reach,
                             truncToInt(std::floor(shown.top() * f)) - reach);
        const QPoint bottomRight(truncToInt(std::ceil(shown.right() * f)) + reach,
                                 truncToInt(std::ceil(shown.bottom() * f)) + reach);
        return QRect(topLeft, bottomRight) & wholeAt(atDpi);
    };
    // Where the graphic's ink comes nearer to an edge of its rectangle than the margin (a scale
    // that leaves less room round it), a cropped picture keeps its margin as background beyond
    // that edge; the bound holds for the picture with it.
    const int keptMargin = crop ? std::max(margin, 0) : 0;
    const auto beyondWhole = [&](const QRect &painted, double atDpi) {
        const QRect edge = wholeAt(atDpi);
        return QMargins(painted.left() <= edge.left() ? keptMargin : 0,
                        painted.top() <= edge.top() ? keptMargin : 0,
                        painted.right() >= edge.right() ? keptMargin : 0,
                        painted.bottom() >= edge.bottom() ? keptMargin : 0);
    };
    const auto fits = [&](const QRect &painted, double atDpi) {
        const QSize size = painted.isEmpty()
                               ? painted.size()
                               : painted.marginsAdded(beyondWhole(painted, atDpi)).size();
        return fitsPictureBound(size, atDpi, bound);
    };
    QRect part = partAt(dpi);
    if (!fits(part, dpi)) {
        // Made smaller: from the resolution at which the part alone fits, down a dot per inch at
        // a time (by halves below one) to the first at which its margin fits too.
        const QSizeF kept = shown.isEmpty() ? QSizeF(r.size()) : shown.size();
        const QSize keptUnits(truncToInt(std::ceil(kept.width())),
                              truncToInt(std::ceil(kept.height())));
        double atDpi = fittingDpi(keptUnits, unitDpi, dpi, bound);
        part = partAt(atDpi);
        while (atDpi > 0 && !fits(part, atDpi)) {
            atDpi = atDpi > 1 ? atDpi - 1 : atDpi / 2;
            part = partAt(atDpi);
        }
        outcome.dpi = atDpi;
    }
    const double f = outcome.dpi / unitDpi;
    if (productConstants().writesDebugLines)
        qCDebug(ryFrameworkLog) << "getQImage Factor" << dpi << f;

    const QRgb background = opaque ? 0xFFFFFFFFu : 0u;
    const auto paintOn = [&](QImage &canvas, const QTransform &transform) {
        QPainter painter(&canvas);
        painter.setWorldTransform(transform);
        painter.setRenderHint(QPainter::Antialiasing, true);
        paint(&painter, graphicRect());
    };
    auto image = std::make_unique<QImage>();
    const QRect whole = wholeAt(outcome.dpi);
    // A part of a picture that would fit whole.
    const bool partOfWhole =
        part != whole && fitsPictureBound(whole.size(), outcome.dpi, bound);
    if (!outcome.reduced() && partOfWhole) {
        // Painted where a picture of the whole graphic would paint it: Qt's rasteriser rounds
        // strokes and curves in the device's coordinates, so a part moved to the origin of a
        // picture of its own would differ here and there in the last bit of an edge. Only the
        // part's pixels are ever written, and the canvas's other pages never get memory.
        ZeroedPixels pixels(size_t(whole.width()) * 4 * size_t(whole.height()));
        if (pixels.data()) {
            QImage canvas(pixels.data(), whole.width(), whole.height(), whole.width() * 4,
                          QImage::Format_ARGB32_Premultiplied);
            if (background) {
                for (int y = part.top(); y <= part.bottom(); ++y)
                    std::fill_n(reinterpret_cast<QRgb *>(canvas.scanLine(y)) + part.left(),
                                part.width(), background);
            }
            paintOn(canvas, QTransform::fromScale(f, f));
            *image = canvas.copy(part);
        }
    }
    if (image->isNull()) {
        *image = QImage(part.size(), QImage::Format_ARGB32_Premultiplied);
        // An empty size, or one that cannot be allocated, has no last pixel: nothing to paint.
        if (!image->valid(image->width() - 1, image->height() - 1)) {
            outcome.allocationFailed = !part.isEmpty();
            if (made)
                *made = outcome;
            return image;
        }
        image->fill(background);
        paintOn(*image, QTransform(f, 0, 0, f, -part.x(), -part.y()));
    }
    if (crop) {
        const QRect content = contentBounds(*image, background1, background2);
        if (content.isEmpty() && partOfWhole) {
            // Nothing shows: the picture is the graphic rectangle, blank, as it always was.
            QImage blank(whole.size(), QImage::Format_ARGB32_Premultiplied);
            if (!blank.isNull()) {
                blank.fill(background);
                *image = blank;
            }
        } else if (!content.isEmpty()) {
            const int m = keptMargin;
            const QRect kept = content.adjusted(-m, -m, m, m)
                               & image->rect().marginsAdded(beyondWhole(part, outcome.dpi));
            *image = copyOnBackground(*image, kept, background);
        }
    }
    image->setDotsPerMeterX(int(outcome.dpi / 2.54 * 100));
    image->setDotsPerMeterY(int(outcome.dpi / 2.54 * 100));
    if (made)
        *made = outcome;
    return image;
}

QImage RyGraphicBase::makeMatchImage()
{
    std::unique_ptr<QImage> image =
        renderToImage(screenDpi(), 5, false, true, false, nullptr, matchImageBound);
    scaleToThumbnail(*image);
    m_matchImage = *image;
    return m_matchImage;
}

void RyGraphicBase::setModified(bool modified)
{
    m_modified = modified;
    // A zeroed fingerprint makes the collection remake it on its next lookup.
    if (modified)
        m_matchImage.fill(0);
}

void RyGraphicBase::createUndoStack()
{
    if (m_ownsUndoStack)
        delete m_undoStack;
    m_undoStack = new RyUndoStack;
    m_ownsUndoStack = true;
}

void RyGraphicBase::invalidateCache()
{
    m_cachedThumbnail.reset();
}

void RyGraphicBase::showChange()
{
    if (!thumbnailsWait()) {
        m_thumbnailTimer.stop();
        updateAll();
        return;
    }
    // The film strip shows the thumbnail it has until the change has settled.
    QWidget::update();
    emit needUpdate();
    m_thumbnailTimer.start();
}

void RyGraphicBase::refreshThumbnail()
{
    m_thumbnailTimer.stop();
    updateAll();
}

bool RyGraphicBase::thumbnailsWait() const
{
    return true;
}

void RyGraphicBase::updateAll()
{
    invalidateCache();
    QWidget::update();
    emit needUpdate();
}

void RyGraphicBase::movingFocus()
{
    emit uiMovingFocus();
}

void RyGraphicBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = graphicRect();
    painter.setWorldTransform(QTransform::fromScale(m_zoom, m_zoom));
    painter.setRenderHint(QPainter::Antialiasing, true);
    setScreenDpi(painter.device()->logicalDpiX());
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.setPen(QColor(Qt::white));
    painter.drawRect(r);
    paint(&painter, r);
}
