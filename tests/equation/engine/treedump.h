#ifndef TREEDUMP_H
#define TREEDUMP_H

// Readable forms of whole token trees for the pass tests. A token is its kind, then its text in
// quotes when it has one, " bar" for modifier 4, then its child lists in square brackets,
// separated by " | " (trailing empty lists left out); a row joins its tokens with ", ":
// "VARIABLE 'x', POWER[BRACKETS ','[NUMBER '2']]".

#include "pmnesting.h"
#include "tokendump.h"

inline QString dumpTree(const PmTokenList &row, int level = 0);

inline QString dumpTreeToken(const PmToken *token, int level)
{
    if (!token)
        return QStringLiteral("NULL");
    QString out = kindName(token->kind);
    if (!token->text().isEmpty())
        out += QStringLiteral(" '") + token->text() + QLatin1Char('\'');
    if (token->modifier == 4)
        out += QStringLiteral(" bar");
    else if (token->modifier != 0)
        out += QStringLiteral(" modifier%1").arg(token->modifier);
    const PmTokenList *lists[3] = {&token->firstList, &token->secondList, &token->thirdList};
    int used = 3;
    while (used > 0 && lists[used - 1]->isEmpty())
        --used;
    if (used > 0) {
        if (level >= PmNestingLimit)
            return out + QStringLiteral("[...]");
        QStringList parts;
        for (int i = 0; i < used; ++i)
            parts << dumpTree(*lists[i], level + 1);
        out += QLatin1Char('[') + parts.join(QStringLiteral(" | ")) + QLatin1Char(']');
    }
    return out;
}

inline QString dumpTree(const PmTokenList &row, int level)
{
    QStringList parts;
    for (const PmToken *token : row.tokens)
        parts << dumpTreeToken(token, level);
    return parts.join(QStringLiteral(", "));
}

// Calls visit(token) for every token of the tree, down to the nesting limit.
template <typename Visit>
void forEachToken(const PmTokenList &row, Visit visit, int level = 0)
{
    for (const PmToken *token : row.tokens) {
        visit(token);
        if (!token || level >= PmNestingLimit)
            continue;
        for (const PmTokenList *list : {&token->firstList, &token->secondList, &token->thirdList})
            forEachToken(*list, visit, level + 1);
    }
}

#endif
