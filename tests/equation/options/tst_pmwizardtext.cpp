/*
 * Checks the text that the equation insertion wizards build, by calling the text functions
 * directly with no widgets. Each `_data` slot computes the wizard text for every row and pairs it
 * with the string expected. The matching test slot only fetches the two and compares them, except
 * where the call needs several inputs and is made in the test slot. The separator is always passed
 * in by the caller (`amp` here), and `separatorIsTheCallers` shows that a different one is used as
 * given.
 */
#include "pmwizardtext.h"
#include "testmain.h"

#include <QtTest>

// The equation text of the insertion wizards, without widgets.
class TestPmWizardText : public QObject
{
    Q_OBJECT
private slots:
    void fieldTexts_data();
    void fieldTexts();
    void cells_data();
    void cells();
    void columnVector_data();
    void columnVector();
    void matrix_data();
    void matrix();
    void piecewise_data();
    void piecewise();
    void scientific_data();
    void scientific();
    void separatorIsTheCallers();
};

namespace {
// The separator handed to every cell, vector, matrix and piecewise call; it is the '&' that
// appears in the expected strings.
const QChar amp(QLatin1Char('&'));
}

void TestPmWizardText::fieldTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The degree is always wrapped in parentheses, so an empty degree still gives "()" in front of
    // root, as the next row shows.
    QTest::newRow("root") << rootWizardText("3", "x+1") << "(3)root(x+1)";
    QTest::newRow("root without degree") << rootWizardText("", "x+1") << "()root(x+1)";
    QTest::newRow("limit") << limitWizardText("x", "0") << "lim(x->0)";
    QTest::newRow("integral") << integralWizardText("0", "1") << "int(0,1)";
    QTest::newRow("bounds") << boundsWizardText("x^2", "0", "2") << "[x^2]0,2";
    // An empty lower bound leaves nothing between ']' and ',', so "x", "" and "5" give "[x],5".
    QTest::newRow("bounds without lower") << boundsWizardText("x", "", "5") << "[x],5";
    QTest::newRow("derivative") << derivativeWizardText("x^2", "x=3") << "d/dx x^2 @(x=3)";
    // The evaluation point goes into @(...) as typed, whether it is an assignment such as "x=3" or
    // a bare number.
    QTest::newRow("derivative at a number") << derivativeWizardText("x^2", "3")
                                            << "d/dx x^2 @(3)";
    QTest::newRow("sum with the dialog's defaults") << summationWizardText("i=1", "10")
                                                    << "sigma(i=1,10)";
    QTest::newRow("product") << productWizardText("i=1", "n") << "product(i=1,n)";
    QTest::newRow("combination") << combPermWizardText("4", "C", "2") << "4C2";
    QTest::newRow("permutation") << combPermWizardText("4", "P", "2") << "4P2";
    // Fields are not trimmed: " x " and " 0" keep their spaces, giving "lim( x -> 0)".
    QTest::newRow("fields kept as typed") << limitWizardText(" x ", " 0") << "lim( x -> 0)";
}

// The text was already built in fieldTexts_data, so this slot only compares it with the
// expectation.
void TestPmWizardText::fieldTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestPmWizardText::cells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The bool decides whether the separator goes before the parenthesised text; an empty cell
    // yields nothing either way.
    QTest::newRow("first cell") << wizardCell("3", amp, false) << "(3)";
    QTest::newRow("further cell") << wizardCell("3", amp, true) << "&(3)";
    QTest::newRow("empty cell") << wizardCell("", amp, true) << "";
    QTest::newRow("empty first cell") << wizardCell("", amp, false) << "";
    // The separator depends on each cell's position, not on whether anything came before it. For
    // {"a","","b"}, "a" at index 0 gives "(a)", the empty cell gives nothing, and "b" at index 2
    // gives "&(b)". So {"","b"} starts with "&".
    QTest::newRow("group skips empty cells") << wizardCellGroup({"a", "", "b"}, amp)
                                             << "(a)&(b)";
    QTest::newRow("group with empty first cell") << wizardCellGroup({"", "b"}, amp) << "&(b)";
    QTest::newRow("empty group") << wizardCellGroup({}, amp) << "";
}

void TestPmWizardText::cells()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestPmWizardText::columnVector_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("expected");
    // Non-empty content is wrapped in outer parentheses and ends with two spaces before ')'. A
    // vector with all seven cells empty collapses to "()".
    QTest::newRow("three cells") << QStringList{"1", "2", "3", "", "", "", ""}
                                 << "((1)&(2)&(3)  )";
    // The separator is again chosen by position: the lone cell at index 1 still gets "&" in front.
    QTest::newRow("only the second cell") << QStringList{"", "5", "", "", "", "", ""}
                                          << "(&(5)  )";
    QTest::newRow("only the first cell") << QStringList{"x", "", "", "", "", "", ""} << "((x)  )";
    QTest::newRow("all empty") << QStringList{"", "", "", "", "", "", ""} << "()";
    QTest::newRow("gap between cells") << QStringList{"a", "", "", "", "", "", "b"}
                                       << "((a)&(b)  )";
}

void TestPmWizardText::columnVector()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, expected);
    QCOMPARE(columnVectorWizardText(cells, amp), expected);
}

void TestPmWizardText::matrix_data()
{
    QTest::addColumn<QVector<QStringList>>("columns");
    QTest::addColumn<QString>("expected");
    // Each test fills eight lists of seven cells; the first index picks the list and the second
    // the cell within it.
    const QStringList empty{"", "", "", "", "", "", ""};
    QVector<QStringList> twoByTwo(8, empty);
    twoByTwo[0][0] = "1";
    twoByTwo[1][0] = "2";
    twoByTwo[0][1] = "3";
    twoByTwo[1][1] = "4";
    // Each inner list becomes one group of cells followed by two spaces, in order of the first
    // index. For example, list 0 {"1","3"} gives "(1)&(3)  " and list 1 {"2","4"} gives "(2)&(4)
    // ", all inside brackets.
    QTest::newRow("rows 1 2 / 3 4") << twoByTwo << "[(1)&(3)  (2)&(4)  ]";
    QVector<QStringList> letters(8, empty);
    letters[0][0] = "a";
    letters[1][0] = "b";
    letters[0][1] = "c";
    letters[1][1] = "d";
    QTest::newRow("letters") << letters << "[(a)&(c)  (b)&(d)  ]";
    QVector<QStringList> onlyC11(8, empty);
    onlyC11[1][1] = "7";
    // List 0 is empty and vanishes entirely, while list 1 keeps its position-based "&" before
    // "(7)".
    QTest::newRow("only c11") << onlyC11 << "[&(7)  ]";
    QVector<QStringList> gap(8, empty);
    gap[0][0] = "a";
    gap[7][6] = "z";
    // "a" in list 0, cell 0 gives "(a)  ". "z" in list 7, cell 6 gives "&(z)  ". The six empty
    // lists in between add nothing.
    QTest::newRow("empty columns between vanish") << gap << "[(a)  &(z)  ]";
    QTest::newRow("empty") << QVector<QStringList>(8, empty) << "[]";
}

void TestPmWizardText::matrix()
{
    QFETCH(QVector<QStringList>, columns);
    QFETCH(QString, expected);
    QCOMPARE(matrixWizardText(columns, amp), expected);
}

void TestPmWizardText::piecewise_data()
{
    QTest::addColumn<QStringList>("functions");
    QTest::addColumn<QStringList>("domains");
    QTest::addColumn<QString>("expected");
    // The text is "{  ", then the function group and two spaces, then the domain group and two
    // spaces, then "#". Each side has five pieces.
    QTest::newRow("two pieces") << QStringList{"x", "-x", "", "", ""}
                                << QStringList{"x>0", "x<0", "", "", ""}
                                << "{  (x)&(-x)  (x>0)&(x<0)  #";
    QTest::newRow("greater or equal") << QStringList{"x", "-x", "", "", ""}
                                      << QStringList{"x>=0", "x<0", "", "", ""}
                                      << "{  (x)&(-x)  (x>=0)&(x<0)  #";
    // An all-empty domain group is left out together with its two trailing spaces.
    QTest::newRow("functions only") << QStringList{"x", "-x", "", "", ""}
                                    << QStringList{"", "", "", "", ""} << "{  (x)&(-x)  #";
    QTest::newRow("empty") << QStringList{"", "", "", "", ""} << QStringList{"", "", "", "", ""}
                           << "{  #";
}

void TestPmWizardText::piecewise()
{
    QFETCH(QStringList, functions);
    QFETCH(QStringList, domains);
    QFETCH(QString, expected);
    QCOMPARE(piecewiseWizardText(functions, domains, amp), expected);
}

void TestPmWizardText::scientific_data()
{
    QTest::addColumn<QString>("mantissa");
    QTest::addColumn<QString>("exponent");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("expected");
    // When the mantissa or exponent field has text, the two are joined around "E" and the decimal
    // field is ignored, even if one of them is empty.
    QTest::newRow("mantissa and exponent") << "2.3" << "3" << "" << "" << "2.3E3";
    QTest::newRow("they win over the decimal") << "2.3" << "3" << "2500" << "2500" << "2.3E3";
    QTest::newRow("mantissa alone") << "2.3" << "" << "" << "" << "2.3E";
    QTest::newRow("exponent alone") << "" << "3" << "" << "" << "E3";
    QTest::newRow("selection unchanged") << "" << "" << "2500" << "2500" << "2.5E3";
    QTest::newRow("small") << "" << "" << "0.00012" << "0.00012" << "1.2E-4";
    QTest::newRow("one digit") << "" << "" << "7" << "" << "7E0";
    QTest::newRow("power of ten") << "" << "" << "1000" << "" << "1E3";
    // The mantissa is rounded to six decimal places, so 123456789 gives 1.234568 and an exponent
    // of 8.
    QTest::newRow("precision 6") << "" << "" << "123456789" << "" << "1.234568E8";
    // For 999.9999999 the exponent is 2 and the mantissa 9.999999999 rounds to 10. The exponent is
    // not raised afterwards, giving "10E2".
    QTest::newRow("rounds up, not renormalised") << "" << "" << "999.9999999" << "" << "10E2";
    // A comma decimal point is read as a point, and a fraction such as "1/4" is evaluated to 0.25
    // before conversion.
    QTest::newRow("comma decimal") << "" << "" << "2,5" << "" << "2.5E0";
    QTest::newRow("fraction") << "" << "" << "1/4" << "" << "2.5E-1";
    QTest::newRow("negative") << "" << "" << "-2500" << "-2500" << "-2.5E3";
    QTest::newRow("negative small") << "" << "" << "-0.00012" << "" << "-1.2E-4";
    // Zero, unreadable, infinite and not-a-number inputs all return the selection unchanged, so
    // with nothing selected the result is empty.
    QTest::newRow("zero keeps the selection") << "" << "" << "0" << "0" << "0";
    QTest::newRow("zero, nothing selected") << "" << "" << "0" << "" << "";
    QTest::newRow("unreadable keeps the selection") << "" << "" << "abc" << "abc" << "abc";
    QTest::newRow("infinite keeps the selection") << "" << "" << "1/0" << "1/0" << "1/0";
    QTest::newRow("not a number keeps the selection") << "" << "" << "0/0" << "0/0" << "0/0";
    QTest::newRow("the failure value is not produced") << "" << "" << "x" << "" << "";
    // 5e-324: ten to its exponent underflows to zero.
    QTest::newRow("smallest double") << "" << "" << "0." + QString(323, '0') + "5" << "s" << "s";
    // With every field empty the result is the selection followed by the fixed text "1.2E5".
    QTest::newRow("all empty") << "" << "" << "" << "" << "1.2E5";
    QTest::newRow("all empty after a selection") << "" << "" << "" << "S" << "S1.2E5";
}

// The four inputs feed one call, so the text is built here rather than in the data slot.
void TestPmWizardText::scientific()
{
    QFETCH(QString, mantissa);
    QFETCH(QString, exponent);
    QFETCH(QString, decimal);
    QFETCH(QString, selection);
    QFETCH(QString, expected);
    QCOMPARE(scientificWizardText(mantissa, exponent, decimal, selection), expected);
}

void TestPmWizardText::separatorIsTheCallers()
{
    // A ';' separator appears wherever '&' did in the other rows, so the function adds no
    // separator of its own.
    QCOMPARE(columnVectorWizardText({"1", "2"}, QLatin1Char(';')), QStringLiteral("((1);(2)  )"));
}

// Runs the test class through the project's macro for tests that need no GUI.
PM_TEST_GUILESS_MAIN(TestPmWizardText)
#include "tst_pmwizardtext.moc"
