#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QCoreApplication>
#include <QString>

// The fresh folder that holds this test's settings store (removed when the test ends).
QString testSettingsFolder();

// The settings store of a program with this application name.
inline void useProgramSettings(const QString &application)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(application);
}

#endif
