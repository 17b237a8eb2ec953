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
constexpr double defaultPoints = 12;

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

// The keys in the order saveOptions writes them.
const RyKeyTable<CvOptions> &keyTable()
{
    using Key = RyKeyTable<CvOptions>::Key;
    const auto level = [](const char *name, double CvOptions::*field) {
        return Key{QString::fromLatin1(name), field, 0.5, lowestLevel, highestLevel};
    };
    const auto size = [](const char *name, double CvOptions::*field) {
        return Key{QString::fromLatin1(name), field, 0.5, 0, largestTextFactor};
    };
    const auto flag = [](const char *name, bool CvOptions::*field, bool loadDefault) {
        return Key{QString::fromLatin1(name), field, loadDefault};
    };
    static const RyKeyTable<CvOptions> table({
        {QStringLiteral("EquilibriumArrow"), &CvOptions::EquilibriumArrow, 1, double(INT_MIN),
         double(INT_MAX)},
        {QStringLiteral("ArrowWidth"), &CvOptions::ArrowWidth, 3.0, 0, largestArrowWidth},
        level("LevelArrow", &CvOptions::LevelArrow),
        level("LevelSuper", &CvOptions::LevelSuper),
        level("LevelSub", &CvOptions::LevelSub),
        level("LevelPhase", &CvOptions::LevelPhase),
        size("TextArrow", &CvOptions::TextArrow),
        size("TextSuper", &CvOptions::TextSuper),
        size("TextSub", &CvOptions::TextSub),
        size("TextPhase", &CvOptions::TextPhase),
        flag("ItalicPhase", &CvOptions::ItalicPhase, true),
        {QStringLiteral("VerticalSpacing"), &CvOptions::VerticalSpacing, 15, 0,
         largestVerticalSpacing},
        {QStringLiteral("Font"), &CvOptions::Font,
         QFont(QStringLiteral("Times New Roman"), int(defaultPoints))},
        {QStringLiteral("FontColor"), &CvOptions::FontColor, QColor(Qt::black)},
        flag("useStandardFont", &CvOptions::useStandardFont, false),
        flag("useStandardFontSize", &CvOptions::useStandardFontSize, false),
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
    if (reader.end() && stream.status() == QDataStream::Ok)
        options = read;
    return stream;
}
