// The paste of a Word equation: the cost of an ordinary equation, and of clipboard HTML at the
// reader's size and depth limits, which any program may put on the clipboard.

#include "pmommlimporter.h"

#include <QtTest>

class BenchPmOmmlImporter : public QObject
{
    Q_OBJECT

private slots:
    void ordinary();
    void atTheLimits_data();
    void atTheLimits();
};

namespace {

// Wraps text in an Office Math run inside a span styled the way Word writes clipboard HTML; the
// text may hold HTML character references, which the importer has to decode.
QString run(const QString &text)
{
    return QStringLiteral("<m:r><span style='font-family:\"Cambria Math\",serif;font-size:11.0pt'>"
                          "<m:t>")
           + text + QStringLiteral("</m:t></span></m:r>");
}

// Puts the math in one oMathPara inside an HTML body paragraph, which is the outer shape the
// importer reads.
QString paragraph(const QString &math)
{
    return QStringLiteral("<html><body><p class=MsoNormal><m:oMathPara><m:oMath>") + math
           + QStringLiteral("</m:oMath></m:oMathPara></p></body></html>");
}

// Just inside the size limit.
QString filled(const QString &open, const QString &unit, const QString &close)
{
    // The room for repeats is maxPieceLength, less 64 and less the open and close strings that
    // surround the repeated unit.
    const int room = PmOmmlImporter::maxPieceLength - 64 - open.size() - close.size();
    // Integer division repeats only whole units: with a room of 100 and the six-character
    // "<m:r/>", 16 units (96 characters) are written.
    return paragraph(open + unit.repeated(room / unit.size()) + close);
}

} // namespace

void BenchPmOmmlImporter::ordinary()
{
    // x = (-b +- sqrt(b^2 - 4ac)) / 2a
    const QString html = paragraph(
        run("&#119909;=") + QStringLiteral("<m:f><m:fPr><m:ctrlPr></m:ctrlPr></m:fPr><m:num>")
        + run("-&#119887;&#177;") + QStringLiteral("<m:rad><m:radPr><m:degHide m:val=\"on\"/>"
                                                   "</m:radPr><m:deg></m:deg><m:e><m:sSup><m:e>")
        + run("&#119887;") + QStringLiteral("</m:e><m:sup>") + run("2")
        + QStringLiteral("</m:sup></m:sSup>") + run("-4&#119886;&#119888;")
        + QStringLiteral("</m:e></m:rad></m:num><m:den>") + run("2&#119886;")
        + QStringLiteral("</m:den></m:f>"));
    // Kept outside the benchmark loop so the result of the last run can be checked once the timing
    // is done.
    QString text;
    // QBENCHMARK may run its body many times, and each run builds a fresh importer so no state
    // carries over from the run before.
    QBENCHMARK {
        PmOmmlImporter importer;
        text = importer.importClipboardHtml(html);
    }
    // The expected result is in the program's own equation text: sr for the root, +- for
    // plus-minus, and bracketed exponent and denominator.
    QCOMPARE(text, QStringLiteral("x=(-b+-sr(b^(2)-4ac))/(2a)"));
}

void BenchPmOmmlImporter::atTheLimits_data()
{
    QTest::addColumn<QString>("html");

    // The row must import with Result::Ok, so this nesting count together with the surrounding
    // elements has to stay inside the depth limit.
    const QString deepOpen = QStringLiteral("<m:e>").repeated(PmOmmlImporter::maxDepth - 4);
    const QString deepClose = QStringLiteral("</m:e>").repeated(PmOmmlImporter::maxDepth - 4);
    QTest::newRow("long text at the deepest level")
        << filled(deepOpen + QStringLiteral("<m:r><m:t>"), QStringLiteral("x&#8805;\u03c0"),
                  QStringLiteral("</m:t></m:r>") + deepClose);
    // Thousands of self-closed runs, each with no text.
    QTest::newRow("many empty elements") << filled(QString(), QStringLiteral("<m:r/>"), QString());
    // Spans that are opened but never closed, each holding one letter.
    QTest::newRow("bare spans") << filled(QString(), QStringLiteral("<span>x"), QString());
    QTest::newRow("styled spans") << filled(QString(), run(QStringLiteral("x")), QString());
    QTest::newRow("nested scripts")
        << filled(QString(),
                  QStringLiteral("<m:sSubSup><m:e><m:acc><m:accPr></m:accPr><m:e>")
                      + run(QStringLiteral("C")) + QStringLiteral("</m:e></m:acc></m:e><m:sub>")
                      + run(QStringLiteral("r")) + QStringLiteral("</m:sub><m:sup>")
                      + run(QStringLiteral("n")) + QStringLiteral("</m:sup></m:sSubSup>"),
                  QString());
    // A single matrix row with as many cells as fit in the size limit.
    QTest::newRow("wide matrix")
        << filled(QStringLiteral("<m:m><m:mr>"),
                  QStringLiteral("<m:e><m:r><m:t>ab</m:t></m:r></m:e>"),
                  QStringLiteral("</m:mr></m:m>"));
}

void BenchPmOmmlImporter::atTheLimits()
{
    QFETCH(QString, html);
    // Each input is near the size limit, so it is timed in one run; QVERIFY2 fails the row and
    // shows the importer's error text if the input is rejected.
    QBENCHMARK_ONCE {
        PmOmmlImporter importer;
        importer.importClipboardHtml(html);
        QVERIFY2(importer.result() == PmOmmlImporter::Result::Ok,
                 qPrintable(importer.errorText()));
    }
}

QTEST_MAIN(BenchPmOmmlImporter)
#include "bench_pmommlimporter.moc"
