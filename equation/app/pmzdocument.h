#ifndef PMZDOCUMENT_H
#define PMZDOCUMENT_H

// The equation document file (*.pmz): a format marker, the program version, the target and the
// connected office document, the document record of the collection, then the window's geometry
// and state. Older files hold a single equation of an earlier format; the document record's
// reader finds those.

#include "rydocumentfile.h"

class PelmirCollection;
class QIODevice;

// What a file keeps beside the document record, and what reading it found.
using PmzFileFields = RyDocumentFileFields;
using PmzReadResult = RyDocumentRead;

// Reads a whole file from device into collection. Only a document read completely replaces the
// collection's list and fills fields.
PmzReadResult readPmzDocument(QIODevice &device, PelmirCollection &collection,
                              PmzFileFields &fields);

// Writes the file; false when the device refused data.
bool writePmzDocument(QIODevice &device, const PmzFileFields &fields,
                      const PelmirCollection &collection);

#endif
