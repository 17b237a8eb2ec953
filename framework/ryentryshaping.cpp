#include "ryentryshaping.h"

#include <QEvent>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace {

QFont withShaping(QFont font, bool shaped)
{
    const int strategy = font.styleStrategy();
    font.setStyleStrategy(QFont::StyleStrategy(shaped ? strategy & ~QFont::PreferNoShaping
                                                      : strategy | QFont::PreferNoShaping));
    return font;
}

bool isShaped(const QFont &font)
{
    return !(font.styleStrategy() & QFont::PreferNoShaping);
}

} // namespace

bool RyEntryShaping::hasLongMarkRun(QStringView text)
{
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        uint code = text[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!QChar::isMark(code))
            run = 0;
        else if (++run > maxShapedMarkRun)
            return true;
    }
    return false;
}

RyEntryShaping::RyEntryShaping(QWidget *entry) : QObject(entry)
{
    entry->installEventFilter(this);
}

void RyEntryShaping::watch(QLineEdit *entry)
{
    auto *guard = new RyEntryShaping(entry);
    guard->lineEdit = entry;
    connect(entry, &QLineEdit::textChanged, guard, &RyEntryShaping::update);
    guard->update();
}

void RyEntryShaping::watch(QTextEdit *entry)
{
    auto *guard = new RyEntryShaping(entry);
    guard->textEdit = entry;
    connect(entry, &QTextEdit::textChanged, guard, &RyEntryShaping::update);
    guard->update();
}

void RyEntryShaping::update()
{
    if (lineEdit) {
        const bool shaped = !hasLongMarkRun(lineEdit->text());
        if (isShaped(lineEdit->font()) != shaped)
            lineEdit->setFont(withShaping(lineEdit->font(), shaped));
        return;
    }
    // A text edit lays out with its document's default font, which its owner may set apart from
    // the widget's font.
    QTextDocument *document = textEdit->document();
    const bool shaped = !hasLongMarkRun(document->toPlainText());
    if (isShaped(textEdit->font()) != shaped)
        textEdit->setFont(withShaping(textEdit->font(), shaped));
    if (isShaped(document->defaultFont()) != shaped)
        document->setDefaultFont(withShaping(document->defaultFont(), shaped));
}

bool RyEntryShaping::eventFilter(QObject *watched, QEvent *event)
{
    // Before the entry lays its text out again in a new font, give that font the shaping its text
    // needs, so that a font change never lays out a long run shaped.
    if (event->type() == QEvent::FontChange)
        update();
    return QObject::eventFilter(watched, event);
}
