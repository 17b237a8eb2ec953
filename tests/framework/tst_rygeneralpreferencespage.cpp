/*
 * Drives the general preferences page on its own and inside a property frame. Each combo box,
 * found by object name, lists labels whose item data is the number kept in a RyGraphicCollection.
 * updateWidgets selects the item whose data matches the collection, accepting the frame writes the
 * chosen item's data back, and lockOleResolution pins the OLE box to its last item. Values the
 * lists cannot show must pass through update unchanged, and a page with no collection must take
 * every call.
 */
#include "rygeneralpreferencespage.h"
#include "rygraphiccollection.h"
#include "rytreeproperties.h"
#include "testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

namespace {

// A frame that hosts the page, so that accept() runs the way it does for a user; setAsDefault does
// nothing here.
class GeneralPageFrame : public RyTreeProperties
{
public:
    GeneralPageFrame()
        : RyTreeProperties(false)
    {
    }
    void setAsDefault() override {}
};

// Returns null when no child box has that name; only lists checks for that, and the other tests
// use the pointer at once.
QComboBox *box(const QWidget &page, const char *name)
{
    return page.findChild<QComboBox *>(QLatin1String(name));
}

QCheckBox *transparency(const QWidget &page)
{
    return page.findChild<QCheckBox *>(QStringLiteral("transparentPNG"));
}

} // namespace

class TestRyGeneralPreferencesPage : public QObject
{
    Q_OBJECT
private slots:
    void lists_data();
    void lists();
    void showsTheCollection();
    void acceptCommits_data();
    void acceptCommits();
    void lockOleResolution();
    void valuesNotInTheListSurvive();
    void nullCollection();
};

void TestRyGeneralPreferencesPage::lists_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QVariantList>("data");
    // The three resolution boxes share their labels and data; a label's leading number is its
    // data, so "300 (Default)" holds 300.
    const QStringList resolutionLabels{"72 (Web Images)", "96",  "150", "220 (PowerPoint)",
                                       "300 (Default)",   "450", "600 (High Resolution)", "720"};
    const QVariantList dpi{72, 96, 150, 220, 300, 450, 600, 720};
    QTest::newRow("copy") << "copyResolution" << resolutionLabels << dpi;
    QTest::newRow("export") << "exportResolution" << resolutionLabels << dpi;
    QTest::newRow("ole") << "oleResolution" << resolutionLabels << dpi;
    // Zoom labels are percentages and their data is a factor: "150%" holds 1.5.
    QTest::newRow("zoom") << "viewZoom"
                          << QStringList{"100%", "125%", "150%", "175%", "200%",
                                         "225%", "250%", "275%", "300%"}
                          << QVariantList{1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 2.75, 3.0};
}

void TestRyGeneralPreferencesPage::lists()
{
    QFETCH(QString, boxName);
    QFETCH(QStringList, labels);
    QFETCH(QVariantList, data);
    RyGeneralPreferencesPage page(nullptr);
    // The object name and the title do not depend on the row, but they are checked in each one.
    QCOMPARE(page.objectName(), QStringLiteral("RyGeneralPreferencesPage"));
    QCOMPARE(page.windowTitle(), QStringLiteral("Bitmap Resolutions"));
    QComboBox *combo = box(page, boxName.toLatin1().constData());
    QVERIFY(combo);
    QCOMPARE(combo->count(), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(combo->itemText(i), labels.at(i));
        QCOMPARE(combo->itemData(i, Qt::UserRole), data.at(i));
    }
}

void TestRyGeneralPreferencesPage::showsTheCollection()
{
    RyGraphicCollection collection;
    collection.copyResolution = 300;
    collection.exportResolution = 72;
    collection.oleResolution = 600;
    collection.transparentPNG = false;
    collection.setZoom(1.5);
    RyGeneralPreferencesPage page(&collection);
    // updateWidgets selects, in each box, the item whose data equals the collection's value: 300
    // selects "300 (Default)", and a zoom of 1.5 selects "150%".
    page.updateWidgets();
    QCOMPARE(box(page, "copyResolution")->currentText(), QStringLiteral("300 (Default)"));
    QCOMPARE(box(page, "exportResolution")->currentText(), QStringLiteral("72 (Web Images)"));
    QCOMPARE(box(page, "oleResolution")->currentText(), QStringLiteral("600 (High Resolution)"));
    QCOMPARE(box(page, "viewZoom")->currentText(), QStringLiteral("150%"));
    QVERIFY(!transparency(page)->isChecked());
}

void TestRyGeneralPreferencesPage::acceptCommits_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("choice");
    QTest::newRow("export 600") << "exportResolution" << "600 (High Resolution)";
    QTest::newRow("copy 72") << "copyResolution" << "72 (Web Images)";
    QTest::newRow("ole 220") << "oleResolution" << "220 (PowerPoint)";
    QTest::newRow("zoom 250%") << "viewZoom" << "250%";
}

void TestRyGeneralPreferencesPage::acceptCommits()
{
    QFETCH(QString, boxName);
    QFETCH(QString, choice);
    RyGraphicCollection collection;
    // Every value starts at a known item, so the row's choice is the only change the accept can
    // carry, besides transparency turned off from true.
    collection.copyResolution = collection.exportResolution = collection.oleResolution = 300;
    collection.transparentPNG = true;
    collection.setZoom(1.5);
    // Declared after the collection, so the frame and its page are destroyed first, while the
    // collection they refer to still exists.
    GeneralPageFrame frame;
    auto *page = new RyGeneralPreferencesPage(&collection);
    frame.addPage(QStringLiteral("General"), page);
    frame.showPage(page);

    QComboBox *combo = box(*page, boxName.toLatin1().constData());
    // findText locates the label; what must reach the collection is that item's data.
    combo->setCurrentIndex(combo->findText(choice));
    transparency(*page)->setChecked(false);
    frame.accept();

    // The expected value comes from the chosen item, so the test follows the lists' data rather
    // than a fixed number.
    const QVariant expected = combo->currentData(Qt::UserRole);
    if (boxName == QLatin1String("viewZoom"))
        QCOMPARE(collection.zoom(), expected.toDouble());
    else if (boxName == QLatin1String("exportResolution"))
        QCOMPARE(collection.exportResolution, expected.toInt());
    else if (boxName == QLatin1String("copyResolution"))
        QCOMPARE(collection.copyResolution, expected.toInt());
    else
        QCOMPARE(collection.oleResolution, expected.toInt());
    // Transparency is committed by the same accept, whichever box the row changed.
    QCOMPARE(collection.transparentPNG, false);
}

void TestRyGeneralPreferencesPage::lockOleResolution()
{
    RyGraphicCollection collection;
    collection.oleResolution = 300;
    RyGeneralPreferencesPage page(&collection);
    page.updateWidgets();
    // Locking overrides the collection's 300 with 720, the data of the eighth and last item at
    // index 7, and disables the box.
    page.lockOleResolution();
    QCOMPARE(collection.oleResolution, 720);
    QCOMPARE(box(page, "oleResolution")->currentIndex(), 7);
    QCOMPARE(box(page, "oleResolution")->currentText(), QStringLiteral("720"));
    QVERIFY(!box(page, "oleResolution")->isEnabled());
    // A later update leaves 720 in the collection.
    page.update();
    QCOMPARE(collection.oleResolution, 720);
}

void TestRyGeneralPreferencesPage::valuesNotInTheListSurvive()
{
    // "BaseDoc" allows any resolution from 36 to 1200: the boxes cannot show 250 or 130%.
    RyGraphicCollection collection;
    collection.copyResolution = 250;
    collection.exportResolution = 1200;
    collection.oleResolution = 36;
    collection.setZoom(1.3);
    RyGeneralPreferencesPage page(&collection);
    page.updateWidgets();
    // 250 matches no item, so nothing is selected.
    QCOMPARE(box(page, "copyResolution")->currentIndex(), -1);
    // With no item selected, update must leave each value as it was, including 1200, 36 and a zoom
    // of 1.3.
    page.update();
    QCOMPARE(collection.copyResolution, 250);
    QCOMPARE(collection.exportResolution, 1200);
    QCOMPARE(collection.oleResolution, 36);
    QCOMPARE(collection.zoom(), 1.3);
}

void TestRyGeneralPreferencesPage::nullCollection()
{
    RyGeneralPreferencesPage page(nullptr);
    // With no collection, each of these calls must simply return.
    page.updateWidgets();
    page.updateOptions();
    page.update();
    // Locking still moves the box to 720 and disables it, with no collection to write to.
    page.lockOleResolution();
    QCOMPARE(box(page, "oleResolution")->currentIndex(), 7);
    QVERIFY(!box(page, "oleResolution")->isEnabled());
}

PM_TEST_MAIN(TestRyGeneralPreferencesPage)
#include "tst_rygeneralpreferencespage.moc"
