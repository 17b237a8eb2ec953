// The entry bar's insertion tools in the running window: the seven tool buttons and their menus,
// keyword and template insertion, and every wizard launcher driven through its dialog.

#include "pelmirtestwindow.h"
#include "pmentrybuttonbar.h"
#include "ryproduct.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using DialogAnswer = std::function<void(QDialog *)>;
Q_DECLARE_METATYPE(DialogAnswer)

class TestPmEntryButtonBarMenus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toolButtons_data();
    void toolButtons();
    void menuEntries_data();
    void menuEntries();
    void symbolSubMenus();
    void entryCount();
    void templates_data();
    void templates();
    void keywordReplacesSelection();
    void sameEntryTwice();
    void degreeButton();
    void launchers_data();
    void launchers();
    void escapeInsertsNothing_data();
    void escapeInsertsNothing();
    void separator();

private:
    using Window = PelmirTestWindow;

    // Every test reaches the bar through the window made in init, so this reference is valid only
    // between init and cleanup.
    PmEntryButtonBar &bar() const { return window->pelmirCollection()->buttonBar; }
    QTextEdit *entry() const { return window->pelmirCollection()->entryTextEdit(); }
    // The menu entry with text, in any of the bar's menus.
    QAction *entryAction(const QString &text) const;
    // Puts text into the entry and selects from..to (no selection when they are equal).
    void setEntry(const QString &text, int from, int to);

    // Created anew by each init and destroyed by each cleanup, so no state from one test function
    // carries into the next.
    std::unique_ptr<Window> window;
};

namespace {

// Expected contents of one tool button: its object name, tool tip and icon resource, the resource
// folder of its entries' icons, and its entries in the depth-first order that entriesOf returns,
// since menuEntries compares them by index.
struct MenuRow
{
    // Object name passed to findChild<QToolButton *>; it also serves as the data row name.
    const char *button;
    const char *toolTip;
    const char *icon;
    // Prefix joined to each entry's icon file, e.g. ":/Tools/" + "squareRoot.png" gives
    // ":/Tools/squareRoot.png".
    const char *folder;
    // "text|icon file|inserted text"; the inserted text of a wizard is "wizard", of a
    // template the text that an empty entry gets.
    QStringList entries;
};

// The entry counts are 43 symbols (25 direct plus 18 in the three sub-menus), 23 lowercase Greek,
// 11 uppercase Greek, 10 equation numbers, 13 tools, 10 wizards and 3 grids, 113 in all, which is
// the total entryCount expects.
QList<MenuRow> menuTable()
{
    return {
        {"symbols", "Mathematical Symbols", ":/ToolButtons/toolSymbols.png", ":/Symbols/",
         {"Less Than or Equal To (<=)|lessThanEqual.png|<=",
          "Greater Than or Equal To (>=)|greaterThanEqual.png|>=",
          "Not Equal (<>)|notEqual.png|<>", "Congruent To (~=)|congruent.png|~=",
          "Approximately Equal (~~)|similar.png|~~", "Congruent To (-=)|threeLine.png|-=",
          "Plus Minus (+-)|plusMinus.png|+-", "Minus Plus (-+)|minusPlus.png|-+",
          "Divide (/ space)|divide.png|/ ", "Arrow (->)|arrow.png|->",
          "Implies (=>)|implies.png|=>", "Infinity (inf)|infinity.png|inf",
          "Triangle (tri)|tri.png|tri", "Angle (ang)|ang.png|ang",
          "Perpendicular (perp)|perp.png|perp", "And/Intersection ($and)|and.png|$and",
          "Or/Union ($or)|or.png|$or", "Proportion (prop)|prop.png|prop",
          "Therefore (tf)|tf.png|tf", "Partial Derivative (pd)|pd.png|pd",
          "There Exists (te)|te.png|te", "For All (fa)|fa.png|fa",
          "Nabla (nabla)|nabla.png|nabla", "Angstrom Unit (au)|au.png|au",
          "Dot Product (dp)|dp.png|dp",
          // the three sub-menus
          "Complex Numbers (CC)|CC.png|CC", "Natural Numbers (NN)|NN.png|NN",
          "Rational Numbers (QQ)|QQ.png|QQ", "Real Numbers (RR)|RR.png|RR",
          "Integers (ZZ)|ZZ.png|ZZ", "Empty Set (es)|es.png|es",
          "Element of (element)|element.png|element",
          "Not Element of (notelement)|notElement.png|notelement",
          "Subset of (subset)|subset.png|subset",
          "Not Subset of (notsubset)|notSubset.png|notsubset",
          "Proper Subset of (propersubset)|properSubset.png|propersubset",
          "Logical And (_and)|logicAnd.png|_and", "Logical Or (_or)|logicOr.png|_or",
          "Logical Not (_not)|logicNot.png|_not", "Logical Implies (_imp)|logicImplies.png|_imp",
          "Logical Iff (_iff)|logicIff.png|_iff", "Logical Qed (_qed)|logicQed.png|_qed",
          "Logical Nor (_nor)|logicNor.png|_nor"}},
        {"greekLetters", "Lowercase Greek Letters", ":/ToolButtons/toolsGreek.png", ":/Greek/",
         {"Lowercase Pi (pi)|pi.png|pi", "Lowercase Theta (th)|th.png|th",
          "Lowercase Alpha (al)|al.png|al", "Lowercase Beta (be)|be.png|be",
          "Lowercase Chi (ch)|ch.png|ch", "Lowercase Delta(de)|de.png|de",
          "Lowercase Epsilon (ep)|ep.png|ep", "Lowercase Phi (ph)|ph.png|ph",
          "Lowercase Gamma (ga)|ga.png|ga", "Lowercase Lambda (la)|la.png|la",
          "Lowercase Mu (mu)|mu.png|mu", "Lowercase Rho (rh)|rh.png|rh",
          "Lowercase Sigma (si)|si.png|si", "Lowercase Zeta (ze)|ze.png|ze",
          "Lowercase Omega (om)|om.png|om", "Lowercase Eta (et)|et.png|et",
          "Lowercase Io (io)|io.png|io", "Lowercase Kappa (ka)|ka.png|ka",
          "Lowercase Nu (nu)|nu.png|nu", "Lowercase Xi (xi)|xi.png|xi",
          "Lowercase Tau (ta)|ta.png|ta", "Lowercase Upsilon (up)|up.png|up",
          "Lowercase Psi (ps)|ps.png|ps"}},
        {"UCGreekLetters", "Uppercase Greek Letters", ":/ToolButtons/toolsUCGreek.png",
         ":/Greek/",
         {"Uppercase Sigma (SI)|UCSI.png|SI", "Uppercase Delta (DE)|UCDE.png|DE",
          "Uppercase Omega (OM)|UCOM.png|OM", "Uppercase Gamma (GA)|UCGA.png|GA",
          "Uppercase Theta (TH)|UCTH.png|TH", "Uppercase Pi (PI)|UCPI.png|PI",
          "Uppercase Lambda (LA)|UCLA.png|LA", "Uppercase Xi (XI)|UCXI.png|XI",
          "Uppercase Upsilon (UP)|UCUP.png|UP", "Uppercase Phi (PH)|UCPH.png|PH",
          "Uppercase Psi (PS)|UCPS.png|PS"}},
        {"equationNumbers", "Equation Numbers", ":/ToolButtons/toolsNumber.png", ":/Equations/",
         {"Equation 1 (1)|e1.png| (1) ", "Equation 2 (2)|e2.png| (2) ",
          "Equation 3 (3)|e3.png| (3) ", "Equation 4 (4)|e4.png| (4) ",
          "Equation 5 (5)|e5.png| (5) ", "Equation 6 (6)|e6.png| (6) ",
          "Equation 7 (7)|e7.png| (7) ", "Equation 8 (8)|e8.png| (8) ",
          "Equation 9 (9)|e9.png| (9) ", "Equation 0 (0)|e0.png| (0) "}},
        {"equationTools", "Roots and Other Formatting", ":/ToolButtons/toolsTools.png",
         ":/Tools/",
         {"Square Root (sr)|squareRoot.png|sr()", "nth Root (root)|root.png|wizard",
          "Power (^)|power.png|^()", "subscript (\\)|subscript.png|\\()",
          "Complement (_)|lineOver.png|()_", "Hat (^^)|hatOver.png|^^", "Dot (:)|dotOver.png|:",
          "Double Dot (::)|doubleDotOver.png|::", "Arc (arc)|arcOver.png|arc()",
          "Box (box)|box.png|box()", "Arrow Left (<--)|vectorLeft.png|<--()",
          "Arrow Right (-->)|vectorRight.png|-->()", "Arrow Both (<->)|vectorBoth.png|<->()"}},
        {"wizards", "Calculus and Statistics", ":/ToolButtons/toolsWizards.png", ":/Wizards/",
         {"Limit (lim)|limit.png|wizard", "Integral (int)|integral.png|wizard",
          "Bounds of Definite Integral|bounds.png|wizard", "d/dx at a Point (d/dx|)|dxAt.png|wizard",
          "Summation Notation (sigma)|summation.png|wizard",
          "Product Notation (product)|product.png|wizard",
          "Scientific Notation (2.3E3)|scientificNotation.png|wizard",
          "Short Division (div)|shortDivision.png|div",
          "Combination (4C2)|combination.png|wizard", "Permutation (4P2)|permutation.png|wizard"}},
        {"grids", "Matrices, Vectors and Piecewise Defined Functions",
         ":/ToolButtons/toolsGrid.png", ":/Wizards/",
         {"Matrix|matrix.png|wizard", "Column Vector|vectorColumn.png|wizard",
          "Piecewise Defined Function|piecewiseDefined.png|wizard"}},
    };
}

// One entry split into text, icon and insertion; the ddx entry's text holds the separator.
QStringList entryParts(const QString &entry)
{
    // Splitting at the last two bars, not the first, keeps a bar inside the text: "d/dx at a Point
    // (d/dx|)|dxAt.png|wizard" gives the text "d/dx at a Point (d/dx|)", the icon "dxAt.png" and
    // "wizard".
    const int last = entry.lastIndexOf(QLatin1Char('|'));
    const int middle = entry.lastIndexOf(QLatin1Char('|'), last - 1);
    // Nothing is trimmed, so inserted texts with spaces such as " (1) " or "/ " reach the
    // comparisons unchanged.
    return {entry.left(middle), entry.mid(middle + 1, last - middle - 1), entry.mid(last + 1)};
}

// Every action of menu and its sub-menus, depth first, without the sub-menus' own actions.
QList<QAction *> entriesOf(QMenu *menu)
{
    QList<QAction *> list;
    // The symbol menu's sub-menus come after its 25 plain entries, so this recursion yields those
    // 25 first and then the 18 sub-menu entries, matching the table's order.
    for (QAction *action : menu->actions()) {
        if (action->menu())
            list += entriesOf(action->menu());
        else
            list << action;
    }
    return list;
}

void setField(QWidget *dialog, const QString &name, const QString &text)
{
    // Looked up by object name among all descendants; a missing field records a failure naming it
    // and returns from this helper only.
    auto *edit = dialog->findChild<QLineEdit *>(name);
    QVERIFY2(edit, qPrintable(name));
    edit->setText(text);
}

void clickOk(QWidget *dialog)
{
    // Assumes a button box named "buttonBox" with an OK button; pressing it is how every answer
    // here accepts a dialog.
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
        ->button(QDialogButtonBox::Ok)
        ->click();
}

// Fills the named fields and presses OK.
DialogAnswer fill(const QVariantMap &fields)
{
    // The map is captured by value because the answer runs later, inside the dialog's event loop.
    // QVariantMap iterates keys in sorted order, so fields are set alphabetically, not in the
    // order written; an empty map just presses OK.
    return [fields](QDialog *dialog) {
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            setField(dialog, it.key(), it.value().toString());
        clickOk(dialog);
    };
}

// Triggers action and answers the dialog it opens; false when no dialog opened.
bool answerDialog(QAction *action, const DialogAnswer &answer)
{
    // Set only by the queued call below, which runs while the dialog opened by the trigger is
    // showing.
    bool answered = false;
    // Queued before the trigger so it is waiting when the action shows its modal dialog. Only an
    // event loop running inside the trigger, such as the dialog's, processes it before the trigger
    // returns.
    QTimer::singleShot(0, [&] {
        // Null when no modal widget is active or it is not a QDialog, and then nothing is
        // answered.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answered = true;
        answer(dialog);
        // A failed check inside the answer leaves the dialog open; close it all the same.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Returns only after the dialog has closed. If no dialog opened, the queued call has not run
    // yet and false is returned.
    action->trigger();
    return answered;
}

} // namespace

QAction *TestPmEntryButtonBarMenus::entryAction(const QString &text) const
{
    // Recursive search over all QAction descendants; actions that hold a sub-menu are skipped
    // because their text is a menu title, not an entry. The first match wins, and null comes back
    // when none matches.
    for (QAction *action : bar().findChildren<QAction *>()) {
        if (action->text() == text && !action->menu())
            return action;
    }
    return nullptr;
}

void TestPmEntryButtonBarMenus::setEntry(const QString &text, int from, int to)
{
    // Replaces the whole text, which also drops any earlier selection.
    entry()->setPlainText(text);
    QTextCursor cursor = entry()->textCursor();
    // The first call places the anchor, the second moves the position with the anchor kept. from
    // greater than to gives a backward selection, as the "selection backwards" row uses.
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // textCursor() hands back a copy, so the moved cursor takes effect only once it is set back on
    // the edit.
    entry()->setTextCursor(cursor);
}

void TestPmEntryButtonBarMenus::init()
{
    // Runs before each test function. The key is written after the reset and before the window
    // starts, so the new window starts with it already stored.
    resetFirstRunSettings();
    QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
    window = startPelmirWindow();
    // Waits until the window is shown on screen before any test touches the bar.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestPmEntryButtonBarMenus::cleanup()
{
    // Destroying the window here means the next init starts a fresh one.
    window.reset();
}

void TestPmEntryButtonBarMenus::toolButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("icon");
    // One row per tool button, named by its object name; menuEntries reuses these rows.
    for (const MenuRow &row : menuTable())
        QTest::newRow(row.button) << row.button << row.toolTip << row.icon;
}

void TestPmEntryButtonBarMenus::toolButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, toolTip);
    QFETCH(QString, icon);
    auto *tool = bar().findChild<QToolButton *>(button);
    QVERIFY(tool);
    QVERIFY(tool->menu());
    // InstantPopup makes a click on the button open its menu at once.
    QCOMPARE(tool->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(tool->toolTip(), toolTip);
    QVERIFY(!tool->icon().isNull());
    // Checks the icon resource itself exists, apart from the icon the button holds.
    QVERIFY2(!QPixmap(icon).isNull(), qPrintable(icon));
    // Lower bounds only; larger buttons pass.
    QVERIFY(tool->minimumWidth() >= 30 && tool->minimumHeight() >= 26);
    QVERIFY(tool->isEnabled());
}

void TestPmEntryButtonBarMenus::menuEntries_data()
{
    toolButtons_data();
}

void TestPmEntryButtonBarMenus::menuEntries()
{
    QFETCH(QString, button);
    // Finds the table row for the fetched button; the empty fallback is not reached because the
    // rows are built from the same table.
    const MenuRow row = [&] {
        for (const MenuRow &r : menuTable()) {
            if (button == QLatin1String(r.button))
                return r;
        }
        return MenuRow{};
    }();
    QMenu *menu = bar().findChild<QToolButton *>(button)->menu();
    const QList<QAction *> actions = entriesOf(menu);
    // Equal counts mean the menu holds exactly the table's entries, with none extra or missing.
    QCOMPARE(actions.size(), row.entries.size());
    for (int i = 0; i < actions.size(); ++i) {
        const QStringList parts = entryParts(row.entries.at(i));
        QAction *action = actions.at(i);
        QCOMPARE(action->text(), parts.at(0));
        // Each entry is checkable, which sameEntryTwice relies on.
        QVERIFY(action->isCheckable());
        QVERIFY(!action->icon().isNull());
        const QString icon = QLatin1String(row.folder) + parts.at(1);
        QVERIFY2(!QPixmap(icon).isNull(), qPrintable(icon));
        // Wizard entries open a dialog; launchers and escapeInsertsNothing drive them through it
        // instead.
        if (parts.at(2) == QLatin1String("wizard"))
            continue;
        // On an empty entry: the keyword, or the template without its marker.
        entry()->clear();
        action->trigger();
        QCOMPARE(entry()->toPlainText(), parts.at(2));
    }
}

void TestPmEntryButtonBarMenus::symbolSubMenus()
{
    QMenu *menu = bar().ui.symbols->menu();
    const QList<QAction *> actions = menu->actions();
    // 25 plain entries plus the 3 actions holding sub-menus, since menu->actions() lists direct
    // actions only.
    QCOMPARE(actions.size(), 28);
    QStringList subMenus;
    // The sub-menus are the last three direct actions, at indices 25, 26 and 27.
    for (int i = 25; i < 28; ++i) {
        QVERIFY(actions.at(i)->menu());
        subMenus << actions.at(i)->menu()->title();
    }
    QCOMPARE(subMenus, (QStringList{"Number Set Symbols", "Set Operations", "Logic Symbols"}));
}

void TestPmEntryButtonBarMenus::entryCount()
{
    int entries = 0;
    for (const MenuRow &row : menuTable())
        entries += entriesOf(bar().findChild<QToolButton *>(row.button)->menu()).size();
    // 43 + 23 + 11 + 10 + 13 + 10 + 3 = 113.
    QCOMPARE(entries, 113);
    // The bar owns every entry and all ten menus.
    QCOMPARE(bar().findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly).size(), 113);
    QCOMPARE(bar().findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly).size(), 10);
    // Equation 0 is the last entry, after Equation 9.
    QCOMPARE(bar().ui.equationNumbers->menu()->actions().last()->text(),
             QStringLiteral("Equation 0 (0)"));
}

void TestPmEntryButtonBarMenus::templates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");
    // With a selection, the template wraps it and the caret ends after the closing parenthesis:
    // "sr(x+1)" puts it at 7, the end.
    QTest::newRow("square root of a selection") << "x+1" << 0 << 3 << "Square Root (sr)"
                                                << "sr(x+1)" << 7;
    // With no selection, the caret lands inside the empty parentheses: in "a^()" position 3 lies
    // between "(" and ")".
    QTest::newRow("power after a") << "a" << 1 << 1 << "Power (^)" << "a^()" << 3;
    QTest::newRow("complement") << "" << 0 << 0 << "Complement (_)" << "()_" << 1;
    // Inserted at the caret inside the text: "a\()b" puts "(" at 2, so caret 3 sits between the
    // parentheses with "b" still after them.
    QTest::newRow("subscript inside") << "ab" << 1 << 1 << "subscript (\\)" << "a\\()b" << 3;
    // "AB" at 1..3 is wrapped: in "x-->(AB)y" the ")" is at 7, so caret 8 is just before "y".
    QTest::newRow("arrow over a selection in the middle") << "xABy" << 1 << 3
                                                          << "Arrow Right (-->)"
                                                          << "x-->(AB)y" << 8;
    // An anchor after the position still wraps the whole selection, giving the same result as a
    // forward one.
    QTest::newRow("selection backwards") << "x+1" << 3 << 0 << "Box (box)" << "box(x+1)" << 8;
}

void TestPmEntryButtonBarMenus::templates()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, entry);
    QFETCH(QString, result);
    QFETCH(int, caret);
    setEntry(text, from, to);
    QAction *action = entryAction(entry);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(this->entry()->toPlainText(), result);
    QCOMPARE(this->entry()->textCursor().position(), caret);
    // The inserted template leaves no text selected.
    QVERIFY(!this->entry()->textCursor().hasSelection());
}

void TestPmEntryButtonBarMenus::keywordReplacesSelection()
{
    // A keyword replaces the whole selection.
    setEntry("ab", 0, 2);
    entryAction("Lowercase Pi (pi)")->trigger();
    QCOMPARE(entry()->toPlainText(), QStringLiteral("pi"));
    setEntry("x", 1, 1);
    // The trailing space of "/ " is inserted as well.
    entryAction("Divide (/ space)")->trigger();
    QCOMPARE(entry()->toPlainText(), QStringLiteral("x/ "));
}

void TestPmEntryButtonBarMenus::sameEntryTwice()
{
    entry()->clear();
    QAction *action = entryAction("Infinity (inf)");
    // Triggering a checkable action toggles it, so two triggers end in the starting state whatever
    // that is.
    const bool checked = action->isChecked();
    action->trigger();
    action->trigger();
    // The second trigger inserts again; the checked state does not hold it back.
    QCOMPARE(entry()->toPlainText(), QStringLiteral("infinf"));
    QCOMPARE(action->isChecked(), checked);
}

void TestPmEntryButtonBarMenus::degreeButton()
{
    // The caret sits after "30" with no selection, so the degree mark is appended.
    setEntry("30", 2, 2);
    QCOMPARE(bar().ui.degrees->toolTip(), QStringLiteral("Degrees Symbol"));
    QCOMPARE(bar().ui.options->toolTip(), QStringLiteral("Edit Equation Options"));
    bar().ui.degrees->click();
    QCOMPARE(entry()->toPlainText(), QStringLiteral("30`"));
}

void TestPmEntryButtonBarMenus::launchers_data()
{
    QTest::addColumn<QString>("entry");   // the menu entry
    QTest::addColumn<QString>("before");  // the entry text, all of it selected
    QTest::addColumn<DialogAnswer>("answer");
    QTest::addColumn<QString>("result");
    // Wraps one data row; the before text is always fully selected in launchers.
    const auto row = [](const char *name, const char *entry, const QString &before,
                        DialogAnswer answer, const QString &result) {
        QTest::newRow(name) << entry << before << answer << result;
    };
    row("root", "nth Root (root)", "", fill({{"root", "3"}, {"subject", "x+1"}}),
        "(3)root(x+1)");
    // An empty degree still gives an empty pair of parentheses.
    row("root without degree", "nth Root (root)", "", fill({{"subject", "x+1"}}),
        "()root(x+1)");
    row("limit", "Limit (lim)", "", fill({{"variable", "x"}, {"limit", "0"}}), "lim(x->0)");
    row("integral", "Integral (int)", "", fill({{"lower", "0"}, {"upper", "1"}}), "int(0,1)");
    row("bounds", "Bounds of Definite Integral", "",
        fill({{"subject", "x^2"}, {"lower", "0"}, {"upper", "2"}}), "[x^2]0,2");
    // An empty lower bound leaves nothing before the comma.
    row("bounds without lower", "Bounds of Definite Integral", "",
        fill({{"subject", "x"}, {"upper", "5"}}), "[x],5");
    row("derivative", "d/dx at a Point (d/dx|)", "",
        fill({{"function", "x^2"}, {"point", "x=3"}}), "d/dx x^2 @(x=3)");
    // OK with nothing typed yields "i=1" and "10", so those come from the dialog's own starting
    // values.
    row("sum accepted at once", "Summation Notation (sigma)", "", fill({}), "sigma(i=1,10)");
    row("product", "Product Notation (product)", "",
        [](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Product"));
            QCOMPARE(dialog->findChild<QLabel *>("label")->text(), QStringLiteral("P"));
            fill({{"upper", "n"}})(dialog);
        },
        "product(i=1,n)");
    row("combination", "Combination (4C2)", "", fill({{"first", "4"}, {"second", "2"}}), "4C2");
    row("permutation", "Permutation (4P2)", "",
        [](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Permutation"));
            fill({{"first", "4"}, {"second", "2"}})(dialog);
        },
        "4P2");
    // Each filled cell comes out in parentheses, joined by "&", and the column ends with two
    // spaces.
    row("column vector", "Column Vector", "", fill({{"c00", "1"}, {"c10", "2"}, {"c20", "3"}}),
        "((1)&(2)&(3)  )");
    // An empty cell leaves no parentheses, so the only filled cell starts with "&".
    row("column vector, second cell", "Column Vector", "", fill({{"c10", "5"}}), "(&(5)  )");
    row("empty column vector", "Column Vector", "", fill({}), "()");
    // c00 and c10 come out first, then c01 and c11, as "(1)&(3)" then "(2)&(4)".
    row("matrix", "Matrix", "", fill({{"c00", "1"}, {"c01", "2"}, {"c10", "3"}, {"c11", "4"}}),
        "[(1)&(3)  (2)&(4)  ]");
    row("matrix, only c11", "Matrix", "", fill({{"c11", "7"}}), "[&(7)  ]");
    row("empty matrix", "Matrix", "", fill({}), "[]");
    row("piecewise", "Piecewise Defined Function", "",
        fill({{"f1", "x"}, {"f2", "-x"}, {"f1_2", "x>0"}, {"f2_2", "x<0"}}),
        "{  (x)&(-x)  (x>0)&(x<0)  #");
    // Builds an answer that checks the decimal field was prefilled with the selected text, then
    // accepts it unchanged.
    const auto scientificUnchanged = [](const QString &selection) {
        return [selection](QDialog *dialog) {
            QCOMPARE(dialog->findChild<QLineEdit *>("decimal")->text(), selection);
            clickOk(dialog);
        };
    };
    row("scientific from the selection", "Scientific Notation (2.3E3)", "2500",
        scientificUnchanged("2500"), "2.5E3");
    row("scientific, small", "Scientific Notation (2.3E3)", "0.00012",
        scientificUnchanged("0.00012"), "1.2E-4");
    row("scientific, negative", "Scientific Notation (2.3E3)", "-2500",
        scientificUnchanged("-2500"), "-2.5E3");
    // Text that is not a readable number comes back unchanged, as does "1/0" below.
    row("scientific, unreadable", "Scientific Notation (2.3E3)", "abc",
        scientificUnchanged("abc"), "abc");
    row("scientific, infinite", "Scientific Notation (2.3E3)", "1/0",
        scientificUnchanged("1/0"), "1/0");
    row("scientific, mantissa and exponent", "Scientific Notation (2.3E3)", "",
        fill({{"mantissa", "2.3"}, {"exponent", "3"}}), "2.3E3");
    row("scientific, all empty", "Scientific Notation (2.3E3)", "", fill({}), "1.2E5");
}

void TestPmEntryButtonBarMenus::launchers()
{
    QFETCH(QString, entry);
    QFETCH(QString, before);
    QFETCH(DialogAnswer, answer);
    QFETCH(QString, result);
    // Selects all of before; an empty before gives an empty entry with no selection.
    setEntry(before, 0, before.size());
    QAction *action = entryAction(entry);
    QVERIFY(action);
    QVERIFY(answerDialog(action, answer));
    QCOMPARE(this->entry()->toPlainText(), result);
    // The caret ends after the inserted text.
    QCOMPARE(this->entry()->textCursor().position(), result.size());
    // Focus returns to the entry once the dialog has closed.
    QCOMPARE(window->focusWidget(), static_cast<QWidget *>(this->entry()));
    // What was inserted is typeset without trouble.
    window->pelmirCollection()->grab();
    QVERIFY(window->pelmirCollection()->currentEquation()->documentSize.width >= 0);
}

void TestPmEntryButtonBarMenus::escapeInsertsNothing_data()
{
    QTest::addColumn<QString>("entry");
    for (const MenuRow &row : menuTable()) {
        // One row per entry whose insertion is "wizard": 1 in tools, 9 in wizards and 3 in grids,
        // 13 in all.
        for (const QString &e : row.entries) {
            const QStringList parts = entryParts(e);
            if (parts.at(2) == QLatin1String("wizard"))
                QTest::newRow(qPrintable(parts.at(0))) << parts.at(0);
        }
    }
}

void TestPmEntryButtonBarMenus::escapeInsertsNothing()
{
    QFETCH(QString, entry);
    // Text with "b" selected, so the check below shows both text and selection survive.
    setEntry("abc", 1, 2);
    QAction *action = entryAction(entry);
    QVERIFY(action);
    QVERIFY(answerDialog(action, [](QDialog *dialog) {
        // Escape closes the dialog without OK.
        QTest::keyClick(dialog, Qt::Key_Escape);
    }));
    QCOMPARE(this->entry()->toPlainText(), QStringLiteral("abc"));
    QCOMPARE(this->entry()->textCursor().selectedText(), QStringLiteral("b"));
}

void TestPmEntryButtonBarMenus::separator()
{
    bool ok = false;
    QString cell;
    // invokeMethod calls the method by name through the meta-object system and returns false when
    // no matching invokable method exists.
    ok = QMetaObject::invokeMethod(&bar(), "_m", Q_RETURN_ARG(QString, cell),
                                   Q_ARG(QString, QStringLiteral("3")), Q_ARG(bool, false));
    QVERIFY(ok);
    QCOMPARE(cell, QStringLiteral("(3)"));
    // Called without the bool argument, with only the text argument given.
    QVERIFY(QMetaObject::invokeMethod(&bar(), "_m", Q_RETURN_ARG(QString, cell),
                                      Q_ARG(QString, QStringLiteral("3"))));
    QCOMPARE(cell, QStringLiteral("&(3)"));
    QVERIFY(QMetaObject::invokeMethod(&bar(), "_m", Q_RETURN_ARG(QString, cell),
                                      Q_ARG(QString, QString())));
    QCOMPARE(cell, QString());
}

PM_TEST_MAIN(TestPmEntryButtonBarMenus)
#include "tst_pmentrybuttonbarmenus.moc"
