#include "mvink.h"

#include "mvcaches.h"
#include "mvdrawsupport.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// The pixels a text inks drawn from an origin with the given fractional parts: their box from
// the origin's whole pixel (its coordinates rounded down), one byte a pixel, non-zero where
// inked.
struct TextPixels
{
    QRect box;
    QVector<uchar> on;
};

struct InkTextKey
{
    QFont font;
    int dpiX;
    int dpiY;
    QString text;

    bool operator==(const InkTextKey &o) const
    {
        return dpiX == o.dpiX && dpiY == o.dpiY && text == o.text && font == o.font;
    }
};

uint qHash(const InkTextKey &key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font) ^ uint(key.dpiX * 131 + key.dpiY);
}

quint64 bitsOf(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A text in a font at a resolution: its measures, its outline once asked for and, by the
// fractional parts of the origins it was drawn from, its pixels.
struct InkText
{
    quint64 number = 0; // never the same for two texts kept
    MvTextMeasure measure;
    std::shared_ptr<const QPainterPath> outline;
    QRectF outlineBox;
    QHash<QPair<quint64, quint64>, std::shared_ptr<TextPixels>> pixels;
};

int outlinesMade = 0;
int linePaints = 0;

QImage inkCanvas(const QSize &size, int dpiX, int dpiY)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    image.fill(0);
    return image;
}

bool inkAt(const QImage &image, int x, int y)
{
    return qAlpha(reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]) > 0;
}

MvTextMeasure measureText(const QFont &font, const QPaintDevice *device, const QString &text)
{
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    MvTextMeasure m;
    m.advance = metrics.horizontalAdvance(text);
    m.ascent = metrics.ascent();
    m.height = metrics.height();
    m.outline = metrics.tightBoundingRect(text);
    return m;
}

// Paints the text as the screen paints it, antialiased on the resolution, from an origin with
// the fractional parts fx and fy.
std::shared_ptr<TextPixels> paintText(const QFont &font, int dpiX, int dpiY, const QString &text,
                                      const QRectF &outline, double fx, double fy)
{
    auto found = std::make_shared<TextPixels>();
    const QRect area =
        outline.translated(fx, fy).toAlignedRect().adjusted(-2, -2, 2, 2);
    QImage image = inkCanvas(area.size(), dpiX, dpiY);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-area.topLeft());
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(fx, fy), text);
    }
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inkAt(image, x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    found->box = box.translated(area.topLeft());
    found->on.resize(box.width() * box.height());
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x)
            found->on[y * box.width() + x] = inkAt(image, box.x() + x, box.y() + y) ? 1 : 0;
    }
    return found;
}

class InkTextCache
{
public:
    InkText &find(const QFont &font, int dpiX, int dpiY, const QString &text,
                  const QPaintDevice *device)
    {
        watchFonts();
        const InkTextKey key{font, dpiX, dpiY, text};
        auto it = m_texts.find(key);
        if (it == m_texts.end()) {
            if (m_texts.size() >= textsKept)
                m_texts.clear();
            InkText added;
            added.number = ++m_numbered;
            added.measure = measureText(font, device, text);
            it = m_texts.insert(key, added);
        }
        return it.value();
    }

private:
    static constexpr int textsKept = 2048;

    // The kept pixels come from Qt's font engines: a new font database or the application's end
    // drops them.
    void watchFonts()
    {
        if (m_watching || !qGuiApp)
            return;
        m_watching = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged,
                         [this] { m_texts.clear(); });
        QObject::connect(qGuiApp, &QObject::destroyed, [this] {
            m_texts.clear();
            m_watching = false;
        });
    }

    QHash<InkTextKey, InkText> m_texts;
    quint64 m_numbered = 0;
    bool m_watching = false;
};

InkTextCache &inkTexts()
{
    static InkTextCache cache;
    return cache;
}

// Whether the pixels of two inks touch, by what they depend on (MvInk::describe). A key names
// kept texts by their numbers, which are never given again: a key of texts no longer kept is not
// met again.
class KeptTouches
{
public:
    bool find(const QVector<quint64> &key, const std::function<bool()> &touch)
    {
        const auto it = m_touches.constFind(key);
        if (it != m_touches.constEnd())
            return it.value();
        if (m_touches.size() >= touchesKept)
            m_touches.clear();
        const bool touches = touch();
        m_touches.insert(key, touches);
        return touches;
    }

private:
    static constexpr int touchesKept = 8192;
    QHash<QVector<quint64>, bool> m_touches;
};

KeptTouches &keptTouches()
{
    static KeptTouches cache;
    return cache;
}

int dpiXOf(const QPaintDevice *device)
{
    return device ? device->logicalDpiX() : 96;
}

int dpiYOf(const QPaintDevice *device)
{
    return device ? device->logicalDpiY() : 96;
}

// The pixels of the text drawn from origin, kept with its measures when the cache is on.
std::shared_ptr<TextPixels> textPixels(const QFont &font, int dpiX, int dpiY, const QString &text,
                                       const QPointF &origin, const QPaintDevice *device)
{
    const double fx = origin.x() - std::floor(origin.x());
    const double fy = origin.y() - std::floor(origin.y());
    if (!MvCaches::current().labelMetrics)
        return paintText(font, dpiX, dpiY, text, measureText(font, device, text).outline, fx, fy);
    InkText &kept = inkTexts().find(font, dpiX, dpiY, text, device);
    const QPair<quint64, quint64> at(bitsOf(fx), bitsOf(fy));
    auto found = kept.pixels.find(at);
    if (found == kept.pixels.end()) {
        if (kept.pixels.size() >= 64)
            kept.pixels.clear();
        found = kept.pixels.insert(
            at, paintText(font, dpiX, dpiY, text, kept.measure.outline, fx, fy));
    }
    return found.value();
}

} // namespace

MvTextMeasure mvTextMeasure(const QFont &font, const QPaintDevice *device, const QString &text)
{
    if (!MvCaches::current().labelMetrics)
        return measureText(font, device, text);
    return inkTexts().find(font, dpiXOf(device), dpiYOf(device), text, device).measure;
}

int mvOutlinesMade()
{
    return outlinesMade;
}

int mvLinePaints()
{
    return linePaints;
}

MvOutlines::MvOutlines(const QPaintDevice *device) : m_device(device)
{
}

void MvOutlines::addText(const QFont &font, const QPointF &origin, const QString &text)
{
    if (text.isEmpty())
        return;
    // QFontEngine places the glyphs from the origin cut to 1/64 of a unit towards zero, so that
    // the outline drawn from there is the one drawn from (0, 0) moved; a line under, over or
    // through the text is drawn from the origin itself.
    const double fx = origin.x() * 64;
    const double fy = origin.y() * 64;
    const bool lined = font.underline() || font.overline() || font.strikeOut();
    if (!MvCaches::current().labelMetrics || !m_device || lined || std::abs(fx) >= 1 << 30
        || std::abs(fy) >= 1 << 30) {
        ++outlinesMade;
        if (MvCaches::current().labelMetrics) {
            auto outline = std::make_shared<QPainterPath>();
            outline->addText(origin, m_device ? QFont(font, m_device) : font, text);
            m_texts << Text{outline, outline->controlPointRect(), QPointF()};
        } else {
            m_path.addText(origin, m_device ? QFont(font, m_device) : font, text);
        }
        return;
    }
    InkText &kept = inkTexts().find(font, dpiXOf(m_device), dpiYOf(m_device), text, m_device);
    if (!kept.outline) {
        ++outlinesMade;
        auto outline = std::make_shared<QPainterPath>();
        outline->addText(QPointF(0, 0), QFont(font, m_device), text);
        kept.outlineBox = outline->controlPointRect();
        kept.outline = std::move(outline);
    }
    m_texts << Text{kept.outline, kept.outlineBox, QPointF(int(fx) / 64.0, int(fy) / 64.0)};
}

bool MvOutlines::intersects(const QRectF &rect) const
{
    if (m_path.elementCount() > 0 && m_path.intersects(rect))
        return true;
    const QRectF normal = rect.normalized();
    for (const Text &t : m_texts) {
        // The box test QPainterPath::intersects begins with, before the outline's curves.
        const QRectF r = normal.translated(-t.at);
        if (t.outline->elementCount() <= 1
            || std::max(r.left(), t.box.left()) > std::min(r.right(), t.box.right())
            || std::max(r.top(), t.box.top()) > std::min(r.bottom(), t.box.bottom()))
            continue;
        if (t.outline->intersects(r))
            return true;
    }
    return false;
}

MvInk::MvInk(const QPaintDevice *device)
    : m_device(device), m_dpiX(dpiXOf(device)), m_dpiY(dpiYOf(device))
{
}

void MvInk::addText(const QFont &font, const QPointF &origin, const QString &text)
{
    if (text.isEmpty())
        return;
    quint64 kept = 0;
    QRectF box;
    if (MvCaches::current().labelMetrics) {
        const InkText &found = inkTexts().find(font, m_dpiX, m_dpiY, text, m_device);
        kept = found.number;
        box = found.measure.outline.translated(origin);
    } else {
        box = measureText(font, m_device, text).outline.translated(origin);
    }
    m_texts << Text{font, origin, text, box, kept};
    // Hinting and antialiasing reach a little beyond the outline's box.
    m_reach |= box.adjusted(-1, -1, 1, 1);
}

void MvInk::addLine(const QLineF &line, const QPen &pen)
{
    m_lines << Line{line, pen};
    // A square cap reaches half the pen beyond the ends too.
    const double reach = 0.5 * std::max(1.0, pen.widthF()) + 1;
    m_reach |= QRectF(line.p1(), line.p2()).normalized().adjusted(-reach, -reach, reach, reach);
}

void MvInk::add(const MvInk &other)
{
    m_texts += other.m_texts;
    m_lines += other.m_lines;
    m_reach |= other.m_reach;
}

QVector<uchar> MvInk::pixels(const QRect &area) const
{
    QVector<uchar> on(area.width() * area.height(), 0);
    for (const Text &t : m_texts) {
        const std::shared_ptr<TextPixels> text =
            textPixels(t.font, m_dpiX, m_dpiY, t.text, t.origin, m_device);
        const QRect box = text->box.translated(int(std::floor(t.origin.x())),
                                               int(std::floor(t.origin.y())));
        const QRect both = box & area;
        for (int y = both.top(); y <= both.bottom(); ++y) {
            for (int x = both.left(); x <= both.right(); ++x) {
                if (text->on[(y - box.top()) * box.width() + (x - box.left())])
                    on[(y - area.top()) * area.width() + (x - area.left())] = 1;
            }
        }
    }
    if (m_lines.isEmpty())
        return on;
    ++linePaints;
    QImage image = inkCanvas(area.size(), m_dpiX, m_dpiY);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-area.topLeft());
        for (const Line &l : m_lines) {
            QPen pen = l.pen;
            pen.setColor(Qt::black);
            painter.setPen(pen);
            painter.drawLine(l.line);
        }
    }
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            if (inkAt(image, x, y))
                on[y * area.width() + x] = 1;
        }
    }
    return on;
}

bool MvInk::linesEnterTexts(const MvInk &other) const
{
    for (const Line &l : m_lines) {
        const double half = 0.5 * l.pen.widthF();
        for (const Text &t : other.m_texts) {
            if (mvSegmentEntersRect(l.line, t.box.adjusted(-half, -half, half, half)))
                return true;
        }
    }
    return false;
}

bool MvInk::touches(const MvInk &other) const
{
    if (isEmpty() || other.isEmpty())
        return false;
    if (linesEnterTexts(other) || other.linesEnterTexts(*this))
        return true;
    // Only where the two come within a pixel of each other can they touch.
    const QRectF near = m_reach.adjusted(-1, -1, 1, 1) & other.m_reach.adjusted(-1, -1, 1, 1);
    if (near.isEmpty())
        return false;
    if (!MvCaches::current().labelMetrics)
        return pixelsTouch(other, near);
    // The pixels are the same wherever the two lie, moved together by whole units.
    const QPointF first = !m_texts.isEmpty() ? m_texts.first().origin : m_lines.first().line.p1();
    const QPoint offset(int(std::floor(first.x())), int(std::floor(first.y())));
    QVector<quint64> key;
    key << quint64(m_dpiX) << quint64(m_dpiY);
    if (!describe(&key, offset) || !other.describe(&key, offset))
        return pixelsTouch(other, near);
    return keptTouches().find(key, [&] { return pixelsTouch(other, near); });
}

bool MvInk::pixelsTouch(const MvInk &other, const QRectF &near) const
{
    const QRect area = near.toAlignedRect().adjusted(-1, -1, 1, 1);
    const QVector<uchar> mine = pixels(area);
    const QVector<uchar> theirs = other.pixels(area);
    const int w = area.width();
    const int h = area.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!mine[y * w + x])
                continue;
            for (int dy = std::max(0, y - 1); dy <= std::min(h - 1, y + 1); ++dy) {
                for (int dx = std::max(0, x - 1); dx <= std::min(w - 1, x + 1); ++dx) {
                    if (theirs[dy * w + dx])
                        return true;
                }
            }
        }
    }
    return false;
}

bool MvInk::describe(QVector<quint64> *key, const QPoint &offset) const
{
    // A line of a bond, a label's few texts, a ring's sides and a bracket are kept; more is
    // seldom met twice.
    if (m_texts.size() + m_lines.size() > 16)
        return false;
    *key << quint64(m_texts.size()) << quint64(m_lines.size());
    for (const Text &t : m_texts) {
        if (!t.kept)
            return false;
        *key << t.kept << bitsOf(t.origin.x() - offset.x()) << bitsOf(t.origin.y() - offset.y());
    }
    for (const Line &l : m_lines) {
        *key << bitsOf(l.line.x1() - offset.x()) << bitsOf(l.line.y1() - offset.y())
             << bitsOf(l.line.x2() - offset.x()) << bitsOf(l.line.y2() - offset.y())
             << bitsOf(l.pen.widthF())
             << quint64(l.pen.style() | l.pen.capStyle() << 8 | l.pen.joinStyle() << 16
                        | (l.pen.isCosmetic() ? 1 << 24 : 0));
    }
    return true;
}
