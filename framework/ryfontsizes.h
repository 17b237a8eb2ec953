#ifndef RYFONTSIZES_H
#define RYFONTSIZES_H

// The sizes of the font bars: a size typed in the size box, and the steps of the larger and
// smaller buttons.

#include <QString>

#include <optional>

// Points of a font size text ("12", "0.5cm" -> 14.17): nothing for text that is no number or
// below 1 pt; above 1000 pt gives 1000.
std::optional<double> fontSizeTextPoints(const QString &text);

// The larger and smaller sizes: steps of 1 below 12 pt, 2 below 36, then 12 and 24, so that the
// usual sizes come one after another. They are not mirror images (36 goes up to 48, 47 down to
// 43). A size of 1 to 1000 pt steps to one of 1 to 1000 pt; the smaller step leaves a size below
// 1 pt as it is.
double increasedFontSize(double points);
double decreasedFontSize(double points);

#endif
