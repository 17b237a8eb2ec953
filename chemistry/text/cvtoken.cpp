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
// layout has Greek ones, so the Greek levels measure and paint the glyph the layout means. A bond
// stands between two letters on the line: it takes the room of the dash it is drawn as.
QString shownText(const CvToken &t)
{
    // Only a bond on the plain level becomes an en dash (U+2013); a bond on any other level keeps
    // its text.
    if (t.kind == CvBond && t.level == CvPlain)
        return QString(QChar(0x2013));
    if (isGreek(t.level))
        return symbolToUnicode(t.text);
    // The token keeps the text as typed; only what is measured and painted is in capitals.
    if (t.level == CvUpperCased)
        return t.text.toUpper();
    return t.text;
}

// An absent list (a brace with nothing between it and its closer) measures as nothing.
CvExtent measured(CvTokenList *list, QPainter *painter, const CvOptions *options)
{
    return list ? list->measure(painter, options) : CvExtent();
}

// The texts above and below an arrow and its length, worked out in one place so that measure and
// paint agree.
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
    // The wider of the two texts decides the length.
    const double w = std::max(g.above.width, g.below.width);
    // Long enough for a head at each end, each 2 t3 along the shaft, and half t3 of shaft between
    // them: the heads of an arrow of 60 units crossed in a large font.
    const double heads = o.arrowMargin + 4.5 * o.arrowHead;
    // For example, with arrowMargin 4, arrowHead 6, ArrowWidth 3 and texts 30 wide, the candidates
    // are 38, 60 and 4 + 27 = 31, so the length is 60.
    g.length = cvTruncate(std::max({w + 2.0 * o.arrowMargin, 20 * options->ArrowWidth, heads}));
    return g;
}

void line(QPainter *painter, double x1, double y1, double x2, double y2)
{
    // Every end point passes through cvTruncate, so NaN or huge values from the factors still give
    // a drawable line.
    painter->drawLine(QLine(cvTruncate(x1), cvTruncate(y1), cvTruncate(x2), cvTruncate(y2)));
}

} // namespace

CvToken::CvToken()
    : colour(Qt::black)
{
}

// above and below are left out of the copy: the destructor deletes them, so two tokens holding the
// same lists would delete them twice.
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
    // The token owns its nested lists; deleting a null pointer does nothing, so a token without
    // lists is destroyed the same way.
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
    // Each call sets the painter's font for this level, and levelFont is rebuilt from font every
    // time, so measure and paint both run this before reading metrics.
    switch (CvLevel(level)) {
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
        // The size is 6/5 of the factor: the default 0.5 gives 0.6, so a 12 pt font draws its
        // superscripts at 7.2 pt.
        levelFont = cvScaledFont(font, 6.0 / 5.0 * options->TextSuper);
        painter->setFont(levelFont);
        break;
    case CvSub:
    case CvStackSub:
        levelFont = cvScaledFont(font, 6.0 / 5.0 * options->TextSub);
        painter->setFont(levelFont);
        break;
    case CvPhaseLabel:
        // Phase labels use 8/5 of the factor: the default 0.5 gives 0.8, which is 9.6 pt from a 12
        // pt font.
        levelFont = cvScaledFont(font, 8.0 / 5.0 * options->TextPhase);
        if (options->ItalicPhase)
            levelFont.setItalic(true);
        painter->setFont(levelFont);
        break;
    // Hidden tokens and arrows keep the painter's font; an arrow's texts set their own.
    case CvHidden:
    case CvSingleArrowLevel:
    case CvEquilibriumArrowLevel:
    case CvHiddenArrowEnd:
        break;
    }
    // The pen is set last for every level, so the lines drawn afterwards (arrows and the
    // Greek-lined stroke) take the token's colour.
    painter->setPen(pen.pen);
}

bool CvToken::drawsNestedLists() const
{
    // These three levels measure and paint their above and below lists instead of their own text.
    return level == CvSingleArrowLevel || level == CvEquilibriumArrowLevel
        || level == CvNuclideStack;
}

// True for exactly the ten levels on which applyLevelStyle calls setFont.
bool CvToken::setsFont() const
{
    switch (CvLevel(level)) {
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
    case CvHidden:
    case CvSingleArrowLevel:
    case CvEquilibriumArrowLevel:
    case CvHiddenArrowEnd:
        return false;
    }
    // Reached only for an int that is no CvLevel enumerator.
    return false;
}

// The metrics come from whatever font the painter holds, so applyLevelStyle must run first, as
// measure does.
CvExtent CvToken::measureStyled(const RyFontMetrics &fm, const CvOffsets &o) const
{
    CvExtent m;
    switch (CvLevel(level)) {
    case CvPlain:
    case CvGreek:
    case CvGreekLined:
    case CvUpperCased: {
        const QString shown = shownText(*this);
        m.width = fm.horizontalAdvance(shown);
        // The height is the text's bounding size, while the descent is the font's, not the text's.
        m.height = fm.size(0, shown).height();
        m.descent = fm.descent();
        break;
    }
    case CvSuper:
    case CvStackSuper:
        m.width = fm.horizontalAdvance(text);
        // A superscript reaches its ascent plus the raise and has no descent: an ascent of 9 and a
        // superRaise of 5.6 give 14.6, cut to 14.
        m.height = cvTruncate(double(fm.ascent()) + o.superRaise);
        break;
    case CvSub:
    case CvStackSub:
    case CvPhaseLabel:
        m.width = fm.horizontalAdvance(text);
        // The raise is subtracted from the font's descent: a descent of 3 and a subRaise of -4
        // give 7, and with an ascent of 9 the height is 16.
        m.descent = cvTruncate(double(fm.descent())
                               - (level == CvPhaseLabel ? o.phaseRaise : o.subRaise));
        m.height = cvTruncate(double(m.descent) + fm.ascent());
        break;
    // Hidden tokens take no room; arrows and stacks are measured with their lists (measure).
    case CvHidden:
    case CvHiddenArrowEnd:
    case CvSingleArrowLevel:
    case CvEquilibriumArrowLevel:
    case CvNuclideStack:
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
    switch (CvLevel(level)) {
    case CvSingleArrowLevel:
    case CvEquilibriumArrowLevel: {
        const ArrowGeometry g = arrowGeometry(*this, painter, options, o);
        // The room above the baseline is the shaft height, two heads, and the upper text's height
        // less its descent; anything under 1 counts as no room.
        double rise =
            double(o.arrowHeight) - g.above.descent + 2.0 * o.arrowHead + g.above.height;
        if (rise < 1)
            rise = 0;
        // The drop is how far the lower text reaches below the baseline, and only a negative drop
        // becomes depth: arrowHeight 5, head 3, descent 2 and height 10 give 5 - 6 - 2 - 10 = -13,
        // so the depth is 13.
        const double drop =
            double(o.arrowHeight) - 2.0 * o.arrowHead - g.below.descent - g.below.height;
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
        // The stack's height follows the upper list less its descent, shifted by subRaise; the
        // lower list sets only the width.
        m.height = cvTruncate(double(a.height) - a.descent - o.subRaise);
        m.descent = cvTruncate(-double(o.subRaise));
        break;
    }
    // Measured by measureStyled above.
    case CvPlain:
    case CvGreek:
    case CvSuper:
    case CvSub:
    case CvPhaseLabel:
    case CvUpperCased:
    case CvHidden:
    case CvHiddenArrowEnd:
    case CvGreekLined:
    case CvStackSuper:
    case CvStackSub:
        break;
    }
    return m;
}

void CvToken::paintStyled(QPainter *painter, int x, int y, const CvOffsets &o,
                          const CvExtent &m) const
{
    // Hyphens become en dashes only for painting; measureStyled measures the text without this
    // replacement.
    QString shown = shownText(*this);
    if (!isGreek(level))
        shown.replace(QLatin1Char('-'), QChar(0x2013));
    switch (CvLevel(level)) {
    case CvPlain:
    case CvGreek:
    case CvUpperCased:
        painter->drawText(x, y, shown);
        break;
    case CvSuper:
    case CvStackSuper:
        painter->drawText(x, cvTruncate(double(y) - o.superRaise), shown);
        break;
    case CvSub:
    case CvStackSub:
        painter->drawText(x, cvTruncate(double(y) - o.subRaise), shown);
        break;
    case CvPhaseLabel:
        painter->drawText(x, cvTruncate(double(y) - o.phaseRaise), shown);
        break;
    case CvGreekLined: {
        painter->drawText(x, y, shown);
        // Half the height is cut to whole units before it is taken off, as every offset is.
        const double h = double(y) - cvTruncate(m.height * 0.5);
        // The stroke runs the full measured width at half the measured height above the baseline.
        line(painter, x, h, double(x) + m.width, h);
        break;
    }
    // Hidden tokens draw nothing; arrows and stacks are painted with their lists (paint).
    case CvHidden:
    case CvHiddenArrowEnd:
    case CvSingleArrowLevel:
    case CvEquilibriumArrowLevel:
    case CvNuclideStack:
        break;
    }
}

CvExtent CvToken::paint(QPainter *painter, int x, int y, const CvOptions *options,
                        const CvOffsets &o)
{
    // measure also applies the level style, so the painter holds this level's font and pen before
    // anything is drawn.
    const CvExtent m = measure(painter, options, o);
    if (!drawsNestedLists()) {
        paintStyled(painter, x, y, o, m);
        return m;
    }
    switch (CvLevel(level)) {
    case CvNuclideStack: {
        const CvExtent a = measured(above, painter, options);
        const CvExtent b = measured(below, painter, options);
        const double w = std::max(a.width, b.width);
        // Both lists are right-aligned on the wider one at the token's baseline: with an upper
        // list 20 wide and a lower list 12 wide, the lower one starts at x + 8.
        if (above)
            above->paint(painter, cvTruncate(x + w - a.width), y, options);
        if (below)
            below->paint(painter, cvTruncate(x + w - b.width), y, options);
        break;
    }
    case CvSingleArrowLevel:
    case CvEquilibriumArrowLevel: {
        const ArrowGeometry g = arrowGeometry(*this, painter, options, o);
        const double height = o.arrowHeight;
        const double head = o.arrowHead;
        const double margin = o.arrowMargin;
        if (above) {
            // The texts are centred on the arrow: a text 30 wide on an arrow 60 long starts 15
            // units in.
            above->paint(painter, cvTruncate(x + (double(g.length) - g.above.width) * 0.5),
                         cvTruncate(y - 2 * head - height), options);
        }
        if (below) {
            below->paint(painter, cvTruncate(x + (double(g.length) - g.below.width) * 0.5),
                         cvTruncate(double(y) + g.below.height - 2.0 * g.below.descent + 2 * head
                                    - height),
                         options);
        }
        // The shaft lies arrowHeight above the baseline, and a double arrow's two shafts sit half
        // a head above and below it.
        const double yl = y - height;
        const double left = x + 0.5 * margin;
        const double tip = x + g.length - 0.5 * margin;
        const double yu = yl - 0.5 * head;
        const double yd = yl + 0.5 * head;
        // A single arrow ignores the stored style and always draws one shaft with a full head at
        // the tip.
        if (level == CvSingleArrowLevel) {
            line(painter, left, yl, tip, yl);
            line(painter, tip, yl, tip - 2 * head, yl + head);
            line(painter, tip, yl, tip - 2 * head, yl - head);
            break;
        }
        // Each barb runs two heads back along the shaft and one head aside. Single harpoons keep
        // one barb at each end: the right one up, the left one down.
        switch (options->arrowStyle()) {
        case CvArrowStyle::SingleHarpoons:
            line(painter, left, yl, tip, yl);
            line(painter, tip, yl, tip - 2 * head, yl - head);
            line(painter, left, yl, left + 2 * head, yl + head);
            break;
        case CvArrowStyle::SingleArrows:
            line(painter, left, yl, tip, yl);
            line(painter, tip, yl, tip - 2 * head, yl - head);
            line(painter, tip, yl, tip - 2 * head, yl + head);
            line(painter, left, yl, left + 2 * head, yl + head);
            line(painter, left, yl, left + 2 * head, yl - head);
            break;
        case CvArrowStyle::DoubleHarpoons:
            line(painter, left, yu, tip, yu);
            line(painter, left, yd, tip, yd);
            // The barbs sit outside the pair: from the upper shaft's tip to 1.5 heads above the
            // middle line, and from the lower shaft's left end to 1.5 heads below it.
            line(painter, tip, yu, tip - 2 * head, yl - 1.5 * head);
            line(painter, left, yd, left + 2 * head, yl + 1.5 * head);
            break;
        case CvArrowStyle::DoubleArrows:
            line(painter, left, yu, tip, yu);
            line(painter, left, yd, tip, yd);
            // Each two-line head runs from a shaft's end to one head beyond it and to the middle
            // line yl.
            line(painter, tip, yu, tip - 2 * head, yl - head);
            line(painter, tip, yu, tip - 2 * head, yl);
            line(painter, left, yd, left + 2 * head, yl + head);
            line(painter, left, yd, left + 2 * head, yl);
            break;
        // Nothing is drawn for the arrow itself, yet the texts above have been painted and the
        // arrow's full length is still returned.
        case CvArrowStyle::TextsOnly:
            break;
        }
        break;
    }
    // Painted by paintStyled above.
    case CvPlain:
    case CvGreek:
    case CvSuper:
    case CvSub:
    case CvPhaseLabel:
    case CvUpperCased:
    case CvHidden:
    case CvHiddenArrowEnd:
    case CvGreekLined:
    case CvStackSuper:
    case CvStackSub:
        break;
    }
    // Every case returns the extent found by measure, so the caller advances by the same width it
    // measured.
    return m;
}
