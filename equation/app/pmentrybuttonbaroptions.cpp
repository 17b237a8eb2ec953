#include "pmentrybuttonbar.h"

#include "pelmirpreferencestree.h"
#include "rybeep.h"

void PmEntryButtonBar::editOptions()
{
    // With no equation attached there is nothing to edit.
    if (!options) {
        beep();
        return;
    }
    editEquationOptions(*options);
    updateToolbar();
    report(true);
}
