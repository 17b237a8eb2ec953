#include "rystructureline.h"

#include "cvnumbers.h"
#include "mvcaches.h"
#include "mvdrawsupport.h"
#include "mvlogging.h"
#include "rychemicalcompound.h"
#include "rychemtext.h"
#include "ryfontmetrics.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A "+" or a space advances the line by this many units per unit of Spacing.
constexpr double spacingUnit = 2.67;
// A line drawn smaller to fit its target keeps this much of the target free on each side.
constexpr int fitMargin = 10;
// A line drawn smaller because its ink reaches out of the target keeps this much of it free
// round the ink. Where the ink fits, the boxes alone place the line, as they always did.
constexpr int inkMargin = fitMargin / 2;

// A segment the line draws a compound for: anything but signs, spaces, arrows and texts.
bool isFormula(CvSegmentKind kind)
{
    switch (kind) {
    case CvSegmentKind::Formula:
        return true;
    case CvSegmentKind::Plus:
    case CvSegmentKind::Space:
    case CvSegmentKind::Arrow:
    case CvSegmentKind::Quoted:
    case CvSegmentKind::Unhandled:
        return false;
    }
    return false;
}

} // namespace

RyStructureLine::RyStructureLine() = default;

RyStructureLine::~RyStructureLine()
{
    clearSegments();
}

void RyStructureLine::clearSegments()
{
    qDeleteAll(segments);
    segments.clear();
}

// Everything a build reads besides the options: the segment, its place (rotations and clicks
// are kept per place) and the clicks on it.
QString RyStructureLine::speciesKey(const CvSegment &segment) const
{
    const QChar separator(0x1F);
    QString key = QString::number(segment.index);
    for (const QString *part : {&segment.text, &segment.coefficient, &segment.charge,
                                &segment.extra, &segment.source}) {
        key += separator;
        key += *part;
    }
    key += separator;
    const int count = qBound(0, int(editData.clickCount), RyChemicalStructureData::maxClicks);
    for (int i = 0; i < count; ++i) {
        const RyClickRecord &click = editData.clicks[size_t(i)];
        if (click.compoundIndex == segment.index)
            key += QStringLiteral("%1:%2,").arg(click.atomId).arg(click.shift);
    }
    return key;
}

// What a measurement reads besides the build: the place's rotation, reflections and selection
// and the device's resolution.
QString RyStructureLine::measureKey(int index, const QPainter *measuring) const
{
    int rotation = 0;
    int vertical = 0;
    int horizontal = 0;
    if (index >= 0 && index < RyChemicalStructureData::maxCompounds) {
        rotation = editData.rotation[size_t(index)];
        vertical = editData.reflectVertical[size_t(index)];
        horizontal = editData.reflectHorizontal[size_t(index)];
    }
    const int selected = editData.selectedCompound == index ? editData.selectedAtom : -2;
    const QPaintDevice *device = measuring ? measuring->device() : nullptr;
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(rotation)
        .arg(vertical)
        .arg(horizontal)
        .arg(selected)
        .arg(device ? device->logicalDpiX() : 0)
        .arg(device ? device->logicalDpiY() : 0);
}

void RyStructureLine::setText(const QString &text)
{
    editData.text = text;
}

CvExtent RyStructureLine::extent(QPainter *painter)
{
    MvScratchPainter scratch(painter);
    measureLine(scratch.painter(), false);
    CvExtent result;
    result.width = extentRect.width();
    result.height = extentRect.height();
    return result;
}

void RyStructureLine::takeOptions()
{
    m_drawn = options;
    m_scale = 1;
    // Above the starting size the whole drawing grows with its labels: bonds, gaps, dots,
    // brackets, lines and spacing alike, in the arrangement found at the starting size. Grown
    // labels alone left specks and ticks between letters, and their own arrangement.
    const double points = options.Font.pointSizeF();
    if (points > mvStartingPoints && std::isfinite(points)) {
        m_scale = points / mvStartingPoints;
        m_drawn.Font.setPointSizeF(mvStartingPoints);
    }
}

double RyStructureLine::signStep(QPainter *measuring) const
{
    const double step = m_drawn.Spacing * spacingUnit;
    // A "+" that its step does not hold takes its own width and a pixel of air: in a large font
    // it would run into the species after it.
    const QFontMetricsF metrics(m_drawn.Font, measuring ? measuring->device() : nullptr);
    const double width = std::ceil(metrics.horizontalAdvance(cvPlusMarker)) + 1;
    if (!std::isfinite(width) || width <= cvTruncate(step))
        return step;
    return std::min(width, 1e6);
}

double RyStructureLine::drawnReach() const
{
    int formulas = 0;
    for (const CvSegment *segment : qAsConst(segments)) {
        if (isFormula(segment->kind))
            ++formulas;
    }
    return std::max(0, formulas - 1) * double(m_drawn.Spacing);
}

double RyStructureLine::formulaReach() const
{
    return m_scale * drawnReach();
}

void RyStructureLine::useLabelFont()
{
    m_drawn.cvOptions.Font = m_drawn.Font;
    m_drawn.cvOptions.FontColor = mvDrawColor(&m_drawn);
}

CvExtent RyStructureLine::measureLine(QPainter *measuring, bool forClicks)
{
    // Measured with the fonts the drawing draws with, whoever asks: a picture is sized from what
    // is drawn in it, and the kept species are built for one set of options.
    takeOptions();
    useLabelFont();
    clearSegments();
    RyChemText line;
    line.setElementMode(m_drawn.elementMode());
    line.setText(editData.text, &m_drawn.cvOptions);
    line.buildSegments(segments);
    m_segmentCompounds = QVector<std::shared_ptr<RyChemicalCompound>>(segments.size());

    SpeciesCache *cache = nullptr;
    if (MvCaches::current().builtSpecies) {
        cache = &m_species[forClicks ? 0 : 1];
        if (!cache->filled || cache->options != m_drawn) {
            cache->entries.clear();
            cache->options = m_drawn;
            cache->filled = true;
        }
        ++cache->generation;
    } else {
        for (SpeciesCache &kept : m_species) {
            kept.entries.clear();
            kept.filled = false;
        }
    }

    m_signStep = signStep(measuring);
    int width = 0;
    int height = 0;
    int formulaCount = 0;
    // What the drawing inks, from the left end of the line at its middle height, as draw moves
    // along it; texts by their font's boxes.
    const QPaintDevice *device = measuring ? measuring->device() : nullptr;
    const RyFontMetrics labelMetrics(m_drawn.Font, device, MvCaches::current().labelMetrics);
    QRectF ink;
    QRectF plusInk;
    const auto inks = [&ink](const QRectF &area) {
        if (!area.isEmpty())
            ink = ink.isNull() ? area : ink.united(area);
    };
    int x = 0;
    for (int i = 0; i < segments.size(); ++i) {
        CvSegment *segment = segments.at(i);
        qCDebug(mvStructureLog) << "getExtent on" << segment->text;
        switch (segment->kind) {
        case CvSegmentKind::Plus:
            width = cvTruncate(width + m_signStep);
            // Every "+" of the line is the same: drawn from the top of its box about the middle.
            if (plusInk.isNull()) {
                const int signHeight = labelMetrics.size(0, cvPlusMarker).height();
                const int top = cvTruncate(-0.5 * signHeight);
                plusInk = QRectF(0, top, cvTruncate(m_signStep), signHeight)
                              .united(labelMetrics.boundingRectF(cvPlusMarker)
                                          .translated(0, top + labelMetrics.ascent()));
            }
            inks(plusInk.translated(x, 0));
            x = cvTruncate(x + m_signStep);
            break;
        case CvSegmentKind::Space:
            width = cvTruncate(width + m_drawn.Spacing * spacingUnit);
            x = cvTruncate(x + m_drawn.Spacing * spacingUnit);
            break;
        case CvSegmentKind::Arrow:
            case CvSegmentKind::Quoted: {
            RyChemText text;
            text.setElementMode(m_drawn.elementMode());
            text.setText(segment->extra, &m_drawn.cvOptions);
            // What drawing it off to the side would return, without the painting: a long text
            // costs per character.
            const CvExtent e = text.extent(measuring, &m_drawn.cvOptions);
            width = cvTruncate(double(width) + e.width);
            height = std::max(height, e.height);
            segment->rect = QRect(0, 0, e.width, e.height);
            if (segment->kind == CvSegmentKind::Arrow) {
                // Drawn on a baseline half its rise below the middle.
                const int baseline = cvTruncate(0.5 * (e.height - e.descent));
                inks(QRectF(x, baseline - (e.height - e.descent), e.width, e.height));
            } else {
                // Drawn in the label font from the top of its height about the middle.
                const int textHeight = labelMetrics.height();
                inks(QRectF(x, cvTruncate(-0.5 * textHeight), e.width, textHeight));
            }
            x = cvTruncate(double(x) + e.width);
            break;
        }
        // An unhandled segment is measured as a formula, though it is drawn as text: it is the
        // last of its line, so no other formula's place depends on it.
        case CvSegmentKind::Unhandled:
        case CvSegmentKind::Formula: {
            segment->index = formulaCount++;
            QRect r;
            QRectF compoundInk;
            if (cache) {
                BuiltSpecies &kept = cache->entries[speciesKey(*segment)];
                if (!kept.compound) {
                    kept.compound = std::make_shared<RyChemicalCompound>();
                    kept.compound->build(*segment, &editData, &m_drawn);
                }
                const QString measuredFor = measureKey(segment->index, measuring);
                if (kept.measuredFor != measuredFor) {
                    kept.rect = kept.compound->measure(measuring, &m_drawn, true);
                    kept.ink = kept.compound->measuredInk;
                    kept.measuredFor = measuredFor;
                }
                kept.generation = cache->generation;
                r = kept.rect;
                compoundInk = kept.ink;
                m_segmentCompounds[i] = kept.compound;
            } else {
                RyChemicalCompound compound;
                compound.build(*segment, &editData, &m_drawn);
                r = compound.measure(measuring, &m_drawn, true);
                compoundInk = compound.measuredInk;
            }
            segment->rect = r;
            width = cvTruncate(double(width) + r.width());
            height = std::max(height, r.height());
            if (segment->kind == CvSegmentKind::Formula) {
                // Drawn with its left edge at x and its middle on the line's.
                inks(compoundInk.translated(x - r.left(), -r.center().y()));
                x = cvTruncate(double(x) + r.width() + m_drawn.Spacing);
            } else {
                // Drawn as text in the label font, like a quoted text.
                const int textHeight = labelMetrics.height();
                inks(QRectF(x, cvTruncate(-0.5 * textHeight), r.width(), textHeight));
                x = cvTruncate(double(x) + r.width());
            }
            break;
        }
        }
    }
    if (cache) {
        // Only the species of this line stay.
        for (auto it = cache->entries.begin(); it != cache->entries.end();) {
            if (it->generation != cache->generation)
                it = cache->entries.erase(it);
            else
                ++it;
        }
    }
    // Enlarged, a letter is its outline, which reaches up to a pixel of the starting size beyond
    // the hinted glyph measured there.
    if (m_scale > 1 && !ink.isNull())
        ink.adjust(-1, -1, 1, 1);
    const QRectF box(0, -0.5 * height, width + drawnReach(), height);
    m_drawnInk = ink.isNull() ? QMarginsF()
                              : QMarginsF(std::max(0.0, box.left() - ink.left()),
                                          std::max(0.0, box.top() - ink.top()),
                                          std::max(0.0, ink.right() - box.right()),
                                          std::max(0.0, ink.bottom() - box.bottom()));
    // What callers size pictures by is on the device: rounded outward, nothing is cut.
    extentRect = QRect(0, 0, int(std::ceil(m_scale * width)), int(std::ceil(m_scale * height)));
    inkBeyond = m_drawnInk * m_scale;
    CvExtent result;
    result.width = width;
    result.height = height;
    return result;
}

RyStructureLine::Placement RyStructureLine::placeLine(QPainter *measuring, const QRect &target,
                                                      bool forClicks)
{
    Placement place;
    place.size = measureLine(measuring, forClicks);
    const QRectF centre(target);
    // The line's width, height and reach on the device.
    const double width = m_scale * place.size.width;
    const double height = m_scale * place.size.height;
    place.x = cvTruncate(centre.center().x() - 0.5 * width);
    place.y = cvTruncate(centre.center().y());

    // A line the target cannot hold is scaled down about the target's centre: cut off at both
    // ends, its beginning and end could not be seen. The drawing reaches Spacing further right
    // after each formula but the last than the measured width it is centred by.
    place.reach = drawnReach();
    const double left = 0.5 * width;
    const double right = left + m_scale * place.reach;
    double fit = 1;
    if (2 * std::max(left, right) > target.width() && target.width() > 2 * fitMargin)
        fit = std::min(fit, (0.5 * target.width() - fitMargin) / std::max(left, right));
    if (height > target.height() && target.height() > 2 * fitMargin)
        fit = std::min(fit, double(target.height() - 2 * fitMargin) / height);
    // So is a line whose ink the target cannot hold, though its boxes fit: the charge above an
    // ion's bracket was cut at the top of the view.
    const double inkX = std::max(left + inkBeyond.left(), right + inkBeyond.right());
    const double inkY = 0.5 * height + std::max(inkBeyond.top(), inkBeyond.bottom());
    if (2 * inkX > target.width() && target.width() > 2 * inkMargin)
        fit = std::min(fit, (0.5 * target.width() - inkMargin) / inkX);
    if (2 * inkY > target.height() && target.height() > 2 * inkMargin)
        fit = std::min(fit, (0.5 * target.height() - inkMargin) / inkY);
    if (fit < 1) {
        place.toTarget.translate(centre.center().x(), centre.center().y());
        place.toTarget.scale(fit, fit);
        place.toTarget.translate(-centre.center().x(), -centre.center().y());
    }
    if (m_scale != 1) {
        // The drawing at the starting size is laid out from its own origin and enlarged there.
        place.toTarget = QTransform::fromScale(m_scale, m_scale)
                         * QTransform::fromTranslate(place.x, place.y) * place.toTarget;
        place.x = 0;
        place.y = 0;
    }
    return place;
}

QRectF RyStructureLine::placedRect(QPainter *painter, const QRect &target, QRectF *box)
{
    if (box)
        *box = QRectF();
    if (editData.text.isEmpty() || !painter)
        return QRectF();
    // Measured as a picture is drawn: without the selection.
    const int selectedAtom = editData.selectedAtom;
    const int selectedCompound = editData.selectedCompound;
    editData.selectedAtom = -1;
    editData.selectedCompound = -1;
    MvScratchPainter scratch(painter);
    const Placement place = placeLine(scratch.painter(), target, false);
    editData.selectedAtom = selectedAtom;
    editData.selectedCompound = selectedCompound;
    // Formulas and texts are drawn about the line's middle; spaces count no height.
    const QRectF line(place.x, place.y - 0.5 * place.size.height,
                      place.size.width + place.reach, place.size.height);
    if (box)
        *box = place.toTarget.mapRect(line);
    return place.toTarget.mapRect(line.marginsAdded(m_drawnInk));
}

void RyStructureLine::draw(QPainter *painter, const QRect &target, bool withSelection,
                           bool forClicks)
{
    if (editData.text.isEmpty()) {
        editData.reset();
        compounds.clear();
        if (forClicks) {
            m_clickCompounds.clear();
            m_clickTransform.reset();
        }
        return;
    }
    if (!painter)
        return;
    qCDebug(mvStructureLog) << "Drawing" << editData.text;

    const int selectedAtom = editData.selectedAtom;
    const int selectedCompound = editData.selectedCompound;
    if (!withSelection) {
        editData.selectedAtom = -1;
        editData.selectedCompound = -1;
    }

    compounds.clear();
    MvScratchPainter scratch(painter);
    const Placement place = placeLine(scratch.painter(), target, forClicks);
    int x = place.x;
    const int y = place.y;
    const QTransform &toTarget = place.toTarget;
    const bool scaled = !toTarget.isIdentity();
    if (scaled) {
        painter->save();
        painter->setTransform(toTarget, true);
    }
    int formulaCount = 0;
    qCDebug(mvStructureLog) << "List size" << segments.size();

    const QColor color = mvDrawColor(&m_drawn);
    QSize plusSize;
    for (int i = 0; i < segments.size(); ++i) {
        CvSegment *segment = segments.at(i);
        qCDebug(mvStructureLog) << "Rendering" << i << segment->text << "width =" << segment->rect.width();
        switch (segment->kind) {
        case CvSegmentKind::Plus:
            // Every "+" of the line has the same font and size: measured once a drawing.
            if (!plusSize.isValid()) {
                painter->setFont(m_drawn.Font);
                plusSize = painter->fontMetrics().size(0, cvPlusMarker);
            }
            painter->setFont(m_drawn.Font);
            painter->setPen(color);
            mvDrawText(painter, QRect(x, cvTruncate(y - 0.5 * plusSize.height()),
                                      cvTruncate(m_signStep), plusSize.height()),
                       0, cvPlusMarker);
            x = cvTruncate(x + m_signStep);
            break;
        case CvSegmentKind::Arrow: {
            RyChemText text;
            text.setElementMode(m_drawn.elementMode());
            text.setText(segment->extra, &m_drawn.cvOptions);
            const CvExtent e = text.extent(painter, &m_drawn.cvOptions);
            const CvExtent d = text.draw(painter, x, cvTruncate(y + 0.5 * (e.height - e.descent)),
                                         &m_drawn.cvOptions);
            x = cvTruncate(double(x) + d.width);
            segment->rect = QRect(0, 0, d.width, d.height);
            break;
        }
        case CvSegmentKind::Quoted:
        case CvSegmentKind::Unhandled: {
            painter->setFont(m_drawn.Font);
            painter->setPen(color);
            const QSize s = painter->fontMetrics().size(0, segment->extra);
            mvDrawText(painter, QRect(x, cvTruncate(y - 0.5 * s.height()), s.width(), s.height()), 0,
                       segment->extra);
            x = cvTruncate(double(x) + s.width());
            break;
        }
        case CvSegmentKind::Space:
            // A space paints nothing: it only moves on.
            x = cvTruncate(x + m_drawn.Spacing * spacingUnit);
            break;
        case CvSegmentKind::Formula: {
            // Kept from the measuring a moment ago, or built again without the cache.
            std::shared_ptr<RyChemicalCompound> compound = m_segmentCompounds.value(i);
            segment->index = formulaCount++;
            if (!compound) {
                compound = std::make_shared<RyChemicalCompound>();
                compound->build(*segment, &editData, &m_drawn);
            }
            compounds.append(compound);
            // The same build was measured a moment ago: its rectangle gives the offsets.
            compound->draw(painter, x, y, &m_drawn, withSelection, scratch.painter(), &segment->rect);
            x = cvTruncate(double(x) + segment->rect.width() + m_drawn.Spacing);
            break;
        }
        }
    }

    if (scaled)
        painter->restore();
    editData.selectedAtom = selectedAtom;
    editData.selectedCompound = selectedCompound;
    if (forClicks) {
        m_clickCompounds = compounds;
        m_clickTransform = toTarget;
    }
}

QPointF RyStructureLine::shownAt(const QPointF &point) const
{
    return m_clickTransform.map(point);
}

void RyStructureLine::recordClick(int x, int y, bool shift)
{
    if (!m_clickTransform.isIdentity()) {
        const QPointF at = m_clickTransform.inverted().map(QPointF(x, y));
        x = cvTruncate(at.x());
        y = cvTruncate(at.y());
    }
    for (int i = 0; i < m_clickCompounds.size(); ++i) {
        // A salt answers for its ions; a species drawn as text has no atom to hit.
        const int hit = m_clickCompounds.at(i)->hitTestAt(x, y);
        if (hit >= 0 && editData.clickCount < RyChemicalStructureData::maxClicks) {
            RyClickRecord &record = editData.clicks[size_t(editData.clickCount)];
            record.atomId = hit;
            record.shift = shift ? 1 : 0;
            record.compoundIndex = i;
            ++editData.clickCount;
            editData.selectedAtom = hit;
            editData.selectedCompound = i;
        } else if (hit == -99) {
            editData.selectedAtom = -1;
            editData.selectedCompound = i;
        }
    }
}
