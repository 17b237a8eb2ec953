#ifndef CVNUMBERS_H
#define CVNUMBERS_H

#include <QFont>

// Every double that becomes a coordinate or a length passes through here: factors come from
// documents and settings, so NaN gives 0 and anything beyond +-1,000,000 is held there before
// the fraction is cut off toward zero. The structure drawing uses it too.
constexpr int cvCoordinateLimit = 1000000;
int cvTruncate(double value);

// The font at factor times its size, kept within 1..1000 pt (a pixel-sized font scales its pixel
// size within the same range at 96 dpi): Qt refuses a size of 0 and would draw at full size.
QFont cvScaledFont(QFont font, double factor);

#endif
