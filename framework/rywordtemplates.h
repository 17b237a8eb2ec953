#ifndef RYWORDTEMPLATES_H
#define RYWORDTEMPLATES_H

#include <QString>
#include <QStringList>

// The maker's Word templates, one per product, in the order they are installed.
QStringList wordTemplateNames();

// Where the templates ship: the folder above the program's folder, ending in "/".
QString wordTemplateSourceFolder();

// Word's start-up folder under the user profile, ending in "/", or empty when there is none.
// With fixedStartup the folder is "Startup" whether it exists or not. Otherwise it is the
// sub-folder of Word's folder whose upper-cased name is "STARTUP", else the sub-folder whose
// name sorts last.
QString wordStartupFolder(const QString &userProfile, bool fixedStartup);

// Copies every template from source to target, never over an existing file. Returns how many
// were copied.
int copyWordTemplates(const QString &sourceFolder, const QString &targetFolder);

#endif
