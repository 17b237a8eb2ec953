/*
 * Checks the script texts that ryofficescripts.h builds to drive other applications and the
 * functions that hand those texts to a script host. The VB and AppleScript literal helpers are
 * compared character for character, while each full script is checked only for fragments that must
 * appear in a given order, so the text between them can change freely. A RecordingScriptHost
 * installed through ScopedScriptHost captures what each operation would run, so the test can
 * compare it with the builders for the product constants set in initTestCase. TMPDIR is pointed at
 * a private temporary directory before any exchange path is built.
 */
#include "recordingscripthost.h"
#include "ryexchangefiles.h"
#include "ryofficescripts.h"
#include "ryproduct.h"
#include "testmain.h"

#include <QTemporaryDir>
#include <QtTest>

class TestRyOfficeScripts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void vbLiteral_data();
    void vbLiteral();
    void appleScriptLiteral_data();
    void appleScriptLiteral();
    void stepsInOrder_data();
    void stepsInOrder();
    void wordPictureIsQuotedThreeTimes();
    void powerPointRunsWithoutErrorResume();
    void operationsUseTheProductAndExchangeFolder();
    void copyWordSelectionRunsNothing();

private:
    // Stays alive for the whole test object, since initTestCase points TMPDIR at its path.
    QTemporaryDir tmp;
};

void TestRyOfficeScripts::initTestCase()
{
    QVERIFY(tmp.isValid());
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // A static object outlives initTestCase, so whatever setProductConstants keeps of it stays
    // valid in later slots.
    static RyProductConstants product;
    product.productName = QStringLiteral("Pelmir");
    product.runTogetherName = QStringLiteral("Pelmir");
    // The short code and the data file name turn up inside the expected scripts, as in
    // "pmzExtract.ini" and "pmz2011.dat".
    product.shortCode = QStringLiteral("pmz");
    product.dataFileName = QStringLiteral("pmz2011.dat");
    setProductConstants(product);
}

void TestRyOfficeScripts::vbLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    // VB literals are wrapped in double quotes with each inner quote doubled and backslashes left
    // alone, so text that tries to close the literal, as in "closing attempt", stays inside it.
    QTest::newRow("empty") << QString() << QStringLiteral("\"\"");
    QTest::newRow("path") << QStringLiteral("C:\\Temp\\a.png") << QStringLiteral("\"C:\\Temp\\a.png\"");
    QTest::newRow("quote doubled") << QStringLiteral("a\"b") << QStringLiteral("\"a\"\"b\"");
    QTest::newRow("closing attempt")
        << QStringLiteral("x\") : CreateObject(\"y")
        << QStringLiteral("\"x\"\") : CreateObject(\"\"y\"");
    // A line break cannot sit inside a VB literal, so the literal is split and ChrW(10) is joined
    // in with &.
    QTest::newRow("line break spliced")
        << QStringLiteral("a\nb") << QStringLiteral("\"a\" & ChrW(10) & \"b\"");
}

void TestRyOfficeScripts::vbLiteral()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(vbStringLiteral(text), literal);
}

void TestRyOfficeScripts::appleScriptLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    // AppleScript escapes a quote or backslash with a backslash, and a carriage return is joined
    // in as character id 13.
    QTest::newRow("path") << QStringLiteral("/tmp/x/pmz2011.dat")
                          << QStringLiteral("\"/tmp/x/pmz2011.dat\"");
    QTest::newRow("quote and backslash")
        << QStringLiteral("a\"b\\c") << QStringLiteral("\"a\\\"b\\\\c\"");
    QTest::newRow("line break spliced")
        << QStringLiteral("a\rb") << QStringLiteral("\"a\" & (character id 13) & \"b\"");
}

void TestRyOfficeScripts::appleScriptLiteral()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(appleScriptStringLiteral(text), literal);
}

void TestRyOfficeScripts::stepsInOrder_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("steps");

    // Shared tail of both VB save scripts: opens the named file under the process temp variable
    // for writing and writes the saved document's path to it as one line.
    const QStringList report{
        "CreateObject(\"WScript.Shell\")", ".Environment(\"PROCESS\")",
        "objEnv(\"temp\") & \"\\\" & \"pmz2011.dat\"", "CreateObject(\"Scripting.FileSystemObject\")",
        "OpenTextFile(objPath, 2, 1)", "WriteLine filePath", "Close"};

    QTest::newRow("save Word")
        << saveWordDocumentScript(QStringLiteral("pmz2011.dat"))
        << (QStringList{"On Error Resume Next", "GetObject(, \"Word.Application\")",
                        "Visible = True", "ActiveDocument.Save",
                        "filePath = objWord.ActiveDocument.FullName"}
            + report);
    QTest::newRow("save PowerPoint")
        << savePowerPointDocumentScript(QStringLiteral("pmz2011.dat"))
        << (QStringList{"On Error Resume Next", "GetObject(, \"Powerpoint.Application\")",
                        "Visible = True", "ActivePresentation.Save",
                        "filePath = objPPT.ActivePresentation.FullName"}
            + report);
    // The AppleScript saves take a full path, which appears as a literal after the try block; the
    // Pages row also expects the path to be written with return and linefeed.
    QTest::newRow("save Pages")
        << savePagesDocumentScript(QStringLiteral("/tmp/u/pmz2011.dat"))
        << QStringList{"try", "tell application \"Pages\"", "first document", "save theDocument",
                       "file of theDocument", "end try", "\"/tmp/u/pmz2011.dat\"",
                       "write (thePath & return & linefeed)"};
    QTest::newRow("save Keynote")
        << saveKeynoteDocumentScript(QStringLiteral("/tmp/u/pmz2011.dat"))
        << QStringList{"try", "tell application \"Keynote\"", "first slideshow",
                       "save theDocument", "file of theDocument", "end try",
                       "\"/tmp/u/pmz2011.dat\""};
    // The first branch saves the selected shape's position, size and wrap before deleting it and
    // copies them onto the new picture; each of the three branches adds the picture by the same
    // literal path.
    QTest::newRow("insert into Word")
        << insertPictureIntoWordScript(QStringLiteral("C:\\T\\RywpTemp.png"))
        << QStringList{"On Error Resume Next", "GetObject(, \"Word.Application\")",
                       "WindowState = 6", "WindowState = 0", "Visible = True", "objWord.Activate",
                       "objWord.Selection",
                       "If objSelection.Type = 8 Then", "ShapeRange(1)", ".Left", ".Top",
                       ".Width", ".Height", ".WrapFormat.Type", "objSelection.Delete",
                       "ActiveDocument.Shapes.AddPicture(\"C:\\T\\RywpTemp.png\")",
                       "objNew.Left = shapeLeft", "objNew.Top = shapeTop",
                       "objNew.Width = shapeWidth", "objNew.Height = shapeHeight",
                       "objNew.WrapFormat.Type = shapeWrap",
                       "ElseIf objSelection.Type = 7 Then", "objSelection.Delete",
                       "ActiveDocument.InlineShapes.AddPicture \"C:\\T\\RywpTemp.png\"", "Else",
                       "ActiveDocument.Shapes.AddPicture \"C:\\T\\RywpTemp.png\"", "End If"};
    // The path is never written into this script; a macro named insertRyImage is run instead.
    QTest::newRow("insert into PowerPoint")
        << insertPictureIntoPowerPointScript(QStringLiteral("C:\\T\\RywpTemp.png"))
        << QStringList{"GetObject(, \"Powerpoint.Application\")", "Visible = True",
                       "ActiveWindow.Activate", "ActiveWindow.Selection.Delete",
                       "Run \"insertRyImage\""};
    QTest::newRow("paste into Pages")
        << pasteIntoPagesScript()
        << QStringList{"try", "tell application \"Pages\" to activate",
                       "tell application \"System Events\" to keystroke \"v\" using command down",
                       "end try"};
    QTest::newRow("paste into Keynote")
        << pasteIntoKeynoteScript()
        << QStringList{"try", "tell application \"Keynote\" to activate",
                       "tell application \"System Events\" to keystroke \"v\" using command down",
                       "end try"};
    QTest::newRow("paste into OneNote")
        << pasteIntoOneNoteScript()
        << QStringList{"On Error Resume Next", "GetObject(, \"OneNote.Application\")",
                       "Visible = True", ".Activate", "CreateObject(\"WScript.Shell\")",
                       "SendKeys \"^V\""};
    // Writes the document path to the short code's Extract.ini, waits, activates every inline or
    // floating OLE object whose ProgID contains the product name, then writes "Finished" to the
    // short code's ExtractFinished.ini.
    QTest::newRow("extract from Word")
        << extractOleGraphicsFromWordScript(QStringLiteral("pmz"), QStringLiteral("Pelmir"))
        << QStringList{"On Error Resume Next", "GetObject(, \"Word.Application\")", ".Save",
                       "GetSpecialFolder(2) & \"\\\" & \"pmzExtract.ini\"",
                       "OpenTextFile(sFile, 2, True)", "Write objDocument.FullName", "Close",
                       "WScript.Sleep 5000", "For Each objInline In objDocument.InlineShapes",
                       "InStr(1, objInline.OLEFormat.ProgID, \"Pelmir\") > 0",
                       "objInline.OLEFormat.Activate", "For Each objShape In objDocument.Shapes",
                       "InStr(1, objShape.OLEFormat.ProgID, \"Pelmir\") > 0",
                       "objShape.OLEFormat.Activate", "WScript.Sleep 2000",
                       "GetSpecialFolder(2) & \"\\\" & \"pmzExtractFinished.ini\"",
                       "OpenTextFile(sFile, 2, True)", "Write \"Finished\"", "Close"};
    QTest::newRow("copy Word selection")
        << copyWordSelectionScript()
        << QStringList{"On Error Resume Next", "GetObject(, \"Word.Application\")",
                       "Visible = True", "CreateObject(\"WScript.Shell\")", "SendKeys \"^C\""};
}

void TestRyOfficeScripts::stepsInOrder()
{
    QFETCH(QString, script);
    QFETCH(QStringList, steps);
    // Each search starts just after the end of the previous match, so steps must appear in order
    // without overlapping, and a step listed twice, such as OpenTextFile in the extract row, needs
    // two separate occurrences.
    int at = 0;
    for (const QString &step : qAsConst(steps)) {
        const int found = script.indexOf(step, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: ") + step));
        at = found + step.size();
    }
}

void TestRyOfficeScripts::wordPictureIsQuotedThreeTimes()
{
    // The embedded quote must come out doubled in all three AddPicture branches, and no <<path>>
    // marker may be left behind.
    const QString script = insertPictureIntoWordScript(QStringLiteral("C:\\a\"b\\RywpTemp.png"));
    QVERIFY(!script.contains(QLatin1String("<<path>>")));
    QCOMPARE(script.count(QStringLiteral("\"C:\\a\"\"b\\RywpTemp.png\"")), 3);
}

void TestRyOfficeScripts::powerPointRunsWithoutErrorResume()
{
    const QString script = insertPictureIntoPowerPointScript(QStringLiteral("C:\\T\\RywpTemp.png"));
    // The error-resume line is absent and the picture path appears nowhere in the text.
    QVERIFY(!script.contains(QLatin1String("On Error Resume Next")));
    QVERIFY(!script.contains(QLatin1String("RywpTemp.png")));
}

void TestRyOfficeScripts::operationsUseTheProductAndExchangeFolder()
{
    RecordingScriptHost host;
    host.writeReport = false;
    // The recording host stays installed until scope is destroyed at the end of this slot.
    ScopedScriptHost scope(&host);
    // The two paths differ in form: the AppleScript saves get the report path as built, while the
    // picture path is converted to native separators; the VB saves receive only the bare file
    // name.
    const QString report = exchangeFilePath(QStringLiteral("pmz2011.dat"));
    const QString picture = QDir::toNativeSeparators(exchangeFilePath(QStringLiteral("RywpTemp.png")));

    saveWordDocument();
    savePowerPointDocument();
    savePagesDocument();
    saveKeynoteDocument();
    insertPictureIntoWord();
    insertPictureIntoPowerPoint();
    pasteIntoPages();
    pasteIntoKeynote();
    pasteIntoOneNote();
    activateWordWindow();
    extractOleGraphicsFromWord();

    const QStringList texts = host.texts();
    // One recorded call per operation above, in the same order; the kind is checked at the first
    // VB call, the first AppleScript call and the window activation, whose recorded text is just
    // "Word".
    QCOMPARE(texts.size(), 11);
    QCOMPARE(host.calls.at(0).kind, RecordingScriptHost::VbScript);
    QCOMPARE(texts.at(0), saveWordDocumentScript(QStringLiteral("pmz2011.dat")));
    QCOMPARE(texts.at(1), savePowerPointDocumentScript(QStringLiteral("pmz2011.dat")));
    QCOMPARE(host.calls.at(2).kind, RecordingScriptHost::AppleScript);
    QCOMPARE(texts.at(2), savePagesDocumentScript(report));
    QCOMPARE(texts.at(3), saveKeynoteDocumentScript(report));
    QCOMPARE(texts.at(4), insertPictureIntoWordScript(picture));
    QCOMPARE(texts.at(5), insertPictureIntoPowerPointScript(picture));
    QCOMPARE(texts.at(6), pasteIntoPagesScript());
    QCOMPARE(texts.at(7), pasteIntoKeynoteScript());
    QCOMPARE(texts.at(8), pasteIntoOneNoteScript());
    QCOMPARE(host.calls.at(9).kind, RecordingScriptHost::ActivateWindow);
    QCOMPARE(texts.at(9), QStringLiteral("Word"));
    QCOMPARE(texts.at(10),
             extractOleGraphicsFromWordScript(QStringLiteral("pmz"), QStringLiteral("Pelmir")));
}

void TestRyOfficeScripts::copyWordSelectionRunsNothing()
{
    RecordingScriptHost host;
    ScopedScriptHost scope(&host);
    copyWordSelection();
    // copyWordSelection sends nothing to the host, although copyWordSelectionScript builds a
    // script.
    QVERIFY(host.calls.isEmpty());
}

PM_TEST_MAIN(TestRyOfficeScripts)
#include "tst_ryofficescripts.moc"
