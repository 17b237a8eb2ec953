#ifndef CVOPTIONSLIDERS_H
#define CVOPTIONSLIDERS_H

// The chemistry options as the options dialog's sliders show them, and back. Three level sliders
// are inverted so that moving any level slider up moves its text up.

class CvOptions;

struct CvSliderValues
{
    int levelArrows = 0;
    int levelSuper = 0;
    int levelSubscript = 0;
    int levelPhase = 0;
    int textArrows = 0;
    int textSuper = 0;
    int textSubscript = 0;
    int textPhase = 0;
    int arrowWidth = 0;
};

// Each value truncated toward zero (a TextSuper of 0.505 shows 50).
CvSliderValues sliderValues(const CvOptions &options);
// The inverse conversions into the factors and the arrow width.
void applySliderValues(const CvSliderValues &values, CvOptions &options);

#endif
