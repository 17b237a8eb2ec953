/*
 * Gives text edits a document that never fetches resources. Images become one shared placeholder,
 * and anything else becomes an empty byte array. useOfflineDocument swaps an edit onto such a
 * document, keeping its HTML and default font.
 */
#include "pmofflinetextdocument.h"

#include <QColor>
#include <QImage>
#include <QTextEdit>
#include <QUrl>
#include <QVariant>

namespace {

QImage placeholderImage()
{
    // Built once, on first use. Falls back to a flat grey 16×16 image when the style's file icon
    // isn't found.
    static const QImage image = [] {
        QImage placeholder(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
        if (placeholder.isNull()) {
            placeholder = QImage(16, 16, QImage::Format_ARGB32);
            placeholder.fill(QColor(200, 200, 200));
        }
        return placeholder;
    }();
    return image;
}

} // namespace

PmOfflineTextDocument::PmOfflineTextDocument(QObject *parent) : QTextDocument(parent)
{
}

QVariant PmOfflineTextDocument::loadResource(int type, const QUrl &)
{
    if (type == QTextDocument::ImageResource)
        return placeholderImage();
    return QByteArray("");
}

void useOfflineDocument(QTextEdit *edit)
{
    // Returns early for a null edit, or for one already using an offline document.
    if (!edit || qobject_cast<PmOfflineTextDocument *>(edit->document()))
        return;
    // The HTML and font are read before setDocument replaces the document they come from.
    const QString html = edit->toHtml();
    const QFont font = edit->document()->defaultFont();
    auto *document = new PmOfflineTextDocument(edit);
    document->setDefaultFont(font);
    edit->setDocument(document);
    edit->setHtml(html);
}
