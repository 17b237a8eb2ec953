/*
 * Tests the element table through two functions: findElement maps a symbol to its slot or -1, and
 * elementRecord maps a slot to its record or null. The slots run past the chemical elements into
 * entries for R, R', phenyl, a marker and a blank, and benzene sits at slot 0. The rows check
 * which bond totals each record allows, that index 0 of those arrays is never set, and a few
 * records field by field.
 */
#include "ryelementtable.h"
#include "testmain.h"

#include <QtTest>

class TestRyElementTable : public QObject
{
    Q_OBJECT

private slots:
    void findElement_data();
    void findElement();
    void allowedBondTotals_data();
    void allowedBondTotals();
    void entryZeroIsNeverSet();
    void notableRows();
};

void TestRyElementTable::findElement_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("slot");
    QTest::newRow("chlorine") << "Cl" << 17;
    QTest::newRow("case matters, upper") << "CL" << -1;
    QTest::newRow("case matters, lower") << "cl" << -1;
    QTest::newRow("phenyl keeps its own slot") << "Ph" << 106;
    QTest::newRow("benzene is slot 0") << "Bz" << 0;
    QTest::newRow("hydrogen") << "H" << 1;
    QTest::newRow("lawrencium") << "Lr" << 103;
    QTest::newRow("R") << "R" << 104;
    QTest::newRow("R prime") << "R'" << 105;
    QTest::newRow("marker") << "*" << 107;
    QTest::newRow("blank pseudo-atom") << "  " << 108;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("one space") << " " << -1;
    QTest::newRow("unknown") << "Xx" << -1;
}

void TestRyElementTable::findElement()
{
    QFETCH(QString, symbol);
    QFETCH(int, slot);
    // The leading :: calls the free function, not this test slot of the same name.
    QCOMPARE(::findElement(symbol), slot);
}

void TestRyElementTable::allowedBondTotals_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QList<int>>("covalent");
    QTest::addColumn<QList<int>>("ionic");
    QTest::newRow("Cl") << "Cl" << QList<int>{1, 3, 5, 7} << QList<int>{};
    QTest::newRow("S") << "S" << QList<int>{2, 4, 6} << QList<int>{};
    QTest::newRow("N") << "N" << QList<int>{3, 5} << QList<int>{};
    QTest::newRow("P") << "P" << QList<int>{3, 5} << QList<int>{};
    QTest::newRow("C") << "C" << QList<int>{4} << QList<int>{};
    QTest::newRow("Bz takes substituents") << "Bz" << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{};
    QTest::newRow("Xe") << "Xe" << QList<int>{2, 4} << QList<int>{};
    QTest::newRow("Fe") << "Fe" << QList<int>{} << QList<int>{2, 3, 4, 6};
    QTest::newRow("Ru reaches 8") << "Ru" << QList<int>{} << QList<int>{2, 3, 4, 6, 8};
    QTest::newRow("Sb both") << "Sb" << QList<int>{3} << QList<int>{3, 5};
}

void TestRyElementTable::allowedBondTotals()
{
    QFETCH(QString, symbol);
    QFETCH(QList<int>, covalent);
    QFETCH(QList<int>, ionic);
    // Every row names a known symbol, so a null record here means the symbol lost its slot.
    const RyElementRecord *record = elementRecord(::findElement(symbol));
    QVERIFY(record);
    // Both arrays are flag tables indexed by a total from 0 to 8, where a 1 at index k allows a
    // total of k. For example, Cl's covalent array has 1 at indices 1, 3, 5 and 7 and 0 everywhere
    // else, and Ru's ionic array reaches index 8.
    for (int k = 0; k <= 8; ++k) {
        QCOMPARE(record->covalentBonds[size_t(k)], covalent.contains(k) ? 1 : 0);
        QCOMPARE(record->ionicCharges[size_t(k)], ionic.contains(k) ? 1 : 0);
    }
}

void TestRyElementTable::entryZeroIsNeverSet()
{
    int records = 0;
    // Walks every slot below elementTableSize, skips the ones without a record, and checks that no
    // record allows a total of 0.
    for (int slot = 0; slot < elementTableSize; ++slot) {
        const RyElementRecord *record = elementRecord(slot);
        if (!record)
            continue;
        ++records;
        QCOMPARE(record->covalentBonds[0], 0);
        QCOMPARE(record->ionicCharges[0], 0);
    }
    // Exactly 109 records exist. Slot 109, -1 and elementTableSize itself must each give null, so
    // lookups outside the filled slots return nothing.
    QCOMPARE(records, 109);
    QVERIFY(!elementRecord(109));
    QVERIFY(!elementRecord(-1));
    QVERIFY(!elementRecord(elementTableSize));
}

void TestRyElementTable::notableRows()
{
    struct Row
    {
        const char *symbol;
        int valenceElectrons;
        int bondClass;
        int centreKind;
    };
    // Kept as the table gives them, odd ones included.
    const Row rows[] = {{"Ir", 17, 1, 0}, {"Pd", 0, 1, 0}, {"Mn", 2, 1, 2}, {"Sb", 5, 2, 2},
                        {"H", 1, 2, 0},   {"Cl", 7, 0, 1}, {"Ph", 6, 0, 2}, {"  ", 0, 3, 0},
                        {"*", 1, 3, 0},   {"R", 7, 0, 0},  {"Ne", 8, 3, 0}};
    for (const Row &row : rows) {
        const RyElementRecord *record = elementRecord(::findElement(QString::fromLatin1(row.symbol)));
        QVERIFY2(record, row.symbol);
        QCOMPARE(record->valenceElectrons, row.valenceElectrons);
        // bondClass and centreKind are compared as their int values, so the rows can hold plain
        // numbers.
        QCOMPARE(int(record->bondClass), row.bondClass);
        QCOMPARE(int(record->centreKind), row.centreKind);
    }
}

PM_TEST_GUILESS_MAIN(TestRyElementTable)
#include "tst_ryelementtable.moc"
