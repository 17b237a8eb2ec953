#ifndef PELMIRTYPINGCACHES_H
#define PELMIRTYPINGCACHES_H

// What the typing-cache tests share (tst_pelmirtypingcaches, tst_pelmirtypingrandomedits): two
// equations, one painted with the caches off and one with them on, and the checks that they give
// the same exports and pictures after every key.

#include "pelmirwidget.h"
#include "pmengine.h"
#include "ryaedocument.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSettings>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>

namespace typingcaches {

// Lines with an anchor in front, one in the middle, none at all; a product sign, a decimal
// number, quoted text and an inverse function, which measuring rewrites.
inline QString sessionLine(int i)
{
    switch (i % 5) {
    case 0:
        return QStringLiteral("x=(-b+-sr(b2-4ac))/2a+%1").arg(i);
    case 1:
        return QStringLiteral("=2.5*%1a^2").arg(i);
    case 2:
        return QStringLiteral("y_1=arcsin(x/%1)+\"m\"").arg(i);
    case 3:
        return QStringLiteral("+%1(a+b)^2").arg(i);
    default:
        return QStringLiteral("f(x)>=sum %1 x").arg(i);
    }
}

struct Exports
{
    QString omml;
    QString mathML;
    QString latex;
    QString libre;
    QString plain;
};

inline Exports exportsOf(PelmirWidget &equation)
{
    RyAEDocument &document = equation.document;
    document.loadHtml(equation.entryText(), &equation.options,
                      equation.mode == PelmirAutoEquate, false, false);
    return {document.toOmml(), document.toMathML(), document.toLaTeXEquation(),
            document.toLibreMath(), document.toPlainText()};
}

// The options every typed session starts from: 14 pt, aligned at the equals signs.
inline PmOptions sessionOptions()
{
    PmOptions options(0);
    options.Font.setPointSize(14);
    options.AlignEquals = true;
    return options;
}

// Two equations of one mode under the session options, one to paint without caches, one with.
inline void setUpPair(PelmirWidget &without, PelmirWidget &with, int mode)
{
    for (PelmirWidget *equation : {&without, &with}) {
        equation->mode = PelmirMode(mode);
        equation->options = sessionOptions();
    }
}

// The entry holding lines, all of them underlined in equation-text mode.
inline void setEntryLines(QTextEdit &entry, const QStringList &lines, int mode)
{
    entry.setPlainText(lines.join(QLatin1Char('\n')));
    if (mode == PelmirEquationText) {
        QTextCursor cursor(entry.document());
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(underline);
    }
}

// dotsPerMeter 3780 is the 96 dpi of a new image.
inline QImage paintedImage(PelmirWidget &equation, int dotsPerMeter = 3780)
{
    QImage image(900, 1400, QImage::Format_ARGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    equation.paint(&painter, QRect());
    return image;
}

// The entry's HTML normalised by with (the caches on) as by a new document without them, and
// in AutoEquate the same classified text; where names the step in a failure.
inline void compareNormalised(RyAEDocument &with, const QString &html, bool autoEquate,
                       const QString &where)
{
    PmCaches::setAll(false);
    RyAEDocument without;
    const QString expected = without.normalisedHtmlOf(html, autoEquate);
    const QString plainExpected = without.plainText;
    PmCaches::setAll(true);
    const QString actual = with.normalisedHtmlOf(html, autoEquate);
    QVERIFY2(actual == expected, qPrintable(where));
    if (autoEquate)
        QVERIFY2(with.plainText == plainExpected, qPrintable(where));
}

// The two equations given the same entry text after a key: the same exports, before the paint
// and after it, the same pictures, document size and line positions; otherResolution adds a
// picture at 144 dpi. key names the step in a failure.
inline void compareAfterKey(PelmirWidget &without, PelmirWidget &with, const QString &html,
                            const QString &key, bool otherResolution)
{
    without.setEntryText(html);
    with.setEntryText(html);
    const QByteArray keyText = key.toUtf8();
    const char *where = keyText.constData();

    // A copy may come before the repaint that follows a key.
    PmCaches::setAll(false);
    const Exports before = exportsOf(without);
    PmCaches::setAll(true);
    const Exports after = exportsOf(with);
    QVERIFY2(before.omml == after.omml, where);
    QVERIFY2(before.mathML == after.mathML, where);
    QVERIFY2(before.latex == after.latex, where);
    QVERIFY2(before.libre == after.libre, where);
    QVERIFY2(before.plain == after.plain, where);

    // The view paints, and paints again without a change; a picture at 144 dpi measures the
    // kept lines again.
    for (int paint = 0; paint < (otherResolution ? 3 : 2); ++paint) {
        const int dotsPerMeter = paint == 1 && otherResolution ? 5669 : 3780;
        // Qt's font caches draw the first text at a new resolution a little differently from
        // the next: a third equation goes first.
        if (dotsPerMeter != 3780) {
            PelmirWidget first(0, nullptr);
            first.mode = with.mode;
            first.options = with.options;
            first.setEntryText(html);
            PmCaches::setAll(false);
            paintedImage(first, dotsPerMeter);
        }
        PmCaches::setAll(false);
        const QImage imageWithout = paintedImage(without, dotsPerMeter);
        PmCaches::setAll(true);
        const QImage imageWith = paintedImage(with, dotsPerMeter);
        QVERIFY2(imageWith == imageWithout, where);
        QCOMPARE(with.documentSize.width, without.documentSize.width);
        QCOMPARE(with.documentSize.height, without.documentSize.height);
        QCOMPARE(with.documentSize.descent, without.documentSize.descent);
        QCOMPARE(with.linePositions(), without.linePositions());
    }

    PmCaches::setAll(false);
    const QString ommlWithout = exportsOf(without).omml;
    PmCaches::setAll(true);
    QVERIFY2(exportsOf(with).omml == ommlWithout, where);
}

// One edit of the entry picked at random: typing anywhere, erasing (lines join), a new line, a
// paste of many lines or of rich text, a format over any stretch, an alignment, a line copied
// (identical paragraphs) or moved, undo, redo, or the saved macro list changed (AutoEquate
// reads it). Says what it did.
inline QString randomEdit(QTextEdit &entry, QTextCursor &cursor, QRandomGenerator &random)
{
    const auto pick = [&](int n) { return int(random.bounded(n)); };
    static const QStringList words = {
        QStringLiteral("x"),   QStringLiteral("="),  QStringLiteral(" "),    QStringLiteral("2"),
        QStringLiteral("sin"), QStringLiteral("\""), QStringLiteral("and"),  QStringLiteral("I"),
        QStringLiteral("the "), QStringLiteral("+"), QStringLiteral("^2"),   QStringLiteral("foo"),
        QStringLiteral("1.5"), QStringLiteral("\t"), QStringLiteral("a b"), QStringLiteral(" is ")};
    QTextDocument &document = *entry.document();
    const auto anywhere = [&] { return pick(document.characterCount()); };
    const auto select = [&] {
        const int a = anywhere();
        const int b = anywhere();
        cursor.setPosition(std::min(a, b));
        cursor.setPosition(std::max(a, b), QTextCursor::KeepAnchor);
    };
    const auto selectLine = [&](int block) {
        const QTextBlock b = document.findBlockByNumber(block);
        cursor.setPosition(b.position());
        cursor.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    };
    switch (pick(14)) {
    case 0:
    case 1:
    case 2:
        cursor.setPosition(anywhere());
        cursor.insertText(words.at(pick(words.size())));
        return QStringLiteral("typed");
    case 3:
        cursor.setPosition(anywhere());
        if (pick(2))
            cursor.deletePreviousChar();
        else
            cursor.deleteChar();
        return QStringLiteral("erased");
    case 4:
        cursor.setPosition(anywhere());
        cursor.insertBlock();
        return QStringLiteral("new line");
    case 5:
        select();
        cursor.insertText(QStringLiteral("a=1\nso b = 2 and\n\nthe end = x"));
        return QStringLiteral("pasted lines");
    case 6:
        cursor.setPosition(anywhere());
        cursor.insertFragment(QTextDocumentFragment::fromHtml(
            QStringLiteral("<p>p <b>= q</b></p><p style=\"color:#00f\"><u>r+1</u> I</p>")));
        return QStringLiteral("pasted rich text");
    case 7: {
        select();
        QTextCharFormat f;
        switch (pick(6)) {
        case 0:
            f.setFontUnderline(pick(2));
            break;
        case 1:
            f.setFontWeight(pick(2) ? QFont::Bold : QFont::Normal);
            break;
        case 2:
            f.setForeground(QColor(pick(256), 20, 20));
            break;
        case 3:
            f.setFontPointSize(8 + pick(20));
            break;
        case 4:
            f.setFontItalic(pick(2));
            break;
        default:
            f.setFontFamily(QStringLiteral("Courier New"));
            break;
        }
        cursor.mergeCharFormat(f);
        return QStringLiteral("format");
    }
    case 8: {
        cursor.setPosition(anywhere());
        QTextBlockFormat f;
        f.setAlignment(pick(2) ? Qt::AlignHCenter : Qt::AlignRight);
        cursor.mergeBlockFormat(f);
        return QStringLiteral("alignment");
    }
    case 9: {
        selectLine(pick(document.blockCount()));
        const QTextDocumentFragment line = cursor.selection();
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock();
        cursor.insertFragment(line);
        return QStringLiteral("line copied");
    }
    case 10: {
        if (document.blockCount() < 2)
            return QStringLiteral("nothing");
        selectLine(pick(document.blockCount()));
        const QTextDocumentFragment line = cursor.selection();
        cursor.removeSelectedText();
        cursor.deleteChar();
        cursor.setPosition(document.findBlockByNumber(pick(document.blockCount())).position());
        cursor.insertFragment(line);
        cursor.insertBlock();
        return QStringLiteral("line moved");
    }
    case 11:
        entry.undo();
        return QStringLiteral("undo");
    case 12:
        entry.redo();
        return QStringLiteral("redo");
    default:
        QSettings().setValue(QStringLiteral("Default Equation Options/MacroList"),
                             pick(2) ? QStringLiteral("foo%x+1%and%y") : QString());
        return QStringLiteral("macro list");
    }
}

// Random edits from fixed seeds, in both modes.
inline void addRandomEditRows()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 4; ++seed) {
        QTest::addRow("equation text, seed %d", seed) << int(PelmirEquationText) << seed;
        QTest::addRow("AutoEquate, seed %d", seed) << int(PelmirAutoEquate) << seed;
    }
}

} // namespace typingcaches

#endif
