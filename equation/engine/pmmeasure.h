#ifndef PMMEASURE_H
#define PMMEASURE_H

#include <QFont>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

#include <functional>

#include "pmfontrun.h"
#include "pmmetrics.h"

class PmOptions;
class PmToken;
class PmTokenFactory;
class PmTokenList;
class PmFontMetrics;
class QPainter;

// Measuring: every token of a tree gets its box from the fonts of the painter's device, cached
// on the token and on its row until they are marked dirty again. All sizes are whole device
// pixels; every double is truncated toward zero. A walk stops at the nesting limit: content
// nested deeper measures as nothing.

// A double turned into whole pixels toward zero, kept inside +-10^9 (0 for NaN).
int truncateToInt(double value);

// The box of one token; x is the width of its row so far and previous the box of the token
// before it (all zero for the first). Measures only when the token is dirty and the painter is
// active; returns the cached box in any case. level counts the child lists above the token.
PmMetrics measureToken(PmToken &token, QPainter *painter, int x, const PmMetrics &previous,
                       const PmOptions &options, PmTokenFactory &factory,
                       const QList<PmFontRun> &runs, int level = 0);

// The tokens of list side by side: the sum of the widths, the largest ascent and descent. An
// empty list is width 0, height 0 and the descent of the options' font.
PmMetrics layoutRow(PmTokenList &list, QPainter *painter, const PmOptions &options,
                    PmTokenFactory &factory, const QList<PmFontRun> &runs, int level = 0);

// A radical over content of width w and height h: the sign's slant in front, the font's descent
// below.
QSize radicalSize(const PmFontMetrics &textMetrics, int w, int h);

// The box of a long-division bracket in front of content of width w and height h.
QSize longDivisionSize(const PmFontMetrics &painterMetrics, int w, int h);

// An accent or arrow of style over a box of w x h: at least one average character wide, taller
// by the room the accent needs.
QSize accentBoxSize(const PmFontMetrics &painterMetrics, const QString &style, int w, int h,
                    const PmOptions &options, bool descender);

// The row under a modifier: a single lower-case letter without ascender counts three quarters
// of its height, so that the accent sits close to it. Cached on the list like a row.
PmMetrics modifierRowMetrics(PmTokenList &list, QPainter *painter, const PmOptions &options,
                             PmTokenFactory &factory, const QList<PmFontRun> &runs,
                             int level = 0);

// A bracket, bar or integral sign beside content of height H and descent D. Up to 1.2 times the
// height of font it is a character of that font; taller, or always for "[|" and "|]", it is
// built from pieces of the Symbol layout, 3, 5, 7, ... of them.
struct PmTallGlyph
{
    bool pieces = false;
    QString text;       // the character drawn when not built from pieces
    QFont font;         // font of the text, or of the pieces
    int count = 0;      // number of pieces
    QString bottom;     // the pieces, as Unicode characters
    QString extension;
    QString middle;     // braces only
    QString top;
    PmMetrics box;      // width, height and descent of the whole glyph
};

// "(", "[", "{", ")", "]", "}", "|", "|[", "]|", "[|", "|]" or the integral sign (the Symbol
// layout's code 242 as Unicode, U+222B). Sets the painter's font to the pieces' font.
PmTallGlyph tallGlyphLayout(QPainter *painter, const QString &glyph, int height, int descent,
                            const QFont &font);
// The box of tallGlyphLayout; width is not used, it is kept for the callers' symmetry.
PmMetrics tallGlyphMetrics(QPainter *painter, const QString &glyph, int width, int height,
                           int descent, const QFont &font);

// The opening and closing glyph texts of a bracket token's text such as "(,)": split at the
// first ","; "#" on either side is no glyph; without "," the whole text opens.
QPair<QString, QString> bracketGlyphs(const QString &text);

// Lowers the baseline of a power that follows a taller bracket group, in list and below it.
void raisePowersAfterBrackets(PmTokenList &list, const PmOptions &options);

// Sizes the painter's font so that its ascent is close to a: down in quarter points while it is
// taller (never below a quarter point), then one quarter point up; or up until it reaches a, at
// most ten quarter points.
void fitFontToAscent(QPainter *painter, int ascent);

// The size at which that walk down ends for a font of start points whose ascent there,
// startAscent, is taller than ascent: ascentAt gives the ascent at a size, which must not fall
// as the size grows. It is asked at most about twice the logarithm of the quarter points
// between, and a few times when the start's ascent per point holds further down.
double shrunkFontPoints(double start, int startAscent, int ascent,
                        const std::function<int(double)> &ascentAt);

// The integral sign as a glyph text for tallGlyphLayout.
QString integralGlyph();

#endif
