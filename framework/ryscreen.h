#ifndef RYSCREEN_H
#define RYSCREEN_H

#include <QFont>
#include <QSize>

// "Times New Roman" 12, normal weight, not italic.
QFont defaultFont();

// A size given at 96 dpi, scaled to the resolution of the last paint (screenDpi); each side
// truncated.
QSize dpiScaledSize(int w, int h);
QSize dpiScaledSquareSize(int s);

#endif
