#include "mvdrawsupport.h"

#include "cvnumbers.h"
#include "mvcaches.h"
#include "mvink.h"
#include "mvoptions.h"
#include "ryinkdevice.h"
#include "rylinepen.h"
#include "rynumbers.h"
#include "ryscreen.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

QColor mvDrawColor(const MvOptions *options)
{
    if (options && options->FontColor.isValid())
        return options->FontColor;
    return QColor(Qt::black);
}

namespace {

// The last pen made for a width and colour. A drawing asks for the same one or two pens at every
// atom and bond, and making a line pen formats its width as text.
struct KeptPen
{
    bool filled = false;
    int points = 0;
    QColor color;
    QPen pen;

    bool holds(int p, const QColor &c) const
    {
        return filled && points == p && color == c && color.spec() == c.spec();
    }
    void keep(int p, const QColor &c, const QPen &made)
    {
        filled = true;
        points = p;
        color = c;
        pen = made;
    }
};

QPen makeLinePen(int points, const QColor &color)
{
    RyLinePen linePen(color);
    linePen.setWidthPointsInt(points);
    return linePen.pen;
}

} // namespace

QPen mvLinePen(int points, const QColor &color)
{
    if (!MvCaches::current().pens)
        return makeLinePen(points, color);
    static KeptPen kept[2];
    for (const KeptPen &k : kept) {
        if (k.holds(points, color))
            return k.pen;
    }
    // The drawing colour and the selection's green alternate: keep the last two.
    kept[1] = kept[0];
    kept[0].keep(points, color, makeLinePen(points, color));
    return kept[0].pen;
}

QPen mvTextPen(const QColor &color)
{
    if (!MvCaches::current().pens)
        return RyLinePen(color).pen;
    static KeptPen kept;
    if (!kept.holds(0, color))
        kept.keep(0, color, RyLinePen(color).pen);
    return kept.pen;
}

QFont mvDerivedFont(const QFont &font, double factor)
{
    const double size = font.pixelSize() > 0 ? font.pixelSize() * factor : font.pointSizeF() * factor;
    if (!std::isfinite(size))
        return font;
    return cvScaledFont(font, factor);
}

QPointF mvCentredTextOrigin(const QFont &font, const QPaintDevice *device, const QRect &rect,
                            const QString &text)
{
    const MvTextMeasure m = mvTextMeasure(font, device, text);
    return QPointF(rect.x() + 0.5 * (rect.width() - m.advance),
                   rect.y() + 0.5 * (rect.height() - m.height) + m.ascent);
}

QString mvChargeText(int charge)
{
    const QChar enDash(0x2013);
    if (charge == 1)
        return QStringLiteral("+");
    if (charge == -1)
        return QString(enDash);
    if (charge >= 2)
        return formatNumber(charge) + QLatin1Char('+');
    if (charge <= -2)
        return formatNumber(-double(charge)) + enDash;
    return QString();
}

bool mvSegmentEntersRect(const QLineF &line, const QRectF &rect)
{
    if (rect.isEmpty())
        return false;
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-line.dx(), line.dx(), -line.dy(), line.dy()};
    const double q[4] = {line.x1() - rect.left(), rect.right() - line.x1(),
                         line.y1() - rect.top(), rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 >= t1)
            return false;
    }
    return true;
}

QString mvDrawnChargeText(const QString &typed)
{
    QString drawn = typed;
    drawn.replace(QLatin1Char('-'), QChar(0x2013));
    return drawn;
}

// The structure's ink device: label texts measured on it are kept under the label metrics switch.
class MvScratchDevice : public RyInkDevice
{
public:
    using RyInkDevice::RyInkDevice;

protected:
    bool keepsTextMetrics(const QString &text) const override
    {
        // Long texts (a pasted count) are not kept.
        return MvCaches::current().labelMetrics && text.size() <= mvKeptTextLength;
    }
};

namespace {

std::unique_ptr<MvScratchDevice> scratchDevice(QPainter *target)
{
    const QPaintDevice *device = target ? target->device() : nullptr;
    int dpiX = device ? device->logicalDpiX() : screenDpi();
    int dpiY = device ? device->logicalDpiY() : screenDpi();
    if (dpiX <= 0 || dpiY <= 0) {
        // What a new image takes.
        const QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        dpiX = image.logicalDpiX();
        dpiY = image.logicalDpiY();
    }
    return std::make_unique<MvScratchDevice>(RyInkDevice::imageDpi(dpiX),
                                             RyInkDevice::imageDpi(dpiY));
}

} // namespace

MvScratchPainter::MvScratchPainter(QPainter *target)
    : m_device(scratchDevice(target)), m_painter(m_device.get())
{
    if (target) {
        m_painter.setFont(target->font());
        m_painter.setRenderHints(target->renderHints());
    }
}

MvScratchPainter::~MvScratchPainter() = default;

MvDrawnArea::MvDrawnArea(QPainter *painter)
    : m_device(painter ? dynamic_cast<MvScratchDevice *>(painter->device()) : nullptr)
{
    if (m_device) {
        m_before = m_device->inked;
        m_device->inked = QRectF();
    }
}

MvDrawnArea::~MvDrawnArea()
{
    if (m_device)
        m_device->inked = m_before;
}

QRectF MvDrawnArea::area() const
{
    return m_device ? m_device->inked : QRectF();
}

void mvAddDrawnArea(QPainter *painter, const QRectF &area)
{
    if (auto *device = painter ? dynamic_cast<MvScratchDevice *>(painter->device()) : nullptr)
        device->ink(area);
}

namespace {

// One text laid out on one line as QPainter lays out a text it centres in a rectangle, with the
// height it takes there; no layout when the text needs more than one plain line.
struct KeptText
{
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
};

// Texts whose layout QPainter would change before laying them out (line breaks, tabs, mnemonics,
// length variants) or break into several lines are drawn by QPainter itself.
bool isPlainText(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == '&' || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029)
            return false;
    }
    return !text.isEmpty();
}

KeptText layOut(const QFont &font, Qt::LayoutDirection direction, const QString &text)
{
    KeptText kept;
    if (!isPlainText(text))
        return kept;
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    // The height as QPainter adds it up: lines on whole pixels, one leading between them.
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(0x01000000);
        height += leading;
        height = qCeil(height);
        line.setPosition(QPointF(0., height));
        height += line.ascent() + line.descent();
    }
    layout->endLayout();
    if (layout->lineCount() != 1)
        return kept;
    kept.layout = std::move(layout);
    kept.height = height;
    return kept;
}

class TextLayoutCache
{
public:
    // The kept layout of text in font (a painter's font, resolved for its device) at dpi; null
    // when QPainter must draw it.
    const KeptText &find(const QFont &font, int dpi, Qt::LayoutDirection direction,
                         const QString &text)
    {
        watchFonts();
        Fonts *fonts = nullptr;
        for (const auto &f : m_fonts) {
            if (f->dpi == dpi && f->direction == direction && f->font == font) {
                fonts = f.get();
                break;
            }
        }
        if (!fonts) {
            if (m_fonts.size() >= fontsKept)
                m_fonts.clear();
            m_fonts.push_back(std::make_unique<Fonts>());
            fonts = m_fonts.back().get();
            fonts->font = font;
            fonts->dpi = dpi;
            fonts->direction = direction;
        }
        auto found = fonts->texts.find(text);
        if (found == fonts->texts.end()) {
            if (fonts->texts.size() >= textsKept)
                fonts->texts.clear();
            found = fonts->texts.insert(text, std::make_shared<KeptText>(layOut(font, direction, text)));
        }
        return *found.value();
    }

    void clear() { m_fonts.clear(); }

    int characters() const
    {
        int count = 0;
        for (const auto &f : m_fonts) {
            for (auto it = f->texts.cbegin(); it != f->texts.cend(); ++it)
                count += it.key().size();
        }
        return count;
    }

private:
    static constexpr size_t fontsKept = 16;
    static constexpr int textsKept = 4096;

    struct Fonts
    {
        QFont font;
        int dpi = 0;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        QHash<QString, std::shared_ptr<KeptText>> texts;
    };

    // Layouts hold Qt's font engines: a new font database or the application's end drops them.
    void watchFonts()
    {
        if (m_watching || !qGuiApp)
            return;
        m_watching = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [this] { clear(); });
        QObject::connect(qGuiApp, &QObject::destroyed, [this] {
            clear();
            m_watching = false;
        });
    }

    std::vector<std::unique_ptr<Fonts>> m_fonts;
    bool m_watching = false;
};

TextLayoutCache &textLayouts()
{
    static TextLayoutCache cache;
    return cache;
}

} // namespace

int mvKeptTextCharacters()
{
    return textLayouts().characters();
}

void mvDrawText(QPainter *painter, const QRect &rect, int flags, const QString &text)
{
    const QFont font = painter->font();
    const QPaintDevice *device = painter->device();
    // From the left edge only while left is left: a right-to-left painter aligns to the right.
    const bool known = flags == Qt::AlignCenter
                       || (flags == 0 && painter->layoutDirection() != Qt::RightToLeft);
    if (!known || !MvCaches::current().textLayouts || text.size() > mvKeptTextLength
        || !painter->isActive() || !device
        || painter->pen().style() == Qt::NoPen || font.underline() || font.overline()
        || font.strikeOut()) {
        painter->drawText(rect, flags | Qt::TextDontClip, text);
        return;
    }
    const KeptText &kept =
        textLayouts().find(font, device->logicalDpiY(), painter->layoutDirection(), text);
    if (!kept.layout) {
        painter->drawText(rect, flags | Qt::TextDontClip, text);
        return;
    }
    // Placed as QPainter places it.
    const QRectF r(rect);
    const bool centred = flags == Qt::AlignCenter;
    const qreal yoff = centred ? (r.height() - kept.height) / 2 : 0;
    const QTextLine line = kept.layout->lineAt(0);
    const qreal lineOff = centred ? (r.width() - line.horizontalAdvance()) / 2 : 0;
    line.draw(painter, QPointF(r.x() + lineOff, r.y() + yoff));
}
