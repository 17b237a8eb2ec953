/*
 * Tests the token list that turns a typed chemistry line into tokens, gives each token a kind,
 * gives each a drawing level, and nests arrow texts and nuclide stacks into child lists.
 * Data-driven rows compare whole lines against the letters that tokenletters gives for kinds and
 * levels, or against the token texts, in a chosen element mode. Two randomized checks run over
 * generated short lines and assert that every typed character other than a space is still drawn.
 * Other slots cover the final space token, the index-guarded accessors that answer blank outside
 * the list, token copies that drop nested lists, and the refusal of empty text.
 */
#include "cvoptions.h"
#include "cvtokenlist.h"
#include "shortlines.h"
#include "testmain.h"
#include "tokenletters.h"

#include <QRandomGenerator>
#include <QtTest>

// The classifier, the reformat passes and the nesting, each asserted on a whole line: a row
// gives the text, the element mode and the expected kinds (or levels, or texts) of its tokens.
class TestCvTokenList : public QObject
{
    Q_OBJECT
private slots:
    void lettersNameEachKindAndLevelOnce();
    void emptyTextKeepsTokens();
    void finalSpaceAndDegree();
    void kinds_data();
    void kinds();
    void levels_data();
    void levels();
    void texts_data();
    void texts();
    void charactersAsSeen_data();
    void charactersAsSeen();
    void everyTypedCharacterShows_data();
    void everyTypedCharacterShows();
    void elementStarts_data();
    void elementStarts();
    void nestedPreviewLine();
    void arrowTextsAboveWithLayout_data();
    void arrowTextsAboveWithLayout();
    void arrowWithoutCloserTakesTheRest();
    void copyLeavesNestedListsBehind();
    void blankTokenOutsideList();
    void nearestNonSpace();
};

using namespace tokenletters;

namespace {

// Collects each token's text in list order, the final space token included, so a row can compare
// the whole line at once.
QStringList textsOf(const CvTokenList &list)
{
    QStringList s;
    for (const CvToken *t : list.tokens)
        s << t->text;
    return s;
}

// Tokenised and reformatted, not nested.
void tokenise(CvTokenList &list, const QString &text, int mode)
{
    // The int from a data row is cast straight to the enum, which lets elementStarts pass 7, a
    // value outside the named modes.
    list.setElementMode(CvElementMode(mode));
    // QVERIFY returns only from this helper, so a failed tokenise ends the helper while the
    // calling test goes on to its own compare, which then fails as well.
    QVERIFY(list.tokenise(text));
}

// The characters a nested or main list shows, in order: every token on a level that is drawn as
// its text, with the texts of its nested lists.
void appendShown(const CvTokenList &list, QString &shown)
{
    // Walks the tokens recursively: a token adds its own text only on a drawn level, and then its
    // above and below lists follow, so a nuclide stack or an arrow adds characters only through
    // its children.
    for (const CvToken *t : list.tokens) {
        // Every level is named and there is no default; a level missing from both groups adds no
        // text, so everyTypedCharacterShows would report its characters as lost.
        switch (CvLevel(t->level)) {
        case CvHidden:
        case CvHiddenArrowEnd:
        case CvSingleArrowLevel:
        case CvEquilibriumArrowLevel:
        case CvNuclideStack:
            break;
        case CvPlain:
        case CvGreek:
        case CvSuper:
        case CvSub:
        case CvPhaseLabel:
        case CvUpperCased:
        case CvGreekLined:
        case CvStackSuper:
        case CvStackSub:
            shown += t->text;
            break;
        }
        if (t->above)
            appendShown(*t->above, shown);
        if (t->below)
            appendShown(*t->below, shown);
    }
}

// Drops ASCII spaces and upper-cases, so spacing tokens and element re-casing do not count as
// differences; typed "na cl" and shown "NaCl " both give "NACL".
QString withoutSpaces(QString s)
{
    s.remove(QLatin1Char(' '));
    return s.toUpper();
}

} // namespace

// The rows below read kinds and levels as letters: each value has its own.
void TestCvTokenList::lettersNameEachKindAndLevelOnce()
{
    // The loop walks every int from CvUnclassified to CvBond, so those two must stay the first and
    // last kinds, with no gaps between them; the level loop relies on CvPlain and CvStackSub in
    // the same way.
    QString kinds;
    for (int kind = CvUnclassified; kind <= CvBond; ++kind)
        kinds += QLatin1Char(letterOf(kindTable, kind));
    QString levels;
    for (int level = CvPlain; level <= CvStackSub; ++level)
        levels += QLatin1Char(letterOf(levelTable, level));
    // The check treats '?' as the mark of a value with no letter; each letter must also occur
    // once, so that any letter in a row's string reads back to a single value.
    for (const QString &letters : {kinds, levels}) {
        QVERIFY2(!letters.contains(QLatin1Char('?')), qPrintable(letters));
        for (const QChar letter : letters)
            QCOMPARE(letters.count(letter), 1);
    }
}

void TestCvTokenList::emptyTextKeepsTokens()
{
    CvTokenList list;
    QVERIFY(list.tokenise(QStringLiteral("H2")));
    // Three tokens: H, 2 and the final space that every tokenised line ends with.
    QCOMPARE(list.count(), 3);
    // Empty text is refused by both tokenise and setText, which return false and leave the tokens
    // of the last accepted line in place; setText is also given a null options pointer here.
    QVERIFY(!list.tokenise(QString()));
    QVERIFY(!list.setText(QString(), nullptr));
    QCOMPARE(textsOf(list), QStringList({"H", "2", " "}));
}

void TestCvTokenList::finalSpaceAndDegree()
{
    CvTokenList list;
    // The backquote is read as a degree sign: "25`C" gives five tokens, 2, 5, the degree sign at
    // index 2, C, and the final space at index 4.
    QVERIFY(list.tokenise(QStringLiteral("25`C")));
    QCOMPARE(list.count(), 5);
    QCOMPARE(list.tokenText(2), QString(QChar(0x00B0)));
    QCOMPARE(list.tokenText(4), QStringLiteral(" "));
    QCOMPARE(list.kind(4), int(CvSpace));
}

void TestCvTokenList::kinds_data()
{
    // Each kinds string holds one letter per token, the final space included: "Na+ + Cl-" has nine
    // characters and ten letters.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kinds");
    // The classifier alone: element recognition and the ion table run after it, so the rows
    // use upper-case symbols, which they leave as typed.
    QTest::newRow("ions") << "Na+ + Cl-" << 0 << "ssqwPwssmw";
    QTest::newRow("counts at the end") << "C6H12" << 0 << "sfsddw";
    QTest::newRow("counts before a plus")
        << "C6H12 + O2" << 0 << "sfsddwPwsfw";
    QTest::newRow("count and charge") << "SO42-" << 0 << "ssdqmw";
    QTest::newRow("bracket then count")
        << "Ca(OH)2" << 0 << "ssosspfw";
    QTest::newRow("phase label") << "NaCl(aq)" << 0 << "sssshhhhw";
    // The element mode decides what braces mean: the same "{238,92}U" gives a different letter
    // string in mode 0 than in mode 1.
    QTest::newRow("nuclide in mode 0")
        << "{238,92}U" << 0 << "NAAASZZxsw";
    QTest::newRow("braces in mode 1")
        << "{238,92}U" << 1 << "Nsdqsdqnsw";
    // The 5 after the dot gets a different letter than the 4 and the 2 that follow atoms.
    QTest::newRow("hydrate coefficient")
        << "CuSO4.5H2O" << 1 << "ssssfscsfsw";
    QTest::newRow("quoted") << "\"ab\"C" << 0 << "QttEsw";
    QTest::newRow("arrow texts")
        << "A=x,y>B" << 0 << "sraSbxsw";
    QTest::newRow("plus before a bracket") << "H+(aq)" << 0 << "sqhhhhw";
    // A dash between two atoms of one formula is a bond: after a letter, a count or a closing
    // bracket and before a letter.
    QTest::newRow("bond after a letter") << "H-Cl" << 0 << "sBssw";
    QTest::newRow("bond typed in lower case") << "h-cl" << 1 << "sBssw";
    QTest::newRow("bonds after counts") << "CH3-CH2-OH" << 0 << "ssfBssfBssw";
    QTest::newRow("bonds in water") << "H-O-H" << 0 << "sBsBsw";
    QTest::newRow("bond after R'") << "R'-OH" << 1 << "ssBssw";
    QTest::newRow("bond before a lower-case letter") << "Cl-x" << 0 << "ssBsw";
    QTest::newRow("bond after a count of two digits")
        << "C10H21-OH" << 0 << "sddsddBssw";
    QTest::newRow("bond after a parenthesis")
        << "C(CH3)-CH3" << 0 << "sossdpBssfw";
    QTest::newRow("bond after a square bracket")
        << "[NH4]-Cl" << 0 << "ossdkBssw";
    // This row fixes which reading wins when a dash could be a bond or a charge: between O and N
    // it is taken as a bond.
    QTest::newRow("ambiguous: the bond reading") << "CH3COO-Na+" << 0 << "ssfsssBssqw";
    // A minus anywhere else is the charge it was.
    QTest::newRow("charge at the end") << "e-" << 0 << "smw";
    QTest::newRow("charge before a space") << "Cl- + Ag+" << 0 << "ssmwPwssqw";
    QTest::newRow("charge before a phase") << "NO3-(aq)" << 0 << "ssfmhhhhw";
    QTest::newRow("charge before a sign") << "O2--" << 0 << "sfmmw";
    QTest::newRow("charge before an arrow") << "OH-=>" << 0 << "ssmrxw";
    QTest::newRow("charge after a charge digit") << "SO42-" << 0 << "ssdqmw";
    QTest::newRow("charge after a plus") << "Na+-" << 0 << "ssqmw";
    // What follows a charge reads as at the start of a line: nothing after a minus is hidden.
    QTest::newRow("digit after a minus") << "Cl-2" << 0 << "ssmcs";
    QTest::newRow("dot after a minus") << "Cl-." << 0 << "ssmsw";
    QTest::newRow("letter after a charge that ends no atom") << "+-x" << 0 << "qmsw";
}

void TestCvTokenList::kinds()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QString, kinds);
    CvTokenList list;
    // The mode is set before tokenise, because tokenise reads it.
    list.setElementMode(CvElementMode(mode));
    // Fresh tokens with kind 0, classified once.
    QVERIFY(list.tokenise(text));
    for (CvToken *t : qAsConst(list.tokens))
        t->kind = 0;
    list.classify();
    QCOMPARE(kindLetters(list), kinds);
}

void TestCvTokenList::levels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("levels");
    // Each levels string has one letter per token, the final space included; "nu_" gives four
    // tokens, and its first letter differs from that of plain "nu", so the underscore changes the
    // level of the n.
    QTest::newRow("nu with a line") << "nu_" << 0 << "Gxxp";
    QTest::newRow("nu") << "nu" << 0 << "gxp";
    QTest::newRow("delta H") << "DEH" << 0 << "gxCp";
    // Only the lower-case spelling is taken as the word: "Nu" gives the same letter for all three
    // tokens.
    QTest::newRow("Nu is no word") << "Nu" << 0 << "ppp";
    QTest::newRow("photon") << "hnu" << 1 << "pgxp";
    QTest::newRow("charge of a lower-case ion") << "ba2+" << 0 << "ppuup";
    QTest::newRow("count of an unknown ion") << "Zr4+" << 0 << "ppdup";
    QTest::newRow("phase") << "KCl(s)" << 0 << "ppphhhp";
    // A bond stands on the baseline; a charge is raised.
    QTest::newRow("bond") << "H-Cl" << 0 << "ppppp";
    QTest::newRow("bonds after counts") << "CH3-CH3" << 0 << "ppdpppdp";
    QTest::newRow("charges") << "Cl- + Ag+" << 0 << "ppupppppup";
    QTest::newRow("digit after a minus") << "Cl-2" << 0 << "ppupp";
}

void TestCvTokenList::levels()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QString, levels);
    CvTokenList list;
    tokenise(list, text, mode);
    QCOMPARE(levelLetters(list), levels);
}

void TestCvTokenList::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("texts");
    // An all lower-case line is split into element symbols and re-cased, so nacl becomes N a C l,
    // while a line typed with a capital, as Nacl, keeps its case.
    QTest::newRow("nacl") << "nacl" << 0 << QStringList{"N", "a", "C", "l", " "};
    QTest::newRow("co is carbon and oxygen") << "co" << 0 << QStringList{"C", "O", " "};
    QTest::newRow("cu is copper") << "cu" << 0 << QStringList{"C", "u", " "};
    QTest::newRow("NaCl as typed") << "NaCl" << 0 << QStringList{"N", "a", "C", "l", " "};
    QTest::newRow("Nacl as typed") << "Nacl" << 0 << QStringList{"N", "a", "c", "l", " "};
    // Mode 2 reads ph as one symbol with a lower-case second letter; modes 0 and 1 read two
    // symbols and upper-case both.
    QTest::newRow("ph in mode 2") << "ph" << 2 << QStringList{"P", "h", " "};
    QTest::newRow("ph in mode 0") << "ph" << 0 << QStringList{"P", "H", " "};
    QTest::newRow("ph in mode 1") << "ph" << 1 << QStringList{"P", "H", " "};
    QTest::newRow("delta") << "deh" << 0 << QStringList{"D", "e", "h", " "};
    // Planck's h of a photon stays as typed, plain, in every mode; a hydrogen before nu does not.
    QTest::newRow("photon") << "hnu" << 1 << QStringList{"h", "n", "u", " "};
    QTest::newRow("photon after a plus") << "x+hnu" << 0 << QStringList{"x", "+", "h", "n", "u", " "};
    QTest::newRow("h ending a formula") << "chnu" << 1 << QStringList{"C", "H", "n", "u", " "};
    // The n after a nuclide brace stays lower case as typed, and so does the p in the proton row.
    QTest::newRow("neutron") << "{1,0}n" << 0 << QStringList{"{", "1", ",", "0", "}", "n", " "};
    QTest::newRow("proton") << "{1,1}p" << 0 << QStringList{"{", "1", ",", "1", "}", "p", " "};
    QTest::newRow("star stays in mode 1") << "*" << 1 << QStringList{"*", " "};
}

void TestCvTokenList::texts()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QStringList, texts);
    CvTokenList list;
    tokenise(list, text, mode);
    QCOMPARE(textsOf(list), texts);
}

// What the engine reads is what the entry shows: characters without a glyph of their own read
// as a space where they part what stands around them and as nothing inside a word; a character
// beyond the basic plane is one token.
void TestCvTokenList::charactersAsSeen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("kinds");
    // The expected lists name the two outcomes: a space-like lead character becomes a space token
    // before CH4, while a character with no glyph leaves the tokens of plain CH4.
    const QStringList spaceCh4{" ", "C", "H", "4", " "};
    const QString spaceCh4Kinds = QStringLiteral("wssfw");
    const QStringList ch4{"C", "H", "4", " "};
    const QString ch4Kinds = QStringLiteral("ssfw");
    const QStringList h2SpaceO{"H", "2", " ", "O", " "};
    const QString h2SpaceOKinds = QStringLiteral("sfwsw");
    QTest::newRow("no-break space") << QStringLiteral("\u00A0CH4") << spaceCh4 << spaceCh4Kinds;
    QTest::newRow("narrow no-break space")
        << QStringLiteral("\u202FCH4") << spaceCh4 << spaceCh4Kinds;
    QTest::newRow("ideographic space") << QStringLiteral("\u3000CH4") << spaceCh4 << spaceCh4Kinds;
    QTest::newRow("byte-order mark") << QStringLiteral("\uFEFFCH4") << ch4 << ch4Kinds;
    QTest::newRow("zero-width space") << QStringLiteral("\u200BCH4") << ch4 << ch4Kinds;
    QTest::newRow("soft hyphen") << QStringLiteral("\u00ADCH4") << ch4 << ch4Kinds;
    QTest::newRow("joiners inside") << QStringLiteral("C\u200DH\u20604") << ch4 << ch4Kinds;
    QTest::newRow("direction marks") << QStringLiteral("\u200ECH4\u200F") << ch4 << ch4Kinds;
    QTest::newRow("variation selector") << QStringLiteral("CH4\uFE0F") << ch4 << ch4Kinds;
    // The NUL is appended as QChar(0); like the tab and the line separator, it parts H2 from O
    // with a space token.
    QTest::newRow("NUL") << QStringLiteral("H2") + QChar(0) + QLatin1Char('O') << h2SpaceO
                         << h2SpaceOKinds;
    QTest::newRow("tab") << QStringLiteral("H2\tO") << h2SpaceO << h2SpaceOKinds;
    QTest::newRow("line separator") << QStringLiteral("H2\u2028O") << h2SpaceO << h2SpaceOKinds;
    // The emoji is a surrogate pair, two QChars in UTF-16, yet it comes back as one token with one
    // kind letter.
    QTest::newRow("emoji") << QStringLiteral("C\U0001F600")
                           << QStringList{"C", QStringLiteral("\U0001F600"), " "}
                           << "ssw";
    QTest::newRow("emoji after a count")
        << QStringLiteral("H2\U0001F600")
        << QStringList{"H", "2", QStringLiteral("\U0001F600"), " "} << "sfsw";
    QTest::newRow("emoji after a minus")
        << QStringLiteral("Cl-\U0001F600")
        << QStringList{"C", "l", "-", QStringLiteral("\U0001F600"), " "} << "ssmsw";
    // A surrogate half with no partner becomes one U+FFFD token, whether it is a high half at the
    // end or a low half at the start.
    QTest::newRow("high half alone") << QString(QLatin1Char('C')) + QChar(0xD83D)
                                     << QStringList{"C", QStringLiteral("\uFFFD"), " "}
                                     << "ssw";
    QTest::newRow("low half alone") << QString(QChar(0xDE00)) + QLatin1Char('C')
                                    << QStringList{QStringLiteral("\uFFFD"), "C", " "}
                                    << "ssw";
}

void TestCvTokenList::charactersAsSeen()
{
    QFETCH(QString, text);
    QFETCH(QStringList, texts);
    QFETCH(QString, kinds);
    CvTokenList list;
    // Every row here runs in mode 1.
    tokenise(list, text, 1);
    QCOMPARE(textsOf(list), texts);
    QCOMPARE(kindLetters(list), kinds);
}

// Nothing typed vanishes: over many short lines (randomShortLine), every character but a space is
// drawn (upper-cased where it starts an element).
void TestCvTokenList::everyTypedCharacterShows_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("text") << 0;
    QTest::newRow("structure") << 1;
    QTest::newRow("structure with Ph") << 2;
}

void TestCvTokenList::everyTypedCharacterShows()
{
    QFETCH(int, mode);
    // A fixed seed makes the 20000 lines the same on each run, so a failure can be reproduced, and
    // the message gives the typed line, what was shown and the kind letters.
    QRandomGenerator random(42);
    const CvOptions options;
    for (int line = 0; line < 20000; ++line) {
        const QString typed = randomShortLine(random);
        CvTokenList list;
        list.setElementMode(CvElementMode(mode));
        // setText is given options and also nests arrow texts and nuclide stacks, which tokenise
        // does not, so appendShown has to walk the nested lists.
        QVERIFY(list.setText(typed, &options));
        QString shown;
        appendShown(list, shown);
        // Both sides go through withoutSpaces, so spacing and case may differ, but every other
        // character has to appear, in the same order.
        QVERIFY2(withoutSpaces(shown) == withoutSpaces(typed),
                 qPrintable(QStringLiteral("\"%1\" shows \"%2\" (kinds %3)")
                                .arg(typed, shown, kindLetters(list))));
    }
}

void TestCvTokenList::elementStarts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kinds");
    // These kinds are read after the element pass, unlike the kinds rows: a letter that starts an
    // element gets its own letter, and an unknown mode such as 7 starts none.
    QTest::newRow("nacl") << "nacl" << 0 << "esesw";
    QTest::newRow("ph in mode 2") << "ph" << 2 << "esw";
    QTest::newRow("ph in mode 0") << "ph" << 0 << "eew";
    QTest::newRow("unknown mode") << "nacl" << 7 << "ssssw";
    QTest::newRow("star in mode 1 stays a symbol") << "*" << 1 << "sw";
    // An ion name is matched only where it begins: after X, Ba2+ is not matched as an ion, but
    // after a space ba2+ is.
    QTest::newRow("ion after a letter is not matched") << "XBa2+" << 0 << "sssfqw";
    QTest::newRow("ion after a space") << "X ba2+" << 0 << "swesqqw";
}

void TestCvTokenList::elementStarts()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QString, kinds);
    CvTokenList list;
    tokenise(list, text, mode);
    QCOMPARE(kindLetters(list), kinds);
}

void TestCvTokenList::nestedPreviewLine()
{
    CvTokenList list;
    const CvOptions options;
    // One line exercises re-casing, a charge and a phase, an equilibrium arrow, a nuclide stack,
    // and an arrow with texts above and below.
    QVERIFY(list.setText(QStringLiteral("co32-(aq)<>{238,92}U=\"ABOVE\",\"BELOW\">"), &options));
    QCOMPARE(list.combinedText(), QStringLiteral("CO32-(aq)<{238,92U=\"ABOVE\" ,\"BELOW\"  "));
    int brace = -1;
    int arrows = 0;
    int secondArrow = -1;
    // Keeps the last open brace and the second arrow: the first arrow counted is the typed <>, and
    // the second is the = that carries the quoted texts.
    for (int i = 0; i < list.count(); ++i) {
        if (list.kind(i) == CvOpenBrace)
            brace = i;
        if (list.kind(i) == CvSingleArrow || list.kind(i) == CvEquilibriumArrow) {
            if (++arrows == 2)
                secondArrow = i;
        }
    }
    QVERIFY(brace >= 0);
    // The brace token carries the stack, 238 in its above list and 92 in its below list, one token
    // per digit and, unlike an arrow's lists, with no final space.
    const CvToken &stack = list.token(brace);
    QCOMPARE(stack.level, int(CvNuclideStack));
    QVERIFY(stack.above && stack.below);
    QCOMPARE(textsOf(*stack.above), QStringList({"2", "3", "8"}));
    QCOMPARE(levelLetters(*stack.above), QStringLiteral("UUU"));
    QCOMPARE(textsOf(*stack.below), QStringList({"9", "2"}));
    QCOMPARE(levelLetters(*stack.below), QStringLiteral("DD"));
    // The symbol right after the brace stays in the main list.
    QCOMPARE(list.tokenText(brace + 1), QStringLiteral("U"));

    QVERIFY(secondArrow >= 0);
    const CvToken &arrow = list.token(secondArrow);
    QVERIFY(arrow.above && arrow.below);
    QCOMPARE(arrow.above->combinedText(), QStringLiteral("\"ABOVE\" "));
    QCOMPARE(arrow.below->combinedText(), QStringLiteral("\"BELOW\" "));
    // The quoted letters show; the quotes are hidden.
    QCOMPARE(levelLetters(*arrow.above), QStringLiteral("xpppppxp"));
}

void TestCvTokenList::arrowTextsAboveWithLayout_data()
{
    // Layouts 1, 2 and 6 put both comma-separated texts above the arrow as one list and keep the
    // comma; 0 and 3 split them, and the second text goes below.
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("bothAbove");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("3") << 3 << false;
    QTest::newRow("6") << 6 << true;
}

void TestCvTokenList::arrowTextsAboveWithLayout()
{
    QFETCH(int, layout);
    QFETCH(bool, bothAbove);
    CvOptions options;
    options.ArrowTextLayout = layout;
    CvTokenList list;
    QVERIFY(list.setText(QStringLiteral("=a,b>"), &options));
    QCOMPARE(list.count(), 2); // the arrow and the final space
    const CvToken &arrow = list.token(0);
    QVERIFY(arrow.above);
    if (bothAbove) {
        QCOMPARE(textsOf(*arrow.above), QStringList({"a", ",", "b", " "}));
        QVERIFY(!arrow.below);
    } else {
        QCOMPARE(textsOf(*arrow.above), QStringList({"a", " "}));
        QVERIFY(arrow.below);
        // A lone "b" is boron.
        QCOMPARE(textsOf(*arrow.below), QStringList({"B", " "}));
    }
}

void TestCvTokenList::arrowWithoutCloserTakesTheRest()
{
    CvTokenList list;
    const CvOptions options;
    QVERIFY(list.setText(QStringLiteral("A=heat"), &options));
    // The main list holds only A and the arrow, because with no closing > the arrow's text runs
    // from the = to the end: four letters of heat plus two spaces give six tokens.
    QCOMPARE(list.count(), 2);
    QVERIFY(list.token(1).above);
    // The line's own final space, then the one a nested list gains.
    QCOMPARE(list.token(1).above->count(), 6);
    // The nested text is drawn at 6 points, as the first token's font shows.
    QCOMPARE(list.token(1).above->tokens.first()->font.pointSizeF(), 6.0);
}

void TestCvTokenList::copyLeavesNestedListsBehind()
{
    CvTokenList list;
    const CvOptions options;
    QVERIFY(list.setText(QStringLiteral("=x>"), &options));
    QVERIFY(list.token(0).above);
    // Copy-constructing a token copies its text but not its above and below pointers, so the copy
    // has no nested lists of its own.
    const CvToken copy(list.token(0));
    QVERIFY(!copy.above && !copy.below);
    QCOMPARE(copy.text, QStringLiteral("="));
    // Afterwards token 0's below list holds just the copy.
    list.appendBelow(0, copy);
    QCOMPARE(list.token(0).below->count(), 1);
}

void TestCvTokenList::blankTokenOutsideList()
{
    // On an empty list every index is out of range: reads give kind 0 and empty text, writes are
    // ignored, and token() returns a blank token instead of failing.
    CvTokenList list;
    QCOMPARE(list.kind(-1), 0);
    QCOMPARE(list.kind(3), 0);
    QVERIFY(list.tokenText(5).isEmpty());
    list.setKind(2, CvSymbol);
    list.setLevel(-1, CvSuper);
    list.setTokenText(9, QStringLiteral("x"));
    QCOMPARE(list.token(7).kind, 0);
    QVERIFY(list.token(7).text.isEmpty());
    // A range that runs past both ends gives an empty string.
    QCOMPARE(list.rangeText(-4, 10), QString());
}

void TestCvTokenList::nearestNonSpace()
{
    CvTokenList list;
    // "A  B" gives five tokens: A, two spaces, B and the final space.
    QVERIFY(list.tokenise(QStringLiteral("A  B")));
    // The search starts before the given index: from 3 it skips the spaces at 2 and 1 and stops at
    // A at 0; from 0 nothing lies before, so the index is -1 and the kind 0.
    QCOMPARE(list.previousNonSpaceIndex(3), 0);
    QCOMPARE(list.previousNonSpaceKind(3), int(CvSymbol));
    QCOMPARE(list.previousNonSpaceIndex(0), -1);
    QCOMPARE(list.previousNonSpaceKind(0), 0);
    // lastText(2) joins the last two tokens, B and the final space; rangeText(0, 1) includes both
    // ends, giving A and the space after it.
    QCOMPARE(list.lastText(2), QStringLiteral("B "));
    QCOMPARE(list.rangeText(0, 1), QStringLiteral("A "));
}

PM_TEST_MAIN(TestCvTokenList)
#include "tst_cvtokenlist.moc"
