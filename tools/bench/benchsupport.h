#ifndef BENCHSUPPORT_H
#define BENCHSUPPORT_H

// Timing and corpus reading that the benchmark programs share.

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace benchsupport {

// Enough runs of one step for a stable median: at least this many, and at least this long.
constexpr int minimumRuns = 15;
constexpr qint64 minimumNanoseconds = 10 * 1000 * 1000;

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Median cost of step in microseconds; prepare runs before each step, untimed.
inline double medianCost(const std::function<void()> &prepare, const std::function<void()> &step,
                         int runs = minimumRuns)
{
    std::vector<double> costs;
    QElapsedTimer total;
    total.start();
    while (int(costs.size()) < runs || total.nsecsElapsed() < minimumNanoseconds) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        step();
        costs.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    return median(costs);
}

// The non-blank lines of a UTF-8 corpus file; says on stderr, as `program`, why a file cannot
// be read.
inline bool readLines(const char *program, const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", program, qPrintable(path),
                     qPrintable(file.errorString()));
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

} // namespace benchsupport

#endif
