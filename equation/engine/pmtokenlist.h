#ifndef PMTOKENLIST_H
#define PMTOKENLIST_H

#include <QList>
#include <QPair>
#include <QString>

#include "pmmetrics.h"

class PmOptions;
class PmToken;
class PmTokenFactory;

// One row of the token tree, left to right. The row holds plain pointers: every token belongs
// to the engine's PmTokenFactory, so moving, removing or splitting tokens never deletes or
// copies one. Indexes outside the row give neutral answers (null, 0, "", -1), never a crash.
class PmTokenList
{
public:
    int size() const { return tokens.size(); }
    bool isEmpty() const { return tokens.isEmpty(); }

    // Null outside the row.
    PmToken *tokenAt(int i) const { return i >= 0 && i < tokens.size() ? tokens.at(i) : nullptr; }
    // TK_ERROR (0) outside the row. Inline, in pmtoken.h: the passes ask it at every step.
    inline int kindAt(int i) const;
    // "" outside the row.
    QString textAt(int i) const;

    // Index of the TK_CLOSE that balances the TK_OPEN at i; i itself when that token is not
    // TK_OPEN; -1 outside the row or when the row ends first.
    int matchingClose(int i) const;
    // Index of the TK_OPEN that balances the TK_CLOSE at i; -1 outside the row, when that token
    // is not TK_CLOSE or when the row begins first.
    int matchingOpen(int i) const;
    // From `from` on: the innermost bracket pair of the first closed pair as (open, close);
    // (open, -1) when no closing bracket follows the last opening one, (-1, -1) without any.
    QPair<int, int> firstBracketPair(int from) const;

    // New token of `kind` at the end: text "^" for TK_POWER, "+" for TK_ADD, "" otherwise.
    // Null, and the row unchanged, without a factory.
    PmToken *appendToken(int kind, PmTokenFactory *factory);
    // New token of `kind` at i (clamped into 0..size): text "^" for TK_POWER, "" otherwise.
    PmToken *insertToken(int i, int kind, PmTokenFactory *factory);
    // Takes the pointer at i out of the row; the token itself lives on in the factory.
    void removeAt(int i);

    // The cutting step of the text passes. With s the text of the token at i, the row position i
    // becomes three tokens: the first `start` characters of s (the token's own kind), the middle
    // -- the token at i itself, now `kind` with the text `replacement` and the source text
    // `matched`, or with characters start..end of s when there is no replacement -- and the
    // characters after `end` (the token's own kind). Empty outer parts stay until removeEmptyRaw.
    // Does nothing without a factory or unless 0 <= i < size and 0 <= start <= end < s.length().
    void splitToken(int i, int start, int end, int kind, PmTokenFactory *factory,
                    const QString &replacement, const QString &matched);
    // Removes every TK_RAW token whose text is "".
    void removeEmptyRaw();

    // True when every token is TK_NUMBER or TK_BRACKETS and every child list, recursively,
    // holds only such tokens; an empty row is true. Content beyond the nesting limit is not
    // examined and counts as not numeric.
    bool holdsOnlyNumbers() const;
    // Sets the dirty flag of this row, of its tokens and of everything below them, down to the
    // nesting limit.
    void markDirty();

    // Parser passes (pmpasses_*.cpp), run by the parse driver in a fixed order on the root row;
    // those that descend stop at the nesting limit. Passes that make tokens take the factory and
    // do nothing without one.
    // Bars, scripts, functions, operators and vectors:
    void pairBars();
    void markCombinations();
    void groupScriptOperands(PmTokenFactory *factory);
    void insertAutomaticPowers(PmTokenFactory *factory);
    void groupFunctionArguments(PmTokenFactory *factory);
    void groupPrefixOperands(PmTokenFactory *factory);
    void markLowerCaseVectors(const PmOptions &options);
    void groupPoweredBrackets(PmTokenFactory *factory);
    void hideSubscriptedBrackets();
    void mergeBinomialColumns();
    // Modifiers, numbers, operand grouping, vectors and script nesting:
    void attachModifiers(PmTokenFactory *factory);
    void expandScientificNotation(PmTokenFactory *factory);
    void groupOperands(int kind, PmTokenFactory *factory);
    void foldNegativeNumbers();
    void nestPowers(PmTokenFactory *factory);
    void attachArrowOperands();
    void nestSubscripts(PmTokenFactory *factory);
    // Roots, big operators, columns, brackets, matrices and mixed numbers:
    void nestSquareRoots(PmTokenFactory *factory);
    void nestRoots(PmTokenFactory *factory);
    void buildBigOperators(PmTokenFactory *factory);
    void nestPrefixOperand(PmTokenFactory *factory, int kind);
    void buildTwoOperandWords(PmTokenFactory *factory, int kind);
    void buildColumns(int kind, PmTokenFactory *factory);
    void buildBracketGroups(PmTokenFactory *factory);
    void applyBarModifier();
    void buildMatrices(int minimum, PmTokenFactory *factory);
    void shrinkMixedNumbers(const PmOptions &options);

    PmMetrics metrics;       // the row's box, cached by the row layout
    QList<PmToken *> tokens; // non-owning
    bool dirty = true;
    int rowAscent = 0;
    int rowDescent = 0;

private:
    friend class PmToken;
    bool holdsOnlyNumbersAt(int level) const;
    void markDirtyAt(int level);
};

#endif
