// mvbench: what building and drawing structures costs. Every formula segment of a line is built at
// every paint of a drawing, so the first figure is one build of one segment: reading the formula,
// templates, chaining, rings, electron pairs and the direction layout. A keystroke then measures
// and paints the whole line and its thumbnail.
//
// For every formula segment of the corpus (one line of chemistry text a line, UTF-8; by default the
// school corpus under tests/data/) it prints the median cost of one build, then the median over the
// corpus, and the cost of each hostile formula with its ratio to that median. Then, per line, the
// median cost of measuring it (extent), of one drawing's paint into an 800 x 600 image and of one
// 112 x 75 thumbnail, and the hostile lines with their cost per species (segment of the line)
// and per character
// against the corpus median per species.
//
//   mvbench [--png DIR] [corpus-file]
//
// --png writes each line's drawing to DIR as line-NN.png, to be looked at.

#include "benchsupport.h"
#include "molvaneproduct.h"
#include "molvanewidget.h"
#include "mvoptions.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "rychemtext.h"
#include "rycompoundcheck.h"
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
    text.setElementMode(options.UsePh ? 2 : 1);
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

// The lines that stress the text engine, the builder and the drawing.
QList<QPair<QString, QString>> hostileLines()
{
    QList<QPair<QString, QString>> lines;
    const auto add = [&](const char *name, const QString &line) { lines.append({QString::fromUtf8(name), line}); };
    add("10,000 \"(\"", QString(10000, QLatin1Char('(')));
    add("\"a) \" x 3,000", QStringLiteral("a) ").repeated(3000));
    add("\"=\" + 10,000 letters", QLatin1Char('=') + QString(10000, QLatin1Char('x')));
    add("\"{\" + 5,000 digits + \",\" + 5,000 digits + \"}\"",
        QLatin1Char('{') + QString(5000, QLatin1Char('7')) + QLatin1Char(',') + QString(5000, QLatin1Char('3'))
            + QLatin1Char('}'));
    add("\"SO42-\" x 2,000", QStringLiteral("SO42-").repeated(2000));
    add("10,000 lower-case letters", QString(10000, QLatin1Char('c')));
    add("\"nu_\" x 3,000", QStringLiteral("nu_").repeated(3000));
    add("C((((((H)20)20)20)20)20)20", QStringLiteral("C((((((H)20)20)20)20)20)20"));
    add("10,000 \"(\" then \"C\"", QString(10000, QLatin1Char('(')) + QLatin1Char('C'));
    add("\"Me\" x 5,000", QStringLiteral("Me").repeated(5000));
    add("\"CH2\" x 166", QStringLiteral("CH2").repeated(166));
    add("\"{C\" x 250", QStringLiteral("{C").repeated(250));
    add("\"H2 + \" x 2,000", QStringLiteral("H2 + ").repeated(2000));
    add("32,767 characters (\"CH4 + \" x 5,461 + \"C\")", QStringLiteral("CH4 + ").repeated(5461) + QLatin1Char('C'));
    add("32,767 characters in one formula (\"CH4\" x 10,922 + \"C\")",
        QStringLiteral("CH4").repeated(10922) + QLatin1Char('C'));
    add("16,383 characters in one formula (\"CH4\" x 5,461)", QStringLiteral("CH4").repeated(5461));
    return lines;
}

int drawBenchmark(const QStringList &lines, const QString &pngFolder)
{
    RyGraphicCollection collection;
    MolvaneWidget widget(1, &collection);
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

    // Per character as well: a line of one long formula is linear when that figure stays flat.
    std::printf("%10s %10s %8s %10s %9s  %s\n", "paint us", "thumb us", "species", "x median", "us/char",
                "hostile line (per species)");
    for (const auto &hostile : hostileLines()) {
        const DrawCosts costs = drawCosts(widget, hostile.second, canvas, hostileRuns);
        const int species = speciesOf(hostile.second, widget.options);
        std::printf("%10.1f %10.1f %8d %10.1f %9.2f  %s\n", costs.paint, costs.thumbnail, species,
                    costs.paint / species / corpusPerSpecies, costs.paint / std::max(1, int(hostile.second.size())),
                    hostile.first.toUtf8().constData());
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setProductConstants(molvaneProductConstants());
    // A drawing loads its options from the settings store: a fresh one, never the user's.
    QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());

    QStringList arguments = app.arguments().mid(1);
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
        std::fprintf(stderr, "usage: mvbench [--png DIR] [corpus-file]\n");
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
    return drawBenchmark(lines, pngFolder);
}
