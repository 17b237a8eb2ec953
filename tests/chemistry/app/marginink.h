#ifndef MARGININK_H
#define MARGININK_H

#include <QImage>
#include <QRect>

#include <algorithm>

// The ink of picture within margin pixels of its edges, or an empty rectangle: background is
// white, or clear where the picture is transparent.
inline QRect inkWithinMargin(const QImage &picture, int margin)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    QRect ink;
    const int width = pixels.width();
    const int height = pixels.height();
    for (int y = 0; y < height; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        const bool edgeRow = y < margin || y >= height - margin;
        for (int x = 0; x < width; ++x) {
            if (!edgeRow && x == margin)
                x = std::max(x, width - margin);
            if (row[x] != 0xFFFFFFFFu && qAlpha(row[x]) != 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

#endif
