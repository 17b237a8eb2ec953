#ifndef PMZDOCUMENT_H
#define PMZDOCUMENT_H

// The equation document file (*.pmz): a format marker, the program version, the target and the
// connected office document, the document record of the collection, then the window's geometry
// and state. Older files hold a single equation of an earlier format; the document record's
// reader finds those.

#include <QByteArray>
#include <QString>

class PelmirCollection;
class QIODevice;

// What a file keeps beside the document record.
struct PmzFileFields
{
    quint8 target = 0;      // the connection type, 0 none ... 9 LaTeX
    QString connectedPath;  // the office document the file belongs to; null when none
    QByteArray geometry;    // QWidget::saveGeometry of the window
    QByteArray windowState; // QMainWindow::saveState(0); written, never restored
};

enum class PmzReadResult {
    Read,      // a whole document: the collection holds it
    NotPelmir, // not an equation document, or a damaged one: nothing changed
    Newer      // made by a newer major version: nothing changed
};

// Reads a whole file from device into collection. Only a document read completely replaces the
// collection's list and fills fields.
PmzReadResult readPmzDocument(QIODevice &device, PelmirCollection &collection,
                              PmzFileFields &fields);

// Writes the file; false when the device refused data.
bool writePmzDocument(QIODevice &device, const PmzFileFields &fields,
                      const PelmirCollection &collection);

#endif
