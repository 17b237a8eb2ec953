#ifndef PMWRITERRULES_H
#define PMWRITERRULES_H

#include <QString>
#include <QVector>

#include "rylocaleseparators.h"

class PmToken;
class PmTokenList;

// Rules that the four equation writers (Office Math, MathML, LaTeX, LibreOffice Math) share,
// besides the list walk of pmlistwalk.h.

// Kind 57 (the column separator, which the parser always consumes) and kinds outside 0..59 are
// written as the word "Confused".
bool isConfusedKind(int kind);

// A TK_NUMBER's text with every '.' replaced by the decimal point.
QString numberText(const QString &text, const RyLocaleSeparators &separators);

// First and last character of a token text, "" for an empty text (a bracket group with a bar
// over it has an empty text).
QString firstCharacter(const QString &text);
QString lastCharacter(const QString &text);
// The closing bracket of a group's text: its last character, but "" when the text ends with the
// comma, which marks a group whose closing bracket was never typed ("(a").
QString closingCharacter(const QString &text);

// What a TK_BRACKETS token's text asks for.
enum class PmBracketForm {
    Bars,           // "|,|" or "|[,]|": absolute-value bars
    DoubleBrackets, // "[|,|]": U+27E6 and U+27E7
    Invisible,      // ",": a group without brackets
    OpenOnly,       // ends in "#": the first character opens, nothing closes
    Pair            // the first character opens, the last closes; both "" for an empty text
};
PmBracketForm bracketForm(const QString &text);

// What a TK_CODEDRAW2 token's name draws. The evaluation bar ("@") and the box are written only
// where the format has them; other names write nothing.
enum class PmCodeDraw { Limit, Integral, Sum, Product, Box, EvaluationBar, Unknown };
PmCodeDraw codeDraw(const QString &name);

// The accent a TK_MODIFIER token's name asks for: "_" bar, "^^" hat, ":" dot, "::" two dots;
// other names write nothing.
enum class PmAccent { Bar, Hat, Dot, DoubleDot, None };
PmAccent modifierAccent(const QString &name);

// Rows of a stacked column (TK_COLUMN): the token itself, then the first token of each row's
// second list, while the row's first list is not empty. The chain ends at a row whose first
// list is empty, or whose second list is empty or starts with a null token. The last entry of a
// column is a bracket group in the previous row's second list, so its content is a row here.
// An empty result for a column whose first list is empty.
QVector<const PmToken *> columnRows(const PmToken &column);

// The cells of a matrix, column by column in the matrix token's first list. Columns are the runs
// of cells between separators: one or more TK_SPACE or TK_NOSPACE tokens separate, and separators
// before the first or after the last column add no column. Each token that is not a separator is
// one cell (a TK_BRACKETS token normally; a null entry holds a place but writes nothing).
struct PmMatrixLayout
{
    QVector<int> columnStart; // index in the cell list of each column's first cell
    QVector<int> columnRows;  // number of cells of each column
    int rows = 0;             // the most cells of any column

    int columns() const { return columnStart.size(); }
};

PmMatrixLayout scanMatrix(const PmTokenList &cells);

// The cell in `row` of `column`, or null where that column is shorter or the place is empty.
const PmToken *matrixCell(const PmTokenList &cells, const PmMatrixLayout &layout, int row,
                          int column);

// Escaping for the XML writers (Office Math and MathML): token texts come from other people's
// documents and pasted HTML. Content escapes & < >; attribute values also " and '. Characters
// that XML does not allow at all (most control characters, lone surrogates) are dropped.
QString xmlText(const QString &text);
QString xmlAttribute(const QString &text);

#endif
