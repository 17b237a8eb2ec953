#ifndef PMFONTMETRICS_H
#define PMFONTMETRICS_H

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
struct PmFontEntry;

// What fitFontToAscent settles on for a start font, a resolution and an ascent: the point size
// of the last font it tried, and whether it shrank the font (and so set the heaviest weight).
struct PmAscentFit
{
    double points = 0;
    bool shrunk = false;
};

// The metrics of one font on a device of one resolution, as QFontMetrics gives them. Qt shapes
// the text again at every call and loads the font again for every new font object; while
// PmCaches::fontMetrics is on, the answers are kept per font, resolution and text for as long as
// the thread runs (until the font database changes), so that an equation measured and painted
// again asks Qt nothing twice; the same holds the glyphs that token texts are drawn from. The
// font is looked up at the first question.
class PmFontMetrics
{
public:
    PmFontMetrics(const QFont &font, const QPaintDevice *device);
    // The painter's font on its device: what QPainter::fontMetrics gives.
    explicit PmFontMetrics(const QPainter *painter);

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

    // What fitFontToAscent settled on from this font for ascent, when it is kept; store keeps it.
    bool findAscentFit(int ascent, PmAscentFit *fit) const;
    void storeAscentFit(int ascent, const PmAscentFit &fit) const;

private:
    const PmFontEntry &entry() const;
    const QFontMetrics &direct() const;
    const QFontMetricsF &directF() const;

    QFont m_font;
    const QPaintDevice *m_device = nullptr;
    bool m_fromPainter = false;
    bool m_cached = false;
    mutable std::shared_ptr<PmFontEntry> m_entry;
    mutable std::optional<QFontMetrics> m_direct;
    mutable std::optional<QFontMetricsF> m_directF;
};

#endif
