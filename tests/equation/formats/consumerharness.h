#ifndef CONSUMERHARNESS_H
#define CONSUMERHARNESS_H

// Hands formula texts to the programs that receive them and fails the running test with every
// text they reject: KaTeX reads the LaTeX texts in one node run, LibreOffice Math converts the
// formula texts to PDF in soffice batches without drawing its error mark. tools/setup.sh installs
// LibreOffice Math, poppler-utils, node and KaTeX (npm ci in tools/consumers).

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace consumerharness {

inline QString consumersFolder()
{
    return QStringLiteral(PM_TEST_DATA "/../../tools/consumers");
}

// The texts of one format, each once, with where it came from first.
struct Texts
{
    QStringList texts;
    QStringList sources;
    QSet<QString> seen;

    void add(const QString &text, const QString &source)
    {
        if (seen.contains(text))
            return;
        seen.insert(text);
        texts << text;
        sources << source;
    }
};

inline QString describe(const QString &text, const QString &source)
{
    return QStringLiteral("  %1\n    from %2\n").arg(text, source);
}

// Waits for a started program to end; "" when it ran and exited normally, else what went wrong.
inline QString finish(QProcess &process, const QString &program, int timeoutMs)
{
    if (!process.waitForStarted())
        return program + QStringLiteral(" did not start: ") + process.errorString();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return program + QStringLiteral(" did not finish in time");
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return program + QStringLiteral(" crashed");
    return QString();
}

// Runs a program to its end, its output and errors merged; as finish().
inline QString run(QProcess &process, const QString &program, const QStringList &arguments,
                   int timeoutMs)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    return finish(process, program, timeoutMs);
}

// Renders every text of `latex` with KaTeX in one node run, files in `folder`. Fails the running
// test (check QTest::currentTestFailed() after) on a rejected text or a broken set-up.
inline void checkKaTeX(const Texts &latex, const QTemporaryDir &folder, int timeoutMs)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    QVERIFY2(!node.isEmpty(), "node is not installed (tools/setup.sh installs it)");

    // Texts that KaTeX must reject, or a set-up that accepts everything would pass.
    const QStringList controls = {QStringLiteral("{x}^2^3"), QStringLiteral("{a")};

    QJsonObject input;
    input.insert(QStringLiteral("render"), QJsonArray::fromStringList(latex.texts));
    input.insert(QStringLiteral("reject"), QJsonArray::fromStringList(controls));
    QFile file(folder.filePath(QStringLiteral("latex.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
    file.close();

    QProcess process;
    const QString problem = run(process, node,
                                {consumersFolder() + QStringLiteral("/katex-check.js"),
                                 file.fileName()},
                                timeoutMs);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QString output = QString::fromUtf8(process.readAll());
    QVERIFY2(process.exitCode() != 2, qPrintable(output));

    QString report;
    static const QRegularExpression rejected(QStringLiteral("^REJECTED (\\d+) .*\\n(.*)$"),
                                             QRegularExpression::MultilineOption);
    auto match = rejected.globalMatch(output);
    while (match.hasNext()) {
        const QRegularExpressionMatch one = match.next();
        const int index = one.captured(1).toInt();
        if (index >= 0 && index < latex.texts.size())
            report += describe(latex.texts.at(index), latex.sources.at(index))
                + QStringLiteral("    ") + one.captured(2).trimmed() + QLatin1Char('\n');
    }
    QVERIFY2(process.exitCode() == 0 && report.isEmpty(),
             qPrintable(QStringLiteral("KaTeX rejected:\n") + report + output));
    QVERIFY2(output.contains(QStringLiteral(" %1 rendered, %2 controls, 0 failed")
                                 .arg(latex.texts.size())
                                 .arg(controls.size())),
             qPrintable(output));
}

// Converts every text of `libreMath` to PDF with LibreOffice Math, files and profile in `folder`.
// Fails the running test (check QTest::currentTestFailed() after) on a text drawn with the error
// mark or not converted, or when a broken control text is not flagged.
inline void checkLibreOffice(const Texts &libreMath, const QTemporaryDir &folder)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!soffice.isEmpty(),
             "soffice is not installed (tools/setup.sh installs libreoffice-math)");
    QVERIFY2(!pdftotext.isEmpty(),
             "pdftotext is not installed (tools/setup.sh installs poppler-utils)");

    // First a broken formula that must show the error mark, or a broken harness would pass.
    const QStringList texts = QStringList{QStringLiteral("{a")} + libreMath.texts;
    const QStringList sources = QStringList{QStringLiteral("the control")} + libreMath.sources;

    const auto fileName = [&folder](const char *pattern, int i) {
        return folder.filePath(QString::fromLatin1(pattern).arg(i, 4, 10, QLatin1Char('0')));
    };
    QStringList files;
    for (int i = 0; i < texts.size(); ++i) {
        files << fileName("f%1.mml", i);
        QFile file(files.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><semantics><mrow/>"
                   "<annotation encoding=\"StarMath 5.0\">");
        file.write(texts.at(i).toHtmlEscaped().toUtf8());
        file.write("</annotation></semantics></math>\n");
    }

    // soffice silently ignores the files after about 250 command-line arguments, so the files
    // go in batches, converted one batch after the other with one profile.
    const QStringList options = {
        QStringLiteral("--headless"),
        QStringLiteral("-env:UserInstallation=")
            + QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(),
        QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
        folder.filePath(QStringLiteral("pdf"))};
    const int batch = 200;
    QString conversion;
    for (int first = 0; first < files.size(); first += batch) {
        QProcess convert;
        const QString problem =
            run(convert, soffice, options + files.mid(first, batch), 240000);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        conversion += QString::fromUtf8(convert.readAll());
    }

    const QChar errorMark(0x00BF); // LibreOffice Math draws it where a formula is broken
    QString report;
    bool controlFlagged = false;
    for (int i = 0; i < texts.size(); ++i) {
        const QString pdf = fileName("pdf/f%1.pdf", i);
        QString rendered;
        if (QFileInfo::exists(pdf)) {
            QProcess extract;
            const QString failed = run(
                extract, pdftotext,
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")},
                60000);
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            rendered = QString::fromUtf8(extract.readAll());
        }
        if (i == 0)
            controlFlagged = rendered.contains(errorMark);
        else if (rendered.isEmpty())
            report += describe(texts.at(i), sources.at(i)) + QStringLiteral("    not converted\n");
        else if (rendered.contains(errorMark))
            report += describe(texts.at(i), sources.at(i))
                + QStringLiteral("    drawn with the error mark\n");
    }
    QVERIFY2(controlFlagged,
             qPrintable(QStringLiteral("the control text \"{a\" was not flagged; soffice said:\n")
                        + conversion));
    QVERIFY2(report.isEmpty(),
             qPrintable(QStringLiteral("LibreOffice Math rejected:\n") + report));
}

} // namespace consumerharness

#endif // CONSUMERHARNESS_H
