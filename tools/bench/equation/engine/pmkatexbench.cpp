// pmkatexbench: our engine beside KaTeX, in one run, on the same equations. Every equation of
// the engine corpus (or of a corpus file given on the command line: one equation a line, UTF-8)
// is typeset by the engine, text to picture: a full parse, a measurement and a paint into an
// image (offscreen). KaTeX's renderToString is timed in one node run on the LaTeX that our own
// LaTeX writer makes of the same equation. Both are medians over at least 15 runs and 10 ms, after
// untimed runs that fill the caches on either side.
//
// It prints both medians per equation and their ratio (ours over KaTeX's), then the medians over
// the corpus, their ratio and the median of the ratios. Needs node and KaTeX (tools/setup.sh
// installs them into tools/consumers); it needs no network.
//
//   pmkatexbench [--no-caches] [corpus-file]
//
// --no-caches turns the engine's caches off (PmCaches::setAll(false)): the figures of the
// uncached engine, in the same binary.

#include "benchsupport.h"
#include "pmengine.h"
#include "pmlatexwriter.h"
#include "ryfonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchsupport::median;
using benchsupport::medianCost;

const char usage[] = "usage: pmkatexbench [--no-caches] [corpus-file]\n";

struct Equation
{
    QString text;
    std::unique_ptr<PmEngine> engine;
    PmOptions options;
    QString latex;
    double ours = 0;
    double katex = -1; // -1: KaTeX did not render it
    QString katexError;
};

// Text to picture, as the editor does it after a keystroke: a full parse (flipping layoutToggle
// makes every call a real one, as a confirmed options dialog would), a measurement of the new
// tree and a paint.
void typeset(Equation &e, QPainter &painter)
{
    e.options.layoutToggle = !e.options.layoutToggle;
    e.engine->parseEquation(e.text, &e.options);
    e.engine->equationBounds(&painter, e.options);
    e.engine->drawEquation(&painter, 10, 200, e.options);
}

// KaTeX's medians, in the order of the texts; false with the reason on stderr when node or
// KaTeX cannot run.
bool timeKaTeX(std::vector<Equation> &equations)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        std::fprintf(stderr, "pmkatexbench: node is not installed (tools/setup.sh installs it)\n");
        return false;
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "pmkatexbench: cannot make a temporary folder\n");
        return false;
    }
    QJsonArray texts;
    for (const Equation &e : equations)
        texts.append(e.latex);
    const QString input = folder.filePath(QStringLiteral("latex.json"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(texts).toJson(QJsonDocument::Compact)) < 0) {
        std::fprintf(stderr, "pmkatexbench: cannot write %s\n", qPrintable(input));
        return false;
    }
    file.close();

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(node, {QStringLiteral(PM_KATEXBENCH_SCRIPT), QStringLiteral(PM_CONSUMERS_FOLDER),
                         input});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::fprintf(stderr, "pmkatexbench: the KaTeX run failed (%s)\n",
                     qPrintable(process.errorString()));
        return false;
    }
    const QJsonArray results = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    if (results.size() != int(equations.size())) {
        std::fprintf(stderr, "pmkatexbench: the KaTeX run gave %d results for %d texts\n",
                     int(results.size()), int(equations.size()));
        return false;
    }
    for (int i = 0; i < results.size(); ++i) {
        const QJsonObject result = results.at(i).toObject();
        if (result.value(QStringLiteral("us")).isDouble())
            equations[size_t(i)].katex = result.value(QStringLiteral("us")).toDouble();
        else
            equations[size_t(i)].katexError = result.value(QStringLiteral("error")).toString();
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    benchsupport::preferOffscreen();
    QGuiApplication app(argc, argv);
    installFontSubstitutions();

    QStringList arguments = app.arguments().mid(1);
    if (arguments.removeAll(QStringLiteral("--no-caches")) > 0)
        PmCaches::setAll(false);
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments.first().startsWith("--"))) {
        std::fprintf(stderr, usage);
        return 2;
    }
    const QString path = arguments.isEmpty() ? QStringLiteral(PM_BENCH_CORPUS) : arguments.first();
    QStringList lines;
    if (!benchsupport::readLines("pmkatexbench", path, lines))
        return 1;
    if (lines.isEmpty()) {
        std::fprintf(stderr, "pmkatexbench: %s holds no equations\n", qPrintable(path));
        return 1;
    }

    // The editor shows equations at 1.5 times the 12 pt of the stock options.
    PmOptions options;
    options.Font.setPointSizeF(18);
    QImage image(1200, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);

    std::vector<Equation> equations;
    for (const QString &text : qAsConst(lines)) {
        Equation e;
        e.text = text;
        e.engine = std::make_unique<PmEngine>();
        e.options = options;
        typeset(e, painter);
        e.latex = equationToLaTeX(*e.engine);
        equations.push_back(std::move(e));
    }
    for (Equation &e : equations)
        e.ours = medianCost([] {}, [&] { typeset(e, painter); });
    painter.end();

    if (!timeKaTeX(equations))
        return 1;

    std::vector<double> ours;
    std::vector<double> katex;
    std::vector<double> ratios;
    std::printf("%9s %9s %7s  equation   (LaTeX)\n", "ours us", "KaTeX us", "ratio");
    for (const Equation &e : equations) {
        if (e.katex < 0) {
            std::printf("%9.1f %9s %7s  %s   (KaTeX: %s)\n", e.ours, "-", "-",
                        e.text.toUtf8().constData(), e.katexError.toUtf8().constData());
            continue;
        }
        ours.push_back(e.ours);
        katex.push_back(e.katex);
        ratios.push_back(e.ours / e.katex);
        std::printf("%9.1f %9.1f %7.2f  %s   (%s)\n", e.ours, e.katex, e.ours / e.katex,
                    e.text.toUtf8().constData(), e.latex.toUtf8().constData());
    }
    if (ratios.empty()) {
        std::fprintf(stderr, "pmkatexbench: KaTeX rendered none of the equations\n");
        return 1;
    }
    std::printf("\npmkatexbench: %d equations from %s (%d not rendered by KaTeX)%s\n",
                int(ratios.size()), qPrintable(path), int(equations.size() - ratios.size()),
                PmCaches::current().fontMetrics ? "" : ", engine caches off");
    std::printf("median per equation: ours %.1f us, KaTeX %.1f us; ratio of the medians %.2f\n",
                median(ours), median(katex), median(ours) / median(katex));
    std::printf("median of the per-equation ratios (ours / KaTeX): %.2f\n", median(ratios));
    return 0;
}
