#ifndef PICTURESUPPORT_H
#define PICTURESUPPORT_H

// What the picture benches of both programs share: a program window whose file question is
// answered with the export's name, one Copy or export, and a corpus copied line by line.

#include "benchsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <functional>
#include <vector>

namespace picturesupport {

template <class Window>
class PictureWindow : public benchsupport::QuietWindow<Window>
{
public:
    using benchsupport::QuietWindow<Window>::QuietWindow;
    QString askFileName(typename Window::FileDialogKind, const QString &, const QString &,
                        const QString &) override
    {
        return exportFile;
    }
    using Window::fileExport;
    QString exportFile;
};

// Edit > Copy when file is empty, else the export to file (its suffix names the format); the
// picture's size.
template <class Window>
QSize copyOrExport(PictureWindow<Window> &window, const QString &file)
{
    if (file.isEmpty()) {
        window.editCopy();
        return QApplication::clipboard()->image().size();
    }
    window.exportFile = file;
    QAction action;
    action.setData(QFileInfo(file).suffix().toUpper());
    QObject::connect(&action, &QAction::triggered, &window, [&window] { window.fileExport(); });
    action.trigger();
    return QImageReader(file).size();
}

// Each line of corpus typed (type) and copied in turn; the Copy picture is written to folder as
// copy-NNN.png, and keep writes what else the program shows of it, given the file name's
// ending ("-NNN.png"). Prints the median cost of a Copy and the peak memory.
template <class Window>
int copyCorpus(PictureWindow<Window> &window, const char *program, const QString &corpus,
               const QString &folder, const std::function<void(const QString &)> &type,
               const std::function<void(const QString &)> &keep)
{
    QStringList lines;
    if (!benchsupport::readLines(program, corpus, lines) || !QDir().mkpath(folder))
        return 1;
    std::vector<double> costs;
    for (int i = 0; i < lines.size(); ++i) {
        type(lines.at(i));
        QElapsedTimer timer;
        timer.start();
        window.editCopy();
        costs.push_back(timer.nsecsElapsed() / 1e9);
        const QString ending = QStringLiteral("-%1.png").arg(i + 1, 3, 10, QLatin1Char('0'));
        QApplication::clipboard()->image().save(
            QDir(folder).filePath(QStringLiteral("copy") + ending));
        keep(ending);
    }
    std::printf("%d lines copied: median %.4f s a Copy, peak memory %.0f MB\n",
                int(lines.size()), benchsupport::median(costs), benchsupport::peakMegabytes());
    return 0;
}

} // namespace picturesupport

#endif
