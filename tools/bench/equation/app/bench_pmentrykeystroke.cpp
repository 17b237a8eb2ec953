// bench_pmentrykeystroke: what one keystroke in the entry costs, from the key to the painted
// view. The equation window runs offscreen with its real bars and document, tall enough that the
// view shows the last of 30 lines (a key in a line out of sight repaints nothing); characters are
// typed at the end of the entry in bursts and then deleted again, and every key is timed until the
// collection has painted (entry text, needUpdate, updateFromTextEditor, layout, paint). Before
// each burst the start of the typed line changes once, untimed, so that no typed key makes a text
// the editor has seen before: the editor keeps what it built for texts it saw, which an erased
// key finds again, as a user's erasing would. Printed: the median and 95th-percentile milliseconds
// per keystroke, over all keys and over the typing and the erasing keys apart, for
//   - a 1-line equation  x=(-b+-sr(b2-4ac))/2a
//   - a 30-line one      that line with +1 ... +30 appended, one per paragraph
// each as equation text (mode 0, the text marked as equation) and as AutoEquate text (mode 2);
// for the 30 lines, the first view scroll after typing, which rebuilds the block table; the
// four cases again in the second equation of a document, with the film strip showing both; and
// hostile lines of 3,000 and 32,767 characters (combining marks on one base, plain letters).
//
//   bench_pmentrykeystroke [keys]      (keys per case, default 200)
//
// Settings live in a temporary folder, so the user's own are neither read nor changed.

#include "benchsupport.h"
#include "pelmircollection.h"
#include "pelmirproduct.h"
#include "pelmirwidget.h"
#include "pelmirwindow.h"
#include "pmengine.h"
#include "ryfonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using benchsupport::PaintCounter;

class BenchWindow : public benchsupport::QuietWindow<PelmirWindow>
{
public:
    BenchWindow() : QuietWindow(QStringLiteral("Pelmir5")) {}
    QScrollBar *viewBar() const { return scrollArea->verticalScrollBar(); }
};

class Bench
{
public:
    Bench(BenchWindow &window, PaintCounter &counter) : window(window), counter(counter) {}

    double untilPainted(const std::function<void()> &step)
    {
        return benchsupport::untilPainted(counter, step);
    }

    void load(const QString &text, PelmirMode mode)
    {
        QTextEdit *entry = window.pelmirCollection()->entryTextEdit();
        QCheckBox *autoBox = window.pelmirCollection()->buttonBar.ui.autoequate;
        untilPainted([&] { entry->setPlainText(text); });
        // "Auto" off marks the whole text as equation; on takes the marking off again.
        if (autoBox->isChecked() != (mode == PelmirAutoEquate))
            untilPainted([&] { autoBox->click(); });
        entry->setFocus();
        entry->moveCursor(QTextCursor::End);
    }

    struct Costs
    {
        std::vector<double> all, typing, erasing;
    };

    Costs keystrokes(int keys)
    {
        QTextEdit *entry = window.pelmirCollection()->entryTextEdit();
        Costs costs;
        int timed = -benchsupport::warmUpKeys;
        for (; timed < keys; ++rounds) {
            untilPainted([&] {
                QTest::keyClick(entry, Qt::Key_Home);
                QTest::keyClick(entry, Qt::Key(Qt::Key_1 + rounds % 9));
                QTest::keyClick(entry, Qt::Key_End);
            });
            for (int i = 0; i < 2 * burstKeys && timed < keys; ++i, ++timed) {
                const bool typing = i < burstKeys;
                const double cost = untilPainted([&] {
                    QTest::keyClick(entry, typing ? Qt::Key_X : Qt::Key_Backspace);
                });
                if (timed < 0)
                    continue;
                costs.all.push_back(cost);
                (typing ? costs.typing : costs.erasing).push_back(cost);
            }
        }
        return costs;
    }

    // The first view scroll after each keystroke: the block table is rebuilt every time.
    std::vector<double> scrollsAfterTyping(int scrolls)
    {
        QTextEdit *entry = window.pelmirCollection()->entryTextEdit();
        PelmirWidget *equation = window.pelmirCollection()->currentEquation();
        QScrollBar *view = window.viewBar();
        std::vector<double> costs;
        for (int i = 0; i < benchsupport::warmUpKeys + scrolls; ++i) {
            untilPainted([&] { QTest::keyClick(entry, i % 2 ? Qt::Key_Backspace : Qt::Key_X); });
            const int target = equation->lineTop(i % 2 ? 3 : 12);
            QElapsedTimer timer;
            timer.start();
            view->setValue(target);
            const double cost = double(timer.nsecsElapsed()) / 1e6;
            if (i >= benchsupport::warmUpKeys)
                costs.push_back(cost);
        }
        return costs;
    }

private:
    static constexpr int burstKeys = 8;
    int rounds = 0; // over all cases, so that one case does not type another's texts
    BenchWindow &window;
    PaintCounter &counter;
};

void print(const char *what, const std::vector<double> &costs)
{
    benchsupport::printPercentiles(what, costs, "the view");
}

void print(const QString &what, const Bench::Costs &costs)
{
    print(qPrintable(what), costs.all);
    print(qPrintable(what + QStringLiteral(", typing")), costs.typing);
    print(qPrintable(what + QStringLiteral(", erasing")), costs.erasing);
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    benchsupport::useBenchSettings(settingsDir.path(), QStringLiteral("Pelmir 5 bench"));
    installFontSubstitutions();
    QStringList arguments = app.arguments().mid(1);
    // The engine's caches off: the figures of the uncached engine, in the same binary.
    if (arguments.removeAll(QStringLiteral("--no-caches")) > 0)
        PmCaches::setAll(false);
    const int keys = !arguments.isEmpty() ? std::max(10, arguments.first().toInt()) : 200;

    setProductConstants(pelmirProductConstants());
    BenchWindow window;
    window.initializeWindow();
    // The view follows the entry's first line shown; at this height it shows the entry's last
    // lines too.
    window.resize(900, 1000);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    PaintCounter counter;
    window.pelmirCollection()->installEventFilter(&counter);
    Bench bench(window, counter);

    const QString line = QStringLiteral("x=(-b+-sr(b2-4ac))/2a");
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << line + QStringLiteral("+%1").arg(i);
    const QString thirtyLines = lines.join(QLatin1Char('\n'));

    std::printf("per keystroke, %d keys a case (bursts of typing at the end, then erasing):\n", keys);
    bench.load(line, PelmirEquationText);
    print(QStringLiteral("1 line, mode 0"), bench.keystrokes(keys));
    bench.load(line, PelmirAutoEquate);
    print(QStringLiteral("1 line, mode 2"), bench.keystrokes(keys));
    bench.load(thirtyLines, PelmirEquationText);
    print(QStringLiteral("30 lines, mode 0"), bench.keystrokes(keys));
    bench.load(thirtyLines, PelmirAutoEquate);
    print(QStringLiteral("30 lines, mode 2"), bench.keystrokes(keys));

    std::printf("first view scroll after typing (block table rebuilt):\n");
    bench.load(thirtyLines, PelmirEquationText);
    print("30 lines, mode 0", bench.scrollsAfterTyping(keys / 2));
    bench.load(thirtyLines, PelmirAutoEquate);
    print("30 lines, mode 2", bench.scrollsAfterTyping(keys / 2));

    // The first equation's thumbnail stands in the strip beside the one typed into.
    std::printf("per keystroke in the second of two equations (film strip shown):\n");
    bench.load(line, PelmirEquationText);
    window.newGraphic();
    bench.load(line, PelmirEquationText);
    print(QStringLiteral("1 line, mode 0, 2 equations"), bench.keystrokes(keys));
    bench.load(line, PelmirAutoEquate);
    print(QStringLiteral("1 line, mode 2, 2 equations"), bench.keystrokes(keys));
    bench.load(thirtyLines, PelmirEquationText);
    print(QStringLiteral("30 lines, mode 0, 2 equations"), bench.keystrokes(keys));
    bench.load(thirtyLines, PelmirAutoEquate);
    print(QStringLiteral("30 lines, mode 2, 2 equations"), bench.keystrokes(keys));

    // Hostile lines: a pasted run of combining marks on one base (shaping it costs time quadratic
    // in its length, so the entry stops shaping it) and plain letters as long, for comparison.
    const int hostileKeys = std::min(keys, 32);
    std::printf("per keystroke on hostile lines, %d keys a case:\n", hostileKeys);
    for (int length : {3000, 32767}) {
        bench.load(QLatin1Char('x') + QString(length - 1, QChar(0x0301)), PelmirEquationText);
        print(QStringLiteral("%1 chars: combining marks").arg(length),
              bench.keystrokes(hostileKeys));
        bench.load(QString(length, QLatin1Char('x')), PelmirEquationText);
        print(QStringLiteral("%1 chars: letters").arg(length), bench.keystrokes(hostileKeys));
    }
    return 0;
}
