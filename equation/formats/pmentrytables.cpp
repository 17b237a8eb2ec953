#include "pmentrytables.h"

#include <QHash>
#include <QPair>
#include <QStringRef>
#include <QTextDocument>
#include <QTextFrame>
#include <QVector>

#include <array>

namespace {

// Qt's HTML reader (Qt 5) as far as it decides where a tag starts and ends and what it is named:
// a tag hidden from this scanner but seen by Qt would keep a deep table. Quoted attribute values
// may hold '>', an unquoted name or value ends at '<', and entities count in names.
class EntryTagScanner
{
public:
    struct Tag
    {
        int from = 0;
        int to = 0;
        QString name;
        bool closing = false;
        bool selfClosed = false;
    };

    EntryTagScanner(const QString &text, int from, int to) : txt(text), pos(from), len(to) {}

    // The next tag past text and declarations; false at the end.
    bool next(Tag &tag)
    {
        while (pos < len) {
            // An entity in text never reaches over a '<': none that Qt resolves holds one.
            if (txt.at(pos++) != QLatin1Char('<'))
                continue;
            tag = Tag();
            tag.from = pos - 1;
            eatSpace();
            if (has(QLatin1Char('!'))) {
                skipDeclaration();
                continue;
            }
            if (has(QLatin1Char('/'))) {
                ++pos;
                tag.closing = true;
                tag.name = word().toLower().trimmed();
                while (pos < len && txt.at(pos++) != QLatin1Char('>')) {
                }
                tag.to = pos;
                return true;
            }
            tag.name = word().toLower();
            if (pos < len && txt.at(pos).isSpace())
                skipAttributes();
            while (pos < len && txt.at(pos) != QLatin1Char('>')) {
                if (txt.at(pos) == QLatin1Char('/'))
                    tag.selfClosed = true;
                ++pos;
            }
            pos = std::min(pos + 1, len);
            tag.to = pos;
            return true;
        }
        return false;
    }

private:
    bool has(QChar c) const { return pos < len && txt.at(pos) == c; }

    void eatSpace()
    {
        while (pos < len && txt.at(pos).isSpace() && txt.at(pos) != QChar::ParagraphSeparator)
            ++pos;
    }

    // After "<!": a comment to its "-->" (Qt steps over one character more before looking),
    // anything else to its '>'.
    void skipDeclaration()
    {
        ++pos;
        if (has(QLatin1Char('-')) && pos + 2 < len) {
            pos += 3;
            const int end = txt.indexOf(QLatin1String("-->"), pos);
            pos = end >= 0 && end + 3 <= len ? end + 3 : len;
            return;
        }
        while (pos < len && txt.at(pos++) != QLatin1Char('>')) {
        }
    }

    void skipAttributes()
    {
        while (pos < len) {
            eatSpace();
            if (has(QLatin1Char('>')) || has(QLatin1Char('/')))
                break;
            if (word().isEmpty())
                break;
            eatSpace();
            if (has(QLatin1Char('='))) {
                ++pos;
                eatSpace();
                word();
            }
        }
    }

    // A name or value, quoted or not.
    QString word()
    {
        QString result;
        if (has(QLatin1Char('"'))) {
            ++pos;
            while (pos < len) {
                const QChar c = txt.at(pos++);
                if (c == QLatin1Char('"'))
                    break;
                result += c == QLatin1Char('&') ? entity() : QString(c);
            }
        } else if (has(QLatin1Char('\''))) {
            ++pos;
            while (pos < len) {
                const QChar c = txt.at(pos++);
                if (c == QLatin1Char('\'') && txt.at(pos - 2) != QLatin1Char('\\'))
                    break;
                result += c;
            }
        } else {
            while (pos < len) {
                const QChar c = txt.at(pos++);
                if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=')
                    || c.isSpace()
                    || (c == QLatin1Char('/') && pos + 1 < len && txt.at(pos) == QLatin1Char('>'))) {
                    --pos;
                    break;
                }
                result += c == QLatin1Char('&') ? entity() : QString(c);
            }
        }
        return result;
    }

    // After '&': a numeric entity's character. A named one stands for no letter and holds
    // letters and digits only, so reading it as text ends a word where Qt ends it.
    QString entity()
    {
        const int recover = pos;
        int length = 0;
        while (pos < len) {
            const QChar c = txt.at(pos++);
            if (c.isSpace() || pos - recover > 9) {
                pos = recover;
                return QStringLiteral("&");
            }
            if (c == QLatin1Char(';'))
                break;
            ++length;
        }
        if (length > 1 && txt.at(recover) == QLatin1Char('#')) {
            QStringRef number = txt.midRef(recover + 1, length - 1);
            int base = 10;
            if (number.at(0).toLower() == QLatin1Char('x')) {
                number = number.mid(1);
                base = 16;
            }
            bool ok = false;
            const uint code = number.toUInt(&ok, base);
            // Qt maps 0x80 to 0x9f to Windows' characters, none of them a letter either.
            if (ok && QChar::requiresSurrogates(code)) {
                const QChar pair[] = {QChar(QChar::highSurrogate(code)),
                                      QChar(QChar::lowSurrogate(code))};
                return QString(pair, 2);
            }
            if (ok)
                return QString(QChar(code));
        }
        pos = recover;
        return QStringLiteral("&");
    }

    const QString &txt;
    int pos;
    const int len;
};

enum class TablePart { Table, Section, Row, Cell, Caption, None };

const char *const tablePartNames[] = {"table", "thead", "tbody", "tfoot", "tr", "td", "th", "caption"};
constexpr int tablePartNameCount = int(sizeof tablePartNames / sizeof *tablePartNames);

// The index of a table part's name in tablePartNames, or -1.
int tablePartName(const QString &name)
{
    if (name.size() < 2 || name.size() > 7)
        return -1;
    for (int i = 0; i < tablePartNameCount; ++i) {
        if (name == QLatin1String(tablePartNames[i]))
            return i;
    }
    return -1;
}

TablePart tablePartOf(int name)
{
    switch (name) {
    case 0:
        return TablePart::Table;
    case 1:
    case 2:
    case 3:
        return TablePart::Section;
    case 4:
        return TablePart::Row;
    case 5:
    case 6:
        return TablePart::Cell;
    case 7:
        return TablePart::Caption;
    default:
        return TablePart::None;
    }
}

// The table parts open where the reader is, as Qt's reader places them, nearest last.
class OpenTableParts
{
public:
    struct Part
    {
        int name;
        bool flat;
    };

    int count(int name) const { return counts[size_t(name)]; }
    int tables() const { return count(0); }
    const Part &top() const { return parts.constLast(); }

    void push(int name, bool flat)
    {
        parts.append({name, flat});
        ++counts[size_t(name)];
    }
    void pop() { --counts[size_t(parts.takeLast().name)]; }
    // Closes parts until the nearest one of part a or b is on top.
    void closeUntil(TablePart a, TablePart b = TablePart::None)
    {
        while (!parts.isEmpty() && tablePartOf(top().name) != a && tablePartOf(top().name) != b)
            pop();
    }
    // Closes the nearest open part of that name with all it holds; it must be open.
    Part closeThrough(int name)
    {
        for (;;) {
            const Part last = top();
            pop();
            if (last.name == name)
                return last;
        }
    }
    void clear()
    {
        parts.clear();
        counts.fill(0);
    }

private:
    QVector<Part> parts;
    std::array<int, tablePartNameCount> counts{};
};

// Qt reads only what stands between the clipboard's fragment marks where they are given.
void entryFragment(const QString &html, int &from, int &to)
{
    from = 0;
    to = html.size();
    const int start = html.indexOf(QLatin1String("<!--StartFragment-->"));
    if (start != -1) {
        const int end = html.indexOf(QLatin1String("<!--EndFragment-->"));
        from = start;
        to = start < end ? end : html.size();
    }
}

// What Qt's reader (Qt 5) makes of an element when it places it: the kinds it closes or moves by
// itself, and whether it is a block, or hidden with all it holds.
enum class NestingKind { Other, Void, P, Li, Dl, DdDt, Table, Section, Row, Td, Th, Caption, Body, Head };

struct NestingTraits
{
    NestingKind kind = NestingKind::Other;
    bool block = false;
    bool hidden = false;
};

NestingTraits nestingTraitsOf(const QString &tag)
{
    using K = NestingKind;
    static const QHash<QString, NestingTraits> known = {
        {QStringLiteral("blockquote"), {K::Other, true, false}},
        {QStringLiteral("body"), {K::Body, true, false}},
        {QStringLiteral("qt"), {K::Body, true, false}},
        {QStringLiteral("caption"), {K::Caption, true, false}},
        {QStringLiteral("center"), {K::Other, true, false}},
        {QStringLiteral("dd"), {K::DdDt, true, false}},
        {QStringLiteral("dt"), {K::DdDt, true, false}},
        {QStringLiteral("div"), {K::Other, true, false}},
        {QStringLiteral("dl"), {K::Dl, true, false}},
        {QStringLiteral("h1"), {K::Other, true, false}},
        {QStringLiteral("h2"), {K::Other, true, false}},
        {QStringLiteral("h3"), {K::Other, true, false}},
        {QStringLiteral("h4"), {K::Other, true, false}},
        {QStringLiteral("h5"), {K::Other, true, false}},
        {QStringLiteral("h6"), {K::Other, true, false}},
        {QStringLiteral("head"), {K::Head, false, true}},
        {QStringLiteral("hr"), {K::Void, true, false}},
        {QStringLiteral("br"), {K::Void, false, false}},
        {QStringLiteral("img"), {K::Void, false, false}},
        {QStringLiteral("meta"), {K::Void, false, true}},
        {QStringLiteral("link"), {K::Other, false, true}},
        {QStringLiteral("script"), {K::Other, false, true}},
        {QStringLiteral("style"), {K::Other, false, true}},
        {QStringLiteral("title"), {K::Other, false, true}},
        {QStringLiteral("li"), {K::Li, true, false}},
        {QStringLiteral("ol"), {K::Other, true, false}},
        {QStringLiteral("ul"), {K::Other, true, false}},
        {QStringLiteral("p"), {K::P, true, false}},
        {QStringLiteral("pre"), {K::Other, true, false}},
        {QStringLiteral("table"), {K::Table, false, false}},
        {QStringLiteral("thead"), {K::Section, false, false}},
        {QStringLiteral("tbody"), {K::Section, false, false}},
        {QStringLiteral("tfoot"), {K::Section, false, false}},
        {QStringLiteral("tr"), {K::Row, false, false}},
        {QStringLiteral("td"), {K::Td, true, false}},
        {QStringLiteral("th"), {K::Th, true, false}},
    };
    return known.value(tag);
}

// The elements open where Qt's reader is, outermost first, and whether each came through.
class NestingStack
{
public:
    struct Element
    {
        QString tag;
        NestingKind kind;
        bool block;
        bool hidden;
        bool kept;
        int nearestBlock; // the nearest block at or outside it, or -1
    };

    int size() const { return elements.size(); }
    const Element &at(int i) const { return elements.at(i); }
    int count(const QString &tag) const { return counts.value(tag); }

    void push(Element element)
    {
        const int at = elements.size();
        element.nearestBlock = element.block ? at : at > 0 ? elements.at(at - 1).nearestBlock : -1;
        ++counts[element.tag];
        elements.append(std::move(element));
    }
    Element pop()
    {
        Element last = elements.takeLast();
        --counts[last.tag];
        return last;
    }
    // The nearest open element of that tag, or -1; the elements it passes are closed next.
    int nearest(const QString &tag) const
    {
        if (count(tag) == 0)
            return -1;
        int i = elements.size() - 1;
        while (elements.at(i).tag != tag)
            --i;
        return i;
    }

private:
    QVector<Element> elements;
    QHash<QString, int> counts;
};

// Whether Qt's reader lets an element of that kind stay in parent.
bool nestingAllowedIn(NestingKind kind, const NestingStack::Element &parent)
{
    switch (kind) {
    case NestingKind::DdDt:
        return parent.kind == NestingKind::Dl;
    case NestingKind::Row:
        return parent.kind == NestingKind::Table || parent.kind == NestingKind::Section;
    case NestingKind::Td:
    case NestingKind::Th:
        return parent.kind == NestingKind::Row;
    case NestingKind::Section:
    case NestingKind::Caption:
        return parent.kind == NestingKind::Table;
    case NestingKind::Body:
        return parent.kind != NestingKind::Head;
    default:
        return true;
    }
}

} // namespace

QString shallowElementsHtml(const QString &html, int deepest)
{
    int from = 0;
    int to = 0;
    entryFragment(html, from, to);

    EntryTagScanner scanner(html, from, to);
    NestingStack open;
    QString result;
    int copied = 0;

    // Qt closes "</br>" (or another void element's name) right after that element, or after the
    // one tag opened next, to the void element's parent, which reopens elements closed between:
    // the parent's elements as they were, the ones closed since, and whether a tag opened since.
    QString voidTag;
    int voidParents = 0;
    QVector<NestingStack::Element> closedSince;
    bool openedSince = false;
    bool hrOrMeta = false;
    // A block's or line break's tag goes as an empty division, which Qt reads as a paragraph end
    // (several as one) and places where it stands: the lines stay apart, and nothing closes.
    const auto drop = [&](const EntryTagScanner::Tag &tag, bool apart) {
        result += html.midRef(copied, tag.from - copied);
        if (apart) {
            result += QLatin1String("<div />");
            voidTag.clear();
        }
        copied = tag.to;
    };
    const auto popTo = [&](int size) {
        while (open.size() > size) {
            NestingStack::Element closed = open.pop();
            if (!voidTag.isEmpty() && !openedSince)
                closedSince.append(std::move(closed));
        }
    };

    // Text that Qt would hide, in a hidden element that loses its tags, goes with them.
    const auto dropHidden = [&](int textFrom, int textTo) {
        if (open.size() > 0 && open.at(open.size() - 1).hidden && !open.at(open.size() - 1).kept) {
            result += html.midRef(copied, textFrom - copied);
            copied = textTo;
        }
    };

    EntryTagScanner::Tag tag;
    int textFrom = from;
    while (scanner.next(tag)) {
        dropHidden(textFrom, tag.from);
        if (!voidTag.isEmpty()) {
            // Text before the next tag makes it a node of its own, but for a lone space after a
            // block or hidden void element (comments are taken as text here).
            const int text = tag.from - textFrom;
            const bool space = text == 1 && html.at(textFrom).isSpace();
            const bool closesVoid = tag.closing && tag.name == voidTag;
            if (openedSince ? !closesVoid : (text > 0 && !(space && hrOrMeta)))
                voidTag.clear();
        }
        textFrom = tag.to;

        if (tag.closing) {
            if (!voidTag.isEmpty() && tag.name == voidTag) {
                const int parents = voidParents - closedSince.size();
                while (open.size() > parents)
                    open.pop();
                while (!closedSince.isEmpty())
                    open.push(closedSince.takeLast());
                if (openedSince)
                    voidTag.clear();
                continue;
            }
            const int nearest = open.nearest(tag.name);
            if (nearest < 0)
                continue;
            const bool kept = open.at(nearest).kept;
            const bool block = open.at(nearest).block;
            popTo(nearest);
            if (!kept)
                drop(tag, block);
            continue;
        }

        const NestingTraits traits = nestingTraitsOf(tag.name);
        const NestingKind kind = traits.kind;
        int parent = open.size() - 1;
        int added = 0;
        if (kind == NestingKind::Td && open.count(QStringLiteral("tr")) == 0)
            added = 2;
        else if (kind == NestingKind::Row && open.count(QStringLiteral("table")) == 0)
            added = 1;
        if (added == 0) {
            // A paragraph closes the inline elements up to a paragraph that holds it, and that.
            if (kind == NestingKind::P && parent >= 0) {
                const int block = open.at(parent).nearestBlock;
                if (block >= 0 && open.at(block).kind == NestingKind::P)
                    parent = block;
            }
            if ((kind == NestingKind::P || kind == NestingKind::Li) && parent >= 0
                && open.at(parent).kind == kind)
                --parent;
            while (parent >= 0 && !nestingAllowedIn(kind, open.at(parent)))
                --parent;
        }
        const bool hidden = traits.hidden || (parent >= 0 && open.at(parent).hidden);
        // An element that holds nothing (a void or self-closed one) is kept in a kept parent.
        const bool closed = kind == NestingKind::Void || tag.selfClosed || tag.name.isEmpty();
        const bool kept = (parent < 0 || open.at(parent).kept)
                          && parent + added + (closed ? 0 : 1) < deepest;
        const bool rearm = !voidTag.isEmpty() && !openedSince && !closed;
        if (!rearm)
            voidTag.clear();
        popTo(parent + 1);
        if (rearm)
            openedSince = true;
        if (added == 2)
            open.push({QStringLiteral("table"), NestingKind::Table, false, false, kept, -1});
        if (added == 1)
            open.push({QStringLiteral("table"), NestingKind::Table, false, false, kept, -1});
        if (added == 2)
            open.push({QStringLiteral("tr"), NestingKind::Row, false, false, kept, -1});
        if (!closed) {
            open.push({tag.name, kind, traits.block && !hidden, hidden, kept, -1});
        } else if (kind == NestingKind::Void && kept) {
            voidTag = tag.name;
            voidParents = open.size();
            closedSince.clear();
            openedSince = false;
            hrOrMeta = traits.block || traits.hidden;
        }
        if (!kept)
            drop(tag, (traits.block && !hidden) || tag.name == QLatin1String("br"));
    }
    dropHidden(textFrom, to);
    if (copied == 0)
        return html;
    result += html.midRef(copied);
    return result;
}

QString shallowTablesHtml(const QString &html, int deepest, bool *hasTables)
{
    if (hasTables)
        *hasTables = false;
    int from = 0;
    int to = 0;
    entryFragment(html, from, to);

    EntryTagScanner scanner(html, from, to);
    OpenTableParts open;
    QString result;
    int copied = 0;
    const auto replace = [&](const EntryTagScanner::Tag &tag, const QString &by) {
        result += html.midRef(copied, tag.from - copied);
        result += by;
        copied = tag.to;
    };
    // A paragraph, which Qt never nests in a paragraph as it would a division: Qt reads each
    // level of nesting in time that grows with the depth.
    const QString paragraph = QStringLiteral("<p style=\"margin-top:0px; margin-bottom:0px;\">");
    const QString paragraphEnd = QStringLiteral("</p>");

    constexpr int tableName = 0;
    constexpr int rowName = 4;
    constexpr int headerCellName = 6;
    EntryTagScanner::Tag tag;
    while (scanner.next(tag)) {
        const int name = tablePartName(tag.name);
        if (name < 0)
            continue;
        if (hasTables)
            *hasTables = true;
        const TablePart part = tablePartOf(name);
        const bool block = part == TablePart::Cell || part == TablePart::Caption;
        if (tag.closing) {
            // As Qt: the nearest open part of that name closes with all it holds; a closing tag
            // with none open is let be.
            if (open.count(name) > 0 && open.closeThrough(name).flat)
                replace(tag, block ? paragraphEnd : QString());
            continue;
        }
        const int tables = open.tables();
        bool flat = false;
        switch (part) {
        case TablePart::Table:
            // One in a table but outside its cells Qt puts where its cursor was left, which may
            // be in the table before it, and such tables nest deeper one by one.
            flat = tables + 1 > deepest
                   || (tables > 0
                       && (tablePartOf(open.top().name) != TablePart::Cell || open.top().flat));
            break;
        case TablePart::Section:
        case TablePart::Caption:
            // Only in a table: Qt closes everything up to the nearest one, or to the top.
            if (tables == 0) {
                open.clear();
            } else {
                open.closeUntil(TablePart::Table);
                flat = open.top().flat;
            }
            break;
        case TablePart::Row:
            // A row outside any table opens one of its own.
            if (tables == 0)
                open.push(tableName, 1 > deepest);
            open.closeUntil(TablePart::Table, TablePart::Section);
            flat = open.top().flat;
            break;
        case TablePart::Cell:
            // A cell outside any row opens a table and a row of its own; a header cell does not,
            // and goes to the top.
            if (open.count(rowName) == 0) {
                if (name == headerCellName) {
                    open.clear();
                    break;
                }
                const bool deep = tables + 1 > deepest || (tables > 0 && open.top().flat);
                open.push(tableName, deep);
                open.push(rowName, deep);
            }
            open.closeUntil(TablePart::Row);
            flat = open.top().flat;
            break;
        case TablePart::None:
            break;
        }
        open.push(name, flat);
        if (tag.selfClosed)
            open.pop();
        if (flat)
            replace(tag, block && !tag.selfClosed ? paragraph : QString());
    }
    if (copied == 0)
        return html;
    result += html.midRef(copied);
    return result;
}

bool tablesDeeperThan(const QTextDocument &document, int deepest)
{
    QVector<QPair<QTextFrame *, int>> frames{{document.rootFrame(), 0}};
    while (!frames.isEmpty()) {
        const QPair<QTextFrame *, int> frame = frames.takeLast();
        if (frame.second > deepest)
            return true;
        const QList<QTextFrame *> children = frame.first->childFrames();
        for (QTextFrame *child : children)
            frames.append({child, frame.second + 1});
    }
    return false;
}
