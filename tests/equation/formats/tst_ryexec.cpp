/*
 * Checks the calculator that turns an equation's calculable text into a program of RyExec opcodes
 * and evaluates it. tokenise writes opcodes in written order, filling in implied products and
 * negative literals. toPostfix reorders them by precedence, optionally mapping y to x, and
 * evaluateProgram runs them. evaluateText runs the whole chain; on failure ok() turns false,
 * errorText() explains why, and the value returned is ryNotANumber. Slots test each stage alone
 * and the whole chain, comparing results as formatNumber strings so expected values can be written
 * plainly.
 */
#include "ryexec.h"
#include "testmain.h"

#include "rynumbers.h"

#include <QtTest>

#include <cmath>

class TestRyExec : public QObject
{
    Q_OBJECT

private slots:
    void evaluateText_data();
    void evaluateText();
    void errors_data();
    void unknownNames_data();
    void unknownNames();
    void errors();
    void calculableTextRules_data();
    void calculableTextRules();
    void functionTable();
    void lookupOpcode_data();
    void lookupOpcode();
    void tokenise_data();
    void tokenise();
    void postfix_data();
    void postfix();
    void stacksAreBounded();
    void evaluatorIsReusable();
};

namespace {

// Renders a program as space-separated opcodes, showing each opcode 15 as # followed by its value.
// The rows below therefore read like "#2 16 29 #3 30".
QString opcodes(const RyExecArray &program)
{
    QStringList parts;
    for (const RyExec &exec : program.items) {
        if (exec.opcode == 15)
            parts << QStringLiteral("#") + formatNumber(exec.value, 8);
        else
            parts << QString::number(exec.opcode);
    }
    return parts.join(QLatin1Char(' '));
}

// Repeats open depth times before tail, so nested(2, "(1+", "1") gives "(1+(1+1" with every
// bracket left open.
QString nested(int depth, const QString &open, const QString &tail)
{
    return open.repeated(depth) + tail;
}

} // namespace

// Rows give text, the degree setting, and the result as formatNumber(value, 8) writes it. Implied
// products, powers before products, unclosed brackets and shorthand such as sin^2 30, log2 8 and
// 3root8 must all evaluate.
void TestRyExec::evaluateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<QString>("expected");

    QTest::newRow("sum") << "2+3" << false << "5";
    QTest::newRow("number before bracket") << "2(3+4)" << false << "14";
    QTest::newRow("bracket before bracket") << "(1+2)(3+4)" << false << "21";
    QTest::newRow("product before sum") << "2*3+4" << false << "10";
    QTest::newRow("sine in degrees") << "sin(30)" << true << "0.5";
    QTest::newRow("degree mark forces degrees") << "sin(30`)" << false << "0.5";
    QTest::newRow("sine in radians") << "sin(30)" << false << formatNumber(std::sin(30.0), 8);
    // A negative base may take a power whose denominator is odd: (-8)^(1/3) gives -2.
    QTest::newRow("odd root of a negative number") << "(-8)^(1/3)" << false << "-2";
    QTest::newRow("factorial") << "5!" << false << "120";
    QTest::newRow("zero factorial") << "0!" << false << "1";
    // 13! is 6227020800, past the 32-bit range, so the row fails if the result is held in 32 bits.
    QTest::newRow("factorial beyond 32 bits") << "13!" << false << "6227020800";
    QTest::newRow("factorial before an operator") << "3!+1" << false << "7";
    // y and a both leave the sum at 1, so with nothing setting it the variable adds 0. Unlike G in
    // errors_data, a lowercase a raises no error.
    QTest::newRow("y is the variable x") << "y+1" << false << "1";
    QTest::newRow("other variables give nothing") << "a+1" << false << "1";
    QTest::newRow("subtraction") << "10-4-3" << false << "3";
    QTest::newRow("leading minus") << "-2+5" << false << "3";
    QTest::newRow("division") << "7/2" << false << "3.5";
    QTest::newRow("power binds before product") << "2*3^2" << false << "18";
    QTest::newRow("negative exponent") << "2^(-1)" << false << "0.5";
    QTest::newRow("odd power of a negative number") << "(-2)^(3)" << false << "-8";
    QTest::newRow("pi") << "2pi" << false << formatNumber(2 * M_PI, 8);
    QTest::newRow("e") << "e" << false << formatNumber(M_E, 8);
    QTest::newRow("inverse sine of 1") << "asin(1)" << true << "90";
    QTest::newRow("inverse cosine of -1") << "acos(-1)" << true << "180";
    QTest::newRow("absolute value") << "abs(-3)" << false << "3";
    QTest::newRow("square root") << "sqrt(16)" << false << "4";
    QTest::newRow("sr") << "sr(2)" << false << formatNumber(std::sqrt(2.0), 8);
    QTest::newRow("natural logarithm") << "ln(e)" << false << "1";
    QTest::newRow("common logarithm") << "log(1000)" << false << "3";
    QTest::newRow("hyperbolic cosine") << "cosh(0)" << false << "1";
    QTest::newRow("sign") << "sgn(-4)" << false << "-1";
    QTest::newRow("floor") << "gint(2.7)" << false << "2";
    QTest::newRow("cotangent") << "cot(45)" << true << "1";
    QTest::newRow("inverse cotangent of 0") << "acot(0)" << true << "90";
    QTest::newRow("inverse cotangent of -1") << "acot(-1)" << true << "135";
    QTest::newRow("secant of 60 degrees") << "sec(60)" << true << "2";
    QTest::newRow("power of a sine") << "sin^2 30" << true << "0.25";
    QTest::newRow("logarithm to a base") << "log2 8" << false << "3";
    QTest::newRow("cube root") << "3root8" << false << "2";
    QTest::newRow("absolute value bars") << "|2-5|" << false << "3";
    QTest::newRow("fraction") << "1/4+1/4" << false << "0.5";
    // Missing closing brackets are supplied at the end, so 2*(3+4 evaluates as 2*(3+4) = 14.
    QTest::newRow("unclosed bracket closes at the end") << "2*(3+4" << false << "14";
    QTest::newRow("unclosed function argument") << "sqrt(9" << false << "3";
}

// A failure message shows errorText and the evaluator's text member. A success must also leave
// errorText empty.
void TestRyExec::evaluateText()
{
    QFETCH(QString, text);
    QFETCH(bool, degrees);
    QFETCH(QString, expected);

    RyExecEvaluator evaluator;
    evaluator.degreeMode = degrees;
    const double value = evaluator.evaluateText(text);
    QVERIFY2(evaluator.ok(), qPrintable(evaluator.errorText() + QLatin1String(" in ")
                                        + evaluator.text));
    QVERIFY(evaluator.errorText().isEmpty());
    QCOMPARE(formatNumber(value, 8), expected);
}

// Each row names a piece of the error message, matched without regard to case, so the wording
// around it can change.
void TestRyExec::errors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<QString>("message");

    QTest::newRow("division by zero") << "1/0" << false << "Division by zero";
    QTest::newRow("unknown name") << "2+G+3" << false << "\"G\"";
    QTest::newRow("factorial beyond 170") << "171!" << false << "170";
    QTest::newRow("logarithm of zero") << "ln(0)" << false << "logarithm";
    QTest::newRow("common logarithm of -1") << "log(-1)" << false << "logarithm";
    // 150 unclosed "(1+" groups must be refused with a too-many message rather than evaluated.
    QTest::newRow("150 nested brackets") << nested(150, QStringLiteral("(1+"), QStringLiteral("1"))
                                         << false << "too many";
    QTest::newRow("square root of -1") << "sqrt(-1)" << false << "square root";
    QTest::newRow("inverse sine beyond 1") << "asin(2)" << false << "inverse sine";
    QTest::newRow("tangent of 90 degrees") << "tan(90)" << true << "tangent";
    QTest::newRow("secant of 90 degrees") << "sec(90)" << true << "secant";
    QTest::newRow("cosecant of 0") << "cosec(0)" << false << "cosecant";
    QTest::newRow("hyperbolic sine beyond 200") << "sinh(201)" << false << "200";
    QTest::newRow("even root of a negative number") << "(-4)^(1/2)" << false << "square root";
    // Unlike (-8)^(1/3), a power of 0.3183 has no odd denominator, so the negative base is
    // refused.
    QTest::newRow("no odd denominator") << "(-2)^(0.3183)" << false << "negative number";
    QTest::newRow("zero to a negative power") << "0^(-1)" << false << "Zero";
    QTest::newRow("overflow") << "10^(400)" << false << "too large";
    // Empty text and a lone relation both leave nothing to evaluate.
    QTest::newRow("nothing to evaluate") << "" << false << "nothing";
    QTest::newRow("only a relation") << "=" << false << "nothing";
}

void TestRyExec::errors()
{
    QFETCH(QString, text);
    QFETCH(bool, degrees);
    QFETCH(QString, message);

    RyExecEvaluator evaluator;
    evaluator.degreeMode = degrees;
    const double value = evaluator.evaluateText(text);
    QVERIFY2(!evaluator.ok(), qPrintable(formatNumber(value, 8) + QLatin1String(" from ")
                                         + evaluator.text));
    QCOMPARE(value, ryNotANumber);
    // The value must be ryNotANumber whenever ok() is false.
    QVERIFY2(evaluator.errorText().contains(message, Qt::CaseInsensitive),
             qPrintable(evaluator.errorText()));
}

// Calculable texts straight into the tokeniser: the rules that do not depend on the parser.
void TestRyExec::unknownNames_data()
{
    // Rows expect errorText to be exactly "Unknown name" followed by the quoted word.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");

    // The word as typed, not what is left of it once function names are taken out.
    QTest::newRow("combination") << "5C3" << "C";
    QTest::newRow("permutation") << "5P3" << "P";
    QTest::newRow("integral") << "int(0,1)x" << "int";
    QTest::newRow("sum") << "sum(i=1,3)i" << "sum";
    QTest::newRow("one letter") << "2+G+3" << "G";
}

void TestRyExec::unknownNames()
{
    QFETCH(QString, text);
    QFETCH(QString, name);

    RyExecEvaluator evaluator;
    QCOMPARE(evaluator.evaluateText(text), ryNotANumber);
    QCOMPARE(evaluator.errorText(), QStringLiteral("Unknown name \"%1\".").arg(name));
}

// Rows are already calculable text, with pi, theta and phi written as Greek letters. The slot does
// not call evaluateText and runs the stages itself.
void TestRyExec::calculableTextRules_data()
{
    QTest::addColumn<QString>("calcText");
    QTest::addColumn<QString>("expected");

    // After pi the minus subtracts, giving pi - 1 and not pi times -1.
    QTest::newRow("minus after pi subtracts") << "\u03c0-1*1" << formatNumber(M_PI - 1, 8);
    QTest::newRow("minus before a function negates") << "-sin(0)+2" << "2";
    QTest::newRow("negative literal after an operator") << "3*-2" << "-6";
    QTest::newRow("negative literal after a bracket") << "(-2)*3" << "-6";
    QTest::newRow("minus before a bracket at the start") << "-(2+3)" << "-5";
    QTest::newRow("minus between brackets") << "(5)-(2)" << "3";
    QTest::newRow("theta is x") << "\u03b8+4" << "4";
    QTest::newRow("phi is x") << "\u03c6+4" << "4";
    QTest::newRow("spaces join tokens") << "2 + 3" << "5";
    QTest::newRow("normal distribution at 0") << "normal(0)"
                                              << formatNumber(1 / std::sqrt(2 * M_PI), 8);
    QTest::newRow("relations do nothing") << "2>1" << "1";
}

void TestRyExec::calculableTextRules()
{
    QFETCH(QString, calcText);
    QFETCH(QString, expected);

    // tokenise fills a fresh array, which is copied into program and turned to postfix there with
    // y mapped to x. Evaluation then starts at index 0.
    RyExecEvaluator evaluator;
    RyExecArray program;
    evaluator.tokenise(calcText, program);
    evaluator.program = program;
    evaluator.toPostfix(evaluator.program, true);
    const double value = evaluator.evaluateProgram(0);
    QVERIFY2(evaluator.ok(), qPrintable(evaluator.errorText()));
    QCOMPARE(formatNumber(value, 8), expected);
}

// Beyond the ordering rule, each row's single code character must look up to that row's own
// opcode, which ties the table to lookupOpcode.
void TestRyExec::functionTable()
{
    QCOMPARE(execFunctionCount, 43);
    // A name that contains a later name comes first, so the later row never eats it.
    for (int i = 0; i < execFunctionCount; ++i) {
        for (int j = i + 1; j < execFunctionCount; ++j) {
            const QString earlier = QLatin1String(execFunctionTable[i].name);
            const QString later = QLatin1String(execFunctionTable[j].name);
            QVERIFY2(!later.contains(earlier), qPrintable(later + QLatin1String(" after ")
                                                          + earlier));
        }
        QCOMPARE(::lookupOpcode(QString(QLatin1Char(execFunctionTable[i].code))),
                 execFunctionTable[i].opcode);
    }
    // Row 18 is pinned by name, so inserting or removing a row before it fails here.
    QCOMPARE(QLatin1String(execFunctionTable[18].name), QLatin1String("LOG\\"));
}

// Several symbols share one opcode: θ, Θ and Q all give 6. Spaces around a token are ignored. An
// unknown, two-character or empty token gives 0.
void TestRyExec::lookupOpcode_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("opcode");

    QTest::newRow("x") << "X" << 1;
    QTest::newRow("theta") << "\u03b8" << 6;
    QTest::newRow("capital theta") << "\u0398" << 6;
    QTest::newRow("Q") << "Q" << 6;
    QTest::newRow("phi") << "\u03a6" << 13;
    QTest::newRow("pi") << "\u03c0" << 44;
    QTest::newRow("capital pi") << "\u03a0" << 44;
    QTest::newRow("P") << "P" << 44;
    QTest::newRow("E") << "E" << 45;
    QTest::newRow("plus-minus") << "\u00b1" << 59;
    QTest::newRow("greater or equal") << "\u2265" << 50;
    QTest::newRow("not equal") << "\u2260" << 57;
    QTest::newRow("colon") << ":" << 53;
    QTest::newRow("comma") << "," << 58;
    QTest::newRow("K") << "K" << 63;
    QTest::newRow("code letter") << "i" << 21;
    QTest::newRow("shared code letter") << "t" << 64;
    QTest::newRow("space around") << " + " << 18;
    QTest::newRow("unknown letter") << "G" << 0;
    QTest::newRow("two letters") << "XY" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestRyExec::lookupOpcode()
{
    QFETCH(QString, token);
    QFETCH(int, opcode);
    QCOMPARE(::lookupOpcode(token), opcode);
}

// Rows show the raw token stream before postfix. A number or bracket followed by ( gets 16
// inserted, and arcsin and asin both give 24. A leading minus becomes the literal -1 times what
// follows, and a trailing minus is dropped.
void TestRyExec::tokenise_data()
{
    QTest::addColumn<QString>("calcText");
    QTest::addColumn<QString>("expected");

    QTest::newRow("implied product after a number") << "2(3)" << "#2 16 29 #3 30";
    QTest::newRow("implied product between brackets") << "(1)(2)" << "29 #1 30 16 29 #2 30";
    QTest::newRow("function code") << "sin(30)" << "21 29 #30 30";
    QTest::newRow("longest name first") << "arcsin(1)+asin(1)" << "24 29 #1 30 18 24 29 #1 30";
    QTest::newRow("negative literal at the start") << "-1*x" << "#-1 16 1";
    QTest::newRow("subtraction") << "2-1*3" << "#2 19 #1 16 #3";
    QTest::newRow("minus before a variable at the start") << "-x" << "#-1 16 1";
    QTest::newRow("number before a variable") << "2x" << "#2 16 1";
    // An x followed by another letter is no longer the variable and becomes 0, the opcode
    // lookupOpcode gives unknown tokens.
    QTest::newRow("variable joins a following letter") << "xg" << "0";
    QTest::newRow("decimal number") << "2.5" << "#2.5";
    QTest::newRow("operators stand alone") << "5!+1" << "#5 61 18 #1";
    QTest::newRow("trailing minus is dropped") << "2-" << "#2";
}

void TestRyExec::tokenise()
{
    QFETCH(QString, calcText);
    QFETCH(QString, expected);

    RyExecEvaluator evaluator;
    RyExecArray program;
    program.append(RyExec(99)); // tokenise starts afresh
    evaluator.tokenise(calcText, program);
    QCOMPARE(opcodes(program), expected);
}

// Rows show operators in precedence order and powers grouped right to left: 2^3^2 puts both 20s at
// the end. Functions are emitted after their argument, and y stays 2 unless mapToX turns it into
// 1.
void TestRyExec::postfix_data()
{
    QTest::addColumn<QString>("calcText");
    QTest::addColumn<bool>("mapToX");
    QTest::addColumn<QString>("expected");

    // The 0 below an empty stack is never output, so "+4" follows the product.
    QTest::newRow("product then sum") << "2*3+4" << true << "#2 #3 16 #4 18";
    QTest::newRow("powers nest to the right") << "2^3^2" << true << "#2 #3 #2 20 20";
    QTest::newRow("function after its group") << "sin(30)+1" << true << "#30 21 #1 18";
    QTest::newRow("y mapped to x") << "y" << true << "1";
    QTest::newRow("y kept") << "y" << false << "2";
    // Output stops at the unknown G, so only the 2 and + before it remain.
    QTest::newRow("stop at an unknown name") << "2+G+3" << true << "#2 18";
}

void TestRyExec::postfix()
{
    QFETCH(QString, calcText);
    QFETCH(bool, mapToX);
    QFETCH(QString, expected);

    RyExecEvaluator evaluator;
    RyExecArray program;
    evaluator.tokenise(calcText, program);
    // toPostfix rewrites the tokenised array in place, so the same program is printed afterwards.
    evaluator.toPostfix(program, mapToX);
    QCOMPARE(opcodes(program), expected);
}

// The first loop pushes the values 0 to 198, so a successful run returns 198, the last value
// pushed.
void TestRyExec::stacksAreBounded()
{
    // 199 values fit on the value stack; the 200th is an error, never a write past the end.
    for (const int count : {199, 200}) {
        RyExecEvaluator evaluator;
        for (int i = 0; i < count; ++i)
            evaluator.program.append(RyExec(15, i));
        const double value = evaluator.evaluateProgram(0);
        QCOMPARE(evaluator.ok(), count == 199);
        QCOMPARE(value, count == 199 ? 198.0 : ryNotANumber);
    }
    // Pending operators likewise.
    for (const int count : {199, 200}) {
        RyExecEvaluator evaluator;
        RyExecArray program;
        for (int i = 0; i < count; ++i)
            program.append(RyExec(29));
        evaluator.toPostfix(program, true);
        QCOMPARE(evaluator.ok(), count == 199);
    }
}

// An error from one call must not carry into the next: after 1/0 fails, 1/4 on the same evaluator
// gives 0.25 and ok() is true again.
void TestRyExec::evaluatorIsReusable()
{
    RyExecEvaluator evaluator;
    evaluator.evaluateText(QStringLiteral("1/0"));
    QVERIFY(!evaluator.ok());
    QCOMPARE(evaluator.evaluateText(QStringLiteral("1/4")), 0.25);
    QVERIFY(evaluator.ok());
}

PM_TEST_MAIN(TestRyExec)
#include "tst_ryexec.moc"
