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

// Elements of any kind nested deeper than this come into the entry without their tags. Qt's HTML
// reader and importer spend time on each element that grows with its depth, so 20,000 nested
// lists took half a minute; at 200, as deep as a document's reader takes, an element costs at
// most some hundreds of steps, and no page or office document nests anywhere near it.
constexpr int deepestEntryElement = 200;

// The rich text html with every element that Qt's HTML reader would nest deeper than deepest
// left without its opening and closing tags, its text kept in order. Tags are found and nested
// as that reader does, closing the ones it closes by itself (a paragraph or list item by the
// next, a cell outside a row in a table of its own), in one pass over the text. html itself
// where nothing nests that deep.
QString shallowElementsHtml(const QString &html, int deepest);

// Whether the tables of document nest deeper than deepest.
bool tablesDeeperThan(const QTextDocument &document, int deepest);

#endif
