#include "rychemicalstructuredata.h"

#include "mvdocumentmode.h"
#include "mvlogging.h"
#include "rylegacyreaders.h"
#include "ryreadfile.h"
#include "rystreamrecord.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace {

const QString &dataTag()
{
    static const QString tag = QStringLiteral("RyChemicalStructureData");
    return tag;
}

const QString &clickTag()
{
    static const QString tag = QStringLiteral("RyClickRecord");
    return tag;
}

constexpr quint8 dataVersion = 1;
constexpr quint8 clickVersion = 1;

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

bool moreToRead(QDataStream &stream)
{
    return stream.status() == QDataStream::Ok && stream.device() && !stream.atEnd();
}

void readCurrentBlock(QDataStream &stream, RyChemicalStructureData &data)
{
    if (readRecordStart(stream, dataTag(), dataVersion) < 0)
        return;
    QString text;
    if (!readCappedString(stream, text, RyChemicalStructureData::maxTextLength))
        return;
    data.text = text;
    qint32 count = 0;
    stream >> count;
    for (int i = 0; i < RyChemicalStructureData::maxCompounds; ++i)
        stream >> data.rotation[size_t(i)] >> data.reflectVertical[size_t(i)]
            >> data.reflectHorizontal[size_t(i)];
    normaliseCompoundEntries(data);

    // Blocks past the hundredth are read and dropped. The count is not trusted: reading stops at
    // the first damaged block or at the end of the data.
    int read = 0;
    for (qint32 i = 0; i < count && moreToRead(stream); ++i) {
        RyClickRecord record;
        readClickRecord(stream, record);
        if (stream.status() != QDataStream::Ok)
            break;
        if (read < RyChemicalStructureData::maxClicks)
            data.clicks[size_t(read++)] = record;
    }
    data.clickCount = read;
    // Qt goes on reading after a failure; a damaged block stops where the damage is.
    if (stream.status() != QDataStream::Ok)
        return;
    logLookAhead(stream);
    skipRecordEnd(stream); // end tags are read, not compared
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
    writeRecordStart(stream, clickTag(), clickVersion);
    stream << record.atomId << record.shift << record.compoundIndex;
    writeRecordEnd(stream, clickTag());
    return stream;
}

QDataStream &readClickRecord(QDataStream &stream, RyClickRecord &record)
{
    if (readRecordStart(stream, clickTag(), clickVersion) < 0)
        return stream;
    qint32 atomId = 0;
    qint32 shift = 0;
    qint32 compoundIndex = 0;
    stream >> atomId >> shift >> compoundIndex;
    if (stream.status() != QDataStream::Ok)
        return stream;
    record.atomId = atomId;
    record.shift = shift;
    record.compoundIndex = compoundIndex;
    skipRecordEnd(stream); // end tags are read, not compared
    return stream;
}

QDataStream &writeStructureData(QDataStream &stream, const RyChemicalStructureData &data)
{
    const qint32 count = std::clamp(data.clickCount, 0, RyChemicalStructureData::maxClicks);
    writeRecordStart(stream, dataTag(), dataVersion);
    stream << data.text << count;
    for (int i = 0; i < RyChemicalStructureData::maxCompounds; ++i)
        stream << data.rotation[size_t(i)] << data.reflectVertical[size_t(i)]
               << data.reflectHorizontal[size_t(i)];
    for (int i = 0; i < count; ++i)
        writeClickRecord(stream, data.clicks[size_t(i)]);
    writeRecordEnd(stream, dataTag());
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
    QIODevice *device = stream.device();
    const qint64 textStart = device ? device->pos() : 0;
    readLegacyString(stream, data.text);
    // An old text too long for the string reader is skipped, not read: the drawing would open
    // without it and the next save lose it.
    if (device && data.text.isEmpty()
        && device->pos() - textStart >= qint64(legacyStringSkipLength)) {
        markCorrupt(stream);
        return false;
    }
    int count = 0;
    readRawInt32(stream, count);
    for (int i = 0; i < RyChemicalStructureData::maxCompounds; ++i) {
        readRawInt32(stream, data.rotation[size_t(i)]);
        readRawInt32(stream, data.reflectVertical[size_t(i)]);
        readRawInt32(stream, data.reflectHorizontal[size_t(i)]);
    }
    normaliseCompoundEntries(data);

    int read = 0;
    for (int i = 0; i < count && moreToRead(stream); ++i) {
        RyClickRecord record;
        readRawInt32(stream, record.atomId);
        readRawInt32(stream, record.shift);
        readRawInt32(stream, record.compoundIndex);
        if (stream.status() != QDataStream::Ok)
            break;
        if (read < RyChemicalStructureData::maxClicks)
            data.clicks[size_t(read++)] = record;
    }
    data.clickCount = read;
    return true;
}
