#ifndef PMENTRYTEXTEDIT_H
#define PMENTRYTEXTEDIT_H

#include <QTextEdit>

class QMimeData;

// The entry's text edit. Rich text pasted or dropped comes into it as entryHtml() gives it: sized
// in points (the entry lays a text too tall for Qt out smaller by the points of its sizes, which
// a size in pixels keeps whatever the scale, so a long text pasted at a poster size in pixels
// would hang it) and without tables too deep for Qt's layout.
class PmEntryTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;

protected:
    void insertFromMimeData(const QMimeData *source) override;
};

// The rich text html as the entry takes it, from the clipboard, a drop or a document: each size in
// pixels given in points instead, the same size at dpi, and tables nested too deep for Qt's
// layout flattened (pmentrytables.h); html itself, unchanged, where it has neither. Read
// offline, as the entry reads it.
QString entryHtml(const QString &html, int dpi);

#endif
