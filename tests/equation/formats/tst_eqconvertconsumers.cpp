// The exports of the mixed-text document, as the eqconvert tool prints them for the entry texts
// of the corpus, read by the programs that receive them: the Office Math and MathML documents by
// an XML reader with namespaces, the LaTeX and Moodle texts by KaTeX in one node run, and the
// LibreOffice Math texts by LibreOffice in one soffice run. Every text runs in plain mode and in
// AutoEquate mode; equal results are checked once.

#include "pmclipboardwrappers.h"
#include "xmlcheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <map>
#include <memory>
#include <vector>

namespace {

const QString consumersFolder = QStringLiteral(PM_TEST_DATA "/../../tools/consumers");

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

QString describe(const QString &text, const QString &source)
{
    return QStringLiteral("  %1\n    from %2\n").arg(text, source);
}

// Waits for a started program to end; "" when it ran and exited normally, else what went wrong.
QString finish(QProcess &process, const QString &program, int timeoutMs)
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

QString run(QProcess &process, const QString &program, const QStringList &arguments,
            int timeoutMs)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    return finish(process, program, timeoutMs);
}

// eqconvert prints a line break inside a result as the two characters \n. A backslash and an n
// before a letter stays as it is: there it is a LaTeX command such as \neq or \nu, which the
// printed form cannot tell from a line break.
QString withLineBreaks(const QString &result)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\\\n(?![A-Za-z])"));
    return QString(result).replace(lineBreak, QStringLiteral("\n"));
}

QString stripped(const QString &text, const QString &open, const QString &close)
{
    if (!text.startsWith(open) || !text.endsWith(close))
        return QStringLiteral("\\unwrapped{") + text + QLatin1Char('}');
    return text.mid(open.size(), text.size() - open.size() - close.size());
}

} // namespace

class TestEqConvertConsumers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void xml();
    void katex();
    void libreOffice();

private:
    QTemporaryDir m_folder;
    Texts m_omml;
    Texts m_mathml;
    Texts m_latex;
    Texts m_libreMath;
    QStringList m_excluded;
};

void TestEqConvertConsumers::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QStringList lines;
    for (const char *name : {"/formats/autoequate-texts.txt", "/engine/school-equations.txt"}) {
        QFile file(QStringLiteral(PM_TEST_DATA) + QLatin1String(name));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
        QTextStream in(&file);
        in.setCodec("UTF-8");
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (!line.trimmed().isEmpty())
                lines << line;
        }
    }
    QVERIFY(lines.size() > 100);
    const QString inputName = m_folder.filePath(QStringLiteral("input.txt"));
    {
        QFile input(inputName);
        QVERIFY(input.open(QIODevice::WriteOnly));
        input.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }

    // Every format in both modes, the runs side by side.
    const QStringList formats = {QStringLiteral("omml"), QStringLiteral("mathml"),
                                 QStringLiteral("latex"), QStringLiteral("moodle"),
                                 QStringLiteral("libre")};
    struct Run
    {
        QString format;
        bool autoEquate;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Run> runs;
    const QString program = QStringLiteral(PM_EQCONVERT);
    for (const QString &format : formats) {
        for (const bool autoEquate : {false, true}) {
            QStringList arguments = {QStringLiteral("--format"), format};
            if (autoEquate)
                arguments << QStringLiteral("--autoequate");
            arguments << inputName;
            Run one{format, autoEquate, std::make_unique<QProcess>()};
            one.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            one.process->start(program, arguments);
            runs.push_back(std::move(one));
        }
    }
    // Every run ends before any is checked, so that a failed check leaves no process behind.
    QStringList problems;
    for (Run &one : runs)
        problems << finish(*one.process, program, 120000);
    for (int r = 0; r < int(runs.size()); ++r) {
        const Run &one = runs.at(r);
        QVERIFY2(problems.at(r).isEmpty(), qPrintable(problems.at(r)));
        QCOMPARE(one.process->exitCode(), 0);
        QStringList results = QString::fromUtf8(one.process->readAllStandardOutput())
                                  .split(QLatin1Char('\n'));
        QCOMPARE(results.takeLast(), QString());
        QCOMPARE(results.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            const QString source = (one.autoEquate ? QStringLiteral("--autoequate --format ")
                                                   : QStringLiteral("--format "))
                + one.format + QStringLiteral(": ") + lines.at(i);
            const QString result = withLineBreaks(results.at(i));
            if (one.format == QLatin1String("omml")) {
                m_omml.add(result, source);
            } else if (one.format == QLatin1String("mathml")) {
                m_mathml.add(result, source);
            } else if (one.format == QLatin1String("latex")) {
                m_latex.add(stripped(result, QStringLiteral("\\begin{equation}"),
                                     QStringLiteral("\\end{equation}")),
                            source);
            } else if (one.format == QLatin1String("moodle")) {
                m_latex.add(stripped(result, QStringLiteral("$$ "), QStringLiteral(" $$")),
                            source);
            } else {
                // The LibreOffice Math text holds the formulas only, the prose dropped, so a
                // line whose first formula is a relation ("LHS = RHS" gives "=~", and the later
                // lines of a derivation such as "=5") starts with a relation without a left
                // side, which LibreOffice Math rejects as a whole formula.
                static const QRegularExpression leadingRelation(
                    QStringLiteral("^\\s*(=|<|>|approx\\b|sim\\b|simeq\\b|equiv\\b|prop\\b)"));
                if (leadingRelation.match(result).hasMatch())
                    m_excluded << result + QStringLiteral(" (") + source + QLatin1Char(')');
                else
                    m_libreMath.add(result, source);
            }
        }
    }
}

void TestEqConvertConsumers::xml()
{
    QString report;
    for (int i = 0; i < m_omml.texts.size(); ++i) {
        const QString problem =
            xmlcheck::problems(officeClipboardHtml(m_omml.texts.at(i)).toUtf8(),
                               {xmlcheck::htmlNamespace, xmlcheck::ommlNamespace});
        if (!problem.isEmpty())
            report += describe(m_omml.texts.at(i), m_omml.sources.at(i)) + QStringLiteral("    ")
                + problem + QLatin1Char('\n');
    }
    for (int i = 0; i < m_mathml.texts.size(); ++i) {
        // The bytes the clipboard receives: the document declares UTF-16.
        const QByteArray bytes = QTextCodec::codecForName("UTF-16")->fromUnicode(
            mathMLDocument(m_mathml.texts.at(i)));
        const QString problem = xmlcheck::problems(bytes, {xmlcheck::mathMLNamespace});
        if (!problem.isEmpty())
            report += describe(m_mathml.texts.at(i), m_mathml.sources.at(i))
                + QStringLiteral("    ") + problem + QLatin1Char('\n');
    }
    QVERIFY2(report.isEmpty(), qPrintable(QStringLiteral("XML reader rejected:\n") + report));
    qInfo("read %d Office Math and %d MathML documents", int(m_omml.texts.size()),
          int(m_mathml.texts.size()));
}

void TestEqConvertConsumers::katex()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    QVERIFY2(!node.isEmpty(), "node is not installed (tools/setup.sh installs it)");

    // Texts that KaTeX must reject, or a set-up that accepts everything would pass.
    const QStringList controls = {QStringLiteral("{x}^2^3"), QStringLiteral("{a")};

    QJsonObject input;
    input.insert(QStringLiteral("render"), QJsonArray::fromStringList(m_latex.texts));
    input.insert(QStringLiteral("reject"), QJsonArray::fromStringList(controls));
    QFile file(m_folder.filePath(QStringLiteral("latex.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
    file.close();

    QProcess process;
    const QString problem = run(process, node,
                                {consumersFolder + QStringLiteral("/katex-check.js"),
                                 file.fileName()},
                                60000);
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
        if (index >= 0 && index < m_latex.texts.size())
            report += describe(m_latex.texts.at(index), m_latex.sources.at(index))
                + QStringLiteral("    ") + one.captured(2).trimmed() + QLatin1Char('\n');
    }
    QVERIFY2(process.exitCode() == 0 && report.isEmpty(),
             qPrintable(QStringLiteral("KaTeX rejected:\n") + report + output));
    QVERIFY2(output.contains(QStringLiteral(" %1 rendered, %2 controls, 0 failed")
                                 .arg(m_latex.texts.size())
                                 .arg(controls.size())),
             qPrintable(output));
    qInfo("KaTeX rendered %d LaTeX and Moodle texts", int(m_latex.texts.size()));
}

void TestEqConvertConsumers::libreOffice()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!soffice.isEmpty(),
             "soffice is not installed (tools/setup.sh installs libreoffice-math)");
    QVERIFY2(!pdftotext.isEmpty(),
             "pdftotext is not installed (tools/setup.sh installs poppler-utils)");

    // First a broken formula that must show the error mark, or a broken harness would pass.
    const QStringList texts = QStringList{QStringLiteral("{a")} + m_libreMath.texts;
    const QStringList sources = QStringList{QStringLiteral("the control")} + m_libreMath.sources;

    const auto fileName = [this](const char *pattern, int i) {
        return m_folder.filePath(QString::fromLatin1(pattern).arg(i, 4, 10, QLatin1Char('0')));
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
            + QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("profile"))).toString(),
        QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
        m_folder.filePath(QStringLiteral("pdf"))};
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
    qInfo("LibreOffice Math drew %d formula texts without the error mark; left out, as they "
          "start with a relation without a left side: %d",
          int(m_libreMath.texts.size()), int(m_excluded.size()));
    for (const QString &excluded : qAsConst(m_excluded))
        qInfo("  left out: %s", qPrintable(excluded));
}

QTEST_MAIN(TestEqConvertConsumers)
#include "tst_eqconvertconsumers.moc"
