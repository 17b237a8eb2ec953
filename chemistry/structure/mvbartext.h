#ifndef MVBARTEXT_H
#define MVBARTEXT_H

// The texts the structure program's bars and options dialog read: a line thickness and a label
// font size, both typed freely, and the steps of the font bar's larger and smaller buttons.

#include <QString>

#include <optional>

// Whole points of a line-thickness text ("1.75pt" -> 1, "2mm" -> 5): text that reads as no finite
// number gives keep; the rest is brought into 0..100 and truncated toward zero.
int lineWidthFromText(const QString &text, int keep);

// Points of a label font size text ("12", "0.5cm" -> 14.17): nothing for text that is no number
// or below 1 pt; above 1000 pt gives 1000.
std::optional<double> sizeTextPoints(const QString &text);

// The font bar's larger and smaller sizes; a smaller size never goes below 1 pt.
double increasedFontSize(double points);
double decreasedFontSize(double points);

#endif
