// The equation editor's two option dialogs as the running window opens them.

#include "../../framework/modalanswer.h"
#include "testmain.h"

#include "pelmirproduct.h"
#include "pelmirwindow.h"
#include "pmentrybuttonbar.h"
#include "pmoptions.h"
#include "rygraphiccollection.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Sets the product constants first and only then builds the window, initialises it and shows it.
// The caller owns the returned window, so it is deleted when the test function returns and no
// window carries over into the next test.
std::unique_ptr<PelmirWindow> startPlainWindow()
{
    setProductConstants(pelmirProductConstants());
    auto window = std::make_unique<PelmirWindow>();
    window->initializeWindow();
    window->show();
    return window;
}

// Looks through every QMenu under the window whose title matches exactly, mnemonic '&' included,
// and returns the first action with the given text, also matched with its '&'. It returns nullptr
// when no menu or action matches, which each caller checks with QVERIFY before using the action.
QAction *menuAction(const QWidget &window, const QString &menuTitle, const QString &text)
{
    for (const QMenu *menu : window.findChildren<QMenu *>()) {
        if (menu->title() != menuTitle)
            continue;
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

// Clicks the button box's standard button, found by the object name "buttonBox", so the dialog
// closes through the box's own signals as a user's click would, rather than through a direct call
// to accept or reject.
void press(QDialog &dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which)->click();
}

} // namespace

class TestPelmirWindowOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void toolsPreferencesOpensPelmirPreferences();
    void optionsButtonOpensEquationOptions_data();
    void optionsButtonOpensEquationOptions();
};

// The organisation and application names pick the store QSettings reads and writes, so init's
// clear and the stored zoom the first test reads both use that store. PelmirMode is registered so
// that QSignalSpy can record the needUpdate arguments of that type.
void TestPelmirWindowOptions::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
    qRegisterMetaType<PelmirMode>();
}

void TestPelmirWindowOptions::init()
{
    // A zoom stored by one test would otherwise change the zoom the next window starts with.
    QSettings().clear();
}

void TestPelmirWindowOptions::toolsPreferencesOpensPelmirPreferences()
{
    auto window = startPlainWindow();
    QAction *preferences = menuAction(*window, QStringLiteral("&Tools"), QStringLiteral("&Preferences..."));
    QVERIFY(preferences);
    QVERIFY(preferences->isEnabled());
    RyGraphicCollection *document = window->findChild<RyGraphicCollection *>();
    QVERIFY(document);
    QCOMPARE(document->zoom(), 1.0);
    QStringList titles;
    double zoomWhileOpen = 0;
    // The checks after trigger() rely on this handler having run on the dialog by then. It records
    // the title and the document's zoom while the dialog is still up, then picks 200% and presses
    // OK.
    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        titles << dialog->windowTitle();
        zoomWhileOpen = document->zoom();
        dialog->findChild<QComboBox *>(QStringLiteral("viewZoom"))
            ->setCurrentText(QStringLiteral("200%"));
        press(*dialog, QDialogButtonBox::Ok);
    });
    preferences->trigger();
    QCOMPARE(titles, QStringList{QStringLiteral("Pelmir Preferences")});
    // While the dialog is open the document reads 1.5, even though it reads 1.0 both before and
    // after.
    QCOMPARE(zoomWhileOpen, 1.5);
    QSettings settings;
    // OK stores the chosen 200% as 2.0, yet the document that is already open keeps its zoom of
    // 1.0.
    QCOMPARE(settings.value(QStringLiteral("BaseDoc/viewZoom")).toDouble(), 2.0);
    QCOMPARE(document->zoom(), 1.0);
}

void TestPelmirWindowOptions::optionsButtonOpensEquationOptions_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("cancel") << false;
    QTest::newRow("ok") << true;
}

void TestPelmirWindowOptions::optionsButtonOpensEquationOptions()
{
    QFETCH(bool, ok);
    auto window = startPlainWindow();
    auto *bar = window->findChild<PmEntryButtonBar *>();
    QVERIFY(bar && bar->options);
    QVERIFY(bar->ui.options->isEnabled());
    // Taken before the dialog opens, so that the checks afterwards can tell what OK and Cancel
    // each changed.
    const int multiply = bar->options->MultiplyStyle;
    const bool toggle = bar->options->layoutToggle;
    QSignalSpy reports(bar, &PmEntryButtonBar::needUpdate);
    QStringList titles;
    bool applyVisible = true;
    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        titles << dialog->windowTitle();
        // isVisibleTo(dialog) asks whether the button would show together with its dialog, a
        // question that still has an answer after the dialog has closed.
        applyVisible = dialog->findChild<QPushButton *>(QStringLiteral("applyButton"))
                           ->isVisibleTo(dialog);
        if (ok)
            dialog->accept();
        else
            dialog->reject();
    });
    bar->ui.options->click();
    QCOMPARE(titles, QStringList{QStringLiteral("Equation Options")});
    QVERIFY(!applyVisible);
    QCOMPARE(bar->options->MultiplyStyle, multiply);
    // OK makes the next typesetting see the options as changed; Cancel leaves them alone.
    QCOMPARE(bar->options->layoutToggle, ok ? !toggle : toggle);
    // Whether the dialog ends with OK or Cancel, the bar sends at least one needUpdate, and the
    // last one has its fourth argument set to true.
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().at(3).toBool(), true);
}

PM_TEST_MAIN(TestPelmirWindowOptions)
#include "tst_pelmirwindowoptions.moc"
