#ifndef PMOFFLINETEXTDOCUMENT_H
#define PMOFFLINETEXTDOCUMENT_H

#include <QTextDocument>

class QTextEdit;

// A rich-text document that never fetches what its HTML names: entry texts come from documents
// and the clipboard, and an image such as <img src="/dev/zero"> would otherwise be read from
// disk when the text is laid out. Every image shows a placeholder; style sheets and other
// resources are empty.
class PmOfflineTextDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit PmOfflineTextDocument(QObject *parent = nullptr);

protected:
    // Always a value: with none, Qt's image handler would load the named file itself.
    QVariant loadResource(int type, const QUrl &name) override;
};

// Gives edit an offline document in place of its own, with the same default font and text.
void useOfflineDocument(QTextEdit *edit);

#endif
