#include "mvzdocument.h"

#include "molvanecollection.h"
#include "molvaneproduct.h"
#include "molvanewidget.h"
#include "mvdocumentmode.h"
#include "mvoptions.h"
#include "rychemicalstructuredata.h"
#include "rylegacyreaders.h"
#include "ryreadfile.h"
#include "rystreamrecord.h"
#include "rywindowgeometry.h"

#include <QDataStream>
#include <QIODevice>

#include <memory>
#include <vector>

namespace {

constexpr qint32 formatMarker = 6;
constexpr quint8 highestConnectType = 9;
constexpr quint8 collectionVersion = 1;
constexpr quint8 drawingVersion = 2;
// The shortest drawing record: its tag (4 + 2 x 13 bytes), the version and an empty text.
constexpr qint64 smallestDrawingRecord = 35;
// The longest path an office document can have.
constexpr int maxConnectedPathCharacters = 32767;

QString collectionTag()
{
    return QStringLiteral("MolvaneCollection");
}

QString drawingTag()
{
    return QStringLiteral("MolvaneWidget");
}

void setFileVersion(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_4_6);
}

// The edit data carries a copy of the drawing's text.
static_assert(RyChemicalStructureData::maxTextLength == MolvaneWidget::maxTextLength);

using ReadDrawings = std::vector<std::unique_ptr<MolvaneWidget>>;

// A count the rest of the data cannot hold is damage, not a document of empty drawings.
bool roomForDrawings(QDataStream &stream, qint32 count)
{
    if (count < 0)
        return false;
    const qint64 left = bytesLeftOnDevice(stream);
    return left >= 0 && count <= left / smallestDrawingRecord;
}

void readCurrentCollection(QDataStream &stream, MolvaneCollection *collection)
{
    if (readRecordVersion(stream, collectionVersion) < 0)
        return;
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || !roomForDrawings(stream, count)) {
        markCorrupt(stream);
        return;
    }
    ReadDrawings drawings;
    for (qint32 i = 0; i < count; ++i) {
        drawings.push_back(std::make_unique<MolvaneWidget>(1, collection));
        readMolvaneWidget(stream, drawings.back().get());
        if (stream.status() != QDataStream::Ok)
            return;
    }
    qint32 index = -1;
    stream >> index;
    if (!readRecordEnd(stream, collectionTag()))
        return;
    collection->takeGraphics(drawings, index);
}

void readLegacyCollection(QDataStream &stream, MolvaneCollection *collection)
{
    QIODevice *device = stream.device();
    // The failed tag read may have left the stream failed; the search starts afresh.
    stream.resetStatus();
    if (!device || !device->reset() || !seekLegacyTag(stream, QStringLiteral("MOLV1"), false)) {
        markCorrupt(stream);
        return;
    }
    const MvDocumentModeScope legacyMode(1, false);
    ReadDrawings drawings;
    drawings.push_back(std::make_unique<MolvaneWidget>(1, collection));
    if (!drawings.back()->readLegacy(stream)) {
        markCorrupt(stream);
        return;
    }
    if (stream.status() == QDataStream::Ok)
        collection->takeGraphics(drawings, 0);
}

} // namespace

QDataStream &writeMolvaneWidget(QDataStream &stream, MolvaneWidget *drawing)
{
    writeRecordStart(stream, drawingTag(), drawingVersion);
    stream << drawing->text();
    writeMvOptions(stream, drawing->options);
    // The edit data's copy of the text changes only when the drawing paints (and an empty
    // drawing's paint makes it null): the file carries the drawing's own text in both places.
    RyChemicalStructureData data = drawing->structureLine.editData;
    data.text = drawing->text();
    writeStructureData(stream, data);
    writeRecordEnd(stream, drawingTag());
    return stream;
}

QDataStream &readMolvaneWidget(QDataStream &stream, MolvaneWidget *drawing)
{
    if (documentStreamVersion == 1) {
        if (!drawing->readLegacy(stream))
            markCorrupt(stream);
        return stream;
    }
    if (documentStreamVersion != 2)
        return stream;
    if (readRecordStart(stream, drawingTag(), drawingVersion) < 0)
        return stream;
    QString text;
    if (!readBoundedString(stream, text, MolvaneWidget::maxTextLength))
        return stream;
    MvOptions options = drawing->options;
    readMvOptions(stream, options);
    RyChemicalStructureData data = drawing->structureLine.editData;
    readStructureData(stream, data);
    if (!readRecordEnd(stream, drawingTag()) || stream.status() != QDataStream::Ok)
        return stream;
    drawing->setText(text);
    drawing->options = options;
    drawing->structureLine.editData = data;
    drawing->structureLine.editData.text = text;
    return stream;
}

QDataStream &writeMolvaneCollection(QDataStream &stream, MolvaneCollection *collection)
{
    writeRecordStart(stream, collectionTag(), collectionVersion);
    const qint32 count = collection->count();
    stream << count;
    for (qint32 i = 0; i < count; ++i)
        writeMolvaneWidget(stream, collection->drawingAt(i));
    stream << qint32(collection->currentIndex());
    writeRecordEnd(stream, collectionTag());
    return stream;
}

QDataStream &readMolvaneCollection(QDataStream &stream, MolvaneCollection *collection)
{
    if (!collection)
        return stream;
    if (readRecordTag(stream, collectionTag())) {
        readCurrentCollection(stream, collection);
        return stream;
    }
    readLegacyCollection(stream, collection);
    return stream;
}

MvzReadResult readMvzDocument(QIODevice &device, MolvaneCollection &collection,
                              MvzFileFields &fields)
{
    // Every length is checked against what the device still holds, which a pipe cannot tell.
    if (device.isSequential())
        return MvzReadResult::NotDocument;
    QDataStream in(&device);
    setFileVersion(in);
    qint32 marker = 0;
    in >> marker;
    if (in.status() != QDataStream::Ok)
        return MvzReadResult::NotDocument;

    if (marker != formatMarker) {
        // Not a current header: perhaps an older single-drawing file.
        QDataStream rest(&device);
        setFileVersion(rest);
        const MvDocumentModeScope legacyMode(1, false);
        readLegacyCollection(rest, &collection);
        return rest.status() == QDataStream::Ok ? MvzReadResult::Read
                                                : MvzReadResult::NotDocument;
    }

    const MvDocumentModeScope currentMode(2, true);
    quint8 major = 0;
    quint8 minor = 0;
    quint8 patch = 0;
    quint8 connectType = 0;
    QString connectedPath;
    in >> major >> minor >> patch >> connectType;
    const bool headerRead = in.status() == QDataStream::Ok
        && readBoundedString(in, connectedPath, maxConnectedPathCharacters);
    if (major > molvaneProductConstants().majorVersion)
        return headerRead ? MvzReadResult::Newer : MvzReadResult::NotDocument;
    if (!headerRead)
        return MvzReadResult::NotDocument;
    if (!readRecordTag(in, collectionTag()) || in.status() != QDataStream::Ok)
        return MvzReadResult::NotDocument;
    readCurrentCollection(in, &collection);
    if (in.status() != QDataStream::Ok)
        return MvzReadResult::NotDocument;

    fields.connectType = connectType <= highestConnectType ? connectType : 0;
    fields.connectedPath = connectedPath;
    // A file cut or damaged after its drawings still opens; only the window keeps its size.
    QByteArray geometry;
    readBoundedBytes(in, geometry, maxStoredGeometryBytes);
    fields.geometry = in.status() == QDataStream::Ok ? geometry : QByteArray();
    return MvzReadResult::Read;
}

bool writeMvzDocument(QIODevice &device, const MvzFileFields &fields,
                      MolvaneCollection &collection)
{
    const RyProductConstants &product = molvaneProductConstants();
    QDataStream out(&device);
    setFileVersion(out);
    // No connection is written as the null string.
    const QString path = fields.connectedPath.isEmpty() ? QString() : fields.connectedPath;
    out << formatMarker << quint8(product.majorVersion) << quint8(product.minorVersion)
        << quint8(product.buildNumber) << fields.connectType << path;
    writeMolvaneCollection(out, &collection);
    out << fields.geometry << fields.windowState;
    return out.status() == QDataStream::Ok;
}
