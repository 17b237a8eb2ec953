// The single equation of the two older document generations: an archive of little-endian
// fields found by its block tag, "Pm3DOC" (format 3) or "Pm" (format 4). Its plain text lines
// become the rich entry text of a current equation; nothing is written in these formats.

#include "pelmirwidget.h"

#include "rylegacyreaders.h"
#include "rynumbers.h"
#include "rystreamrecord.h"
#include "ryviewzoom.h"

#include <QColor>
#include <QDataStream>
#include <QTextEdit>

namespace {

constexpr int lineCount = 20;
constexpr QChar oldTabMark(0xFFFD); // what the text conversion makes of the old tab byte 0xBB

// The raw options block and the string that closes the equation. Options read from an old
// file must not bring a size no typesetter can use.
void readOptionsAndTrailer(QDataStream &stream, PmOptions &options)
{
    PmTypedStreamModeScope rawBlocks(false);
    options.readRawStream(stream);
    options.Font.setPointSizeF(usableDocumentFontSize(options.Font.pointSizeF()));
    QString ignored;
    readLegacyString(stream, ignored);
}

} // namespace

bool PelmirWidget::readFormat3(QDataStream &stream)
{
    QString tag;
    readLegacyString(stream, tag);
    if (tag != QLatin1String("Pm3DOC"))
        return false;
    quint16 version = 0;
    readRawUInt16(stream, version);
    if (version != 1) {
        markCorrupt(stream);
        return true;
    }

    QString text;
    for (int i = 0; i < lineCount; ++i) {
        QString line;
        readLegacyString(stream, line);
        text += line + QLatin1Char('\n');
    }
    readOptionsAndTrailer(stream, options);
    if (stream.status() != QDataStream::Ok)
        return true;
    chopTrailingChar(text, QLatin1Char('\n'));
    setEntryTextFromPlain(text);
    return true;
}

bool PelmirWidget::readFormat4(QDataStream &stream)
{
    QString tag;
    readLegacyString(stream, tag);
    if (tag != QLatin1String("Pm"))
        return false;
    quint16 version = 0;
    quint16 lineRecords = 0;
    readRawUInt16(stream, version);
    readRawUInt16(stream, lineRecords);
    if (qint16(version) < 1 || lineRecords != 1) {
        markCorrupt(stream);
        return true;
    }

    QString text;
    for (int i = 0; i < lineCount; ++i) {
        QString line;
        readLegacyString(stream, line);
        text += line + QLatin1Char('\n');
        bool flag = false;
        for (int f = 0; f < 4; ++f)
            readRawBool(stream, flag);
        QColor colour;
        readLegacyColor(stream, colour);
    }
    readOptionsAndTrailer(stream, options);
    if (stream.status() != QDataStream::Ok)
        return true;
    chopTrailingChar(text, QLatin1Char('\n'));
    text.replace(oldTabMark, QLatin1Char('\t'));
    setEntryTextFromPlain(text);
    return true;
}

void PelmirWidget::setEntryTextFromPlain(const QString &text)
{
    QTextEdit edit;
    edit.setPlainText(text);
    edit.selectAll();
    QFont font = options.Font;
    font.setPointSizeF(font.pointSizeF() * readViewZoom());
    edit.setCurrentFont(font);
    m_entryText = edit.toHtml();
}
