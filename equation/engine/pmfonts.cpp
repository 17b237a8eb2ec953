#include "pmfonts.h"

#include "pmengine.h"
#include "pmoptions.h"
#include "pmtoken.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString cambria = QStringLiteral("Cambria");

bool isCambria(const QFont &font)
{
    return font.family().startsWith(cambria);
}

// 1 - ratio * min(maximum, level), kept between 0.1 and 1: the option ranges allow ratios and
// maxima whose product reaches 1 or more (0.3 x 4 already at depth 4), which would give a size
// of zero or less; nothing grows beyond its base size either.
double shrinkFactor(double ratio, double maximum, double level)
{
    const double factor = 1.0 - ratio * std::min(maximum, level);
    if (!std::isfinite(factor))
        return 1.0;
    return std::clamp(factor, 0.1, 1.0);
}

// Point size times factor; a font sized in pixels (from a run) keeps its pixel form.
void scaleFont(QFont &font, double factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(font.pixelSize() * factor)));
}

void setBold(QFont &font, bool on)
{
    if (on)
        font.setBold(true);
}

void setItalic(QFont &font, bool on)
{
    if (on)
        font.setItalic(true);
}

// The kinds that tokenFont styles alike.
enum class StyleGroup {
    Plain,
    Function,
    Unit,
    Variable,
    Greek,
    BoldMath,
    Multiply,
    WdSymbol,
    Math,
    Bold,
    WholeNumber,
    BigSign
};

int styleGroup(int kind, const QString &text, bool scaled)
{
    using G = StyleGroup;
    switch (PmTokenKind(kind)) {
    case TK_FUNCTION:
        return int(G::Function);
    case TK_UNIT:
        return int(G::Unit);
    case TK_VARIABLE:
        return int(G::Variable);
    case TK_GREEK:
        return int(G::Greek);
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
        return int(G::BoldMath);
    case TK_MULTIPLY:
        return int(G::Multiply);
    case TK_WDSYMBOL:
        return int(G::WdSymbol);
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_EQUATIONNUMBER:
        return int(G::Math);
    case TK_LCVECTOR:
    case TK_PERMUTATION:
    case TK_COMBINATION:
        return int(G::Bold);
    case TK_WHOLENUMBER:
        return int(G::WholeNumber);
    case TK_CODEDRAW2:
        // The big signs are drawn at three times the size.
        if (scaled
            && (text == QLatin1String("sigma") || text == QLatin1String("sum")
                || text == QLatin1String("product")))
            return int(G::BigSign);
        return int(G::Plain);
    case TK_ERROR:
    case TK_NUMBER:
    case TK_POWER:
    case TK_ARCSINCOSTAN:
    case TK_SQRT:
    case TK_ROOT:
    case TK_ROOTBASE:
    case TK_SEPARATOR:
    case TK_MODIFIER:
    case TK_ADD:
    case TK_SUBTRACT:
    case TK_DIVIDE:
    case TK_RAW:
    case TK_QUOTED:
    case TK_SPACE:
    case TK_NOSPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_SUBSCRIPT:
    case TK_ABVECTOR:
    case TK_EQUAL:
    case TK_BRACKETS:
    case TK_FRACTION:
    case TK_COLUMN:
    case TK_PARAMETER:
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_GREATER:
    case TK_LESS:
    case TK_DEGREE:
    case TK_TAB:
    case TK_MATRIX:
    case TK_ABS:
    case TK_ARC:
    case TK_LONGDIV:
    case TK_DELTA:
    case TK_SMALLFRACTION:
    case TK_EQUATIONMARKER:
    case TK_COLUMNSEPARATOR:
    case TK_SPACEDCOLON:
        break;
    }
    return int(G::Plain);
}

} // namespace

PmFontAndColor PmToken::tokenFont(const PmOptions &options, const QList<PmFontRun> &runs,
                                  bool scaled) const
{
    // Base font and colour: the options', or those of the run the text came from.
    QFont base = options.Font;
    QColor color = options.FontColor;
    const bool noRun = runIndex == -1;
    if (runIndex >= 0 && runIndex < runs.size()) {
        base = runs.at(runIndex).font;
        base.setUnderline(false);
        color = runs.at(runIndex).color;
    }

    // Smaller inside small fractions and scripts.
    if (scaled) {
        scaleFont(base, shrinkFactor(options.FracLevelRatio, options.FracLevelMax, depth));
        scaleFont(base, shrinkFactor(options.PowerLevelRatio, options.PowerLevelMax, scriptLevel));
    }

    // Symbols are set in the maths font; italic letters avoid Cambria's italic. Made only for
    // the kinds that use them: every token of every measure and paint asks for its font.
    const auto math = [&base] {
        QFont font = base;
        font.setFamily(QStringLiteral("Cambria Math"));
        return font;
    };
    const auto variable = [&base, &options] {
        QFont font = base;
        if (options.VariablesItalic && isCambria(base))
            font.setFamily(QStringLiteral("Times New Roman"));
        return font;
    };

    // By kind.
    QFont font = base;
    switch (StyleGroup(styleGroup(kind, m_text, scaled))) {
    case StyleGroup::Function:
        setBold(font, options.FunctionsBold);
        setItalic(font, options.FunctionsItalic);
        if (!options.UseOneFont && noRun) {
            if (!options.FunctionFont.isEmpty())
                font.setFamily(options.FunctionFont);
            color = options.FunctionColor;
        }
        break;
    case StyleGroup::Unit:
        setBold(font, options.UnitsBold);
        setItalic(font, options.UnitsItalic);
        if (!options.UseOneFont && noRun) {
            if (!options.UnitsFont.isEmpty())
                font.setFamily(options.UnitsFont);
            color = options.UnitColor;
        }
        break;
    case StyleGroup::Variable:
        font = variable();
        setBold(font, options.VariablesBold);
        setItalic(font, options.VariablesItalic);
        if (!options.UseOneFont && noRun)
            color = options.VariableColor;
        break;
    case StyleGroup::Greek:
        font = math();
        setBold(font, options.GreekBold);
        setItalic(font, options.GreekItalic);
        if (!options.UseOneFont)
            color = options.GreekColor;
        break;
    case StyleGroup::BoldMath:
        font = math();
        font.setBold(true);
        break;
    case StyleGroup::Multiply:
        font = math();
        setBold(font, options.MultiplyStyle == 1 && noRun);
        break;
    case StyleGroup::WdSymbol:
        font = math();
        if (options.redTicks)
            color = QColor(Qt::red);
        break;
    case StyleGroup::Math:
        font = math();
        break;
    case StyleGroup::Bold:
        font.setBold(true);
        break;
    case StyleGroup::WholeNumber:
        scaleFont(font, 1.45);
        break;
    case StyleGroup::BigSign:
        scaleFont(font, 3.0);
        break;
    case StyleGroup::Plain:
        break;
    }

    // Text that came from no formatted run can be highlighted.
    if (noRun) {
        setBold(font, options.highlightBold);
        setItalic(font, options.highlightItalic);
        if (options.highlightColored)
            color = options.highlightColor;
    }

    // Strike-out in a run is drawn as a cancel stroke, not by the font.
    font.setStrikeOut(false);
    return {font, color};
}

namespace {

// The general pen at a token's width and in its colour, and the token's brush. Formatting the
// width as text cost more than all the rest of a token's style, and an equation has only a few
// widths and colours: the last ones made from one general pen are kept. The width replaces the
// pen's own and its text, so only the rest of the pen is compared.
class LinePenCache
{
public:
    struct Entry
    {
        double width = 0;
        QColor color;
        RyLinePen pen;
        QBrush brush;
    };

    const Entry &styled(const RyLinePen &general, double widthPoints, const QColor &color)
    {
        const QPen &g = general.pen;
        if (!m_valid || !(m_general == g && m_general.dashOffset() == g.dashOffset())) {
            m_general = g;
            m_valid = true;
            m_count = 0;
            m_next = 0;
        }
        for (int i = 0; i < m_count; ++i) {
            if (m_entries[i].width == widthPoints && m_entries[i].color == color)
                return m_entries[i];
        }
        const int size = int(m_entries.size());
        Entry &entry = m_entries[m_next];
        m_next = (m_next + 1) % size;
        m_count = std::min(m_count + 1, size);
        entry.width = widthPoints;
        entry.color = color;
        entry.pen = general;
        entry.pen.setWidthPoints(widthPoints);
        entry.pen.pen.setColor(color);
        entry.brush = QBrush(color, Qt::SolidPattern);
        return entry;
    }

private:
    QPen m_general;
    bool m_valid = false;
    std::array<Entry, 16> m_entries;
    int m_count = 0;
    int m_next = 0;
};

} // namespace

PmToken::StyleKey PmToken::styleKey() const
{
    return {styleGroup(kind, m_text, true), runIndex, depth, scriptLevel};
}

PmTokenStyle PmToken::style(const PmOptions &options, const QList<PmFontRun> &runs) const
{
    PmFontAndColor fontAndColor = tokenFont(options, runs, true);
    PmTokenStyle style;
    style.font = std::move(fontAndColor.font);
    style.color = fontAndColor.color;
    style.cambria = isCambria(style.font);
    const double width = style.font.pointSizeF() * (options.ThickVinculum ? 0.125 : 0.0625);
    if (PmCaches::current().linePens) {
        thread_local LinePenCache cache;
        const LinePenCache::Entry &styled = cache.styled(options.GeneralPen, width, style.color);
        style.linePen = styled.pen;
        style.brush = styled.brush;
    } else {
        style.linePen = options.GeneralPen;
        style.linePen.setWidthPoints(width);
        style.linePen.pen.setColor(style.color);
        style.brush = QBrush(style.color, Qt::SolidPattern);
    }
    return style;
}

void PmToken::applyStyle(QPainter *painter, const PmOptions &options,
                         const QList<PmFontRun> &runs)
{
    applyStyle(painter, style(options, runs));
}

void PmToken::applyStyle(QPainter *painter, const PmTokenStyle &style)
{
    cambria = style.cambria;
    linePen = style.linePen;
    if (!painter || !painter->isActive())
        return;
    setTokenPainterFont(painter, style.font);
    // A painter passes on a brush unless it is the very one it holds, and pictures, SVG and
    // printers record what they are given: they get a brush of their own at every token, as
    // without a kept brush.
    const QPaintEngine *engine = painter->paintEngine();
    if (engine && engine->type() != QPaintEngine::Raster)
        painter->setBrush(QBrush(style.color, Qt::SolidPattern));
    else
        painter->setBrush(style.brush);
    painter->setPen(linePen.pen);
}

void setTokenPainterFont(QPainter *painter, const QFont &font)
{
    // On the raster engine a font equal to the painter's, with the same properties set, would
    // give the painter an equal font again: it keeps its own, whose font engine is loaded
    // already. (Other engines record every font change.)
    const QFont &current = painter->font();
    const bool same = PmCaches::current().painterFonts && painter->paintEngine()
        && painter->paintEngine()->type() == QPaintEngine::Raster
        && current.resolve() == font.resolve() && current == font;
    if (!same)
        painter->setFont(font);
}

QFontMetrics fontMetricsOf(QPainter *painter)
{
    return painter ? painter->fontMetrics() : QFontMetrics(QFont());
}

bool isDescenderLetter(const QString &text)
{
    return text.size() == 1 && QStringLiteral("gjpqy").contains(text.at(0));
}

const std::array<PmSymbolPiece, 23> &symbolPieces()
{
    static const std::array<PmSymbolPiece, 23> pieces = {
        PmSymbolPiece::IntegralSign,
        PmSymbolPiece::IntegralTop,
        PmSymbolPiece::IntegralExtension,
        PmSymbolPiece::IntegralBottom,
        PmSymbolPiece::LeftParenthesisTop,
        PmSymbolPiece::LeftParenthesisExtension,
        PmSymbolPiece::LeftParenthesisBottom,
        PmSymbolPiece::RightParenthesisTop,
        PmSymbolPiece::RightParenthesisExtension,
        PmSymbolPiece::RightParenthesisBottom,
        PmSymbolPiece::LeftSquareBracketTop,
        PmSymbolPiece::LeftSquareBracketExtension,
        PmSymbolPiece::LeftSquareBracketBottom,
        PmSymbolPiece::RightSquareBracketTop,
        PmSymbolPiece::RightSquareBracketExtension,
        PmSymbolPiece::RightSquareBracketBottom,
        PmSymbolPiece::LeftBraceTop,
        PmSymbolPiece::LeftBraceMiddle,
        PmSymbolPiece::LeftBraceBottom,
        PmSymbolPiece::BraceExtension,
        PmSymbolPiece::RightBraceTop,
        PmSymbolPiece::RightBraceMiddle,
        PmSymbolPiece::RightBraceBottom};
    return pieces;
}
