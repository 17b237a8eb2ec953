/*
 * Points the XDG config, data and cache variables at a fresh temporary folder before main runs,
 * and picks the offscreen platform unless one is already set. Once the application object starts,
 * QSettings is sent into the same folder, INI by default, and font substitutions are installed.
 * testSettingsFolder reports that folder.
 */
#include "testsupport.h"

#include "ryfonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

// Runs before main: later code must never see the user's real settings or a display.
struct TestEnvironment
{
    std::unique_ptr<QTemporaryDir> dir;

    TestEnvironment()
    {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pmtest-XXXXXX"));
        const QByteArray path = QFile::encodeName(dir->path());
        qputenv("XDG_CONFIG_HOME", path);
        qputenv("XDG_DATA_HOME", path + "/data");
        qputenv("XDG_CACHE_HOME", path + "/cache");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

TestEnvironment &environment()
{
    // A function-local static is built on first use, so the folder exists whichever static
    // initialiser reaches it first.
    static TestEnvironment env;
    return env;
}

// Calls environment() during static initialisation, so the variables are set before any
// application object reads them.
const bool environmentReady = (environment(), true);

void onApplicationStart()
{
    const QString path = environment().dir->path();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    installFontSubstitutions();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(onApplicationStart)

QString testSettingsFolder()
{
    return environment().dir->path();
}
