#include "rydocumentstream.h"

#include "ryproduct.h"
#include "ryreadfile.h"
#include "rystreamrecord.h"
#include "rywindowgeometry.h"

#include <QIODevice>

#include <vector>

namespace {

constexpr quint8 highestConnectType = 9;
// The longest path an office document can have.
constexpr int maxConnectedPathCharacters = 32767;

// Every stream of a document file is a Qt 4.6 data stream (version 12).
void setFileVersion(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_4_6);
}

bool roomForGraphics(QDataStream &stream, qint32 count, qint64 smallestRecord)
{
    if (count < 0)
        return false;
    const qint64 left = bytesLeftOnDevice(stream);
    return left >= 0 && count <= left / smallestRecord;
}

} // namespace

RyDocumentRead readProductDocument(QIODevice &device, const RyDocumentFormat &format,
                                   RyDocumentFileFields &fields,
                                   const RyRecordStep &readCollection,
                                   const RyRecordStep &readOlder)
{
    // Every length in the file is checked against what the device still holds, which a pipe
    // cannot tell.
    if (device.isSequential())
        return RyDocumentRead::NotDocument;
    QDataStream in(&device);
    setFileVersion(in);
    qint32 marker = 0;
    in >> marker;
    if (in.status() != QDataStream::Ok)
        return RyDocumentRead::NotDocument;

    if (marker != format.marker) {
        // Not a current header: perhaps a file of an older form.
        QDataStream rest(&device);
        setFileVersion(rest);
        readOlder(rest);
        return rest.status() == QDataStream::Ok ? RyDocumentRead::Read
                                                : RyDocumentRead::NotDocument;
    }

    quint8 major = 0;
    quint8 minor = 0;
    quint8 patch = 0;
    quint8 connectType = 0;
    QString connectedPath;
    in >> major >> minor >> patch >> connectType;
    const bool headerRead = in.status() == QDataStream::Ok
        && readBoundedString(in, connectedPath, maxConnectedPathCharacters);
    if (major > format.product->majorVersion) {
        // Only a header that reads as one names a newer version; random bytes are damage.
        const bool knownConnection =
            !format.newerNeedsKnownConnection || connectType <= highestConnectType;
        return headerRead && knownConnection ? RyDocumentRead::Newer
                                             : RyDocumentRead::NotDocument;
    }
    if (!headerRead)
        return RyDocumentRead::NotDocument;
    readCollection(in);
    if (in.status() != QDataStream::Ok)
        return RyDocumentRead::NotDocument;

    fields.connectType = connectType <= highestConnectType ? connectType : 0;
    fields.connectedPath = connectedPath;
    // A file cut or damaged after its graphics still opens; only the window keeps its size.
    QByteArray geometry;
    QByteArray windowState;
    if (readBoundedBytes(in, geometry, maxStoredGeometryBytes) && format.readsWindowState)
        readBoundedBytes(in, windowState, maxStoredWindowStateBytes);
    fields.geometry = in.status() == QDataStream::Ok ? geometry : QByteArray();
    if (format.readsWindowState)
        fields.windowState = in.status() == QDataStream::Ok ? windowState : QByteArray();
    return RyDocumentRead::Read;
}

bool writeProductDocument(QIODevice &device, const RyDocumentFormat &format,
                          const RyDocumentFileFields &fields, const RyRecordStep &writeCollection)
{
    const RyProductConstants &product = *format.product;
    QDataStream out(&device);
    setFileVersion(out);
    const QString path = format.noConnectionAsNull && fields.connectedPath.isEmpty()
        ? QString()
        : fields.connectedPath;
    out << format.marker << quint8(product.majorVersion) << quint8(product.minorVersion)
        << quint8(product.buildNumber) << fields.connectType << path;
    writeCollection(out);
    out << fields.geometry << fields.windowState;
    return out.status() == QDataStream::Ok;
}

bool readGraphicsList(QDataStream &stream, RyGraphicCollection &collection,
                      const RyGraphicsListRecord &record, const RyGraphicReader &readGraphic)
{
    if (!readRecordTag(stream, record.tag))
        return false;
    // A version-0 record carries no document at all: nothing here to open or to save over.
    if (readRecordVersion(stream, record.version) < 0)
        return true;
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok
        || !roomForGraphics(stream, count, record.smallestGraphicRecord)) {
        markCorrupt(stream);
        return true;
    }
    std::vector<std::unique_ptr<RyGraphicBase>> graphics;
    for (qint32 i = 0; i < count; ++i) {
        graphics.push_back(readGraphic(stream));
        if (stream.status() != QDataStream::Ok)
            return true;
    }
    qint32 index = -1;
    stream >> index;
    if (readRecordEnd(stream, record.tag))
        collection.takeGraphics(graphics, index);
    return true;
}

void writeGraphicsListStart(QDataStream &stream, const RyGraphicsListRecord &record, int count)
{
    writeRecordStart(stream, record.tag, record.version);
    stream << qint32(count);
}

void writeGraphicsListEnd(QDataStream &stream, const RyGraphicsListRecord &record,
                          int currentIndex)
{
    stream << qint32(currentIndex);
    writeRecordEnd(stream, record.tag);
}
