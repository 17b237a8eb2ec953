// bench_pmpictures: what one Copy or one export of an equation costs in time and memory, and the
// pictures themselves. The equation window runs offscreen; the equation is typed as equation
// text, set to the size typed into the size box, and the command runs once. Printed: seconds,
// the picture's size in pixels and the process's peak resident memory.
//
//   bench_pmpictures [--points P] [--dpi D] [--export FILE] [EQUATION]
//       defaults: the entry's own size, 300 dpi, Edit > Copy of the quadratic formula. --export
//       writes FILE (its suffix names the format) instead.
//   bench_pmpictures --corpus FILE --png DIR [--points P] [--dpi D]
//       every equation of FILE (one a line) typed and copied in turn: the Copy picture is
//       written to DIR as copy-NNN.png and the view, scrolled to its start, as view-NNN.png, to
//       be looked at and compared; printed: the median seconds of one Copy and the peak memory.
//
// Settings live in a temporary folder, so the user's own are neither read nor changed.

#include "benchsupport.h"
#include "picturesupport.h"
#include "pelmircollection.h"
#include "pelmirproduct.h"
#include "pelmirwidget.h"
#include "pelmirwindow.h"
#include "ryfonts.h"
#include "ryfontsizecombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <cstdio>

namespace {

class PictureWindow : public picturesupport::PictureWindow<PelmirWindow>
{
public:
    PictureWindow() : picturesupport::PictureWindow<PelmirWindow>(QStringLiteral("Pelmir5")) {}
    using PelmirWindow::scrollArea;
};

// The equation typed as equation text, then set to points (the entry's own size when 0), and
// painted as the window shows it.
void typeEquation(PictureWindow &window, const QString &text, double points)
{
    PelmirCollection *document = window.pelmirCollection();
    QTextEdit *entry = document->entryTextEdit();
    entry->setPlainText(text);
    QCheckBox *autoBox = document->buttonBar.ui.autoequate;
    if (autoBox->isChecked())
        autoBox->click();
    if (points > 0) {
        entry->selectAll();
        document->buttonBar.ui.FontSize->setEditText(QString::number(points));
    }
    QCoreApplication::processEvents();
    document->grab();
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
    const QString corpus = benchsupport::takeOption(arguments, QStringLiteral("--corpus"), QString());
    const QString pngFolder = benchsupport::takeOption(arguments, QStringLiteral("--png"), QString());
    const double points =
        benchsupport::takeOption(arguments, QStringLiteral("--points"), QStringLiteral("0"))
            .toDouble();
    const int dpi =
        benchsupport::takeOption(arguments, QStringLiteral("--dpi"), QStringLiteral("300")).toInt();
    const QString exportFile =
        benchsupport::takeOption(arguments, QStringLiteral("--export"), QString());
    const QString equation = arguments.isEmpty() ? QStringLiteral("x=(-b+-sr(b2-4ac))/2a")
                                                 : arguments.join(QLatin1Char(' '));
    if (corpus.isEmpty() != pngFolder.isEmpty()) {
        std::fprintf(stderr, "bench_pmpictures: --corpus and --png go together\n");
        return 2;
    }

    setProductConstants(pelmirProductConstants());
    PictureWindow window;
    window.initializeWindow();
    window.resize(900, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    PelmirCollection *document = window.pelmirCollection();
    document->copyResolution = dpi;
    document->exportResolution = dpi;
    if (!corpus.isEmpty()) {
        const auto type = [&](const QString &text) { typeEquation(window, text, points); };
        const auto keep = [&](const QString &ending) {
            window.scrollArea->ensureVisible(0, 0);
            document->grab().save(QDir(pngFolder).filePath(QStringLiteral("view") + ending));
        };
        return picturesupport::copyCorpus(window, "bench_pmpictures", corpus, pngFolder, type,
                                          keep);
    }
    typeEquation(window, equation, points);
    const double before = benchsupport::peakMegabytes();

    QElapsedTimer timer;
    timer.start();
    const QSize size = picturesupport::copyOrExport(window, exportFile);
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%s at %s, %d dpi: %.3f s, picture %d x %d, peak memory %.0f MB (%.0f MB "
                "before)\n",
                exportFile.isEmpty() ? "copy" : qPrintable(QFileInfo(exportFile).suffix()),
                points > 0 ? qPrintable(QStringLiteral("%1 pt").arg(points)) : "the entry's size",
                dpi, seconds, size.width(), size.height(), benchsupport::peakMegabytes(), before);
    return 0;
}
