#include "mvzdocument.h"

#include "molvanecollection.h"
#include "molvaneproduct.h"
#include "molvanewidget.h"
#include "mvdocumentmode.h"
#include "mvoptions.h"
#include "rychemicalstructuredata.h"
#include "rydocumentstream.h"
#include "rylegacyreaders.h"
#include "ryreadfile.h"
#include "rystreamrecord.h"

#include <QDataStream>
#include <QIODevice>

#include <memory>
#include <vector>

namespace {

constexpr quint8 drawingVersion = 2;

QString drawingTag()
{
    return QStringLiteral("MolvaneWidget");
}

RyGraphicsListRecord collectionRecord()
{
    // The shortest drawing record: its tag (4 + 2 x 13 bytes), the version and an empty text.
    return {QStringLiteral("MolvaneCollection"), 1, 35};
}

RyDocumentFormat mvzFormat()
{
    RyDocumentFormat format;
    format.marker = 6;
    format.product = &molvaneProductConstants();
    format.noConnectionAsNull = true;
    return format;
}

// The edit data carries a copy of the drawing's text.
static_assert(RyChemicalStructureData::maxTextLength == MolvaneWidget::maxTextLength);

// Reads the current list record; false when the stream holds another record.
bool readCurrentCollection(QDataStream &stream, MolvaneCollection *collection)
{
    return readGraphicsList(stream, *collection, collectionRecord(), [collection](QDataStream &in) {
        auto drawing = std::make_unique<MolvaneWidget>(1, collection);
        readMolvaneWidget(in, drawing.get());
        return std::unique_ptr<RyGraphicBase>(std::move(drawing));
    });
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
    std::vector<std::unique_ptr<MolvaneWidget>> drawings;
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
    writeGraphicsList<MolvaneWidget>(stream, collectionRecord(), *collection,
                                     [](QDataStream &out, MolvaneWidget &drawing) {
                                         writeMolvaneWidget(out, &drawing);
                                     });
    return stream;
}

QDataStream &readMolvaneCollection(QDataStream &stream, MolvaneCollection *collection)
{
    if (collection && !readCurrentCollection(stream, collection))
        readLegacyCollection(stream, collection);
    return stream;
}

MvzReadResult readMvzDocument(QIODevice &device, MolvaneCollection &collection,
                              MvzFileFields &fields)
{
    const auto current = [&collection](QDataStream &in) {
        const MvDocumentModeScope currentMode(2, true);
        // A current header is followed by a current record, never by a legacy drawing.
        if (!readCurrentCollection(in, &collection))
            markCorrupt(in);
    };
    const auto legacy = [&collection](QDataStream &rest) {
        const MvDocumentModeScope legacyMode(1, false);
        readLegacyCollection(rest, &collection);
    };
    return readProductDocument(device, mvzFormat(), fields, current, legacy);
}

bool writeMvzDocument(QIODevice &device, const MvzFileFields &fields,
                      MolvaneCollection &collection)
{
    return writeProductDocument(device, mvzFormat(), fields, [&collection](QDataStream &out) {
        writeMolvaneCollection(out, &collection);
    });
}
