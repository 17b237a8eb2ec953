/*
 * Builds and recycles the nodes of the token tree. The constructor and reset both copy the line
 * pen from one shared default pen. reset puts a reused object back into the state the constructor
 * gives it. The setters mark the token dirty so that it is measured again. replaceKind walks this
 * token and its three child lists recursively, stopping at the nesting limit.
 */
#include "pmtoken.h"

#include "pmnesting.h"

namespace {

// Parsing creates many tokens; copying one ready pen is much cheaper than reading "1pt" anew.
const RyLinePen &defaultLinePen()
{
    // A function-local static is built once, on the first call, and every token copies from it
    // afterwards.
    static const RyLinePen pen;
    return pen;
}

} // namespace

PmToken::PmToken(int kind)
    : kind(kind)
    , linePen(defaultLinePen())
{
}

namespace {

void resetList(PmTokenList &list)
{
    list.metrics = PmMetrics();
    if (!list.tokens.isEmpty())
        list.tokens.clear();
    list.dirty = true;
    list.rowAscent = 0;
    list.rowDescent = 0;
}

template <typename T>
void clearIfSet(T &container)
{
    if (!container.isEmpty())
        container.clear();
}

} // namespace

void PmToken::reset(int kind)
{
    // What the constructor and the member initializers give, member by member: cheaper than
    // building a whole token and assigning it.
    resetList(firstList);
    resetList(secondList);
    resetList(thirdList);
    modifier = 0;
    metrics = PmMetrics();
    partMetrics = PmMetrics();
    extra = 0;
    x = 0;
    this->kind = kind;
    sourceText = QString();
    depth = 0;
    scriptLevel = 0.0;
    linePen = defaultLinePen();
    paintRect = QRect();
    dirty = true;
    cambria = false;
    clearIfSet(matrixRowHeights);
    clearIfSet(matrixColumnWidths);
    clearIfSet(matrixColumnOffsets);
    // -1 means the text came from no formatted run, the same as the member initializer.
    runIndex = -1;
    m_text = QString();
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
    // TK_ERROR (0) as `from` only retypes this token. For example, replaceKind(0, TK_NUMBER) makes
    // this token a number and leaves the child lists untouched.
    if (from == TK_ERROR)
        kind = to;
    else
        replaceKindAt(from, to, 0);
}

void PmToken::replaceKindAt(int from, int to, int level)
{
    if (kind == from)
        kind = to;
    // This token is still checked at the limit, but lists deeper than PmNestingLimit levels are
    // left unchanged.
    if (level >= PmNestingLimit)
        return;
    for (PmTokenList *list : {&firstList, &secondList, &thirdList}) {
        for (PmToken *child : qAsConst(list->tokens))
            child->replaceKindAt(from, to, level + 1);
    }
}
