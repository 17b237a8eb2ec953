#ifndef CVEXTENT_H
#define CVEXTENT_H

// The size of typeset chemistry text, or of one token, in the painter's device units: the
// summed advance, the largest rise plus the largest depth, and the largest depth below the
// baseline. The last two are always 0.
struct CvExtent
{
    int width = 0;
    int height = 0;
    int descent = 0;
    int unused1 = 0;
    int unused2 = 0;
};

#endif
