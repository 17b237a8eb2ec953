/*
 * The Reset page acts only after the user confirms: reset deletes the settings file, and edit
 * opens it through the desktop's handler for its type; an empty settings path makes both do
 * nothing.
 */
#include "ryresetpreferencespage.h"

#include "ui_ryresetpreferencespage.h"

#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QUrl>

RyResetPreferencesPage::RyResetPreferencesPage(const QString &settingsFile, QWidget *parent)
    : RyPropertiesPage(parent)
    , form(new Ui::RyResetPreferencesPage)
    , settingsFile(settingsFile)
{
    // The buttons exist only after setupUi, so it must run before the connects.
    form->setupUi(this);
    connect(form->reset, &QPushButton::clicked, this, &RyResetPreferencesPage::reset);
    connect(form->editConfig, &QPushButton::clicked, this, &RyResetPreferencesPage::editConfig);
}

RyResetPreferencesPage::~RyResetPreferencesPage()
{
    // form is a plain pointer created in the constructor, so it is deleted here.
    delete form;
}

void RyResetPreferencesPage::reset()
{
    const auto answer = QMessageBox::question(this, tr("Reset"),
                                              tr("Reset All Options to Factory Defaults"),
                                              QMessageBox::Ok | QMessageBox::Cancel,
                                              QMessageBox::NoButton);
    // A failed removal is not reported to the user.
    if (answer == QMessageBox::Ok && !settingsFile.isEmpty())
        QFile::remove(settingsFile);
}

void RyResetPreferencesPage::editConfig()
{
    const auto answer = QMessageBox::question(
        this, tr("Edit"),
        tr("You should only edit the configuration file if requested by Tamrin Software"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
    // The file must exist, so right after a reset nothing opens until the program writes it again.
    if (answer == QMessageBox::Ok && !settingsFile.isEmpty() && QFile::exists(settingsFile))
        QDesktopServices::openUrl(QUrl::fromLocalFile(settingsFile));
}
