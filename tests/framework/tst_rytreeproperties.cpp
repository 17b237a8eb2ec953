/*
 * Tests RyTreeProperties, a dialog frame with a list of page names and a stack of the pages
 * themselves. CountingPage counts the frame's calls to commit a page (update), to refresh its
 * widgets and to focus it, and Frame counts Set As Default. The tests find the child widgets by
 * object name. They show that adding pages selects none, that switching commits the page left and
 * refreshes the new one, that accept commits only the current page, and that the frame deletes its
 * pages.
 */
#include "rypropertiespage.h"
#include "rytreeproperties.h"
#include "testmain.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

namespace {

// A page that counts the frame's calls.
class CountingPage : public RyPropertiesPage
{
public:
    int updates = 0;
    int widgetUpdates = 0;
    int focusCalls = 0;

    void update() override { ++updates; }
    void updateWidgets() override { ++widgetUpdates; }
    void setDefaultFocus() override { ++focusCalls; }
};

// The bool given to the constructor decides whether the Set As Default button is shown, as
// buttons() checks.
class Frame : public RyTreeProperties
{
public:
    using RyTreeProperties::RyTreeProperties;
    int defaultsSet = 0;
    void setAsDefault() override { ++defaultsSet; }
};

// Each of these helpers returns null when no child has that name, and the tests use the result
// without a check.
QListWidget *list(const RyTreeProperties &frame)
{
    return frame.findChild<QListWidget *>(QStringLiteral("tree"));
}

QStackedWidget *stack(const RyTreeProperties &frame)
{
    return frame.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
}

QPushButton *button(const RyTreeProperties &frame, const char *name)
{
    return frame.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class TestRyTreeProperties : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void addPageLeavesCurrentPage();
    void switchingCommitsThePageLeft();
    void acceptCommitsCurrentPageOnly();
    void showPage();
    void buttons_data();
    void buttons();
    void setAsDefaultButton();
    void updateCurrentPageHelpers();
    void destructorDeletesPages();
};

void TestRyTreeProperties::form()
{
    Frame frame(true);
    QCOMPARE(frame.objectName(), QStringLiteral("RyTreeProperties"));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Dialog"));
    QVERIFY(frame.isSizeGripEnabled());
    QVERIFY(!frame.isModal());
    QCOMPARE(list(frame)->iconSize(), QSize(0, 0));
    QCOMPARE(list(frame)->minimumWidth(), 150);
    QCOMPARE(list(frame)->maximumWidth(), 250);
    QVERIFY(frame.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")));
}

void TestRyTreeProperties::addPageLeavesCurrentPage()
{
    Frame frame(false);
    auto *a = new CountingPage;
    auto *b = new CountingPage;
    frame.addPage(QStringLiteral("A"), a);
    frame.addPage(QStringLiteral("B"), b);
    // The stack shows the page added last, yet the frame reports no current page and the list has
    // no selected row.
    QCOMPARE(stack(frame)->currentWidget(), b);
    QCOMPARE(frame.currentPage(), nullptr);
    QCOMPARE(list(frame)->count(), 2);
    QCOMPARE(list(frame)->item(1)->text(), QStringLiteral("B"));
    QCOMPARE(list(frame)->currentRow(), -1);
    // Adding a page does not refresh its widgets.
    QCOMPARE(a->widgetUpdates + b->widgetUpdates, 0);
}

void TestRyTreeProperties::switchingCommitsThePageLeft()
{
    Frame frame(false);
    auto *a = new CountingPage;
    auto *b = new CountingPage;
    frame.addPage(QStringLiteral("A"), a);
    frame.addPage(QStringLiteral("B"), b);
    frame.showPage(a);
    QCOMPARE(frame.currentPage(), a);
    QCOMPARE(a->widgetUpdates, 1);
    QCOMPARE(a->updates, 0);

    // Selecting a row in the list switches pages: A is committed once and B is refreshed once.
    list(frame)->setCurrentRow(1);
    QCOMPARE(a->updates, 1);
    QCOMPARE(b->widgetUpdates, 1);
    QCOMPARE(frame.currentPage(), b);
    QCOMPARE(stack(frame)->currentWidget(), b);

    // Cancel commits nothing further; A's commit stays.
    frame.reject();
    QCOMPARE(a->updates, 1);
    QCOMPARE(b->updates, 0);
}

void TestRyTreeProperties::acceptCommitsCurrentPageOnly()
{
    Frame frame(false);
    auto *a = new CountingPage;
    auto *b = new CountingPage;
    frame.addPage(QStringLiteral("A"), a);
    frame.addPage(QStringLiteral("B"), b);
    frame.accept();
    // With no current page, accept commits nothing, though the dialog still closes as accepted.
    QCOMPARE(a->updates + b->updates, 0); // no current page yet
    QCOMPARE(frame.result(), int(QDialog::Accepted));

    frame.showPage(b);
    frame.accept();
    QCOMPARE(b->updates, 1);
    QCOMPARE(a->updates, 0);
}

void TestRyTreeProperties::showPage()
{
    Frame frame(false);
    auto *a = new CountingPage;
    auto *b = new CountingPage;
    frame.addPage(QStringLiteral("A"), a);
    frame.addPage(QStringLiteral("B"), b);

    // A null page is ignored: nothing changes and no page gets focus.
    frame.showPage(nullptr);
    QCOMPARE(frame.currentPage(), nullptr);
    QCOMPARE(stack(frame)->currentWidget(), b);
    QCOMPARE(a->focusCalls + b->focusCalls, 0);

    frame.showPage(a);
    // Showing a page also selects its row in the list.
    QCOMPARE(list(frame)->currentRow(), 0);
    QCOMPARE(stack(frame)->currentWidget(), a);
    QCOMPARE(a->focusCalls, 1);

    // A page of another dialog is not shown.
    CountingPage stranger;
    frame.showPage(&stranger);
    QCOMPARE(frame.currentPage(), a);
    QCOMPARE(stranger.widgetUpdates + stranger.focusCalls, 0);
}

void TestRyTreeProperties::buttons_data()
{
    QTest::addColumn<bool>("showSetAsDefault");
    QTest::newRow("with Set As Default") << true;
    QTest::newRow("without Set As Default") << false;
}

void TestRyTreeProperties::buttons()
{
    QFETCH(bool, showSetAsDefault);
    Frame frame(showSetAsDefault);
    frame.addPage(QStringLiteral("A"), new CountingPage);
    frame.show();
    // isVisible only reports true once the window is shown, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(button(frame, "setAsDefault")->isVisible(), showSetAsDefault);
    QCOMPARE(button(frame, "setAsDefault")->text(), QStringLiteral("Set As Default"));
    // Nothing is wired to "Apply", so it is never offered.
    QVERIFY(!button(frame, "applyButton")->isVisible());
}

void TestRyTreeProperties::setAsDefaultButton()
{
    Frame frame(true);
    button(frame, "setAsDefault")->click();
    QCOMPARE(frame.defaultsSet, 1);
}

void TestRyTreeProperties::updateCurrentPageHelpers()
{
    Frame frame(false);
    frame.updateCurrentPage();
    // Both helpers do nothing while there is no current page.
    frame.updateCurrentPageDefaults(); // no current page: nothing to do
    auto *a = new CountingPage;
    frame.addPage(QStringLiteral("A"), a);
    frame.showPage(a);
    frame.updateCurrentPage();
    QCOMPARE(a->updates, 1);
    frame.updateCurrentPageDefaults(); // the base's updateDefaults commits through update
    QCOMPARE(a->updates, 2);
}

void TestRyTreeProperties::destructorDeletesPages()
{
    // QPointer becomes null when its object is deleted, which shows that the frame destroyed both
    // pages.
    QPointer<CountingPage> a = new CountingPage;
    QPointer<CountingPage> b = new CountingPage;
    {
        Frame frame(false);
        frame.addPage(QStringLiteral("A"), a);
        frame.addPage(QStringLiteral("B"), b);
        frame.showPage(a);
        QCOMPARE(frame.pageList().size(), 2);
    }
    QVERIFY(a.isNull());
    QVERIFY(b.isNull());
}

PM_TEST_MAIN(TestRyTreeProperties)
#include "tst_rytreeproperties.moc"
