// bench_mvkeystroke: what one keystroke in the formula entry line costs, from the key to the
// painted drawing. The structure window runs offscreen with its real bars and collection; a
// character is typed at the end of the entry line and deleted again, and every key is timed until
// the collection has painted. Printed: median and 95th-percentile milliseconds per keystroke for
// "CH3CH2OH", "C(CH3)4", a crowded ketone, a ten-species reaction, reaction, salts, branched
// and condensed lines of 200 characters, reaction and salts lines of 3,000 characters and lines
// at the entry's cap of 32,767 characters (a reaction, salts, control characters, combining
// marks), with one drawing and with two (the film strip's thumbnail repaints too), and for the
// long lines what the entry line alone costs a key; then the time to open a 5 MB document of
// drawings against its 500 KB form.
//
//   bench_mvkeystroke [--no-caches] [--only TEXT] [--points P] [keys]
//       keys per case, default 200; at most 20 for the lines of 3,000 characters and more.
//       --only runs just the cases whose name holds TEXT, one drawing, and opens no document
//       (for a profiler). --points draws with the label font at P points, as the size box sets
//       it (a poster's key).
//
// --no-caches turns the structure program's and the text engine's caches off
// (MvCaches::setAll(false)): the figures of the uncached program, in the same binary. Settings
// live in a temporary folder, so the user's own are neither read nor changed.

#include "benchsupport.h"
#include "molvanecollection.h"
#include "molvaneproduct.h"
#include "molvanewidget.h"
#include "molvanewindow.h"
#include "mvzdocument.h"
#if __has_include("mvcaches.h")
#include "mvcaches.h"
#define MV_BENCH_HAS_CACHES 1
#endif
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

// The entry line alone, a window of its own with nothing connected to it and in the font of the
// program's entry: what QLineEdit itself costs a key (its own layout of the whole text and its
// paint), under every figure of the drawing.
std::vector<double> entryAlone(const QFont &font, const QString &text, int keys)
{
    RyLineEdit entry;
    entry.setFont(font);
    entry.resize(900, 40);
    entry.show();
    if (!QTest::qWaitForWindowExposed(&entry))
        return {-1};
    PaintCounter counter;
    entry.installEventFilter(&counter);
    benchsupport::untilPainted(counter, [&] { entry.setText(text); });
    entry.setFocus();
    entry.end(false);
    return benchsupport::timedKeystrokes(counter, keys, [&](int i) {
        QTest::keyClick(&entry, i % 2 == 0 ? Qt::Key_2 : Qt::Key_Backspace);
    });
}

void print(const char *what, const std::vector<double> &costs)
{
    benchsupport::printPercentiles(what, costs, "the drawing");
}

// Species joined by " + ", with one " => " after the first half when arrow, cut to exactly
// length.
QString speciesLine(const QStringList &species, int length, bool arrow)
{
    QString line;
    bool arrowDue = false;
    for (int i = 0; line.size() < length; ++i) {
        if (!line.isEmpty()) {
            arrowDue = arrow && (arrowDue || line.size() >= length / 2);
            line += arrowDue && !line.contains(QLatin1Char('=')) ? QStringLiteral(" => ")
                                                                  : QStringLiteral(" + ");
        }
        line += species.at(i % species.size());
    }
    line.truncate(length);
    return line;
}

QString reactionLine(int length)
{
    return speciesLine({QStringLiteral("CH4"), QStringLiteral("2O2"), QStringLiteral("NaCl"),
                        QStringLiteral("H2SO4"), QStringLiteral("NH3"), QStringLiteral("CO2"),
                        QStringLiteral("2H2O"), QStringLiteral("HCl"), QStringLiteral("Na2SO4"),
                        QStringLiteral("NH4Cl"), QStringLiteral("C6H12O6"),
                        QStringLiteral("CaCO3")},
                       length, true);
}

// Salts of the school corpus's ions, drawn as their ions with a charge on an atom of each: every
// paint places the charges and keeps the bond lines off the labels.
QString saltsLine(int length)
{
    return speciesLine({QStringLiteral("Na2SO4"), QStringLiteral("CaCl2"),
                        QStringLiteral("(NH4)2SO4"), QStringLiteral("NaOH"),
                        QStringLiteral("Fe(OH)3"), QStringLiteral("K2Cr2O7"),
                        QStringLiteral("KMnO4"), QStringLiteral("Na2CO3"),
                        QStringLiteral("AgNO3"), QStringLiteral("Al2(SO4)3")},
                       length, false);
}

// Chains with branches, whose hydrogens crowd round their carbons at a large size.
QString branchedLine(int length)
{
    return speciesLine({QStringLiteral("CH3CH(CH3)CH3"), QStringLiteral("C(CH3)4"),
                        QStringLiteral("CH3CH2CH(CH3)CH3"), QStringLiteral("CH3COOH"),
                        QStringLiteral("CH3CH2OH"), QStringLiteral("H2SO4")},
                       length, true);
}

// Condensed formulas as teachers write them, with branches and groups written first in reverse:
// each is read before the chain and, where the chain builds another species, bonded as read.
QString condensedLine(int length)
{
    return speciesLine({QStringLiteral("HOOCCH(OH)CH3"), QStringLiteral("CH3CH(CN)CH3"),
                        QStringLiteral("OHCCH(OH)CH2OH"), QStringLiteral("CH3OOCCH2COCH3"),
                        QStringLiteral("O2NCH2CH(CH3)2"), QStringLiteral("CH3CH(C2H5)CH2COOH")},
                       length, true);
}

struct Case
{
    const char *name;
    QString line;
    bool longLine;
};

// The key typed at the end is the line's last character: lines at the cap leave room for it.
QList<Case> cases()
{
    const int cap = MolvaneWidget::maxTextLength - 1;
    return {
        {"CH3CH2OH", QStringLiteral("CH3CH2OH"), false},
        {"C(CH3)4", QStringLiteral("C(CH3)4"), false},
        {"crowded ketone", QStringLiteral("CH3C(CH3)2COC(CH3)2CH3"), false},
        {"ten-species reaction",
         QStringLiteral("CH4 + 2O2 + NaCl + H2SO4 + NH3 => CO2 + 2H2O + HCl + Na2SO4 + NH4Cl"), false},
        {"200-character reaction line", reactionLine(200), false},
        {"200-character salts line", saltsLine(200), false},
        {"200-character branched line", branchedLine(200), false},
        {"200-character condensed line", condensedLine(200), false},
        {"3,000-character reaction line", reactionLine(3000), true},
        {"3,000-character salts line", saltsLine(3000), true},
        {"32,767 chars: reaction line", reactionLine(cap), true},
        {"32,767 chars: salts line", saltsLine(cap), true},
        {"32,767 chars: control characters", QString(cap, QChar(1)), true},
        {"32,767 chars: combining marks",
         QLatin1Char('C') + QString(cap - 1, QChar(0x0301)), true},
    };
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
    QStringList arguments = app.arguments().mid(1);
#ifdef MV_BENCH_HAS_CACHES
    if (arguments.removeAll(QStringLiteral("--no-caches")) > 0)
        MvCaches::setAll(false);
#endif
    QString only;
    const int onlyAt = arguments.indexOf(QStringLiteral("--only"));
    if (onlyAt >= 0 && onlyAt + 1 < arguments.size()) {
        only = arguments.at(onlyAt + 1);
        arguments.erase(arguments.begin() + onlyAt, arguments.begin() + onlyAt + 2);
    }
    const double points =
        benchsupport::takeOption(arguments, QStringLiteral("--points"), QStringLiteral("0"))
            .toDouble();
    const int keys = !arguments.isEmpty() ? std::max(10, arguments.first().toInt()) : 200;
    const int longKeys = std::min(keys, 20);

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
    const auto sized = [&] {
        if (points > 0)
            window.molvaneCollection()->currentDrawing()->options.Font.setPointSizeF(points);
    };
    sized();

    std::printf("per keystroke, %d keys a case (%d for long lines; a digit typed and deleted at "
                "the end):\n", keys, longKeys);
    for (const Case &c : cases()) {
        if (!only.isEmpty() && !QString::fromUtf8(c.name).contains(only))
            continue;
        const QByteArray what = QByteArray(c.name) + ", one drawing";
        print(what.constData(), keystrokes(window, counter, c.line, c.longLine ? longKeys : keys));
        if (c.longLine) {
            const QByteArray alone = QByteArray(c.name) + ", entry line alone";
            benchsupport::printPercentiles(
                alone.constData(),
                entryAlone(window.molvaneCollection()->entryTextBar.ui.lineEdit->font(), c.line,
                           longKeys),
                "the entry line");
        }
        std::fflush(stdout);
    }
    if (!only.isEmpty())
        return 0;
    window.newGraphic();
    sized();
    for (const Case &c : cases()) {
        const QByteArray what = QByteArray(c.name) + ", two drawings";
        print(what.constData(), keystrokes(window, counter, c.line, c.longLine ? longKeys : keys));
        std::fflush(stdout);
    }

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
