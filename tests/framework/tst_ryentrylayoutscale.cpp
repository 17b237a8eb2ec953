// A text edit lays its text out smaller while the text at its own size would be taller than Qt can
// lay out, and at its own size again once it fits; the text and its formats never change, and the
// bound the guard chooses by is never below the height Qt lays out.

#include "ryentrylayoutscale.h"
#include "testmain.h"
#include "textsizes.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

namespace {

// Qt lays a text edit out on one page this tall; a line reaching below it is never laid out.
constexpr double qtPageHeight = 8388607;

struct WatchedEntry
{
    QTextEdit edit;
    RyEntryLayoutScale *guard = nullptr;

    explicit WatchedEntry(int width)
    {
        edit.resize(width, 300);
        guard = RyEntryLayoutScale::watch(&edit);
        edit.show();
    }

    // The whole text in points, as the size box sets it.
    void setPointSize(double points)
    {
        edit.selectAll();
        edit.setFontPointSize(points);
    }
};

} // namespace

class TestRyEntryLayoutScale : public QObject
{
    Q_OBJECT

private slots:
    void posterSizes_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("scaled");
        const QString quadratic = QStringLiteral("x=(-b+-sr(b2-4ac))/2a");
        QTest::newRow("an equation at the entry's size") << quadratic << 1 << 18.0 << false;
        QTest::newRow("the longest stored text at the entry's size")
            << QStringLiteral("x+") << 50000 << 18.0 << false;
        QTest::newRow("an equation at 1500 pt") << quadratic << 1 << 1500.0 << false;
        QTest::newRow("(fy) 1,000 times at 1500 pt") << QStringLiteral("(fy)") << 1000 << 1500.0
                                                     << true;
        QTest::newRow("((f/j)/(y/f))/ 1,200 times at 1500 pt")
            << QStringLiteral("((f/j)/(y/f))/") << 1200 << 1500.0 << true;
        QTest::newRow("the longest stored text at 1500 pt")
            << QStringLiteral("(fy)") << 25000 << 1500.0 << true;
    }
    void posterSizes()
    {
        QFETCH(QString, unit);
        QFETCH(int, count);
        QFETCH(double, points);
        QFETCH(bool, scaled);
        WatchedEntry entry(900);
        const QString text = unit.repeated(count);
        entry.edit.setPlainText(text);
        entry.setPointSize(points);

        QCOMPARE(entry.edit.toPlainText(), text);
        QVERIFY(everyCharacterAt(*entry.edit.document(), points));
        QCOMPARE(entry.guard->scale() < 1, scaled);
        QVERIFY(entry.guard->heightBound() <= RyEntryLayoutScale::maxLayoutHeight || !scaled);
        QVERIFY(entry.edit.document()->size().height() < qtPageHeight);
        // A key at the end keeps it so.
        entry.edit.moveCursor(QTextCursor::End);
        QTest::keyClick(&entry.edit, Qt::Key_X);
        QCOMPARE(entry.edit.toPlainText(), text + QLatin1Char('x'));
        QVERIFY(everyCharacterAt(*entry.edit.document(), points));
        QVERIFY(entry.edit.document()->size().height() < qtPageHeight);
    }

    // Smaller sizes, less text, an undone size, or the text gone: the entry is at its own size
    // again, measuring by what it measured by before.
    void fullScaleAgain()
    {
        WatchedEntry entry(900);
        QAbstractTextDocumentLayout *layout = entry.edit.document()->documentLayout();
        QPaintDevice *screen = layout->paintDevice();
        const QString text = QStringLiteral("(fy)").repeated(4200);
        entry.edit.setPlainText(text);
        entry.setPointSize(18);
        QCOMPARE(entry.guard->scale(), 1.0);

        entry.setPointSize(1500);
        QVERIFY(entry.guard->scale() < 1);
        QVERIFY(layout->paintDevice() != screen);
        entry.edit.undo();
        QVERIFY(everyCharacterAt(*entry.edit.document(), 18));
        QCOMPARE(entry.guard->scale(), 1.0);
        QCOMPARE(layout->paintDevice(), screen);
        entry.edit.redo();
        QVERIFY(everyCharacterAt(*entry.edit.document(), 1500));
        QVERIFY(entry.guard->scale() < 1);
        QVERIFY(entry.edit.document()->size().height() < qtPageHeight);

        // Erased down to a few characters, and then to none.
        QTextCursor cursor(entry.edit.document());
        cursor.setPosition(8);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QCOMPARE(entry.edit.toPlainText(), QStringLiteral("(fy)(fy)"));
        QCOMPARE(entry.guard->scale(), 1.0);
        QCOMPARE(layout->paintDevice(), screen);
        entry.edit.clear();
        QCOMPARE(entry.guard->scale(), 1.0);
    }

    // A text without sizes of its own takes the entry's font: a poster-size font is seen before
    // the document lays the text out in it.
    void entryFont()
    {
        WatchedEntry entry(900);
        const QString text = QStringLiteral("((f/j)/(y/f))/").repeated(1200);
        entry.edit.setPlainText(text);
        QFont poster = entry.edit.font();
        poster.setPointSizeF(1500);
        entry.edit.setFont(poster);
        QVERIFY(entry.guard->scale() < 1);
        QVERIFY(entry.edit.document()->size().height() < qtPageHeight);
        QCOMPARE(entry.edit.toPlainText(), text);
        QVERIFY(everyCharacterAt(*entry.edit.document(), 0));
        QCOMPARE(entry.edit.document()->defaultFont().pointSizeF(), 1500.0);
    }

    // In an entry so narrow that each line holds one character or so, the bound is never below
    // the height Qt lays the text out to, whatever the formats ask for.
    void boundHoldsTheLayout_data()
    {
        QTest::addColumn<QString>("html");
        const QString style = QStringLiteral("font-family:Caladea; font-size:40pt;");
        const auto paragraph = [&](const QString &body, const QString &more = QString()) {
            return QStringLiteral("<p style=\"%1 %2\">%3</p>").arg(style, more, body);
        };
        QTest::newRow("letters") << paragraph(QStringLiteral("(fy)").repeated(20));
        QTest::newRow("characters the face lacks")
            << paragraph(QStringLiteral("\u222E \u03B1 ").repeated(10));
        QTest::newRow("characters beyond the first plane")
            << paragraph(QStringLiteral("\U0001D400").repeated(20));
        QTest::newRow("sizes mixed")
            << paragraph(QStringLiteral("a<span style=\"font-size:90pt\">b</span>c").repeated(10));
        QTest::newRow("scripts") << paragraph(
            QStringLiteral("x<sup>2</sup>y<sub>i</sub>").repeated(10));
        QTest::newRow("no size of its own") << QStringLiteral("<p>%1</p>").arg(
            QStringLiteral("ab").repeated(20));
        QTest::newRow("html size steps") << QStringLiteral("<h1>%1</h1><p><big>%1</big></p>").arg(
            QStringLiteral("ab").repeated(10));
        QTest::newRow("proportional spacing")
            << paragraph(QStringLiteral("ab").repeated(10), QStringLiteral("line-height:300%;"));
        QTest::newRow("fixed spacing")
            << paragraph(QStringLiteral("ab").repeated(10), QStringLiteral("line-height:150px;"));
        QTest::newRow("paragraph margins")
            << paragraph(QStringLiteral("ab"),
                         QStringLiteral("margin-top:80px; margin-bottom:90px;"))
                   .repeated(10);
        QTest::newRow("empty paragraphs")
            << QStringLiteral("<pre style=\"%1\">%2</pre>")
                   .arg(style, QString(20, QLatin1Char('\n')));
        QTest::newRow("line separators") << paragraph(QStringLiteral("a<br>").repeated(20));
        QTest::newRow("images") << paragraph(
            QStringLiteral("a<img width=\"10\" height=\"150\">").repeated(10));
        QTest::newRow("a table") << QStringLiteral(
            "<table border=\"3\" cellspacing=\"20\" cellpadding=\"25\"><tr><td>%1</td><td>%1</td>"
            "</tr><tr><td>%1</td><td>%1</td></tr></table>").arg(QStringLiteral("ab").repeated(5));
    }
    void boundHoldsTheLayout()
    {
        QFETCH(QString, html);
        WatchedEntry entry(60);
        entry.edit.setHtml(html);
        QCOMPARE(entry.guard->scale(), 1.0);
        const double laidOut = entry.edit.document()->size().height();
        QVERIFY(laidOut > 200);
        QVERIFY2(entry.guard->heightBound() >= laidOut,
                 qPrintable(QStringLiteral("bound %1, laid out %2")
                                .arg(entry.guard->heightBound())
                                .arg(laidOut)));
    }
};

PM_TEST_MAIN(TestRyEntryLayoutScale)
#include "tst_ryentrylayoutscale.moc"
