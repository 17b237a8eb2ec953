// bench_pmzopenclose: opening and closing equation documents of many equations. Each document
// holds n copies of one typed equation; it is opened through the window's open command (read,
// wiring, film strip, the first paint) and closed again through its close command (every
// equation deleted, the event queue drained). Printed for n = 500, 5 000 and 20 000: the
// milliseconds per equation for opening and for closing (both must stay flat as n grows) and the
// peak memory of the process after the size. Then one document of a single equation whose
// entry text lies just below the stored-entry cap: the milliseconds to open it and to paint it.
//
//   bench_pmzopenclose [sizes...]      (default 500 5000 20000)
//
// Settings live in a temporary folder, so the user's own are neither read nor changed.

#include "benchsupport.h"
#include "pelmircollection.h"
#include "pelmirproduct.h"
#include "pelmirwidget.h"
#include "pelmirwindow.h"
#include "ryfonts.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <cstdio>

#include <sys/resource.h>

namespace {

using BenchWindow = benchsupport::QuietWindow<PelmirWindow>;

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// A current document of `count` copies of one equation record.
QByteArray documentBytes(const QByteArray &record, int count)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    out << qint32(1) << quint8(5) << quint8(8) << quint8(1) << quint8(0) << QString()
        << QStringLiteral("PelmirCollection") << quint8(1) << qint32(count);
    for (int i = 0; i < count; ++i)
        out.writeRawData(record.constData(), record.size());
    out << qint32(0) << QStringLiteral("/PelmirCollection/") << QByteArray() << QByteArray();
    return bytes;
}

void drain()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    benchsupport::preferOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    benchsupport::useBenchSettings(folder.path(), QStringLiteral("Pelmir 5 bench"));
    installFontSubstitutions();
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << std::max(1, QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {500, 5000, 20000};

    setProductConstants(pelmirProductConstants());
    BenchWindow window(QStringLiteral("Pelmir5"));
    window.initializeWindow();
    window.resize(900, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }

    // One equation as the entry bar stores it.
    window.pelmirCollection()->entryTextEdit()->clear();
    QTest::keyClicks(window.pelmirCollection()->entryTextEdit(), QStringLiteral("x=(-b+-sr(b2-4ac))/2a"));
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        out << *window.pelmirCollection()->currentEquation();
    }

    std::printf("%8s %14s %14s %12s\n", "equations", "open ms/eq", "close ms/eq", "peak MB");
    for (int count : sizes) {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("d%1.pmz").arg(count));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(documentBytes(record, count)) < 0)
            return 1;
        file.close();

        QElapsedTimer clock;
        clock.start();
        window.openFile(path);
        window.pelmirCollection()->grab();
        drain();
        const double openMs = clock.nsecsElapsed() / 1e6;
        if (window.pelmirCollection()->count() != count) {
            std::fprintf(stderr, "opened %d equations of %d\n", window.pelmirCollection()->count(), count);
            return 1;
        }

        clock.restart();
        window.fileNewEmpty();
        drain();
        const double closeMs = clock.nsecsElapsed() / 1e6;
        std::printf("%8d %14.4f %14.4f %12.1f\n", count, openMs / count, closeMs / count,
                    peakMegabytes());
        std::fflush(stdout);
    }

    // One long equation, typeset on opening.
    window.fileNew();
    const int longLength = maxStoredEntryCharacters - 5000;
    window.pelmirCollection()->entryTextEdit()->setPlainText(
        QStringLiteral("x+").repeated(longLength / 2));
    QByteArray longRecord;
    {
        QDataStream out(&longRecord, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        out << *window.pelmirCollection()->currentEquation();
    }
    window.fileNewEmpty();
    drain();
    const QString longPath = QDir(folder.path()).filePath(QStringLiteral("long.pmz"));
    QFile longFile(longPath);
    if (!longFile.open(QIODevice::WriteOnly) || longFile.write(documentBytes(longRecord, 1)) < 0)
        return 1;
    longFile.close();
    QElapsedTimer clock;
    clock.start();
    window.openFile(longPath);
    drain();
    const double openMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    window.pelmirCollection()->grab();
    std::printf("one equation of %d characters: open %.1f ms, paint %.1f ms\n", longLength, openMs,
                clock.nsecsElapsed() / 1e6);
    return 0;
}
