// Arbitrary text as the entry selection and the fields of the insertion wizards: nothing
// crashes, scientific notation either keeps the selection or reads "[-]mantissa E exponent",
// and every composed text typesets.

#include "fuzzsupport.h"
#include "pmengine.h"
#include "pmoptions.h"
#include "pmwizardtext.h"
#include "ryfonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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

void typeset(const QString &text)
{
    static QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    PmEngine engine;
    PmOptions options(0);
    engine.parseEquation(text, &options);
    QPainter painter(&image);
    engine.equationBounds(&painter, options);
    engine.drawEquation(&painter, 0, 32, options);
}

} // namespace

// The platform's font configuration keeps a few blocks for the life of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::startOffscreen<QGuiApplication>("fuzz_wizardtext");
    installFontSubstitutions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 512)
        return 0;

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    // Up to three fields, cut at the first two tabs.
    const QStringList fields = text.split(QLatin1Char('\t'));
    const QString a = fields.value(0);
    const QString b = fields.value(1);
    const QString c = fields.value(2);

    static const QRegularExpression scientific(
        QStringLiteral("^-?[0-9]+(\\.[0-9]+)?E-?[0-9]+$"));
    const QString converted = scientificWizardText(QString(), QString(), text, text);
    check(converted == text || scientific.match(converted).hasMatch());

    const QString texts[] = {
        rootWizardText(a, b),
        boundsWizardText(a, b, c),
        derivativeWizardText(a, b),
        columnVectorWizardText(fields, QLatin1Char('&')),
        matrixWizardText({fields, fields}, QLatin1Char('&')),
        piecewiseWizardText(fields, fields, QLatin1Char('&')),
        converted,
    };
    for (const QString &t : texts)
        typeset(t);
    return 0;
}
