// The entry bar's insertion tools: the degree button and the seven tool buttons whose menus
// insert keywords and templates or start the insertion wizards.

#include "pmentrybuttonbar.h"

#include "pmwizardpicturepage.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The placeholder in every template pattern below; insertTemplate puts the selection in place of
// each occurrence, or removes them all and leaves the caret where the first one stood.
const QString templateMarker = QStringLiteral("<*>");

} // namespace

// connectControls calls this; each call makes new menus and actions parented to the bar, so they
// are deleted with it, and only the three button connections at the end use Qt::UniqueConnection.
void PmEntryButtonBar::buildMenus()
{
    // The entries' icons are compiled into the options library.
    initWizardResources();

    using Slot = void (PmEntryButtonBar::*)();
    // One menu row: its label, its icon file and the bar's slot that the row triggers, in the
    // order the menu shows them.
    struct Entry
    {
        // Untranslated English, marked with QT_TR_NOOP so the translation tools collect it; fill
        // translates it with tr in this class's context.
        const char *text;
        const char *icon; // file name in the menu's icon folder
        // A slot with no arguments: QAction::triggered(bool) may still connect to it, because Qt
        // drops the checked flag that the slot does not take.
        Slot slot;
    };
    // entries is one of the Entry arrays below; the generic lambda takes it by reference, so the
    // range loop knows the array's length and walks every row.
    const auto fill = [this](QMenu *menu, const QString &folder, const auto &entries) {
        for (const Entry &entry : entries) {
            // The icon path joins the resource folder and the file name, so ":/Symbols/" and
            // "arrow.png" give ":/Symbols/arrow.png".
            auto *action = new QAction(QIcon(folder + QLatin1String(entry.icon)),
                                       tr(entry.text), this);
            // Nothing reads the check mark; choosing an entry only flips it.
            action->setCheckable(true);
            // Rows appear in the array's order, so moving a row in its array moves the entry in
            // its menu.
            menu->addAction(action);
            // Each action's trigger calls the slot on this bar, whichever menu holds it.
            connect(action, &QAction::triggered, this, entry.slot);
            // menuActions collects every action made here, across all ten menus: 113 in all, one
            // for each row of the arrays below.
            menuActions.append(action);
        }
    };

    // The main symbols menu, 25 rows; each label ends with, in parentheses, what its slot inserts,
    // e.g. "Arrow (->)" inserts "->", and "Divide (/ space)" inserts "/" followed by a space.
    const Entry symbols[] = {
        {QT_TR_NOOP("Less Than or Equal To (<=)"), "lessThanEqual.png",
         &PmEntryButtonBar::lessEqual},
        {QT_TR_NOOP("Greater Than or Equal To (>=)"), "greaterThanEqual.png",
         &PmEntryButtonBar::greaterEqual},
        {QT_TR_NOOP("Not Equal (<>)"), "notEqual.png", &PmEntryButtonBar::notEqual},
        {QT_TR_NOOP("Congruent To (~=)"), "congruent.png", &PmEntryButtonBar::congruence},
        {QT_TR_NOOP("Approximately Equal (~~)"), "similar.png",
         &PmEntryButtonBar::approximatelyEqual},
        {QT_TR_NOOP("Congruent To (-=)"), "threeLine.png", &PmEntryButtonBar::congruence2},
        {QT_TR_NOOP("Plus Minus (+-)"), "plusMinus.png", &PmEntryButtonBar::plusMinus},
        {QT_TR_NOOP("Minus Plus (-+)"), "minusPlus.png", &PmEntryButtonBar::minusPlus},
        {QT_TR_NOOP("Divide (/ space)"), "divide.png", &PmEntryButtonBar::divide},
        {QT_TR_NOOP("Arrow (->)"), "arrow.png", &PmEntryButtonBar::arrow},
        {QT_TR_NOOP("Implies (=>)"), "implies.png", &PmEntryButtonBar::implies},
        {QT_TR_NOOP("Infinity (inf)"), "infinity.png", &PmEntryButtonBar::inf},
        {QT_TR_NOOP("Triangle (tri)"), "tri.png", &PmEntryButtonBar::tri},
        {QT_TR_NOOP("Angle (ang)"), "ang.png", &PmEntryButtonBar::ang},
        {QT_TR_NOOP("Perpendicular (perp)"), "perp.png", &PmEntryButtonBar::perp},
        {QT_TR_NOOP("And/Intersection ($and)"), "and.png", &PmEntryButtonBar::setAnd},
        {QT_TR_NOOP("Or/Union ($or)"), "or.png", &PmEntryButtonBar::setOr},
        {QT_TR_NOOP("Proportion (prop)"), "prop.png", &PmEntryButtonBar::prop},
        {QT_TR_NOOP("Therefore (tf)"), "tf.png", &PmEntryButtonBar::tf},
        {QT_TR_NOOP("Partial Derivative (pd)"), "pd.png", &PmEntryButtonBar::pd},
        {QT_TR_NOOP("There Exists (te)"), "te.png", &PmEntryButtonBar::te},
        {QT_TR_NOOP("For All (fa)"), "fa.png", &PmEntryButtonBar::fa},
        {QT_TR_NOOP("Nabla (nabla)"), "nabla.png", &PmEntryButtonBar::nabla},
        {QT_TR_NOOP("Angstrom Unit (au)"), "au.png", &PmEntryButtonBar::au},
        {QT_TR_NOOP("Dot Product (dp)"), "dp.png", &PmEntryButtonBar::dp},
    };
    // Six rows for the "Set Operations" sub-menu; each inserts the word in its label's
    // parentheses, e.g. "element".
    const Entry setOperations[] = {
        {QT_TR_NOOP("Empty Set (es)"), "es.png", &PmEntryButtonBar::es},
        {QT_TR_NOOP("Element of (element)"), "element.png", &PmEntryButtonBar::element},
        {QT_TR_NOOP("Not Element of (notelement)"), "notElement.png",
         &PmEntryButtonBar::notelement},
        {QT_TR_NOOP("Subset of (subset)"), "subset.png", &PmEntryButtonBar::subset},
        {QT_TR_NOOP("Not Subset of (notsubset)"), "notSubset.png", &PmEntryButtonBar::notsubset},
        {QT_TR_NOOP("Proper Subset of (propersubset)"), "properSubset.png",
         &PmEntryButtonBar::propersubset},
    };
    // Five rows for the "Number Set Symbols" sub-menu; each inserts its doubled capital, e.g.
    // "RR".
    const Entry numberSets[] = {
        {QT_TR_NOOP("Complex Numbers (CC)"), "CC.png", &PmEntryButtonBar::CC},
        {QT_TR_NOOP("Natural Numbers (NN)"), "NN.png", &PmEntryButtonBar::NN},
        {QT_TR_NOOP("Rational Numbers (QQ)"), "QQ.png", &PmEntryButtonBar::QQ},
        {QT_TR_NOOP("Real Numbers (RR)"), "RR.png", &PmEntryButtonBar::RR},
        {QT_TR_NOOP("Integers (ZZ)"), "ZZ.png", &PmEntryButtonBar::ZZ},
    };
    // Seven rows for the "Logic Symbols" sub-menu; these keywords start with "_", apart from the
    // "$and" and "$or" set symbols of the main menu.
    const Entry logic[] = {
        {QT_TR_NOOP("Logical And (_and)"), "logicAnd.png", &PmEntryButtonBar::logicAnd},
        {QT_TR_NOOP("Logical Or (_or)"), "logicOr.png", &PmEntryButtonBar::logicOr},
        {QT_TR_NOOP("Logical Not (_not)"), "logicNot.png", &PmEntryButtonBar::logicNot},
        {QT_TR_NOOP("Logical Implies (_imp)"), "logicImplies.png", &PmEntryButtonBar::logicImplies},
        {QT_TR_NOOP("Logical Iff (_iff)"), "logicIff.png", &PmEntryButtonBar::logicIff},
        {QT_TR_NOOP("Logical Qed (_qed)"), "logicQed.png", &PmEntryButtonBar::logicQed},
        {QT_TR_NOOP("Logical Nor (_nor)"), "logicNor.png", &PmEntryButtonBar::logicNor},
    };
    // Twenty-three lowercase Greek rows, each inserting its two-letter keyword, e.g. "th"; their
    // icons sit in ":/Greek/".
    const Entry greek[] = {
        {QT_TR_NOOP("Lowercase Pi (pi)"), "pi.png", &PmEntryButtonBar::pi},
        {QT_TR_NOOP("Lowercase Theta (th)"), "th.png", &PmEntryButtonBar::th},
        {QT_TR_NOOP("Lowercase Alpha (al)"), "al.png", &PmEntryButtonBar::al},
        {QT_TR_NOOP("Lowercase Beta (be)"), "be.png", &PmEntryButtonBar::be},
        {QT_TR_NOOP("Lowercase Chi (ch)"), "ch.png", &PmEntryButtonBar::ch},
        {QT_TR_NOOP("Lowercase Delta(de)"), "de.png", &PmEntryButtonBar::de},
        {QT_TR_NOOP("Lowercase Epsilon (ep)"), "ep.png", &PmEntryButtonBar::ep},
        {QT_TR_NOOP("Lowercase Phi (ph)"), "ph.png", &PmEntryButtonBar::ph},
        {QT_TR_NOOP("Lowercase Gamma (ga)"), "ga.png", &PmEntryButtonBar::ga},
        {QT_TR_NOOP("Lowercase Lambda (la)"), "la.png", &PmEntryButtonBar::la},
        {QT_TR_NOOP("Lowercase Mu (mu)"), "mu.png", &PmEntryButtonBar::mu},
        {QT_TR_NOOP("Lowercase Rho (rh)"), "rh.png", &PmEntryButtonBar::rh},
        {QT_TR_NOOP("Lowercase Sigma (si)"), "si.png", &PmEntryButtonBar::si},
        {QT_TR_NOOP("Lowercase Zeta (ze)"), "ze.png", &PmEntryButtonBar::ze},
        {QT_TR_NOOP("Lowercase Omega (om)"), "om.png", &PmEntryButtonBar::om},
        {QT_TR_NOOP("Lowercase Eta (et)"), "et.png", &PmEntryButtonBar::et},
        {QT_TR_NOOP("Lowercase Io (io)"), "io.png", &PmEntryButtonBar::io},
        {QT_TR_NOOP("Lowercase Kappa (ka)"), "ka.png", &PmEntryButtonBar::ka},
        {QT_TR_NOOP("Lowercase Nu (nu)"), "nu.png", &PmEntryButtonBar::nu},
        {QT_TR_NOOP("Lowercase Xi (xi)"), "xi.png", &PmEntryButtonBar::xi},
        {QT_TR_NOOP("Lowercase Tau (ta)"), "ta.png", &PmEntryButtonBar::ta},
        {QT_TR_NOOP("Lowercase Upsilon (up)"), "up.png", &PmEntryButtonBar::up},
        {QT_TR_NOOP("Lowercase Psi (ps)"), "ps.png", &PmEntryButtonBar::ps},
    };
    // Eleven uppercase Greek rows inserting capital keywords such as "SI"; they share the
    // ":/Greek/" folder with the lowercase ones, their files told apart by the "UC" prefix.
    const Entry upperGreek[] = {
        {QT_TR_NOOP("Uppercase Sigma (SI)"), "UCSI.png", &PmEntryButtonBar::SI},
        {QT_TR_NOOP("Uppercase Delta (DE)"), "UCDE.png", &PmEntryButtonBar::DE},
        {QT_TR_NOOP("Uppercase Omega (OM)"), "UCOM.png", &PmEntryButtonBar::OM},
        {QT_TR_NOOP("Uppercase Gamma (GA)"), "UCGA.png", &PmEntryButtonBar::GA},
        {QT_TR_NOOP("Uppercase Theta (TH)"), "UCTH.png", &PmEntryButtonBar::TH},
        {QT_TR_NOOP("Uppercase Pi (PI)"), "UCPI.png", &PmEntryButtonBar::PI},
        {QT_TR_NOOP("Uppercase Lambda (LA)"), "UCLA.png", &PmEntryButtonBar::LA},
        {QT_TR_NOOP("Uppercase Xi (XI)"), "UCXI.png", &PmEntryButtonBar::XI},
        {QT_TR_NOOP("Uppercase Upsilon (UP)"), "UCUP.png", &PmEntryButtonBar::UP},
        {QT_TR_NOOP("Uppercase Phi (PH)"), "UCPH.png", &PmEntryButtonBar::PH},
        {QT_TR_NOOP("Uppercase Psi (PS)"), "UCPS.png", &PmEntryButtonBar::PS},
    };
    // Ten equation number rows; each inserts its digit in parentheses with a space on either side,
    // e.g. " (1) ".
    const Entry equationNumbers[] = {
        {QT_TR_NOOP("Equation 1 (1)"), "e1.png", &PmEntryButtonBar::e1},
        {QT_TR_NOOP("Equation 2 (2)"), "e2.png", &PmEntryButtonBar::e2},
        {QT_TR_NOOP("Equation 3 (3)"), "e3.png", &PmEntryButtonBar::e3},
        {QT_TR_NOOP("Equation 4 (4)"), "e4.png", &PmEntryButtonBar::e4},
        {QT_TR_NOOP("Equation 5 (5)"), "e5.png", &PmEntryButtonBar::e5},
        {QT_TR_NOOP("Equation 6 (6)"), "e6.png", &PmEntryButtonBar::e6},
        {QT_TR_NOOP("Equation 7 (7)"), "e7.png", &PmEntryButtonBar::e7},
        {QT_TR_NOOP("Equation 8 (8)"), "e8.png", &PmEntryButtonBar::e8},
        {QT_TR_NOOP("Equation 9 (9)"), "e9.png", &PmEntryButtonBar::e9},
        {QT_TR_NOOP("Equation 0 (0)"), "e0.png", &PmEntryButtonBar::e0},
    };
    // Thirteen formatting rows: the roots, power, subscript, bar, arc, box and the three arrows
    // wrap the selection through templates, while hat, dot and doubleDot insert bare keywords.
    const Entry tools[] = {
        {QT_TR_NOOP("Square Root (sr)"), "squareRoot.png", &PmEntryButtonBar::squareRoot},
        {QT_TR_NOOP("nth Root (root)"), "root.png", &PmEntryButtonBar::nRoot},
        {QT_TR_NOOP("Power (^)"), "power.png", &PmEntryButtonBar::power},
        {QT_TR_NOOP("subscript (\\)"), "subscript.png", &PmEntryButtonBar::subscript},
        {QT_TR_NOOP("Complement (_)"), "lineOver.png", &PmEntryButtonBar::bar},
        {QT_TR_NOOP("Hat (^^)"), "hatOver.png", &PmEntryButtonBar::hat},
        {QT_TR_NOOP("Dot (:)"), "dotOver.png", &PmEntryButtonBar::dot},
        {QT_TR_NOOP("Double Dot (::)"), "doubleDotOver.png", &PmEntryButtonBar::doubleDot},
        {QT_TR_NOOP("Arc (arc)"), "arcOver.png", &PmEntryButtonBar::arc},
        {QT_TR_NOOP("Box (box)"), "box.png", &PmEntryButtonBar::box},
        {QT_TR_NOOP("Arrow Left (<--)"), "vectorLeft.png", &PmEntryButtonBar::vectorLeft},
        {QT_TR_NOOP("Arrow Right (-->)"), "vectorRight.png", &PmEntryButtonBar::vectorRight},
        {QT_TR_NOOP("Arrow Both (<->)"), "vectorBoth.png", &PmEntryButtonBar::vectorBoth},
    };
    // The ten calculus and statistics rows; their icons come from ":/Wizards/", and shortDivision
    // here only inserts "div".
    const Entry wizards[] = {
        {QT_TR_NOOP("Limit (lim)"), "limit.png", &PmEntryButtonBar::limit},
        {QT_TR_NOOP("Integral (int)"), "integral.png", &PmEntryButtonBar::integral},
        {QT_TR_NOOP("Bounds of Definite Integral"), "bounds.png", &PmEntryButtonBar::bounds},
        {QT_TR_NOOP("d/dx at a Point (d/dx|)"), "dxAt.png", &PmEntryButtonBar::ddx},
        {QT_TR_NOOP("Summation Notation (sigma)"), "summation.png", &PmEntryButtonBar::sum},
        {QT_TR_NOOP("Product Notation (product)"), "product.png", &PmEntryButtonBar::product},
        {QT_TR_NOOP("Scientific Notation (2.3E3)"), "scientificNotation.png",
         &PmEntryButtonBar::scientific},
        {QT_TR_NOOP("Short Division (div)"), "shortDivision.png", &PmEntryButtonBar::shortDivision},
        {QT_TR_NOOP("Combination (4C2)"), "combination.png", &PmEntryButtonBar::combination},
        {QT_TR_NOOP("Permutation (4P2)"), "permutation.png", &PmEntryButtonBar::permutation},
    };
    // Three rows whose icons share the wizards' folder.
    const Entry grids[] = {
        {QT_TR_NOOP("Matrix"), "matrix.png", &PmEntryButtonBar::matrix},
        {QT_TR_NOOP("Column Vector"), "vectorColumn.png", &PmEntryButtonBar::columnVector},
        {QT_TR_NOOP("Piecewise Defined Function"), "piecewiseDefined.png", &PmEntryButtonBar::PDF},
    };

    // Qt resource prefixes: the symbols menu and its three sub-menus share this folder.
    const QString symbolFolder = QStringLiteral(":/Symbols/");
    // The wizards and grids menus share this one.
    const QString wizardFolder = QStringLiteral(":/Wizards/");
    // The top-level menus have no title because a tool button shows them; the sub-menus below need
    // one, since it is their entry text inside symbolsMenu.
    symbolsMenu = new QMenu(this);
    // The 25 symbol rows go in first, so the three sub-menus added afterwards stand at the menu's
    // end.
    fill(symbolsMenu, symbolFolder, symbols);
    // The three sub-menus belong to the bar too, so that they go with it.
    numberSetMenu = new QMenu(tr("Number Set Symbols"), this);
    // Each sub-menu is filled before it is added to symbolsMenu; its actions are recorded in
    // menuActions all the same.
    fill(numberSetMenu, symbolFolder, numberSets);
    setOperationsMenu = new QMenu(tr("Set Operations"), this);
    fill(setOperationsMenu, symbolFolder, setOperations);
    logicMenu = new QMenu(tr("Logic Symbols"), this);
    fill(logicMenu, symbolFolder, logic);
    symbolsMenu->addMenu(numberSetMenu);
    symbolsMenu->addMenu(setOperationsMenu);
    symbolsMenu->addMenu(logicMenu);
    greekMenu = new QMenu(this);
    fill(greekMenu, QStringLiteral(":/Greek/"), greek);
    upperGreekMenu = new QMenu(this);
    fill(upperGreekMenu, QStringLiteral(":/Greek/"), upperGreek);
    equationNumbersMenu = new QMenu(this);
    fill(equationNumbersMenu, QStringLiteral(":/Equations/"), equationNumbers);
    toolsMenu = new QMenu(this);
    fill(toolsMenu, QStringLiteral(":/Tools/"), tools);
    wizardsMenu = new QMenu(this);
    fill(wizardsMenu, wizardFolder, wizards);
    gridsMenu = new QMenu(this);
    fill(gridsMenu, wizardFolder, grids);

    // One row for each of the seven tool buttons: the menu it opens, its tool tip (translated
    // below) and its icon file in ":/ToolButtons/".
    const struct
    {
        QToolButton *button;
        QMenu *menu;
        const char *toolTip;
        const char *icon;
    } buttons[] = {
        {ui.symbols, symbolsMenu, QT_TR_NOOP("Mathematical Symbols"), "toolSymbols.png"},
        {ui.greekLetters, greekMenu, QT_TR_NOOP("Lowercase Greek Letters"), "toolsGreek.png"},
        {ui.UCGreekLetters, upperGreekMenu, QT_TR_NOOP("Uppercase Greek Letters"),
         "toolsUCGreek.png"},
        {ui.equationNumbers, equationNumbersMenu, QT_TR_NOOP("Equation Numbers"),
         "toolsNumber.png"},
        {ui.equationTools, toolsMenu, QT_TR_NOOP("Roots and Other Formatting"), "toolsTools.png"},
        {ui.wizards, wizardsMenu, QT_TR_NOOP("Calculus and Statistics"), "toolsWizards.png"},
        {ui.grids, gridsMenu, QT_TR_NOOP("Matrices, Vectors and Piecewise Defined Functions"),
         "toolsGrid.png"},
    };
    // Each button gets the same treatment, so a new tool button needs only a new row in the table
    // above.
    for (const auto &b : buttons) {
        b.button->setMenu(b.menu);
        // InstantPopup opens the menu on any press of the button; the button has no action of its
        // own.
        b.button->setPopupMode(QToolButton::InstantPopup);
        // Icon paths are built like the menu entries', e.g. ":/ToolButtons/" and "toolsGrid.png".
        b.button->setIcon(QIcon(QStringLiteral(":/ToolButtons/") + QLatin1String(b.icon)));
        b.button->setToolTip(tr(b.toolTip));
        // The height of 26 matches the control height the constructor gives the bar's other
        // buttons.
        b.button->setMinimumSize(30, 26);
        // The form's buttons start off disabled; each one is switched on here once its menu is in
        // place.
        b.button->setEnabled(true);
    }

    // These two tool tips are set in code so that tr translates them with the menu texts.
    ui.degrees->setToolTip(tr("Degrees Symbol"));
    ui.options->setToolTip(tr("Edit Equation Options"));
    // The form leaves the buttons off until they do something.
    connect(ui.degrees, &QAbstractButton::clicked, this, &PmEntryButtonBar::degreeSign,
            Qt::UniqueConnection);
    // Enabled only after its connection exists, so a click always has a slot to reach.
    ui.degrees->setEnabled(true);
    // clicked(bool) carries the new check state to detectColumnVectors, which stores it in the
    // options or, without options, turns the button back.
    connect(ui.columnVector, &QAbstractButton::clicked, this,
            &PmEntryButtonBar::detectColumnVectors, Qt::UniqueConnection);
    ui.columnVector->setEnabled(true);
    // The options button opens the equation's options through editOptions.
    connect(ui.options, &QAbstractButton::clicked, this, &PmEntryButtonBar::editOptions,
            Qt::UniqueConnection);
    ui.options->setEnabled(true);
}

// insertPlainText replaces any selection with the keyword, in the edit's current character format;
// this method reports nothing itself, because the edit's textChanged signal, connected by
// connectControls, reports the new text.
void PmEntryButtonBar::insertKeyword(const QString &keyword)
{
    // Until the document hands over the text edit, menu entries do nothing.
    if (!textEdit)
        return;
    textEdit->insertPlainText(keyword);
    // Choosing from a menu may take the focus away; it goes back to the entry so typing continues
    // there.
    textEdit->setFocus();
}

// Two cases: with "x+1" selected, squareRoot gives "sr(x+1)" and the caret ends after it; with no
// selection at position 5, "sr()" is inserted and the caret moves to 5 + 3 = 8, between the
// parentheses.
void PmEntryButtonBar::insertTemplate(const QString &pattern)
{
    if (!textEdit)
        return;
    // A copy of the edit's cursor, read before the insertion changes the text.
    QTextCursor cursor = textEdit->textCursor();
    // With a selection the marker takes the selected text and the whole result replaces the
    // selection.
    if (cursor.hasSelection()) {
        // The selection goes inside: the caret ends after the whole insertion.
        QString text = pattern;
        // replace changes the local copy and returns it, so the pattern itself stays as given.
        textEdit->insertPlainText(text.replace(templateMarker, cursor.selectedText()));
        textEdit->setFocus();
        return;
    }
    // Nothing selected: the caret goes where the marker stood.
    const int position = cursor.position();
    // The marker's index in the pattern is taken before the marker is removed; since the text
    // before it is kept unchanged, the index is also the caret's offset, e.g. 4 in "<--(<*>)".
    const int marker = pattern.indexOf(templateMarker);
    QString text = pattern;
    // The pattern without its marker goes in at the caret; with no selection, nothing is replaced.
    textEdit->insertPlainText(text.remove(templateMarker));
    textEdit->setFocus();
    // A pattern without a marker leaves the caret after the inserted text; every pattern in this
    // file has one.
    if (marker < 0)
        return;
    // A fresh cursor from the edit, moved to an absolute position: where the insertion began plus
    // the marker's offset.
    cursor = textEdit->textCursor();
    cursor.setPosition(position + marker);
    // Only setTextCursor makes the moved position the edit's visible caret.
    textEdit->setTextCursor(cursor);
}

// The degree button inserts a backtick, the keyword its tool tip calls the degrees symbol.
void PmEntryButtonBar::degreeSign()
{
    insertKeyword(QStringLiteral("`"));
}

// Entries that insert their keyword as it stands.
#define PM_KEYWORD_SLOT(slot, keyword) \
    void PmEntryButtonBar::slot() { insertKeyword(QStringLiteral(keyword)); }

// Each line defines one slot: PM_KEYWORD_SLOT(lessEqual, "<=") makes lessEqual() call
// insertKeyword("<="); the keyword strings are the ones the menu labels show, and the equation
// numbers carry their surrounding spaces.
PM_KEYWORD_SLOT(lessEqual, "<=")
PM_KEYWORD_SLOT(greaterEqual, ">=")
PM_KEYWORD_SLOT(notEqual, "<>")
PM_KEYWORD_SLOT(congruence, "~=")
PM_KEYWORD_SLOT(approximatelyEqual, "~~")
PM_KEYWORD_SLOT(congruence2, "-=")
PM_KEYWORD_SLOT(plusMinus, "+-")
PM_KEYWORD_SLOT(minusPlus, "-+")
PM_KEYWORD_SLOT(divide, "/ ")
PM_KEYWORD_SLOT(arrow, "->")
PM_KEYWORD_SLOT(implies, "=>")
PM_KEYWORD_SLOT(inf, "inf")
PM_KEYWORD_SLOT(tri, "tri")
PM_KEYWORD_SLOT(ang, "ang")
PM_KEYWORD_SLOT(perp, "perp")
PM_KEYWORD_SLOT(setAnd, "$and")
PM_KEYWORD_SLOT(setOr, "$or")
PM_KEYWORD_SLOT(prop, "prop")
PM_KEYWORD_SLOT(tf, "tf")
PM_KEYWORD_SLOT(pd, "pd")
PM_KEYWORD_SLOT(te, "te")
PM_KEYWORD_SLOT(fa, "fa")
PM_KEYWORD_SLOT(nabla, "nabla")
PM_KEYWORD_SLOT(au, "au")
PM_KEYWORD_SLOT(dp, "dp")

PM_KEYWORD_SLOT(es, "es")
PM_KEYWORD_SLOT(element, "element")
PM_KEYWORD_SLOT(notelement, "notelement")
PM_KEYWORD_SLOT(subset, "subset")
PM_KEYWORD_SLOT(notsubset, "notsubset")
PM_KEYWORD_SLOT(propersubset, "propersubset")

PM_KEYWORD_SLOT(CC, "CC")
PM_KEYWORD_SLOT(NN, "NN")
PM_KEYWORD_SLOT(QQ, "QQ")
PM_KEYWORD_SLOT(RR, "RR")
PM_KEYWORD_SLOT(ZZ, "ZZ")

PM_KEYWORD_SLOT(logicAnd, "_and")
PM_KEYWORD_SLOT(logicOr, "_or")
PM_KEYWORD_SLOT(logicNot, "_not")
PM_KEYWORD_SLOT(logicImplies, "_imp")
PM_KEYWORD_SLOT(logicIff, "_iff")
PM_KEYWORD_SLOT(logicQed, "_qed")
PM_KEYWORD_SLOT(logicNor, "_nor")

PM_KEYWORD_SLOT(pi, "pi")
PM_KEYWORD_SLOT(th, "th")
PM_KEYWORD_SLOT(al, "al")
PM_KEYWORD_SLOT(be, "be")
PM_KEYWORD_SLOT(ch, "ch")
PM_KEYWORD_SLOT(de, "de")
PM_KEYWORD_SLOT(ep, "ep")
PM_KEYWORD_SLOT(ph, "ph")
PM_KEYWORD_SLOT(ga, "ga")
PM_KEYWORD_SLOT(la, "la")
PM_KEYWORD_SLOT(mu, "mu")
PM_KEYWORD_SLOT(rh, "rh")
PM_KEYWORD_SLOT(si, "si")
PM_KEYWORD_SLOT(ze, "ze")
PM_KEYWORD_SLOT(om, "om")
PM_KEYWORD_SLOT(et, "et")
PM_KEYWORD_SLOT(io, "io")
PM_KEYWORD_SLOT(ka, "ka")
PM_KEYWORD_SLOT(nu, "nu")
PM_KEYWORD_SLOT(xi, "xi")
PM_KEYWORD_SLOT(ta, "ta")
PM_KEYWORD_SLOT(up, "up")
PM_KEYWORD_SLOT(ps, "ps")

PM_KEYWORD_SLOT(SI, "SI")
PM_KEYWORD_SLOT(DE, "DE")
PM_KEYWORD_SLOT(OM, "OM")
PM_KEYWORD_SLOT(GA, "GA")
PM_KEYWORD_SLOT(TH, "TH")
PM_KEYWORD_SLOT(PI, "PI")
PM_KEYWORD_SLOT(LA, "LA")
PM_KEYWORD_SLOT(XI, "XI")
PM_KEYWORD_SLOT(UP, "UP")
PM_KEYWORD_SLOT(PH, "PH")
PM_KEYWORD_SLOT(PS, "PS")

PM_KEYWORD_SLOT(e1, " (1) ")
PM_KEYWORD_SLOT(e2, " (2) ")
PM_KEYWORD_SLOT(e3, " (3) ")
PM_KEYWORD_SLOT(e4, " (4) ")
PM_KEYWORD_SLOT(e5, " (5) ")
PM_KEYWORD_SLOT(e6, " (6) ")
PM_KEYWORD_SLOT(e7, " (7) ")
PM_KEYWORD_SLOT(e8, " (8) ")
PM_KEYWORD_SLOT(e9, " (9) ")
PM_KEYWORD_SLOT(e0, " (0) ")

PM_KEYWORD_SLOT(hat, "^^")
PM_KEYWORD_SLOT(dot, ":")
PM_KEYWORD_SLOT(doubleDot, "::")
PM_KEYWORD_SLOT(shortDivision, "div")

#undef PM_KEYWORD_SLOT

// Entries whose template takes the selection, or the caret, at its marker.
#define PM_TEMPLATE_SLOT(slot, pattern) \
    void PmEntryButtonBar::slot() { insertTemplate(QStringLiteral(pattern)); }

PM_TEMPLATE_SLOT(squareRoot, "sr(<*>)")
PM_TEMPLATE_SLOT(power, "^(<*>)")
PM_TEMPLATE_SLOT(subscript, "\\(<*>)")
PM_TEMPLATE_SLOT(bar, "(<*>)_")
PM_TEMPLATE_SLOT(arc, "arc(<*>)")
PM_TEMPLATE_SLOT(box, "box(<*>)")
PM_TEMPLATE_SLOT(vectorLeft, "<--(<*>)")
PM_TEMPLATE_SLOT(vectorRight, "-->(<*>)")
PM_TEMPLATE_SLOT(vectorBoth, "<->(<*>)")

#undef PM_TEMPLATE_SLOT
