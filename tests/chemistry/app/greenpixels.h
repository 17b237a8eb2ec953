#ifndef GREENPIXELS_H
#define GREENPIXELS_H

#include <QImage>

// The screen marks the selected atom in green; pictures made for other programs do not. These
// count that green.
inline bool isGreen(QRgb pixel)
{
    return qGreen(pixel) > 160 && qRed(pixel) < 100 && qBlue(pixel) < 100;
}

inline int greenPixels(const QImage &image)
{
    int count = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) > 0 && isGreen(line[x]))
                ++count;
        }
    }
    return count;
}

#endif
