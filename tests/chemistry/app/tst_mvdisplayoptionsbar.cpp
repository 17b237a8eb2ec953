/*
 * Clicks each MvDisplayOptionsBar button by object name and checks the signals it emits and what
 * it writes into the MvOptions and RyChemicalStructureData it is pointed at. Every test builds a
 * bar and calls connectButtons before clicking. The options and editData pointers are set only
 * where a test needs them, and updateButtons then syncs the check marks from the options. The
 * first eleven names are checkable display modes; the rest rotate, reflect or erase the drawing.
 */
#include "mvdisplayoptionsbar.h"
#include "mvoptions.h"
#include "rychemicalstructuredata.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Order matters here. The first eleven are the checkable mode buttons (index < 11 below), and the
// changes table in editedOnlyOnChange_data is read by the same index.
const char *const buttonNames[] = {"showH",         "combineH",       "noCharge",
                                   "atomCharge",    "overallCharge",  "noBondNoPair",
                                   "noBondPair",    "bondNoPair",     "bondPair",
                                   "bondElectron",  "allElectrons",   "rotateAntiClockwise",
                                   "rotateClockwise", "reflectVertical", "reflectHorizontal",
                                   "eraser"};

// findChild returns null when no child has that name, so form checks each result before using it.
QPushButton *button(MvDisplayOptionsBar &bar, const QString &name)
{
    return bar.findChild<QPushButton *>(name);
}

} // namespace

class TestMvDisplayOptionsBar : public QObject
{
    Q_OBJECT

private slots:
    void form()
    {
        MvDisplayOptionsBar bar;
        QCOMPARE(bar.objectName(), QStringLiteral("MvDisplayOptionsBar"));
        QCOMPARE(bar.windowTitle(), QStringLiteral("MvDisplayOptionsBar"));
        int index = 0;
        for (const char *name : buttonNames) {
            QPushButton *b = button(bar, QLatin1String(name));
            QVERIFY2(b, name);
            QCOMPARE(b->isCheckable(), index < 11);
            QVERIFY(b->text().isEmpty() && b->toolTip().isEmpty());
            QVERIFY2(!b->icon().isNull(), name);
            QCOMPARE(b->iconSize(), QSize(24, 24));
            ++index;
        }
        // The layout holds twenty items, four more than the buttons, and its last item at index 19
        // takes the stretch.
        QCOMPARE(bar.layout()->count(), 20);
        QCOMPARE(static_cast<QBoxLayout *>(bar.layout())->stretch(19), 1);
    }

    // With no drawing every button only asks for a repaint.
    void nullRecords_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : buttonNames)
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void nullRecords()
    {
        QFETCH(QString, name);
        MvDisplayOptionsBar bar;
        bar.connectButtons();
        QSignalSpy spy(&bar, &MvDisplayOptionsBar::needUpdate);
        QSignalSpy edits(&bar, &MvDisplayOptionsBar::edited);
        QPushButton *b = button(bar, name);
        const bool before = b->isChecked();
        b->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(edits.count(), 0);
        // Checkable buttons toggle even with no options record; the others stay unchecked.
        QCOMPARE(b->isChecked(), b->isCheckable() ? !before : false);
    }

    // edited() comes before needUpdate() only when the records the file keeps changed; the
    // selection, which the eraser clears, is not kept.
    void editedOnlyOnChange_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("edited");
        // Read in buttonNames order. An entry is false where the click leaves a default MvOptions
        // and an empty RyChemicalStructureData as they were. That covers showH, atomCharge and
        // bondElectron, which pick the modes a default record already has, and the eraser, which
        // has nothing to clear.
        const bool changes[] = {false, true, true, false, true, true, true, true,
                                true,  false, true, true, true, true, true, false};
        int index = 0;
        for (const char *name : buttonNames) {
            QTest::newRow(name) << QString::fromLatin1(name) << false << changes[index];
            ++index;
        }
        QTest::newRow("eraser clearing only a selection") << "eraser" << true << false;
    }
    void editedOnlyOnChange()
    {
        QFETCH(QString, name);
        QFETCH(bool, selection);
        MvOptions options;
        RyChemicalStructureData data;
        if (selection) {
            // The selection is the only thing the eraser can clear in this row, since the data is
            // otherwise empty.
            data.selectedAtom = 2;
            data.selectedCompound = 0;
        }
        MvDisplayOptionsBar bar;
        bar.connectButtons();
        bar.options = &options;
        bar.editData = &data;
        bar.updateButtons();
        QStringList order;
        // The lambdas log each signal as it fires, so the comparison checks the order as well as
        // the count.
        connect(&bar, &MvDisplayOptionsBar::edited, [&] { order << QStringLiteral("edited"); });
        connect(&bar, &MvDisplayOptionsBar::needUpdate, [&] { order << QStringLiteral("update"); });
        button(bar, name)->click();
        QFETCH(bool, edited);
        QCOMPARE(order, edited ? QStringList({QStringLiteral("edited"), QStringLiteral("update")})
                               : QStringList(QStringLiteral("update")));
        if (selection)
            QCOMPARE(data.selectedAtom, -1);
    }

    void modes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("chargeBefore");
        QTest::addColumn<bool>("hideBefore");
        QTest::addColumn<int>("chargeAfter");
        QTest::addColumn<bool>("hideAfter");
        QTest::addColumn<QString>("checked"); // mode buttons checked afterwards, sorted
        // ShowChargeOption 0, 1 and 2 match noCharge, atomCharge and overallCharge. Combining H
        // turns atom charge (1) into overall charge (2) and leaves no charge (0) alone. It also
        // moves the bond mode to bondNoPair.
        QTest::newRow("combineH atom charge") << "combineH" << 1 << false << 2 << true
                                              << "bondNoPair combineH overallCharge";
        QTest::newRow("combineH no charge") << "combineH" << 0 << false << 0 << true
                                            << "bondNoPair combineH noCharge";
        // Showing atom charges, bond pairs or all electrons clears HideHydrogenBond, so showH
        // comes back checked.
        QTest::newRow("atomCharge shows H") << "atomCharge" << 2 << true << 1 << false
                                            << "atomCharge bondElectron showH";
        QTest::newRow("bondPair") << "bondPair" << 1 << true << 1 << false
                                  << "atomCharge bondPair showH";
        QTest::newRow("allElectrons") << "allElectrons" << 0 << true << 0 << false
                                      << "allElectrons noCharge showH";
        // With H already shown, these clicks change only the bond mode.
        QTest::newRow("noBondPair") << "noBondPair" << 0 << false << 0 << false
                                    << "noBondPair noCharge showH";
        QTest::newRow("noBondNoPair") << "noBondNoPair" << 0 << false << 0 << false
                                      << "noBondNoPair noCharge showH";
    }
    void modes()
    {
        QFETCH(QString, name);
        QFETCH(int, chargeBefore);
        QFETCH(bool, hideBefore);
        MvDisplayOptionsBar bar;
        bar.connectButtons();
        MvOptions options;
        options.ShowChargeOption = chargeBefore;
        options.HideHydrogenBond = hideBefore;
        bar.options = &options;
        bar.updateButtons();
        QSignalSpy spy(&bar, &MvDisplayOptionsBar::needUpdate);
        button(bar, name)->click();
        QCOMPARE(spy.count(), 1);
        QTEST(options.ShowChargeOption, "chargeAfter");
        QTEST(options.HideHydrogenBond, "hideAfter");
        QStringList checked;
        // Only the eleven mode buttons are read. Sorting makes the expected text independent of
        // buttonNames order.
        for (int i = 0; i < 11; ++i) {
            if (button(bar, QLatin1String(buttonNames[i]))->isChecked())
                checked << QLatin1String(buttonNames[i]);
        }
        checked.sort();
        QTEST(checked.join(QLatin1Char(' ')), "checked");
    }

    // A click on a checked mode button leaves it checked.
    void checkedStaysChecked()
    {
        MvDisplayOptionsBar bar;
        bar.connectButtons();
        MvOptions options;
        bar.options = &options;
        bar.updateButtons();
        QVERIFY(bar.ui.showH->isChecked());
        bar.ui.showH->click();
        // With no options set, as in nullRecords, this click would toggle showH; with options set,
        // it stays checked.
        QVERIFY(bar.ui.showH->isChecked());
    }

    void rotations_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("target");
        // Each click turns by 15 degrees and wraps at 360. So 0 anticlockwise gives 345, 345
        // clockwise gives 0, and 350 clockwise gives 365 − 360 = 5.
        QTest::newRow("anticlockwise from 0") << "rotateAntiClockwise" << -1 << 0 << 345 << 0;
        QTest::newRow("clockwise from 345") << "rotateClockwise" << -1 << 345 << 0 << 0;
        QTest::newRow("clockwise from 350") << "rotateClockwise" << -1 << 350 << 5 << 0;
        // With no selection (-1), compound 0 turns. With compound 3 selected, only that one turns,
        // from 30 to 45.
        QTest::newRow("selected compound") << "rotateClockwise" << 3 << 30 << 45 << 3;
        // Selection 25 turns nothing: compound 0 keeps 30, and so do all the others.
        QTest::newRow("outside") << "rotateClockwise" << 25 << 30 << 30 << 0;
    }
    void rotations()
    {
        QFETCH(QString, name);
        QFETCH(int, selected);
        QFETCH(int, before);
        QFETCH(int, target);
        MvDisplayOptionsBar bar;
        bar.connectButtons();
        RyChemicalStructureData data;
        data.selectedCompound = selected;
        // Every compound starts at before, so the loop below can show that only target moved.
        data.rotation.fill(before);
        bar.editData = &data;
        QSignalSpy spy(&bar, &MvDisplayOptionsBar::needUpdate);
        button(bar, name)->click();
        QCOMPARE(spy.count(), 1);
        QTEST(int(data.rotation[size_t(target)]), "after");
        for (int i = 0; i < RyChemicalStructureData::maxCompounds; ++i) {
            if (i != target)
                QCOMPARE(int(data.rotation[size_t(i)]), before);
        }
    }

    void reflections()
    {
        MvDisplayOptionsBar bar;
        bar.connectButtons();
        RyChemicalStructureData data;
        bar.editData = &data;
        bar.ui.reflectVertical->click();
        // With the data's starting selection the flip lands on compound 0, and a second click
        // undoes it.
        QCOMPARE(data.reflectVertical[0], 1);
        bar.ui.reflectVertical->click();
        QCOMPARE(data.reflectVertical[0], 0);
        data.selectedCompound = 2;
        // With compound 2 selected, only its flag flips; compound 0, cleared above, stays 0.
        bar.ui.reflectHorizontal->click();
        QCOMPARE(data.reflectHorizontal[2], 1);
        QCOMPARE(data.reflectHorizontal[0], 0);
    }

    void eraser()
    {
        MvDisplayOptionsBar bar;
        bar.connectButtons();
        RyChemicalStructureData data;
        data.text = QStringLiteral("CH3COOH");
        data.rotation.fill(90);
        data.reflectVertical.fill(1);
        data.reflectHorizontal.fill(1);
        data.clickCount = 4;
        data.clicks[0].atomId = 3;
        data.selectedAtom = 2;
        data.selectedCompound = 1;
        bar.editData = &data;
        QSignalSpy spy(&bar, &MvDisplayOptionsBar::needUpdate);
        // The eraser resets the rotation, both reflections, the click count and the selection. It
        // keeps the text and the stored click entries; only clickCount goes to 0.
        bar.ui.eraser->click();
        QCOMPARE(spy.count(), 1);
        for (int i = 0; i < RyChemicalStructureData::maxCompounds; ++i) {
            QCOMPARE(data.rotation[size_t(i)], 0);
            QCOMPARE(data.reflectVertical[size_t(i)], 0);
            QCOMPARE(data.reflectHorizontal[size_t(i)], 0);
        }
        QCOMPARE(data.clickCount, 0);
        QCOMPARE(data.selectedAtom, -1);
        QCOMPARE(data.selectedCompound, -1);
        QCOMPARE(data.text, QStringLiteral("CH3COOH"));
        QCOMPARE(data.clicks[0].atomId, 3);
    }
};

PM_TEST_MAIN(TestMvDisplayOptionsBar)
#include "tst_mvdisplayoptionsbar.moc"
