#ifndef RYIMAGES_H
#define RYIMAGES_H

// Picture operations shared by the graphics model and the copy and export commands.

#include <QImage>
#include <QRect>

// The pixel value that marks a drawing's baseline (opaque, red 255, green 255, blue 254).
constexpr QRgb baselineMarkerColor = 0xFFFFFFFEu;
// imageDifference of a null image.
constexpr unsigned imageDifferenceOfNull = 1316134912u;
// The limit with which a search for the closest thumbnail starts.
constexpr unsigned imageDifferenceStartLimit = 1569325056u;
// Width and height of a match thumbnail.
constexpr int thumbnailMatchSize = 30;

// The smallest rectangle holding every pixel that is neither background1 nor background2; empty
// when there is none.
QRect contentBounds(const QImage &image, QRgb background1, QRgb background2);

// Crops the image in place to the pixels that are neither background1 nor background2, plus
// margin pixels on every side (within the image). Returns the kept rectangle in the coordinates
// of the image before cropping. An image without such a pixel is left as it is and its full
// rectangle returned.
QRect cropToContent(QImage &image, int margin, QRgb background1, QRgb background2);

// Adds white rows at the bottom so that the distance from the baseline marker row to the bottom
// edge is a whole number of points at dpi (at least one pixel a point). Returns minus that
// number of points. Without a marker the distance is counted from row 1. An image without
// pixels is left alone and gives 0.
int padImageBelowBaseline(QImage &image, int dpi);

// Replaces the image by a smooth 30 x 30 copy, aspect ratio ignored.
void scaleToThumbnail(QImage &image);

// Sum of the squared differences of the two images' bytes, stopping as soon as it reaches
// limit (limit 0 gives 0). A null image gives imageDifferenceOfNull.
unsigned imageDifference(const QImage &a, const QImage &b, unsigned limit);

#endif
