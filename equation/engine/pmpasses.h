#ifndef PMPASSES_H
#define PMPASSES_H

// Small helpers shared by the parser passes (pmpasses_*.cpp). Not part of the engine's interface.

#include "pmnesting.h"
#include "pmtoken.h"
#include "pmtokenfactory.h"
#include "pmtokenlist.h"
#include "pmtokenrope.h"

#include <algorithm>

namespace PmPasses {

// A short row edited in place, with the answers of PmTokenRope; the passes that insert brackets
// all along a row are written once for both and take the rope for long rows.
class ListRow
{
public:
    explicit ListRow(PmTokenList &list) : m_list(list) {}
    int size() const { return m_list.size(); }
    PmToken *tokenAt(int i) const { return m_list.tokenAt(i); }
    int kindAt(int i) const { return m_list.kindAt(i); }
    QString textAt(int i) const { return m_list.textAt(i); }
    int matchingClose(int i) const { return m_list.matchingClose(i); }
    int matchingOpen(int i) const { return m_list.matchingOpen(i); }
    PmToken *insertToken(int i, int kind, PmTokenFactory *factory)
    {
        return m_list.insertToken(i, kind, factory);
    }
    PmToken *appendToken(int kind, PmTokenFactory *factory)
    {
        return m_list.appendToken(kind, factory);
    }
    void insert(int i, PmToken *token)
    {
        m_list.tokens.insert(std::clamp(i, 0, size()), token);
    }
    void set(int i, PmToken *token)
    {
        if (i >= 0 && i < size())
            m_list.tokens[i] = token;
    }
    void erase(int from, int to)
    {
        from = std::clamp(from, 0, size());
        to = std::clamp(to, from, size());
        m_list.tokens.erase(m_list.tokens.begin() + from, m_list.tokens.begin() + to);
    }
    QList<PmToken *> mid(int from, int count) const { return m_list.tokens.mid(from, count); }

private:
    PmTokenList &m_list;
};

// Rows longer than this are edited through a PmTokenRope. Tests lower it to run the rope on
// every row.
extern int ropeRowLength;

// Runs edit(row) on list as a ListRow, or, for a long list, on a rope whose tokens go back into
// the list afterwards.
template <typename Edit>
void editRow(PmTokenList &list, Edit edit)
{
    if (list.size() <= ropeRowLength) {
        ListRow row(list);
        edit(row);
        return;
    }
    PmTokenRope rope(list.tokens);
    edit(rope);
    list.tokens = rope.toList();
}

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
