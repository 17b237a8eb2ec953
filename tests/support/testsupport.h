#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>

// The fresh folder that holds this test's settings store (removed when the test ends).
QString testSettingsFolder();

// The settings store of a program with this application name.
inline void useProgramSettings(const QString &application)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(application);
}

// The file's bytes; empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

#endif
