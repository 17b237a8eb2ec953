#ifndef RYPATHS_H
#define RYPATHS_H

#include <QString>
#include <QStringList>

#include <functional>

// TMPDIR, else TEMP, else QDir::tempPath(), ending in the platform's separator.
QString tempDirectory();
// USERPROFILE, else HOME, else QDir::homePath(), ending in the platform's separator.
QString userProfileDirectory();

// Folder for the files exchanged with office programs, ending in the platform's separator.
// On Unix a folder of the temporary folder named for the user, private to the user (0700): it is
// created when missing, and refused when it is a link or belongs to someone else. On Windows the
// temporary folder itself, which is already the user's own. Empty when no safe folder exists.
QString officeExchangeDirectory();

// Shows the file (selected, where the platform can) or the folder in the desktop's file manager.
// The program is started detached with an argument list, never through a shell.
void showInExplorer(const QString &path);

// The program and arguments showInExplorer starts: Explorer with "/select," on Windows, the
// desktop's handler on the containing folder elsewhere.
struct RyLaunchCommand
{
    QString program;
    QStringList arguments;
};
RyLaunchCommand showInFolderCommand(const QString &path);

// Replaces the step that starts the program (tests record the call instead). An empty function
// restores the default, QProcess::startDetached.
using RyShowInFolderHook = std::function<void(const RyLaunchCommand &command)>;
void setShowInFolderHook(RyShowInFolderHook hook);

#endif
