#include "rypaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString withTrailingSeparator(QString dir)
{
    if (!dir.endsWith(QDir::separator()) && !dir.endsWith(QLatin1Char('/')))
        dir += QDir::separator();
    return dir;
}

QString firstSetVariable(const char *first, const char *second)
{
    QString value = qEnvironmentVariable(first);
    if (value.isEmpty())
        value = qEnvironmentVariable(second);
    return value;
}

#ifdef Q_OS_UNIX
// A file-name-safe name of the user; the user id when the account has no usable name.
QString userFolderName()
{
    const uid_t uid = geteuid();
    QString name;
    passwd entry{};
    passwd *found = nullptr;
    char buffer[4096];
    if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        name = QString::fromLocal8Bit(found->pw_name);
    for (const QChar c : qAsConst(name)) {
        const bool safe = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                          || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                          || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                          || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!safe) {
            name.clear();
            break;
        }
    }
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name = QString::number(uid);
    return name;
}

// The temporary folder is shared: whoever made the folder first could read or plant exchange
// files, so only a real folder of our own, closed to everyone else, will do. A folder that was
// ever open to others may already hold planted files, so it is refused rather than repaired.
bool ensurePrivateFolder(const QString &dir)
{
    const QByteArray path = QFile::encodeName(dir);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info{};
    if (::lstat(path.constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    if ((info.st_mode & 077) != 0)
        return false;
    if ((info.st_mode & 0700) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}
#endif

RyShowInFolderHook &showInFolderHook()
{
    static RyShowInFolderHook hook;
    return hook;
}

} // namespace

QString tempDirectory()
{
    QString dir = firstSetVariable("TMPDIR", "TEMP");
    if (dir.isEmpty())
        dir = QDir::toNativeSeparators(QDir::tempPath());
    return withTrailingSeparator(dir);
}

QString userProfileDirectory()
{
    QString dir = firstSetVariable("USERPROFILE", "HOME");
    if (dir.isEmpty())
        dir = QDir::toNativeSeparators(QDir::homePath());
    return withTrailingSeparator(dir);
}

QString officeExchangeDirectory()
{
#ifdef Q_OS_UNIX
    const QString dir = tempDirectory() + QStringLiteral("tamrin-") + userFolderName();
    if (!ensurePrivateFolder(dir))
        return QString();
    return withTrailingSeparator(dir);
#else
    return tempDirectory();
#endif
}

RyLaunchCommand showInFolderCommand(const QString &path)
{
    RyLaunchCommand command;
    if (path.isEmpty())
        return command;
    const QFileInfo info(path);
#ifdef Q_OS_WIN
    command.program = QDir::toNativeSeparators(
        QDir(qEnvironmentVariable("WINDIR")).filePath(QStringLiteral("explorer.exe")));
    const QString nativePath = QDir::toNativeSeparators(path);
    command.arguments << (info.isDir() ? nativePath : QStringLiteral("/select,") + nativePath);
#else
    // The desktop's handler opens the folder; an absolute path can never read as an option.
    command.program = QStringLiteral(
#ifdef Q_OS_MACOS
        "/usr/bin/open"
#else
        "xdg-open"
#endif
    );
    command.arguments << (info.isDir() ? info.absoluteFilePath() : info.absolutePath());
#endif
    return command;
}

void showInExplorer(const QString &path)
{
    const RyLaunchCommand command = showInFolderCommand(path);
    if (command.program.isEmpty())
        return;
    const RyShowInFolderHook &hook = showInFolderHook();
    if (hook)
        hook(command);
    else
        QProcess::startDetached(command.program, command.arguments);
}

void setShowInFolderHook(RyShowInFolderHook hook)
{
    showInFolderHook() = std::move(hook);
}
