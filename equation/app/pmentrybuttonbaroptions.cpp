#include "pmentrybuttonbar.h"

#include "pelmirpreferencestree.h"

#include <QApplication>

void PmEntryButtonBar::editOptions()
{
    // With no equation attached there is nothing to edit.
    if (!options) {
        QApplication::beep();
        return;
    }
    editEquationOptions(*options);
    updateToolbar();
    report(true);
}
