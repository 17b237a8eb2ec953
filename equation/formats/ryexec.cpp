#include "ryexec.h"

#include "pmcalctext.h"
#include "pmengine.h"
#include "rylocaleseparators.h"
#include "rynumbers.h"

#include <QCoreApplication>
#include <QVarLengthArray>

#include <cmath>

const RyExecFunction execFunctionTable[execFunctionCount] = {
    {"NORMAL", 'a', 48}, {"ASEC", 't', 64},   {"ACOSEC", 'y', 65}, {"ACOT", 'z', 66},
    {"ARCSEC", 't', 64}, {"ARCCOSEC", 'y', 65}, {"ARCCOT", 'z', 66}, {"COSEC", 'b', 40},
    {"SIGN0", 'r', 59},  {"SIGN1", 'r', 59},  {"SIGN2", 'r', 59},  {"SIGN3", 'r', 59},
    {"SIGN4", 'r', 59},  {"SIGN5", 'r', 59},  {"SIGN6", 'r', 59},  {"SIGN7", 'r', 59},
    {"SIGN8", 'r', 59},  {"SIGN9", 'r', 59},  {"LOG\\", 'c', 34},  {"GINT", 'd', 28},
    {"SQRT", 'e', 35},   {"SIGN", 'r', 59},   {"COSH", 'f', 36},   {"SINH", 'g', 37},
    {"TANH", 'h', 38},   {"ASIN", 'v', 24},   {"ACOS", 'w', 25},   {"ATAN", 'x', 26},
    {"ARCSIN", 'v', 24}, {"ARCCOS", 'w', 25}, {"ARCTAN", 'x', 26}, {"SIN", 'i', 21},
    {"COS", 'j', 22},    {"TAN", 'k', 23},    {"ABS", 'l', 27},    {"SGN", 'm', 60},
    {"EXP", 'n', 31},    {"LOG", 'o', 33},    {"SEC", 'p', 39},    {"COT", 'q', 41},
    {"CIS", 's', 42},    {"SR", 'e', 35},     {"LN", 'u', 32},
};

namespace {

// The opcodes the evaluator treats by number.
enum Opcode {
    OpNone = 0,
    OpVariable = 1,
    OpY = 2,
    OpPhi = 13,
    OpTheta = 6,
    OpNumber = 15,
    OpMultiply = 16,
    OpDivide = 17,
    OpAdd = 18,
    OpSubtract = 19,
    OpPower = 20,
    OpOpen = 29,
    OpClose = 30,
    OpPlusMinus = 59,
};

// Marks of results that have no real value; a typed number equal to them is refused too.
constexpr double noRealValue = 1000000000001.5;
constexpr double divisorLimit = 1000000000001.1;
constexpr double pi = 3.141592653589793;

// Both stacks hold at most this many entries.
constexpr int stackLimit = 199;
constexpr int largestFactorial = 170;

QString message(const char *text)
{
    return QCoreApplication::translate("RyExecEvaluator", text);
}

enum CharClass {
    NumberClass = 0,
    OperatorClass = 1,
    VariableClass = 2,
    OtherClass = 3,
    EndClass = 4,
    OpenClass = 5,
    CloseClass = 6,
    MinusClass = 7,
    RelationClass = 8
};

const QChar endMark(0x0001);

CharClass charClass(QChar c)
{
    switch (c.unicode()) {
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9': case '.':
        return NumberClass;
    case '+': case '*': case '/': case '^': case '!': case ',': case ';':
    case 0x00D7: case 0x2260: case 0x00B1:
        return OperatorClass;
    case 'X': case 'T': case 'Y': case 'R': case 'A': case 'B': case 'C':
    case 'D': case 'M': case 'P': case 'E': case 'I': case 'Z': case 'S':
        return VariableClass;
    case 0x0001:
        return EndClass;
    case '(':
        return OpenClass;
    case ')':
        return CloseClass;
    case '-':
        return MinusClass;
    case '>': case '=': case '<': case 0x2265: case 0x2264:
        return RelationClass;
    default:
        return OtherClass;
    }
}

// Classes after which a minus subtracts; after the others (the start, "(", an operator or a
// relation) it negates.
bool isOperandClass(int c)
{
    return c == NumberClass || c == VariableClass || c == CloseClass || c == OtherClass;
}

bool isValue(int opcode)
{
    switch (opcode) {
    case 15: case 61: case 1: case 7: case 8: case 9: case 10:
    case 11: case 63: case 44: case 45: case 46: case 5: case 12:
        return true;
    default:
        return false;
    }
}

// Stays on the operator stack when the ")" after its group pops the entry below the "(".
bool staysAfterClose(int opcode)
{
    switch (opcode) {
    case 16: case 17: case 20: case 18: case 19: case 15: case 1: case 29:
        return true;
    default:
        return false;
    }
}

// a to the power b. A negative base takes whole powers and odd roots: b must be a fraction
// with an odd denominator up to 31. Sets *error, and gives noRealValue, when there is no value.
double power(double a, double b, const char **error)
{
    const double absB = std::abs(b);
    const auto invert = [&](double r) {
        if (std::abs(r) > 1e-9)
            return 1 / r;
        *error = a == 0 ? "Zero has no negative power." : "This power is too large.";
        return noRealValue;
    };

    double r;
    if (absB == 2) {
        r = a * a;
    } else if (std::abs(a) == 0) {
        r = 0;
    } else if (absB == noRealValue) {
        *error = "This power has no real value.";
        return noRealValue;
    } else {
        r = std::exp(absB * std::log(std::abs(a)));
    }
    if (b < 0)
        r = invert(r);
    if (*error || a >= 0)
        return r;

    if (absB == 0.5) {
        *error = "A negative number has no real square root.";
        return noRealValue;
    }
    if (absB == std::floor(absB))
        return std::fmod(absB, 2) == 1 ? -r : r;
    for (int n = 3; n <= 31; n += 2) {
        const int m = roundHalfUp(n * absB);
        if (std::abs(n * absB - m) > 1e-8)
            continue;
        const double exponent = absB * std::log(std::abs(a));
        if (exponent > 20) {
            *error = "This root of a negative number is too large.";
            return noRealValue;
        }
        r = std::exp(exponent);
        if (m % 2 != 0)
            r = -r;
        return b < 0 ? invert(r) : r;
    }
    *error = "A negative number has no real power with this exponent.";
    return noRealValue;
}

// Where a character of the cut text came from: characters start..end - 1 of the calculable text.
struct Span
{
    int start;
    int end;
};

// The calculable text as it is cut into tokens: upper case, with the locale's separators read
// as "." and ",", every function name of the table replaced by its code letter and pi by "P".
// spans tells for each character of the result which characters of the text it stands for.
void cutText(const QString &text, const RyLocaleSeparators &separators, QString &t,
             QVector<Span> &spans)
{
    t.clear();
    spans.clear();
    t.reserve(text.size());
    spans.reserve(text.size());
    for (int i = 0; i < text.size();) {
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size()
                && text.at(i + 1).isLowSurrogate()
            ? 2
            : 1;
        QString piece = text.mid(i, length);
        if (piece.at(0) == separators.decimalPoint)
            piece = QStringLiteral(".");
        if (piece.at(0) == separators.listSeparator)
            piece = QStringLiteral(",");
        piece = piece.toUpper();
        for (int k = 0; k < piece.size(); ++k)
            spans.append({i, i + length});
        t += piece;
        i += length;
    }
    // Each name is replaced everywhere before the next one is looked for.
    QString replaced;
    QVector<Span> replacedSpans;
    for (const RyExecFunction &row : execFunctionTable) {
        const QLatin1String name(row.name);
        int at = t.indexOf(name);
        if (at < 0)
            continue;
        replaced.clear();
        replacedSpans.clear();
        int kept = 0;
        while (at >= 0) {
            replaced += t.midRef(kept, at - kept);
            replacedSpans += spans.mid(kept, at - kept);
            replaced += QLatin1Char(row.code);
            replacedSpans.append({spans.at(at).start, spans.at(at + name.size() - 1).end});
            kept = at + name.size();
            at = t.indexOf(name, kept);
        }
        replaced += t.midRef(kept);
        replacedSpans += spans.mid(kept);
        t.swap(replaced);
        spans.swap(replacedSpans);
    }
    t.replace(QChar(0x03C0), QLatin1Char('P'));
}

// The word of the calculable text in which the token at from..to - 1 of the cut text lies, as the
// user typed it: the whole word, not the part of it left over from the function names.
QString typedWord(const QString &text, const QString &t, const QVector<Span> &spans, int from,
                  int to)
{
    while (from < to && t.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && (to > t.size() || t.at(to - 1) == QLatin1Char(' ')))
        --to;
    if (from >= to)
        return QString();
    int start = spans.at(from).start;
    int end = spans.at(to - 1).end;
    while (start > 0 && text.at(start - 1).isLetter())
        --start;
    while (end < text.size() && text.at(end).isLetter())
        ++end;
    const QString word = text.mid(start, end - start);
    // The words the calculable text writes for a sign that was typed as one capital.
    if (word == QLatin1String("combination"))
        return QStringLiteral("C");
    if (word == QLatin1String("permutation"))
        return QStringLiteral("P");
    return word;
}

} // namespace

void RyExec::assign(const RyExec &other)
{
    opcode = other.opcode;
    value = other.value;
}

void RyExecArray::assign(const RyExecArray &other)
{
    items = other.items;
}

int lookupOpcode(const QString &spaced)
{
    QString token = spaced;
    token.remove(QLatin1Char(' '));
    if (token.size() != 1)
        return 0;
    const QChar c = token.at(0);
    for (const RyExecFunction &row : execFunctionTable) {
        if (c == QLatin1Char(row.code))
            return row.opcode;
    }
    switch (c.unicode()) {
    case 'X': return 1;
    case 'Y': return 2;
    case 'Z': return 3;
    case 'R': return 4;
    case 'T': return 5;
    case 'Q': case 0x03B8: case 0x0398: return 6;
    case 'A': return 7;
    case 'B': return 8;
    case 'C': return 9;
    case 'D': return 10;
    case 'M': return 11;
    case 'S': return 12;
    case 0x03C6: case 0x03A6: return 13;
    case '*': return 16;
    case '/': return 17;
    case '+': return 18;
    case '-': return 19;
    case '^': return 20;
    case '(': return 29;
    case ')': return 30;
    case '=': return 43;
    case 'P': case 0x03C0: case 0x03A0: return 44;
    case 'E': return 45;
    case 'I': return 46;
    case 'F': return 47;
    case '>': return 49;
    case 0x2265: return 50;
    case '<': return 51;
    case 0x2264: return 52;
    case ';': case ':': return 53;
    case 0x2260: return 57;
    case ',': return 58;
    case '!': return 61;
    case 'K': return 63;
    case 0x00B1: return 59;
    default: return 0;
    }
}

void RyExecEvaluator::fail(const QString &error)
{
    if (m_error.isEmpty())
        m_error = error;
}

double RyExecEvaluator::evaluateText(const QString &input)
{
    m_error.clear();
    PmEngine engine;
    const PmOptions options;
    engine.parseEquation(input, &options);
    bool complete = true;
    text = fixCalcText(engine, true, &complete);
    if (!complete) {
        fail(message("The expression is nested too deeply."));
        return ryNotANumber;
    }
    if (text.contains(QLatin1Char('`'))) {
        text.remove(QLatin1Char('`'));
        degreeMode = true;
    }
    program.clear();
    tokenise(text, program);
    toPostfix(program, true);
    return evaluateProgram(0);
}

void RyExecEvaluator::tokenise(const QString &calcText, RyExecArray &out)
{
    const RyLocaleSeparators separators;
    QString t;
    QVector<Span> spans;
    cutText(calcText, separators, t, spans);

    out.clear();
    QString token;
    int tokenClass = EndClass;
    int beforeMinus = EndClass;

    bool unknown = false;
    int tokenStart = 0; // where the token begins in t
    int i = 0;
    const auto emitLookup = [&]() {
        const int opcode = lookupOpcode(token);
        out.append(RyExec(opcode));
        if (opcode == OpNone) {
            unknown = true;
            fail(message("Unknown name \"%1\".").arg(typedWord(calcText, t, spans, tokenStart, i)));
        }
    };

    for (i = 0; i <= t.size() && !unknown; ++i) {
        QChar c = i < t.size() ? t.at(i) : endMark;
        if (c.isNull())
            c = endMark;
        if (c == QLatin1Char(' ')) {
            token += c;
            continue;
        }
        const int cClass = charClass(c);
        // Operators stand alone: "!+" is a factorial and an addition, not one unknown token.
        if (cClass == tokenClass && tokenClass != OperatorClass) {
            token += c;
            continue;
        }

        switch (tokenClass) {
        case NumberClass:
            out.append(RyExec(OpNumber, numberTextValue(token)));
            if (cClass != OperatorClass && cClass != RelationClass && cClass != CloseClass
                && cClass != EndClass && cClass != MinusClass)
                out.append(RyExec(OpMultiply));
            break;
        case VariableClass:
            if (cClass == OtherClass) {
                token += c;
                tokenClass = OtherClass;
                continue;
            }
            emitLookup();
            break;
        case OperatorClass:
        case OtherClass:
        case RelationClass:
            emitLookup();
            break;
        case OpenClass:
            for (int n = token.count(QLatin1Char('(')); n > 0; --n)
                out.append(RyExec(OpOpen));
            break;
        case CloseClass:
            for (int n = token.count(QLatin1Char(')')); n > 0; --n)
                out.append(RyExec(OpClose));
            if (c == QLatin1Char('('))
                out.append(RyExec(OpMultiply));
            break;
        case MinusClass:
            if (cClass == NumberClass) {
                if (isOperandClass(beforeMinus)) {
                    out.append(RyExec(OpSubtract));
                } else {
                    // A negative number.
                    token = QLatin1Char('-') + c;
                    tokenClass = NumberClass;
                    continue;
                }
            } else if (cClass == VariableClass || cClass == OpenClass || cClass == OtherClass) {
                if (isOperandClass(beforeMinus)) {
                    out.append(RyExec(OpSubtract));
                } else {
                    out.append(RyExec(OpNumber, -1));
                    out.append(RyExec(OpMultiply));
                }
            } else {
                // Nothing to subtract or negate yet: the character is dropped.
                continue;
            }
            break;
        case EndClass:
            break;
        }
        if (cClass == MinusClass)
            beforeMinus = tokenClass;
        token = c;
        tokenClass = cClass;
        tokenStart = i;
    }
}

void RyExecEvaluator::toPostfix(RyExecArray &program, bool mapVariablesToX)
{
    RyExecArray out;
    QVarLengthArray<int, stackLimit + 1> stack;
    bool full = false;
    const auto push = [&](int opcode) {
        if (stack.size() < stackLimit) {
            stack.append(opcode);
            return;
        }
        full = true;
        fail(message("The expression has too many operations waiting for their operands."));
    };
    const auto pop = [&]() {
        const int top = stack.last();
        stack.removeLast();
        return top;
    };
    // After a ")" (or at the end, for a "(" that is never closed): the function whose argument
    // the group was goes out.
    const auto closeGroup = [&]() {
        while (!stack.isEmpty()) {
            const int top = pop();
            if (top == OpOpen)
                break;
            out.append(RyExec(top));
        }
        if (!stack.isEmpty() && !staysAfterClose(stack.last()))
            out.append(RyExec(pop()));
    };

    for (const RyExec &exec : qAsConst(program.items)) {
        if (exec.opcode == OpNone || full)
            break;
        const int opcode = exec.opcode;
        if (isValue(opcode)) {
            out.append(exec);
        } else if (opcode == OpAdd || opcode == OpSubtract || opcode == OpPlusMinus) {
            while (!stack.isEmpty() && stack.last() != OpOpen)
                out.append(RyExec(pop()));
            push(opcode);
        } else if (opcode == OpMultiply || opcode == OpDivide) {
            while (!stack.isEmpty()
                   && (stack.last() == OpPower || stack.last() == OpMultiply
                       || stack.last() == OpDivide))
                out.append(RyExec(pop()));
            push(opcode);
        } else if (opcode == OpClose) {
            closeGroup();
        } else if (opcode == OpY || opcode == OpPhi) {
            out.append(RyExec(mapVariablesToX ? OpVariable : OpY));
        } else if (opcode == OpTheta) {
            out.append(RyExec(OpVariable));
        } else {
            push(opcode);
        }
    }
    while (!full && !stack.isEmpty())
        closeGroup();
    program.items = out.items;
}

double RyExecEvaluator::evaluateProgram(double x)
{
    QVarLengthArray<double, stackLimit + 1> stack;
    const double k = degreeMode ? pi / 180 : 1;

    const auto push = [&](double value) {
        if (stack.size() >= stackLimit)
            fail(message("The expression holds too many numbers at once."));
        else if (!std::isfinite(value))
            fail(message("A value of the expression is too large."));
        else
            stack.append(value);
    };
    // An operator short of operands takes 0.
    const auto pop = [&]() {
        if (stack.isEmpty())
            return 0.0;
        const double top = stack.last();
        stack.removeLast();
        return top;
    };
    const auto pushChecked = [&](bool valid, double value, const char *error) {
        if (valid)
            push(value);
        else
            fail(message(error));
    };

    for (const RyExec &exec : qAsConst(program.items)) {
        if (exec.opcode == OpNone || !ok())
            break;
        switch (exec.opcode) {
        case 1:
            push(x);
            break;
        case 15:
            push(exec.value);
            break;
        case 44:
            push(pi);
            break;
        case 45:
            push(2.718281828459045);
            break;
        case 16: case 17: case 18: case 19: case 20: {
            const double b = pop();
            const double a = pop();
            switch (exec.opcode) {
            case 16:
                push(a * b);
                break;
            case 17:
                pushChecked(std::abs(b) > 0 && b < divisorLimit, a / b, "Division by zero.");
                break;
            case 18:
                push(a + b);
                break;
            case 19:
                push(a - b);
                break;
            default: {
                const char *error = nullptr;
                const double r = power(a, b, &error);
                pushChecked(!error, r, error);
            }
            }
            break;
        }
        case 21: case 22: case 23: case 39: case 40: case 41: {
            const double f = pop();
            if ((exec.opcode == 21 || exec.opcode == 22 || exec.opcode == 23) && f == noRealValue) {
                fail(message("This power has no real value."));
                break;
            }
            const double s = std::sin(f * k);
            const double u = std::cos(f * k);
            switch (exec.opcode) {
            case 21:
                push(s);
                break;
            case 22:
                push(u);
                break;
            case 23:
                pushChecked(std::abs(u) > 1e-8, s / u, "The tangent has no value here.");
                break;
            case 39:
                pushChecked(std::abs(u) > 1e-8, 1 / u, "The secant has no value here.");
                break;
            case 40:
                pushChecked(std::abs(s) > 1e-8, 1 / s, "The cosecant has no value here.");
                break;
            default:
                pushChecked(std::abs(s) > 1e-8, u / s, "The cotangent has no value here.");
            }
            break;
        }
        case 24: {
            const double f = pop();
            pushChecked(std::abs(f) <= 1, std::asin(f) / k,
                        "The inverse sine takes numbers from -1 to 1.");
            break;
        }
        case 25: {
            const double f = pop();
            pushChecked(std::abs(f) <= 1, std::acos(f) / k,
                        "The inverse cosine takes numbers from -1 to 1.");
            break;
        }
        case 26:
            push(std::atan(pop()) / k);
            break;
        case 27:
            push(std::abs(pop()));
            break;
        case 28:
            push(std::floor(pop()));
            break;
        case 31:
            push(std::exp(pop()));
            break;
        case 32: {
            const double f = pop();
            pushChecked(f > 0, std::log(f), "The logarithm takes positive numbers only.");
            break;
        }
        case 33: case 34: {
            const double f = pop();
            if (exec.opcode == 34)
                pop();
            pushChecked(f > 0, std::log(f) / std::log(10.0),
                        "The logarithm takes positive numbers only.");
            break;
        }
        case 35: {
            const double f = pop();
            pushChecked(f >= 0, std::sqrt(f), "The square root of a negative number.");
            break;
        }
        case 36: case 37: case 38: {
            const double f = pop();
            if (std::abs(f) > 200) {
                fail(message("Hyperbolic functions take numbers from -200 to 200."));
                break;
            }
            const double ep = std::exp(f);
            const double em = std::exp(-f);
            push(exec.opcode == 36 ? (em + ep) / 2
                 : exec.opcode == 37 ? (ep - em) / 2
                                     : (ep - em) / (ep + em));
            break;
        }
        case 48: {
            const double f = pop();
            push(std::exp(-0.5 * f * f) / std::sqrt(6.283185307179586));
            break;
        }
        case 60: {
            const double f = pop();
            push(f > 0 ? 1 : f < 0 ? -1 : 0);
            break;
        }
        case 61: {
            const double f = pop();
            if (f == noRealValue) {
                fail(message("This power has no real value."));
                break;
            }
            const double n = std::trunc(f);
            if (n > largestFactorial) {
                fail(message("Factorials go up to 170!."));
                break;
            }
            double product = n < 0 ? n : 1;
            for (int i = 2; i <= n; ++i)
                product *= i;
            push(product);
            break;
        }
        case 64: case 65: {
            const double f = pop();
            pushChecked(std::abs(f) >= 1,
                        (exec.opcode == 64 ? std::acos(1 / f) : std::asin(1 / f)) / k,
                        exec.opcode == 64
                            ? "The inverse secant takes no numbers between -1 and 1."
                            : "The inverse cosecant takes no numbers between -1 and 1.");
            break;
        }
        case 66: {
            const double f = pop();
            push(f > 0   ? std::atan(1 / f) / k
                 : f < 0 ? (std::atan(1 / f) + pi) / k
                         : 1.5707963267948966 / k);
            break;
        }
        default:
            // Variables other than x, relations, separators, "CIS" and the "SIGN" rows.
            break;
        }
    }

    if (ok() && stack.isEmpty())
        fail(message("There is nothing to evaluate."));
    return ok() ? stack.last() : ryNotANumber;
}
