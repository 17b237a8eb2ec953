#include "ryaedocument.h"

#include "pmalign.h"
#include "pmengine.h"
#include "ryaehtml.h"
#include "ryviewzoom.h"

#include <QPainter>
#include <QTextCursor>
#include <QApplication>
#include <QTextDocument>

#include <algorithm>
#include <unordered_map>

namespace {

// The rich-text document that normalises the HTML as the entry edit would: the same default
// font, no widget. It lives only for one build, so a document of many equations holds none.
std::unique_ptr<QTextDocument> normalisingDocument()
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QApplication::font("QTextEdit"));
    return document;
}

} // namespace

RyAEDocument::RyAEDocument() : viewZoom(readViewZoom())
{
}

RyAEDocument::~RyAEDocument()
{
    // The alignment list points into the lines' engines.
    alignment.engines.clear();
}

bool RyAEDocument::loadHtml(const QString &newHtml, const PmOptions *newOptions, bool autoEquate,
                            bool force, bool exportSize)
{
    const PmOptions fallback(0);
    const PmOptions &given = newOptions ? *newOptions : fallback;
    viewZoom = readViewZoom();

    // A build for export leaves unzoomed runs behind, so the next screen build must not pass
    // for unchanged even when the size conversion changed nothing.
    const bool unchanged = newHtml == html && autoEquate == lastMode
        && given.sameLayoutOptions(options) && !force;
    if (unchanged && !exportSize && !lastExport)
        return true;

    html = exportSize ? unzoomFontSizes(newHtml, viewZoom) : newHtml;
    options.copyOptions(given);
    // The unchanged test compares the toggle the options dialog flips, so the copy keeps it.
    options.layoutToggle = given.layoutToggle;
    runOptions.copyOptions(given);
    runOptions.layoutToggle = given.layoutToggle;
    if (!exportSize && runOptions.Font.pointSizeF() > 0)
        runOptions.Font.setPointSizeF(runOptions.Font.pointSizeF() * viewZoom);
    lastMode = autoEquate;
    lastExport = exportSize;

    // Empty HTML is an empty entry: nothing of the last text may stay on screen or in exports.
    const std::unique_ptr<QTextDocument> normalised = normalisingDocument();
    if (!html.isEmpty())
        normalised->setHtml(html);

    if (autoEquate)
        underlineEquationWords(*normalised);

    buildLines(normalised->toHtml());
    if (options.AlignEquals && lines.size() >= 2)
        alignEquations();
    return true;
}

void RyAEDocument::underlineEquationWords(QTextDocument &normalised)
{
    plainText = normalised.toPlainText();
    plainText.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QList<RyAERange> ranges = classifier.equationRanges(plainText);
    if (ranges.isEmpty())
        return;
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    QTextCursor cursor(&normalised);
    const int end = plainText.size();
    for (const RyAERange &range : ranges) {
        const int start = std::clamp(range.start, 0, end);
        cursor.setPosition(start);
        cursor.setPosition(std::clamp(range.start + range.length, start, end),
                           QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(underline);
    }
}

void RyAEDocument::buildLines(const QString &documentHtml)
{
    alignment.engines.clear();
    alignment.extraWidth = 0;

    const RyHtmlElementParts body = htmlElementParts(documentHtml, QStringLiteral("body"));
    const RyAEStyle base = parseBodyStyle(body.attributes);
    baseFont = base.font;
    baseColor = base.color;

    // A paragraph that comes again under the same style and options keeps its runs, parsed
    // trees and all, in a new line: typing parses only the line it changes.
    struct TextHash
    {
        size_t operator()(const QString &text) const { return qHash(text); }
    };
    std::unordered_map<QString, std::vector<std::unique_ptr<RyAELine>>, TextHash> kept;
    if (PmCaches::current().lineReuse && m_linesBuilt && base.font == m_linesStyle.font
        && base.color == m_linesStyle.color && runOptions.sameCopiedOptions(m_linesOptions)) {
        for (auto &line : lines)
            kept[line->paragraphHtml].push_back(std::move(line));
    }
    lines.clear();

    std::vector<RyAELine *> reused;
    for (QString paragraph : splitHtmlElements(body.inner, QStringLiteral("p"))) {
        paragraph.remove(QLatin1String("<br />"));
        const auto found = kept.find(paragraph);
        if (found != kept.end() && !found->second.empty()) {
            lines.push_back(std::make_unique<RyAELine>(std::move(*found->second.back())));
            found->second.pop_back();
            lines.back()->rejoin(alignment.engines);
            reused.push_back(lines.back().get());
            continue;
        }
        auto line = std::make_unique<RyAELine>();
        line->setFromHtml(paragraph, base, &runOptions, alignment.engines);
        line->paragraphHtml = paragraph;
        lines.push_back(std::move(line));
    }
    const bool aligning =
        options.AlignEquals && lines.size() >= 2 && alignment.engines.size() >= 2;
    for (RyAELine *line : reused)
        line->prepareReuse(aligning);

    m_linesStyle = base;
    m_linesOptions.copyOptions(runOptions);
    m_linesBuilt = true;
}

void RyAEDocument::alignEquations()
{
    alignment.extraWidth = std::max(alignment.extraWidth, alignLines(alignment.engines));
}

PmMetrics RyAEDocument::documentSize(QPainter *painter)
{
    PmMetrics size;
    if (lines.empty())
        return size;
    if (painter)
        painter->save();
    for (const auto &line : lines) {
        line->measure(painter);
        size.width = std::max(size.width, line->width);
        size.height += line->height;
    }
    size.descent = size.height - lines.front()->height + lines.front()->descent;
    if (painter)
        painter->restore();
    if (options.AlignEquals && lines.size() >= 2) {
        alignEquations();
        size.width += alignment.extraWidth;
    }
    return size;
}

void RyAEDocument::paint(QPainter *painter, int x, int y, int anchor, double rotation,
                         bool drawBaseline, const QRectF &visible)
{
    lineBottoms.clear();
    lineBottoms.append(0);
    if (!painter)
        return;
    const PmMetrics size = documentSize(painter);
    const double width = size.width;
    const double height = size.height;
    double offsetX = 0;
    double offsetY = 0;
    if (anchor & 0x20)
        offsetY = -height / 2;
    if (anchor & 0x40)
        offsetY = height / 2;
    if (anchor & 0x01)
        offsetX = -width / 2;
    if (anchor & 0x02)
        offsetX = width / 2;
    if (anchor & 0x10)
        offsetY = height / 2 - size.descent;
    const QRectF box(-width / 2 - offsetX, -height / 2 - offsetY, width, height);

    painter->save();
    painter->translate(x, y);
    painter->rotate(rotation);
    if (drawBaseline) {
        // Found by its exact colour in the picture: no antialiasing may blend it.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        QPen pen(baselineColor());
        pen.setWidth(0);
        painter->setPen(pen);
        const double baseline = box.bottom() - size.descent;
        painter->drawLine(QPointF(box.left(), baseline), QPointF(box.right(), baseline));
        painter->restore();
    }
    // Ink may reach past a line's box: a line is out of sight only when it stays a whole line
    // height away from the repainted part.
    const bool clipLines = !visible.isNull() && rotation == 0 && PmCaches::current().unseenLines;
    const QTransform toDevice = painter->combinedTransform();
    double bottom = box.top();
    for (const auto &line : lines) {
        bottom += line->height;
        lineBottoms.append(int(bottom - box.top()));
        if (clipLines) {
            const double reach = line->height + 20;
            const QRectF around(box.left() - reach, bottom - line->height - reach,
                                size.width + 2 * reach, line->height + 2 * reach);
            if (!toDevice.mapRect(around).intersects(visible)) {
                line->paintUnseen(painter);
                continue;
            }
        }
        line->paint(painter, box.left(), bottom - line->descent, size.width);
    }
    painter->restore();
}

template <typename Text>
QStringList RyAEDocument::lineTexts(Text text)
{
    QStringList texts;
    for (const auto &line : lines)
        texts << text(*line);
    return texts;
}

QString RyAEDocument::toPlainText()
{
    return lineTexts([](RyAELine &line) { return line.plainText(); }).join(QString());
}

QString RyAEDocument::toLibreMath()
{
    return lineTexts([](RyAELine &line) { return line.libreMathText(); })
        .join(QLatin1String(" newline "));
}

QString RyAEDocument::toMathML()
{
    return lineTexts([](RyAELine &line) { return line.mathMLText(); })
        .join(QLatin1String("<mml:mspace linebreak=\"newline\"/>"));
}

QString RyAEDocument::toOmml()
{
    // Word receives real sizes: the runs of a screen build are enlarged by the view zoom, those
    // of an export build (the last paint may have been a picture for the clipboard) are not.
    const double zoom = lastExport ? 1.0 : viewZoom;
    const QStringList texts =
        lineTexts([zoom](RyAELine &line) { return line.wordHtmlText(zoom); });
    QString result = QStringLiteral("<m:oMathPara>");
    for (int i = 0; i < texts.size(); ++i) {
        result += QLatin1String("<m:oMath>") + texts.at(i);
        // Every line but the last ends in a line break inside its equation.
        if (i + 1 < texts.size())
            result += QLatin1String("<m:r><br/></m:r>");
        result += QLatin1String("</m:oMath>");
    }
    result += QLatin1String("</m:oMathPara><tamrin></tamrin>");
    return result;
}

QString RyAEDocument::toLaTeXEquation()
{
    return QLatin1String("\\begin{equation}")
        + lineTexts([](RyAELine &line) { return line.latexText(); }).join(QLatin1String(" \\\\ "))
        + QLatin1String("\\end{equation}");
}

QString RyAEDocument::toMoodleLaTeX()
{
    QString result = QLatin1String("$$ ")
        + lineTexts([](RyAELine &line) { return line.latexText(); }).join(QLatin1String(" \\\\ "))
        + QLatin1String(" $$");
    result.replace(QLatin1String("\\operatorname"), QLatin1String("\\mathrm"));
    return result;
}
