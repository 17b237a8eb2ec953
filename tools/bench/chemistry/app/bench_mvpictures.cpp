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
//
// Settings live in a temporary folder, so the user's own are neither read nor changed.

#include "benchsupport.h"
#include "molvanecollection.h"
#include "molvaneproduct.h"
#include "molvanewidget.h"
#include "molvanewindow.h"
#include "rylineedit.h"
#include "ryfonts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <cstdio>

namespace {

// The window's file question answered with the export's file name.
class PictureWindow : public benchsupport::QuietWindow<MolvaneWindow>
{
public:
    using QuietWindow::QuietWindow;
    QString askFileName(FileDialogKind, const QString &, const QString &,
                        const QString &) override
    {
        return exportFile;
    }
    using MolvaneWindow::fileExport;
    QString exportFile;
};

QString option(QStringList &arguments, const QString &name, const QString &fallback)
{
    const int at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size())
        return fallback;
    const QString value = arguments.at(at + 1);
    arguments.erase(arguments.begin() + at, arguments.begin() + at + 2);
    return value;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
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
    const double points = option(arguments, QStringLiteral("--points"), QStringLiteral("1000")).toDouble();
    const int bond = option(arguments, QStringLiteral("--bond"), QStringLiteral("0")).toInt();
    const int dpi = option(arguments, QStringLiteral("--dpi"), QStringLiteral("300")).toInt();
    const QString exportFile = option(arguments, QStringLiteral("--export"), QString());
    const QString printFile = option(arguments, QStringLiteral("--print"), QString());
    const QString line =
        arguments.isEmpty() ? QStringLiteral("K2Cr2O7 + HNO3 + H3O+") : arguments.join(QLatin1Char(' '));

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
    document->entryTextBar.ui.lineEdit->setText(line);
    MolvaneWidget *drawing = document->currentDrawing();
    drawing->options.Font.setPointSizeF(points);
    if (bond > 0) {
        drawing->options.StructuralBondLen = bond;
        drawing->options.NonStructBondLen = bond;
    }
    document->copyResolution = dpi;
    document->exportResolution = dpi;
    drawing->updateAll();
    QCoreApplication::processEvents();
    const double before = peakMegabytes();

    QElapsedTimer timer;
    timer.start();
    QSize size;
    if (!printFile.isEmpty()) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        window.printDocument(printer);
    } else if (exportFile.isEmpty()) {
        window.editCopy();
        size = QApplication::clipboard()->image().size();
    } else {
        window.exportFile = exportFile;
        QAction action;
        action.setData(QFileInfo(exportFile).suffix().toUpper());
        QObject::connect(&action, &QAction::triggered, &window, &PictureWindow::fileExport);
        action.trigger();
        size = QImageReader(exportFile).size();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%s at %g pt%s, %d dpi: %.2f s, picture %d x %d, peak memory %.0f MB "
                "(%.0f MB before)\n",
                !printFile.isEmpty()    ? "print"
                : exportFile.isEmpty() ? "copy"
                                       : qPrintable(QFileInfo(exportFile).suffix()),
                points,
                bond > 0 ? qPrintable(QStringLiteral(", bond length %1").arg(bond)) : "", dpi,
                seconds, size.width(), size.height(), peakMegabytes(), before);
    return 0;
}
