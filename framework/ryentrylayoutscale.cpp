#include "ryentrylayoutscale.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPair>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// An HTML size step (font-size: xx-large, <big>) enlarges the font it resolves to at most so much.
constexpr qreal largestHtmlSizeStep = 2.4;

// A character format's fonts: as the document resolves it, and as it resolves once the document
// takes the widget's font (a text edit gives its document every new font of its own, after the
// guard has seen it). Only their primary faces, without the fonts Qt falls back to.
struct FormatFonts
{
    QTextCharFormat format;
    QFont own;
    QFont widgetResolved;
    QRawFont ownFace;
    QRawFont widgetResolvedFace;
    bool holdsAscii = false;

    FormatFonts() = default;
    FormatFonts(const QTextCharFormat &format, const QFont &widgetFont)
        : format(format), own(format.font()), widgetResolved(format.font().resolve(widgetFont))
    {
        if (format.hasProperty(QTextFormat::FontSizeAdjustment)) {
            if (widgetResolved.pointSizeF() > 0)
                widgetResolved.setPointSizeF(widgetResolved.pointSizeF() * largestHtmlSizeStep);
            else
                widgetResolved.setPixelSize(
                    int(std::ceil(widgetResolved.pixelSize() * largestHtmlSizeStep)));
        }
        ownFace = QRawFont::fromFont(own);
        widgetResolvedFace = QRawFont::fromFont(widgetResolved);
        holdsAscii = true;
        for (uint c = 0x20; c < 0x7f && holdsAscii; ++c)
            holdsAscii = holds(c);
    }

    bool holds(uint ucs4) const
    {
        return ownFace.supportsCharacter(ucs4) && widgetResolvedFace.supportsCharacter(ucs4);
    }
};

// What the height of a document's layout depends on, read in one pass over its paragraphs:
// characters by paragraph format and character format, those the format's faces lack by code
// point, paragraphs by format, and the fixed lengths of the frames. Lengths in pixels are taken
// as written: no device the layout is given here is finer than the screen, which Qt scales them
// for.
struct LayoutExtent
{
    QHash<QPair<int, int>, qint64> characters;
    QHash<QPair<int, int>, QHash<uint, qint64>> fallbacks;
    QHash<int, qint64> paragraphs;
    QHash<int, QTextBlockFormat> paragraphFormats;
    QHash<int, FormatFonts> formats;
    // Where an inline object of each object format stands.
    QHash<int, int> objectPositions;
    qreal frames = 0;
};

qreal frameExtent(QTextFrame *frame)
{
    const QTextFrameFormat format = frame->frameFormat();
    const auto length = [](qreal value) { return std::max<qreal>(0, value); };
    qreal height = length(format.topMargin()) + length(format.bottomMargin())
                   + 2 * (length(format.border()) + length(format.padding()));
    if (format.height().type() == QTextLength::FixedLength)
        height += length(format.height().rawValue());
    if (const auto *table = qobject_cast<QTextTable *>(frame)) {
        const QTextTableFormat tableFormat = table->format();
        height += (table->rows() + 1)
                  * (length(tableFormat.cellSpacing()) + 2 * length(tableFormat.border()));
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                if (cell.row() != row || cell.column() != column)
                    continue;
                const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                height += 2 * length(tableFormat.cellPadding()) + length(cellFormat.topPadding())
                          + length(cellFormat.bottomPadding()) + length(cellFormat.topBorder())
                          + length(cellFormat.bottomBorder());
            }
        }
    }
    for (QTextFrame *child : frame->childFrames())
        height += frameExtent(child);
    return height;
}

const FormatFonts &formatFonts(LayoutExtent &extent, int index, const QTextCharFormat &format,
                               const QFont &widgetFont)
{
    auto it = extent.formats.find(index);
    if (it == extent.formats.end())
        it = extent.formats.insert(index, FormatFonts(format, widgetFont));
    return it.value();
}

LayoutExtent readExtent(const QTextDocument &document, const QFont &widgetFont)
{
    LayoutExtent extent;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int paragraph = block.blockFormatIndex();
        if (++extent.paragraphs[paragraph] == 1)
            extent.paragraphFormats.insert(paragraph, block.blockFormat());
        // A paragraph's last line may hold only its end, in the paragraph's own font.
        const int end = block.charFormatIndex();
        formatFonts(extent, end, block.charFormat(), widgetFont);
        ++extent.characters[{paragraph, end}];
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int index = fragment.charFormatIndex();
            const bool known = extent.formats.contains(index);
            const FormatFonts &fonts =
                formatFonts(extent, index, fragment.charFormat(), widgetFont);
            if (!known && fonts.format.objectType() != QTextFormat::NoObject)
                extent.objectPositions.insert(index, fragment.position());
            // Characters the faces lack come from fonts Qt falls back to, which may be taller.
            const QString text = fragment.text();
            qint64 held = 0;
            QHash<uint, qint64> *lacked = nullptr;
            for (int i = 0; i < text.size(); ++i) {
                uint c = text.at(i).unicode();
                if (c < 0x20 || (c < 0x7f && fonts.holdsAscii)) {
                    ++held;
                    continue;
                }
                if (QChar::isHighSurrogate(c) && i + 1 < text.size()
                    && text.at(i + 1).isLowSurrogate()) {
                    c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                    ++i;
                }
                if (fonts.holds(c)) {
                    ++held;
                    continue;
                }
                if (!lacked)
                    lacked = &extent.fallbacks[{paragraph, index}];
                ++(*lacked)[c];
            }
            extent.characters[{paragraph, index}] += held;
        }
    }
    extent.frames = frameExtent(document.rootFrame());
    return extent;
}

qreal ownLineHeight(const QFont &font, QPaintDevice *device)
{
    const QFontMetricsF metrics(font, device);
    return std::ceil(metrics.height() + std::max<qreal>(0, metrics.leading()));
}

// The height of a line of c alone: in whatever font Qt takes it from.
qreal laidOutLineHeight(uint c, const QFont &font, QPaintDevice *device)
{
    QTextLayout layout(QString::fromUcs4(&c, 1), font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(1e6);
    layout.endLayout();
    return std::ceil(line.ascent() + line.descent() + std::max<qreal>(0, line.leading()));
}

qreal extentHeight(const LayoutExtent &extent, QPaintDevice *device, QTextDocument &document)
{
    QHash<int, qreal> heights;
    for (auto it = extent.formats.cbegin(); it != extent.formats.cend(); ++it) {
        heights.insert(it.key(), std::max(ownLineHeight(it->own, device),
                                          ownLineHeight(it->widgetResolved, device)));
    }
    if (!extent.objectPositions.isEmpty()) {
        // An object measures itself by the layout's device. Its height counts twice: Qt gives it
        // to the line before as well when it breaks the line before the object.
        QAbstractTextDocumentLayout *layout = document.documentLayout();
        QPaintDevice *was = layout->paintDevice();
        layout->setPaintDevice(device);
        for (auto it = extent.objectPositions.cbegin(); it != extent.objectPositions.cend(); ++it) {
            const QTextCharFormat &format = extent.formats.constFind(it.key())->format;
            if (QTextObjectInterface *handler = layout->handlerForObject(format.objectType())) {
                const QSizeF size = handler->intrinsicSize(&document, it.value(), format);
                heights[it.key()] += 2 * std::max<qreal>(0, std::ceil(size.height()));
            }
        }
        layout->setPaintDevice(was);
    }

    qreal height = extent.frames;
    for (auto it = extent.paragraphs.cbegin(); it != extent.paragraphs.cend(); ++it) {
        const QTextBlockFormat &format = *extent.paragraphFormats.constFind(it.key());
        height += it.value() * (std::max<qreal>(0, format.topMargin())
                                + std::max<qreal>(0, format.bottomMargin()));
    }
    // No line holds less than one character, and the spacing of a paragraph stretches or adds to
    // each line.
    const auto spaced = [&](int paragraph, qreal lineHeight) {
        const QTextBlockFormat &format = *extent.paragraphFormats.constFind(paragraph);
        const qreal given = std::max<qreal>(0, format.lineHeight());
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            return lineHeight * std::max<qreal>(1, given / 100);
        case QTextBlockFormat::FixedHeight:
        case QTextBlockFormat::MinimumHeight:
        case QTextBlockFormat::LineDistanceHeight:
            return lineHeight + given;
        default:
            return lineHeight;
        }
    };
    for (auto it = extent.characters.cbegin(); it != extent.characters.cend(); ++it)
        height += it.value() * spaced(it.key().first, heights.value(it.key().second));
    for (auto it = extent.fallbacks.cbegin(); it != extent.fallbacks.cend(); ++it) {
        const FormatFonts &fonts = *extent.formats.constFind(it.key().second);
        const qreal own = heights.value(it.key().second);
        for (auto c = it->cbegin(); c != it->cend(); ++c) {
            const qreal lineHeight =
                std::max({own, laidOutLineHeight(c.key(), fonts.own, device),
                          laidOutLineHeight(c.key(), fonts.widgetResolved, device)});
            height += c.value() * spaced(it.key().first, lineHeight);
        }
    }
    return height;
}

} // namespace

int RyEntryLayoutScale::Device::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 1;
    }
}

RyEntryLayoutScale::RyEntryLayoutScale(QTextEdit *entry)
    : QObject(entry), entry(entry), document(entry->document())
{
    entry->installEventFilter(this);
    connect(document, &QTextDocument::contentsChange, this, &RyEntryLayoutScale::contentsChange);
}

RyEntryLayoutScale::~RyEntryLayoutScale()
{
    if (step > 0 && document && document->documentLayout()->paintDevice() == &device)
        document->documentLayout()->setPaintDevice(screenDevice);
}

RyEntryLayoutScale *RyEntryLayoutScale::watch(QTextEdit *entry)
{
    auto *guard = new RyEntryLayoutScale(entry);
    if (guard->fit())
        guard->document->markContentsDirty(0, guard->document->characterCount());
    return guard;
}

double RyEntryLayoutScale::scale() const
{
    return step > 0 ? double(device.dpi) / dpiAt(0) : 1.0;
}

double RyEntryLayoutScale::heightBound() const
{
    if (!entry || !document)
        return 0;
    QPaintDevice *measure = step > 0 ? const_cast<Device *>(&device)
                                     : document->documentLayout()->paintDevice();
    return extentHeight(readExtent(*document, entry->font()), measure, *document);
}

int RyEntryLayoutScale::dpiAt(int at) const
{
    const QPaintDevice *screen =
        step > 0 ? screenDevice : document->documentLayout()->paintDevice();
    const int base = screen ? screen->logicalDpiY() : entry->logicalDpiY();
    return std::max(1, base >> at);
}

void RyEntryLayoutScale::contentsChange()
{
    // Qt lays the change out when this returns; a new scale needs the whole text laid out again.
    if (fit())
        document->markContentsDirty(0, document->characterCount());
}

bool RyEntryLayoutScale::fit()
{
    if (!entry || !document)
        return false;
    const LayoutExtent extent = readExtent(*document, entry->font());
    QPaintDevice *screen = step > 0 ? screenDevice : document->documentLayout()->paintDevice();
    const auto heightAt = [&](int at) {
        if (at == 0)
            return extentHeight(extent, screen, *document);
        Device measure;
        measure.dpi = dpiAt(at);
        return extentHeight(extent, &measure, *document);
    };

    int chosen = step;
    qreal height = heightAt(chosen);
    // Back towards the screen only with room to spare, so that keys either side of the bound do
    // not change the scale at each key.
    while (chosen > 0 && height <= maxLayoutHeight / 4) {
        const qreal larger = heightAt(chosen - 1);
        if (larger > maxLayoutHeight / 2)
            break;
        --chosen;
        height = larger;
    }
    while (dpiAt(chosen) > 1 && height > maxLayoutHeight)
        height = heightAt(++chosen);
    if (chosen == step)
        return false;

    QAbstractTextDocumentLayout *layout = document->documentLayout();
    if (step == 0)
        screenDevice = layout->paintDevice();
    device.dpi = dpiAt(chosen);
    step = chosen;
    layout->setPaintDevice(step > 0 ? &device : screenDevice);
    return true;
}

bool RyEntryLayoutScale::eventFilter(QObject *watched, QEvent *event)
{
    // The text edit passes its new font to its document when this returns, which lays the whole
    // text out again: at the scale chosen here.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange)
        && watched == parent())
        fit();
    return QObject::eventFilter(watched, event);
}
