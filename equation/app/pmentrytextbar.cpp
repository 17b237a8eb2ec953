#include "pmentrytextbar.h"

#include "pmofflinetextdocument.h"
#include "ryentrylayoutscale.h"
#include "ryentryshaping.h"

PmEntryTextBar::PmEntryTextBar(QWidget *parent) : QWidget(parent)
{
    ui.setupUi(this);
    useOfflineDocument(ui.textEdit);
    // The form's empty document again, now in the offline one.
    ui.retranslateUi(this);
    RyEntryShaping::watch(ui.textEdit);
    RyEntryLayoutScale::watch(ui.textEdit);
}
