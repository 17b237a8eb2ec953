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

const QString templateMarker = QStringLiteral("<*>");

} // namespace

void PmEntryButtonBar::buildMenus()
{
    // The entries' icons are compiled into the options library.
    initWizardResources();

    using Slot = void (PmEntryButtonBar::*)();
    struct Entry
    {
        const char *text;
        const char *icon; // file name in the menu's icon folder
        Slot slot;
    };
    const auto fill = [this](QMenu *menu, const QString &folder, const auto &entries) {
        for (const Entry &entry : entries) {
            auto *action = new QAction(QIcon(folder + QLatin1String(entry.icon)),
                                       tr(entry.text), this);
            // Nothing reads the check mark; choosing an entry only flips it.
            action->setCheckable(true);
            menu->addAction(action);
            connect(action, &QAction::triggered, this, entry.slot);
            menuActions.append(action);
        }
    };

    const Entry symbols[] = {
        {"Less Than or Equal To (<=)", "lessThanEqual.png", &PmEntryButtonBar::lessEqual},
        {"Greater Than or Equal To (>=)", "greaterThanEqual.png",
         &PmEntryButtonBar::greaterEqual},
        {"Not Equal (<>)", "notEqual.png", &PmEntryButtonBar::notEqual},
        {"Congruent To (~=)", "congruent.png", &PmEntryButtonBar::congruence},
        {"Approximately Equal (~~)", "similar.png", &PmEntryButtonBar::approximatelyEqual},
        {"Congruent To (-=)", "threeLine.png", &PmEntryButtonBar::congruence2},
        {"Plus Minus (+-)", "plusMinus.png", &PmEntryButtonBar::plusMinus},
        {"Minus Plus (-+)", "minusPlus.png", &PmEntryButtonBar::minusPlus},
        {"Divide (/ space)", "divide.png", &PmEntryButtonBar::divide},
        {"Arrow (->)", "arrow.png", &PmEntryButtonBar::arrow},
        {"Implies (=>)", "implies.png", &PmEntryButtonBar::implies},
        {"Infinity (inf)", "infinity.png", &PmEntryButtonBar::inf},
        {"Triangle (tri)", "tri.png", &PmEntryButtonBar::tri},
        {"Angle (ang)", "ang.png", &PmEntryButtonBar::ang},
        {"Perpendicular (perp)", "perp.png", &PmEntryButtonBar::perp},
        {"And/Intersection ($and)", "and.png", &PmEntryButtonBar::setAnd},
        {"Or/Union ($or)", "or.png", &PmEntryButtonBar::setOr},
        {"Proportion (prop)", "prop.png", &PmEntryButtonBar::prop},
        {"Therefore (tf)", "tf.png", &PmEntryButtonBar::tf},
        {"Partial Derivative (pd)", "pd.png", &PmEntryButtonBar::pd},
        {"There Exists (te)", "te.png", &PmEntryButtonBar::te},
        {"For All (fa)", "fa.png", &PmEntryButtonBar::fa},
        {"Nabla (nabla)", "nabla.png", &PmEntryButtonBar::nabla},
        {"Angstrom Unit (au)", "au.png", &PmEntryButtonBar::au},
        {"Dot Product (dp)", "dp.png", &PmEntryButtonBar::dp},
    };
    const Entry setOperations[] = {
        {"Empty Set (es)", "es.png", &PmEntryButtonBar::es},
        {"Element of (element)", "element.png", &PmEntryButtonBar::element},
        {"Not Element of (notelement)", "notElement.png", &PmEntryButtonBar::notelement},
        {"Subset of (subset)", "subset.png", &PmEntryButtonBar::subset},
        {"Not Subset of (notsubset)", "notSubset.png", &PmEntryButtonBar::notsubset},
        {"Proper Subset of (propersubset)", "properSubset.png", &PmEntryButtonBar::propersubset},
    };
    const Entry numberSets[] = {
        {"Complex Numbers (CC)", "CC.png", &PmEntryButtonBar::CC},
        {"Natural Numbers (NN)", "NN.png", &PmEntryButtonBar::NN},
        {"Rational Numbers (QQ)", "QQ.png", &PmEntryButtonBar::QQ},
        {"Real Numbers (RR)", "RR.png", &PmEntryButtonBar::RR},
        {"Integers (ZZ)", "ZZ.png", &PmEntryButtonBar::ZZ},
    };
    const Entry logic[] = {
        {"Logical And (_and)", "logicAnd.png", &PmEntryButtonBar::logicAnd},
        {"Logical Or (_or)", "logicOr.png", &PmEntryButtonBar::logicOr},
        {"Logical Not (_not)", "logicNot.png", &PmEntryButtonBar::logicNot},
        {"Logical Implies (_imp)", "logicImplies.png", &PmEntryButtonBar::logicImplies},
        {"Logical Iff (_iff)", "logicIff.png", &PmEntryButtonBar::logicIff},
        {"Logical Qed (_qed)", "logicQed.png", &PmEntryButtonBar::logicQed},
        {"Logical Nor (_nor)", "logicNor.png", &PmEntryButtonBar::logicNor},
    };
    const Entry greek[] = {
        {"Lowercase Pi (pi)", "pi.png", &PmEntryButtonBar::pi},
        {"Lowercase Theta (th)", "th.png", &PmEntryButtonBar::th},
        {"Lowercase Alpha (al)", "al.png", &PmEntryButtonBar::al},
        {"Lowercase Beta (be)", "be.png", &PmEntryButtonBar::be},
        {"Lowercase Chi (ch)", "ch.png", &PmEntryButtonBar::ch},
        {"Lowercase Delta(de)", "de.png", &PmEntryButtonBar::de},
        {"Lowercase Epsilon (ep)", "ep.png", &PmEntryButtonBar::ep},
        {"Lowercase Phi (ph)", "ph.png", &PmEntryButtonBar::ph},
        {"Lowercase Gamma (ga)", "ga.png", &PmEntryButtonBar::ga},
        {"Lowercase Lambda (la)", "la.png", &PmEntryButtonBar::la},
        {"Lowercase Mu (mu)", "mu.png", &PmEntryButtonBar::mu},
        {"Lowercase Rho (rh)", "rh.png", &PmEntryButtonBar::rh},
        {"Lowercase Sigma (si)", "si.png", &PmEntryButtonBar::si},
        {"Lowercase Zeta (ze)", "ze.png", &PmEntryButtonBar::ze},
        {"Lowercase Omega (om)", "om.png", &PmEntryButtonBar::om},
        {"Lowercase Eta (et)", "et.png", &PmEntryButtonBar::et},
        {"Lowercase Io (io)", "io.png", &PmEntryButtonBar::io},
        {"Lowercase Kappa (ka)", "ka.png", &PmEntryButtonBar::ka},
        {"Lowercase Nu (nu)", "nu.png", &PmEntryButtonBar::nu},
        {"Lowercase Xi (xi)", "xi.png", &PmEntryButtonBar::xi},
        {"Lowercase Tau (ta)", "ta.png", &PmEntryButtonBar::ta},
        {"Lowercase Upsilon (up)", "up.png", &PmEntryButtonBar::up},
        {"Lowercase Psi (ps)", "ps.png", &PmEntryButtonBar::ps},
    };
    const Entry upperGreek[] = {
        {"Uppercase Sigma (SI)", "UCSI.png", &PmEntryButtonBar::SI},
        {"Uppercase Delta (DE)", "UCDE.png", &PmEntryButtonBar::DE},
        {"Uppercase Omega (OM)", "UCOM.png", &PmEntryButtonBar::OM},
        {"Uppercase Gamma (GA)", "UCGA.png", &PmEntryButtonBar::GA},
        {"Uppercase Theta (TH)", "UCTH.png", &PmEntryButtonBar::TH},
        {"Uppercase Pi (PI)", "UCPI.png", &PmEntryButtonBar::PI},
        {"Uppercase Lambda (LA)", "UCLA.png", &PmEntryButtonBar::LA},
        {"Uppercase Xi (XI)", "UCXI.png", &PmEntryButtonBar::XI},
        {"Uppercase Upsilon (UP)", "UCUP.png", &PmEntryButtonBar::UP},
        {"Uppercase Phi (PH)", "UCPH.png", &PmEntryButtonBar::PH},
        {"Uppercase Psi (PS)", "UCPS.png", &PmEntryButtonBar::PS},
    };
    const Entry equationNumbers[] = {
        {"Equation 1 (1)", "e1.png", &PmEntryButtonBar::e1},
        {"Equation 2 (2)", "e2.png", &PmEntryButtonBar::e2},
        {"Equation 3 (3)", "e3.png", &PmEntryButtonBar::e3},
        {"Equation 4 (4)", "e4.png", &PmEntryButtonBar::e4},
        {"Equation 5 (5)", "e5.png", &PmEntryButtonBar::e5},
        {"Equation 6 (6)", "e6.png", &PmEntryButtonBar::e6},
        {"Equation 7 (7)", "e7.png", &PmEntryButtonBar::e7},
        {"Equation 8 (8)", "e8.png", &PmEntryButtonBar::e8},
        {"Equation 9 (9)", "e9.png", &PmEntryButtonBar::e9},
        {"Equation 0 (0)", "e0.png", &PmEntryButtonBar::e0},
    };
    const Entry tools[] = {
        {"Square Root (sr)", "squareRoot.png", &PmEntryButtonBar::squareRoot},
        {"nth Root (root)", "root.png", &PmEntryButtonBar::nRoot},
        {"Power (^)", "power.png", &PmEntryButtonBar::power},
        {"subscript (\\)", "subscript.png", &PmEntryButtonBar::subscript},
        {"Complement (_)", "lineOver.png", &PmEntryButtonBar::bar},
        {"Hat (^^)", "hatOver.png", &PmEntryButtonBar::hat},
        {"Dot (:)", "dotOver.png", &PmEntryButtonBar::dot},
        {"Double Dot (::)", "doubleDotOver.png", &PmEntryButtonBar::doubleDot},
        {"Arc (arc)", "arcOver.png", &PmEntryButtonBar::arc},
        {"Box (box)", "box.png", &PmEntryButtonBar::box},
        {"Arrow Left (<--)", "vectorLeft.png", &PmEntryButtonBar::vectorLeft},
        {"Arrow Right (-->)", "vectorRight.png", &PmEntryButtonBar::vectorRight},
        {"Arrow Both (<->)", "vectorBoth.png", &PmEntryButtonBar::vectorBoth},
    };
    const Entry wizards[] = {
        {"Limit (lim)", "limit.png", &PmEntryButtonBar::limit},
        {"Integral (int)", "integral.png", &PmEntryButtonBar::integral},
        {"Bounds of Definite Integral", "bounds.png", &PmEntryButtonBar::bounds},
        {"d/dx at a Point (d/dx|)", "dxAt.png", &PmEntryButtonBar::ddx},
        {"Summation Notation (sigma)", "summation.png", &PmEntryButtonBar::sum},
        {"Product Notation (product)", "product.png", &PmEntryButtonBar::product},
        {"Scientific Notation (2.3E3)", "scientificNotation.png", &PmEntryButtonBar::scientific},
        {"Short Division (div)", "shortDivision.png", &PmEntryButtonBar::shortDivision},
        {"Combination (4C2)", "combination.png", &PmEntryButtonBar::combination},
        {"Permutation (4P2)", "permutation.png", &PmEntryButtonBar::permutation},
    };
    const Entry grids[] = {
        {"Matrix", "matrix.png", &PmEntryButtonBar::matrix},
        {"Column Vector", "vectorColumn.png", &PmEntryButtonBar::columnVector},
        {"Piecewise Defined Function", "piecewiseDefined.png", &PmEntryButtonBar::PDF},
    };

    const QString symbolFolder = QStringLiteral(":/Symbols/");
    const QString wizardFolder = QStringLiteral(":/Wizards/");
    symbolsMenu = new QMenu(this);
    fill(symbolsMenu, symbolFolder, symbols);
    // The three sub-menus belong to the bar too, so that they go with it.
    numberSetMenu = new QMenu(tr("Number Set Symbols"), this);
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

    const struct
    {
        QToolButton *button;
        QMenu *menu;
        const char *toolTip;
        const char *icon;
    } buttons[] = {
        {ui.symbols, symbolsMenu, "Mathematical Symbols", "toolSymbols.png"},
        {ui.greekLetters, greekMenu, "Lowercase Greek Letters", "toolsGreek.png"},
        {ui.UCGreekLetters, upperGreekMenu, "Uppercase Greek Letters", "toolsUCGreek.png"},
        {ui.equationNumbers, equationNumbersMenu, "Equation Numbers", "toolsNumber.png"},
        {ui.equationTools, toolsMenu, "Roots and Other Formatting", "toolsTools.png"},
        {ui.wizards, wizardsMenu, "Calculus and Statistics", "toolsWizards.png"},
        {ui.grids, gridsMenu, "Matrices, Vectors and Piecewise Defined Functions",
         "toolsGrid.png"},
    };
    for (const auto &b : buttons) {
        b.button->setMenu(b.menu);
        b.button->setPopupMode(QToolButton::InstantPopup);
        b.button->setIcon(QIcon(QStringLiteral(":/ToolButtons/") + QLatin1String(b.icon)));
        b.button->setToolTip(tr(b.toolTip));
        b.button->setMinimumSize(30, 26);
        b.button->setEnabled(true);
    }

    ui.degrees->setToolTip(tr("Degrees Symbol"));
    ui.options->setToolTip(tr("Edit Equation Options"));
    // The form leaves the buttons off until they do something.
    connect(ui.degrees, &QAbstractButton::clicked, this, &PmEntryButtonBar::degreeSign,
            Qt::UniqueConnection);
    ui.degrees->setEnabled(true);
    connect(ui.columnVector, &QAbstractButton::clicked, this,
            &PmEntryButtonBar::detectColumnVectors, Qt::UniqueConnection);
    ui.columnVector->setEnabled(true);
    // The options command comes with the options dialog; it is wired here once it exists.
    if (metaObject()->indexOfSlot("editOptions()") >= 0) {
        connect(ui.options, SIGNAL(clicked(bool)), this, SLOT(editOptions()),
                Qt::UniqueConnection);
        ui.options->setEnabled(true);
    }
}

void PmEntryButtonBar::insertKeyword(const QString &keyword)
{
    if (!textEdit)
        return;
    textEdit->insertPlainText(keyword);
    textEdit->setFocus();
}

void PmEntryButtonBar::insertTemplate(const QString &pattern)
{
    if (!textEdit)
        return;
    QTextCursor cursor = textEdit->textCursor();
    if (cursor.hasSelection()) {
        // The selection goes inside: the caret ends after the whole insertion.
        QString text = pattern;
        textEdit->insertPlainText(text.replace(templateMarker, cursor.selectedText()));
        textEdit->setFocus();
        return;
    }
    // Nothing selected: the caret goes where the marker stood.
    const int position = cursor.position();
    const int marker = pattern.indexOf(templateMarker);
    QString text = pattern;
    textEdit->insertPlainText(text.remove(templateMarker));
    textEdit->setFocus();
    if (marker < 0)
        return;
    cursor = textEdit->textCursor();
    cursor.setPosition(position + marker);
    textEdit->setTextCursor(cursor);
}

void PmEntryButtonBar::degreeSign()
{
    insertKeyword(QStringLiteral("`"));
}

// Entries that insert their keyword as it stands.
#define PM_KEYWORD_SLOT(slot, keyword) \
    void PmEntryButtonBar::slot() { insertKeyword(QStringLiteral(keyword)); }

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
