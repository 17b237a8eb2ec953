// pmbench: what typesetting costs per keystroke, over a corpus of typical school equations in the
// linear syntax (by default the corpus under tests/data/). One equation a line, UTF-8; lines that
// follow each other form one aligned block, and a blank line ends it.
//
// For every equation it prints the median cost of one parse, one measurement and one paint into
// an image (offscreen), and the medians of those over the corpus; the parse is the full one, and
// beside its median stands that of a parse stopped after the tokenizer. Then the median cost of one
// keystroke in a 30-line aligned document: one line's text changes, that line is parsed again,
// every line is measured, the lines are aligned, measured and painted again.
//
// Then the hostile rows: texts that nest or chain one construct thousands of times (integrals in
// their limits, fractions, roots, columns, brackets), each beside a flat text of the same length;
// their costs must stay in the same order, and grow with the length as the flat text's do.
//
//   pmbench [--png FILE] [--hostile] [corpus-file]
//
// --png writes the corpus as typeset, block under block, to FILE, to be looked at.
// --hostile runs the hostile rows only.

#include "benchsupport.h"
#include "pmalign.h"
#include "pmengine.h"
#include "ryfonts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using benchsupport::median;
using benchsupport::medianCost;
using benchsupport::minimumRuns;
constexpr int documentLines = 30;

// The equations of a corpus file, in aligned blocks.
bool readBlocks(const QString &path, QList<QStringList> &blocks)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "pmbench: cannot read %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QStringList block;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty()) {
            if (!block.isEmpty())
                blocks << block;
            block.clear();
        } else {
            block << line;
        }
    }
    if (!block.isEmpty())
        blocks << block;
    return true;
}

struct Costs
{
    double flatRow = 0; // the parse stopped after the tokenizer, before the structuring passes
    double parse = 0;
    double measure = 0;
    double paint = 0;
};

Costs typesetCosts(const QString &text, const PmOptions &options, QImage &image,
                   int runs = minimumRuns)
{
    Costs costs;
    PmEngine engine;
    PmOptions parseOptions = options;
    // Flipping layoutToggle makes every call a real parse, as a confirmed options dialog would.
    costs.parse = medianCost([&] { parseOptions.layoutToggle = !parseOptions.layoutToggle; },
                             [&] { engine.parseEquation(text, &parseOptions); }, runs);
    PmEngine flat;
    flat.setParseStop(PmEngine::ParseStop::AfterFlatRow);
    costs.flatRow = medianCost([&] { parseOptions.layoutToggle = !parseOptions.layoutToggle; },
                               [&] { flat.parseEquation(text, &parseOptions); }, runs);

    QPainter painter(&image);
    costs.measure = medianCost(
        [&] {
            engine.rootRow.markDirty();
            engine.needsMeasuring = true;
        },
        [&] { engine.equationBounds(&painter, options); }, runs);
    costs.paint = medianCost([] {}, [&] { engine.drawEquation(&painter, 10, 60, options); }, runs);
    return costs;
}

// A text of at most length characters: unit as often as it fits before tail.
QString repeated(const QString &unit, int length, const QString &tail = QString())
{
    QString text;
    while (text.size() + unit.size() + tail.size() <= length)
        text += unit;
    return text + tail;
}

struct HostileRow
{
    const char *name;
    QString unit;
    QString tail;
};

// Each hostile text at two lengths beside a flat text of the same length; the costs are in
// microseconds and per character, so that growth faster than the length shows at once.
void hostileRows(const PmOptions &options, QImage &image)
{
    const QList<HostileRow> rows = {
        {"nested integrals int(", QStringLiteral("int("), QString()},
        {"integrals in limits int(0,1", QStringLiteral("int(0,1"), QString()},
        {"integral and sum int(0,sum(1,2", QStringLiteral("int(0,sum(1,2"), QString()},
        {"nested fractions a/(", QStringLiteral("a/("), QString()},
        {"fraction chain a/", QStringLiteral("a/"), QStringLiteral("a")},
        {"nested roots sr(", QStringLiteral("sr("), QString()},
        {"root chain 3root", QStringLiteral("3root"), QStringLiteral("3")},
        {"column a&", QStringLiteral("a&"), QStringLiteral("a")},
        {"column vector a;", QStringLiteral("a;"), QStringLiteral("a")},
        {"open brackets (", QStringLiteral("("), QString()},
        {"bracket pairs (a)", QStringLiteral("(a)"), QString()},
        {"nested powers a^(", QStringLiteral("a^("), QString()},
        {"functions sin", QStringLiteral("sin"), QStringLiteral("x")},
    };
    PmOptions columnVectors = options;
    columnVectors.DetectColumnVectors = true;
    std::printf("\nhostile rows beside a flat text of the same length (us, and ns a character)\n");
    std::printf("%8s %10s %10s %10s %8s %8s %8s  %s\n", "chars", "parse us", "measure us",
                "paint us", "parse/c", "meas/c", "paint/c", "text");
    const auto print = [](int length, const Costs &c, const QString &name) {
        std::printf("%8d %10.0f %10.0f %10.0f %8.0f %8.0f %8.0f  %s\n", length, c.parse, c.measure,
                    c.paint, 1000 * c.parse / length, 1000 * c.measure / length,
                    1000 * c.paint / length, qPrintable(name));
    };
    for (const int length : {4000, 40000}) {
        const QString flat = repeated(QStringLiteral("a+"), length, QStringLiteral("a"));
        print(flat.size(), typesetCosts(flat, options, image, 3), QStringLiteral("flat a+a+..."));
        for (const HostileRow &row : rows) {
            const QString text = repeated(row.unit, length, row.tail);
            const bool semicolons = row.unit == QLatin1String("a;");
            print(text.size(),
                  typesetCosts(text, semicolons ? columnVectors : options, image, 3),
                  QLatin1String(row.name));
        }
    }
}

// A document of documentLines lines taken from the blocks in turn; a keystroke types a "1" at
// the end of one line or takes it away again.
double keystrokeCost(const QList<QStringList> &blocks, const PmOptions &options, QImage &image)
{
    QStringList texts;
    while (texts.size() < documentLines) {
        for (const QStringList &block : blocks) {
            for (const QString &line : block) {
                if (texts.size() < documentLines)
                    texts << line;
            }
        }
    }
    std::vector<std::unique_ptr<PmEngine>> engines;
    QList<PmEngine *> lines;
    for (const QString &text : qAsConst(texts)) {
        engines.push_back(std::make_unique<PmEngine>());
        engines.back()->parseEquation(text, &options);
        lines << engines.back().get();
    }
    QPainter painter(&image);
    const auto typesetAll = [&] {
        for (PmEngine *line : qAsConst(lines))
            line->equationBounds(&painter, options);
        alignLines(lines);
        int y = 0;
        for (PmEngine *line : qAsConst(lines)) {
            const PmMetrics m = line->equationBounds(&painter, options);
            line->drawEquation(&painter, 10, y + m.height - m.descent, options);
            y += m.height;
        }
    };
    typesetAll();

    int keystroke = 0;
    return medianCost([] {}, [&] {
        const int i = keystroke % documentLines;
        const QString text = (keystroke / documentLines) % 2 ? texts.at(i) : texts.at(i) + "1";
        ++keystroke;
        lines.at(i)->parseEquation(text, &options);
        typesetAll();
    });
}

// Every block typeset under the one before, aligned as a multi-line document aligns it.
bool writePng(const QList<QStringList> &blocks, const PmOptions &options, const QString &path)
{
    QList<QList<PmEngine *>> typeset;
    std::vector<std::unique_ptr<PmEngine>> engines;
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter measuring(&probe);
    int width = 0;
    int height = 20;
    for (const QStringList &block : blocks) {
        QList<PmEngine *> lines;
        for (const QString &text : block) {
            engines.push_back(std::make_unique<PmEngine>());
            engines.back()->parseEquation(text, &options);
            engines.back()->equationBounds(&measuring, options);
            lines << engines.back().get();
        }
        alignLines(lines);
        for (PmEngine *line : qAsConst(lines)) {
            const PmMetrics m = line->equationBounds(&measuring, options);
            width = std::max(width, m.width);
            height += m.height;
        }
        height += 24;
        typeset << lines;
    }
    measuring.end();

    QImage image(width + 40, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    int y = 20;
    for (const QList<PmEngine *> &lines : qAsConst(typeset)) {
        for (PmEngine *line : lines) {
            const PmMetrics m = line->equationBounds(&painter, options);
            line->drawEquation(&painter, 20, y + m.height - m.descent, options);
            y += m.height;
        }
        y += 24;
    }
    painter.end();
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "pmbench: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();

    QStringList arguments = app.arguments().mid(1);
    const bool hostileOnly = arguments.removeAll(QStringLiteral("--hostile")) > 0;
    // The engine's caches off: the figures of the uncached engine, in the same binary.
    if (arguments.removeAll(QStringLiteral("--no-caches")) > 0)
        PmCaches::setAll(false);
    QString pngPath;
    const int png = arguments.indexOf(QStringLiteral("--png"));
    if (png >= 0 && png + 1 < arguments.size()) {
        pngPath = arguments.at(png + 1);
        arguments.erase(arguments.begin() + png, arguments.begin() + png + 2);
    }
    if (png >= 0 && pngPath.isEmpty()) {
        std::fprintf(stderr, "usage: pmbench [--png FILE] [--hostile] [--no-caches] [corpus-file]\n");
        return 2;
    }
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments.first().startsWith("--"))) {
        std::fprintf(stderr, "usage: pmbench [--png FILE] [--hostile] [--no-caches] [corpus-file]\n");
        return 2;
    }
    const QString path = arguments.isEmpty() ? QStringLiteral(PM_BENCH_CORPUS) : arguments.first();

    QList<QStringList> blocks;
    if (!readBlocks(path, blocks))
        return 1;
    if (blocks.isEmpty()) {
        std::fprintf(stderr, "pmbench: %s holds no equations\n", qPrintable(path));
        return 1;
    }

    // The editor shows equations at 1.5 times the 12 pt of the stock options.
    PmOptions options;
    options.Font.setPointSizeF(18);
    QImage image(1200, 1600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    if (hostileOnly) {
        hostileRows(options, image);
        return 0;
    }

    std::vector<double> flatRow;
    std::vector<double> parse;
    std::vector<double> measure;
    std::vector<double> paint;
    std::printf("%10s %10s %10s  equation\n", "parse us", "measure us", "paint us");
    for (const QStringList &block : qAsConst(blocks)) {
        for (const QString &text : block) {
            const Costs c = typesetCosts(text, options, image);
            flatRow.push_back(c.flatRow);
            parse.push_back(c.parse);
            measure.push_back(c.measure);
            paint.push_back(c.paint);
            std::printf("%10.1f %10.1f %10.1f  %s\n", c.parse, c.measure, c.paint,
                        text.toUtf8().constData());
        }
    }

    std::printf("\npmbench: %d equations in %d blocks from %s\n", int(parse.size()),
                int(blocks.size()), qPrintable(path));
    std::printf("median full-parse cost per equation: %.1f us (flat row alone: %.1f us)\n",
                median(parse), median(flatRow));
    std::printf("median measure cost per equation: %.1f us\n", median(measure));
    std::printf("median paint cost per equation:   %.1f us\n", median(paint));
    std::printf("median keystroke cost, %d-line aligned document: %.1f us\n", documentLines,
                keystrokeCost(blocks, options, image));

    if (!pngPath.isEmpty()) {
        if (!writePng(blocks, options, pngPath))
            return 1;
        std::printf("typeset corpus written to %s\n", qPrintable(pngPath));
    }
    hostileRows(options, image);
    return 0;
}
