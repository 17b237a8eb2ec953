/*
 * Runs VBScript and AppleScript text in child processes, or answers HostAbsent where no runner
 * exists. scriptHost() returns the installed host if one is set; otherwise it returns a static
 * host chosen at compile time, a process host on Windows and macOS and the absent host elsewhere.
 * A VBScript is encoded and written whole to temp.vbs in the exchange folder through
 * writeFileSafely, and only then is the runner given its path. AppleScript goes in on standard
 * input. runProcess starts the runner and waits up to timeoutMs, turning a failed start, a kill or
 * a non-zero exit into a result.
 */
#include "ryscripthost.h"

#include "ryexchangefiles.h"
#include "rysavefile.h"

#include <QProcess>
#include <QDir>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

RyScriptHost::~RyScriptHost() = default;

RyScriptResult RyAbsentScriptHost::runVbScript(const QString &)
{
    return RyScriptResult::HostAbsent;
}

RyScriptResult RyAbsentScriptHost::runAppleScript(const QString &)
{
    return RyScriptResult::HostAbsent;
}

RyScriptResult RyAbsentScriptHost::activateWindow(const QString &)
{
    return RyScriptResult::HostAbsent;
}

QString RyProcessScriptHost::defaultVbProgram()
{
    return QStringLiteral("wscript");
}

QString RyProcessScriptHost::defaultAppleScriptProgram()
{
    return QStringLiteral("/usr/bin/osascript");
}

RyProcessScriptHost::RyProcessScriptHost(const QString &vbProgram,
                                         const QString &appleScriptProgram)
    : vbProgram(vbProgram), appleScriptProgram(appleScriptProgram)
{
}

QByteArray encodeVbScriptFile(const QString &script)
{
    QString text = script;
    // Turning CR LF into LF first keeps an existing CR LF from becoming CR CR LF when every LF is
    // widened on the next line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    bool latin1 = true;
    for (const QChar c : qAsConst(text)) {
        // A single character above 0xff puts the whole file into UTF-16LE.
        if (c.unicode() > 0xff) {
            latin1 = false;
            break;
        }
    }
    if (latin1)
        return text.toLatin1();

    // Windows Script Host reads a file that starts with this byte-order mark as UTF-16LE, so a
    // path outside Latin-1 (a user name in another script) reaches the script intact.
    QByteArray bytes("\xff\xfe", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const QChar c : qAsConst(text)) {
        const ushort u = c.unicode();
        // Low byte first, so U+0100 becomes the bytes 00 01.
        bytes.append(char(u & 0xff));
        bytes.append(char(u >> 8));
    }
    return bytes;
}

RyScriptResult RyProcessScriptHost::runVbScript(const QString &script)
{
    // An empty path means there is no usable exchange folder, which counts as having no runner.
    const QString path = exchangeFilePath(QStringLiteral("temp.vbs"));
    if (path.isEmpty())
        return RyScriptResult::HostAbsent;

    // Only a complete file may run: a half-written or stale script must never start.
    const QByteArray bytes = encodeVbScriptFile(script);
    const bool written = writeFileSafely(path, [&bytes](QIODevice &device, QString &) {
        return device.write(bytes) == bytes.size();
    });
    if (!written)
        return RyScriptResult::Failed;

    // The script reaches the runner by its path, so standard input stays empty.
    return runProcess(vbProgram, {QDir::toNativeSeparators(path)}, QByteArray());
}

RyScriptResult RyProcessScriptHost::runAppleScript(const QString &script)
{
    return runProcess(appleScriptProgram, {QStringLiteral("-l"), QStringLiteral("AppleScript")},
                      script.toUtf8());
}

RyScriptResult RyProcessScriptHost::activateWindow(const QString &title)
{
#ifdef Q_OS_WIN
    const std::wstring name = title.toStdWString();
    HWND window = FindWindowW(nullptr, name.c_str());
    if (!window)
        return RyScriptResult::Failed;
    return SetForegroundWindow(window) ? RyScriptResult::Ran : RyScriptResult::Failed;
#else
    Q_UNUSED(title)
    return RyScriptResult::HostAbsent;
#endif
}

RyScriptResult RyProcessScriptHost::runProcess(const QString &program,
                                               const QStringList &arguments,
                                               const QByteArray &input)
{
    QProcess process;
    // Nothing reads the runner's output; it goes nowhere, so a talkative script cannot block.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    // A runner that cannot be started counts as absent, not failed.
    if (!process.waitForStarted())
        return RyScriptResult::HostAbsent;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();

    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // The second wait lets the killed child end before the QProcess object is destroyed.
        process.waitForFinished();
        return RyScriptResult::Failed;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return RyScriptResult::Failed;
    return RyScriptResult::Ran;
}

namespace {

// Not owned. While it is null, scriptHost() returns platformHost().
RyScriptHost *installedHost = nullptr;

RyScriptHost &platformHost()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    static RyProcessScriptHost host;
#else
    static RyAbsentScriptHost host;
#endif
    return host;
}

} // namespace

RyScriptHost &scriptHost()
{
    return installedHost ? *installedHost : platformHost();
}

void setScriptHost(RyScriptHost *host)
{
    installedHost = host;
}
