/*
 * Copies what copyOptions covers, then each remaining field by plain assignment, so target ends up
 * holding every listed value of source.
 */
#include "pmoptionscopy.h"

#include "pmoptions.h"

void copyEveryOption(PmOptions &target, const PmOptions &source)
{
    // Copying an object onto itself returns at once, so copyOptions is never handed the same
    // record as both target and source.
    if (&target == &source)
        return;
    // copyOptions runs first, and the assignments after it set fields it leaves alone, so their
    // order among themselves does not matter.
    target.copyOptions(source);
    target.layoutToggle = source.layoutToggle;
    target.UsePiVariant = source.UsePiVariant;
    target.VectorArrowSize = source.VectorArrowSize;
    target.useDegreeLetter = source.useDegreeLetter;
    target.useDegreeBacktick = source.useDegreeBacktick;
    target.useTabChar = source.useTabChar;
    target.useLongDivision = source.useLongDivision;
    target.useArcKeyword = source.useArcKeyword;
    target.useCombinations = source.useCombinations;
    target.rebuildKeywordTables = source.rebuildKeywordTables;
    target.useBinomialColumns = source.useBinomialColumns;
    target.useWholeNumberTokens = source.useWholeNumberTokens;
    target.equationNumberList = source.equationNumberList;
    target.dingbatList = source.dingbatList;
    target.doubleStruckList = source.doubleStruckList;
    target.extraSymbolList = source.extraSymbolList;
    target.presetNumber = source.presetNumber;
    target.scale = source.scale;
    target.highlightBold = source.highlightBold;
    target.highlightItalic = source.highlightItalic;
    target.highlightColored = source.highlightColored;
    target.highlightColor = source.highlightColor;
}
