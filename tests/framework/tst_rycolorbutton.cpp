/*
 * Tests RyColorButton's default colour and text, the inset of its painted swatch, and whether
 * setColor emits anything. Most tests click the button, which opens a QColorDialog whose custom
 * colours are read from and saved to QSettings under "CustomColors". init clears the settings
 * before each test, so colours stored by one test never reach the next. Each dialog test passes
 * ModalAnswer a callback that receives the dialog, inspects or changes it, and then accepts or
 * rejects it. answer.count() confirms the callback was reached once.
 */
#include "modalanswer.h"
#include "rycolorbutton.h"
#include "ryproduct.h"
#include "testmain.h"

#include <QColorDialog>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {

// qobject_cast gives null for any widget that is not a QColorDialog. The callbacks dereference the
// result without a check, so they rely on the button opening a QColorDialog.
QColorDialog *colorDialog(QWidget *dialog)
{
    return qobject_cast<QColorDialog *>(dialog);
}

QList<QColor> customColors()
{
    QList<QColor> colours;
    // The tests compare this list with 16 entries. It reads the dialog's process-wide custom
    // colour slots, not anything held by the button.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        colours.append(QColorDialog::customColor(i));
    return colours;
}

QList<QColor> storedCustomColors()
{
    QSettings settings;
    QList<QColor> colours;
    // beginReadArray returns 0 when no array was stored, so the list comes back empty.
    // cancelStoresNothing relies on this to tell "nothing saved" apart from "16 whites saved".
    const int size = settings.beginReadArray(QStringLiteral("CustomColors"));
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        colours.append(settings.value(QStringLiteral("color")).value<QColor>());
    }
    settings.endArray();
    return colours;
}

} // namespace

class TestRyColorButton : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void startsBlueWithoutText();
    void inset_data();
    void inset();
    void setColorEmitsNothing();
    void firstRunShowsWhiteCustomColors();
    void storedCustomColorsAreShown();
    void acceptStoresCustomColors();
    void cancelStoresNothing();
    void structureProgramStoresNoCustomColors();
    void standardColors();
};

void TestRyColorButton::init()
{
    // Clears the settings object these tests share with the button, so every test starts with no
    // stored custom colours.
    QSettings().clear();
}

void TestRyColorButton::startsBlueWithoutText()
{
    RyColorButton button;
    QCOMPARE(button.color(), QColor(Qt::blue));
    QVERIFY(button.text().isEmpty());
}

void TestRyColorButton::inset_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("inset");
    QTest::addColumn<QColor>("colour");
    // The rows fit an inset of a quarter of the height, truncated, with 5 as the least. For
    // example, 40 / 4 gives 10, 63 / 4 gives 15, and 13 / 4 gives 3, which is raised to 5.
    QTest::newRow("20 px high") << QSize(60, 20) << 5 << QColor(Qt::red);
    QTest::newRow("40 px high") << QSize(80, 40) << 10 << QColor(Qt::red);
    QTest::newRow("13 px high: at least 5") << QSize(40, 13) << 5 << QColor(Qt::red);
    QTest::newRow("63 px high") << QSize(90, 63) << 15 << QColor(Qt::darkGreen);
    // Red with alpha 0 is still expected to paint solid red, so the swatch ignores alpha.
    QTest::newRow("transparent colour shown opaque") << QSize(60, 20) << 5
                                                     << QColor(255, 0, 0, 0);
}

void TestRyColorButton::inset()
{
    QFETCH(QSize, size);
    QFETCH(int, inset);
    QFETCH(QColor, colour);
    RyColorButton button;
    button.setFixedSize(size);
    button.setColor(colour);
    const QImage image = button.grab().toImage();
    QCOMPARE(image.size(), size);

    // The expected fill is the colour with alpha forced to 255. The transparent row is therefore
    // checked against opaque red.
    QColor opaque = colour;
    opaque.setAlpha(255);
    const QRgb fill = opaque.rgba();
    // right and bottom are the last filled pixels. For 60x20 with inset 5, the fill runs from
    // (5,5) to (54,14). The pixels one step outside must differ, which pins the swatch edge
    // exactly on every side checked.
    const int right = size.width() - inset - 1;
    const int bottom = size.height() - inset - 1;
    QCOMPARE(image.pixel(inset, inset), fill);
    QCOMPARE(image.pixel(right, bottom), fill);
    QCOMPARE(image.pixel(size.width() / 2, size.height() / 2), fill);
    QVERIFY(image.pixel(inset - 1, inset - 1) != fill);
    QVERIFY(image.pixel(right + 1, bottom + 1) != fill);
    QVERIFY(image.pixel(inset - 1, size.height() / 2) != fill);
    QVERIFY(image.pixel(size.width() / 2, bottom + 1) != fill);
}

void TestRyColorButton::setColorEmitsNothing()
{
    RyColorButton button;
    // The spy counts colorChange emissions, so the count of 0 shows that setting the colour
    // directly is silent.
    QSignalSpy changes(&button, &RyColorButton::colorChange);
    button.setColor(Qt::red);
    button.setColor(QColor(1, 2, 3, 4));
    QCOMPARE(button.color(), QColor(1, 2, 3, 4));
    QCOMPARE(changes.count(), 0);
}

void TestRyColorButton::firstRunShowsWhiteCustomColors()
{
    // Colours left over from an earlier dialog in this process must not show through.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::black);
    RyColorButton button;
    QList<QColor> shown;
    // This starts true so the check still fails if the callback never runs.
    bool nativeAllowed = true;
    ModalAnswer answer([&](QWidget *dialog) {
        shown = customColors();
        nativeAllowed = !colorDialog(dialog)->testOption(QColorDialog::DontUseNativeDialog);
        colorDialog(dialog)->reject();
    });
    button.click();
    QCOMPARE(answer.count(), 1);
    // With nothing stored, all 16 slots show white. This also overwrites the black placed in them
    // above.
    QCOMPARE(shown, QVector<QColor>(16, QColor(Qt::white)).toList());
    QVERIFY(!nativeAllowed);
}

void TestRyColorButton::storedCustomColorsAreShown()
{
    {
        QSettings settings;
        settings.beginWriteArray(QStringLiteral("CustomColors"), 3);
        // The middle entry cannot convert to a QColor. The expected list keeps slot 1 white, while
        // red and cyan stay at slots 0 and 2.
        const QVariant values[] = {QColor(Qt::red), QStringLiteral("not a colour"),
                                   QColor(Qt::cyan)};
        for (int i = 0; i < 3; ++i) {
            settings.setArrayIndex(i);
            settings.setValue(QStringLiteral("color"), values[i]);
        }
        settings.endArray();
    }
    RyColorButton button;
    QList<QColor> shown;
    ModalAnswer answer([&](QWidget *dialog) {
        shown = customColors();
        colorDialog(dialog)->reject();
    });
    // Calls changeColor directly rather than clicking; the dialog and its answer are the same.
    button.changeColor();
    QList<QColor> expected = QVector<QColor>(16, QColor(Qt::white)).toList();
    expected[0] = Qt::red;
    expected[2] = Qt::cyan;
    QCOMPARE(shown, expected);
}

void TestRyColorButton::acceptStoresCustomColors()
{
    RyColorButton button;
    button.setColor(Qt::red);
    QSignalSpy changes(&button, &RyColorButton::colorChange);
    QColor startColour;
    ModalAnswer answer([&](QWidget *dialog) {
        QColorDialog *colours = colorDialog(dialog);
        startColour = colours->currentColor();
        QColorDialog::setCustomColor(4, QColor(10, 20, 30));
        colours->setCurrentColor(QColor(0, 128, 0));
        colours->accept();
    });
    button.click();
    QCOMPARE(answer.count(), 1);
    // The dialog must open on the button's current colour.
    QCOMPARE(startColour, QColor(Qt::red));
    QCOMPARE(button.color(), QColor(0, 128, 0));
    QCOMPARE(changes.count(), 1);

    QList<QColor> expected = QVector<QColor>(16, QColor(Qt::white)).toList();
    expected[4] = QColor(10, 20, 30);
    // All 16 slots are stored after accept, not only the one changed.
    QCOMPARE(storedCustomColors(), expected);
}

void TestRyColorButton::structureProgramStoresNoCustomColors()
{
    RyProductConstants structure;
    structure.keepsCustomColors = false;
    setProductConstants(structure);
    RyColorButton button;
    ModalAnswer answer([&](QWidget *dialog) {
        QColorDialog::setCustomColor(4, QColor(10, 20, 30));
        colorDialog(dialog)->setCurrentColor(QColor(0, 128, 0));
        colorDialog(dialog)->accept();
    });
    button.click();
    // The product constants are process-wide. They are restored before any QCOMPARE, because a
    // failing QCOMPARE returns early and would leave them set for later tests.
    setProductConstants(RyProductConstants());
    QCOMPARE(answer.count(), 1);
    QCOMPARE(button.color(), QColor(0, 128, 0));
    QVERIFY(!QSettings().childGroups().contains(QStringLiteral("CustomColors")));
}

void TestRyColorButton::cancelStoresNothing()
{
    RyColorButton button;
    QSignalSpy changes(&button, &RyColorButton::colorChange);
    ModalAnswer answer([&](QWidget *dialog) {
        // Both the custom slot and the current colour are changed before rejecting, so the checks
        // below show that neither is kept.
        QColorDialog::setCustomColor(1, Qt::yellow);
        colorDialog(dialog)->setCurrentColor(Qt::yellow);
        colorDialog(dialog)->reject();
    });
    button.click();
    QCOMPARE(answer.count(), 1);
    QCOMPARE(button.color(), QColor(Qt::blue));
    QCOMPARE(changes.count(), 0);
    QVERIFY(QSettings().childGroups().isEmpty());
    QVERIFY(storedCustomColors().isEmpty());
}

void TestRyColorButton::standardColors()
{
    RyColorButton button;
    // QColorDialog::standardColor is static, so the palette this sets reaches every dialog in the
    // process. Eight of its 48 slots are spot-checked.
    button.setStandardColors(nullptr);
    const QPair<int, QRgb> expected[] = {{0, 0xFF000000},  {1, 0xFF808080}, {2, 0xFFA0A0A0},
                                         {3, 0xFFC8C8C8},  {4, 0xFFE6E6E6}, {5, 0xFFFFFFFF},
                                         {13, 0xFF0000FF}, {47, 0xFFDCFFE6}};
    for (const auto &entry : expected)
        QCOMPARE(QColorDialog::standardColor(entry.first).rgba(), entry.second);
}

PM_TEST_MAIN(TestRyColorButton)
#include "tst_rycolorbutton.moc"
