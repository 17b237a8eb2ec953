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
