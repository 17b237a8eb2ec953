#include "pmentrytextedit.h"

#include "pmentrytables.h"
#include "pmofflinetextdocument.h"

#include <QMimeData>
#include <QPair>
#include <QTextBlock>
#include <QTextCursor>
#include <QVector>

namespace {

constexpr char richTextType[] = "application/x-qrichtext";

// In points at dpi where the format is sized in pixels; true when it was.
bool pointSized(QTextCharFormat &format, int dpi)
{
    if (!format.hasProperty(QTextFormat::FontPixelSize))
        return false;
    const int pixels = format.intProperty(QTextFormat::FontPixelSize);
    format.clearProperty(QTextFormat::FontPixelSize);
    if (pixels > 0)
        format.setFontPointSize(pixels * 72.0 / dpi);
    return true;
}

// Each size in pixels in document given in points at dpi; true when there was one.
bool pointSizeRuns(QTextDocument &document, int dpi)
{
    // The runs first: setting a run's format may join it with its neighbours.
    struct Run
    {
        int from;
        int to;
        QTextCharFormat format;
    };
    QVector<Run> runs;
    QVector<QPair<int, QTextCharFormat>> ends;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCharFormat end = block.charFormat();
        if (pointSized(end, dpi))
            ends.append({block.position(), end});
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (pointSized(format, dpi))
                runs.append({fragment.position(), fragment.position() + fragment.length(), format});
        }
    }
    if (runs.isEmpty() && ends.isEmpty())
        return false;
    // One edit: outside one, each move of the cursor splits its whole paragraph into script runs
    // anew, and a paragraph of many runs cost the square of their number. Nothing is undone here.
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Run &run : qAsConst(runs)) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    for (const auto &end : qAsConst(ends)) {
        cursor.setPosition(end.first);
        cursor.setBlockCharFormat(end.second);
    }
    cursor.endEditBlock();
    return true;
}

} // namespace

QString entryHtml(const QString &html, int dpi)
{
    bool tables = false;
    const QString shallow = shallowElementsHtml(
        shallowTablesHtml(html, deepestEntryTable, &tables), deepestEntryElement);
    const bool pixels = dpi > 0 && shallow.contains(QLatin1String("px"), Qt::CaseInsensitive);
    if (!tables && !pixels)
        return shallow;
    PmOfflineTextDocument document;
    document.setHtml(shallow);
    // Should Qt still read a table deeper than the flattening saw, its text comes in alone.
    if (tables && tablesDeeperThan(document, deepestEntryTable)) {
        PmOfflineTextDocument plain;
        plain.setPlainText(document.toPlainText());
        return plain.toHtml();
    }
    if (pixels && pointSizeRuns(document, dpi))
        return document.toHtml();
    return shallow;
}

void PmEntryTextEdit::insertFromMimeData(const QMimeData *source)
{
    // Read as Qt reads it: its own rich text first, then HTML.
    if (source && acceptRichText()) {
        QString html;
        if (source->hasFormat(QLatin1String(richTextType))) {
            html = QLatin1String("<meta name=\"qrichtext\" content=\"1\" />")
                   + QString::fromUtf8(source->data(QLatin1String(richTextType)));
        } else if (source->hasHtml()) {
            html = source->html();
        }
        const QString sized = entryHtml(html, logicalDpiY());
        if (sized != html) {
            QMimeData pointSizes;
            pointSizes.setHtml(sized);
            if (source->hasText())
                pointSizes.setText(source->text());
            QTextEdit::insertFromMimeData(&pointSizes);
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}
