/*
 * Builds the entry line and its Clear button from the form.
 */
#include "mventrytextbar.h"

MvEntryTextBar::MvEntryTextBar(QWidget *parent) : QWidget(parent)
{
    ui.setupUi(this);
}
