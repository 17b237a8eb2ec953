/*
 * Turns the Office Math paragraph that the clipboard carries as HTML into the engine's linear
 * input text together with font runs. importClipboardHtml cuts out the oMathPara element, removes
 * forged marks and the HTML that keeps it from being XML, reads it into a tree of PmOmmlNode with
 * the importer itself as the root, converts that tree recursively through nodeToLinear, and turns
 * the style markers into runs last. The conversion carries styles, matrix rows and cells, line
 * breaks and the two escaped angle brackets as mark characters from PmOmmlMark's range, so the
 * input must be cleared of them before any are added, and leftovers become text at the end. At
 * every text node the symbol tables turn characters back into the engine's keywords.
 */
#include "pmommlimporter.h"

#include "rynumbers.h"
#include "ryviewzoom.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// One QChar per mark. removeForgedMarks clears the input of all of them before the conversion adds
// its own, so each mark met later was put there by the conversion.
const QChar styleOpen(PmOmmlMark::styleOpen);
const QChar styleClose(PmOmmlMark::styleClose);
const QChar matrixRow(PmOmmlMark::matrixRow);
const QChar matrixCellMark(PmOmmlMark::matrixCell);
const QChar lineBreak(PmOmmlMark::lineBreak);
const QChar greater(PmOmmlMark::greater);
const QChar less(PmOmmlMark::less);

// Both ends of the mark range count as marks.
bool isMark(QChar c)
{
    return c.unicode() >= PmOmmlMark::first && c.unicode() <= PmOmmlMark::last;
}

// Translated in the "PmOmmlImporter" context.
QString importMessage(const char *text)
{
    return QCoreApplication::translate("PmOmmlImporter", text);
}

// The degree sign maps to the backtick, the engine's degree keyword, so that a pasted degree
// stays a degree.
const char symbolTextA[] =
    ">=,8805,<=,8804,<>,8800,!=,8800,=/,8800,=~,8773,->,8594,=>,8658,<=>,8660,+-,177,-+,8723,"
    "/ ,247,~=,8773,~~,8776,-=,8801,prop,8733,tri,8710,ang,8736,inf,8734,perp,8869,$and,8745,"
    "$or,8746,element,8712,notelement,8713,notsubset,8836,propersubset,8834,subset,8838,"
    "tf,8756,pd,8706,nabla,8711,te,8707,fa,8704,es,8709,dp,183,`,176,pi,960,th,952,al,945,"
    "be,946,ch,967,de,948,ph,966,ga,947,la,955,mu,956,rh,961,SI,931,om,969,OM,937,si,963,"
    "ep,949,ze,950,et,951,io,953,ka,954,nu,957,xi,958,ta,964,up,965,ps,968,GA,915,DE,916,"
    "TH,920,LA,923,XI,926,PI,928,UP,933,PH,934,PS,936,int,8747,sum,8721,product,8719,"
    "[|,10214,|],10215,au,197";

QString symbolTextB()
{
    // The last two pairs take the greater and less marks themselves as their values.
    return QStringLiteral("CC,8450,ZZ,8484,RR,8477,QQ,8474,NN,8469,-+,8723,> ,") + greater
           + QStringLiteral(",< ,") + less;
}

// Both tables, parsed once for every node of every import. Every value is one character, so
// one pass over a text does what the replacements in table order do: no keyword holds a value.
struct SymbolTables
{
    // Pairs of the first table, in the order the text lists them.
    QVector<PmSymbolPair> a;
    // Pairs of the second table, searched after the first.
    QVector<PmSymbolPair> b;
    QHash<QChar, QString> byValue;    // the first keyword of every one-character value
    QVector<PmSymbolPair> textValues; // values that stayed text, in table order
    // Texts pass through the tables at every level of the tree: most hold no value at all.
    std::array<bool, 0x10000> isValue{};
};

// The first table is scanned before the second, so where both hold one value, byValue keeps the
// first table's keyword. One-character values are set in isValue; longer ones go to textValues in
// table order; empty values are dropped.
SymbolTables buildSymbolTables()
{
    SymbolTables tables;
    tables.a = parseSymbolPairs(QLatin1String(symbolTextA));
    tables.b = parseSymbolPairs(symbolTextB());
    for (const QVector<PmSymbolPair> *table : {&tables.a, &tables.b}) {
        for (const PmSymbolPair &pair : *table) {
            if (pair.value.size() == 1) {
                tables.isValue[pair.value.at(0).unicode()] = true;
                if (!tables.byValue.contains(pair.value.at(0)))
                    tables.byValue.insert(pair.value.at(0), pair.keyword);
            } else if (!pair.value.isEmpty()) {
                tables.textValues.append(pair);
            }
        }
    }
    return tables;
}

const SymbolTables &symbolTables()
{
    // Built on the first call only; C++ runs that initialisation once even when first calls arrive
    // together.
    static const SymbolTables tables = buildSymbolTables();
    return tables;
}

// Decimal references of the mathematical letters and their plain forms.
QHash<QString, QString> buildMathLetters()
{
    QHash<QString, QString> letters;
    // Seven alphabets per letter. Letter k gets, for every offset, a lowercase entry keyed from
    // 119834 and an uppercase one from 119808, each key the decimal text as it stands in an
    // "&#...;" reference: k = 1 with offset 0 maps "119835" to "b" and "119809" to "B".
    const int offsets[] = {0, 52, 104, 416, 468, 520, 572};
    for (int k = 0; k < 26; ++k) {
        for (const int offset : offsets) {
            letters.insert(QString::number(119834 + k + offset), QString(QLatin1Char('a' + k)));
            letters.insert(QString::number(119808 + k + offset), QString(QLatin1Char('A' + k)));
        }
    }
    // The italic h of the plain alphabet stands in for the gap in the italic one.
    letters.insert(QStringLiteral("8462"), QStringLiteral("h"));
    // Greek letters map to the engine's two-letter keywords, not to characters, so they read back
    // as Greek tokens.
    const struct { int code; const char *keyword; } greek[] = {
        {120587, "pi"}, {120579, "th"}, {120572, "al"}, {120573, "be"}, {120594, "ch"},
        {120575, "de"}, {120576, "ep"}, {120593, "ph"}, {120574, "ga"}, {120582, "la"},
        {120583, "mu"}, {120590, "si"}, {120588, "rh"}, {120577, "ze"}, {120596, "om"},
        {120578, "et"}, {120580, "io"}, {120581, "ka"}, {120584, "nu"}, {120585, "xi"},
        {120591, "ta"}, {120592, "up"}, {120595, "ps"}, {120564, "SI"}, {120549, "DE"},
        {120570, "OM"}, {120548, "GA"}, {120553, "TH"}, {120561, "PI"}, {120556, "LA"},
        {120559, "XI"}, {120566, "UP"}, {120567, "PH"}, {120569, "PS"}};
    for (const auto &letter : greek)
        letters.insert(QString::number(letter.code), QLatin1String(letter.keyword));
    return letters;
}

// Built once, on first use, and shared by every import.
const QHash<QString, QString> &mathLetters()
{
    static const QHash<QString, QString> letters = buildMathLetters();
    return letters;
}

bool isDigit(QChar c)
{
    // ASCII digits only: normaliseMathAlphanumerics reads decimal references, whose digits are
    // always ASCII.
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Removes the marks, typed or as character references (decimal or hexadecimal, with any number
// of leading zeros), from the clipboard text.
QString removeForgedMarks(const QString &html)
{
    QString out;
    out.reserve(html.size());
    const int n = html.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = html.at(i);
        // A mark typed as a character is dropped outright.
        if (isMark(c))
            continue;
        // A reference needs at least "&#" and one more character; an "x" or "X" there makes the
        // digits hexadecimal.
        if (c == QLatin1Char('&') && i + 2 < n && html.at(i + 1) == QLatin1Char('#')) {
            const bool hex = html.at(i + 2) == QLatin1Char('x') || html.at(i + 2) == QLatin1Char('X');
            int j = i + (hex ? 3 : 2);
            quint64 code = 0;
            bool digits = false;
            for (; j < n; ++j) {
                const ushort d = html.at(j).toLower().unicode();
                int value = -1;
                if (d >= '0' && d <= '9')
                    value = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    value = d - 'a' + 10;
                if (value < 0)
                    break;
                digits = true;
                // Beyond every character the value no longer matters, only where the digits end.
                if (code <= 0x10FFFF)
                    code = code * (hex ? 16 : 10) + quint64(value);
            }
            // Only a complete reference, closed by ";", whose value lies in the mark range is
            // dropped, by moving i onto the ";". Anything else is copied on from its "&", one
            // character at a time, so a reference to any other character reaches the XML reader
            // unchanged. Leading zeros add nothing to code, so padded forms of a mark are caught
            // too.
            if (digits && j < n && html.at(j) == QLatin1Char(';') && code >= PmOmmlMark::first
                && code <= PmOmmlMark::last) {
                i = j;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Removes every "<span>" without attributes and, when no other span opens before it, the
// "</span>" that follows it: the same removals as repeating the search from the start, in one
// pass. (A removal never brings a later bare span closer to its "</span>".)
QString removeBareSpans(const QString &html)
{
    // A bare span and its close are cut, so spans that only group text do not show up as nodes of
    // the tree.
    const QString bare = QStringLiteral("<span>");
    const QString anyOpen = QStringLiteral("<span");
    const QString close = QStringLiteral("</span>");
    QVector<QPair<int, int>> cuts; // position, length
    // The next "<span" and "</span>" after the bare span at hand: -2 before the first search,
    // -1 when none is left, so that every search goes on where the last one ended.
    int nextOpen = -2;
    int nextClose = -2;
    int from = 0;
    for (;;) {
        const int at = html.indexOf(bare, from);
        if (at < 0)
            break;
        const int after = at + bare.size();
        // The close is searched again only when the last one found lies before this bare span's
        // end; otherwise it is still the next one.
        if (nextClose != -1 && nextClose < after)
            nextClose = html.indexOf(close, after);
        if (nextOpen != -1 && nextOpen < after)
            nextOpen = html.indexOf(anyOpen, after);
        cuts.append({at, bare.size()});
        // The close goes only when no "<span", bare or with attributes, opens between this span
        // and it: "<span>a</span>" loses both tags, while "<span>a<span style=x>b</span>" loses
        // only the first opening tag.
        if (nextClose >= 0 && (nextOpen < 0 || nextOpen > nextClose))
            cuts.append({nextClose, close.size()});
        from = after;
    }
    if (cuts.isEmpty())
        return html;
    // Cuts are appended per bare span, with a close often after the next bare span's position, so
    // they are sorted into text order before copying.
    std::sort(cuts.begin(), cuts.end());
    QString out;
    out.reserve(html.size());
    int kept = 0;
    for (const auto &cut : qAsConst(cuts)) {
        // A cut that starts inside text already cut is skipped, so no part is removed twice.
        if (cut.first < kept)
            continue;
        out += html.midRef(kept, cut.first - kept);
        kept = cut.first + cut.second;
    }
    out += html.midRef(kept);
    return out;
}

// Everything from a style marker's start to the end of its body removed.
QString withoutStyleMarkers(const QString &text)
{
    // With no opening marker the text comes back as it stands.
    if (!text.contains(styleOpen))
        return text;
    QString out;
    int i = 0;
    for (;;) {
        const int open = text.indexOf(styleOpen, i);
        if (open < 0)
            break;
        out += text.midRef(i, open - i);
        // Only the marker itself goes: the text between one marker and the next stays. An opening
        // marker with no close removes everything to the end of the text.
        const int close = text.indexOf(styleClose, open + 1);
        if (close < 0) {
            i = text.size();
            break;
        }
        i = close + 1;
    }
    out += text.midRef(i);
    return out;
}

QString brackets(const QString &open, const QString &content, const QString &close)
{
    return open + content + close;
}

QString accentToLinear(const PmOmmlNode &node, const PmOmmlNode &properties)
{
    // e keeps its style markers for the output; plain, without them, is what the length and case
    // tests measure.
    const QString e = node.convertChild(QStringLiteral("e"));
    const QString plain = withoutStyleMarkers(e);
    // A missing or empty character is the hat that the Office Math writer leaves unnamed.
    const QString chr = properties.childAttribute(QStringLiteral("chr"), QStringLiteral("m:val"));
    // A one-character chr gives its code and an empty or missing one the hat; a longer text gives
    // 0, which reaches the default case and writes nothing.
    const ushort accent = chr.size() == 1 ? chr.at(0).unicode() : (chr.isEmpty() ? 0x0302 : 0);
    switch (accent) {
    case 0x0305: // overline
        // One character gets a trailing "_"; two capitals are written as they are; anything else
        // is bracketed: "x" gives "x_", "AB" gives "AB", "ab" gives "(ab)_".
        if (plain.size() == 1)
            return e + QLatin1Char('_');
        if (plain.size() == 2 && isAllUpperCase(plain))
            return e;
        return brackets(QStringLiteral("("), e, QStringLiteral(")_"));
    case 0x0307: // dot
        return e + QLatin1Char(':');
    case 0x20D7: // arrow to the right
        // A single letter of one case is written bare; anything else takes the "-->(" form.
        if (plain.size() == 1 && (isAllUpperCase(plain) || isAllLowerCase(plain)))
            return e;
        return brackets(QStringLiteral("-->("), e, QStringLiteral(")"));
    case 0x20D6: // arrow to the left
        return brackets(QStringLiteral("<--("), e, QStringLiteral(")"));
    case 0x20E1: // arrow both ways
        if (plain.size() == 1 && isAllUpperCase(plain))
            return e;
        return brackets(QStringLiteral("<->("), e, QStringLiteral(")"));
    case 0x0308: // two dots
        return e + QLatin1String("::");
    case 0x0330: // tilde below
        return e;
    case 0x0302: // hat
        // One character gets "^^"; anything longer becomes "arc(...)".
        if (plain.size() == 1)
            return e + QLatin1String("^^");
        return brackets(QStringLiteral("arc("), e, QStringLiteral(")"));
    default:
        return QString();
    }
}

// Combinations and permutations written with scripts before the letter: the pre-subscript
// and the pre-superscript each become a count before the letter, the letter's own subscript
// the count after it.
QString preScriptsToLinear(const PmOmmlNode &node)
{
    // The base must itself be a subscripted letter whose plain text starts with C or P; otherwise
    // nothing is written. For each pre-script whose plain text is not a lone space, the script,
    // the letter and the base's subscript are appended: a pre-subscript n, an empty
    // pre-superscript and a base C with subscript r give "nCr".
    const PmOmmlNode *e = node.childNamed(QStringLiteral("e"));
    const PmOmmlNode *sub = e ? e->childNamed(QStringLiteral("sSub")) : nullptr;
    if (!sub)
        return QString();
    const QString plain = withoutStyleMarkers(nodeToLinear(*e));
    if (!(plain.startsWith(QLatin1Char('C')) || plain.startsWith(QLatin1Char('P'))))
        return QString();
    const QString letter = plain.left(1);
    const QString after = sub->convertChild(QStringLiteral("sub"));
    QString text;
    for (const QString &script : {QStringLiteral("sub"), QStringLiteral("sup")}) {
        const QString count = node.convertChild(script);
        if (withoutStyleMarkers(count) != QLatin1String(" "))
            text += count + letter + after;
    }
    return text;
}

QString naryToLinear(const PmOmmlNode &node, const PmOmmlNode &properties)
{
    QString chr;
    // chr stays empty when the attribute is missing, and an empty chr means the integral.
    properties.findChildAttribute(QStringLiteral("chr"), QStringLiteral("m:val"), &chr);
    QString keyword;
    if (chr.isEmpty())
        keyword = QStringLiteral("int");
    else if (chr == QChar(0x2211))
        keyword = QStringLiteral("sigma");
    else if (chr == QChar(0x220F))
        keyword = QStringLiteral("product");
    else
        return QString();
    const QString sub = node.convertChild(QStringLiteral("sub"));
    const QString sup = node.convertChild(QStringLiteral("sup"));
    const QString e = node.convertChild(QStringLiteral("e"));
    // Limits, when either is given, go in one parenthesised pair, lower then upper: a sum over i=1
    // to n of e gives "sigma(i=1,n)e".
    if (sub.isEmpty() && sup.isEmpty())
        return keyword + e;
    return keyword + QLatin1Char('(') + sub + QLatin1Char(',') + sup + QLatin1Char(')') + e;
}

QString delimiterToLinear(const PmOmmlNode &node, const PmOmmlNode &properties)
{
    QString open;
    QString close;
    // A missing begChr or endChr falls back to a parenthesis; one that is present but empty stays
    // empty. open also stays empty when begChr is missing, which the evaluation bar test relies
    // on.
    const bool hasOpen =
        properties.findChildAttribute(QStringLiteral("begChr"), QStringLiteral("m:val"), &open);
    const bool hasClose =
        properties.findChildAttribute(QStringLiteral("endChr"), QStringLiteral("m:val"), &close);
    const QString e = node.convertChild(QStringLiteral("e"));
    // The evaluation bar: the expression, then the "@" that its subscript follows.
    if (open.isEmpty() && close == QLatin1String("|"))
        return e + QLatin1String(" @");
    // Each bracket goes through the symbol tables, so a bracket character found there is written
    // as its keyword.
    return applySymbolTables(hasOpen ? open : QStringLiteral("(")) + e
           + applySymbolTables(hasClose ? close : QStringLiteral(")"));
}

// Whether the output ends with "@" once text is appended to output that did (or did not).
bool endsWithAt(bool afterAt, const QString &text)
{
    // An empty text leaves the answer as it was, so the state carries across children with no
    // output: afterAt true with text "" gives true, and "x@" gives true whatever afterAt is.
    return text.isEmpty() ? afterAt : text.endsWith(QLatin1Char('@'));
}

QString spanToLinear(const PmOmmlNode &node, bool afterAt)
{
    // A line-break mark anywhere in the span's own text is removed there, and one CRLF is written
    // after the whole span instead.
    QString own = node.text;
    const bool hadBreak = own.contains(lineBreak);
    own.remove(lineBreak);
    const QString opening =
        styleMarker(node.attributes.value(QLatin1String("style")).toString()) + own;
    // The span's style marker opens before its text and an empty marker closes after its children;
    // resolveStyleMarkers restores the outer style at that empty marker.
    QString text = opening + node.convertChildren(endsWithAt(afterAt, opening)) + styleOpen
                   + styleClose;
    if (hadBreak)
        text += QLatin1String("\r\n");
    return text;
}

QString doubleStruck(QString text)
{
    // Each of the five letters is doubled, matching the two-letter keywords of the second table:
    // "R" gives "RR" and "CR" gives "CCRR".
    for (const char letter : {'C', 'R', 'Z', 'N', 'Q'})
        text.replace(QLatin1Char(letter), QString(2, QLatin1Char(letter)));
    return text;
}

bool isDoubleStruckRun(const PmOmmlNode &node)
{
    // Only a run whose rPr has an scr child with m:val "double-struck" counts.
    const PmOmmlNode *properties = node.childNamed(QStringLiteral("rPr"));
    return properties
           && properties->childAttribute(QStringLiteral("scr"), QStringLiteral("m:val"))
                  == QLatin1String("double-struck");
}

} // namespace

// Reads "keyword,value,keyword,value" text. A trailing keyword with no comma after it is dropped;
// a value runs to the next comma or to the end. A value that parses to a number from 1 to 65499
// after truncation becomes that one UTF-16 unit: "ab,65" gives the keyword "ab" with value "A",
// "x,12.9" the unit 12. Any other value stays as written.
QVector<PmSymbolPair> parseSymbolPairs(const QString &text)
{
    QVector<PmSymbolPair> pairs;
    int from = 0;
    for (;;) {
        const int keywordEnd = text.indexOf(QLatin1Char(','), from);
        if (keywordEnd < 0)
            break;
        const int valueEnd = text.indexOf(QLatin1Char(','), keywordEnd + 1);
        PmSymbolPair pair;
        pair.keyword = text.mid(from, keywordEnd - from);
        pair.value = text.mid(keywordEnd + 1, valueEnd < 0 ? -1 : valueEnd - keywordEnd - 1);
        const double code = std::trunc(parseNumber(pair.value, true));
        if (code >= 1 && code <= 65499)
            pair.value = QString(QChar(ushort(code)));
        pairs.append(pair);
        if (valueEnd < 0)
            break;
        from = valueEnd + 1;
    }
    return pairs;
}

QString applySymbolTables(const QString &text)
{
    // Two passes: one-character values are replaced by their first keyword in a single scan, then
    // every longer value is replaced in table order.
    const SymbolTables &tables = symbolTables();
    QString out;
    int kept = 0;
    const QChar *characters = text.constData();
    for (int i = 0; i < text.size(); ++i) {
        // isValue answers most characters with one array lookup before the hash is consulted.
        if (!tables.isValue[characters[i].unicode()])
            continue;
        const auto keyword = tables.byValue.constFind(characters[i]);
        // Reserved once, at the first hit, so a text with no hit never allocates.
        if (out.isNull())
            out.reserve(text.size() + 16);
        out += text.midRef(kept, i - kept);
        out += *keyword;
        kept = i + 1;
    }
    // kept is above zero only once a character has been replaced; with no hit the text itself is
    // taken.
    if (kept > 0)
        out += text.midRef(kept);
    else
        out = text;
    for (const PmSymbolPair &pair : tables.textValues)
        out.replace(pair.value, pair.keyword);
    return out;
}

// Replaces each decimal reference "&#N;" whose N is a key of the letter table by its plain letter
// or keyword. N must start with a nonzero digit and have at most seven digits, so a zero-padded
// reference is left alone. "&#119835;" becomes "b".
QString normaliseMathAlphanumerics(const QString &html)
{
    const QHash<QString, QString> &letters = mathLetters();
    QString out;
    int kept = 0;
    const int n = html.size();
    // i + 3 < n: the shortest reference looked at is "&#" with one digit and ";".
    for (int i = 0; i + 3 < n; ++i) {
        if (html.at(i) != QLatin1Char('&') || html.at(i + 1) != QLatin1Char('#')
            || !isDigit(html.at(i + 2)) || html.at(i + 2) == QLatin1Char('0'))
            continue;
        int j = i + 2;
        while (j < n && j - i < 9 && isDigit(html.at(j)))
            ++j;
        if (j >= n || html.at(j) != QLatin1Char(';'))
            continue;
        const auto letter = letters.constFind(html.mid(i + 2, j - i - 2));
        if (letter == letters.constEnd())
            continue;
        out += html.midRef(kept, i - kept);
        out += *letter;
        kept = j + 1;
        // The loop resumes after the ";", so the replaced reference is not scanned again.
        i = j;
    }
    if (kept == 0)
        return html;
    out += html.midRef(kept);
    return out;
}

PmOmmlNode::PmOmmlNode(const QString &name, PmOmmlNode *parent)
    : parent(parent)
    , name(name)
{
}

// A node owns its children and deletes them, and they their own, so deleting the root frees the
// whole tree.
PmOmmlNode::~PmOmmlNode()
{
    qDeleteAll(children);
}

// The first child of that name, in document order; nullptr when there is none.
PmOmmlNode *PmOmmlNode::childNamed(const QString &childName) const
{
    for (PmOmmlNode *child : children) {
        if (child->name == childName)
            return child;
    }
    return nullptr;
}

// A missing child yields defaultText as it stands, without conversion.
QString PmOmmlNode::convertChild(const QString &childName, const QString &defaultText) const
{
    const PmOmmlNode *child = childNamed(childName);
    return child ? nodeToLinear(*child) : defaultText;
}

QString PmOmmlNode::convertChildPlain(const QString &childName, const QString &defaultText) const
{
    return withoutStyleMarkers(convertChild(childName, defaultText));
}

// The first child of that name that carries the attribute; value is left untouched when none does.
bool PmOmmlNode::findChildAttribute(const QString &childName, const QString &attribute,
                                    QString *value) const
{
    for (const PmOmmlNode *child : children) {
        if (child->name == childName && child->attributes.hasAttribute(attribute)) {
            *value = child->attributes.value(attribute).toString();
            return true;
        }
    }
    return false;
}

QString PmOmmlNode::childAttribute(const QString &childName, const QString &attribute,
                                   const QString &defaultValue) const
{
    QString value;
    return findChildAttribute(childName, attribute, &value) ? value : defaultValue;
}

// Each child's output goes through the symbol tables, and each child learns whether the output so
// far ends with "@".
QString PmOmmlNode::convertChildren(bool afterAt) const
{
    QString text;
    for (const PmOmmlNode *child : children)
        text += applySymbolTables(nodeToLinear(*child, endsWithAt(afterAt, text)));
    return text;
}

QString nodeToLinear(const PmOmmlNode &node, bool afterAt)
{
    const QString &name = node.name;
    const auto child = [&node](const char *childName) {
        return node.convertChild(QLatin1String(childName));
    };

    // A double-struck run writes its own text and its children's output with the five set letters
    // doubled.
    if (name == QLatin1String("r") && isDoubleStruckRun(node))
        return doubleStruck(node.text + node.convertChildren());
    // Numerator and denominator are each bracketed: a over b gives "(a)/(b)".
    if (name == QLatin1String("f"))
        return QLatin1Char('(') + child("num") + QLatin1String(")/(") + child("den")
               + QLatin1Char(')');
    if (name == QLatin1String("sSup"))
        return child("e") + QLatin1String("^(") + child("sup") + QLatin1Char(')');
    if (name == QLatin1String("sSub")) {
        // Word may write the evaluation bar and its subscript side by side, the subscript on an
        // empty base: the "@" is then the last of the output before it.
        const QString e = child("e");
        // After an "@" the subscript opens with "(", elsewhere with "\(": x with subscript 1 gives
        // "x\(1)", while an empty base after an evaluation bar's "@" with subscript a gives "(a)".
        const QString open = endsWithAt(afterAt, e) ? QStringLiteral("(")
                                                    : QStringLiteral("\\(");
        return e + open + child("sub") + QLatin1Char(')');
    }
    if (name == QLatin1String("sSubSup")) {
        // Each child is converted once: a nested script would otherwise double the work at
        // every level.
        const QString e = child("e");
        const QString plain = withoutStyleMarkers(e);
        // A lone C or P is a combination or permutation: superscript, letter, subscript, so C with
        // n above and r below gives "nCr". Anything else gives "x(a),(b)".
        if (plain == QLatin1String("C") || plain == QLatin1String("P"))
            return child("sup") + e + child("sub");
        return e + QLatin1Char('(') + child("sub") + QLatin1String("),(") + child("sup")
               + QLatin1Char(')');
    }
    if (name == QLatin1String("d")) {
        const PmOmmlNode *properties = node.childNamed(QStringLiteral("dPr"));
        return properties ? delimiterToLinear(node, *properties) : QString();
    }
    if (name == QLatin1String("rad")) {
        const PmOmmlNode *properties = node.childNamed(QStringLiteral("radPr"));
        // A hidden degree gives "sr(e)"; otherwise the degree comes first: a cube root of x gives
        // "(3)root(x)".
        if (properties
            && properties->childAttribute(QStringLiteral("degHide"), QStringLiteral("m:val"))
                   == QLatin1String("on"))
            return QLatin1String("sr(") + child("e") + QLatin1Char(')');
        return QLatin1Char('(') + child("deg") + QLatin1String(")root(") + child("e")
               + QLatin1Char(')');
    }
    if (name == QLatin1String("acc")) {
        const PmOmmlNode *properties = node.childNamed(QStringLiteral("accPr"));
        return properties ? accentToLinear(node, *properties) : QString();
    }
    if (name == QLatin1String("sPre"))
        return preScriptsToLinear(node);
    // Only the lim child is converted; the base e of the limLow element is not written.
    if (name == QLatin1String("limLow"))
        return QLatin1String("lim(") + child("lim") + QLatin1Char(')');
    if (name == QLatin1String("borderBox"))
        return QLatin1String("box(") + child("e") + QLatin1Char(')');
    if (name == QLatin1String("nary")) {
        const PmOmmlNode *properties = node.childNamed(QStringLiteral("naryPr"));
        return properties ? naryToLinear(node, *properties) : QString();
    }
    if (name == QLatin1String("m")) {
        QString rows;
        // Every "mr" row is followed by a row mark; children of other names are left out.
        for (const PmOmmlNode *row : node.children) {
            if (row->name == QLatin1String("mr"))
                rows += nodeToLinear(*row) + matrixRow;
        }
        return matrixToLinear(rows);
    }
    if (name == QLatin1String("mr")) {
        QString cells;
        // Each "e" cell's children are converted without the cell's own text, and each cell is
        // followed by a cell mark.
        for (const PmOmmlNode *cell : node.children) {
            if (cell->name == QLatin1String("e"))
                cells += cell->convertChildren() + matrixCellMark;
        }
        return cells;
    }
    if (name == QLatin1String("span"))
        return spanToLinear(node, afterAt);
    // Every other element writes its own text, then its children, passing on whether that text
    // ends the output with "@".
    return node.text + node.convertChildren(endsWithAt(afterAt, node.text));
}

QString matrixToLinear(const QString &text)
{
    QVector<QStringList> rows;
    // Every row and every cell ends with its mark, so the last piece of each split is empty and is
    // left out.
    const QStringList rowTexts = text.split(matrixRow);
    int columns = 0;
    for (int r = 0; r + 1 < rowTexts.size(); ++r) {
        QStringList cells = rowTexts.at(r).split(matrixCellMark);
        cells.removeLast(); // after the last cell's mark
        columns = std::max(columns, int(cells.size()));
        rows.append(cells);
    }
    QString out;
    // Written column by column: a column's cells are joined by commas, a cell of two or more
    // characters is bracketed, and columns are separated by spaces; shorter rows supply empty
    // cells. Rows a,b and c,d give "a,c b,d".
    for (int c = 0; c < columns; ++c) {
        for (const QStringList &cells : qAsConst(rows)) {
            const QString cell = c < cells.size() ? cells.at(c) : QString();
            out += cell.size() >= 2 ? QLatin1Char('(') + cell + QLatin1String("),")
                                    : cell + QLatin1Char(',');
        }
        out[out.size() - 1] = QLatin1Char(' ');
    }
    // Drops the final space; on an empty matrix out is empty and nothing is removed.
    out.chop(1);
    return out;
}

// Builds the marker body "family,size,color" from a CSS style. The size loses "pt"; the family
// keeps what stands before its first comma, less one character for the closing quote, with quotes
// removed, and any family naming "Cambria Math" becomes "Cambria". The colour defaults to black.
// "font-size:11.0pt;font-family:"Cambria Math",serif" gives "Cambria,11.0,black".
QString styleMarker(const QString &style)
{
    QString size;
    QString family;
    QString color = QStringLiteral("black");
    QStringList parts = style.split(QLatin1Char(';'));
    for (QString &part : parts) {
        chopLeadingChar(part, QLatin1Char(' '));
        if (part.startsWith(QLatin1String("font-size:"))) {
            size = part.mid(10);
            size.remove(QLatin1String("pt"));
        } else if (part.startsWith(QLatin1String("font-family:"))) {
            family = part.mid(12);
            const int comma = family.indexOf(QLatin1Char(','));
            if (comma >= 0)
                family.truncate(std::max(0, comma - 1)); // with the closing quote
            family.remove(QLatin1Char('"'));
            if (family.contains(QLatin1String("Cambria Math")))
                family = QStringLiteral("Cambria");
        } else if (part.startsWith(QLatin1String("color:"))) {
            color = part.mid(6);
        }
    }
    return styleOpen + family + QLatin1Char(',') + size + QLatin1Char(',') + color + styleClose;
}

// The importer is the tree's root, named "r"; current starts there, and the view zoom is read once
// for every size this importer applies.
PmOmmlImporter::PmOmmlImporter()
    : PmOmmlNode(QStringLiteral("r"))
    , current(this)
    , viewZoom(readViewZoom())
{
}

void PmOmmlImporter::reset()
{
    qDeleteAll(children);
    children.clear();
    text.clear();
    current = this;
    runs.clear();
    styleStack.clear();
    m_result = Result::Ok;
    m_errorText.clear();
}

// Empties the tree and the runs, records Nothing with its reason, and returns the empty text for
// the caller to return.
QString PmOmmlImporter::nothing(const QString &why)
{
    qDeleteAll(children);
    children.clear();
    text.clear();
    current = this;
    runs.clear();
    m_result = Result::Nothing;
    m_errorText = why;
    return QString();
}

QString PmOmmlImporter::importClipboardHtml(const QString &html)
{
    reset();

    // 1. The Office Math paragraph, in an element that declares the namespaces it uses.
    const QString startTag = QStringLiteral("<m:oMathPara");
    const QString endTag = QStringLiteral("</m:oMathPara>");
    // The first opening tag and the first closing tag; an end that stands before the start counts
    // as no Office Math.
    const int start = html.indexOf(startTag);
    const int end = html.indexOf(endTag);
    if (start < 0 || end < start)
        return nothing(importMessage("The clipboard holds no Office Math."));
    // The limit applies to the cut piece, tags included, before any copy of it is made.
    if (end + endTag.size() - start > maxPieceLength)
        return nothing(importMessage("The Office Math on the clipboard is too large."));
    // The wrapping element declares the namespaces that the prefixed names use, and forged marks
    // are removed from the piece before the conversion brings in any marks of its own.
    QString xml =
        QStringLiteral("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                       "xmlns:w=\"urn:schemas-microsoft-com:office:word\" "
                       "xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\" "
                       "xmlns=\"http://www.w3.org/TR/REC-html40\">")
        + removeForgedMarks(html.mid(start, end + endTag.size() - start))
        + QStringLiteral("</html>");

    // 2. to 4. The HTML that keeps it from being XML, and the mathematical letters.
    xml.replace(QLatin1String("<br>"), QString(lineBreak));
    // Every form of the no-break space becomes a plain space.
    xml.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    xml.replace(QLatin1String("&#160;"), QLatin1String(" "));
    xml.replace(QChar(0x00A0), QLatin1Char(' '));
    // Escaped angle brackets become marks before reading, so they stay apart from markup and reach
    // the symbol tables, or step 6, as marks.
    xml.replace(QLatin1String("&gt;"), QString(greater));
    xml.replace(QLatin1String("&lt;"), QString(less));
    xml.remove(QLatin1String("lang=EN-US "));
    // Bare spans go first, then the letter references are turned into plain letters and keywords.
    xml = normaliseMathAlphanumerics(removeBareSpans(xml));

    // 5. The tree.
    if (!readTree(xml))
        return nothing(importMessage("The Office Math on the clipboard is nested too deeply."));

    // 6. Its linear text; marks of the conversion that no construct took are text again.
    QString linear = nodeToLinear(*this);
    // A line-break mark followed by a newline and two spaces becomes one newline; the marks left
    // after that become newlines too.
    linear.replace(lineBreak + QStringLiteral("\n  "), QLatin1String("\n"));
    linear.replace(lineBreak, QLatin1Char('\n'));
    // Marks that no construct took become visible placeholders in the text.
    linear.replace(matrixRow, QLatin1String("$mr$"));
    linear.replace(matrixCellMark, QLatin1String("$me$"));
    linear.replace(greater, QLatin1String("%%gt%%"));
    linear.replace(less, QLatin1String("%%lt%%"));

    // 7. The runs.
    return resolveStyleMarkers(linear);
}

bool PmOmmlImporter::readTree(const QString &xml)
{
    // The reader is reused from import to import, so it is cleared before the new data goes in.
    reader.clear();
    reader.addData(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // One more than the Office Math's own depth: the wrapping element.
            if (++depth > maxDepth + 1)
                return false;
            // The new node is owned by current and becomes current until its end tag.
            auto *node = new PmOmmlNode(reader.name().toString(), current);
            node->attributes = reader.attributes();
            current->children.append(node);
            current = node;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            // An end tag never climbs above the root, even when the ends outnumber the starts.
            if (current->parent)
                current = current->parent;
            break;
        case QXmlStreamReader::Characters:
            // Text is run through the symbol tables as it is read, before any element converts it.
            current->text += applySymbolTables(reader.text().toString());
            break;
        case QXmlStreamReader::NoToken:
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        }
    }
    // A read error keeps the tree built so far and reports Partial with the position and message;
    // only too deep a nesting makes this return false.
    if (reader.hasError()) {
        m_result = Result::Partial;
        m_errorText = importMessage("The Office Math on the clipboard was read only in part "
                              "(line %1, column %2): %3")
                          .arg(reader.lineNumber())
                          .arg(reader.columnNumber())
                          .arg(reader.errorString());
    }
    return true;
}

QString PmOmmlImporter::resolveStyleMarkers(const QString &text)
{
    runs.clear();
    styleStack.clear();

    // 1. The style met most often is the base style.
    QHash<QString, int> counts;
    QString base;
    int baseCount = 0;
    // Only markers with a family, a size and a colour are counted; the most frequent body becomes
    // the base, and on a tie the body that reached that count first wins.
    for (int open = text.indexOf(styleOpen); open >= 0; open = text.indexOf(styleOpen, open + 1)) {
        const int close = text.indexOf(styleClose, open + 1);
        if (close < 0)
            break;
        const QString body = text.mid(open + 1, close - open - 1);
        const QStringList parts = body.split(QLatin1Char(','));
        if (parts.size() < 3 || parts.at(0).isEmpty() || parts.at(1).isEmpty()
            || parts.at(2).isEmpty())
            continue;
        const int count = ++counts[body];
        if (count > baseCount) {
            base = body;
            baseCount = count;
        }
    }
    if (base.isEmpty())
        base = QStringLiteral("Cambria,12.0,black");

    // 2., 3. Every marker ends the run before it.
    const QString all = styleOpen + base + styleClose + text + styleOpen + styleClose;
    QString out;
    out.reserve(text.size());
    QFont font;
    QColor color;
    int start = 0;
    // Appends the run from start to the current end of out, if it holds anything, and starts the
    // next run there.
    const auto closeRun = [&]() {
        if (out.size() > start)
            runs.append(PmFontRun{font, color, start, out.size() - start});
        start = out.size();
    };
    bool first = true;
    int open = 0;
    while (open >= 0) {
        const int close = all.indexOf(styleClose, open + 1);
        if (close < 0)
            break;
        const QString body = all.mid(open + 1, close - open - 1);
        // A marker with a body saves the current style and applies the new one; the base marker is
        // applied first with nothing saved. An empty marker closes the run and restores the saved
        // style. With a marker for Arial,10,red around b in "abc", the runs are "a" in the base
        // style, "b" in that style, and "c" in the base style again.
        if (!body.isEmpty()) {
            if (!first) {
                closeRun();
                styleStack.append({font, color});
            }
            applyStyleMarker(body, font, color);
        } else {
            closeRun();
            if (!styleStack.isEmpty()) {
                font = styleStack.last().first;
                color = styleStack.last().second;
                styleStack.removeLast();
            }
        }
        first = false;
        open = all.indexOf(styleOpen, close + 1);
        // The text up to the next marker is copied with every mark dropped.
        for (int i = close + 1; i < (open < 0 ? all.size() : open); ++i) {
            if (!isMark(all.at(i)))
                out += all.at(i);
        }
    }
    return out;
}

void PmOmmlImporter::applyStyleMarker(const QString &body, QFont &font, QColor &color) const
{
    const QStringList parts = body.split(QLatin1Char(','));
    // A body with fewer than three parts sets the font and colour back to their defaults.
    if (parts.size() < 3) {
        font = QFont();
        color = QColor();
        return;
    }
    if (!parts.at(0).isEmpty())
        font.setFamily(parts.at(0));
    // An empty size keeps the current point size; a size of zero becomes 12 points, and the result
    // is scaled by the view zoom.
    double size = parts.at(1).isEmpty() ? font.pointSizeF() : parseNumber(parts.at(1), true);
    if (size == 0)
        size = 12;
    size *= viewZoom;
    // A size that is no number, or none a font can have, keeps the current one.
    if (size >= 1 && size <= 1638)
        font.setPointSizeF(size);
    // An empty colour keeps the current one.
    if (!parts.at(2).isEmpty())
        color = QColor(parts.at(2));
}
