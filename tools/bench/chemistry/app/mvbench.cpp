// mvbench: what building and drawing structures costs. Every formula segment of a line is built at
// every paint of a drawing, so the first figure is one build of one segment: reading the formula,
// templates, chaining, rings, electron pairs and the direction layout. A keystroke then measures
// and paints the whole line and its thumbnail.
//
// For every formula segment of the corpus (one line of chemistry text a line, UTF-8; by default the
// school corpus under tests/data/) it prints the median cost of one build, then the median over the
// corpus, and the cost of each hostile formula with its ratio to that median. Then, per line, the
// median cost of measuring it (extent), of one drawing's paint into an 800 x 600 image and of one
// 112 x 75 thumbnail, and the hostile lines, each kind at 1,000, 3,000, 10,000 and 32,767
// characters (the entry's cap), with their cost per species (segment of the line) against the
// corpus median per species and per character (flat over the lengths when linear).
//
//   mvbench [--png DIR] [--points P] [--no-caches] [corpus-file]
//
// --png writes each line's drawing to DIR as line-NN.png, to be looked at. --points draws the
// lines with the label font at P points, as the size box sets it. --no-caches turns the
// structure program's and the text engine's caches off (MvCaches::setAll(false)): the figures of
// the uncached program, in the same binary.

#include "benchsupport.h"
#include "molvaneproduct.h"
#include "molvanewidget.h"
#include "mvoptions.h"
#if __has_include("mvcaches.h")
#include "mvcaches.h"
#define MV_BENCH_HAS_CACHES 1
#endif
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "rychemtext.h"
#include "rycompoundcheck.h"
#include "ryfonts.h"
#include "rygraphiccollection.h"
#include "ryproduct.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using benchsupport::median;
using benchsupport::minimumNanoseconds;
using benchsupport::minimumRuns;

// A hostile line costs up to seconds a paint: a few runs give its median.
constexpr int hostileRuns = 3;

// Only the ordinary run count also keeps the time floor, so that a hostile line runs just a few times.
double medianCost(const std::function<void()> &step, int runs = minimumRuns)
{
    std::vector<double> costs;
    QElapsedTimer total;
    total.start();
    while (int(costs.size()) < runs || (runs == minimumRuns && total.nsecsElapsed() < minimumNanoseconds)) {
        QElapsedTimer timer;
        timer.start();
        step();
        costs.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    return median(costs);
}

// One compound rebuilt from the segment, as the drawing rebuilds it.
double buildCost(const CvSegment &segment, RyChemicalStructureData &data, const MvOptions &options)
{
    RyChemicalCompound compound;
    return medianCost([&] { compound.build(segment, &data, &options); });
}

// The segments of a line: every formula, sign, space, arrow and quoted text; at least 1.
int speciesOf(const QString &line, const MvOptions &options)
{
    RyChemText text;
    text.setElementMode(options.elementMode());
    text.setText(line, &options.cvOptions);
    QList<CvSegment *> segments;
    text.buildSegments(segments);
    const int count = segments.size();
    qDeleteAll(segments);
    return std::max(count, 1);
}

struct DrawCosts
{
    double extent = 0;
    double paint = 0;
    double thumbnail = 0;
};

// One drawing of the line as the window holds it: measured, painted as a keystroke paints it and
// thumbnailed as the film strip does.
DrawCosts drawCosts(MolvaneWidget &widget, const QString &line, QImage &canvas, int runs = minimumRuns)
{
    DrawCosts costs;
    widget.setText(line);
    widget.structureLine.options = widget.options;
    widget.structureLine.setText(line);
    QPainter painter(&canvas);
    costs.extent = medianCost([&] { widget.structureLine.extent(&painter); }, runs);
    costs.paint = medianCost([&] {
        canvas.fill(Qt::white);
        widget.paint(&painter, canvas.rect());
    }, runs);
    costs.thumbnail = medianCost([&] {
        widget.invalidateCache();
        widget.thumbnailImage(112, 75);
    }, runs);
    return costs;
}

QString repeated(const QString &unit, int length)
{
    QString s;
    while (s.size() < length)
        s += unit;
    s.truncate(length);
    return s;
}

// A kind of line that stresses the text engine, the builder or the drawing, made at each of its
// lengths in characters; a kind of one fixed line has one length.
struct Hostile
{
    const char *name;
    std::function<QString(int)> make;
    std::vector<int> lengths;
};

// The lengths a line can have, from a short paste to the entry's cap.
const std::vector<int> pastedLengths = {1000, 3000, 10000, 32767};

std::vector<Hostile> hostileLines()
{
    const auto fixed = [](const QString &line) {
        return Hostile{nullptr, [line](int) { return line; }, {int(line.size())}};
    };
    std::vector<Hostile> lines = {
        {"\"(\"", [](int n) { return repeated(QStringLiteral("("), n); }, pastedLengths},
        {"\"a) \"", [](int n) { return repeated(QStringLiteral("a) "), n); }, pastedLengths},
        {"\"=\" then letters",
         [](int n) { return QLatin1Char('=') + repeated(QStringLiteral("x"), n - 1); },
         pastedLengths},
        {"\"{\" digits \",\" digits \"}\"",
         [](int n) {
             const int half = (n - 3) / 2;
             return QLatin1Char('{') + repeated(QStringLiteral("7"), half) + QLatin1Char(',')
                 + repeated(QStringLiteral("3"), n - 3 - half) + QLatin1Char('}');
         },
         pastedLengths},
        {"\"SO42-\"", [](int n) { return repeated(QStringLiteral("SO42-"), n); }, pastedLengths},
        {"lower-case letters", [](int n) { return repeated(QStringLiteral("c"), n); },
         pastedLengths},
        {"\"nu_\"", [](int n) { return repeated(QStringLiteral("nu_"), n); }, pastedLengths},
        {"\"(\" then \"C\"",
         [](int n) { return repeated(QStringLiteral("("), n - 1) + QLatin1Char('C'); },
         pastedLengths},
        {"\"Me\"", [](int n) { return repeated(QStringLiteral("Me"), n); }, pastedLengths},
        {"\"H2 + \"", [](int n) { return repeated(QStringLiteral("H2 + "), n); }, pastedLengths},
        {"reaction \"CH4 + \"", [](int n) { return repeated(QStringLiteral("CH4 + "), n); },
         pastedLengths},
        {"one formula \"CH4\"", [](int n) { return repeated(QStringLiteral("CH4"), n); },
         pastedLengths},
        {"control characters", [](int n) { return QString(n, QChar(1)); }, pastedLengths},
        {"combining marks",
         [](int n) { return QLatin1Char('C') + QString(n - 1, QChar(0x0301)); }, pastedLengths},
    };
    for (const QString &line : {QStringLiteral("C((((((H)20)20)20)20)20)20"),
                                QStringLiteral("CH2").repeated(166),
                                QStringLiteral("{C").repeated(250)}) {
        lines.push_back(fixed(line));
    }
    return lines;
}

int drawBenchmark(const QStringList &lines, const QString &pngFolder, double points)
{
    RyGraphicCollection collection;
    MolvaneWidget widget(1, &collection);
    if (points > 0)
        widget.options.Font.setPointSizeF(points);
    QImage canvas(800, 600, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);

    std::vector<double> perSpecies;
    std::printf("\n%10s %10s %10s %8s  %s\n", "extent us", "paint us", "thumb us", "species", "line");
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const DrawCosts costs = drawCosts(widget, line, canvas);
        const int species = speciesOf(line, widget.options);
        perSpecies.push_back(costs.paint / species);
        std::printf("%10.1f %10.1f %10.1f %8d  %s\n", costs.extent, costs.paint, costs.thumbnail, species,
                    line.toUtf8().constData());
        if (!pngFolder.isEmpty()) {
            canvas.fill(Qt::white);
            {
                QPainter painter(&canvas);
                widget.paint(&painter, canvas.rect());
            }
            const QString name = QDir(pngFolder).filePath(QStringLiteral("line-%1.png").arg(i + 1, 2, 10, QLatin1Char('0')));
            if (!canvas.save(name)) {
                std::fprintf(stderr, "mvbench: cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    const double corpusPerSpecies = median(perSpecies);
    std::printf("median paint cost per species: %.1f us\n\n", corpusPerSpecies);

    // Per character as well: a kind of line is linear when that figure stays flat over its
    // lengths.
    std::printf("%10s %10s %8s %10s %9s %7s  %s\n", "paint us", "thumb us", "species", "x median",
                "us/char", "chars", "hostile line (per species)");
    for (const Hostile &hostile : hostileLines()) {
        for (int length : hostile.lengths) {
            const QString line = hostile.make(length);
            const DrawCosts costs = drawCosts(widget, line, canvas, hostileRuns);
            const int species = speciesOf(line, widget.options);
            const QByteArray name =
                hostile.name ? QByteArray(hostile.name) : line.left(40).toUtf8();
            std::printf("%10.1f %10.1f %8d %10.1f %9.2f %7d  %s\n", costs.paint, costs.thumbnail,
                        species, costs.paint / species / corpusPerSpecies,
                        costs.paint / std::max(1, int(line.size())), int(line.size()),
                        name.constData());
            std::fflush(stdout);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Pictures as the program draws them: the Windows families and "Symbol" on this system's faces.
    installFontSubstitutions();
    setProductConstants(molvaneProductConstants());
    // A drawing loads its options from the settings store: a fresh one, never the user's.
    QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());

    QStringList arguments = app.arguments().mid(1);
#ifdef MV_BENCH_HAS_CACHES
    if (arguments.removeAll(QStringLiteral("--no-caches")) > 0)
        MvCaches::setAll(false);
#endif
    const double points =
        benchsupport::takeOption(arguments, QStringLiteral("--points"), QStringLiteral("0"))
            .toDouble();
    QString pngFolder;
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("--png")) {
        pngFolder = arguments.at(1);
        arguments = arguments.mid(2);
        if (!QDir().mkpath(pngFolder)) {
            std::fprintf(stderr, "mvbench: cannot make %s\n", qPrintable(pngFolder));
            return 1;
        }
    }
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--")))) {
        std::fprintf(stderr, "usage: mvbench [--png DIR] [--points P] [--no-caches] [corpus-file]\n");
        return 2;
    }
    const QString path = arguments.isEmpty() ? QStringLiteral(MV_BENCH_CORPUS) : arguments.first();
    QStringList lines;
    if (!benchsupport::readLines("mvbench", path, lines))
        return 1;

    MvOptions options;
    RyChemicalStructureData data;
    std::vector<double> costs;
    std::printf("%10s  %s\n", "build us", "segment (line)");
    for (const QString &line : qAsConst(lines)) {
        for (const CvSegment &segment : formulaSegments(line, options)) {
            const double cost = buildCost(segment, data, options);
            costs.push_back(cost);
            std::printf("%10.1f  %s (%s)\n", cost, segment.text.toUtf8().constData(), line.toUtf8().constData());
        }
    }
    if (costs.empty()) {
        std::fprintf(stderr, "mvbench: %s holds no formula\n", qPrintable(path));
        return 1;
    }
    const double corpusMedian = median(costs);
    std::printf("\nmvbench: %d formula segments in %d lines from %s\n", int(costs.size()), int(lines.size()),
                qPrintable(path));
    std::printf("median build cost per formula segment: %.1f us\n\n", corpusMedian);

    struct Hostile
    {
        const char *name;
        QString formula;
    };
    const Hostile hostile[] = {
        {"C((((((H)20)20)20)20)20)20", QStringLiteral("C((((((H)20)20)20)20)20)20")},
        {"10,000 \"(\" then \"C\"", QString(10000, QLatin1Char('(')) + QLatin1Char('C')},
        {"\"Me\" x 5,000", QStringLiteral("Me").repeated(5000)},
        {"32,767 characters (\"CH4\" x 10,922 + \"C\")", QStringLiteral("CH4").repeated(10922) + QLatin1Char('C')},
        {"\"CH2\" x 166", QStringLiteral("CH2").repeated(166)},
        {"\"{C\" x 250", QStringLiteral("{C").repeated(250)},
    };
    std::printf("%10s %10s  %s\n", "build us", "x median", "hostile formula");
    for (const Hostile &h : hostile) {
        CvSegment segment;
        segment.text = h.formula;
        const double cost = buildCost(segment, data, options);
        std::printf("%10.1f %10.1f  %s\n", cost, cost / corpusMedian, h.name);
    }
    return drawBenchmark(lines, pngFolder, points);
}
