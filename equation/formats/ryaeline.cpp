/*
 * Builds one line of the mixed-text document from a paragraph's HTML and drives its runs through
 * layout, painting, ink measurement and export. setFromHtml groups consecutive underlined spans
 * into one equation run and puts every other piece into a text run. An equation that opens the
 * line joins the shared alignment list, and rejoin adds it again when the line is reused. measure
 * records the total width and the largest height and descent, which paint and inkedArea then use.
 * The exports join each run's text in order, and only the aligned equation takes the alignment
 * point.
 */
#include "ryaeline.h"

#include "ryaeequationstring.h"
#include "pmtoken.h"
#include "pmtokenlist.h"
#include "ryaetextstring.h"
#include "ryinkdevice.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

int paragraphAlignment(const QString &attributes)
{
    // Only the double-quoted align forms are read; anything else is left alignment.
    if (attributes.contains(QLatin1String("align=\"center\"")))
        return RyAELine::AlignCentre;
    if (attributes.contains(QLatin1String("align=\"right\"")))
        return RyAELine::AlignRight;
    return RyAELine::AlignLeft;
}

// Concatenates text(run) over the runs in order, with no separator.
template <typename Text>
QString joined(const std::vector<std::unique_ptr<RyAEBase>> &runs, Text text)
{
    QString result;
    for (const auto &run : runs)
        result += text(*run);
    return result;
}

} // namespace

void RyAELine::setFromHtml(const QString &paragraphHtml, const RyAEStyle &base,
                           const PmOptions *runOptions, QList<PmEngine *> &alignmentList)
{
    runs.clear();
    m_aligned = nullptr;
    const RyHtmlElementParts paragraph = htmlElementParts(paragraphHtml, QStringLiteral("p"));
    alignment = paragraphAlignment(paragraph.attributes);

    const QStringList pieces = splitHtmlElements(paragraph.inner, QStringLiteral("span"));
    std::unique_ptr<RyAEEquationString> open;
    RyAEEquationString *first = nullptr;
    bool firstAtStart = false;
    // Parses the finished equation, then moves it into runs; open is left empty, so the next
    // underlined piece starts a new equation.
    auto closeEquation = [&]() {
        open->parse();
        runs.push_back(std::move(open));
    };

    for (int i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        auto text = std::make_unique<RyAETextString>();
        // Each piece is first read as text only to learn whether it is underlined; an underlined
        // piece is read again into the equation, and this text run is discarded.
        text->set(piece, base, runOptions);
        if (text->underlined()) {
            if (open) {
                open->appendSpan(piece, base, runOptions);
            } else {
                open = std::make_unique<RyAEEquationString>();
                open->set(piece, base, runOptions);
                if (!first) {
                    first = open.get();
                    // Only the line's first equation can align, and only if it begins with the
                    // paragraph's first piece.
                    firstAtStart = i == 0;
                }
            }
        } else {
            if (open)
                closeEquation();
            runs.push_back(std::move(text));
        }
    }
    if (open)
        closeEquation();

    if (first) {
        if (firstAtStart) {
            alignmentList.append(&first->engine);
            m_aligned = first;
        } else
            first->engine.alignFlag = false;
    }

    // An empty paragraph gets a single space, so the line never lacks a run.
    if (pieces.isEmpty()) {
        auto space = std::make_unique<RyAETextString>();
        space->set(QStringLiteral(" "), base, runOptions);
        runs.push_back(std::move(space));
    }
}

void RyAELine::rejoin(QList<PmEngine *> &alignmentList)
{
    if (m_aligned)
        alignmentList.append(&m_aligned->engine);
}

void RyAELine::prepareReuse(bool aligning)
{
    width = 0;
    height = 0;
    descent = 0;
    // Only the aligned equation is told it is aligning; other equations in the line reuse as
    // unaligned.
    for (const auto &run : runs)
        run->prepareReuse(aligning && run.get() == m_aligned);
}

PmMetrics RyAELine::measure(QPainter *painter)
{
    width = 0;
    height = 0;
    descent = 0;
    for (const auto &run : runs) {
        const PmMetrics box = run->measure(painter);
        width += box.width;
        height = std::max(height, box.height);
        descent = std::max(descent, box.descent);
    }
    PmMetrics box;
    box.width = width;
    box.height = height;
    box.descent = descent;
    return box;
}

void RyAELine::paint(QPainter *painter, double x, double baselineY, int documentWidth)
{
    // The free space is documentWidth minus width: 400 and 300 put the line at x+100 when
    // right-aligned and x+50 when centred.
    if (alignment == AlignRight)
        x += documentWidth - width;
    else if (alignment == AlignCentre)
        x += (documentWidth - width) / 2.0;
    // x is passed by reference, so each run starts where the previous one ended.
    for (const auto &run : runs)
        run->paint(painter, x, baselineY);
}

QVector<QPair<int, int>> RyAELine::alignmentSpacers() const
{
    return m_aligned ? m_aligned->engine.spacers() : QVector<QPair<int, int>>();
}

void RyAELine::paintUnseen(QPainter *painter)
{
    for (const auto &run : runs)
        run->paintUnseen(painter);
}

bool RyAELine::InkKey::operator==(const InkKey &other) const
{
    return dpiX == other.dpiX && dpiY == other.dpiY && contentWidth == other.contentWidth
        && height == other.height && descent == other.descent && spacers == other.spacers;
}

QVector<RyAELine::Spacer> RyAELine::spacerSpans(int *rowWidth) const
{
    QVector<Spacer> spans;
    *rowWidth = 0;
    if (!m_aligned)
        return spans;
    // The aligned equation starts the line; its top row is painted token after token.
    // A spacer put in since the row was measured is as wide as aligning made it.
    const PmTokenList &row = m_aligned->engine.rootRow;
    double x = 0;
    // x sums every token, with spacers adding their extra width, while rowWidth counts only
    // non-spacers and so is unchanged by widening. For tokens 10, spacer 5 and 20, this gives one
    // span at x 10 with width 5, and rowWidth 30.
    for (int i = 0; i < row.size(); ++i) {
        const PmToken *token = row.tokenAt(i);
        const bool spacer = token->kind == TK_DELTA;
        const int w = spacer ? token->extra : token->metrics.width;
        if (spacer)
            spans.append({i, x, double(w)});
        else
            *rowWidth += w;
        x += w;
    }
    return spans;
}

QRectF RyAELine::inkedArea(QPainter *measuring)
{
    const QPaintDevice *device = measuring ? measuring->device() : nullptr;
    if (!device)
        return QRectF();
    // Aligning other lines changes only the widths of this line's spacers, which move what
    // follows each of them: the ink is kept for each stretch between spacers, and a new
    // alignment moves the stretches.
    InkKey key;
    const QVector<Spacer> spans = spacerSpans(&key.contentWidth);
    // Without an aligned equation, the key holds the line's measured width.
    if (!m_aligned)
        key.contentWidth = width;
    key.dpiX = RyInkDevice::imageDpi(device->logicalDpiX());
    key.dpiY = RyInkDevice::imageDpi(device->logicalDpiY());
    for (const Spacer &span : spans)
        key.spacers.append(span.index);
    key.height = height;
    key.descent = descent;
    // A stretch after spacer k starts where that spacer ends; stretch 0 starts at 0.
    const auto stretchStart = [&spans](int stretch) {
        return stretch == 0 ? 0.0 : spans.at(stretch - 1).x + spans.at(stretch - 1).width;
    };

    // Repaints only when resolution, content width, height, descent or spacer positions change;
    // new spacer widths alone reuse the kept stretches.
    if (!m_inkKnown || !(key == m_inkKey)) {
        RyInkDevice ink(key.dpiX, key.dpiY);
        ink.keepsPieces = !spans.isEmpty();
        {
            QPainter painter(&ink);
            painter.setRenderHints(measuring->renderHints());
            // Painting at 0 with documentWidth equal to width adds no alignment offset to the ink.
            paint(&painter, 0, 0, width);
        }
        m_inkStretches = QVector<QRectF>(spans.size() + 1);
        if (spans.isEmpty()) {
            m_inkStretches[0] = ink.inked;
        } else {
            for (const RyInkDevice::Piece &piece : qAsConst(ink.pieces)) {
                // Past every spacer that ends where it was placed, or before.
                int stretch = 0;
                // Each piece belongs to the stretch after the last spacer ending at or before its
                // start; the 1e-6 absorbs rounding.
                while (stretch < spans.size()
                       && spans.at(stretch).x + spans.at(stretch).width <= piece.from + 1e-6)
                    ++stretch;
                QRectF &kept = m_inkStretches[stretch];
                // Kept relative to its stretch's start, so widened spacers only shift it.
                const QRectF area = piece.area.translated(-stretchStart(stretch), 0);
                kept = kept.isNull() ? area : kept.united(area);
            }
        }
        m_inkKey = key;
        m_inkKnown = true;
    }

    QRectF inked;
    // Empty stretches add nothing; the others are moved to the current spacer ends and united.
    for (int stretch = 0; stretch < m_inkStretches.size(); ++stretch) {
        const QRectF &kept = m_inkStretches.at(stretch);
        if (kept.isNull())
            continue;
        const QRectF area = kept.translated(stretchStart(stretch), 0);
        inked = inked.isNull() ? area : inked.united(area);
    }
    return inked;
}

QString RyAELine::plainText()
{
    return joined(runs, [](RyAEBase &run) { return run.plainText(); });
}

QString RyAELine::latexText()
{
    return joined(runs, [](RyAEBase &run) { return run.latexText(); });
}

QString RyAELine::latexText(int alignAt)
{
    return joined(runs, [this, alignAt](RyAEBase &run) {
        // Only the aligned equation receives alignAt; every other run writes its usual LaTeX.
        return &run == m_aligned ? m_aligned->latexText(alignAt) : run.latexText();
    });
}

QString RyAELine::libreMathText()
{
    return joined(runs, [](RyAEBase &run) { return run.libreMathText(); });
}

QString RyAELine::mathMLText()
{
    return joined(runs, [](RyAEBase &run) { return run.mathMLText(); });
}

QString RyAELine::wordHtmlText(double viewZoom)
{
    return joined(runs, [viewZoom](RyAEBase &run) { return run.wordHtmlText(viewZoom); });
}
