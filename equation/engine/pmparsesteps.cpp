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

    // 15., after the letters.
    if (!plain) {
        row.attachModifiers(f);
        if (o.useScientificE)
            row.expandScientificNotation(f);
        if (o.useCombinations)
            row.markCombinations();
        row.groupScriptOperands(f);
    }
    // 16.
    row.groupOperands(TK_DIVIDE, f);
    row.groupOperands(TK_COLUMNSEPARATOR, f);
    if (o.DetectColumnVectors)
        row.groupOperands(TK_SEPARATOR, f);
    // 17.
    row.foldNegativeNumbers();
    // 18.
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
    // 19.
    if (o.DetectColumnVectors)
        row.buildColumns(TK_SEPARATOR, f);
    row.buildColumns(TK_DIVIDE, f);
    row.buildColumns(TK_COLUMNSEPARATOR, f);
    // 20.
    row.buildBracketGroups(f);
    row.groupPoweredBrackets(f);
    row.buildBracketGroups(f);
    row.applyBarModifier();
    // 21.
    row.hideSubscriptedBrackets();
    if (o.useBinomialColumns)
        row.mergeBinomialColumns();
    if (o.useMatrices)
        row.buildMatrices(1, f);
    if (o.ShrinkNonAlgebraicFractions)
        row.shrinkMixedNumbers(o);
    // 22.
    assignDepth(row, 0, o);
    assignScriptLevel(row, 0.0, o);
}
