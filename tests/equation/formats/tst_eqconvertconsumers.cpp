// The exports of the mixed-text document, as the eqconvert tool prints them for the entry texts
// of the corpus, read by the programs that receive them: the Office Math and MathML documents by
// an XML reader with namespaces, the LaTeX and Moodle texts by KaTeX in one node run, and the
// LibreOffice Math texts by LibreOffice in soffice batch runs. Every text runs in plain mode and in
// AutoEquate mode; equal results are checked once.

#include "consumerharness.h"
#include "pmclipboardwrappers.h"
#include "testmain.h"
#include "xmlcheck.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

using consumerharness::describe;
using consumerharness::finish;
using consumerharness::Texts;

// eqconvert prints a line break inside a result as the two characters \n. A backslash and an n
// before a letter stays as it is: there it is a LaTeX command such as \neq or \nu, which the
// printed form cannot tell from a line break.
QString withLineBreaks(const QString &result)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\\\n(?![A-Za-z])"));
    return QString(result).replace(lineBreak, QStringLiteral("\n"));
}

QString withoutEnds(const QString &text, const QString &open, const QString &close)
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
                m_latex.add(withoutEnds(result, QStringLiteral("\\begin{equation}"),
                                     QStringLiteral("\\end{equation}")),
                            source);
            } else if (one.format == QLatin1String("moodle")) {
                m_latex.add(withoutEnds(result, QStringLiteral("$$ "), QStringLiteral(" $$")),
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
    consumerharness::checkKaTeX(m_latex, m_folder, 60000);
    if (QTest::currentTestFailed())
        return;
    qInfo("KaTeX rendered %d LaTeX and Moodle texts", int(m_latex.texts.size()));
}

void TestEqConvertConsumers::libreOffice()
{
    consumerharness::checkLibreOffice(m_libreMath, m_folder);
    if (QTest::currentTestFailed())
        return;
    qInfo("LibreOffice Math drew %d formula texts without the error mark; left out, as they "
          "start with a relation without a left side: %d",
          int(m_libreMath.texts.size()), int(m_excluded.size()));
    for (const QString &excluded : qAsConst(m_excluded))
        qInfo("  left out: %s", qPrintable(excluded));
}

PM_TEST_MAIN(TestEqConvertConsumers)
#include "tst_eqconvertconsumers.moc"
