// The settings form and the stream form of CvOptions: one key list and one field order on the
// framework's record code. Neither clamps a number the user could have chosen; only what no
// typesetter can use (a non-finite factor, a font of no usable size, an unreadable colour) is
// replaced by its default.

#include "cvoptions.h"

#include "rykeytable.h"
#include "rystreamrecord.h"

#include <QDataStream>

#include <cfloat>
#include <climits>
#include <cmath>

namespace {

const QString blockTag = QStringLiteral("CvOptions");
constexpr quint8 currentVersion = 3;
constexpr int oldestVersion = 3;
constexpr double defaultPoints = 12;
constexpr double smallestPoints = 1;

// The block's fields in order; Options is const for the writer.
template <class Io, class Options>
void transferFields(Io &io, Options &o)
{
    io.ints(o.EquilibriumArrow);
    io.numbers(o.ArrowWidth, o.LevelArrow, o.LevelSuper, o.LevelSub, o.LevelPhase, o.TextArrow,
               o.TextSuper, o.TextSub, o.TextPhase);
    io.flags(o.ItalicPhase);
    io.ints(o.VerticalSpacing, o.ArrowTextLayout);
    io.fonts(o.Font);
    io.colours(o.FontColor);
    io.flags(o.useStandardFont, o.useStandardFontSize);
}

// The keys in the order saveOptions writes them. Numbers keep any finite value.
const RyKeyTable<CvOptions> &keyTable()
{
    const auto number = [](const char *name, double CvOptions::*field, double loadDefault) {
        return RyKeyTable<CvOptions>::Key{QString::fromLatin1(name), field, loadDefault,
                                          -DBL_MAX, DBL_MAX};
    };
    const auto integer = [](const char *name, int CvOptions::*field, int loadDefault) {
        return RyKeyTable<CvOptions>::Key{QString::fromLatin1(name), field, loadDefault,
                                          double(INT_MIN), double(INT_MAX)};
    };
    const auto flag = [](const char *name, bool CvOptions::*field, bool loadDefault) {
        return RyKeyTable<CvOptions>::Key{QString::fromLatin1(name), field, loadDefault};
    };
    static const RyKeyTable<CvOptions> table({
        integer("EquilibriumArrow", &CvOptions::EquilibriumArrow, 1),
        number("ArrowWidth", &CvOptions::ArrowWidth, 3.0),
        number("LevelArrow", &CvOptions::LevelArrow, 0.5),
        number("LevelSuper", &CvOptions::LevelSuper, 0.5),
        number("LevelSub", &CvOptions::LevelSub, 0.5),
        number("LevelPhase", &CvOptions::LevelPhase, 0.5),
        number("TextArrow", &CvOptions::TextArrow, 0.5),
        number("TextSuper", &CvOptions::TextSuper, 0.5),
        number("TextSub", &CvOptions::TextSub, 0.5),
        number("TextPhase", &CvOptions::TextPhase, 0.5),
        flag("ItalicPhase", &CvOptions::ItalicPhase, true),
        integer("VerticalSpacing", &CvOptions::VerticalSpacing, 15),
        {QStringLiteral("Font"), &CvOptions::Font,
         QFont(QStringLiteral("Times New Roman"), int(defaultPoints))},
        {QStringLiteral("FontColor"), &CvOptions::FontColor, QColor(Qt::black)},
        flag("useStandardFont", &CvOptions::useStandardFont, false),
        flag("useStandardFontSize", &CvOptions::useStandardFontSize, false),
    });
    return table;
}

// The framework takes any size up to 1000 pt; below 1 pt nothing can be read either.
void repairFont(QFont &font)
{
    font = usableFont(font);
    if (font.pixelSize() <= 0 && !(font.pointSizeF() >= smallestPoints))
        font.setPointSizeF(defaultPoints);
}

} // namespace

bool CvOptions::saveOptions(const QString &group) const
{
    return keyTable().save(group, *this);
}

void CvOptions::loadOptions(const QString &group)
{
    keyTable().load(group, *this);
    repairFont(Font);
    // A colour the reader refused loads as its default.
    if (!FontColor.isValid())
        FontColor = QColor(Qt::black);
}

QDataStream &writeCvOptions(QDataStream &stream, const CvOptions &options)
{
    RyRecordWriter writer(stream, blockTag, currentVersion);
    transferFields(writer, options);
    writer.end();
    return stream;
}

QDataStream &readCvOptions(QDataStream &stream, CvOptions &options)
{
    RyRecordReader reader(stream, blockTag, oldestVersion);
    if (reader.version() < 0)
        return stream;
    CvOptions read = options;
    transferFields(reader, read);
    keyTable().clampNumbers(read);
    repairFont(read.Font);
    if (reader.end() && stream.status() == QDataStream::Ok)
        options = read;
    return stream;
}
