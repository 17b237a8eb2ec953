// The font bars' shared controls: the family box, size box and colour button per target program,
// the size steps written into the size box, the focus while a size is typed, and the wiring of
// the controls to a bar's slots.

#include "ryfontbar.h"
#include "ryfonts.h"
#include "ryfontsizecombo.h"
#include "testmain.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QtTest>

namespace {

// A bar with the three controls and an entry, counting what its slots were asked to apply.
class FontBar : public RyFontBar
{
    Q_OBJECT

public:
    // Puts the four widgets in one row, makes the size box editable so sizes can be typed, starts
    // the family box on DejaVu Sans, then registers the three controls with the bar and connects
    // them to the counting slots.
    FontBar()
    {
        auto *row = new QHBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(&family), static_cast<QWidget *>(&size),
                           static_cast<QWidget *>(&colour), static_cast<QWidget *>(&entry)})
            row->addWidget(w);
        size.setEditable(true);
        // Set before the controls are connected, so this first change is not counted; chosenFamily
        // and controlsReachTheBar expect families to be exactly 1 after one later change.
        family.setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
        setFontControls(&family, &size, &colour);
        connectFontControls(this, &FontBar::familyChosen, &FontBar::sizeChosen,
                            &FontBar::colourChosen);
    }

    using RyFontBar::chosenFamily;
    using RyFontBar::returnFocus;
    using RyFontBar::setupFontControls;
    using RyFontBar::SizeStep;
    using RyFontBar::stepSize;

    QFontComboBox family;
    RyFontSizeCombo size;
    RyColorButton colour;
    QLineEdit entry;
    // Counters of how often each slot ran; tests compare them before and after an action.
    int families = 0;
    int sizes = 0;
    int colours = 0;

private slots:
    void familyChosen() { ++families; }
    // Each applied size also asks for the focus to go back to the entry, which returnFocus
    // declines while the size box is being typed in, as typedSizeKeepsTheBox checks.
    void sizeChosen()
    {
        ++sizes;
        returnFocus(&entry);
    }
    void colourChosen() { ++colours; }
};

// Shows the widget, makes it the active window and waits for that; the result lets focus tests
// stop at QVERIFY instead of judging focus in an inactive window.
bool showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

} // namespace

class TestRyFontBar : public QObject
{
    Q_OBJECT

private slots:
    // Installs the font substitutions before any bar is made, so the family box has faces to map
    // back in chosenFamily_data.
    void initTestCase() { installFontSubstitutions(); }

    // before is a target set up first, -1 for none; type is the target under test. In these rows
    // only types 1, 2 and 6 lock the family box on Cambria, and 6 also disables size and colour; a
    // later 3 or 9 keeps the family box locked, while 0 unlocks it but keeps Cambria shown.
    void targets_data()
    {
        QTest::addColumn<int>("before"); // -1: none
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("familyFree");
        QTest::addColumn<bool>("sizeFree");
        QTest::addColumn<bool>("colourFree");
        QTest::addColumn<QString>("family");
        // Whether the bar hears the family box change, as it hears a choice.
        QTest::addColumn<bool>("told");
        const QString own = QStringLiteral("DejaVu Sans");
        const QString cambria = QStringLiteral("Cambria");
        QTest::newRow("none") << -1 << 0 << true << true << true << own << false;
        QTest::newRow("Word") << -1 << 1 << false << true << true << cambria << true;
        QTest::newRow("PowerPoint") << -1 << 2 << false << true << true << cambria << true;
        QTest::newRow("Pages") << -1 << 3 << true << true << true << own << false;
        QTest::newRow("Keynote") << -1 << 4 << true << true << true << own << false;
        QTest::newRow("another file") << -1 << 5 << true << true << true << own << false;
        QTest::newRow("OneNote") << -1 << 6 << false << false << false << cambria << true;
        QTest::newRow("LibreOffice") << -1 << 7 << true << true << true << own << false;
        QTest::newRow("MathML") << -1 << 8 << true << true << true << own << false;
        QTest::newRow("LaTeX") << -1 << 9 << true << true << true << own << false;
        // Other targets free the size and colour but leave the family box as it was.
        QTest::newRow("Pages after OneNote") << 6 << 3 << false << true << true << cambria << false;
        QTest::newRow("LaTeX after Word") << 1 << 9 << false << true << true << cambria << false;
        QTest::newRow("none after OneNote") << 6 << 0 << true << true << true << cambria << false;
        // The box is given Cambria again.
        QTest::newRow("Word after Word") << 1 << 1 << false << true << true << cambria << true;
    }
    void targets()
    {
        QFETCH(int, before);
        QFETCH(int, type);
        FontBar bar;
        if (before >= 0)
            bar.setupFontControls(before);
        // Counted after any earlier setup, so told reflects only the second call; the row
        // repeating type 1 expects Cambria to be given, and heard, again.
        const int familiesBefore = bar.families;
        bar.setupFontControls(type);
        QTEST(bar.family.isEnabled(), "familyFree");
        QTEST(bar.size.isEnabled(), "sizeFree");
        QTEST(bar.colour.isEnabled(), "colourFree");
        QTEST(bar.chosenFamily(), "family");
        QTEST(bar.families > familiesBefore, "told");
        // Setting up a target never applies a size.
        QCOMPARE(bar.sizes, 0);
    }

    // From the rows: 11 goes to 12, 36 to 48, 72 down to 48 and 47 down to 43, while 10.4 moves by
    // one to 11.4 and "9pt" drops its unit. 1000 is the top and 1 the bottom, so 5000 up lands on
    // 1000; 0.5, letters and empty text are not sizes, return false and stay as typed.
    void steps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("larger");
        QTest::addColumn<bool>("stepped");
        QTest::addColumn<QString>("shown");
        QTest::newRow("up 11") << "11" << true << true << "12";
        QTest::newRow("up 36") << "36" << true << true << "48";
        QTest::newRow("up 10.4") << "10.4" << true << true << "11.4";
        QTest::newRow("up with its unit") << "9pt" << true << true << "10";
        QTest::newRow("up 1000 stays") << "1000" << true << true << "1000";
        QTest::newRow("down 72") << "72" << false << true << "48";
        QTest::newRow("down 47") << "47" << false << true << "43";
        QTest::newRow("down 1.5 stops at 1") << "1.5" << false << true << "1";
        QTest::newRow("down 1 stays") << "1" << false << true << "1";
        QTest::newRow("up 5000 from the cap") << "5000" << true << true << "1000";
        QTest::newRow("down 0.5 is no size") << "0.5" << false << false << "0.5";
        QTest::newRow("up letters") << "abc" << true << false << "abc";
        QTest::newRow("down empty") << "" << false << false << "";
    }
    void steps()
    {
        QFETCH(QString, text);
        QFETCH(bool, larger);
        FontBar bar;
        bar.size.setEditText(text);
        const int sizesBefore = bar.sizes;
        // stepSize reports whether the box held a size it could step; the text it then shows is
        // compared with the row's shown.
        const bool stepped =
            bar.stepSize(larger ? FontBar::SizeStep::Larger : FontBar::SizeStep::Smaller);
        QTEST(stepped, "stepped");
        QTEST(bar.size.currentText(), "shown");
        // The size box's change applies the new size.
        QCOMPARE(bar.sizes > sizesBefore, bar.size.currentText() != text);
    }

    // The family box names a face put in for a Windows family by that family.
    void chosenFamily_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("plain") << "DejaVu Serif" << "DejaVu Serif";
        QTest::newRow("stand-in for Cambria") << "Caladea" << "Cambria";
        QTest::newRow("stand-in for Times New Roman") << "Liberation Serif" << "Times New Roman";
    }
    // The face picked in the box is read back by chosenFamily as the family it was put in for, and
    // families equal to 1 shows the bar heard this one change.
    void chosenFamily()
    {
        QFETCH(QString, picked);
        FontBar bar;
        bar.family.setCurrentFont(QFont(picked));
        QCOMPARE(bar.family.currentFont().family(), picked);
        QTEST(bar.chosenFamily(), "chosen");
        QCOMPARE(bar.families, 1);
    }

    // A change gives the entry the focus back, except while a size is typed in the size box.
    void focus_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("entryGetsIt");
        QTest::newRow("size box's text") << "size text" << false;
        QTest::newRow("size box") << "size" << false;
        QTest::newRow("family box") << "family" << true;
        QTest::newRow("colour button") << "colour" << true;
        QTest::newRow("entry") << "entry" << true;
    }
    // Focus is placed on one holder and returnFocus is called directly; in the size box or its
    // line edit, focus stays where it was, anywhere else the entry gets it.
    void focus()
    {
        QFETCH(QString, holder);
        QFETCH(bool, entryGetsIt);
        FontBar bar;
        QVERIFY(showActive(bar));
        const QMap<QString, QWidget *> holders{{QStringLiteral("size text"), bar.size.lineEdit()},
                                              {QStringLiteral("size"), &bar.size},
                                              {QStringLiteral("family"), &bar.family},
                                              {QStringLiteral("colour"), &bar.colour},
                                              {QStringLiteral("entry"), &bar.entry}};
        QWidget *before = holders.value(holder);
        before->setFocus();
        // Focusing the editable size box can pass focus on to its line edit, so the real holder is
        // read back instead of taken from the map.
        QWidget *holding = QApplication::focusWidget();
        QVERIFY(holding);
        bar.returnFocus(&bar.entry);
        QCOMPARE(QApplication::focusWidget(), entryGetsIt ? &bar.entry : holding);
    }

    // Typing a size key by key applies each readable step and leaves the keys in the box.
    void typedSizeKeepsTheBox()
    {
        FontBar bar;
        QVERIFY(showActive(bar));
        // selectAll makes the typed digits replace the box's current text instead of adding to it.
        bar.size.lineEdit()->setFocus();
        bar.size.lineEdit()->selectAll();
        QWidget *typing = QApplication::focusWidget();
        QVERIFY(typing == &bar.size || bar.size.isAncestorOf(typing));
        QTest::keyClicks(typing, QStringLiteral("14"));
        QCOMPARE(bar.size.currentText(), QStringLiteral("14"));
        // After "1" and then "14" the box holds a readable size each time, so the size slot runs
        // at least twice.
        QVERIFY(bar.sizes >= 2);
        // Focus stayed in the box after each applied size, so the second key went where the first
        // one did.
        QCOMPARE(QApplication::focusWidget(), typing);
    }

    void controlsReachTheBar()
    {
        FontBar bar;
        // findText locates "24" in the list, and choosing that index sends the box's change on to
        // the size slot.
        bar.size.setCurrentIndex(bar.size.findText(QStringLiteral("24")));
        QVERIFY(bar.sizes >= 1);
        // Emitting the button's signal directly tests the connection alone, without any colour
        // being picked.
        emit bar.colour.colorChange();
        QCOMPARE(bar.colours, 1);
        // A family different from the starting DejaVu Sans, so the box really changes and the
        // family slot runs once.
        bar.family.setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
        QCOMPARE(bar.families, 1);
    }
};

PM_TEST_MAIN(TestRyFontBar)
#include "tst_ryfontbar.moc"
