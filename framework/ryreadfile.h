#ifndef RYREADFILE_H
#define RYREADFILE_H

#include <QString>

class QByteArray;
class QDataStream;
class QFile;

// Opens file for reading only when it names a regular file: a folder, pipe, socket or device
// could block or never end. On failure `reason` (when given) says why.
bool openRegularFile(QFile &file, QString *reason = nullptr);

// "It is not a regular file": the reason given for a folder, pipe, socket or device.
QString notRegularReason();

// Reads a QDataStream string whose length the rest of the device can hold and that has at most
// maxChars characters; anything else marks the stream corrupt and leaves text empty. The
// device must be random-access: a sequential device cannot tell what it holds.
bool readBoundedString(QDataStream &stream, QString &text, int maxChars);
// The same for any device: a string of at most maxChars characters, and on a random-access
// device no longer than the rest of it.
bool readCappedString(QDataStream &stream, QString &text, int maxChars);

// Reads a QDataStream byte array of at most maxBytes bytes; a longer claim marks the stream
// corrupt unread and leaves bytes empty. Data that ends early fails as Qt's reader does.
bool readBoundedBytes(QDataStream &stream, QByteArray &bytes, int maxBytes);

// The bytes left on the stream's device, or -1 for a sequential or missing device.
qint64 bytesLeftOnDevice(const QDataStream &stream);

#endif
