#ifndef RYDOCUMENTSTREAM_H
#define RYDOCUMENTSTREAM_H

// Both programs' document files: a format marker, the program's version, the connection to an
// office document, the collection's list record, then the window's geometry and state. The
// list record holds the graphics' own records, which each program reads and writes itself.

#include "rydocumentfile.h"
#include "rygraphicbase.h"
#include "rygraphiccollection.h"

#include <QDataStream>
#include <QVector>

#include <functional>
#include <memory>

class QIODevice;
struct RyProductConstants;

// What tells one program's files from the other's, and where the two files differ.
struct RyDocumentFormat
{
    qint32 marker = 0;                           // the first four bytes of a current file
    const RyProductConstants *product = nullptr; // its version is written; a newer major refused
    // No connection is written as the null string rather than as the path the window holds.
    bool noConnectionAsNull = false;
    // A header of a newer major version counts as one only when its connection type is known;
    // otherwise it is damage.
    bool newerNeedsKnownConnection = false;
    // The reader takes the stored window state as well; a damaged one then drops the geometry.
    bool readsWindowState = false;
};

using RyRecordStep = std::function<void(QDataStream &)>;

// Reads a whole file. readCollection reads the collection record that follows a current header
// and marks the stream when it cannot; readOlder reads a file whose marker is not the current one,
// from a stream standing after the marker. Only a document read completely fills fields (an older
// file leaves them alone). A pipe cannot say how much it holds, so it is never a document.
RyDocumentRead readProductDocument(QIODevice &device, const RyDocumentFormat &format,
                                   RyDocumentFileFields &fields,
                                   const RyRecordStep &readCollection,
                                   const RyRecordStep &readOlder);
// Writes the file; false when the device refused data.
bool writeProductDocument(QIODevice &device, const RyDocumentFormat &format,
                          const RyDocumentFileFields &fields, const RyRecordStep &writeCollection);

// The collection's list record: its tag, the version, the count, one record per graphic, the
// current index and the end tag.
struct RyGraphicsListRecord
{
    QString tag;
    quint8 version = 1;
    // The bytes of the shortest graphic record: a count the rest of the data cannot hold is
    // damage, not a document of empty graphics.
    qint64 smallestGraphicRecord = 1;
};

using RyGraphicReader = std::function<std::unique_ptr<RyGraphicBase>(QDataStream &)>;

// Reads the list record into collection. False, with the stream still good, when the stream holds
// another record: the caller may try an older form. Otherwise true; readGraphic makes a graphic
// of the collection and reads its record, and the list is replaced only when the whole record was
// good. A damaged record leaves the collection as it was and the stream marked.
bool readGraphicsList(QDataStream &stream, RyGraphicCollection &collection,
                      const RyGraphicsListRecord &record, const RyGraphicReader &readGraphic);

// The parts of the list record around the graphics' records.
void writeGraphicsListStart(QDataStream &stream, const RyGraphicsListRecord &record, int count);
void writeGraphicsListEnd(QDataStream &stream, const RyGraphicsListRecord &record,
                          int currentIndex);

// Writes the list record of the collection's graphics of type Graphic (others are left out of the
// count as well); write writes one graphic's record.
template <class Graphic>
void writeGraphicsList(QDataStream &stream, const RyGraphicsListRecord &record,
                       const RyGraphicCollection &collection,
                       const std::function<void(QDataStream &, Graphic &)> &write)
{
    QVector<Graphic *> graphics;
    for (RyGraphicBase *graphic : collection.graphics()) {
        if (auto *own = qobject_cast<Graphic *>(graphic))
            graphics.append(own);
    }
    writeGraphicsListStart(stream, record, graphics.size());
    for (Graphic *graphic : qAsConst(graphics))
        write(stream, *graphic);
    writeGraphicsListEnd(stream, record, collection.currentIndex());
}

#endif
