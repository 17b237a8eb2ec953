/*
 * Exercises PmEngine's parse entry points as Qt Test slots. Each case builds a PmOptions record,
 * often through optionsWith, then calls parseEquation or setEquationText and compares
 * tokentree::print of rootRow with an expected string of KIND:text tokens; the rows show the typed
 * text after '=' where the shown text differs, and the run index after '/'. Most cases stop the
 * engine after the flat row, so tokens appear as cut, before any grouping pass. Other cases check
 * when a parse is skipped, when keyword tables are rebuilt, how tokens map back to font runs, and
 * the limits on macro growth and very long input.
 */
#include "childprocess.h"
#include "pmengine.h"
#include "pmtoken.h"
#include "rylocaleseparators.h"
#include "testmain.h"
#include "tokentree.h"

#include <QLocale>
#include <QtTest>

namespace {

// Switches named in a test row, applied to a preset-0 record.
PmOptions optionsWith(const QString &switches)
{
    // Starts from a default record, so a row with no switches tests the defaults. Each
    // comma-separated name then flips one field.
    PmOptions options;
    // SkipEmptyParts lets the empty switches column of most rows produce no names at all, rather
    // than one empty name that would hit qFatal.
    const QStringList names = switches.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        if (name == QLatin1String("plain"))
            options.plainMode = true;
        else if (name == QLatin1String("marker"))
            options.useEquationMarker = true;
        else if (name == QLatin1String("noWingdings"))
            options.UseWingdings = false;
        else if (name == QLatin1String("noQuotes"))
            options.useQuotedText = false;
        else if (name == QLatin1String("noMacros"))
            options.useMacros = false;
        else if (name == QLatin1String("noAbbreviations"))
            options.UseZaveridevEntry = false;
        else if (name == QLatin1String("degreeLetter"))
            options.useDegreeLetter = true;
        else if (name == QLatin1String("arrowsOff")) {
            // The row that uses this switch is named for presets other than 0, so the preset
            // number is moved off 0 together with the flag.
            options.UseIndicatedVectors = false;
            options.presetNumber = 5;
        } else
            qFatal("unknown switch %s", qPrintable(name));
    }
    // Any name not listed above aborts the run, so a mistyped switch in a data row cannot pass
    // silently with default options.
    return options;
}

// Parses with a fresh engine, so no cached text or table from an earlier row can make
// parseEquation skip the work.
QString parseFlat(const QString &text, const PmOptions &options)
{
    PmEngine engine;
    // Stopping after the flat row keeps every cut token side by side in rootRow, which is what the
    // flatRow expectations list.
    engine.setParseStop(PmEngine::ParseStop::AfterFlatRow);
    engine.parseEquation(text, &options);
    return tokentree::print(engine.rootRow);
}

// Builds one PmFontRun per text, laid end to end: for {"a+", "cos", "x"} the starts are 0, 2 and 5
// and the lengths 2, 3 and 1.
QList<PmFontRun> fontRunsFor(const QStringList &runTexts)
{
    QList<PmFontRun> runs;
    int start = 0;
    for (const QString &runText : runTexts) {
        PmFontRun run;
        // The hue steps 40 degrees per run and wraps at 360, so neighbouring runs differ in
        // colour; run 9 repeats the hue of run 0.
        run.color = QColor::fromHsv(runs.size() * 40 % 360, 255, 255);
        run.start = start;
        run.length = runText.length();
        // The next run begins where this one ends, so the runs cover the joined text with no gaps
        // or overlaps.
        start += run.length;
        runs << run;
    }
    return runs;
}

} // namespace

// One private slot per case; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestPmEngine : public QObject
{
    Q_OBJECT

private slots:
    void newEngine();
    void flatRow_data();
    void flatRow();
    void parseSkipsUnchangedInput();
    void keywordTablesAreKeptUnlessRebuilt();
    void editedListTakesEffectOnTheNextParse_data();
    void editedListTakesEffectOnTheNextParse();
    void setEquationTextComparesTheTextOnly();
    void runMapping_data();
    void runMapping();
    void runMappingOfTheFullTree();
    void runMappingOfALongText();
    void macroExpansionIsCapped();
    void longInputStaysFlat();
    void commaLocale_data();
    void commaLocale();
};

void TestPmEngine::newEngine()
{
    // Checks the state a default-constructed engine starts in.
    PmEngine engine;
    // Both anchors must start with no kind, no width, no relation, and -1 in every index and
    // position field.
    for (const PmAlignAnchor *anchor : {&engine.leadingAnchor, &engine.mainAnchor}) {
        QCOMPARE(anchor->kind, 0);
        QCOMPARE(anchor->width, 0);
        QVERIFY(!anchor->relation);
        for (int value : {anchor->index, anchor->x, anchor->nextIndex, anchor->nextX,
                          anchor->gapAfter, anchor->previousIndex, anchor->previousRight,
                          anchor->gapBefore, anchor->contentWidth, anchor->frontSpacerIndex})
            QCOMPARE(value, -1);
    }
    // A new engine has no keyword tables built and nothing to measure, so the first parse has to
    // build both.
    QVERIFY(engine.alignFlag);
    QVERIFY(!engine.tablesBuilt);
    QVERIFY(!engine.needsMeasuring);
    QCOMPARE(engine.horizontalAnchor, 1);
    QCOMPARE(engine.verticalAnchor, -1);
    QVERIFY(engine.sourceText.isEmpty());
    QVERIFY(engine.rootRow.isEmpty());
    QCOMPARE(engine.keywordTables.mainTable.count(), 0);
    // The main keyword table starts empty but with room for 200 entries reserved.
    QCOMPARE(engine.keywordTables.mainTable.capacity(), 200);
    QCOMPARE(engine.options.presetNumber, 0);

    // An empty text on a new engine is the text of the last parse already.
    QVERIFY(!engine.parseEquation(QString(), nullptr));
    // The skipped parse leaves the tree empty rather than building a tree for the empty text.
    QVERIFY(engine.rootRow.isEmpty());
}

void TestPmEngine::flatRow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QString>("expected");

    // The expected cut of the quadratic formula, shared by the typed row and the macro row so the
    // two must agree token for token.
    const QString quadratic = QStringLiteral(
        "VARIABLE:x EQUAL:= OPEN:( SUBTRACT:- VARIABLE:b RAW=+-:\u00b1 SQRT:sr OPEN:( VARIABLE:b "
        "NUMBER:2 SUBTRACT:- NUMBER:4 VARIABLE:a VARIABLE:c CLOSE:) CLOSE:) DIVIDE:/ NUMBER:2 "
        "VARIABLE:a");
    QTest::newRow("quadratic formula") << "x=(-b+-sr(b2-4ac))/2a" << "" << quadratic;
    // The macro qf must expand to the same flat row as the formula typed out in full.
    QTest::newRow("its macro parses as if typed") << "qf" << "" << quadratic;
    // With macros off, the macro name is cut like any letters.
    QTest::newRow("macros off") << "qf" << "noMacros" << "VARIABLE:q VARIABLE:f";
    QTest::newRow("macro of digits")
        << "pv7" << "" << "NUMBER:3.1415927";

    // Text between quotes becomes one QUOTED token, so "pi" is not turned into the Greek keyword;
    // outside the quotes the usual keywords still apply.
    QTest::newRow("quoted keyword stays text")
        << "say \"pi\" now" << ""
        << "VARIABLE:s VARIABLE:a VARIABLE:y SPACE:\\  QUOTED:\"pi\" SPACE:\\  VARIABLE:n "
           "UNBOLDSYMBOL=o:\u2218 VARIABLE:w";
    // With quoted text off, the quote marks stay raw and the keyword inside them is found.
    QTest::newRow("quotes off") << "\"pi\"" << "noQuotes"
                                << "RAW:\" GREEK=pi:\u03c0 RAW:\"";
    QTest::newRow("unclosed quote runs to the end") << "a\"bc" << "" << "VARIABLE:a QUOTED:\"bc";

    // A second point cannot join the first number, so it starts a new one: 1.2.3 cuts into 1.2 and
    // .3.
    QTest::newRow("second point starts a number") << "1.2.3" << "" << "NUMBER:1.2 NUMBER:.3";
    // A full stop with no digit after it is cut as quoted text, both after a number and on its
    // own.
    QTest::newRow("trailing full stop") << "5." << "" << "NUMBER:5 QUOTED:.";
    QTest::newRow("lone full stop") << "." << "" << "QUOTED:.";
    QTest::newRow("double full stop") << "5.." << "" << "NUMBER:5 QUOTED:. QUOTED:.";

    // An equation number is recognised only with no letter directly before or after it, as the
    // next two rows show.
    QTest::newRow("equation number between spaces")
        << " (1) " << "" << "SPACE:\\  EQUATIONNUMBER=(1):\u2460 SPACE:\\ ";
    QTest::newRow("equation number alone") << "(9)" << "" << "EQUATIONNUMBER=(9):\u2468";
    QTest::newRow("no equation number after a letter")
        << "x(1)" << "" << "VARIABLE:x OPEN:( NUMBER:1 CLOSE:)";
    QTest::newRow("no equation number before a letter")
        << "(1)x" << "" << "OPEN:( NUMBER:1 CLOSE:) VARIABLE:x";
    // With the noWingdings switch the same text is cut as brackets around a number.
    QTest::newRow("equation numbers off")
        << " (1) " << "noWingdings" << "SPACE:\\  OPEN:( NUMBER:1 CLOSE:) SPACE:\\ ";

    QTest::newRow("marker: # is still a closing bracket") << "#" << "marker" << "CLOSE:#";
    // The longest keyword at a position wins: <=> here, and <= rather than < in the next row.
    QTest::newRow("relation keyword") << "<=>" << "" << "SPACEDSYMBOL=<=>:\u21d4";
    QTest::newRow("longest keyword wins")
        << "a<=b" << "" << "VARIABLE:a SPACEDSYMBOL=<=:\u2264 VARIABLE:b";
    // A capital S does not match the keyword sin, so each letter stays a variable.
    QTest::newRow("keywords are case-sensitive")
        << "Sin" << "" << "VARIABLE:S VARIABLE:i VARIABLE:n";
    QTest::newRow("function") << "sinx" << "" << "FUNCTION:sin VARIABLE:x";
    QTest::newRow("longer function") << "sinhx" << "" << "FUNCTION:sinh VARIABLE:x";
    // The inverse form sin-1 is matched as one keyword of its own kind, not as sin followed by a
    // subtraction.
    QTest::newRow("inverse function")
        << "sin-1x" << "" << "ARCSINCOSTAN:sin-1 VARIABLE:x";
    QTest::newRow("unit") << "5 cm" << "" << "NUMBER:5 SPACE:\\  UNIT:cm";
    QTest::newRow("arrow keyword") << "a-->b" << "" << "VARIABLE:a IVRIGHT:--> VARIABLE:b";
    // Outside preset 0 with the arrow switch off, --> is no longer one token and is cut as a minus
    // followed by the shorter -> keyword.
    QTest::newRow("arrows off outside preset 0")
        << "a-->b" << "arrowsOff" << "VARIABLE:a SUBTRACT:- SPACEDSYMBOL=->:\u2192 VARIABLE:b";
    // With abbreviations on, the typed pair xx is cut as x followed by the number 2.
    QTest::newRow("abbreviation") << "xx" << "" << "VARIABLE:x NUMBER:2";
    QTest::newRow("abbreviations off") << "xx" << "noAbbreviations" << "VARIABLE:x VARIABLE:x";
    QTest::newRow("backtick is an unbold degree sign")
        << "90`" << "" << "NUMBER:90 UNBOLDSYMBOL=`:\u00b0";
    QTest::newRow("spaces, no-break space and no-space keyword")
        << QString("a \u00a0b!!c") << ""
        << "VARIABLE:a SPACE:\\  NOSPACE:\u00a0 VARIABLE:b NOSPACE:!! VARIABLE:c";
    QTest::newRow("operators and relations")
        << "a+b*c>d<e" << ""
        << "VARIABLE:a ADD:+ VARIABLE:b MULTIPLY:* VARIABLE:c GREATER:> VARIABLE:d LESS:< "
           "VARIABLE:e";
    // The braces print escaped; the ampersand's kind has no name in the printer and shows as its
    // number.
    QTest::newRow("separator, column mark, brackets")
        << "f{a,b}&[c]" << ""
        << "VARIABLE:f OPEN:\\{ VARIABLE:a SEPARATOR:, VARIABLE:b CLOSE:\\} KIND57:& OPEN:[ "
           "VARIABLE:c CLOSE:]";
    QTest::newRow("power, subscript, tab")
        << QString("x^2\\n\u00bbd") << ""
        << QString("VARIABLE:x POWER:^ NUMBER:2 SUBSCRIPT:\\\\ VARIABLE:n TAB:\u00bb VARIABLE:d");
    QTest::newRow("degree letter") << "y" << "degreeLetter" << "VARIABLE:y";
    // Characters no rule claims stay together in one RAW token.
    QTest::newRow("unclaimed characters stay raw")
        << "a!?$" << "" << "VARIABLE:a RAW:!?$";

    // Plain mode leaves operators and letters as raw text, but division, Greek keywords, numbers
    // and spaces are still cut, as the next rows show.
    QTest::newRow("plain: no operators or letters") << "a+b" << "plain" << "RAW:a+b";
    QTest::newRow("plain: division") << "a/b" << "plain" << "RAW:a DIVIDE:/ RAW:b";
    QTest::newRow("plain: Greek, numbers and spaces")
        << "2 pi" << "plain" << "NUMBER:2 SPACE:\\  GREEK=pi:\u03c0";
    // Empty input prints as an empty string, even with a switch set.
    QTest::newRow("empty text") << "" << "marker" << "";
}

void TestPmEngine::flatRow()
{
    QFETCH(QString, text);
    QFETCH(QString, switches);
    QFETCH(QString, expected);
    // Each row is parsed afresh, so rows cannot affect one another through engine state.
    QCOMPARE(parseFlat(text, optionsWith(switches)), expected);
}

// Checks that parseEquation returns false and leaves the tree alone when neither the text nor any
// layout option has changed.
void TestPmEngine::parseSkipsUnchangedInput()
{
    PmOptions options;
    PmEngine engine;
    QVERIFY(engine.parseEquation(QStringLiteral("x+1"), &options));
    QVERIFY(engine.needsMeasuring);
    QCOMPARE(engine.sourceText, QStringLiteral("x+1"));
    // Keeps the token pointers and the factory count, so the test can tell a kept tree from a
    // rebuilt tree that merely prints the same.
    const QList<PmToken *> first = engine.rootRow.tokens;
    const int tokens = engine.factory.count();

    QVERIFY(!engine.parseEquation(QStringLiteral("x+1"), &options));
    QCOMPARE(engine.rootRow.tokens, first); // the first tree stays in place
    QCOMPARE(engine.factory.count(), tokens);

    // Colour and tab width changes do not make parseEquation return true for the same text.
    options.FontColor = Qt::red; // not a layout option
    QVERIFY(!engine.parseEquation(QStringLiteral("x+1"), &options));
    options.TabWidth = 40;
    QVERIFY(!engine.parseEquation(QStringLiteral("x+1"), &options));

    // Flipping layoutToggle makes the same text parse again and copies the flag into the engine's
    // own options, so the very next identical call is skipped again.
    options.layoutToggle = !options.layoutToggle; // a confirmed options dialog
    QVERIFY(engine.parseEquation(QStringLiteral("x+1"), &options));
    QCOMPARE(engine.options.layoutToggle, options.layoutToggle);
    QVERIFY(!engine.parseEquation(QStringLiteral("x+1"), &options));

    // A font size change also counts as a layout change and forces a new parse.
    options.Font.setPointSize(20);
    QVERIFY(engine.parseEquation(QStringLiteral("x+1"), &options));
    QCOMPARE(engine.options.Font, options.Font);

    QVERIFY(engine.parseEquation(QStringLiteral("x+2"), &options));
    QCOMPARE(tokentree::print(engine.rootRow), QStringLiteral("VARIABLE:x ADD:+ NUMBER:2"));

    // Without options the engine's own record serves.
    QVERIFY(engine.parseEquation(QStringLiteral("y"), nullptr));
    QCOMPARE(tokentree::print(engine.rootRow), QStringLiteral("VARIABLE:y"));
}

// Checks that keyword tables built once are reused while rebuildKeywordTables is false.
void TestPmEngine::keywordTablesAreKeptUnlessRebuilt()
{
    PmOptions options;
    options.rebuildKeywordTables = false;
    // The flat row shows the keywords as cut; the later passes would turn "p" and "i" into
    // vectors.
    PmEngine engine;
    engine.setParseStop(PmEngine::ParseStop::AfterFlatRow);
    // The first parse builds the tables even though rebuildKeywordTables is false, because none
    // exist yet.
    QVERIFY(engine.parseEquation(QStringLiteral("pi"), &options));
    QVERIFY(engine.tablesBuilt);
    QCOMPARE(tokentree::print(engine.rootRow), QStringLiteral("GREEK=pi:\u03c0"));

    // The tables of the first parse stay...
    options.greekList.clear();
    // The trailing space makes the text differ from the last parse, so this call parses again; pi
    // is still Greek although greekList is now empty.
    QVERIFY(engine.parseEquation(QStringLiteral("pi "), &options));
    QCOMPARE(tokentree::print(engine.rootRow), QStringLiteral("GREEK=pi:\u03c0 SPACE:\\ "));

    // ...until the options ask for a rebuild.
    options.rebuildKeywordTables = true;
    // With a rebuild requested, the emptied Greek list takes effect and pi is cut into two
    // letters.
    QVERIFY(engine.parseEquation(QStringLiteral("pi"), &options));
    QCOMPARE(tokentree::print(engine.rootRow), QStringLiteral("VARIABLE:p VARIABLE:i"));
}

void TestPmEngine::editedListTakesEffectOnTheNextParse_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cached");
    // Every kind of edit is tried with the shared keyword-table cache both on and off.
    for (const bool cached : {true, false}) {
        const char *tag = cached ? "cached" : "uncached";
        QTest::addRow("shortcut pairs, %s", tag) << "abbreviationList" << "zz" << cached;
        QTest::addRow("macros, %s", tag) << "MacroList" << "zz" << cached;
        QTest::addRow("functions, %s", tag) << "functionList" << "zz" << cached;
        QTest::addRow("logic word, %s", tag) << "logicAnd" << "_and" << cached;
        QTest::addRow("arc keyword, %s", tag) << "useArcKeyword" << "arc" << cached;
    }
}

// Checks that an edited keyword list is read by the next parse of the same engine, with and
// without the cache.
void TestPmEngine::editedListTakesEffectOnTheNextParse()
{
    QFETCH(QString, list);
    QFETCH(QString, text);
    QFETCH(bool, cached);
    // Sets the process-wide cache switch for this row; it is set back to on at the end of the
    // slot.
    PmCaches::current().keywordTables = cached;
    PmOptions options;
    // The default options ask for a rebuild on each parse, which this test relies on.
    QVERIFY(options.rebuildKeywordTables);
    PmEngine engine;
    engine.setParseStop(PmEngine::ParseStop::AfterFlatRow);
    QVERIFY(engine.parseEquation(text, &options));
    const QString before = tokentree::print(engine.rootRow);

    // Applies the one edit named by the row; the last branch toggles useArcKeyword.
    if (list == QLatin1String("abbreviationList"))
        options.abbreviationList += QStringLiteral(",zz,945");
    else if (list == QLatin1String("MacroList"))
        options.MacroList = QStringLiteral("zz%a+b%") + options.MacroList;
    else if (list == QLatin1String("functionList"))
        options.functionList += QStringLiteral(",zz");
    else if (list == QLatin1String("logicAnd"))
        options.logicAnd = options.logicAnd == QLatin1String("8743") ? QStringLiteral("8744")
                                                                     : QStringLiteral("8743");
    else
        options.useArcKeyword = !options.useArcKeyword;

    // The next keystroke's parse reads the edited list.
    text += QLatin1Char(' ');
    // The appended space makes the text differ from the first parse, so the engine parses again
    // instead of skipping.
    QVERIFY(engine.parseEquation(text, &options));
    const QString after = tokentree::print(engine.rootRow);
    PmEngine fresh;
    fresh.setParseStop(PmEngine::ParseStop::AfterFlatRow);
    // A fresh engine has no earlier tables, so its tree is the reference for what the edited
    // options should produce.
    QVERIFY(fresh.parseEquation(text, &options));
    QCOMPARE(after, tokentree::print(fresh.rootRow));
    // The edit must change more than the added space, or the row would pass even if the list were
    // ignored.
    QVERIFY2(after != before + QStringLiteral(" SPACE:\\ "), qPrintable(before));
    PmCaches::setAll(true);
}

// Checks that setEquationText decides whether to parse from the text alone, unlike parseEquation.
void TestPmEngine::setEquationTextComparesTheTextOnly()
{
    const QStringList runTexts = {QStringLiteral("a+"), QStringLiteral("cos"), QStringLiteral("x")};
    PmOptions options;
    PmEngine engine;
    // The run texts join to the equation text and come with three font runs, which are stored as
    // formattedRuns.
    QVERIFY(engine.setEquationText(QStringLiteral("a+cosx"), runTexts, fontRunsFor(runTexts),
                                   &options));
    QCOMPARE(engine.formattedRuns.size(), 3);
    const QList<PmToken *> first = engine.rootRow.tokens;

    options.Font.setPointSize(30);
    options.layoutToggle = !options.layoutToggle;
    // Same text with a new font size, a flipped layout toggle and no runs: no parse, the old tree
    // and the three stored runs stay, and the new options are not taken.
    QVERIFY(!engine.setEquationText(QStringLiteral("a+cosx"), runTexts, {}, &options));
    QCOMPARE(engine.rootRow.tokens, first);
    QCOMPARE(engine.formattedRuns.size(), 3);
    QVERIFY(engine.options.Font.pointSize() != 30);

    // A new text always parses, also under unchanged options.
    QVERIFY(engine.setEquationText(QStringLiteral("a+cos"), {QStringLiteral("a+cos")}, {},
                                   &options));
    // The call with a new text takes the options passed in and replaces the stored runs with the
    // empty list it was given.
    QCOMPARE(engine.options.Font.pointSize(), 30);
    QVERIFY(engine.formattedRuns.isEmpty());
}

// Each row gives run texts and the flat row expected with each token's run index after the slash.
void TestPmEngine::runMapping_data()
{
    QTest::addColumn<QStringList>("runTexts");
    QTest::addColumn<QString>("expected");

    // The o inside cos would be a keyword on its own, yet cos is cut as a function and keeps the
    // run it was typed in.
    QTest::newRow("function despite the keyword o")
        << QStringList{"a+", "cos", "x"} << "VARIABLE/0:a ADD/0:+ FUNCTION/1:cos VARIABLE/2:x";
    // A function split over two runs takes the run of its first character.
    QTest::newRow("function split over runs")
        << QStringList{"a+c", "os"} << "VARIABLE/0:a ADD/0:+ FUNCTION/0:cos";
    QTest::newRow("quoted keyword")
        << QStringList{"say ", "\"pi\"", " now"}
        << "VARIABLE/0:s VARIABLE/0:a VARIABLE/0:y SPACE/0:\\  QUOTED/1:\"pi\" SPACE/2:\\  "
           "VARIABLE/2:n UNBOLDSYMBOL/2=o:\u2218 VARIABLE/2:w";
    // A quote opened in one run and closed in the next is one QUOTED token in run 0; the x after
    // it is in run 2.
    QTest::newRow("quote open across runs")
        << QStringList{"\"p", "i\"", "x"} << "QUOTED/0:\"pi\" VARIABLE/2:x";
    // The token shows a character other than the typed >=, yet it is still mapped to run 1 where
    // >= was typed.
    QTest::newRow("replacement character")
        << QStringList{"x", ">=", "y"} << "VARIABLE/0:x SPACEDSYMBOL/1=>=:\u2265 VARIABLE/2:y";
    // Identical texts are matched in order, so each a takes the next free run rather than all
    // taking run 0.
    QTest::newRow("repeated letters take the next free place")
        << QStringList{"a", "a", "a"} << "VARIABLE/0:a VARIABLE/1:a VARIABLE/2:a";
    // Every token of the macro's expansion is mapped to run 0, where qf was typed.
    QTest::newRow("macro")
        << QStringList{"qf", "+1"}
        << "VARIABLE/0:x EQUAL/0:= OPEN/0:( SUBTRACT/0:- VARIABLE/0:b RAW/0=+-:\u00b1 SQRT/0:sr "
           "OPEN/0:( VARIABLE/0:b NUMBER/0:2 SUBTRACT/0:- NUMBER/0:4 VARIABLE/0:a VARIABLE/0:c "
           "CLOSE/0:) CLOSE/0:) DIVIDE/0:/ NUMBER/0:2 VARIABLE/0:a ADD/1:+ NUMBER/1:1";
    // The equation-number table takes no part in the substitution: the circled digit is not
    // found and keeps no run (-1), which the next token does not inherit since it is found.
    QTest::newRow("text not found")
        << QStringList{" (1) ", "x"} << "SPACE/0:\\  EQUATIONNUMBER=(1):\u2460 SPACE/0:\\  "
                                        "VARIABLE/1:x";
    // The text holds a second letter that no run covers; its index is the number of runs, 1 here.
    QTest::newRow("position beyond every run gives the number of runs")
        << QStringList{"a"} << "VARIABLE/0:a VARIABLE/1:b";
    // With no run texts every token gets run 0.
    QTest::newRow("no run texts") << QStringList{} << "VARIABLE/0:a VARIABLE/0:b";
}

void TestPmEngine::runMapping()
{
    QFETCH(QStringList, runTexts);
    QFETCH(QString, expected);
    // The equation text is normally the run texts joined together.
    QString text = runTexts.join(QString());
    // The last two rows give run texts shorter than the text.
    if (QByteArray(QTest::currentDataTag()).startsWith("position") || runTexts.isEmpty())
        text = QStringLiteral("ab");
    PmOptions options;
    // The flat row holds every token side by side; the grouping passes would hide most of them.
    PmEngine engine;
    engine.setParseStop(PmEngine::ParseStop::AfterFlatRow);
    // Font runs are made to match the run texts, one run per text.
    QVERIFY(engine.setEquationText(text, runTexts, fontRunsFor(runTexts), &options));
    QCOMPARE(tokentree::print(engine.rootRow), expected);
}

// Checks the run mapping after all parse passes, not only on the flat row.
void TestPmEngine::runMappingOfTheFullTree()
{
    // After every pass the function and its argument sit in invisible groups; the mapping walks
    // into them and still finds each text in its own run.
    const QStringList runTexts = {QStringLiteral("a+"), QStringLiteral("cos"), QStringLiteral("x")};
    PmOptions options;
    PmEngine engine;
    QVERIFY(engine.setEquationText(runTexts.join(QString()), runTexts, fontRunsFor(runTexts),
                                   &options));
    QStringList found;
    // Visits nested tokens too and keeps only functions and variables, with their run indexes.
    tokentree::forEachToken(engine.rootRow, [&found](const PmToken *token) {
        if (token->kind == TK_FUNCTION || token->kind == TK_VARIABLE)
            found << token->text() + QLatin1Char('@') + QString::number(token->runIndex);
    });
    QCOMPARE(found.join(QLatin1Char(' ')), QStringLiteral("a@0 cos@1 x@2"));
}

// Builds 1000 runs a0+, a1+ and so on, about 4000 characters in all.
void TestPmEngine::runMappingOfALongText()
{
    // Past a couple of thousand characters the texts are looked up in a table; each token still
    // takes the first free occurrence of its text, here always in its own run.
    QStringList runTexts;
    for (int i = 0; i < 1000; ++i)
        runTexts << QStringLiteral("a%1+").arg(i);
    PmOptions options;
    PmEngine engine;
    engine.setParseStop(PmEngine::ParseStop::AfterFlatRow);
    QVERIFY(engine.setEquationText(runTexts.join(QString()), runTexts, fontRunsFor(runTexts),
                                   &options));
    // Each run cuts into a variable, a number and a plus, so 1000 runs give 3000 tokens.
    QCOMPARE(engine.rootRow.size(), 3000);
    // Token k lies in run k / 3; for example tokens 6, 7 and 8 come from a2+ in run 2.
    for (int k = 0; k < engine.rootRow.size(); ++k)
        QCOMPARE(engine.rootRow.tokenAt(k)->runIndex, k / 3);
}

// Checks that macro expansion stops once a parse has added pmExpansionCap characters.
void TestPmEngine::macroExpansionIsCapped()
{
    // 1 000 uses of a 10 000-character macro would make 10 million characters; a parse adds at
    // most pmExpansionCap, and the later uses stay as typed.
    const QString expansion(10000, QLatin1Char('7'));
    PmOptions options;
    // Defines the macro zq, whose expansion is the 10 000 sevens between the percent signs.
    options.MacroList = QStringLiteral("zq%") + expansion + QLatin1Char('%');
    QString text;
    for (int i = 0; i < 1000; ++i)
        text += QStringLiteral("zq+");

    PmEngine engine;
    engine.setParseStop(PmEngine::ParseStop::AfterFlatRow);
    // Text repeats zq+ 1000 times, 3000 characters before any expansion.
    QVERIFY(engine.parseEquation(text, &options));
    int expanded = 0;
    int typed = 0;
    // Counts expanded uses as number tokens equal to the whole expansion, and typed uses by their
    // letter tokens.
    for (const PmToken *token : qAsConst(engine.rootRow.tokens)) {
        if (token->kind == TK_NUMBER && token->text() == expansion)
            ++expanded;
        else if (token->kind == TK_VARIABLE)
            ++typed;
    }
    // Each expansion replaces the two characters of zq with 10 000, so the text grows by 9998 per
    // use.
    const int growth = expansion.length() - 2;
    // Integer division gives the whole number of uses that fit under the cap.
    QCOMPARE(expanded, pmExpansionCap / growth);
    // Each use left as typed is cut into the two variables z and q.
    QCOMPARE(typed, 2 * (1000 - expanded));

    // The run mapping's substitution keeps to the cap as well.
    PmEngine mapped;
    // One run covers the whole text, so the first and last tokens must both map to run 0 even with
    // the cap in force.
    QVERIFY(mapped.setEquationText(text, {text}, fontRunsFor({text}), &options));
    QCOMPARE(mapped.rootRow.tokens.first()->runIndex, 0);
    QCOMPARE(mapped.rootRow.tokens.last()->runIndex, 0);
}

// Checks that very long input is cut into a flat row of the expected size.
void TestPmEngine::longInputStaysFlat()
{
    // Cutting is linear in the text: 100 000 brackets or 20 000 powers make a flat row at once.
    PmEngine engine;
    engine.setParseStop(PmEngine::ParseStop::AfterFlatRow);
    PmOptions options;
    QVERIFY(engine.parseEquation(QString(100000, QLatin1Char('(')), &options));
    // Each bracket becomes its own OPEN token, the last one included.
    QCOMPARE(engine.rootRow.size(), 100000);
    QCOMPARE(engine.rootRow.kindAt(99999), int(TK_OPEN));

    QString powers;
    for (int i = 0; i < 20000; ++i)
        powers += QStringLiteral("x^");
    // Reuses the engine; 20 000 copies of x^ give 40 000 tokens, all in the single run.
    QVERIFY(engine.setEquationText(powers, {powers}, fontRunsFor({powers}), &options));
    QCOMPARE(engine.rootRow.size(), 40000);
    QCOMPARE(engine.rootRow.tokenAt(39999)->runIndex, 0);
}

// Rows are parsed under a locale whose decimal point is a comma and whose list separator is a
// semicolon.
void TestPmEngine::commaLocale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal comma") << "5,25" << "NUMBER:5,25";
    // In this locale a comma joins the number, even trailing or alone, while the full stop is cut
    // as raw text between two numbers.
    QTest::newRow("trailing comma stays in the number") << "5," << "NUMBER:5,";
    QTest::newRow("lone comma is a number") << "," << "NUMBER:,";
    QTest::newRow("full stop is text") << "1.5" << "NUMBER:1 RAW:. NUMBER:5";
    QTest::newRow("semicolon separates")
        << "f(a;b)" << "VARIABLE:f OPEN:( VARIABLE:a SEPARATOR:; VARIABLE:b CLOSE:)";
}

// Checks the comma locale only where the system reports a comma decimal point.
void TestPmEngine::commaLocale()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // When handedToCommaLocaleChild() returns true, this process leaves the row at once.
    if (handedToCommaLocaleChild())
        return;

    // Without a comma decimal point the row is skipped, not failed.
    if (QLocale::system().decimalPoint() != QLatin1Char(','))
        QSKIP("the locale de_DE.UTF-8 is not available");
    // The separators read from the locale must be a comma for decimals and a semicolon for lists.
    const RyLocaleSeparators separators;
    QCOMPARE(separators.decimalPoint, QLatin1Char(','));
    QCOMPARE(separators.listSeparator, QLatin1Char(';'));
    PmOptions options;
    // Default options take the locale's list separator as the argument separator, which is why the
    // semicolon row cuts a SEPARATOR.
    QCOMPARE(options.argumentSeparator, QLatin1Char(';'));
    QCOMPARE(parseFlat(text, options), expected);
}

PM_TEST_MAIN(TestPmEngine)
#include "tst_pmengine.moc"
