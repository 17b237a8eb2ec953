// Any text through the structure program's width reader and the font bars' size reader and two
// steps: a width is the kept value or within 0..100, a size is nothing or within 1..1000, and a
// step of a size stays within 1..1000.

#include "fuzzsupport.h"
#include "mvbartext.h"
#include "ryfontsizes.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::startOffscreen<QGuiApplication>("fuzz_mvbartext");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(bytes), int(size));
    constexpr int keep = -7;
    const int width = lineWidthFromText(text, keep);
    if (width != keep && (width < 0 || width > 100))
        std::abort();
    const std::optional<double> points = fontSizeTextPoints(text);
    if (points) {
        if (!std::isfinite(*points) || *points < 1 || *points > 1000)
            std::abort();
        const double larger = increasedFontSize(*points);
        const double smaller = decreasedFontSize(*points);
        if (!(larger >= 1 && larger <= 1000 && smaller >= 1 && smaller <= 1000))
            std::abort();
    }
    return 0;
}
