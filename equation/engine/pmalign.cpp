#include "pmalign.h"

#include "pmengine.h"
#include "pmmeasure.h"
#include "pmtoken.h"

#include <QPainter>

#include <algorithm>

namespace {

enum Spacer { S26 = 0, S27, S28, S29, S30 };

struct AnchorKind
{
    bool anchor = false;
    bool relation = false;
};

// Relation signs, "therefore" and the implication arrows line up; nothing else does.
AnchorKind anchorKind(const PmTokenList &row, int i)
{
    const int kind = row.kindAt(i);
    if (kind == TK_EQUAL || kind == TK_GREATER || kind == TK_LESS)
        return {true, true};
    const QString text = row.textAt(i);
    const ushort c = text.isEmpty() ? 0 : text.at(0).unicode();
    if (kind == TK_SYMBOL || kind == TK_UNBOLDSYMBOL)
        return {c == 0x2234, false};
    if (kind == TK_SPACEDSYMBOL) {
        switch (c) {
        case 0x2245: case 0x2248: case 0x2261: case 0x2265: case 0x2264: case 0x2260:
            return {true, true};
        case 0x21D2: case 0x21D4: case 0x2192:
            return {true, false};
        default:
            return {};
        }
    }
    return {};
}

int widthOf(const PmToken *token)
{
    return token->kind == TK_DELTA ? token->extra : token->metrics.width;
}

// The anchor at index i and the first token after it that is no space. Without such a token the
// end of the row takes its place.
void fillAnchor(PmAlignAnchor &anchor, const PmTokenList &row, int i, bool relation)
{
    const PmToken *token = row.tokenAt(i);
    anchor.kind = token->kind;
    anchor.width = widthOf(token);
    anchor.relation = relation;
    anchor.index = i;
    anchor.x = token->x;
    const int right = anchor.x + anchor.width;
    int next = i + 1;
    while (next < row.size()
           && (row.kindAt(next) == TK_SPACE || row.kindAt(next) == TK_NOSPACE))
        ++next;
    anchor.nextIndex = next;
    if (const PmToken *after = row.tokenAt(next)) {
        anchor.nextX = after->x;
    } else {
        const PmToken *last = row.tokenAt(row.size() - 1);
        anchor.nextX = last->x + widthOf(last);
    }
    anchor.gapAfter = anchor.nextX - right;
}

bool hasLeading(const PmEngine &line) { return line.leadingAnchor.index >= 0; }
bool hasMain(const PmEngine &line) { return line.mainAnchor.index >= 0; }

// Spacers taken out by the last alignment are used again, so that aligning on every keystroke
// does not fill the factory with tokens that only the next parse would free.
PmToken *spacer(PmEngine &line, QList<PmToken *> &spare, int width)
{
    PmToken *token = spare.isEmpty() ? line.factory.createToken(TK_DELTA) : spare.takeLast();
    // A spacer's box is its width beside the root row's font: one measured at this width
    // keeps its box (a new resolution or new options measure every token again anyway).
    if (token->extra != width) {
        token->extra = width;
        token->dirty = true;
    }
    return token;
}

} // namespace

void assignTokenX(PmTokenList &row)
{
    int x = 0;
    for (PmToken *token : qAsConst(row.tokens)) {
        token->x = x;
        x += widthOf(token);
    }
}

QList<PmToken *> removeDeltaMarkers(PmEngine &line)
{
    QList<PmToken *> removed;
    PmTokenList &row = line.rootRow;
    for (int i = row.size() - 1; i >= 0; --i) {
        if (row.kindAt(i) == TK_DELTA) {
            removed.prepend(row.tokenAt(i));
            row.removeAt(i);
        }
    }
    return removed;
}

int findAlignAnchor(PmEngine &line, int mode)
{
    line.leadingAnchor = PmAlignAnchor();
    line.mainAnchor = PmAlignAnchor();
    PmTokenList &row = line.rootRow;
    assignTokenX(row);

    const AnchorKind first = anchorKind(row, 0);
    if (first.anchor)
        fillAnchor(line.leadingAnchor, row, 0, first.relation);

    for (int k = 1; k < row.size(); ++k) {
        const AnchorKind main = anchorKind(row, k);
        if (!main.anchor)
            continue;
        PmAlignAnchor &anchor = line.mainAnchor;
        fillAnchor(anchor, row, k, main.relation);
        const PmToken *previous = row.tokenAt(k - 1);
        anchor.previousIndex = k - 1;
        anchor.previousRight = previous->x + widthOf(previous);
        anchor.gapBefore = anchor.x - anchor.previousRight;
        anchor.contentWidth = hasLeading(line) ? anchor.previousRight - line.leadingAnchor.nextX
                                               : anchor.previousRight;
        if (anchor.contentWidth == -1)
            anchor.contentWidth = -anchor.x;
        anchor.frontSpacerIndex = hasLeading(line) ? 1 : 0;
        if (mode != 0) {
            anchor.frontSpacerIndex = k;
            return mode - 1;
        }
        break;
    }
    if (mode != 0)
        return mode - 1;
    return hasLeading(line) ? 1 : 0;
}

void computeAlignment(QList<PmEngine *> &lines)
{
    if (lines.isEmpty())
        return;
    PmEngine &line0 = *lines.first();

    // Which anchors the continuation lines have.
    bool someMain = false;
    bool someLeading = false;
    for (int i = 1; i < lines.size(); ++i) {
        if (lines.at(i)->sourceText.isEmpty())
            continue;
        someMain = someMain || hasMain(*lines.at(i));
        someLeading = someLeading || hasLeading(*lines.at(i));
    }

    // A continuation line that starts with a relation lines up under the first line's.
    if (!hasLeading(line0) && someLeading && hasMain(line0) && !someMain) {
        for (int i = 1; i < lines.size(); ++i) {
            PmEngine &line = *lines.at(i);
            if (!hasLeading(line) || hasMain(line))
                continue;
            PmAlignAnchor moved = line.leadingAnchor;
            // Nothing stands in front of an anchor at the start of the row.
            moved.previousRight = moved.x;
            moved.gapBefore = 0;
            moved.contentWidth = -moved.x;
            moved.frontSpacerIndex = 0;
            line.mainAnchor = moved;
            line.leadingAnchor = PmAlignAnchor();
        }
        someMain = true;
        someLeading = false;
    }

    // Leading side: the widest leading part and the widest gap after it.
    int dw = 0;
    int dg = 0;
    if (hasLeading(line0) || someLeading) {
        for (const PmEngine *line : qAsConst(lines)) {
            if (line->leadingAnchor.index != 0)
                continue;
            dw = std::max(dw, line->leadingAnchor.width);
            dg = std::max(dg, line->leadingAnchor.gapAfter);
        }
    }

    // Main side: the widest part in front of the main anchor and the widest gaps around it;
    // each line pads its own gaps to those.
    int e = 0;
    if (hasMain(line0) || someMain) {
        int f = 0;
        int g = 0;
        for (const PmEngine *line : qAsConst(lines)) {
            if (!hasMain(*line))
                continue;
            e = std::max(e, line->mainAnchor.contentWidth);
            f = std::max(f, line->mainAnchor.gapAfter);
            g = std::max(g, line->mainAnchor.gapBefore);
        }
        for (PmEngine *line : qAsConst(lines)) {
            if (!hasMain(*line))
                continue;
            if (f > 0)
                line->spacerWidths[S30] = f - line->mainAnchor.gapAfter;
            if (g > 0)
                line->spacerWidths[S29] = g - line->mainAnchor.gapBefore;
        }
    }

    // Each line pads its leading part to the widest one.
    if (dw > 0) {
        for (PmEngine *line : qAsConst(lines)) {
            if (line->leadingAnchor.index != 0) {
                line->spacerWidths[S26] = dw;
                line->spacerWidths[S27] = dg;
            } else {
                line->spacerWidths[S26] = dw - line->leadingAnchor.width;
                line->spacerWidths[S27] = dg - line->leadingAnchor.gapAfter;
            }
        }
    }

    // Each line pads the part in front of its main anchor to the widest one.
    if (e > 0) {
        for (PmEngine *line : qAsConst(lines)) {
            if (hasMain(*line))
                line->spacerWidths[S28] = e - line->mainAnchor.contentWidth;
        }
    }
}

int alignmentColumn(const PmTokenList &row)
{
    // The anchors as findAlignAnchor finds them in the row without its spacers.
    int leading = -1;
    bool first = true;
    for (int i = 0; i < row.size(); ++i) {
        if (row.kindAt(i) == TK_DELTA)
            continue;
        if (anchorKind(row, i).anchor) {
            if (!first)
                return i;
            leading = i;
        }
        first = false;
    }
    return leading;
}

int alignLines(QList<PmEngine *> &lines)
{
    if (lines.size() < 2)
        return 0;

    // Spacer widths start from nothing on every call: a width left from an earlier call
    // would otherwise stay in a line that this call does not set.
    QVector<QList<PmToken *>> spare(lines.size());
    QVector<QVector<QPair<int, int>>> before(lines.size());
    QVector<bool> measured(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        PmEngine &line = *lines.at(i);
        before[i] = line.spacers();
        measured[i] = !line.needsMeasuring && !line.rootRow.dirty;
        line.spacerWidths.fill(0);
        spare[i] = removeDeltaMarkers(line);
        findAlignAnchor(line, 0);
    }

    // The widths every line needs.
    computeAlignment(lines);

    // Spacers go into the rows of the lines that align, around their anchors.
    int largestFront = 0;
    for (int i = 0; i < lines.size(); ++i) {
        PmEngine &line = *lines.at(i);
        if (!line.alignFlag)
            continue;
        const auto &s = line.spacerWidths;
        largestFront = std::max(largestFront, s[S28]);
        PmTokenList &row = line.rootRow;
        if (hasMain(line)) {
            const int k = line.mainAnchor.index;
            if (k + 1 < row.size())
                row.tokens.insert(k + 1, spacer(line, spare[i], s[S30]));
            row.tokens.insert(k, spacer(line, spare[i], s[S29]));
            const int front = line.mainAnchor.frontSpacerIndex;
            if (front >= 0 && front < row.size())
                row.tokens.insert(front, spacer(line, spare[i], s[S28]));
        }
        const int at = hasLeading(line) ? 1 : 0;
        if (row.size() > at) {
            row.tokens.insert(at, spacer(line, spare[i], s[S27]));
            row.tokens.insert(at, spacer(line, spare[i], s[S26]));
        }
    }

    // Every line is measured again. Only the root rows changed: a line whose spacers came back
    // as they were keeps its measurements, the others measure their root rows again.
    const bool rowsOnly = PmCaches::current().rowMeasurements;
    for (int i = 0; i < lines.size(); ++i) {
        PmEngine &line = *lines.at(i);
        if (!rowsOnly) {
            line.rootRow.markDirty();
            line.needsMeasuring = true;
            continue;
        }
        line.keepMeasurements();
        if (measured.at(i) && line.spacers() == before.at(i)) {
            // Still every line is to be measured after an alignment: its box comes back from
            // the row, which stays measured.
            line.needsMeasuring = true;
            continue;
        }
        line.markRootDirty();
    }
    return largestFront;
}

PmMetrics PmEngine::equationBounds(QPainter *painter, const PmOptions &options)
{
    settleKeptMeasurements(painter, options);
    if (needsMeasuring && painter && painter->isActive()) {
        const bool measuring = rootRow.dirty;
        bounds = layoutRow(rootRow, painter, options, factory, formattedRuns);
        if (measuring)
            noteMeasuring(painter, options);
        needsMeasuring = false;
    }
    return bounds;
}
