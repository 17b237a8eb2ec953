/*
 * Builds VBScript and AppleScript text that drives Word, PowerPoint, Pages, Keynote and OneNote,
 * and runs it through the script host. Paths and names enter the scripts through vbStringLiteral
 * or appleScriptStringLiteral, which turn any text into one quoted literal of that language. The
 * save scripts write the open document's path to a report file named by the product's data file
 * name, while the insert and paste scripts use a picture already written to the exchange folder or
 * placed on the clipboard. Each builder only returns text, and the run functions pair a builder
 * with the product constants.
 */
#include "ryofficescripts.h"

#include "ryexchangefiles.h"
#include "rylogging.h"
#include "ryproduct.h"

#include <QDir>
#include <QStringList>

namespace {

// The Word insert script holds this marker three times, and QString::replace swaps every one for
// the quoted picture path.
const QLatin1String PathPlaceholder("<<path>>");

bool isControl(QChar c)
{
    // Characters below space and DEL are treated as control characters.
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// The picture handed to the office side; its file system ignores letter case, so the scripts
// name it "RywpTemp.png" while the window writes "rywptemp.png".
QString officePicturePath()
{
    return QDir::toNativeSeparators(exchangeFilePath(QStringLiteral("RywpTemp.png")));
}

} // namespace

// A quote is doubled, which is how VBScript escapes it, so a"b becomes "a""b". A control character
// cannot sit inside a literal, so x, line feed, y becomes "x" & ChrW(10) & "y".
QString vbStringLiteral(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (isControl(c)) {
            // Close the literal, splice the character in, open a new literal.
            out += QStringLiteral("\" & ChrW(%1) & \"").arg(c.unicode());
            continue;
        }
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

// Quotes and backslashes get a backslash in front, so C:\a becomes "C:\\a"; control characters are
// spliced in as character id values.
QString appleScriptStringLiteral(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (isControl(c)) {
            out += QStringLiteral("\" & (character id %1) & \"").arg(c.unicode());
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

// Appended to a script that has set filePath; it writes that value as one line to the named file
// in the process's temp folder, which the script looks up for itself.
QString reportPathScript(const QString &dataFileName)
{
    return QStringLiteral(
               "Set objShell = CreateObject(\"WScript.Shell\")\n"
               "Set objEnv = objShell.Environment(\"PROCESS\")\n"
               "objPath = objEnv(\"temp\") & \"\\\" & %1\n"
               "Set objFSO = CreateObject(\"Scripting.FileSystemObject\")\n"
               "Set objFile = objFSO.OpenTextFile(objPath, 2, 1)\n"
               "objFile.WriteLine filePath\n"
               "objFile.Close\n")
        .arg(vbStringLiteral(dataFileName));
}

// On Error Resume Next lets the script run on to the report even when Word or its active document
// is missing.
QString saveWordDocumentScript(const QString &dataFileName)
{
    return QStringLiteral("On Error Resume Next\n"
                          "Set objWord = GetObject(, \"Word.Application\")\n"
                          "objWord.Visible = True\n"
                          "objWord.ActiveDocument.Save\n"
                          "filePath = objWord.ActiveDocument.FullName\n")
        + reportPathScript(dataFileName);
}

QString savePowerPointDocumentScript(const QString &dataFileName)
{
    return QStringLiteral("On Error Resume Next\n"
                          "Set objPPT = GetObject(, \"Powerpoint.Application\")\n"
                          "objPPT.Visible = True\n"
                          "objPPT.ActivePresentation.Save\n"
                          "filePath = objPPT.ActivePresentation.FullName\n")
        + reportPathScript(dataFileName);
}

namespace {

// The path is reported even when the program has no document, as an empty line, so the
// window can tell the user to open one (as the VBScript side does).
QString saveAppleDocumentScript(const QString &application, const QString &documentClass,
                                const QString &reportFile)
{
    // A failed save leaves thePath empty, but the second try still writes it; setting eof to 0
    // empties the report first, so an earlier, longer path leaves no tail. The text is written as
    // UTF-8, followed by a return and a line feed.
    return QStringLiteral("set thePath to \"\"\n"
                          "try\n"
                          "\ttell application \"%1\"\n"
                          "\t\tset theDocument to first %2\n"
                          "\t\tsave theDocument\n"
                          "\t\tset theFile to file of theDocument\n"
                          "\tend tell\n"
                          "\tset thePath to POSIX path of theFile\n"
                          "end try\n"
                          "try\n"
                          "\tset theReport to open for access (POSIX file %3) with write permission\n"
                          "\tset eof of theReport to 0\n"
                          "\twrite (thePath & return & linefeed) to theReport as \u00abclass utf8\u00bb\n"
                          "\tclose access theReport\n"
                          "end try\n")
        .arg(application, documentClass, appleScriptStringLiteral(reportFile));
}

} // namespace

QString savePagesDocumentScript(const QString &reportFile)
{
    return saveAppleDocumentScript(QStringLiteral("Pages"), QStringLiteral("document"), reportFile);
}

QString saveKeynoteDocumentScript(const QString &reportFile)
{
    // Keynote's scripting class for an open presentation is slideshow.
    return saveAppleDocumentScript(QStringLiteral("Keynote"), QStringLiteral("slideshow"),
                                   reportFile);
}

QString insertPictureIntoWordScript(const QString &picturePath)
{
    // When the selection type is 8, the selected shape's position, size and wrapping are read, the
    // shape is deleted, and they are given to the new picture. Type 7 replaces the selection with
    // an inline picture, and any other selection gets a floating picture added.
    QString script = QStringLiteral("On Error Resume Next\n"
                                    "Set objWord = GetObject(, \"Word.Application\")\n"
                                    "objWord.WindowState = 6\n"
                                    "objWord.WindowState = 0\n"
                                    "objWord.Visible = True\n"
                                    "objWord.Activate\n"
                                    "Set objSelection = objWord.Selection\n"
                                    "If objSelection.Type = 8 Then\n"
                                    "\tSet objOld = objSelection.ShapeRange(1)\n"
                                    "\tshapeLeft = objOld.Left\n"
                                    "\tshapeTop = objOld.Top\n"
                                    "\tshapeWidth = objOld.Width\n"
                                    "\tshapeHeight = objOld.Height\n"
                                    "\tshapeWrap = objOld.WrapFormat.Type\n"
                                    "\tobjSelection.Delete\n"
                                    "\tSet objNew = objWord.ActiveDocument.Shapes.AddPicture(<<path>>)\n"
                                    "\tobjNew.Left = shapeLeft\n"
                                    "\tobjNew.Top = shapeTop\n"
                                    "\tobjNew.Width = shapeWidth\n"
                                    "\tobjNew.Height = shapeHeight\n"
                                    "\tobjNew.WrapFormat.Type = shapeWrap\n"
                                    "ElseIf objSelection.Type = 7 Then\n"
                                    "\tobjSelection.Delete\n"
                                    "\tobjWord.ActiveDocument.InlineShapes.AddPicture <<path>>\n"
                                    "Else\n"
                                    "\tobjWord.ActiveDocument.Shapes.AddPicture <<path>>\n"
                                    "End If\n");
    return script.replace(PathPlaceholder, vbStringLiteral(picturePath));
}

QString insertPictureIntoPowerPointScript(const QString &picturePath)
{
    // The add-in macro finds the picture itself; the text names no path.
    QString script = QStringLiteral("Set objPPT = GetObject(, \"Powerpoint.Application\")\n"
                                    "objPPT.Visible = True\n"
                                    "objPPT.ActiveWindow.Activate\n"
                                    "objPPT.ActiveWindow.Selection.Delete\n"
                                    "objPPT.Run \"insertRyImage\"\n");
    return script.replace(PathPlaceholder, vbStringLiteral(picturePath));
}

namespace {

QString pasteIntoAppleScript(const QString &application)
{
    // Activates the program and sends Command-V through System Events, which pastes whatever
    // greenTickCopy put on the clipboard; the try block swallows any failure.
    return QStringLiteral("try\n"
                          "\ttell application \"%1\" to activate\n"
                          "\ttell application \"System Events\" to keystroke \"v\" using command down\n"
                          "end try\n")
        .arg(application);
}

} // namespace

QString pasteIntoPagesScript()
{
    return pasteIntoAppleScript(QStringLiteral("Pages"));
}

QString pasteIntoKeynoteScript()
{
    return pasteIntoAppleScript(QStringLiteral("Keynote"));
}

QString pasteIntoOneNoteScript()
{
    // Brings OneNote forward and sends Ctrl+V, pasting the opaque image greenTickCopy put on the
    // clipboard.
    return QStringLiteral("On Error Resume Next\n"
                          "Set objOneNote = GetObject(, \"OneNote.Application\")\n"
                          "objOneNote.Visible = True\n"
                          "objOneNote.Activate\n"
                          "Set objShell = CreateObject(\"WScript.Shell\")\n"
                          "objShell.SendKeys \"^V\"\n");
}

QString extractOleGraphicsFromWordScript(const QString &shortCode, const QString &runTogetherName)
{
    const QString name = vbStringLiteral(runTogetherName);
    // Saves the document and writes its full name to the Extract.ini file, then activates every
    // inline and floating OLE object whose ProgID contains the run-together name, the %3 used
    // twice. Last it writes "Finished" to the ExtractFinished.ini file as an end marker.
    return QStringLiteral("On Error Resume Next\n"
                          "Set objWord = GetObject(, \"Word.Application\")\n"
                          "Set objDocument = objWord.ActiveDocument\n"
                          "objDocument.Save\n"
                          "Set objFSO = CreateObject(\"Scripting.FileSystemObject\")\n"
                          "sFile = objFSO.GetSpecialFolder(2) & \"\\\" & %1\n"
                          "Set objFile = objFSO.OpenTextFile(sFile, 2, True)\n"
                          "objFile.Write objDocument.FullName\n"
                          "objFile.Close\n"
                          "WScript.Sleep 5000\n"
                          "For Each objInline In objDocument.InlineShapes\n"
                          "\tIf InStr(1, objInline.OLEFormat.ProgID, %3) > 0 Then\n"
                          "\t\tobjInline.OLEFormat.Activate\n"
                          "\tEnd If\n"
                          "Next\n"
                          "For Each objShape In objDocument.Shapes\n"
                          "\tIf InStr(1, objShape.OLEFormat.ProgID, %3) > 0 Then\n"
                          "\t\tobjShape.OLEFormat.Activate\n"
                          "\tEnd If\n"
                          "Next\n"
                          "WScript.Sleep 2000\n"
                          "sFile = objFSO.GetSpecialFolder(2) & \"\\\" & %2\n"
                          "Set objFile = objFSO.OpenTextFile(sFile, 2, True)\n"
                          "objFile.Write \"Finished\"\n"
                          "objFile.Close\n")
        .arg(vbStringLiteral(shortCode + QStringLiteral("Extract.ini")),
             vbStringLiteral(shortCode + QStringLiteral("ExtractFinished.ini")), name);
}

QString copyWordSelectionScript()
{
    // Brings Word forward and sends Ctrl+C to copy its current selection.
    return QStringLiteral("On Error Resume Next\n"
                          "Set objWord = GetObject(, \"Word.Application\")\n"
                          "objWord.Visible = True\n"
                          "Set objShell = CreateObject(\"WScript.Shell\")\n"
                          "objShell.SendKeys \"^C\"\n");
}

RyScriptResult saveWordDocument()
{
    // The VBScript side gets only the bare data file name and adds the temp folder itself, whereas
    // the AppleScript versions below are given the full exchange path.
    return scriptHost().runVbScript(saveWordDocumentScript(productConstants().dataFileName));
}

RyScriptResult savePowerPointDocument()
{
    return scriptHost().runVbScript(
        savePowerPointDocumentScript(productConstants().dataFileName));
}

RyScriptResult savePagesDocument()
{
    return scriptHost().runAppleScript(
        savePagesDocumentScript(exchangeFilePath(productConstants().dataFileName)));
}

RyScriptResult saveKeynoteDocument()
{
    return scriptHost().runAppleScript(
        saveKeynoteDocumentScript(exchangeFilePath(productConstants().dataFileName)));
}

RyScriptResult insertPictureIntoWord()
{
    // The trace line is written only when the product constants ask for debug lines.
    if (productConstants().writesDebugLines)
        qCDebug(ryFrameworkLog) << "Return to Word";
    return scriptHost().runVbScript(insertPictureIntoWordScript(officePicturePath()));
}

RyScriptResult insertPictureIntoPowerPoint()
{
    return scriptHost().runVbScript(insertPictureIntoPowerPointScript(officePicturePath()));
}

RyScriptResult pasteIntoPages()
{
    return scriptHost().runAppleScript(pasteIntoPagesScript());
}

RyScriptResult pasteIntoKeynote()
{
    return scriptHost().runAppleScript(pasteIntoKeynoteScript());
}

RyScriptResult pasteIntoOneNote()
{
    return scriptHost().runVbScript(pasteIntoOneNoteScript());
}

RyScriptResult activateWordWindow()
{
    return scriptHost().activateWindow(QStringLiteral("Word"));
}

RyScriptResult extractOleGraphicsFromWord()
{
    const RyProductConstants &product = productConstants();
    return scriptHost().runVbScript(
        extractOleGraphicsFromWordScript(product.shortCode, product.runTogetherName));
}

void copyWordSelection()
{
    const QString script = copyWordSelectionScript();
    Q_UNUSED(script)
}
