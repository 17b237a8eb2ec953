/*
 * Turns a parsed token tree into text that the numeric evaluator reads, and reads number texts.
 * CalcWriter walks each row, writes a * between adjacent operands, spells each token kind out and
 * recurses into nested rows until PmNestingLimit, recording a cut in complete. fixCalcText then
 * runs two text rewrites over the result, trigonometric powers first and log bases second, both
 * finding groups through matchingClose. numberTextValue normalizes case and comma before
 * readNumberText splits at the first /, collects constant letters as factors and reads the digits
 * with leadingNumber.
 */
#include "pmcalctext.h"

#include "pmengine.h"
#include "pmnesting.h"
#include "pmtoken.h"
#include "rylocaleseparators.h"
#include "rynumbers.h"

#include <QLocale>

namespace {

// The second token must be a number, variable, bracket group or Greek letter, and the first one of
// these or a power; after a fraction only a variable or Greek letter takes a *. So 2 then x gives
// 2*x, but a fraction then 3 gets none.
bool isImpliedMultiplication(int previous, int current)
{
    const bool operand = current == TK_NUMBER || current == TK_VARIABLE
                         || current == TK_BRACKETS || current == TK_GREEK;
    if (!operand)
        return false;
    switch (previous) {
    case TK_NUMBER:
    case TK_VARIABLE:
    case TK_BRACKETS:
    case TK_GREEK:
    case TK_POWER:
        return true;
    case TK_FRACTION:
        return current == TK_VARIABLE || current == TK_GREEK;
    default:
        return false;
    }
}

// Writes a tree no deeper than the engine's own walks go; what lies below is left out and
// reported through `complete`.
class CalcWriter
{
public:
    bool complete = true;

    QString list(const PmTokenList &row, bool topLevel, int level)
    {
        QString text;
        int previous = TK_ERROR;
        // Spaces and null tokens are skipped without resetting previous, so 2, a space and x still
        // give 2*x.
        for (const PmToken *token : row.tokens) {
            if (!token || token->kind == TK_SPACE || token->kind == TK_NOSPACE)
                continue;
            if (isImpliedMultiplication(previous, token->kind))
                text += QLatin1Char('*');
            text += this->token(*token, topLevel, level);
            previous = token->kind;
        }
        return text;
    }

    QString token(const PmToken &token, bool topLevel, int level)
    {
        if (token.kind < TK_ERROR || token.kind > TK_EQUATIONNUMBER)
            return QStringLiteral("TK_CONFUSED");
        // Built only when a case calls it, one level deeper.
        const auto first = [&] { return child(token.firstList, level); };
        switch (static_cast<PmTokenKind>(token.kind)) {
        case TK_NUMBER:
        case TK_FUNCTION:
        case TK_UNIT:
        case TK_RAW:
        case TK_VARIABLE:
        case TK_ABVECTOR:
        case TK_LCVECTOR:
        case TK_IVRIGHT:
        case TK_IVLEFT:
        case TK_IVBOTH:
        case TK_WHOLENUMBER:
            return token.text();
        case TK_GREEK:
            // A Greek token with text p is written as π.
            return token.text() == QLatin1String("p") ? QString(QChar(0x03C0)) : token.text();
        // The keyword as typed: a typed backtick stays a backtick, the degree mark.
        case TK_SYMBOL:
        case TK_DEGREE:
        case TK_WDSYMBOL:
        case TK_UNBOLDSYMBOL:
        case TK_DOUBLESTRUCK:
        case TK_MTEXTRASYMBOL:
        case TK_EQUATIONNUMBER:
            return token.sourceText;
        case TK_SPACEDSYMBOL:
            // The display text at top level, the keyword as typed inside a nested row.
            return topLevel ? token.text() : token.sourceText;
        case TK_POWER:
            return QLatin1Char('^') + first();
        case TK_ARCSINCOSTAN:
            return QLatin1String("arc") + token.text().left(3);
        case TK_SQRT:
            return QLatin1String("sqrt") + first();
        case TK_ARC:
            return QLatin1String("arc") + first();
        case TK_ROOT: {
            QString degree = child(token.secondList, level);
            if (degree.isEmpty() || degree == QLatin1String("()"))
                degree = QStringLiteral("(2)");
            // First x and degree 3 give x^((1)/3); an empty or () degree becomes (2).
            return first() + QLatin1String("^((1)/") + degree + QLatin1Char(')');
        }
        case TK_LONGDIV:
            return first() + QLatin1Char('/') + child(token.secondList, level);
        case TK_FRACTION:
        case TK_SMALLFRACTION:
            // An empty numerator writes nothing, denominator included.
            if (token.firstList.isEmpty())
                return QString();
            return QLatin1Char('(') + first() + QLatin1Char('/') + child(token.secondList, level)
                   + QLatin1Char(')');
        case TK_COLUMN:
            return QLatin1Char('(') + first() + QLatin1Char(')');
        case TK_BRACKETS: {
            const QString brackets = token.text();
            if (brackets == QLatin1String("|,|") || brackets == QLatin1String("|[,]|"))
                return QLatin1String("(abs(") + first() + QLatin1String("))");
            if (brackets == QLatin1String("[|,|]"))
                return QLatin1String("(gint(") + first() + QLatin1String("))");
            return QLatin1Char('(') + first() + QLatin1Char(')');
        }
        case TK_CODEDRAW2: {
            QString text = token.text();
            if (token.firstList.isEmpty())
                return text;
            text += QLatin1Char('(') + first();
            const QString second = child(token.secondList, level);
            // For lim only the first row goes in the brackets.
            if (!second.isEmpty() && token.text() != QLatin1String("lim"))
                text += QLatin1Char(',') + second;
            return text + QLatin1Char(')');
        }
        case TK_COMBINATION:
        case TK_PERMUTATION: {
            QString text = QLatin1String(token.kind == TK_COMBINATION ? "combination"
                                                                      : "permutation");
            // Without the count only the name is written; otherwise name(n,k), with k left out
            // when empty.
            if (token.secondList.isEmpty())
                return text;
            // The number of items comes first.
            text += QLatin1Char('(') + child(token.secondList, level);
            const QString chosen = first();
            if (!chosen.isEmpty())
                text += QLatin1Char(',') + chosen;
            return text + QLatin1Char(')');
        }
        case TK_SEPARATOR:
            // Read from the system locale at each call: a comma beside a decimal full stop,
            // otherwise a semicolon.
            return QString(RyLocaleSeparators().listSeparator);
        case TK_SUBSCRIPT:
            return QLatin1Char('\\') + first();
        case TK_PARAMETER:
            return first();
        case TK_ADD:
            return QStringLiteral("+");
        case TK_SUBTRACT:
            return QStringLiteral("-");
        case TK_MULTIPLY:
            return QStringLiteral("*");
        case TK_DIVIDE:
            return QStringLiteral("/");
        case TK_OPEN:
        case TK_OPENLOGICAL:
            return QStringLiteral("(");
        case TK_CLOSE:
        case TK_CLOSELOGICAL:
            return QStringLiteral(")");
        case TK_EQUAL:
            return QStringLiteral("=");
        case TK_GREATER:
            return QStringLiteral(">");
        case TK_LESS:
            return QStringLiteral("<");
        case TK_ABS:
            return QStringLiteral("|");
        case TK_QUOTED:
        case TK_SPACEDCOLON: {
            // Dropped at top level; nested, written without its double quotes.
            if (topLevel)
                return QString();
            QString text = token.text();
            return text.remove(QLatin1Char('"'));
        }
        case TK_ERROR:
            return QString();
        case TK_ROOTBASE:
            return QStringLiteral("TK_ROOTBASE");
        case TK_MODIFIER:
            return QStringLiteral("TK_MODIFIER");
        case TK_COLUMNSEPARATOR:
            return QStringLiteral("TK_CONFUSED");
        case TK_SPACE:
        case TK_NOSPACE:
        case TK_TAB:
        case TK_MATRIX:
        case TK_DELTA:
        case TK_EQUATIONMARKER:
            return QString();
        }
        return QString();
    }

private:
    // An empty row writes nothing and counts no depth. Each nested row is one level deeper; at
    // PmNestingLimit the row is left out and complete is cleared.
    QString child(const PmTokenList &row, int level)
    {
        if (row.isEmpty())
            return QString();
        if (level >= PmNestingLimit) {
            complete = false;
            return QString();
        }
        return list(row, false, level + 1);
    }
};

// "(sin^(e)*(x))" -> "((sin(x))^(e))": the evaluator applies a power to a value, not to the
// name of a function.
QString moveTrigPowers(QString text)
{
    static const char *const names[] = {"(sin^(", "(cos^(", "(tan^(", "(cot^(", "(sec^("};
    for (int i = 0; i < text.size(); ++i) {
        int caret = -1;
        if (text.midRef(i, 8) == QLatin1String("(cosec^("))
            caret = i + 6;
        for (const char *name : names) {
            if (caret < 0 && text.midRef(i, 6) == QLatin1String(name))
                caret = i + 4;
        }
        // The whole group from i must close, or it is left as it is.
        if (caret < 0 || matchingClose(text, i) < 0)
            continue;
        const int exponentEnd = matchingClose(text, caret + 1);
        if (exponentEnd < 0)
            continue;
        // The argument group follows the "*" after the exponent.
        const int argumentEnd = matchingClose(text, exponentEnd + 2);
        // matchingClose gives any other character's own index, so the ( after * is tested here;
        // the -1 test comes first, so at() stays inside the text.
        if (argumentEnd < 0 || text.at(exponentEnd + 2) != QLatin1Char('('))
            continue;
        // For (sin^(e)*(x)), caret 4, exponentEnd 7 and argumentEnd 11 give ((sin(x))^(e)).
        // Scanning goes on from i+1 in the new text, so a power inside the moved argument is met
        // too.
        text = text.left(i) + QLatin1Char('(') + text.midRef(i, caret - i)
               + text.midRef(exponentEnd + 2, argumentEnd - exponentEnd - 2)
               + QLatin1String("))") + text.midRef(caret, exponentEnd - caret)
               + text.midRef(argumentEnd);
    }
    return text;
}

// "(log\(b)(x))" -> "(log(x))/(log(b))".
QString expandLogBases(QString text)
{
    const QString start = QStringLiteral("(log\\(");
    for (int i = 0; i < text.size(); ++i) {
        if (text.midRef(i, 6) != start || matchingClose(text, i) < 0)
            continue;
        const int baseEnd = matchingClose(text, i + 5);
        if (baseEnd < 0)
            continue;
        const int argumentEnd = matchingClose(text, baseEnd + 1);
        if (argumentEnd < 0 || text.at(baseEnd + 1) != QLatin1Char('('))
            continue;
        // For (log\(b)(x)), baseEnd 7 and argumentEnd 10 give (log(x))/(log(b)).
        text = text.left(i) + QLatin1String("(log")
               + text.midRef(baseEnd + 1, argumentEnd - baseEnd - 1)
               + QLatin1String("))/(log(") + text.midRef(i + 6, baseEnd - i - 6)
               + text.midRef(argumentEnd);
    }
    return text;
}

// The number a text begins with, as the C library reads it in the "C" locale: leading white
// space, a sign, digits with at most one decimal point. No digits give 0.
double leadingNumber(const QString &text)
{
    // No exponent is read, so 1e5 gives 1; -.5 gives -0.5. Spaces and the controls tab to carriage
    // return are skipped.
    int i = 0;
    const int n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || (text.at(i) >= QLatin1Char('\t')
                                                        && text.at(i) <= QLatin1Char('\r'))))
        ++i;
    const int begin = i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            ++i;
            ++digits;
        }
    }
    // A sign or point without digits, as in - or ., gives 0.
    if (digits == 0)
        return 0;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.midRef(begin, i - begin), &ok);
    if (ok)
        return value;
    // Beyond the range of a double: the C library gives infinity with the sign.
    return text.at(begin) == QLatin1Char('-') ? -qInf() : qInf();
}

} // namespace

QString tokenListToCalcText(const PmTokenList &list, bool topLevel)
{
    // A fresh writer per call; completeness is not reported here.
    CalcWriter writer;
    return writer.list(list, topLevel, 0);
}

QString tokenToCalcText(const PmToken &token, bool topLevel)
{
    CalcWriter writer;
    return writer.token(token, topLevel, 0);
}

QString fixCalcText(const QString &calcText, bool expandMinus)
{
    // With expandMinus every - becomes -1*, exponents included: 2-3 gives 2-1*3 and x^(-2) gives
    // x^(-1*2).
    QString text = expandLogBases(moveTrigPowers(calcText));
    if (expandMinus)
        text.replace(QLatin1Char('-'), QLatin1String("-1*"));
    return text;
}

QString fixCalcText(const PmEngine &engine, bool expandMinus, bool *complete)
{
    CalcWriter writer;
    // The root row at top level and depth 0.
    const QString text = writer.list(engine.rootRow, true, 0);
    if (complete)
        *complete = writer.complete;
    return fixCalcText(text, expandMinus);
}

// Counts depth from i: for (a(b)) and i 0 it returns to 0 at index 5.
int matchingClose(const QString &text, int i)
{
    if (i < 0 || i >= text.size())
        return -1;
    if (text.at(i) != QLatin1Char('('))
        return i;
    int depth = 0;
    for (int j = i; j < text.size(); ++j) {
        if (text.at(j) == QLatin1Char('('))
            ++depth;
        else if (text.at(j) == QLatin1Char(')') && --depth == 0)
            return j;
    }
    return -1;
}

double numberTextValue(const QString &text, const PmCalcConstants *constants)
{
    // 2,5PI becomes 2.5pi.
    QString normal = text.toLower();
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
    return readNumberText(normal, constants);
}

double readNumberText(const QString &text, const PmCalcConstants *constants)
{
    // Letters are taken only from before the first /; the denominator is read as a plain number,
    // which stops at its first letter.
    const int slash = text.indexOf(QLatin1Char('/'));
    const int end = slash < 0 ? text.size() : slash;
    QString numeratorText;
    numeratorText.reserve(end);
    bool seen[26] = {};
    for (int i = 0; i < end; ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case 'p':
            // Skipping the next character lets p and pi both mean π.
            ++i; // the "i" of "pi"
            Q_FALLTHROUGH();
        case 'a':
        case 'b':
        case 'c':
        case 'd':
        case 'e':
        case 'm':
            // Each letter counts once however often it appears: pipi gives π.
            seen[c.unicode() - 'a'] = true;
            break;
        default:
            numeratorText += c;
        }
    }

    // An empty numerator is 1 and a lone - is -1, so /2 gives 0.5 and -pi gives -π; 2pi/3 leaves 2
    // and 3 with the factor π, giving 2π/3.
    double numerator = 1;
    if (numeratorText == QLatin1String("-"))
        numerator = -1;
    else if (!numeratorText.isEmpty())
        numerator = leadingNumber(numeratorText);
    const QString denominatorText = slash < 0 ? QString() : text.mid(slash + 1);
    // An empty denominator, as in 3/, counts as 1.
    const double denominator = denominatorText.isEmpty() ? 1 : leadingNumber(denominatorText);

    double factor = 1;
    if (seen['p' - 'a'])
        factor *= 3.141592653589793;
    if (seen['e' - 'a'])
        factor *= 2.718281828459045;
    if (constants) {
        const struct { char letter; const QString &value; } values[] = {
            {'a', constants->a}, {'b', constants->b}, {'c', constants->c},
            {'d', constants->d}, {'m', constants->m}};
        for (const auto &constant : values) {
            if (seen[constant.letter - 'a'])
                factor *= parseNumber(constant.value, true);
        }
    }
    return factor * numerator / denominator;
}
