// aebench: what one paint of an equation widget costs in its mixed-text document. The widget
// calls loadHtml, documentSize, inkBeyond (where the ink reaches past the document's box) and
// paint before every paint; this measures the four together
// on an image (offscreen), as median microseconds per paint, for
//   - an AutoEquate paragraph of 40 words with 5 equations whose text changed (one keystroke:
//     classify, rebuild, measure, paint),
//   - the same paragraph unchanged (a repaint: the build is skipped),
//   - 20 underlined lines aligned at their equals signs, one of them changed.
//
//   aebench [--png FILE]
//
// --png writes the three documents as painted, one under the other, to FILE, to be looked at.
// Settings live in a temporary folder, so the user's own are neither read nor changed.

#include "pmoptions.h"
#include "ryaedocument.h"
#include "ryfonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int minimumRuns = 30;
constexpr qint64 minimumNanoseconds = 200 * 1000 * 1000;
const QSize canvas(1200, 700);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Median microseconds of step; the step number lets a step alternate between two texts.
double medianCost(const std::function<void(int)> &step)
{
    step(0); // the first build makes the engines' keyword tables; a user types many keys
    std::vector<double> costs;
    QElapsedTimer total;
    total.start();
    for (int i = 1; int(costs.size()) < minimumRuns || total.nsecsElapsed() < minimumNanoseconds;
         ++i) {
        QElapsedTimer timer;
        timer.start();
        step(i);
        costs.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    return median(costs);
}

// The entry bar's HTML for typed text: the default entry font, paragraphs at "\n", and when
// underlined every paragraph is the user's own equation.
QString entryHtml(const QString &text, bool underlined)
{
    QTextEdit edit;
    QFont font(QStringLiteral("Cambria"));
    font.setPointSize(18);
    edit.document()->setDefaultFont(font);
    edit.setPlainText(text);
    if (underlined) {
        QTextCursor cursor(edit.document());
        cursor.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setFontUnderline(true);
        cursor.mergeCharFormat(format);
    }
    return edit.toHtml();
}

// 40 words, 5 of them equations (written without spaces, as pupils do).
QString paragraph(int variant)
{
    return QStringLiteral("The area of a circle is A=pi*r^2 and its circumference is C=2pi*r "
                          "so for a radius of %1 cm we find that y=(x+1)/2 holds and the "
                          "triangle has sides with a^2+b^2=c^2 while the slope is m=(y2-y1)/(x2-x1) "
                          "in this small example")
        .arg(3 + variant % 2);
}

QString alignedLines(int variant)
{
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("%1x+%2=%3").arg(i + 1).arg(i * 7 % 11).arg(i * 3 + 2);
    lines[10] = QStringLiteral("y=(x+%1)/(x-1)").arg(1 + variant % 2);
    return lines.join(QLatin1Char('\n'));
}

void paintOnce(RyAEDocument &document, QPainter &painter, int y = 10)
{
    const PmMetrics size = document.documentSize(&painter);
    document.inkBeyond(&painter, size);
    document.paint(&painter, 10, y, 33, 0, false);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5 bench"));
    installFontSubstitutions();

    QString pngPath;
    const QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--png") && i + 1 < arguments.size()) {
            pngPath = arguments.at(++i);
        } else {
            std::fprintf(stderr, "usage: aebench [--png FILE]\n");
            return 2;
        }
    }

    const QString paragraphs[2] = {entryHtml(paragraph(0), false), entryHtml(paragraph(1), false)};
    const QString aligned[2] = {entryHtml(alignedLines(0), true), entryHtml(alignedLines(1), true)};
    PmOptions options(0);
    PmOptions alignOptions(0);
    alignOptions.AlignEquals = true;

    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    RyAEDocument prose;
    const double changed = medianCost([&](int i) {
        image.fill(Qt::white);
        prose.loadHtml(paragraphs[i % 2], &options, true, false, false);
        paintOnce(prose, painter);
    });
    const double unchanged = medianCost([&](int) {
        image.fill(Qt::white);
        prose.loadHtml(paragraphs[1], &options, true, false, false);
        paintOnce(prose, painter);
    });
    RyAEDocument lines;
    const double alignedCost = medianCost([&](int i) {
        image.fill(Qt::white);
        lines.loadHtml(aligned[i % 2], &alignOptions, false, false, false);
        paintOnce(lines, painter);
    });
    painter.end();

    std::printf("changed AutoEquate paragraph, 40 words, 5 equations: %8.1f us per paint\n",
                changed);
    std::printf("unchanged repaint of that paragraph:                 %8.1f us per paint\n",
                unchanged);
    std::printf("20 aligned lines, one changed:                       %8.1f us per paint\n",
                alignedCost);

    if (!pngPath.isEmpty()) {
        QImage shot(canvas, QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::white);
        QPainter shotPainter(&shot);
        shotPainter.setRenderHint(QPainter::Antialiasing);
        RyAEDocument wrapped;
        wrapped.loadHtml(entryHtml(paragraph(0).replace(QLatin1String(" so "),
                                                        QLatin1String("\nso ")),
                                   false),
                         &options, true, false, false);
        paintOnce(wrapped, shotPainter);
        paintOnce(lines, shotPainter, 10 + wrapped.lineBottoms.last() + 20);
        shotPainter.end();
        if (!shot.save(pngPath)) {
            std::fprintf(stderr, "aebench: cannot write %s\n", qPrintable(pngPath));
            return 1;
        }
    }
    return 0;
}
