/*
 * Holds the process-wide screen and SVG resolutions, both starting at 96 and refusing values of
 * zero or less, and scales sizes given at 96 dpi to the screen's resolution.
 */
#include "ryscreen.h"

namespace {

int g_screenDpi = 96;
int g_svgResolution = 96;

} // namespace

int screenDpi()
{
    return g_screenDpi;
}

void setScreenDpi(int dpi)
{
    if (dpi > 0)
        g_screenDpi = dpi;
}

int svgResolution()
{
    return g_svgResolution;
}

void setSvgResolution(int dpi)
{
    if (dpi > 0)
        g_svgResolution = dpi;
}

QFont defaultFont()
{
    QFont font(QStringLiteral("Times New Roman"), 12);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QSize dpiScaledSize(int w, int h)
{
    // At 144 dpi f is 1.5, so (10, 7) becomes (15, 10), since 10.5 is truncated.
    const double f = screenDpi() / 96.0;
    return QSize(static_cast<int>(f * w), static_cast<int>(f * h));
}

QSize dpiScaledSquareSize(int s)
{
    const int t = static_cast<int>(screenDpi() / 96.0 * s);
    return QSize(t, t);
}
