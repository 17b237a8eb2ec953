// pmbench: the median cost of one parse over a corpus of typical school equations, one equation a
// line in the linear syntax (by default the corpus under tests/data/). A parse runs on every
// keystroke, so this is the number to keep small.
//
//   pmbench [corpus-file]

#include "pmengine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Enough parses of one equation for a stable mean: at least this many, and at least this long.
constexpr int minimumParses = 20;
constexpr qint64 minimumNanoseconds = 20 * 1000 * 1000;

// Mean cost of one full parse of text, in microseconds. Flipping layoutToggle makes every call
// a real parse, as a confirmed options dialog would.
double parseCost(const QString &text)
{
    PmEngine engine;
    PmOptions options;
    QElapsedTimer timer;
    timer.start();
    int parses = 0;
    while (parses < minimumParses || timer.nsecsElapsed() < minimumNanoseconds) {
        options.layoutToggle = !options.layoutToggle;
        engine.parseEquation(text, &options);
        ++parses;
    }
    return double(timer.nsecsElapsed()) / parses / 1000.0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 2) {
        std::fprintf(stderr, "usage: pmbench [corpus-file]\n");
        return 2;
    }
    const QString path = arguments.size() == 2 ? arguments.at(1) : QStringLiteral(PM_BENCH_CORPUS);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "pmbench: cannot read %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return 1;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QStringList equations;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.trimmed().isEmpty())
            equations << line;
    }
    if (equations.isEmpty()) {
        std::fprintf(stderr, "pmbench: %s holds no equations\n", qPrintable(path));
        return 1;
    }

    std::vector<double> costs;
    costs.reserve(equations.size());
    for (const QString &equation : qAsConst(equations))
        costs.push_back(parseCost(equation));
    std::sort(costs.begin(), costs.end());
    const size_t n = costs.size();
    const double median = n % 2 ? costs[n / 2] : (costs[n / 2 - 1] + costs[n / 2]) / 2;

    std::printf("pmbench: %d equations from %s\n", int(n), qPrintable(path));
    std::printf("median parse cost per equation: %.1f us\n", median);
    return 0;
}
