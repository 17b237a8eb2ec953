// The first-run interview in the equation window: when it shows, what Finish and Cancel do, and
// the Tools menu's second run.

#include "pelmirtestwindow.h"
#include "pmwizardpagestandardfont.h"
#include "ryproduct.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTextEdit>
#include <QWizard>
#include <QtTest>

#include <memory>

// Each slot starts from the settings that init resets, so a slot gets an answered start only if it
// writes BaseDoc/interviewed itself before start().
class TestPelmirInterview : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firstStartShowsTheWizard();
    void finishStoresTheAnswers();
    void finishTypesetsAgain();
    void cancelChangesNothing();
    void answeredStartShowsNone();
    void rerunFromTheToolsMenu();
    void finishWithoutEquation();
    void runWithoutEquationDoesNothing();

private:
    // Makes two PelmirWindow members public through using-declarations, so the slots can reach the
    // wizard and the Tools menu action directly. It adds no state, so startTestWindow<Window>
    // builds it like any other test window.
    class Window : public PelmirTestWindow
    {
    public:
        using PelmirWindow::interviewWizard;
        using PelmirWindow::rerunInterviewAction;
    };

    // As the program's main starts it.
    std::unique_ptr<Window> start();
    // Walks to the last page and presses Finish.
    void finish(QWizard &wizard);
};

namespace {

// The QSettings group that holds the wizard's answers. cancelChangesNothing expects the whole
// group to be absent, and finishWithoutEquation expects a key already in it to survive Finish.
const QString optionsGroup = QStringLiteral("Default Equation Options");

// Reads through a new default QSettings on each call. An absent key gives an invalid QVariant,
// which toBool reads as false and toInt reads as 0.
QVariant stored(const QString &key)
{
    return QSettings().value(key);
}

} // namespace

void TestPelmirInterview::init()
{
    resetFirstRunSettings();
}

// Follows the program's start order: Word integration is offered first, then runInterview decides
// from the stored settings whether the wizard shows.
std::unique_ptr<TestPelmirInterview::Window> TestPelmirInterview::start()
{
    auto window = startTestWindow<Window>(pelmirProductConstants(), {});
    window->offerWordIntegration();
    window->runInterview();
    return window;
}

void TestPelmirInterview::finish(QWizard &wizard)
{
    // Loops while the current page is neither marked final nor the last id, so it also ends on a
    // wizard where no page reports isFinalPage.
    while (!wizard.currentPage()->isFinalPage() && wizard.currentId() != wizard.pageIds().last())
        wizard.next();
    QAbstractButton *button = wizard.button(QWizard::FinishButton);
    // A failed QVERIFY here returns only from finish, not from the calling slot, so the caller
    // goes on and its later checks fail too.
    QVERIFY(button->isVisible());
    button->click();
}

void TestPelmirInterview::firstStartShowsTheWizard()
{
    auto window = start();
    QWizard &wizard = window->interviewWizard;
    QVERIFY(wizard.isVisible());
    QVERIFY(!wizard.isModal());
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Pelmir Preferences"));
    // A first run has eight pages; rerunFromTheToolsMenu expects the same count on every rerun.
    QCOMPARE(wizard.pageIds().size(), 8);
    QCOMPARE(wizard.currentId(), wizard.pageIds().first());
    // Shown after the window, which stays usable.
    QVERIFY(window->isVisible());
    QVERIFY(!window->document()->interviewed);
    // The stock equation: the first combination picture.
    QVERIFY(wizard.field("comb1").toBool());
}

void TestPelmirInterview::finishStoresTheAnswers()
{
    // A zoom of 2 is stored before start so a later check can show that painting at zoom 1 does
    // not overwrite it.
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 2.0);
    auto window = start();
    PelmirWidget *equation = window->current();
    QVERIFY(equation);
    equation->options.PermCombStyle = 2;
    equation->options.Font.setFamily(QStringLiteral("Arial"));
    QTest::keyClicks(window->document()->entryTextEdit(), QStringLiteral("4C2"));
    window->document()->grab();
    // Read after the paint; Finish must flip this flag, and the check after Finish compares
    // against this value.
    const bool toggle = equation->options.layoutToggle;

    QWizard &wizard = window->interviewWizard;
    window->rerunInterview(); // presets from the changed equation
    QVERIFY(wizard.field("comb1").toBool());
    QVERIFY(wizard.field("arialHelvetica").toBool());
    // The window's style was set to 2 above, yet the wizard presets comb1. Choosing comb3
    // therefore has to store 1, as the check after Finish expects, so radio names and style
    // numbers do not match one to one.
    wizard.findChild<QRadioButton *>("comb3")->setChecked(true);
    finish(wizard);
    QVERIFY(!wizard.isVisible());

    QCOMPARE(equation->options.PermCombStyle, 1);
    QCOMPARE(equation->options.Font.family(), QStringLiteral("Helvetica"));
    QVERIFY(equation->options.layoutToggle != toggle);
    QVERIFY(window->document()->interviewed);
    QCOMPARE(stored(optionsGroup + "/PermCombStyle").toInt(), 1);
    QCOMPARE(stored("BaseDoc/interviewed").toBool(), true);
    // The document is painted at zoom 1; the user's view zoom stays.
    QCOMPARE(stored("BaseDoc/viewZoom").toDouble(), 2.0);
    // Typeset again with the answers.
    window->document()->grab();
    // document.options holds what the typeset equation used; it shows style 1 only after the grab
    // above lays the equation out again.
    QCOMPARE(equation->document.options.PermCombStyle, 1);
}

void TestPelmirInterview::finishTypesetsAgain()
{
    auto window = start();
    PelmirWidget *equation = window->current();
    QTest::keyClicks(window->document()->entryTextEdit(), QStringLiteral("4C2"));
    window->document()->grab();
    // 2 is the style a fresh window starts with, and the wizard shows it as comb1.
    QCOMPARE(equation->document.options.PermCombStyle, 2);
    // Only a style changes, which alone would not make the unchanged text typeset again.
    window->interviewWizard.findChild<QRadioButton *>("comb2")->setChecked(true);
    finish(window->interviewWizard);
    window->document()->grab();
    // comb2 is stored as style 0.
    QCOMPARE(equation->document.options.PermCombStyle, 0);
}

void TestPelmirInterview::cancelChangesNothing()
{
    auto window = start();
    PelmirWidget *equation = window->current();
    QWizard &wizard = window->interviewWizard;
    wizard.findChild<QRadioButton *>("comb3")->setChecked(true);
    // Moves past the first page, so Cancel is pressed partway through the wizard rather than at
    // its start.
    wizard.next();
    wizard.button(QWizard::CancelButton)->click();
    QVERIFY(!wizard.isVisible());
    QCOMPARE(equation->options.PermCombStyle, 2);
    QVERIFY(!window->document()->interviewed);
    // No child group means Cancel wrote no answer key at all, not only no PermCombStyle.
    QVERIFY(!QSettings().childGroups().contains(optionsGroup));
    QCOMPARE(stored("BaseDoc/interviewed").toBool(), false);

    // So the next start asks again.
    window.reset();
    window = start();
    QVERIFY(window->interviewWizard.isVisible());
}

void TestPelmirInterview::answeredStartShowsNone()
{
    auto window = start();
    finish(window->interviewWizard);
    window.reset();
    window = start();
    QVERIFY(window->document()->interviewed);
    QVERIFY(!window->interviewWizard.isVisible());
    // An empty page list shows the wizard was never filled on this start, not just hidden.
    QVERIFY(window->interviewWizard.pageIds().isEmpty());
}

void TestPelmirInterview::rerunFromTheToolsMenu()
{
    // Marks the interview as done before start, so no wizard appears until the action runs it.
    QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
    auto window = start();
    QWizard &wizard = window->interviewWizard;
    QVERIFY(!wizard.isVisible());
    QAction *rerun = window->rerunInterviewAction;
    QCOMPARE(rerun->text(), QStringLiteral("&Rerun Initial Preference Selection..."));
    QVERIFY(window->toolsMenu->actions().contains(rerun));
    QVERIFY(rerun->isEnabled());

    // Set after start, so the rerun must preset its radios from the current equation: style 1
    // shows as integral2.
    window->current()->options.IntegralStyle = 1;
    rerun->trigger();
    QVERIFY(wizard.isVisible());
    QCOMPARE(wizard.pageIds().size(), 8);
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Pelmir Preferences"));
    QVERIFY(wizard.field("integral2").toBool());
    // Shown modeless: the flag is back at once.
    QVERIFY(window->document()->interviewed);

    // A second run after an answer starts from the first page with the same eight pages.
    finish(wizard);
    // Style 0 shows as integral1, so the second run reads the options again instead of keeping the
    // first run's presets.
    window->current()->options.IntegralStyle = 0;
    rerun->trigger();
    QCOMPARE(wizard.pageIds().size(), 8);
    QCOMPARE(wizard.currentId(), wizard.pageIds().first());
    QVERIFY(wizard.field("integral1").toBool());
    QVERIFY(!wizard.field("integral2").toBool());
}

void TestPelmirInterview::finishWithoutEquation()
{
    // Stored before start so the check after Finish can show that Finish leaves keys it does not
    // own at their values.
    QSettings().setValue(optionsGroup + "/MultiplyStyle", 1);
    auto window = start();
    QWizard &wizard = window->interviewWizard;
    wizard.findChild<QRadioButton *>("negative3")->setChecked(true);
    // The wizard is not modal: the document loses its equation meanwhile.
    window->deleteGraphic(window->current());
    QVERIFY(!window->current());
    finish(wizard);
    // negative3 is stored as NegativeNumberStyle 2.
    QCOMPARE(stored(optionsGroup + "/NegativeNumberStyle").toInt(), 2);
    // The rest of the stored defaults stays.
    QCOMPARE(stored(optionsGroup + "/MultiplyStyle").toInt(), 1);
    QVERIFY(window->document()->interviewed);
    QCOMPARE(stored("BaseDoc/interviewed").toBool(), true);
    // With no equation, Finish writes no viewZoom key.
    QVERIFY(!stored("BaseDoc/viewZoom").isValid());
}

void TestPelmirInterview::runWithoutEquationDoesNothing()
{
    QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
    auto window = start();
    window->deleteGraphic(window->current());
    // With no current equation, a rerun must leave the wizard hidden and without pages.
    window->rerunInterview();
    QVERIFY(!window->interviewWizard.isVisible());
    QVERIFY(window->interviewWizard.pageIds().isEmpty());
}

PM_TEST_MAIN(TestPelmirInterview)
#include "tst_pelmirinterview.moc"
