// Filled in with the embedded-object exchange.
#include "rymainwindow.h"

void RyMainWindow::openOLEFile() {}
void RyMainWindow::extractFromWordOLE() {}
bool RyMainWindow::mergeOLEConvertFiles(QString &) { return false; }
void RyMainWindow::writeBitmap() {}
