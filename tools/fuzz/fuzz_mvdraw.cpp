// Arbitrary structure options, edits and a typed line, drawn: the leading bytes set the structure
// options within the ranges their reader enforces, the rotations (any int), reflections, click
// records and the selection; the rest is the line. It is measured, drawn into a 200 x 200 image,
// clicked at a few points and thumbnailed. Nothing may crash or overflow.

#include "fuzzsupport.h"
#include "molvaneproduct.h"
#include "molvanewidget.h"
#include "mvoptions.h"
#include "rygraphiccollection.h"
#include "ryproduct.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Reads from the front of the input; a short input reads as zeros.
struct DrawInput
{
    const uint8_t *data;
    size_t size;

    uint8_t byte()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    bool flag() { return byte() & 1; }
    int inRange(int low, int high) { return low + byte() % (high - low + 1); }
    qint32 int32()
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | byte();
        qint32 result;
        std::memcpy(&result, &value, sizeof result);
        return result;
    }
    // -10000..10000, the range the options reader leaves lengths and spacings in.
    int length() { return std::clamp(int(qint16(byte() << 8 | byte())), -10000, 10000); }
    QString rest() const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    }
};

void readOptions(DrawInput &in, MvOptions &o)
{
    o.HideHydrogenBond = in.flag();
    o.StructuralBondLen = in.length();
    o.NonStructBondLen = in.length();
    o.BenzeneSize = in.length();
    o.BenzeneRatio = (int(in.byte()) - 128) / 32.0;
    o.BenzeneBondStyle = in.inRange(-1, 2);
    o.UseUnbondedPairs = in.flag();
    o.ShowUnbondedPairs = in.flag();
    o.ShowChargeOption = in.inRange(-1, 3);
    o.Spacing = in.length();
    o.UsePh = in.flag();
    o.ShowAllElectrons = in.flag();
    o.ShowNothing = in.flag();
    o.DotSize = in.length();
    o.LineWidth = in.inRange(0, 100);
    o.TextFrontNum = 0.05 + in.byte() / 255.0 * 19.95;
    o.AutoRing = in.flag();
    o.ShowCoordinateBondArrow = in.flag();
    o.ShowCoordinateBondCharge = in.flag();
    static const char *const families[] = {"Arial", "Times New Roman", "Courier New", "Symbol"};
    o.Font = QFont(QString::fromLatin1(families[in.byte() % 4]), in.inRange(1, 200));
    static const Qt::GlobalColor colours[] = {Qt::black, Qt::red, Qt::green, Qt::transparent};
    const uint8_t colour = in.byte() % 5;
    o.FontColor = colour < 4 ? QColor(colours[colour]) : QColor();
    // Finite factors of any size: a derived font must stay within its range.
    static const double factors[] = {0.5, 0, 1e-300, 3.7, 1e300, -2};
    o.cvOptions.TextSub = factors[in.byte() % 6];
    o.cvOptions.TextSuper = factors[in.byte() % 6];
    o.cvOptions.ArrowWidth = factors[in.byte() % 6];
}

void readEdits(DrawInput &in, RyChemicalStructureData &data)
{
    for (int i = 0; i < 4; ++i) {
        data.rotation[size_t(i)] = in.int32();
        data.reflectVertical[size_t(i)] = in.flag();
        data.reflectHorizontal[size_t(i)] = in.flag();
    }
    data.clickCount = in.inRange(0, 12);
    for (int i = 0; i < data.clickCount; ++i) {
        RyClickRecord &click = data.clicks[size_t(i)];
        click.atomId = in.inRange(-1, 30);
        click.shift = in.flag();
        click.compoundIndex = in.inRange(0, 4);
    }
    data.selectedAtom = in.inRange(-1, 10);
    data.selectedCompound = in.inRange(-1, 4);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::startOffscreen<QApplication>("fuzz_mvdraw");
    fuzzsupport::useTemporarySettings();
    setProductConstants(molvaneProductConstants());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DrawInput in{data, size};
    static RyGraphicCollection collection;
    MolvaneWidget widget(1, &collection);
    readOptions(in, widget.options);
    readEdits(in, widget.structureLine.editData);
    widget.setText(in.rest());

    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        widget.structureLine.options = widget.options;
        widget.structureLine.setText(widget.text());
        // A negative Spacing may make the width negative; the height never is.
        const CvExtent size = widget.structureLine.extent(&painter);
        if (size.height < 0)
            std::abort();
        widget.paint(&painter, image.rect());
        // The layout clicks are tested against, as a screen paint leaves it.
        widget.structureLine.draw(&painter, image.rect(), true, true);
    }
    for (const QPoint &at : {QPoint(100, 100), QPoint(90, 100), QPoint(110, 95), QPoint(0, 0)})
        widget.structureLine.recordClick(at.x(), at.y(), at.x() > 100);
    const RyChemicalStructureData &edits = widget.structureLine.editData;
    if (edits.clickCount < 0 || edits.clickCount > RyChemicalStructureData::maxClicks)
        std::abort();
    widget.invalidateCache();
    widget.thumbnailImage(112, 75);
    return 0;
}
