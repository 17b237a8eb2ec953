/*
 * Reads the few parts of the rich-text control's HTML that the mixed-text document needs, using
 * plain string searches. It finds an element and its attributes, cuts a paragraph into spans and
 * text, reads font and colour from style attributes, decodes four entities and measures nesting.
 * unzoomFontSizes walks tag by tag, then quoted value by quoted value, and rewrites only point
 * sizes inside style attributes. Every point size read from HTML passes the same range check
 * before it changes a font. No function keeps state between calls.
 */
#include "ryaehtml.h"

#include "rynumbers.h"

#include <QLocale>
#include <QStringRef>

#include <algorithm>
#include <cmath>

namespace {

const QString fontSizeKey = QStringLiteral("font-size:");

// Rejects NaN, infinity, zero, negative sizes and anything above maxHtmlPointSize.
bool usablePointSize(double size)
{
    return std::isfinite(size) && size > 0 && size <= maxHtmlPointSize;
}

// The style attribute's value with its point sizes divided by zoom.
QString unzoomStyle(const QString &style, double zoom)
{
    QString result;
    result.reserve(style.size());
    int position = 0;
    // Each pass copies up to the number's start. Then it either appends the scaled number and
    // moves position to "pt", or leaves the original number to be copied later. For example,
    // "font-size:24pt;" at zoom 2 becomes "font-size:12pt;".
    for (int key = style.indexOf(fontSizeKey); key >= 0;
         key = style.indexOf(fontSizeKey, position)) {
        const int numberStart = key + fontSizeKey.size();
        const int points = style.indexOf(QLatin1String("pt"), numberStart);
        const int semicolon = style.indexOf(QLatin1Char(';'), numberStart);
        result += style.midRef(position, numberStart - position);
        position = numberStart;
        // A size with no "pt", or whose "pt" lies past the declaration's ";", is left as written.
        if (points < 0 || (semicolon >= 0 && semicolon < points))
            continue;
        bool ok = false;
        const double size = style.midRef(numberStart, points - numberStart).trimmed().toDouble(&ok);
        if (!ok || !usablePointSize(size))
            continue;
        result += cssPointNumber(size / zoom);
        position = points;
    }
    result += style.midRef(position);
    return result;
}

// One past the ">" that ends the tag opening at `start`, or the end of html. Quoted attribute
// values may hold ">".
int tagEnd(const QString &html, int start)
{
    QChar quote;
    for (int i = start + 1; i < html.size(); ++i) {
        const QChar c = html.at(i);
        // Inside a quoted value only the same quote ends it, so a ">" or the other quote mark
        // there is plain text.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i + 1;
        }
    }
    // An unterminated tag runs to the end of html.
    return html.size();
}

// The tag with the values of its style attributes unzoomed.
QString unzoomTag(const QString &tag, double zoom)
{
    QString result;
    result.reserve(tag.size());
    int position = 0;
    // Each pass copies up to and including the next opening quote, then the value, then its
    // matching quote. An unmatched quote takes the rest of the tag as its value.
    while (position < tag.size()) {
        int open = -1;
        for (int i = position; i < tag.size(); ++i) {
            if (tag.at(i) == QLatin1Char('"') || tag.at(i) == QLatin1Char('\'')) {
                open = i;
                break;
            }
        }
        if (open < 0)
            break;
        int close = tag.indexOf(tag.at(open), open + 1);
        if (close < 0)
            close = tag.size();
        // The value is a style when the text before its quote, trimmed, ends in "style=" in any
        // letter case.
        const bool isStyle = tag.midRef(position, open - position)
                                 .trimmed()
                                 .endsWith(QLatin1String("style="), Qt::CaseInsensitive);
        result += tag.midRef(position, open + 1 - position);
        const QString value = tag.mid(open + 1, close - open - 1);
        result += isStyle ? unzoomStyle(value, zoom) : value;
        position = close;
        if (close < tag.size()) {
            result += tag.at(close);
            ++position;
        }
    }
    result += tag.midRef(position);
    return result;
}

// The number of a style value: a CSS number as written, else what the number reader makes of
// it (the failure value for text that is no number).
double styleNumber(const QString &value)
{
    const QString text = value.trimmed();
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? number : parseNumber(text);
}

} // namespace

QString cssPointNumber(double value)
{
    // Fixed six decimals in the C locale keep a full stop whatever the user's locale. Trailing
    // zeros and then a bare point are chopped, so "7.500000" becomes "7.5". A value that rounds to
    // zero from below loses its minus sign.
    QString text = QLocale::c().toString(value, 'f', 6);
    if (text.contains(QLatin1Char('.'))) {
        chopTrailingChar(text, QLatin1Char('0'));
        chopTrailingChar(text, QLatin1Char('.'));
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString unzoomFontSizes(const QString &html, double viewZoom)
{
    if (!std::isfinite(viewZoom) || viewZoom <= 0)
        return html;
    QString result;
    result.reserve(html.size());
    int position = 0;
    // Text between tags is copied unchanged, and only each "<" up to its tagEnd goes to unzoomTag.
    // Size text typed into the content is therefore never rescaled.
    while (position < html.size()) {
        const int open = html.indexOf(QLatin1Char('<'), position);
        if (open < 0)
            break;
        result += html.midRef(position, open - position);
        const int end = tagEnd(html, open);
        result += unzoomTag(html.mid(open, end - open), viewZoom);
        position = end;
    }
    result += html.midRef(position);
    return result;
}

RyHtmlElementParts htmlElementParts(const QString &html, const QString &tag, int from)
{
    RyHtmlElementParts parts;
    const QString open = QLatin1Char('<') + tag;
    const QString close = QLatin1String("</") + tag + QLatin1Char('>');
    const int start = html.indexOf(open, qMax(0, from));
    if (start < 0)
        return parts;
    const int afterOpen = start + open.size();
    const int closeStart = html.indexOf(close, afterOpen);
    // Without a closing tag, the element and its inner text run to the end of html.
    const int end = closeStart < 0 ? html.size() : closeStart + close.size();
    const int innerEnd = closeStart < 0 ? html.size() : closeStart;
    // A ">" found only after the inner end belongs to something else, so the open tag ends at
    // innerEnd and inner stays empty.
    int greater = html.indexOf(QLatin1Char('>'), afterOpen);
    if (greater < 0 || greater > innerEnd)
        greater = innerEnd;
    parts.element = html.mid(start, end - start);
    // One character after the tag name is skipped: "<span style=\"x\">" gives attributes
    // style="x".
    parts.attributes = html.mid(afterOpen + 1, greater - afterOpen - 1);
    if (greater < innerEnd)
        parts.inner = html.mid(greater + 1, innerEnd - greater - 1);
    return parts;
}

QStringList splitHtmlElements(const QString &html, const QString &tag)
{
    // The space in the opening pattern means only tags with something after the name start an
    // element; a bare "<span>" stays in the surrounding text.
    const QString open = QLatin1Char('<') + tag + QLatin1Char(' ');
    const QString close = QLatin1String("</") + tag + QLatin1Char('>');
    QStringList pieces;
    auto add = [&pieces](const QString &piece) {
        // Empty text between adjacent spans is dropped, as is any piece starting with "\n", along
        // with the rest of that piece.
        if (!piece.isEmpty() && !piece.startsWith(QLatin1Char('\n')))
            pieces << piece;
    };
    int position = 0;
    while (position < html.size()) {
        const int start = html.indexOf(open, position);
        if (start < 0)
            break;
        add(html.mid(position, start - position));
        const int closeStart = html.indexOf(close, start + open.size());
        // An unclosed span takes the rest of html as one piece.
        const int end = closeStart < 0 ? html.size() : closeStart + close.size();
        add(html.mid(start, end - start));
        position = end;
    }
    add(html.mid(position));
    return pieces;
}

QString styleValue(const QString &style, const QString &key)
{
    const int start = style.indexOf(key);
    if (start < 0)
        return QString();
    const int valueStart = start + key.size();
    const int end = style.indexOf(QLatin1Char(';'), valueStart);
    // A declaration with no ";" after it, such as a last one written without one, reads as empty.
    if (end < 0)
        return QString();
    return style.mid(valueStart, end - valueStart);
}

RyAEStyle parseBodyStyle(const QString &attributes)
{
    RyAEStyle style;
    const QString familyKey = QStringLiteral("font-family:'");
    const int familyStart = attributes.indexOf(familyKey);
    if (familyStart >= 0) {
        const int valueStart = familyStart + familyKey.size();
        // The family runs to the next single quote; an unclosed quote leaves the family unchanged.
        const int familyEnd = attributes.indexOf(QLatin1Char('\''), valueStart);
        if (familyEnd >= 0)
            style.font.setFamily(attributes.mid(valueStart, familyEnd - valueStart));
    }
    const int sizeStart = attributes.indexOf(fontSizeKey);
    if (sizeStart >= 0) {
        const int valueStart = sizeStart + fontSizeKey.size();
        // A size without "pt" leaves the font size unchanged.
        const int sizeEnd = attributes.indexOf(QLatin1String("pt"), valueStart);
        if (sizeEnd >= 0) {
            const double size = styleNumber(attributes.mid(valueStart, sizeEnd - valueStart));
            if (usablePointSize(size))
                style.font.setPointSizeF(size);
        }
    }
    // A missing weight is normal weight; one that is no number reads as the failure value,
    // which is above 500, so it is bold.
    const QString weight = styleValue(attributes, QStringLiteral("font-weight:"));
    style.font.setBold(!weight.isEmpty() && styleNumber(weight) > 500);
    style.font.setItalic(styleValue(attributes, QStringLiteral("font-style:"))
                         == QLatin1String("italic"));
    style.color = Qt::black;
    return style;
}

RyAEStyle parseSpanStyle(const QString &style, const RyAEStyle &base)
{
    RyAEStyle result = base;
    // The key includes the opening quote, so "font-family:'Arial';" yields "Arial'" and one chop
    // leaves "Arial".
    QString family = styleValue(style, QStringLiteral("font-family:'"));
    if (!family.isEmpty()) {
        family.chop(1); // the closing quote
        result.font.setFamily(family);
    }
    // Removing "pt" turns "14pt" into "14"; a value in other units reaches the number reader as
    // written.
    const QString size = styleValue(style, fontSizeKey).remove(QLatin1String("pt"));
    if (!size.isEmpty()) {
        const double points = styleNumber(size);
        if (usablePointSize(points))
            result.font.setPointSizeF(points);
    }
    const QString weight = styleValue(style, QStringLiteral("font-weight:"));
    // Unlike the body, a span without a weight or slant keeps the base's boldness and italics.
    if (!weight.isEmpty())
        result.font.setBold(styleNumber(weight) > 500);
    const QString slant = styleValue(style, QStringLiteral("font-style:"));
    if (!slant.isEmpty())
        result.font.setItalic(slant == QLatin1String("italic"));
    // Strike-out and underline follow whether the words occur anywhere in the style, so a span
    // without them clears the base's.
    result.font.setStrikeOut(style.contains(QLatin1String("line-through")));
    result.font.setUnderline(style.contains(QLatin1String("underline")));

    // The first "color:" that is not the end of "background-color:".
    const QString colorKey = QStringLiteral("color:");
    int colorStart = style.indexOf(colorKey);
    // A match right after "-" is the end of background-color, so the search moves on; a match at
    // index 0 is taken at once.
    while (colorStart > 0 && style.at(colorStart - 1) == QLatin1Char('-'))
        colorStart = style.indexOf(colorKey, colorStart + colorKey.size());
    if (colorStart >= 0) {
        const QString name = styleValue(style.mid(colorStart), colorKey).trimmed();
        const QColor color(name);
        // An unknown colour name gives an invalid QColor, and the base colour is kept.
        if (!name.isEmpty() && color.isValid())
            result.color = color;
    }
    return result;
}

QString decodeHtmlEntities(const QString &text)
{
    static const struct
    {
        QLatin1String entity;
        QChar character;
    } entities[] = {
        {QLatin1String("&quot;"), QLatin1Char('"')},
        {QLatin1String("&amp;"), QLatin1Char('&')},
        {QLatin1String("&gt;"), QLatin1Char('>')},
        {QLatin1String("&lt;"), QLatin1Char('<')},
    };
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size();) {
        bool decoded = false;
        if (text.at(i) == QLatin1Char('&')) {
            for (const auto &e : entities) {
                // Each "&" is tried against the four entities. An unknown one such as "&nbsp;" is
                // copied as text, and scanning resumes after a match, so "&amp;lt;" gives "&lt;".
                if (text.midRef(i, e.entity.size()) == e.entity) {
                    result += e.character;
                    i += e.entity.size();
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            result += text.at(i++);
    }
    return result;
}

namespace {

bool isVoidElement(const QStringRef &name)
{
    // HTML elements with no closing tag, which therefore open no level.
    static const char *const names[] = {"area", "base", "br",    "col",  "embed",
                                        "hr",   "img",  "input", "link", "meta",
                                        "param", "source", "track", "wbr"};
    for (const char *n : names) {
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

int htmlNestingDepth(const QString &html, int limit)
{
    int depth = 0;
    int deepest = 0;
    const int n = html.size();
    // Each step searches for the next "<" from just after the previous tag's ">".
    for (int i = html.indexOf(QLatin1Char('<')); i >= 0 && i < n;
         i = html.indexOf(QLatin1Char('<'), i)) {
        const int end = html.indexOf(QLatin1Char('>'), i + 1);
        if (end < 0)
            break;
        // The character after "<" decides the case: "/" closes a level but never goes below 0, and
        // "!" or "?" opens none, as does a tag ending in "/>".
        const QChar first = i + 1 < n ? html.at(i + 1) : QChar();
        if (first == QLatin1Char('/')) {
            depth = std::max(0, depth - 1);
        } else if (first != QLatin1Char('!') && first != QLatin1Char('?')
                   && html.at(end - 1) != QLatin1Char('/')) {
            int nameEnd = i + 1;
            // The name is the run of letters and digits after "<", e.g. "br" in "<br>".
            while (nameEnd < end && html.at(nameEnd).isLetterOrNumber())
                ++nameEnd;
            if (!isVoidElement(html.midRef(i + 1, nameEnd - i - 1))) {
                deepest = std::max(deepest, ++depth);
                // Returns as soon as depth passes limit: with limit 2, "<a><b><c>" gives 3 without
                // scanning further.
                if (deepest > limit)
                    return limit + 1;
            }
        }
        i = end + 1;
    }
    return deepest;
}
