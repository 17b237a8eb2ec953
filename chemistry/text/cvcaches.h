#ifndef CVCACHES_H
#define CVCACHES_H

// The chemistry text engine's caches and shortcuts, each with its own switch (all on). What is
// drawn is the same either way; tests typeset with them off and on and compare.
struct CvCaches
{
    bool textMetrics = true;   // text sizes and font metrics kept per font, resolution and text
    bool painterStyle = true;  // a run of tokens of one style sets the painter's font and pen once
    bool unseenTokens = true;  // tokens wholly outside an image or widget are not drawn

    static CvCaches &current();
    static void setAll(bool on);
};

#endif
