/*
 * Converts between the options' factors and the dialog's integer slider positions. The levels and
 * sizes scale by 100 and the arrow width by 15, and the arrow, superscript and phase levels are
 * inverted as 100 minus the scaled value.
 */
#include "cvoptionsliders.h"

#include "cvnumbers.h"
#include "cvoptions.h"

CvSliderValues sliderValues(const CvOptions &o)
{
    CvSliderValues v;
    // A LevelArrow of 0.25 shows 75, and applySliderValues turns 75 back into 1 - 0.75 = 0.25.
    v.levelArrows = cvTruncate(100 - o.LevelArrow * 100);
    v.levelSuper = cvTruncate(100 - o.LevelSuper * 100);
    v.levelSubscript = cvTruncate(o.LevelSub * 100);
    v.levelPhase = cvTruncate(100 - o.LevelPhase * 100);
    v.textArrows = cvTruncate(o.TextArrow * 100);
    v.textSuper = cvTruncate(o.TextSuper * 100);
    v.textSubscript = cvTruncate(o.TextSub * 100);
    v.textPhase = cvTruncate(o.TextPhase * 100);
    // An ArrowWidth of 3 shows 45, and 45 / 15 gives 3 back.
    v.arrowWidth = cvTruncate(o.ArrowWidth * 15);
    return v;
}

void applySliderValues(const CvSliderValues &v, CvOptions &o)
{
    o.LevelArrow = 1 - v.levelArrows / 100.0;
    o.LevelSuper = 1 - v.levelSuper / 100.0;
    o.LevelSub = v.levelSubscript / 100.0;
    o.LevelPhase = 1 - v.levelPhase / 100.0;
    o.TextArrow = v.textArrows / 100.0;
    o.TextSuper = v.textSuper / 100.0;
    o.TextSub = v.textSubscript / 100.0;
    o.TextPhase = v.textPhase / 100.0;
    o.ArrowWidth = v.arrowWidth / 15.0;
}
