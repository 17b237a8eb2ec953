#ifndef PMTOKEN_H
#define PMTOKEN_H

#include <QRect>
#include <QString>
#include <QVector>

#include "pmfontrun.h"
#include "pmmetrics.h"
#include "pmtokenkind.h"
#include "pmtokenlist.h"
#include "rylinepen.h"

class PmOptions;
class QPainter;
struct PmFontAndColor; // pmfonts.h
struct PmTokenStyle;   // pmfonts.h

// One node of the token tree. What the three child lists hold depends on the kind (the exponent
// of a power, numerator and denominator of a fraction, limits and body of a big operator, ...).
// Tokens are made and owned by a PmTokenFactory; no pointer to one survives the next parse.
class PmToken
{
public:
    explicit PmToken(int kind = TK_ERROR);
    // Back to what PmToken(kind) makes, for a token object made anew (PmTokenFactory). Keep it
    // in step with the members below.
    void reset(int kind);

    QString text() const { return m_text; }
    // Sets the displayed text and the dirty flag.
    void setText(const QString &text);
    // Sets kind, text, source text and modifier in one step, and the dirty flag.
    void setToken(int kind, const QString &text, const QString &sourceText, int modifier);
    // With `from` 0 only this token becomes `to`. Otherwise every token of kind `from` in this
    // token and, recursively, in its child lists becomes `to`, down to the nesting limit.
    void replaceKind(int from, int to);

    // The token's font and colour under options, from the run its text came from when it has
    // one; scaled shrinks it by depth and script level (pmfonts.cpp; include pmfonts.h).
    PmFontAndColor tokenFont(const PmOptions &options, const QList<PmFontRun> &runs,
                             bool scaled) const;
    // Sets the Cambria flag and the line pen from the scaled font, and on an active painter its
    // font, a solid brush in the token colour and the line pen. Every measure and paint step
    // starts with it.
    void applyStyle(QPainter *painter, const PmOptions &options, const QList<PmFontRun> &runs);

    // What the style of a token depends on besides the options and the runs: under the same
    // options and runs, tokens with equal keys get the same font, colour and pen.
    struct StyleKey
    {
        int group = 0; // the kinds tokenFont treats alike
        int runIndex = -1;
        int depth = 0;
        double scriptLevel = 0.0;

        bool operator==(const StyleKey &o) const
        {
            return group == o.group && runIndex == o.runIndex && depth == o.depth
                && scriptLevel == o.scriptLevel;
        }
    };
    StyleKey styleKey() const;
    // What applyStyle works out for the token, without a painter (pmfonts.h).
    PmTokenStyle style(const PmOptions &options, const QList<PmFontRun> &runs) const;
    // applyStyle with a style worked out before for a token of the same key: a pass over a tree
    // works out each style once.
    void applyStyle(QPainter *painter, const PmTokenStyle &style);

    PmTokenList firstList;
    PmTokenList secondList;
    PmTokenList thirdList;
    int modifier = 0; // 4: a bar over a bracket group
    PmMetrics metrics;
    PmMetrics partMetrics; // the sign box of a big operator
    int extra = 0;
    int x = 0; // offset from the start of the root row
    int kind = TK_ERROR;
    QString sourceText; // the keyword as typed when a keyword was replaced, else ""
    int depth = 0;
    double scriptLevel = 0.0;
    RyLinePen linePen;
    QRect paintRect;
    bool dirty = true;
    bool cambria = false; // the token's font family begins with "Cambria"
    // Matrix layout of a TK_MATRIX, sized by the measuring from its cells.
    QVector<int> matrixRowHeights; // later the row offsets
    QVector<int> matrixColumnWidths;
    QVector<int> matrixColumnOffsets;
    int runIndex = -1; // formatted run of the entry text the text came from; -1 none

private:
    void replaceKindAt(int from, int to, int level);

    QString m_text; // as displayed: a keyword's replacement, a number's digits, "" when invisible
};

inline int PmTokenList::kindAt(int i) const
{
    const PmToken *token = tokenAt(i);
    return token ? token->kind : TK_ERROR;
}

#endif
