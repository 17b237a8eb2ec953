// Filled in with the targets.
#include "rymainwindow.h"

bool RyMainWindow::openRelatedFile(QString) { return false; }
void RyMainWindow::connectToFile() {}
void RyMainWindow::connectToWord() {}
void RyMainWindow::connectToPowerpoint() {}
void RyMainWindow::connectToOneNote() {}
void RyMainWindow::connectToPages() {}
void RyMainWindow::connectToKeynote() {}
void RyMainWindow::connectToLibreMath() {}
void RyMainWindow::connectToMathML() {}
void RyMainWindow::connectToLatex() {}
void RyMainWindow::connectToOther() {}
void RyMainWindow::connectBreak() {}
void RyMainWindow::copyWordTemplateFileToUserProfile() {}
void RyMainWindow::_saveDefaultConnect() {}
void RyMainWindow::openConnectedFolder() {}
void RyMainWindow::greenTick() {}
void RyMainWindow::redCross() {}
void RyMainWindow::greenTickCopy() {}
void RyMainWindow::selectGraphicFromOffice() {}
bool RyMainWindow::openReportedDocument() { return false; }
