// The previews of the structure and chemistry options dialogs repaint at every slider move: the
// median cost in microseconds of one paint of each, into an image of the dialog's preview area.
// Then the width and size readers of the bars on texts of 1,000 and 10,000 characters, whose
// ratio shows they stay linear.
//
//   bench_mvoptionspreview

#include "cvoptionentrydlg.h"
#include "cvoptions.h"
#include "mvbartext.h"
#include "mvoptionentrydlg.h"
#include "mvoptions.h"
#include "ryfonts.h"
#include "ryfontsizes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int minimumRuns = 25;
constexpr qint64 minimumNanoseconds = 20 * 1000 * 1000;

double medianMicroseconds(const std::function<void()> &step)
{
    std::vector<double> times;
    QElapsedTimer total;
    total.start();
    while (int(times.size()) < minimumRuns || total.nsecsElapsed() < minimumNanoseconds) {
        QElapsedTimer t;
        t.start();
        step();
        times.push_back(t.nsecsElapsed() / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutions();

    QImage image(526, 140, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&](const std::function<void(QPainter *)> &draw) {
        return medianMicroseconds([&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            draw(&painter);
        });
    };
    MvOptions structure;
    CvOptions chemistry;
    std::printf("structure options preview paint: %.1f us\n",
                paint([&](QPainter *p) { paintStructurePreview(p, structure, QRect(11, 11, 504, 120)); }));
    std::printf("chemistry options preview paint: %.1f us\n",
                paint([&](QPainter *p) { paintChemistryPreview(p, chemistry, 10, 40); }));

    for (const char *name : {"digits", "brackets"}) {
        const QChar c = QLatin1Char(name[0] == 'd' ? '9' : '(');
        double costs[2] = {0, 0};
        int i = 0;
        for (int length : {1000, 10000}) {
            const QString text = QString(length, c) + QStringLiteral("pt");
            costs[i++] = medianMicroseconds([&] {
                volatile int w = lineWidthFromText(text, 1);
                volatile bool s = bool(fontSizeTextPoints(text));
                (void)w;
                (void)s;
            });
        }
        std::printf("bar text readers, %s: 1,000 chars %.1f us, 10,000 chars %.1f us, ratio %.1f\n",
                    name, costs[0], costs[1], costs[1] / std::max(costs[0], 0.001));
    }
    return 0;
}
