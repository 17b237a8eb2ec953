#ifndef MVBARTEXT_H
#define MVBARTEXT_H

// The line thickness the structure program's options dialog reads, typed freely.

#include <QString>

// Whole points of a line-thickness text ("1.75pt" -> 1, "2mm" -> 5): text that reads as no finite
// number gives keep; the rest is brought into 0..100 and truncated toward zero.
int lineWidthFromText(const QString &text, int keep);

#endif
