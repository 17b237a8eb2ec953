// bench_mvkeystroke: what one keystroke in the formula entry line costs, from the key to the
// painted drawing. The structure window runs offscreen with its real bars and collection; a
// character is typed at the end of the entry line and deleted again, and every key is timed until
// the collection has painted. Printed: median and 95th-percentile milliseconds per keystroke for
// "CH3CH2OH" and a ten-species reaction, with one drawing and with two (the film strip's
// thumbnail repaints too); then the time to open a 5 MB document of drawings against its 500 KB
// form.
//
//   bench_mvkeystroke [keys]      (keys per case, default 200)
//
// Settings live in a temporary folder, so the user's own are neither read nor changed.

#include "benchsupport.h"
#include "molvanecollection.h"
#include "molvaneproduct.h"
#include "molvanewidget.h"
#include "molvanewindow.h"
#include "mvzdocument.h"
#include "rylineedit.h"
#include "ryfonts.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using benchsupport::PaintCounter;

using BenchWindow = benchsupport::QuietWindow<MolvaneWindow>;

std::vector<double> keystrokes(BenchWindow &window, PaintCounter &counter, const QString &text,
                               int keys)
{
    RyLineEdit *entry = window.molvaneCollection()->entryTextBar.ui.lineEdit;
    benchsupport::untilPainted(counter, [&] { entry->setText(text); });
    entry->setFocus();
    entry->end(false);
    return benchsupport::timedKeystrokes(counter, keys, [&](int i) {
        QTest::keyClick(entry, i % 2 == 0 ? Qt::Key_2 : Qt::Key_Backspace);
    });
}

void print(const char *what, const std::vector<double> &costs)
{
    benchsupport::printPercentiles(what, costs, "the drawing");
}

// A document of drawings of about bytes bytes, written as the program writes it.
QByteArray documentOf(int bytes)
{
    MolvaneCollection collection(nullptr);
    const QStringList formulas = {QStringLiteral("CH3CH2OH"), QStringLiteral("co32-(aq)"),
                                  QStringLiteral("2H2 + O2 => 2H2O"), QStringLiteral("C6H5COOH")};
    QByteArray written;
    int count = 0;
    while (written.size() < bytes) {
        const int batch = std::max(1, count);
        for (int i = 0; i < batch; ++i) {
            auto *drawing = new MolvaneWidget(1, &collection);
            drawing->setText(formulas.at(count++ % formulas.size()));
            collection.addGraphic(drawing);
        }
        written.clear();
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        writeMvzDocument(buffer, MvzFileFields(), collection);
    }
    collection.deleteAllGraphics();
    return written;
}

double openMs(const QByteArray &bytes, int *drawings)
{
    MolvaneCollection collection(nullptr);
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    MvzFileFields fields;
    QElapsedTimer timer;
    timer.start();
    const bool read = readMvzDocument(buffer, collection, fields) == MvzReadResult::Read;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    *drawings = read ? collection.count() : -1;
    collection.deleteAllGraphics();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    benchsupport::useBenchSettings(settingsDir.path(), QStringLiteral("Molvane 2 bench"));
    installFontSubstitutions();
    const int keys = argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 200;

    setProductConstants(molvaneProductConstants());
    BenchWindow window(QStringLiteral("Molvane2"));
    window.initializeWindow();
    window.resize(900, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    PaintCounter counter;
    window.molvaneCollection()->installEventFilter(&counter);

    const QString ethanol = QStringLiteral("CH3CH2OH");
    const QString reaction =
        QStringLiteral("CH4 + 2O2 + NaCl + H2SO4 + NH3 => CO2 + 2H2O + HCl + Na2SO4 + NH4Cl");

    std::printf("per keystroke, %d keys a case (a digit typed and deleted at the end):\n", keys);
    print("CH3CH2OH, one drawing", keystrokes(window, counter, ethanol, keys));
    print("ten-species reaction, one drawing", keystrokes(window, counter, reaction, keys));
    window.newGraphic();
    print("CH3CH2OH, two drawings", keystrokes(window, counter, ethanol, keys));
    print("ten-species reaction, two drawings", keystrokes(window, counter, reaction, keys));

    const QByteArray small = documentOf(500 * 1024);
    const QByteArray large = documentOf(5 * 1024 * 1024);
    int smallCount = 0;
    int largeCount = 0;
    const double smallMs = openMs(small, &smallCount);
    const double largeMs = openMs(large, &largeCount);
    std::printf("open %7d bytes (%6d drawings): %9.1f ms\n", int(small.size()), smallCount, smallMs);
    std::printf("open %7d bytes (%6d drawings): %9.1f ms   (%.1f times)\n", int(large.size()),
                largeCount, largeMs, smallMs > 0 ? largeMs / smallMs : 0.0);
    return 0;
}
