// bench_mvpictures: what one Copy or one export of a large drawing costs in time and memory. The
// structure window runs offscreen; the line is typed, the label font and bond lengths are set as
// the size box and a document can set them, and the command runs once. Printed: seconds, the
// picture's size in pixels and the process's peak resident memory. One command a run, so that the
// peak is that command's.
//
//   bench_mvpictures [--points P] [--bond L] [--dpi D] [--export FILE | --print FILE] [LINE]
//       defaults: 1000 pt, the default bond lengths, 300 dpi, Edit > Copy of
//       "K2Cr2O7 + HNO3 + H3O+". --export writes FILE (its suffix names the format) instead;
//       --print prints the document to FILE as PDF, as File > Print does on a printer (no
//       picture size is printed then).
//   bench_mvpictures --corpus FILE --png DIR [--points P] [--dpi D]
//       every line of FILE (one line of chemistry text a line) typed and copied in turn: the
//       Copy picture is written to DIR as copy-NNN.png and the film-strip thumbnail as
//       thumb-NNN.png, to be looked at and compared; printed: the median seconds of one Copy and
//       the peak memory. --points defaults to the label font's own size here.
//
// Settings live in a temporary folder, so the user's own are neither read nor changed.

#include "benchsupport.h"
#include "picturesupport.h"
#include "molvanecollection.h"
#include "molvaneproduct.h"
#include "molvanewidget.h"
#include "molvanewindow.h"
#include "rylineedit.h"
#include "ryfonts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

using PictureWindow = picturesupport::PictureWindow<MolvaneWindow>;

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    benchsupport::useBenchSettings(settingsDir.path(), QStringLiteral("Molvane 2 bench"));
    installFontSubstitutions();
    QStringList arguments = app.arguments().mid(1);
    const QString corpus = benchsupport::takeOption(arguments, QStringLiteral("--corpus"), QString());
    const QString pngFolder = benchsupport::takeOption(arguments, QStringLiteral("--png"), QString());
    const double points = benchsupport::takeOption(arguments, QStringLiteral("--points"),
                                                   corpus.isEmpty() ? QStringLiteral("1000")
                                                                    : QStringLiteral("0"))
                              .toDouble();
    const int bond = benchsupport::takeOption(arguments, QStringLiteral("--bond"), QStringLiteral("0")).toInt();
    const int dpi = benchsupport::takeOption(arguments, QStringLiteral("--dpi"), QStringLiteral("300")).toInt();
    const QString exportFile = benchsupport::takeOption(arguments, QStringLiteral("--export"), QString());
    const QString printFile = benchsupport::takeOption(arguments, QStringLiteral("--print"), QString());
    const QString line =
        arguments.isEmpty() ? QStringLiteral("K2Cr2O7 + HNO3 + H3O+") : arguments.join(QLatin1Char(' '));
    if (corpus.isEmpty() != pngFolder.isEmpty()) {
        std::fprintf(stderr, "bench_mvpictures: --corpus and --png go together\n");
        return 2;
    }

    setProductConstants(molvaneProductConstants());
    PictureWindow window(QStringLiteral("Molvane2"));
    window.initializeWindow();
    window.resize(900, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    MolvaneCollection *document = window.molvaneCollection();
    document->copyResolution = dpi;
    document->exportResolution = dpi;
    if (!corpus.isEmpty()) {
        const auto type = [&](const QString &text) {
            document->entryTextBar.ui.lineEdit->setText(text);
            if (points > 0)
                document->currentDrawing()->options.Font.setPointSizeF(points);
            document->currentDrawing()->updateAll();
            QCoreApplication::processEvents();
        };
        const auto keep = [&](const QString &ending) {
            MolvaneWidget *drawing = document->currentDrawing();
            drawing->invalidateCache();
            if (const QImage *thumbnail = drawing->thumbnailImage(112, 75))
                thumbnail->save(QDir(pngFolder).filePath(QStringLiteral("thumb") + ending));
        };
        return picturesupport::copyCorpus(window, "bench_mvpictures", corpus, pngFolder, type,
                                          keep);
    }
    document->entryTextBar.ui.lineEdit->setText(line);
    MolvaneWidget *drawing = document->currentDrawing();
    drawing->options.Font.setPointSizeF(points);
    if (bond > 0) {
        drawing->options.StructuralBondLen = bond;
        drawing->options.NonStructBondLen = bond;
    }
    drawing->updateAll();
    QCoreApplication::processEvents();
    const double before = benchsupport::peakMegabytes();

    QElapsedTimer timer;
    timer.start();
    QSize size;
    if (!printFile.isEmpty()) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        window.printDocument(printer);
    } else {
        size = picturesupport::copyOrExport(window, exportFile);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%s at %g pt%s, %d dpi: %.3f s, picture %d x %d, peak memory %.0f MB "
                "(%.0f MB before)\n",
                !printFile.isEmpty()    ? "print"
                : exportFile.isEmpty() ? "copy"
                                       : qPrintable(QFileInfo(exportFile).suffix()),
                points,
                bond > 0 ? qPrintable(QStringLiteral(", bond length %1").arg(bond)) : "", dpi,
                seconds, size.width(), size.height(), benchsupport::peakMegabytes(), before);
    return 0;
}
