// The LaTeX and LibreOffice Math texts of the writer corpus, read by the programs that receive
// them: KaTeX renders every LaTeX text in one node run, and LibreOffice Math converts every
// formula text to PDF in soffice batch runs without drawing its error mark. The corpus is the typed
// equations through the real parser plus hand-built trees, under each value of the options that
// change what the writers write; equal texts are checked once. tools/setup.sh installs
// LibreOffice Math, poppler-utils, node and KaTeX (npm ci in tools/consumers).

#include "consumerharness.h"
#include "pmengine.h"
#include "pmlatexwriter.h"
#include "pmlibremathwriter.h"
#include "testmain.h"
#include "tokentree.h"
#include "writercorpus.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using consumerharness::Texts;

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
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    consumerharness::checkKaTeX(m_latex, folder, 120000);
    if (QTest::currentTestFailed())
        return;
    qInfo("KaTeX rendered %d LaTeX texts", int(m_latex.texts.size()));
}

void TestPmTextConsumers::libreOffice()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    consumerharness::checkLibreOffice(m_libreMath, folder);
    if (QTest::currentTestFailed())
        return;
    qInfo("LibreOffice Math drew %d formula texts without the error mark",
          int(m_libreMath.texts.size()));
}

PM_TEST_MAIN(TestPmTextConsumers)
#include "tst_pmtextconsumers.moc"
