/*
 * Tests the first-run notation wizard that addInterviewPages adds to a QWizard: an intro page, a
 * standard-font page and six picture pages. On the picture pages each radio registers a boolean
 * wizard field named by a prefix and a number. presetInterview fills the fields from a PmOptions
 * record through interviewFieldsFromOptions. applyInterview and applyInterviewFields write fields
 * back into a record, so the tests check both directions. They also check that, when a group has
 * more than one true field, the result matches the last field, and that the font size is written
 * back only when its spin box was changed. Data rows carry lambdas that edit or check options.
 */
#include "pminterview.h"
#include "pmoptions.h"
#include "pmwizardpagestandardfont.h"
#include "pmwizardpicturepage.h"
#include "testmain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QWizard>
#include <QtTest>

#include <functional>

using OptionsEdit = std::function<void(PmOptions &)>;
using OptionsCheck = std::function<bool(const PmOptions &)>;
// These declarations let std::function values sit in QTest data columns and come back through
// QFETCH.
Q_DECLARE_METATYPE(OptionsEdit)
Q_DECLARE_METATYPE(OptionsCheck)

// The first-run notation wizard: its pages, and the fields both ways.
class TestPmInterview : public QObject
{
    Q_OBJECT
private slots:
    void pages();
    void picturePages_data();
    void picturePages();
    void picturesLoad();
    void introTexts();
    void fontPageFollowsItsBoxes();
    void presets_data();
    void presets();
    void answers_data();
    void answers();
    void lastTrueFieldWins();
    void rerunClearsOldChoices();
    void fontSizeWrittenOnlyWhenChanged_data();
    void fontSizeWrittenOnlyWhenChanged();
    void wizardRoundTrip();
    void backKeepsAnswers();
    void grabPages();
};

namespace {

// The titles come in pageIds() order, which is the order of the page ids.
QStringList pageTitles(const QWizard &wizard)
{
    QStringList titles;
    for (int id : wizard.pageIds())
        titles << wizard.page(id)->title();
    return titles;
}

// Every field false, the size as preset, then the given ones.
QVariantMap answersWith(const QVariantMap &set, int fontSize = 12)
{
    // Every field starts false so that only the given ones are true. Later inserts replace earlier
    // values, so a caller's "fontSize" overrides the default argument.
    QVariantMap fields;
    for (const QString &name : interviewFieldNames())
        fields.insert(name, false);
    fields.insert(QStringLiteral("fontSize"), fontSize);
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        fields.insert(it.key(), it.value());
    return fields;
}

} // namespace

// Eight pages and 23 field names. Each name must resolve to a field that the pages registered.
void TestPmInterview::pages()
{
    QWizard wizard;
    addInterviewPages(wizard);
    QCOMPARE(pageTitles(wizard),
             (QStringList{"Initial Preference Selection", "Standard Equation Font",
                          "Combinations and Permutations", "Integral Style",
                          "Decimal Point Location", "Multiplication Sign", "Negative Numbers",
                          "Lowercase Vectors"}));
    QCOMPARE(interviewFieldNames().size(), 23);
    for (const QString &name : interviewFieldNames())
        QVERIFY2(wizard.field(name).isValid(), qPrintable(name));
}

// index is the page's position in pageIds. prefix plus a number is each radio's object name and
// field name. word plus the same number names its picture resource. iconSize is the icon edge in
// pixels.
void TestPmInterview::picturePages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<QString>("question");
    QTest::newRow("combination") << 2 << "comb" << "Comb" << 3 << 160
                                 << "How do you want combinations and permutations rendered?";
    QTest::newRow("integral") << 3 << "integral" << "Integral" << 2 << 240
                              << "Pick the style of integral you wish to be the default?";
    QTest::newRow("decimal") << 4 << "decimal" << "Decimal" << 2 << 240
                             << "Do you want me to raise the decimal point? Locations that use , "
                                "as a decimal point should leave this as lowered.";
    QTest::newRow("multiply") << 5 << "multiply" << "Multiply" << 3 << 160
                              << "Which multiplication sign should I use as the default?";
    QTest::newRow("negative") << 6 << "negative" << "Negative" << 3 << 160
                              << "How should I display negative numbers?";
    QTest::newRow("vector") << 7 << "vector" << "Vector" << 4 << 90
                            << "How should I display lowercase vectors?";
}

void TestPmInterview::picturePages()
{
    QFETCH(int, index);
    QFETCH(QString, prefix);
    QFETCH(QString, word);
    QFETCH(int, count);
    QFETCH(int, iconSize);
    QFETCH(QString, question);
    QWizard wizard;
    addInterviewPages(wizard);
    // The page is looked up by position, so the row indexes depend on the page order checked in
    // pages().
    QWizardPage *page = wizard.page(wizard.pageIds().at(index));
    QCOMPARE(page->styleSheet(),
             QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}"));
    QCOMPARE(page->findChildren<QLabel *>().size(), 1);
    QCOMPARE(page->findChild<QLabel *>()->text(), question);
    QVERIFY(page->findChild<QLabel *>()->wordWrap());
    const QList<QRadioButton *> radios = page->findChildren<QRadioButton *>();
    QCOMPARE(radios.size(), count);
    // Radios are numbered from 1. For example, the vector row expects vector1 to vector4, with
    // pictures PmVector1.png to PmVector4.png, each with a 90 pixel icon.
    for (int i = 1; i <= count; ++i) {
        const QString field = prefix + QString::number(i);
        auto *radio = page->findChild<QRadioButton *>(field);
        QVERIFY2(radio, qPrintable(field));
        QVERIFY(radio->text().isEmpty());
        QVERIFY(radio->autoExclusive());
        QCOMPARE(radio->iconSize(), QSize(iconSize, iconSize));
        QVERIFY(!radio->icon().isNull());
        const QString path = QStringLiteral(":/Interview/Resources/Pm%1%2.png").arg(word).arg(i);
        QCOMPARE(radio->icon().pixmap(iconSize).toImage().size(), QSize(iconSize, iconSize));
        QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
        // The field follows the radio.
        radio->setChecked(true);
        QCOMPARE(wizard.field(field).toBool(), true);
    }
}

// initWizardResources has to run before the ":/Interview" pictures can load. The counts match the
// radio counts in picturePages_data.
void TestPmInterview::picturesLoad()
{
    initWizardResources();
    const QList<QPair<QString, int>> words = {
        {"Comb", 3}, {"Integral", 2}, {"Decimal", 2}, {"Multiply", 3}, {"Negative", 3},
        {"Vector", 4}};
    for (const auto &word : words) {
        for (int i = 1; i <= word.second; ++i) {
            const QString path =
                QStringLiteral(":/Interview/Resources/Pm%1%2.png").arg(word.first).arg(i);
            QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
        }
    }
}

// findChildren returns the three labels in creation order, so each index refers to a fixed text.
void TestPmInterview::introTexts()
{
    QWizard wizard;
    addInterviewPages(wizard);
    const QList<QLabel *> labels =
        wizard.page(wizard.pageIds().first())->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 3);
    QVERIFY(labels.at(0)->text().startsWith("School systems are very varied and have different "
                                            "\"standards\".  All options"));
    QVERIFY(labels.at(0)->text().endsWith("the way <b>YOU</b> need it to."));
    QCOMPARE(labels.at(1)->text(), QStringLiteral("Your choices will become your <b>default</b> "
                                                  "settings.  You can always override your "
                                                  "defaults for individual equations."));
    QCOMPARE(labels.at(2)->text(),
             QStringLiteral("You can re-run this selection process from the Tools menu."));
    for (QLabel *label : labels)
        QVERIFY(label->wordWrap());
}

// Both standard flags are preset true, so all five dependant widgets start enabled. The spin box
// range is 3 to 48.
void TestPmInterview::fontPageFollowsItsBoxes()
{
    QWizard wizard;
    addInterviewPages(wizard);
    PmOptions options(0);
    options.useStandardFont = true;
    options.useStandardFontSize = true;
    presetInterview(wizard, options);
    auto *page = wizard.findChild<PmWizardPageStandardFont *>();
    QVERIFY(page);
    QCOMPARE(page->fontSize->minimum(), 3);
    QCOMPARE(page->fontSize->maximum(), 48);
    const QList<QWidget *> dependants = {page->cambria, page->timesNewRoman,
                                         page->arialHelvetica, page->useStandardSize,
                                         page->fontSize};
    for (QWidget *w : dependants)
        QVERIFY(w->isEnabled());

    // Turning the standard font off disables every dependant, including the size box and its
    // checkbox.
    page->useStandardFont->click(); // unchecks it
    QVERIFY(!page->useStandardFont->isChecked());
    for (QWidget *w : dependants)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));

    // The font is turned back on before the size is turned off. Turning the size off then disables
    // only the spin box, while the font choices and the size checkbox stay enabled.
    page->useStandardFont->click();
    page->useStandardSize->click(); // size off: only the size box goes
    QVERIFY(page->cambria->isEnabled());
    QVERIFY(page->useStandardSize->isEnabled());
    QVERIFY(!page->fontSize->isEnabled());
}

// Each row edits a stock PmOptions(0) and lists every field expected true. The stock list shows
// that the stock options select the first combination picture, the first integral, decimal,
// negative and multiply pictures, the fourth vector picture and Times New Roman.
void TestPmInterview::presets_data()
{
    QTest::addColumn<OptionsEdit>("edit");
    QTest::addColumn<QStringList>("trueFields"); // all of them
    // The stock options: style 2 is the first combination picture, vectors have arrows.
    const QStringList stock = {"comb1",     "integral1", "decimal1",     "negative1",
                               "multiply1", "vector4",   "timesNewRoman"};
    // The stock fields with those of field's group replaced by field.
    const auto with = [&stock](const QStringList &fields) {
        // The three font radios share the group "font". Any other name loses one trailing digit,
        // so "comb2" and "comb1" share "comb", while "useStandardFont" stays its own group.
        const auto group = [](const QString &name) {
            if (name == "cambria" || name == "timesNewRoman" || name == "arialHelvetica")
                return QStringLiteral("font");
            return QString(name).remove(QRegularExpression("[0-9]$"));
        };
        // For example, with({"comb2"}) drops comb1 from the stock list and appends comb2, giving
        // six stock fields plus comb2.
        QStringList list;
        for (const QString &s : stock) {
            bool replaced = false;
            for (const QString &f : fields)
                replaced = replaced || group(f) == group(s);
            if (!replaced)
                list << s;
        }
        for (const QString &f : fields) {
            if (f != "none")
                list << f;
        }
        return list;
    };
    // Adds one data row holding the edit lambda and the expected true fields.
    const auto row = [](const char *name, OptionsEdit edit, const QStringList &fields) {
        QTest::newRow(name) << edit << fields;
    };
    row("stock", [](PmOptions &) {}, stock);
    row("combination style 0", [](PmOptions &o) { o.PermCombStyle = 0; }, with({"comb2"}));
    row("combination style 1", [](PmOptions &o) { o.PermCombStyle = 1; }, with({"comb3"}));
    row("integral style 1", [](PmOptions &o) { o.IntegralStyle = 1; }, with({"integral2"}));
    row("raised decimal", [](PmOptions &o) { o.RaiseDecimal = true; }, with({"decimal2"}));
    row("negative style 2", [](PmOptions &o) { o.NegativeNumberStyle = 2; },
        with({"negative3"}));
    row("multiply style 1", [](PmOptions &o) { o.MultiplyStyle = 1; }, with({"multiply2"}));
    row("vector style 0", [](PmOptions &o) { o.DisplayVect = 0; }, with({"vector1"}));
    row("standard font", [](PmOptions &o) { o.useStandardFont = true; },
        with({"useStandardFont"}));
    row("standard size", [](PmOptions &o) { o.useStandardFontSize = true; },
        with({"useStandardSize"}));
    // Cambria selects its own radio. Arial and Helvetica both select arialHelvetica.
    row("Cambria", [](PmOptions &o) { o.Font.setFamily("Cambria"); }, with({"cambria"}));
    row("Arial", [](PmOptions &o) { o.Font.setFamily("Arial"); }, with({"arialHelvetica"}));
    row("Helvetica", [](PmOptions &o) { o.Font.setFamily("Helvetica"); },
        with({"arialHelvetica"}));
    // Not "none" as a field: the font group is emptied.
    QStringList noFont = stock;
    noFont.removeAll("timesNewRoman");
    // A family outside the three sets no font field at all, so the list is the stock one without
    // timesNewRoman.
    row("another family", [](PmOptions &o) { o.Font.setFamily("Courier New"); }, noFont);
}

// Every field but fontSize must be a bool, and it must be true exactly when the row lists it.
// fontSize stays 12 under every row's edit.
void TestPmInterview::presets()
{
    QFETCH(OptionsEdit, edit);
    QFETCH(QStringList, trueFields);
    PmOptions options(0);
    edit(options);
    const QVariantMap fields = interviewFieldsFromOptions(options);
    QCOMPARE(fields.keys().size(), interviewFieldNames().size());
    for (const QString &name : interviewFieldNames()) {
        if (name == QLatin1String("fontSize"))
            continue;
        QVERIFY2(fields.value(name).type() == QVariant::Bool, qPrintable(name));
        QVERIFY2(fields.value(name).toBool() == trueFields.contains(name), qPrintable(name));
    }
    QCOMPARE(fields.value("fontSize").toInt(), 12);
}

// Each row sets only the named fields true, with fontSize 12 from answersWith, and checks the
// option written. The picture numbers do not follow the style numbers: comb1 gives PermCombStyle
// 2, comb2 gives 0 and comb3 gives 1.
void TestPmInterview::answers_data()
{
    QTest::addColumn<QVariantMap>("answers");
    QTest::addColumn<OptionsCheck>("check");
    const auto row = [](const char *name, const QVariantMap &answers, OptionsCheck check) {
        QTest::newRow(name) << answersWith(answers) << check;
    };
    row("comb1", {{"comb1", true}}, [](const PmOptions &o) { return o.PermCombStyle == 2; });
    row("comb2", {{"comb2", true}}, [](const PmOptions &o) { return o.PermCombStyle == 0; });
    row("comb3", {{"comb3", true}}, [](const PmOptions &o) { return o.PermCombStyle == 1; });
    row("integral2", {{"integral2", true}},
        [](const PmOptions &o) { return o.IntegralStyle == 1; });
    row("decimal2", {{"decimal2", true}}, [](const PmOptions &o) { return o.RaiseDecimal; });
    row("negative3", {{"negative3", true}},
        [](const PmOptions &o) { return o.NegativeNumberStyle == 2; });
    row("multiply3", {{"multiply3", true}},
        [](const PmOptions &o) { return o.MultiplyStyle == 2; });
    row("vector2", {{"vector2", true}}, [](const PmOptions &o) { return o.DisplayVect == 1; });
    row("standard font and size", {{"useStandardFont", true}, {"useStandardSize", true}},
        [](const PmOptions &o) { return o.useStandardFont && o.useStandardFontSize; });
    // With every radio false, nothing is chosen, and the options stay as PmOptions(0) left them,
    // including PermCombStyle 2 and the stock font family.
    row("no radio keeps the options", {}, [](const PmOptions &o) {
        const PmOptions stock(0);
        return o.PermCombStyle == 2 && o.IntegralStyle == 0 && !o.RaiseDecimal
            && o.DisplayVect == stock.DisplayVect && o.Font.family() == stock.Font.family()
            && !o.useStandardFont && !o.useStandardFontSize;
    });
    row("Cambria", {{"cambria", true}},
        [](const PmOptions &o) { return o.Font.family() == "Cambria"; });
    row("Times New Roman", {{"timesNewRoman", true}},
        [](const PmOptions &o) { return o.Font.family() == "Times New Roman"; });
    // The shared Arial/Helvetica radio is always written back as the family "Helvetica".
    row("Arial/Helvetica", {{"arialHelvetica", true}},
        [](const PmOptions &o) { return o.Font.family() == "Helvetica"; });
}

void TestPmInterview::answers()
{
    QFETCH(QVariantMap, answers);
    QFETCH(OptionsCheck, check);
    PmOptions options(0);
    // The 12 passed here is the same size as the fontSize field answersWith sets.
    applyInterviewFields(answers, 12, options);
    QVERIFY(check(options));
}

// With two true fields in one group, the combination style ends up as comb3's style, 1, and the
// font ends up as Helvetica rather than Cambria.
void TestPmInterview::lastTrueFieldWins()
{
    PmOptions options(0);
    applyInterviewFields(answersWith({{"comb1", true}, {"comb3", true}, {"cambria", true},
                                      {"arialHelvetica", true}}),
                         12, options);
    QCOMPARE(options.PermCombStyle, 1);
    QCOMPARE(options.Font.family(), QStringLiteral("Helvetica"));
}

// The first preset checks cambria and comb1. The second preset names a family outside the three
// and must clear all three font radios, even though they stay auto-exclusive.
void TestPmInterview::rerunClearsOldChoices()
{
    QWizard wizard;
    addInterviewPages(wizard);
    PmOptions first(0);
    first.Font.setFamily("Cambria");
    first.PermCombStyle = 2;
    presetInterview(wizard, first);
    QVERIFY(wizard.field("cambria").toBool());
    QVERIFY(wizard.field("comb1").toBool());

    // Auto-exclusive radios ignore a plain uncheck; the presets really clear them.
    PmOptions second(0);
    second.Font.setFamily("Courier New");
    second.PermCombStyle = 1;
    presetInterview(wizard, second);
    QVERIFY(!wizard.field("cambria").toBool());
    QVERIFY(!wizard.field("timesNewRoman").toBool());
    QVERIFY(!wizard.field("arialHelvetica").toBool());
    QVERIFY(!wizard.field("comb1").toBool());
    QVERIFY(wizard.field("comb3").toBool());
    QVERIFY(wizard.findChild<QRadioButton *>("cambria")->autoExclusive());

    // With no font radio true, applying leaves Courier New, and comb3 gives PermCombStyle 1.
    applyInterview(wizard, second);
    QCOMPARE(second.Font.family(), QStringLiteral("Courier New"));
    QCOMPARE(second.PermCombStyle, 1);
}

void TestPmInterview::fontSizeWrittenOnlyWhenChanged_data()
{
    // A spin value of 0 means the row leaves the spin box alone.
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("spin");     // 0: untouched
    QTest::addColumn<double>("result");
    QTest::newRow("72 pt, untouched") << 72.0 << 0 << 72.0;
    QTest::newRow("10.5 pt, untouched") << 10.5 << 0 << 10.5;
    QTest::newRow("12 pt, untouched") << 12.0 << 0 << 12.0;
    QTest::newRow("12 pt to 20") << 12.0 << 20 << 20.0;
    QTest::newRow("72 pt to 30") << 72.0 << 30 << 30.0;
    QTest::newRow("2 pt, shown as 3, untouched") << 2.0 << 0 << 2.0;
}

void TestPmInterview::fontSizeWrittenOnlyWhenChanged()
{
    QFETCH(double, size);
    QFETCH(int, spin);
    QFETCH(double, result);
    QWizard wizard;
    addInterviewPages(wizard);
    PmOptions options(0);
    options.Font.setPointSizeF(size);
    presetInterview(wizard, options);
    auto *page = wizard.findChild<PmWizardPageStandardFont *>();
    // The spin box shows the size rounded and clamped to 3 to 48. For example, 10.5 rounds to 11,
    // 72 shows as 48 and 2 shows as 3.
    QCOMPARE(page->fontSize->value(), qBound(3, qRound(size), 48));
    if (spin)
        page->fontSize->setValue(spin);
    // The untouched rows keep sizes the box could not show, such as 72 and 2. So the font size is
    // written back only when the spin value was changed, as in 12 to 20.
    applyInterview(wizard, options);
    QCOMPARE(options.Font.pointSizeF(), result);
}

// Presetting Arial checks arialHelvetica, and applying it back gives Helvetica. Checking comb3
// clears comb1 by auto-exclusivity. The untouched integral radio keeps IntegralStyle at 0.
void TestPmInterview::wizardRoundTrip()
{
    QWizard wizard;
    addInterviewPages(wizard);
    PmOptions options(0);
    options.PermCombStyle = 2;
    options.Font.setFamily("Arial");
    presetInterview(wizard, options);
    QVERIFY(wizard.field("comb1").toBool());
    QVERIFY(wizard.field("arialHelvetica").toBool());
    wizard.findChild<QRadioButton *>("comb3")->setChecked(true);
    wizard.findChild<QRadioButton *>("vector2")->setChecked(true);
    QVERIFY(!wizard.field("comb1").toBool());
    applyInterview(wizard, options);
    QCOMPARE(options.PermCombStyle, 1);
    QCOMPARE(options.DisplayVect, 1);
    QCOMPARE(options.Font.family(), QStringLiteral("Helvetica"));
    QCOMPARE(options.IntegralStyle, 0);
}

// The wizard is shown and exposed before next() is used. Going forward and back twice must keep
// the typed size 20, the standard font box and the preset comb1 answer.
void TestPmInterview::backKeepsAnswers()
{
    QWizard wizard;
    addInterviewPages(wizard);
    PmOptions options(0);
    options.useStandardFont = true;
    options.useStandardFontSize = true;
    presetInterview(wizard, options);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    wizard.next();
    auto *page = wizard.findChild<PmWizardPageStandardFont *>();
    QCOMPARE(wizard.currentPage(), static_cast<QWizardPage *>(page));
    page->fontSize->setValue(20);
    wizard.next();
    wizard.back();
    wizard.back();
    wizard.next();
    QCOMPARE(page->fontSize->value(), 20);
    QVERIFY(page->useStandardFont->isChecked());
    QVERIFY(wizard.field("comb1").toBool());
}

// With PM_GRAB_FOLDER set, every page is saved there as a picture to look at.
void TestPmInterview::grabPages()
{
    // Without the variable the test is skipped, so normal runs save nothing.
    const QString folder = qEnvironmentVariable("PM_GRAB_FOLDER");
    if (folder.isEmpty())
        QSKIP("set PM_GRAB_FOLDER to save pictures of the pages");
    QWizard wizard;
    addInterviewPages(wizard);
    PmOptions options(0);
    options.useStandardFont = true;
    presetInterview(wizard, options);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // Each page is grabbed before next() moves on, into files numbered from 1 in page order.
    for (int i = 0; i < wizard.pageIds().size(); ++i) {
        QVERIFY(wizard.grab().save(QStringLiteral("%1/interview%2.png").arg(folder).arg(i + 1)));
        wizard.next();
    }
}

PM_TEST_MAIN(TestPmInterview)
#include "tst_pminterview.moc"
