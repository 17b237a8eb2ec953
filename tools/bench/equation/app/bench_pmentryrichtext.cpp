// bench_pmentryrichtext: rich text pasted into the entry bars, as from a web page or another
// program. Cases:
//   - runs: one paragraph of N runs "(fy)", each in a size in pixels (9 to 40 px in turn, no
//     two neighbours alike), N = 1,000, 4,000 and 16,000: the paste, until the entry has painted;
//   - tables: "x" in a one-cell table nested D deep, D = 10, 18, 200 and 2,000; side: N one-cell
//     tables side by side, N = 1,000 and 4,000: the paste, then the whole entry set to 1000 pt
//     by typing "1000" into the size box, each until the entry has painted;
//   - lines: N paragraphs "<p>x</p>", N = 1,000, 2,000 and 4,000; pre: a "<pre>" of N lines in
//     2000 px, N = 4,000: the paste, then the whole entry set to 1000 pt as for tables;
//   - ul, div, span: "w<level> " in each of D nested "<ul><li>", "<div>" or "<span>" elements,
//     closed at the end, D = 5,000 and 20,000; flat: the same words in one paragraph, for
//     comparison, N = 2,500 to 20,000; plain: those words pasted as plain text: the paste, until
//     the entry has painted;
//   - import: the text of N runs "(fy)" set into the entry with a font run for each (sizes 9 to
//     40 pt in turn, two families and two colours alternating), as an Office Math import sets
//     it, N = 1,000, 4,000 and 16,000: until the entry has painted.
// Each in two places: the entry bars alone, in a window of their own with nothing connected to
// their reports (Qt's reading and layout of the text, and what the bars add); and the equation
// window, until its view has painted the equation as well.
// Printed: the input's size, then wall and CPU seconds per step. Each case runs in a process of
// its own, stopped after the limit (default 120 s): a case that does not finish is printed as
// still busy.
//
//   bench_pmentryrichtext [--limit SECONDS] [--only KIND] [--mode auto|equation]
//
// The window takes the text as AutoEquate text (its default) or, with --mode equation, as
// equation text.
//
// Settings live in a temporary folder, so the user's own are neither read nor changed.

#include "benchsupport.h"
#include "entrybarswindow.h"
#include "pelmircollection.h"
#include "pelmirproduct.h"
#include "pelmirwindow.h"
#include "pmentrybuttonbar.h"
#include "pmentrytextbar.h"
#include "pmfontrun.h"
#include "ryfonts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QtTest>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

using benchsupport::PaintCounter;

struct Case
{
    const char *kind;
    int count;
};

const Case cases[] = {{"runs", 1000},   {"runs", 4000},   {"runs", 16000},
                      {"tables", 10},  {"tables", 18},   {"tables", 200},
                      {"tables", 2000}, {"side", 1000},   {"side", 4000},
                      {"lines", 1000},  {"lines", 2000},  {"lines", 4000},
                      {"pre", 4000},    {"import", 1000}, {"import", 4000},
                      {"import", 16000}, {"ul", 5000},   {"ul", 20000},
                      {"div", 5000},    {"div", 20000},   {"span", 5000},
                      {"span", 20000},  {"flat", 2500},   {"flat", 5000},
                      {"flat", 10000},  {"flat", 20000},  {"plain", 2500},  {"plain", 5000},
                      {"plain", 10000}, {"plain", 20000}};

// The opening and closing tags of a nesting case, or none.
QPair<QString, QString> nestingTags(const QString &kind)
{
    if (kind == QLatin1String("ul"))
        return {QStringLiteral("<ul><li>"), QStringLiteral("</li></ul>")};
    if (kind == QLatin1String("flat"))
        return {QStringLiteral("<p>"), QStringLiteral("</p>")};
    if (kind == QLatin1String("div") || kind == QLatin1String("span"))
        return {QStringLiteral("<%1>").arg(kind), QStringLiteral("</%1>").arg(kind)};
    return {};
}

QString richText(const QString &kind, int count)
{
    QString html;
    if (kind == QLatin1String("runs")) {
        html = QStringLiteral("<p>");
        for (int i = 0; i < count; ++i)
            html += QStringLiteral("<span style=\"font-size:%1px\">(fy)</span>").arg(9 + i % 32);
        return html + QStringLiteral("</p>");
    }
    if (kind == QLatin1String("lines"))
        return QStringLiteral("<p>x</p>").repeated(count);
    const QPair<QString, QString> nesting = nestingTags(kind);
    if (!nesting.first.isEmpty()) {
        const bool flat = kind == QLatin1String("flat");
        for (int level = 0; level < count; ++level)
            html += (flat && level > 0 ? QString() : nesting.first) + QStringLiteral("w%1 ").arg(level);
        return html + nesting.second.repeated(flat ? 1 : count);
    }
    if (kind == QLatin1String("pre")) {
        html = QStringLiteral("<pre style=\"font-size:2000px\">");
        for (int i = 0; i < count; ++i)
            html += QStringLiteral("line %1\n").arg(i);
        return html + QStringLiteral("</pre>");
    }
    if (kind == QLatin1String("side"))
        return QStringLiteral("<table><tr><td>x</td></tr></table>").repeated(count);
    return QStringLiteral("<table><tr><td>").repeated(count) + QLatin1Char('x')
           + QStringLiteral("</td></tr></table>").repeated(count);
}

struct Cost
{
    double wall;
    double cpu;
};

// Runs step, then events until counter has seen a paint and no event is left.
Cost untilSettled(PaintCounter &counter, const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpu = std::clock();
    const int before = counter.paints;
    step();
    while (counter.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    return {double(timer.nsecsElapsed()) / 1e9, double(std::clock() - cpu) / CLOCKS_PER_SEC};
}

// The import case: count runs "(fy)", each with a font run of its own.
Cost importRuns(int count, PmEntryButtonBar &bar, PaintCounter &counter)
{
    const QString text = QStringLiteral("(fy)").repeated(count);
    QVector<PmFontRun> runs;
    for (int i = 0; i < count; ++i) {
        PmFontRun run;
        run.font = QFont(i % 2 ? QStringLiteral("Times New Roman") : QStringLiteral("Arial"));
        run.font.setPointSizeF(9 + i % 32);
        run.color = i % 2 ? QColor(Qt::red) : QColor(Qt::blue);
        run.start = 4 * i;
        run.length = 4;
        runs.append(run);
    }
    bar.textEdit->setFocus();
    QCoreApplication::processEvents();
    const Cost cost = untilSettled(counter, [&] { bar.setFormattedText(text, runs); });
    std::printf("%7d ch   import: %8.3f s (CPU %8.3f s)\n", int(text.size()), cost.wall,
                cost.cpu);
    return cost;
}

// Pastes the case's rich text into entry, then for tables sets it to 1000 pt in sizeBox; counter
// sees the paints that end each step. The import case sets its runs through bar instead.
void measure(const QString &kind, int count, PmEntryButtonBar &bar, QComboBox *sizeBox,
             PaintCounter &counter)
{
    if (kind == QLatin1String("import")) {
        importRuns(count, bar, counter);
        return;
    }
    QTextEdit *entry = bar.textEdit;
    const bool plain = kind == QLatin1String("plain");
    const QString html = richText(plain ? QStringLiteral("flat") : kind, count);
    auto *data = new QMimeData;
    if (plain)
        data->setText(QTextDocumentFragment::fromHtml(html).toPlainText());
    else
        data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data);
    entry->setFocus();
    QCoreApplication::processEvents();
    const Cost pasted = untilSettled(counter, [&] { entry->paste(); });
    std::printf("%7.1f KB   paste: %8.3f s (CPU %8.3f s)", html.size() / 1024.0, pasted.wall,
                pasted.cpu);
    std::fflush(stdout);
    if (kind != QLatin1String("runs") && !plain && nestingTags(kind).first.isEmpty()) {
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
        QLineEdit *box = sizeBox->lineEdit();
        box->setFocus();
        box->selectAll();
        QCoreApplication::processEvents();
        const Cost sized =
            untilSettled(counter, [&] { QTest::keyClicks(box, QStringLiteral("1000")); });
        std::printf("   size box 1000: %8.3f s (CPU %8.3f s)", sized.wall, sized.cpu);
    }
    std::printf("\n");
}

int entryAlone(const QString &kind, int count)
{
    EntryBarsWindow bars;
    if (!bars.show())
        return 1;
    PmEntryButtonBar *buttons = bars.buttons;
    PmEntryTextBar *textBar = bars.textBar;
    PaintCounter counter;
    textBar->textEdit()->viewport()->installEventFilter(&counter);
    measure(kind, count, *buttons, buttons->ui.FontSize, counter);
    return 0;
}

int inWindow(const QString &kind, int count, bool equationText)
{
    setProductConstants(pelmirProductConstants());
    benchsupport::QuietWindow<PelmirWindow> window(QStringLiteral("Pelmir5"));
    window.initializeWindow();
    window.resize(900, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    PelmirCollection *collection = window.pelmirCollection();
    if (equationText && collection->buttonBar.ui.autoequate->isChecked())
        collection->buttonBar.ui.autoequate->click();
    QCoreApplication::processEvents();
    PaintCounter counter;
    collection->installEventFilter(&counter);
    measure(kind, count, collection->buttonBar, collection->buttonBar.ui.FontSize, counter);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferOffscreen();
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);

    QTemporaryDir settingsDir;
    const int at = arguments.indexOf(QStringLiteral("--case"));
    if (at >= 0 && at + 4 < arguments.size()) {
        benchsupport::useBenchSettings(settingsDir.path(), QStringLiteral("Pelmir 5 bench"));
        installFontSubstitutions();
        const QString kind = arguments.at(at + 1);
        const int count = arguments.at(at + 2).toInt();
        const bool equationText = arguments.at(at + 4) == QLatin1String("equation");
        return arguments.at(at + 3) == QLatin1String("window")
                   ? inWindow(kind, count, equationText)
                   : entryAlone(kind, count);
    }

    const int limit = benchsupport::takeOption(arguments, QStringLiteral("--limit"),
                                               QStringLiteral("120")).toInt();
    const QString only = benchsupport::takeOption(arguments, QStringLiteral("--only"), QString());
    const QString mode =
        benchsupport::takeOption(arguments, QStringLiteral("--mode"), QStringLiteral("auto"));
    for (const char *where : {"entry", "window"}) {
        std::printf("%s:\n", where == QLatin1String("entry") ? "the entry bars alone"
                                                             : "the equation window");
        for (const Case &one : cases) {
            if (!only.isEmpty() && only != QLatin1String(one.kind))
                continue;
            std::printf("  %-6s %6d   ", one.kind, one.count);
            std::fflush(stdout);
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--case"), QLatin1String(one.kind),
                         QString::number(one.count), QLatin1String(where), mode});
            if (!child.waitForFinished(limit * 1000)) {
                child.kill();
                child.waitForFinished(-1);
                std::printf("%s   still busy after %d s\n",
                            child.readAllStandardOutput().constData(), limit);
            } else {
                std::printf("%s", child.readAllStandardOutput().constData());
            }
            std::fflush(stdout);
        }
    }
    return 0;
}
