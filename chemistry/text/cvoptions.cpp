// The chemistry text options record: defaults, copy, comparison and the stored numbers read.

#include "cvoptions.h"

void CvOptions::setDefaultOptions()
{
    // Both flags are saved before the whole record is replaced by a fresh one, and then put back.
    const bool standardFont = useStandardFont;
    const bool standardFontSize = useStandardFontSize;
    *this = CvOptions();
    useStandardFont = standardFont;
    useStandardFontSize = standardFontSize;
}

// Same as plain assignment: every field is copied, the standard-font flags included, unlike
// setDefaultOptions.
CvOptions &CvOptions::copyOptions(const CvOptions &other)
{
    *this = other;
    return *this;
}

bool CvOptions::operator==(const CvOptions &o) const
{
    return EquilibriumArrow == o.EquilibriumArrow && ArrowWidth == o.ArrowWidth
        && LevelArrow == o.LevelArrow && LevelSuper == o.LevelSuper && LevelSub == o.LevelSub
        && LevelPhase == o.LevelPhase && TextArrow == o.TextArrow && TextSuper == o.TextSuper
        && TextSub == o.TextSub && TextPhase == o.TextPhase && ItalicPhase == o.ItalicPhase
        && VerticalSpacing == o.VerticalSpacing && Font == o.Font && FontColor == o.FontColor
        && useStandardFont == o.useStandardFont && useStandardFontSize == o.useStandardFontSize;
}

CvArrowStyle CvOptions::arrowStyle() const
{
    // Only 0..3 are drawn styles; every other int, including TextsOnly's own 4, gives TextsOnly
    // without changing EquilibriumArrow.
    const bool drawn = EquilibriumArrow >= int(CvArrowStyle::SingleHarpoons)
                       && EquilibriumArrow <= int(CvArrowStyle::DoubleArrows);
    return drawn ? CvArrowStyle(EquilibriumArrow) : CvArrowStyle::TextsOnly;
}

CvArrowTextLayout CvOptions::arrowTextLayout() const
{
    const int layout = ArrowTextLayout;
    // For example, a stored 6 gives BothAbove, while a 3, a 0 or a negative number gives
    // AboveAndBelow.
    return layout == 1 || layout == 2 || layout == 6 ? CvArrowTextLayout::BothAbove
                                                     : CvArrowTextLayout::AboveAndBelow;
}
