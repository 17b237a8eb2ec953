// bench_pmentrysizebox: a long equation set to poster size in the size box. The whole entry text
// is selected and "1000" typed into the size box key by key, as the user does (the entry takes
// 1, 10, 100 and 1000 pt in turn); timed from the first key until the entry, or the window, has
// painted. Then one key typed at the end of the entry, timed the same way. Texts: "(fy)" and
// "((f/j)/(y/f))/" repeated, at about 1,000, 4,000 and 16,800 characters and at the 100,000
// characters a document stores (whole repeats). Each in two places:
//   - the entry bars alone, in a window of their own with nothing connected to their reports:
//     Qt's layout of the entry text and what the bars add;
//   - the equation window, until its view has painted the equation.
// Printed: seconds per case. Each case runs in a process of its own, stopped after the limit
// (default 120 s): a case that does not finish is printed as still busy.
//
//   bench_pmentrysizebox [--limit SECONDS]
//   bench_pmentrysizebox --picture FILE [--text UNIT] [--length CHARACTERS]
//       the equation window after the size change, written to FILE (default "(fy)", 4,000)
//
// Settings live in a temporary folder, so the user's own are neither read nor changed.

#include "benchsupport.h"
#include "pelmircollection.h"
#include "pelmirproduct.h"
#include "pelmirwindow.h"
#include "pmentrybuttonbar.h"
#include "pmentrytextbar.h"
#include "ryfonts.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using benchsupport::PaintCounter;

const char *const units[] = {"(fy)", "((f/j)/(y/f))/"};
const int lengths[] = {1000, 4000, 16800, 100000};

QString repeated(const QString &unit, int length)
{
    return unit.repeated(std::max(1, length / int(unit.size())));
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

// The two figures of one case: the size typed into the box, then a key at the end of the entry.
// With a picture file, the window is written there instead.
void measure(QTextEdit *entry, QComboBox *sizeBox, PaintCounter &counter,
             const QString &picture = QString())
{
    QLineEdit *box = sizeBox->lineEdit();
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    box->setFocus();
    box->selectAll();
    QCoreApplication::processEvents();
    const double sized =
        untilSettled(counter, [&] { QTest::keyClicks(box, QStringLiteral("1000")); });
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
    std::printf("size box 1000: %8.3f s   next key: %8.3f s\n", sized, key);
}

int entryAlone(const QString &text)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *buttons = new PmEntryButtonBar;
    auto *textBar = new PmEntryTextBar;
    layout->addWidget(buttons);
    layout->addWidget(textBar);
    buttons->textEdit = textBar->textEdit();
    buttons->clearButton = textBar->clearButton();
    buttons->connectControls();
    buttons->loadDefaultFont(QStringLiteral("Default Font"));
    window.resize(900, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    PaintCounter counter;
    textBar->textEdit()->viewport()->installEventFilter(&counter);
    textBar->textEdit()->setPlainText(text);
    QCoreApplication::processEvents();
    measure(textBar->textEdit(), buttons->ui.FontSize, counter);
    return 0;
}

int inWindow(const QString &text, const QString &picture = QString())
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
    measure(collection->entryTextEdit(), collection->buttonBar.ui.FontSize, counter, picture);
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
        return arguments.at(at + 3) == QLatin1String("window") ? inWindow(text) : entryAlone(text);
    }

    const int limit = benchsupport::takeOption(arguments, QStringLiteral("--limit"),
                                               QStringLiteral("120")).toInt();
    for (const char *where : {"entry", "window"}) {
        std::printf("%s:\n", where == QLatin1String("entry") ? "the entry bars alone"
                                                             : "the equation window");
        for (const char *unit : units) {
            for (int length : lengths) {
                const QString text = repeated(QLatin1String(unit), length);
                std::printf("  %-16s x %6lld = %6lld chars   ", unit,
                            qlonglong(text.size() / qstrlen(unit)), qlonglong(text.size()));
                std::fflush(stdout);
                QProcess child;
                child.start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--case"), QLatin1String(unit),
                             QString::number(length), QLatin1String(where)});
                if (!child.waitForFinished(limit * 1000)) {
                    child.kill();
                    child.waitForFinished(-1);
                    std::printf("still busy after %d s\n", limit);
                } else {
                    std::printf("%s", child.readAllStandardOutput().constData());
                }
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
