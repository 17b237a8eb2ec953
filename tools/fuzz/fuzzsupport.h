#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// Set-up that the fuzz targets share. Each target is one source file; what is set up here lasts
// for the life of the process.

#include <QByteArray>
#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace fuzzsupport {

// Moves the settings store into a fresh temporary folder, so that a target never reads or writes
// the user's own settings.
inline void useTemporarySettings()
{
    static QTemporaryDir settingsDir;
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("PelmirFuzz"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
}

// Starts the application, of type App (QGuiApplication where fonts are needed, QApplication for
// widgets), on the off-screen platform, with `name` as the program name.
template <typename App>
void startOffscreen(const char *name)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QByteArray program(name);
    static int argc = 1;
    static char *argv[] = {program.data(), nullptr};
    new App(argc, argv);
}

} // namespace fuzzsupport

#endif
