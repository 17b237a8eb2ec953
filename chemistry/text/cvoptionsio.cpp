// The settings form and the stream form of CvOptions: one key list and one field order on the
// framework's record code. Numbers are read into ranges that still draw: the dialog offers 0 to
// 1 for the levels and sizes and up to 6.6 for the arrow width, and the ranges leave room well
// beyond that for values written by hand; what no typesetter can use (a factor that is not
// finite, a damaged font, an unreadable colour) is replaced by its default.

#include "cvoptions.h"

#include "rykeytable.h"
#include "rystreamrecord.h"

#include <QDataStream>

#include <climits>

namespace {

const QString blockTag = QStringLiteral("CvOptions");
constexpr quint8 currentVersion = 3;
constexpr int oldestVersion = 3;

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

// Beyond these a line is no longer drawn usefully: at 1e308 it vanishes. A level factor moves
// a script by up to about five heights of a capital, a size factor makes a script up to six
// times the base size, the arrow is at most 1000 units long.
constexpr double lowestLevel = -5;
constexpr double highestLevel = 5;
constexpr double largestTextFactor = 5;
constexpr double largestArrowWidth = 50;
constexpr int largestVerticalSpacing = 1000;

// The keys in the order saveOptions writes them. A missing key takes a new record's value.
const RyKeyTable<CvOptions> &keyTable()
{
    using Key = RyKeyTable<CvOptions>::Key;
    static const CvOptions defaults;
    const auto key = [](const char *name, auto CvOptions::*field, double low = 0,
                        double high = 0) {
        return Key{QString::fromLatin1(name), field, defaults.*field, low, high};
    };
    const auto level = [&](const char *name, double CvOptions::*field) {
        return key(name, field, lowestLevel, highestLevel);
    };
    const auto size = [&](const char *name, double CvOptions::*field) {
        return key(name, field, 0, largestTextFactor);
    };
    static const RyKeyTable<CvOptions> table({
        key("EquilibriumArrow", &CvOptions::EquilibriumArrow, double(INT_MIN), double(INT_MAX)),
        key("ArrowWidth", &CvOptions::ArrowWidth, 0, largestArrowWidth),
        level("LevelArrow", &CvOptions::LevelArrow),
        level("LevelSuper", &CvOptions::LevelSuper),
        level("LevelSub", &CvOptions::LevelSub),
        level("LevelPhase", &CvOptions::LevelPhase),
        size("TextArrow", &CvOptions::TextArrow),
        size("TextSuper", &CvOptions::TextSuper),
        size("TextSub", &CvOptions::TextSub),
        size("TextPhase", &CvOptions::TextPhase),
        key("ItalicPhase", &CvOptions::ItalicPhase),
        key("VerticalSpacing", &CvOptions::VerticalSpacing, 0, largestVerticalSpacing),
        key("Font", &CvOptions::Font),
        key("FontColor", &CvOptions::FontColor),
        key("useStandardFont", &CvOptions::useStandardFont),
        key("useStandardFontSize", &CvOptions::useStandardFontSize),
    });
    return table;
}

} // namespace

void repairCvOptionNumbers(CvOptions &options)
{
    keyTable().clampNumbers(options);
}

bool CvOptions::saveOptions(const QString &group) const
{
    return keyTable().save(group, *this);
}

void CvOptions::loadOptions(const QString &group)
{
    keyTable().load(group, *this);
    // A colour the reader refused loads as its default.
    if (!FontColor.isValid())
        FontColor = CvOptions().FontColor;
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
    if (reader.end() && stream.status() == QDataStream::Ok)
        options = read;
    return stream;
}
