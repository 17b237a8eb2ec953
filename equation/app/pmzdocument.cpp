#include "pmzdocument.h"

#include "pelmircollection.h"
#include "pelmirproduct.h"
#include "pmoptions.h"
#include "ryreadfile.h"
#include "rywindowgeometry.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr qint32 currentFormatMarker = 1;
constexpr quint8 highestTarget = 9;
// The longest path an office document can have.
constexpr int maxConnectedPathCharacters = 32767;

// Every stream of the file is a Qt 4.6 data stream (version 12).
void setFileVersion(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_4_6);
}

// The reader's state for the file being read, restored afterwards: nothing of one file's
// format carries over to the next.
class DocumentReadScope
{
public:
    DocumentReadScope() : m_version(documentReadVersion), m_typed(typedStreamMode)
    {
        documentReadVersion = currentDocumentVersion;
        typedStreamMode = true;
    }
    ~DocumentReadScope()
    {
        documentReadVersion = m_version;
        typedStreamMode = m_typed;
    }
    DocumentReadScope(const DocumentReadScope &) = delete;
    DocumentReadScope &operator=(const DocumentReadScope &) = delete;

private:
    int m_version;
    bool m_typed;
};

} // namespace

PmzReadResult readPmzDocument(QIODevice &device, PelmirCollection &collection,
                              PmzFileFields &fields)
{
    const DocumentReadScope scope;
    // Every length in the file is checked against what the device still holds, which a pipe or
    // a device cannot tell.
    if (device.isSequential())
        return PmzReadResult::NotDocument;
    QDataStream in(&device);
    setFileVersion(in);
    qint32 marker = 0;
    in >> marker;
    if (in.status() != QDataStream::Ok)
        return PmzReadResult::NotDocument;

    if (marker != currentFormatMarker) {
        // An older file: its record is not a current one, so the reader searches the older tags
        // from the start of the file.
        QDataStream rest(&device);
        setFileVersion(rest);
        rest >> collection;
        return rest.status() == QDataStream::Ok ? PmzReadResult::Read : PmzReadResult::NotDocument;
    }

    quint8 major = 0;
    quint8 minor = 0;
    quint8 patch = 0;
    quint8 target = 0;
    QString connectedPath;
    in >> major >> minor >> patch >> target;
    const bool headerRead = in.status() == QDataStream::Ok
        && readBoundedString(in, connectedPath, maxConnectedPathCharacters);
    if (major > pelmirProductConstants().majorVersion) {
        // Only a header that reads as one names a newer version; random bytes are damage.
        return headerRead && target <= highestTarget
                   ? PmzReadResult::Newer
                   : PmzReadResult::NotDocument;
    }
    if (!headerRead)
        return PmzReadResult::NotDocument;
    in >> collection;
    if (in.status() != QDataStream::Ok)
        return PmzReadResult::NotDocument;

    fields.connectType = target <= highestTarget ? target : 0;
    fields.connectedPath = connectedPath;
    // A file cut or damaged after its document still opens; only the window keeps its size.
    QByteArray geometry;
    QByteArray windowState;
    if (readBoundedBytes(in, geometry, maxStoredGeometryBytes))
        readBoundedBytes(in, windowState, maxStoredWindowStateBytes);
    fields.geometry = in.status() == QDataStream::Ok ? geometry : QByteArray();
    fields.windowState = in.status() == QDataStream::Ok ? windowState : QByteArray();
    return PmzReadResult::Read;
}

bool writePmzDocument(QIODevice &device, const PmzFileFields &fields,
                      const PelmirCollection &collection)
{
    const RyProductConstants &product = pelmirProductConstants();
    QDataStream out(&device);
    setFileVersion(out);
    out << currentFormatMarker << quint8(product.majorVersion) << quint8(product.minorVersion)
        << quint8(product.buildNumber) << fields.connectType << fields.connectedPath << collection
        << fields.geometry << fields.windowState;
    return out.status() == QDataStream::Ok;
}
