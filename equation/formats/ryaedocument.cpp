#include "ryaedocument.h"

#include "pmalign.h"
#include "pmengine.h"
#include "pmentrytables.h"
#include "ryaeequationstring.h"
#include "ryaehtml.h"
#include "ryviewzoom.h"

#include <QPainter>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QApplication>
#include <QTextDocument>

#include <algorithm>
#include <optional>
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

// A rich-text document's HTML in the shape the entry edit writes it: the head up to and with
// the body's opening tag and a line break, then paragraphs "<p ...>...</p>" one a line, then
// "</body></html>".
struct HtmlParagraphs
{
    QString head;
    QStringList paragraphs;
};

const QLatin1String htmlTail("</body></html>");

// A paragraph of text, spans and line breaks only. Anything else (lists, tables, images,
// anchors, nested blocks, a paragraph with nothing in it) goes through the whole document.
bool isPlainParagraph(const QString &paragraph)
{
    if (!(paragraph.startsWith(QLatin1String("<p ")) || paragraph.startsWith(QLatin1String("<p>")))
        || !paragraph.endsWith(QLatin1String("</p>")))
        return false;
    const int inner = paragraph.indexOf(QLatin1Char('>')) + 1;
    const int innerEnd = paragraph.size() - 4;
    if (inner <= 0 || inner >= innerEnd || paragraph.lastIndexOf(QLatin1Char('<'), inner - 1) != 0)
        return false;
    for (int i = paragraph.indexOf(QLatin1Char('<'), inner); i >= 0 && i < innerEnd;
         i = paragraph.indexOf(QLatin1Char('<'), i + 1)) {
        const QStringRef tag = paragraph.midRef(i);
        if (!tag.startsWith(QLatin1String("<span ")) && !tag.startsWith(QLatin1String("</span>"))
            && !tag.startsWith(QLatin1String("<br />")))
            return false;
    }
    return true;
}

bool splitParagraphs(const QString &html, HtmlParagraphs &split)
{
    const int body = html.indexOf(QLatin1String("<body"));
    const int bodyEnd = body < 0 ? -1 : html.indexOf(QLatin1Char('>'), body);
    if (bodyEnd < 0 || bodyEnd + 1 >= html.size() || html.at(bodyEnd + 1) != QLatin1Char('\n')
        || !html.endsWith(htmlTail))
        return false;
    const int start = bodyEnd + 2;
    const int end = html.size() - htmlTail.size();
    if (end <= start)
        return false;
    split.head = html.left(start);
    split.paragraphs = html.mid(start, end - start).split(QLatin1Char('\n'));
    return std::all_of(split.paragraphs.cbegin(), split.paragraphs.cend(), isPlainParagraph);
}

} // namespace

// Qt's rich-text document reads and writes a plain paragraph (text, spans, line breaks) by
// itself: its HTML comes back the same whatever the other paragraphs are, given the same head
// and the same formats on the paragraph's text and on the breaks before and after it (the
// break before a paragraph carries its block format). So a paragraph is normalised once in a
// small document of it and its neighbours, and comes back from here while those stay the same.
struct RyAEDocument::ParagraphCache
{
    QString head;           // of the input, and the font of the normalising document
    QFont font;
    QString normalisedHead; // what the document writes before the first paragraph
    QHash<QString, QString> texts;      // paragraph HTML -> its plain text
    QHash<QString, QString> paragraphs; // key() -> the normalised paragraph

    static constexpr int limit = 4096;

    void restart(const QString &newHead, const QFont &newFont)
    {
        head = newHead;
        font = newFont;
        normalisedHead.clear();
        texts.clear();
        paragraphs.clear();
    }
};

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
    std::optional<PmOptions> fallback;
    if (!newOptions)
        fallback.emplace(0);
    const PmOptions &given = newOptions ? *newOptions : *fallback;

    // A build for export leaves unzoomed runs behind, so the next screen build must not pass
    // for unchanged even when the size conversion changed nothing.
    const bool unchanged = newHtml == html && autoEquate == lastMode
        && given.sameLayoutOptions(options) && !force;
    if (unchanged && !exportSize && !lastExport)
        return true;

    // The zoom the runs are built at, read from the settings for every build; a layout that
    // keeps the last build keeps its zoom.
    viewZoom = readViewZoom();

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

    buildLines(normalisedHtml(autoEquate));
    if (options.AlignEquals && lines.size() >= 2)
        alignEquations();
    return true;
}

QString RyAEDocument::normalisedHtmlOf(const QString &newHtml, bool autoEquate)
{
    html = newHtml;
    return normalisedHtml(autoEquate);
}

QString RyAEDocument::normalisedHtml(bool autoEquate)
{
    QString result;
    if (PmCaches::current().paragraphHtml && normaliseByParagraph(autoEquate, result))
        return result;
    if (m_paragraphs)
        m_paragraphs.reset();

    // Empty HTML is an empty entry: nothing of the last text may stay on screen or in exports.
    const std::unique_ptr<QTextDocument> normalised = normalisingDocument();
    if (!html.isEmpty()) {
        // Read as the entry reads it (a document's stored text may never have been through the
        // entry): tables nested a few thousand deep overflow the stack of Qt's writer, and fewer
        // still take Qt's layout for ever; any element nested thousands deep takes Qt's reader
        // seconds. Should Qt read a deeper table all the same, the text comes alone.
        bool tables = false;
        normalised->setHtml(shallowElementsHtml(
            shallowTablesHtml(html, deepestEntryTable, &tables), deepestEntryElement));
        if (tables && tablesDeeperThan(*normalised, deepestEntryTable))
            normalised->setPlainText(normalised->toPlainText());
    }

    if (autoEquate)
        underlineEquationWords(*normalised);
    return normalised->toHtml();
}

bool RyAEDocument::normaliseByParagraph(bool autoEquate, QString &result)
{
    HtmlParagraphs input;
    if (html.isEmpty() || !splitParagraphs(html, input))
        return false;
    const QFont font = QApplication::font("QTextEdit");
    if (!m_paragraphs)
        m_paragraphs = std::make_unique<ParagraphCache>();
    ParagraphCache &cache = *m_paragraphs;
    if (cache.head != input.head || cache.font != font
        || cache.paragraphs.size() >= ParagraphCache::limit
        || cache.texts.size() >= ParagraphCache::limit)
        cache.restart(input.head, font);

    const QStringList &paragraphs = input.paragraphs;
    const int count = paragraphs.size();
    const auto documentOf = [&](int first, int last) {
        std::unique_ptr<QTextDocument> document = normalisingDocument();
        QString text = input.head;
        for (int i = first; i <= last; ++i) {
            if (i > first)
                text += QLatin1Char('\n');
            text += paragraphs.at(i);
        }
        document->setHtml(text + htmlTail);
        return document;
    };

    // The classified text: the paragraphs' texts, breaks as spaces. Texts not known yet come
    // from one document of those paragraphs and two on either side, block by block, as the
    // whole one gives them; typing in a line then normalises that very document afterwards.
    QVector<int> starts(count + 1, 0);
    QVector<QPair<int, int>> ranges;
    std::unique_ptr<QTextDocument> textDocument;
    int textFirst = -1;
    int textLast = -1;
    if (autoEquate) {
        for (int i = 0; i < count; ++i) {
            if (!cache.texts.contains(paragraphs.at(i))) {
                textFirst = textFirst < 0 ? std::max(0, i - 2) : textFirst;
                textLast = std::min(count - 1, i + 2);
            }
        }
        if (textFirst >= 0) {
            textDocument = documentOf(textFirst, textLast);
            if (textDocument->blockCount() != textLast - textFirst + 1)
                return false;
            const QString plain = textDocument->toPlainText();
            QTextBlock block = textDocument->firstBlock();
            for (int k = textFirst; k <= textLast; ++k, block = block.next())
                cache.texts.insert(paragraphs.at(k),
                                   plain.mid(block.position(), block.length() - 1));
        }
        QString text;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += QLatin1Char(' ');
            starts[i] = text.size();
            text += cache.texts.value(paragraphs.at(i));
        }
        starts[count] = text.size() + 1;
        plainText = text;
        plainText.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const int end = plainText.size();
        for (const RyAERange &range : classifier.equationRanges(plainText)) {
            const int start = std::clamp(range.start, 0, end);
            ranges.append({start, std::clamp(range.start + range.length, start, end)});
        }
    }
    // The underlined stretches, in order, cut to [from, to) and counted from `from`.
    // The stretches come in text order and do not overlap.
    const auto rangesWithin = [&](int from, int to) {
        QVector<QPair<int, int>> within;
        auto range = std::partition_point(ranges.cbegin(), ranges.cend(),
                                          [from](const QPair<int, int> &r) { return r.second <= from; });
        for (; range != ranges.cend() && range->first < to; ++range) {
            const int start = std::max(range->first, from);
            const int stop = std::min(range->second, to);
            if (start < stop)
                within.append({start - from, stop - from});
        }
        return within;
    };

    // A paragraph's key: its HTML and its neighbours', where it stands, and the underlined
    // stretches over the three, breaks included. Every part is led by its length.
    const auto addNumber = [](QString &key, int n) {
        key += QChar(ushort(uint(n) >> 16));
        key += QChar(ushort(uint(n) & 0xffff));
    };
    const auto keyOf = [&](int i) {
        QString key;
        key.reserve(16 + paragraphs.at(i).size() * 3);
        key += QLatin1Char(autoEquate ? '1' : '0');
        key += QLatin1Char(i == 0 ? '1' : '0');
        key += QLatin1Char(i + 1 == count ? '1' : '0');
        for (int j = i - 1; j <= i + 1; ++j) {
            const bool there = j >= 0 && j < count;
            addNumber(key, there ? paragraphs.at(j).size() : -1);
            if (there)
                key += paragraphs.at(j);
        }
        if (autoEquate) {
            const int from = std::max(0, starts[std::max(0, i - 1)] - 1);
            const int to = starts[std::min(count, i + 2)];
            const QVector<QPair<int, int>> within = rangesWithin(from, to);
            addNumber(key, within.size());
            for (const auto &range : within) {
                addNumber(key, range.first);
                addNumber(key, range.second);
            }
        }
        return key;
    };

    QStringList normalised;
    QStringList keys;
    normalised.reserve(count);
    for (int i = 0; i < count; ++i) {
        keys << keyOf(i);
        normalised << cache.paragraphs.value(keys.last());
    }
    for (int i = 0; i < count; ++i) {
        if (!normalised.at(i).isEmpty() && !cache.normalisedHead.isEmpty())
            continue;
        // A run of paragraphs not seen so: normalised in a document of them and the
        // paragraph on either side, whose own breaks are not all there.
        int last = i;
        while (last + 1 < count && normalised.at(last + 1).isEmpty())
            ++last;
        const int first = std::max(0, i - 1);
        const int after = std::min(count - 1, last + 1);
        const std::unique_ptr<QTextDocument> document =
            textDocument && first == textFirst && after == textLast ? std::move(textDocument)
                                                                    : documentOf(first, after);
        if (autoEquate) {
            QTextCharFormat underline;
            underline.setFontUnderline(true);
            QTextCursor cursor(document.get());
            // In one edit block: outside one every cursor move lays its paragraph out again.
            cursor.beginEditBlock();
            for (const auto &range : rangesWithin(starts[first], starts[after + 1] - 1)) {
                cursor.setPosition(range.first);
                cursor.setPosition(range.second, QTextCursor::KeepAnchor);
                cursor.mergeCharFormat(underline);
            }
            cursor.endEditBlock();
        }
        HtmlParagraphs output;
        if (!splitParagraphs(document->toHtml(), output)
            || output.paragraphs.size() != after - first + 1)
            return false;
        cache.normalisedHead = output.head;
        for (int j = i; j <= last; ++j) {
            normalised[j] = output.paragraphs.at(j - first);
            cache.paragraphs.insert(keys.at(j), normalised.at(j));
        }
        i = last;
    }

    result = cache.normalisedHead + normalised.join(QLatin1Char('\n')) + htmlTail;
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
    // One edit block, so that a cursor move does not lay its paragraph out again.
    cursor.beginEditBlock();
    for (const RyAERange &range : ranges) {
        const int start = std::clamp(range.start, 0, end);
        cursor.setPosition(start);
        cursor.setPosition(std::clamp(range.start + range.length, start, end),
                           QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(underline);
    }
    cursor.endEditBlock();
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
    const bool sameStyle = m_linesBuilt && base.font == m_linesStyle.font
        && base.color == m_linesStyle.color && runOptions.sameCopiedOptions(m_linesOptions);
    if (!sameStyle || !PmCaches::current().lineReuse)
        ++m_styleStamp;
    if (PmCaches::current().lineReuse && sameStyle) {
        // Lines of earlier builds under the same style and options come after the last
        // build's, which are taken first: a key erased or undone finds its line again.
        if (PmCaches::current().spareLines) {
            for (auto &line : m_spareLines)
                kept[line->paragraphHtml].push_back(std::move(line));
        }
        for (auto &line : lines)
            kept[line->paragraphHtml].push_back(std::move(line));
    }
    m_spareLines.clear();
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

    if (PmCaches::current().spareLines) {
        for (auto &entry : kept) {
            for (auto &line : entry.second) {
                if (m_spareLines.size() < spareLinesLimit)
                    m_spareLines.push_back(std::move(line));
            }
        }
    }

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
    for (const auto &line : lines)
        line->measure(painter);
    const bool aligned = options.AlignEquals && lines.size() >= 2;
    if (aligned) {
        // Aligning reads the widths just measured, with the spacers of the last alignment in
        // place. A line whose spacers it changed (a key that gives one line its relation sign
        // moves the others) is measured again, so that the size, and where the lines are taken
        // to be, are those of the alignment that paints.
        std::vector<QVector<QPair<int, int>>> spacers;
        spacers.reserve(lines.size());
        for (const auto &line : lines)
            spacers.push_back(line->alignmentSpacers());
        alignEquations();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i]->alignmentSpacers() != spacers[i])
                lines[i]->measure(painter);
        }
    }
    for (const auto &line : lines) {
        size.width = std::max(size.width, line->width);
        size.height += line->height;
    }
    size.descent = size.height - lines.front()->height + lines.front()->descent;
    if (painter)
        painter->restore();
    if (aligned)
        size.width += alignment.extraWidth;
    return size;
}

QRectF RyAEDocument::inkedArea(QPainter *measuring, const PmMetrics &size)
{
    QRectF inked;
    const Places placed = places(size);
    for (size_t i = 0; i < lines.size(); ++i) {
        const LinePlace &place = placed.lines.at(int(i));
        const QRectF line = lines[i]->inkedArea(measuring);
        if (line.isNull())
            continue;
        // The line's ink is about its baseline.
        const QRectF area =
            line.translated(place.left, place.top + place.height - place.descent);
        inked = inked.isNull() ? area : inked.united(area);
    }
    return inked;
}

QMarginsF RyAEDocument::inkBeyond(const QRectF &inked, const PmMetrics &size)
{
    if (inked.isNull())
        return QMarginsF();
    return QMarginsF(std::max(0.0, -inked.left()), std::max(0.0, -inked.top()),
                     std::max(0.0, inked.right() - size.width),
                     std::max(0.0, inked.bottom() - size.height));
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
    // The repainted part is in the widget's own pixels, which the world transform reaches; the
    // combined one goes on to the screen's device pixels.
    const QTransform toWidget = painter->worldTransform();
    double bottom = box.top();
    for (const auto &line : lines) {
        bottom += line->height;
        lineBottoms.append(int(bottom - box.top()));
        if (clipLines) {
            const double reach = inkReach(line->height);
            const QRectF around(box.left() - reach, bottom - line->height - reach,
                                size.width + 2 * reach, line->height + 2 * reach);
            if (!toWidget.mapRect(around).intersects(visible)) {
                line->paintUnseen(painter);
                continue;
            }
        }
        line->paint(painter, box.left(), bottom - line->descent, size.width);
    }
    painter->restore();
}

bool RyAEDocument::LinePlace::operator==(const LinePlace &other) const
{
    return paragraph == other.paragraph && left == other.left && top == other.top
        && width == other.width && height == other.height && descent == other.descent
        && spacers == other.spacers;
}

RyAEDocument::Places RyAEDocument::places(const PmMetrics &size) const
{
    Places result;
    result.styleStamp = m_styleStamp;
    double top = 0;
    result.lines.reserve(int(lines.size()));
    for (const auto &line : lines) {
        LinePlace place;
        place.paragraph = line->paragraphHtml;
        place.left = line->alignment == RyAELine::AlignRight ? size.width - line->width
            : line->alignment == RyAELine::AlignCentre       ? (size.width - line->width) / 2.0
                                                             : 0.0;
        place.top = top;
        place.width = line->width;
        place.height = line->height;
        place.descent = line->descent;
        place.spacers = line->alignmentSpacers();
        result.lines.append(place);
        top += line->height;
    }
    return result;
}

bool RyAEDocument::changedArea(const Places &before, const Places &after, QRectF *area)
{
    if (before.styleStamp != after.styleStamp)
        return false;
    QRectF changed;
    const auto around = [](const LinePlace &place) {
        const double reach = inkReach(place.height);
        return QRectF(place.left - reach, place.top - reach, place.width + 2 * reach,
                      place.height + 2 * reach);
    };
    const int count = std::max(before.lines.size(), after.lines.size());
    for (int i = 0; i < count; ++i) {
        const bool old = i < before.lines.size();
        const bool now = i < after.lines.size();
        if (old && now && before.lines.at(i) == after.lines.at(i))
            continue;
        if (old)
            changed |= around(before.lines.at(i));
        if (now)
            changed |= around(after.lines.at(i));
    }
    *area = changed;
    return true;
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
    // of an export build (the last paint may have been a picture for the clipboard) are not. The
    // zoom is the one the settings hold now, as for a text built again.
    const double zoom = lastExport ? 1.0 : readViewZoom();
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

QString RyAEDocument::latexLines()
{
    if (lines.size() < 2)
        return lineTexts([](RyAELine &line) { return line.latexText(); }).join(QString());

    // When the document aligns its lines, those that start with an equation carry the
    // alignment point at their relation sign, or at the sign they start with when they have no
    // other ("= 5" goes under the "=" above it).
    QVector<int> columns(int(lines.size()), -1);
    if (options.AlignEquals) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (RyAEEquationString *run = lines.at(i)->alignedRun())
                columns[int(i)] = alignmentColumn(run->exportTree().rootRow);
        }
    }
    // Lining up takes two lines with a place to line up at; otherwise the lines are centred.
    const bool aligned = std::count_if(columns.cbegin(), columns.cend(),
                                       [](int column) { return column >= 0; })
        >= 2;
    if (!aligned)
        columns.fill(-1);
    QStringList texts;
    for (size_t i = 0; i < lines.size(); ++i)
        texts << lines.at(i)->latexText(columns.at(int(i)));
    // Inside "equation" a bare line break does nothing: the lines go into a block that keeps
    // them apart.
    const QString block = aligned ? QStringLiteral("aligned") : QStringLiteral("gathered");
    return QLatin1String("\\begin{") + block + QLatin1Char('}')
        + texts.join(QLatin1String(" \\\\ ")) + QLatin1String("\\end{") + block
        + QLatin1Char('}');
}

QString RyAEDocument::toLaTeXEquation()
{
    return QLatin1String("\\begin{equation}") + latexLines() + QLatin1String("\\end{equation}");
}

QString RyAEDocument::toMoodleLaTeX()
{
    QString result = QLatin1String("$$ ") + latexLines() + QLatin1String(" $$");
    result.replace(QLatin1String("\\operatorname"), QLatin1String("\\mathrm"));
    return result;
}
