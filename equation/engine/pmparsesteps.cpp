// The structuring steps of a parse: everything after the flat row, in the fixed order on which
// each pass relies.

#include "pmengine.h"
#include "pmlevels.h"
#include "pmtoken.h"

void PmEngine::runStructuringPasses(const PmOptions &o)
{
    PmTokenFactory *f = &factory;
    PmTokenList &row = rootRow;
    const bool plain = o.plainMode;

    // Scripts: modifiers on their letters, scientific notation, combinations and script
    // operands.
    if (!plain) {
        row.attachModifiers(f);
        if (o.useScientificE)
            row.expandScientificNotation(f);
        if (o.useCombinations)
            row.markCombinations();
        row.groupScriptOperands(f);
    }
    // Operands of fractions, column separators and (when detected) column vectors.
    row.groupOperands(TK_DIVIDE, f);
    row.groupOperands(TK_COLUMNSEPARATOR, f);
    if (o.DetectColumnVectors)
        row.groupOperands(TK_SEPARATOR, f);
    // A minus sign in front of a number becomes part of it.
    row.foldNegativeNumbers();
    // Nest: automatic powers, function arguments, prefix operands, vectors, powers, arrows,
    // subscripts, roots, big operators and the two-operand words.
    if (!plain) {
        row.insertAutomaticPowers(f);
        row.groupFunctionArguments(f);
        row.groupPrefixOperands(f);
        if (o.UseAutomaticVectors) {
            markCapitalVectors();
            row.markLowerCaseVectors(o);
        }
        row.nestPowers(f);
        row.attachArrowOperands();
        if (o.useSubscriptChar || o.useSubscriptGroups)
            row.nestSubscripts(f);
        row.nestSquareRoots(f);
        row.nestRoots(f);
        row.buildBigOperators(f);
        if (o.useArcKeyword)
            row.nestPrefixOperand(f, TK_ARC);
        if (o.useLongDivision)
            row.buildTwoOperandWords(f, TK_LONGDIV);
        if (o.useCombinations) {
            row.buildTwoOperandWords(f, TK_COMBINATION);
            row.buildTwoOperandWords(f, TK_PERMUTATION);
        }
    }
    // Build the columns of fractions, column separators and column vectors.
    if (o.DetectColumnVectors)
        row.buildColumns(TK_SEPARATOR, f);
    row.buildColumns(TK_DIVIDE, f);
    row.buildColumns(TK_COLUMNSEPARATOR, f);
    // Build the bracket groups (again after powered brackets are grouped) and bar modifiers.
    row.buildBracketGroups(f);
    // The grouping leaves no opening bracket in any row it reaches, and rows only move deeper:
    // the second one has work only when powered groups got brackets of their own.
    const int beforePowered = row.size();
    row.groupPoweredBrackets(f);
    if (row.size() != beforePowered)
        row.buildBracketGroups(f);
    row.applyBarModifier();
    // Final shapes: hidden subscript brackets, binomials, matrices and mixed numbers.
    row.hideSubscriptedBrackets();
    if (o.useBinomialColumns)
        row.mergeBinomialColumns();
    if (o.useMatrices)
        row.buildMatrices(1, f);
    if (o.ShrinkNonAlgebraicFractions)
        row.shrinkMixedNumbers(o);
    // Depth and script level of every token, which fonts and sizes follow.
    assignDepth(row, 0, o);
    assignScriptLevel(row, 0.0, o);
}
