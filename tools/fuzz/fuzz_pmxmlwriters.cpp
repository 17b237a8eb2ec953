// Arbitrary text as equation text (typed, pasted or stored in a document), parsed plain and in
// formatted runs, then written as Office Math and MathML: both must read back as well-formed XML,
// Office Math inside Word's clipboard HTML with every element in the m or HTML namespace, MathML
// inside its document with every element in the MathML namespace.

#include "pmclipboardwrappers.h"
#include "pmengine.h"
#include "pmmathmlwriter.h"
#include "pmommlwriter.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkXml(const QString &document, const QSet<QString> &namespaces)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            check(namespaces.contains(reader.namespaceUri().toString()));
    }
    check(!reader.hasError());
}

void checkWriters(const PmEngine &engine)
{
    static const QSet<QString> office = {
        QStringLiteral("http://www.w3.org/TR/REC-html40"),
        QStringLiteral("http://schemas.microsoft.com/office/2004/12/omml")};
    static const QSet<QString> mathml = {QStringLiteral("http://www.w3.org/1998/Math/MathML")};
    checkXml(officeClipboardHtml(QStringLiteral("<m:oMath>") + equationToOmml(engine, 1.5)
                                 + QStringLiteral("</m:oMath>")),
             office);
    // Read from text, so the document's UTF-16 declaration is passed over.
    QString document = mathMLDocument(equationToMathML(engine));
    document.remove(0, document.indexOf(QLatin1Char('\n')) + 1);
    checkXml(document, mathml);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const PmOptions options;

    PmEngine plain;
    plain.parseEquation(text, &options);
    checkWriters(plain);

    // The same text in runs of three characters, alternately bold and with a family that tries
    // to leave its attribute.
    QStringList runTexts;
    QList<PmFontRun> runs;
    for (int i = 0; i < text.size(); i += 3) {
        runTexts << text.mid(i, 3);
        PmFontRun run;
        run.font.setFamily(runs.size() % 2 ? QStringLiteral("Times") : QStringLiteral("A'\"<&;"));
        run.font.setBold(runs.size() % 2);
        run.color = QColor(runs.size() % 2 ? Qt::red : Qt::black);
        runs << run;
    }
    PmEngine styled;
    styled.setEquationText(text, runTexts, runs, &options);
    checkWriters(styled);
    return 0;
}
