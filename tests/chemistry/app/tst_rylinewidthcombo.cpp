/*
 * Checks the line-width combo as it is built: eighteen fixed entries that cannot be edited, the
 * first sixteen in quarter-point steps that carry their own text as item data, then two
 * whole-point entries with no data.
 */
#include "rylinewidthcombo.h"
#include "testmain.h"

#include <QtTest>

class TestRyLineWidthCombo : public QObject
{
    Q_OBJECT

private slots:
    void items()
    {
        RyLineWidthCombo combo;
        QCOMPARE(combo.count(), 18);
        QCOMPARE(combo.currentText(), QStringLiteral("0.25pt"));
        QCOMPARE(combo.toolTip(), QStringLiteral("Line Width"));
        QVERIFY(!combo.isEditable());
        for (int i = 0; i < 16; ++i) {
            // (i + 1) * 0.25 runs from 0.25 to 4, and arg prints a whole value without a decimal
            // part, so i = 3 gives "1pt".
            QCOMPARE(combo.itemText(i), QStringLiteral("%1pt").arg((i + 1) * 0.25));
            QCOMPARE(combo.itemData(i).toString(), combo.itemText(i));
        }
        QCOMPARE(combo.itemText(16), QStringLiteral("5pt"));
        QCOMPARE(combo.itemText(17), QStringLiteral("6pt"));
        QVERIFY(!combo.itemData(16).isValid());
        QVERIFY(!combo.itemData(17).isValid());
    }
};

PM_TEST_MAIN(TestRyLineWidthCombo)
#include "tst_rylinewidthcombo.moc"
