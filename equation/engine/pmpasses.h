#ifndef PMPASSES_H
#define PMPASSES_H

// Small helpers shared by the parser passes (pmpasses_*.cpp). Not part of the engine's interface.

#include "pmnesting.h"
#include "pmtoken.h"
#include "pmtokenfactory.h"
#include "pmtokenlist.h"

namespace PmPasses {

// Kinds that make up a plain operand: "2", "x", "cm", a Greek letter.
inline bool isOperandKind(int kind)
{
    return kind == TK_NUMBER || kind == TK_UNIT || kind == TK_GREEK || kind == TK_VARIABLE;
}

inline bool isSpaceKind(int kind)
{
    return kind == TK_SPACE || kind == TK_NOSPACE;
}

// A bracket that groups without being drawn.
inline void makeInvisible(PmToken *token)
{
    if (token)
        token->setText(QString());
}

// A new token of kind with the given text.
inline PmToken *newToken(PmTokenFactory *factory, int kind, const QString &text = QString())
{
    PmToken *token = factory->createToken(kind);
    if (!text.isEmpty())
        token->setText(text);
    return token;
}

// Moves the tokens from..to (inclusive) of row to the end of into. Nothing when to < from.
inline void moveRange(PmTokenList &row, int from, int to, PmTokenList &into)
{
    if (from < 0 || to < from || to >= row.size())
        return;
    into.tokens.append(row.tokens.mid(from, to - from + 1));
    row.tokens.erase(row.tokens.begin() + from, row.tokens.begin() + to + 1);
    into.dirty = true;
}

// Applies pass(list, level + 1) to each non-empty child list of token, first to third, unless the
// walk is already at the nesting limit.
template <typename Pass>
void descend(PmToken *token, int level, Pass pass)
{
    if (level >= PmNestingLimit)
        return;
    for (PmTokenList *list : {&token->firstList, &token->secondList, &token->thirdList}) {
        if (!list->isEmpty())
            pass(*list, level + 1);
    }
}

} // namespace PmPasses

#endif
