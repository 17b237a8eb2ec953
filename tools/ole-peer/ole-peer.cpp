// ole-peer [--document FILE] [--short-code CODE] PROGRAM MODE NAME
//
// Plays the word processor that holds an embedded object: writes FILE (when given) as
// NAME + ".temp" into the office exchange folder, starts PROGRAM with MODE ("OLENEW", "OLEEDIT"
// or "OLEUPDATE") and NAME, waits for it to end, and prints what it handed back:
//
//   exit <code> | crashed | not-started | timeout
//   picture <bytes of NAME.bmp> | none
//   status <text of CODE + "olestatus.txt"> | none
//
// The picture and status files are removed before the start, so only fresh ones count.

#include "ryexchangefiles.h"
#include "rymainwindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTextStream>

namespace {

int usage(const QString &problem)
{
    QTextStream err(stderr);
    err << "ole-peer: " << problem << "\n"
        << "usage: ole-peer [--document FILE] [--short-code CODE] PROGRAM MODE NAME\n";
    return 2;
}

QString report(const QString &path, bool asText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("none");
    if (!asText)
        return QString::number(file.size());
    // Only the first bytes: a status is two letters.
    return QString::fromUtf8(file.read(64));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();

    QString document;
    QString shortCode = QStringLiteral("pmz");
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            return usage(QStringLiteral("%1 needs a value").arg(option));
        if (option == QLatin1String("--document"))
            document = args.takeFirst();
        else if (option == QLatin1String("--short-code"))
            shortCode = args.takeFirst();
        else
            return usage(QStringLiteral("unknown option %1").arg(option));
    }
    if (args.size() != 3)
        return usage(QStringLiteral("PROGRAM, MODE and NAME are needed"));
    const QString program = args.at(0);
    const QString mode = args.at(1);
    const QString name = args.at(2);
    if (!isPlainFileName(name) || !isPlainFileName(shortCode))
        return usage(QStringLiteral("NAME and CODE must be plain file names"));
    if (exchangeDirectory().isEmpty())
        return usage(QStringLiteral("no private exchange folder"));

    const QString temp = exchangeFilePath(name + QStringLiteral(".temp"));
    const QString picture = exchangeFilePath(name + QStringLiteral(".bmp"));
    const QString status = exchangeFilePath(shortCode + QStringLiteral("olestatus.txt"));
    QFile::remove(picture);
    QFile::remove(status);
    if (!document.isEmpty()) {
        QFile::remove(temp);
        if (!QFile::copy(document, temp))
            return usage(QStringLiteral("cannot write %1").arg(temp));
    }

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(program, {mode, name});
    QString exit;
    if (!child.waitForStarted())
        exit = QStringLiteral("not-started");
    else if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        exit = QStringLiteral("timeout");
    } else if (child.exitStatus() != QProcess::NormalExit)
        exit = QStringLiteral("crashed");
    else
        exit = QString::number(child.exitCode());

    QTextStream out(stdout);
    out << "exit " << exit << "\n"
        << "picture " << report(picture, false) << "\n"
        << "status " << report(status, true) << "\n";
    return 0;
}
