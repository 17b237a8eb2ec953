#ifndef RYAEHTML_H
#define RYAEHTML_H

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

// The few pieces of the rich-text control's HTML that the mixed-text document reads. The HTML
// comes from QTextEdit::toHtml, so these are plain text searches, not an HTML parser; they
// never read out of range on other input.

// Font and colour of a stretch of text.
struct RyAEStyle
{
    QFont font;
    QColor color = Qt::black;
};

// One element found by htmlElementParts; all three are empty when it was not found.
struct RyHtmlElementParts
{
    QString element;    // from "<tag" to the end of its closing tag
    QString inner;      // between the open tag's ">" and the closing tag
    QString attributes; // after "<tag" and one separator, up to the open tag's ">"
};

// Point sizes that the document accepts from HTML; others leave the size as it was.
constexpr double maxHtmlPointSize = 1638;

// A number as CSS writes it, with a full stop in every locale: at most six decimals, no
// trailing zeros ("12", "6.666667").
QString cssPointNumber(double value);

// Divides every "font-size:<number>pt" inside a style attribute by viewZoom (the export form of
// the zoomed entry HTML). Text content, sizes without "pt" and sizes that are not numbers are
// left as they are; a viewZoom that is not positive changes nothing.
QString unzoomFontSizes(const QString &html, double viewZoom);

// The first element "<tag" at or after `from`. An element that is never closed runs to the end.
RyHtmlElementParts htmlElementParts(const QString &html, const QString &tag, int from = 0);

// The html cut into the elements "<tag " ... "</tag>" and the text around them, in order; empty
// pieces and pieces that begin with a line break are dropped.
QStringList splitHtmlElements(const QString &html, const QString &tag);

// The body's style: family, size, weight and slant; the colour is always black.
RyAEStyle parseBodyStyle(const QString &attributes);

// A span's style over the base: what the style names replaces the base's value.
RyAEStyle parseSpanStyle(const QString &style, const RyAEStyle &base);

// The text after key up to the next ";", empty when either is missing.
QString styleValue(const QString &style, const QString &key);

// "&quot;", "&amp;", "&gt;" and "&lt;" decoded in one pass: a decoded ampersand never starts
// another entity.
QString decodeHtmlEntities(const QString &text);

// How deeply the elements of html nest, in one pass: closing tags end a level, empty elements
// ("<br />", "<meta ...>") open none, and comments and declarations are skipped. Stops counting
// once the depth passes limit and returns limit + 1.
int htmlNestingDepth(const QString &html, int limit);

#endif
