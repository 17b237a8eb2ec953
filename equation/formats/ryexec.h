#ifndef RYEXEC_H
#define RYEXEC_H

#include <QString>
#include <QVector>

// The numeric evaluator behind Evaluate Selection: the selection is parsed by the equation
// engine, written as calculable text, cut into instructions, put into postfix order and run on
// a value stack. Angles are radians, or degrees in degree mode or when the text holds a degree
// mark (a backtick).

// Every opcode of a program, with the number it carries. Numbers missing from the list (14,
// 54 to 56, 62) mean nothing, like OpNone, but do not end a program.
enum RyExecOpcode : int {
    OpNone = 0,          // the end of a program, or a token that means nothing
    OpVariable = 1,      // "X", the variable of the evaluation
    OpY = 2,
    OpZ = 3,
    OpR = 4,
    OpT = 5,
    OpTheta = 6,         // "Q" or a theta: taken as the variable
    OpA = 7,
    OpB = 8,
    OpC = 9,
    OpD = 10,
    OpM = 11,
    OpS = 12,
    OpPhi = 13,
    OpNumber = 15,       // a number, with its value
    OpMultiply = 16,
    OpDivide = 17,
    OpAdd = 18,
    OpSubtract = 19,
    OpPower = 20,
    OpSin = 21,
    OpCos = 22,
    OpTan = 23,
    OpArcSin = 24,
    OpArcCos = 25,
    OpArcTan = 26,
    OpAbs = 27,
    OpFloor = 28,        // "GINT", the greatest integer
    OpOpen = 29,
    OpClose = 30,
    OpExp = 31,
    OpLn = 32,
    OpLog = 33,
    OpLogBase = 34,      // "LOG\", a logarithm written with its base
    OpSqrt = 35,
    OpCosh = 36,
    OpSinh = 37,
    OpTanh = 38,
    OpSec = 39,
    OpCosec = 40,
    OpCot = 41,
    OpCis = 42,
    OpEquals = 43,
    OpPi = 44,
    OpE = 45,
    OpI = 46,
    OpF = 47,
    OpNormal = 48,       // the standard normal density
    OpGreater = 49,
    OpGreaterEqual = 50,
    OpLess = 51,
    OpLessEqual = 52,
    OpSeparator = 53,    // ";" or ":"
    OpNotEqual = 57,
    OpComma = 58,
    OpPlusMinus = 59,    // a plus-minus sign; the "SIGN" names too
    OpSign = 60,         // "SGN"
    OpFactorial = 61,
    OpK = 63,
    OpArcSec = 64,
    OpArcCosec = 65,
    OpArcCot = 66,
};

// One instruction: an opcode and, for numbers (OpNumber), the value.
class RyExec
{
public:
    explicit RyExec(int opcode = 0, double value = 0) : opcode(opcode), value(value) {}
    RyExec(const RyExec &) = default;
    RyExec &operator=(const RyExec &) = default;
    virtual ~RyExec() = default;
    virtual void assign(const RyExec &other);

    int opcode;
    double value;
};

// A program: instructions in order.
class RyExecArray
{
public:
    RyExecArray() = default;
    RyExecArray(const RyExecArray &) = default;
    RyExecArray &operator=(const RyExecArray &) = default;
    virtual ~RyExecArray() = default;
    virtual void assign(const RyExecArray &other);

    void clear() { items.clear(); }
    void append(const RyExec &exec) { items.append(exec); }
    int size() const { return items.size(); }
    const RyExec &at(int i) const { return items.at(i); }

    QVector<RyExec> items;
};

// One row of the function table: a name of the upper-cased text, the code letter that stands
// for it while the text is cut into tokens, and the opcode.
struct RyExecFunction
{
    const char *name;
    char code;
    int opcode;
};

// The 43 function rows in the order in which the names are replaced: a name that contains
// another one comes before it.
constexpr int execFunctionCount = 43;
extern const RyExecFunction execFunctionTable[execFunctionCount];

// The opcode of a token of the cut text; 0 for a token that means nothing. Spaces in the token
// do not count.
int lookupOpcode(const QString &token);

// One evaluation, made on the stack.
class RyExecEvaluator
{
public:
    // The value of the text, or ryNotANumber when it has none; ok() tells which, errorText()
    // why not.
    double evaluateText(const QString &text);

    // Infix instructions of a calculable text (the engine's calculable text, not typed text).
    void tokenise(const QString &text, RyExecArray &program);
    // Rewrites the program into postfix order, up to the first instruction of opcode 0. Theta is
    // the variable x, and so are Y and phi with mapVariablesToX. A "(" left open is closed at
    // the end.
    void toPostfix(RyExecArray &program, bool mapVariablesToX);
    // Runs the program with the variable at x; ryNotANumber after an error of this or an
    // earlier step.
    double evaluateProgram(double x);

    bool ok() const { return m_error.isEmpty(); }
    QString errorText() const { return m_error; }

    QString text;
    RyExecArray program;
    bool degreeMode = false;

private:
    // Keeps the first error: the later ones follow from it.
    void fail(const QString &message);

    QString m_error;
};

#endif
