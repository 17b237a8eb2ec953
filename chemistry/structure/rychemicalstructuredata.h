#ifndef RYCHEMICALSTRUCTUREDATA_H
#define RYCHEMICALSTRUCTUREDATA_H

// The user's edits of one drawing's structures: a rotation and two reflection flags for each of
// the first 20 compounds of the line, the atom clicks that pick other neighbour arrangements, and
// the selection. Stored in the document as one tagged block.

#include <QString>
#include <QtGlobal>

#include <array>

class QDataStream;

struct RyClickRecord
{
    // The clicked atom's running number in its compound; -1 in a slot never used.
    qint32 atomId = -1;
    // 1 when Shift was held.
    qint32 shift = 0;
    // The clicked compound's position in the line.
    qint32 compoundIndex = 0;
};

class RyChemicalStructureData
{
public:
    static constexpr int maxCompounds = 20;
    static constexpr int maxClicks = 100;
    // The longest text a drawing holds: what its entry line takes.
    static constexpr int maxTextLength = 32767;

    RyChemicalStructureData();

    // Clears rotations, reflections, text, clicks and selection; the click slots keep their
    // contents, only the count goes to 0.
    void reset();

    std::array<qint32, maxCompounds> rotation{};
    QString text;
    std::array<RyClickRecord, maxClicks> clicks{};
    qint32 clickCount = 0;
    std::array<qint32, maxCompounds> reflectVertical{};
    std::array<qint32, maxCompounds> reflectHorizontal{};
    qint32 selectedAtom = -1;
    qint32 selectedCompound = -1;
};

QDataStream &writeClickRecord(QDataStream &stream, const RyClickRecord &record);
// A wrong tag or a version 0 stops the block, keeps the record and marks the stream corrupt.
QDataStream &readClickRecord(QDataStream &stream, RyClickRecord &record);

QDataStream &writeStructureData(QDataStream &stream, const RyChemicalStructureData &data);
// Reads the form that documentStreamVersion selects: the tagged block (2) or the legacy raw
// form (1). A wrong tag or version keeps what the record holds and marks the stream corrupt.
// Rotations come into 0..359 and reflection flags into 0..1; the selection is not stored and
// stays as it was. A text longer than maxTextLength, or than the device holds, is damage.
QDataStream &readStructureData(QDataStream &stream, RyChemicalStructureData &data);
// The legacy raw form; false without reading while a current document is read. A block cut short
// returns true and leaves the stream's failed status for the document reader.
bool readLegacyStructureData(QDataStream &stream, RyChemicalStructureData &data);

#endif
