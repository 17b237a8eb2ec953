/*
 * Tests MvEntryButtonBar joined to an MvEntryTextBar, as built by Bars. The button bar takes the
 * text bar's line edit and clear button, writes the font and colour chosen on its controls into
 * the MvOptions record it is given, and emits needUpdate. A BeepFixture is set up once and
 * re-initialised and cleaned around each test; tests read its beep count and the QSettings store
 * it leaves. setAsDefault saves the font and colour under the Default group, and a null record
 * must leave signals, settings and beeps untouched.
 */
#include "../../framework/modalanswer.h"
#include "beepfixture.h"
#include "fontsizesteps.h"
#include "mventrybuttonbar.h"
#include "mventrytextbar.h"
#include "mvoptions.h"
#include "rybeep.h"
#include "rylineedit.h"
#include "testmain.h"

#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The two bars wired as the drawing collection wires them.
struct Bars
{
    // Declared before bar, so text is built first and destroyed last, after bar, which keeps
    // pointers to its line edit and clear button.
    MvEntryTextBar text;
    MvEntryButtonBar bar;

    explicit Bars(MvOptions *options)
    {
        // The widgets are handed over before connectControls. The Default settings are loaded and
        // the text cleared before the record is set, and updateToolbar then shows the record.
        // options may be null, as in noRecord.
        bar.setLineEdit(text.ui.lineEdit);
        bar.clearButton = text.ui.clear;
        bar.connectControls();
        bar.loadSettings(QStringLiteral("Default"));
        bar.clearTextEdit();
        bar.setOptions(options);
        bar.updateToolbar();
    }
};

} // namespace

class TestMvEntryButtonBar : public QObject
{
    Q_OBJECT

private:
    BeepFixture fixture;

private slots:
    void initTestCase() { fixture.setUp(QStringLiteral("Molvane2")); }
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void forms()
    {
        MvEntryTextBar text;
        QCOMPARE(text.objectName(), QStringLiteral("MvEntryTextBar"));
        QCOMPARE(text.ui.lineEdit->font().pointSize(), 14);
        QCOMPARE(text.ui.clear->text(), QStringLiteral("Clear"));
        MvEntryButtonBar bar;
        QCOMPARE(bar.objectName(), QStringLiteral("MvEntryButtonBar"));
        for (const char *name : {"FontName", "FontSize", "FontColor", "Bold", "Italic", "Increase",
                                 "Decrease", "setAsDefault", "options"})
            QVERIFY2(bar.findChild<QWidget *>(QLatin1String(name)), name);
        QVERIFY(!bar.ui.Bold->icon().isNull());
        QVERIFY(bar.ui.FontSize->isEditable());
    }

    void updateToolbarShowsRecord()
    {
        MvOptions options;
        options.Font = QFont(QStringLiteral("Times New Roman"), 18);
        options.Font.setBold(true);
        options.FontColor = Qt::red;
        // The copy lets the test show that updateToolbar only reads the record.
        const MvOptions before = options;
        Bars b(&options);
        QCOMPARE(b.bar.ui.FontSize->currentText(), QStringLiteral("18"));
        QVERIFY(b.bar.ui.Bold->isChecked());
        QVERIFY(!b.bar.ui.Italic->isChecked());
        QCOMPARE(b.bar.ui.FontColor->color(), QColor(Qt::red));
        QVERIFY(options == before);
    }

    void sizeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points");
        // 0.5 cm is 0.5 / 2.54 × 72 ≈ 14.17 pt, rounded to 14. Plain numbers are points, halves
        // round up, and 5000 is capped at 1000.
        QTest::newRow("half centimetre") << "0.5cm" << 14;
        QTest::newRow("points") << "20" << 20;
        QTest::newRow("half up") << "20.5" << 21;
        QTest::newRow("capped") << "5000" << 1000;
        // Text that gives no positive size leaves the record at its 18 points.
        QTest::newRow("empty ignored") << "" << 18;
        QTest::newRow("letters ignored") << "abc" << 18;
        QTest::newRow("zero ignored") << "0" << 18;
        QTest::newRow("negative ignored") << "-3" << 18;
    }
    void sizeText()
    {
        QFETCH(QString, text);
        MvOptions options;
        options.Font.setPointSize(18);
        Bars b(&options);
        b.bar.ui.FontSize->setEditText(text);
        QTEST(options.Font.pointSize(), "points");
    }

    void steps_data()
    {
        addSharedSizeStepRows();
        // Besides the shared rows, one step down from 36 gives 32, and unreadable texts such as
        // 0.5 and abc are left as they are.
        QTest::newRow("down 36") << "Decrease" << "36" << "32";
        QTest::newRow("down 0.5 stays") << "Decrease" << "0.5" << "0.5";
        QTest::newRow("up letters stays") << "Increase" << "abc" << "abc";
    }
    void steps()
    {
        QFETCH(QString, button);
        QFETCH(QString, from);
        QFETCH(QString, to);
        MvOptions options;
        options.Font.setPointSize(9);
        Bars b(&options);
        b.bar.ui.FontSize->setEditText(from);
        // Read after the text is set, so for a readable text it already holds that size, and for
        // an unreadable one it holds the 9 set above.
        const int before = options.Font.pointSize();
        QSignalSpy spy(&b.bar, &MvEntryButtonBar::needUpdate);
        b.bar.findChild<QPushButton *>(button)->click();
        QCOMPARE(b.bar.ui.FontSize->currentText(), to);
        const bool readable = from != QLatin1String("abc") && from != QLatin1String("0.5");
        if (readable)
            QCOMPARE(options.Font.pointSize(), to.toInt());
        else
            QCOMPARE(options.Font.pointSize(), before);
        // Only a readable text steps the record, so only then must needUpdate fire.
        QVERIFY(readable ? spy.count() >= 1 : spy.isEmpty());
    }

    void connections()
    {
        MvOptions options;
        options.Font = QFont(QStringLiteral("Liberation Sans"), 12);
        Bars b(&options);
        // ConnectOneNote greys out the name, size and colour, and ConnectNone enables all three.
        // ConnectWord greys out only the name and sets the record's family to Cambria.
        b.bar.setupForConnection(ConnectOneNote);
        QVERIFY(!b.bar.ui.FontName->isEnabled());
        QVERIFY(!b.bar.ui.FontSize->isEnabled());
        QVERIFY(!b.bar.ui.FontColor->isEnabled());
        b.bar.setupForConnection(ConnectNone);
        QVERIFY(b.bar.ui.FontName->isEnabled());
        QVERIFY(b.bar.ui.FontSize->isEnabled());
        QVERIFY(b.bar.ui.FontColor->isEnabled());
        // Liberation Sans is picked first, so the Cambria checked below must come from
        // ConnectWord.
        b.bar.ui.FontName->setCurrentFont(QFont(QStringLiteral("Liberation Sans")));
        b.bar.setupForConnection(ConnectWord);
        QVERIFY(!b.bar.ui.FontName->isEnabled());
        QVERIFY(b.bar.ui.FontSize->isEnabled());
        QVERIFY(b.bar.ui.FontColor->isEnabled());
        QCOMPARE(options.Font.family(), QStringLiteral("Cambria"));
    }

    void boldAndItalic()
    {
        MvOptions options;
        Bars b(&options);
        QSignalSpy spy(&b.bar, &MvEntryButtonBar::needUpdate);
        b.bar.ui.Bold->click();
        QVERIFY(options.Font.bold());
        b.bar.ui.Italic->click();
        QVERIFY(options.Font.italic());
        QCOMPARE(spy.count(), 2);
        // The shortcut slot re-applies the button's state instead of toggling it.
        b.bar.ui.Italic->setChecked(false);
        // Called by name through the meta-object; DirectConnection runs it at once, before the
        // check.
        QMetaObject::invokeMethod(&b.bar, "slotFontItalic", Qt::DirectConnection);
        QVERIFY(!options.Font.italic());
        QCOMPARE(spy.count(), 3);
    }

    void setDefaultFont()
    {
        MvOptions options;
        options.StructuralBondLen = 44;
        Bars b(&options);
        // 0.5 cm is about 14.17 pt. The stored font keeps that fraction, and the record's font
        // takes the same size.
        b.bar.ui.FontSize->setEditText(QStringLiteral("0.5cm"));
        b.bar.ui.FontColor->setColor(Qt::darkGreen);
        QSignalSpy spy(&b.bar, &MvEntryButtonBar::needUpdate);
        b.bar.ui.setAsDefault->click();
        // A successful save gives one beep and no needUpdate.
        QCOMPARE(fixture.beeps, 1);
        QVERIFY(spy.isEmpty());
        QSettings settings;
        settings.beginGroup(QStringLiteral("Default"));
        // Only the font and colour are stored; the bond length set on the record is not.
        QCOMPARE(settings.allKeys(), (QStringList{QStringLiteral("Font"), QStringLiteral("FontColor")}));
        const QFont stored = settings.value(QStringLiteral("Font")).value<QFont>();
        QVERIFY(qAbs(stored.pointSizeF() - 14.17) < 0.01);
        QCOMPARE(settings.value(QStringLiteral("FontColor")).value<QColor>(), QColor(Qt::darkGreen));
        QCOMPARE(options.Font.pointSizeF(), stored.pointSizeF());
    }

    void setDefaultFontKeepsSizeOfUnreadableText()
    {
        MvOptions options;
        options.Font.setPointSize(16);
        Bars b(&options);
        b.bar.ui.FontSize->setEditText(QStringLiteral("abc"));
        b.bar.ui.setAsDefault->click();
        const QFont stored = QSettings().value(QStringLiteral("Default/Font")).value<QFont>();
        // Unreadable size text leaves the stored size at the record's 16 points.
        QCOMPARE(stored.pointSizeF(), 16.0);
    }

    void setDefaultFontReportsUnwritableStore()
    {
        MvOptions options;
        Bars b(&options);
        QString title, text;
        // The fixture makes the store unwritable, clicks the button, and fills title and text from
        // the message the click brings up.
        fixture.clickOverUnwritableStore(b.bar.ui.setAsDefault, title, text);
        QCOMPARE(title, QStringLiteral("Molvane"));
        QVERIFY2(text.startsWith(QStringLiteral("Cannot write file ") + QSettings().fileName()),
                 qPrintable(text));
    }

    void typingReports()
    {
        MvOptions options;
        Bars b(&options);
        QSignalSpy spy(&b.bar, &MvEntryButtonBar::needUpdate);
        // Each typed key gives one needUpdate carrying the whole text so far and true.
        QTest::keyClicks(b.text.ui.lineEdit, QStringLiteral("H2O"));
        QCOMPARE(spy.count(), 3);
        const QStringList expected{QStringLiteral("H"), QStringLiteral("H2"), QStringLiteral("H2O")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(spy.at(i).at(0).toString(), expected.at(i));
            QCOMPARE(spy.at(i).at(1).toBool(), true);
        }
        b.text.ui.clear->click();
        QVERIFY(b.text.ui.lineEdit->text().isEmpty());
    }

    void noRecord()
    {
        // With a null record no control emits needUpdate, though Increase still steps the size box
        // from 20 to 22.
        Bars b(nullptr);
        QSignalSpy spy(&b.bar, &MvEntryButtonBar::needUpdate);
        b.bar.ui.Bold->click();
        b.bar.ui.Italic->click();
        b.bar.ui.FontSize->setEditText(QStringLiteral("20"));
        b.bar.ui.FontName->setCurrentFont(QFont(QStringLiteral("Liberation Mono")));
        b.bar.setupForConnection(ConnectWord);
        QVERIFY(spy.isEmpty());
        b.bar.ui.Increase->click();
        QCOMPARE(b.bar.ui.FontSize->currentText(), QStringLiteral("22"));
        // Closes any dialog that comes up. The count of 0 below means setAsDefault and options
        // showed none, and with no beep and no settings keys, nothing was saved.
        ModalAnswer answer([](QWidget *dialog) { dialog->close(); });
        b.bar.ui.setAsDefault->click();
        b.bar.ui.options->click();
        QCOMPARE(fixture.beeps, 0);
        QCOMPARE(answer.count(), 0);
        QVERIFY(QSettings().allKeys().isEmpty());
    }
};

PM_TEST_MAIN(TestMvEntryButtonBar)
#include "tst_mventrybuttonbar.moc"
