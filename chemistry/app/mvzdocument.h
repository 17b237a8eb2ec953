#ifndef MVZDOCUMENT_H
#define MVZDOCUMENT_H

// The structure document file (*.mvz): a format marker, the program version, the connection to
// an office document, the collection record with one record per drawing, then the window's
// geometry and state. Older single-drawing files, marked "MOLV1", are read, never written.

#include "rydocumentfile.h"

class MolvaneCollection;
class MolvaneWidget;
class QDataStream;
class QIODevice;

// What a file keeps beside the collection record, and what reading it found.
using MvzFileFields = RyDocumentFileFields;
using MvzReadResult = RyDocumentRead;

// Reads a whole file from device into collection. Only a document read completely replaces the
// collection's list and fills fields; a legacy file leaves fields alone.
MvzReadResult readMvzDocument(QIODevice &device, MolvaneCollection &collection,
                              MvzFileFields &fields);
// Writes the file; false when the device refused data.
bool writeMvzDocument(QIODevice &device, const MvzFileFields &fields,
                      MolvaneCollection &collection);

// The collection record. Reading replaces the list only when the whole record (or a legacy
// drawing found from the start of the device) was good; otherwise the collection is unchanged
// and the stream is marked corrupt. The reading mode must be set before.
QDataStream &writeMolvaneCollection(QDataStream &stream, MolvaneCollection *collection);
QDataStream &readMolvaneCollection(QDataStream &stream, MolvaneCollection *collection);

// One drawing record; a wrong tag, version or end tag marks the stream corrupt.
QDataStream &writeMolvaneWidget(QDataStream &stream, MolvaneWidget *drawing);
QDataStream &readMolvaneWidget(QDataStream &stream, MolvaneWidget *drawing);

#endif
