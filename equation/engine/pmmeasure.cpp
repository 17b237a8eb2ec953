#include "pmmeasure.h"

#include "pmengine.h"
#include "pmfontmetrics.h"
#include "pmfonts.h"
#include "pmlevels.h"
#include "pmnesting.h"
#include "pmoptions.h"
#include "pmtoken.h"
#include "pmtokenfactory.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString cambriaMath = QStringLiteral("Cambria Math");

// Made once: every bracket of every measure and paint compares with it.
const QString &integralGlyphText()
{
    static const QString text = symbolPieceGlyph(PmSymbolPiece::IntegralSign).text();
    return text;
}

// The font with "Cambria Math" read as "Cambria": the family of text measurement.
QFont textFont(QFont font)
{
    if (font.family() == cambriaMath)
        font.setFamily(QStringLiteral("Cambria"));
    return font;
}

PmFontMetrics metricsOn(const QFont &font, QPainter *painter)
{
    return PmFontMetrics(font, painter->device());
}

// The Symbol pieces of a tall glyph; known is false for a glyph that has none.
struct PieceCodes
{
    bool known = false;
    PmSymbolPiece bottom = PmSymbolPiece::BraceExtension;
    PmSymbolPiece extension = PmSymbolPiece::BraceExtension;
    PmSymbolPiece top = PmSymbolPiece::BraceExtension;
    bool hasMiddle = false; // braces
    PmSymbolPiece middle = PmSymbolPiece::BraceExtension;
};

PieceCodes pieceCodes(const QString &glyph)
{
    using P = PmSymbolPiece;
    const int size = glyph.size();
    if (size == 1) {
        switch (glyph.at(0).unicode()) {
        case '(':
            return {true, P::LeftParenthesisBottom, P::LeftParenthesisExtension,
                    P::LeftParenthesisTop};
        case ')':
            return {true, P::RightParenthesisBottom, P::RightParenthesisExtension,
                    P::RightParenthesisTop};
        case '[':
            return {true, P::LeftSquareBracketBottom, P::LeftSquareBracketExtension,
                    P::LeftSquareBracketTop};
        case ']':
            return {true, P::RightSquareBracketBottom, P::RightSquareBracketExtension,
                    P::RightSquareBracketTop};
        case '{':
            return {true, P::LeftBraceBottom, P::BraceExtension, P::LeftBraceTop, true,
                    P::LeftBraceMiddle};
        case '}':
            return {true, P::RightBraceBottom, P::BraceExtension, P::RightBraceTop, true,
                    P::RightBraceMiddle};
        case '|':
            return {true, P::BraceExtension, P::BraceExtension, P::BraceExtension};
        default:
            break;
        }
    } else if (size == 2) {
        if (glyph == QLatin1String("[|"))
            return {true, P::LeftSquareBracketBottom, P::LeftSquareBracketExtension,
                    P::LeftSquareBracketTop};
        if (glyph == QLatin1String("|]"))
            return {true, P::RightSquareBracketBottom, P::RightSquareBracketExtension,
                    P::RightSquareBracketTop};
        if (glyph == QLatin1String("|[") || glyph == QLatin1String("]|"))
            return {true, P::BraceExtension, P::BraceExtension, P::BraceExtension};
    }
    if (glyph == integralGlyphText())
        return {true, P::IntegralBottom, P::IntegralExtension, P::IntegralTop};
    return {};
}

QString pieceText(PmSymbolPiece piece)
{
    return symbolPieceGlyph(piece).text();
}

bool isAlwaysPieces(const QString &glyph)
{
    return glyph == QLatin1String("[|") || glyph == QLatin1String("|]");
}

// Whether a tall glyph of height is one character of its font rather than pieces; codes are its
// pieces.
bool drawnAsCharacter(const QString &glyph, int height, const PmFontMetrics &metrics,
                      PieceCodes *codes)
{
    const bool alwaysPieces = isAlwaysPieces(glyph);
    *codes = pieceCodes(glyph);
    return (1.2 * metrics.height() >= height && !alwaysPieces) || !codes->known;
}

// The character drawn for a glyph that is not built from pieces.
QString characterOf(const QString &glyph)
{
    return glyph == QLatin1String("]|") || glyph == QLatin1String("|[") ? QStringLiteral("|")
                                                                         : glyph;
}

// The tallest an integral sign grows, in lines of its font (about four screens at the editor's
// size).
constexpr int tallSignLines = 200;

// The box of what takes no room.
PmMetrics zeros() { return PmMetrics(); }

// The measuring of one tree: the painter, the options and what tokens need to measure.
class Measurer
{
public:
    Measurer(QPainter *painter, const PmOptions &options, PmTokenFactory &factory,
             const QList<PmFontRun> &runs)
        : m_painter(painter)
        , m_options(options)
        , m_factory(factory)
        , m_runs(runs)
        , m_deferStyles(painter->paintEngine()
                        && painter->paintEngine()->type() == QPaintEngine::Raster)
    {
    }
    Measurer(const Measurer &) = delete;
    Measurer &operator=(const Measurer &) = delete;
    ~Measurer() { settlePainter(); }

    PmMetrics token(PmToken &token, int x, const PmMetrics &previous, int level);
    PmMetrics row(PmTokenList &list, int level);
    PmMetrics modifierRow(PmTokenList &list, int level);

private:
    // The three font metrics of a token being measured.
    struct Fonts
    {
        PmFontMetrics painter;
        PmFontMetrics text;
        QFont font;
        PmFontMetrics glyph; // of font on the device, as tall glyphs measure it
        // The text font is the painter's (no "Cambria Math") and the cache answers both from
        // one entry: a text's size is looked up once for both.
        bool textIsPainter = false;
    };
    // A text's width in the painter's font and its height in the text font.
    static QSize widthAndTextHeight(const Fonts &f, const QString &text)
    {
        const QSize size = f.painter.size(0, text);
        if (f.textIsPainter)
            return size;
        return QSize(size.width(), f.text.size(0, text).height());
    }

    // A token style met in this measuring, with the fonts it gives on the painter.
    struct Styled
    {
        PmToken::StyleKey key;
        PmTokenStyle style;
        Fonts fonts;
    };
    const Fonts &styleToken(PmToken &token, std::optional<Styled> &unkept);
    // Sets the row's text font as the painter's, now or at the end.
    void setRowFont();
    // The painter settings left pending, given to the painter.
    void settlePainter();
    PmMetrics tallGlyph(const QString &glyph, int height, int descent, const Fonts &f);

    PmMetrics byKind(PmToken &token, int x, const PmMetrics &previous, const Fonts &f,
                     int level);
    PmMetrics plainText(const PmToken &token, const Fonts &f);
    PmMetrics number(PmToken &token, const Fonts &f);
    PmMetrics spacedOperator(const PmToken &token, int x, const Fonts &f);
    PmMetrics power(PmToken &token, const PmMetrics &previous, const Fonts &f, int level);
    PmMetrics subscript(PmToken &token, const PmMetrics &previous, int level);
    PmMetrics fraction(PmToken &token, const Fonts &f, int level);
    PmMetrics squareRoot(PmToken &token, const Fonts &f, int level);
    PmMetrics nthRoot(PmToken &token, const Fonts &f, int level);
    PmMetrics inverseFunction(PmToken &token, const Fonts &f, int level);
    PmMetrics permutation(PmToken &token, const Fonts &f, int level);
    PmMetrics longDivision(PmToken &token, const Fonts &f, int level);
    PmMetrics brackets(PmToken &token, const Fonts &f, int level);
    PmMetrics bigOperator(PmToken &token, const Fonts &f, int level);
    PmMetrics modifier(PmToken &token, const Fonts &f, int level);
    PmMetrics vectorLetters(PmToken &token, const Fonts &f, bool lowerCase);
    PmMetrics overExpression(PmToken &token, const Fonts &f, const QString &style, int level);
    PmMetrics matrix(PmToken &token, int level);

    const PmFontMetrics &base()
    {
        if (!m_base)
            m_base.emplace(m_options.Font, m_painter->device());
        return *m_base;
    }

    QPainter *m_painter;
    const PmOptions &m_options;
    PmTokenFactory &m_factory;
    const QList<PmFontRun> &m_runs;
    std::optional<PmFontMetrics> m_base;

    // Measuring reads fonts only through the metrics, so on the raster engine, where setting a
    // font, brush or pen has no other effect, the painter gets only the last ones, at the end
    // (or the font before a tall glyph takes the painter). Other engines record every change.
    bool m_deferStyles;
    const QFont *m_pendingFont = nullptr;
    const PmTokenStyle *m_pendingStyle = nullptr; // its brush and pen
    // The styles met so far, each in place for the references handed out. (A measuring that
    // finds everything clean allocates nothing.)
    std::vector<std::unique_ptr<Styled>> m_styles;
    std::optional<QFont> m_rowFont;
    std::optional<PmFontMetrics> m_rowMetrics;
};

// Styles an equation has at most that a measuring keeps; a few are usual.
constexpr size_t measureStylesKept = 64;

const Measurer::Fonts &Measurer::styleToken(PmToken &token, std::optional<Styled> &unkept)
{
    const PmToken::StyleKey key = token.styleKey();
    for (auto it = m_styles.rbegin(); it != m_styles.rend(); ++it) {
        const Styled &kept = **it;
        if (kept.key == key) {
            if (m_deferStyles) {
                token.cambria = kept.style.cambria;
                token.linePen = kept.style.linePen;
                m_pendingFont = &kept.style.font;
                m_pendingStyle = &kept.style;
            } else {
                token.applyStyle(m_painter, kept.style);
            }
            return kept.fonts;
        }
    }
    // The first token of a style gives it to the painter, whose font the metrics are read from.
    PmTokenStyle style = token.style(m_options, m_runs);
    token.applyStyle(m_painter, style);
    m_pendingFont = nullptr;
    m_pendingStyle = nullptr;
    const QFont font = m_painter->font();
    const bool textIsPainter = PmCaches::current().fontMetrics && font.family() != cambriaMath;
    Styled styled{key, std::move(style),
                  Fonts{PmFontMetrics(m_painter), metricsOn(textFont(font), m_painter), font,
                        metricsOn(font, m_painter), textIsPainter}};
    if (m_styles.size() < measureStylesKept) {
        m_styles.push_back(std::make_unique<Styled>(std::move(styled)));
        return m_styles.back()->fonts;
    }
    unkept.emplace(std::move(styled));
    return unkept->fonts;
}

void Measurer::setRowFont()
{
    if (!m_rowFont)
        m_rowFont = textFont(m_options.Font);
    if (m_deferStyles)
        m_pendingFont = &*m_rowFont;
    else
        m_painter->setFont(*m_rowFont);
}

void Measurer::settlePainter()
{
    if (m_pendingFont)
        setTokenPainterFont(m_painter, *m_pendingFont);
    if (m_pendingStyle) {
        m_painter->setBrush(m_pendingStyle->brush);
        m_painter->setPen(m_pendingStyle->linePen.pen);
    }
    m_pendingFont = nullptr;
    m_pendingStyle = nullptr;
}

PmMetrics Measurer::tallGlyph(const QString &glyph, int height, int descent, const Fonts &f)
{
    // As tallGlyphLayout, which a glyph of one character leaves at that.
    PieceCodes codes;
    if (drawnAsCharacter(glyph, height, f.glyph, &codes)) {
        PmMetrics box;
        box.setSize(f.glyph.size(0, characterOf(glyph)));
        box.descent = descent;
        return box;
    }
    const PmTallGlyph g = tallGlyphLayout(m_painter, glyph, height, descent, f.font);
    // Built from pieces, it left the painter at the pieces' font.
    if (g.pieces)
        m_pendingFont = nullptr;
    return g.box;
}

PmMetrics Measurer::row(PmTokenList &list, int level)
{
    if (!list.dirty || level > PmNestingLimit)
        return list.metrics;

    // An empty row still has the text font's descent.
    setRowFont();
    if (!m_rowMetrics)
        m_rowMetrics.emplace(*m_rowFont, m_painter->device());
    PmMetrics m;
    m.descent = m_rowMetrics->descent();
    int ascent = 0;
    int descent = 0;

    // Tokens side by side on one baseline.
    PmMetrics previous;
    for (PmToken *t : qAsConst(list.tokens)) {
        const PmMetrics tm = token(*t, m.width, previous, level);
        m.width += tm.width;
        ascent = std::max(m.height - m.descent, tm.height - tm.descent);
        descent = std::max(descent, tm.descent);
        m.height = ascent + descent;
        m.descent = descent;
        previous = tm;
    }

    // Kept until the row changes.
    list.metrics = m;
    list.rowAscent = ascent;
    list.rowDescent = descent;
    list.dirty = false;
    return m;
}

PmMetrics Measurer::token(PmToken &token, int x, const PmMetrics &previous, int level)
{
    if (!token.dirty)
        return token.metrics;
    if (token.kind < TK_NUMBER || token.kind > TK_EQUATIONNUMBER) {
        token.metrics = zeros();
        token.dirty = false;
        return token.metrics;
    }
    std::optional<Styled> unkept;
    const Fonts &f = styleToken(token, unkept);
    const PmMetrics m = byKind(token, x, previous, f, level);
    token.metrics = m;
    token.dirty = false;
    return m;
}

PmMetrics Measurer::byKind(PmToken &token, int x, const PmMetrics &previous, const Fonts &f,
                           int level)
{
    switch (static_cast<PmTokenKind>(token.kind)) {
    case TK_NUMBER:
        return number(token, f);
    case TK_POWER:
        return power(token, previous, f, level);
    case TK_ARCSINCOSTAN:
        return inverseFunction(token, f, level);
    case TK_SQRT:
        return squareRoot(token, f, level);
    case TK_ROOT:
        return nthRoot(token, f, level);
    case TK_CODEDRAW2:
        return bigOperator(token, f, level);
    case TK_SPACEDSYMBOL:
    case TK_ADD:
    case TK_EQUAL:
    case TK_GREATER:
    case TK_LESS:
        return spacedOperator(token, x, f);
    case TK_MODIFIER:
        return modifier(token, f, level);
    case TK_SUBTRACT: {
        const QString s = m_options.ExpandSubtract ? QString(QChar(0x2013)) : token.text();
        PmMetrics m;
        m.setSize(f.painter.size(0, s));
        m.descent = base().descent();
        m.width *= 2;
        return m;
    }
    case TK_MULTIPLY: {
        const QString sign = m_options.MultiplyStyle == 0 ? QString(QChar(0x00D7))
            : m_options.MultiplyStyle == 1              ? QString(QChar(0x00B7))
                                                        : QStringLiteral("*");
        if (token.text() != sign)
            token.setText(sign);
        PmMetrics m;
        const QSize size = widthAndTextHeight(f, sign);
        m.width = 2 * size.width();
        m.height = size.height();
        m.descent = base().descent();
        return m;
    }
    case TK_QUOTED: {
        QString text = token.text();
        if (text.contains(QLatin1Char('"'))) {
            text.remove(QLatin1Char('"'));
            token.setText(text);
        }
        PmMetrics m;
        m.setSize(f.painter.size(0, text));
        m.descent = base().descent();
        return m;
    }
    case TK_SUBSCRIPT:
        return subscript(token, previous, level);
    case TK_ABVECTOR:
        return vectorLetters(token, f, false);
    case TK_LCVECTOR:
        return vectorLetters(token, f, true);
    case TK_BRACKETS:
        return brackets(token, f, level);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
    case TK_COLUMN:
        return fraction(token, f, level);
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
        return overExpression(token, f, QStringLiteral("IVLEFT"), level);
    case TK_ARC:
        return overExpression(token, f, QStringLiteral("arc"), level);
    case TK_DEGREE: {
        const QString degree(QChar(0x00B0));
        if (token.text() != degree)
            token.setText(degree);
        PmMetrics m;
        m.setSize(f.painter.size(0, degree));
        return m;
    }
    case TK_TAB: {
        // A tab width of 0 or less (streams are not clamped) makes no tab stops.
        PmMetrics m;
        const int tab = m_options.TabWidth;
        m.width = tab > 0 ? tab - x % tab : 0;
        return m;
    }
    case TK_MATRIX:
        return matrix(token, level);
    case TK_LONGDIV:
        return longDivision(token, f, level);
    case TK_PERMUTATION:
    case TK_COMBINATION:
        return permutation(token, f, level);
    case TK_DELTA: {
        PmMetrics m;
        m.width = token.extra;
        m.height = f.painter.size(0, QStringLiteral("1")).height();
        m.descent = base().descent();
        return m;
    }
    case TK_ROOTBASE:
    case TK_DIVIDE:
    case TK_NOSPACE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_PARAMETER:
    case TK_ABS:
    case TK_EQUATIONMARKER:
    case TK_COLUMNSEPARATOR:
    case TK_ERROR:
        return zeros();
    case TK_FUNCTION:
    case TK_SEPARATOR:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_GREEK:
    case TK_RAW:
    case TK_SPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_VARIABLE:
    case TK_WHOLENUMBER:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_SPACEDCOLON:
    case TK_EQUATIONNUMBER:
        return plainText(token, f);
    }
    return zeros();
}

PmMetrics Measurer::plainText(const PmToken &token, const Fonts &f)
{
    const QString text = token.text();
    PmMetrics m;
    m.setSize(widthAndTextHeight(f, text));
    m.descent = f.text.descent();
    return m;
}

PmMetrics Measurer::number(PmToken &token, const Fonts &f)
{
    QString text = token.text();
    // The raised decimal point replaces the point for good; doing it here as well as in the
    // painting keeps the first layout equal to the later ones.
    if (m_options.RaiseDecimal && text.contains(QLatin1Char('.'))) {
        text.replace(text.indexOf(QLatin1Char('.')), 1, QChar(0x00B7));
        token.setText(text);
    }
    if (text.startsWith(QLatin1Char('-')) && m_options.NegativeNumberStyle == 1)
        text = QChar(0x2013) + text.mid(1);
    PmMetrics m;
    m.setSize(f.painter.size(0, text));
    m.descent = base().descent();
    return m;
}

PmMetrics Measurer::spacedOperator(const PmToken &token, int x, const Fonts &f)
{
    const QString text = token.text();
    PmMetrics m;
    m.setSize(widthAndTextHeight(f, text));
    m.descent = base().descent();
    if (m_options.spaceAroundSymbols)
        m.width = x != 0 ? 2 * m.width : truncateToInt(m.width * 1.5);
    return m;
}

PmMetrics Measurer::power(PmToken &token, const PmMetrics &previous, const Fonts &f, int level)
{
    const PmFontMetrics &p = f.painter;
    PmMetrics m = row(token.firstList, level + 1);
    const int previousAscent = previous.height - previous.descent;
    m.raise = truncateToInt(previousAscent - 0.3 * p.height() + m.descent - p.descent());
    m.height = truncateToInt(previous.height - 0.3 * p.height() - p.descent() + m.height);
    m.descent = previous.descent;
    return m;
}

PmMetrics Measurer::subscript(PmToken &token, const PmMetrics &previous, int level)
{
    const PmMetrics a = row(token.firstList, level + 1);
    PmMetrics m = a;
    m.raise = -previous.descent;
    m.height = a.height + previous.descent + a.descent;
    m.descent = a.descent + previous.descent;
    return m;
}

PmMetrics Measurer::fraction(PmToken &token, const Fonts &f, int level)
{
    const PmMetrics a = row(token.firstList, level + 1);
    PmMetrics b = row(token.secondList, level + 1);
    if (b.height == 0) {
        b.width = f.painter.averageCharWidth();
        b.height = f.painter.height();
    }
    PmMetrics m;
    m.width = std::max(a.width, b.width);
    if (token.kind == TK_SMALLFRACTION) {
        const int g = m_options.FractionGap;
        m.height = truncateToInt(a.height + b.height + 0.6 * g);
        token.extra = truncateToInt(b.height + 0.3 * g);
        m.descent = truncateToInt(0.8 * b.height);
    } else {
        // Fractions and columns always have a gap of 2 around their middle; FractionGap is the
        // small fractions' own.
        const int g = 2;
        m.height = a.height + 2 * g + b.height;
        if (token.kind == TK_COLUMN) {
            token.extra = g + b.height;
            m.descent = truncateToInt(f.painter.descent() + 0.5 * b.height);
        } else {
            m.descent = truncateToInt(0.8 * b.height);
        }
    }
    return m;
}

PmMetrics Measurer::squareRoot(PmToken &token, const Fonts &f, int level)
{
    PmMetrics m = row(token.firstList, level + 1);
    if (m.width == 0) {
        const double p = m_options.GeneralPen.widthPoints();
        m.width = f.painter.averageCharWidth();
        m.height = truncateToInt(f.painter.height() + 2 * p);
        m.descent = truncateToInt(p + m.descent);
    }
    m.setSize(radicalSize(f.text, m.width, m.height));
    return m;
}

PmMetrics Measurer::nthRoot(PmToken &token, const Fonts &f, int level)
{
    const PmMetrics a = row(token.firstList, level + 1);
    const PmMetrics b = row(token.secondList, level + 1);
    PmMetrics m;
    m.setSize(radicalSize(f.text, a.width, a.height));
    m.descent = a.descent;
    m.width += b.width;
    m.height = std::max(m.height, b.height + m.height / 3);
    return m;
}

PmMetrics Measurer::inverseFunction(PmToken &token, const Fonts &f, int level)
{
    PmMetrics m;
    m.setSize(f.painter.size(0, token.text().left(3)));
    // The "-1" is a token of its own in the first list. One made by an earlier measurement is
    // used again: measuring after every realignment must not add tokens.
    PmTokenList &first = token.firstList;
    PmToken *minusOne = first.size() == 1 ? first.tokenAt(0) : nullptr;
    if (!minusOne || minusOne->kind != TK_NUMBER || minusOne->text() != QLatin1String("-1")) {
        first.tokens.clear();
        minusOne = m_factory.createToken(TK_NUMBER);
        minusOne->setText(QStringLiteral("-1"));
        first.tokens.append(minusOne);
    }
    minusOne->dirty = true;
    first.dirty = true;
    assignScriptLevel(first, token.scriptLevel + 1, m_options);
    const PmMetrics a = row(first, level + 1);
    m.width += a.width;
    const int d = truncateToInt(m.height * 0.3);
    m.height += d;
    m.descent = f.painter.descent() - d;
    return m;
}

PmMetrics Measurer::permutation(PmToken &token, const Fonts &f, int level)
{
    const QString letter = token.kind == TK_COMBINATION ? QStringLiteral("C")
                                                        : QStringLiteral("P");
    const PmMetrics a = row(token.firstList, level + 1);
    const PmMetrics b = row(token.secondList, level + 1);
    PmMetrics m;
    m.setSize(f.painter.size(0, letter));
    if (m_options.PermCombStyle == 0) {
        m.width += std::max(a.width, b.width);
        m.height += f.painter.descent();
    } else {
        m.width += a.width + b.width;
    }
    m.descent = 2 * base().descent();
    m.height += f.painter.descent();
    return m;
}

PmMetrics Measurer::longDivision(PmToken &token, const Fonts &f, int level)
{
    // The first list is the dividend, under the bar; the second the divisor in front.
    PmMetrics m = row(token.firstList, level + 1);
    const PmMetrics b = row(token.secondList, level + 1);
    const int h = m.height != 0 ? m.height : f.painter.height();
    m.setSize(longDivisionSize(f.painter, m.width, h));
    m.width += b.width;
    return m;
}

PmMetrics Measurer::brackets(PmToken &token, const Fonts &f, int level)
{
    // An invisible group has empty glyphs, which take no room; its scripts still do.
    PmMetrics m = row(token.firstList, level + 1);
    const QPair<QString, QString> glyphs = bracketGlyphs(token.text());

    // A power and a subscript on the group.
    if (token.secondList.size() == 2) {
        const PmMetrics p = this->token(*token.secondList.tokenAt(0), 0, PmMetrics(), level + 1);
        const PmMetrics q = this->token(*token.secondList.tokenAt(1), 0, PmMetrics(), level + 1);
        m.width = truncateToInt(std::max(p.width, q.width) * 1.2 + m.width);
        const int grow = truncateToInt((p.height + q.height) * 1.2 - m.height);
        if (grow > 0) {
            m.height += grow;
            m.descent = truncateToInt(grow * 0.25 + m.descent);
        }
    }
    const PmMetrics l = tallGlyph(glyphs.first, m.height, m.descent, f);
    m.width += l.width;
    const PmMetrics r = tallGlyph(glyphs.second, m.height, m.descent, f);
    m.width = truncateToInt(r.width * 0.8333 + m.width);
    if (r.width > 0) {
        m.height = r.height;
        m.descent = r.descent;
    }
    return m;
}

PmMetrics Measurer::bigOperator(PmToken &token, const Fonts &f, int level)
{
    const PmFontMetrics &p = f.painter;
    PmMetrics a = row(token.firstList, level + 1);
    const PmMetrics b = row(token.secondList, level + 1);
    if (a.height == 0)
        a.descent = 0;
    const QString text = token.text();
    const QSize two = p.size(0, QStringLiteral("2"));
    PmMetrics m;

    if (text == QLatin1String("int")) {
        const PmMetrics t = row(token.thirdList, level + 1);
        PmMetrics g;
        if (m_options.IntegralStyle == 1) {
            const int h = 2 * p.height();
            token.extra = h;
            g = tallGlyph(integralGlyphText(), h, truncateToInt(0.33 * h), f);
            m.width = std::max({g.width, a.width, b.width});
            m.descent = truncateToInt(0.3333 * g.height + a.height);
            m.height = b.height + a.height + g.height;
        } else {
            // The sign grows with its limits but stops at a few screens: integrals nested in
            // their limits would otherwise grow it exponentially with the depth.
            const double tallest = double(tallSignLines) * std::max(1, p.height());
            const int h = truncateToInt(
                std::min(std::max(2.0 * p.height(), 1.2 * (a.height + b.height)), tallest));
            token.extra = h;
            g = tallGlyph(integralGlyphText(), h, truncateToInt(0.33 * h), f);
            m.width = std::max(a.width, b.width) + g.width;
            m.descent = truncateToInt(0.5 * a.height + 0.3333 * g.height);
            m.height = truncateToInt(0.5 * a.height + 0.2 * b.height + g.height);
        }
        token.partMetrics = m;
        m.width += t.width;
        m.height = std::max(m.height, t.height);
        return m;
    }
    if (text == QLatin1String("sigma") || text == QLatin1String("sum")
        || text == QLatin1String("product")) {
        const PmMetrics t = row(token.thirdList, level + 1);
        const QChar sign = text == QLatin1String("product") ? QChar(0x03A0) : QChar(0x03A3);
        const QSize s = p.size(0, QString(sign));
        m.width = std::max({a.width, b.width, s.width()});
        m.descent = p.descent() + a.height;
        m.height = truncateToInt(b.height + a.height + s.height() - 1.5 * p.descent());
        token.partMetrics = m;
        m.width += t.width;
        m.height = std::max(m.height, t.height);
        return m;
    }
    if (text == QLatin1String("lim")) {
        const QSize lim = p.size(0, QStringLiteral("lim"));
        m.width = std::max(a.width, lim.width());
        m.height = lim.height();
        m.descent = p.descent() + a.height - a.descent;
        if (a.height > 0)
            m.height += a.height - p.descent();
        return m;
    }
    if (text == QLatin1String("box")) {
        const int gap = m_options.BoxGap;
        m.width = std::max(a.width, two.width()) + 2 * gap;
        m.descent = truncateToInt(0.5 * gap + a.descent);
        m.height = std::max(a.height, two.height()) + 2 * gap;
        return m;
    }
    if (text == QLatin1String("so")) {
        m.width = std::max(a.width, two.width());
        m.descent = a.descent;
        m.height = std::max(a.height, two.height());
        return m;
    }
    if (text == QLatin1String("@")) {
        m.width = truncateToInt(0.25 * two.width() + a.width);
        const int h = std::max(two.height(), a.height);
        m.descent = truncateToInt(0.6 * h);
        m.height = truncateToInt(1.6 * h);
        return m;
    }
    return m;
}

PmMetrics Measurer::modifier(PmToken &token, const Fonts &f, int level)
{
    PmMetrics m = modifierRow(token.firstList, level + 1);
    if (m.width == 0) {
        m.width = f.painter.averageCharWidth();
        m.height = f.painter.height();
    }
    m.setSize(accentBoxSize(f.painter, token.text(), m.width, m.height, m_options,
                            isDescenderLetter(token.text())));
    return m;
}

PmMetrics Measurer::modifierRow(PmTokenList &list, int level)
{
    if (list.size() != 1 || list.kindAt(0) != TK_VARIABLE)
        return list.isEmpty() ? zeros() : row(list, level);
    if (!list.dirty || level > PmNestingLimit)
        return list.metrics;
    PmToken &letter = *list.tokenAt(0);
    PmMetrics m = token(letter, 0, PmMetrics(), level);
    const QString text = letter.text();
    if (!text.isEmpty() && QStringLiteral("acegijmnoqrsuvwxyz").contains(text.at(0)))
        m.height = truncateToInt(0.75 * m.height);
    m.baselineShift = 0;
    m.raise = 0;
    list.metrics = m;
    list.rowAscent = m.height - m.descent;
    list.rowDescent = m.descent;
    list.dirty = false;
    return m;
}

PmMetrics Measurer::vectorLetters(PmToken &token, const Fonts &f, bool lowerCase)
{
    const QString text = token.text();
    PmMetrics m;
    m.setSize(f.painter.size(0, text));
    if (m.width == 0)
        m.width = f.painter.averageCharWidth();
    const bool descender = isDescenderLetter(text);
    if (lowerCase) {
        m.descent = truncateToInt(1.5 * base().descent());
        if (descender && m_options.DisplayVect == 2)
            m.descent = truncateToInt(1.5 * f.painter.descent() + m.descent);
        m.setSize(accentBoxSize(f.painter, QStringLiteral("LC"), m.width, m.height, m_options,
                                descender));
    } else {
        m.descent = base().descent();
        m.setSize(accentBoxSize(f.painter, QStringLiteral("AB"), m.width, m.height, m_options,
                                false));
    }
    return m;
}

PmMetrics Measurer::overExpression(PmToken &token, const Fonts &f, const QString &style,
                                   int level)
{
    PmMetrics m = row(token.firstList, level + 1);
    if (m.width == 0)
        m.width = f.painter.averageCharWidth();
    m.setSize(accentBoxSize(f.painter, style, m.width, m.height, m_options, false));
    return m;
}

PmMetrics Measurer::matrix(PmToken &token, int level)
{
    // The spacing options are hundredths of a millimetre. A device without a resolution
    // counts as 96 dpi.
    const int dpi = m_painter->device()->logicalDpiX();
    const double hundredthsPerPixel = 2540.0 / (dpi > 0 ? dpi : 96);
    const double hGap = m_options.MatrixHorizontalSpacing / hundredthsPerPixel;
    const double vGap = m_options.MatrixVerticalSpacing / hundredthsPerPixel;

    // Cells in column order; the arrays grow with the cells, however many there are.
    QVector<int> &rowHeights = token.matrixRowHeights;
    QVector<int> &columnWidths = token.matrixColumnWidths;
    QVector<int> &columnOffsets = token.matrixColumnOffsets;
    rowHeights.clear();
    columnWidths.clear();
    columnOffsets.clear();
    QVector<int> rowDescents;
    QVector<int> halfGaps; // extra separators in front of each column
    struct Cell
    {
        PmToken *token;
        int row;
    };
    QVector<Cell> cells;
    int column = 0;
    int rowIndex = 0;
    bool afterCell = false;
    PmMetrics previous;
    columnWidths.append(0);
    halfGaps.append(0);
    for (PmToken *t : qAsConst(token.firstList.tokens)) {
        if (t->kind == TK_SPACE || t->kind == TK_NOSPACE) {
            if (afterCell) {
                ++column;
                rowIndex = 0;
                columnWidths.append(0);
                halfGaps.append(0);
            } else {
                ++halfGaps[column];
            }
            afterCell = false;
            continue;
        }
        const PmMetrics cm = this->token(*t, 0, previous, level + 1);
        previous = cm;
        if (rowIndex == rowHeights.size()) {
            rowHeights.append(0);
            rowDescents.append(0);
        }
        rowHeights[rowIndex] = std::max(rowHeights[rowIndex], cm.height);
        rowDescents[rowIndex] = std::max(rowDescents[rowIndex], cm.descent);
        columnWidths[column] = std::max(columnWidths[column], cm.width);
        cells.append({t, rowIndex});
        ++rowIndex;
        afterCell = true;
    }

    // Cells of a row share its baseline.
    for (const Cell &cell : qAsConst(cells)) {
        const int rowDescent = rowDescents[cell.row];
        if (cell.token->metrics.descent != rowDescent)
            cell.token->metrics.descent += rowDescent - cell.token->metrics.descent;
    }

    // An extra separator's half gap stands in front of the column that follows it.
    PmMetrics m;
    double x = 0;
    for (int c = 0; c < columnWidths.size(); ++c) {
        x = truncateToInt(x + halfGaps[c] * 0.5 * hGap);
        if (c > 0 && columnWidths[c] != 0)
            x = truncateToInt(x + hGap);
        columnOffsets.append(truncateToInt(x));
        x += columnWidths[c];
    }
    m.width = truncateToInt(x);
    int y = 0;
    for (int r = 0; r < rowHeights.size(); ++r) {
        if (r > 0 && rowHeights[r] != 0)
            rowHeights[r] = truncateToInt(rowHeights[r] + vGap);
        y += rowHeights[r];
        // From here on the row's entry is the offset of its baseline from the matrix top.
        rowHeights[r] = y - rowDescents[r];
    }
    m.height = y;

    // A column stack is centred on the baseline.
    m.descent = truncateToInt(0.5 * m.height);
    return m;
}

} // namespace

int truncateToInt(double value)
{
    // Sizes stay far inside int; the clamp keeps a wild value (a huge font, a broken option)
    // from being undefined.
    if (!(value > -1e9))
        return value != value ? 0 : -1000000000;
    if (value > 1e9)
        return 1000000000;
    return int(value);
}

PmMetrics measureToken(PmToken &token, QPainter *painter, int x, const PmMetrics &previous,
                       const PmOptions &options, PmTokenFactory &factory,
                       const QList<PmFontRun> &runs, int level)
{
    if (!painter || !painter->isActive())
        return token.metrics;
    return Measurer(painter, options, factory, runs).token(token, x, previous, level);
}

PmMetrics layoutRow(PmTokenList &list, QPainter *painter, const PmOptions &options,
                    PmTokenFactory &factory, const QList<PmFontRun> &runs, int level)
{
    if (!painter || !painter->isActive())
        return list.metrics;
    return Measurer(painter, options, factory, runs).row(list, level);
}

PmMetrics modifierRowMetrics(PmTokenList &list, QPainter *painter, const PmOptions &options,
                             PmTokenFactory &factory, const QList<PmFontRun> &runs, int level)
{
    if (!painter || !painter->isActive())
        return list.metrics;
    return Measurer(painter, options, factory, runs).modifierRow(list, level);
}

QSize radicalSize(const PmFontMetrics &textMetrics, int w, int h)
{
    return QSize(truncateToInt(h * 0.46799365 + w), h + textMetrics.descent());
}

QSize longDivisionSize(const PmFontMetrics &painterMetrics, int w, int h)
{
    return QSize(truncateToInt(0.5 * h + w), h + painterMetrics.descent());
}

QSize accentBoxSize(const PmFontMetrics &painterMetrics, const QString &style, int w, int h,
                    const PmOptions &options, bool descender)
{
    const int descent = painterMetrics.descent();
    const int arrow = truncateToInt(1.33 * descent);
    int extra = descent;
    if (style == QLatin1String("^^")) {
        extra += painterMetrics.ascent() / 2;
    } else if (style == QLatin1String("AB")) {
        extra = options.DoubleCaps != 0 ? std::max(extra, arrow) : 0;
    } else if (style == QLatin1String("IVRIGHT") || style == QLatin1String("IVLEFT")
               || style == QLatin1String("IVBOTH") || style == QLatin1String("arc")) {
        extra = std::max(extra, arrow);
    } else if (style == QLatin1String("LC")) {
        switch (options.DisplayVect) {
        case 0:
        case 1:
            extra = 0;
            break;
        case 2:
            extra = truncateToInt(descent * (descender ? 1.5 : 0.5));
            break;
        case 3:
            extra = std::max(extra, arrow);
            break;
        default:
            break;
        }
    }
    return QSize(std::max(w, painterMetrics.averageCharWidth()), h + extra);
}

QPair<QString, QString> bracketGlyphs(const QString &text)
{
    const int comma = text.indexOf(QLatin1Char(','));
    QString opening = comma < 0 ? text : text.left(comma);
    QString closing = comma < 0 ? QString() : text.mid(comma + 1);
    if (opening == QLatin1String("#"))
        opening.clear();
    if (closing == QLatin1String("#"))
        closing.clear();
    return {opening, closing};
}

QString integralGlyph()
{
    return integralGlyphText();
}

PmTallGlyph tallGlyphLayout(QPainter *painter, const QString &glyph, int height, int descent,
                            const QFont &font)
{
    // Made with its font: a default font would be looked up only to be replaced.
    PmTallGlyph g{false,     QString(), font,      0, QString(),
                  QString(), QString(), QString(), PmMetrics()};
    const PmFontMetrics metrics(font, painter->device());
    const bool alwaysPieces = isAlwaysPieces(glyph);
    PieceCodes codes;
    if (drawnAsCharacter(glyph, height, metrics, &codes)) {
        g.text = characterOf(glyph);
        g.box.setSize(metrics.size(0, g.text));
        g.box.descent = descent;
        return g;
    }

    // A font without height counts as one pixel high.
    const int n = height / std::max(1, metrics.height());
    const int m = std::max(n, 2) - 2;
    g.pieces = true;
    g.count = 2 * ((m + 1) / 2) + 3;
    g.bottom = pieceText(codes.bottom);
    g.extension = pieceText(codes.extension);
    g.middle = codes.hasMiddle ? pieceText(codes.middle) : QString();
    g.top = pieceText(codes.top);

    // Each piece is one step high; the font is sized so that its ascent fills a step.
    QFont pieces = font;
    pieces.setFamily(symbolPieceGlyph(codes.bottom).family);
    pieces.setPointSizeF(std::max(0.25, truncateToInt(height / (0.75 * g.count)) * 1.0));
    painter->setFont(pieces);
    fitFontToAscent(painter, height / g.count);
    g.font = painter->font();

    const PmFontMetrics resized(g.font, painter->device());
    g.box.width = alwaysPieces ? resized.averageCharWidth() : resized.horizontalAdvance(g.bottom);
    g.box.height = height + metrics.descent();
    g.box.descent = descent + metrics.descent() / 2;
    return g;
}

PmMetrics tallGlyphMetrics(QPainter *painter, const QString &glyph, int, int height, int descent,
                           const QFont &font)
{
    return tallGlyphLayout(painter, glyph, height, descent, font).box;
}

double shrunkFontPoints(double start, int startAscent, int ascent,
                        const std::function<int(double)> &ascentAt)
{
    constexpr double step = 0.25;
    const int target = std::max(0, ascent);
    if (start <= step || startAscent <= target)
        return start + step;
    // The steps down from start are numbered from 1; the last is the first at a quarter point,
    // which ends the walk whatever its ascent.
    const auto sizeAfter = [&](qint64 steps) { return std::max(step, start - steps * step); };
    const qint64 last = std::max<qint64>(1, qint64(std::ceil((start - step) / step)));
    const auto fits = [&](qint64 steps) {
        return steps >= last || ascentAt(sizeAfter(steps)) <= target;
    };
    // Ascents grow with the size, so the steps that fit are those from the first one on. It is
    // sought where the start's ascent per point puts it, then where that size's own ascent per
    // point does (the heaviest weight's, and nearer), galloping away from there until it is
    // bracketed, then halving.
    qint64 tall = 0; // the start is too tall
    qint64 fitting = last;
    const auto guessFrom = [&](double points, int pointsAscent) {
        const double size = (target + 0.5) * points / std::max(1, pointsAscent);
        const double steps = std::ceil((start - size) / step);
        return qint64(std::clamp(steps, double(tall + 1), double(std::max(tall + 1, fitting - 1))));
    };
    qint64 probe = guessFrom(start, startAscent);
    if (probe < last) {
        const double size = sizeAfter(probe);
        const int probeAscent = ascentAt(size);
        (probeAscent <= target ? fitting : tall) = probe;
        probe = guessFrom(size, probeAscent);
    }
    qint64 reach = 1;
    int direction = 0;
    bool bracketed = false;
    while (fitting - tall > 1) {
        const bool fit = fits(probe);
        (fit ? fitting : tall) = probe;
        const int towards = fit ? -1 : 1;
        bracketed = bracketed || (direction != 0 && towards != direction);
        direction = towards;
        probe += towards * reach;
        reach *= 2;
        if (bracketed || probe <= tall || probe >= fitting)
            probe = tall + (fitting - tall) / 2;
    }
    return sizeAfter(fitting) + step;
}

void fitFontToAscent(QPainter *painter, int ascent)
{
    constexpr double step = 0.25;
    const QFont start = painter->font();
    QFont font = start;
    // The same start font and ascent always end on the same font: a kept fit skips the search.
    const PmFontMetrics startMetrics(painter);
    PmAscentFit fit;
    if (startMetrics.findAscentFit(ascent, &fit)) {
        if (fit.shrunk)
            font.setWeight(99);
        font.setPointSizeF(fit.points);
        painter->setFont(font);
        return;
    }
    double size = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    const auto ascentAt = [&](double points) {
        font.setPointSizeF(points);
        return PmFontMetrics(textFont(font), painter->device()).ascent();
    };
    int current = ascentAt(size);
    if (ascent < current) {
        // Shrunken pieces are drawn at the heaviest weight, which keeps their thin strokes as
        // strong as the text beside them.
        font.setWeight(99);
        fit.shrunk = true;
        // Never below a quarter point: a step of 0 or 1 pixel would otherwise never be reached.
        // Each size asked costs a font look-up, which at poster sizes is not kept, so the
        // quarter points are not walked one by one.
        size = shrunkFontPoints(size, current, ascent, ascentAt);
    } else {
        for (int i = 0; i < 10 && current < ascent; ++i) {
            size += step;
            current = ascentAt(size);
        }
    }
    font.setPointSizeF(size);
    fit.points = size;
    painter->setFont(font);
    startMetrics.storeAscentFit(ascent, fit);
}

void raisePowersAfterBrackets(PmTokenList &list, const PmOptions &)
{
    struct Walk
    {
        void run(PmTokenList &list, int level)
        {
            if (level > PmNestingLimit)
                return;
            for (PmToken *t : qAsConst(list.tokens)) {
                run(t->firstList, level + 1);
                run(t->secondList, level + 1);
            }
            for (int i = 0; i + 1 < list.size(); ++i) {
                const PmToken *bracket = list.tokenAt(i);
                PmToken *power = list.tokenAt(i + 1);
                if (bracket->kind != TK_BRACKETS || power->kind != TK_POWER
                    || power->metrics.height >= bracket->metrics.height)
                    continue;
                power->metrics.baselineShift =
                    truncateToInt(bracket->metrics.height - 0.8 * power->metrics.height
                          - bracket->metrics.descent + list.metrics.descent);
            }
        }
    };
    Walk().run(list, 0);
}
