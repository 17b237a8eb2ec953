// Arbitrary bytes as the options block of a document, read in either reader mode, or turned into
// a settings file whose values the record loads. Nothing crashes, every number lands in its
// range, fonts and pens stay usable, and a block read as good writes back to a block that reads
// as good and writes the same bytes again.
//
// First byte: bit 0 the reader mode (set: typed), bit 1 the settings file instead of a block.

#include "fuzzsupport.h"
#include "pmoptions.h"
#include "pmoptionsio.h"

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

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

bool unitRatio(double value)
{
    return std::isfinite(value) && value >= 0 && value <= 1;
}

void checkRanges(const PmOptions &o, int matrixVerticalSpacingHigh)
{
    check(within(o.LowerCase, 0, 2) && within(o.DisplayVect, 0, 3) && within(o.DoubleCaps, 0, 3));
    check(within(o.TabWidth, 0, 80) && within(o.VerticalSpacing, 0, 5000));
    check(unitRatio(o.PowerRaise) && unitRatio(o.FracLevelRatio) && unitRatio(o.PowerLevelRatio));
    check(within(o.FractionGap, 0, 5) && within(o.SqrtGap, 0, 10) && within(o.BoxGap, 0, 8));
    check(within(o.SqrtThickness1, 0, 150) && within(o.SqrtThickness2, 0, 300));
    check(within(o.MultiplyStyle, 0, 2) && within(o.FracLevelMax, 0, 10)
          && within(o.PowerLevelMax, 0, 10) && within(o.VectorArrowSize, 0, 50));
    check(within(o.IntegralStyle, 0, 1) && within(o.PermCombStyle, 0, 2)
          && within(o.NegativeNumberStyle, 0, 2));
    check(within(o.MatrixVerticalSpacing, 0, matrixVerticalSpacingHigh)
          && within(o.MatrixHorizontalSpacing, 0, 1000) && within(o.MatrixAlign, 0, 2));
    check(within(o.VerticalAlignStyle, 0, 1) && within(o.ArrowHeadStyle, 0, 1));

    fuzzsupport::checkFontPaints(o.Font);
    const double penPoints = o.GeneralPen.widthPoints();
    check(std::isfinite(penPoints) && penPoints >= 0 && penPoints <= 25);
    check(std::isfinite(o.GeneralPen.pen.widthF()) && o.GeneralPen.pen.widthF() >= 0);
}

// A block never gives a text longer than its reader's cap.
void checkTexts(const PmOptions &o)
{
    for (const QString *family : {&o.UnitsFont, &o.QuoteFont, &o.FunctionFont, &o.VectorFont})
        check(family->size() <= maxStoredFamilyNameCharacters);
    check(o.UnitsList.size() <= maxStoredKeywordListCharacters
          && o.MacroList.size() <= maxStoredKeywordListCharacters);
    for (const QString *symbol : {&o.logicAnd, &o.logicOr, &o.logicImplies, &o.logicNot,
                                  &o.logicQed, &o.logicIff, &o.logicNor})
        check(symbol->size() <= maxStoredLogicSymbolCharacters);
    check(o.GeneralPen.text.size() <= maxStoredLineCharacters);
}

QByteArray written(const PmOptions &o)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(12);
    out << o;
    return bytes;
}

void readBlock(const QByteArray &bytes, bool typed)
{
    const PmTypedStreamModeScope mode(typed);
    QDataStream in(bytes);
    in.setVersion(12);
    PmOptions o;
    in >> o;
    checkRanges(o, streamMatrixVerticalSpacingHigh);
    checkTexts(o);
    if (in.status() != QDataStream::Ok)
        return;

    const QByteArray again = written(o);
    const PmTypedStreamModeScope typedAgain(true);
    QDataStream in2(again);
    in2.setVersion(12);
    PmOptions copy;
    in2 >> copy;
    check(in2.status() == QDataStream::Ok && in2.atEnd());
    check(written(copy) == again);
}

const QStringList &settingsKeys()
{
    static const QStringList keys = [] {
        QStringList k = {
            "PowerRaise", "FractionGap", "SqrtGap", "BoxGap", "SqrtThickness1",
            "SqrtThickness2", "MultiplyStyle", "FracLevelMax", "PowerLevelMax",
            "FracLevelRatio", "PowerLevelRatio", "VectorArrowSize", "GeneralPen",
            "IntegralStyle", "PermCombStyle", "UnitsBold", "UnitsFont", "GreekColor",
            "VariableColor", "redTicks", "ShrinkNonAlgebraicFractions", "NegativeNumberStyle",
            "MatrixVerticalSpacing", "MatrixHorizontalSpacing", "MatrixAlign", "Font",
            "FontColor", "TabWidth", "VerticalSpacing", "LowerCase", "DisplayVect", "DoubleCaps",
            "UnitsList", "MacroList", "VerticalAlignStyle", "AlignEquals", "ArrowHeadStyle",
            "logicAnd", "Letters_Q"};
        return k;
    }();
    return keys;
}

void loadSettings(fuzzsupport::Input &in, const QString &folder)
{
    const QString path = fuzzsupport::writeSettingsFile(in, folder, QByteArray("[Default%20Equation%20Options]"), settingsKeys());
    PmOptions o;
    o.loadOptions(QStringLiteral("Default Equation Options"));
    checkRanges(o, settingsMatrixVerticalSpacingHigh);
    QFile::remove(path);
}

} // namespace

// The platform's font configuration keeps a few blocks for the life of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString settingsFolder = [] {
        // Settings files may hold pictures inside variants, which need the GUI application.
        fuzzsupport::startOffscreen<QGuiApplication>("fuzz_pmoptionsstream");
        return fuzzsupport::settingsFileFolder();
    }();

    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    fuzzsupport::Input in(data + 1, size - 1);
    if (mode & 2)
        loadSettings(in, settingsFolder);
    else
        readBlock(in.take(in.size), mode & 1);
    return 0;
}
