// The entry button bar over the text bar's edit: the entry font, "Auto", the change reports and
// the font controls per target.

#include "pmentrybuttonbar.h"
#include "pmentrytextbar.h"
#include "pmoptions.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

Q_DECLARE_METATYPE(PelmirMode)

namespace {

// The two bars as the document joins them.
struct Bars
{
    PmEntryTextBar text;
    PmEntryButtonBar buttons;

    Bars()
    {
        buttons.textEdit = text.textEdit();
        buttons.clearButton = text.clearButton();
        buttons.connectControls();
        buttons.loadDefaultFont(QStringLiteral("Default Font"));
    }
    QTextEdit *edit() const { return text.textEdit(); }
};

bool wholeTextUnderlined(QTextEdit *edit, bool underlined)
{
    QTextCursor cursor(edit->document());
    while (!cursor.atEnd()) {
        cursor.movePosition(QTextCursor::NextCharacter);
        if (cursor.charFormat().fontUnderline() != underlined)
            return false;
    }
    return true;
}

} // namespace

class TestPmEntryButtonBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void form();
    void defaultEntryFont();
    void storedEntryFont();
    void setEntryFont_data();
    void setEntryFont();
    void autoOnAndOff();
    void emptiedTextStartsUnmarked();
    void toolbarMirrorsFormat();
    void setupForConnection();
    void clearRestoresEntryFont();
    void shortcutsAndTabs();
};

void TestPmEntryButtonBar::initTestCase()
{
    qRegisterMetaType<PelmirMode>();
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
}

void TestPmEntryButtonBar::init()
{
    QSettings().clear();
}

void TestPmEntryButtonBar::form()
{
    Bars bars;
    QCOMPARE(bars.buttons.objectName(), QStringLiteral("PmEntryButtonBar"));
    QCOMPARE(bars.buttons.minimumHeight(), 35);
    QCOMPARE(bars.buttons.maximumHeight(), 35);
    for (const char *name : {"FontName", "FontSize", "FontColor", "autoequate", "Equation", "Bold",
                             "Italic", "StrikeOut", "Increase", "Decrease", "justifyLeft",
                             "justifyCentre", "justifyRight", "alignEquals", "resetToStandard",
                             "degrees", "symbols", "greekLetters", "UCGreekLetters",
                             "equationTools", "wizards", "equationNumbers", "grids",
                             "columnVector", "options"})
        QVERIFY2(bars.buttons.findChild<QWidget *>(QLatin1String(name)), name);
    QVERIFY(!bars.buttons.ui.autoequate->isChecked());
    QCOMPARE(bars.buttons.ui.autoequate->layoutDirection(), Qt::RightToLeft);
    QVERIFY(bars.buttons.ui.alignEquals->isChecked());
    QCOMPARE(bars.buttons.ui.Bold->focusPolicy(), Qt::NoFocus);
    QVERIFY(bars.buttons.ui.Bold->testAttribute(Qt::WA_LayoutUsesWidgetRect));
    QVERIFY(!bars.buttons.ui.autoequate->testAttribute(Qt::WA_LayoutUsesWidgetRect));
    QCOMPARE(bars.text.objectName(), QStringLiteral("PmEntryTextBar"));
    QCOMPARE(bars.text.clearButton()->text(), QStringLiteral("Clear"));
    QCOMPARE(bars.edit()->minimumHeight(), 95);
}

void TestPmEntryButtonBar::defaultEntryFont()
{
    Bars bars;
    QCOMPARE(bars.buttons.entryFont.family(), QStringLiteral("Cambria"));
    QCOMPARE(bars.buttons.entryFont.pointSizeF(), 18.0);
    QCOMPARE(bars.buttons.entryStyleSheet(), QStringLiteral("font: 18pt \"Cambria\";"));
    QCOMPARE(bars.edit()->styleSheet(), bars.buttons.entryStyleSheet());
    QCOMPARE(bars.edit()->document()->defaultFont().pointSizeF(), 18.0);
    QCOMPARE(bars.buttons.entryColor, QColor(Qt::black));
    QCOMPARE(bars.buttons.entryFontGroup, QStringLiteral("Default Font"));
}

void TestPmEntryButtonBar::storedEntryFont()
{
    QSettings settings;
    settings.setValue(QStringLiteral("BaseDoc/viewZoom"), 1.25);
    settings.setValue(QStringLiteral("Default Font/Font"), QFont(QStringLiteral("Arial"), 11));
    settings.setValue(QStringLiteral("Default Font/FontColor"), QColor(Qt::red));
    settings.sync();
    Bars bars;
    QCOMPARE(bars.buttons.entryFont.family(), QStringLiteral("Arial"));
    QCOMPARE(bars.buttons.entryFont.pointSizeF(), 13.0);
    QCOMPARE(bars.buttons.entryColor, QColor(Qt::red));
}

void TestPmEntryButtonBar::setEntryFont_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("points");
    QTest::newRow("0 keeps 12") << 0.0 << 12.0;
    QTest::newRow("11 at zoom 1.5") << 11.0 << 16.5;
    QTest::newRow("negative") << -3.0 << 12.0;
    QTest::newRow("not a number") << qQNaN() << 12.0;
    QTest::newRow("capped") << 5000.0 << 1000.0;
}

void TestPmEntryButtonBar::setEntryFont()
{
    QFETCH(double, size);
    QFETCH(double, points);
    Bars bars;
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    bars.buttons.setEntryFont(QStringLiteral("Arial"), size);
    QCOMPARE(bars.buttons.entryFont.family(), QStringLiteral("Arial"));
    QCOMPARE(bars.buttons.entryFont.pointSizeF(), points);
    QCOMPARE(bars.edit()->document()->defaultFont().pointSizeF(), points);
    QCOMPARE(reports.size(), 0);
}

void TestPmEntryButtonBar::autoOnAndOff()
{
    Bars bars;
    QTest::keyClicks(bars.edit(), QStringLiteral("x=2 is true"));
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    QSignalSpy autoequate(&bars.buttons, &PmEntryButtonBar::fontAutoequate);

    bars.buttons.ui.autoequate->click();
    QVERIFY(bars.buttons.ui.autoequate->isChecked());
    QVERIFY(wholeTextUnderlined(bars.edit(), false));
    QVERIFY(!bars.buttons.ui.Equation->isEnabled());
    QVERIFY(reports.size() >= 2);
    for (const QList<QVariant> &report : qAsConst(reports))
        QCOMPARE(report.at(2).value<PelmirMode>(), PelmirAutoEquate);
    QCOMPARE(autoequate.takeFirst().at(0).toBool(), true);

    reports.clear();
    bars.edit()->moveCursor(QTextCursor::End);
    bars.buttons.ui.autoequate->click();
    QVERIFY(wholeTextUnderlined(bars.edit(), true));
    QVERIFY(bars.buttons.ui.Equation->isEnabled());
    // The check box's own report does not ask for a fresh layout; the text-change report does.
    const QList<QVariant> own = reports.at(reports.size() - 2);
    const QList<QVariant> asText = reports.constLast();
    QCOMPARE(own.at(2).value<PelmirMode>(), PelmirEquationText);
    QCOMPARE(own.at(3).toBool(), false);
    QCOMPARE(asText.at(2).value<PelmirMode>(), PelmirEquationText);
    QCOMPARE(asText.at(3).toBool(), true);
    QCOMPARE(asText.at(1).toString(), QStringLiteral("x=2 is true"));
    QCOMPARE(asText.at(0).toString(), bars.edit()->toHtml());
}

void TestPmEntryButtonBar::emptiedTextStartsUnmarked()
{
    Bars bars;
    bars.edit()->setFontUnderline(true);
    QTest::keyClicks(bars.edit(), QStringLiteral("a"));
    QVERIFY(wholeTextUnderlined(bars.edit(), true));
    QTest::keyClick(bars.edit(), Qt::Key_Backspace);
    QVERIFY(bars.edit()->toPlainText().isEmpty());
    QTest::keyClicks(bars.edit(), QStringLiteral("b"));
    QVERIFY(wholeTextUnderlined(bars.edit(), false));
}

void TestPmEntryButtonBar::toolbarMirrorsFormat()
{
    Bars bars;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(36);
    bars.edit()->setCurrentCharFormat(bold);
    QTest::keyClicks(bars.edit(), QStringLiteral("w"));
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    bars.edit()->moveCursor(QTextCursor::End);
    bars.buttons.updateToolbar();
    QVERIFY(bars.buttons.ui.Bold->isChecked());
    QCOMPARE(bars.buttons.ui.FontSize->currentText(), QStringLiteral("24"));
    QCOMPARE(reports.size(), 0);

    PmOptions options;
    options.AlignEquals = false;
    options.DetectColumnVectors = false;
    options.useStandardFont = true;
    bars.buttons.options = &options;
    bars.buttons.updateToolbar();
    QVERIFY(!bars.buttons.ui.alignEquals->isChecked());
    QVERIFY(!bars.buttons.ui.columnVector->isChecked());
    QVERIFY(!bars.buttons.ui.resetToStandard->isHidden());
}

void TestPmEntryButtonBar::setupForConnection()
{
    Bars bars;
    QWidget *family = bars.buttons.ui.FontName;
    QWidget *size = bars.buttons.ui.FontSize;
    QWidget *colour = bars.buttons.ui.FontColor;
    bars.buttons.setupForConnection(6);
    QVERIFY(!family->isEnabled() && !size->isEnabled() && !colour->isEnabled());
    bars.buttons.setupForConnection(3);
    QVERIFY(!family->isEnabled() && size->isEnabled() && colour->isEnabled());
    bars.buttons.setupForConnection(0);
    QVERIFY(family->isEnabled() && size->isEnabled() && colour->isEnabled());
    bars.buttons.setupForConnection(1);
    QVERIFY(!family->isEnabled() && size->isEnabled() && colour->isEnabled());
}

void TestPmEntryButtonBar::clearRestoresEntryFont()
{
    Bars bars;
    QTextCharFormat big;
    big.setFontPointSize(40);
    big.setFontFamily(QStringLiteral("Arial"));
    bars.edit()->setCurrentCharFormat(big);
    QTest::keyClicks(bars.edit(), QStringLiteral("abc"));
    QSignalSpy reports(&bars.buttons, &PmEntryButtonBar::needUpdate);
    QTest::mouseClick(bars.text.clearButton(), Qt::LeftButton);
    QVERIFY(bars.edit()->toPlainText().isEmpty());
    QVERIFY(reports.size() >= 1);
    QTest::keyClicks(bars.edit(), QStringLiteral("d"));
    QTextCursor cursor(bars.edit()->document());
    cursor.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(cursor.charFormat().font().pointSizeF(), 18.0);
    QCOMPARE(bars.buttons.ui.FontSize->currentText(), QStringLiteral("12"));
}

void TestPmEntryButtonBar::shortcutsAndTabs()
{
    Bars bars;
    QList<QKeySequence> keys;
    for (const QShortcut *shortcut : bars.edit()->findChildren<QShortcut *>())
        keys.append(shortcut->key());
    QVERIFY(keys.contains(QKeySequence(QKeySequence::Bold)));
    QVERIFY(keys.contains(QKeySequence(QKeySequence::Italic)));
    bars.buttons.setTabStopWidth(40);
    QCOMPARE(bars.edit()->tabStopDistance(), 40.0);
}

QTEST_MAIN(TestPmEntryButtonBar)
#include "tst_pmentrybuttonbar.moc"
