/*
 * Finds the private folder through which the program and the office side hand files to each other,
 * and reads the one-line report a save script leaves there. exchangeDirectory checks the folder
 * again on every call, so exchangeFilePath gives empty as soon as the folder stops being private.
 * takeExchangeReport reads at most one byte past the limit, hands it to parseExchangeReport, and
 * then deletes the file.
 */
#include "ryexchangefiles.h"

#include "rypaths.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

bool isPrivateDirectory(const QString &path)
{
#ifdef Q_OS_UNIX
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(path);
    struct stat info{};
    // lstat describes a link itself, so a link to a directory fails S_ISDIR and is refused.
    if (::lstat(name.constData(), &info) != 0)
        return false;
    // The folder must belong to the effective user, and 077 masks every group and other bit: mode
    // 0700 passes, 0750 does not.
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
#else
    return !path.isEmpty() && QFileInfo(path).isDir();
#endif
}

QString exchangeDirectory()
{
    const QString dir = officeExchangeDirectory();
    if (dir.isEmpty() || !isPrivateDirectory(dir))
        return QString();
    return dir;
}

QString exchangeFilePath(const QString &name)
{
    const QString dir = exchangeDirectory();
    if (dir.isEmpty())
        return QString();
    return dir + name;
}

namespace {

QString decodeReport(const QByteArray &bytes)
{
    // With a null fallback, this gives a codec only when bytes start with a byte-order mark.
    if (QTextCodec *codec = QTextCodec::codecForUtfText(bytes, nullptr))
        return codec->toUnicode(bytes);

    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    const QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    // A sequence cut by the read limit is not a decoding fault.
    if (state.invalidChars == 0)
        return text;
    // Any invalid UTF-8 sends the whole report to the local code page.
    return QString::fromLocal8Bit(bytes);
}

} // namespace

RyExchangeReport parseExchangeReport(const QByteArray &bytes)
{
    RyExchangeReport report;
    const bool goesOn = bytes.size() > maxReportBytes;
    const QString text = decodeReport(bytes.left(maxReportBytes));

    int end = 0;
    while (end < text.size() && text.at(end) != QLatin1Char('\n')
           && text.at(end) != QLatin1Char('\r'))
        ++end;
    const bool lineEnded = end < text.size();
    // For example, 40,000 bytes with no line end give goesOn true and lineEnded false, so the
    // status stays Unreadable.
    if (!lineEnded && goesOn)
        return report; // a line longer than any path

    QString line = text.left(end);
    // A UTF-8 byte-order mark decodes to U+FEFF at the start of the line.
    if (line.startsWith(QChar(0xfeff)))
        line.remove(0, 1);
    for (const QChar c : qAsConst(line)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isNonCharacter()
            || c == QChar(QChar::ReplacementCharacter))
            return report;
    }
    if (line.isEmpty()) {
        report.status = RyExchangeReport::NoDocument;
        return report;
    }
    report.status = RyExchangeReport::Document;
    report.path = line;
    return report;
}

RyReportFile takeExchangeReport(const QString &path)
{
    RyReportFile result;
    if (path.isEmpty())
        return result;
    const QFileInfo info(path);
    // exists follows links, so a dangling link fails it but is still found through isSymLink and
    // then removed.
    if (!info.exists() && !info.isSymLink())
        return result;

    result.found = true;
    // Only a plain file is read: a link or a pipe in its place is removed unread.
    if (info.isFile() && !info.isSymLink()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            result.report = parseExchangeReport(file.read(maxReportBytes + 1));
    }
    // The file is removed whether or not it was read, so each report is taken once; one left
    // Unreadable still counts as found.
    QFile::remove(path);
    return result;
}
