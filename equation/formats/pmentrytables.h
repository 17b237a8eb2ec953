#ifndef PMENTRYTABLES_H
#define PMENTRYTABLES_H

#include <QString>

class QTextDocument;

// Tables nested deeper than this come into the entry flattened. Qt lays a nested table out in
// about twice the time of the table it holds, so 18 levels took seconds and 200 never finished;
// at 4 a text costs at most some 16 times its flat layout. Pages and office documents nest
// tables for their layout two or three deep, which still come in as they are.
constexpr int deepestEntryTable = 4;

// The rich text html with every table nested deeper than deepest flattened: its tags go, each
// of its cells becomes a paragraph of its own, and the text stays in order. html itself where no
// table is that deep. Tags are found as Qt's HTML reader finds them, in one pass over the text,
// and the reader's own rules for tables that were left open, or never opened, are followed.
// hasTables, where given, tells whether html opens any table part at all.
QString shallowTablesHtml(const QString &html, int deepest, bool *hasTables = nullptr);

// Whether the tables of document nest deeper than deepest.
bool tablesDeeperThan(const QTextDocument &document, int deepest);

#endif
