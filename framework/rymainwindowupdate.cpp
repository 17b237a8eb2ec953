// The main window's update check and About box.
#include "rymainwindow.h"

#include "ryaboutdialog.h"

void RyMainWindow::checkForUpdates(bool force)
{
    updateChecker.checkForUpdates(force);
}

void RyMainWindow::checkForUpdates()
{
    checkForUpdates(true);
}

void RyMainWindow::about()
{
    RyAboutDialog dialog;
    connect(&dialog, &RyAboutDialog::tellAFriend, this, &RyMainWindow::sendReferral);
    dialog.exec();
}
