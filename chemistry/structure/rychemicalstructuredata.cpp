#include "rychemicalstructuredata.h"

#include "mvdocumentmode.h"
#include "mvlogging.h"
#include "rystreamrecord.h"

#include <QDataStream>
#include <QIODevice>

namespace {

const QString &dataTag()
{
    static const QString tag = QStringLiteral("RyChemicalStructureData");
    return tag;
}

constexpr quint8 dataVersion = 1;

// End tags of the edit data are read, not compared.
const RySubRecordKind &clickKind()
{
    static const RySubRecordKind kind{QStringLiteral("RyClickRecord"), 1, 1, false};
    return kind;
}

// One click; Click is const for the writer.
template <class Io, class Click>
void clickFields(Io &io, Click &c)
{
    io.ints(c.atomId, c.shift, c.compoundIndex);
}

const auto clickFieldOrder = [](auto &io, auto &click) { clickFields(io, click); };

// The block's fields, for the writer, the reader and the raw reader of the legacy form, which
// holds the same fields without tags. The count comes before the compound entries, the clicks
// after them.
template <class Io, class Data>
void dataFields(Io &io, Data &d)
{
    io.longText(RyChemicalStructureData::maxTextLength, d.text);
    io.listCount(d.clicks, d.clickCount);
    for (size_t i = 0; i < size_t(RyChemicalStructureData::maxCompounds); ++i)
        io.ints(d.rotation[i], d.reflectVertical[i], d.reflectHorizontal[i]);
    io.records(clickKind(), d.clicks, d.clickCount, clickFieldOrder);
}

// Rotations from a file are brought into 0..359 so that the display bar's steps cannot overflow.
qint32 normalisedRotation(qint32 r)
{
    const qint32 m = r % 360;
    return m < 0 ? m + 360 : m;
}

qint32 normalisedFlag(qint32 flag)
{
    return flag != 0 ? 1 : 0;
}

void normaliseCompoundEntries(RyChemicalStructureData &data)
{
    for (int i = 0; i < RyChemicalStructureData::maxCompounds; ++i) {
        data.rotation[size_t(i)] = normalisedRotation(data.rotation[size_t(i)]);
        data.reflectVertical[size_t(i)] = normalisedFlag(data.reflectVertical[size_t(i)]);
        data.reflectHorizontal[size_t(i)] = normalisedFlag(data.reflectHorizontal[size_t(i)]);
    }
}

void logLookAhead(QDataStream &stream)
{
    QIODevice *device = stream.device();
    if (!device || !mvStructureLog().isDebugEnabled())
        return;
    // peek leaves the position alone, on sequential devices too.
    const QByteArray next = device->peek(32);
    qCDebug(mvStructureLog) << "structure data: next bytes" << next.toHex(' ')
                            << "at position" << device->pos();
}

// Fields are read into the record as they come: the clicks read before a damaged one stay.
// Blocks past the hundredth are read and dropped.
void readCurrentBlock(QDataStream &stream, RyChemicalStructureData &data)
{
    RyRecordReader reader(stream, dataTag(), dataVersion);
    if (reader.version() < 0)
        return;
    dataFields(reader, data);
    normaliseCompoundEntries(data);
    // Qt goes on reading after a failure; a damaged block stops where the damage is.
    if (stream.status() != QDataStream::Ok)
        return;
    logLookAhead(stream);
    reader.skipEnd();
}

} // namespace

RyChemicalStructureData::RyChemicalStructureData()
{
    reset();
}

void RyChemicalStructureData::reset()
{
    rotation.fill(0);
    reflectVertical.fill(0);
    reflectHorizontal.fill(0);
    text.clear();
    clickCount = 0;
    selectedAtom = -1;
    selectedCompound = -1;
}

QDataStream &writeClickRecord(QDataStream &stream, const RyClickRecord &record)
{
    writeSubRecord(stream, clickKind(), record, clickFieldOrder);
    return stream;
}

QDataStream &readClickRecord(QDataStream &stream, RyClickRecord &record)
{
    readSubRecord(stream, clickKind(), record, clickFieldOrder);
    return stream;
}

QDataStream &writeStructureData(QDataStream &stream, const RyChemicalStructureData &data)
{
    RyRecordWriter writer(stream, dataTag(), dataVersion);
    dataFields(writer, data);
    writer.end();
    return stream;
}

QDataStream &readStructureData(QDataStream &stream, RyChemicalStructureData &data)
{
    if (documentStreamVersion == 2)
        readCurrentBlock(stream, data);
    else if (documentStreamVersion == 1)
        readLegacyStructureData(stream, data);
    return stream;
}

bool readLegacyStructureData(QDataStream &stream, RyChemicalStructureData &data)
{
    if (documentStreamCurrent)
        return false;
    RyRawFieldReader reader(stream);
    dataFields(reader, data);
    normaliseCompoundEntries(data);
    return true;
}
