#ifndef NESTEDTABLES_H
#define NESTEDTABLES_H

// Rich text of tables nested in tables, and what a text document made of it holds.

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QTextFrame>
#include <QVector>

// Tables nested depth deep, each a row of two cells: "l<level>" before the next table in the
// first cell, "r<level>" in the second; "x" innermost.
inline QString nestedTablesHtml(int depth)
{
    QString html;
    for (int level = 0; level < depth; ++level)
        html += QStringLiteral("<table border=\"1\"><tr><td>l%1").arg(level);
    html += QStringLiteral(" x ");
    for (int level = depth - 1; level >= 0; --level)
        html += QStringLiteral("</td><td>r%1</td></tr></table>").arg(level);
    return html;
}

// The words of nestedTablesHtml(depth) in reading order.
inline QStringList nestedTablesWords(int depth)
{
    QStringList words;
    for (int level = 0; level < depth; ++level)
        words << QStringLiteral("l%1").arg(level);
    words << QStringLiteral("x");
    for (int level = depth - 1; level >= 0; --level)
        words << QStringLiteral("r%1").arg(level);
    return words;
}

// The document's text split at white space, line and cell ends.
inline QStringList wordsOf(const QTextDocument &document)
{
    return document.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")),
                                        Qt::SkipEmptyParts);
}

// Elements nested depth deep, the opening tags taken in turn from opens and each followed by
// "w<level>", then "x", then the closing tags of closes in reverse: as Qt's reader nests them
// when each closing tag belongs to the opening tag at the same place.
inline QString nestedElementsHtml(const QStringList &opens, const QStringList &closes, int depth)
{
    QString html;
    for (int level = 0; level < depth; ++level)
        html += opens.at(level % opens.size()) + QStringLiteral("w%1 ").arg(level);
    html += QStringLiteral("x");
    for (int level = depth - 1; level >= 0; --level)
        html += closes.at(level % closes.size());
    return html;
}

// The words of nestedElementsHtml(..., depth) in reading order.
inline QStringList nestedElementsWords(int depth)
{
    QStringList words;
    for (int level = 0; level < depth; ++level)
        words << QStringLiteral("w%1").arg(level);
    words << QStringLiteral("x");
    return words;
}

// How deep the tags of html nest, counting every opening tag but void and self-closed ones and
// every closing tag: for html whose tags are all closed in order.
inline int closedTagDepth(const QString &html)
{
    int depth = 0;
    int deepest = 0;
    const QRegularExpression tags(QStringLiteral("<(/?)([a-zA-Z0-9]+)([^>]*)>"));
    for (auto match = tags.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch tag = match.next();
        static const QStringList voids = {"br", "img", "hr", "meta"};
        if (voids.contains(tag.captured(2).toLower()) || tag.captured(3).endsWith(QLatin1Char('/')))
            continue;
        depth += tag.captured(1).isEmpty() ? 1 : -1;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// How deep the document's frames (its tables) nest: 0 for none.
inline int frameDepth(const QTextDocument &document)
{
    int deepest = 0;
    QVector<QPair<QTextFrame *, int>> frames{{document.rootFrame(), 0}};
    while (!frames.isEmpty()) {
        const QPair<QTextFrame *, int> frame = frames.takeLast();
        deepest = std::max(deepest, frame.second);
        for (QTextFrame *child : frame.first->childFrames())
            frames.append({child, frame.second + 1});
    }
    return deepest;
}

#endif
