/*
 * Holds one prose run of a paragraph. set takes the run's style from a span's attributes, or from
 * the base style, and decodes its text. measure lays the text out as one unwrapped line on the
 * painter's device and keeps the result in box. paint draws the run and moves x on by box.width,
 * so measure must run before paint, and prepareReuse clears box for a new layout. The converters
 * wrap the same text for LaTeX, MathML and Word's HTML; the LibreMath form is empty.
 */
#include "ryaetextstring.h"

#include "pmfontmetrics.h"
#include "pmoptions.h"
#include "pmwriterrules.h"
#include "ryinkdevice.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Wide enough for any paragraph; the text never wraps.
constexpr qreal unlimitedWidth = 1000000;

// One line of text with tab stops every tabWidth pixels and its trailing spaces counted, so
// that prose before an equation keeps its space. Laid out for the painter's device, so that
// measuring and painting agree.
void layOutLine(QTextLayout &layout, int tabWidth)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    if (tabWidth > 0)
        option.setTabStopDistance(tabWidth);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(unlimitedWidth);
    layout.endLayout();
}

QPaintDevice *deviceOf(QPainter *painter)
{
    return painter ? painter->device() : nullptr;
}

} // namespace

QString latexTextModeEscape(const QString &text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        // A backslash becomes \textbackslash{}, because an escaped backslash is a line break in
        // LaTeX; ^ and ~ get text commands for the same reason. Example: 50% & $5 becomes 50\% \&
        // \$5.
        case '\\':
            result += QLatin1String("\\textbackslash{}");
            break;
        case '{': case '}': case '$': case '&': case '#': case '%': case '_':
            result += QLatin1Char('\\');
            result += c;
            break;
        case '^':
            result += QLatin1String("\\textasciicircum{}");
            break;
        case '~':
            result += QLatin1String("\\textasciitilde{}");
            break;
        default:
            result += c;
        }
    }
    return result;
}

void RyAETextString::set(const QString &spanHtml, const RyAEStyle &base, const PmOptions *options)
{
    // Without options the tab width stays as it was: 80 pixels, unless an earlier call changed it.
    if (options)
        m_tabWidth = options->TabWidth;
    const RyHtmlElementParts span = htmlElementParts(spanHtml, QStringLiteral("span"));
    QString inner;
    // Text without a span element is taken whole as the inner text, in the base font and colour.
    if (span.element.isEmpty()) {
        font = base.font;
        color = base.color;
        inner = spanHtml;
    } else {
        const RyAEStyle style = parseSpanStyle(span.attributes, base);
        font = style.font;
        color = style.color;
        inner = span.inner;
    }
    text = decodeHtmlEntities(inner);
}

PmMetrics RyAETextString::measure(QPainter *painter)
{
    QPaintDevice *device = deviceOf(painter);
    QTextLayout layout(text, font, device);
    layOutLine(layout, m_tabWidth);
    const QFontMetrics metrics(font, device);
    box = PmMetrics();
    // The natural width, trailing spaces included, is rounded up to whole pixels: 37.2 gives 38.
    // Height and descent come from the font, not the text, so an empty run still has the font's
    // height.
    box.width = layout.lineCount() > 0 ? int(std::ceil(layout.lineAt(0).naturalTextWidth())) : 0;
    box.height = metrics.height();
    box.descent = metrics.descent();
    return box;
}

void RyAETextString::paint(QPainter *painter, double &x, double baselineY)
{
    // Measuring where the ink goes needs only the glyphs' boxes; a tab's place needs the layout.
    RyInkDevice *ink = RyInkDevice::of(painter);
    if (ink && !text.contains(QLatin1Char('\t'))) {
        painter->setPen(color);
        ink->inkText(*painter, QPointF(x, baselineY), PmFontMetrics(font, ink), text);
        x += box.width;
        return;
    }
    if (painter) {
        QTextLayout layout(text, font, painter->device());
        layOutLine(layout, m_tabWidth);
        if (layout.lineCount() > 0) {
            painter->setFont(font);
            painter->setPen(color);
            // Drawn unclipped: a tall font must not be cut at a fixed height.
            layout.draw(painter, QPointF(x, baselineY - layout.lineAt(0).ascent()));
        }
    }
    // x moves by the width measure stored, not by what was drawn, so runs meet where measuring put
    // them.
    x += box.width;
}

void RyAETextString::prepareReuse(bool)
{
    box = PmMetrics();
}

bool RyAETextString::underlined() const
{
    return font.underline();
}

QString RyAETextString::plainText()
{
    return text;
}

QString RyAETextString::latexText()
{
    return QLatin1String("\\text{") + latexTextModeEscape(text) + QLatin1Char('}');
}

QString RyAETextString::libreMathText()
{
    return QString();
}

QString RyAETextString::mathMLText()
{
    QString content = xmlText(text);
    // MathML trims white space at the ends of token elements, so one trailing space becomes a
    // no-break space, and "x = " keeps its last space.
    if (content.endsWith(QLatin1Char(' '))) {
        content.chop(1);
        content += QChar(0x00A0);
    }
    return QLatin1String("<mml:mtext>") + content + QLatin1String("</mml:mtext>");
}

QString RyAETextString::wordHtmlText(double viewZoom)
{
    // The family goes inside a quoted CSS value in a quoted attribute: the characters that
    // would end either are dropped, as the Office Math writer does.
    QString family = font.family();
    family.remove(QLatin1Char('"'));
    family.remove(QLatin1Char('\''));
    family.remove(QLatin1Char(';'));
    // A font sized in pixels has no point size; the point size is then taken from QFontInfo.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    // The size is divided by the view zoom: 24 points at zoom 2 is written as 12pt. A zero,
    // negative or non-finite zoom counts as 1.
    const double zoom = std::isfinite(viewZoom) && viewZoom > 0 ? viewZoom : 1.0;

    QString content = xmlText(text);
    // HTML collapses runs of spaces, so each pair becomes a space and a no-break space: three
    // spaces become " &#160; ".
    content.replace(QLatin1String("  "), QLatin1String(" &#160;"));

    QString result;
    if (font.bold())
        result += QLatin1String("<b>");
    if (font.italic())
        result += QLatin1String("<i>");
    result += QLatin1String("<span style='font-size:") + cssPointNumber(points / zoom)
        + QLatin1String("pt;line-height:107%;font-family:\"") + xmlText(family)
        + QLatin1String("\";");
    // Black is left out of the style.
    if (color.red() != 0 || color.green() != 0 || color.blue() != 0)
        result += QLatin1String("color:") + color.name() + QLatin1Char(';');
    result += QLatin1String("'><m:r><m:t>") + content + QLatin1String("</m:t></m:r></span>");
    if (font.italic())
        result += QLatin1String("</i>");
    if (font.bold())
        result += QLatin1String("</b>");
    return result;
}
