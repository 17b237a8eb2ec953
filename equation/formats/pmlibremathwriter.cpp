/*
 * Turns an equation's token tree into LibreOffice Math formula text. equationToLibreMath passes
 * the engine's root row to writeLibreMathList, which builds a LibreMathWriter and runs the
 * writeList it inherits from PmScriptWriter; writeFormat gives each token's part, and arg, list
 * and writeOne handle sublists. The free helpers at the end decide how raw text enters the
 * formula: as it is, as a quoted string, or as a symbol keyword. mathGroupStart scans backwards
 * for the group a script attaches to, and mathJoined adds a space where two pieces would merge
 * into one name. The writer's options choose among alternative forms, and its locale separators
 * supply the decimal point and list separator.
 */
#include "pmlibremathwriter.h"

#include "pmengine.h"
#include "pmlistwalk.h"
#include "pmoptions.h"
#include "pmscripttrack.h"
#include "pmwriterrules.h"
#include "rylocaleseparators.h"

#include <QHash>

namespace {

// One-character symbol texts and their keywords. The therefore sign and the partial sign are
// listed so that they stop the search, but they are written as they are.
QHash<QChar, QString> buildMathSymbolTable()
{
    // Each entry pairs a UTF-16 code unit with its formula keyword, or with null to keep the
    // character itself. Keywords padded with spaces cannot merge with their neighbours.
    static const struct
    {
        ushort code;
        const char *keyword;
    } entries[] = {
        {0x2213, "-+"},          {0x2265, ">="},          {0x2264, "<="},
        {0x2260, "<>"},          {0x2245, " simeq "},     {0x2192, " toward "},
        {0x21D2, " drarrow "},   {0x21D4, " dlrarrow "},  {0x221D, " prop "},
        {0x2261, " equiv "},     {0x2248, " approx "},    {0x2206, "%DELTA"},
        {0x2220, "%angle"},      {0x221E, "%infinite"},   {0x22A5, " ortho "},
        {0x2229, " intersection "}, {0x222A, " union "},  {0x2208, " in "},
        {0x2209, " notin "},     {0x2284, " nsubset "},   {0x2286, " subseteq "},
        {0x2282, " subset "},    {0x2234, nullptr},       {0x2202, nullptr},
        {0x2207, " nabla "},     {0x2203, " exists "},    {0x2200, " forall "},
        {0x2205, " emptyset "},  {0x00B7, " cdot "},      {0x2102, "setC"},
        {0x2124, "setZ"},        {0x211D, "setR"},        {0x211A, "setQ"},
        {0x2115, "setN"},        {0x03C0, "%pi"},         {0x03B8, "%theta"},
        {0x03B1, "%alpha"},      {0x03B2, "%beta"},       {0x03C7, "%chi"},
        {0x03B4, "%delta"},      {0x03C6, "%phi"},        {0x03B3, "%gamma"},
        {0x03BB, "%lambda"},     {0x03BC, "%mu"},         {0x03C1, "%rho"},
        {0x03A3, "%SIGMA"},      {0x03C9, "%omega"},      {0x03A9, "%OMEGA"},
        {0x03C3, "%sigma"},      {0x03B5, "%epsilon"},    {0x03B6, "%zeta"},
        {0x03B7, "%eta"},        {0x03B9, "%iota"},       {0x03BA, "%kappa"},
        {0x03BD, "%nu"},         {0x03BE, "%xi"},         {0x03C4, "%tau"},
        {0x03C5, "%upsilon"},    {0x03C8, "%psi"},        {0x0393, "%GAMMA"},
        {0x0394, "%DELTA"},      {0x0398, "%THETA"},      {0x039B, "%LAMBDA"},
        {0x039E, "%XI"},         {0x03A0, "%PI"},         {0x03A5, "%UPSILON"},
        {0x03A6, "%PHI"},        {0x03A8, "%PSI"},
    };
    QHash<QChar, QString> table;
    for (const auto &entry : entries) {
        const QChar c(entry.code);
        // A null keyword stores the character itself, so a lookup still finds it and
        // libreMathSymbol returns it unchanged.
        table.insert(c, entry.keyword ? QString::fromLatin1(entry.keyword) : QString(c));
    }
    return table;
}

const QHash<QChar, QString> &mathSymbolTable()
{
    // A function-local static is built on first use only, and C++ makes that first initialisation
    // thread-safe.
    static const QHash<QChar, QString> table = buildMathSymbolTable();
    return table;
}

bool isAsciiAlnum(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Inside a quoted string a quote is escaped by the backslash right before it.
bool isQuote(const QString &text, int i)
{
    // The i == 0 test keeps at(i - 1) in range. In the text a\"b, the quote at index 2 follows a
    // backslash, so it is not counted.
    return text.at(i) == QLatin1Char('"') && (i == 0 || text.at(i - 1) != QLatin1Char('\\'));
}

// Start of the quoted string whose closing quote is at `close`; -1 when it has none.
int stringStart(const QString &text, int close)
{
    // Walks left from just before the closing quote to the nearest unescaped quote, which is taken
    // as the opening one.
    for (int i = close - 1; i >= 0; --i) {
        if (isQuote(text, i))
            return i;
    }
    return -1;
}

// Start of the group that ends just before `end`: a braced group, a quoted string, a name or
// number (with the "%" of a symbol name) or one character; -1 when nothing matches.
int mathGroupStart(const QString &text, int end)
{
    // end is exclusive, so last is the final character of the text being examined.
    const int last = end - 1;
    if (last < 0)
        return -1;
    const QChar c = text.at(last);
    if (isQuote(text, last))
        return stringStart(text, last);
    // Braced group: depth counts closing braces against opening ones. For "x^{a+b}" with end 7,
    // the '}' at 6 raises depth to 1 and the '{' at 2 lowers it to 0, so 2 is returned.
    if (c == QLatin1Char('}')) {
        int depth = 0;
        for (int i = last; i >= 0; --i) {
            // Quoted strings are tested before braces, so a brace inside a string is not counted.
            // The jump lands on the opening quote, and the loop's decrement then moves past it.
            if (isQuote(text, i)) {
                i = stringStart(text, i);
                if (i < 0)
                    return -1;
                continue;
            }
            if (text.at(i) == QLatin1Char('}'))
                ++depth;
            else if (text.at(i) == QLatin1Char('{') && --depth == 0)
                return i;
        }
        return -1;
    }
    // Any other non-alphanumeric character, such as "+" or ")", is a group of one character by
    // itself.
    if (!isAsciiAlnum(c))
        return last;
    // Steps left over letters, digits, dots and commas, so "3,5" or "2.75" stays one number. A
    // single "%" in front is then included, so "%pi2" gives start 0.
    int start = last;
    while (start > 0
           && (isAsciiAlnum(text.at(start - 1)) || text.at(start - 1) == QLatin1Char('.')
               || text.at(start - 1) == QLatin1Char(',')))
        --start;
    if (start > 0 && text.at(start - 1) == QLatin1Char('%'))
        --start;
    return start;
}

// Whether `text` written right after `before` would run on into one name or string ("%pi"
// and "x" read as "%pix", "setR" and "\u2113" as one name).
bool mathRunsOn(const QString &before, const QString &text)
{
    if (before.isEmpty() || text.isEmpty())
        return false;
    const QChar last = before.back();
    const QChar first = text.front();
    // The test uses QChar::isLetterOrNumber, which covers all of Unicode, not just ASCII. Two
    // adjacent quotes are also separated, so that two strings do not read as one string.
    return (last.isLetterOrNumber() && first.isLetterOrNumber())
        || (last == QLatin1Char('"') && first == QLatin1Char('"'));
}

QString mathJoined(const QString &before, const QString &text)
{
    return mathRunsOn(before, text) ? before + QLatin1Char(' ') + text : before + text;
}

// Whether `text` is one name or number ("x", "23", "%pi") that needs no braces as an argument.
bool isSimple(const QString &text)
{
    // An empty text is not simple, so mathArgument turns it into "{}".
    if (text.isEmpty())
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // "%" is allowed only first, and "." or "," only after the first character: "3.5" and
        // "%pi" pass, ".5" and "x+1" do not.
        if (!isAsciiAlnum(c) && !(i == 0 && c == QLatin1Char('%'))
            && !(i > 0 && (c == QLatin1Char('.') || c == QLatin1Char(','))))
            return false;
    }
    return true;
}

// A script's or command's argument: a name, a number or a braced group as it is, anything else
// between braces, and an empty argument as "{}". A sign at the end gets an empty operand, as
// in the one-sided limit "0^{+{}}": a sign without one is a broken formula.
QString mathArgument(const QString &text)
{
    // A text starting with '{' is kept only when its final brace group begins at index 0. "{a}{b}"
    // fails, because that group starts at 3, and becomes "{{a}{b}}".
    if (isSimple(text)
        || (text.startsWith(QLatin1Char('{')) && mathGroupStart(text, text.size()) == 0))
        return text;
    // "0+" becomes "{0+{}}", while "a+b" falls through to "{a+b}".
    if (text.endsWith(QLatin1Char('+')) || text.endsWith(QLatin1Char('-')))
        return QLatin1Char('{') + text + QLatin1String("{}}");
    return QLatin1Char('{') + text + QLatin1Char('}');
}

// Only an empty text becomes "{}", so that an operator always has an operand.
QString operand(const QString &text)
{
    // For example, an empty matrix cell or an empty stack row is written as "{}".
    return text.isEmpty() ? QStringLiteral("{}") : text;
}

enum class BracketSide { Opening, Closing };

// The opening or closing part of a bracket group. Every part keeps the group's braces and its
// left ... right pair balanced; "none" stands for a bracket that is not drawn.
QString libreMathBrackets(const QString &character, BracketSide side)
{
    // An empty bracket text adds nothing, on either side.
    if (character.isEmpty())
        return QString();
    const QChar c = character.front();
    // Each opening form starts with '{' and "left", and each closing form ends with "right" and
    // '}'. Any mix of the two sides therefore stays a valid pair.
    if (side == BracketSide::Opening) {
        switch (c.unicode()) {
        case '(':
            return QStringLiteral("{left(");
        case '[':
            return QStringLiteral("{left[");
        case '{':
            return QStringLiteral("{left lbrace ");
        case '|':
            return QStringLiteral("{left lline ");
        case ',': // an invisible opening bracket before a visible closing one
            return QStringLiteral("{left none ");
        default:
            // A character without its own keyword is drawn as a quoted string after an invisible
            // delimiter. '<' gives {left none "<" followed by a space.
            return QStringLiteral("{left none ") + libreMathString(character) + QLatin1Char(' ');
        }
    }
    switch (c.unicode()) {
    case ')':
        return QStringLiteral(" right)}");
    case ']':
        return QStringLiteral(" right]}");
    case '}':
        return QStringLiteral(" right rbrace}");
    case '|':
        return QStringLiteral(" right rline}");
    case '#': // no closing bracket
    case ',':
        return QStringLiteral(" right none}");
    default:
        // The closing counterpart writes the quoted character before an invisible right delimiter,
        // e.g. a space, "<", then " right none}".
        return QLatin1Char(' ') + libreMathString(character) + QStringLiteral(" right none}");
    }
}

// The accent keyword for a modifier; null where the name is not an accent.
const char *libreMathAccent(PmAccent accent)
{
    switch (accent) {
    case PmAccent::Bar:
        return " bar ";
    case PmAccent::Hat:
        return " hat ";
    case PmAccent::Dot:
        return " dot ";
    case PmAccent::DoubleDot:
        return " ddot ";
    case PmAccent::None:
        return nullptr;
    }
    // Reached only for a value outside the named enumerators.
    return nullptr;
}

// The class passes itself to PmScriptWriter as a template argument, so the template can reach the
// static members below and writeFormat by name.
class LibreMathWriter : public PmScriptWriter<LibreMathWriter>
{
public:
    explicit LibreMathWriter(const PmOptions &options)
        : m_options(options)
    {
    }

    // Returns the text for one token. For power and subscript tokens it sets consumed to true and
    // builds the result with writeScript from previous, the output already written.
    QString writeFormat(const PmToken &token, const QString &previous, bool &consumed);
    static int groupStart(const QString &text, int end) { return ::mathGroupStart(text, end); }
    static QString argument(const QString &text) { return ::mathArgument(text); }
    static int leadingScript(const QString &text) { return PmScriptTrack::leadingScript(text); }
    // The walk puts "*" between two numbers.
    static bool needsSpace(const QString &before, const QString &output, const PmToken &token,
                           const PmListStep &step)
    {
        // "%pi" followed by "x" needs a space. "2" followed by "3" does not get one here, even
        // though both are alphanumeric.
        return mathRunsOn(before, output)
            && !(step.previousKind == TK_NUMBER && token.kind == TK_NUMBER);
    }

private:
    QString writeCodeDraw(const PmToken &token);
    QString writeBrackets(const PmToken &token);
    QString writeColumn(const PmToken &token);
    QString writeLibreMathMatrix(const PmToken &token);
    QString writeLibreMathSum(const PmToken &token)
    {
        return writeBigOperator(token, " sum ", "csub{", "csup{");
    }
    QString writeLibreMathProduct(const PmToken &token)
    {
        return writeBigOperator(token, " prod ", "csub{", "csup{");
    }
    // The sign, each limit that is there between its opening text and "} ", then the body.
    QString writeBigOperator(const PmToken &token, const char *sign, const char *lower,
                             const char *upper);
    QString writeLibreMathIntegral(const PmToken &token);
    QString writeLibreMathLimit(const PmToken &token);
    QString writeAbVector(const QString &text) const;
    QString writeLcVector(const QString &text) const;
    QString writePermutation(const PmToken &token, const char *letter);

    // A reference only: the writer must not outlive the options it was built with.
    // writeLibreMathList keeps both in one scope.
    const PmOptions &m_options;
    // Built once per writer, and read for numbers and for TK_SEPARATOR.
    const RyLocaleSeparators m_separators;
};

QString LibreMathWriter::writeFormat(const PmToken &token, const QString &previous,
                                     bool &consumed)
{
    // Confused kinds are caught before the switch, so they never reach any case below.
    if (isConfusedKind(token.kind))
        return QStringLiteral("Confused");

    switch (static_cast<PmTokenKind>(token.kind)) {
    // These kinds write nothing of their own.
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
        // The number is first rewritten with the locale separators, and then quoted only if it
        // contains one of the syntax's special characters.
        return libreMathText(numberText(token.text(), m_separators));
    case TK_POWER:
        consumed = true;
        return writeScript(token, previous, PmScriptTrack::Superscript, "^");
    case TK_SUBSCRIPT:
        consumed = true;
        return writeScript(token, previous, PmScriptTrack::Subscript, "_");
    case TK_FUNCTION:
    case TK_DEGREE:
    case TK_WHOLENUMBER:
        return libreMathText(token.text());
    case TK_UNIT:
    case TK_RAW:
    case TK_SPACEDCOLON:
        // Always strings: a unit such as "in" is a keyword of the formula syntax.
        return libreMathString(token.text());
    case TK_QUOTED: {
        QString text = token.text();
        if (text.startsWith(QLatin1Char('"')))
            text.remove(0, 1);
        if (text.endsWith(QLatin1Char('"')))
            text.chop(1);
        return libreMathString(text);
    }
    case TK_ARCSINCOSTAN:
        // Keeps only the first three characters of the token text and adds the inverse as a
        // superscript.
        return libreMathText(token.text().left(3)) + QLatin1String("^{-1}");
    case TK_SQRT:
        // mathJoined adds a space only when the argument starts with a letter or digit: "sqrt x",
        // but "sqrt{a+b}".
        return mathJoined(QStringLiteral("sqrt"), arg(token.firstList));
    case TK_ROOT:
        // The root index goes through mathArgument, so index "3" and body "x" give "nroot 3 x".
        return mathJoined(mathJoined(QStringLiteral("nroot"), mathArgument(rootIndex(token))),
                          arg(token.firstList));
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_CODEDRAW2:
        return writeCodeDraw(token);
    case TK_SEPARATOR:
        return QString(m_separators.listSeparator);
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_GREEK:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_EQUATIONNUMBER:
        return libreMathSymbol(token.text());
    case TK_MODIFIER: {
        // A modifier whose name maps to no accent writes nothing, and its sublist is dropped with
        // it.
        const char *accent = libreMathAccent(modifierAccent(token.text()));
        if (!accent)
            return QString();
        return QLatin1String(accent) + arg(token.firstList);
    }
    case TK_ADD:
        return QStringLiteral("+");
    case TK_SUBTRACT:
        return QStringLiteral("-");
    case TK_DIVIDE:
        return QStringLiteral(" div ");
    case TK_EQUAL:
        return QStringLiteral("=");
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_MULTIPLY:
        // Styles 0 to 2 pick "times", "." or "*"; any other value writes no operator at all.
        switch (m_options.MultiplyStyle) {
        case 0:
            return QStringLiteral(" times ");
        case 1:
            return QStringLiteral(".");
        case 2:
            return QStringLiteral("*");
        default:
            return QString();
        }
    case TK_SPACE:
        return QStringLiteral("~");
    case TK_VARIABLE:
        return QLatin1Char('{') + libreMathText(token.text()) + QLatin1Char('}');
    case TK_ABVECTOR:
        return writeAbVector(token.text());
    case TK_LCVECTOR:
        return writeLcVector(token.text());
    case TK_BRACKETS:
        return writeBrackets(token);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        // Without a numerator the whole fraction is dropped, even if a denominator is present.
        // With both lists present, the result is e.g. "{a over b}".
        if (token.firstList.isEmpty())
            return QString();
        return QLatin1Char('{') + arg(token.firstList) + QLatin1String(" over ")
            + arg(token.secondList) + QLatin1Char('}');
    case TK_COLUMN:
        return writeColumn(token);
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
        return QLatin1String(" widevec ") + arg(token.firstList);
    case TK_MATRIX:
        return writeLibreMathMatrix(token);
    case TK_ARC:
        return QLatin1String(" widehat {") + list(token.firstList) + QLatin1Char('}');
    case TK_LONGDIV:
        return list(token.firstList);
    case TK_PERMUTATION:
        return writePermutation(token, "P");
    case TK_COMBINATION:
        return writePermutation(token, "C");
    }
    return QStringLiteral("Confused");
}

QString LibreMathWriter::writeCodeDraw(const PmToken &token)
{
    switch (codeDraw(token.text())) {
    case PmCodeDraw::Limit:
        return writeLibreMathLimit(token);
    case PmCodeDraw::Integral:
        return writeLibreMathIntegral(token);
    case PmCodeDraw::Sum:
        return writeLibreMathSum(token);
    case PmCodeDraw::Product:
        return writeLibreMathProduct(token);
    case PmCodeDraw::Box: // neither is drawn in LibreOffice Math
    case PmCodeDraw::EvaluationBar:
    case PmCodeDraw::Unknown:
        return QString();
    }
    return QString();
}

QString LibreMathWriter::writeBrackets(const PmToken &token)
{
    const QString text = token.text();
    QString group;
    switch (bracketForm(text)) {
    case PmBracketForm::Bars:
        group = QLatin1String("{lline ") + list(token.firstList) + QLatin1String(" rline}");
        break;
    case PmBracketForm::DoubleBrackets:
        group = QLatin1String("{ldbracket ") + list(token.firstList)
            + QLatin1String(" rdbracket}");
        break;
    case PmBracketForm::Invisible:
        group = QLatin1Char('{') + list(token.firstList) + QLatin1Char('}');
        break;
    case PmBracketForm::OpenOnly:
    case PmBracketForm::Pair:
        group = libreMathBrackets(firstCharacter(text), BracketSide::Opening)
            + list(token.firstList) + libreMathBrackets(lastCharacter(text), BracketSide::Closing);
        break;
    }
    // Wraps the whole bracket group in an overline before the group's scripts are added.
    if (token.modifier == 4)
        group = QLatin1String(" overline{") + group + QLatin1Char('}');
    // The scripts come after the closing brace, so they attach to the whole group.
    return group + groupScripts(token);
}

QString LibreMathWriter::writeColumn(const PmToken &token)
{
    const QVector<const PmToken *> rows = columnRows(token);
    if (rows.isEmpty())
        return QString();
    // Each row is followed by " # ". chop(2) removes only the final "# ", so rows a and b give
    // "stack {a # b }".
    QString result = QStringLiteral("stack {");
    for (const PmToken *row : rows)
        result += operand(list(row->firstList)) + QLatin1String(" # ");
    result.chop(2);
    return result + QLatin1Char('}');
}

QString LibreMathWriter::writeLibreMathMatrix(const PmToken &token)
{
    // Cells are addressed by row and column through the layout. A position without a cell is
    // skipped, so it produces no '#' for that position.
    const PmMatrixLayout layout = scanMatrix(token.firstList);
    QString result = QStringLiteral(" matrix {");
    for (int r = 0; r < layout.rows; ++r) {
        for (int k = 0; k < layout.columns(); ++k) {
            const PmToken *cell = matrixCell(token.firstList, layout, r, k);
            // Cells are separated by '#' and rows by "##". A 2×2 matrix a b / c d builds
            // "a#b##c#d##", and the chop below leaves "a#b##c#d".
            if (cell)
                result += operand(writeOne(cell)) + QLatin1Char('#');
        }
        result += QLatin1Char('#');
    }
    // With no rows, nothing was appended, and the result is " matrix {}".
    if (layout.rows > 0)
        result.chop(2);
    return result + QLatin1Char('}');
}

QString LibreMathWriter::writeBigOperator(const PmToken &token, const char *sign,
                                          const char *lower, const char *upper)
{
    // With sum limits "i=1" and "n" and body "i", this gives " sum csub{i=1} csup{n} i". The body
    // follows a space, so mathJoined adds no second one. A null lower or upper opening text leaves
    // that limit out, even when its list is filled.
    QString result = QLatin1String(sign);
    if (lower && !token.firstList.isEmpty())
        result += QLatin1String(lower) + list(token.firstList) + QLatin1String("} ");
    if (upper && !token.secondList.isEmpty())
        result += QLatin1String(upper) + list(token.secondList) + QLatin1String("} ");
    // An empty body becomes "{}", so the operator still has an operand.
    return mathJoined(result, operand(list(token.thirdList)));
}

QString LibreMathWriter::writeLibreMathIntegral(const PmToken &token)
{
    // Style 0 puts the limits as plain scripts, and style 1 puts them centred below and above. Any
    // other value writes the bare sign and body and drops both limits.
    switch (m_options.IntegralStyle) {
    case 0:
        return writeBigOperator(token, " int ", "_{", "^{");
    case 1:
        return writeBigOperator(token, " int ", "csub{", "csup{");
    default:
        return writeBigOperator(token, " int ", nullptr, nullptr);
    }
}

QString LibreMathWriter::writeLibreMathLimit(const PmToken &token)
{
    // Without a subscript list the keyword stands alone.
    if (token.firstList.isEmpty())
        return QStringLiteral(" lim ");
    return QLatin1String(" lim csub{") + list(token.firstList) + QLatin1Char('}');
}

QString LibreMathWriter::writeAbVector(const QString &text) const
{
    // Only the first and last characters of the token text are kept, so the result is two letters
    // such as "AB".
    const QString ab = libreMathText(firstCharacter(text) + lastCharacter(text));
    // Styles 1 and 3 give the same arrow. Style 0 leaves the letters plain, and unknown styles
    // write nothing.
    switch (m_options.DoubleCaps) {
    case 0:
        return ab;
    case 1:
    case 3:
        return QLatin1String(" widevec{") + ab + QLatin1Char('}');
    case 2:
        return QLatin1String(" overline{") + ab + QLatin1Char('}');
    default:
        return QString();
    }
}

QString LibreMathWriter::writeLcVector(const QString &text) const
{
    const QString name = libreMathText(text);
    switch (m_options.DisplayVect) {
    case 0:
        return QLatin1String(" bold{") + name + QLatin1Char('}');
    case 1:
        return QLatin1String(" underline{ bold{") + name + QLatin1String("}}");
    case 2:
        // Style 2 puts a quoted tilde centred under the bold name.
        return QLatin1String(" bold{") + name + QLatin1String("} csub{\"~\"}");
    case 3:
        return QLatin1String(" bold{ vec{") + name + QLatin1String("}}");
    default:
        return QString();
    }
}

QString LibreMathWriter::writePermutation(const PmToken &token, const char *letter)
{
    // The first list is the number chosen and the second the number of items. With items "n" and
    // chosen "r", style 0 gives "P^n_r" and style 1 gives "P lsub n_r".
    const QString chosen = arg(token.firstList);
    const QString items = arg(token.secondList);
    switch (m_options.PermCombStyle) {
    case 0:
        return QLatin1String(letter) + QLatin1Char('^') + items + QLatin1Char('_') + chosen;
    case 1:
        return mathJoined(QLatin1String(letter) + QLatin1String(" lsub"), items) + QLatin1Char('_')
            + chosen;
    case 2:
        return mathJoined(QLatin1String(letter) + QLatin1String(" lsup"), items) + QLatin1Char('_')
            + chosen;
    default:
        return QString();
    }
}

} // namespace

QString libreMathString(const QString &text)
{
    // Reserving the text size plus three covers the two quotes and one added character. More
    // escapes only make the string grow.
    QString result = QStringLiteral("\"");
    result.reserve(text.size() + 3);
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            result += QLatin1Char('\\');
        result += c;
    }
    // A backslash right before the closing quote would escape it.
    if (text.endsWith(QLatin1Char('\\')))
        result += QLatin1Char(' ');
    return result + QLatin1Char('"');
}

QString libreMathText(const QString &text)
{
    // A text containing none of these characters is returned unchanged, so "x2" stays as it is
    // while "x_1" becomes the string "x_1".
    static const QString special = QStringLiteral("{}#%\"`~^_\\");
    for (const QChar c : text) {
        if (special.contains(c))
            return libreMathString(text);
    }
    return text;
}

QString libreMathSymbol(const QString &text)
{
    // Only one-character texts are looked up in the table, so "≥" gives ">=". Longer texts, and
    // characters not in the table, go through libreMathText.
    if (text.size() == 1) {
        const auto keyword = mathSymbolTable().constFind(text.front());
        if (keyword != mathSymbolTable().constEnd())
            return *keyword;
    }
    return libreMathText(text);
}

QString writeLibreMathList(const PmTokenList &list, const QString &prefix, const QString &suffix,
                           const PmOptions &options)
{
    // A new writer for each list, holding the given options and its own separators.
    LibreMathWriter writer(options);
    return writer.writeList(list, prefix, suffix);
}

QString equationToLibreMath(const PmEngine &engine)
{
    // The root row is written with no text around it.
    return writeLibreMathList(engine.rootRow, QString(), QString(), engine.options);
}
