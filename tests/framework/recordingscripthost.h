#ifndef RECORDINGSCRIPTHOST_H
#define RECORDINGSCRIPTHOST_H

// A script host for tests: it keeps every script it is given and plays the office side the way
// the real programs answer those scripts, through the exchange files.

#include "ryexchangefiles.h"
#include "ryproduct.h"
#include "ryscripthost.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QVector>

class RecordingScriptHost : public RyScriptHost
{
public:
    enum Kind { VbScript, AppleScript, ActivateWindow };
    struct Call
    {
        Kind kind;
        QString text;
    };

    QVector<Call> calls;
    // What every answer is.
    RyScriptResult result = RyScriptResult::Ran;

    // Save scripts: write reportedLine + CR LF into the report file (an empty line means that no
    // office program runs); no report at all when writeReport is false.
    bool writeReport = true;
    QString reportedLine;

    // Insert and paste scripts: the picture the office side found ("rywptemp.png" in any
    // letter case for Word and PowerPoint, the clipboard for the paste scripts).
    QImage picture;
    int picturesTaken = 0;

    // The Word extraction: each source document becomes extractPrefix + short code + four
    // digits + ".temp"; the finished marker is written unless finishExtraction is false.
    QString extractPrefix;
    QStringList extractSources;
    bool finishExtraction = true;

    RyScriptResult runVbScript(const QString &script) override
    {
        calls.append({VbScript, script});
        if (result == RyScriptResult::HostAbsent)
            return result;
        if (script.contains(QLatin1String("WriteLine filePath")))
            answerSave();
        else if (script.contains(QLatin1String("AddPicture"))
                 || script.contains(QLatin1String("insertRyImage")))
            takePictureFile();
        else if (script.contains(QLatin1String("SendKeys \"^V\"")))
            takeClipboardPicture();
        else if (script.contains(QLatin1String("ExtractFinished.ini")))
            answerExtraction();
        return result;
    }

    RyScriptResult runAppleScript(const QString &script) override
    {
        calls.append({AppleScript, script});
        if (result == RyScriptResult::HostAbsent)
            return result;
        if (script.contains(QLatin1String("save theDocument")))
            answerSave();
        else if (script.contains(QLatin1String("keystroke \"v\"")))
            takeClipboardPicture();
        return result;
    }

    RyScriptResult activateWindow(const QString &title) override
    {
        calls.append({ActivateWindow, title});
        return result;
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Call &call : calls)
            out << call.text;
        return out;
    }

private:
    static QString shortCode() { return productConstants().shortCode; }

    void answerSave()
    {
        if (!writeReport)
            return;
        QFile report(exchangeFilePath(productConstants().dataFileName));
        if (report.open(QIODevice::WriteOnly | QIODevice::Truncate))
            report.write(reportedLine.toUtf8() + "\r\n");
    }

    void takePictureFile()
    {
        const QDir dir(exchangeDirectory());
        const QStringList names = dir.entryList(QDir::Files);
        for (const QString &name : names) {
            if (name.compare(QLatin1String("RywpTemp.png"), Qt::CaseInsensitive) == 0) {
                picture = QImage(dir.filePath(name));
                ++picturesTaken;
                return;
            }
        }
    }

    void takeClipboardPicture()
    {
        picture = QApplication::clipboard()->image();
        ++picturesTaken;
    }

    void writeExchangeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(exchangeFilePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    void answerExtraction()
    {
        writeExchangeFile(shortCode() + QLatin1String("Extract.ini"), extractPrefix.toUtf8());
        for (int i = 0; i < extractSources.size(); ++i) {
            const QString target = extractPrefix + shortCode()
                                   + QStringLiteral("%1.temp").arg(i, 4, 10, QLatin1Char('0'));
            QFile::remove(target);
            QFile::copy(extractSources.at(i), target);
        }
        if (finishExtraction)
            writeExchangeFile(shortCode() + QLatin1String("ExtractFinished.ini"), "Finished");
    }
};

// Installs a host for one scope.
class ScopedScriptHost
{
public:
    explicit ScopedScriptHost(RyScriptHost *host) { setScriptHost(host); }
    ~ScopedScriptHost() { setScriptHost(nullptr); }
    ScopedScriptHost(const ScopedScriptHost &) = delete;
    ScopedScriptHost &operator=(const ScopedScriptHost &) = delete;
};

#endif
