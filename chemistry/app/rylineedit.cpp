#include "rylineedit.h"

#include "ryentryshaping.h"

RyLineEdit::RyLineEdit(QWidget *parent) : QLineEdit(parent)
{
    RyEntryShaping::watch(this);
}

void RyLineEdit::focusOutEvent(QFocusEvent *)
{
    // Deliberately empty: QLineEdit's own handling would deselect the text.
}
