/*
 * Every test builds a fresh CvOptions, sets its public fields directly and checks those fields or
 * what arrowStyle and arrowTextLayout make of them; no settings or streams are involved. The data
 * tables give one row per changed field or per stored number, and the test slots read the row
 * through QFETCH.
 */
#include "cvoptions.h"
#include "testmain.h"

#include <QtTest>

#include <climits>

// Registering the two enums lets QTest columns and QFETCH carry them.
Q_DECLARE_METATYPE(CvArrowStyle)
Q_DECLARE_METATYPE(CvArrowTextLayout)

// The options record: defaults, the reset that keeps the two flags, copy, equality and the
// stored numbers read as what they draw.
class TestCvOptions : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void resetKeepsStandardFlags();
    void equalityIgnoresArrowTextLayout();
    void equalityFields_data();
    void equalityFields();
    void storedNumbersRead_data();
    void storedNumbersRead();
};

void TestCvOptions::defaults()
{
    const CvOptions o;
    // Style 1 is the default, which storedNumbersRead shows reading as single arrows.
    QCOMPARE(o.EquilibriumArrow, 1);
    QCOMPARE(o.ArrowWidth, 3.0);
    for (double factor : {o.LevelArrow, o.LevelSuper, o.LevelSub, o.LevelPhase, o.TextArrow,
                          o.TextSuper, o.TextSub, o.TextPhase})
        QCOMPARE(factor, 0.5);
    QVERIFY(o.ItalicPhase);
    QCOMPARE(o.VerticalSpacing, 15);
    QVERIFY(!o.useStandardFont);
    QVERIFY(!o.useStandardFontSize);
    // Layout 0 reads as AboveAndBelow according to the storedNumbersRead rows.
    QCOMPARE(o.ArrowTextLayout, 0);
    QCOMPARE(o.Font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(o.Font.pointSizeF(), 12.0);
    QVERIFY(!o.Font.italic());
    QCOMPARE(o.FontColor, QColor(Qt::black));
}

void TestCvOptions::resetKeepsStandardFlags()
{
    CvOptions o;
    o.useStandardFont = true;
    o.useStandardFontSize = true;
    o.ArrowWidth = 7;
    o.ArrowTextLayout = 2;
    o.Font.setPointSize(30);
    // setDefaultOptions puts everything else back, ArrowTextLayout and the font size included, but
    // leaves both flags as they were.
    o.setDefaultOptions();
    QVERIFY(o.useStandardFont);
    QVERIFY(o.useStandardFontSize);
    QCOMPARE(o.ArrowWidth, 3.0);
    QCOMPARE(o.ArrowTextLayout, 0);
    QCOMPARE(o.Font.pointSizeF(), 12.0);
}

void TestCvOptions::equalityIgnoresArrowTextLayout()
{
    CvOptions a;
    CvOptions b;
    b.ArrowTextLayout = 2;
    // The records differ only in ArrowTextLayout yet compare equal; copyOptions and the copy
    // constructor still carry it.
    QVERIFY(a == b);
    a.copyOptions(b);
    QCOMPARE(a.ArrowTextLayout, 2);
    const CvOptions c = b;
    QCOMPARE(c.ArrowTextLayout, 2);
}

void TestCvOptions::equalityFields_data()
{
    QTest::addColumn<int>("field");
    // One row per case of the switch in equalityFields; the 16 cases are the 16 fields equality is
    // expected to compare.
    for (int i = 0; i < 16; ++i)
        QTest::newRow(QByteArray::number(i).constData()) << i;
}

void TestCvOptions::equalityFields()
{
    QFETCH(int, field);
    CvOptions o;
    // Each case moves a single field off its default; a field that == skipped would leave the
    // record equal to a fresh one and fail the row.
    switch (field) {
    case 0: o.EquilibriumArrow = 2; break;
    case 1: o.ArrowWidth = 3.5; break;
    case 2: o.LevelArrow = 0.4; break;
    case 3: o.LevelSuper = 0.4; break;
    case 4: o.LevelSub = 0.4; break;
    case 5: o.LevelPhase = 0.4; break;
    case 6: o.TextArrow = 0.4; break;
    case 7: o.TextSuper = 0.4; break;
    case 8: o.TextSub = 0.4; break;
    case 9: o.TextPhase = 0.4; break;
    case 10: o.ItalicPhase = false; break;
    case 11: o.VerticalSpacing = 16; break;
    case 12: o.Font.setPointSize(13); break;
    case 13: o.FontColor = Qt::red; break;
    case 14: o.useStandardFont = true; break;
    case 15: o.useStandardFontSize = true; break;
    }
    QVERIFY(!(o == CvOptions()));
    // != is checked separately so it is shown to agree with ==.
    QVERIFY(o != CvOptions());
}

// Any int may stand in a file or the settings; what the engine makes of it.
void TestCvOptions::storedNumbersRead_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<CvArrowStyle>("style");
    QTest::addColumn<CvArrowTextLayout>("layout");
    using S = CvArrowStyle;
    using L = CvArrowTextLayout;
    // Only 0 to 3 name a drawn arrow; every other row, negatives and the int limits included,
    // reads as TextsOnly. For the layout, 1, 2 and 6 read as BothAbove and the rest of these rows
    // as AboveAndBelow.
    QTest::newRow("0") << 0 << S::SingleHarpoons << L::AboveAndBelow;
    QTest::newRow("1") << 1 << S::SingleArrows << L::BothAbove;
    QTest::newRow("2") << 2 << S::DoubleHarpoons << L::BothAbove;
    QTest::newRow("3") << 3 << S::DoubleArrows << L::AboveAndBelow;
    QTest::newRow("4") << 4 << S::TextsOnly << L::AboveAndBelow;
    QTest::newRow("5") << 5 << S::TextsOnly << L::AboveAndBelow;
    QTest::newRow("6") << 6 << S::TextsOnly << L::BothAbove;
    QTest::newRow("7") << 7 << S::TextsOnly << L::AboveAndBelow;
    QTest::newRow("negative") << -1 << S::TextsOnly << L::AboveAndBelow;
    QTest::newRow("largest") << INT_MAX << S::TextsOnly << L::AboveAndBelow;
    QTest::newRow("smallest") << INT_MIN << S::TextsOnly << L::AboveAndBelow;
}

void TestCvOptions::storedNumbersRead()
{
    QFETCH(int, stored);
    QFETCH(CvArrowStyle, style);
    QFETCH(CvArrowTextLayout, layout);
    CvOptions o;
    o.EquilibriumArrow = stored;
    o.ArrowTextLayout = stored;
    QCOMPARE(o.arrowStyle(), style);
    QCOMPARE(o.arrowTextLayout(), layout);
    // TextsOnly is skipped because many stored numbers read as it; for the four drawn styles
    // setArrowStyle must store back the very number that reads as that style.
    if (style != CvArrowStyle::TextsOnly) {
        CvOptions set;
        set.setArrowStyle(style);
        QCOMPARE(set.EquilibriumArrow, stored);
    }
}

PM_TEST_MAIN(TestCvOptions)
#include "tst_cvoptions.moc"
