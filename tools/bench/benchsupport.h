#ifndef BENCHSUPPORT_H
#define BENCHSUPPORT_H

// Timing, corpus reading and the offscreen set-up that the benchmark programs share.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <sys/resource.h>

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

// The median and the 95th percentile of a set of timings.
struct Percentiles
{
    double median = 0;
    double p95 = 0;
};

inline Percentiles percentiles(std::vector<double> values)
{
    Percentiles result;
    if (values.empty())
        return result;
    result.median = median(values);
    std::sort(values.begin(), values.end());
    result.p95 = values[std::min(values.size() - 1, size_t(double(values.size()) * 0.95))];
    return result;
}

// Counts the paint events of the widgets it filters.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

constexpr int warmUpKeys = 10;
constexpr qint64 paintTimeoutMs = 10000;

// Runs step, then events until counter has seen a paint; milliseconds, or -1 on timeout.
inline double untilPainted(PaintCounter &counter, const std::function<void()> &step)
{
    const int before = counter.paints;
    QElapsedTimer timer;
    timer.start();
    step();
    while (counter.paints == before) {
        if (timer.elapsed() > paintTimeoutMs)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// Times keys keystrokes after a few untimed ones, each until counter has seen a paint; key(i)
// sends keystroke i.
inline std::vector<double> timedKeystrokes(PaintCounter &counter, int keys,
                                           const std::function<void(int)> &key)
{
    std::vector<double> costs;
    for (int i = 0; i < warmUpKeys + keys; ++i) {
        const double cost = untilPainted(counter, [&] { key(i); });
        if (i >= warmUpKeys)
            costs.push_back(cost);
    }
    return costs;
}

// One line of median and 95th percentile; a timeout says that painter did not paint.
inline void printPercentiles(const char *what, const std::vector<double> &costs,
                             const char *painter)
{
    if (std::any_of(costs.begin(), costs.end(), [](double c) { return c < 0; })) {
        std::printf("%-44s %s did not paint within %lld ms\n", what, painter, paintTimeoutMs);
        return;
    }
    const Percentiles p = percentiles(costs);
    std::printf("%-44s median %8.3f ms   p95 %8.3f ms   (%zu)\n", what, p.median, p.p95,
                costs.size());
}

// Offscreen unless the caller chose a platform; before the application object is made.
inline void preferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A program window for a bench: started as program without a file, and answering every
// question No (the question goes to stderr).
template <class Window>
class QuietWindow : public Window
{
public:
    explicit QuietWindow(const QString &program) : program(program) {}

    QStringList commandLineArguments() const override { return {program}; }
    QMessageBox::StandardButton askUser(QMessageBox::Icon, const QString &, const QString &text,
                                        QMessageBox::StandardButtons, bool) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return QMessageBox::No;
    }

private:
    QString program;
};

// The program's settings in folder, so the user's own are neither read nor changed; no update
// check and no Word question.
inline void useBenchSettings(const QString &folder, const QString &applicationName)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(applicationName);
    QSettings settings;
    settings.setValue(QStringLiteral("Updates/CheckForUpdates"), false);
    settings.setValue(QStringLiteral("BaseDoc/checkedWordIntegration"), true);
}

// The value after the option name in arguments, both taken out; fallback when it is not there.
inline QString takeOption(QStringList &arguments, const QString &name, const QString &fallback)
{
    const int at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size())
        return fallback;
    const QString value = arguments.at(at + 1);
    arguments.erase(arguments.begin() + at, arguments.begin() + at + 2);
    return value;
}

// The process's peak resident memory so far.
inline double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace benchsupport

#endif
