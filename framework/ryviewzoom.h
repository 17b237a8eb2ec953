#ifndef RYVIEWZOOM_H
#define RYVIEWZOOM_H

class QVariant;

// The view zoom ("BaseDoc"/"viewZoom"): the factor by which equations are enlarged on screen.
// Sizes are divided by it when a picture or a document is written, so it must be usable as a
// divisor: a value that is not a positive number gives 1.5, anything else is clamped to the
// General page's range 1.0-3.0. The document of graphics, the mixed-text document, the Office
// Math reader and the entry bar share it.
double readViewZoom();

// The same rule for a value already read from the store.
double usableViewZoom(const QVariant &value);

#endif
