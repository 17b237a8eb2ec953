// cvbench: what typesetting one line of chemistry text costs, over a corpus of school formulas
// and reactions (by default the corpus under tests/data/), one line each, UTF-8.
//
// For every line it prints the median cost of setText on a fresh object, of one extent and of
// one draw into an image (offscreen), then the medians over the corpus; the median cost of one
// keystroke (setText with a character more or less, extent and draw, as a paint does it) on a
// 200- and a 2,000-character line; and for each hostile line the cost of the same three steps at
// 1,000, 10,000 and 32,767 characters (the entry's cap) with the cost per character at each
// (flat when the growth is linear).
//
//   cvbench [--png FILE] [--no-caches] [corpus-file]
//
// --png writes the corpus as typeset, line under line, to FILE, to be looked at. --no-caches
// turns the engine's caches off (CvCaches::setAll(false)): the figures of the uncached engine,
// in the same binary.

#include "benchsupport.h"
#include "rychemtext.h"
#if __has_include("cvcaches.h")
#include "cvcaches.h"
#define CV_BENCH_HAS_CACHES 1
#endif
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

struct Costs
{
    double setText = 0;
    double extent = 0;
    double draw = 0;
};

Costs lineCosts(const QString &text, const CvOptions &options, QPainter &painter)
{
    Costs costs;
    std::unique_ptr<RyChemText> fresh;
    costs.setText = medianCost([&] { fresh = std::make_unique<RyChemText>(); },
                               [&] { fresh->setText(text, &options); });
    // A new object each time: extent answers from its cache after the first call.
    costs.extent = medianCost(
        [&] {
            fresh = std::make_unique<RyChemText>();
            fresh->setText(text, &options);
        },
        [&] { fresh->extent(&painter, &options); });
    RyChemText chem;
    chem.setText(text, &options);
    costs.draw = medianCost([] {}, [&] { chem.draw(&painter, 10, 60, &options); });
    return costs;
}

// setText on a fresh object, extent and draw: what the first paint of a line costs.
double typesetCost(const QString &text, const CvOptions &options, QPainter &painter)
{
    std::unique_ptr<RyChemText> fresh;
    return medianCost([&] { fresh = std::make_unique<RyChemText>(); },
                      [&] {
                          fresh->setText(text, &options);
                          fresh->extent(&painter, &options);
                          fresh->draw(&painter, 10, 60, &options);
                      });
}

// A line of the corpus repeated to length characters; a keystroke types a "2" at its end or
// takes it away again, and the line is measured and drawn as a paint would.
double keystrokeCost(const QStringList &corpus, int length, const CvOptions &options,
                     QPainter &painter)
{
    QString line;
    for (int i = 0; line.size() < length; ++i)
        line += corpus.at(i % corpus.size()) + QLatin1Char(' ');
    line.truncate(length);
    RyChemText chem;
    chem.setText(line, &options);
    int keystroke = 0;
    return medianCost([] {}, [&] {
        const QString text = keystroke++ % 2 ? line : line + QLatin1Char('2');
        chem.setText(text, &options);
        chem.extent(&painter, &options);
        chem.draw(&painter, 10, 60, &options);
    });
}

QString repeated(const QString &unit, int length)
{
    QString s;
    while (s.size() < length)
        s += unit;
    s.truncate(length);
    return s;
}

QString letters(int length)
{
    QString s;
    for (int i = 0; i < length; ++i)
        s += QChar(char16_t(u'a' + i % 26));
    return s;
}

struct Hostile
{
    const char *name;
    std::function<QString(int)> make;
};

std::vector<Hostile> hostileLines()
{
    return {
        {"(((", [](int n) { return repeated(QStringLiteral("("), n); }},
        {"a) a) ", [](int n) { return repeated(QStringLiteral("a) "), n); }},
        {"=letters", [](int n) { return QStringLiteral("=") + letters(n - 1); }},
        {"{digits,digits}",
         [](int n) {
             const int half = (n - 3) / 2;
             return QStringLiteral("{") + repeated(QStringLiteral("7"), half) + QLatin1Char(',')
                 + repeated(QStringLiteral("3"), n - 3 - half) + QLatin1Char('}');
         }},
        {"SO42-", [](int n) { return repeated(QStringLiteral("SO42-"), n); }},
        {"lower-case letters", [](int n) { return letters(n); }},
        {"nu_", [](int n) { return repeated(QStringLiteral("nu_"), n); }},
        {"control characters", [](int n) { return QString(n, QChar(1)); }},
        {"combining marks",
         [](int n) { return QLatin1Char('C') + QString(n - 1, QChar(0x0301)); }},
        {"CH4 + ", [](int n) { return repeated(QStringLiteral("CH4 + "), n); }},
    };
}

bool writePng(const QStringList &lines, const CvOptions &options, const QString &path)
{
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter measuring(&probe);
    std::vector<std::unique_ptr<RyChemText>> texts;
    int width = 0;
    int height = 20;
    for (const QString &line : lines) {
        texts.push_back(std::make_unique<RyChemText>());
        texts.back()->setText(line, &options);
        const CvExtent e = texts.back()->extent(&measuring, &options);
        width = std::max(width, e.width);
        height += e.height + 12;
    }
    measuring.end();

    QImage image(width + 40, height + 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    int y = 20;
    for (const auto &text : texts) {
        const CvExtent e = text->extent(&painter, &options);
        text->draw(&painter, 20, y + e.height - e.descent, &options);
        y += e.height + 12;
    }
    painter.end();
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cvbench: cannot write %s\n", qPrintable(path));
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
#ifdef CV_BENCH_HAS_CACHES
    if (arguments.removeAll(QStringLiteral("--no-caches")) > 0)
        CvCaches::setAll(false);
#endif
    QString pngPath;
    const int png = arguments.indexOf(QStringLiteral("--png"));
    if (png >= 0 && png + 1 < arguments.size()) {
        pngPath = arguments.at(png + 1);
        arguments.erase(arguments.begin() + png, arguments.begin() + png + 2);
    }
    if ((png >= 0 && pngPath.isEmpty()) || arguments.size() > 1
        || (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--")))) {
        std::fprintf(stderr, "usage: cvbench [--png FILE] [--no-caches] [corpus-file]\n");
        return 2;
    }
    const QString path = arguments.isEmpty() ? QStringLiteral(CV_BENCH_CORPUS) : arguments.first();

    QStringList corpus;
    if (!benchsupport::readLines("cvbench", path, corpus))
        return 1;
    if (corpus.isEmpty()) {
        std::fprintf(stderr, "cvbench: %s holds no lines\n", qPrintable(path));
        return 1;
    }

    // The structure program shows text at 1.5 times the 12 pt of the stock options.
    CvOptions options;
    options.Font.setPointSizeF(18);
    // The picture first: it is what to look at when the timings are not wanted.
    if (!pngPath.isEmpty()) {
        if (!writePng(corpus, options, pngPath))
            return 1;
        std::printf("typeset corpus written to %s\n", qPrintable(pngPath));
    }

    QImage image(1200, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);

    std::vector<double> setText;
    std::vector<double> extent;
    std::vector<double> draw;
    std::printf("%11s %10s %10s  line\n", "setText us", "extent us", "draw us");
    for (const QString &text : qAsConst(corpus)) {
        const Costs c = lineCosts(text, options, painter);
        setText.push_back(c.setText);
        extent.push_back(c.extent);
        draw.push_back(c.draw);
        std::printf("%11.1f %10.1f %10.1f  %s\n", c.setText, c.extent, c.draw,
                    text.toUtf8().constData());
    }
    std::printf("\ncvbench: %d lines from %s\n", int(corpus.size()), qPrintable(path));
    std::printf("median setText cost per line: %.1f us\n", median(setText));
    std::printf("median extent cost per line:  %.1f us\n", median(extent));
    std::printf("median draw cost per line:    %.1f us\n", median(draw));
    for (int length : {200, 2000}) {
        std::printf("median keystroke cost, %d-character line: %.1f us\n", length,
                    keystrokeCost(corpus, length, options, painter));
    }

    std::printf("\n%-20s %12s %12s %12s   us per character at each\n", "hostile line",
                "1,000 ch us", "10,000 ch us", "32,767 ch us");
    for (const Hostile &h : hostileLines()) {
        const int lengths[] = {1000, 10000, 32767};
        double costs[3];
        for (int i = 0; i < 3; ++i)
            costs[i] = typesetCost(h.make(lengths[i]), options, painter);
        std::printf("%-20s %12.1f %12.1f %12.1f   %.2f %.2f %.2f\n", h.name, costs[0], costs[1],
                    costs[2], costs[0] / lengths[0], costs[1] / lengths[1], costs[2] / lengths[2]);
        std::fflush(stdout);
    }
    painter.end();

    return 0;
}
