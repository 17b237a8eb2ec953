// The LaTeX and LibreOffice Math texts of the writer corpus, read by the programs that receive
// them: KaTeX renders every LaTeX text in one node run, and LibreOffice Math converts every
// formula text to PDF in one soffice run without drawing its error mark. The corpus is the typed
// equations through the real parser plus hand-built trees, under each value of the options that
// change what the writers write; equal texts are checked once. tools/setup.sh installs
// LibreOffice Math, poppler-utils, node and KaTeX (npm ci in tools/consumers).

#include "pmengine.h"
#include "pmlatexwriter.h"
#include "pmlibremathwriter.h"
#include "tokentree.h"
#include "writercorpus.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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

QStringList readLines(const QString &name, QString *failure)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *failure = name + QStringLiteral(": ") + file.errorString();
        return {};
    }
    QStringList lines;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return lines;
}

QString describe(const QString &text, const QString &source)
{
    return QStringLiteral("  %1\n    from %2\n").arg(text, source);
}

// Runs a program to its end; "" when it ran and exited with 0, else what went wrong.
QString run(QProcess &process, const QString &program, const QStringList &arguments,
            int timeoutMs)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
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

} // namespace

class TestPmTextConsumers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void katex();
    void libreOffice();

private:
    Texts m_latex;
    Texts m_libreMath;
};

void TestPmTextConsumers::initTestCase()
{
    QString failure;
    QStringList equations = writercorpus::equations(&failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    equations += readLines(QStringLiteral(PM_TEST_DATA "/formats/text-writer-equations.txt"),
                           &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList trees =
        readLines(QStringLiteral(PM_TEST_DATA "/formats/writer-trees.txt"), &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(equations.size() > 50);
    QVERIFY(trees.size() > 30);

    for (const writercorpus::Variant &variant : writercorpus::variants()) {
        for (const QString &equation : equations) {
            PmEngine engine;
            engine.parseEquation(equation, &variant.options);
            const QString source = variant.name + QStringLiteral(": ") + equation;
            m_latex.add(equationToLaTeX(engine), source);
            // The later lines of an aligned derivation ("=5") are no whole formula for
            // LibreOffice Math, which rejects a relation without a left side.
            if (!equation.trimmed().startsWith(QLatin1Char('=')))
                m_libreMath.add(equationToLibreMath(engine), source);
        }
        for (const QString &tree : trees) {
            PmTokenFactory factory;
            PmTokenList row;
            tokentree::build(row, tree, factory);
            const QString source = variant.name + QStringLiteral(": tree ") + tree;
            m_latex.add(writeLaTeXList(row, QString(), QString(), variant.options), source);
            m_libreMath.add(writeLibreMathList(row, QString(), QString(), variant.options),
                            source);
        }
    }
}

void TestPmTextConsumers::katex()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    QVERIFY2(!node.isEmpty(), "node is not installed (tools/setup.sh installs it)");

    // Texts that KaTeX must reject, or a set-up that accepts everything would pass.
    const QStringList controls = {QStringLiteral("{x}^2^3"), QStringLiteral("{a")};

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QJsonObject input;
    input.insert(QStringLiteral("render"), QJsonArray::fromStringList(m_latex.texts));
    input.insert(QStringLiteral("reject"), QJsonArray::fromStringList(controls));
    QFile file(folder.filePath(QStringLiteral("latex.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
    file.close();

    QProcess process;
    const QString problem = run(process, node,
                                {consumersFolder + QStringLiteral("/katex-check.js"),
                                 file.fileName()},
                                120000);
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
    qInfo("KaTeX rendered %d LaTeX texts", int(m_latex.texts.size()));
}

void TestPmTextConsumers::libreOffice()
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

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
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
    qInfo("LibreOffice Math drew %d formula texts without the error mark",
          int(m_libreMath.texts.size()));
}

QTEST_MAIN(TestPmTextConsumers)
#include "tst_pmtextconsumers.moc"
