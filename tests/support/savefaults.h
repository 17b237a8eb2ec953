#ifndef SAVEFAULTS_H
#define SAVEFAULTS_H

// Two ways to make a save fail for real: a small file system that is full (mounted where the
// test may mount one) and a save file whose device fails after a number of bytes.

#include "rysavefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#endif

// A tmpfs of a few pages, unmounted again when the object goes. ready() is false (and
// whyNot() says why) where mounting is impossible, for example without the right to mount.
class FullFileSystem
{
public:
    explicit FullFileSystem(int kilobytes = 64)
    {
        if (!m_folder.isValid()) {
            m_whyNot = QStringLiteral("no temporary folder");
            return;
        }
#ifdef Q_OS_LINUX
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", 0,
                    options.constData())
            != 0) {
            m_whyNot = QStringLiteral("cannot mount a small file system here: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
#else
        Q_UNUSED(kilobytes)
        m_whyNot = QStringLiteral("mounting a small file system needs Linux");
#endif
    }
    ~FullFileSystem()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
#endif
    }
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    bool ready() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString filePath(const QString &name) const { return QDir(m_folder.path()).filePath(name); }

    // Fills what space is left, so that the next write of any size fails.
    bool fill()
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size()) {
        }
        // Single bytes take up a partly used page.
        while (filler.write("f", 1) == 1) {
        }
        return true;
    }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    QString m_whyNot;
};

// A save file that takes `budget` bytes and then fails every write as a full disk does.
class FailingSaveFile : public QSaveFile
{
public:
    FailingSaveFile(const QString &path, qint64 budget) : QSaveFile(path), m_budget(budget) {}

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        if (length > m_budget) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_budget -= length;
        return QSaveFile::writeData(data, length);
    }

private:
    qint64 m_budget;
};

// Every save of the program goes through FailingSaveFile while the object lives.
class FailingSaves
{
public:
    explicit FailingSaves(qint64 budget = 0)
    {
        setSaveFileFactory([budget](const QString &path) -> std::unique_ptr<QSaveFile> {
            return std::make_unique<FailingSaveFile>(path, budget);
        });
    }
    ~FailingSaves() { setSaveFileFactory({}); }
    FailingSaves(const FailingSaves &) = delete;
    FailingSaves &operator=(const FailingSaves &) = delete;
};

#endif
