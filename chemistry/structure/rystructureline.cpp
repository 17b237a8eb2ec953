#include "rystructureline.h"

#include "cvnumbers.h"
#include "mvdrawsupport.h"
#include "mvlogging.h"
#include "rychemicalcompound.h"
#include "rychemtext.h"

#include <QPainter>

#include <algorithm>

namespace {

const QLatin1String plusMarker("+");
const QLatin1String spaceMarker("CVMODE_SPACE");
const QLatin1String quotedMarker("CVMODE_QUOTED");
const QLatin1String arrowMarker("CVMODE_OPENSINGLE");
const QLatin1String doubleArrowMarker("CVMODE_OPENDOUBLE");
const QLatin1String unhandledMarker("CVMODE_UNHANDLED");

// A "+" or a space advances the line by this many units per unit of Spacing.
constexpr double spacingUnit = 2.67;
// A line drawn smaller to fit its target keeps this much of the target free on each side.
constexpr int fitMargin = 10;

// A segment the line builds a compound for: anything but signs, spaces, arrows and quoted text.
bool isFormula(const QString &kind)
{
    return kind != plusMarker && kind != spaceMarker && kind != arrowMarker
           && kind != doubleArrowMarker && kind != quotedMarker && kind != unhandledMarker;
}

int elementMode(const MvOptions &options)
{
    return options.UsePh ? 2 : 1;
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

void RyStructureLine::setText(const QString &text)
{
    editData.text = text;
}

CvExtent RyStructureLine::extent(QPainter *painter)
{
    MvScratchPainter scratch(painter);
    return measureLine(scratch.painter());
}

CvExtent RyStructureLine::measureLine(QPainter *measuring)
{
    clearSegments();
    RyChemText line;
    line.setElementMode(elementMode(options));
    line.setText(editData.text, &options.cvOptions);
    line.buildSegments(segments);

    int width = 0;
    int height = 0;
    int formulaCount = 0;
    RyChemicalCompound compound;
    for (CvSegment *segment : qAsConst(segments)) {
        qCDebug(mvStructureLog) << "getExtent on" << segment->text;
        if (segment->text == plusMarker || segment->text == spaceMarker) {
            width = cvTruncate(width + options.Spacing * spacingUnit);
        } else if (segment->text == arrowMarker || segment->text == doubleArrowMarker
                   || segment->text == quotedMarker) {
            RyChemText text;
            text.setElementMode(elementMode(options));
            text.setText(segment->extra, &options.cvOptions);
            // What drawing it off to the side would return, without the painting: a long text
            // costs per character.
            const CvExtent e = text.extent(measuring, &options.cvOptions);
            width = cvTruncate(double(width) + e.width);
            height = std::max(height, e.height);
            segment->rect = QRect(0, 0, e.width, e.height);
        } else {
            segment->index = formulaCount++;
            compound.build(*segment, &editData, &options);
            const QRect r = compound.measure(measuring, &options, true);
            segment->rect = r;
            width = cvTruncate(double(width) + r.width());
            height = std::max(height, r.height());
        }
    }
    extentRect = QRect(0, 0, width, height);
    CvExtent result;
    result.width = width;
    result.height = height;
    return result;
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
    // Chemistry text drawn between the structures takes the label font and colour.
    options.cvOptions.Font = options.Font;
    options.cvOptions.FontColor = mvDrawColor(&options);
    qCDebug(mvStructureLog) << "Drawing" << editData.text;

    const int selectedAtom = editData.selectedAtom;
    const int selectedCompound = editData.selectedCompound;
    if (!withSelection) {
        editData.selectedAtom = -1;
        editData.selectedCompound = -1;
    }

    compounds.clear();
    MvScratchPainter scratch(painter);
    const CvExtent size = measureLine(scratch.painter());
    const QRectF centre(target);
    int x = cvTruncate(centre.center().x() - 0.5 * size.width);
    const int y = cvTruncate(centre.center().y());

    // A line the target cannot hold is scaled down about the target's centre: cut off at both
    // ends, its beginning and end could not be seen. The drawing reaches Spacing further right
    // after each formula but the last than the measured width it is centred by.
    int formulas = 0;
    for (const CvSegment *segment : qAsConst(segments)) {
        if (isFormula(segment->text))
            ++formulas;
    }
    const double left = 0.5 * size.width;
    const double right = left + std::max(0, formulas - 1) * double(options.Spacing);
    double fit = 1;
    if (2 * std::max(left, right) > target.width() && target.width() > 2 * fitMargin)
        fit = std::min(fit, (0.5 * target.width() - fitMargin) / std::max(left, right));
    if (size.height > target.height() && target.height() > 2 * fitMargin)
        fit = std::min(fit, double(target.height() - 2 * fitMargin) / size.height);
    QTransform toTarget;
    if (fit < 1) {
        toTarget.translate(centre.center().x(), centre.center().y());
        toTarget.scale(fit, fit);
        toTarget.translate(-centre.center().x(), -centre.center().y());
        painter->save();
        painter->setTransform(toTarget, true);
    }
    int formulaCount = 0;
    qCDebug(mvStructureLog) << "List size" << segments.size();

    const QColor color = mvDrawColor(&options);
    const int spacingStep = cvTruncate(options.Spacing * spacingUnit);
    for (int i = 0; i < segments.size(); ++i) {
        CvSegment *segment = segments.at(i);
        qCDebug(mvStructureLog) << "Rendering" << i << segment->text << "width =" << segment->rect.width();
        const QString &kind = segment->text;
        if (kind == plusMarker) {
            painter->setFont(options.Font);
            painter->setPen(color);
            const QSize s = painter->fontMetrics().size(0, plusMarker);
            painter->drawText(QRect(x, cvTruncate(y - 0.5 * s.height()), spacingStep, s.height()),
                              0, plusMarker);
            x = cvTruncate(x + options.Spacing * spacingUnit);
        } else if (kind == arrowMarker || kind == doubleArrowMarker) {
            RyChemText text;
            text.setElementMode(elementMode(options));
            text.setText(segment->extra, &options.cvOptions);
            const CvExtent e = text.extent(painter, &options.cvOptions);
            const CvExtent d = text.draw(painter, x, cvTruncate(y + 0.5 * (e.height - e.descent)),
                                         &options.cvOptions);
            x = cvTruncate(double(x) + d.width);
            segment->rect = QRect(0, 0, d.width, d.height);
        } else if (kind == quotedMarker || kind == unhandledMarker) {
            painter->setFont(options.Font);
            painter->setPen(color);
            const QSize s = painter->fontMetrics().size(0, segment->extra);
            painter->drawText(QRect(x, cvTruncate(y - 0.5 * s.height()), s.width(), s.height()), 0,
                              segment->extra);
            x = cvTruncate(double(x) + s.width());
        } else if (kind == spaceMarker) {
            painter->setFont(options.Font);
            painter->setPen(color);
            const QSize s = painter->fontMetrics().size(0, QStringLiteral(" "));
            painter->drawText(QRect(x, cvTruncate(y - 0.5 * s.height()), spacingStep, s.height()),
                              0, QStringLiteral(" "));
            x = cvTruncate(x + options.Spacing * spacingUnit);
        } else {
            auto compound = std::make_shared<RyChemicalCompound>();
            segment->index = formulaCount++;
            compounds.append(compound);
            compound->build(*segment, &editData, &options);
            // The same build was measured a moment ago: its rectangle gives the offsets.
            compound->draw(painter, x, y, &options, withSelection, scratch.painter(), &segment->rect);
            x = cvTruncate(double(x) + segment->rect.width() + options.Spacing);
        }
    }

    if (fit < 1)
        painter->restore();
    editData.selectedAtom = selectedAtom;
    editData.selectedCompound = selectedCompound;
    if (forClicks) {
        m_clickCompounds = compounds;
        m_clickTransform = toTarget;
    }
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
