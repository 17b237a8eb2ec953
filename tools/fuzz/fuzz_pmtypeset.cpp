// Arbitrary options and equation text, typeset: the leading bytes set every option of the
// settings store within its range (the font from a few families at 1 to 72 pt, the unit and macro
// lists as text of their own), the rest is the equation text. Each of its lines is parsed,
// measured and painted into a small image; two or more lines are aligned first, as a multi-line
// document aligns them. Nothing may crash, and no box may have a negative width.

#include "fuzzsupport.h"
#include "pmalign.h"
#include "pmengine.h"
#include "pmtoken.h"
#include "ryfonts.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

struct Input : fuzzsupport::Input
{
    using fuzzsupport::Input::Input;

    bool flag() { return byte() & 1; }
    int inRange(int low, int high) { return low + byte() % (high - low + 1); }
    double unit() { return byte() / 255.0; }
    // A text of up to 255 bytes, its length first.
    QString text()
    {
        const size_t n = std::min<size_t>(byte(), size);
        const QString s = QString::fromUtf8(reinterpret_cast<const char *>(data), int(n));
        data += n;
        size -= n;
        return s;
    }
};

QString family(Input &in)
{
    static const char *const families[] = {"Times New Roman", "Arial", "Cambria",
                                           "Cambria Math", "Courier New", "Symbol", ""};
    return QString::fromLatin1(families[in.byte() % 7]);
}

QColor colour(Input &in)
{
    static const Qt::GlobalColor colours[] = {Qt::black, Qt::red, Qt::blue, Qt::transparent};
    return QColor(colours[in.byte() % 4]);
}

QString codePoint(Input &in)
{
    static const char *const points[] = {"8226", "8744", "8835", "8801", "126", "8711",
                                         "8756", "", "x", "70000"};
    return QString::fromLatin1(points[in.byte() % 10]);
}

// Every key of the settings store, in its order there, within its clamp.
void readOptions(Input &in, PmOptions &o)
{
    o.PowerRaise = in.unit();
    o.FractionGap = in.inRange(0, 5);
    o.SqrtGap = in.inRange(0, 10);
    o.BoxGap = in.inRange(0, 8);
    o.SqrtThickness1 = in.inRange(0, 150);
    o.SqrtThickness2 = in.inRange(0, 300);
    o.MultiplyStyle = in.inRange(0, 2);
    o.FracLevelMax = in.inRange(0, 10);
    o.PowerLevelMax = in.inRange(0, 10);
    o.FracLevelRatio = in.unit();
    o.PowerLevelRatio = in.unit();
    o.VectorArrowSize = in.inRange(0, 50);
    o.GeneralPen.setWidthPoints(in.inRange(0, 40) / 4.0);
    o.IntegralStyle = in.inRange(0, 1);
    o.PermCombStyle = in.inRange(0, 2);
    o.UnitsBold = in.flag();
    o.UnitsItalic = in.flag();
    o.QuoteBold = in.flag();
    o.QuoteItalic = in.flag();
    o.UnitsFont = family(in);
    o.QuoteFont = family(in);
    o.FunctionFont = family(in);
    o.VectorFont = family(in);
    o.GreekColor = colour(in);
    o.VariableColor = colour(in);
    o.FunctionColor = colour(in);
    o.UnitColor = colour(in);
    o.QuoteColor = colour(in);
    o.VectorColor = colour(in);
    o.redTicks = in.flag();
    o.ShrinkNonAlgebraicFractions = in.flag();
    o.ExpandSubtract = in.flag();
    o.NegativeNumberStyle = in.inRange(0, 2);
    o.MatrixVerticalSpacing = in.inRange(0, 150);
    o.MatrixHorizontalSpacing = in.inRange(0, 250) * 4;
    o.MatrixAlign = in.inRange(0, 2);
    o.UseWordFont = in.flag();
    o.useStandardFont = in.flag();
    o.useStandardFontSize = in.flag();
    o.FunctionsItalic = in.flag();
    o.FunctionsBold = in.flag();
    o.VariablesItalic = in.flag();
    o.VariablesBold = in.flag();
    o.GreekItalic = in.flag();
    o.GreekBold = in.flag();
    for (int letter = 0; letter < 26; ++letter)
        o.setLetterFlag(letter, in.flag());
    o.UsePhiVariant = in.flag();
    o.UseSigmaVariant = in.flag();
    o.UseThetaVariant = in.flag();
    o.UseUpsilonVariant = in.flag();
    o.UsePiVariant = in.flag();
    o.Font = QFont(family(in));
    o.Font.setPointSize(in.inRange(1, 72));
    o.Font.setBold(in.flag());
    o.Font.setItalic(in.flag());
    o.FontColor = colour(in);
    o.TabWidth = in.inRange(0, 80);
    o.VerticalSpacing = in.inRange(0, 250) * 20;
    o.LowerCase = in.inRange(0, 2);
    o.DisplayVect = in.inRange(0, 3);
    o.DoubleCaps = in.inRange(0, 3);
    o.DetectColumnVectors = in.flag();
    o.RaiseDecimal = in.flag();
    o.UseZaveridevEntry = in.flag();
    o.ThickVinculum = in.flag();
    o.UseIndicatedVectors = in.flag();
    o.UseAutomaticVectors = in.flag();
    o.UseWingdings = in.flag();
    o.WipeBackground = in.flag();
    o.VerticalAlignStyle = in.inRange(0, 1);
    o.AlignEquals = in.flag();
    o.UseOneFont = in.flag();
    o.ArrowHeadStyle = in.inRange(0, 1);
    o.logicAnd = codePoint(in);
    o.logicOr = codePoint(in);
    o.logicImplies = codePoint(in);
    o.logicIff = codePoint(in);
    o.logicNot = codePoint(in);
    o.logicQed = codePoint(in);
    o.logicNor = codePoint(in);
    o.UnitsList = in.text();
    o.MacroList = in.text();
}

void checkRow(const PmTokenList &row)
{
    for (const PmToken *token : row.tokens) {
        check(token != nullptr);
        check(token->metrics.width >= 0);
    }
}

} // namespace

// The platform's font configuration keeps a few blocks for the life of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::startOffscreen<QGuiApplication>("fuzz_pmtypeset");
    installFontSubstitutions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in{data, size};
    PmOptions options;
    readOptions(in, options);
    // At most four lines: enough for the alignment, and a long text stays one long line.
    QStringList lines = in.rest().split(QLatin1Char('\n'));
    if (lines.size() > 4)
        lines = lines.mid(0, 3) << lines.mid(3).join(QLatin1Char(' '));

    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);

    std::vector<std::unique_ptr<PmEngine>> engines;
    QList<PmEngine *> list;
    for (const QString &line : qAsConst(lines)) {
        engines.push_back(std::make_unique<PmEngine>());
        engines.back()->parseEquation(line, &options);
        const PmMetrics m = engines.back()->equationBounds(&painter, options);
        check(m.width >= 0);
        list << engines.back().get();
    }
    const int front = alignLines(list);
    check(front >= 0);

    int y = 0;
    for (PmEngine *engine : qAsConst(list)) {
        check(list.size() < 2 || engine->needsMeasuring);
        const PmMetrics m = engine->equationBounds(&painter, options);
        check(m.width >= 0);
        checkRow(engine->rootRow);
        engine->verticalAnchor = y % 3 == 0 ? -1 : 128;
        engine->drawEquation(&painter, 4, 40 + y % 60, options);
        y += 17;
    }
    return 0;
}
