// Arbitrary bytes as the chemistry options block of a structure document (stream version 12,
// big-endian), or turned into a settings file whose values the record loads. Nothing crashes,
// every factor is within its range and the font paints; a block read as good writes back to a
// block that reads as good and writes the same bytes again. A settings file never loads an
// invalid colour.
//
// First byte: bit 1 set, a settings file instead of a block.

#include "cvoptions.h"
#include "fuzzsupport.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkUsable(const CvOptions &o)
{
    check(o.ArrowWidth >= 0 && o.ArrowWidth <= 50);
    for (double f : {o.LevelArrow, o.LevelSuper, o.LevelSub, o.LevelPhase})
        check(f >= -5 && f <= 5);
    for (double f : {o.TextArrow, o.TextSuper, o.TextSub, o.TextPhase})
        check(f >= 0 && f <= 5);
    check(o.VerticalSpacing >= 0 && o.VerticalSpacing <= 1000);
    fuzzsupport::checkFontPaints(o.Font);
}

QByteArray written(const CvOptions &o)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(12);
    writeCvOptions(out, o);
    return bytes;
}

void readBlock(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(12);
    CvOptions o;
    readCvOptions(in, o);
    checkUsable(o);
    if (in.status() != QDataStream::Ok)
        return;

    const QByteArray again = written(o);
    QDataStream in2(again);
    in2.setVersion(12);
    CvOptions copy;
    readCvOptions(in2, copy);
    check(in2.status() == QDataStream::Ok && in2.atEnd());
    check(written(copy) == again);
}

void loadSettings(fuzzsupport::Input &in, const QString &folder)
{
    static const QStringList keys = {
        "EquilibriumArrow", "ArrowWidth", "LevelArrow", "LevelSuper", "LevelSub", "LevelPhase",
        "TextArrow", "TextSuper", "TextSub", "TextPhase", "ItalicPhase", "VerticalSpacing",
        "Font", "FontColor", "useStandardFont", "useStandardFontSize"};
    const QString path = fuzzsupport::writeSettingsFile(in, folder, QByteArray("[Default]"), keys);
    CvOptions o;
    o.loadOptions(QStringLiteral("Default"));
    checkUsable(o);
    check(o.FontColor.isValid());
    QFile::remove(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString settingsFolder = [] {
        fuzzsupport::startOffscreen<QGuiApplication>("fuzz_cvoptions");
        return fuzzsupport::settingsFileFolder();
    }();

    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    fuzzsupport::Input in(data + 1, size - 1);
    if (mode & 2)
        loadSettings(in, settingsFolder);
    else
        readBlock(in.take(in.size));
    return 0;
}
