// Arbitrary bytes as a drawing's options and edit-data blocks, read in the current or the legacy
// document form, or turned into a settings file whose values the options load. Nothing crashes,
// every number lands in the range the drawing can take, and blocks read as good write back to
// blocks that read as good and write the same bytes again.
//
// First byte, modulo 3: 0 the current readers, 1 the legacy readers, 2 a settings file.

#include "fuzzsupport.h"
#include "mvdocumentmode.h"
#include "mvoptions.h"
#include "rychemicalstructuredata.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QGuiApplication>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

void checkRanges(const MvOptions &o)
{
    for (int length : {o.StructuralBondLen, o.NonStructBondLen, o.BenzeneSize, o.Spacing, o.DotSize})
        check(within(length, -10000, 10000));
    check(within(o.LineWidth, 0, 100));
    check(o.BenzeneRatio >= 0.1 && o.BenzeneRatio <= 1);
    check(o.TextFrontNum >= 0.05 && o.TextFrontNum <= 20);
    fuzzsupport::checkFontPaints(o.Font);
    fuzzsupport::checkFontPaints(o.cvOptions.Font);
    const CvOptions &cv = o.cvOptions;
    check(cv.ArrowWidth >= 0 && cv.ArrowWidth <= 50);
    for (double factor : {cv.LevelArrow, cv.LevelSuper, cv.LevelSub, cv.LevelPhase})
        check(factor >= -5 && factor <= 5);
    for (double factor : {cv.TextArrow, cv.TextSuper, cv.TextSub, cv.TextPhase})
        check(factor >= 0 && factor <= 5);
    check(within(cv.VerticalSpacing, 0, 1000));
}

void checkData(const RyChemicalStructureData &d)
{
    check(within(d.clickCount, 0, RyChemicalStructureData::maxClicks));
    for (int i = 0; i < RyChemicalStructureData::maxCompounds; ++i) {
        check(within(d.rotation[size_t(i)], 0, 359));
        check(within(d.reflectVertical[size_t(i)], 0, 1));
        check(within(d.reflectHorizontal[size_t(i)], 0, 1));
    }
}

QDataStream &documentStream(QDataStream &stream)
{
    stream.setVersion(12);
    stream.setByteOrder(QDataStream::BigEndian);
    return stream;
}

QByteArray written(const MvOptions &o, const RyChemicalStructureData &d)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    documentStream(out);
    writeMvOptions(out, o);
    writeStructureData(out, d);
    return bytes;
}

// The options block, then the edit-data block, as a drawing record holds them.
void readCurrent(const QByteArray &bytes)
{
    const MvDocumentModeScope mode(2, true);
    QDataStream in(bytes);
    documentStream(in);
    MvOptions o;
    RyChemicalStructureData d;
    readMvOptions(in, o);
    readStructureData(in, d);
    checkRanges(o);
    checkData(d);
    if (in.status() != QDataStream::Ok)
        return;

    const QByteArray again = written(o, d);
    QDataStream in2(again);
    documentStream(in2);
    MvOptions o2;
    RyChemicalStructureData d2;
    readMvOptions(in2, o2);
    readStructureData(in2, d2);
    check(in2.status() == QDataStream::Ok && in2.atEnd());
    check(written(o2, d2) == again);
}

// A legacy drawing holds the edit data first, then the options.
void readLegacy(const QByteArray &bytes)
{
    const MvDocumentModeScope mode(1, false);
    QDataStream in(bytes);
    RyChemicalStructureData d;
    MvOptions o;
    readStructureData(in, d);
    o.readLegacyMvOptions(in);
    checkRanges(o);
    checkData(d);
}

void loadSettings(fuzzsupport::Input &in, const QString &folder)
{
    QStringList keys = mvOptionsSettingsKeys();
    keys << QStringLiteral("ArrowWidth") << QStringLiteral("TextSub")
         << QStringLiteral("EquilibriumArrow");
    const QString path = fuzzsupport::writeSettingsFile(in, folder, QByteArray("[Default]"), keys);
    MvOptions o;
    o.loadOptions(QStringLiteral("Default"));
    checkRanges(o);
    QFile::remove(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString settingsFolder = [] {
        // Fonts and settings variants with pictures need the GUI application.
        fuzzsupport::startOffscreen<QGuiApplication>("fuzz_mvoptions");
        return fuzzsupport::settingsFileFolder();
    }();

    if (size == 0)
        return 0;
    const uint8_t mode = data[0] % 3;
    fuzzsupport::Input in(data + 1, size - 1);
    if (mode == 2)
        loadSettings(in, settingsFolder);
    else if (mode == 1)
        readLegacy(in.take(in.size));
    else
        readCurrent(in.take(in.size));
    return 0;
}
