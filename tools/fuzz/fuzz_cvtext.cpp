// Arbitrary options and chemistry text, typeset: the leading bytes set the element mode, the
// options' ints and doubles (0, NaN, +-1e300 and ordinary values among them) and the font size;
// the rest is the line as UTF-8. It is set, read back as formula text and segments, measured and
// drawn into a small image. Nothing may crash, and no extent may be negative in width. The
// formula text and the segments hold no half of a surrogate pair and no character that shows
// nothing (controls and format characters read as spaces or vanish).

#include "fuzzsupport.h"
#include "rychemtext.h"
#include "ryfonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

struct Input : fuzzsupport::Input
{
    using fuzzsupport::Input::Input;

    // Mostly ordinary factors, and now and then the values a damaged document could hold.
    double factor()
    {
        const uint8_t b = byte();
        switch (b) {
        case 0:
            return 0;
        case 1:
            return std::numeric_limits<double>::quiet_NaN();
        case 2:
            return 1e300;
        case 3:
            return -1e300;
        case 4:
            return std::numeric_limits<double>::infinity();
        default:
            return (b - 64) / 32.0; // 80 is 0.5, 160 is 3
        }
    }
    int integer()
    {
        const uint8_t b = byte();
        switch (b) {
        case 0:
            return std::numeric_limits<int>::max();
        case 1:
            return std::numeric_limits<int>::min();
        default:
            return int(b) - 16; // 16 is 0, 17 is 1
        }
    }
};

// Whole characters only, none of them invisible.
bool readable(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        uint code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text.at(++i));
        else if (c.isSurrogate())
            return false;
        const QChar::Category category = QChar::category(code);
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::startOffscreen<QGuiApplication>("fuzz_cvtext");
    installFontSubstitutions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in{data, size};
    const int mode = in.byte() % 4;
    CvOptions options;
    options.EquilibriumArrow = in.integer();
    options.ArrowTextLayout = in.integer();
    options.VerticalSpacing = in.integer();
    for (double *f : {&options.ArrowWidth, &options.LevelArrow, &options.LevelSuper,
                      &options.LevelSub, &options.LevelPhase, &options.TextArrow,
                      &options.TextSuper, &options.TextSub, &options.TextPhase})
        *f = in.factor();
    options.ItalicPhase = in.byte() & 1;
    const uint8_t size0 = in.byte();
    if (size0 & 0x80)
        options.Font.setPixelSize(1 + size0 % 100);
    else
        options.Font.setPointSize(1 + size0 % 100);

    RyChemText chem;
    chem.setElementMode(CvElementMode(mode));
    chem.setText(in.rest(), &options);
    check(readable(chem.formulaText()));
    QList<CvSegment *> segments;
    chem.buildSegments(segments);
    for (const CvSegment *segment : qAsConst(segments))
        check(readable(segment->text + segment->coefficient + segment->charge + segment->extra));
    qDeleteAll(segments);

    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const CvExtent e = chem.extent(&painter, &options);
    const CvExtent d = chem.draw(&painter, 4, 60, &options);
    check(e.width >= 0 && d.width >= 0);
    return 0;
}
