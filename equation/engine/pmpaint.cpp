#include "pmpaint.h"

#include "pmengine.h"
#include "pmfontmetrics.h"
#include "pmfonts.h"
#include "pmmeasure.h"
#include "pmnesting.h"
#include "pmoptions.h"
#include "pmtoken.h"
#include "ryinkdevice.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// A run whose font is struck through; an index at or past the end of the runs is no run.
bool isStruck(const PmToken &token, const QList<PmFontRun> &runs)
{
    return token.runIndex >= 0 && token.runIndex < runs.size()
        && runs.at(token.runIndex).font.strikeOut();
}

bool hasRun(const PmToken &token, const QList<PmFontRun> &runs)
{
    return token.runIndex >= 0 && token.runIndex < runs.size();
}

// Characters whose glyphs a line lays out as drawText does: no right-to-left or embedding
// directions, no tabs, controls, format characters, separators or objects.
bool plainLeftToRight(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (int i = 0; i < text.size(); ++i) {
        uint c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()
            && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            c = QChar::surrogateToUcs4(ushort(c), text.at(i + 1).unicode());
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirWS:
        case QChar::DirON:
        case QChar::DirNSM:
            break;
        default:
            return false;
        }
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
        case QChar::Other_PrivateUse:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
        if (c == QChar::ObjectReplacementCharacter)
            return false;
    }
    return true;
}

// A font that glyph runs draw as drawText draws it: no decorations, spacing or capitals.
bool plainFont(const QFont &font)
{
    return !font.underline() && !font.overline() && !font.strikeOut() && font.letterSpacing() == 0
        && font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase;
}

// QPainter::drawText shapes its text anew at every call. Where the glyphs of a kept layout of the
// text land on the same pixels, they are drawn instead: on the raster engine, under no more than
// a scale and a translation, left to right (the text has no right-to-left characters, so an
// automatic direction is left to right too), without background, decorations or spacing changes.
// Everything else is drawn as text.
void drawTokenText(QPainter *painter, int x, int y, const QString &text)
{
    // Measuring where the ink goes needs only the glyphs' boxes.
    if (RyInkDevice *ink = RyInkDevice::of(painter)) {
        ink->inkText(*painter, QPointF(x, y), PmFontMetrics(painter), text);
        return;
    }
    const QPaintEngine *engine = painter->paintEngine();
    const QFont &font = painter->font();
    const bool kept = PmCaches::current().glyphRuns && PmCaches::current().fontMetrics && engine
        && engine->type() == QPaintEngine::Raster
        && painter->combinedTransform().type() <= QTransform::TxScale
        && painter->layoutDirection() != Qt::RightToLeft
        && painter->backgroundMode() == Qt::TransparentMode
        && painter->pen().style() != Qt::NoPen && plainFont(font) && plainLeftToRight(text);
    if (!kept) {
        painter->drawText(x, y, text);
        return;
    }
    const QPointF origin(x, y);
    for (const QGlyphRun &run : PmFontMetrics(painter).glyphRuns(text))
        painter->drawGlyphRun(origin, run);
}

// An arrowhead at the end point of a horizontal line, pointing outwards (+1 right, -1 left).
void drawArrowhead(QPainter *painter, QPointF end, int direction, int length, int style)
{
    const double back = end.x() - direction * length;
    const QPointF a(back, end.y() + length / 2);
    const QPointF b(back, end.y() - length / 2);
    if (style == 0) {
        const QPointF triangle[3] = {end, a, b};
        painter->drawPolygon(triangle, 3);
    } else if (style == 1) {
        painter->drawLine(end, a);
        painter->drawLine(end, b);
    }
}

// A token style as applyStyle leaves it on the painter, kept for the other tokens of one paint
// with the same style key.
struct PaintStyle
{
    PaintStyle(const PmToken::StyleKey &key, PmTokenStyle &&style, const QPainter *painter)
        : key(key)
        , style(std::move(style))
        , font(painter->font())
        , metrics(font, painter->device())
        , plain(plainFont(font))
    {
    }

    PmToken::StyleKey key;
    PmTokenStyle style;
    QFont font; // the painter's font after applyStyle
    PmFontMetrics metrics;
    bool plain; // plainFont(font)
};

// The painting of one tree.
//
// Setting a painter's font costs more than anything else in a token's style, and most tokens
// only draw their text from kept glyphs, which carry their own font. So on the raster engine
// (with PmCaches::painterFonts) a token takes a style kept earlier in the same paint, and the
// painter gets the style's font only when something reads the painter's font: a text drawn as
// text, a radical, an accent, a nested measuring, the end of the paint. Pen and brush are set
// at once as before. The painter then holds an equal font, with the same properties set, at
// every point where the old order of calls was seen.
class Painter
{
public:
    Painter(QPainter *painter, const PmOptions &options, PmTokenFactory &factory,
            const QList<PmFontRun> &runs, PmStrokeState &stroke)
        : m_painter(painter)
        , m_options(options)
        , m_factory(factory)
        , m_runs(runs)
        , m_stroke(stroke)
        , m_matrixAlign(options.MatrixAlign)
    {
        const QPaintEngine *engine = painter->paintEngine();
        const bool raster = engine && engine->type() == QPaintEngine::Raster;
        m_lazy = raster && PmCaches::current().painterFonts;
        // What drawTokenText checks at every text that cannot change during a paint.
        m_glyphs = m_lazy && PmCaches::current().glyphRuns && PmCaches::current().fontMetrics
            && painter->combinedTransform().type() <= QTransform::TxScale
            && painter->layoutDirection() != Qt::RightToLeft
            && painter->backgroundMode() == Qt::TransparentMode;
    }

    void list(PmTokenList &list, int x, int y, int level);
    PmMetrics token(PmToken &token, int x, int y, bool first, int level);
    // The painter gets the font that the last style asked for.
    void settleFont();

private:
    void style(PmToken &token);
    // Something else set the painter's font (or may have): it holds what it would hold anyway.
    void fontChanged()
    {
        m_held = -1;
        m_pending = -1;
    }
    // The style the painter's font stands for, or null when it is not known.
    const PaintStyle *current() const
    {
        const int i = m_pending >= 0 ? m_pending : m_held;
        return i >= 0 ? &m_styles[size_t(i)] : nullptr;
    }
    PmFontMetrics fontMetrics() const
    {
        const PaintStyle *s = current();
        return s ? s->metrics : PmFontMetrics(m_painter);
    }
    QFont font() const
    {
        const PaintStyle *s = current();
        return s ? s->font : m_painter->font();
    }
    // A token painted on its own, one level down: a matrix cell, a bracket group's script.
    void child(PmToken *t, int x, int y, int level) { token(*t, x, y, true, level + 1); }
    void text(int x, int y, const QString &text);
    void line(int x1, int y1, int x2, int y2) { m_painter->drawLine(x1, y1, x2, y2); }

    void byKind(PmToken &token, int x, int y, bool first, int level);
    void number(PmToken &token, int x, int y);
    void fraction(PmToken &token, int x, int y, int level);
    void permutation(PmToken &token, int x, int y, int level);
    void bigOperator(PmToken &token, int x, int y, int level);
    void brackets(PmToken &token, int x, int y, int level);
    void matrix(PmToken &token, int x, int y, int level);

    // Row metrics of a child list, with an average character standing in for an empty one.
    PmMetrics substituted(const PmTokenList &list) const
    {
        PmMetrics m = list.metrics;
        if (m.width == 0)
            m.width = fontMetrics().averageCharWidth();
        return m;
    }

    QPainter *m_painter;
    const PmOptions &m_options;
    PmTokenFactory &m_factory;
    const QList<PmFontRun> &m_runs;
    PmStrokeState &m_stroke;
    int m_matrixAlign; // 0 inside a brace that opens a case list
    bool m_lazy = false;   // styles kept and fonts set when read
    bool m_glyphs = false; // texts may be drawn from kept glyphs
    std::vector<PaintStyle> m_styles;
    int m_held = -1;    // the style whose font the painter holds; -1 unknown
    int m_pending = -1; // the style whose font the painter should hold; -1 the one it holds
};

// Styles one paint keeps at most; an equation with more sets the others as before.
constexpr size_t paintStylesKept = 32;

void Painter::style(PmToken &token)
{
    if (!m_lazy) {
        token.applyStyle(m_painter, m_options, m_runs);
        return;
    }
    const PmToken::StyleKey key = token.styleKey();
    for (size_t i = 0; i < m_styles.size(); ++i) {
        const PaintStyle &s = m_styles[i];
        if (s.key == key) {
            token.cambria = s.style.cambria;
            token.linePen = s.style.linePen;
            m_painter->setBrush(s.style.brush);
            m_painter->setPen(s.style.linePen.pen);
            m_pending = int(i) == m_held ? -1 : int(i);
            return;
        }
    }
    PmTokenStyle style = token.style(m_options, m_runs);
    token.applyStyle(m_painter, style);
    fontChanged();
    if (m_styles.size() >= paintStylesKept)
        return;
    if (m_styles.empty())
        m_styles.reserve(8);
    m_styles.emplace_back(key, std::move(style), m_painter);
    m_held = int(m_styles.size()) - 1;
}

void Painter::settleFont()
{
    if (m_pending < 0)
        return;
    // As applyStyle: a font equal to the painter's, with the same properties set, is not set
    // again. The kept font is what setting the token's font gave (the painter resolves a font
    // against its device's, which does not change during a paint), so setting it gives the same.
    const QFont &wanted = m_styles[size_t(m_pending)].font;
    const QFont &held = m_painter->font();
    if (!(held.resolve() == wanted.resolve() && held == wanted))
        m_painter->setFont(wanted);
    m_held = m_pending;
    m_pending = -1;
}

void Painter::text(int x, int y, const QString &text)
{
    const PaintStyle *s = current();
    if (m_glyphs && s && s->plain && s->style.linePen.pen.style() != Qt::NoPen
        && plainLeftToRight(text)) {
        const QPointF origin(x, y);
        for (const QGlyphRun &run : s->metrics.glyphRuns(text))
            m_painter->drawGlyphRun(origin, run);
        return;
    }
    settleFont();
    drawTokenText(m_painter, x, y, text);
}

void Painter::list(PmTokenList &row, int x, int y, int level)
{
    if (level > PmNestingLimit)
        return;
    int pen = 0;
    PmMetrics previous;
    for (PmToken *t : qAsConst(row.tokens)) {
        // Cached: the row was laid out before it is painted, and a clean token's metrics are
        // what measuring it again would return. (A token measured here sets fonts.)
        PmMetrics m = t->metrics;
        if (t->dirty) {
            fontChanged();
            m = measureToken(*t, m_painter, pen, previous, m_options, m_factory, m_runs, level);
        }
        const int shift = m.baselineShift;
        token(*t, x + pen, y + shift, pen == 0, level);

        const QRectF box(x + pen, y + shift + m.descent - m.height, m.width, m.height);
        const bool struck = isStruck(*t, m_runs);
        if (!m_stroke.open) {
            if (t->kind != TK_BRACKETS && struck) {
                m_stroke.open = true;
                m_stroke.rectangle = box;
            }
        } else {
            if (struck) {
                QRectF &r = m_stroke.rectangle;
                r.setLeft(std::min(r.left(), box.left()));
                r.setRight(std::max(r.right(), box.right()));
                r.setTop(std::min(r.top(), box.top()));
                r.setBottom(std::max(r.bottom(), box.bottom()));
            }
            if (t->runIndex == -1 || (hasRun(*t, m_runs) && !struck)) {
                m_painter->drawLine(m_stroke.rectangle.topLeft(),
                                    m_stroke.rectangle.bottomRight());
                m_stroke.open = false;
                m_stroke.rectangle = QRectF(QPointF(-1, -1), QPointF(-1, -1));
            }
        }
        pen += m.width;
        previous = m;
    }
}

PmMetrics Painter::token(PmToken &token, int x, int y, bool first, int level)
{
    style(token);
    byKind(token, x, y, first, level);
    const PmMetrics &m = token.metrics;
    token.paintRect = QRect(x, y, m.width, m.height);
    return m;
}

void Painter::byKind(PmToken &token, int x, int y, bool first, int level)
{
    const PmMetrics &m = token.metrics;
    const int w = m.width;
    const int d = m.descent;
    const PmMetrics &a = token.firstList.metrics;
    const PmFontMetrics p = fontMetrics();

    switch (static_cast<PmTokenKind>(token.kind)) {
    case TK_NUMBER:
        number(token, x, y);
        return;
    case TK_POWER:
    case TK_SUBSCRIPT:
        list(token.firstList, x, y - m.raise, level + 1);
        return;
    case TK_FUNCTION:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_GREEK:
    case TK_RAW:
    case TK_QUOTED:
    case TK_SPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_WHOLENUMBER:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_SPACEDCOLON:
    case TK_EQUATIONNUMBER:
    case TK_VARIABLE:
        text(x, y, token.text());
        return;
    case TK_SPACEDSYMBOL:
    case TK_ADD:
    case TK_MULTIPLY:
    case TK_EQUAL:
    case TK_GREATER:
    case TK_LESS:
        text(m_options.spaceAroundSymbols && !first ? x + w / 4 : x, y, token.text().left(1));
        return;
    case TK_SUBTRACT:
        text(x + w / 4, y,
             m_options.ExpandSubtract ? QString(QChar(0x2013)) : token.text().left(1));
        return;
    case TK_DEGREE:
        text(x, y - p.descent(), token.text());
        return;
    case TK_ARCSINCOSTAN: {
        const QString name = token.text().left(3);
        text(x, y, name);
        list(token.firstList, x + p.size(0, name).width(),
             truncateToInt(y - p.ascent() * m_options.PowerRaise * 1.1), level + 1);
        return;
    }
    case TK_SQRT: {
        // An empty radical keeps the height it was measured with.
        PmMetrics content = substituted(token.firstList);
        if (a.width == 0)
            content.height = truncateToInt(p.height() + 2 * m_options.GeneralPen.widthPoints());
        settleFont();
        const int r = drawRadicalSign(m_painter, x, y + d, content.width, content.height);
        list(token.firstList, x + r, y, level + 1);
        return;
    }
    case TK_ROOT: {
        const PmMetrics &b = token.secondList.metrics;
        list(token.secondList, x, y - a.height / 3, level + 1);
        const int k = truncateToInt(0.46799365 * b.height);
        const int s = truncateToInt(b.width - 0.75 * k);
        style(token);
        settleFont();
        const int r = drawRadicalSign(m_painter, x + s, y + d, a.width, a.height);
        list(token.firstList, x + s + r, y, level + 1);
        return;
    }
    case TK_FRACTION:
    case TK_SMALLFRACTION:
    case TK_COLUMN:
        fraction(token, x, y, level);
        return;
    case TK_PERMUTATION:
    case TK_COMBINATION:
        permutation(token, x, y, level);
        return;
    case TK_CODEDRAW2:
        bigOperator(token, x, y, level);
        return;
    case TK_BRACKETS:
        brackets(token, x, y, level);
        return;
    case TK_MODIFIER: {
        PmMetrics box = token.firstList.metrics;
        if (box.width == 0) {
            box.width = p.averageCharWidth();
            box.height = p.height();
        }
        settleFont();
        drawVectorArrow(m_painter, x, y, token.text(), box, m_options,
                        isDescenderLetter(token.text()));
        list(token.firstList, x, y, level + 1);
        return;
    }
    case TK_LCVECTOR: {
        const QString letter = token.text();
        const QSize size = p.size(0, letter);
        const int average = p.averageCharWidth();
        PmMetrics box;
        box.width = std::max(size.width(), average);
        box.height = size.height();
        box.descent = p.descent();
        settleFont();
        drawVectorArrow(m_painter, x, y, QStringLiteral("LC"), box, m_options,
                        isDescenderLetter(letter));
        text(x + (average - size.width()) / 2, y, letter);
        return;
    }
    case TK_ABVECTOR: {
        PmMetrics box;
        box.setSize(p.size(0, token.text()));
        if (box.width == 0)
            box.width = p.averageCharWidth();
        box.descent = p.descent();
        settleFont();
        drawVectorArrow(m_painter, x, y, QStringLiteral("AB"), box, m_options, false);
        text(x, y, token.text());
        return;
    }
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH: {
        const QString style = token.kind == TK_IVRIGHT ? QStringLiteral("IVRIGHT")
            : token.kind == TK_IVLEFT                  ? QStringLiteral("IVLEFT")
                                                       : QStringLiteral("IVBOTH");
        settleFont();
        drawVectorArrow(m_painter, x, y, style, substituted(token.firstList), m_options, false);
        list(token.firstList, x, y, level + 1);
        return;
    }
    case TK_ARC:
        settleFont();
        drawVectorArrow(m_painter, x, y, QStringLiteral("arc"), substituted(token.firstList),
                        m_options, false);
        list(token.firstList, x, y, level + 1);
        return;
    case TK_LONGDIV: {
        const PmMetrics &b = token.secondList.metrics;
        list(token.secondList, x, y, level + 1);
        style(token);
        const int r = drawLongDivisionBracket(m_painter, x + b.width, y, a.width, a.height,
                                              a.descent, p.height());
        list(token.firstList, x + b.width + r, y, level + 1);
        return;
    }
    case TK_MATRIX:
        matrix(token, x, y, level);
        return;
    case TK_ERROR:
    case TK_ROOTBASE:
    case TK_DIVIDE:
    case TK_NOSPACE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_PARAMETER:
    case TK_TAB:
    case TK_ABS:
    case TK_DELTA:
    case TK_EQUATIONMARKER:
    case TK_COLUMNSEPARATOR:
        return;
    }
}

void Painter::number(PmToken &token, int x, int y)
{
    QString s = token.text();
    if (m_options.RaiseDecimal && s.contains(QLatin1Char('.'))) {
        s.replace(s.indexOf(QLatin1Char('.')), 1, QChar(0x00B7));
        token.setText(s);
        token.dirty = false; // the measuring made the same change already
    }
    if (!s.startsWith(QLatin1Char('-'))) {
        text(x, y, s);
        return;
    }
    switch (m_options.NegativeNumberStyle) {
    case 1:
        text(x, y, QChar(0x2013) + s.mid(1));
        return;
    case 2: {
        const PmFontMetrics p = fontMetrics();
        const QSize minus = p.size(0, QStringLiteral("-"));
        text(x, y + p.ascent() - minus.height(), QStringLiteral("-"));
        text(x + minus.width(), y, s.mid(1));
        return;
    }
    default:
        text(x, y, s);
        return;
    }
}

void Painter::fraction(PmToken &token, int x, int y, int level)
{
    const PmMetrics &m = token.metrics;
    const int w = m.width;
    const int d = m.descent;
    const PmMetrics a = token.firstList.metrics;
    PmMetrics b = token.secondList.metrics;
    if (b.height == 0) {
        b.width = a.width;
        b.height = a.height;
        b.descent = a.descent;
    }
    if (token.kind == TK_SMALLFRACTION) {
        const int g = m_options.FractionGap;
        list(token.firstList, x + (w - a.width) / 2,
             truncateToInt(y - b.height - 0.3 * g + d - a.descent), level + 1);
        list(token.secondList, x + (w - b.width) / 2, y + d - b.descent, level + 1);
        style(token);
        line(x, y - a.descent, x + w, y - a.descent);
        return;
    }
    // Fractions and columns have their gap of 2 built in.
    list(token.firstList, x + (w - a.width) / 2, y + d - b.height - a.descent - 4, level + 1);
    list(token.secondList, x + (w - b.width) / 2, y + d - b.descent, level + 1);
    if (token.kind == TK_FRACTION) {
        style(token);
        const int r = y + d - 2 - b.height;
        line(x, r, x + w, r);
    }
}

void Painter::permutation(PmToken &token, int x, int y, int level)
{
    const PmMetrics &m = token.metrics;
    const int h = m.height;
    const int d = m.descent;
    const PmMetrics &a = token.firstList.metrics;
    const PmMetrics &b = token.secondList.metrics;
    const QString letter = token.kind == TK_COMBINATION ? QStringLiteral("C")
                                                        : QStringLiteral("P");
    const int l = fontMetrics().size(0, letter).width();
    switch (m_options.PermCombStyle) {
    case 0:
        text(x, y, letter);
        list(token.secondList, x + l, y + d - h + a.height - a.descent, level + 1);
        list(token.firstList, x + l, y + d - a.descent, level + 1);
        return;
    case 1:
        text(x + b.width, y, letter);
        list(token.secondList, x, y + d - a.descent, level + 1);
        list(token.firstList, x + b.width + l, y + d - a.descent, level + 1);
        return;
    default:
        text(x + b.width, y, letter);
        list(token.secondList, x, y + d + a.height - h - a.descent, level + 1);
        list(token.firstList, x + b.width + l, y + d - a.descent, level + 1);
        return;
    }
}

void Painter::bigOperator(PmToken &token, int x, int y, int level)
{
    const PmMetrics &m = token.metrics;
    const int h = m.height;
    const int d = m.descent;
    const PmMetrics &a = token.firstList.metrics;
    const PmMetrics &b = token.secondList.metrics;
    const PmFontMetrics p = fontMetrics();
    const QString name = token.text();
    const QSize two = p.size(0, QStringLiteral("2"));

    if (name == QLatin1String("int")) {
        // The sign has the height that the measuring gave it.
        const QFont font = this->font();
        const QColor color = m_painter->pen().color();
        const int signHeight = token.extra;
        const PmTallGlyph g = tallGlyphLayout(m_painter, integralGlyph(), signHeight,
                                              truncateToInt(0.33 * signHeight), font);
        if (g.pieces)
            fontChanged(); // the layout set the pieces' font
        const int gw = g.box.width;
        if (m_options.IntegralStyle == 1) {
            const int wide = std::max({a.width, b.width, gw});
            const int o = truncateToInt(0.5 * (wide - gw));
            drawTallGlyphPieces(m_painter, x + o, y, g, color, gw);
            list(token.firstList, x + truncateToInt(0.5 * (wide - a.width)), y + d - a.descent,
                 level + 1);
            list(token.secondList, x + truncateToInt(0.5 * (wide - b.width)),
                 y + d - h + b.height - b.descent, level + 1);
        } else {
            drawTallGlyphPieces(m_painter, x, y, g, color, gw);
            list(token.firstList, truncateToInt(x + 0.7 * gw), y + d - a.descent, level + 1);
            list(token.secondList, truncateToInt(x + 0.95 * gw), y + d - h + b.height - b.descent,
                 level + 1);
        }
        list(token.thirdList, x + token.partMetrics.width, y, level + 1);
        return;
    }
    if (name == QLatin1String("sigma") || name == QLatin1String("sum")
        || name == QLatin1String("product")) {
        const QString sign(name == QLatin1String("product") ? QChar(0x03A0) : QChar(0x03A3));
        const QSize s = p.size(0, sign);
        const int wide = std::max({a.width, b.width, s.width()});
        const int descent = p.descent();
        text(x + truncateToInt(0.5 * (wide - s.width())), y + descent, sign);
        list(token.firstList, x + truncateToInt(0.5 * (wide - a.width)),
             y + descent + a.height - a.descent, level + 1);
        list(token.secondList, x + truncateToInt(0.5 * (wide - b.width)),
             truncateToInt(y - s.height() + 2.5 * descent), level + 1);
        list(token.thirdList, x + token.partMetrics.width, y, level + 1);
        return;
    }
    if (name == QLatin1String("lim")) {
        const int lim = p.size(0, QStringLiteral("lim")).width();
        const int wide = std::max(a.width, lim);
        text(x + truncateToInt(0.5 * (wide - lim)), y, QStringLiteral("lim"));
        list(token.firstList, x + truncateToInt(0.5 * (wide - a.width)), y + a.height - a.descent,
             level + 1);
        return;
    }
    const int wide = std::max(a.width, two.width());
    const int high = std::max(a.height, two.height());
    if (name == QLatin1String("box")) {
        const int gap = m_options.BoxGap;
        list(token.firstList, x + gap, y, level + 1);
        style(token);
        const int bottom = truncateToInt(y + a.descent + 0.5 * gap);
        const int top = truncateToInt(y + a.descent - high - 1.5 * gap);
        const int right = x + wide + 2 * gap;
        line(x, bottom, right, bottom);
        line(right, bottom, right, top);
        line(right, top, x, top);
        line(x, top, x, bottom);
        return;
    }
    if (name == QLatin1String("so")) {
        list(token.firstList, x, y, level + 1);
        style(token);
        line(x + wide, y, x, y - high);
        return;
    }
    if (name == QLatin1String("@")) {
        const int v = truncateToInt(std::max(1.6 * two.height(), 1.0 * a.height));
        line(x, y + d, x, y + d - v);
        list(token.firstList, truncateToInt(x + 0.25 * two.width()), y + d - a.descent, level + 1);
    }
}

void Painter::brackets(PmToken &token, int x, int y, int level)
{
    const PmMetrics &m = token.metrics;
    const QString tokenText = token.text();
    const QPair<QString, QString> glyphs = bracketGlyphs(tokenText);
    const QFont font = this->font();
    const QColor color = m_painter->pen().color();

    // A brace that opens a list of cases sets its matrix flush left.
    const int savedAlign = m_matrixAlign;
    if (tokenText == QLatin1String("{,#"))
        m_matrixAlign = 0;

    // The box the glyphs stand beside: the content's, taller with a power and a subscript.
    PmMetrics box = token.firstList.metrics;
    PmToken *power = nullptr;
    PmToken *sub = nullptr;
    if (token.secondList.size() == 2) {
        power = token.secondList.tokenAt(0);
        sub = token.secondList.tokenAt(1);
        const int grow = truncateToInt((power->metrics.height + sub->metrics.height) * 1.2
                                   - box.height);
        if (grow > 0) {
            box.height += grow;
            box.descent = truncateToInt(grow * 0.25 + box.descent);
        }
    }

    // A glyph no taller than its font allows is one character (as tallGlyphLayout lays it out,
    // from the same metrics); the layout is asked only for the others.
    const std::optional<PmFontMetrics> glyphMetrics =
        m_lazy ? std::optional<PmFontMetrics>(fontMetrics()) : std::nullopt;
    const auto layOut = [&](const QString &text) {
        if (glyphMetrics && 1.2 * glyphMetrics->height() >= box.height
            && text != QLatin1String("[|") && text != QLatin1String("|]")) {
            PmTallGlyph g;
            g.text = text == QLatin1String("]|") || text == QLatin1String("|[")
                ? QStringLiteral("|")
                : text;
            g.font = font;
            g.box.setSize(glyphMetrics->size(0, g.text));
            g.box.descent = box.descent;
            return g;
        }
        return tallGlyphLayout(m_painter, text, box.height, box.descent, font);
    };

    // An invisible group's glyphs are empty and take no room.
    const auto glyph = [&](const QString &text, int at, bool closing) {
        const PmTallGlyph g = layOut(text);
        if (g.pieces)
            fontChanged(); // the layout set the pieces' font
        const int width = closing ? truncateToInt(g.box.width * 0.8333) : g.box.width;
        if (g.pieces) {
            drawTallGlyphPieces(m_painter, at, y, g, color, width);
        } else if (!g.text.isEmpty()) {
            style(token);
            this->text(at, y, g.text);
        }
        return g;
    };
    int pen = x + glyph(glyphs.first, x, false).box.width;
    list(token.firstList, pen, y - m.raise, level + 1);
    pen += token.firstList.metrics.width;
    const PmTallGlyph closing = glyph(glyphs.second, pen, true);
    pen += truncateToInt(closing.box.width * 0.8333);
    if (power && sub) {
        const PmMetrics &g = closing.box;
        child(power, pen, truncateToInt(y + g.descent - g.height + 0.5 * power->metrics.height),
              level);
        child(sub, pen, y + g.descent, level);
    }

    if (token.modifier == 4) {
        style(token);
        const int top = y + m.descent - m.height;
        line(x, top, pen, top);
    }
    m_matrixAlign = savedAlign;
}

void Painter::matrix(PmToken &token, int x, int y, int level)
{
    const PmMetrics &m = token.metrics;
    const QVector<int> &rows = token.matrixRowHeights; // row offsets after measuring
    const QVector<int> &widths = token.matrixColumnWidths;
    const QVector<int> &offsets = token.matrixColumnOffsets;
    const int top = y + m.descent - m.height;
    int column = 0;
    int row = 0;
    bool afterCell = false;
    for (PmToken *cell : qAsConst(token.firstList.tokens)) {
        if (cell->kind == TK_SPACE || cell->kind == TK_NOSPACE) {
            if (afterCell) {
                ++column;
                row = 0;
            }
            afterCell = false;
            continue;
        }
        afterCell = true;
        // The layout arrays were sized from the same cells; a tree changed since is not drawn.
        if (column < widths.size() && column < offsets.size() && row < rows.size()) {
            const int free = widths.at(column) - cell->metrics.width;
            const int align = m_matrixAlign == 1 ? free / 2 : m_matrixAlign == 2 ? free : 0;
            child(cell, x + offsets.at(column) + align, top + rows.at(row), level);
        }
        ++row;
    }
}

} // namespace

void paintTokenList(PmTokenList &list, QPainter *painter, int x, int y,
                    const PmOptions &options, PmTokenFactory &factory,
                    const QList<PmFontRun> &runs, PmStrokeState &stroke, int level)
{
    if (!painter || !painter->paintEngine() || !painter->isActive())
        return;
    Painter p(painter, options, factory, runs, stroke);
    p.list(list, x, y, level);
    p.settleFont();
}

PmMetrics paintToken(PmToken &token, QPainter *painter, int x, int y, bool first,
                     const PmOptions &options, PmTokenFactory &factory,
                     const QList<PmFontRun> &runs, PmStrokeState &stroke, int level)
{
    if (!painter || !painter->paintEngine() || !painter->isActive() || level > PmNestingLimit)
        return token.metrics;
    Painter p(painter, options, factory, runs, stroke);
    const PmMetrics m = p.token(token, x, y, first, level);
    p.settleFont();
    return m;
}

int drawRadicalSign(QPainter *painter, int x, int bottom, int width, int height)
{
    const double e = PmFontMetrics(painter).descent() / 2;
    const double h = height;
    const double b = bottom - e;
    const QPointF p0(x, b - 0.25 * h);
    const QPointF p1(x + 0.04166667 * h, b - 0.29166667 * h);
    const QPointF p2(x + 0.29166667 * h, b - 0.04166667 * h);
    const QPointF p3(x + 0.304158019 * h, b - 0.112508647 * h);
    const QPointF p4(x + 0.08333333 * h, b - 0.33333333 * h);
    const QPointF p5(x + 0.46799365 * h, b - h);
    const QPointF p6(p5.x() + width, p5.y());
    const QPointF hook[5] = {p0, p1, p2, p3, p4};
    painter->drawPolygon(hook, 5, Qt::OddEvenFill);
    painter->drawLine(p3, p5);
    painter->drawLine(p5, p6);
    return truncateToInt(0.46799365 * h);
}

bool drawTallGlyph(QPainter *painter, int x, int y, const QString &glyph, const PmMetrics &box,
                   const QColor &color, const QFont &font)
{
    const PmTallGlyph layout = tallGlyphLayout(painter, glyph, box.height, box.descent, font);
    if (!layout.pieces)
        return false;
    drawTallGlyphPieces(painter, x, y, layout, color, layout.box.width);
    return true;
}

namespace {

// The part of the painter's logical plane that reaches the device: the clip, within the bounds of
// an image, pixmap or widget. False when it cannot be known (a picture, a printer or SVG grows
// with what is drawn), and then everything is drawn.
bool visibleArea(QPainter *painter, QRectF *area)
{
    QPaintDevice *device = painter->device();
    if (!device)
        return false;
    bool known = false;
    QRectF rect;
    const int type = device->devType();
    if (type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget) {
        // In the device's own pixels, where the world transform ends (the combined one goes on
        // to device pixels): a widget counts its size in them, an image or pixmap in device
        // pixels.
        bool invertible = false;
        const QTransform toLogical = painter->worldTransform().inverted(&invertible);
        if (!invertible)
            return false;
        const qreal ratio = type == QInternal::Widget ? 1.0 : device->devicePixelRatioF();
        rect = toLogical.mapRect(QRectF(0, 0, device->width() / ratio, device->height() / ratio));
        known = true;
    }
    if (painter->hasClipping()) {
        const QRectF clip = painter->clipBoundingRect();
        rect = known ? rect.intersected(clip) : clip;
        known = true;
    }
    *area = rect;
    return known;
}

} // namespace

void drawTallGlyphPieces(QPainter *painter, int x, int y, const PmTallGlyph &glyph,
                         const QColor &color, int width)
{
    if (!glyph.pieces || glyph.count <= 0)
        return;
    painter->save();
    painter->setFont(glyph.font);
    painter->setPen(color);
    const PmFontMetrics metrics(glyph.font, painter->device());
    const int middle = glyph.count / 2;
    const auto pieceAt = [&](int i) -> const QString & {
        if (i == 0)
            return glyph.bottom;
        if (i == glyph.count - 1)
            return glyph.top;
        return !glyph.middle.isEmpty() && i == middle ? glyph.middle : glyph.extension;
    };

    // The pieces' ink is centred in the width: where a font puts the ink inside a piece's
    // advance differs from piece to piece and from font to font.
    double inkLeft = 0;
    double inkRight = 0;
    bool first = true;
    for (const QString *piece : {&glyph.bottom, &glyph.extension, &glyph.middle, &glyph.top}) {
        if (piece->isEmpty())
            continue;
        const QRectF ink = metrics.boundingRectF(*piece);
        inkLeft = first ? ink.left() : std::min(inkLeft, ink.left());
        inkRight = first ? ink.right() : std::max(inkRight, ink.right());
        first = false;
    }
    const double left = x + (width - (inkRight - inkLeft)) / 2 - inkLeft;

    const double step = double(glyph.box.height) / glyph.count;
    const double bottom = y + glyph.box.descent;
    // Only the pieces that can show are drawn: a sign thousands of screens tall would otherwise
    // cost a text draw for every piece off the page.
    int firstPiece = 0;
    int lastPiece = glyph.count - 1;
    QRectF visible;
    if (visibleArea(painter, &visible) && step > 0) {
        const double from = std::floor((bottom - visible.bottom()) / step) - 1;
        const double to = std::ceil((bottom - visible.top()) / step) + 1;
        firstPiece = int(std::clamp(from, 0.0, double(glyph.count)));
        lastPiece = int(std::clamp(to, -1.0, double(glyph.count - 1)));
    }
    for (int i = firstPiece; i <= lastPiece; ++i) {
        const QString &piece = pieceAt(i);
        const QRectF ink = metrics.boundingRectF(piece);
        if (ink.height() <= 0)
            continue;
        // Each piece's ink is stretched to fill its step exactly; neighbours overlap by half a
        // pixel so that no seam shows between them.
        const double slotBottom = bottom - i * step + (i > 0 ? 0.5 : 0);
        const double slotTop = bottom - (i + 1) * step - (i < glyph.count - 1 ? 0.5 : 0);
        painter->save();
        painter->translate(left, slotTop);
        painter->scale(1, (slotBottom - slotTop) / ink.height());
        painter->drawText(QPointF(0, -ink.top()), piece);
        painter->restore();
    }
    painter->restore();
}

int drawLongDivisionBracket(QPainter *painter, int x, int y, int width, int height, int descent,
                            int fallbackHeight)
{
    const int g = height != 0 ? height : fallbackHeight;
    const int top = y + descent - g;
    painter->drawArc(QRect(truncateToInt(x - 0.25 * g), top, truncateToInt(0.5 * g), g), -1440, 2880);
    painter->drawLine(x, top, truncateToInt(0.33 * g + x + width), top);
    return truncateToInt(0.33 * g);
}

void drawVectorArrow(QPainter *painter, int x, int y, const QString &style, const PmMetrics &box,
                     const PmOptions &options, bool descender)
{
    const PmFontMetrics p(painter);
    const int w = box.width;
    const int top = y + box.descent - box.height;
    const int s = truncateToInt(1.33 * p.descent());
    const int heads = options.ArrowHeadStyle;
    const auto centred = [&](const QString &text, int at, int baseline) {
        drawTokenText(painter, at - p.size(0, text).width() / 2, baseline, text);
    };

    if (style == QLatin1String("_")) {
        const int at = descender ? top + p.descent() : top;
        painter->drawLine(x, at, x + w, at);
    } else if (style == QLatin1String(":")) {
        centred(QStringLiteral("."), x + w / 2, top);
    } else if (style == QLatin1String("::")) {
        const int a = p.averageCharWidth();
        centred(QStringLiteral("."), x + w / 2 - a / 3, top);
        centred(QStringLiteral("."), x + w / 2 + a / 3, top);
    } else if (style == QLatin1String("^^")) {
        centred(QStringLiteral("^"), x + w / 2, top + p.descent());
    } else if (style == QLatin1String("IVRIGHT") || style == QLatin1String("IVLEFT")
               || style == QLatin1String("IVBOTH")) {
        const int at = top - s / 2;
        painter->drawLine(x, at, x + w, at);
        if (style != QLatin1String("IVLEFT"))
            drawArrowhead(painter, QPointF(x + w, at), 1, s, heads);
        if (style != QLatin1String("IVRIGHT"))
            drawArrowhead(painter, QPointF(x, at), -1, s, heads);
    } else if (style == QLatin1String("AB")) {
        const int at = top + s / 2;
        if (options.DoubleCaps >= 1 && options.DoubleCaps <= 3)
            painter->drawLine(x, at, x + w, at);
        if (options.DoubleCaps == 1 || options.DoubleCaps == 3)
            drawArrowhead(painter, QPointF(x + w, at), 1, s, heads);
        if (options.DoubleCaps == 3)
            drawArrowhead(painter, QPointF(x, at), -1, s, heads);
    } else if (style == QLatin1String("arc")) {
        painter->drawArc(QRect(x + 1, top - s + 1, w, 2 * s), 0, 2880);
    } else if (style == QLatin1String("LC")) {
        switch (options.DisplayVect) {
        case 1: {
            const int k = (descender ? 4 : 2) * p.descent();
            painter->drawLine(x, y + k / 3, x + p.averageCharWidth(), y + k / 3);
            break;
        }
        case 2:
            centred(QStringLiteral("~"), x + w / 2,
                    truncateToInt(y + (descender ? 3.5 : 2.5) * p.descent()));
            break;
        case 3: {
            const int at = s + top;
            painter->drawLine(x, at, x + w, at);
            drawArrowhead(painter, QPointF(x + w, at), 1, s, 0);
            break;
        }
        default:
            break;
        }
    }
}

void PmEngine::layOutForPaint(QPainter *painter, const PmOptions &options)
{
    if (!painter || !painter->paintEngine() || !painter->isActive())
        return;
    settleKeptMeasurements(painter, options);
    const bool measuring = rootRow.dirty;
    layoutRow(rootRow, painter, options, factory, formattedRuns);
    if (measuring)
        noteMeasuring(painter, options);
    raisePowersAfterBrackets(rootRow, options);
}

void PmEngine::drawEquation(QPainter *painter, int x, int y, const PmOptions &options)
{
    if (!painter || !painter->paintEngine() || !painter->isActive())
        return;

    // The caller gets its render hints and background mode back.
    const QPainter::RenderHints hints = painter->renderHints();
    const Qt::BGMode mode = painter->backgroundMode();
    antialiasingSaved = hints.testFlag(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBackgroundMode(options.WipeBackground ? Qt::OpaqueMode : Qt::TransparentMode);

    // Measure, then shift to the anchor point the caller asked for.
    settleKeptMeasurements(painter, options);
    const bool measuring = rootRow.dirty;
    const PmMetrics m = layoutRow(rootRow, painter, options, factory, formattedRuns);
    if (measuring)
        noteMeasuring(painter, options);
    int dy = 0;
    if (verticalAnchor == 32)
        dy = m.height - m.descent;
    else if (verticalAnchor == 64)
        dy = -m.descent;
    else if (verticalAnchor == 128)
        dy = truncateToInt(0.5 * m.height - m.descent);
    const int dx = horizontalAnchor == 2 ? -m.width
        : horizontalAnchor == 4          ? truncateToInt(-0.5 * m.width)
                                         : 0;

    // The background is wiped once, below, not behind every text.
    const bool wipe = painter->backgroundMode() == Qt::OpaqueMode;
    painter->setBackgroundMode(Qt::TransparentMode);
    const QColor background = painter->background().color();

    // Powers after brackets are raised to the brackets' height.
    raisePowersAfterBrackets(rootRow, options);

    // Wipe the equation's rectangle in the background colour.
    if (wipe) {
        RyLinePen outline(background);
        outline.setWidthPoints(0.25);
        painter->setBrush(QBrush(background));
        painter->setPen(outline.pen);
        painter->drawRect(x + dx, y + dy + m.descent - m.height, m.width, m.height);
    }

    // Paint the tokens; a cancel stroke still open at the end is drawn too.
    PmStrokeState stroke;
    paintTokenList(rootRow, painter, x + dx, y + dy, options, factory, formattedRuns, stroke);
    if (stroke.open)
        painter->drawLine(stroke.rectangle.topLeft(), stroke.rectangle.bottomRight());

    painter->setRenderHints(painter->renderHints(), false);
    painter->setRenderHints(hints, true);
    painter->setBackgroundMode(mode);
}
