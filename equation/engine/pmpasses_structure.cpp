// Parser passes that finish the tree: radicands and root indexes, the limits and bodies of big
// operators, arcs and two-operand words, fractions and columns, bracket groups, bars over
// groups, matrices and mixed numbers.

#include "pmlevels.h"
#include "pmoptions.h"
#include "pmpasses.h"
#include "rynumbers.h"

#include <QVector>

#include <algorithm>
#include <cmath>

using namespace PmPasses;

namespace {

// Moves the operand that starts at start into into: that token, or the whole bracket group it
// opens (to the end of the row when the group is not closed). Its outer brackets become
// invisible.
void takeOperand(PmTokenList &row, int start, PmTokenList &into)
{
    if (start >= row.size())
        return;
    const int close = row.matchingClose(start);
    const int end = close >= 0 ? close : row.size() - 1;
    if (row.kindAt(start) == TK_OPEN)
        makeInvisible(row.tokenAt(start));
    if (row.kindAt(end) == TK_CLOSE)
        makeInvisible(row.tokenAt(end));
    moveRange(row, start, end, into);
}

// A radical or an arc takes the argument group that the function-argument pass put after it,
// also when the sign was typed with spaces before its argument ("sqrt 2x"): those spaces only
// separate the keyword and leave the row.
void takeArgument(PmTokenList &row, int sign, PmTokenList &into)
{
    int start = sign + 1;
    while (isSpaceKind(row.kindAt(start)))
        ++start;
    if (start > sign + 1 && row.kindAt(start) == TK_OPEN)
        row.tokens.erase(row.tokens.begin() + sign + 1, row.tokens.begin() + start);
    takeOperand(row, sign + 1, into);
}

// A new token of the kind and text of old, with an empty source text, in old's place.
PmToken *replaceWithNew(PmTokenList &row, int i, PmTokenFactory *factory, bool keepText)
{
    const PmToken *old = row.tokens.at(i);
    PmToken *token = factory->createToken(old->kind);
    if (keepText)
        token->setText(old->text());
    row.tokens[i] = token;
    return token;
}

void nestSquareRootsAt(PmTokenList &row, PmTokenFactory *factory, int level)
{
    for (int i = row.size() - 1; i >= 0; --i) {
        descend(row.tokens.at(i), level, [factory](PmTokenList &list, int inner) {
            nestSquareRootsAt(list, factory, inner);
        });
        if (row.kindAt(i) == TK_SQRT) {
            PmToken *root = replaceWithNew(row, i, factory, true);
            takeArgument(row, i, root->firstList);
        }
    }
}

void nestRootsAt(PmTokenList &row, PmTokenFactory *factory, int level)
{
    const auto pass = [factory](PmTokenList &list, int inner) { nestRootsAt(list, factory, inner); };
    for (int a = row.size() - 1; a >= 0; --a) {
        descend(row.tokens.at(a), level, pass);
        if (row.kindAt(a) != TK_ROOT)
            continue;
        PmToken *root = replaceWithNew(row, a, factory, true);
        takeOperand(row, a + 1, root->firstList);
        // The index is the bracket group before the word.
        const int start = row.matchingOpen(a - 1);
        if (start < 0)
            continue;
        makeInvisible(row.tokenAt(start));
        makeInvisible(row.tokenAt(a - 1));
        moveRange(row, start, a - 1, root->secondList);
        // The index was not walked yet: it lay to the left.
        if (level < PmNestingLimit)
            nestRootsAt(root->secondList, factory, level + 1);
        a = start; // the root's new place; the walk goes on before it
    }
}

// The body of an integral, sum or product: from `from` on, after one separating space (which
// leaves the row), up to a space or a closing bracket outside any bracket of the body.
void takeBody(PmTokenList &row, int from, PmTokenList &into)
{
    if (row.kindAt(from) == TK_SPACE)
        row.removeAt(from);
    int end = from;
    for (int depth = 0; end < row.size(); ++end) {
        const int kind = row.kindAt(end);
        if (depth == 0 && (kind == TK_SPACE || kind == TK_CLOSE))
            break;
        if (kind == TK_OPEN)
            ++depth;
        else if (kind == TK_CLOSE)
            --depth;
    }
    moveRange(row, from, end - 1, into);
}

bool takesBody(const QString &text)
{
    return text == QLatin1String("int") || text == QLatin1String("sigma")
        || text == QLatin1String("sum") || text == QLatin1String("product");
}

// The operand grouping gave the separator between two limits an invisible group around both
// operands. Split at the separator, its opening bracket would stay in the lower limit and its
// closing bracket in the upper one, each without a partner; the group is taken out instead, and
// the operands keep their own groups. True when it was there.
bool dropSeparatorGroup(PmTokenList &row, int first, int separator, int last)
{
    const int leftOpen = row.matchingOpen(separator - 1);
    const int rightClose = row.matchingClose(separator + 1);
    if (leftOpen < 0 || rightClose < 0 || row.kindAt(separator + 1) != TK_OPEN)
        return false;
    const int open = leftOpen - 1;
    const int close = rightClose + 1;
    if (open < first || close > last || row.kindAt(open) != TK_OPEN
        || !row.textAt(open).isEmpty() || row.textAt(close) != QString()
        || row.matchingClose(open) != close)
        return false;
    row.removeAt(close);
    row.removeAt(open);
    return true;
}

void buildBigOperatorsAt(PmTokenList &row, PmTokenFactory *factory, int level)
{
    const auto pass = [factory](PmTokenList &list, int inner) {
        buildBigOperatorsAt(list, factory, inner);
    };
    for (PmToken *token : qAsConst(row.tokens))
        descend(token, level, pass);

    for (int u = row.size() - 1; u >= 0; --u) {
        PmToken *op = row.tokens.at(u);
        if (op->kind != TK_CODEDRAW2)
            continue;
        const QString text = op->text();
        const PmToken *open = row.tokenAt(u + 1);
        const bool limits = open && open->kind == TK_OPEN && !open->text().isEmpty();
        if (limits) {
            // Limits in typed brackets: "sum(i=1,n)", lower and upper split at the last
            // separator.
            int close = row.matchingClose(u + 1);
            int last = close >= 0 ? close - 1 : row.size() - 1;
            int separator = -1;
            for (int p = last; p > u + 1 && separator < 0; --p) {
                if (row.kindAt(p) == TK_SEPARATOR)
                    separator = p;
            }
            if (separator >= 0 && dropSeparatorGroup(row, u + 2, separator, last)) {
                --separator;
                last -= 2;
                if (close >= 0)
                    close -= 2;
            }
            op->firstList.tokens.clear();
            op->secondList.tokens.clear();
            op->thirdList.tokens.clear();
            const int lowerEnd = separator >= 0 ? separator - 1 : last;
            if (lowerEnd >= u + 2)
                op->firstList.tokens = row.tokens.mid(u + 2, lowerEnd - u - 1);
            if (separator >= 0 && last > separator)
                op->secondList.tokens = row.tokens.mid(separator + 1, last - separator);

            if (takesBody(text) && close >= 0)
                takeBody(row, close + 1, op->thirdList);

            if (text == QLatin1String("lim") && !op->firstList.isEmpty()) {
                // "lim(x->0+)": the side of a one-sided limit is drawn raised.
                const int side = op->firstList.tokens.last()->kind;
                if (side == TK_ADD || side == TK_SUBTRACT) {
                    PmToken *power = factory->createToken(TK_POWER);
                    PmToken *sign = power->firstList.appendToken(side, factory);
                    sign->setText(side == TK_ADD ? QStringLiteral("+") : QStringLiteral("-"));
                    op->firstList.tokens.last() = power;
                }
            }
            // Limits and body lay to the right and were walked already; walking them again
            // would hand a built operator a second body.
            row.tokens.erase(row.tokens.begin() + u + 1,
                             row.tokens.begin() + (close >= 0 ? close : last) + 1);
        }
        if ((text == QLatin1String("box") || text == QLatin1String("so"))
            && op->firstList.isEmpty())
            op->firstList.tokens.append(newToken(factory, TK_SPACE, QStringLiteral(" ")));
        if (takesBody(text) && !limits)
            takeBody(row, u + 1, op->thirdList);
        op->dirty = true;
    }
}

void nestPrefixOperandAt(PmTokenList &row, PmTokenFactory *factory, int kind, int level)
{
    for (int i = row.size() - 1; i >= 0; --i) {
        descend(row.tokens.at(i), level, [factory, kind](PmTokenList &list, int inner) {
            nestPrefixOperandAt(list, factory, kind, inner);
        });
        if (row.kindAt(i) == kind) {
            PmToken *token = replaceWithNew(row, i, factory, false);
            takeArgument(row, i, token->firstList);
        }
    }
}

void buildTwoOperandWordsAt(PmTokenList &row, PmTokenFactory *factory, int kind, int level)
{
    const auto pass = [factory, kind](PmTokenList &list, int inner) {
        buildTwoOperandWordsAt(list, factory, kind, inner);
    };
    for (int b = row.size() - 1; b >= 0; --b) {
        descend(row.tokens.at(b), level, pass);
        if (row.kindAt(b) != kind)
            continue;
        PmToken *word = replaceWithNew(row, b, factory, true);
        takeOperand(row, b + 1, word->firstList);
        const int start = b > 0 ? row.matchingOpen(b - 1) : -1;
        if (start >= 0) {
            makeInvisible(row.tokenAt(start));
            makeInvisible(row.tokenAt(b - 1));
            moveRange(row, start, b - 1, word->secondList);
            // The left operand was not walked yet.
            if (level < PmNestingLimit)
                buildTwoOperandWordsAt(word->secondList, factory, kind, level + 1);
        }
        // Empty operands still take room.
        if (word->firstList.size() == 2 && word->firstList.kindAt(0) == TK_OPEN
            && word->firstList.kindAt(1) == TK_CLOSE)
            word->firstList.tokens.insert(1, newToken(factory, TK_SPACE, QStringLiteral(" ")));
        if (word->secondList.isEmpty())
            word->secondList.tokens.append(newToken(factory, TK_SPACE, QStringLiteral(" ")));
        // A word without a left group ("12 div 144" typed with spaces) ends nothing: the words
        // and exponents to its left are still built.
        if (start >= 0)
            b = start;
    }
}

void buildColumnsAt(PmTokenList &list, int op, PmTokenFactory *factory, int level);

template <typename Row>
void buildColumnsIn(Row &row, int op, PmTokenFactory *factory, int level)
{
    const auto pass = [op, factory](PmTokenList &list, int inner) {
        buildColumnsAt(list, op, factory, inner);
    };
    for (int a = row.size() - 1; a >= 0; --a) {
        PmToken *token = row.tokenAt(a);
        if (token->kind != op) {
            descend(token, level, pass);
            continue;
        }
        // The operand grouping made "( (left) op (right) )"; without a left group (unbalanced
        // typed brackets) the left operand runs from the row start.
        const int close = row.matchingClose(a + 1);
        const int open = row.matchingOpen(a - 1);
        const int rightEnd = close >= 0 ? close : row.size() - 1;
        const int leftStart = std::max(open, 0);

        PmToken *built = factory->createToken(op == TK_DIVIDE ? TK_FRACTION : TK_COLUMN);
        if (op == TK_DIVIDE)
            built->setText(QStringLiteral("/"));
        built->firstList.tokens = row.mid(leftStart, a - leftStart);
        built->secondList.tokens = row.mid(a + 1, rightEnd - a);
        // The right operand was walked already, from one level higher: walking it again would
        // find nothing more, but would cost its whole depth once for every link of a chain.
        if (level < PmNestingLimit && !built->firstList.isEmpty())
            pass(built->firstList, level + 1);

        // The operation's own brackets go too; the built token takes the place of the opening
        // one, or of the removed tokens when there is none.
        const int removeEnd = row.kindAt(rightEnd + 1) == TK_CLOSE ? rightEnd + 1 : rightEnd;
        row.erase(leftStart, removeEnd + 1);
        int at = leftStart;
        if (leftStart > 0 && row.kindAt(leftStart - 1) == TK_OPEN) {
            at = leftStart - 1;
            row.set(at, built);
        } else {
            row.insert(at, built);
        }
        if (op == TK_DIVIDE) {
            row.insertToken(at + 1, TK_CLOSE, factory);
            row.insertToken(at, TK_OPEN, factory);
        }
        a = at;
    }
}

void buildColumnsAt(PmTokenList &list, int op, PmTokenFactory *factory, int level)
{
    editRow(list, [&](auto &row) { buildColumnsIn(row, op, factory, level); });
}

PmToken *makeBracketGroup(PmTokenFactory *factory, const PmToken *open,
                          const QList<PmToken *> &content, const PmToken *close)
{
    PmToken *group = factory->createToken(TK_BRACKETS);
    group->setText(open->text() + QLatin1Char(',') + (close ? close->text() : QString()));
    if (content.isEmpty())
        group->firstList.tokens.append(newToken(factory, TK_SPACE, QStringLiteral(" ")));
    else
        group->firstList.tokens = content;
    return group;
}

// Every bracket pair becomes a TK_BRACKETS token, the innermost of the first closed pair first,
// which is what matching each closing bracket with the nearest open one does in one sweep. A
// closing bracket without an opening one stays; opening brackets left open take everything after
// them, the last one first.
void buildBracketGroupsAt(PmTokenList &row, PmTokenFactory *factory, int level)
{
    bool anyOpen = false;
    for (PmToken *token : qAsConst(row.tokens)) {
        descend(token, level, [factory](PmTokenList &list, int inner) {
            buildBracketGroupsAt(list, factory, inner);
        });
        anyOpen = anyOpen || token->kind == TK_OPEN;
    }
    if (!anyOpen)
        return;

    QList<PmToken *> out;
    out.reserve(row.size());
    QVector<int> opens;
    const auto group = [&](const PmToken *close) {
        const int at = opens.takeLast();
        out[at] = makeBracketGroup(factory, out.at(at), out.mid(at + 1), close);
        out.erase(out.begin() + at + 1, out.end());
    };
    for (PmToken *token : qAsConst(row.tokens)) {
        if (token->kind == TK_OPEN) {
            opens.append(out.size());
            out.append(token);
        } else if (token->kind == TK_CLOSE && !opens.isEmpty()) {
            group(token);
        } else {
            out.append(token);
        }
    }
    while (!opens.isEmpty())
        group(nullptr);
    row.tokens = out;
}

// The cells of a column stack in order, walking the chain once; an empty entry gives null.
QList<PmToken *> columnEntries(const PmToken &column)
{
    QList<PmToken *> entries;
    const int count = columnEntryCount(column);
    const PmToken *c = &column;
    for (int k = 0; k < count; ++k) {
        if (k == 0) {
            entries.append(c->firstList.tokenAt(0));
            continue;
        }
        PmToken *rest = c->secondList.tokenAt(0);
        if (rest && rest->kind == TK_COLUMN) {
            c = rest;
            entries.append(c->firstList.tokenAt(0));
        } else {
            entries.append(rest);
        }
    }
    return entries;
}

constexpr int maximumMatrixRows = 20;

void buildMatricesAt(PmTokenList &row, int minimum, PmTokenFactory *factory, int level)
{
    const auto descendCells = [&](PmToken *token) {
        if (level >= PmNestingLimit)
            return;
        for (PmTokenList *list : {&token->firstList, &token->secondList}) {
            if (!list->isEmpty())
                buildMatricesAt(*list, minimum, factory, level + 1);
        }
    };
    for (int i = 0; i < row.size(); ++i) {
        PmToken *token = row.tokens.at(i);
        descendCells(token);
        if (token->kind != TK_COLUMN)
            continue;
        int last = i;
        while (last + 1 < row.size()
               && (row.kindAt(last + 1) == TK_COLUMN || isSpaceKind(row.kindAt(last + 1))))
            ++last;
        if (last - i < minimum)
            continue;

        int rows = 0;
        for (int p = i; p <= last; ++p) {
            PmToken *member = row.tokens.at(p);
            if (p > i)
                descendCells(member);
            rows = std::max(rows, columnEntryCount(*member));
        }
        rows = std::min(rows, maximumMatrixRows);

        // Cells in column order, each column padded with empty cells to the same height; the
        // typed spaces between the columns stay in their places.
        PmToken *matrix = factory->createToken(TK_MATRIX);
        QList<PmToken *> &cells = matrix->firstList.tokens;
        for (int p = i; p <= last; ++p) {
            PmToken *member = row.tokens.at(p);
            if (member->kind != TK_COLUMN) {
                cells.append(member);
                continue;
            }
            const QList<PmToken *> entries = columnEntries(*member);
            for (PmToken *entry : entries)
                cells.append(entry ? entry : factory->createToken(TK_BRACKETS));
            for (int k = entries.size(); k < rows; ++k)
                cells.append(factory->createToken(TK_BRACKETS));
        }
        row.tokens.erase(row.tokens.begin() + i + 1, row.tokens.begin() + last + 1);
        row.tokens[i] = matrix;
    }
}

void shrinkMixedNumbersAt(PmTokenList &row, const PmOptions &options, int level)
{
    for (int s = row.size() - 1; s >= 0; --s) {
        PmToken *number = row.tokens.at(s);
        if (s + 2 < row.size() && number->kind == TK_NUMBER
            && isSpaceKind(row.kindAt(s + 1))) {
            PmToken *fraction = row.tokens.at(s + 2);
            if (fraction->kind == TK_BRACKETS && fraction->firstList.kindAt(0) == TK_FRACTION)
                fraction = fraction->firstList.tokenAt(0);
            if (fraction->kind == TK_FRACTION) {
                const double value = parseNumber(number->text());
                const bool whole = std::isfinite(value) && value - std::floor(value) <= 1e-8;
                if (whole && fraction->firstList.holdsOnlyNumbers()
                    && fraction->secondList.holdsOnlyNumbers()) {
                    if (options.useWholeNumberTokens)
                        number->setToken(TK_WHOLENUMBER, number->text(), QString(), 0);
                    else
                        fraction->replaceKind(TK_FRACTION, TK_SMALLFRACTION);
                    // Nothing is drawn between the whole part and the fraction.
                    row.tokens.at(s + 1)->setToken(TK_ERROR, QString(), QString(), 0);
                }
            }
        }
        descend(number, level, [&options](PmTokenList &list, int inner) {
            shrinkMixedNumbersAt(list, options, inner);
        });
    }
}

} // namespace

void PmTokenList::nestSquareRoots(PmTokenFactory *factory)
{
    if (factory)
        nestSquareRootsAt(*this, factory, 0);
}

void PmTokenList::nestRoots(PmTokenFactory *factory)
{
    if (factory)
        nestRootsAt(*this, factory, 0);
}

void PmTokenList::buildBigOperators(PmTokenFactory *factory)
{
    if (factory)
        buildBigOperatorsAt(*this, factory, 0);
}

void PmTokenList::nestPrefixOperand(PmTokenFactory *factory, int kind)
{
    if (factory)
        nestPrefixOperandAt(*this, factory, kind, 0);
}

void PmTokenList::buildTwoOperandWords(PmTokenFactory *factory, int kind)
{
    if (factory)
        buildTwoOperandWordsAt(*this, factory, kind, 0);
}

void PmTokenList::buildColumns(int kind, PmTokenFactory *factory)
{
    if (factory)
        buildColumnsAt(*this, kind, factory, 0);
}

void PmTokenList::buildBracketGroups(PmTokenFactory *factory)
{
    if (factory)
        buildBracketGroupsAt(*this, factory, 0);
}

void PmTokenList::applyBarModifier()
{
    for (int i = size() - 1; i >= 1; --i) {
        PmToken *group = tokenAt(i - 1);
        if (kindAt(i) == TK_MODIFIER && textAt(i) == QLatin1String("_")
            && group->kind == TK_BRACKETS) {
            group->setText(QString());
            group->modifier = 4; // a bar over the group
            removeAt(i);
            --i; // past the group
        }
    }
}

void PmTokenList::buildMatrices(int minimum, PmTokenFactory *factory)
{
    if (factory)
        buildMatricesAt(*this, std::clamp(minimum, 0, 1), factory, 0);
}

void PmTokenList::shrinkMixedNumbers(const PmOptions &options)
{
    shrinkMixedNumbersAt(*this, options, 0);
}
