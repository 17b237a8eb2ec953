/*
 * Names the Word templates and finds the folder they ship in and Word's start-up folder, then
 * copies them there without replacing existing files. copyWordTemplates joins each name to both
 * folders by plain concatenation, so both folders must end in "/" as the other functions return
 * them.
 */
#include "rywordtemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

QStringList wordTemplateNames()
{
    return {QStringLiteral("Quillet.dotm"), QStringLiteral("Ostrel.dotm"),
            QStringLiteral("Pelmir.dotm"),  QStringLiteral("Varnel.dotm"),
            QStringLiteral("Corvine.dotm"), QStringLiteral("Molvane.dotm")};
}

QString wordTemplateSourceFolder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Cuts at the last slash, so a program folder /a/b/bin gives /a/b/. With no slash, lastIndexOf
    // gives -1 and left(-1) keeps the whole string.
    return programFolder.left(programFolder.lastIndexOf(QLatin1Char('/'))) + QLatin1Char('/');
}

QString wordStartupFolder(const QString &userProfile, bool fixedStartup)
{
    const QDir word(QDir(userProfile).filePath(QStringLiteral("AppData/Roaming/Microsoft/Word")));
    if (fixedStartup)
        return word.absoluteFilePath(QStringLiteral("Startup")) + QLatin1Char('/');

    // Sorted in reverse name order, so entries.first() is the name that sorts last; a
    // case-insensitive STARTUP match still wins over it.
    const QStringList entries =
        word.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    if (entries.isEmpty())
        return QString();
    for (const QString &entry : entries) {
        if (entry.toUpper() == QLatin1String("STARTUP"))
            return word.absoluteFilePath(entry) + QLatin1Char('/');
    }
    return word.absoluteFilePath(entries.first()) + QLatin1Char('/');
}

int copyWordTemplates(const QString &sourceFolder, const QString &targetFolder)
{
    if (sourceFolder.isEmpty() || targetFolder.isEmpty())
        return 0;
    int copied = 0;
    const QStringList names = wordTemplateNames();
    for (const QString &name : names) {
        // QFile::copy never overwrites: an installed template stays as it is.
        if (QFile::copy(sourceFolder + name, targetFolder + name))
            ++copied;
    }
    return copied;
}
