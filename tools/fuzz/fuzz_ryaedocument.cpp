// Arbitrary bytes as the entry HTML that documents store and the entry bar hands over, built as
// the equation widget builds it (screen and export sizes, with and without AutoEquate, with
// aligned equations), then sized, painted and exported: nothing crashes, the box is never
// negative, lineBottoms rise, Word's HTML carries no size that is not a positive number, and
// LaTeX of several lines keeps them in a block.
// The HTML the lines are built from is the same paragraph by paragraph as in one piece.

#include "fuzzsupport.h"
#include "pmengine.h"
#include "pmoptions.h"
#include "ryaedocument.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Sizes are divided by the view zoom: none may come out as nan, inf or negative.
void checkSizes(const QString &text)
{
    check(!text.contains(QLatin1String("font-size:nan")));
    check(!text.contains(QLatin1String("font-size:inf")));
    check(!text.contains(QLatin1String("font-size:-")));
}

} // namespace

// The platform's font configuration keeps a few blocks for the life of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The document reads the view zoom and the classifier the user's macros: keep both away from
    // the user's settings.
    fuzzsupport::useTemporarySettings();
    // The document's off-screen rich-text control is a widget.
    fuzzsupport::startOffscreen<QApplication>("fuzz_ryaedocument");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the mode; the rest is the HTML.
    const uint8_t mode = data[0];
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    PmOptions options(0);
    options.AlignEquals = mode & 4;

    // Paragraph by paragraph with the caches (a document that saw the inputs before), as a
    // whole without: the lines are built from the same HTML.
    static RyAEDocument cached;
    RyAEDocument whole;
    PmCaches::setAll(false);
    const QString expected = whole.normalisedHtmlOf(html, mode & 1);
    PmCaches::setAll(true);
    check(cached.normalisedHtmlOf(html, mode & 1) == expected);

    static RyAEDocument document;
    document.loadHtml(html, &options, mode & 1, false, mode & 2);

    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const PmMetrics box = document.documentSize(&painter);
    check(box.width >= 0 && box.height >= 0);
    document.paint(&painter, 2, 2, 33, mode & 8 ? 90 : 0, mode & 16);
    painter.end();
    check(document.lineBottoms.size() == int(document.lines.size()) + 1);
    for (int i = 1; i < document.lineBottoms.size(); ++i)
        check(document.lineBottoms.at(i) >= document.lineBottoms.at(i - 1));

    checkSizes(document.toOmml());
    document.toMathML();
    // One line is written alone; several go into a block that keeps them apart.
    const QString latex = document.toLaTeXEquation();
    if (document.lines.size() == 1) {
        check(latex == QLatin1String("\\begin{equation}") + document.lines.front()->latexText()
                           + QLatin1String("\\end{equation}"));
    } else if (document.lines.size() > 1) {
        check(latex.startsWith(QLatin1String("\\begin{equation}\\begin{aligned}"))
              || latex.startsWith(QLatin1String("\\begin{equation}\\begin{gathered}")));
    }
    document.toMoodleLaTeX();
    document.toLibreMath();
    document.toPlainText();
    return 0;
}
