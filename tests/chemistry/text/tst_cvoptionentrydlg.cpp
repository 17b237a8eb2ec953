/*
 * Exercises the options dialog against the CvOptions record it is handed by pointer: the form's
 * fixed widgets, the conversion between stored factors and slider positions in both directions,
 * and how each widget change writes straight into that record. It also covers a dialog with no
 * record, the reset button, saving as the default into QSettings with one beep, and a preview that
 * paints. Since the dialog edits the caller's record, the tests read its fields after moving
 * widgets instead of asking the dialog.
 */
#include "cvoptionentrydlg.h"
#include "cvoptions.h"
#include "cvoptionsliders.h"
#include "testmain.h"

#include "rybeep.h"

#include <QSettings>
#include <QtTest>

#include <memory>

class TestCvOptionEntryDlg : public QObject
{
    Q_OBJECT

private slots:
    void form()
    {
        CvOptions options;
        CvOptionEntryDlg dialog(&options);
        QCOMPARE(dialog.objectName(), QStringLiteral("CvOptionEntryDlg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Corvine Options"));
        for (QRadioButton *b : {dialog.ui.singleHarpoons, dialog.ui.singleArrows,
                                dialog.ui.doubleHarpoons, dialog.ui.doubleArrows}) {
            QVERIFY(!b->icon().isNull());
            // A pixmap asked for at 70 by 19 must come back at that size, not scaled down.
            QCOMPARE(b->icon().pixmap(QSize(70, 19)).size(), QSize(70, 19));
        }
        // Width is shown as width times 15 (see openingLeavesRecord), so 99 is the largest width
        // the slider reaches, 6.6.
        QCOMPARE(dialog.ui.arrowWidth->maximum(), 99);
    }

    // The slider table both ways.
    void sliders_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("inverted");
        QTest::addColumn<int>("direct");
        QTest::newRow("half") << 0.5 << 50 << 50;
        // 0.505 sits where cutting and rounding differ: 50.5 and 49.5 both lose their half and
        // show as 50 and 49.
        QTest::newRow("0.505") << 0.505 << 49 << 50;
        QTest::newRow("zero") << 0.0 << 100 << 0;
        QTest::newRow("one") << 1.0 << 0 << 100;
        // 0.57 times 100 lands just under 57 in double arithmetic, so the direct slider shows 56,
        // while 1 minus 0.57 lands just over 0.43 and the inverted slider shows 43.
        QTest::newRow("0.57") << 0.57 << 43 << 56;
    }
    void sliders()
    {
        QFETCH(double, factor);
        QFETCH(int, inverted);
        QFETCH(int, direct);
        CvOptions o;
        o.LevelArrow = o.LevelSuper = o.LevelPhase = o.LevelSub = factor;
        o.TextArrow = o.TextSuper = o.TextSub = o.TextPhase = factor;
        const CvSliderValues v = sliderValues(o);
        // The arrow, superscript and phase levels use the inverted column; the subscript level and
        // every text size use the direct one.
        QCOMPARE(v.levelArrows, inverted);
        QCOMPARE(v.levelSuper, inverted);
        QCOMPARE(v.levelPhase, inverted);
        QCOMPARE(v.levelSubscript, direct);
        QCOMPARE(v.textArrows, direct);
        QCOMPARE(v.textSuper, direct);
        QCOMPARE(v.textSubscript, direct);
        QCOMPARE(v.textPhase, direct);
        CvOptions back;
        applySliderValues(v, back);
        // Reading back gives 1 minus the percentage for an inverted slider and the percentage
        // itself for a direct one, so 0.57 returns as 0.57 and 0.56.
        QVERIFY(qAbs(back.LevelSuper - (1 - inverted / 100.0)) < 1e-15);
        QVERIFY(qAbs(back.TextSub - direct / 100.0) < 1e-15);
    }

    void openingLeavesRecord()
    {
        CvOptions options;
        options.TextSuper = 0.505;
        options.ArrowWidth = 3.0;
        options.EquilibriumArrow = 2;
        const CvOptions before = options;
        CvOptionEntryDlg dialog(&options);
        // Showing the values on the widgets must not write them back: 0.505 shows as 50 yet stays
        // 0.505 in the record.
        QVERIFY(options == before);
        QCOMPARE(dialog.ui.arrowWidth->value(), 45);
        QCOMPARE(dialog.ui.textSuper->value(), 50);
        QVERIFY(dialog.ui.doubleHarpoons->isChecked());
        dialog.ui.levelSuper->setValue(80);
        // A slider move writes the slider values back, so the untouched TextSuper changes from
        // 0.505 to the 0.5 its slider shows.
        QVERIFY(qAbs(options.LevelSuper - 0.2) < 1e-15);
        QCOMPARE(options.TextSuper, 0.5);
        dialog.ui.arrowWidth->setValue(99);
        // 99 divided by 15 is 6.6.
        QVERIFY(qAbs(options.ArrowWidth - 6.6) < 1e-15);
        dialog.ui.singleHarpoons->click();
        QCOMPARE(options.EquilibriumArrow, 0);
        dialog.ui.italicizePhase->click();
        // The check box toggles the default true to false.
        QCOMPARE(options.ItalicPhase, false);
    }

    void noRecord()
    {
        // With no record the controls still respond and the dialog still renders; the slider keeps
        // the value set on it.
        CvOptionEntryDlg dialog(nullptr);
        dialog.ui.levelSuper->setValue(80);
        dialog.ui.doubleArrows->click();
        dialog.ui.resetOptions->click();
        dialog.ui.setAsDefault->click();
        QImage image(dialog.size(), QImage::Format_ARGB32);
        dialog.render(&image);
        QCOMPARE(dialog.ui.levelSuper->value(), 80);
    }

    void reset()
    {
        CvOptions options;
        options.EquilibriumArrow = 3;
        options.useStandardFont = true;
        options.LevelSub = 0.9;
        CvOptionEntryDlg dialog(&options);
        dialog.ui.resetOptions->click();
        // Reset brings back style 1 and checks its button, but keeps useStandardFont as
        // setDefaultOptions does.
        QCOMPARE(options.EquilibriumArrow, 1);
        QVERIFY(dialog.ui.singleArrows->isChecked());
        QCOMPARE(options.LevelSub, 0.5);
        QVERIFY(options.useStandardFont);
    }

    void setAsDefault_data()
    {
        QTest::addColumn<QString>("group");
        QTest::newRow("equation group") << "Default Equation Options";
        QTest::newRow("caller's group") << "Default";
    }
    void setAsDefault()
    {
        QFETCH(QString, group);
        QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
        // The organisation name picks the settings store; clearing it means only this save can
        // supply the values loaded below.
        QSettings().clear();
        int beeps = 0;
        // The hook counts beeps and is removed before the checks, so a failing comparison leaves
        // no hook behind for later tests.
        setBeepHook([&beeps] { ++beeps; });
        CvOptions options;
        std::unique_ptr<CvOptionEntryDlg> dialog;
        // The one-argument constructor saves to "Default Equation Options"; the third argument
        // names another group.
        if (group == QLatin1String("Default Equation Options"))
            dialog = std::make_unique<CvOptionEntryDlg>(&options);
        else
            dialog = std::make_unique<CvOptionEntryDlg>(&options, nullptr, group);
        dialog->ui.levelSuper->setValue(80);
        dialog->ui.doubleArrows->click();
        dialog->ui.setAsDefault->click();
        setBeepHook({});
        QCOMPARE(beeps, 1);
        CvOptions loaded;
        loaded.loadOptions(group);
        QCOMPARE(loaded.LevelSuper, options.LevelSuper);
        // The double-arrows button stores style 3.
        QCOMPARE(loaded.EquilibriumArrow, 3);
        QVERIFY(loaded == options);
    }

    void previewPaints()
    {
        CvOptions options;
        CvOptionEntryDlg dialog(&options);
        dialog.resize(410, 375);
        QImage image(dialog.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        dialog.render(&image);
        // Something dark in the preview band at the top.
        int dark = 0;
        // The top 60 rows of the 410 by 375 render must hold more than 50 pixels with a grey level
        // below 100.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 100;
        QVERIFY(dark > 50);
    }
};

PM_TEST_MAIN(TestCvOptionEntryDlg)
#include "tst_cvoptionentrydlg.moc"
