#include "rysavefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

namespace {

RySaveFileFactory &saveFileFactory()
{
    static RySaveFileFactory factory;
    return factory;
}

std::unique_ptr<QSaveFile> makeSaveFile(const QString &path)
{
    if (const RySaveFileFactory &factory = saveFileFactory())
        return factory(path);
    return std::make_unique<QSaveFile>(path);
}

QString genericReason()
{
    return QCoreApplication::translate("RySaveFile", "The file could not be written");
}

// The device's own reason comes first; a device that only set its error text (not its error
// code) still names it.
QString failureReason(const QSaveFile &file, const QString &writerReason)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (!writerReason.isEmpty())
        return writerReason;
    const QString text = file.errorString();
    return text == QFile().errorString() ? QString() : text;
}

} // namespace

void setSaveFileFactory(RySaveFileFactory factory)
{
    saveFileFactory() = std::move(factory);
}

bool writeFileSafely(const QString &path, const RyFileWriter &writer, QString *reason)
{
    QString why;
    const auto fail = [&](const QString &text) {
        if (reason)
            *reason = text.isEmpty() ? genericReason() : text;
        return false;
    };
    if (path.isEmpty() || !writer)
        return fail(QString());
    const std::unique_ptr<QSaveFile> file = makeSaveFile(path);
    if (!file || !file->open(QIODevice::WriteOnly))
        return fail(file ? file->errorString() : QString());

    const bool written = writer(*file, why);
    // QSaveFile::commit renames even when its own last flush fails, so the data is flushed and
    // checked here first; the reason is taken before cancelWriting() overwrites it.
    const bool flushed = written && file->error() == QFileDevice::NoError && file->flush()
        && file->error() == QFileDevice::NoError;
    if (!flushed) {
        const QString systemReason = failureReason(*file, why);
        file->cancelWriting();
        return fail(systemReason);
    }
    if (!file->commit())
        return fail(file->errorString());
    return true;
}
