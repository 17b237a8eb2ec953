#ifndef RYEXCHANGEFILES_H
#define RYEXCHANGEFILES_H

#include <QByteArray>
#include <QString>

// Files handed between the program and the office side live in the user's private exchange
// folder (officeExchangeDirectory). It is checked before every use.

// True for a real directory (not a link) of this user that no group or other user can enter.
// Always true on Windows, where the temporary folder is the user's own.
bool isPrivateDirectory(const QString &path);

// The exchange folder (ending in the platform's separator), or empty when it is missing or not
// private.
QString exchangeDirectory();

// The exchange folder joined with name, or empty when the folder cannot be used safely.
QString exchangeFilePath(const QString &name);

// What a save script left in the report file.
struct RyExchangeReport
{
    enum Status {
        Document,   // path holds the reported office document (not checked further)
        NoDocument, // an empty report: no office program, or no document open in it
        Unreadable  // too long, or not a line of text
    };
    Status status = Unreadable;
    QString path;
};

// The most of a report file that is read; a first line that does not end within it is refused.
constexpr int maxReportBytes = 32 * 1024;

// Reads the first line of a report. bytes is the start of the file (up to maxReportBytes + 1
// bytes: one more tells that the file goes on). UTF-16 with a byte-order mark, else UTF-8, else
// the local 8-bit code page (Windows Script Host writes ANSI).
RyExchangeReport parseExchangeReport(const QByteArray &bytes);

// Reads and deletes the report file at path; found is false when there is none.
struct RyReportFile
{
    bool found = false;
    RyExchangeReport report;
};
RyReportFile takeExchangeReport(const QString &path);

#endif
