#include "rylineedit.h"

RyLineEdit::RyLineEdit(QWidget *parent) : QLineEdit(parent) {}

void RyLineEdit::focusOutEvent(QFocusEvent *)
{
    // Deliberately empty: QLineEdit's own handling would deselect the text.
}
