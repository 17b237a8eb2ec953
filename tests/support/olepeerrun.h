#ifndef OLEPEERRUN_H
#define OLEPEERRUN_H

// A program run as a word processor runs an embedded object, through tools/ole-peer.

#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QtTest>

// A program of the build, by its path from this test's own folder.
inline QString builtProgram(const QString &relative)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
}

// Whether the peer and the program are built; a test skips without them.
inline bool olePeerBuilt(const QString &peer, const QString &program)
{
    return QFileInfo(peer).isExecutable() && QFileInfo(program).isExecutable();
}

// The peer hands program the document and "OLEUPDATE" with object. The program reads this
// test's settings folder (the support library points the whole process there), so both sides
// scale sizes alike. lines: what the peer reports, a line each ("exit N", "picture ...").
inline void runOlePeerUpdate(const QString &peer, const QString &program, const QString &document,
                             const QString &object, QStringList &lines)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), testSettingsFolder());
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(peer, {QStringLiteral("--document"), document, program, QStringLiteral("OLEUPDATE"),
                     object});
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), 0);
    lines = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'));
}

#endif
