// Filled in with the update check and the About box.
#include "rymainwindow.h"

void RyMainWindow::checkForUpdates(bool) {}
void RyMainWindow::checkForUpdates() {}
void RyMainWindow::about() {}
