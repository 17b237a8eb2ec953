#include "pmtoken.h"

#include "pmnesting.h"

namespace {

// Parsing creates many tokens; copying one ready pen is much cheaper than reading "1pt" anew.
const RyLinePen &defaultLinePen()
{
    static const RyLinePen pen;
    return pen;
}

} // namespace

PmToken::PmToken(int kind)
    : kind(kind)
    , linePen(defaultLinePen())
{
}

void PmToken::setText(const QString &text)
{
    m_text = text;
    dirty = true;
}

void PmToken::setToken(int kind, const QString &text, const QString &sourceText, int modifier)
{
    this->kind = kind;
    m_text = text;
    this->sourceText = sourceText;
    this->modifier = modifier;
    dirty = true;
}

void PmToken::replaceKind(int from, int to)
{
    if (from == TK_ERROR)
        kind = to;
    else
        replaceKindAt(from, to, 0);
}

void PmToken::replaceKindAt(int from, int to, int level)
{
    if (kind == from)
        kind = to;
    if (level >= PmNestingLimit)
        return;
    for (PmTokenList *list : {&firstList, &secondList, &thirdList}) {
        for (PmToken *child : qAsConst(list->tokens))
            child->replaceKindAt(from, to, level + 1);
    }
}
