/*
 * Tests the structure options dialog, mvoptionentrydlg, against the MvOptions record it edits. The
 * tests cover its form and its behaviour with no record, and how control changes, typed line
 * widths, OK, Cancel and Set As Default reach the record and the Default settings group. They also
 * cover the nested Equation Options dialog, the font bar's options button and the preview
 * painting. BeepFixture is set up once, and its init and cleanup run around every test; tests read
 * its beep count. Each ModalAnswer is given a callback that receives the modal widget shown and
 * acts on it; count() tells how many it answered.
 */
#include "../../framework/modalanswer.h"
#include "beepfixture.h"
#include "cvoptionentrydlg.h"
#include "mvoptionentrydlg.h"
#include "mventrybuttonbar.h"
#include "mventrytextbar.h"
#include "mvoptions.h"
#include "rybeep.h"
#include "rylineedit.h"
#include "testmain.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>

#include <QtTest>

#include <utility>

namespace {

// Returns a pointer to the int member of options named by name, or nullptr for any other name.
// okUntouchedKeepsRecord dereferences the result unchecked, so every data row must name one of
// these fields.
int *intField(MvOptions &options, const QString &name)
{
    // Pointers to members, so one table serves any MvOptions instance. A field that a data row
    // names must be listed here.
    const std::pair<const char *, int MvOptions::*> fields[] = {
        {"StructuralBondLen", &MvOptions::StructuralBondLen},
        {"NonStructBondLen", &MvOptions::NonStructBondLen},
        {"BenzeneSize", &MvOptions::BenzeneSize},
        {"DotSize", &MvOptions::DotSize},
        {"LineWidth", &MvOptions::LineWidth},
        {"BenzeneBondStyle", &MvOptions::BenzeneBondStyle},
    };
    for (const auto &field : fields) {
        // Exact, case-sensitive match; "linewidth" would find nothing.
        if (name == QLatin1String(field.first))
            return &(options.*field.second);
    }
    return nullptr;
}

} // namespace

class TestMvOptionEntryDlg : public QObject
{
    Q_OBJECT

private:
    // Counts beeps and drives the settings store for every test function of this class.
    BeepFixture fixture;

private slots:
    void initTestCase() { fixture.setUp(QStringLiteral("Molvane2")); }
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    // A default MvOptions shows width 1 as "1pt" in an editable list of 18 entries.
    void form()
    {
        MvOptions options;
        mvoptionentrydlg dialog(&options);
        QCOMPARE(dialog.objectName(), QStringLiteral("mvoptionentrydlg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Structure Options"));
        QVERIFY(dialog.ui.LineWidth->isEditable());
        QCOMPARE(dialog.ui.LineWidth->count(), 18);
        QCOMPARE(dialog.ui.LineWidth->currentText(), QStringLiteral("1pt"));
    }

    // Without a record every control, Set As Default and the chemistry button do nothing.
    void noRecord()
    {
        mvoptionentrydlg dialog(nullptr);
        // Closes any modal widget at once; a count of 0 then proves the chemistry button opened no
        // dialog.
        ModalAnswer answer([](QWidget *w) { w->close(); });
        dialog.ui.UsePh->click();
        dialog.ui.DotSize->setValue(2);
        dialog.ui.SetAsDefault->click();
        // A press and a release, as in equationOptions, where the same pair does open the
        // chemistry dialog.
        QTest::mousePress(dialog.ui.equationOptions, Qt::LeftButton);
        QTest::mouseRelease(dialog.ui.equationOptions, Qt::LeftButton);
        // Rendering runs the preview's paint code with no record behind it.
        QImage image(dialog.size(), QImage::Format_ARGB32);
        dialog.render(&image);
        QCOMPARE(fixture.beeps, 0);
        QCOMPARE(answer.count(), 0);
        // Set As Default without a record wrote no key at all.
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    // A record value of 200 is shown as 50 on the slider but stays 200 in the record. Any
    // connected change then writes the controls back, so the unrelated UsePh click stores the
    // slider's 50.
    void sliderKeepsRecordUntilChange()
    {
        MvOptions options;
        options.StructuralBondLen = 200;
        mvoptionentrydlg dialog(&options);
        QCOMPARE(dialog.ui.StructuralBondLen->value(), 50);
        QCOMPARE(options.StructuralBondLen, 200);
        dialog.ui.UsePh->click();
        QCOMPARE(options.StructuralBondLen, 50);
        QCOMPARE(options.UsePh, false);
    }

    void lineWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        // Worked cases: fractions are cut to the whole point (1.75 gives 1, 0.5 gives 0), empty or
        // letter text keeps the earlier 3, a negative gives 0 and a huge value stops at 100.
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
            // A connected control whose change makes the dialog read the line-width text.
            dialog.ui.AutoRing->click();
            QTEST(options.LineWidth, "stored");
        }
        // A new dialog on the same record shows the stored width back as text with "pt".
        mvoptionentrydlg reopened(&options);
        QTEST(reopened.ui.LineWidth->currentText(), "shown");
    }

    // OK on an untouched dialog keeps every value, also those the controls cannot show; leaving
    // the line-width box on the way to OK is no choice.
    void okUntouchedKeepsRecord_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::newRow("bond length above the slider") << "StructuralBondLen" << 200;
        QTest::newRow("other bonds below the slider") << "NonStructBondLen" << 1;
        QTest::newRow("benzene above the slider") << "BenzeneSize" << 500;
        QTest::newRow("dot size above the slider") << "DotSize" << 9;
        QTest::newRow("width from the list") << "LineWidth" << 2;
        QTest::newRow("width not in the list") << "LineWidth" << 7;
        QTest::newRow("width 0") << "LineWidth" << 0;
        QTest::newRow("benzene style of no button") << "BenzeneBondStyle" << 5;
    }
    void okUntouchedKeepsRecord()
    {
        QFETCH(QString, field);
        QFETCH(int, value);
        MvOptions options;
        // Every row also carries a bond length the slider cannot show; the row's own field is set
        // after it.
        options.StructuralBondLen = 200;
        *intField(options, field) = value;
        // Snapshot for comparing the whole record after OK.
        const MvOptions before = options;
        mvoptionentrydlg dialog(&options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // With focus in the width box, clicking OK moves focus out of it first; the row passes
        // only if that focus-out writes nothing.
        dialog.ui.LineWidth->setFocus();
        QVERIFY(dialog.ui.LineWidth->hasFocus());
        QTest::mouseClick(dialog.ui.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(*intField(options, field), value);
        // Relies on MvOptions equality to prove that no other field changed either.
        QVERIFY(options == before);
    }

    // A width typed and not chosen from the list is what OK and Set As Default take; Cancel
    // takes nothing.
    void typedWidth_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("saved");
        // A saved value of -1 means the Default/LineWidth key is absent, since -1 is the fallback
        // given to value(). "2.5pt" stores 2, as in chosenWidth, and letters keep 3.
        QTest::newRow("7pt, OK") << "7pt" << "OK" << 7 << -1;
        QTest::newRow("2.5pt of the list, OK") << "2.5pt" << "OK" << 2 << -1;
        QTest::newRow("2mm, OK") << "2mm" << "OK" << 5 << -1;
        QTest::newRow("letters, OK keeps") << "abc" << "OK" << 3 << -1;
        QTest::newRow("7pt, Cancel") << "7pt" << "Cancel" << 3 << -1;
        // Only Set As Default writes the key, here with the typed 7.
        QTest::newRow("7pt, Set As Default") << "7pt" << "Set As Default" << 7 << 7;
    }
    void typedWidth()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        MvOptions options;
        options.LineWidth = 3;
        mvoptionentrydlg dialog(&options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.ui.LineWidth->setFocus();
        // Selecting all makes the typed keys replace the shown "3pt" instead of adding to it.
        dialog.ui.LineWidth->lineEdit()->selectAll();
        QTest::keyClicks(dialog.ui.LineWidth, typed);
        if (button == QLatin1String("OK"))
            QTest::mouseClick(dialog.ui.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        else if (button == QLatin1String("Cancel"))
            QTest::mouseClick(dialog.ui.buttonBox->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        else
            QTest::mouseClick(dialog.ui.SetAsDefault, Qt::LeftButton);
        QTEST(options.LineWidth, "stored");
        QTEST(QSettings().value(QStringLiteral("Default/LineWidth"), -1).toInt(), "saved");
    }

    // The label font that "Set Default Font" stored stays the default when the structure or the
    // chemistry options are set as default: new drawings get it for labels and chemistry text.
    void setAsDefaultKeepsLabelFont_data()
    {
        QTest::addColumn<bool>("chemistryDialog");
        QTest::newRow("Structure Options") << false;
        QTest::newRow("Equation Options inside it") << true;
    }
    void setAsDefaultKeepsLabelFont()
    {
        QFETCH(bool, chemistryDialog);
        MvOptions options;
        // Structure and chemistry fonts differ on purpose, so the loaded defaults show which one
        // was taken.
        options.Font = QFont(QStringLiteral("DejaVu Sans"), 30);
        options.Font.setBold(true);
        options.FontColor = Qt::blue;
        options.cvOptions.Font = QFont(QStringLiteral("Times New Roman"), 12);
        options.cvOptions.FontColor = Qt::black;
        const MvOptions before = options;
        {
            // Stores the label font and colour in the Default group before either Set As Default
            // runs; the scope ends the QSettings object before the dialog saves.
            QSettings settings;
            settings.setValue(QStringLiteral("Default/Font"), options.Font);
            settings.setValue(QStringLiteral("Default/FontColor"), options.FontColor);
        }
        mvoptionentrydlg dialog(&options);
        if (chemistryDialog) {
            ModalAnswer answer([](QWidget *w) {
                auto *chemistry = qobject_cast<CvOptionEntryDlg *>(w);
                QVERIFY(chemistry);
                chemistry->ui.setAsDefault->click();
                chemistry->accept();
            });
            QTest::mousePress(dialog.ui.equationOptions, Qt::LeftButton);
            QTest::mouseRelease(dialog.ui.equationOptions, Qt::LeftButton);
            QCOMPARE(answer.count(), 1);
        } else {
            dialog.ui.SetAsDefault->click();
        }
        // Each Set As Default here beeps once, whichever dialog it came from.
        QCOMPARE(fixture.beeps, 1);
        // The edited record keeps its own chemistry font.
        QVERIFY(options == before);
        MvOptions loaded;
        loaded.loadOptions(QStringLiteral("Default"));
        // The defaults read back through loadOptions keep the pre-stored label font, and the
        // chemistry font is taken from it.
        QCOMPARE(loaded.Font.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(loaded.Font.pointSize(), 30);
        QVERIFY(loaded.Font.bold());
        QCOMPARE(loaded.FontColor, QColor(Qt::blue));
        QCOMPARE(loaded.cvOptions.Font.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(loaded.cvOptions.FontColor, QColor(Qt::blue));
    }

    // A dialog deleted while it shows, its line-width box holding a typed width: the box's
    // focus-out must reach neither the half-destroyed dialog nor the record.
    void destroyedWhileShown()
    {
        MvOptions options;
        options.StructuralBondLen = 200;
        const MvOptions before = options;
        // Allocated on the heap so it can be deleted while still shown and active.
        auto *dialog = new mvoptionentrydlg(&options);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        dialog->ui.LineWidth->setFocus();
        // Typed text with focus still in the box, so deletion brings a focus-out.
        dialog->ui.LineWidth->setEditText(QStringLiteral("2pt"));
        delete dialog;
        QVERIFY(options == before);
    }

    // Choosing "2.5pt" from the list stores 2, cut to the whole point as typed widths are.
    void chosenWidth()
    {
        MvOptions options;
        mvoptionentrydlg dialog(&options);
        dialog.ui.LineWidth->setCurrentIndex(dialog.ui.LineWidth->findText(QStringLiteral("2.5pt")));
        QCOMPARE(options.LineWidth, 2);
    }

    void benzeneStyle()
    {
        MvOptions options;
        // 5 matches neither benzene button, so both stay unchecked.
        options.BenzeneBondStyle = 5;
        mvoptionentrydlg dialog(&options);
        QVERIFY(!dialog.ui.BzCircle->isChecked() && !dialog.ui.BzLines->isChecked());
        // An unrelated change keeps the unmatched style; only a click on a style button replaces
        // it, here with 0.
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
            // Moves the superscript level control to 80; once accepted, this reads back as
            // LevelSuper 0.2, while the default stays 0.5.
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
            // Set As Default in the chemistry dialog saves even though the dialog is then
            // rejected; the record keeps 0.5.
            chemistry->ui.setAsDefault->click();
            chemistry->reject();
        });
        QTest::mousePress(dialog.ui.equationOptions, Qt::LeftButton);
        QTest::mouseRelease(dialog.ui.equationOptions, Qt::LeftButton);
        QCOMPARE(answer.count(), 1);
        QCOMPARE(fixture.beeps, 1);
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
        // Wires the button bar to a text bar's line edit and clear button before connecting its
        // controls.
        bar.setLineEdit(text.ui.lineEdit);
        bar.clearButton = text.ui.clear;
        bar.connectControls();
        bar.loadSettings(QStringLiteral("Default"));
        bar.clearTextEdit();
        MvOptions options;
        options.StructuralBondLen = 20;
        bar.setOptions(&options);
        const MvOptions before = options;
        // Counts needUpdate emissions from the bar; exactly one is expected even after a cancel.
        QSignalSpy spy(&bar, &MvEntryButtonBar::needUpdate);
        ModalAnswer answer([&](QWidget *w) {
            auto *dialog = qobject_cast<mvoptionentrydlg *>(w);
            QVERIFY(dialog);
            // Changed, saved as default, then rejected: the setting holds 40 while the record
            // keeps 20.
            dialog->ui.StructuralBondLen->setValue(40);
            dialog->ui.SetAsDefault->click();
            dialog->reject();
        });
        bar.ui.options->click();
        QCOMPARE(answer.count(), 1);
        QVERIFY(options == before);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(fixture.beeps, 1);
        QCOMPARE(QSettings().value(QStringLiteral("Default/StructuralBondLen")).toInt(), 40);
    }

    void editOptionsAccepted()
    {
        MvEntryButtonBar bar;
        MvOptions options;
        // Here the record is given before connectControls, the reverse of editOptionsCancelled;
        // both orders work.
        bar.setOptions(&options);
        bar.connectControls();
        ModalAnswer answer([&](QWidget *w) {
            auto *dialog = qobject_cast<mvoptionentrydlg *>(w);
            QVERIFY(dialog);
            dialog->ui.DotSize->setValue(2);
            dialog->accept();
        });
        bar.ui.options->click();
        // Accepting the dialog opened from the bar writes its DotSize into the record.
        QCOMPARE(options.DotSize, 2);
    }

    void setAsDefaultReportsUnwritableStore()
    {
        MvOptions options;
        mvoptionentrydlg dialog(&options);
        QString title, text;
        // The fixture clicks Set As Default while the settings store cannot be written and
        // captures the message box's title and text.
        fixture.clickOverUnwritableStore(dialog.ui.SetAsDefault, title, text);
        QCOMPARE(title, QStringLiteral("Molvane"));
    }

    void previewPaintsInWidget()
    {
        MvOptions options;
        mvoptionentrydlg dialog(&options);
        // At least 526 by 359, so the preview widget has room to draw.
        dialog.resize(dialog.sizeHint().expandedTo(QSize(526, 359)));
        QImage image(dialog.size(), QImage::Format_ARGB32);
        // A white background, so only what the dialog paints is dark.
        image.fill(Qt::white);
        dialog.render(&image);
        // The preview widget's rectangle within the rendered dialog image.
        const QRect area = dialog.ui.widget->geometry();
        int inside = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                inside += qGray(image.pixel(x, y)) < 100;
        // More than 50 dark pixels means the preview drew its structure inside the widget.
        QVERIFY(inside > 50);
    }
};

PM_TEST_MAIN(TestMvOptionEntryDlg)
#include "tst_mvoptionentrydlg.moc"
