// The main window's embedded-object exchange: the object's document and picture, the status
// handed back, and the graphics that a Word extraction leaves behind.

#include "rymainwindow.h"

#include "ryexchangefiles.h"
#include "rygraphicbase.h"
#include "rygraphiccollection.h"
#include "rymainwindowcommands.h"
#include "ryofficescripts.h"
#include "ryproduct.h"
#include "rysavefile.h"
#include "rywindowgeometry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSettings>
#include <QTimer>

#include <cstdio>

namespace {

int extractionWaitMs = 60000;

// Waits for the file, asking the file system afresh each time and keeping the window painted.
bool waitForFile(const QString &path, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path)) {
        if (clock.elapsed() >= limitMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

void removeExchangeFile(const QString &name)
{
    const QString path = exchangeFilePath(name);
    if (!path.isEmpty())
        QFile::remove(path);
}

} // namespace

void setExtractionWaitLimit(int milliseconds)
{
    extractionWaitMs = milliseconds > 0 ? milliseconds : 60000;
}

void RyMainWindow::openOLEFile()
{
    const QString temp = exchangeFilePath(oleFileName + QStringLiteral(".temp"));
    if (temp.isEmpty() || oleFileName.isEmpty()) {
        // No private place to exchange the object: touch nothing.
        std::fprintf(stderr, "%s: no private folder for the embedded object's files.\n",
                     qPrintable(QCoreApplication::applicationName()));
        endProcess(2);
        return;
    }

    const bool exists = QFileInfo::exists(temp);
    if (oleMode == OleEdit && exists) {
        const int reportedBefore = unreadableReports;
        openFile(temp);
        if (currentFile != temp) {
            // An object we cannot read is handed back unchanged rather than replaced. The
            // reader has told the user why; one failure gets one message.
            if (unreadableReports == reportedBefore)
                askUser(QMessageBox::Warning, productConstants().productName,
                        tr("Cannot read file %1.").arg(temp), QMessageBox::Ok);
            writeOleStatus(false);
            endProcess(1);
            return;
        }
        show();
    } else if (oleMode == OleUpdate && exists) {
        // The word processor refreshes the picture without a window, and waits for it: nothing
        // is asked or told here, as for a document it cannot read. A picture made smaller is
        // told when the object is next edited and accepted.
        openFile(temp);
        const QString picture = exchangeFilePath(oleFileName + QStringLiteral(".bmp"));
        const bool ok = currentFile == temp && writeOlePicture(collection, picture, cropOnCopy);
        if (!ok)
            QFile::remove(picture); // no half-written picture is handed back
        endProcess(ok ? 0 : 1);
        return;
    } else {
        fileNew();
        setCurrentFile(temp);
        fileSave();
        restoreWindowGeometry(this,
                              QSettings().value(QStringLiteral("mainWindowGeometry")).toByteArray());
    }
    saveOnChange = true;
}

void RyMainWindow::writeBitmap()
{
    writeOlePicture(collection, exchangeFilePath(oleFileName + QStringLiteral(".bmp")), cropOnCopy);
}

void RyMainWindow::writeOleStatus(bool updated)
{
    const QString path =
        exchangeFilePath(productConstants().shortCode + QStringLiteral("olestatus.txt"));
    if (path.isEmpty())
        return;
    // Skipped without a message when it cannot be written; never left half-written.
    writeFileSafely(path, [updated](QIODevice &device, QString &) {
        const QByteArray status = updated ? "UP" : "NO";
        return device.write(status) == status.size();
    });
}

bool RyMainWindow::mergeOLEConvertFiles(QString &documentPath)
{
    const RyOleMode previousMode = oleMode;
    oleMode = OleConverting;
    const QString base = documentPath + productConstants().shortCode;
    // An extracted object's file carries the connection of no document: the document keeps its
    // own.
    const RyConnectTarget target = connectType;
    const QString connected = connectedPath;

    // Every numbered file is tried in turn up to the first that does not exist; one that holds
    // no graphic stays where it is.
    int merged = 0;
    QStringList mergedFiles;
    for (int n = 0; n <= 9999; ++n) {
        const QString name = base + QStringLiteral("%1.temp").arg(n, 4, 10, QLatin1Char('0'));
        // Only plain files count: opening anything else could block or read a device.
        const QFileInfo info(name);
        if (!info.isFile() || !info.isReadable())
            break;
        QByteArray state;
        const int count = collection ? mergeFromFile(name, state) : 0;
        connectType = target;
        connectedPath = connected;
        if (count > 0) {
            connectLoadedGraphics(state);
            mergedFiles.append(name);
            merged += count;
        }
    }
    if (merged == 0) {
        oleMode = previousMode;
        return false;
    }

    QByteArray state = saveGeometry();
    connectLoadedGraphics(state);
    if (collection)
        collection->update();
    oleMode = previousMode;
    // The extracted files go only once the document that now holds their graphics is written.
    if (saveFile(documentPath + QLatin1Char('.') + productConstants().shortCode)) {
        for (const QString &name : mergedFiles)
            QFile::remove(name);
    }
    return true;
}

void RyMainWindow::extractFromWordOLE()
{
    RyCommandScope command;
    QProgressDialog progress(tr("Extracting graphics from Word"), QString(), 0, 2, this);
    progress.setWindowTitle(tr("Extracting graphics from Word"));
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    progress.show();

    const QString shortCode = productConstants().shortCode;
    const QString finished = exchangeFilePath(shortCode + QStringLiteral("ExtractFinished.ini"));
    const bool ran = extractOleGraphicsFromWord() != RyScriptResult::HostAbsent;
    const bool done = ran && !finished.isEmpty() && waitForFile(finished, extractionWaitMs);

    progress.setValue(1);
    if (!oleFileName.isEmpty())
        removeExchangeFile(oleFileName + QStringLiteral(".temp"));
    removeExchangeFile(shortCode + QStringLiteral("Extract.ini"));
    removeExchangeFile(shortCode + QStringLiteral("ExtractFinished.ini"));

    if (ran && !done) {
        progress.close();
        askUser(QMessageBox::Information, tr("Unable to Connect"),
                tr("Unable to connect.  Please ensure that the application you wish to connect "
                   "to is running and the desired file is open."),
                QMessageBox::Ok);
        return;
    }
    connectToWord();
    progress.setValue(2);
}
