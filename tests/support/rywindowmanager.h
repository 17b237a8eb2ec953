#ifndef RYWINDOWMANAGER_H
#define RYWINDOWMANAGER_H

// A display of the test's own whose windows a window manager frames, as on a desktop: Xvfb with a
// 1600 x 1000 screen on a free display, and openbox on it. Such a manager draws a window's frame
// only once the window is mapped, so where the frame lies shows only there. A case runs there in
// a child process of the test (childprocess::runInChild), whose first window takes the window
// geometry argument given.

#include "childprocess.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QtTest>

namespace rywindowmanager {

// Names the child's display; its window geometry argument travels as a geometry child's does
// (rywindowplacement.h).
constexpr char displayChildVariable[] = "PM_FRAMING_DISPLAY_CHILD";

inline bool isFramingChild()
{
    return qEnvironmentVariableIsSet(displayChildVariable);
}

class FramingDisplay
{
public:
    FramingDisplay() = default;
    ~FramingDisplay() { stop(); }

    FramingDisplay(const FramingDisplay &) = delete;
    FramingDisplay &operator=(const FramingDisplay &) = delete;

    // Starts the server and the manager once, and waits until the manager runs; the reason why
    // not, empty when it runs.
    QString start()
    {
        if (started)
            return failure;
        started = true;
        failure = startBoth();
        if (!failure.isEmpty())
            stop();
        return failure;
    }

    // ":n", once started.
    QString display() const { return name; }

private:
    QString startBoth()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty())
            return QStringLiteral("Xvfb is not installed (tools/setup.sh installs it)");
        if (openbox.isEmpty())
            return QStringLiteral("openbox is not installed (tools/setup.sh installs it)");

        // The server takes the first free display and writes its number when it is ready.
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                            QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        const QByteArray number = readLine(server, "");
        if (number.isEmpty())
            return QStringLiteral("Xvfb did not start: ") + errors(server);
        name = QLatin1Char(':') + QString::fromLatin1(number);

        // openbox runs the start-up command once it manages the screen.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), name);
        manager.setProcessEnvironment(environment);
        manager.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                QStringLiteral("echo managing")});
        if (readLine(manager, "managing").isEmpty())
            return QStringLiteral("openbox did not manage display %1: %2").arg(name,
                                                                              errors(manager));
        return QString();
    }

    // The first line of the process's output that starts with prefix, trimmed; empty when the
    // process ends or says nothing of the kind within a bound.
    static QByteArray readLine(QProcess &process, const char *prefix)
    {
        if (!process.waitForStarted(10000))
            return QByteArray();
        QByteArray output;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            output += process.readAllStandardOutput();
            for (int end = output.indexOf('\n'); end >= 0; end = output.indexOf('\n')) {
                const QByteArray line = output.left(end).trimmed();
                output.remove(0, end + 1);
                if (!line.isEmpty() && line.startsWith(prefix))
                    return line;
            }
            if (process.state() != QProcess::Running)
                return QByteArray();
            process.waitForReadyRead(200);
        }
        return QByteArray();
    }

    static QString errors(QProcess &process)
    {
        const QString text = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return text.isEmpty() ? process.errorString() : text;
    }

    void stop()
    {
        for (QProcess *process : {&manager, &server}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    QProcess server;
    QProcess manager;
    QString name;
    QString failure;
    bool started = false;
};

// In the test process: runs the current case in a child on display, with the window geometry
// argument geometry (named by geometryVariable), and checks that it passed. In the child the case
// itself runs.
inline void runFramed(FramingDisplay &display, const char *geometryVariable,
                      const QByteArray &geometry)
{
    const QString failure = display.start();
    if (!failure.isEmpty())
        QSKIP(qPrintable(failure));
    QProcessEnvironment added;
    added.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    added.insert(QStringLiteral("DISPLAY"), display.display());
    added.insert(QString::fromLatin1(displayChildVariable), display.display());
    added.insert(QString::fromLatin1(geometryVariable), QString::fromLatin1(geometry));
    childprocess::runInChild(added, "the framing display's screen is not 1600 x 1000");
}

} // namespace rywindowmanager

#endif
