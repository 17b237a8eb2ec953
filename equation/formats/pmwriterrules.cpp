/*
 * Helpers that the equation writers share: a check for kinds written as "Confused", pieces of
 * bracket and number texts, lookups from token names to drawings and accents, walks over stacked
 * columns and matrix cells, and XML escaping. scanMatrix must run first, because matrixCell reads
 * the column starts and lengths it records. The escaping scans a text once and builds a new string
 * only from the first character that needs work.
 */
#include "pmwriterrules.h"

#include "pmtoken.h"
#include "pmtokenkind.h"
#include "pmtokenlist.h"

bool isConfusedKind(int kind)
{
    // The column separator is singled out, and so is any kind below TK_ERROR or above
    // TK_EQUATIONNUMBER.
    return kind == TK_COLUMNSEPARATOR || kind < TK_ERROR || kind > TK_EQUATIONNUMBER;
}

QString numberText(const QString &text, const RyLocaleSeparators &separators)
{
    QString result = text;
    // With a comma as decimal point, "3.14" becomes "3,14"; a text without '.' comes back
    // unchanged.
    result.replace(QLatin1Char('.'), separators.decimalPoint);
    return result;
}

QString firstCharacter(const QString &text)
{
    return text.left(1);
}

QString lastCharacter(const QString &text)
{
    return text.right(1);
}

QString closingCharacter(const QString &text)
{
    // "(,)" gives ")", while "(," gives "", so no closing bracket is written for an unfinished
    // group.
    return text.endsWith(QLatin1Char(',')) ? QString() : lastCharacter(text);
}

PmBracketForm bracketForm(const QString &text)
{
    // The exact texts are tested before the '#' suffix, so "|,|" is Bars and never reaches the
    // OpenOnly or Pair cases.
    if (text == QLatin1String("|,|") || text == QLatin1String("|[,]|"))
        return PmBracketForm::Bars;
    if (text == QLatin1String("[|,|]"))
        return PmBracketForm::DoubleBrackets;
    if (text == QLatin1String(","))
        return PmBracketForm::Invisible;
    if (text.endsWith(QLatin1Char('#')))
        return PmBracketForm::OpenOnly;
    return PmBracketForm::Pair;
}

PmCodeDraw codeDraw(const QString &name)
{
    if (name == QLatin1String("lim"))
        return PmCodeDraw::Limit;
    if (name == QLatin1String("int"))
        return PmCodeDraw::Integral;
    if (name == QLatin1String("sigma") || name == QLatin1String("sum"))
        return PmCodeDraw::Sum;
    if (name == QLatin1String("product"))
        return PmCodeDraw::Product;
    if (name == QLatin1String("box"))
        return PmCodeDraw::Box;
    if (name == QLatin1String("@"))
        return PmCodeDraw::EvaluationBar;
    return PmCodeDraw::Unknown;
}

PmAccent modifierAccent(const QString &name)
{
    if (name == QLatin1String("_"))
        return PmAccent::Bar;
    if (name == QLatin1String("^^"))
        return PmAccent::Hat;
    if (name == QLatin1String(":"))
        return PmAccent::Dot;
    if (name == QLatin1String("::"))
        return PmAccent::DoubleDot;
    return PmAccent::None;
}

QVector<const PmToken *> columnRows(const PmToken &column)
{
    QVector<const PmToken *> rows;
    const PmToken *row = &column;
    // The walk also stops when tokenAt(0) is null, that is, when a row's second list is empty or
    // starts with a null token.
    while (row && !row->firstList.isEmpty()) {
        rows.append(row);
        row = row->secondList.tokenAt(0);
    }
    return rows;
}

namespace {

bool isMatrixSeparator(const PmToken *token)
{
    return token && (token->kind == TK_SPACE || token->kind == TK_NOSPACE);
}

} // namespace

PmMatrixLayout scanMatrix(const PmTokenList &cells)
{
    PmMatrixLayout layout;
    int count = 0; // cells of the column being read; 0 between columns
    // An empty run adds nothing, so separators that are doubled, leading or trailing make no
    // column. For cells A B _ C _ _ D E F (with _ a separator) this gives columnStart {0,3,6},
    // columnRows {2,1,3} and rows 3.
    const auto closeColumn = [&layout, &count]() {
        if (count == 0)
            return;
        layout.columnRows.append(count);
        layout.rows = qMax(layout.rows, count);
        count = 0;
    };
    for (int i = 0; i < cells.size(); ++i) {
        if (isMatrixSeparator(cells.tokens.at(i))) {
            closeColumn();
            continue;
        }
        if (count == 0)
            layout.columnStart.append(i);
        ++count;
    }
    // The last column has no separator after it, so it is closed here.
    closeColumn();
    return layout;
}

const PmToken *matrixCell(const PmTokenList &cells, const PmMatrixLayout &layout, int row,
                          int column)
{
    // A row past this column's own count gives null even when other columns reach that row.
    if (column < 0 || column >= layout.columns() || row < 0
        || row >= layout.columnRows.at(column))
        return nullptr;
    // In the layout above, row 1 of column 2 is cell index 6 + 1 = 7.
    return cells.tokenAt(layout.columnStart.at(column) + row);
}

namespace {

// Characters that XML 1.0 does not allow at all, not even as references: the C0 controls but
// tab, line feed and carriage return, lone surrogates, U+FFFE and U+FFFF.
bool isXmlForbidden(const QString &text, int i)
{
    const QChar c = text.at(i);
    const ushort u = c.unicode();
    if (u < 0x20)
        return u != '\t' && u != '\n' && u != '\r';
    if (u == 0xFFFE || u == 0xFFFF)
        return true;
    // A high surrogate is allowed only when a low one directly follows it.
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    // The mirror test: a low surrogate is allowed only when a high one directly precedes it.
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

bool needsEscaping(const QString &text, int i)
{
    switch (text.at(i).unicode()) {
    case '&':
    case '<':
    case '>':
    case '"':
    case '\'':
        return true;
    default:
        return isXmlForbidden(text, i);
    }
}

QString escaped(const QString &text, bool quotes)
{
    // Most texts are a letter or a number: hand them back shared, without a copy.
    int first = 0;
    while (first < text.size() && !needsEscaping(text, first))
        ++first;
    if (first == text.size())
        return text;

    QString result;
    result.reserve(text.size() + 16);
    // The clean prefix is copied as it stands; escaping starts at the first character that needs
    // it.
    result.append(text.constData(), first);
    for (int i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '&':
            result += QLatin1String("&amp;");
            break;
        case '<':
            result += QLatin1String("&lt;");
            break;
        case '>':
            result += QLatin1String("&gt;");
            break;
        case '"':
            // In element content, quotes and apostrophes stay literal; only attributes need them
            // escaped.
            result += quotes ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case '\'':
            result += quotes ? QLatin1String("&apos;") : QLatin1String("'");
            break;
        default:
            if (!isXmlForbidden(text, i))
                result += c;
        }
    }
    return result;
}

} // namespace

QString xmlText(const QString &text)
{
    return escaped(text, false);
}

QString xmlAttribute(const QString &text)
{
    return escaped(text, true);
}
