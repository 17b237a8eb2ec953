/*
 * Fills the combo box with sixteen fixed point sizes, 8 to 72, in rising order, as its item texts.
 */
#include "ryfontsizecombo.h"

RyFontSizeCombo::RyFontSizeCombo(QWidget *parent)
    : QComboBox(parent)
{
    static const char *const sizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                        "20", "22", "24", "26", "28", "36", "48", "72"};
    for (const char *size : sizes)
        addItem(QString::fromLatin1(size));
}
