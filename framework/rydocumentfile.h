#ifndef RYDOCUMENTFILE_H
#define RYDOCUMENTFILE_H

// What both programs' document files keep beside their graphics, and what a document reader
// found.

#include <QByteArray>
#include <QString>

struct RyDocumentFileFields
{
    quint8 connectType = 0;  // the connection type, 0 none ... 9 LaTeX
    QString connectedPath;   // the office document the file belongs to; null when none
    QByteArray geometry;     // QWidget::saveGeometry of the window
    QByteArray windowState;  // QMainWindow::saveState(0); written, never restored
};

enum class RyDocumentRead {
    Read,        // a whole document: the collection holds it
    NotDocument, // not a document of this program, or a damaged one: nothing changed
    Newer        // made by a newer major version: nothing changed
};

#endif
