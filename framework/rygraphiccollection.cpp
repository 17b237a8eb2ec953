#include "rygraphiccollection.h"

#include "rygraphicbase.h"
#include "ryimages.h"
#include "rynumbers.h"
#include "ryproduct.h"
#include "rysavefile.h"
#include "ryviewzoom.h"

#include <QDebug>
#include <QFileInfo>
#include <QImageWriter>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QSettings>
#include <QSvgGenerator>

#include <cmath>
#include <cstring>

namespace {

const char baseDocGroup[] = "BaseDoc";

// An int setting clamped to [low, high]; a value that is no number takes the default.
int readBoundedInt(const QSettings &settings, const char *key, int defaultValue, int low,
                   int high)
{
    bool ok = false;
    const int value = settings.value(QLatin1String(key), defaultValue).toInt(&ok);
    return boundInt(ok ? value : defaultValue, low, high);
}

} // namespace

RyGraphicCollection::RyGraphicCollection(QWidget *parent) : QWidget(parent)
{
    setSvgResolution(96);
    loadBaseDocSettings();
}

// The background last painted: where in the collection and on the device, under which clip,
// what was under it and what it gave.
struct RyGraphicCollection::BackgroundPixels
{
    QRect r;
    QColor colour;
    QPoint offset; // from the collection's pixels to the device's
    QRect deviceRect;
    QRegion clip;
    QImage under;
    QImage result;
};

RyGraphicCollection::~RyGraphicCollection() = default;

void RyGraphicCollection::addGraphic(RyGraphicBase *graphic)
{
    m_graphics.append(graphic);
    m_currentIndex = m_graphics.size() - 1;
    if (graphic)
        graphic->setCollection(this);
    emit updateSelection();
}

void RyGraphicCollection::setCurrentIndex(int index)
{
    if (index >= 0 && index < m_graphics.size())
        m_currentIndex = index;
    emit updateSelection();
}

bool RyGraphicCollection::saveAsSVG(const QString &fileName)
{
    m_lastSaveError.clear();
    if (fileName.isEmpty())
        return false;
    RyGraphicBase *graphic = currentGraphic();
    if (graphic)
        graphic->layOutAt(svgResolution());
    const auto write = [&](QIODevice &device, QString &) {
        QSvgGenerator generator;
        generator.setOutputDevice(&device);
        if (graphic) {
            const QRect r = graphic->graphicRect();
            generator.setSize(r.size());
            generator.setViewBox(r);
            generator.setResolution(svgResolution());
        }
        generator.setTitle(tr("Tamrin"));

        // Without a graphic the painter still runs, so the file exists as an empty drawing.
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        if (graphic) {
            graphic->setOutputFlag(false);
            graphic->paint(&painter, graphic->graphicRect());
        }
        return painter.end();
    };
    return writeFileSafely(fileName, write, &m_lastSaveError);
}

bool RyGraphicCollection::saveImage(const QString &fileName, const QString &format, bool opaque,
                                    bool crop)
{
    m_lastSaveError.clear();
    if (fileName.isEmpty())
        return false;
    const std::unique_ptr<QImage> image =
        renderCurrentGraphic(exportResolution, opaque, crop, false);
    if (!image)
        return false;
    QByteArray suffix = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(suffix))
        suffix = format.toLower().toLatin1();
    const auto write = [&](QIODevice &device, QString &reason) {
        QImageWriter writer(&device, suffix);
        if (writer.write(*image))
            return true;
        reason = writer.errorString();
        return false;
    };
    return writeFileSafely(fileName, write, &m_lastSaveError);
}

void RyGraphicCollection::saveAsEMF(const QString &)
{
}

void RyGraphicCollection::setZoom(double zoom)
{
    m_zoom = zoom;
    for (RyGraphicBase *graphic : qAsConst(m_graphics)) {
        if (graphic)
            graphic->setZoom(zoom);
    }
}

void RyGraphicCollection::setScale(double scale)
{
    m_scale = scale;
    for (RyGraphicBase *graphic : qAsConst(m_graphics)) {
        if (graphic)
            graphic->setScale(scale);
    }
}

RyGraphicBase *RyGraphicCollection::graphicAt(int index) const
{
    return index >= 0 && index < m_graphics.size() ? m_graphics.at(index) : nullptr;
}

RyGraphicBase *RyGraphicCollection::currentGraphic() const
{
    return graphicAt(m_currentIndex);
}

std::unique_ptr<QImage> RyGraphicCollection::renderCurrentGraphic(int dpi, bool opaque, bool crop,
                                                                  bool outputFlag)
{
    RyGraphicBase *graphic = currentGraphic();
    if (!graphic)
        return nullptr;
    return graphic->renderToImage(dpi, cropMargin, opaque, crop, outputFlag);
}

bool RyGraphicCollection::isModified() const
{
    if (m_modified)
        return true;
    for (RyGraphicBase *graphic : m_graphics) {
        if (graphic && graphic->isModified())
            return true;
    }
    return false;
}

void RyGraphicCollection::setModified(bool modified)
{
    m_modified = modified;
    for (RyGraphicBase *graphic : qAsConst(m_graphics)) {
        if (graphic)
            graphic->setModified(modified);
    }
}

QImage RyGraphicCollection::matchImageOf(int index)
{
    RyGraphicBase *graphic = graphicAt(index);
    if (!graphic)
        return QImage();
    if (graphic->isModified() || graphic->matchImage().isNull())
        graphic->makeMatchImage();
    return graphic->matchImage();
}

bool RyGraphicCollection::matchClipboardImage(QImage *picture)
{
    if (!picture || picture->isNull())
        return false;
    const bool debug = productConstants().writesDebugLines;
    if (debug)
        qDebug() << "SelectFromImage";
    // Match images are premultiplied; compare like with like, byte for byte.
    *picture = picture->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    scaleToThumbnail(*picture);

    unsigned limit = imageDifferenceStartLimit;
    int best = -1;
    for (int i = 0; i < m_graphics.size(); ++i) {
        const unsigned difference = imageDifference(*picture, matchImageOf(i), limit);
        if (debug)
            qDebug() << "FingerPrint Compare for" << i << difference;
        if (difference < limit) {
            best = i;
            limit = difference;
        }
    }
    if (best < 0)
        return false;
    if (debug)
        qDebug() << "Selecting" << best;
    setCurrentIndex(best);
    return true;
}

void RyGraphicCollection::loadBaseDocSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(baseDocGroup));
    copyResolution = readBoundedInt(settings, "copyResolution", 300, 36, 1200);
    exportResolution = readBoundedInt(settings, "exportResolution", 300, 36, 1200);
    oleResolution = readBoundedInt(settings, "oleResolution", 300, 36, 1200);
    cropMargin = readBoundedInt(settings, "cropMargin", 5, 0, 1000);
    transparentPNG = settings.value(QStringLiteral("transparentPNG"), true).toBool();
    const double viewZoom = usableViewZoom(settings.value(QStringLiteral("viewZoom")));
    interviewed = settings.value(QStringLiteral("interviewed"), false).toBool();
    if (productConstants().keepsBaseDoc)
        checkedWordIntegration =
            settings.value(QStringLiteral("checkedWordIntegration"), false).toBool();
    settings.endGroup();
    setZoom(viewZoom);
}

void RyGraphicCollection::saveBaseDocSettings(const QString &)
{
    writeBaseDocSettings(true);
}

void RyGraphicCollection::saveBaseDocSettingsKeepingViewZoom()
{
    writeBaseDocSettings(false);
}

void RyGraphicCollection::writeBaseDocSettings(bool withViewZoom)
{
    // The structure program keeps its General page's changes for the session only.
    if (!productConstants().keepsBaseDoc)
        return;
    QSettings settings;
    settings.beginGroup(QLatin1String(baseDocGroup));
    settings.setValue(QStringLiteral("copyResolution"), copyResolution);
    settings.setValue(QStringLiteral("exportResolution"), exportResolution);
    settings.setValue(QStringLiteral("oleResolution"), oleResolution);
    settings.setValue(QStringLiteral("cropMargin"), cropMargin);
    settings.setValue(QStringLiteral("transparentPNG"), transparentPNG);
    if (withViewZoom)
        settings.setValue(QStringLiteral("viewZoom"), m_zoom);
    settings.setValue(QStringLiteral("interviewed"), interviewed);
    settings.setValue(QStringLiteral("checkedWordIntegration"), checkedWordIntegration);
    settings.endGroup();
    settings.sync();
}

void RyGraphicCollection::deleteAllGraphics()
{
    for (RyGraphicBase *&graphic : m_graphics) {
        delete graphic;
        graphic = nullptr;
    }
    m_graphics.clear();
    m_currentIndex = -1;
}

void RyGraphicCollection::takeGraphics(const QVector<RyGraphicBase *> &graphics, int index)
{
    m_graphics.clear();
    for (RyGraphicBase *graphic : graphics) {
        m_graphics.append(graphic);
        graphic->setCollection(this);
    }
    m_currentIndex = index >= 0 && index < m_graphics.size() ? index : -1;
    emit updateSelection();
    QWidget::update();
}

void RyGraphicCollection::releaseGraphics()
{
    m_graphics.clear();
    m_currentIndex = -1;
    emit updateSelection();
}

void RyGraphicCollection::update()
{
    QWidget::update();
}

void RyGraphicCollection::changeSelection(RyGraphicBase *graphic)
{
    if (graphic) {
        m_currentIndex = m_graphics.indexOf(graphic);
        emit updateSelection();
    }
    update();
}

void RyGraphicCollection::deleteWidget(RyGraphicBase *graphic)
{
    const int p = m_graphics.indexOf(graphic);
    if (p >= 0) {
        m_graphics.remove(p);
        if (m_currentIndex >= p)
            --m_currentIndex;
    }
    update();
}

void RyGraphicCollection::movingFocus()
{
    emit uiMovingFocus();
}

void RyGraphicCollection::mousePressEvent(QMouseEvent *event)
{
    if (RyGraphicBase *graphic = currentGraphic())
        graphic->mousePressEvent(event);
}

void RyGraphicCollection::mouseReleaseEvent(QMouseEvent *event)
{
    if (RyGraphicBase *graphic = currentGraphic())
        graphic->mouseReleaseEvent(event);
}

void RyGraphicCollection::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (RyGraphicBase *graphic = currentGraphic())
        graphic->mouseDoubleClickEvent(event);
}

void RyGraphicCollection::mouseMoveEvent(QMouseEvent *event)
{
    if (RyGraphicBase *graphic = currentGraphic())
        graphic->mouseMoveEvent(event);
}

void RyGraphicCollection::keyPressEvent(QKeyEvent *event)
{
    if (RyGraphicBase *graphic = currentGraphic())
        graphic->keyPressEvent(event);
}

void drawCollectionBackground(QPainter &painter, const QRect &r, const QColor &colour,
                              const QRect &exposed)
{
    painter.setBrush(QBrush(colour, Qt::SolidPattern));
    painter.setPen(colour);
    // The outline (1 px wide, antialiased or not) reaches at most a pixel into r: pixels three
    // or more inside are covered by the fill alone, whole, and are blended with the colour
    // just as a fill of them alone blends them. The bands along the edges do not overlap, so
    // no pixel is drawn twice.
    constexpr int band = 3;
    const QPaintEngine *engine = painter.paintEngine();
    const bool direct = engine && engine->type() == QPaintEngine::Raster
        && painter.worldTransform().isIdentity()
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && painter.opacity() == 1.0 && !painter.hasClipping() && !exposed.isEmpty()
        && r.width() > 2 * band && r.height() > 2 * band;
    if (!direct) {
        painter.drawRect(r);
        return;
    }
    const QRect inner = r.adjusted(band, band, -band, -band);
    if (!(inner & exposed).isEmpty())
        painter.fillRect(inner & exposed, colour);
    // The outline also reaches a pixel out of r.
    const QRect outer = r.adjusted(-band, -band, band, band);
    const QRect edges[] = {
        QRect(outer.left(), outer.top(), outer.width(), inner.top() - outer.top()),
        QRect(outer.left(), inner.bottom() + 1, outer.width(), outer.bottom() - inner.bottom()),
        QRect(outer.left(), inner.top(), inner.left() - outer.left(), inner.height()),
        QRect(inner.right() + 1, inner.top(), outer.right() - inner.right(), inner.height()),
    };
    for (const QRect &edge : edges) {
        const QRect part = edge & exposed;
        if (part.isEmpty())
            continue;
        painter.save();
        painter.setClipRect(part);
        painter.drawRect(r);
        painter.restore();
    }
}

void RyGraphicCollection::setKeepsBackgroundPixels(bool on)
{
    m_keepsBackgroundPixels = on;
    if (!on)
        m_backgroundPixels.reset();
}

namespace {

bool samePixels(const QImage &device, const QRect &rect, const QImage &kept)
{
    const int bytes = rect.width() * 4;
    for (int y = 0; y < rect.height(); ++y) {
        if (std::memcmp(device.constScanLine(rect.top() + y) + rect.left() * 4,
                        kept.constScanLine(y), size_t(bytes))
            != 0)
            return false;
    }
    return true;
}

} // namespace

void RyGraphicCollection::paintBackground(QPainter &painter, const QRect &r)
{
    // Only a plain paint straight into an image (the window's backing store, a grab) that
    // moves by whole pixels; not over a large area, whose copies would cost too much memory.
    constexpr qint64 largestKept = 2 * 1024 * 1024;
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    const QTransform toDevice = painter.deviceTransform();
    QImage *image = device && device->devType() == QInternal::Image ? static_cast<QImage *>(device)
                                                                     : nullptr;
    QRect deviceRect;
    QPoint offset;
    if (m_keepsBackgroundPixels && image && image->depth() == 32
        && engine->type() == QPaintEngine::Raster && painter.worldTransform().isIdentity()
        && toDevice.type() <= QTransform::TxTranslate && !m_exposedRect.isEmpty()
        && toDevice.dx() == std::floor(toDevice.dx()) && toDevice.dy() == std::floor(toDevice.dy())) {
        offset = QPoint(int(toDevice.dx()), int(toDevice.dy()));
        deviceRect = m_exposedRect.translated(offset) & image->rect();
    }
    if (deviceRect.isEmpty() || qint64(deviceRect.width()) * deviceRect.height() > largestKept) {
        m_backgroundPixels.reset();
        drawCollectionBackground(painter, r, m_background, m_exposedRect);
        return;
    }

    const QRegion clip = engine->systemClip();
    const std::unique_ptr<BackgroundPixels> &kept = m_backgroundPixels;
    if (kept && kept->r == r && kept->colour == m_background && kept->offset == offset
        && kept->deviceRect == deviceRect
        && kept->clip == clip && kept->under.format() == image->format()
        && samePixels(*image, deviceRect, kept->under)) {
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(deviceRect.topLeft() - offset, kept->result);
        painter.restore();
        // The painter as the background leaves it.
        painter.setBrush(QBrush(m_background, Qt::SolidPattern));
        painter.setPen(m_background);
        return;
    }
    auto fresh = std::make_unique<BackgroundPixels>();
    fresh->r = r;
    fresh->colour = m_background;
    fresh->offset = offset;
    fresh->deviceRect = deviceRect;
    fresh->clip = clip;
    fresh->under = image->copy(deviceRect);
    drawCollectionBackground(painter, r, m_background, m_exposedRect);
    fresh->result = image->copy(deviceRect);
    m_backgroundPixels = std::move(fresh);
}

void RyGraphicCollection::paintEvent(QPaintEvent *event)
{
    m_exposedRect = event ? event->rect() : rect();
    QPainter painter(this);
    RyGraphicBase *graphic = currentGraphic();
    QRect r;
    if (graphic && m_zoom > 0) {
        r = rect();
        r.setWidth(int(r.width() / m_zoom));
        r.setHeight(int(r.height() / m_zoom));
    }
    painter.setWorldTransform(QTransform::fromScale(m_zoom, m_zoom));
    painter.setRenderHint(QPainter::Antialiasing, true);
    setScreenDpi(painter.device()->logicalDpiX());
    setScale(2540.0 / screenDpi());
    paintBackground(painter, r);
    if (graphic)
        graphic->paint(&painter, r);
    m_exposedRect = QRect();
}
