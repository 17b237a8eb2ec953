/*
 * Tests the "Equation Options" dialog, which shows seven pages listed in a list widget named
 * "tree" and keeps the page on show in a stacked widget. Each test builds the dialog over a
 * PmOptions record, a copy of one, or null, and drives its widgets by object name. The tests check
 * when edits reach the record: a page's values are committed when another page is selected, when
 * the dialog is accepted, or when Set As Default stores them under the defaults group.
 * editEquationOptions runs the dialog modally, and ModalAnswer's callback answers it from inside
 * exec. Each test starts with QSettings cleared by init.
 */
#include "../../framework/modalanswer.h"
#include "testmain.h"

#include "pelmirpreferencestree.h"
#include "pmengine.h"
#include "pmoptions.h"
#include "pmoptionsradios.h"
#include "rypropertiespage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QtTest>

// The "Equation Options" dialog: its pages, the commit protocol and Set As Default.
class TestPelmirPreferencesTree : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before every test function. Clearing the settings makes
    // loadOptions(defaultsGroup) start from stock values, and lets nullRecord check that nothing
    // was written.
    void init();
    void opensOnFonts();
    void switchingCommitsCancelKeepsCaller();
    void okCommitsCurrentPage();
    void setAsDefaultStoresThenCancel();
    void nullRecord();
    void execDrivenOffscreen();
    void editCancelKeepsLive();
    void editOkAssignsAndFlipsToggle();
    void editSetAsDefaultStoresLiveHiddenKeys();
    void twoOksInARowRetypeset();
    void pictures_data();
    void pictures();
};

namespace {

// The settings group that Set As Default writes and loadOptions reads. storedDefault reads it back
// through the same name.
const QString defaultsGroup = QStringLiteral("Default Equation Options");

// The page list is looked up by its object name, so renaming the widget in the dialog breaks every
// test that uses this.
QListWidget *list(const QDialog &dialog)
{
    return dialog.findChild<QListWidget *>(QStringLiteral("tree"));
}

template <typename T>
T *find(const QDialog &dialog, const QString &name)
{
    return dialog.findChild<T *>(name);
}

// The title must match exactly one item. A failed QVERIFY here only returns from this helper,
// though QtTest still records the failure. Changing the current item is what makes the dialog
// commit the page being left, as switchingCommitsCancelKeepsCaller shows.
void selectPage(const QDialog &dialog, const QString &title)
{
    const QList<QListWidgetItem *> items = list(dialog)->findItems(title, Qt::MatchExactly);
    QVERIFY(items.size() == 1);
    list(dialog)->setCurrentItem(items.first());
}

// A fresh QSettings sees what setAsDefault wrote. An absent key gives an invalid QVariant, whose
// toString is empty.
QVariant storedDefault(const QString &key)
{
    QSettings settings;
    settings.beginGroup(defaultsGroup);
    return settings.value(key);
}

} // namespace

void TestPelmirPreferencesTree::init()
{
    QSettings().clear();
}

// The defaults are loaded from settings that init has just emptied, then VariablesBold is set by
// hand. A checked "boldVariable" box therefore shows that the page was filled from the record, not
// from stored defaults.
void TestPelmirPreferencesTree::opensOnFonts()
{
    PmOptions options;
    options.loadOptions(defaultsGroup);
    options.VariablesBold = true;
    PelmirPreferencesTree dialog(&options);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Equation Options"));
    QStringList titles;
    for (int row = 0; row < list(dialog)->count(); ++row)
        titles << list(dialog)->item(row)->text();
    QCOMPARE(titles, (QStringList{"Fonts", "Vectors", "Styles", "Logic Symbols", "Units", "Matrix",
                                  "Shortcuts"}));
    QCOMPARE(list(dialog)->currentRow(), 0);
    auto *stack = find<QStackedWidget>(dialog, QStringLiteral("stackedWidget"));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("PmOptionsFontPage"));
    QCOMPARE(dialog.currentPage(), stack->currentWidget());
    // Filled from the record.
    QVERIFY(find<QCheckBox>(dialog, QStringLiteral("boldVariable"))->isChecked());
    QVERIFY(find<QRadioButton>(dialog, QStringLiteral("useCurrent"))->isChecked());
    QVERIFY(find<QPushButton>(dialog, QStringLiteral("setAsDefault"))->isVisibleTo(&dialog));
    // Nothing is wired to Apply, so it is never offered.
    QVERIFY(!find<QPushButton>(dialog, QStringLiteral("applyButton"))->isVisibleTo(&dialog));
    // These are the page object names in the same order as the titles above, so row i of the list
    // corresponds to pageList entry i.
    const QStringList pages = {"PmOptionsFontPage",  "PmOptionsVectorPage", "PmOptionsStylePage",
                               "PmOptionsLogicPage", "PmOptionsUnits",      "PmOptionsMatixPage",
                               "PmOptionsMacrosPage"};
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(dialog.pageList().at(i)->objectName(), pages.at(i));
}

// The dialog gets a pointer to the copy only. Clicking multiplication0 leaves the copy at 2 until
// the Styles page is left. When the page is shown again, it is refilled from the committed value,
// and reject never touches live.
void TestPelmirPreferencesTree::switchingCommitsCancelKeepsCaller()
{
    PmOptions live;
    live.MultiplyStyle = 2;
    PmOptions copy(live);
    PelmirPreferencesTree dialog(&copy);
    selectPage(dialog, QStringLiteral("Styles"));
    QVERIFY(find<QRadioButton>(dialog, QStringLiteral("multiplication2"))->isChecked());
    find<QRadioButton>(dialog, QStringLiteral("multiplication0"))->click();
    QCOMPARE(copy.MultiplyStyle, 2);
    selectPage(dialog, QStringLiteral("Units"));
    QCOMPARE(copy.MultiplyStyle, 0);
    // A value committed on one page is seen by the pages shown later.
    selectPage(dialog, QStringLiteral("Styles"));
    QVERIFY(find<QRadioButton>(dialog, QStringLiteral("multiplication0"))->isChecked());
    dialog.reject();
    QCOMPARE(live.MultiplyStyle, 2);
}

// Accept commits the page on show without any page switch. Typing "2.3" in rowGap stores 230, so
// the spacing is kept as the typed number times 100.
void TestPelmirPreferencesTree::okCommitsCurrentPage()
{
    PmOptions options;
    PelmirPreferencesTree dialog(&options);
    selectPage(dialog, QStringLiteral("Matrix"));
    find<QLineEdit>(dialog, QStringLiteral("rowGap"))->setText(QStringLiteral("2.3"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(options.MatrixVerticalSpacing, 230);
}

// With settings empty, logicAnd loads as "8226". Index 0 of the combo gives "38". Set As Default
// commits the page into the copy and writes the key, and result() stays 0 because the dialog has
// not closed.
void TestPelmirPreferencesTree::setAsDefaultStoresThenCancel()
{
    PmOptions live;
    live.loadOptions(defaultsGroup);
    QCOMPARE(live.logicAnd, QStringLiteral("8226"));
    PmOptions copy(live);
    PelmirPreferencesTree dialog(&copy);
    selectPage(dialog, QStringLiteral("Logic Symbols"));
    find<QComboBox>(dialog, QStringLiteral("andSymbol"))->setCurrentIndex(0);
    find<QPushButton>(dialog, QStringLiteral("setAsDefault"))->click();
    QCOMPARE(storedDefault(QStringLiteral("logicAnd")).toString(), QStringLiteral("38"));
    QCOMPARE(copy.logicAnd, QStringLiteral("38"));
    QCOMPARE(dialog.result(), 0); // still open
    dialog.reject();
    QCOMPARE(live.logicAnd, QStringLiteral("8226"));
}

// With no record the pages open with empty fields and setAsDefault writes no keys. Accepting must
// also go through without a record to write to.
void TestPelmirPreferencesTree::nullRecord()
{
    PelmirPreferencesTree dialog(nullptr);
    QCOMPARE(list(dialog)->count(), 7);
    selectPage(dialog, QStringLiteral("Matrix"));
    QVERIFY(find<QLineEdit>(dialog, QStringLiteral("columnGap"))->text().isEmpty());
    dialog.setAsDefault();
    QVERIFY(QSettings().allKeys().isEmpty());
    dialog.accept();
}

// exec() blocks, so the answer callback does the editing while the dialog is modal. The two lines
// typed into the units box come back in the record as one comma-joined string, "cm,kg".
void TestPelmirPreferencesTree::execDrivenOffscreen()
{
    PmOptions options;
    options.UnitsList = QStringLiteral("cm");
    PelmirPreferencesTree dialog(&options);
    QString title;
    ModalAnswer answer([&](QWidget *modal) {
        auto *shown = qobject_cast<QDialog *>(modal);
        title = modal->windowTitle();
        selectPage(*shown, QStringLiteral("Units"));
        find<QPlainTextEdit>(*shown, QStringLiteral("units"))->setPlainText(QStringLiteral("cm\nkg"));
        find<QDialogButtonBox>(*shown, QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok)
            ->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(answer.count(), 1);
    QCOMPARE(title, QStringLiteral("Equation Options"));
    QCOMPARE(options.UnitsList, QStringLiteral("cm,kg"));
}

// Cancel makes editEquationOptions return false. The dialog it shows has no parent and hides
// Apply. Neither the style clicked on Styles, which was committed by the switch to Units, nor
// layoutToggle reaches live.
void TestPelmirPreferencesTree::editCancelKeepsLive()
{
    PmOptions live;
    live.MultiplyStyle = 2;
    const bool toggle = live.layoutToggle;
    bool applyShown = true;
    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        applyShown = find<QPushButton>(*dialog, QStringLiteral("applyButton"))->isVisible();
        QVERIFY(!dialog->parentWidget());
        selectPage(*dialog, QStringLiteral("Styles"));
        find<QRadioButton>(*dialog, QStringLiteral("multiplication0"))->click();
        selectPage(*dialog, QStringLiteral("Units"));
        find<QDialogButtonBox>(*dialog, QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Cancel)
            ->click();
    });
    QVERIFY(!editEquationOptions(live));
    QCOMPARE(answer.count(), 1);
    QVERIFY(!applyShown);
    QCOMPARE(live.MultiplyStyle, 2);
    QCOMPARE(live.layoutToggle, toggle);
}

// On OK the result is assigned back into live. MatrixAlign goes from 1 to 2 through the "right"
// radio, and layoutToggle flips. doubleStruckList, which no touched widget shows, keeps its value
// through the copy.
void TestPelmirPreferencesTree::editOkAssignsAndFlipsToggle()
{
    PmOptions live;
    live.MatrixAlign = 1;
    live.doubleStruckList = QStringLiteral("RR,8477");
    const bool toggle = live.layoutToggle;
    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        selectPage(*dialog, QStringLiteral("Matrix"));
        find<QRadioButton>(*dialog, QStringLiteral("right"))->click();
        find<QDialogButtonBox>(*dialog, QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok)
            ->click();
    });
    QVERIFY(editEquationOptions(live));
    QCOMPARE(live.MatrixAlign, 2);
    QCOMPARE(live.layoutToggle, !toggle);
    QCOMPARE(live.doubleStruckList, QStringLiteral("RR,8477"));
}

// Set As Default stores the whole edited copy. That includes UsePiVariant and VectorArrowSize,
// keys no page was used to change, which are stored with the values live had. Cancel still leaves
// live's logicAnd at "8226".
void TestPelmirPreferencesTree::editSetAsDefaultStoresLiveHiddenKeys()
{
    PmOptions live;
    live.loadOptions(defaultsGroup);
    live.UsePiVariant = true;
    live.VectorArrowSize = 23;
    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        selectPage(*dialog, QStringLiteral("Logic Symbols"));
        find<QComboBox>(*dialog, QStringLiteral("andSymbol"))->setCurrentIndex(0);
        find<QPushButton>(*dialog, QStringLiteral("setAsDefault"))->click();
        find<QDialogButtonBox>(*dialog, QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Cancel)
            ->click();
    });
    QVERIFY(!editEquationOptions(live));
    QCOMPARE(storedDefault(QStringLiteral("logicAnd")).toString(), QStringLiteral("38"));
    QCOMPARE(storedDefault(QStringLiteral("UsePiVariant")).toBool(), true);
    QCOMPARE(storedDefault(QStringLiteral("VectorArrowSize")).toInt(), 23);
    QCOMPARE(live.logicAnd, QStringLiteral("8226"));
}

// parseEquation returns false when parsing the same text with the same options again. After each
// OK, even two OKs in a row, it returns true again for the unchanged text, and the engine's own
// options carry the new MultiplyStyle.
void TestPelmirPreferencesTree::twoOksInARowRetypeset()
{
    PmOptions live;
    const QString text = QStringLiteral("2*3");
    PmEngine engine;
    QVERIFY(engine.parseEquation(text, &live));
    QVERIFY(!engine.parseEquation(text, &live));
    for (const int style : {1, 2}) {
        ModalAnswer answer([&](QWidget *modal) {
            auto *dialog = qobject_cast<QDialog *>(modal);
            selectPage(*dialog, QStringLiteral("Styles"));
            find<QRadioButton>(*dialog, QStringLiteral("multiplication%1").arg(style))->click();
            find<QDialogButtonBox>(*dialog, QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        });
        QVERIFY(editEquationOptions(live));
        QCOMPARE(live.MultiplyStyle, style);
        // The same text is parsed again under the new options.
        QVERIFY2(engine.parseEquation(text, &live), qPrintable(QString::number(style)));
        QCOMPARE(engine.options.MultiplyStyle, style);
    }
}

// The names of the pictures the options pages use, one data row each.
void TestPelmirPreferencesTree::pictures_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"DCNone", "DCVector", "DCLineSegment", "DCLine", "LCBold", "LCLineBelow", "LCTildeBelow",
          "LCArrow", "mult1", "mult2", "mult3", "negStyle1", "negStyle2", "negStyle3", "CPStyle1",
          "CPStyle2", "CPStyle3", "integralStyle1", "integralStyle2", "matrixOptions"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// initOptionsResources registers the resources before any path under ":/Options" can load. Each
// picture must load and be at least 16 by 16 pixels.
void TestPelmirPreferencesTree::pictures()
{
    QFETCH(QString, name);
    initOptionsResources();
    const QPixmap picture(QStringLiteral(":/Options/%1.png").arg(name));
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() >= 16 && picture.height() >= 16);
}

PM_TEST_MAIN(TestPelmirPreferencesTree)
#include "tst_pelmirpreferencestree.moc"
