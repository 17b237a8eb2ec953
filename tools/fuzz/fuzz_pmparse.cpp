// Arbitrary text as equation text (typed, pasted or stored in a document) and as the document's
// own macro list: a parse never crashes, the flat row holds no null or empty raw token, and every
// run index lies between -1 and the number of runs.

#include "pmengine.h"
#include "pmtoken.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkRow(const PmTokenList &row, int runCount)
{
    for (const PmToken *token : row.tokens) {
        check(token != nullptr);
        check(!(token->kind == TK_RAW && token->text().isEmpty()));
        check(token->runIndex >= -1 && token->runIndex <= runCount);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString all = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    // The first line is the macro list, the rest the equation text.
    const int cut = all.indexOf(QLatin1Char('\n'));
    const QString macros = cut < 0 ? QString() : all.left(cut);
    const QString text = cut < 0 ? all : all.mid(cut + 1);

    for (const bool plain : {false, true}) {
        PmOptions options;
        options.MacroList = macros;
        options.plainMode = plain;
        options.useEquationMarker = !plain;

        PmEngine engine;
        engine.parseEquation(text, &options);
        checkRow(engine.rootRow, 0);

        // The same text in runs of three characters.
        QStringList runTexts;
        for (int i = 0; i < text.size(); i += 3)
            runTexts << text.mid(i, 3);
        PmEngine mapped;
        mapped.setEquationText(text, runTexts, {}, &options);
        checkRow(mapped.rootRow, runTexts.size());
        check(mapped.formattedRuns.isEmpty());
    }
    return 0;
}
