#ifndef PMPAINT_H
#define PMPAINT_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include "pmfontrun.h"
#include "pmmetrics.h"

class PmOptions;
class PmToken;
class PmTokenFactory;
class PmTokenList;
class QPainter;
struct PmTallGlyph;

// Painting: each token at its pen position with y as its baseline, children placed from the
// metrics that measuring cached. Painting never changes the options.

// A cancel stroke through runs of the entry text that are struck out; it may span nesting
// levels, so one state is passed down through every list.
struct PmStrokeState
{
    bool open = false;
    QRectF rectangle;
};

// The tokens of list from left to right from (x, y); nothing on a null or inactive painter.
// level counts the child lists above the list; deeper than the nesting limit nothing is drawn.
void paintTokenList(PmTokenList &list, QPainter *painter, int x, int y,
                    const PmOptions &options, PmTokenFactory &factory,
                    const QList<PmFontRun> &runs, PmStrokeState &stroke, int level = 0);

// One token with its baseline at y. first: the token stands at the start of its row (offset 0),
// where a spaced operator has no room in front. Returns the token's metrics.
PmMetrics paintToken(PmToken &token, QPainter *painter, int x, int y, bool first,
                     const PmOptions &options, PmTokenFactory &factory,
                     const QList<PmFontRun> &runs, PmStrokeState &stroke, int level = 0);

// The radical sign in front of content of width x height whose box ends at bottom; returns the
// width of the sign's slant.
int drawRadicalSign(QPainter *painter, int x, int bottom, int width, int height);

// A bracket or integral sign from Symbol pieces beside a content box; false, drawing nothing,
// when the content is short enough for the glyph as a character.
bool drawTallGlyph(QPainter *painter, int x, int y, const QString &glyph, const PmMetrics &box,
                   const QColor &color, const QFont &font);
// The pieces of a layout made by tallGlyphLayout over its box, with the baseline at y and the
// ink centred in the width from x on.
void drawTallGlyphPieces(QPainter *painter, int x, int y, const PmTallGlyph &glyph,
                         const QColor &color, int width);

// The ")" and the bar of a long division over content of the given box; returns how far the
// content starts after x.
int drawLongDivisionBracket(QPainter *painter, int x, int y, int width, int height, int descent,
                            int fallbackHeight);

// An accent or arrow of style ("_", ":", "::", "^^", "IVRIGHT", "IVLEFT", "IVBOTH", "AB",
// "arc", "LC") over a box whose baseline is at y.
void drawVectorArrow(QPainter *painter, int x, int y, const QString &style, const PmMetrics &box,
                     const PmOptions &options, bool descender);

#endif
