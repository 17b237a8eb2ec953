#ifndef RYSCREEN_H
#define RYSCREEN_H

#include <QFont>
#include <QSize>

// The logical dots per inch of the device painted last. Every conversion from an output
// resolution to a scale factor divides by it, so it starts at 96 and never takes a value <= 0.
int screenDpi();
void setScreenDpi(int dpi); // values <= 0 are ignored

// The resolution written into SVG files (96).
int svgResolution();
void setSvgResolution(int dpi); // values <= 0 are ignored

// "Times New Roman" 12, normal weight, not italic.
QFont defaultFont();

// A size given at 96 dpi, scaled to the resolution of the last paint (screenDpi); each side
// truncated.
QSize dpiScaledSize(int w, int h);
QSize dpiScaledSquareSize(int s);

#endif
