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
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

    const double points = o.Font.pointSizeF();
    check(std::isfinite(points) && points > 0 && points <= maxOptionFontPoints);
    check(within(o.Font.weight(), 0, 99));
    const double penPoints = o.GeneralPen.widthPoints();
    check(std::isfinite(penPoints) && penPoints >= 0 && penPoints <= 25);
    check(std::isfinite(o.GeneralPen.pen.widthF()) && o.GeneralPen.pen.widthF() >= 0);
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

// Reads bytes from the front of the input.
struct Input
{
    const uint8_t *data;
    size_t size;

    uint8_t byte()
    {
        const QByteArray b = take(1);
        return b.isEmpty() ? 0 : uint8_t(b[0]);
    }
    QByteArray take(size_t n)
    {
        n = std::min(n, size);
        const QByteArray bytes(reinterpret_cast<const char *>(data), int(n));
        data += n;
        size -= n;
        return bytes;
    }
};

// Every byte escaped, so the settings parser sees one string and no separators.
QByteArray escaped(const QByteArray &raw)
{
    QByteArray text;
    for (char c : raw)
        text += "\\x" + QByteArray::number(uchar(c), 16);
    return text;
}

// The "@Variant(...)" text of a value of the sample's type with the given payload. Settings files
// hold variants at stream version Qt 4.0: the type number and then the value.
QByteArray variantText(const QVariant &sample, const QByteArray &payload)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << sample;
    return "@Variant(" + escaped(header.left(4) + payload) + ')';
}

// Only colours and fonts are stored as damaged variants: Qt's own readers of pens and lists
// reserve whatever element count a settings file claims, before any of our code runs.
QByteArray settingsValue(Input &in)
{
    switch (in.byte() % 5) {
    case 0: {
        // Plain text; a leading "@" is doubled so that it stays text.
        QByteArray text = in.take(in.byte() % 24);
        if (text.startsWith('@'))
            text.prepend('@');
        return escaped(text);
    }
    case 1: {
        qint32 value = 0;
        std::memcpy(&value, in.take(4).leftJustified(4, '\0').constData(), 4);
        return QByteArray::number(value);
    }
    case 2: {
        double value = 0;
        std::memcpy(&value, in.take(8).leftJustified(8, '\0').constData(), 8);
        return QByteArray::number(value, 'g', 17);
    }
    case 3:
        return variantText(QColor(), in.take(11).leftJustified(11, '\0'));
    default: {
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_0);
        out << QString::fromUtf8(in.take(in.byte() % 16));
        return variantText(QFont(), payload + in.take(16).leftJustified(16, '\0'));
    }
    }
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

void loadSettings(Input &in, const QString &folder)
{
    static int files = 0;
    // A file of its own each time, so that no cached copy of an earlier one is read.
    const QString application = QStringLiteral("fuzz%1").arg(++files);
    QCoreApplication::setApplicationName(application);
    const QString path = folder + QStringLiteral("/Tamrin/") + application + QStringLiteral(".ini");

    QByteArray ini("[Default%20Equation%20Options]\n");
    for (const QString &key : settingsKeys()) {
        if (in.size == 0)
            break;
        if (in.byte() & 1)
            ini += key.toLatin1() + '=' + settingsValue(in) + '\n';
    }
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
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
    static QTemporaryDir *settingsDir = [] {
        auto *dir = new QTemporaryDir;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir->path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QDir().mkpath(dir->path() + QStringLiteral("/Tamrin"));
        // Settings files may hold pictures inside variants, which need the GUI application.
        fuzzsupport::startOffscreen<QGuiApplication>("fuzz_pmoptionsstream");
        QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
        return dir;
    }();

    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    Input in{data + 1, size - 1};
    if (mode & 2)
        loadSettings(in, settingsDir->path());
    else
        readBlock(in.take(in.size), mode & 1);
    return 0;
}
