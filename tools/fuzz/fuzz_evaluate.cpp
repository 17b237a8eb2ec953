// Arbitrary text as the selection that Evaluate Selection reads, in radians and in degrees, and
// as calculable text straight into the evaluator's own steps: nothing crashes, a value is
// finite, and a failure has a message and no value.

#include "fuzzsupport.h"
#include "pmcalctext.h"
#include "ryexec.h"
#include "rynumbers.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkResult(const RyExecEvaluator &evaluator, double value)
{
    if (evaluator.ok())
        check(std::isfinite(value) && evaluator.errorText().isEmpty());
    else
        check(value == ryNotANumber && !evaluator.errorText().isEmpty());
}

} // namespace

// The platform's font configuration keeps a few blocks for the life of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The engine's options hold fonts.
    fuzzsupport::startOffscreen<QGuiApplication>("fuzz_evaluate");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    for (const bool degrees : {false, true}) {
        RyExecEvaluator evaluator;
        evaluator.degreeMode = degrees;
        checkResult(evaluator, evaluator.evaluateText(text));
    }

    RyExecEvaluator evaluator;
    evaluator.tokenise(fixCalcText(text, true), evaluator.program);
    evaluator.toPostfix(evaluator.program, true);
    checkResult(evaluator, evaluator.evaluateProgram(0));

    numberTextValue(text);
    return 0;
}
