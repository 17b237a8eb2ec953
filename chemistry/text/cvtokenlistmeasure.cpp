// Measuring and painting a whole list. Every measure computes the offset table again from the
// height of a capital A in the font of the list's first token. What Qt says of a text is kept
// per font, resolution and text (CvCaches::textMetrics); a run of tokens of one style puts its
// font and pen on the painter once (CvCaches::painterStyle).

#include "cvcaches.h"
#include "cvnumbers.h"
#include "cvoptions.h"
#include "cvtokenlist.h"
#include "ryfontmetrics.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The styles met in one measure or paint of a list. A token's level, font and colour decide the
// font and pen its level style puts on the painter, so tokens that agree on them share the
// metrics of that font, and the painter keeps the style while they follow one another. With
// CvCaches::painterStyle off every token sets its style and asks for its metrics anew.
class StyleTable
{
public:
    StyleTable(QPainter *painter, const CvOptions *options)
        : m_painter(painter)
        , m_options(options)
        , m_shared(CvCaches::current().painterStyle)
    {
    }

    CvExtent measure(CvToken &token, const CvOffsets &offsets)
    {
        if (token.drawsNestedLists()) {
            const CvExtent m = token.measure(m_painter, m_options, offsets);
            m_onPainter = Unknown;
            return m;
        }
        if (!m_shared) {
            token.applyLevelStyle(m_painter, m_options);
            return token.measureStyled(RyFontMetrics(m_painter, CvCaches::current().textMetrics),
                                       offsets);
        }
        if (!token.setsFont())
            return token.measureStyled(RyFontMetrics(m_painter, false), offsets);
        return token.measureStyled(metrics(token), offsets);
    }

    // Puts the token's style on the painter unless the painter holds it already.
    void apply(CvToken &token)
    {
        if (!m_shared) {
            token.applyLevelStyle(m_painter, m_options);
            return;
        }
        if (!token.setsFont()) {
            // Only the pen changes, and a pen of the painter's colour is the pen it has.
            if (m_onPainter >= 0 && m_styles.at(size_t(m_onPainter)).colour == token.colour)
                return;
            token.applyLevelStyle(m_painter, m_options);
            m_onPainter = Unknown;
            return;
        }
        const int style = find(token);
        if (style >= 0 && style == m_onPainter)
            return;
        token.applyLevelStyle(m_painter, m_options);
        m_onPainter = style >= 0 ? style : add(token);
    }

    // The painter as a measure of tokens left it: the style of the last, whose font is that of
    // the last token before it that set one.
    void finish(const QList<CvToken *> &tokens, CvToken &reference)
    {
        if (!m_shared || (!tokens.isEmpty() && tokens.last()->drawsNestedLists()))
            return;
        int f = tokens.size() - 1;
        while (f >= 0 && !tokens.at(f)->setsFont() && !tokens.at(f)->drawsNestedLists())
            --f;
        if (f < 0)
            apply(reference);
        else if (!tokens.at(f)->drawsNestedLists())
            apply(*tokens.at(f));
        if (f < tokens.size() - 1) {
            tokens.last()->applyLevelStyle(m_painter, m_options);
            m_onPainter = Unknown;
        }
    }

    // Something else set the painter's font or pen.
    void forgetPainter() { m_onPainter = Unknown; }

private:
    static constexpr int Unknown = -1;

    struct Style
    {
        int level;
        QFont font;
        QColor colour;
        RyFontMetrics metrics;
    };

    bool matches(const Style &style, const CvToken &token) const
    {
        return style.level == token.level && style.colour == token.colour
            && (style.font.isCopyOf(token.font) || style.font == token.font);
    }

    int find(const CvToken &token) const
    {
        for (size_t i = 0; i < m_styles.size(); ++i) {
            if (matches(m_styles.at(i), token))
                return int(i);
        }
        return Unknown;
    }

    // With the token's style on the painter: the style is kept with the painter's font.
    int add(const CvToken &token)
    {
        m_styles.push_back(Style{token.level, token.font, token.colour,
                                 RyFontMetrics(m_painter, CvCaches::current().textMetrics)});
        return int(m_styles.size()) - 1;
    }

    const RyFontMetrics &metrics(CvToken &token)
    {
        int style = find(token);
        if (style < 0) {
            token.applyLevelStyle(m_painter, m_options);
            style = add(token);
            m_onPainter = style;
        }
        return m_styles.at(size_t(style)).metrics;
    }

    QPainter *m_painter;
    const CvOptions *m_options;
    bool m_shared;
    std::vector<Style> m_styles;
    int m_onPainter = Unknown;
};

// What of the painter's coordinates an image or widget shows, a little more where a transform
// turns it; none for other devices (pictures, SVG files, printers keep what lies outside).
std::optional<QRectF> shownArea(const QPainter *painter)
{
    if (!CvCaches::current().unseenTokens)
        return std::nullopt;
    const QPaintDevice *device = painter->device();
    if (!device)
        return std::nullopt;
    const int type = device->devType();
    if (type != QInternal::Image && type != QInternal::Pixmap && type != QInternal::Widget)
        return std::nullopt;
    bool invertible = false;
    const QTransform toLogical = painter->combinedTransform().inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    const double ratio = device->devicePixelRatioF() > 0 ? device->devicePixelRatioF() : 1;
    const double scale = std::max(1.0, 1.0 / ratio);
    QRectF shown = toLogical.mapRect(QRectF(0, 0, device->width() * scale,
                                            device->height() * scale));
    if (painter->hasClipping())
        shown &= painter->clipBoundingRect();
    return shown;
}

// A token measured as m on the baseline at (x, y) leaves no pixel in the shown area: its box,
// widened on every side by twice its height for what glyphs reach beyond their advance, lies
// wholly outside.
bool unseen(const std::optional<QRectF> &shown, const CvToken &token, double x, int y,
            const CvExtent &m)
{
    if (!shown || token.drawsNestedLists())
        return false;
    const double margin = 2.0 * std::max(m.height, 1) + 4;
    const QRectF box(x - margin, y - (m.height - m.descent) - margin, m.width + 2 * margin,
                     m.height + 2 * margin);
    return !shown->intersects(box);
}

} // namespace

CvExtent CvTokenList::measure(QPainter *painter, const CvOptions *options)
{
    const CvOptions defaults;
    const CvOptions *o = options ? options : &defaults;
    StyleTable styles(painter, o);

    CvToken reference;
    reference.kind = CvSymbol;
    reference.text = QStringLiteral("A");
    if (!tokens.isEmpty()) {
        reference.font = tokens.first()->font;
        reference.colour = tokens.first()->colour;
    }
    const CvExtent r = styles.measure(reference, m_offsets);
    const double a = double(r.height) - r.descent;
    m_offsets.superRaise = cvTruncate((1.2 - o->LevelSuper) * a);
    m_offsets.subRaise = cvTruncate((0.8 - o->LevelSub) * -a);
    m_offsets.arrowHeight = cvTruncate((1.0 - o->LevelArrow) * a);
    m_offsets.arrowHead = cvTruncate(0.2 * a);
    m_offsets.arrowMargin = cvTruncate(0.5 * a);
    m_offsets.phaseRaise = cvTruncate((0.5 - o->LevelPhase) * a);

    double width = 0;
    int rise = r.height - r.descent;
    int descent = r.descent;
    for (CvToken *t : qAsConst(tokens)) {
        const CvExtent m = styles.measure(*t, m_offsets);
        width += m.width;
        rise = std::max(rise, cvTruncate(double(m.height) - m.descent));
        descent = std::max(descent, m.descent);
    }
    styles.finish(tokens, reference);
    CvExtent e;
    e.width = cvTruncate(width);
    e.height = cvTruncate(double(rise) + descent);
    e.descent = descent;
    return e;
}

CvExtent CvTokenList::paint(QPainter *painter, int x, int y, const CvOptions *options)
{
    const CvOptions defaults;
    const CvOptions *o = options ? options : &defaults;
    StyleTable styles(painter, o);
    const std::optional<QRectF> shown = shownArea(painter);
    double at = x;
    for (CvToken *t : qAsConst(tokens)) {
        if (t->drawsNestedLists()) {
            at += t->paint(painter, cvTruncate(at), y, o, m_offsets).width;
            styles.forgetPainter();
            continue;
        }
        const CvExtent m = styles.measure(*t, m_offsets);
        if (!unseen(shown, *t, at, y, m)) {
            styles.apply(*t);
            t->paintStyled(painter, cvTruncate(at), y, m_offsets, m);
        }
        at += m.width;
    }
    return measure(painter, o);
}
