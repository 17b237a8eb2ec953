#include "../../framework/modalanswer.h"
#include "cvoptionentrydlg.h"
#include "mvoptionentrydlg.h"
#include "mvoptions.h"

#include <QtTest>

class TestMvOptionEntryDlg : public QObject
{
    Q_OBJECT

private slots:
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
            dialog.ui.AutoRing->click();
            QTEST(options.LineWidth, "stored");
        }
        mvoptionentrydlg reopened(&options);
        QTEST(reopened.ui.LineWidth->currentText(), "shown");
    }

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
        options.BenzeneBondStyle = 5;
        mvoptionentrydlg dialog(&options);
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
};

QTEST_MAIN(TestMvOptionEntryDlg)
#include "tst_mvoptionentrydlg.moc"
