// Entries stop shaping while their text holds a run of combining marks too long to shape in time,
// and shape again once it is gone; the text never changes.

#include "ryentryshaping.h"
#include "testmain.h"

#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

namespace {

// Appends count copies of one code point; fromUcs4 turns a mark beyond U+FFFF into a surrogate
// pair, so such a run has two QChars per mark.
QString marks(int count, char32_t mark = U'\u0301')
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::fromUcs4(&mark, 1);
    return text;
}

// A font counts as shaped while its style strategy lacks the PreferNoShaping bit; the guard works
// through that bit, not through the family.
bool shaped(const QFont &font)
{
    return !(font.styleStrategy() & QFont::PreferNoShaping);
}

} // namespace

class TestRyEntryShaping : public QObject
{
    Q_OBJECT

private slots:
    void longMarkRun_data()
    {
        // Rows sit on both sides of maxShapedMarkRun: one base with exactly most marks stays
        // false, most + 1 turns true. Runs are counted per base, so 200 bases carrying most marks
        // each stay false, and a lone high surrogate splits two runs of most instead of joining
        // them into one.
        const int most = RyEntryShaping::maxShapedMarkRun;
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("plain text") << QString(5000, QLatin1Char('C')) << false;
        QTest::newRow("a run shaped") << "C" + marks(most) << false;
        QTest::newRow("one mark more") << "C" + marks(most + 1) << true;
        QTest::newRow("at the end of a line") << "H2O + C" + marks(most + 1) << true;
        QTest::newRow("short runs on many bases")
            << QString("e" + marks(most)).repeated(200) << false;
        QTest::newRow("spacing marks") << "\u0915" + marks(most + 1, U'\u0903') << true;
        QTest::newRow("enclosing marks") << "x" + marks(most + 1, U'\u20DD') << true;
        QTest::newRow("marks beyond the first plane") << "x" + marks(most + 1, U'\U0001D167')
                                                      << true;
        QTest::newRow("a lone surrogate between runs")
            << "x" + marks(most) + QChar(0xD800) + marks(most) << false;
    }
    void longMarkRun()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(RyEntryShaping::hasLongMarkRun(text), expected);
    }

    void lineEditFollowsItsText()
    {
        QLineEdit entry;
        RyEntryShaping::watch(&entry);
        const QString text = "C" + marks(RyEntryShaping::maxShapedMarkRun);
        entry.setText(text);
        QVERIFY(shaped(entry.font()));
        // Key_unknown with text sends the mark as typed input, so the change comes through the
        // entry's own editing and not through setText.
        QTest::sendKeyEvent(QTest::Click, &entry, Qt::Key_unknown, QString(QChar(0x0301)),
                            Qt::NoModifier);
        QVERIFY(!shaped(entry.font()));
        QCOMPARE(entry.text(), text + QChar(0x0301));

        // A new font for the entry keeps what the text needs, and the rest of the new font.
        QFont bold = entry.font();
        bold.setBold(true);
        // PreferDefault clears the no-shaping bit in the font handed in, so the check below shows
        // the watcher sets it again.
        bold.setStyleStrategy(QFont::PreferDefault);
        entry.setFont(bold);
        QVERIFY(!shaped(entry.font()));
        QVERIFY(entry.font().bold());

        QTest::keyClick(&entry, Qt::Key_Backspace);
        QVERIFY(shaped(entry.font()));
        QVERIFY(entry.font().bold());
        QCOMPARE(entry.text(), text);
    }

    // A text edit is guarded on both its document's default font and its widget font; here 500
    // marks on one base, on the second line, set the guard on both.
    void textEditFollowsItsDocument()
    {
        QTextEdit entry;
        RyEntryShaping::watch(&entry);
        entry.setPlainText("x = 1\n" + QString("a") + marks(500));
        QVERIFY(!shaped(entry.document()->defaultFont()));
        QVERIFY(!shaped(entry.font()));

        // The entry's owner sets the document's font apart from the widget's: the next key puts
        // the guard back.
        QFont serif(QStringLiteral("Serif"), 15);
        entry.document()->setDefaultFont(serif);
        // Moves to the end so the typed letter comes after the marks and leaves the long run
        // whole.
        entry.moveCursor(QTextCursor::End);
        QTest::keyClick(&entry, Qt::Key_A);
        QVERIFY(!shaped(entry.document()->defaultFont()));
        QCOMPARE(entry.document()->defaultFont().pointSize(), 15);

        // clear empties the document, so no run remains and both fonts shape again.
        entry.clear();
        QVERIFY(shaped(entry.document()->defaultFont()));
        QVERIFY(shaped(entry.font()));
    }
};

PM_TEST_MAIN(TestRyEntryShaping)
#include "tst_ryentryshaping.moc"
