// Parser passes that attach modifiers, expand scientific notation, group the operands of "/",
// "&" and the argument separator, fold minus signs into numbers, name two-capital vectors and
// move exponents, subscripts and arrow operands into their sign's first list.

#include "pmengine.h"
#include "pmpasses.h"

using namespace PmPasses;

namespace {

void attachModifiersAt(PmTokenList &row, PmTokenFactory *factory, int level)
{
    if (row.size() < 2)
        return;
    for (int e = row.size() - 1; e >= 1; --e) {
        PmToken *modifier = row.tokens.at(e);
        if (modifier->kind == TK_MODIFIER) {
            PmToken *before = row.tokens.at(e - 1);
            const int beforeKind = before->kind;
            if (beforeKind == TK_VARIABLE || beforeKind == TK_GREEK) {
                // The letter moves under the modifier. The walk goes on before the modifier's
                // new place: looking at the modifier again would give its list away.
                modifier->firstList.tokens = {before};
                row.removeAt(e - 1);
                --e;
            } else if (modifier->text() == QLatin1String("_")
                       && (beforeKind == TK_NUMBER
                           || (beforeKind == TK_QUOTED && before->text() == QLatin1String(".")))
                       && row.kindAt(e + 1) == TK_NUMBER) {
                // The repeating digits of a decimal: "0.3_3".
                modifier->firstList.tokens = {row.tokens.at(e + 1)};
                row.removeAt(e + 1);
            } else if (beforeKind == TK_NUMBER) {
                // Only the last digit is decorated: "12^^".
                QString digits = before->text();
                PmToken *last = factory->createToken(TK_NUMBER);
                last->setToken(TK_NUMBER, digits.right(1), QString(), 0);
                digits.chop(1);
                before->setText(digits);
                modifier->firstList.tokens = {last};
            } else if (beforeKind == TK_MODIFIER) {
                modifier->firstList.tokens = {newToken(factory, TK_SPACE, QStringLiteral(" "))};
            }
            modifier->firstList.dirty = true;
            modifier->dirty = true;
        }
        descend(row.tokens.at(e), level, [factory](PmTokenList &list, int inner) {
            attachModifiersAt(list, factory, inner);
        });
    }
}

void expandScientificNotationAt(PmTokenList &row, PmTokenFactory *factory, int level)
{
    if (row.size() < 3)
        return;
    for (int a = row.size() - 2; a >= 1; --a) {
        PmToken *e = row.tokens.at(a);
        if (e->kind == TK_VARIABLE && e->text() == QLatin1String("E")
            && row.kindAt(a - 1) == TK_NUMBER) {
            const bool minus = row.kindAt(a + 1) == TK_SUBTRACT && row.kindAt(a + 2) == TK_NUMBER;
            if (minus || row.kindAt(a + 1) == TK_NUMBER) {
                // "2.5E-3" becomes 2.5 * 10 ^ (-3).
                row.insertToken(a + (minus ? 3 : 2), TK_CLOSE, factory);
                row.insertToken(a + 1, TK_OPEN, factory);
                row.insertToken(a + 1, TK_POWER, factory);
                row.insertToken(a + 1, TK_NUMBER, factory)->setText(QStringLiteral("10"));
                e->setToken(TK_MULTIPLY, QStringLiteral("*"), QString(), 0);
            }
        }
        descend(e, level, [factory](PmTokenList &list, int inner) {
            expandScientificNotationAt(list, factory, inner);
        });
    }
}

bool isGroupedOperand(int kind, int op)
{
    return isOperandKind(kind) || kind == TK_POWER || (op == TK_SEPARATOR && kind == TK_FRACTION);
}

void groupOperandsAt(PmTokenList &list, int op, PmTokenFactory *factory, int level);

template <typename Row>
void groupOperandsIn(Row &row, int op, PmTokenFactory *factory, int level)
{
    // The group of the operation done last, while it is balanced: in a chain such as "a/b/c/..."
    // it is the right operand of the next operator, whose closing bracket is then known without
    // scanning the whole chain again.
    int lastOpen = -1;
    int lastClose = -1;
    for (int i = row.size() - 1; i >= 0; --i) {
        PmToken *token = row.tokenAt(i);
        if (token->kind != op) {
            descend(token, level, [op, factory](PmTokenList &inner, int innerLevel) {
                groupOperandsAt(inner, op, factory, innerLevel);
            });
            continue;
        }

        // Right operand; opClose is where the operation's closing bracket ends up, -1 when the
        // operation is left unbalanced.
        int opClose = -1;
        if (row.kindAt(i + 1) == TK_OPEN) {
            const int close = i + 1 == lastOpen ? lastClose : row.matchingClose(i + 1);
            if (close >= 0 && row.kindAt(close + 1) == TK_POWER) {
                // "a/(b+c)^2": the exponent belongs to the operand, whose typed brackets stay
                // visible; both the operand and the operation close after the exponent.
                int end = close + 1;
                bool balanced = true;
                if (end + 1 < row.size()) {
                    balanced = row.kindAt(end + 1) != TK_CLOSE;
                    const int exponentEnd = row.matchingClose(end + 1);
                    balanced = balanced && exponentEnd >= 0;
                    end = exponentEnd >= 0 ? exponentEnd : row.size() - 1;
                }
                row.insertToken(end + 1, TK_CLOSE, factory);
                row.insertToken(end + 1, TK_CLOSE, factory);
                row.insertToken(i + 1, TK_OPEN, factory);
                if (balanced)
                    opClose = end + 3;
            } else {
                // The typed brackets become the operand's group.
                makeInvisible(row.tokenAt(i + 1));
                if (close >= 0) {
                    makeInvisible(row.tokenAt(close));
                    row.insertToken(close + 1, TK_CLOSE, factory);
                    opClose = close + 1;
                } else {
                    row.appendToken(TK_CLOSE, factory);
                    row.appendToken(TK_CLOSE, factory);
                }
            }
        } else {
            int end = i + 1;
            if (row.kindAt(end) == TK_SUBTRACT)
                ++end;
            while (isGroupedOperand(row.kindAt(end), op))
                ++end;
            row.insertToken(end, TK_CLOSE, factory);
            row.insertToken(end, TK_CLOSE, factory);
            row.insertToken(i + 1, TK_OPEN, factory);
            opClose = end + 2;
        }

        // Left operand; the walk goes on at its (invisible) closing bracket.
        lastOpen = -1;
        if (i == 0) {
            row.insertToken(0, TK_CLOSE, factory);
            row.insertToken(0, TK_OPEN, factory);
            row.insertToken(0, TK_OPEN, factory);
            break;
        }
        if (row.kindAt(i - 1) == TK_CLOSE) {
            makeInvisible(row.tokenAt(i - 1));
            const int open = row.matchingOpen(i - 1);
            int closeAt = i - 1;
            if (open >= 0) {
                makeInvisible(row.tokenAt(open));
                row.insertToken(open, TK_OPEN, factory);
                ++closeAt;
                lastOpen = open;
                lastClose = opClose + 1;
            }
            i = closeAt + 1;
        } else {
            int start = i - 1;
            while (start >= 0
                   && (isGroupedOperand(row.kindAt(start), op)
                       || (op == TK_SEPARATOR && row.kindAt(start) == TK_SUBTRACT)))
                --start;
            row.insertToken(i, TK_CLOSE, factory);
            row.insertToken(start + 1, TK_OPEN, factory);
            row.insertToken(start + 1, TK_OPEN, factory);
            lastOpen = start + 1;
            lastClose = opClose + 3;
            i += 3; // the loop steps back onto the inserted closing bracket
        }
        if (opClose < 0)
            lastOpen = -1;
    }
}

void groupOperandsAt(PmTokenList &list, int op, PmTokenFactory *factory, int level)
{
    editRow(list, [&](auto &row) { groupOperandsIn(row, op, factory, level); });
}

void foldNegativeNumbersAt(PmTokenList &row, int level)
{
    const auto fold = [&row](int minus, PmToken *number) {
        number->setToken(TK_NUMBER, QLatin1Char('-') + number->text(), QString(), 0);
        row.removeAt(minus);
    };
    if (row.size() >= 2) {
        const PmToken *first = row.tokens.at(0);
        if ((first->kind == TK_SUBTRACT
             || (first->kind == TK_RAW && first->text() == QLatin1String("-")))
            && row.kindAt(1) == TK_NUMBER)
            fold(0, row.tokens.at(1));
    }
    const auto descendInto = [level](PmToken *token) {
        descend(token, level, foldNegativeNumbersAt);
    };
    for (int l = row.size() - 2; l >= 1; --l) {
        PmToken *number = row.tokens.at(l + 1);
        if (row.kindAt(l) == TK_SUBTRACT && number->kind == TK_NUMBER
            && !number->text().startsWith(QLatin1Char('-'))) {
            int p = l - 1;
            while (p >= 0 && isSpaceKind(row.kindAt(p)))
                --p;
            const int before = row.kindAt(p);
            if (before == TK_ADD || before == TK_SUBTRACT || before == TK_MULTIPLY
                || before == TK_DIVIDE || before == TK_RAW || before == TK_EQUAL
                || before == TK_OPEN || before == TK_SEPARATOR) {
                fold(l, number);
                --l; // now the token before the new number
            }
        }
        descendInto(row.tokens.at(l));
    }
}

// The sign at i becomes a new token of its kind whose first list holds what follows it: the next
// token, or the whole bracket group it opens (to the end of the row when the group is not
// closed).
void nestScript(PmTokenList &row, int i, int kind, PmTokenFactory *factory)
{
    PmToken *script = factory->createToken(kind);
    if (i + 1 < row.size()) {
        const int close = row.matchingClose(i + 1);
        moveRange(row, i + 1, close >= 0 ? close : row.size() - 1, script->firstList);
    }
    row.tokens[i] = script;
}

bool isArrowKind(int kind)
{
    return kind == TK_IVRIGHT || kind == TK_IVLEFT || kind == TK_IVBOTH;
}

void attachArrowOperandsAt(PmTokenList &row, int level)
{
    for (int pos = row.size() - 1; pos >= 0; --pos) {
        PmToken *arrow = row.tokens.at(pos);
        bool attached = false;
        if (isArrowKind(arrow->kind)) {
            const int next = row.kindAt(pos + 1);
            if (next == TK_VARIABLE || next == TK_GREEK) {
                arrow->firstList.tokens = {row.tokens.at(pos + 1)};
                row.removeAt(pos + 1);
                attached = true;
            } else if (next == TK_OPEN) {
                int end = row.matchingClose(pos + 1);
                if (end < 0)
                    end = row.size() - 1;
                makeInvisible(row.tokenAt(pos + 1));
                if (row.kindAt(end) == TK_CLOSE)
                    makeInvisible(row.tokenAt(end));
                arrow->firstList.tokens.clear();
                moveRange(row, pos + 1, end, arrow->firstList);
                attached = true;
            }
        }
        // An operand lay to the right and was walked already: walking it again would let an
        // arrow inside it take a second operand and drop its first.
        if (!attached)
            descend(arrow, level, attachArrowOperandsAt);
    }
}

void nestSubscriptsAt(PmTokenList &row, PmTokenFactory *factory, int level)
{
    for (int i = row.size() - 1; i >= 0; --i) {
        descend(row.tokens.at(i), level, [factory](PmTokenList &list, int inner) {
            nestSubscriptsAt(list, factory, inner);
        });
        if (row.kindAt(i) == TK_SUBSCRIPT)
            nestScript(row, i, TK_SUBSCRIPT, factory);
    }
}

bool isCapitalLetter(const PmTokenList &row, int i)
{
    if (i < 0 || row.kindAt(i) != TK_VARIABLE)
        return false;
    const QString text = row.textAt(i);
    return text.size() == 1 && text.at(0) >= QLatin1Char('A') && text.at(0) <= QLatin1Char('Z');
}

} // namespace

void PmTokenList::attachModifiers(PmTokenFactory *factory)
{
    if (factory)
        attachModifiersAt(*this, factory, 0);
}

void PmTokenList::expandScientificNotation(PmTokenFactory *factory)
{
    if (factory)
        expandScientificNotationAt(*this, factory, 0);
}

void PmTokenList::groupOperands(int kind, PmTokenFactory *factory)
{
    if (factory)
        groupOperandsAt(*this, kind, factory, 0);
}

void PmTokenList::foldNegativeNumbers()
{
    foldNegativeNumbersAt(*this, 0);
}

void PmTokenList::nestPowers(PmTokenFactory *factory)
{
    if (!factory)
        return;
    for (int i = size() - 1; i >= 0; --i) {
        if (kindAt(i) == TK_POWER)
            nestScript(*this, i, TK_POWER, factory);
    }
}

void PmTokenList::attachArrowOperands()
{
    attachArrowOperandsAt(*this, 0);
}

void PmTokenList::nestSubscripts(PmTokenFactory *factory)
{
    if (factory)
        nestSubscriptsAt(*this, factory, 0);
}

void PmEngine::markCapitalVectors()
{
    PmTokenList &row = rootRow;
    for (int c = 0; c + 1 < row.size(); ++c) {
        if (isCapitalLetter(row, c) && isCapitalLetter(row, c + 1)
            && !isCapitalLetter(row, c + 2) && !isCapitalLetter(row, c - 1)) {
            row.tokens.at(c)->setToken(TK_ABVECTOR, row.textAt(c) + row.textAt(c + 1), QString(),
                                       0);
            row.removeAt(c + 1);
        }
    }
}
