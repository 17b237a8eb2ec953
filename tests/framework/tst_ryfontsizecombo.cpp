/*
 * Checks that the font-size box starts with the sixteen sizes from 8 to 72 in this order, as plain
 * text items with no data or icons, not editable, and with the first one selected.
 */
#include "ryfontsizecombo.h"
#include "testmain.h"

#include <QtTest>

class TestRyFontSizeCombo : public QObject
{
    Q_OBJECT
private slots:
    void items();
};

void TestRyFontSizeCombo::items()
{
    RyFontSizeCombo box;
    const QStringList sizes{"8",  "9",  "10", "11", "12", "14", "16", "18",
                            "20", "22", "24", "26", "28", "36", "48", "72"};
    QCOMPARE(box.count(), sizes.size());
    for (int i = 0; i < box.count(); ++i) {
        QCOMPARE(box.itemText(i), sizes.at(i));
        QVERIFY(!box.itemData(i, Qt::UserRole).isValid());
        QVERIFY(box.itemIcon(i).isNull());
    }
    QVERIFY(!box.isEditable());
    QCOMPARE(box.currentText(), QStringLiteral("8"));
}

PM_TEST_MAIN(TestRyFontSizeCombo)
#include "tst_ryfontsizecombo.moc"
