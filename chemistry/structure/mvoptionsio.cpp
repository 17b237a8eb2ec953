// The settings form, the stream block and the legacy block of MvOptions: one key list and one
// field order on the framework's record code. Every reader brings the numbers into ranges the
// drawing's integer arithmetic and pens can take; within those ranges any stored value stays.

#include "mvoptions.h"

#include "mvdocumentmode.h"
#include "rykeytable.h"
#include "rylegacyreaders.h"
#include "rystreamrecord.h"

#include <QDataStream>
#include <QSettings>

#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>

namespace {

const QString blockTag = QStringLiteral("MvOptions");
const QString legacyTag = QStringLiteral("MOLVOptions");
constexpr quint8 currentVersion = 2;
constexpr int oldestVersion = 2;
constexpr int oldestLegacyVersion = 1;

// Lengths and sizes stay far enough from int's limits that the drawing can add and multiply
// them; the widest the dialogs offer is 100.
constexpr double lengthLimit = 10000;
constexpr double maxLineWidth = 100;
constexpr double minTextFrontNum = 0.05;
constexpr double maxTextFrontNum = 20;
// The one key whose missing value is not a new record's.
constexpr double missingBenzeneRatio = 0.6;
// The inner ring's size as a share of the outer one. Beyond 1 the circle goes round the ring and
// the double bonds cross its bonds, or both leave the drawing; at or below 0 they shrink to a dot
// or turn to the wrong edges: a benzene ring would read as cyclohexane.
constexpr double minBenzeneRatio = 0.1;
constexpr double maxBenzeneRatio = 1;

const MvOptions &newRecord()
{
    static const MvOptions record;
    return record;
}

// The label font and colour share their keys with the chemistry text options: a missing key
// gives those options' defaults.
const CvOptions &sharedKeyDefaults()
{
    return newRecord().cvOptions;
}

// The fields that the block and the legacy block keep in this order, from the bond lengths to
// the line width; Options is const for the writer.
template <class Io, class Options>
void bondAndPairFields(Io &io, Options &o)
{
    io.ints(o.StructuralBondLen, o.NonStructBondLen, o.BenzeneSize);
    io.numbers(o.BenzeneRatio);
    io.ints(o.BenzeneBondStyle);
    io.flags(o.UseUnbondedPairs, o.ShowUnbondedPairs);
    io.ints(o.ShowChargeOption, o.CoordintateArrowStyle, o.Spacing);
    io.flags(o.UsePh, o.ShowAllElectrons, o.ShowNothing);
    io.ints(o.DotSize, o.LineWidth);
}

// Fields 3 to 20 of the block; Options is const for the writer.
template <class Io, class Options>
void leadingFields(Io &io, Options &o)
{
    io.flags(o.HideHydrogenBond);
    bondAndPairFields(io, o);
    io.numbers(o.TextFrontNum);
    io.flags(o.AutoRing);
}

// Fields 22 to 24, after the font.
template <class Io, class Options>
void trailingFields(Io &io, Options &o)
{
    io.colours(o.FontColor);
    io.flags(o.ShowCoordinateBondArrow, o.ShowCoordinateBondCharge);
}

const RyKeyTable<MvOptions> &keyTable()
{
    using Key = RyKeyTable<MvOptions>::Key;
    const auto key = [](const char *name, auto MvOptions::*field, double low = 0,
                        double high = 0) {
        return Key{QString::fromLatin1(name), field, newRecord().*field, low, high};
    };
    const auto length = [&](const char *name, int MvOptions::*field) {
        return key(name, field, -lengthLimit, lengthLimit);
    };
    const auto integer = [&](const char *name, int MvOptions::*field) {
        return key(name, field, double(INT_MIN), double(INT_MAX));
    };
    // The order in which saveOptions writes the keys.
    static const RyKeyTable<MvOptions> table({
        key("HideHydrogenBond", &MvOptions::HideHydrogenBond),
        length("StructuralBondLen", &MvOptions::StructuralBondLen),
        length("NonStructBondLen", &MvOptions::NonStructBondLen),
        length("BenzeneSize", &MvOptions::BenzeneSize),
        Key{QStringLiteral("BenzeneRatio"), &MvOptions::BenzeneRatio, missingBenzeneRatio,
            minBenzeneRatio, maxBenzeneRatio},
        integer("BenzeneBondStyle", &MvOptions::BenzeneBondStyle),
        key("UseUnbondedPairs", &MvOptions::UseUnbondedPairs),
        key("ShowUnbondedPairs", &MvOptions::ShowUnbondedPairs),
        integer("ShowChargeOption", &MvOptions::ShowChargeOption),
        integer("CoordintateArrowStyle", &MvOptions::CoordintateArrowStyle),
        length("Spacing", &MvOptions::Spacing),
        key("UsePh", &MvOptions::UsePh),
        key("ShowAllElectrons", &MvOptions::ShowAllElectrons),
        key("ShowNothing", &MvOptions::ShowNothing),
        length("DotSize", &MvOptions::DotSize),
        key("LineWidth", &MvOptions::LineWidth, 0, maxLineWidth),
        key("TextFrontNum", &MvOptions::TextFrontNum, minTextFrontNum, maxTextFrontNum),
        key("AutoRing", &MvOptions::AutoRing),
        Key{QStringLiteral("Font"), &MvOptions::Font, sharedKeyDefaults().Font},
        Key{QStringLiteral("FontColor"), &MvOptions::FontColor, sharedKeyDefaults().FontColor},
        key("ShowCoordinateBondArrow", &MvOptions::ShowCoordinateBondArrow),
        key("ShowCoordinateBondCharge", &MvOptions::ShowCoordinateBondCharge),
    });
    return table;
}

// A label font of no usable size takes the new record's size.
double labelFontPoints()
{
    return newRecord().Font.pointSizeF();
}

QFont usableLabelFont(const QFont &font)
{
    return usableFont(font, labelFontPoints());
}

void clampNumbers(MvOptions &o)
{
    // Not finite: the new record's value, not the missing key's.
    if (!std::isfinite(o.BenzeneRatio))
        o.BenzeneRatio = newRecord().BenzeneRatio;
    keyTable().clampNumbers(o);
}

// The legacy block's fields in order, among them the chemistry factors it kept beside the
// structure's. Lengths come in the old program's finer units (legacyUnits).
void legacyFields(RyRawFieldReader &io, MvOptions &o)
{
    CvOptions &cv = o.cvOptions;
    io.ints(cv.EquilibriumArrow);
    io.numbers(cv.ArrowWidth, cv.LevelArrow, cv.LevelSuper, cv.LevelSub, cv.LevelPhase,
               cv.TextArrow, cv.TextSuper, cv.TextSub, cv.TextPhase, o.TextFrontNum);
    io.flags(cv.ItalicPhase, o.HideHydrogenBond);
    bondAndPairFields(io, o);
    io.flags(o.AutoRing, o.ShowCoordinateBondArrow, o.ShowCoordinateBondCharge);
}

// How many of the old program's units make one of ours, by length; the division truncates.
const std::pair<int MvOptions::*, int> legacyUnits[] = {
    {&MvOptions::StructuralBondLen, 30}, {&MvOptions::NonStructBondLen, 20},
    {&MvOptions::BenzeneSize, 20},       {&MvOptions::Spacing, 100},
    {&MvOptions::DotSize, 20},           {&MvOptions::LineWidth, 15},
};

} // namespace

QStringList mvOptionsSettingsKeys()
{
    QStringList names;
    for (const auto &key : keyTable().keys())
        names << key.name;
    return names;
}

bool MvOptions::saveOptions(const QString &group) const
{
    QSettings settings;
    settings.beginGroup(group);
    keyTable().save(settings, *this);
    settings.endGroup();
    // The chemistry keys go into the same group last: "Font" and "FontColor" end up theirs.
    const bool chemistrySaved = cvOptions.saveOptions(group);
    settings.sync();
    return chemistrySaved && settings.status() == QSettings::NoError;
}

void MvOptions::loadOptions(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    const QVariant ratio = settings.value(QStringLiteral("BenzeneRatio"));
    keyTable().load(settings, *this);
    if (ratio.isValid() && !std::isfinite(ratio.toDouble()))
        BenzeneRatio = newRecord().BenzeneRatio;
    Font = usableLabelFont(
        settings.value(QStringLiteral("Font"), sharedKeyDefaults().Font).value<QFont>());
    settings.endGroup();
    cvOptions.loadOptions(group);
}

bool MvOptions::readLegacyMvOptions(QDataStream &stream)
{
    if (documentStreamCurrent)
        return false;
    QString tag;
    readLegacyString(stream, tag);
    if (tag != legacyTag)
        return false;
    quint16 version = 0;
    readRawUInt16(stream, version);
    if (qint16(version) < oldestLegacyVersion)
        return false;

    RyRawFieldReader reader(stream);
    legacyFields(reader, *this);
    for (const auto &[field, units] : legacyUnits)
        this->*field /= units;
    // The chemistry factors of the legacy block come from raw doubles.
    repairCvOptionNumbers(cvOptions);
    clampNumbers(*this);
    return true;
}

QDataStream &writeMvOptions(QDataStream &stream, const MvOptions &options)
{
    RyRecordWriter writer(stream, blockTag, currentVersion);
    leadingFields(writer, options);
    stream << options.Font;
    trailingFields(writer, options);
    writeCvOptions(stream, options.cvOptions);
    writer.end();
    return stream;
}

QDataStream &readMvOptions(QDataStream &stream, MvOptions &options)
{
    RyRecordReader reader(stream, blockTag, oldestVersion);
    if (reader.version() < 0)
        return stream;
    MvOptions read = options;
    leadingFields(reader, read);
    readStoredFont(stream, read.Font, labelFontPoints());
    trailingFields(reader, read);
    readCvOptions(stream, read.cvOptions);
    clampNumbers(read);
    // A damaged block leaves the record as it was; the stream's status tells the document.
    if (reader.end() && stream.status() == QDataStream::Ok)
        options = read;
    return stream;
}
