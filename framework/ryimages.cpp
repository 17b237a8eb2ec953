#include "ryimages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The pixels as QImage::pixel gives them, one QRgb each; shares the data when it already is so.
QImage argbView(const QImage &image)
{
    return image.format() == QImage::Format_ARGB32 ? image
                                                   : image.convertToFormat(QImage::Format_ARGB32);
}

bool isContent(QRgb p, QRgb background1, QRgb background2)
{
    return p != background1 && p != background2;
}

// The picture of size units at dpi, each side truncated as renderToImage does.
QSize picturePixels(const QSize &size, double unitDpi, double dpi)
{
    const double f = dpi / unitDpi;
    const auto side = [f](int units) {
        return int(std::min(std::trunc(units * f), double(std::numeric_limits<int>::max())));
    };
    return QSize(side(size.width()), side(size.height()));
}

} // namespace

bool fitsPictureBound(const QSize &pixels, double dpi, const RyPictureBound &bound)
{
    // padImageBelowBaseline adds fewer rows than a point's pixels.
    const double padding = std::max(int(std::min(dpi, 1e6)) / 72, 1) - 1;
    const double w = pixels.width();
    const double h = pixels.height() + padding;
    return w <= bound.side && h <= bound.side && w * h <= double(bound.pixels);
}

double fittingDpi(const QSize &size, double unitDpi, double dpi, const RyPictureBound &bound)
{
    if (size.width() <= 0 || size.height() <= 0 || !(unitDpi > 0) || !(dpi > 0)
        || fitsPictureBound(picturePixels(size, unitDpi, dpi), dpi, bound))
        return dpi;
    const auto fits = [&](double candidate) {
        return fitsPictureBound(picturePixels(size, unitDpi, candidate), candidate, bound);
    };
    // The largest scale that keeps both sides and the area within the bound, before the padding
    // rows; then down a dot per inch at a time to the first resolution whose picture, padded,
    // fits (a few steps: a point holds at most 16 pixels at the resolutions asked).
    const double w = size.width();
    const double h = size.height();
    const double scale = std::min({bound.side / w, bound.side / h,
                                   std::sqrt(double(bound.pixels) / (w * h))});
    double fitting = std::min(scale * unitDpi, dpi);
    if (fitting >= 1) {
        fitting = std::floor(fitting);
        while (fitting > 1 && !fits(fitting))
            fitting -= 1;
    }
    // Below 1 dpi, or where a whole one is still too much: fractions, halved until it fits.
    for (int i = 0; i < 64 && !fits(fitting); ++i)
        fitting /= 2;
    return fitting;
}

QRect contentBounds(const QImage &image, QRgb background1, QRgb background2)
{
    const int w = image.width();
    const int h = image.height();
    if (w <= 0 || h <= 0)
        return QRect();

    const QImage src = argbView(image);
    int top = -1, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        int first = 0;
        while (first < w && !isContent(line[first], background1, background2))
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        while (last > first && !isContent(line[last], background1, background2))
            --last;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect cropToContent(QImage &image, int margin, QRgb background1, QRgb background2)
{
    return cropToBounds(image, contentBounds(image, background1, background2), margin);
}

QRect cropToBounds(QImage &image, const QRect &content, int margin)
{
    if (content.isEmpty())
        return image.rect();

    const int w = image.width();
    const int h = image.height();
    margin = std::max(margin, 0);
    const int top = std::max(content.top() - margin, 0);
    const int left = std::max(content.left() - margin, 0);
    const int bottom = content.bottom() + std::min(margin, h - 1 - content.bottom());
    const int right = content.right() + std::min(margin, w - 1 - content.right());

    const QRect kept(QPoint(left, top), QPoint(right, bottom));
    image = image.copy(kept);
    return kept;
}

QImage copyOnBackground(const QImage &image, const QRect &rect, uint background)
{
    if (rect.isEmpty())
        return QImage();
    if (image.rect().contains(rect))
        return image.copy(rect);
    QImage result(rect.size(), image.format());
    if (result.isNull())
        return result;
    result.fill(background);
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    const QRect inside = rect & image.rect();
    const int bytes = image.depth() / 8;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        std::memcpy(result.scanLine(y - rect.top()) + (inside.left() - rect.left()) * bytes,
                    image.constScanLine(y) + inside.left() * bytes,
                    size_t(inside.width()) * size_t(bytes));
    }
    return result;
}

int padImageBelowBaseline(QImage &image, int dpi)
{
    const int w = image.width();
    const int h = image.height();
    if (w <= 0 || h <= 0)
        return 0;
    // Below 72 dpi a point is still at least one pixel.
    const int pixelsPerPoint = std::max(dpi / 72, 1);

    // The leftmost marker pixel, the topmost one of that column.
    const QImage src = argbView(image);
    int markerX = w;
    int markerRow = 1;
    for (int y = 0; y < h && markerX > 0; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < markerX; ++x) {
            if (line[x] == baselineMarkerColor) {
                markerX = x;
                markerRow = y;
                break;
            }
        }
    }

    int below = h - markerRow;
    const int rest = below % pixelsPerPoint;
    if (rest > 0) {
        const int added = pixelsPerPoint - rest;
        // Bytes of 0xFF are opaque white in every format without a colour table.
        const bool indexed = image.format() == QImage::Format_Mono
                             || image.format() == QImage::Format_MonoLSB
                             || image.format() == QImage::Format_Indexed8;
        QImage padded = (indexed ? image.convertToFormat(QImage::Format_ARGB32) : image)
                            .copy(0, 0, w, h + added);
        if (padded.isNull())
            return -(below / pixelsPerPoint); // out of memory: leave the picture as it is
        for (int y = h; y < h + added; ++y)
            std::memset(padded.scanLine(y), 0xFF, size_t(padded.bytesPerLine()));
        image = padded;
        below += added;
    }
    return -(below / pixelsPerPoint);
}

void scaleToThumbnail(QImage &image)
{
    image = image.scaled(thumbnailMatchSize, thumbnailMatchSize, Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
}

unsigned imageDifference(const QImage &a, const QImage &b, unsigned limit)
{
    if (a.isNull() || b.isNull())
        return imageDifferenceOfNull;
    const qsizetype n = std::min(a.sizeInBytes(), b.sizeInBytes());
    const uchar *pa = a.constBits();
    const uchar *pb = b.constBits();
    // Wider than the result so that a limit near the top cannot wrap the sum around.
    quint64 sum = 0;
    for (qsizetype i = 0; sum < limit && i < n; ++i) {
        const int d = int(pa[i]) - int(pb[i]);
        sum += quint64(d * d);
    }
    return unsigned(std::min<quint64>(sum, 0xFFFFFFFFu));
}
