// The Office Math and MathML writers run on every copy and target command, and the mixed-text
// document writes every line of a document at once: the cost of writing the school-equation
// corpus, parsed once beforehand.

#include "pmengine.h"
#include "pmmathmlwriter.h"
#include "pmommlwriter.h"

#include <QFile>
#include <QTextStream>
#include <QtTest>

#include <memory>
#include <vector>

class BenchPmWriters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void omml();
    void ommlStyledRuns();
    void mathML();

private:
    // Each equation is parsed from its plain text with the default options.
    std::vector<std::unique_ptr<PmEngine>> m_plain;
    std::vector<std::unique_ptr<PmEngine>> m_styled; // each equation one formatted run
};

// Runs once before the benchmarks, so reading and parsing the corpus are never part of the timing.
void BenchPmWriters::initTestCase()
{
    QFile file(QFINDTESTDATA("../../../../tests/data/engine/school-equations.txt"));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.errorString()));
    QTextStream in(&file);
    const PmOptions options;
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(18);
    font.setBold(true);
    while (!in.atEnd()) {
        // Blank lines, after trimming, give no equation.
        const QString line = in.readLine().trimmed();
        if (line.isEmpty())
            continue;
        m_plain.push_back(std::make_unique<PmEngine>());
        m_plain.back()->parseEquation(line, &options);
        // The single run covers the whole line, so each styled equation uses one bold 18 pt dark
        // blue font from start to end.
        PmFontRun run;
        run.font = font;
        run.color = Qt::darkBlue;
        run.length = line.size();
        m_styled.push_back(std::make_unique<PmEngine>());
        m_styled.back()->setEquationText(line, {line}, {run}, &options);
    }
    // An empty corpus would time nothing, so the test stops here.
    QVERIFY(!m_plain.empty());
}

void BenchPmWriters::omml()
{
    int written = 0;
    // The output lengths are summed so that each writer's result is used, and the check below
    // shows that something was written.
    QBENCHMARK {
        for (const auto &engine : m_plain)
            written += equationToOmml(*engine, 1.5).size();
    }
    QVERIFY(written > 0);
}

void BenchPmWriters::ommlStyledRuns()
{
    int written = 0;
    QBENCHMARK {
        for (const auto &engine : m_styled)
            written += equationToOmml(*engine, 1.5).size();
    }
    QVERIFY(written > 0);
}

void BenchPmWriters::mathML()
{
    int written = 0;
    QBENCHMARK {
        for (const auto &engine : m_plain)
            written += equationToMathML(*engine).size();
    }
    QVERIFY(written > 0);
}

QTEST_MAIN(BenchPmWriters)
#include "bench_pmwriters.moc"
