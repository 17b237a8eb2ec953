#include "ryfontmetrics.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <array>
#include <atomic>
#include <functional>
#include <unordered_map>

// Everything kept of one font at one resolution.
struct RyFontEntry
{
    explicit RyFontEntry(const QFontMetrics &metrics)
        : ascent(metrics.ascent())
        , descent(metrics.descent())
        , height(metrics.height())
        , averageCharWidth(metrics.averageCharWidth())
    {
    }

    int ascent;
    int descent;
    int height;
    int averageCharWidth;
    QHash<QString, QSize> sizes; // size(0, text)
    QHash<QString, int> advances;
    QHash<QString, QRectF> inks;
    QHash<int, RyAscentFit> ascentFits;
    QHash<QString, QList<QGlyphRun>> glyphRuns;
};

namespace {

// Texts an entry keeps at most before it starts again, and fonts the cache keeps.
constexpr int textsPerFont = 4096;
constexpr size_t fontsKept = 512;

// Bumped when fonts are added or removed: every thread's cache starts again.
std::atomic<int> fontGeneration{0};

struct FontKey
{
    QFont font;
    int dpi;

    // QFont's comparison covers every property that changes metrics: family, point and pixel
    // size, weight, style, stretch, hints, decorations, capitalisation and spacing.
    bool operator==(const FontKey &other) const
    {
        return dpi == other.dpi && font == other.font;
    }
};

struct FontKeyHash
{
    size_t operator()(const FontKey &key) const
    {
        // QFont's own hash leaves out the point size, which is what differs most here.
        return size_t(qHash(key.font) ^ qHash(key.font.pointSizeF())
                      ^ uint(key.dpi) * 2654435761u);
    }
};

class FontCache
{
public:
    std::shared_ptr<RyFontEntry> entry(const QFont &font, int dpi,
                                       const std::function<QFontMetrics()> &make)
    {
        const int generation = fontGeneration.load(std::memory_order_relaxed);
        if (generation != m_generation) {
            clear();
            m_generation = generation;
        }
        // The same font object asked again (a painter's font, a token's) skips the hashing: a
        // copy kept here shares its data, which therefore cannot change or be reused meanwhile.
        for (const Recent &recent : m_recent) {
            if (recent.entry && recent.dpi == dpi && recent.font.isCopyOf(font))
                return recent.entry;
        }
        std::shared_ptr<RyFontEntry> result;
        const auto found = m_fonts.find(FontKey{font, dpi});
        if (found != m_fonts.end()) {
            result = found->second;
        } else {
            if (m_fonts.size() >= fontsKept)
                m_fonts.clear();
            result = std::make_shared<RyFontEntry>(make());
            // A copy of its own, which a setter detaches from Qt's loaded font engines.
            QFont kept = font;
            kept.setKerning(font.kerning());
            m_fonts.emplace(FontKey{kept, dpi}, result);
        }
        Recent &recent = m_recent[m_nextRecent];
        m_nextRecent = (m_nextRecent + 1) % int(m_recent.size());
        recent = Recent{font, dpi, result};
        return result;
    }

    void clear()
    {
        m_fonts.clear();
        m_recent = {};
    }

private:
    struct Recent
    {
        QFont font;
        int dpi = 0;
        std::shared_ptr<RyFontEntry> entry;
    };

    std::unordered_map<FontKey, std::shared_ptr<RyFontEntry>, FontKeyHash> m_fonts;
    std::array<Recent, 4> m_recent;
    int m_nextRecent = 0;
    int m_generation = -1;
};

FontCache &threadFontCache()
{
    thread_local FontCache cache;
    return cache;
}

std::atomic<bool> watching{false};

// A new font database starts every cache again. So does the end of the application, whose
// thread lets go of the glyphs it kept (they hold Qt's font engines) while Qt still runs.
void watchFontDatabase()
{
    if (watching.load(std::memory_order_acquire))
        return;
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    if (watching.load() || !qGuiApp)
        return;
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { ++fontGeneration; });
    QObject::connect(qGuiApp, &QObject::destroyed, [] {
        ++fontGeneration;
        watching.store(false);
        threadFontCache().clear();
    });
    watching.store(true, std::memory_order_release);
}

FontCache &fontCache()
{
    watchFontDatabase();
    return threadFontCache();
}

int dpiOf(const QPaintDevice *device)
{
    return device ? device->logicalDpiY() : -1;
}

template <typename Table>
void limit(Table &table)
{
    if (table.size() >= textsPerFont)
        table.clear();
}

// The value kept for key, or the one compute() makes, kept for next time.
template <typename Table, typename Key, typename Compute>
auto lookUp(Table &table, const Key &key, Compute compute) -> decltype(compute())
{
    const auto found = table.constFind(key);
    if (found != table.constEnd())
        return *found;
    limit(table);
    const auto value = compute();
    table.insert(key, value);
    return value;
}

} // namespace

RyFontMetrics::RyFontMetrics(const QFont &font, const QPaintDevice *device, bool cached,
                             bool keepGlyphRuns)
    : m_font(font)
    , m_device(device)
    , m_cached(device && cached)
    , m_keepGlyphRuns(keepGlyphRuns)
{
}

RyFontMetrics::RyFontMetrics(const QPainter *painter, bool cached, bool keepGlyphRuns)
    : m_font(painter->font())
    , m_device(painter->device())
    , m_fromPainter(true)
    , m_cached(m_device && cached)
    , m_keepGlyphRuns(keepGlyphRuns)
{
}

const QFontMetrics &RyFontMetrics::direct() const
{
    // A painter's font carries its device's resolution already, as QPainter::fontMetrics uses it.
    if (!m_direct)
        m_direct.emplace(m_device && !m_fromPainter ? QFontMetrics(m_font, m_device)
                                                    : QFontMetrics(m_font));
    return *m_direct;
}

const RyFontEntry &RyFontMetrics::entry() const
{
    if (!m_entry)
        m_entry = fontCache().entry(m_font, dpiOf(m_device), [this] { return direct(); });
    return *m_entry;
}

int RyFontMetrics::ascent() const
{
    return m_cached ? entry().ascent : direct().ascent();
}

int RyFontMetrics::descent() const
{
    return m_cached ? entry().descent : direct().descent();
}

int RyFontMetrics::height() const
{
    return m_cached ? entry().height : direct().height();
}

int RyFontMetrics::averageCharWidth() const
{
    return m_cached ? entry().averageCharWidth : direct().averageCharWidth();
}

QSize RyFontMetrics::size(int flags, const QString &text) const
{
    if (!m_cached || flags != 0)
        return direct().size(flags, text);
    RyFontEntry &e = const_cast<RyFontEntry &>(entry());
    return lookUp(e.sizes, text, [&] { return direct().size(0, text); });
}

int RyFontMetrics::horizontalAdvance(const QString &text) const
{
    if (!m_cached)
        return direct().horizontalAdvance(text);
    RyFontEntry &e = const_cast<RyFontEntry &>(entry());
    return lookUp(e.advances, text, [&] { return direct().horizontalAdvance(text); });
}

const QFontMetricsF &RyFontMetrics::directF() const
{
    if (!m_directF)
        m_directF.emplace(m_device && !m_fromPainter ? QFontMetricsF(m_font, m_device)
                                                     : QFontMetricsF(m_font));
    return *m_directF;
}

QRectF RyFontMetrics::boundingRectF(const QString &text) const
{
    if (!m_cached)
        return directF().boundingRect(text);
    RyFontEntry &e = const_cast<RyFontEntry &>(entry());
    return lookUp(e.inks, text, [&] { return directF().boundingRect(text); });
}

bool RyFontMetrics::findAscentFit(int ascent, RyAscentFit *fit) const
{
    if (!m_cached)
        return false;
    const RyFontEntry &e = entry();
    const auto found = e.ascentFits.constFind(ascent);
    if (found == e.ascentFits.constEnd())
        return false;
    *fit = *found;
    return true;
}

void RyFontMetrics::storeAscentFit(int ascent, const RyAscentFit &fit) const
{
    if (!m_cached)
        return;
    RyFontEntry &e = const_cast<RyFontEntry &>(entry());
    limit(e.ascentFits);
    e.ascentFits.insert(ascent, fit);
}

namespace {

QList<QGlyphRun> layOutGlyphs(const QFont &font, const QPaintDevice *device, const QString &text)
{
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(device));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(text.size());
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // The line puts its baseline at its ascent; drawText puts it at the point given.
    QList<QGlyphRun> runs = line.glyphRuns();
    const qreal ascent = line.ascent();
    for (QGlyphRun &run : runs) {
        QVector<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position.ry() -= ascent;
        run.setPositions(positions);
    }
    return runs;
}

} // namespace

QList<QGlyphRun> RyFontMetrics::glyphRuns(const QString &text) const
{
    if (!m_cached || !m_keepGlyphRuns)
        return layOutGlyphs(m_font, m_device, text);
    RyFontEntry &e = const_cast<RyFontEntry &>(entry());
    return lookUp(e.glyphRuns, text, [&] { return layOutGlyphs(m_font, m_device, text); });
}
