#ifndef PMENTRYTEXTEDIT_H
#define PMENTRYTEXTEDIT_H

#include <QTextEdit>

class QMimeData;

// The entry's text edit. Rich text comes into it sized in points: the entry lays a text too tall
// for Qt out smaller by the points of its sizes, which a size in pixels keeps whatever the
// scale, so a long text pasted at a poster size in pixels would hang it.
class PmEntryTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;

protected:
    void insertFromMimeData(const QMimeData *source) override;
};

// The rich text html with each size in pixels given in points instead, the same size at dpi; html
// itself, unchanged, where it has none. Read offline, as the entry reads it.
QString pointSizedEntryHtml(const QString &html, int dpi);

#endif
