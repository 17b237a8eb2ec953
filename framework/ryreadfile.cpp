/*
 * Guards reading from files: openRegularFile opens only regular files, and the string and
 * byte-array readers check a stream's length prefix against a cap and, where the device can tell,
 * against the bytes left, before allocating anything.
 */
#include "ryreadfile.h"

#include "rystreamrecord.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <limits>

QString notRegularReason()
{
    return QCoreApplication::translate("RyReadFile", "It is not a regular file");
}

bool openRegularFile(QFile &file, QString *reason)
{
    // Checked before opening: opening a pipe for reading waits for a writer.
    const QFileInfo info(file.fileName());
    // A missing file passes this check so that open() reports its own error.
    if (info.exists() && !info.isFile()) {
        if (reason)
            *reason = notRegularReason();
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    // What was opened may not be what was checked.
    if (file.isSequential()) {
        file.close();
        if (reason)
            *reason = notRegularReason();
        return false;
    }
    return true;
}

qint64 bytesLeftOnDevice(const QDataStream &stream)
{
    const QIODevice *device = stream.device();
    // A sequential device only knows what is buffered, so -1 tells callers the remaining size is
    // unknown.
    if (!device || device->isSequential())
        return -1;
    return device->bytesAvailable();
}

namespace {

bool readString(QDataStream &stream, QString &text, int maxChars, bool needsRandomAccess)
{
    text.clear();
    quint32 bytes = 0;
    stream >> bytes;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (bytes == 0xFFFFFFFFu)
        return true; // a null string
    if (bytes == 0) {
        text = QLatin1String("");
        return true;
    }
    // The prefix counts UTF-16 bytes, two per character, so odd counts are corrupt; with maxChars
    // 4 a claim of 10 bytes (5 characters) is refused, and on a file with 6 bytes left a claim of
    // 8 is refused before allocation.
    const qint64 left = bytesLeftOnDevice(stream);
    if (bytes % 2 != 0 || bytes > quint32(std::numeric_limits<int>::max())
        || (left < 0 && needsRandomAccess) || (left >= 0 && qint64(bytes) > left) || maxChars < 0
        || qint64(bytes) / 2 > maxChars) {
        markCorrupt(stream);
        return false;
    }
    // Allocating only after the checks keeps the buffer within the cap.
    QString read(int(bytes / 2), Qt::Uninitialized);
    if (stream.readRawData(reinterpret_cast<char *>(read.data()), int(bytes)) != int(bytes)) {
        // A short read ends as Qt's own reader does, with ReadPastEnd and text left empty.
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    const bool bigEndianHost = QSysInfo::ByteOrder == QSysInfo::BigEndian;
    // Raw bytes land as host-order 16-bit units: 'A' stored big-endian as 00 41 reads on a
    // little-endian host as 0x4100 and is swapped back to 0x0041.
    if ((stream.byteOrder() == QDataStream::BigEndian) != bigEndianHost) {
        for (QChar &c : read)
            c = QChar(quint16((c.unicode() << 8) | (c.unicode() >> 8)));
    }
    text = read;
    return true;
}

} // namespace

bool readBoundedString(QDataStream &stream, QString &text, int maxChars)
{
    // Passing true makes a sequential device fail as corrupt, since its size cannot be checked.
    return readString(stream, text, maxChars, true);
}

bool readCappedString(QDataStream &stream, QString &text, int maxChars)
{
    // Passing false lets a sequential device through, bounded by maxChars alone.
    return readString(stream, text, maxChars, false);
}

bool readBoundedBytes(QDataStream &stream, QByteArray &bytes, int maxBytes)
{
    bytes.clear();
    quint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (length == 0xFFFFFFFFu)
        return true; // a null array
    // No device-size check here, so maxBytes alone bounds the allocation.
    if (maxBytes < 0 || length > quint32(maxBytes)) {
        markCorrupt(stream);
        return false;
    }
    QByteArray read(int(length), Qt::Uninitialized);
    if (stream.readRawData(read.data(), int(length)) != int(length)) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    bytes = read;
    return true;
}
