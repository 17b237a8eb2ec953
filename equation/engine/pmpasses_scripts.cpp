// Parser passes that prepare the flat row for the structure passes: bars as brackets, "C" and
// "P" between operands, the invisible groups around exponents, function arguments and the
// operands of two-operand words, lower-case vectors, powered and subscripted bracket groups and
// binomial columns.

#include "pmlevels.h"
#include "pmoptions.h"
#include "pmpasses.h"
#include "rynumbers.h"

#include <QVector>

#include <algorithm>

using namespace PmPasses;

namespace {

bool isFunctionLike(int kind)
{
    return kind == TK_FUNCTION || kind == TK_ARCSINCOSTAN || kind == TK_SQRT || kind == TK_ARC;
}

// Kinds that an unbracketed function argument runs over.
bool isArgumentKind(int kind)
{
    return kind == TK_NUMBER || kind == TK_POWER || kind == TK_UNIT || kind == TK_GREEK
        || kind == TK_OPEN || kind == TK_VARIABLE;
}

bool isLowerCaseVariable(const PmToken *token)
{
    return token->kind == TK_VARIABLE && isAllLowerCase(token->text());
}

// A single letter a-z; -1 for anything else.
int lowerCaseLetter(const PmToken *token)
{
    const QString text = token->text();
    if (token->kind != TK_VARIABLE || text.size() != 1)
        return -1;
    const ushort c = text.at(0).unicode();
    return c >= 'a' && c <= 'z' ? int(c - 'a') : -1;
}

// Whether the token at i still belongs to the exponent or subscript that starts at start: an
// operand, or a power once the run has begun. A letter right after a number ends the run, so
// that "x^2y" raises only the 2, as "x2y" does.
bool belongsToScript(const PmTokenList &row, int start, int i)
{
    const int kind = row.kindAt(i);
    if (kind == TK_POWER)
        return i > start;
    if (!isOperandKind(kind))
        return false;
    return kind == TK_NUMBER || i == start || row.kindAt(i - 1) != TK_NUMBER;
}

void markCombinationsAt(PmTokenList &row, int level)
{
    if (row.size() < 3)
        return;
    for (int i = row.size() - 2; i >= 1; --i) {
        PmToken *token = row.tokens.at(i);
        const QString text = token->text();
        if (token->kind == TK_VARIABLE
            && (text == QLatin1String("C") || text == QLatin1String("P"))) {
            const PmToken *left = row.tokens.at(i - 1);
            const PmToken *right = row.tokens.at(i + 1);
            const bool rightOperand = right->kind == TK_NUMBER || right->kind == TK_OPEN
                || isLowerCaseVariable(right);
            const bool leftOperand = left->kind == TK_NUMBER || left->kind == TK_CLOSE
                || isLowerCaseVariable(left);
            if (rightOperand && leftOperand)
                token->setToken(text == QLatin1String("C") ? TK_COMBINATION : TK_PERMUTATION, text,
                                QString(), 0);
        }
        descend(token, level, markCombinationsAt);
    }
}

void markLowerCaseAutomaticAt(PmTokenList &row, int level)
{
    bool equalsSeen = false;
    bool forbidden = false;
    bool unitVectors = false;
    for (PmToken *token : qAsConst(row.tokens)) {
        if (token->kind == TK_EQUAL) {
            equalsSeen = true;
        } else if (token->kind == TK_VARIABLE) {
            const QString text = token->text();
            if (text == QLatin1String("x") || text == QLatin1String("y")
                || text == QLatin1String("z") || text == QLatin1String("Z"))
                forbidden = true;
            else if (text == QLatin1String("i") || text == QLatin1String("j")
                     || text == QLatin1String("k"))
                unitVectors = true;
            else if (equalsSeen)
                forbidden = true;
        }
        descend(token, level, markLowerCaseAutomaticAt);
    }
    if (!unitVectors || forbidden)
        return;
    for (PmToken *token : qAsConst(row.tokens)) {
        if (lowerCaseLetter(token) >= 0)
            token->setToken(TK_LCVECTOR, token->text(), QString(), 0);
    }
}

void markLowerCaseChosenAt(PmTokenList &row, const PmOptions &options, int level)
{
    for (PmToken *token : qAsConst(row.tokens)) {
        const int letter = lowerCaseLetter(token);
        if (letter >= 0 && options.letterFlag(letter))
            token->setToken(TK_LCVECTOR, token->text(), QString(), 0);
        descend(token, level, [&options](PmTokenList &list, int inner) {
            markLowerCaseChosenAt(list, options, inner);
        });
    }
}

void hideSubscriptedBracketsAt(PmTokenList &row, int level)
{
    for (int i = row.size() - 1; i >= 0; --i) {
        PmToken *token = row.tokens.at(i);
        // Only brackets that hold nothing but a subscripted letter are there just to group
        // it: hiding those around "x\2-x\1" would square x\1 alone in "(x\2-x\1)^2".
        if (token->kind == TK_BRACKETS && token->firstList.size() == 2
            && token->firstList.kindAt(0) == TK_VARIABLE
            && token->firstList.kindAt(1) == TK_SUBSCRIPT)
            token->setText(QString());
        if (level < PmNestingLimit && !token->firstList.isEmpty())
            hideSubscriptedBracketsAt(token->firstList, level + 1);
    }
}

// The top entry of a binomial column loses the power and bracket wrapped around its content:
// its first child becomes the power's first child, or that bracket group's first child. An empty
// list ends the unwrapping where it is.
void unwrapFirstChild(PmToken *top)
{
    const PmToken *child = top->firstList.tokenAt(0);
    if (!child || child->kind != TK_POWER)
        return;
    PmToken *inner = child->firstList.tokenAt(0);
    if (!inner)
        return;
    if (inner->kind == TK_BRACKETS && inner->firstList.tokenAt(0))
        inner = inner->firstList.tokenAt(0);
    top->firstList.tokens[0] = inner;
    top->firstList.dirty = true;
    top->dirty = true;
}

void mergeBinomialColumnsAt(PmTokenList &row, int level)
{
    if (level < PmNestingLimit) {
        for (PmToken *token : qAsConst(row.tokens)) {
            if (!token->firstList.isEmpty())
                mergeBinomialColumnsAt(token->firstList, level + 1);
        }
    }
    for (int i = 0; i + 1 < row.size(); ++i) {
        PmToken *brackets = row.tokens.at(i);
        const PmToken *column = row.tokens.at(i + 1);
        if (brackets->kind != TK_BRACKETS || column->kind != TK_COLUMN
            || columnEntryCount(*column) != 2)
            continue;
        // The bottom entry goes up, the top entry down: the bracket's scripts are superscript
        // first, subscript second. A top entry of any kind stays visible; an empty one is none.
        PmToken *top = columnEntryAt(*column, 0);
        PmToken *bottom = column->secondList.tokenAt(0);
        if (top && (top->kind == TK_BRACKETS || top->kind == TK_FRACTION))
            unwrapFirstChild(top);
        bottom->replaceKind(TK_FRACTION, TK_SMALLFRACTION);
        brackets->secondList.tokens.append(bottom);
        if (top) {
            top->replaceKind(TK_FRACTION, TK_SMALLFRACTION);
            brackets->secondList.tokens.append(top);
        }
        brackets->secondList.dirty = true;
        brackets->dirty = true;
        row.removeAt(i + 1);
    }
}

} // namespace

void PmTokenList::pairBars()
{
    int open = 0;
    bool lastClosed = true;
    bool afterBar = false;
    for (PmToken *token : qAsConst(tokens)) {
        if (token->kind != TK_ABS) {
            afterBar = false;
            continue;
        }
        // A bar that follows another bar repeats what the last bar did while bars are open, so
        // "||v||" nests; any other bar closes while one is open.
        const bool opens = afterBar && open > 0 ? !lastClosed : open == 0;
        if (opens) {
            ++open;
            lastClosed = false;
        } else {
            --open;
            lastClosed = true;
        }
        token->setToken(opens ? TK_OPEN : TK_CLOSE, QStringLiteral("|"), QString(), 0);
        afterBar = true;
    }
}

void PmTokenList::markCombinations()
{
    markCombinationsAt(*this, 0);
}

void PmTokenList::groupScriptOperands(PmTokenFactory *factory)
{
    if (!factory)
        return;
    // One sweep: the brackets to add are noted against the tokens of the row as it stands and
    // put in at the end, so that long rows ("x^x^x^...", 20 000 times) cost no more than short
    // ones. Added pairs hold only operands and powers, so the typed brackets match as before.
    const int n = size();
    QVector<int> typedClose(n, -1);
    QVector<int> opens;
    for (int k = 0; k < n; ++k) {
        if (kindAt(k) == TK_OPEN)
            opens.append(k);
        else if (kindAt(k) == TK_CLOSE && !opens.isEmpty())
            typedClose[opens.takeLast()] = k;
    }
    QVector<int> closesBefore(n + 1, 0); // invisible closing brackets before token k
    QVector<bool> openAfter(n, false);   // an invisible opening bracket after the sign at k
    // A run stops at a bracket, and whether a token belongs to it depends only on the token
    // before it, so the run of a sign inside the last run ends where that run ended.
    int runEnd = -1;
    int pairs = 0;
    for (int j = 0; j < n; ++j) {
        const int kind = kindAt(j);
        if (kind != TK_POWER && kind != TK_SUBSCRIPT)
            continue;
        int end = j + 1; // the run is j + 1 .. end - 1
        if (closesBefore[j + 1] == 0) {
            if (j + 1 == n)
                continue; // a sign at the very end stays as it is
            if (kindAt(j + 1) == TK_OPEN) {
                // Typed brackets around an exponent or subscript are not drawn.
                makeInvisible(tokenAt(j + 1));
                makeInvisible(tokenAt(typedClose[j + 1]));
                continue;
            }
            if (j < runEnd && isOperandKind(kindAt(j + 1))) {
                end = runEnd;
            } else {
                while (end < n && (end == j + 1 || closesBefore[end] == 0)
                       && belongsToScript(*this, j + 1, end))
                    ++end;
            }
        }
        // Otherwise the sign ends an earlier run: its own pair stays empty.
        openAfter[j] = true;
        ++closesBefore[end];
        runEnd = end;
        ++pairs;
    }

    QList<PmToken *> out;
    out.reserve(n + 2 * pairs);
    for (int k = 0; k <= n; ++k) {
        for (int c = 0; c < closesBefore[k]; ++c)
            out.append(factory->createToken(TK_CLOSE));
        if (k == n)
            break;
        out.append(tokens.at(k));
        if (openAfter[k])
            out.append(factory->createToken(TK_OPEN));
    }
    tokens = out;
}

void PmTokenList::insertAutomaticPowers(PmTokenFactory *factory)
{
    if (!factory)
        return;
    for (int i = 0; i + 1 < size(); ++i) {
        if (kindAt(i + 1) != TK_NUMBER)
            continue;
        const int kind = kindAt(i);
        int sign = TK_POWER;
        if (kind == TK_FUNCTION && textAt(i) == QLatin1String("log"))
            sign = TK_SUBSCRIPT; // "log2" is the logarithm to base 2
        else if (kind != TK_FUNCTION && kind != TK_VARIABLE && kind != TK_CLOSE
                 && kind != TK_GREEK && kind != TK_UNIT)
            continue;
        insertToken(i + 2, TK_CLOSE, factory);
        insertToken(i + 1, TK_OPEN, factory);
        insertToken(i + 1, sign, factory);
    }
}

namespace {

template <typename Row>
void groupFunctionArgumentsIn(Row &row, PmTokenFactory *factory)
{
    for (int c = 0; c < row.size(); ++c) {
        const int kind = row.kindAt(c);
        if (!isFunctionLike(kind))
            continue;
        int s = c + 1;
        while (isSpaceKind(row.kindAt(s)))
            ++s;
        const int next = row.kindAt(s);
        if (next != TK_POWER && next != TK_OPEN && next != TK_SUBSCRIPT) {
            // Unbracketed argument; once it opens a bracket it runs until that is balanced.
            int end = s;
            for (; end < row.size(); ++end) {
                const int k = row.kindAt(end);
                if (!isArgumentKind(k))
                    break;
                if (k == TK_OPEN) {
                    // The group is passed in one step; unbalanced, it runs to the row's end.
                    const int close = row.matchingClose(end);
                    end = close >= 0 ? close : row.size() - 1;
                }
            }
            row.insertToken(end, TK_CLOSE, factory);
            row.insertToken(end, TK_CLOSE, factory);
            row.insertToken(s, TK_OPEN, factory);
        } else if (next == TK_OPEN) {
            const int close = row.matchingClose(s);
            if (close >= 0)
                row.insertToken(close + 1, TK_CLOSE, factory);
        } else {
            // A function with an exponent or subscript in brackets, then its argument.
            if (kind != TK_FUNCTION || row.kindAt(s + 1) != TK_OPEN)
                continue;
            const int scriptClose = row.matchingClose(s + 1);
            if (scriptClose < 0)
                continue;
            int t = scriptClose + 1;
            while (isSpaceKind(row.kindAt(t)))
                ++t;
            if (row.kindAt(t) == TK_OPEN) {
                const int close = row.matchingClose(t);
                row.insertToken(close >= 0 ? close + 1 : row.size(), TK_CLOSE, factory);
            } else {
                int end = t;
                while (end < row.size() && isArgumentKind(row.kindAt(end)))
                    ++end;
                row.insertToken(end, TK_CLOSE, factory);
                row.insertToken(end, TK_CLOSE, factory);
                row.insertToken(scriptClose + 1, TK_OPEN, factory);
            }
        }
        // The whole application is one group; go on after the function.
        row.insertToken(c, TK_OPEN, factory);
        ++c;
    }
}

} // namespace

void PmTokenList::groupFunctionArguments(PmTokenFactory *factory)
{
    if (factory)
        editRow(*this, [&](auto &row) { groupFunctionArgumentsIn(row, factory); });
}

namespace {

template <typename Row>
void groupPrefixOperandsIn(Row &row, PmTokenFactory *factory)
{
    // The outer group of the word done last, while it is balanced: in a chain such as
    // "3root3root..." it is the right operand of the next word.
    int lastOpen = -1;
    int lastClose = -1;
    for (int a = row.size() - 1; a >= 0; --a) {
        const int kind = row.kindAt(a);
        if (kind != TK_ROOT && kind != TK_LONGDIV && kind != TK_COMBINATION
            && kind != TK_PERMUTATION)
            continue;
        int word = a;
        int leftStart = a; // no left group: the group starts at the word itself
        bool balanced = true;
        const int before = row.kindAt(a - 1);
        if (a == 0) {
            row.insertToken(0, TK_CLOSE, factory);
            row.insertToken(0, TK_OPEN, factory);
            word += 2;
            leftStart = 0;
        } else if (isOperandKind(before)) {
            row.insertToken(a, TK_CLOSE, factory);
            row.insertToken(a - 1, TK_OPEN, factory);
            word += 2;
            leftStart = a - 1;
        } else if (before == TK_DIVIDE) {
            row.insertToken(a, TK_CLOSE, factory);
            row.insertToken(a, TK_OPEN, factory);
            word += 2;
            leftStart = a;
        } else if (before == TK_CLOSE) {
            leftStart = row.matchingOpen(a - 1);
            balanced = leftStart >= 0;
            leftStart = std::max(leftStart, 0);
        }

        // The left group's brackets went in before the last group.
        if (lastOpen > a) {
            lastOpen += word - a;
            lastClose += word - a;
        }
        const int after = row.kindAt(word + 1);
        int outerClose = -1;
        if (after == TK_OPEN) {
            const int close = word + 1 == lastOpen ? lastClose : row.matchingClose(word + 1);
            if (close >= 0) {
                row.insertToken(close + 1, TK_CLOSE, factory);
                outerClose = close + 2;
            }
            row.insertToken(leftStart, TK_OPEN, factory);
            ++word;
        } else if (after != TK_POWER) {
            int end = word + 1;
            while (isOperandKind(row.kindAt(end)))
                ++end;
            row.insertToken(end, TK_CLOSE, factory);
            row.insertToken(end, TK_CLOSE, factory);
            row.insertToken(word + 1, TK_OPEN, factory);
            row.insertToken(leftStart, TK_OPEN, factory);
            ++word;
            outerClose = end + 3;
        }
        lastOpen = balanced && outerClose >= 0 ? leftStart : -1;
        lastClose = outerClose;
        // Everything inserted before the word is a bracket; walking over it again is harmless.
        a = word;
    }
}

} // namespace

void PmTokenList::groupPrefixOperands(PmTokenFactory *factory)
{
    if (factory)
        editRow(*this, [&](auto &row) { groupPrefixOperandsIn(row, factory); });
}

void PmTokenList::markLowerCaseVectors(const PmOptions &options)
{
    if (options.LowerCase == 1)
        markLowerCaseAutomaticAt(*this, 0);
    else if (options.LowerCase == 2)
        markLowerCaseChosenAt(*this, options, 0);
}

void PmTokenList::groupPoweredBrackets(PmTokenFactory *factory)
{
    if (!factory)
        return;
    for (int i = size() - 2; i >= 0; --i) {
        if (kindAt(i) == TK_BRACKETS && kindAt(i + 1) == TK_POWER) {
            insertToken(i + 2, TK_CLOSE, factory);
            insertToken(i, TK_OPEN, factory);
        }
    }
}

void PmTokenList::hideSubscriptedBrackets()
{
    hideSubscriptedBracketsAt(*this, 0);
}

void PmTokenList::mergeBinomialColumns()
{
    mergeBinomialColumnsAt(*this, 0);
}
