/*
 * Keeps an ordered list of graphic widgets with one current index; it paints and exports only the
 * current graphic and passes mouse and key input to it. Each change of the current graphic goes
 * through leaveCurrentFor first, so leavingGraphic carries the graphic being left before
 * m_currentIndex moves. Zoom, scale and the modified flag are held here and pushed to every
 * graphic in the list. Exports hand a writer lambda to writeFileSafely, and matchClipboardImage
 * compares a pasted picture with each graphic's fingerprint. Resolutions, crop margin and other
 * options are read from the "BaseDoc" settings group at construction and written back only when
 * the product keeps them.
 */
#include "rygraphiccollection.h"

#include "rygraphicbase.h"
#include "ryimages.h"
#include "rylogging.h"
#include "rynumbers.h"
#include "ryproduct.h"
#include "rysavefile.h"
#include "ryviewzoom.h"

#include <QDebug>
#include <QFileInfo>
#include <QImageWriter>
#include <QPaintEvent>
#include <QPainter>
#include <QSettings>
#include <QSvgGenerator>

#include <cmath>

namespace {

// Settings group shared by loadBaseDocSettings and writeBaseDocSettings.
const char baseDocGroup[] = "BaseDoc";

// An int setting clamped to [low, high]; a value that is no number takes the default.
int readBoundedInt(const QSettings &settings, const char *key, int defaultValue, int low,
                   int high)
{
    bool ok = false;
    // ok is false for stored text such as "abc", which then gives the default before clamping.
    const int value = settings.value(QLatin1String(key), defaultValue).toInt(&ok);
    return boundInt(ok ? value : defaultValue, low, high);
}

} // namespace

RyGraphicCollection::RyGraphicCollection(QWidget *parent) : QWidget(parent)
{
    setSvgResolution(96);
    // Runs while the list is still empty, so its setZoom reaches no graphic, only m_zoom.
    loadBaseDocSettings();
}

RyGraphicCollection::~RyGraphicCollection() = default;

void RyGraphicCollection::leaveCurrentFor(const RyGraphicBase *entered)
{
    RyGraphicBase *left = currentGraphic();
    // Emits only when there is a current graphic and it is not the one entered; a null entered
    // counts as leaving.
    if (left && left != entered)
        emit leavingGraphic(left);
}

void RyGraphicCollection::addGraphic(RyGraphicBase *graphic)
{
    leaveCurrentFor(graphic);
    // A null pointer is appended too and becomes current, and currentGraphic then returns null.
    m_graphics.append(graphic);
    m_currentIndex = m_graphics.size() - 1;
    if (graphic)
        graphic->setCollection(this);
    emit updateSelection();
}

void RyGraphicCollection::setCurrentIndex(int index)
{
    // An index out of range keeps the current graphic, but updateSelection is still emitted.
    if (index >= 0 && index < m_graphics.size()) {
        leaveCurrentFor(m_graphics.at(index));
        m_currentIndex = index;
    }
    emit updateSelection();
}

bool RyGraphicCollection::saveAsSVG(const QString &fileName)
{
    m_lastSaveError.clear();
    // An empty name fails with no error text.
    if (fileName.isEmpty())
        return false;
    RyGraphicBase *graphic = currentGraphic();
    // Laid out at the SVG resolution, not at the sizes of the last screen paint.
    if (graphic)
        graphic->layOutAt(svgResolution());
    const auto write = [&](QIODevice &device, QString &) {
        QSvgGenerator generator;
        generator.setOutputDevice(&device);
        if (graphic) {
            const QRect r = graphic->graphicRect();
            generator.setSize(r.size());
            // The size and the view box are the same rectangle, so one SVG unit is one graphic
            // unit.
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
        // The result of end is the result of the write.
        return painter.end();
    };
    return writeFileSafely(fileName, write, &m_lastSaveError);
}

bool RyGraphicCollection::saveImage(const QString &fileName, const QString &format, bool opaque,
                                    bool crop)
{
    m_lastSaveError.clear();
    // Reset first, so an early return never leaves the outcome of an earlier save.
    m_lastPictureMade = RyPictureMade();
    if (fileName.isEmpty())
        return false;
    const std::unique_ptr<QImage> image =
        renderCurrentGraphic(exportResolution, opaque, crop, false, &m_lastPictureMade);
    if (!image)
        return false;
    // renderToImage returns an empty image rather than null when memory runs out; this flag tells
    // the two cases apart.
    if (m_lastPictureMade.allocationFailed) {
        m_lastSaveError = tr("There is not enough memory for the picture");
        return false;
    }
    QByteArray suffix = QFileInfo(fileName).suffix().toLower().toLatin1();
    // For example, "shot.JPG" is written as jpg, and "shot.xyz" falls back to the format given.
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
        // Null entries in the list are skipped here and in the other loops over the list.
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
    // Covers -1 and any index past the end, so currentGraphic is null when nothing is current.
    return index >= 0 && index < m_graphics.size() ? m_graphics.at(index) : nullptr;
}

RyGraphicBase *RyGraphicCollection::currentGraphic() const
{
    return graphicAt(m_currentIndex);
}

std::unique_ptr<QImage> RyGraphicCollection::renderCurrentGraphic(int dpi, bool opaque, bool crop,
                                                                  bool outputFlag,
                                                                  RyPictureMade *made)
{
    RyGraphicBase *graphic = currentGraphic();
    if (!graphic)
        return nullptr;
    // Uses the crop margin from the settings and the default picture bound.
    return graphic->renderToImage(dpi, cropMargin, opaque, crop, outputFlag, made);
}

bool RyGraphicCollection::isModified() const
{
    // True if the collection itself or any graphic in the list is modified.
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
    // With true, each graphic's setModified also zeroes its fingerprint.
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
    // A graphic that stays modified gets its fingerprint made again at every lookup, because its
    // flag is not cleared here.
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
        qCDebug(ryFrameworkLog) << "SelectFromImage";
    // Match images are premultiplied; compare like with like, byte for byte.
    *picture = picture->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Scaled the same way makeMatchImage scales fingerprints, so both pictures have the same size.
    scaleToThumbnail(*picture);

    // The limit shrinks to the best difference so far, and only a strictly smaller one wins. For
    // example, with differences 40, 25, 25 the graphic at index 1 is picked. If nothing falls
    // below the start limit, the current graphic is unchanged.
    unsigned limit = imageDifferenceStartLimit;
    int best = -1;
    for (int i = 0; i < m_graphics.size(); ++i) {
        const unsigned difference = imageDifference(*picture, matchImageOf(i), limit);
        if (debug)
            qCDebug(ryFrameworkLog) << "FingerPrint Compare for" << i << difference;
        if (difference < limit) {
            best = i;
            limit = difference;
        }
    }
    if (best < 0)
        return false;
    if (debug)
        qCDebug(ryFrameworkLog) << "Selecting" << best;
    setCurrentIndex(best);
    return true;
}

void RyGraphicCollection::loadBaseDocSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(baseDocGroup));
    // For example, a stored 5000 reads as 1200, and a stored "abc" reads as 300.
    copyResolution = readBoundedInt(settings, "copyResolution", 300, 36, 1200);
    exportResolution = readBoundedInt(settings, "exportResolution", 300, 36, 1200);
    oleResolution = readBoundedInt(settings, "oleResolution", 300, 36, 1200);
    cropMargin = readBoundedInt(settings, "cropMargin", 5, 0, 1000);
    transparentPNG = settings.value(QStringLiteral("transparentPNG"), true).toBool();
    const double viewZoom = usableViewZoom(settings.value(QStringLiteral("viewZoom")));
    interviewed = settings.value(QStringLiteral("interviewed"), false).toBool();
    // Without keepsBaseDoc, checkedWordIntegration keeps the value it had before.
    if (productConstants().keepsBaseDoc)
        checkedWordIntegration =
            settings.value(QStringLiteral("checkedWordIntegration"), false).toBool();
    settings.endGroup();
    // Applied after the group is closed, through setZoom, so every graphic already in the list
    // gets it.
    setZoom(viewZoom);
}

void RyGraphicCollection::saveBaseDocSettings(const QString &)
{
    // The file name is not used; the view zoom is written too.
    writeBaseDocSettings(true);
}

void RyGraphicCollection::saveBaseDocSettingsKeepingViewZoom()
{
    // The stored view zoom stays as it was.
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
    // Written out now rather than when the QSettings object next syncs.
    settings.sync();
}

void RyGraphicCollection::deleteAllGraphics()
{
    // The graphics go with the document: none stays to be left.
    for (RyGraphicBase *&graphic : m_graphics) {
        // This is the one place where the collection deletes its graphics; no leavingGraphic or
        // updateSelection is emitted.
        delete graphic;
        graphic = nullptr;
    }
    m_graphics.clear();
    m_currentIndex = -1;
}

void RyGraphicCollection::takeGraphics(const QVector<RyGraphicBase *> &graphics, int index)
{
    // The graphic that will be current is what counts as entered; an index out of range reports
    // the current graphic as left.
    leaveCurrentFor(index >= 0 && index < graphics.size() ? graphics.at(index) : nullptr);
    // The old list is dropped without deleting its graphics.
    m_graphics.clear();
    for (RyGraphicBase *graphic : graphics) {
        m_graphics.append(graphic);
        graphic->setCollection(this);
    }
    // An index outside the new list leaves no current graphic.
    m_currentIndex = index >= 0 && index < m_graphics.size() ? index : -1;
    emit updateSelection();
    QWidget::update();
}

void RyGraphicCollection::releaseGraphics()
{
    // If any graphic is current, it is reported as left; the graphics are dropped without being
    // deleted.
    leaveCurrentFor(nullptr);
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
        // A graphic that is not in the list sets the index to -1, and the current graphic is
        // reported as left.
        const int index = m_graphics.indexOf(graphic);
        leaveCurrentFor(index >= 0 ? graphic : nullptr);
        m_currentIndex = index;
        emit updateSelection();
    }
    // A null graphic only repaints.
    update();
}

void RyGraphicCollection::deleteWidget(RyGraphicBase *graphic)
{
    // Removed from the list but not deleted.
    const int p = m_graphics.indexOf(graphic);
    if (p >= 0) {
        // Deleting the current graphic makes the one before it current.
        if (m_currentIndex == p)
            leaveCurrentFor(graphicAt(p - 1));
        m_graphics.remove(p);
        // A current graphic after p shifts down with its entry. For example, with four graphics,
        // current 2, removing 1 makes current 1, the same graphic. If the graphic at index 0 is
        // current and is removed, nothing stays current.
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
    // Events go to the graphic unchanged and are dropped when no graphic is current.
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

// r filled and outlined in the background colour, antialiased, at the zoom. The fill covers only
// the repainted part: an antialiased fill costs by the height of what it fills, and this one
// gives each pixel what a fill of all of r gives it. The outline, which reaches a pixel or two
// (at the zoom) from the edges of r, is drawn when the repainted part comes near them.
void RyGraphicCollection::paintBackground(QPainter &painter, const QRect &r)
{
    const QBrush brush(m_background, Qt::SolidPattern);
    if (!r.isEmpty()) {
        // r is in graphic units; for example, 100 x 50 at zoom 1.5 becomes 150 x 75 device pixels.
        const QRectF onDevice(r.x() * m_zoom, r.y() * m_zoom, r.width() * m_zoom,
                              r.height() * m_zoom);
        // The paint's clip ends on whole device pixels, which at a fractional device pixel
        // ratio reach past the exposed rectangle: the fill goes a little further.
        const QRectF exposed = QRectF(m_exposedRect).adjusted(-2, -2, 2, 2);
        painter.save();
        // The fill is drawn in device pixels so that it can be cut to the exposed rectangle;
        // restore brings back the zoom transform for the outline.
        painter.resetTransform();
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawRect(onDevice & exposed);
        painter.restore();
        // At zoom 1.5 the reach is 2 + 2 = 4 pixels: an exposed part at least 4 pixels inside
        // every edge skips the outline.
        const double reach = std::ceil(m_zoom) + 2;
        if (!onDevice.adjusted(reach, reach, -reach, -reach).contains(exposed)) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(m_background);
            painter.drawRect(r);
        }
    }
    // Leaves the background brush and pen set for the graphic's own paint, even when r is empty.
    painter.setBrush(brush);
    painter.setPen(m_background);
}

void RyGraphicCollection::paintEvent(QPaintEvent *event)
{
    // A null event treats the whole widget as exposed; paintBackground reads this, and it is
    // cleared again when painting ends.
    m_exposedRect = event ? event->rect() : rect();
    QPainter painter(this);
    RyGraphicBase *graphic = currentGraphic();
    QRect r;
    if (graphic && m_zoom > 0) {
        r = rect();
        // For example, a 600 x 300 widget at zoom 1.5 gives 400 x 200. Without a graphic, or with
        // a zoom that is not positive, r stays empty and no background is filled.
        r.setWidth(int(r.width() / m_zoom));
        r.setHeight(int(r.height() / m_zoom));
    }
    painter.setWorldTransform(QTransform::fromScale(m_zoom, m_zoom));
    painter.setRenderHint(QPainter::Antialiasing, true);
    setScreenDpi(painter.device()->logicalDpiX());
    // At 96 dpi the scale is about 26.46; it is pushed to every graphic at each paint.
    setScale(2540.0 / screenDpi());
    paintBackground(painter, r);
    // The graphic paints into the rectangle worked out here, not into its own graphicRect.
    if (graphic)
        graphic->paint(&painter, r);
    m_exposedRect = QRect();
}
