/*
 * Turns an equation's token tree into LaTeX math text. LaTeXWriter supplies its template base
 * PmScriptWriter with the text for each token kind (writeFormat) and with the rules on groups,
 * arguments and spacing that its walk uses. writeFormat reads the options to choose the styles for
 * multiplication, integrals, vectors and permutations. The raw-text helpers (isEscaped,
 * groupStart, joined, argument) keep a control word from swallowing the letter after it, and add
 * braces only where an argument needs them. latexEscape and latexSymbol write plain characters,
 * while writeLaTeXList and both equationToLaTeX forms are the entry points.
 */
#include "pmlatexwriter.h"

#include "pmengine.h"
#include "pmlistwalk.h"
#include "pmoptions.h"
#include "pmscripttrack.h"
#include "pmwriterrules.h"
#include "rylocaleseparators.h"

#include <QHash>

namespace {

// One-character symbol texts and their commands.
QHash<QChar, QString> buildSymbolTable()
{
    // Each code is one UTF-16 unit, so only characters of the basic plane can be listed. Two codes
    // may share a command (both delta signs give "\Delta"), but a repeated code would keep only
    // its last command, since QHash::insert replaces.
    static const struct
    {
        ushort code;
        const char *command;
    } entries[] = {
        {0x00B0, "^{\\circ}"},   {0x2218, "\\circ"},         {0x00B1, "\\pm"},
        {0x00F7, "\\div"},       {0x2113, "\\ell"},          {0x2213, "\\mp"},
        {0x2265, "\\geq"},       {0x2264, "\\leq"},          {0x2260, "\\neq"},
        {0x2245, "\\cong"},      {0x2192, "\\to"},           {0x21D2, "\\Rightarrow"},
        {0x21D4, "\\Leftrightarrow"}, {0x221D, "\\propto"},  {0x2261, "\\equiv"},
        {0x2248, "\\approx"},    {0x2206, "\\Delta"},        {0x2220, "\\angle"},
        {0x221E, "\\infty"},     {0x22A5, "\\perp"},         {0x2229, "\\cap"},
        {0x222A, "\\cup"},       {0x2208, "\\in"},           {0x2209, "\\notin"},
        {0x2284, "\\nsubseteq"}, {0x2286, "\\subseteq"},     {0x2282, "\\subset"},
        {0x2234, "\\therefore"}, {0x2202, "\\partial"},      {0x2207, "\\nabla"},
        {0x2203, "\\exists"},    {0x2200, "\\forall"},       {0x2205, "\\varnothing"},
        {0x00B7, "\\cdot"},      {0x2102, "\\mathbb{C}"},    {0x2124, "\\mathbb{Z}"},
        {0x211D, "\\mathbb{R}"}, {0x211A, "\\mathbb{Q}"},    {0x2115, "\\mathbb{N}"},
        {0x03C0, "\\pi"},        {0x03B8, "\\theta"},        {0x03B1, "\\alpha"},
        {0x03B2, "\\beta"},      {0x03C7, "\\chi"},          {0x03B4, "\\delta"},
        {0x03C6, "\\phi"},       {0x03B3, "\\gamma"},        {0x03BB, "\\lambda"},
        {0x03BC, "\\mu"},        {0x03C1, "\\rho"},          {0x03A3, "\\Sigma"},
        {0x03C9, "\\omega"},     {0x03A9, "\\Omega"},        {0x03C3, "\\sigma"},
        {0x03B5, "\\epsilon"},   {0x03B6, "\\zeta"},         {0x03B7, "\\eta"},
        {0x03B9, "\\iota"},      {0x03BA, "\\kappa"},        {0x03BD, "\\nu"},
        {0x03BE, "\\xi"},        {0x03C4, "\\tau"},          {0x03C5, "\\upsilon"},
        {0x03C8, "\\psi"},       {0x0393, "\\Gamma"},        {0x0394, "\\Delta"},
        {0x0398, "\\Theta"},     {0x039B, "\\Lambda"},       {0x039E, "\\Xi"},
        {0x03A0, "\\Pi"},        {0x03A5, "\\Upsilon"},      {0x03A6, "\\Phi"},
        {0x03A8, "\\Psi"},
    };
    QHash<QChar, QString> table;
    for (const auto &entry : entries)
        table.insert(QChar(entry.code), QString::fromLatin1(entry.command));
    return table;
}

const QHash<QChar, QString> &symbolTable()
{
    // A function-local static, so the table is built once on first use, and C++11 makes that first
    // build thread-safe.
    static const QHash<QChar, QString> table = buildSymbolTable();
    return table;
}

// Only ASCII letters make up a LaTeX control word, so a non-ASCII letter never runs on into one.
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Whether the character at i is escaped: an odd number of backslashes stands right before it.
bool isEscaped(const QString &text, int i)
{
    // Counts the backslashes directly before i. In "\{" the brace has one and is escaped; in "\\{"
    // it has two, which form a line break, so the brace is a real one.
    int backslashes = 0;
    while (i - backslashes > 0 && text.at(i - backslashes - 1) == QLatin1Char('\\'))
        ++backslashes;
    return backslashes % 2 == 1;
}

// Start of the group that ends just before `end`: a braced group, a control word or one
// character (an escaped character with its backslash); -1 when the braces do not match.
int groupStart(const QString &text, int end)
{
    // Examples with end = text.size(): "x^{ab}" gives 2, the index of '{'; "a\pi" gives 1, the
    // backslash; "ab" gives 1, only the last letter; "\%" gives 0.
    const int last = end - 1;
    if (last < 0)
        return -1;
    if (text.at(last) == QLatin1Char('}') && !isEscaped(text, last)) {
        // Walks back counting unescaped braces only. It returns the index where depth returns to
        // zero, or -1 if the start of the text comes first.
        int depth = 0;
        for (int i = last; i >= 0; --i) {
            const QChar c = text.at(i);
            if ((c != QLatin1Char('{') && c != QLatin1Char('}')) || isEscaped(text, i))
                continue;
            depth += c == QLatin1Char('}') ? 1 : -1;
            if (depth == 0)
                return i;
        }
        return -1;
    }
    int start = last;
    // A run of letters is one group only when an unescaped backslash leads it. Otherwise the group
    // is just the last letter.
    if (isAsciiLetter(text.at(last))) {
        while (start > 0 && isAsciiLetter(text.at(start - 1)))
            --start;
        if (start > 0 && text.at(start - 1) == QLatin1Char('\\') && !isEscaped(text, start - 1))
            return start - 1;
        return last;
    }
    // An escaped character such as "\&" is a two-character group; any other character stands
    // alone.
    return isEscaped(text, last) ? last - 1 : last;
}

// Whether `text` ends with a control word such as "\pi", which a following letter would run on.
bool endsWithControlWord(const QString &text)
{
    if (text.isEmpty() || !isAsciiLetter(text.back()))
        return false;
    // For "\\pi" the backslash before 'p' is itself escaped, so the group is only "i" and this
    // returns false: after a line break the letters are plain.
    const int start = groupStart(text, text.size());
    return start >= 0 && text.at(start) == QLatin1Char('\\');
}

// Whether `text` written right after `before` would run on into a control word ("\pi" and "x").
bool runsOn(const QString &before, const QString &text)
{
    return !text.isEmpty() && isAsciiLetter(text.front()) && endsWithControlWord(before);
}

// `text` after `before`, with a space where a control word would otherwise swallow a letter.
QString joined(const QString &before, const QString &text)
{
    // Examples: joined("\sqrt", "x") gives "\sqrt x", but joined("\sqrt", "{x}") and joined("x",
    // "y") add no space.
    return runsOn(before, text) ? before + QLatin1Char(' ') + text : before + text;
}

// A script's or command's argument: one character or a braced group as it is, anything
// longer between braces, and an empty argument as "{}".
QString argument(const QString &text)
{
    // Examples: "x" and "{ab}" stay as they are; "ab" becomes "{ab}"; "{a}{b}" becomes "{{a}{b}}",
    // since its last group starts at 3, not 0.
    if (text.size() == 1 || (!text.isEmpty() && groupStart(text, text.size()) == 0
                             && text.front() == QLatin1Char('{')))
        return text;
    return QLatin1Char('{') + text + QLatin1Char('}');
}

enum class Side { Opening, Closing };

// The opening or closing part of a bracket group for one bracket character. Both parts keep the
// braces and the \left ... \right pair balanced, whatever the characters are.
QString latexBrackets(const QString &character, Side side)
{
    // Each opening part starts with "{" and a \left, and each closing part has a \right and ends
    // with "}". A character with no delimiter of its own follows an invisible "\left." as escaped
    // text: "<" opens as "{\left.<".
    if (character.isEmpty())
        return QString();
    const QChar c = character.front();
    if (side == Side::Opening) {
        switch (c.unicode()) {
        case '(':
            return QStringLiteral("{\\left(");
        case '[':
            return QStringLiteral("{\\left[");
        case '{':
            return QStringLiteral("{\\left \\{ ");
        case '|':
            return QStringLiteral("{\\left|");
        case ',': // an invisible opening bracket before a visible closing one
            return QStringLiteral("{\\left.");
        default:
            return QStringLiteral("{\\left.") + latexEscape(character);
        }
    }
    switch (c.unicode()) {
    case ')':
        return QStringLiteral(" \\right)}");
    case ']':
        return QStringLiteral(" \\right]}");
    case '}':
        return QStringLiteral(" \\right \\}}");
    case '|':
        return QStringLiteral(" \\right|}");
    case '#': // no closing bracket
    case ',':
        return QStringLiteral("\\right.}");
    default:
        return latexEscape(character) + QStringLiteral("\\right.}");
    }
}

// The accent command for a modifier; null where the name is not an accent.
const char *latexAccent(PmAccent accent)
{
    // The final return covers values outside the enumerators, which the switch does not list.
    switch (accent) {
    case PmAccent::Bar:
        return "\\bar";
    case PmAccent::Hat:
        return "\\hat";
    case PmAccent::Dot:
        return "\\dot";
    case PmAccent::DoubleDot:
        return "\\ddot";
    case PmAccent::None:
        return nullptr;
    }
    return nullptr;
}

class LaTeXWriter : public PmScriptWriter<LaTeXWriter>
{
public:
    // options is held by reference and must outlive the writer. alignBefore is matched by address,
    // so only that one token object is marked.
    explicit LaTeXWriter(const PmOptions &options, const PmToken *alignBefore = nullptr)
        : m_options(options)
        , m_alignBefore(alignBefore)
    {
    }

    QString writeToken(const PmToken &token, const QString &previous, bool &consumed,
                       const PmListStep &step)
    {
        // The "&" goes in front of everything the base wrote for the token, its scripts included.
        QString output = PmScriptWriter::writeToken(token, previous, consumed, step);
        if (&token == m_alignBefore)
            output.prepend(QLatin1Char('&'));
        return output;
    }

    QString writeFormat(const PmToken &token, const QString &previous, bool &consumed);
    // These forward to the file's helpers so that the template base can reach them through the
    // class.
    static int groupStart(const QString &text, int end) { return ::groupStart(text, end); }
    static QString argument(const QString &text) { return ::argument(text); }
    // A prime is a superscript in math mode: after "x^2" it needs a base of its own.
    static int leadingScript(const QString &text)
    {
        if (text.startsWith(QLatin1Char('\'')))
            return PmScriptTrack::Superscript;
        return PmScriptTrack::leadingScript(text);
    }
    // Ignores the token and the step: a space is needed only where a control word would swallow
    // the next letter.
    static bool needsSpace(const QString &before, const QString &output, const PmToken &,
                           const PmListStep &)
    {
        return runsOn(before, output);
    }

private:
    QString writeCodeDraw(const PmToken &token);
    QString writeBrackets(const PmToken &token);
    QString writeColumn(const PmToken &token);
    QString writeLaTeXMatrix(const PmToken &token);
    // Sums and products always write their limits.
    QString writeLaTeXSum(const PmToken &token) { return writeBigOperator(token, "\\sum", true); }
    QString writeLaTeXProduct(const PmToken &token)
    {
        return writeBigOperator(token, "\\prod", true);
    }
    // Style 0 and 1 give the same text; other styles leave the limits out.
    QString writeLaTeXIntegral(const PmToken &token)
    {
        return writeBigOperator(token, "\\int",
                                m_options.IntegralStyle == 0 || m_options.IntegralStyle == 1);
    }
    QString writeBigOperator(const PmToken &token, const char *sign, bool limits);
    QString writeLaTeXLimit(const PmToken &token);
    QString writeAbVector(const QString &text) const;
    QString writeLcVector(const QString &text) const;
    QString writePermutation(const PmToken &token, const char *letter);

    const PmOptions &m_options;
    const PmToken *m_alignBefore; // gets the alignment point "&" in front
    // Gives the separators for numbers and for TK_SEPARATOR.
    const RyLocaleSeparators m_separators;
};

QString LaTeXWriter::writeFormat(const PmToken &token, const QString &previous, bool &consumed)
{
    // Confused kinds write the word "Confused" into the output.
    if (isConfusedKind(token.kind))
        return QStringLiteral("Confused");

    switch (static_cast<PmTokenKind>(token.kind)) {
    // These kinds add no text of their own.
    case TK_ERROR:
    case TK_NOSPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_PARAMETER:
    case TK_TAB:
    case TK_ABS:
    case TK_DELTA:
    case TK_EQUATIONMARKER:
    case TK_COLUMNSEPARATOR:
        return QString();
    case TK_NUMBER:
        return latexEscape(numberText(token.text(), m_separators));
    case TK_POWER:
        // The two script kinds are the only ones here that set consumed, since writeScript builds
        // on previous.
        consumed = true;
        return writeScript(token, previous, PmScriptTrack::Superscript, "^");
    case TK_SUBSCRIPT:
        consumed = true;
        return writeScript(token, previous, PmScriptTrack::Subscript, "_");
    case TK_FUNCTION:
        return QLatin1String("\\operatorname{") + latexEscape(token.text()) + QLatin1Char('}');
    case TK_ARCSINCOSTAN:
        // Keeps the first three characters of the text under \operatorname, with an exponent of
        // -1.
        return QLatin1String("\\operatorname{") + latexEscape(token.text().left(3))
            + QLatin1String("}^{-1}");
    case TK_SQRT:
        // A single-letter argument gets a space: "\sqrt x"; a braced one follows directly:
        // "\sqrt{x+1}".
        return joined(QStringLiteral("\\sqrt"), arg(token.firstList));
    case TK_ROOT:
        return QLatin1String("\\sqrt[") + rootIndex(token) + QLatin1Char(']')
            + arg(token.firstList);
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_CODEDRAW2:
        return writeCodeDraw(token);
    case TK_SEPARATOR:
        return latexEscape(QString(m_separators.listSeparator));
    case TK_RAW:
        // A keyword such as "+-" arrives as one raw character; plain LaTeX cannot take "±" in
        // math mode, so a character with a command is written as that command.
        return latexSymbol(token.text());
    case TK_UNIT:
    case TK_QUOTED:
    case TK_WHOLENUMBER:
    case TK_SPACEDCOLON:
        return latexEscape(token.text());
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_GREEK:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_EQUATIONNUMBER:
        return latexSymbol(token.text());
    case TK_MODIFIER: {
        // A modifier that is no accent writes nothing, its argument included.
        const char *accent = latexAccent(modifierAccent(token.text()));
        if (!accent)
            return QString();
        return joined(QLatin1String(accent), arg(token.firstList));
    }
    case TK_ADD:
        return QStringLiteral("+");
    case TK_SUBTRACT:
        return QStringLiteral("-");
    case TK_DIVIDE:
        return QStringLiteral("\\div");
    case TK_EQUAL:
        return QStringLiteral("=");
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_MULTIPLY:
        // Only styles 0 to 2 give a sign; any other style writes nothing between the factors.
        switch (m_options.MultiplyStyle) {
        case 0:
            return QStringLiteral("\\times");
        case 1:
            return QStringLiteral(".");
        case 2:
            return QStringLiteral("\\ast");
        default:
            return QString();
        }
    case TK_SPACE:
        // In LaTeX "~" is a non-breaking space.
        return QStringLiteral("~");
    case TK_VARIABLE:
        // The braces make the variable one group, so "x" writes "{x}".
        return QLatin1Char('{') + latexEscape(token.text()) + QLatin1Char('}');
    case TK_ABVECTOR:
        return writeAbVector(token.text());
    case TK_LCVECTOR:
        return writeLcVector(token.text());
    case TK_BRACKETS:
        return writeBrackets(token);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        // A fraction with an empty numerator writes nothing, not even its denominator. Otherwise x
        // over y+1 gives "\frac x{y+1}".
        if (token.firstList.isEmpty())
            return QString();
        return joined(QStringLiteral("\\frac"), arg(token.firstList)) + arg(token.secondList);
    case TK_COLUMN:
        return writeColumn(token);
    case TK_IVRIGHT:
        return QLatin1String("\\overset{\\rightarrow}") + arg(token.firstList);
    case TK_IVLEFT:
        return QLatin1String("\\overset{\\leftarrow}") + arg(token.firstList);
    case TK_IVBOTH:
        return QLatin1String("\\overset{\\leftrightarrow} ") + arg(token.firstList);
    case TK_DEGREE:
        return QStringLiteral("^{\\circ}");
    case TK_MATRIX:
        return writeLaTeXMatrix(token);
    case TK_ARC:
        return QLatin1String("\\widehat {") + list(token.firstList) + QLatin1Char('}');
    case TK_LONGDIV:
        return list(token.firstList);
    case TK_PERMUTATION:
        return writePermutation(token, "\\textrm{P}");
    case TK_COMBINATION:
        return writePermutation(token, "\\textrm{C}");
    }
    return QStringLiteral("Confused");
}

QString LaTeXWriter::writeCodeDraw(const PmToken &token)
{
    // Box, evaluation bar and unknown draws write nothing.
    switch (codeDraw(token.text())) {
    case PmCodeDraw::Limit:
        return writeLaTeXLimit(token);
    case PmCodeDraw::Integral:
        return writeLaTeXIntegral(token);
    case PmCodeDraw::Sum:
        return writeLaTeXSum(token);
    case PmCodeDraw::Product:
        return writeLaTeXProduct(token);
    case PmCodeDraw::Box: // neither is drawn in LaTeX
    case PmCodeDraw::EvaluationBar:
    case PmCodeDraw::Unknown:
        return QString();
    }
    return QString();
}

QString LaTeXWriter::writeBrackets(const PmToken &token)
{
    const QString text = token.text();
    QString group;
    // Every form wraps the contents in one brace group, so the overline and the scripts below
    // apply to the whole group.
    switch (bracketForm(text)) {
    case PmBracketForm::Bars:
        group = QLatin1String("{\\left | ") + list(token.firstList) + QLatin1String(" \\right |}");
        break;
    case PmBracketForm::DoubleBrackets:
        group = QLatin1String("{\\lbrack\\!\\lbrack ") + list(token.firstList)
            + QLatin1String(" \\rbrack\\!\\rbrack}");
        break;
    case PmBracketForm::Invisible:
        group = QLatin1Char('{') + list(token.firstList) + QLatin1Char('}');
        break;
    case PmBracketForm::OpenOnly:
    case PmBracketForm::Pair:
        // The opening part is looked up from the first character of the text and the closing part
        // from the last. joined adds a space where the opening part ends in a control word and the
        // contents start with a letter.
        group = joined(latexBrackets(firstCharacter(text), Side::Opening), list(token.firstList))
            + latexBrackets(lastCharacter(text), Side::Closing);
        break;
    }
    // Modifier 4 puts an overline over the whole bracket group.
    if (token.modifier == 4)
        group = QLatin1String("\\overline{") + group + QLatin1Char('}');
    return group + groupScripts(token);
}

QString LaTeXWriter::writeColumn(const PmToken &token)
{
    const QVector<const PmToken *> rows = columnRows(token);
    if (rows.isEmpty())
        return QString();
    static const QString separator = QStringLiteral("\\\\\n");
    QString result = QStringLiteral("\\begin{matrix}");
    // Each row ends with "\\" and a newline. The chop removes the last one, which is safe because
    // rows is not empty here.
    for (const PmToken *row : rows)
        result += list(row->firstList) + separator;
    result.chop(separator.size());
    return result + QLatin1String("\n\\end{matrix}");
}

QString LaTeXWriter::writeLaTeXMatrix(const PmToken &token)
{
    // Cells that matrixCell does not find are skipped with no "&", so the later cells of that row
    // move left. A 2-by-2 layout of a, b, c, d gives "\begin{matrix}a&b\\", a newline, then "c&d",
    // a newline and "\end{matrix}".
    const PmMatrixLayout layout = scanMatrix(token.firstList);
    static const QString rowSeparator = QStringLiteral("\\\\\n");
    QString result = QStringLiteral("\\begin{matrix}");
    for (int r = 0; r < layout.rows; ++r) {
        bool cells = false;
        for (int k = 0; k < layout.columns(); ++k) {
            const PmToken *cell = matrixCell(token.firstList, layout, r, k);
            if (!cell)
                continue;
            result += writeOne(cell) + QLatin1Char('&');
            cells = true;
        }
        // Drops the row's trailing "&". A row with no cells still gets its row separator.
        if (cells)
            result.chop(1);
        result += rowSeparator;
    }
    // Only chops when at least one separator was written.
    if (layout.rows > 0)
        result.chop(rowSeparator.size());
    return result + QLatin1String("\n\\end{matrix}");
}

QString LaTeXWriter::writeBigOperator(const PmToken &token, const char *sign, bool limits)
{
    // With both limits, "\sum" becomes "\sum_{i=1} ^{n} " and the body follows the trailing space.
    // Without limits, joined puts a space between "\int" and a body starting with a letter.
    QString result = QLatin1String(sign);
    if (limits) {
        if (!token.firstList.isEmpty())
            result += QLatin1String("_{") + list(token.firstList) + QLatin1String("} ");
        if (!token.secondList.isEmpty())
            result += QLatin1String("^{") + list(token.secondList) + QLatin1String("} ");
    }
    return joined(result, list(token.thirdList));
}

QString LaTeXWriter::writeLaTeXLimit(const PmToken &token)
{
    // A limit with no subscript list writes a bare "\lim".
    if (token.firstList.isEmpty())
        return QStringLiteral("\\lim");
    return QLatin1String("\\lim_{") + list(token.firstList) + QLatin1Char('}');
}

QString LaTeXWriter::writeAbVector(const QString &text) const
{
    // Uses only the first and last characters of the text: "AB" under style 1 gives "\vec{AB}".
    // Styles 1 and 3 write the same text, and styles above 3 write nothing.
    const QString ab = latexEscape(firstCharacter(text) + lastCharacter(text));
    switch (m_options.DoubleCaps) {
    case 0:
        return ab;
    case 1:
    case 3:
        return QLatin1String("\\vec{") + ab + QLatin1Char('}');
    case 2:
        return QLatin1String("\\overline{") + ab + QLatin1Char('}');
    default:
        return QString();
    }
}

QString LaTeXWriter::writeLcVector(const QString &text) const
{
    // Styles above 3 write nothing.
    const QString name = latexEscape(text);
    switch (m_options.DisplayVect) {
    case 0:
        return QLatin1String("\\bold{") + name + QLatin1Char('}');
    case 1:
        return QLatin1String("\\underline{\\bold{") + name + QLatin1String("}}");
    case 2:
        return QLatin1String("\\underset{\\sim}{\\bold{") + name + QLatin1String("}}");
    case 3:
        return QLatin1String("\\bold{\\vec{") + name + QLatin1String("}}");
    default:
        return QString();
    }
}

QString LaTeXWriter::writePermutation(const PmToken &token, const char *letter)
{
    // firstList gives the chosen count r and secondList the item count n. With single letters,
    // style 0 writes "\textrm{P}^n_r", style 1 "_n\textrm{P}_r" and style 2 "^n\textrm{P}_r".
    const QString chosen = arg(token.firstList);
    const QString items = arg(token.secondList);
    switch (m_options.PermCombStyle) {
    case 0:
        return QLatin1String(letter) + QLatin1Char('^') + items + QLatin1Char('_') + chosen;
    case 1:
        return QLatin1Char('_') + items + QLatin1String(letter) + QLatin1Char('_') + chosen;
    case 2:
        return QLatin1Char('^') + items + QLatin1String(letter) + QLatin1Char('_') + chosen;
    default:
        return QString();
    }
}

} // namespace

QString latexEscape(const QString &text)
{
    QString result;
    // The reserve is only a lower bound, since escapes make the text longer.
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            // The empty braces end the control word, so a following letter cannot run on into
            // "\backslash".
            result += QLatin1String("\\backslash{}");
            break;
        case '{':
        case '}':
        case '$':
        case '&':
        case '#':
        case '%':
        case '_':
            // Example: "a_b%" becomes "a\_b\%".
            result += QLatin1Char('\\');
            result += c;
            break;
        case '^':
            // Inside math mode, "^" and "~" would act as a superscript and a non-breaking space,
            // so they are written as text commands.
            result += QLatin1String("\\text{\\textasciicircum}");
            break;
        case '~':
            result += QLatin1String("\\text{\\textasciitilde}");
            break;
        // Any other character passes through unchanged, non-ASCII ones included, unless the test
        // below drops it.
        default:
            // Control characters and the Unicode line and paragraph separators are no input
            // that LaTeX reads; texts pasted from other documents can hold them.
            if ((c.unicode() >= 0x20 && c.unicode() != 0x7F && c.unicode() != 0x2028
                 && c.unicode() != 0x2029)
                || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                result += c;
        }
    }
    return result;
}

QString latexSymbol(const QString &text)
{
    // Only a one-character text is looked up, so "π" gives "\pi" while "ab" is escaped character
    // by character.
    if (text.size() == 1) {
        const auto command = symbolTable().constFind(text.front());
        if (command != symbolTable().constEnd())
            return *command;
    }
    return latexEscape(text);
}

QString writeLaTeXList(const PmTokenList &list, const QString &prefix, const QString &suffix,
                       const PmOptions &options)
{
    // Each call builds its own writer, with no alignment mark.
    LaTeXWriter writer(options);
    return writer.writeList(list, prefix, suffix);
}

QString equationToLaTeX(const PmEngine &engine)
{
    return writeLaTeXList(engine.rootRow, QString(), QString(), engine.options);
}

QString equationToLaTeX(const PmEngine &engine, int alignAt)
{
    // The token at alignAt in the root row gets the "&" alignment mark in front of its text.
    LaTeXWriter writer(engine.options, engine.rootRow.tokenAt(alignAt));
    return writer.writeList(engine.rootRow);
}
