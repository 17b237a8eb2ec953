// Measuring and painting a whole list. Nothing is cached here: every measure recomputes the
// offset table from the height of a capital A in the font of the list's first token.

#include "cvnumbers.h"
#include "cvoptions.h"
#include "cvtokenlist.h"

#include <algorithm>

CvExtent CvTokenList::measure(QPainter *painter, const CvOptions *options)
{
    const CvOptions defaults;
    const CvOptions *o = options ? options : &defaults;

    // Cap height comes from an "A" in the first token's font and colour; an empty list uses the
    // default token's font.
    CvToken reference;
    reference.kind = CvSymbol;
    reference.text = QStringLiteral("A");
    if (!tokens.isEmpty()) {
        reference.font = tokens.first()->font;
        reference.colour = tokens.first()->colour;
    }
    const CvExtent r = reference.measure(painter, o, m_offsets);
    // a is the A's rise above the baseline, which is height minus descent.
    const double a = double(r.height) - r.descent;
    // The offsets scale with that rise: with a = 10 and LevelSuper 0.5, the first entry is
    // truncate(0.7 × 10) = 7. The second entry is negated.
    m_offsets = {cvTruncate((1.2 - o->LevelSuper) * a), cvTruncate((0.8 - o->LevelSub) * -a),
                 cvTruncate((1.0 - o->LevelArrow) * a), cvTruncate(0.2 * a),
                 cvTruncate(0.5 * a),                   cvTruncate((0.5 - o->LevelPhase) * a)};

    double width = 0;
    // Rise and descent start from the reference A, so even an empty list is as tall as an A, with
    // width 0.
    int rise = r.height - r.descent;
    int descent = r.descent;
    for (CvToken *t : qAsConst(tokens)) {
        const CvExtent m = t->measure(painter, o, m_offsets);
        // Widths add up in a double and are truncated once at the end.
        width += m.width;
        rise = std::max(rise, cvTruncate(double(m.height) - m.descent));
        descent = std::max(descent, m.descent);
    }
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
    double at = x;
    for (CvToken *t : qAsConst(tokens)) {
        const CvExtent m = t->paint(painter, cvTruncate(at), y, o, m_offsets);
        at += m.width;
    }
    // The returned extent comes from a fresh measure, which also refreshes m_offsets. The tokens
    // above were painted with the table held from the previous measure.
    return measure(painter, o);
}
