#ifndef RYSCRIPTHOST_H
#define RYSCRIPTHOST_H

#include <QString>

// What became of a script handed to the host.
enum class RyScriptResult
{
    Ran,        // the runner started and ended normally
    HostAbsent, // no runner on this system, or no safe place for the exchange files
    Failed      // the runner could not be given the script, or it failed or hung
};

// Runs the office scripts. The platform runners live in their own processes; tests install a
// host of their own that records each script and plays the office side.
class RyScriptHost
{
public:
    virtual ~RyScriptHost();

    virtual RyScriptResult runVbScript(const QString &script) = 0;
    virtual RyScriptResult runAppleScript(const QString &script) = 0;
    // Brings the top-level window with exactly this title to the front.
    virtual RyScriptResult activateWindow(const QString &title) = 0;
};

// No script runner exists here (Linux): every request answers HostAbsent.
class RyAbsentScriptHost : public RyScriptHost
{
public:
    RyScriptResult runVbScript(const QString &script) override;
    RyScriptResult runAppleScript(const QString &script) override;
    RyScriptResult activateWindow(const QString &title) override;
};

// Runs VBScript through Windows Script Host and AppleScript through osascript, each as a child
// process started with an argument list, and waits for it to end.
class RyProcessScriptHost : public RyScriptHost
{
public:
    static QString defaultVbProgram();          // "wscript"
    static QString defaultAppleScriptProgram(); // "/usr/bin/osascript"

    explicit RyProcessScriptHost(const QString &vbProgram = defaultVbProgram(),
                                 const QString &appleScriptProgram = defaultAppleScriptProgram());

    // A runner that has not ended after this long is killed (default two minutes).
    void setTimeout(int milliseconds) { timeoutMs = milliseconds; }

    // Writes "temp.vbs" into the exchange folder (Latin-1, or UTF-16LE with a byte-order mark
    // when the text needs more, CR LF line ends) and starts the VBScript runner on it only once
    // the file is complete.
    RyScriptResult runVbScript(const QString &script) override;
    // Starts the AppleScript runner with "-l AppleScript" and feeds it the text as UTF-8.
    RyScriptResult runAppleScript(const QString &script) override;
    // Windows only; elsewhere HostAbsent.
    RyScriptResult activateWindow(const QString &title) override;

private:
    RyScriptResult runProcess(const QString &program, const QStringList &arguments,
                              const QByteArray &input);

    QString vbProgram;
    QString appleScriptProgram;
    int timeoutMs = 120000;
};

// The bytes "temp.vbs" gets for a script text.
QByteArray encodeVbScriptFile(const QString &script);

// The host every office script runs on: the platform's own unless one was installed.
RyScriptHost &scriptHost();
// Installs a host (not owned; it must outlive its use); null brings back the platform's own.
void setScriptHost(RyScriptHost *host);

#endif
