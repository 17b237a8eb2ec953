#ifndef MVCACHES_H
#define MVCACHES_H

// The structure program's caches and shortcuts, each with its own switch (all on), beside the
// chemistry text engine's (CvCaches). What is drawn is the same either way; tests draw with them
// off and on and compare.
struct MvCaches
{
    // A change typed into a drawing makes its film-strip thumbnail again once typing pauses,
    // not at every key.
    bool thumbnails = true;
    // A formula segment's built species and its measured size are kept while its text, its place
    // in the line, its clicks and the options stay the same: a key rebuilds only what it changed.
    bool builtSpecies = true;
    // An atom label's measured size is kept per font, resolution and text, with the outline and
    // pixels that keep charges and lines off it; whether a line's pixels touch a label's is kept
    // for their places relative to each other.
    bool labelMetrics = true;
    // An atom's label sizes and ink are found once a drawing pass, not again for each bond at it.
    bool labelRadii = true;
    // The line and text pens of the last colours and widths asked for are kept.
    bool pens = true;
    // Short texts drawn in a rectangle (labels, charges, coefficients, "+", quoted texts) are
    // laid out once per font, resolution and text.
    bool textLayouts = true;

    static MvCaches &current();
    // Also every switch of CvCaches.
    static void setAll(bool on);
};

#endif
