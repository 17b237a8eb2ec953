// A program's preferences dialog: the General page on the document and the Reset page on the
// settings file, in that order, and nothing to set as default.

#include "rygeneralpreferencespage.h"
#include "rygraphiccollection.h"
#include "rypreferencestree.h"
#include "rypropertiespage.h"
#include "testmain.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace {

// A program's dialog as the programs make theirs: pages first, then its own setting, then shown.
class ProgramPreferences : public RyPreferencesTree
{
public:
    ProgramPreferences(RyGraphicCollection *collection, bool lockOle)
        : RyPreferencesTree(collection, QSettings().fileName())
    {
        RyGeneralPreferencesPage *page = addPages();
        if (lockOle)
            page->lockOleResolution();
        showPage(page);
    }
};

} // namespace

class TestRyPreferencesTree : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pages_data();
    void pages();
};

void TestRyPreferencesTree::init()
{
    QSettings().clear();
}

void TestRyPreferencesTree::pages_data()
{
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<bool>("lockOle");
    QTest::newRow("document") << true << false;
    QTest::newRow("document, inserted objects locked") << true << true;
    QTest::newRow("no document") << false << false;
}

void TestRyPreferencesTree::pages()
{
    QFETCH(bool, withDocument);
    QFETCH(bool, lockOle);
    RyGraphicCollection document;
    document.oleResolution = 300;
    ProgramPreferences dialog(withDocument ? &document : nullptr, lockOle);

    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("tree"));
    QVERIFY(list);
    QStringList titles;
    QStringList pages;
    for (int row = 0; row < list->count(); ++row)
        titles << list->item(row)->text();
    for (const RyPropertiesPage *page : dialog.pageList())
        pages << page->objectName();
    QCOMPARE(titles, QStringList({"General", "Reset"}));
    QCOMPARE(pages, QStringList({"RyGeneralPreferencesPage", "RyResetPreferencesPage"}));
    // The General page shows first.
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(dialog.currentPage(), dialog.pageList().at(0));
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("setAsDefault"))
                 ->isVisibleTo(&dialog));
    // The program's own setting on the General page holds once the page shows.
    auto *ole = dialog.findChild<QComboBox *>(QStringLiteral("oleResolution"));
    QCOMPARE(ole->isEnabled(), !lockOle);
    if (withDocument)
        QCOMPARE(document.oleResolution, lockOle ? 720 : 300);

    dialog.setAsDefault();
    QVERIFY(QSettings().allKeys().isEmpty());
}

PM_TEST_MAIN(TestRyPreferencesTree)
#include "tst_rypreferencestree.moc"
