// Arbitrary bytes as the clipboard HTML that the paste of a Word equation reads, as they come
// and between a fixed "<m:oMathPara>" and "</m:oMathPara>" so that they reach the XML reading:
// nothing crashes, no mark of the conversion is left in the text, every run lies inside the
// text, and "nothing" means no text and no runs.

#include "fuzzsupport.h"
#include "pmommlimporter.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void import(const QString &html)
{
    PmOmmlImporter importer;
    const QString text = importer.importClipboardHtml(html);
    for (const QChar c : text)
        check(c.unicode() < PmOmmlMark::first || c.unicode() > PmOmmlMark::last);
    int end = 0;
    for (const PmFontRun &run : importer.fontRuns()) {
        check(run.start >= end && run.length > 0);
        end = run.start + run.length;
        check(end <= text.size());
        check(run.font.pointSizeF() < 1639);
    }
    switch (importer.result()) {
    case PmOmmlImporter::Result::Ok:
        check(importer.errorText().isEmpty());
        break;
    case PmOmmlImporter::Result::Partial:
        check(!importer.errorText().isEmpty());
        break;
    case PmOmmlImporter::Result::Nothing:
        check(text.isEmpty() && importer.fontRuns().isEmpty() && !importer.errorText().isEmpty());
        break;
    }
}

} // namespace

// The platform's font configuration keeps a few blocks for the life of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The importer reads the view zoom from the settings store: keep it away from the user's.
    fuzzsupport::useTemporarySettings();
    // Fonts of the runs need a GUI application.
    fuzzsupport::startOffscreen<QGuiApplication>("fuzz_ommlimport");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    import(input);
    import(QStringLiteral("<m:oMathPara>") + input + QStringLiteral("</m:oMathPara>"));
    return 0;
}
