#ifndef PMALIGN_H
#define PMALIGN_H

#include <QList>

class PmEngine;
class PmToken;
class PmTokenList;

// Multi-line alignment: the lines of a multi-line equation, each its own engine, are lined up on
// their relation signs by invisible TK_DELTA spacers whose widths make the anchors fall in one
// column. The spacer widths of an engine are called S26, S27 (in front of and after a leading
// anchor) and S28, S29, S30 (in front of the content, before and after the main anchor); they
// live in PmEngine::spacerWidths in that order.

// Aligns two or more lines and returns the largest front spacer (S28) of the lines that take
// part; 0 for fewer than two lines. It reads the widths cached by the last measurement and lays
// nothing out: callers measure every line with equationBounds first. Every line is left to be
// measured again; with PmCaches::rowMeasurements only its root row, and not at all when its
// spacers came back as they were (PmEngine::keepMeasurements checks the device and options).
int alignLines(QList<PmEngine *> &lines);

// Both anchors of one line, from the cached widths. Returns 1 when the line starts with an
// anchor, else 0; with a non-zero mode the front spacer goes right before the main anchor and
// the result is mode - 1.
int findAlignAnchor(PmEngine &line, int mode);

// Takes every TK_DELTA out of the root row (top level only) and returns them, in row order; they
// stay owned by the engine's factory, so alignment can use them again.
QList<PmToken *> removeDeltaMarkers(PmEngine &line);

// The cross-line step: spacer widths of every line from the anchors found.
void computeAlignment(QList<PmEngine *> &lines);

// Where a line lines up in a text that marks one alignment column (LaTeX's "&"): the index in
// `row` of its main anchor, else of its leading anchor, else -1. Kinds and texts only, spacers
// passed over: it holds before any measuring.
int alignmentColumn(const PmTokenList &row);

// Each token's x becomes the sum of the cached widths of the tokens before it in the row.
void assignTokenX(PmTokenList &row);

#endif
