/*
 * Implements the index-safe queries, bracket matching, token insertion and splitting, and the
 * recursive checks of a token row. All new tokens come from the factory passed in, and the row
 * stores only pointers to them. The recursive helpers count levels so that descent stops at
 * PmNestingLimit.
 */
#include "pmtokenlist.h"

#include "pmnesting.h"
#include "pmtoken.h"
#include "pmtokenfactory.h"

#include <algorithm>

QString PmTokenList::textAt(int i) const
{
    const PmToken *token = tokenAt(i);
    return token ? token->text() : QString();
}

int PmTokenList::matchingClose(int i) const
{
    if (i < 0 || i >= tokens.size())
        return -1;
    // Any other token counts as its own group, so matchingClose(3) on a TK_NUMBER at 3 gives 3.
    if (tokens.at(i)->kind != TK_OPEN)
        return i;
    // Nested pairs are balanced by counting. For the row ( ( ) ) the depth goes 1, 2, 1, 0, and
    // index 3 is returned.
    int depth = 1;
    for (int j = i + 1; j < tokens.size(); ++j) {
        const int kind = tokens.at(j)->kind;
        if (kind == TK_OPEN)
            ++depth;
        else if (kind == TK_CLOSE && --depth == 0)
            return j;
    }
    return -1;
}

int PmTokenList::matchingOpen(int i) const
{
    if (i < 0 || i >= tokens.size() || tokens.at(i)->kind != TK_CLOSE)
        return -1;
    int depth = 1;
    for (int j = i - 1; j >= 0; --j) {
        const int kind = tokens.at(j)->kind;
        if (kind == TK_CLOSE)
            ++depth;
        else if (kind == TK_OPEN && --depth == 0)
            return j;
    }
    return -1;
}

QPair<int, int> PmTokenList::firstBracketPair(int from) const
{
    // Each TK_OPEN overwrites `open`, so the first TK_CLOSE pairs with the nearest opening bracket
    // before it. For ( a ( b ) ) from 0 the result is (2, 4). A TK_CLOSE seen before any TK_OPEN
    // is skipped.
    int open = -1;
    for (int j = std::max(from, 0); j < tokens.size(); ++j) {
        const int kind = tokens.at(j)->kind;
        if (kind == TK_OPEN)
            open = j;
        else if (kind == TK_CLOSE && open >= 0)
            return qMakePair(open, j);
    }
    return qMakePair(open, -1);
}

PmToken *PmTokenList::appendToken(int kind, PmTokenFactory *factory)
{
    if (!factory)
        return nullptr;
    PmToken *token = factory->createToken(kind);
    if (kind == TK_POWER)
        token->setText(QStringLiteral("^"));
    else if (kind == TK_ADD)
        token->setText(QStringLiteral("+"));
    tokens.append(token);
    return token;
}

PmToken *PmTokenList::insertToken(int i, int kind, PmTokenFactory *factory)
{
    if (!factory)
        return nullptr;
    PmToken *token = factory->createToken(kind);
    if (kind == TK_POWER)
        token->setText(QStringLiteral("^"));
    // An index of -3 inserts at the front, and one past the end appends.
    tokens.insert(std::clamp(i, 0, int(tokens.size())), token);
    return token;
}

void PmTokenList::removeAt(int i)
{
    if (i >= 0 && i < tokens.size())
        tokens.removeAt(i);
}

void PmTokenList::splitToken(int i, int start, int end, int kind, PmTokenFactory *factory,
                             const QString &replacement, const QString &matched)
{
    PmToken *middle = tokenAt(i);
    if (!middle || !factory)
        return;
    const QString s = middle->text();
    // For "sin x" with start 0 and end 2, the parts become "", "sin" and " x".
    if (start < 0 || start > end || end >= s.length())
        return;

    // The outer parts take the old kind, which must be read before setToken overwrites it.
    PmToken *left = factory->createToken(middle->kind);
    left->setText(s.left(start));
    PmToken *right = factory->createToken(middle->kind);
    right->setText(s.mid(end + 1));
    if (replacement.isEmpty())
        middle->setToken(kind, s.mid(start, end - start + 1), QString(), 0);
    else
        middle->setToken(kind, replacement, matched, 0);

    // Slot i now holds the new left token, while the original object moves to i + 1. Pointers held
    // to it therefore see the new kind.
    tokens[i] = left;
    tokens.insert(i + 1, middle);
    tokens.insert(i + 2, right);
}

void PmTokenList::removeEmptyRaw()
{
    // The erase-remove idiom keeps the order of the remaining tokens.
    tokens.erase(std::remove_if(tokens.begin(), tokens.end(),
                                [](const PmToken *token) {
                                    return token->kind == TK_RAW && token->text().isEmpty();
                                }),
                 tokens.end());
}

bool PmTokenList::holdsOnlyNumbers() const
{
    return holdsOnlyNumbersAt(0);
}

bool PmTokenList::holdsOnlyNumbersAt(int level) const
{
    for (const PmToken *token : tokens) {
        if (token->kind != TK_NUMBER && token->kind != TK_BRACKETS)
            return false;
        for (const PmTokenList *child : {&token->firstList, &token->secondList, &token->thirdList}) {
            // Empty child lists are skipped, so a plain number with no children passes.
            if (child->isEmpty())
                continue;
            if (level >= PmNestingLimit || !child->holdsOnlyNumbersAt(level + 1))
                return false;
        }
    }
    return true;
}

void PmTokenList::markDirty()
{
    markDirtyAt(0);
}

void PmTokenList::markDirtyAt(int level)
{
    dirty = true;
    for (PmToken *token : qAsConst(tokens)) {
        token->dirty = true;
        // Tokens at the limit are still marked, but their child lists are not visited.
        if (level >= PmNestingLimit)
            continue;
        token->firstList.markDirtyAt(level + 1);
        token->secondList.markDirtyAt(level + 1);
        token->thirdList.markDirtyAt(level + 1);
    }
}
