#ifndef RYSAVEFILE_H
#define RYSAVEFILE_H

#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QSaveFile;

// Fills the device with a file's content. Returns false when it could not; it may put a reason
// into `reason` (a failing device's own reason is preferred to it).
using RyFileWriter = std::function<bool(QIODevice &device, QString &reason)>;

// Writes path through a temporary file that replaces the old file only when every byte has been
// written and flushed: on any failure the old file stays byte-identical, false is returned and
// `reason` (when given) holds the system's reason, such as "No space left on device".
bool writeFileSafely(const QString &path, const RyFileWriter &writer, QString *reason = nullptr);

// Tests hand in a save file of their own (one whose writes fail, say); an empty factory restores
// the plain QSaveFile.
using RySaveFileFactory = std::function<std::unique_ptr<QSaveFile>(const QString &path)>;
void setSaveFileFactory(RySaveFileFactory factory);

#endif
