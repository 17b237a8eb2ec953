// bench_pmentrysizebox: a long equation set to poster size in the size box. The whole entry text
// is selected and "1000" typed into the size box key by key, as the user does (the entry takes
// 1, 10, 100 and 1000 pt in turn); timed from the first key until the entry, or the window, has
// painted. Then one key typed at the end of the entry, timed the same way. Texts: "(fy)" and
// "((f/j)/(y/f))/" repeated, at about 1,000, 4,000 and 16,800 characters and at the 100,000
// characters a document stores (whole repeats). Each in two places:
//   - the entry bars alone, in a window of their own with nothing connected to their reports:
//     Qt's layout of the entry text and what the bars add;
//   - the equation window, until its view has painted the equation.
// Then tall brackets in the equation window: the matrix wizard's text for 8 columns x 7 rows,
// its first 60 characters typed to 1, 72, 400 and 1000 pt (each size key by key), whole
// matrices to about 1,000 and 4,000 characters at 1000 pt, and the size box's Increase button
// clicked from 1 pt until 1000 pt over the 60 characters (the seconds of all clicks, and of the
// slowest).
// Printed: seconds per case. Each case runs in a process of its own, stopped after the limit
// (default 120 s): a case that does not finish is printed as still busy.
//
//   bench_pmentrysizebox [--limit SECONDS] [--only entry|window|matrix]
//   bench_pmentrysizebox --picture FILE [--text UNIT] [--length CHARACTERS]
//       the equation window after the size change, written to FILE (default "(fy)", 4,000)
//
// Settings live in a temporary folder, so the user's own are neither read nor changed.

#include "benchsupport.h"
#include "entrybarswindow.h"
#include "pelmircollection.h"
#include "pelmirproduct.h"
#include "pelmirwindow.h"
#include "pmentrybuttonbar.h"
#include "pmentrytextbar.h"
#include "pmwizardtext.h"
#include "ryfonts.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using benchsupport::PaintCounter;

const char *const units[] = {"(fy)", "((f/j)/(y/f))/"};
const int lengths[] = {1000, 4000, 16800, 100000};

// The unit that stands for the matrix wizard's text.
const QLatin1String matrixUnit("matrix");

// The matrix wizard's text with every cell of its 8 columns and 7 rows filled with one digit.
QString matrixText()
{
    QVector<QStringList> columns(8);
    for (int c = 0; c < columns.size(); ++c) {
        for (int r = 0; r < 7; ++r)
            columns[c] << QString::number((r + c) % 9 + 1);
    }
    return matrixWizardText(columns, QLatin1Char('&'));
}

// Whole repeats of unit to about length characters; of the matrix, its first length characters
// when that is shorter than one.
QString repeated(const QString &unit, int length)
{
    const QString text = unit == matrixUnit ? matrixText() : unit;
    if (unit == matrixUnit && length < text.size())
        return text.left(length);
    return text.repeated(std::max(1, length / int(text.size())));
}

// Runs step, then events until counter has seen a paint and no event is left: seconds.
double untilSettled(PaintCounter &counter, const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    const int before = counter.paints;
    step();
    while (counter.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Seconds to type points into the size box over the whole entry text, key by key.
double typeSize(QTextEdit *entry, QComboBox *sizeBox, PaintCounter &counter,
                const QString &points)
{
    QLineEdit *box = sizeBox->lineEdit();
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    box->setFocus();
    box->selectAll();
    QCoreApplication::processEvents();
    return untilSettled(counter, [&] { QTest::keyClicks(box, points); });
}

// The two figures of one case: the size typed into the box, then a key at the end of the entry.
// With a picture file, the window is written there instead.
void measure(QTextEdit *entry, QComboBox *sizeBox, PaintCounter &counter,
             const QString &picture = QString(), const QString &points = QStringLiteral("1000"))
{
    const double sized = typeSize(entry, sizeBox, counter, points);
    if (!picture.isEmpty()) {
        entry->moveCursor(QTextCursor::Start);
        QCoreApplication::processEvents();
        entry->window()->grab().save(picture);
        return;
    }
    entry->setFocus();
    entry->moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    const double key = untilSettled(counter, [&] { QTest::keyClick(entry, Qt::Key_X); });
    std::printf("size box %4s: %8.3f s   next key: %8.3f s\n", qPrintable(points), sized, key);
}

// The size box at 1 pt over the whole entry text, then its Increase button clicked until the
// box shows 1000 pt, each click timed until the view has painted.
void increaseToPoster(QTextEdit *entry, PmEntryButtonBar &bar, PaintCounter &counter)
{
    typeSize(entry, bar.ui.FontSize, counter, QStringLiteral("1"));
    double total = 0;
    double slowest = 0;
    int clicks = 0;
    while (bar.ui.FontSize->currentText() != QLatin1String("1000") && clicks < 1000) {
        const double click = untilSettled(counter, [&] { bar.ui.Increase->click(); });
        total += click;
        slowest = std::max(slowest, click);
        ++clicks;
    }
    std::printf("Increase 1 to %4s pt: %8.3f s in %d clicks, slowest %8.3f s\n",
                qPrintable(bar.ui.FontSize->currentText()), total, clicks, slowest);
}

int entryAlone(const QString &text)
{
    EntryBarsWindow bars;
    if (!bars.show())
        return 1;
    PmEntryButtonBar *buttons = bars.buttons;
    PmEntryTextBar *textBar = bars.textBar;
    PaintCounter counter;
    textBar->textEdit()->viewport()->installEventFilter(&counter);
    textBar->textEdit()->setPlainText(text);
    QCoreApplication::processEvents();
    measure(textBar->textEdit(), buttons->ui.FontSize, counter);
    return 0;
}

// How a case in the equation window sets the size: typed (the points) or stepped.
const QLatin1String steppedSizes("steps");

int inWindow(const QString &text, const QString &picture = QString(),
             const QString &points = QStringLiteral("1000"))
{
    setProductConstants(pelmirProductConstants());
    benchsupport::QuietWindow<PelmirWindow> window(QStringLiteral("Pelmir5"));
    window.initializeWindow();
    window.resize(900, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    PelmirCollection *collection = window.pelmirCollection();
    PaintCounter counter;
    collection->installEventFilter(&counter);
    untilSettled(counter, [&] { collection->entryTextEdit()->setPlainText(text); });
    if (points == steppedSizes)
        increaseToPoster(collection->entryTextEdit(), collection->buttonBar, counter);
    else
        measure(collection->entryTextEdit(), collection->buttonBar.ui.FontSize, counter, picture,
                points);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferOffscreen();
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);

    QTemporaryDir settingsDir;
    const auto setUp = [&] {
        benchsupport::useBenchSettings(settingsDir.path(), QStringLiteral("Pelmir 5 bench"));
        installFontSubstitutions();
    };
    const QString picture = benchsupport::takeOption(arguments, QStringLiteral("--picture"), {});
    if (!picture.isEmpty()) {
        setUp();
        const QString unit = benchsupport::takeOption(arguments, QStringLiteral("--text"),
                                                      QStringLiteral("(fy)"));
        const int length = benchsupport::takeOption(arguments, QStringLiteral("--length"),
                                                    QStringLiteral("4000")).toInt();
        return inWindow(repeated(unit, length), picture);
    }
    const int at = arguments.indexOf(QStringLiteral("--case"));
    if (at >= 0 && at + 3 < arguments.size()) {
        setUp();
        const QString text = repeated(arguments.at(at + 1), arguments.at(at + 2).toInt());
        const QString points = arguments.value(at + 4, QStringLiteral("1000"));
        return arguments.at(at + 3) == QLatin1String("window") ? inWindow(text, {}, points)
                                                               : entryAlone(text);
    }

    const int limit = benchsupport::takeOption(arguments, QStringLiteral("--limit"),
                                               QStringLiteral("120")).toInt();
    const QString only = benchsupport::takeOption(arguments, QStringLiteral("--only"), {});
    const auto runCase = [&](const QString &unit, int length, const QString &where,
                             const QString &points) {
        const QString text = repeated(unit, length);
        const qlonglong whole = unit == matrixUnit ? text.size() / matrixText().size()
                                                   : text.size() / unit.size();
        if (whole == 0)
            std::printf("  %-16s first %5lld chars   ", qPrintable(unit), qlonglong(text.size()));
        else
            std::printf("  %-16s x %6lld = %6lld chars   ", qPrintable(unit), whole,
                        qlonglong(text.size()));
        std::fflush(stdout);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--case"), unit, QString::number(length), where, points});
        if (!child.waitForFinished(limit * 1000)) {
            child.kill();
            child.waitForFinished(-1);
            std::printf("still busy after %d s\n", limit);
        } else {
            std::printf("%s", child.readAllStandardOutput().constData());
        }
        std::fflush(stdout);
    };
    for (const char *where : {"entry", "window"}) {
        if (!only.isEmpty() && only != QLatin1String(where))
            continue;
        std::printf("%s:\n", where == QLatin1String("entry") ? "the entry bars alone"
                                                             : "the equation window");
        for (const char *unit : units) {
            for (int length : lengths)
                runCase(QLatin1String(unit), length, QLatin1String(where), QStringLiteral("1000"));
        }
    }
    if (only.isEmpty() || only == QLatin1String("matrix")) {
        std::printf("tall brackets in the equation window (matrix: %lld characters):\n",
                    qlonglong(matrixText().size()));
        const QString window = QStringLiteral("window");
        for (const char *points : {"1", "72", "400", "1000"})
            runCase(matrixUnit, 60, window, QLatin1String(points));
        for (int length : {1000, 4000})
            runCase(matrixUnit, length, window, QStringLiteral("1000"));
        runCase(matrixUnit, 60, window, steppedSizes);
    }
    return 0;
}
