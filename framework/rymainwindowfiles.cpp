// Filled in with the file commands.
#include "rymainwindow.h"

#include <QFileInfo>

void RyMainWindow::changeSelection(RyGraphicBase *) {}
void RyMainWindow::fileNew() {}
void RyMainWindow::fileNewEmpty() {}
void RyMainWindow::fileOpen() {}
void RyMainWindow::fileMerge() {}
void RyMainWindow::fileClose() {}
bool RyMainWindow::fileSave() { return false; }
bool RyMainWindow::fileSaveAs() { return false; }
bool RyMainWindow::fileSaveAsSVG() { return false; }
bool RyMainWindow::fileExport() { return false; }
void RyMainWindow::filePrint() {}
void RyMainWindow::editSelectAll() {}
void RyMainWindow::editUndo() {}
void RyMainWindow::editRedo() {}
void RyMainWindow::editCopy() {}
void RyMainWindow::openRecentFile() {}
void RyMainWindow::deleteGraphic(RyGraphicBase *) {}
void RyMainWindow::openFile(QString) {}
void RyMainWindow::mergeFile(QString, bool) {}
bool RyMainWindow::maybeSave() { return true; }
QString RyMainWindow::strippedName(QString path) { return QFileInfo(path).fileName(); }
