// The equation's clipboard forms, the Copy As commands, Evaluate Selection and the paste of an
// Office equation when the user comes back, in a real window driven through its actions and
// shortcuts.

#include "pelmirtestwindow.h"
#include "pmclipboardwrappers.h"
#include "testmain.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextDocument>
#include <QXmlStreamReader>

namespace {

// Reads the clipboard at the moment of the call, so each comparison sees whatever the last action
// left there.
QString clipboardText()
{
    return QApplication::clipboard()->text();
}

QByteArray clipboardData(const QString &format)
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // Gives empty bytes when the clipboard holds no MIME data or lacks the format, so a missing
    // format fails the comparison instead of dereferencing null.
    return data ? data->data(format) : QByteArray();
}

// The root element's qualified name and namespace of an XML document in the bytes the clipboard
// holds, read as an XML reader reads a file (the encoding from the byte-order mark or the
// declaration); an empty pair when the bytes are not well-formed XML. `text` receives the
// character data.
QPair<QString, QString> xmlRoot(const QByteArray &bytes, QString *text = nullptr)
{
    QXmlStreamReader reader(bytes);
    QPair<QString, QString> root;
    while (!reader.atEnd()) {
        reader.readNext();
        // Only the first start element is kept, because root.first stays non-empty after it;
        // nested elements such as mml:mn never overwrite the pair.
        if (reader.isStartElement() && root.first.isEmpty())
            root = {reader.qualifiedName().toString(), reader.namespaceUri().toString()};
        // Character data of every element is appended, not only the root's, so a caller can look
        // for a symbol anywhere in the document.
        if (reader.isCharacters() && text)
            *text += reader.text();
    }
    // The reader runs to the end before hasError is asked, so an error anywhere, even after the
    // root element, throws the whole pair away.
    return reader.hasError() ? QPair<QString, QString>() : root;
}

// The text of an equation's stored entry HTML.
QString storedText(const PelmirWidget *equation)
{
    // Loading the HTML into a QTextDocument drops the markup, so callers compare what the user
    // sees, such as "(x)/(2)", and not styled HTML.
    QTextDocument document;
    document.setHtml(equation->entryText());
    return document.toPlainText();
}

// Word's clipboard HTML around an Office Math paragraph.
QString wordHtml(const QString &math)
{
    // The xmlns:m declaration binds the m prefix to the Office Math namespace, and the
    // StartFragment and EndFragment comments bound the fragment inside the page.
    return QStringLiteral("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                          "xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\">"
                          "<body lang=EN-US><!--StartFragment--><p class=MsoNormal>")
        + math + QStringLiteral("</p><!--EndFragment--></body></html>");
}

QString xOverTwo()
{
    // A fraction, m:f, with numerator x and denominator 2; returnTakesWordEquation expects it to
    // reach the entry as "(x)/(2)".
    return wordHtml(QStringLiteral(
        "<m:oMathPara><m:oMath><m:f><m:fPr><m:ctrlPr><i><span style='font-family:\"Cambria "
        "Math\"'></span></i></m:ctrlPr></m:fPr><m:num><m:r><i><span style='font-family:"
        "\"Cambria Math\"'>x</span></i></m:r></m:num><m:den><m:r><i><span style='font-family:"
        "\"Cambria Math\"'>2</span></i></m:r></m:den></m:f></m:oMath></m:oMathPara>"));
}

QString nested(const QString &open, const QString &inner, const QString &close, int depth)
{
    // For example nested("(", "1", ")", 3) gives "(((1)))"; at depth 100000 the result is 200001
    // characters long.
    return open.repeated(depth) + inner + close.repeated(depth);
}

} // namespace

// The temporary directory lives for the whole run and the window for one test; clock is the time
// the window reads through setFocusClock, and only leaveAndReturn moves it.
class TestPelmirClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyForWord();
    void copyMathML();
    void latexOfLines_data();
    void latexOfLines();
    void textCopies_data();
    void textCopies();
    void copyAsRepeatsTheLastFormat();
    void copyAsStartsWithLaTeX();
    void copyWithoutEquation();
    void pictureCopy();

    void evaluateSelection_data();
    void evaluateSelection();
    void evaluateInRadians();
    void evaluateClipboardText();
    void evaluateDeepBrackets();

    void returnLeavesEntry_data();
    void returnLeavesEntry();
    void returnTakesWordEquation();
    void returnInEmbeddedObject();

private:
    void activate();
    // The user leaves for another program and comes back two seconds later.
    void leaveAndReturn();

    // Milliseconds, read live by the clock hook set in initTestCase; the tests only ever add 2000
    // to it.
    qint64 clock = 0;

    // Its path is exported as TMPDIR, so temporary files found through that variable land in it
    // and go away with it.
    QTemporaryDir tmp;
    // Started in init, destroyed in cleanup; returnInEmbeddedObject replaces it with a window
    // started with other arguments.
    std::unique_ptr<PelmirTestWindow> window;
};

void TestPelmirClipboard::initTestCase()
{
    // Without a valid directory the TMPDIR export below points nowhere, so the whole case stops
    // here.
    QVERIFY(tmp.isValid());
    // Set before init starts any window, so every window of the run sees it.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // The lambda captures this, so each read returns the member's current value and a test moves
    // time by changing clock instead of waiting.
    RyMainWindow::setFocusClock([this] { return clock; });
}

void TestPelmirClipboard::init()
{
    // Settings and clipboard are reset before the window starts, so every test begins alike;
    // copyAsStartsWithLaTeX relies on this for its default Copy As format.
    resetPelmirSettings();
    QApplication::clipboard()->clear();
    window = startPelmirWindow();
}

void TestPelmirClipboard::cleanup()
{
    // Destroying the window here keeps a single window alive at a time, since init starts the next
    // one.
    window.reset();
}

void TestPelmirClipboard::leaveAndReturn()
{
    // Focus leaves the entry for nothing, the clock moves 2000 forward, then focus comes back; the
    // return tests check that each such return emits clearClipboard exactly once.
    window->focusChanged(window->entry(), nullptr);
    clock += 2000;
    window->focusChanged(nullptr, window->entry());
}

// Shortcuts reach only the active window.
void TestPelmirClipboard::activate()
{
    window->activateWindow();
    // Waiting matters because the Ctrl+G and Ctrl+E tests send key events that no shortcut would
    // receive in an inactive window.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestPelmirClipboard::copyForWord()
{
    typeEntry(*window, QStringLiteral("x=2"), false);
    PelmirWidget *equation = window->current();
    // The Word copy is checked on an equation in text mode, the mode typing leaves it in.
    QCOMPARE(equation->mode, PelmirEquationText);

    equation->copyForWord();

    // Formats are compared in order here, unlike copyMathML, which sorts them first.
    QCOMPARE(clipboardFormats(),
             (QStringList{QStringLiteral("text/html"), QStringLiteral("text/plain"),
                          QStringLiteral("MathML"), QStringLiteral("MathML Presentation")}));
    const QString html = QString::fromUtf8(clipboardData(QStringLiteral("text/html")));
    QVERIFY(html.startsWith(QLatin1String("<html xmlns:v=\"urn:schemas-microsoft-com:vml\"")));
    QVERIFY(html.contains(QLatin1String("<m:oMathPara>")));
    QVERIFY(html.contains(QLatin1String("<tamrin>")));
    QVERIFY(html.endsWith(QLatin1String("</body></html>\r\n")));
    // The whole HTML must equal officeClipboardHtml of the document's OMML; the checks above only
    // pin its start, the math paragraph, the tamrin marker and the CRLF ending.
    QCOMPARE(html, officeClipboardHtml(equation->document.toOmml()));
    QCOMPARE(clipboardText(), equation->document.toPlainText());
    QVERIFY(clipboardText().contains(QLatin1String("x=2")));

    const QByteArray bytes = clipboardData(QStringLiteral("MathML"));
    // Both MathML format names carry the same bytes.
    QCOMPARE(clipboardData(QStringLiteral("MathML Presentation")), bytes);
    // UTF-16 bytes start with a byte-order mark in the machine's own order: FF FE on
    // little-endian, FE FF on big-endian.
    const QByteArray mark = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE")
                                                                          : QByteArray("\xFE\xFF");
    QVERIFY(bytes.startsWith(mark));
    // The codec reads the mark, so the text decodes alike on either byte order.
    const QString mathml = QTextCodec::codecForName("UTF-16")->toUnicode(bytes);
    QVERIFY(mathml.startsWith(
        QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<mml:math")));
    QVERIFY(mathml.endsWith(QLatin1String("</mml:math>\r\n")));
    QCOMPARE(mathml, equation->lastMathML);
    // The reader checks the bytes against the UTF-16 declaration; a mismatch is an error, which
    // gives an empty pair and fails the comparison.
    const auto root = xmlRoot(bytes);
    QCOMPARE(root.first, QStringLiteral("mml:math"));
    QCOMPARE(root.second, QStringLiteral("http://www.w3.org/1998/Math/MathML"));
}

void TestPelmirClipboard::copyMathML()
{
    // ">=" becomes U+2265, which is not ASCII: read in a wrong encoding it would not come back.
    typeEntry(*window, QStringLiteral("x>=2"), false);

    // Triggering the action directly needs no active window, unlike the shortcut tests.
    window->copyAsMathMLAction->trigger();

    // Sorted, as only the set of formats matters here; no text/html form is expected.
    QCOMPARE(sorted(clipboardFormats()),
             (QStringList{QStringLiteral("MathML"), QStringLiteral("MathML Presentation"),
                          QStringLiteral("text/plain")}));
    const QString mathml = window->current()->document.toMathML();
    const QString document = window->current()->lastMathML;
    // lastMathML must be the full document mathMLDocument builds around the bare math.
    QCOMPARE(document, mathMLDocument(mathml));
    const QByteArray bytes = clipboardData(QStringLiteral("MathML"));
    QCOMPARE(QTextCodec::codecForName("UTF-16")->toUnicode(bytes), document);
    QVERIFY(document.contains(QLatin1String("<mml:mn>2</mml:mn>")));
    QVERIFY(document.contains(QChar(0x2265)));

    // The plain text is the same document in UTF-8, and its declaration says so.
    const QByteArray plain = clipboardData(QStringLiteral("text/plain"));
    QCOMPARE(clipboardText(), mathMLPlainText(mathml));
    QVERIFY(plain.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<mml:math"));
    // Past the declaration both forms hold the same markup, compared as UTF-8 bytes; only the
    // encoding and its declaration differ.
    QCOMPARE(plain.mid(plain.indexOf("<mml:math")),
             document.mid(document.indexOf(QLatin1String("<mml:math"))).toUtf8());

    // XML readers take both forms, as the bytes stand on the clipboard.
    for (const QByteArray &form : {plain, bytes}) {
        QString text;
        const auto root = xmlRoot(form, &text);
        QCOMPARE(root.first, QStringLiteral("mml:math"));
        QCOMPARE(root.second, QStringLiteral("http://www.w3.org/1998/Math/MathML"));
        QVERIFY2(text.contains(QChar(0x2265)), qPrintable(text));
    }
}

void TestPelmirClipboard::latexOfLines_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("alignEquals");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("moodle");

    // A single line with AlignEquals on still gives a plain equation environment; alignment only
    // shows with several lines.
    QTest::newRow("one line, as it always was")
        << "x=2" << true << "\\begin{equation}{x}=2\\end{equation}" << "$$ {x}=2 $$";
    QTest::newRow("two lines, centred")
        << "x=1\ny=2" << false
        << "\\begin{equation}\\begin{gathered}{x}=1 \\\\ {y}=2\\end{gathered}\\end{equation}"
        << "$$ \\begin{gathered}{x}=1 \\\\ {y}=2\\end{gathered} $$";
    // With AlignEquals on, each line gets & before its =, so "=5" becomes "&=5" and lines up under
    // the others.
    QTest::newRow("three lines aligned")
        << "x=1\ny+2=3\n=5" << true
        << "\\begin{equation}\\begin{aligned}{x}&=1 \\\\ {y}+2&=3 \\\\ &=5\\end{aligned}"
           "\\end{equation}"
        << "$$ \\begin{aligned}{x}&=1 \\\\ {y}+2&=3 \\\\ &=5\\end{aligned} $$";
}

// Copy As LaTeX and Copy As Moodle LaTeX of typed lines, as the clipboard receives them.
void TestPelmirClipboard::latexOfLines()
{
    QFETCH(QString, typed);
    QFETCH(bool, alignEquals);
    QFETCH(QString, latex);
    QFETCH(QString, moodle);
    // Set on the equation's options before typing, so the copies below see it.
    window->current()->options.AlignEquals = alignEquals;
    // Each line after the first begins with Return, as the user types it.
    const QStringList lines = typed.split(QLatin1Char('\n'));
    typeEntry(*window, lines.first(), false);
    for (const QString &line : lines.mid(1)) {
        QTest::keyClick(window->entry(), Qt::Key_Return);
        QTest::keyClicks(window->entry(), line);
    }

    // Each copy replaces the previous clipboard text, so each is compared straight after its
    // trigger.
    window->copyAsLaTeXAction->trigger();
    QCOMPARE(clipboardText(), latex);
    window->copyAsMoodleAction->trigger();
    QCOMPARE(clipboardText(), moodle);
}

void TestPelmirClipboard::textCopies_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("buttonText");

    QTest::newRow("LaTeX") << "latex" << "\\begin{equation}" << "\\end{equation}"
                           << "Copy As LaTeX";
    QTest::newRow("Moodle") << "moodle" << "$$ " << " $$" << "Copy As Moodle LaTeX";
    // Start and end are empty here, so the wrapper check in textCopies always holds for this row,
    // since every string starts and ends with an empty one.
    QTest::newRow("LibreOffice") << "libre" << "" << "" << "Copy As LibreOffice/OpenOffice Equation";
}

void TestPelmirClipboard::textCopies()
{
    QFETCH(QString, format);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, buttonText);
    typeEntry(*window, QStringLiteral("x=2"), false);
    RyAEDocument &document = window->current()->document;

    QString expected;
    if (format == QLatin1String("latex")) {
        window->copyAsLaTeXAction->trigger();
        expected = document.toLaTeXEquation();
    } else if (format == QLatin1String("moodle")) {
        window->copyAsMoodleAction->trigger();
        expected = document.toMoodleLaTeX();
    } else {
        window->copyAsLibreAction->trigger();
        expected = document.toLibreMath();
    }

    // A text copy leaves plain text alone on the clipboard, with no HTML or MathML form.
    QCOMPARE(clipboardFormats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(clipboardText(), expected);
    QVERIFY(expected.contains(QLatin1Char('2')));
    QVERIFY2(expected.startsWith(start) && expected.endsWith(end), qPrintable(expected));
    // After a copy the generic Copy As action takes the name of the format just used.
    QCOMPARE(window->copyAsAction->text(), buttonText);
}

void TestPelmirClipboard::copyAsRepeatsTheLastFormat()
{
    activate();
    typeEntry(*window, QStringLiteral("x=2"), false);
    window->copyAsMathMLAction->trigger();
    // Cleared, so any formats present after Ctrl+G come from that shortcut alone.
    QApplication::clipboard()->clear();

    QTest::keyClick(window->entry(), Qt::Key_G, Qt::ControlModifier);

    QCOMPARE(sorted(clipboardFormats()),
             (QStringList{QStringLiteral("MathML"), QStringLiteral("MathML Presentation"),
                          QStringLiteral("text/plain")}));
    QCOMPARE(window->copyAsAction->text(), QStringLiteral("Copy As MathML"));
    // The menu's default action follows the last format as well as the button text.
    QCOMPARE(window->copyAsMenu->defaultAction(), window->copyAsMathMLAction);
}

void TestPelmirClipboard::copyAsStartsWithLaTeX()
{
    typeEntry(*window, QStringLiteral("x=2"), false);
    // With settings reset in init, LaTeX is the format before any Copy As has been chosen.
    QCOMPARE(window->copyAsAction->text(), QStringLiteral("Copy As LaTeX"));
    QVERIFY(window->copyAsAction->isEnabled());

    window->copyAsAction->trigger();

    QVERIFY(clipboardText().startsWith(QLatin1String("\\begin{equation}")));
}

void TestPelmirClipboard::copyWithoutEquation()
{
    // Deleting the only equation leaves the window with no current one.
    window->deleteGraphic(window->current());
    QVERIFY(!window->current());
    QApplication::clipboard()->setText(QStringLiteral("2+2"));

    // Every copy command and Evaluate run with no equation; the clipboard must still hold "2+2",
    // so Evaluate does not evaluate clipboard text in this state either.
    for (QAction *action : {window->copyAsLaTeXAction, window->copyAsMoodleAction,
                            window->copyAsMathMLAction, window->copyAsOmmlAction,
                            window->copyAsLibreAction, window->copyAsAction,
                            window->evaluateAction, window->editCopyAction})
        action->trigger();

    QCOMPARE(clipboardFormats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(clipboardText(), QStringLiteral("2+2"));
    // The last command chosen is still remembered.
    QCOMPARE(window->copyAsAction->text(), QStringLiteral("Copy As LibreOffice/OpenOffice Equation"));
}

void TestPelmirClipboard::pictureCopy()
{
    typeEntry(*window, QStringLiteral("x=2"), false);

    window->editCopyAction->trigger();

    const QImage picture = QApplication::clipboard()->image();
    QVERIFY(!picture.isNull());
    // The flag must be false once the copy returns, so anything that sets it during the copy has
    // to clear it.
    QVERIFY(!window->current()->layoutForOutput);
}

void TestPelmirClipboard::evaluateSelection_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("result");

    QTest::newRow("sum") << "2+3" << "5";
    QTest::newRow("implied product") << "2(3+4)" << "14";
    // An odd root of a negative base gives a real result, -2, not a failure.
    QTest::newRow("odd root of a negative") << "(-8)^(1/3)" << "-2";
    QTest::newRow("fraction, trailing zeros cut") << "1/4" << "0.25";
    // 0.5 because a new window starts in degrees.
    QTest::newRow("sine in degrees") << "sin(30)" << "0.5";
    // Failures beep and leave the selection's own text on the clipboard.
    QTest::newRow("division by zero") << "1/0" << "1/0";
    // sr of a negative fails like division by zero, leaving the selected text unchanged.
    QTest::newRow("root of a negative") << "sr(-4)" << "sr(-4)";
}

void TestPelmirClipboard::evaluateSelection()
{
    QFETCH(QString, selection);
    QFETCH(QString, result);
    activate();
    typeEntry(*window, selection, false);
    window->entry()->selectAll();

    // Ctrl+E is the Evaluate Selection shortcut, which is why activate comes first.
    QTest::keyClick(window->entry(), Qt::Key_E, Qt::ControlModifier);

    QCOMPARE(clipboardText(), result);
    QVERIFY(!clipboardText().contains(QLatin1String("1000000000001")));
    // The entry is not changed by the evaluation.
    QCOMPARE(window->entry()->toPlainText(), selection);
}

void TestPelmirClipboard::evaluateInRadians()
{
    typeEntry(*window, QStringLiteral("sin(30)"), false);
    // A new window starts in degrees.
    QVERIFY(window->degrees);

    window->degRadAction->trigger();
    QVERIFY(!window->degrees);
    window->entry()->selectAll();
    window->evaluateAction->trigger();
    // The sine of 30 radians, shown to eight decimal places.
    QCOMPARE(clipboardText(), QStringLiteral("-0.98803162"));

    // Triggering the action again switches back, and the same selection gives 0.5 once more.
    window->degRadAction->trigger();
    QVERIFY(window->degrees);
    window->entry()->selectAll();
    window->evaluateAction->trigger();
    QCOMPARE(clipboardText(), QStringLiteral("0.5"));
}

void TestPelmirClipboard::evaluateClipboardText()
{
    typeEntry(*window, QStringLiteral("x+1"), false);
    // With no selection, Evaluate takes its input from the clipboard text.
    QVERIFY(!window->entry()->textCursor().hasSelection());
    QApplication::clipboard()->setText(QStringLiteral("3*4"));

    window->evaluateAction->trigger();

    // 3*4 is 12, and the result replaces the clipboard as plain text only.
    QCOMPARE(clipboardText(), QStringLiteral("12"));
    QCOMPARE(clipboardFormats(), QStringList{QStringLiteral("text/plain")});
}

void TestPelmirClipboard::evaluateDeepBrackets()
{
    // 100000 pairs of brackets around 1, 200001 characters.
    const QString deep = nested(QStringLiteral("("), QStringLiteral("1"), QStringLiteral(")"),
                                100000);
    QApplication::clipboard()->setText(deep);

    window->evaluateAction->trigger();

    // A value or, when the text is beyond the evaluator, the text left as it was.
    const QString text = clipboardText();
    // Either outcome passes; the test only requires that the evaluator returns and leaves nothing
    // else.
    QVERIFY(text == QLatin1String("1") || text == deep);
}

void TestPelmirClipboard::returnLeavesEntry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("content");

    // The paragraph is never closed: no </m:oMathPara> follows the m:oMath.
    const QString unclosed = wordHtml(QStringLiteral(
        "<m:oMathPara><m:oMath><m:r><m:t>y</m:t></m:r></m:oMath>"));
    const QString deep = wordHtml(
        QStringLiteral("<m:oMathPara><m:oMath>")
        + nested(QStringLiteral("<m:d><m:e>"), QStringLiteral("<m:r><m:t>1</m:t></m:r>"),
                 QStringLiteral("</m:e></m:d>"), 100000)
        + QStringLiteral("</m:oMath></m:oMathPara>"));

    // Plain text only, with no HTML, so there is no Office Math to take.
    QTest::newRow("plain text only (after Copy As LaTeX)") << "text" << "\\begin{equation}x\\end{equation}";
    QTest::newRow("empty") << "empty" << "";
    QTest::newRow("web page") << "html" << "<html><body><p>Hello <b>world</b></p></body></html>";
    QTest::newRow("no closing tag") << "html" << unclosed;
    QTest::newRow("closing tag before the opening") << "html"
                                                    << "</m:oMathPara><m:oMathPara>";
    // copyForWord puts the tamrin marker in its HTML, so HTML with the marker counts as this
    // program's own copy and is left alone.
    QTest::newRow("this program's marker") << "html" << xOverTwo() + QStringLiteral("<tamrin>");
    // "own" puts this program's OMML copy on the clipboard through Copy As.
    QTest::newRow("this program's own copy") << "own" << "";
    QTest::newRow("nested 100000 deep") << "html" << deep;
    // A math paragraph with no math inside, so there is nothing to paste.
    QTest::newRow("nothing readable") << "html"
                                      << wordHtml(QStringLiteral("<m:oMathPara></m:oMathPara>"));
}

void TestPelmirClipboard::returnLeavesEntry()
{
    QFETCH(QString, kind);
    QFETCH(QString, content);
    typeEntry(*window, QStringLiteral("a+b"), false);
    // The entry's HTML and the stored text are captured before the return, so any change to
    // either, even markup alone, fails the test.
    const QString entryHtml = window->entry()->toHtml();
    const QString stored = window->current()->entryText();
    QClipboard *clipboard = QApplication::clipboard();
    if (kind == QLatin1String("text")) {
        clipboard->setText(content);
    } else if (kind == QLatin1String("html")) {
        // The clipboard takes ownership of the QMimeData, so it is not deleted here.
        auto *data = new QMimeData;
        data->setHtml(content);
        clipboard->setMimeData(data);
    } else if (kind == QLatin1String("own")) {
        window->copyAsOmmlAction->trigger();
    } else {
        // The "empty" row leaves the clipboard with nothing at all.
        clipboard->clear();
    }
    // Created after the clipboard is set, so only signals raised by the return are counted, not
    // those of the setup or the own copy.
    QSignalSpy cleared(window.get(), &RyMainWindow::clearClipboard);

    leaveAndReturn();

    QCOMPARE(window->entry()->toPlainText(), QStringLiteral("a+b"));
    QCOMPARE(window->entry()->toHtml(), entryHtml);
    QCOMPARE(window->current()->entryText(), stored);
    // Even when nothing is pasted, the return emits clearClipboard once.
    QCOMPARE(cleared.count(), 1);
}

void TestPelmirClipboard::returnTakesWordEquation()
{
    typeEntry(*window, QStringLiteral("a+b"), false);
    auto *data = new QMimeData;
    data->setHtml(xOverTwo());
    // The clipboard also holds the plain text "x/2", yet the entry gets "(x)/(2)", so the HTML
    // math is taken over the plain text.
    data->setText(QStringLiteral("x/2"));
    QApplication::clipboard()->setMimeData(data);
    QSignalSpy cleared(window.get(), &RyMainWindow::clearClipboard);

    leaveAndReturn();

    QCOMPARE(window->entry()->toPlainText(), QStringLiteral("(x)/(2)"));
    QCOMPARE(storedText(window->current()), QStringLiteral("(x)/(2)"));
    QCOMPARE(cleared.count(), 1);

    // The user edits the pasted equation, goes away and comes back to the same clipboard.
    QTextEdit *entry = window->entry();
    entry->moveCursor(QTextCursor::End);
    QTest::keyClicks(entry, QStringLiteral("+1"));
    // The same clipboard on the second return must not paste over the edit again.
    leaveAndReturn();

    QCOMPARE(entry->toPlainText(), QStringLiteral("(x)/(2)+1"));
    QCOMPARE(storedText(window->current()), QStringLiteral("(x)/(2)+1"));
    // Each return emits clearClipboard, so two returns give two.
    QCOMPARE(cleared.count(), 2);
}

void TestPelmirClipboard::returnInEmbeddedObject()
{
    window.reset();
    // The OLEEDIT and t2 arguments start the window for an embedded object.
    window = startPelmirWindow({QStringLiteral("OLEEDIT"), QStringLiteral("t2")});
    typeEntry(*window, QStringLiteral("a+b"), false);
    auto *data = new QMimeData;
    data->setHtml(xOverTwo());
    QApplication::clipboard()->setMimeData(data);
    QSignalSpy cleared(window.get(), &RyMainWindow::clearClipboard);

    leaveAndReturn();

    // Here the Word equation is not pasted, yet the return still emits clearClipboard once.
    QCOMPARE(window->entry()->toPlainText(), QStringLiteral("a+b"));
    QCOMPARE(cleared.count(), 1);
}

PM_TEST_MAIN(TestPelmirClipboard)
#include "tst_pelmirclipboard.moc"
