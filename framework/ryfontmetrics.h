#ifndef RYFONTMETRICS_H
#define RYFONTMETRICS_H

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;
struct RyFontEntry;

// What a search for the font that fits an ascent settled on for a start font, a resolution and
// an ascent: the point size of the last font it tried, and whether it shrank the font (and so
// set the heaviest weight).
struct RyAscentFit
{
    double points = 0;
    bool shrunk = false;
};

// The metrics of one font on a device of one resolution, as QFontMetrics gives them. Qt shapes
// the text again at every call and loads the font again for every new font object; when the
// caller asks for it (cached; each program has its own switch), the answers are kept per font,
// resolution and text for as long as the thread runs (until the font database changes), so that
// a text measured and painted again asks Qt nothing twice; the same holds the glyphs that texts
// are drawn from (keepGlyphRuns). The font is looked up at the first question.
class RyFontMetrics
{
public:
    RyFontMetrics(const QFont &font, const QPaintDevice *device, bool cached,
                  bool keepGlyphRuns = true);
    // The painter's font on its device: what QPainter::fontMetrics gives.
    RyFontMetrics(const QPainter *painter, bool cached, bool keepGlyphRuns = true);

    int ascent() const;
    int descent() const;
    int height() const;
    int averageCharWidth() const;
    QSize size(int flags, const QString &text) const; // flags as QFontMetrics::size
    int horizontalAdvance(const QString &text) const;
    QRectF boundingRectF(const QString &text) const;  // QFontMetricsF::boundingRect

    // The glyphs of text laid out on one line as QPainter::drawText lays them out, with their
    // positions from the baseline at the origin; kept while the cache is on.
    QList<QGlyphRun> glyphRuns(const QString &text) const;

    // What a fit to ascent settled on from this font, when it is kept; store keeps it.
    bool findAscentFit(int ascent, RyAscentFit *fit) const;
    void storeAscentFit(int ascent, const RyAscentFit &fit) const;

private:
    const RyFontEntry &entry() const;
    const QFontMetrics &direct() const;
    const QFontMetricsF &directF() const;

    QFont m_font;
    const QPaintDevice *m_device = nullptr;
    bool m_fromPainter = false;
    bool m_cached = false;
    bool m_keepGlyphRuns = false;
    mutable std::shared_ptr<RyFontEntry> m_entry;
    mutable std::optional<QFontMetrics> m_direct;
    mutable std::optional<QFontMetricsF> m_directF;
};

#endif
