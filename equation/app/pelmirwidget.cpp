#include "pelmirwidget.h"

#include "pelmircollection.h"
#include "pmengine.h"
#include "pmnesting.h"
#include "ryaehtml.h"
#include "rygraphiccollection.h"
#include "ryreadfile.h"
#include "rystreamrecord.h"

#include <QDataStream>
#include <QImage>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace {

QString widgetTag()
{
    return QStringLiteral("PelmirWidget");
}

constexpr quint8 widgetRecordVersion = 1;

// The equation record of a current document. A record of version 0 carries nothing more.
void readCurrentRecord(QDataStream &stream, PelmirWidget &widget)
{
    if (readRecordStart(stream, widgetTag(), 0) <= 0)
        return;

    QString text;
    // Rich text nested past what the engine lays out is damage, and so is an entry far longer
    // than anyone types: either would freeze the window that opens it.
    if (!readBoundedString(stream, text, maxStoredEntryCharacters)
        || htmlNestingDepth(text, PmNestingLimit) > PmNestingLimit) {
        markCorrupt(stream);
        return;
    }
    stream >> widget.options;
    quint32 mode = 0;
    stream >> mode;
    if (!readRecordEnd(stream, widgetTag()))
        return;
    widget.options.Font.setPointSizeF(usableDocumentFontSize(widget.options.Font.pointSizeF()));
    widget.setEntryText(text);
    widget.mode = PelmirMode(qint32(mode));
}

} // namespace

double usableDocumentFontSize(double points)
{
    constexpr double lowest = 1;
    constexpr double highest = 1000;
    constexpr double fallback = 12;
    return std::isfinite(points) && points >= lowest && points <= highest ? points : fallback;
}

PelmirWidget::PelmirWidget(int, RyGraphicCollection *owner) : RyGraphicBase(nullptr)
{
    setCollection(owner);
    setGeometry(0, 0, 1, 1);
    // The collection takes its size from the next paint.
    if (owner)
        owner->setGeometry(0, 0, 1, 1);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PelmirWidget"));
    resize(619, 554);
    setWindowTitle(tr("PelmirWidget"));
    QMetaObject::connectSlotsByName(this);
    setFocusPolicy(Qt::StrongFocus);
    setZoom(1.0);
    options.loadOptions(QStringLiteral("Default Equation Options"));
    createUndoStack();
}

PelmirWidget::~PelmirWidget() = default;

PelmirWidget &PelmirWidget::copyContent(const PelmirWidget &source)
{
    m_entryText = source.m_entryText;
    mode = source.mode;
    // Assignment takes only what an engine needs; the record's stream form carries all of it,
    // as a save and reopen would.
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        out << source.options;
    }
    QDataStream in(record);
    in.setVersion(QDataStream::Qt_4_6);
    const PmTypedStreamModeScope typed(true);
    in >> options;
    if (in.status() != QDataStream::Ok)
        options = source.options;
    return *this;
}

int PelmirWidget::lineIndexAt(int y) const
{
    const QVector<int> &positions = document.lineBottoms;
    const auto found = std::upper_bound(positions.cbegin(), positions.cend(), y);
    return int(found - positions.cbegin());
}

int PelmirWidget::lineTop(int index) const
{
    const QVector<int> &positions = document.lineBottoms;
    return index >= 0 && index < positions.size() ? positions.at(index) : 0;
}

void PelmirWidget::mousePressEvent(QMouseEvent *event)
{
    if (!event || event->button() != Qt::LeftButton)
        return;
    // The click's y is compared with the line positions as they are, margin and all (and
    // without what the room grew by for the ink).
    const QVector<int> &positions = document.lineBottoms;
    const int y = event->pos().y() - (m_origin.y() - margin);
    const auto found = std::lower_bound(positions.cbegin(), positions.cend(), y);
    const int index = int(found - positions.cbegin());
    auto *owner = qobject_cast<PelmirCollection *>(collection());
    if (owner && index - 1 >= 0)
        owner->moveCursorToBlock(index - 1);
}

void PelmirWidget::mouseReleaseEvent(QMouseEvent *)
{
}

void PelmirWidget::mouseDoubleClickEvent(QMouseEvent *)
{
}

void PelmirWidget::mouseMoveEvent(QMouseEvent *)
{
}

void PelmirWidget::wheelEvent(QWheelEvent *)
{
}

void PelmirWidget::keyPressEvent(QKeyEvent *)
{
    // A key changes nothing of the equation: its thumbnail stays.
    QWidget::update();
    emit needUpdate();
}

QImage *PelmirWidget::thumbnailImage(int w, int h)
{
    if (QImage *kept = cachedThumbnail())
        return kept;
    // A copy or a hand-back sets these just before its own paint; a thumbnail made in between
    // must neither use them up nor be laid out or marked for output.
    const QScopedValueRollback<bool> output(layoutForOutput, false);
    const QScopedValueRollback<bool> marker(drawBaselineMarker, false);
    return RyGraphicBase::thumbnailImage(w, h);
}

bool PelmirWidget::thumbnailsWait() const
{
    return PmCaches::current().thumbnails;
}

void PelmirWidget::drawThumbnail(QPainter *painter, const QColor &colour, int x, int y, int w,
                                 int h)
{
    if (!painter)
        return;
    painter->resetTransform();
    painter->setBrush(QBrush(colour, Qt::SolidPattern));
    painter->setPen(colour);
    painter->drawRect(x, y, w, h);
    if (const QImage *thumbnail = thumbnailImage(w, h))
        painter->drawImage(x + (w - thumbnail->width()) / 2, y + (h - thumbnail->height()) / 2,
                           *thumbnail);
}

void PelmirWidget::layOutGraphic(QPaintDevice *device)
{
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(device ? device : &probe);
    layOutDocument(&painter);
}

void PelmirWidget::layOutDocument(QPainter *painter)
{
    // The output flag stays for the paint that follows; a forced layout is done once.
    document.loadHtml(m_entryText, &options, mode == PelmirAutoEquate, forceLayout,
                      layoutForOutput);
    forceLayout = false;
    documentSize = document.documentSize(painter);
    // The typeset document sits a margin from the left and top and two from the right and
    // bottom. Ink that reaches past its box keeps half a margin clear of the graphic's edges:
    // glyphs are laid out by their advances, and an italic letter's tail grows with the size
    // until it passes the margin. Where the ink stays inside, nothing moves.
    const QRectF inked = document.inkedArea(painter, documentSize);
    const QMarginsF ink = RyAEDocument::inkBeyond(inked, documentSize);
    const int keep = margin / 2;
    const auto room = [keep](int usual, double reach) {
        return std::max(usual, int(std::ceil(reach)) + keep);
    };
    m_origin = QPoint(room(margin, ink.left()), room(margin, ink.top()));
    const int right = room(2 * margin, ink.right());
    const int bottom = room(2 * margin, ink.bottom());
    setContentRect(QRect(0, 0, m_origin.x() + documentSize.width + right,
                         m_origin.y() + documentSize.height + bottom));
    const bool grown = m_origin != QPoint(margin, margin) || right != 2 * margin
        || bottom != 2 * margin;

    // A screen layout of the equation the view shows sizes the view; a layout for a picture, or
    // of another equation (a fingerprint, say), leaves it alone.
    RyGraphicCollection *owner = collection();
    QScrollArea *area = owner ? owner->scrollArea() : nullptr;
    if (area && !layoutForOutput && owner->currentGraphic() == this) {
        const QSize viewport = area->viewport()->size();
        // The view ends at the document's box, or where it leaves a clear column after the ink
        // that comes to its end or beyond it (a last italic letter's tail, a radical's bar);
        // where the room grew for the ink, it holds the graphic whole.
        const int boxEnd = m_origin.x() + documentSize.width;
        const int inkEnd = inked.isNull() ? 0 : int(std::ceil(m_origin.x() + inked.right())) + 1;
        const QSize shown = grown ? contentRect().size()
                                  : QSize(std::max(boxEnd, inkEnd), documentSize.height + margin);
        owner->setFixedSize(qMax(viewport.width(), shown.width()),
                            qMax(viewport.height(), shown.height()));
    }
}

bool PelmirWidget::layOutForView(RyGraphicCollection *view)
{
    const int dotsPerMeterX = qRound(view->logicalDpiX() / 0.0254);
    const int dotsPerMeterY = qRound(view->logicalDpiY() / 0.0254);
    if (m_viewProbe.isNull())
        m_viewProbe = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    if (m_viewProbe.dotsPerMeterX() != dotsPerMeterX)
        m_viewProbe.setDotsPerMeterX(dotsPerMeterX);
    if (m_viewProbe.dotsPerMeterY() != dotsPerMeterY)
        m_viewProbe.setDotsPerMeterY(dotsPerMeterY);
    QPainter painter(&m_viewProbe);
    layOutDocument(&painter);
    m_viewPlaces = document.places(documentSize);
    m_viewOrigin = m_origin;
    m_viewZoom = view->zoom();
    auto *shown = qobject_cast<PelmirCollection *>(view);
    const bool another = shown && shown->viewEquation != this;
    if (shown)
        shown->viewEquation = this;
    return another;
}

QRect PelmirWidget::layOutViewChanges()
{
    RyGraphicCollection *view = collection();
    if (!view)
        return QRect();
    const RyAEDocument::Places before = m_viewPlaces;
    const double zoomBefore = m_viewZoom;
    const QPoint originBefore = m_viewOrigin;
    // The places kept are those of the lines on screen only while no other equation was shown.
    const bool wasAnother = layOutForView(view);
    QRectF changed;
    // The places are the lines' within the document: where the document itself moved (its room
    // grew or shrank for a letter's ink past its edge), every line moved on screen.
    if (wasAnother || zoomBefore != m_viewZoom || originBefore != m_viewOrigin
        || drawBaselineMarker
        || !RyAEDocument::changedArea(before, m_viewPlaces, &changed))
        return view->rect();
    if (changed.isEmpty())
        return QRect();
    // The paint's transform, and a pixel more for antialiased edges.
    const QTransform toView =
        QTransform::fromScale(m_viewZoom, m_viewZoom).translate(m_origin.x(), m_origin.y());
    return toView.mapRect(changed).toAlignedRect().adjusted(-1, -1, 1, 1) & view->rect();
}

void PelmirWidget::paint(QPainter *painter, const QRect &)
{
    if (!painter)
        return;
    if (const QPaintDevice *device = painter->device())
        setScreenDpi(device->logicalDpiX());

    RyGraphicCollection *owner = collection();
    const bool inView = owner && painter->device() == owner;
    if (inView) {
        // Painted over another equation's lines in part only: the rest of the view follows.
        if (layOutForView(owner)
            && !owner->exposedRect().contains(owner->visibleRegion().boundingRect())) {
            owner->QWidget::update();
        }
    } else {
        layOutDocument(painter);
    }
    layoutForOutput = false;

    // In the view only the part that its paint event repaints is drawn.
    QRectF visible;
    if (inView && !owner->exposedRect().isEmpty())
        visible = owner->exposedRect();
    document.paint(painter, m_origin.x(), m_origin.y(), Qt::AlignLeft | Qt::AlignTop, 0.0,
                   drawBaselineMarker, visible);
    drawBaselineMarker = false;
}

void PelmirWidget::selectAll()
{
}

QDataStream &operator<<(QDataStream &stream, const PelmirWidget &widget)
{
    writeRecordStart(stream, widgetTag(), widgetRecordVersion);
    stream << widget.entryText() << widget.options << qint32(widget.mode);
    writeRecordEnd(stream, widgetTag());
    return stream;
}

QDataStream &operator>>(QDataStream &stream, PelmirWidget &widget)
{
    switch (documentReadVersion) {
    case currentDocumentVersion:
        readCurrentRecord(stream, widget);
        break;
    case pmDocumentVersion:
        if (!widget.readFormat4(stream))
            markCorrupt(stream);
        break;
    case pm3DocumentVersion:
        if (!widget.readFormat3(stream))
            markCorrupt(stream);
        break;
    default:
        break;
    }
    return stream;
}
