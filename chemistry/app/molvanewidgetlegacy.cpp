#include "molvanewidget.h"

#include "rychemicalstructuredata.h"
#include "rylegacyreaders.h"

#include <QDataStream>

// The single drawing of the oldest documents: the archive tag "MOLV1", a little-endian version,
// then (from version 1) the edit data, which carries the text, and the options block.
bool MolvaneWidget::readLegacy(QDataStream &stream)
{
    QString tag;
    readLegacyString(stream, tag);
    if (tag != QLatin1String("MOLV1"))
        return false;
    quint16 version = 0;
    readRawUInt16(stream, version);
    if (qint16(version) < 1)
        return stream.status() == QDataStream::Ok;
    RyChemicalStructureData data = structureLine.editData;
    if (!readLegacyStructureData(stream, data) || data.text.size() > maxTextLength)
        return false;
    MvOptions read = options;
    read.readLegacyMvOptions(stream);
    if (stream.status() != QDataStream::Ok)
        return false;
    structureLine.editData = data;
    setText(data.text);
    options = read;
    return true;
}
