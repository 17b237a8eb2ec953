/*
 * Drives the structure options dialog through its controls and checks what reaches the MvOptions
 * record it edits, what is saved to QSettings, and when a beep or a modal window comes. Each test
 * starts with an empty settings store and a zeroed beep counter. ModalAnswer answers each modal
 * window a click opens: the nested equation options dialog, the dialog opened from the entry
 * button bar, or a failure message box. Control changes reach the record at once, while the nested
 * dialog and the bar's dialog pass theirs on only when accepted.
 */
#include "../../framework/modalanswer.h"
#include "cvoptionentrydlg.h"
#include "mvoptionentrydlg.h"
#include "mventrybuttonbar.h"
#include "mventrytextbar.h"
#include "mvoptions.h"
#include "rybeep.h"
#include "rylineedit.h"

#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>

#include <QtTest>

class TestMvOptionEntryDlg : public QObject
{
    Q_OBJECT

private:
    // Counted by the beep hook installed in init, so tests can check that Set As Default beeps
    // once on success and never on failure.
    int beeps = 0;

private slots:
    void initTestCase()
    {
        // QSettings() with no arguments finds its store from these names, so every test reads and
        // clears the same store.
        QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
        QCoreApplication::setApplicationName(QStringLiteral("Molvane2"));
    }
    void init()
    {
        beeps = 0;
        setBeepHook([this] { ++beeps; });
        // Starts each test with no saved keys; noRecord checks the store is still empty at its
        // end.
        QSettings().clear();
    }
    // Removes the hook so that later beeps do not reach a lambda holding this object.
    void cleanup() { setBeepHook({}); }

    void form()
    {
        MvOptions options;
        mvoptionentrydlg dialog(&options);
        QCOMPARE(dialog.objectName(), QStringLiteral("mvoptionentrydlg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Structure Options"));
        QVERIFY(dialog.ui.LineWidth->isEditable());
        // The width box is editable so a width can be typed. It lists 18 choices and shows 1pt for
        // a fresh record.
        QCOMPARE(dialog.ui.LineWidth->count(), 18);
        QCOMPARE(dialog.ui.LineWidth->currentText(), QStringLiteral("1pt"));
    }

    // Without a record every control, Set As Default and the chemistry button do nothing.
    void noRecord()
    {
        mvoptionentrydlg dialog(nullptr);
        // Closes and counts any modal window; with no record, the expected count is zero.
        ModalAnswer answer([](QWidget *w) { w->close(); });
        dialog.ui.UsePh->click();
        dialog.ui.DotSize->setValue(2);
        dialog.ui.SetAsDefault->click();
        QTest::mousePress(dialog.ui.equationOptions, Qt::LeftButton);
        QTest::mouseRelease(dialog.ui.equationOptions, Qt::LeftButton);
        // Rendering paints the dialog even though it has no record to draw from.
        QImage image(dialog.size(), QImage::Format_ARGB32);
        dialog.render(&image);
        QCOMPARE(beeps, 0);
        QCOMPARE(answer.count(), 0);
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    void sliderKeepsRecordUntilChange()
    {
        MvOptions options;
        options.StructuralBondLen = 200;
        mvoptionentrydlg dialog(&options);
        // The slider shows 50 while the record keeps 200. Any connected change then writes every
        // control back, so the bond length becomes 50.
        QCOMPARE(dialog.ui.StructuralBondLen->value(), 50);
        QCOMPARE(options.StructuralBondLen, 200);
        dialog.ui.UsePh->click();
        QCOMPARE(options.StructuralBondLen, 50);
        QCOMPARE(options.UsePh, false);
    }

    void lineWidth_data()
    {
        // stored is the whole-point width written after the next change, and shown is what a
        // reopened dialog displays. Text that reads as no number keeps the earlier 3.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1.75pt") << "1.75pt" << 1 << "1pt";
        QTest::newRow("0.5pt") << "0.5pt" << 0 << "0pt";
        QTest::newRow("empty keeps") << "" << 3 << "3pt";
        QTest::newRow("letters keep") << "abc" << 3 << "3pt";
        QTest::newRow("negative") << "-2pt" << 0 << "0pt";
        QTest::newRow("huge") << "1000000000pt" << 100 << "100pt";
    }
    void lineWidth()
    {
        QFETCH(QString, text);
        MvOptions options;
        options.LineWidth = 3;
        {
            mvoptionentrydlg dialog(&options);
            dialog.ui.LineWidth->setEditText(text);
            // Typing alone changes nothing; the next connected change reads the text.
            QCOMPARE(options.LineWidth, 3);
            // AutoRing is an unrelated connected control; clicking it is what makes the typed
            // width be read.
            dialog.ui.AutoRing->click();
            QTEST(options.LineWidth, "stored");
        }
        // The first dialog is destroyed before this one opens, so the shown text comes only from
        // the record.
        mvoptionentrydlg reopened(&options);
        QTEST(reopened.ui.LineWidth->currentText(), "shown");
    }

    void chosenWidth()
    {
        MvOptions options;
        mvoptionentrydlg dialog(&options);
        // The listed 2.5pt is stored truncated to 2.
        dialog.ui.LineWidth->setCurrentIndex(dialog.ui.LineWidth->findText(QStringLiteral("2.5pt")));
        QCOMPARE(options.LineWidth, 2);
    }

    void benzeneStyle()
    {
        MvOptions options;
        options.BenzeneBondStyle = 5;
        mvoptionentrydlg dialog(&options);
        // Style 5 matches neither button, so neither is checked, and an unrelated change leaves
        // the 5 as it is.
        QVERIFY(!dialog.ui.BzCircle->isChecked() && !dialog.ui.BzLines->isChecked());
        dialog.ui.DotSize->setValue(2);
        QCOMPARE(options.BenzeneBondStyle, 5);
        dialog.ui.BzCircle->click();
        QCOMPARE(options.BenzeneBondStyle, 0);
    }

    // The chemistry options reach the record only when their dialog is accepted.
    void equationOptions_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }
    void equationOptions()
    {
        QFETCH(bool, accept);
        MvOptions options;
        mvoptionentrydlg dialog(&options);
        QString title;
        ModalAnswer answer([&](QWidget *w) {
            auto *chemistry = qobject_cast<CvOptionEntryDlg *>(w);
            QVERIFY(chemistry);
            title = chemistry->windowTitle();
            // A slider value of 80 is stored as a LevelSuper of 0.2 once accepted; a fresh record
            // holds 0.5.
            chemistry->ui.levelSuper->setValue(80);
            if (accept)
                chemistry->accept();
            else
                chemistry->reject();
        });
        QTest::mousePress(dialog.ui.equationOptions, Qt::LeftButton);
        QTest::mouseRelease(dialog.ui.equationOptions, Qt::LeftButton);
        QCOMPARE(answer.count(), 1);
        QCOMPARE(title, QStringLiteral("Equation Options"));
        if (accept)
            QVERIFY(qAbs(options.cvOptions.LevelSuper - 0.2) < 1e-15);
        else
            QCOMPARE(options.cvOptions.LevelSuper, 0.5);
    }

    // The chemistry defaults go where the structure program loads them from.
    void chemistryDefaults()
    {
        MvOptions options;
        mvoptionentrydlg dialog(&options);
        ModalAnswer answer([&](QWidget *w) {
            auto *chemistry = qobject_cast<CvOptionEntryDlg *>(w);
            QVERIFY(chemistry);
            chemistry->ui.levelSuper->setValue(80);
            // Set As Default writes to the Default group even though the dialog is then rejected.
            // loaded shows that loadOptions reads from there, while the drawing's record stays at
            // 0.5.
            chemistry->ui.setAsDefault->click();
            chemistry->reject();
        });
        QTest::mousePress(dialog.ui.equationOptions, Qt::LeftButton);
        QTest::mouseRelease(dialog.ui.equationOptions, Qt::LeftButton);
        QCOMPARE(answer.count(), 1);
        QCOMPARE(beeps, 1);
        MvOptions loaded;
        loaded.loadOptions(QStringLiteral("Default"));
        QVERIFY(qAbs(loaded.cvOptions.LevelSuper - 0.2) < 1e-15);
        QCOMPARE(options.cvOptions.LevelSuper, 0.5);
    }

    // Through the font bar: Cancel keeps the drawing's record, a Set As Default before it stays
    // saved, and needUpdate comes once either way.
    void editOptionsCancelled()
    {
        MvEntryTextBar text;
        MvEntryButtonBar bar;
        // The bar is wired to the text bar's line edit and clear button, and it loads the Default
        // settings before it is given the record.
        bar.setLineEdit(text.ui.lineEdit);
        bar.clearButton = text.ui.clear;
        bar.connectControls();
        bar.loadSettings(QStringLiteral("Default"));
        bar.clearTextEdit();
        MvOptions options;
        options.StructuralBondLen = 20;
        bar.setOptions(&options);
        // Copied so the whole record can be compared after Cancel.
        const MvOptions before = options;
        QSignalSpy spy(&bar, &MvEntryButtonBar::needUpdate);
        ModalAnswer answer([&](QWidget *w) {
            auto *dialog = qobject_cast<mvoptionentrydlg *>(w);
            QVERIFY(dialog);
            dialog->ui.StructuralBondLen->setValue(40);
            // Set As Default saves 40 under Default/StructuralBondLen and beeps once before the
            // dialog is rejected.
            dialog->ui.SetAsDefault->click();
            dialog->reject();
        });
        bar.ui.options->click();
        QCOMPARE(answer.count(), 1);
        QVERIFY(options == before);
        // needUpdate comes once even though the record is unchanged.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(beeps, 1);
        QCOMPARE(QSettings().value(QStringLiteral("Default/StructuralBondLen")).toInt(), 40);
    }

    void editOptionsAccepted()
    {
        MvEntryButtonBar bar;
        MvOptions options;
        bar.setOptions(&options);
        bar.connectControls();
        ModalAnswer answer([&](QWidget *w) {
            auto *dialog = qobject_cast<mvoptionentrydlg *>(w);
            QVERIFY(dialog);
            dialog->ui.DotSize->setValue(2);
            dialog->accept();
        });
        bar.ui.options->click();
        QCOMPARE(options.DotSize, 2);
    }

    void setAsDefaultReportsUnwritableStore()
    {
        MvOptions options;
        mvoptionentrydlg dialog(&options);
        const QString path = QSettings().fileName();
        QFile::remove(path);
        // A directory at the settings file's path makes saving fail.
        QVERIFY(QDir().mkpath(path));
        QString title;
        ModalAnswer answer([&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w))
                title = box->windowTitle();
            // Every modal window is closed; only a message box's title is kept.
            w->close();
        });
        dialog.ui.SetAsDefault->click();
        // Removed before the checks, because a failing QCOMPARE returns from the slot and would
        // leave the directory behind for later tests.
        QDir(path).removeRecursively();
        QCOMPARE(beeps, 0);
        QCOMPARE(answer.count(), 1);
        // A failed save shows one message box and does not beep.
        QCOMPARE(title, QStringLiteral("Molvane"));
    }

    void previewPaintsInWidget()
    {
        MvOptions options;
        mvoptionentrydlg dialog(&options);
        // Sized to at least 526 by 359 so the preview area has room to show ink.
        dialog.resize(dialog.sizeHint().expandedTo(QSize(526, 359)));
        QImage image(dialog.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        dialog.render(&image);
        const QRect area = dialog.ui.widget->geometry();
        int inside = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                inside += qGray(image.pixel(x, y)) < 100;
        QVERIFY(inside > 50);
    }
};

QTEST_MAIN(TestMvOptionEntryDlg)
#include "tst_mvoptionentrydlg.moc"
