#ifndef PMALIGNANCHOR_H
#define PMALIGNANCHOR_H

// Where one line of a multi-line equation is lined up: its leading or main relation symbol and
// the distances around it. Every index is -1 while the line has no such anchor.
struct PmAlignAnchor
{
    int kind = 0;          // kind of the anchor token
    int width = 0;         // its width
    bool relation = false; // a relation sign (as opposed to an arrow or "therefore")
    int index = -1;        // its index in the root row
    int x = -1;
    int nextIndex = -1;    // the first token after it that is no space
    int nextX = -1;
    int gapAfter = -1;     // nextX minus the anchor's right edge
    // Main anchor only:
    int previousIndex = -1;    // the token before it
    int previousRight = -1;    // that token's right edge
    int gapBefore = -1;        // anchor x minus previousRight
    int contentWidth = -1;     // width of what stands in front of it
    int frontSpacerIndex = -1; // where the front spacer goes
};

#endif
