/*
 * Drives each option page through its real widgets, found by object name, and checks what lands in
 * the PmOptions record. A page fills its widgets from the record in updateWidgets and writes them
 * back in updateOptions. update commits and then refills the widgets, and updateDefaults also
 * commits. Data-driven slots map a widget name to the field it edits through small helpers that
 * return a reference to that field, so one table covers a whole radio group or set of check boxes.
 * Pages are also built on a null record, to check that they stay inert and still carry their
 * pictures and icons.
 */
#include "pmoptions.h"
#include "optionsblocks.h"
#include "pmoptionsfontpage.h"
#include "pmoptionslogicpage.h"
#include "pmoptionsmacrospage.h"
#include "pmoptionsmatixpage.h"
#include "pmoptionsstylepage.h"
#include "pmoptionsunits.h"
#include "pmoptionsvectorpage.h"
#include "testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>

// The option pages driven through their widgets, found by object name.
class TestPmOptionsPages : public QObject
{
    Q_OBJECT
private slots:
    void protocolWithoutOptions_data();
    void protocolWithoutOptions();
    void updateCommitsThenRefills();

    void fontFlags_data();
    void fontFlags();
    void fontEnabledStates();
    void fontSizeWithUnit();
    void fontUntouchedKeepsSizeAndFamily();
    void fontFamilyChangeKeepsSize();
    void fontUnreadableSizeKeepsSize();

    void vectorRadios_data();
    void vectorRadios();
    void vectorValueOutsideGroup();
    void vectorRecognitionOff();
    void vectorRecognitionOnEnablesLetters_data();
    void vectorRecognitionOnEnablesLetters();
    void vectorLetters();
    void vectorPictures();

    void styleRadios_data();
    void styleRadios();
    void styleChecks_data();
    void styleChecks();
    void styleTabWidth();
    void styleTabMask_data();
    void styleTabMask();
    void styleIconSizes();

    void logicShowsAndStores();
    void logicCodeNotOffered();
    void logicItems();

    void unitsRoundTrip();

    void matrixGaps();
    void matrixAlignment();

    void shortcutsRoundTrip();
    void shortcutsTyped_data();
    void shortcutsTyped();
};

namespace {

// findChild searches every widget below the page and returns null when no child of type T has that
// name.
template <typename T>
T *child(const QWidget &page, const QString &name)
{
    return page.findChild<T *>(name);
}

using PageMaker = std::function<RyPropertiesPage *(PmOptions *)>;

// Wraps one page type's constructor in a PageMaker so that each data row can carry one. The caller
// owns the page it returns.
template <typename Page>
PageMaker maker()
{
    return [](PmOptions *options) { return new Page(options); };
}

// Every stored field of the record, as a document holds it.
} // namespace

// Registering PageMaker lets a QTest column hold it.
Q_DECLARE_METATYPE(PageMaker)

void TestPmOptionsPages::protocolWithoutOptions_data()
{
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("fonts") << maker<PmOptionsFontPage>() << "PmOptionsFontPage";
    QTest::newRow("vectors") << maker<PmOptionsVectorPage>() << "PmOptionsVectorPage";
    QTest::newRow("styles") << maker<PmOptionsStylePage>() << "PmOptionsStylePage";
    QTest::newRow("logic") << maker<PmOptionsLogicPage>() << "PmOptionsLogicPage";
    QTest::newRow("units") << maker<PmOptionsUnits>() << "PmOptionsUnits";
    QTest::newRow("matrix") << maker<PmOptionsMatixPage>() << "PmOptionsMatixPage";
    QTest::newRow("shortcuts") << maker<PmOptionsMacrosPage>() << "PmOptionsMacrosPage";
}

void TestPmOptionsPages::protocolWithoutOptions()
{
    QFETCH(PageMaker, make);
    QFETCH(QString, objectName);
    // The page is built on no record, and unique_ptr deletes it at the end of the scope.
    std::unique_ptr<RyPropertiesPage> page(make(nullptr));
    QCOMPARE(page->objectName(), objectName);
    QVERIFY(!page->hasChanges());
    // A page on no record shows and stores nothing, whatever is called.
    QMetaObject::invokeMethod(page.get(), "updateOptions");
    page->updateWidgets();
    page->update();
    page->updateDefaults();
    page->setDefaultFocus();

    // On a record, filling and committing untouched widgets changes nothing in the document form.
    PmOptions options;
    // The record is loaded from the saved default options, and its document form is kept as the
    // reference to compare against.
    options.loadOptions(QStringLiteral("Default Equation Options"));
    const QByteArray before = optionsblocks::documentForm(options);
    std::unique_ptr<RyPropertiesPage> onRecord(make(&options));
    onRecord->updateWidgets();
    onRecord->update();
    onRecord->updateDefaults();
    QCOMPARE(optionsblocks::documentForm(options), before);
}

void TestPmOptionsPages::updateCommitsThenRefills()
{
    PmOptions options;
    PmOptionsMatixPage page(&options);
    page.updateWidgets();
    auto *gap = child<QLineEdit>(page, QStringLiteral("columnGap"));
    gap->setText(QStringLiteral("2.30"));
    // update stores 2.30 as 230 hundredths and then refills the edit, which now shows 2.3.
    page.update();
    QCOMPARE(options.MatrixHorizontalSpacing, 230);
    QCOMPARE(gap->text(), QStringLiteral("2.3"));
    gap->setText(QStringLiteral("4"));
    // updateDefaults also commits the typed 4, which gives 400.
    page.updateDefaults();
    QCOMPARE(options.MatrixHorizontalSpacing, 400);
}

void TestPmOptionsPages::fontFlags_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("field");
    // The order of these names must match the order of flags in fontFlag, since row i edits field
    // i.
    const QStringList boxes = {"boldVariable",  "italicVariable",  "boldGreek",  "italicGreek",
                               "boldFunctions", "italicFunctions", "boldQuoted", "italicQuoted",
                               "boldUnits",     "italicUnits"};
    for (int i = 0; i < boxes.size(); ++i)
        QTest::newRow(qPrintable(boxes.at(i))) << boxes.at(i) << i;
}

namespace {
// Returns the flag by reference, so a test can set it before the page is filled and read it after
// the commit. field must be between 0 and 9.
bool &fontFlag(PmOptions &o, int field)
{
    bool *const flags[] = {&o.VariablesBold, &o.VariablesItalic, &o.GreekBold, &o.GreekItalic,
                           &o.FunctionsBold, &o.FunctionsItalic, &o.QuoteBold, &o.QuoteItalic,
                           &o.UnitsBold,     &o.UnitsItalic};
    return *flags[field];
}
} // namespace

void TestPmOptionsPages::fontFlags()
{
    QFETCH(QString, box);
    QFETCH(int, field);
    // Each box starts both set and clear and is then toggled and committed, so both conversions
    // are tested in both directions.
    for (const bool on : {true, false}) {
        PmOptions options;
        fontFlag(options, field) = on;
        PmOptionsFontPage page(&options);
        page.updateWidgets();
        auto *check = child<QCheckBox>(page, box);
        QVERIFY(check);
        QCOMPARE(check->isChecked(), on);
        check->setChecked(!on);
        page.updateOptions();
        QCOMPARE(fontFlag(options, field), !on);
    }
}

void TestPmOptionsPages::fontEnabledStates()
{
    PmOptions options;
    options.useStandardFont = false;
    options.useStandardFontSize = false;
    PmOptionsFontPage page(&options);
    page.updateWidgets();
    auto *name = child<QFontComboBox>(page, QStringLiteral("FontName"));
    auto *size = child<QComboBox>(page, QStringLiteral("FontSize"));
    auto *sizeBox = child<QCheckBox>(page, QStringLiteral("useStandardFontSize"));
    auto *current = child<QRadioButton>(page, QStringLiteral("useCurrent"));
    auto *standard = child<QRadioButton>(page, QStringLiteral("useStandard"));
    QVERIFY(current->isChecked());
    QVERIFY(!standard->isChecked());
    // With the current font chosen, the family list, the size list and the size check box are all
    // disabled.
    QVERIFY(!name->isEnabled());
    QVERIFY(!size->isEnabled());
    QVERIFY(!sizeBox->isEnabled());
    QVERIFY(size->isEditable());
    QCOMPARE(name->fontFilters(), QFontComboBox::ScalableFonts);

    // Clicking changes the record with no updateOptions call, so these widgets write through as
    // they are toggled. The size list stays disabled until its own box is ticked.
    standard->click();
    QVERIFY(options.useStandardFont);
    QVERIFY(name->isEnabled());
    QVERIFY(sizeBox->isEnabled());
    QVERIFY(!size->isEnabled());

    sizeBox->click();
    QVERIFY(options.useStandardFontSize);
    QVERIFY(size->isEnabled());

    current->click();
    QVERIFY(!options.useStandardFont);
    QVERIFY(!name->isEnabled());
    QVERIFY(!sizeBox->isEnabled());
    QVERIFY(!size->isEnabled());
}

void TestPmOptionsPages::fontSizeWithUnit()
{
    PmOptions options;
    options.useStandardFont = true;
    options.useStandardFontSize = true;
    PmOptionsFontPage page(&options);
    page.updateWidgets();
    auto *size = child<QComboBox>(page, QStringLiteral("FontSize"));
    // A default record shows a size of 12.
    QCOMPARE(size->currentText(), QStringLiteral("12"));
    size->setEditText(QStringLiteral("1cm"));
    // 1cm is 28.3465 points. update stores that and refills the box with the rounded 28.
    page.update();
    QVERIFY(qAbs(options.Font.pointSizeF() - 28.3465) < 0.01);
    QCOMPARE(size->currentText(), QStringLiteral("28"));
    // Committing again does not turn 28.35 into the 28 now shown.
    page.update();
    QVERIFY(qAbs(options.Font.pointSizeF() - 28.3465) < 0.01);
}

void TestPmOptionsPages::fontUntouchedKeepsSizeAndFamily()
{
    PmOptions options;
    options.useStandardFont = true;
    options.useStandardFontSize = true;
    options.Font = QFont(QStringLiteral("Times New Roman"));
    options.Font.setPointSizeF(10.5);
    PmOptionsFontPage page(&options);
    page.updateWidgets();
    // For 10.5 the box shows 11. Committing untouched widgets must not read that 11 back, so the
    // exact size and the family survive.
    QCOMPARE(child<QComboBox>(page, QStringLiteral("FontSize"))->currentText(),
             QStringLiteral("11"));
    page.update();
    page.updateOptions();
    QCOMPARE(options.Font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(options.Font.pointSizeF(), 10.5);
}

void TestPmOptionsPages::fontFamilyChangeKeepsSize()
{
    PmOptions options;
    options.useStandardFont = true;
    options.Font.setPointSizeF(10.5);
    options.Font.setBold(true);
    PmOptionsFontPage page(&options);
    page.updateWidgets();
    auto *name = child<QFontComboBox>(page, QStringLiteral("FontName"));
    name->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
    // This check needs the family to be installed, so that the combo box really took it before the
    // commit is tested.
    QCOMPARE(name->currentFont().family(), QStringLiteral("DejaVu Sans"));
    page.updateOptions();
    QCOMPARE(options.Font.family(), QStringLiteral("DejaVu Sans"));
    // Choosing a family changes only the family: the 10.5 size and bold must stay.
    QCOMPARE(options.Font.pointSizeF(), 10.5);
    QVERIFY(options.Font.bold());
}

void TestPmOptionsPages::fontUnreadableSizeKeepsSize()
{
    PmOptions options;
    options.useStandardFont = true;
    options.useStandardFontSize = true;
    PmOptionsFontPage page(&options);
    page.updateWidgets();
    auto *size = child<QComboBox>(page, QStringLiteral("FontSize"));
    // Each text is one the conversion refuses, so the size stays at the default 12 after every
    // commit.
    for (const char *text : {"", "huge", "0", "-12", "99999"}) {
        size->setEditText(QLatin1String(text));
        page.update();
        QCOMPARE(options.Font.pointSizeF(), 12.0);
    }
}

namespace {
// Maps a radio group's name to its int field. Any name not listed falls through to LowerCase.
int &vectorField(PmOptions &o, const QString &group)
{
    if (group == QLatin1String("DoubleCaps"))
        return o.DoubleCaps;
    if (group == QLatin1String("DisplayVect"))
        return o.DisplayVect;
    if (group == QLatin1String("ArrowHeadStyle"))
        return o.ArrowHeadStyle;
    return o.LowerCase;
}

// These are the radios that the automatic-recognition box enables and disables. The arrow-style
// radios are not among them.
const QStringList recognitionRadios = {"DCIgnore", "DCVectors",   "DCLineSegments",
                                       "DCLines",  "LCBold",      "LCLineBelow",
                                       "LCTildeBelow", "LCArrow", "LCIgnore",
                                       "LCBestGuess", "LCSelectLetters"};
} // namespace

void TestPmOptionsPages::vectorRadios_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("radios");
    QTest::newRow("double capitals") << "DoubleCaps"
                                     << QStringList{"DCIgnore", "DCVectors", "DCLineSegments",
                                                    "DCLines"};
    QTest::newRow("display") << "DisplayVect"
                             << QStringList{"LCBold", "LCLineBelow", "LCTildeBelow", "LCArrow"};
    QTest::newRow("arrow style") << "ArrowHeadStyle" << QStringList{"arrowTriangle", "arrowLines"};
    QTest::newRow("recognition") << "LowerCase"
                                 << QStringList{"LCIgnore", "LCBestGuess", "LCSelectLetters"};
}

void TestPmOptionsPages::vectorRadios()
{
    QFETCH(QString, group);
    QFETCH(QStringList, radios);
    // For each value, only the radio at that index may be checked. Then the next radio, wrapping
    // to 0 after the last, is clicked and committed. For a group of 4 and value 3, other is 0.
    for (int value = 0; value < radios.size(); ++value) {
        PmOptions options;
        vectorField(options, group) = value;
        PmOptionsVectorPage page(&options);
        page.updateWidgets();
        for (int i = 0; i < radios.size(); ++i)
            QCOMPARE(child<QRadioButton>(page, radios.at(i))->isChecked(), i == value);
        const int other = (value + 1) % radios.size();
        child<QRadioButton>(page, radios.at(other))->click();
        page.updateOptions();
        QCOMPARE(vectorField(options, group), other);
    }
}

void TestPmOptionsPages::vectorValueOutsideGroup()
{
    PmOptions options;
    options.DisplayVect = 1;
    PmOptionsVectorPage page(&options);
    page.updateWidgets();
    QVERIFY(child<QRadioButton>(page, QStringLiteral("LCLineBelow"))->isChecked());
    // A refill with a value outside the group clears the radio checked before.
    options.DisplayVect = 5;
    page.updateWidgets();
    for (const char *name : {"LCBold", "LCLineBelow", "LCTildeBelow", "LCArrow"})
        QVERIFY(!child<QRadioButton>(page, QLatin1String(name))->isChecked());
    // With no radio checked, committing must keep the out-of-range 5 instead of storing a default.
    page.update();
    QCOMPARE(options.DisplayVect, 5);
}

void TestPmOptionsPages::vectorRecognitionOff()
{
    PmOptions options;
    options.UseAutomaticVectors = false;
    // LowerCase 2 would select letters, but with recognition off every recognition radio and all
    // 26 letter boxes stay disabled.
    options.LowerCase = 2;
    PmOptionsVectorPage page(&options);
    page.updateWidgets();
    for (const QString &name : recognitionRadios)
        QVERIFY2(!child<QRadioButton>(page, name)->isEnabled(), qPrintable(name));
    // Each letter box is named by its single lowercase letter.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        QVERIFY(!child<QCheckBox>(page, QString(QLatin1Char(letter)))->isEnabled());
    QVERIFY(child<QRadioButton>(page, QStringLiteral("arrowTriangle"))->isEnabled());
    QVERIFY(child<QRadioButton>(page, QStringLiteral("arrowLines"))->isEnabled());
    QVERIFY(child<QCheckBox>(page, QStringLiteral("autorecognition"))->isEnabled());
    QVERIFY(child<QCheckBox>(page, QStringLiteral("detectColumnVectors"))->isEnabled());
}

void TestPmOptionsPages::vectorRecognitionOnEnablesLetters_data()
{
    QTest::addColumn<int>("lowerCase");
    QTest::addColumn<bool>("lettersEnabled");
    QTest::newRow("select letters") << 2 << true;
    QTest::newRow("best guess") << 1 << false;
}

void TestPmOptionsPages::vectorRecognitionOnEnablesLetters()
{
    QFETCH(int, lowerCase);
    QFETCH(bool, lettersEnabled);
    PmOptions options;
    options.UseAutomaticVectors = false;
    options.LowerCase = lowerCase;
    PmOptionsVectorPage page(&options);
    page.updateWidgets();
    // Turning recognition on by clicking enables every recognition radio at once. The letter boxes
    // follow only when LowerCase is 2.
    child<QCheckBox>(page, QStringLiteral("autorecognition"))->click();
    QVERIFY(options.UseAutomaticVectors);
    for (const QString &name : recognitionRadios)
        QVERIFY(child<QRadioButton>(page, name)->isEnabled());
    QCOMPARE(child<QCheckBox>(page, QStringLiteral("q"))->isEnabled(), lettersEnabled);

    // Choosing "Select Letters" alone waits for the next refresh.
    options.LowerCase = 1;
    page.updateWidgets();
    child<QRadioButton>(page, QStringLiteral("LCSelectLetters"))->click();
    QVERIFY(!child<QCheckBox>(page, QStringLiteral("q"))->isEnabled());
    // update commits the choice and refills the widgets, and only then are the letter boxes
    // enabled.
    page.update();
    QVERIFY(child<QCheckBox>(page, QStringLiteral("q"))->isEnabled());
}

void TestPmOptionsPages::vectorLetters()
{
    PmOptions options;
    options.LowerCase = 2;
    // B and Z are set, so boxes b (index 1) and z (index 25) start checked.
    options.Letters_B = true;
    options.Letters_Z = true;
    PmOptionsVectorPage page(&options);
    page.updateWidgets();
    // The grid is looked up by name on the widget that holds box a.
    auto *grid = child<QCheckBox>(page, QStringLiteral("a"))->parentWidget()->findChild<QGridLayout *>(
        QStringLiteral("gridLayout_3"));
    QVERIFY(grid);
    for (int i = 0; i < 26; ++i) {
        const QString name(QLatin1Char(char('a' + i)));
        auto *box = child<QCheckBox>(page, name);
        QCOMPARE(box->text(), name);
        QCOMPARE(box->isChecked(), i == 1 || i == 25);
        // Filled column by column: a b c d down the first column.
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(box), &row, &column, &rows, &columns);
        // Each column holds four rows, so letter k (i = 10) sits at row 10 % 4 = 2, column 10 / 4
        // = 2.
        QCOMPARE(row, i % 4);
        QCOMPARE(column, i / 4);
    }
    // Unchecking b and checking k must store just those changes and leave Z set.
    child<QCheckBox>(page, QStringLiteral("b"))->setChecked(false);
    child<QCheckBox>(page, QStringLiteral("k"))->setChecked(true);
    page.updateOptions();
    QVERIFY(!options.Letters_B);
    QVERIFY(options.Letters_K);
    QVERIFY(options.Letters_Z);
}

void TestPmOptionsPages::vectorPictures()
{
    PmOptionsVectorPage page(nullptr);
    // The labels are named label, then label_2 through label_8. Each must hold a non-null pixmap
    // even when the page has no record.
    for (int i = 1; i <= 8; ++i) {
        const QString name = i == 1 ? QStringLiteral("label") : QStringLiteral("label_%1").arg(i);
        auto *label = child<QLabel>(page, name);
        QVERIFY2(label && label->pixmap() && !label->pixmap()->isNull(), qPrintable(name));
    }
}

void TestPmOptionsPages::styleRadios_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("count");
    // Radios are named by the prefix plus an index, from prefix0 up to count - 1.
    QTest::newRow("multiplication") << "multiplication" << 3;
    QTest::newRow("negative") << "negative" << 3;
    QTest::newRow("combperm") << "combperm" << 3;
    QTest::newRow("integral") << "integral" << 2;
}

namespace {
int &styleField(PmOptions &o, const QString &prefix)
{
    if (prefix == QLatin1String("multiplication"))
        return o.MultiplyStyle;
    if (prefix == QLatin1String("negative"))
        return o.NegativeNumberStyle;
    if (prefix == QLatin1String("combperm"))
        return o.PermCombStyle;
    return o.IntegralStyle;
}
} // namespace

void TestPmOptionsPages::styleRadios()
{
    QFETCH(QString, prefix);
    QFETCH(int, count);
    // Values run from -1 to count, so one value below the radios and one above them are tried too.
    for (int value = -1; value <= count; ++value) {
        PmOptions options;
        styleField(options, prefix) = value;
        PmOptionsStylePage page(&options);
        page.updateWidgets();
        for (int i = 0; i < count; ++i) {
            auto *radio = child<QRadioButton>(page, prefix + QString::number(i));
            // Each radio shows only an icon, with no text.
            QVERIFY(radio->text().isEmpty());
            QVERIFY(!radio->icon().isNull());
            QCOMPARE(radio->isChecked(), i == value);
        }
        // No choice keeps an out-of-range value; a click stores the radio's value.
        page.updateOptions();
        QCOMPARE(styleField(options, prefix), value);
        child<QRadioButton>(page, prefix + QLatin1Char('0'))->click();
        page.updateOptions();
        QCOMPARE(styleField(options, prefix), 0);
    }
}

void TestPmOptionsPages::styleChecks_data()
{
    QTest::addColumn<QString>("box");
    // Row names are the record fields, and each value is the check box's object name, which
    // differs from its field.
    QTest::newRow("AlignEquals") << "alignEqual";
    QTest::newRow("ShrinkNonAlgebraicFractions") << "formatMixedNumerals";
    QTest::newRow("RaiseDecimal") << "raiseDecimalPoint";
    QTest::newRow("WipeBackground") << "wipeBackground";
    QTest::newRow("UseWingdings") << "convertEquationNumbers";
}

namespace {
// Any name not listed falls through to UseWingdings.
bool &styleFlag(PmOptions &o, const QString &box)
{
    if (box == QLatin1String("alignEqual"))
        return o.AlignEquals;
    if (box == QLatin1String("formatMixedNumerals"))
        return o.ShrinkNonAlgebraicFractions;
    if (box == QLatin1String("raiseDecimalPoint"))
        return o.RaiseDecimal;
    if (box == QLatin1String("wipeBackground"))
        return o.WipeBackground;
    return o.UseWingdings;
}
} // namespace

void TestPmOptionsPages::styleChecks()
{
    QFETCH(QString, box);
    for (const bool on : {true, false}) {
        PmOptions options;
        styleFlag(options, box) = on;
        PmOptionsStylePage page(&options);
        page.updateWidgets();
        auto *check = child<QCheckBox>(page, box);
        QCOMPARE(check->isChecked(), on);
        check->click();
        page.updateOptions();
        QCOMPARE(styleFlag(options, box), !on);
    }
}

void TestPmOptionsPages::styleTabWidth()
{
    PmOptions options;
    PmOptionsStylePage page(&options);
    page.updateWidgets();
    auto *tab = child<QLineEdit>(page, QStringLiteral("tabWidth"));
    // Mask 009 allows two optional digits and requires one, so the field takes at most three
    // digits.
    QCOMPARE(tab->inputMask(), QStringLiteral("009"));
    QCOMPARE(tab->text(), QStringLiteral("80"));
    tab->setText(QStringLiteral("40"));
    page.update();
    QCOMPARE(options.TabWidth, 40);
    // An empty edit cannot be read, so update keeps 40 and refills the edit with it.
    tab->clear();
    page.update();
    QCOMPARE(options.TabWidth, 40);
    QCOMPARE(tab->text(), QStringLiteral("40"));
    tab->setText(QStringLiteral("0"));
    page.update();
    QCOMPARE(options.TabWidth, 0);
}

void TestPmOptionsPages::styleTabMask_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The mask drops a fourth digit, letters and the minus sign as they are typed.
    QTest::newRow("four digits") << "1234" << "123";
    QTest::newRow("letters") << "4a5" << "45";
    QTest::newRow("minus") << "-7" << "7";
}

void TestPmOptionsPages::styleTabMask()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    PmOptions options;
    PmOptionsStylePage page(&options);
    auto *tab = child<QLineEdit>(page, QStringLiteral("tabWidth"));
    tab->clear();
    // The cursor is put at the start so that the typed digits fill the mask from its first
    // position.
    tab->setCursorPosition(0);
    // keyClicks sends real key events, so the input mask filters each character.
    QTest::keyClicks(tab, typed);
    QCOMPARE(tab->text(), shown);
}

void TestPmOptionsPages::styleIconSizes()
{
    PmOptionsStylePage page(nullptr);
    QCOMPARE(child<QRadioButton>(page, QStringLiteral("negative1"))->iconSize(), QSize(24, 24));
    QCOMPARE(child<QRadioButton>(page, QStringLiteral("combperm2"))->iconSize(), QSize(24, 24));
    // Integral radios get icons twice as tall as the others, 24 by 48.
    QCOMPARE(child<QRadioButton>(page, QStringLiteral("integral1"))->iconSize(), QSize(24, 48));
    // The label text ends in a space, and that space is part of the compared string.
    QCOMPARE(child<QLabel>(page, QStringLiteral("label"))->text(), QStringLiteral("Tab Width (px) "));
}

void TestPmOptionsPages::logicShowsAndStores()
{
    PmOptions options;
    options.logicAnd = QStringLiteral("8226");
    options.logicNot = QStringLiteral("172");
    options.logicImplies = QStringLiteral("8594");
    options.logicIff = QStringLiteral("8801");
    options.logicOr = QStringLiteral("or");
    options.logicNor = QStringLiteral("nor");
    options.logicQed = QStringLiteral("qed");
    PmOptionsLogicPage page(&options);
    page.updateWidgets();
    auto *andBox = child<QComboBox>(page, QStringLiteral("andSymbol"));
    // Code 8226 is selected, so the And box shows U+2022, the pairing listed in logicItems.
    QCOMPARE(andBox->currentText(), QString(QChar(0x2022)));
    QCOMPARE(child<QComboBox>(page, QStringLiteral("notSymbol"))->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(page, QStringLiteral("impliesSymbol"))->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(page, QStringLiteral("iffSymbol"))->currentIndex(), 0);
    andBox->setCurrentIndex(0);
    child<QComboBox>(page, QStringLiteral("iffSymbol"))->setCurrentIndex(1);
    // Only And and Iff were changed. The other codes, and the Or, Nor and Qed text, must come back
    // as they were.
    page.updateOptions();
    QCOMPARE(options.logicAnd, QStringLiteral("38"));
    QCOMPARE(options.logicIff, QStringLiteral("8596"));
    QCOMPARE(options.logicNot, QStringLiteral("172"));
    QCOMPARE(options.logicImplies, QStringLiteral("8594"));
    QCOMPARE(options.logicOr, QStringLiteral("or"));
    QCOMPARE(options.logicNor, QStringLiteral("nor"));
    QCOMPARE(options.logicQed, QStringLiteral("qed"));
}

void TestPmOptionsPages::logicCodeNotOffered()
{
    PmOptions options;
    options.loadOptions(QStringLiteral("Default Equation Options"));
    options.logicAnd = QStringLiteral("8744");
    PmOptionsLogicPage page(&options);
    page.updateWidgets();
    // 8744 is not in the And list, so no item is selected (index -1), and committing keeps the
    // record's code instead of storing another.
    QCOMPARE(child<QComboBox>(page, QStringLiteral("andSymbol"))->currentIndex(), -1);
    page.update();
    QCOMPARE(options.logicAnd, QStringLiteral("8744"));
}

void TestPmOptionsPages::logicItems()
{
    PmOptionsLogicPage page(nullptr);
    const struct
    {
        const char *box;
        QVector<ushort> characters;
        QStringList codes;
    } rows[] = {
        {"andSymbol", {'&', 0x2227, 0x2022}, {"38", "8743", "8226"}},
        {"impliesSymbol", {0x2283, 0x2192}, {"8835", "8594"}},
        {"notSymbol", {'~', 0x00AC}, {"126", "172"}},
        {"iffSymbol", {0x2261, 0x2194}, {"8801", "8596"}},
    };
    // Every item is checked in order for its text, its user-data code and the absence of an icon,
    // and each box must hold exactly as many items as its row lists.
    for (const auto &row : rows) {
        auto *box = child<QComboBox>(page, QLatin1String(row.box));
        QCOMPARE(box->count(), row.codes.size());
        for (int i = 0; i < box->count(); ++i) {
            QCOMPARE(box->itemText(i), QString(QChar(row.characters.at(i))));
            QCOMPARE(box->itemData(i, Qt::UserRole).toString(), row.codes.at(i));
            QVERIFY(box->itemIcon(i).isNull());
        }
    }
}

void TestPmOptionsPages::unitsRoundTrip()
{
    PmOptions options;
    options.UnitsList = QStringLiteral("cm,km,mm");
    PmOptionsUnits page(&options);
    page.updateWidgets();
    auto *units = child<QPlainTextEdit>(page, QStringLiteral("units"));
    QCOMPARE(units->toPlainText(), QStringLiteral("cm\nkm\nmm"));
    page.update();
    QCOMPARE(options.UnitsList, QStringLiteral("cm,km,mm"));
    // Empty lines and the trailing newline become empty entries, giving cm,,kg,.
    units->setPlainText(QStringLiteral("cm\n\nkg\n"));
    page.updateOptions();
    QCOMPARE(options.UnitsList, QStringLiteral("cm,,kg,"));
}

void TestPmOptionsPages::matrixGaps()
{
    PmOptions options;
    options.MatrixHorizontalSpacing = 500;
    options.MatrixVerticalSpacing = 29;
    PmOptionsMatixPage page(&options);
    page.updateWidgets();
    auto *columns = child<QLineEdit>(page, QStringLiteral("columnGap"));
    auto *rows = child<QLineEdit>(page, QStringLiteral("rowGap"));
    QCOMPARE(columns->text(), QStringLiteral("5"));
    QCOMPARE(rows->text(), QStringLiteral("0.29"));
    // The gap edits take formatted numbers only and are at most 50 pixels wide.
    QCOMPARE(columns->inputMethodHints(), Qt::ImhFormattedNumbersOnly);
    QCOMPARE(columns->maximumWidth(), 50);
    // Committing the untouched 0.29 must store 29 exactly again.
    page.update();
    QCOMPARE(options.MatrixVerticalSpacing, 29);
    columns->setText(QStringLiteral("2.5"));
    rows->setText(QStringLiteral("1,5"));
    page.update();
    QCOMPARE(options.MatrixHorizontalSpacing, 250);
    QCOMPARE(options.MatrixVerticalSpacing, 150);
    // Clearing the edit keeps 250, and -1 is clamped to 0.
    columns->clear();
    rows->setText(QStringLiteral("-1"));
    page.update();
    QCOMPARE(options.MatrixHorizontalSpacing, 250);
    QCOMPARE(options.MatrixVerticalSpacing, 0);
    auto *picture = child<QLabel>(page, QStringLiteral("label"));
    QVERIFY(picture->pixmap() && !picture->pixmap()->isNull());
}

void TestPmOptionsPages::matrixAlignment()
{
    const QStringList radios = {"left", "center", "right"};
    // Values -1 and 3 check no radio and survive a commit unchanged, while clicking right always
    // stores 2.
    for (int value = -1; value <= 3; ++value) {
        PmOptions options;
        options.MatrixAlign = value;
        PmOptionsMatixPage page(&options);
        page.updateWidgets();
        for (int i = 0; i < radios.size(); ++i)
            QCOMPARE(child<QRadioButton>(page, radios.at(i))->isChecked(), i == value);
        page.updateOptions();
        QCOMPARE(options.MatrixAlign, value);
        child<QRadioButton>(page, QStringLiteral("right"))->click();
        page.updateOptions();
        QCOMPARE(options.MatrixAlign, 2);
    }
}

void TestPmOptionsPages::shortcutsRoundTrip()
{
    PmOptions options;
    options.MacroList = QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%");
    PmOptionsMacrosPage page(&options);
    page.updateWidgets();
    auto *editor = child<QPlainTextEdit>(page, QStringLiteral("plainTextEdit"));
    // The editor shows each shortcut on its own line with U+00BB, trailing newline included, and
    // update stores the same list back.
    QCOMPARE(editor->toPlainText(),
             QStringLiteral("qf\u00BBx=(-b+-sr(b2-4ac))/2a\npv7\u00BB3.1415927\n"));
    page.update();
    QCOMPARE(options.MacroList, QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%"));
}

void TestPmOptionsPages::shortcutsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("tab") << "ab\talpha beta" << "ab%alpha beta%";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank middle line")
        << QStringLiteral("pv7\u00BB3.1415927\n\ng\u00BB9.81") << "pv7%3.1415927%g%9.81%";
}

void TestPmOptionsPages::shortcutsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    PmOptions options;
    PmOptionsMacrosPage page(&options);
    // updateWidgets is never called. The editor text is set directly and committed, so the stored
    // list comes only from the typed text.
    child<QPlainTextEdit>(page, QStringLiteral("plainTextEdit"))->setPlainText(typed);
    page.updateOptions();
    QCOMPARE(options.MacroList, stored);
}

PM_TEST_MAIN(TestPmOptionsPages)
#include "tst_pmoptionspages.moc"
