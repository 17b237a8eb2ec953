#ifndef CONSUMERHARNESS_H
#define CONSUMERHARNESS_H

// Hands formula texts to the programs that receive them and fails the running test with every
// text they reject: KaTeX reads the LaTeX texts in one node run, LibreOffice Math converts the
// formula texts to PDF in soffice batches without drawing its error mark, and KaTeX and pdflatex
// show the lines of multi-line LaTeX apart. tools/setup.sh installs LibreOffice Math,
// poppler-utils, node, KaTeX (npm ci in tools/consumers) and pdflatex (texlive-latex-base).

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QVector>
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

// A LaTeX text as the clipboard takes it, "\\begin{equation}" ... or Moodle's "$$ " ... " $$",
// and the lines a reader must show apart.
struct LaTeXLines
{
    QString text;
    int lines = 1;
    QString source;
};

// Controls that show the counting works: LaTeX ignores a bare line break in an equation.
inline QVector<LaTeXLines> withLineControls(const QVector<LaTeXLines> &cases)
{
    return QVector<LaTeXLines>{{QStringLiteral("\\begin{equation}x=1 \\\\ y=2\\end{equation}"), 1,
                                QStringLiteral("the control (a break LaTeX ignores)")},
                               {QStringLiteral("\\begin{equation}\\begin{gathered}x=1 \\\\ "
                                               "y=2\\end{gathered}\\end{equation}"),
                                2, QStringLiteral("the control (two lines)")}}
        + cases;
}

// Moodle's filter typesets what stands between the dollar pairs; KaTeX takes that.
inline QString katexMath(const QString &text)
{
    const QLatin1String dollars("$$");
    if (text.startsWith(dollars) && text.endsWith(dollars) && text.size() >= 4)
        return text.mid(2, text.size() - 4).trimmed();
    return text;
}

// Renders every text with KaTeX in one node run, reading line breaks as LaTeX does, and fails
// the running test (check QTest::currentTestFailed() after) where a text is rejected or shows
// another number of lines.
inline void checkKaTeXLines(const QVector<LaTeXLines> &cases, const QTemporaryDir &folder,
                            int timeoutMs)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    QVERIFY2(!node.isEmpty(), "node is not installed (tools/setup.sh installs it)");
    const QVector<LaTeXLines> all = withLineControls(cases);
    QJsonArray lines;
    for (const LaTeXLines &one : all)
        lines.append(QJsonObject{{QStringLiteral("text"), katexMath(one.text)},
                                 {QStringLiteral("lines"), one.lines}});
    QFile file(folder.filePath(QStringLiteral("lines.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("lines"), lines}})
                   .toJson(QJsonDocument::Compact));
    file.close();

    QProcess process;
    const QString problem = run(
        process, node, {consumersFolder() + QStringLiteral("/katex-check.js"), file.fileName()},
        timeoutMs);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QString output = QString::fromUtf8(process.readAll());
    QString report;
    static const QRegularExpression failed(QStringLiteral("^LINES (\\d+) .*\\n(.*)$"),
                                           QRegularExpression::MultilineOption);
    auto match = failed.globalMatch(output);
    while (match.hasNext()) {
        const QRegularExpressionMatch one = match.next();
        const int index = one.captured(1).toInt();
        if (index >= 0 && index < all.size())
            report += describe(all.at(index).text, all.at(index).source)
                + QStringLiteral("    %1 lines wanted, ").arg(all.at(index).lines)
                + one.captured(2).trimmed() + QLatin1Char('\n');
    }
    QVERIFY2(process.exitCode() == 0 && report.isEmpty(),
             qPrintable(QStringLiteral("KaTeX did not show the lines:\n") + report + output));
    QVERIFY2(output.contains(QStringLiteral(" 0 failed, %1 line counts").arg(all.size())),
             qPrintable(output));
}

// Compiles every text on a page of its own in one pdflatex run (with amsmath, as documents
// that take pasted equations load it) and reads the pages back with pdftotext; fails the
// running test where pdflatex stops or a page shows another number of lines. Lines are the
// non-empty text lines below the page's label, equation numbers left out, so the texts must be
// one text line high (no fractions, no scripts). Needs pdflatex: the caller skips without it.
inline void checkPdfLaTeXLines(const QVector<LaTeXLines> &cases, const QTemporaryDir &folder)
{
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY(!pdflatex.isEmpty());
    QVERIFY2(!pdftotext.isEmpty(),
             "pdftotext is not installed (tools/setup.sh installs poppler-utils)");
    const QVector<LaTeXLines> all = withLineControls(cases);

    QString source = QStringLiteral("\\documentclass{article}\n\\usepackage{amsmath}\n"
                                    "\\pagestyle{empty}\n\\begin{document}\n");
    for (int i = 0; i < all.size(); ++i)
        source += QStringLiteral("\\noindent Case %1\n%2\n\\clearpage\n")
                      .arg(QString::number(i), all.at(i).text);
    source += QStringLiteral("\\end{document}\n");
    QFile file(folder.filePath(QStringLiteral("lines.tex")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(source.toUtf8());
    file.close();

    QProcess compile;
    compile.setWorkingDirectory(folder.path());
    const QString problem = run(compile, pdflatex,
                                {QStringLiteral("-interaction=nonstopmode"),
                                 QStringLiteral("-halt-on-error"),
                                 QStringLiteral("-no-shell-escape"), file.fileName()},
                                120000);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(compile.exitCode() == 0,
             qPrintable(QStringLiteral("pdflatex stopped:\n") + QString::fromUtf8(compile.readAll())
                        + QStringLiteral("\nin:\n") + source));

    QProcess extract;
    const QString failed =
        run(extract, pdftotext,
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
             folder.filePath(QStringLiteral("lines.pdf")), QStringLiteral("-")},
            60000);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    const QStringList pages = QString::fromUtf8(extract.readAll()).split(QLatin1Char('\f'));
    QVERIFY2(pages.size() >= all.size(), qPrintable(pages.join(QStringLiteral("\n----\n"))));

    static const QRegularExpression number(QStringLiteral("\\(\\d+\\)"));
    QString report;
    for (int i = 0; i < all.size(); ++i) {
        QStringList shown;
        for (QString line : pages.at(i).split(QLatin1Char('\n'))) {
            line.remove(number);
            if (!line.trimmed().isEmpty())
                shown << line.trimmed();
        }
        const QString label = QStringLiteral("Case %1").arg(i);
        if (shown.isEmpty() || shown.takeFirst() != label)
            report += describe(all.at(i).text, all.at(i).source)
                + QStringLiteral("    not on its own page\n");
        else if (shown.size() != all.at(i).lines)
            report += describe(all.at(i).text, all.at(i).source)
                + QStringLiteral("    %1 lines wanted, shown: %2\n")
                      .arg(all.at(i).lines)
                      .arg(shown.join(QStringLiteral(" | ")));
    }
    QVERIFY2(report.isEmpty(),
             qPrintable(QStringLiteral("pdflatex did not show the lines:\n") + report));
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
