/*
 * Qt Test cases for the preferences dialog PmWidgetPreferencesTree, each starting from a QSettings
 * store that init() empties. A test builds a ZoomedCollection document at zoom 1.0, opens the
 * dialog on it with the store's file name, and then checks three things: widgets found by object
 * name, the document's zoom while the dialog lives and after it is destroyed, and what lands in
 * the BaseDoc group. Modal runs go through ModalAnswer, whose callback receives the shown dialog
 * and clicks Cancel or Ok inside exec().
 */
#include "../../framework/modalanswer.h"
#include "testmain.h"

#include "pmwidgetpreferencestree.h"
#include "rygraphiccollection.h"
#include "rypropertiespage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

// "Pelmir Preferences": the General and Reset pages over the document, and the view zoom.
class TestPmWidgetPreferencesTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void form();
    void storedZoomWhileOpen_data();
    void storedZoomWhileOpen();
    void cancelSavesNothing();
    void okStoresChosenZoom();
    void withoutDocument();
};

namespace {

// findChild searches recursively and returns nullptr when no child of type T has the name; callers
// dereference the result directly.
template <typename T>
T *find(const QDialog &dialog, const QString &name)
{
    return dialog.findChild<T *>(name);
}

// Returns an invalid QVariant when the key is absent, which is what the Cancel and no-document
// checks rely on.
QVariant baseDoc(const QString &key)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("BaseDoc"));
    return settings.value(key);
}

// The QSettings destructor syncs, so the value is visible to any QSettings opened afterwards,
// including the dialog's.
void setBaseDoc(const QString &key, const QVariant &value)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("BaseDoc"));
    settings.setValue(key, value);
}

// The equation document keeps zoom 1.0 whatever the store holds.
struct ZoomedCollection : RyGraphicCollection
{
    ZoomedCollection() { setZoom(1.0); }
};

} // namespace

void TestPmWidgetPreferencesTree::init()
{
    // Every test assumes an empty store; the allKeys().isEmpty() checks would otherwise see keys
    // left by earlier tests.
    QSettings().clear();
}

void TestPmWidgetPreferencesTree::form()
{
    setBaseDoc(QStringLiteral("oleResolution"), 300);
    ZoomedCollection document;
    QCOMPARE(document.oleResolution, 300);
    PmWidgetPreferencesTree dialog(&document, QSettings().fileName());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Pelmir Preferences"));
    auto *list = find<QListWidget>(dialog, QStringLiteral("tree"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("General"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Reset"));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(dialog.currentPage()->objectName(), QStringLiteral("RyGeneralPreferencesPage"));
    QCOMPARE(dialog.pageList().at(1)->objectName(), QStringLiteral("RyResetPreferencesPage"));
    QVERIFY(!find<QPushButton>(dialog, QStringLiteral("setAsDefault"))->isVisibleTo(&dialog));
    QVERIFY(!find<QPushButton>(dialog, QStringLiteral("applyButton"))->isVisibleTo(&dialog));
    // Inserted objects are always 720 dpi here.
    auto *ole = find<QComboBox>(dialog, QStringLiteral("oleResolution"));
    // Opening the dialog forces 720 into both the disabled combo and the document, overriding the
    // stored 300.
    QCOMPARE(ole->currentText(), QStringLiteral("720"));
    QVERIFY(!ole->isEnabled());
    QCOMPARE(document.oleResolution, 720);
    dialog.setAsDefault();
    // childKeys() lists top-level keys only, so the BaseDoc/oleResolution written above does not
    // count; this checks that setAsDefault adds no top-level key.
    QVERIFY(QSettings().childKeys().isEmpty());
}

void TestPmWidgetPreferencesTree::storedZoomWhileOpen_data()
{
    // Columns: what to store as viewZoom (invalid means nothing is written), the zoom the document
    // must have while the dialog is open, and the combo's text.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none stored") << QVariant() << 1.5 << "150%";
    QTest::newRow("2") << QVariant(2.0) << 2.0 << "200%";
    // The zoom divides sizes: what is no usable zoom never reaches the document.
    QTest::newRow("zero") << QVariant(0.0) << 1.5 << "150%";
    QTest::newRow("negative") << QVariant(-2.0) << 1.5 << "150%";
    QTest::newRow("text") << QVariant(QStringLiteral("big")) << 1.5 << "150%";
    // Out-of-range values are clamped rather than rejected: 7.0 becomes 3.0 ("300%") and 0.25
    // becomes 1.0 ("100%").
    QTest::newRow("too large") << QVariant(7.0) << 3.0 << "300%";
    QTest::newRow("too small") << QVariant(0.25) << 1.0 << "100%";
}

void TestPmWidgetPreferencesTree::storedZoomWhileOpen()
{
    QFETCH(QVariant, stored);
    QFETCH(double, zoom);
    QFETCH(QString, shown);
    ZoomedCollection document;
    if (stored.isValid())
        setBaseDoc(QStringLiteral("viewZoom"), stored);
    {
        PmWidgetPreferencesTree dialog(&document, QSettings().fileName());
        QCOMPARE(document.zoom(), zoom);
        QCOMPARE(find<QComboBox>(dialog, QStringLiteral("viewZoom"))->currentText(), shown);
    }
    // The dialog has been destroyed at the closing brace, so this checks that the document's own
    // zoom of 1.0 is restored.
    QCOMPARE(document.zoom(), 1.0);
}

void TestPmWidgetPreferencesTree::cancelSavesNothing()
{
    ZoomedCollection document;
    {
        PmWidgetPreferencesTree dialog(&document, QSettings().fileName());
        // Changed before exec() so the Cancel path has an edit to discard.
        find<QComboBox>(dialog, QStringLiteral("viewZoom"))->setCurrentText(QStringLiteral("250%"));
        ModalAnswer answer([](QWidget *modal) {
            find<QDialogButtonBox>(*qobject_cast<QDialog *>(modal), QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Cancel)
                ->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // The callback ran exactly once, so the result above came from its click.
        QCOMPARE(answer.count(), 1);
    }
    // allKeys() includes grouped keys, so Cancel wrote neither viewZoom nor oleResolution, unlike
    // Ok, which writes both.
    QVERIFY(QSettings().allKeys().isEmpty());
    QCOMPARE(document.zoom(), 1.0);
}

void TestPmWidgetPreferencesTree::okStoresChosenZoom()
{
    ZoomedCollection document;
    QString title;
    {
        PmWidgetPreferencesTree dialog(&document, QSettings().fileName());
        ModalAnswer answer([&](QWidget *modal) {
            auto *shown = qobject_cast<QDialog *>(modal);
            title = shown->windowTitle();
            find<QComboBox>(*shown, QStringLiteral("viewZoom"))->setCurrentText(QStringLiteral("200%"));
            find<QDialogButtonBox>(*shown, QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // Checked inside the scope: the chosen 200% is applied to the document while the dialog
        // still exists.
        QCOMPARE(document.zoom(), 2.0);
    }
    QCOMPARE(title, QStringLiteral("Pelmir Preferences"));
    QCOMPARE(baseDoc(QStringLiteral("viewZoom")).toDouble(), 2.0);
    QCOMPARE(baseDoc(QStringLiteral("oleResolution")).toInt(), 720);
    // After destruction the stored value stays at 2.0 but the document returns to 1.0.
    QCOMPARE(document.zoom(), 1.0);
}

void TestPmWidgetPreferencesTree::withoutDocument()
{
    // A null document still yields both pages, and accepting writes nothing to the store.
    PmWidgetPreferencesTree dialog(nullptr, QSettings().fileName());
    QCOMPARE(find<QListWidget>(dialog, QStringLiteral("tree"))->count(), 2);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(QSettings().allKeys().isEmpty());
}

PM_TEST_MAIN(TestPmWidgetPreferencesTree)
#include "tst_pmwidgetpreferencestree.moc"
