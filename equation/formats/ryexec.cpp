/*
 * Evaluates an equation's calculable text as one real number. evaluateText parses the input with
 * PmEngine, takes its calculable text, switches to degrees when that text holds a backtick, and
 * then runs three steps over the shared program: tokenise cuts the text into opcodes, toPostfix
 * reorders them with an operator stack, and evaluateProgram runs them on a value stack.
 * execFunctionTable turns function names into code letters, and operationRows gives each opcode
 * its character, postfix role and action. Every step reports through fail, which keeps only the
 * first message. An unknown name is emitted as OpNone, and the later steps stop there.
 */
#include "ryexec.h"

#include "pmcalctext.h"
#include "pmengine.h"
#include "rylocaleseparators.h"
#include "rynumbers.h"

#include <QCoreApplication>
#include <QVarLengthArray>

#include <array>
#include <cmath>
#include <functional>

// cutText replaces names in this order, so a name that contains another comes first: ARCCOSEC
// before COSEC, COSEC before COS and SEC, SINH before SIN. The code letters are lower case and the
// text is upper-cased first, so a letter put in never becomes part of a later name.
const RyExecFunction execFunctionTable[execFunctionCount] = {
    {"NORMAL", 'a', OpNormal}, {"ASEC", 't', OpArcSec}, {"ACOSEC", 'y', OpArcCosec},
    {"ACOT", 'z', OpArcCot}, {"ARCSEC", 't', OpArcSec}, {"ARCCOSEC", 'y', OpArcCosec},
    {"ARCCOT", 'z', OpArcCot}, {"COSEC", 'b', OpCosec}, {"SIGN0", 'r', OpPlusMinus},
    {"SIGN1", 'r', OpPlusMinus}, {"SIGN2", 'r', OpPlusMinus}, {"SIGN3", 'r', OpPlusMinus},
    {"SIGN4", 'r', OpPlusMinus}, {"SIGN5", 'r', OpPlusMinus}, {"SIGN6", 'r', OpPlusMinus},
    {"SIGN7", 'r', OpPlusMinus}, {"SIGN8", 'r', OpPlusMinus}, {"SIGN9", 'r', OpPlusMinus},
    {"LOG\\", 'c', OpLogBase}, {"GINT", 'd', OpFloor}, {"SQRT", 'e', OpSqrt},
    {"SIGN", 'r', OpPlusMinus}, {"COSH", 'f', OpCosh}, {"SINH", 'g', OpSinh},
    {"TANH", 'h', OpTanh}, {"ASIN", 'v', OpArcSin}, {"ACOS", 'w', OpArcCos},
    {"ATAN", 'x', OpArcTan}, {"ARCSIN", 'v', OpArcSin}, {"ARCCOS", 'w', OpArcCos},
    {"ARCTAN", 'x', OpArcTan}, {"SIN", 'i', OpSin}, {"COS", 'j', OpCos},
    {"TAN", 'k', OpTan}, {"ABS", 'l', OpAbs}, {"SGN", 'm', OpSign},
    {"EXP", 'n', OpExp}, {"LOG", 'o', OpLog}, {"SEC", 'p', OpSec},
    {"COT", 'q', OpCot}, {"CIS", 's', OpCis}, {"SR", 'e', OpSqrt},
    {"LN", 'u', OpLn},
};

namespace {

// Marks of results that have no real value; a typed number equal to them is refused too.
constexpr double noRealValue = 1000000000001.5;
// A divisor must lie below this. noRealValue is above it, so dividing by that mark fails as
// division by zero.
constexpr double divisorLimit = 1000000000001.1;
constexpr double pi = 3.141592653589793;

// Both stacks hold at most this many entries.
constexpr int stackLimit = 199;
// 171! is beyond the range of a double.
constexpr int largestFactorial = 170;

// Messages are translated in the RyExecEvaluator context.
QString execMessage(const char *text)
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

// Stands for the end of the text, and for any null character, so the token in hand at the end is
// flushed.
const QChar endMark(0x0001);

// Runs on cut text. Variable letters are upper case there, so the lower-case code letters of
// functions fall into OtherClass, as does any letter not listed.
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
    // Example: in 2-3 the minus follows a number and subtracts; in (-3 it follows "(" and makes
    // -3.
    return c == NumberClass || c == VariableClass || c == CloseClass || c == OtherClass;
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
    // A square is taken by multiplying, so (-3)^2 gives 9 without the logarithm of a negative
    // base.
    if (absB == 2) {
        r = a * a;
    } else if (std::abs(a) == 0) {
        r = 0;
    } else if (absB == noRealValue) {
        *error = "This power has no real value.";
        return noRealValue;
    } else {
        // Other powers go through the logarithm of |a|; the sign for a negative base is settled
        // below.
        r = std::exp(absB * std::log(std::abs(a)));
    }
    // A negative exponent inverts the result. For 0.1^-10, r is 1e-10, below 1e-9, so it fails as
    // too large.
    if (b < 0)
        r = invert(r);
    if (*error || a >= 0)
        return r;

    if (absB == 0.5) {
        *error = "A negative number has no real square root.";
        return noRealValue;
    }
    // Whole exponents: an odd one makes the result negative, so (-2)^3 gives -8; an even one keeps
    // it positive, so (-2)^4 gives 16.
    if (absB == std::floor(absB))
        return std::fmod(absB, 2) == 1 ? -r : r;
    // Looks for a fraction m/n with odd n up to 31. For (-8)^(1/3) it finds n = 3, m = 1 and gives
    // -2; for (-8)^(2/3) it finds m = 2 and gives 4. An exponent such as 0.25 matches no odd n and
    // fails.
    for (int n = 3; n <= 31; n += 2) {
        const int m = roundHalfUp(n * absB);
        if (std::abs(n * absB - m) > 1e-8)
            continue;
        const double exponent = absB * std::log(std::abs(a));
        // e^20, about 4.9e8, caps the size of such a root's result.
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
    // Characters are copied one at a time, a surrogate pair as one piece, so every character of t
    // gets the span of the piece it came from.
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
        // Upper-casing can change a piece's length; each character it yields gets the piece's
        // whole span.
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
        // Each match is cut out, and its name becomes one code letter spanning the whole name:
        // typed sin becomes i, with span 0..3.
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
        // The rebuilt text and spans replace the old ones before the next name is searched.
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
    // Spaces at both ends of the token are skipped, and an end past t is pulled back.
    while (from < to && t.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && (to > t.size() || t.at(to - 1) == QLatin1Char(' ')))
        --to;
    if (from >= to)
        return QString();
    // The token's characters are mapped back to the typed text and widened to the whole word:
    // typed sing, cut to iNG, is given back as sing.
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

// What the postfix step does with an opcode.
enum class Role {
    Value,          // straight to the output (numbers, constants, variables, the postfix "!")
    Additive,       // "+" and "-": waits for the group's end or a lower operator
    PlusMinus,      // like Additive, but leaves with the function before a closed group
    Multiplicative, // "*" and "/"
    Power,
    Open,
    Close,
    SecondVariable, // y and phi: the variable x when variables are mapped to it, else y
    Theta,          // always the variable x
    Function,       // waits on the stack for its argument: functions, relations, separators
};

// The value stack of one evaluation, with the variable and the angle factor.
struct Machine
{
    QVarLengthArray<double, stackLimit + 1> stack;
    double x = 0;
    double k = 1; // radians per unit of angle
    std::function<void(const char *)> fail;

    void push(double value)
    {
        // Stacking past the limit, or a non-finite value, fails instead of pushing.
        if (stack.size() >= stackLimit)
            fail("The expression holds too many numbers at once.");
        else if (!std::isfinite(value))
            fail("A value of the expression is too large.");
        else
            stack.append(value);
    }
    // An operator short of operands takes 0.
    double pop()
    {
        if (stack.isEmpty())
            return 0.0;
        const double top = stack.last();
        stack.removeLast();
        return top;
    }
    void pushChecked(bool valid, double value, const char *error)
    {
        if (valid)
            push(value);
        else
            fail(error);
    }
    // The argument of sine, cosine and tangent; false (with the error) for a power without value.
    bool angleArgument(double *f)
    {
        *f = pop();
        if (*f != noRealValue)
            return true;
        fail("This power has no real value.");
        return false;
    }
};

using Apply = void (*)(Machine &m, double value);

// One operation: its opcode, a name for readers, the character that stands for it in the cut
// text (the code letter of a function), its role in the postfix step and what it does when run
// (nothing for null).
struct Operation
{
    RyExecOpcode opcode;
    const char *name;
    char16_t code; // 0 for none
    Role role;
    Apply apply;
};

void applyBinary(Machine &m, double (*op)(double, double))
{
    // The top is the right operand: 7 2 - gives 5.
    const double b = m.pop();
    const double a = m.pop();
    m.push(op(a, b));
}

void applyFactorial(Machine &m)
{
    const double f = m.pop();
    if (f == noRealValue) {
        m.fail("This power has no real value.");
        return;
    }
    // The argument is cut to a whole number, so 4.7! gives 24. A negative one is pushed as it is,
    // because the loop does not run: (-3)! gives -3.
    const double n = std::trunc(f);
    if (n > largestFactorial) {
        m.fail("Factorials go up to 170!.");
        return;
    }
    double product = n < 0 ? n : 1;
    for (int i = 2; i <= n; ++i)
        product *= i;
    m.push(product);
}

void applyHyperbolic(Machine &m, RyExecOpcode opcode)
{
    const double f = m.pop();
    // The limit keeps e^200, about 7e86, well inside the range of a double.
    if (std::abs(f) > 200) {
        m.fail("Hyperbolic functions take numbers from -200 to 200.");
        return;
    }
    const double ep = std::exp(f);
    const double em = std::exp(-f);
    m.push(opcode == OpCosh ? (em + ep) / 2
           : opcode == OpSinh ? (ep - em) / 2
                              : (ep - em) / (ep + em));
}

void applyLog(Machine &m, bool withBase)
{
    const double f = m.pop();
    // With a base, the entry under the argument is taken off as well. The result is the base-10
    // logarithm of the argument: 100 gives 2.
    if (withBase)
        m.pop();
    m.pushChecked(f > 0, std::log(f) / std::log(10.0), "The logarithm takes positive numbers only.");
}

// The rows in opcode order. Opcodes without a row mean nothing and wait like functions.
const Operation operationRows[] = {
    {OpVariable, "x", 'X', Role::Value, [](Machine &m, double) { m.push(m.x); }},
    {OpY, "y", 'Y', Role::SecondVariable, nullptr},
    {OpZ, "z", 'Z', Role::Function, nullptr},
    {OpR, "r", 'R', Role::Function, nullptr},
    {OpT, "t", 'T', Role::Value, nullptr},
    {OpTheta, "theta", 'Q', Role::Theta, nullptr},
    {OpA, "a", 'A', Role::Value, nullptr},
    {OpB, "b", 'B', Role::Value, nullptr},
    {OpC, "c", 'C', Role::Value, nullptr},
    {OpD, "d", 'D', Role::Value, nullptr},
    {OpM, "m", 'M', Role::Value, nullptr},
    {OpS, "s", 'S', Role::Value, nullptr},
    {OpPhi, "phi", u'\u03C6', Role::SecondVariable, nullptr},
    {OpNumber, "number", '\0', Role::Value, [](Machine &m, double value) { m.push(value); }},
    {OpMultiply, "times", '*', Role::Multiplicative,
     [](Machine &m, double) { applyBinary(m, [](double a, double b) { return a * b; }); }},
    {OpDivide, "divided by", '/', Role::Multiplicative,
     [](Machine &m, double) {
         const double b = m.pop();
         const double a = m.pop();
         // The divisor must be non-zero and below divisorLimit: 6 / -2 gives -3, and 6 / 0 fails.
         m.pushChecked(std::abs(b) > 0 && b < divisorLimit, a / b, "Division by zero.");
     }},
    {OpAdd, "plus", '+', Role::Additive,
     [](Machine &m, double) { applyBinary(m, [](double a, double b) { return a + b; }); }},
    {OpSubtract, "minus", '-', Role::Additive,
     [](Machine &m, double) { applyBinary(m, [](double a, double b) { return a - b; }); }},
    {OpPower, "to the power", '^', Role::Power,
     [](Machine &m, double) {
         const double b = m.pop();
         const double a = m.pop();
         const char *error = nullptr;
         const double r = power(a, b, &error);
         // power's own message becomes the failure.
         m.pushChecked(!error, r, error);
     }},
    {OpSin, "sine", 'i', Role::Function,
     [](Machine &m, double) {
         double f;
         if (m.angleArgument(&f))
             m.push(std::sin(f * m.k));
     }},
    {OpCos, "cosine", 'j', Role::Function,
     [](Machine &m, double) {
         double f;
         if (m.angleArgument(&f))
             m.push(std::cos(f * m.k));
     }},
    {OpTan, "tangent", 'k', Role::Function,
     [](Machine &m, double) {
         double f;
         if (!m.angleArgument(&f))
             return;
         // In degrees, tan 90 has a cosine of about 6e-17, below 1e-8, so it fails.
         const double u = std::cos(f * m.k);
         m.pushChecked(std::abs(u) > 1e-8, std::sin(f * m.k) / u, "The tangent has no value here.");
     }},
    {OpArcSin, "inverse sine", 'v', Role::Function,
     [](Machine &m, double) {
         const double f = m.pop();
         // Inverse functions divide by k, so in degrees the inverse sine of 1 gives 90.
         m.pushChecked(std::abs(f) <= 1, std::asin(f) / m.k,
                       "The inverse sine takes numbers from -1 to 1.");
     }},
    {OpArcCos, "inverse cosine", 'w', Role::Function,
     [](Machine &m, double) {
         const double f = m.pop();
         m.pushChecked(std::abs(f) <= 1, std::acos(f) / m.k,
                       "The inverse cosine takes numbers from -1 to 1.");
     }},
    {OpArcTan, "inverse tangent", 'x', Role::Function,
     [](Machine &m, double) { m.push(std::atan(m.pop()) / m.k); }},
    {OpAbs, "absolute value", 'l', Role::Function,
     [](Machine &m, double) { m.push(std::abs(m.pop())); }},
    {OpFloor, "greatest integer", 'd', Role::Function,
     [](Machine &m, double) { m.push(std::floor(m.pop())); }},
    {OpOpen, "(", '(', Role::Open, nullptr},
    {OpClose, ")", ')', Role::Close, nullptr},
    {OpExp, "exponential", 'n', Role::Function,
     [](Machine &m, double) { m.push(std::exp(m.pop())); }},
    {OpLn, "natural logarithm", 'u', Role::Function,
     [](Machine &m, double) {
         const double f = m.pop();
         m.pushChecked(f > 0, std::log(f), "The logarithm takes positive numbers only.");
     }},
    {OpLog, "logarithm", 'o', Role::Function, [](Machine &m, double) { applyLog(m, false); }},
    {OpLogBase, "logarithm with base", 'c', Role::Function,
     [](Machine &m, double) { applyLog(m, true); }},
    {OpSqrt, "square root", 'e', Role::Function,
     [](Machine &m, double) {
         const double f = m.pop();
         m.pushChecked(f >= 0, std::sqrt(f), "The square root of a negative number.");
     }},
    {OpCosh, "hyperbolic cosine", 'f', Role::Function,
     [](Machine &m, double) { applyHyperbolic(m, OpCosh); }},
    {OpSinh, "hyperbolic sine", 'g', Role::Function,
     [](Machine &m, double) { applyHyperbolic(m, OpSinh); }},
    {OpTanh, "hyperbolic tangent", 'h', Role::Function,
     [](Machine &m, double) { applyHyperbolic(m, OpTanh); }},
    // Unlike sine, cosine and tangent, the reciprocal functions take a power without value.
    {OpSec, "secant", 'p', Role::Function,
     [](Machine &m, double) {
         const double u = std::cos(m.pop() * m.k);
         m.pushChecked(std::abs(u) > 1e-8, 1 / u, "The secant has no value here.");
     }},
    {OpCosec, "cosecant", 'b', Role::Function,
     [](Machine &m, double) {
         const double s = std::sin(m.pop() * m.k);
         m.pushChecked(std::abs(s) > 1e-8, 1 / s, "The cosecant has no value here.");
     }},
    {OpCot, "cotangent", 'q', Role::Function,
     [](Machine &m, double) {
         const double f = m.pop();
         const double s = std::sin(f * m.k);
         m.pushChecked(std::abs(s) > 1e-8, std::cos(f * m.k) / s,
                       "The cotangent has no value here.");
     }},
    {OpCis, "cis", 's', Role::Function, nullptr},
    {OpEquals, "=", '=', Role::Function, nullptr},
    {OpPi, "pi", 'P', Role::Value, [](Machine &m, double) { m.push(pi); }},
    {OpE, "e", 'E', Role::Value, [](Machine &m, double) { m.push(2.718281828459045); }},
    {OpI, "i", 'I', Role::Value, nullptr},
    {OpF, "f", 'F', Role::Function, nullptr},
    {OpNormal, "normal density", 'a', Role::Function,
     [](Machine &m, double) {
         const double f = m.pop();
         // The standard normal density: 0 gives 1/sqrt(2 pi), about 0.3989.
         m.push(std::exp(-0.5 * f * f) / std::sqrt(6.283185307179586));
     }},
    {OpGreater, ">", '>', Role::Function, nullptr},
    {OpGreaterEqual, "greater or equal", u'\u2265', Role::Function, nullptr},
    {OpLess, "<", '<', Role::Function, nullptr},
    {OpLessEqual, "less or equal", u'\u2264', Role::Function, nullptr},
    {OpSeparator, ";", ';', Role::Function, nullptr},
    {OpNotEqual, "not equal", u'\u2260', Role::Function, nullptr},
    {OpComma, ",", ',', Role::Function, nullptr},
    {OpPlusMinus, "plus or minus", 'r', Role::PlusMinus, nullptr},
    {OpSign, "sign", 'm', Role::Function,
     [](Machine &m, double) {
         const double f = m.pop();
         m.push(f > 0 ? 1 : f < 0 ? -1 : 0);
     }},
    {OpFactorial, "factorial", '!', Role::Value, [](Machine &m, double) { applyFactorial(m); }},
    {OpK, "k", 'K', Role::Value, nullptr},
    {OpArcSec, "inverse secant", 't', Role::Function,
     [](Machine &m, double) {
         const double f = m.pop();
         m.pushChecked(std::abs(f) >= 1, std::acos(1 / f) / m.k,
                       "The inverse secant takes no numbers between -1 and 1.");
     }},
    {OpArcCosec, "inverse cosecant", 'y', Role::Function,
     [](Machine &m, double) {
         const double f = m.pop();
         m.pushChecked(std::abs(f) >= 1, std::asin(1 / f) / m.k,
                       "The inverse cosecant takes no numbers between -1 and 1.");
     }},
    {OpArcCot, "inverse cotangent", 'z', Role::Function,
     [](Machine &m, double) {
         const double f = m.pop();
         // Negative arguments get pi added, so results lie between 0 and pi. In degrees the
         // inverse cotangent of -1 gives 135, and of 0 gives 90.
         m.push(f > 0   ? std::atan(1 / f) / m.k
                : f < 0 ? (std::atan(1 / f) + pi) / m.k
                        : 1.5707963267948966 / m.k);
     }},
};

constexpr int largestOpcode = OpArcCot;

// The row of opcode, or null for a number without one.
const Operation *operation(int opcode)
{
    // Built once, on first use: an array indexed by opcode up to OpArcCot, the last row, holding
    // null where no row exists.
    static const auto byOpcode = [] {
        std::array<const Operation *, largestOpcode + 1> rows{};
        for (const Operation &row : operationRows)
            rows[row.opcode] = &row;
        return rows;
    }();
    return opcode >= 0 && opcode <= largestOpcode ? byOpcode[opcode] : nullptr;
}

Role roleOf(int opcode)
{
    const Operation *row = operation(opcode);
    // An opcode without a row is treated as a function: it waits on the operator stack and does
    // nothing when run.
    return row ? row->role : Role::Function;
}

// Stays on the operator stack when the ")" after its group pops the entry below the "(".
bool staysAfterClose(int opcode)
{
    // In 2*(3+4) the times below the group stays and leaves later by precedence. In SIN(X) the
    // sine leaves as soon as the group closes, giving X and then the sine.
    switch (roleOf(opcode)) {
    case Role::Additive:
    case Role::Multiplicative:
    case Role::Power:
    case Role::Open:
        return true;
    case Role::Value:
    case Role::PlusMinus:
    case Role::Close:
    case Role::SecondVariable:
    case Role::Theta:
    case Role::Function:
        return false;
    }
    return false;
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
    for (const Operation &row : operationRows) {
        if (row.code != 0 && c.unicode() == row.code)
            return row.opcode;
    }
    // Other spellings of the same operations.
    switch (c.unicode()) {
    case 0x03B8: case 0x0398: return OpTheta;
    case 0x03A6: return OpPhi;
    case 0x03C0: case 0x03A0: return OpPi;
    case ':': return OpSeparator;
    case 0x00B1: return OpPlusMinus;
    default: return OpNone;
    }
}

void RyExecEvaluator::fail(const QString &error)
{
    // Only the first message is kept; later failures of the same run leave it unchanged.
    if (m_error.isEmpty())
        m_error = error;
}

double RyExecEvaluator::evaluateText(const QString &input)
{
    // The message of a previous call is cleared, and the input is parsed with default options.
    m_error.clear();
    PmEngine engine;
    const PmOptions options;
    engine.parseEquation(input, &options);
    bool complete = true;
    text = fixCalcText(engine, true, &complete);
    if (!complete) {
        fail(execMessage("The expression is nested too deeply."));
        return ryNotANumber;
    }
    // A backtick in the calculable text marks degrees. It is removed before tokenising, and angles
    // are then read in degrees.
    if (text.contains(QLatin1Char('`'))) {
        text.remove(QLatin1Char('`'));
        degreeMode = true;
    }
    program.clear();
    tokenise(text, program);
    toPostfix(program, true);
    // The program is evaluated with the variable at 0.
    return evaluateProgram(0);
}

void RyExecEvaluator::tokenise(const QString &calcText, RyExecArray &out)
{
    // Separators come from the locale, so the locale's decimal point and list separator are read
    // as "." and ",".
    const RyLocaleSeparators separators;
    QString t;
    QVector<Span> spans;
    cutText(calcText, separators, t, spans);

    out.clear();
    QString token;
    // tokenClass is the class of the token being gathered. beforeMinus keeps the class of the
    // token that stood before the latest minus, and this decides between subtracting and negating.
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
            fail(execMessage("Unknown name \"%1\".").arg(typedWord(calcText, t, spans, tokenStart, i)));
        }
    };

    // The loop goes one past the end so that endMark flushes the last token. It stops after an
    // unknown name.
    for (i = 0; i <= t.size() && !unknown; ++i) {
        QChar c = i < t.size() ? t.at(i) : endMark;
        if (c.isNull())
            c = endMark;
        // Spaces join the token in hand without ending it; lookupOpcode drops them again.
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

        // A token is emitted only when the class changes; the switch acts on the finished token,
        // knowing the next character c.
        switch (tokenClass) {
        case NumberClass:
            out.append(RyExec(OpNumber, numberTextValue(token)));
            // A number followed by a variable, a function letter or "(" is multiplied: 2X gives 2,
            // times, X.
            if (cClass != OperatorClass && cClass != RelationClass && cClass != CloseClass
                && cClass != EndClass && cClass != MinusClass)
                out.append(RyExec(OpMultiply));
            break;
        case VariableClass:
            // A variable letter followed by another letter joins it, and the two are looked up as
            // one token.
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
            // A closing bracket followed by an opening one multiplies: (1+2)(3) gives ")" times
            // "(".
            if (c == QLatin1Char('('))
                out.append(RyExec(OpMultiply));
            break;
        case MinusClass:
            if (cClass == NumberClass) {
                // After an operand, a minus before a number subtracts, as in 5-3. Otherwise the
                // number is negated, so at the start -3 is read as the number -3.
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
                    // Negating a variable, a bracket or a function multiplies by -1: -X gives -1
                    // times X.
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
        // The current character starts the next token.
        token = c;
        tokenClass = cClass;
        tokenStart = i;
    }
}

void RyExecEvaluator::toPostfix(RyExecArray &program, bool mapVariablesToX)
{
    // Additive operators clear the stack down to the nearest "(", so they bind last and work left
    // to right. Times and divide clear only powers and other products. Powers clear nothing, so
    // 2^3^2 becomes 2 3 2 ^ ^, which is 512. Functions wait until their group closes.
    RyExecArray out;
    QVarLengthArray<int, stackLimit + 1> stack;
    bool full = false;
    const auto push = [&](int opcode) {
        if (stack.size() < stackLimit) {
            stack.append(opcode);
            return;
        }
        full = true;
        fail(execMessage("The expression has too many operations waiting for their operands."));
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
        // An unknown name (OpNone) ends the conversion there, as does a full stack.
        if (exec.opcode == OpNone || full)
            break;
        const int opcode = exec.opcode;
        switch (roleOf(opcode)) {
        case Role::Value:
            out.append(exec);
            break;
        case Role::Additive:
        case Role::PlusMinus:
            while (!stack.isEmpty() && stack.last() != OpOpen)
                out.append(RyExec(pop()));
            push(opcode);
            break;
        case Role::Multiplicative:
            while (!stack.isEmpty()
                   && (roleOf(stack.last()) == Role::Power
                       || roleOf(stack.last()) == Role::Multiplicative))
                out.append(RyExec(pop()));
            push(opcode);
            break;
        case Role::Close:
            closeGroup();
            break;
        case Role::SecondVariable:
            // With mapVariablesToX, which evaluateText passes, y and phi become the variable x.
            out.append(RyExec(mapVariablesToX ? OpVariable : OpY));
            break;
        case Role::Theta:
            out.append(RyExec(OpVariable));
            break;
        case Role::Power:
        case Role::Open:
        case Role::Function:
            push(opcode);
            break;
        }
    }
    // At the end each closeGroup call clears the stack down to a "(", or to the bottom, so groups
    // that were never closed are emptied too.
    while (!full && !stack.isEmpty())
        closeGroup();
    program.items = out.items;
}

double RyExecEvaluator::evaluateProgram(double x)
{
    Machine m;
    m.x = x;
    // k turns the argument of the angle functions into radians: 1 in radians, pi/180 in degrees,
    // so sin 30 in degrees gives 0.5.
    m.k = degreeMode ? pi / 180 : 1;
    m.fail = [this](const char *error) { fail(execMessage(error)); };

    for (const RyExec &exec : qAsConst(program.items)) {
        // Running stops at OpNone or at the first failure.
        if (exec.opcode == OpNone || !ok())
            break;
        // Opcodes without an action (other variables, relations, separators, "CIS", the
        // plus-minus sign) leave the stack as it is.
        const Operation *row = operation(exec.opcode);
        if (row && row->apply)
            row->apply(m, exec.value);
    }

    if (ok() && m.stack.isEmpty())
        fail(execMessage("There is nothing to evaluate."));
    // The result is the top of the stack, and values beneath it are left over: 3,4 runs as 3, 4
    // and the comma, which has no action, and gives 4. On failure ryNotANumber is returned.
    return ok() ? m.stack.last() : ryNotANumber;
}
