/*
 * Paints a label whose text is written in Symbol font letters. Each query first asks
 * fontDrawsSymbols: with the real Symbol font the label acts as a plain QLabel, otherwise sizing
 * and painting use the text mapped by symbolToUnicode in a family taken from symbolGlyph.
 */
#include "pmsymbollabel.h"

#include "ryfonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

PmSymbolLabel::PmSymbolLabel(QWidget *parent)
    : QLabel(parent)
{
}

bool PmSymbolLabel::fontDrawsSymbols() const
{
    // Only the Symbol font itself carries the layout; a substitute carries Latin letters.
    return QFontInfo(font()).family().compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

QString PmSymbolLabel::shownText() const
{
    return fontDrawsSymbols() ? text() : symbolToUnicode(text());
}

QFont PmSymbolLabel::shownFont() const
{
    if (fontDrawsSymbols() || text().isEmpty())
        return font();
    QFont shown = font();
    // The family given for the first character serves the whole text, so "S" sets the font for
    // everything shown.
    shown.setFamily(symbolGlyph(text().at(0)).family);
    return shown;
}

QSize PmSymbolLabel::sizeHint() const
{
    if (fontDrawsSymbols())
        return QLabel::sizeHint();
    const QFontMetrics metrics(shownFont());
    // Text width and line height plus twice the frame width and margin on each axis: frame 1 and
    // margin 0 add 2 pixels.
    const QSize text(metrics.horizontalAdvance(shownText()), metrics.height());
    const int margin = 2 * (frameWidth() + this->margin());
    return text + QSize(margin, margin);
}

QSize PmSymbolLabel::minimumSizeHint() const
{
    // The minimum equals the preferred size, so the mapped text is never squeezed.
    return fontDrawsSymbols() ? QLabel::minimumSizeHint() : sizeHint();
}

void PmSymbolLabel::paintEvent(QPaintEvent *event)
{
    if (fontDrawsSymbols()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shownFont());
    painter.setPen(palette().color(foregroundRole()));
    // Inset by the margin inside the contents, the same room the size hint allows.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.drawText(area, int(alignment()), shownText());
}
