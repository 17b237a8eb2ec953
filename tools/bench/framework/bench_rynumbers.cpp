// The engine reads and writes numbers and makes a line pen for every token on each keystroke.

#include "rylength.h"
#include "rylinepen.h"
#include "rynumbers.h"

#include <QtTest>

class BenchRyNumbers : public QObject
{
    Q_OBJECT

private slots:
    void formatNumber();
    void parseNumber();
    void lengthFromText();
    void newLinePen();
    void linePenFromText();
};

void BenchRyNumbers::formatNumber()
{
    QString text;
    QBENCHMARK {
        text = ::formatNumber(1234.5678);
    }
    // Confirms that all four decimals are written and that nothing is appended.
    QCOMPARE(text, QStringLiteral("1234.5678"));
}

void BenchRyNumbers::parseNumber()
{
    // A comma decimal and a pi fraction; the check only looks at the sign of the parsed value.
    const QString text = QStringLiteral("-3,25pi/4");
    double value = 0;
    QBENCHMARK {
        value = ::parseNumber(text);
    }
    QVERIFY(value < 0);
}

void BenchRyNumbers::lengthFromText()
{
    const QString text = QStringLiteral("12.5pt");
    RyLength length;
    QBENCHMARK {
        length.setFromText(text);
    }
    // Checks the unit the parser chose, by its index.
    QCOMPARE(length.unit, 3);
}

void BenchRyNumbers::newLinePen()
{
    double width = 0;
    // The pen is built inside the loop, so each run times the default constructor.
    QBENCHMARK {
        const RyLinePen linePen;
        width = linePen.pen.widthF();
    }
    QVERIFY(width > 0);
}

void BenchRyNumbers::linePenFromText()
{
    const QString text = QStringLiteral("0.75pt");
    RyLinePen linePen;
    QBENCHMARK {
        linePen.setFromText(text);
    }
    // QCOMPARE compares doubles fuzzily, so a width read back from points still matches.
    QCOMPARE(linePen.widthPoints(), 0.75);
}

// No GUI application is made, because these routines need no display.
QTEST_GUILESS_MAIN(BenchRyNumbers)
#include "bench_rynumbers.moc"
