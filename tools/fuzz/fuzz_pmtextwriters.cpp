// Arbitrary text as equation text (typed, pasted or stored in a document), parsed and written as
// LaTeX and as LibreOffice Math under each value of the options the writers read. Whatever the
// token texts hold, the output keeps its structure: LaTeX braces balance (escaped ones aside)
// and every \left has its \right; LibreOffice Math strings are closed, braces outside them
// balance and every "left" has its "right".

#include "pmengine.h"
#include "pmlatexwriter.h"
#include "pmlibremathwriter.h"

#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

int count(const QString &text, const QRegularExpression &pattern)
{
    int n = 0;
    auto match = pattern.globalMatch(text);
    while (match.hasNext()) {
        match.next();
        ++n;
    }
    return n;
}

void checkLaTeX(const QString &text)
{
    int depth = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            ++i; // an escaped character or the first letter of a command
            continue;
        }
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            check(--depth >= 0);
    }
    check(depth == 0);
    static const QRegularExpression left(QStringLiteral("\\\\left(?![A-Za-z])"));
    static const QRegularExpression right(QStringLiteral("\\\\right(?![A-Za-z])"));
    check(count(text, left) == count(text, right));
}

void checkLibreMath(const QString &text)
{
    int depth = 0;
    QString outside; // the text without its strings
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            // A string runs to the next quote that no backslash stands before.
            ++i;
            while (i < text.size()
                   && !(text.at(i) == QLatin1Char('"') && text.at(i - 1) != QLatin1Char('\\')))
                ++i;
            check(i < text.size());
            outside += QLatin1Char(' ');
            continue;
        }
        outside += c;
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            check(--depth >= 0);
    }
    check(depth == 0);
    static const QRegularExpression left(QStringLiteral("\\bleft\\b"));
    static const QRegularExpression right(QStringLiteral("\\bright\\b"));
    check(count(outside, left) == count(outside, right));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    // The stock options, then one other value of each option the two writers read.
    for (int variant = 0; variant < 2; ++variant) {
        PmOptions options;
        if (variant == 1) {
            options.MultiplyStyle = 1;
            options.DoubleCaps = 2;
            options.DisplayVect = 2;
            options.IntegralStyle = 1;
            options.PermCombStyle = 1;
        }
        PmEngine engine;
        engine.parseEquation(text, &options);
        checkLaTeX(equationToLaTeX(engine));
        checkLibreMath(equationToLibreMath(engine));
    }
    return 0;
}
