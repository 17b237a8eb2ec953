/*
 * Maps an image file extension, in any case, to a readable format name through a fixed table
 * searched in order, and builds a file-dialog filter from that name.
 */
#include "ryimageformats.h"

#include <array>

namespace {

struct FormatName
{
    const char *extension;
    const char *name;
};

// The extensions must stay upper-case, since the input is upper-cased before it is compared; JPG
// and JPEG share a name, as do TIF and TIFF.
constexpr std::array<FormatName, 14> formatNames{{
    {"BMP", "Windows Bitmap"},
    {"GIF", "Graphic Interchange Format"},
    {"JPG", "Joint Photographic Experts Group File"},
    {"JPEG", "Joint Photographic Experts Group File"},
    {"MNG", "Multiple-image Network Graphics File"},
    {"PNG", "Portable Network Graphics"},
    {"PBM", "Portable Bitmap"},
    {"PGM", "Portable Graymap"},
    {"PPM", "Portable Pixmap"},
    {"TIF", "Tagged Image File Format"},
    {"TIFF", "Tagged Image File Format"},
    {"XBM", "X11 Bitmap"},
    {"XPM", "X11 Pixmap"},
    {"SVG", "Scalable Vector Graphics"},
}};

} // namespace

QString imageFormatName(const QString &extension)
{
    const QString upper = extension.toUpper();
    for (const FormatName &format : formatNames) {
        if (upper == QLatin1String(format.extension))
            return QLatin1String(format.name);
    }
    return QString();
}

QString imageFormatFilter(const QString &extension)
{
    // An unknown extension still yields a filter, with an empty name before the parentheses.
    return QStringLiteral("%1 (*.%2)").arg(imageFormatName(extension), extension.toLower());
}
