// The equation's clipboard forms, the Copy As commands, Evaluate Selection and the paste of an
// Office equation when the user comes back, in a real window driven through its actions and
// shortcuts.

#include "pelmirtestwindow.h"
#include "pmclipboardwrappers.h"

#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QXmlStreamReader>

namespace {

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QString clipboardText()
{
    return QApplication::clipboard()->text();
}

QByteArray clipboardData(const QString &format)
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data ? data->data(format) : QByteArray();
}

// The root element's qualified name and namespace, or an empty pair when the text is not
// well-formed XML.
QPair<QString, QString> xmlRoot(const QString &text)
{
    QXmlStreamReader reader(text);
    QPair<QString, QString> root;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && root.first.isEmpty())
            root = {reader.qualifiedName().toString(), reader.namespaceUri().toString()};
    }
    return reader.hasError() ? QPair<QString, QString>() : root;
}

QString nested(const QString &open, const QString &inner, const QString &close, int depth)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

} // namespace

class TestPelmirClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyForWord();
    void copyMathML();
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

private:
    void activate();

    QTemporaryDir tmp;
    std::unique_ptr<PelmirTestWindow> window;
};

void TestPelmirClipboard::initTestCase()
{
    QVERIFY(tmp.isValid());
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
}

void TestPelmirClipboard::init()
{
    resetPelmirSettings();
    QApplication::clipboard()->clear();
    window = startPelmirWindow();
}

void TestPelmirClipboard::cleanup()
{
    window.reset();
}

// Shortcuts reach only the active window.
void TestPelmirClipboard::activate()
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestPelmirClipboard::copyForWord()
{
    typeEntry(*window, QStringLiteral("x=2"), false);
    PelmirWidget *equation = window->current();
    QCOMPARE(equation->mode, PelmirEquationText);

    equation->copyForWord();

    QCOMPARE(clipboardFormats(),
             (QStringList{QStringLiteral("text/html"), QStringLiteral("text/plain"),
                          QStringLiteral("MathML"), QStringLiteral("MathML Presentation")}));
    const QString html = QString::fromUtf8(clipboardData(QStringLiteral("text/html")));
    QVERIFY(html.startsWith(QLatin1String("<html xmlns:v=\"urn:schemas-microsoft-com:vml\"")));
    QVERIFY(html.contains(QLatin1String("<m:oMathPara>")));
    QVERIFY(html.contains(QLatin1String("<tamrin>")));
    QVERIFY(html.endsWith(QLatin1String("</body></html>\r\n")));
    QCOMPARE(html, officeClipboardHtml(equation->document.toOmml()));
    QCOMPARE(clipboardText(), equation->document.toPlainText());
    QVERIFY(clipboardText().contains(QLatin1String("x=2")));

    const QByteArray bytes = clipboardData(QStringLiteral("MathML"));
    QCOMPARE(clipboardData(QStringLiteral("MathML Presentation")), bytes);
    const QByteArray mark = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE")
                                                                          : QByteArray("\xFE\xFF");
    QVERIFY(bytes.startsWith(mark));
    const QString mathml = QTextCodec::codecForName("UTF-16")->toUnicode(bytes);
    QVERIFY(mathml.startsWith(
        QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<mml:math")));
    QVERIFY(mathml.endsWith(QLatin1String("</mml:math>\r\n")));
    QCOMPARE(mathml, equation->lastMathML);
    const auto root = xmlRoot(mathml);
    QCOMPARE(root.first, QStringLiteral("mml:math"));
    QCOMPARE(root.second, QStringLiteral("http://www.w3.org/1998/Math/MathML"));
}

void TestPelmirClipboard::copyMathML()
{
    typeEntry(*window, QStringLiteral("x=2"), false);

    window->copyAsMathMLAction->trigger();

    QCOMPARE(sorted(clipboardFormats()),
             (QStringList{QStringLiteral("MathML"), QStringLiteral("MathML Presentation"),
                          QStringLiteral("text/plain")}));
    const QString document = window->current()->lastMathML;
    QCOMPARE(document, mathMLDocument(window->current()->document.toMathML()));
    QCOMPARE(clipboardText(), document);
    QCOMPARE(QTextCodec::codecForName("UTF-16")->toUnicode(clipboardData(QStringLiteral("MathML"))),
             document);
    QVERIFY(document.contains(QLatin1String("<mml:mn>2</mml:mn>")));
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

    QCOMPARE(clipboardFormats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(clipboardText(), expected);
    QVERIFY(expected.contains(QLatin1Char('2')));
    QVERIFY2(expected.startsWith(start) && expected.endsWith(end), qPrintable(expected));
    QCOMPARE(window->copyAsAction->text(), buttonText);
}

void TestPelmirClipboard::copyAsRepeatsTheLastFormat()
{
    activate();
    typeEntry(*window, QStringLiteral("x=2"), false);
    window->copyAsMathMLAction->trigger();
    QApplication::clipboard()->clear();

    QTest::keyClick(window->entry(), Qt::Key_G, Qt::ControlModifier);

    QCOMPARE(sorted(clipboardFormats()),
             (QStringList{QStringLiteral("MathML"), QStringLiteral("MathML Presentation"),
                          QStringLiteral("text/plain")}));
    QCOMPARE(window->copyAsAction->text(), QStringLiteral("Copy As MathML"));
    QCOMPARE(window->copyAsMenu->defaultAction(), window->copyAsMathMLAction);
}

void TestPelmirClipboard::copyAsStartsWithLaTeX()
{
    typeEntry(*window, QStringLiteral("x=2"), false);
    QCOMPARE(window->copyAsAction->text(), QStringLiteral("Copy As LaTeX"));
    QVERIFY(window->copyAsAction->isEnabled());

    window->copyAsAction->trigger();

    QVERIFY(clipboardText().startsWith(QLatin1String("\\begin{equation}")));
}

void TestPelmirClipboard::copyWithoutEquation()
{
    window->deleteGraphic(window->current());
    QVERIFY(!window->current());
    QApplication::clipboard()->setText(QStringLiteral("2+2"));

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
    QVERIFY(!window->current()->layoutForOutput);
}

void TestPelmirClipboard::evaluateSelection_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("result");

    QTest::newRow("sum") << "2+3" << "5";
    QTest::newRow("implied product") << "2(3+4)" << "14";
    QTest::newRow("odd root of a negative") << "(-8)^(1/3)" << "-2";
    QTest::newRow("fraction, trailing zeros cut") << "1/4" << "0.25";
    QTest::newRow("sine in degrees") << "sin(30)" << "0.5";
    // Failures beep and leave the selection's own text on the clipboard.
    QTest::newRow("division by zero") << "1/0" << "1/0";
    QTest::newRow("root of a negative") << "sr(-4)" << "sr(-4)";
}

void TestPelmirClipboard::evaluateSelection()
{
    QFETCH(QString, selection);
    QFETCH(QString, result);
    activate();
    typeEntry(*window, selection, false);
    window->entry()->selectAll();

    QTest::keyClick(window->entry(), Qt::Key_E, Qt::ControlModifier);

    QCOMPARE(clipboardText(), result);
    QVERIFY(!clipboardText().contains(QLatin1String("1000000000001")));
    // The entry is not changed by the evaluation.
    QCOMPARE(window->entry()->toPlainText(), selection);
}

void TestPelmirClipboard::evaluateInRadians()
{
    typeEntry(*window, QStringLiteral("sin(30)"), false);
    QVERIFY(window->degrees);

    window->degRadAction->trigger();
    QVERIFY(!window->degrees);
    window->entry()->selectAll();
    window->evaluateAction->trigger();
    QCOMPARE(clipboardText(), QStringLiteral("-0.98803162"));

    window->degRadAction->trigger();
    QVERIFY(window->degrees);
    window->entry()->selectAll();
    window->evaluateAction->trigger();
    QCOMPARE(clipboardText(), QStringLiteral("0.5"));
}

void TestPelmirClipboard::evaluateClipboardText()
{
    typeEntry(*window, QStringLiteral("x+1"), false);
    QVERIFY(!window->entry()->textCursor().hasSelection());
    QApplication::clipboard()->setText(QStringLiteral("3*4"));

    window->evaluateAction->trigger();

    QCOMPARE(clipboardText(), QStringLiteral("12"));
    QCOMPARE(clipboardFormats(), QStringList{QStringLiteral("text/plain")});
}

void TestPelmirClipboard::evaluateDeepBrackets()
{
    const QString deep = nested(QStringLiteral("("), QStringLiteral("1"), QStringLiteral(")"),
                                100000);
    QApplication::clipboard()->setText(deep);

    window->evaluateAction->trigger();

    // A value or, when the text is beyond the evaluator, the text left as it was.
    const QString text = clipboardText();
    QVERIFY(text == QLatin1String("1") || text == deep);
}

QTEST_MAIN(TestPelmirClipboard)
#include "tst_pelmirclipboard.moc"
