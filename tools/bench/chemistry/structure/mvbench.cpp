// mvbench: what building structures costs. Every formula segment of a line is built at every
// paint of a drawing, so the figure that matters is one build of one segment: reading the formula,
// templates, chaining, rings, electron pairs and the direction layout.
//
// For every formula segment of the corpus (one line of chemistry text a line, UTF-8; by default the
// school corpus under tests/data/) it prints the median cost of one build, then the median over the
// corpus, and the cost of each hostile formula with its ratio to that median.
//
//   mvbench [corpus-file]

#include "mvoptions.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "rycompoundcheck.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Enough runs of one step for a stable median: at least this many, and at least this long.
constexpr int minimumRuns = 15;
constexpr qint64 minimumNanoseconds = 10 * 1000 * 1000;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double medianCost(const std::function<void()> &step)
{
    std::vector<double> costs;
    QElapsedTimer total;
    total.start();
    while (int(costs.size()) < minimumRuns || total.nsecsElapsed() < minimumNanoseconds) {
        QElapsedTimer timer;
        timer.start();
        step();
        costs.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    return median(costs);
}

bool readLines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "mvbench: cannot read %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return true;
}

// One compound rebuilt from the segment, as the drawing rebuilds it.
double buildCost(const CvSegment &segment, RyChemicalStructureData &data, const MvOptions &options)
{
    RyChemicalCompound compound;
    return medianCost([&] { compound.build(segment, &data, &options); });
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--")))) {
        std::fprintf(stderr, "usage: mvbench [corpus-file]\n");
        return 2;
    }
    const QString path = arguments.isEmpty() ? QStringLiteral(MV_BENCH_CORPUS) : arguments.first();
    QStringList lines;
    if (!readLines(path, lines))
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
    return 0;
}
