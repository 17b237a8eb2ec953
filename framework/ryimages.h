#ifndef RYIMAGES_H
#define RYIMAGES_H

// Picture operations shared by the graphics model and the copy and export commands.

#include <QImage>
#include <QRect>
#include <QSize>

// The pixel value that marks a drawing's baseline (opaque, red 255, green 255, blue 254).
constexpr QRgb baselineMarkerColor = 0xFFFFFFFEu;
// imageDifference of a null image.
constexpr unsigned imageDifferenceOfNull = 1316134912u;
// The limit with which a search for the closest thumbnail starts.
constexpr unsigned imageDifferenceStartLimit = 1569325056u;
// Width and height of a match thumbnail.
constexpr int thumbnailMatchSize = 30;

// The most a picture the programs make may hold: pixels in all (of 4 bytes each) and pixels a
// side.
struct RyPictureBound
{
    qint64 pixels;
    int side;
};

// Every picture for the clipboard, a file, an embedded object or an office program: 32
// megapixels, 128 MB of 32-bit pixels, which a drawing at 1000 pt paints and crops in under a
// second and writes as PNG, the slowest, in about three; and no side above 32767 pixels, the
// most Qt's raster engine paints (its spans and clipping hold 16-bit coordinates) and the most
// the crop reads.
constexpr RyPictureBound pictureBound{qint64(32) << 20, 32767};

// Whether a picture of pixels made at dpi lies within bound, with room for the rows that
// padImageBelowBaseline adds at dpi.
bool fitsPictureBound(const QSize &pixels, double dpi, const RyPictureBound &bound = pictureBound);

// The resolution, at most dpi, at which a graphic of size units (units at unitDpi an inch, as
// RyGraphicBase::renderToImage scales them, each side truncated) makes the largest picture
// within bound (fitsPictureBound). dpi itself when that picture fits; otherwise whole dots per
// inch, or a fraction of one for a graphic that does not fit even at 1 dpi. An empty size fits
// at any resolution.
double fittingDpi(const QSize &size, double unitDpi, double dpi,
                  const RyPictureBound &bound = pictureBound);

// How a picture of a graphic was made (RyGraphicBase::renderToImage): the resolution asked for
// and the one it was made at, lower when the picture at the asked one would pass the bound; and
// whether a picture with pixels could not be allocated.
struct RyPictureMade
{
    double askedDpi = 0;
    double dpi = 0;
    bool allocationFailed = false;

    bool reduced() const { return dpi < askedDpi; }
};

// The smallest rectangle holding every pixel that is neither background1 nor background2; empty
// when there is none.
QRect contentBounds(const QImage &image, QRgb background1, QRgb background2);

// Crops the image in place to the pixels that are neither background1 nor background2, plus
// margin pixels on every side (within the image). Returns the kept rectangle in the coordinates
// of the image before cropping. An image without such a pixel is left as it is and its full
// rectangle returned.
QRect cropToContent(QImage &image, int margin, QRgb background1, QRgb background2);
// The same for content already found (contentBounds): cropped to it plus margin pixels on every
// side, within the image; left whole when content is empty.
QRect cropToBounds(QImage &image, const QRect &content, int margin);

// The rect of image, which may reach beyond it: what lies outside the image is background (a
// pixel value as QImage::fill takes it). For images of whole bytes a pixel; null for an empty
// rect.
QImage copyOnBackground(const QImage &image, const QRect &rect, uint background);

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
