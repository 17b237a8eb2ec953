#ifndef RYOFFICESCRIPTS_H
#define RYOFFICESCRIPTS_H

#include "ryscripthost.h"

#include <QString>

// The scripts that drive the office programs. Each text is built by a pure function; the
// operations below fill in this program's values and hand the text to scriptHost().
// Every outside text (paths above all) enters a script only as a quoted literal.

// A text as one VBScript string expression: quotes doubled, control characters as ChrW(n).
QString vbStringLiteral(const QString &text);
// A text as one AppleScript string expression: backslash and quote escaped, control
// characters as (character id n).
QString appleScriptStringLiteral(const QString &text);

// The report step appended to the VBScript save scripts: writes filePath as one line into the
// data file in the process's "temp" folder.
QString reportPathScript(const QString &dataFileName);
QString saveWordDocumentScript(const QString &dataFileName);
QString savePowerPointDocumentScript(const QString &dataFileName);
// reportFile is the full path of the report file the AppleScript writes.
QString savePagesDocumentScript(const QString &reportFile);
QString saveKeynoteDocumentScript(const QString &reportFile);
// picturePath is the full path of the picture the office program inserts.
QString insertPictureIntoWordScript(const QString &picturePath);
QString insertPictureIntoPowerPointScript(const QString &picturePath);
QString pasteIntoPagesScript();
QString pasteIntoKeynoteScript();
QString pasteIntoOneNoteScript();
QString extractOleGraphicsFromWordScript(const QString &shortCode, const QString &runTogetherName);
QString copyWordSelectionScript();

// The operations, with this program's product values and exchange folder.
RyScriptResult saveWordDocument();
RyScriptResult savePowerPointDocument();
RyScriptResult savePagesDocument();
RyScriptResult saveKeynoteDocument();
RyScriptResult insertPictureIntoWord();
RyScriptResult insertPictureIntoPowerPoint();
RyScriptResult pasteIntoPages();
RyScriptResult pasteIntoKeynote();
RyScriptResult pasteIntoOneNote();
RyScriptResult activateWordWindow();
RyScriptResult extractOleGraphicsFromWord();
// Builds its script and drops it: sending Ctrl+C to Word behind the user's back is not done.
void copyWordSelection();

#endif
