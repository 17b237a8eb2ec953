#include "pmlevels.h"

#include "pmnesting.h"
#include "pmtoken.h"

namespace {

void assignDepthAt(PmTokenList &list, int depth, int level)
{
    for (PmToken *token : qAsConst(list.tokens)) {
        token->depth = depth;
        if (level >= PmNestingLimit)
            continue;
        const int inner = token->kind == TK_SMALLFRACTION ? depth + 1 : depth;
        assignDepthAt(token->firstList, inner, level + 1);
        assignDepthAt(token->secondList, inner, level + 1);
    }
}

// How much higher each child list of a token sits; a negative step leaves the list alone.
struct LevelSteps
{
    double first = 0;
    double second = 0;
    double third = -1;
};

LevelSteps levelSteps(const PmToken &token)
{
    const int kind = token.kind;
    if (kind == TK_POWER || kind == TK_PERMUTATION || kind == TK_COMBINATION)
        return {1, 1, -1};
    if (kind == TK_SUBSCRIPT)
        return {1.5, 1.5, -1};
    // A root's index is its second list; a bracket group's second list holds its scripts.
    if (kind == TK_ROOT || kind == TK_BRACKETS)
        return {0, 1, -1};
    if (kind == TK_CODEDRAW2) {
        const QString text = token.text();
        if (text == QLatin1String("@"))
            return {1.25, 1, 0};
        if (text == QLatin1String("box") || text == QLatin1String("so"))
            return {0, 1, 0};
        return {1, 1, 0}; // limits above and below, the body on the line
    }
    return {}; // TK_LONGDIV and every other kind: both lists on the token's own level
}

void assignScriptLevelAt(PmTokenList &list, double scriptLevel, int level)
{
    for (PmToken *token : qAsConst(list.tokens)) {
        token->scriptLevel = scriptLevel;
        if (level >= PmNestingLimit)
            continue;
        const LevelSteps steps = levelSteps(*token);
        assignScriptLevelAt(token->firstList, scriptLevel + steps.first, level + 1);
        assignScriptLevelAt(token->secondList, scriptLevel + steps.second, level + 1);
        if (steps.third >= 0)
            assignScriptLevelAt(token->thirdList, scriptLevel + steps.third, level + 1);
    }
}

} // namespace

void assignDepth(PmTokenList &list, int depth, const PmOptions &)
{
    assignDepthAt(list, depth, 0);
}

void assignScriptLevel(PmTokenList &list, double level, const PmOptions &)
{
    assignScriptLevelAt(list, level, 0);
}

// Both walk the chain of nested columns in a loop: a long "1&2&3&..." stack is as deep as it is
// long.
int columnEntryCount(const PmToken &column)
{
    int count = 0;
    for (const PmToken *c = &column;; ++count) {
        if (c->kind != TK_COLUMN)
            return 0;
        const PmToken *rest = c->secondList.tokenAt(0);
        if (!rest)
            return count;
        if (rest->kind != TK_COLUMN)
            return count + 2;
        c = rest;
    }
}

PmToken *columnEntryAt(const PmToken &column, int index)
{
    if (index < 0 || column.kind != TK_COLUMN)
        return nullptr;
    const PmToken *c = &column;
    for (; index > 0; --index) {
        PmToken *rest = c->secondList.tokenAt(0);
        if (!rest || rest->kind != TK_COLUMN)
            return rest;
        c = rest;
    }
    return c->firstList.tokenAt(0);
}
