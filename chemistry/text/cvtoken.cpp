// One token's level style, measure and painting.

#include "cvtoken.h"

#include "cvcaches.h"
#include "cvnumbers.h"
#include "cvoptions.h"
#include "cvtokenlist.h"
#include "ryfontmetrics.h"
#include "ryfonts.h"

#include <QFontMetrics>
#include <QLine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QString symbolFamily = QStringLiteral("Symbol");

bool isGreek(int level)
{
    return level == CvGreek || level == CvGreekLined;
}

// The text that is measured: the installed "Symbol" family has Latin letters where the Symbol
// layout has Greek ones, so the Greek levels measure and paint the glyph the layout means.
QString shownText(const CvToken &t)
{
    if (isGreek(t.level))
        return symbolToUnicode(t.text);
    if (t.level == CvUpperCased)
        return t.text.toUpper();
    return t.text;
}

// An absent list (a brace with nothing between it and its closer) measures as nothing.
CvExtent measured(CvTokenList *list, QPainter *painter, const CvOptions *options)
{
    return list ? list->measure(painter, options) : CvExtent();
}

struct ArrowGeometry
{
    CvExtent above;
    CvExtent below;
    int length = 0;
};

ArrowGeometry arrowGeometry(const CvToken &t, QPainter *painter, const CvOptions *options,
                            const CvOffsets &o)
{
    ArrowGeometry g;
    g.above = measured(t.above, painter, options);
    g.below = measured(t.below, painter, options);
    const double w = std::max(g.above.width, g.below.width);
    g.length = cvTruncate(std::max(w + 2.0 * o[4], 20 * options->ArrowWidth));
    return g;
}

void line(QPainter *painter, double x1, double y1, double x2, double y2)
{
    painter->drawLine(QLine(cvTruncate(x1), cvTruncate(y1), cvTruncate(x2), cvTruncate(y2)));
}

} // namespace

CvToken::CvToken()
    : colour(Qt::black)
{
}

CvToken::CvToken(const CvToken &other)
    : kind(other.kind)
    , level(other.level)
    , text(other.text)
    , font(other.font)
    , colour(other.colour)
    , levelFont(other.levelFont)
    , pen(other.pen)
{
}

CvToken::~CvToken()
{
    delete above;
    delete below;
}

void CvToken::applyLevelStyle(QPainter *painter, const CvOptions *options)
{
    pen.pen.setColor(colour);
    // Tokens are made with a 1 pt pen: working its width and text out again formats a number.
    if (pen.widthPoints() != 1 || pen.pen.widthF() != 1.0 / 72 * pen.dpi()
        || pen.text != QLatin1String("1pt"))
        pen.setWidthPoints(1);
    switch (level) {
    case CvPlain:
    case CvUpperCased:
        painter->setFont(font);
        break;
    case CvGreek:
    case CvGreekLined:
        levelFont = font;
        levelFont.setFamily(symbolFamily);
        painter->setFont(levelFont);
        break;
    case CvSuper:
    case CvNuclideStack:
    case CvStackSuper:
        levelFont = cvScaledFont(font, 6.0 / 5.0 * options->TextSuper);
        painter->setFont(levelFont);
        break;
    case CvSub:
    case CvStackSub:
        levelFont = cvScaledFont(font, 6.0 / 5.0 * options->TextSub);
        painter->setFont(levelFont);
        break;
    case CvPhaseLabel:
        levelFont = cvScaledFont(font, 8.0 / 5.0 * options->TextPhase);
        if (options->ItalicPhase)
            levelFont.setItalic(true);
        painter->setFont(levelFont);
        break;
    default:
        break;
    }
    painter->setPen(pen.pen);
}

bool CvToken::drawsNestedLists() const
{
    return level == CvSingleArrowLevel || level == CvEquilibriumArrowLevel
        || level == CvNuclideStack;
}

bool CvToken::setsFont() const
{
    switch (level) {
    case CvPlain:
    case CvGreek:
    case CvSuper:
    case CvSub:
    case CvPhaseLabel:
    case CvUpperCased:
    case CvNuclideStack:
    case CvGreekLined:
    case CvStackSuper:
    case CvStackSub:
        return true;
    default:
        return false;
    }
}

CvExtent CvToken::measureStyled(const RyFontMetrics &fm, const CvOffsets &o) const
{
    CvExtent m;
    switch (level) {
    case CvPlain:
    case CvGreek:
    case CvGreekLined:
    case CvUpperCased: {
        const QString shown = shownText(*this);
        m.width = fm.horizontalAdvance(shown);
        m.height = fm.size(0, shown).height();
        m.descent = fm.descent();
        break;
    }
    case CvSuper:
    case CvStackSuper:
        m.width = fm.horizontalAdvance(text);
        m.height = cvTruncate(double(fm.ascent()) + o[0]);
        break;
    case CvSub:
    case CvStackSub:
    case CvPhaseLabel:
        m.width = fm.horizontalAdvance(text);
        m.descent = cvTruncate(double(fm.descent()) - (level == CvPhaseLabel ? o[5] : o[1]));
        m.height = cvTruncate(double(m.descent) + fm.ascent());
        break;
    default:
        break;
    }
    return m;
}

CvExtent CvToken::measure(QPainter *painter, const CvOptions *options, const CvOffsets &o)
{
    applyLevelStyle(painter, options);
    if (!drawsNestedLists())
        return measureStyled(RyFontMetrics(painter, CvCaches::current().textMetrics), o);
    CvExtent m;
    switch (level) {
    case CvSingleArrowLevel:
    case CvEquilibriumArrowLevel: {
        const ArrowGeometry g = arrowGeometry(*this, painter, options, o);
        double rise = double(o[2]) - g.above.descent + 2.0 * o[3] + g.above.height;
        if (rise < 1)
            rise = 0;
        const double drop = double(o[2]) - 2.0 * o[3] - g.below.descent - g.below.height;
        const double depth = drop < 0 ? -drop : 0;
        m.width = g.length;
        m.height = cvTruncate(rise + depth);
        m.descent = cvTruncate(depth);
        break;
    }
    case CvNuclideStack: {
        const CvExtent a = measured(above, painter, options);
        const CvExtent b = measured(below, painter, options);
        m.width = std::max(a.width, b.width);
        m.height = cvTruncate(double(a.height) - a.descent - o[1]);
        m.descent = cvTruncate(-double(o[1]));
        break;
    }
    default:
        break;
    }
    return m;
}

void CvToken::paintStyled(QPainter *painter, int x, int y, const CvOffsets &o,
                          const CvExtent &m) const
{
    QString shown = shownText(*this);
    if (!isGreek(level))
        shown.replace(QLatin1Char('-'), QChar(0x2013));
    switch (level) {
    case CvPlain:
    case CvGreek:
    case CvUpperCased:
        painter->drawText(x, y, shown);
        break;
    case CvSuper:
    case CvStackSuper:
        painter->drawText(x, cvTruncate(double(y) - o[0]), shown);
        break;
    case CvSub:
    case CvStackSub:
        painter->drawText(x, cvTruncate(double(y) - o[1]), shown);
        break;
    case CvPhaseLabel:
        painter->drawText(x, cvTruncate(double(y) - o[5]), shown);
        break;
    case CvGreekLined: {
        painter->drawText(x, y, shown);
        // Half the height is cut to whole units before it is taken off, as every offset is.
        const double h = double(y) - cvTruncate(m.height * 0.5);
        line(painter, x, h, double(x) + m.width, h);
        break;
    }
    default:
        break;
    }
}

CvExtent CvToken::paint(QPainter *painter, int x, int y, const CvOptions *options,
                        const CvOffsets &o)
{
    const CvExtent m = measure(painter, options, o);
    if (!drawsNestedLists()) {
        paintStyled(painter, x, y, o, m);
        return m;
    }
    switch (level) {
    case CvNuclideStack: {
        const CvExtent a = measured(above, painter, options);
        const CvExtent b = measured(below, painter, options);
        const double w = std::max(a.width, b.width);
        if (above)
            above->paint(painter, cvTruncate(x + w - a.width), y, options);
        if (below)
            below->paint(painter, cvTruncate(x + w - b.width), y, options);
        break;
    }
    case CvSingleArrowLevel:
    case CvEquilibriumArrowLevel: {
        const ArrowGeometry g = arrowGeometry(*this, painter, options, o);
        const double t2 = o[2];
        const double t3 = o[3];
        const double t4 = o[4];
        if (above) {
            above->paint(painter, cvTruncate(x + (double(g.length) - g.above.width) * 0.5),
                         cvTruncate(y - 2 * t3 - t2), options);
        }
        if (below) {
            below->paint(painter, cvTruncate(x + (double(g.length) - g.below.width) * 0.5),
                         cvTruncate(double(y) + g.below.height - 2.0 * g.below.descent + 2 * t3
                                    - t2),
                         options);
        }
        const double yl = y - t2;
        const double left = x + 0.5 * t4;
        const double tip = x + g.length - 0.5 * t4;
        const double yu = yl - 0.5 * t3;
        const double yd = yl + 0.5 * t3;
        if (level == CvSingleArrowLevel) {
            line(painter, left, yl, tip, yl);
            line(painter, tip, yl, tip - 2 * t3, yl + t3);
            line(painter, tip, yl, tip - 2 * t3, yl - t3);
            break;
        }
        switch (options->EquilibriumArrow) {
        case 0:
            line(painter, left, yl, tip, yl);
            line(painter, tip, yl, tip - 2 * t3, yl - t3);
            line(painter, left, yl, left + 2 * t3, yl + t3);
            break;
        case 1:
            line(painter, left, yl, tip, yl);
            line(painter, tip, yl, tip - 2 * t3, yl - t3);
            line(painter, tip, yl, tip - 2 * t3, yl + t3);
            line(painter, left, yl, left + 2 * t3, yl + t3);
            line(painter, left, yl, left + 2 * t3, yl - t3);
            break;
        case 2:
            line(painter, left, yu, tip, yu);
            line(painter, left, yd, tip, yd);
            line(painter, tip, yu, tip - 2 * t3, yl - 1.5 * t3);
            line(painter, left, yd, left + 2 * t3, yl + 1.5 * t3);
            break;
        case 3:
            line(painter, left, yu, tip, yu);
            line(painter, left, yd, tip, yd);
            line(painter, tip, yu, tip - 2 * t3, yl - t3);
            line(painter, tip, yu, tip - 2 * t3, yl);
            line(painter, left, yd, left + 2 * t3, yl + t3);
            line(painter, left, yd, left + 2 * t3, yl);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return m;
}
