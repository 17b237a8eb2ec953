#include "rylinewidthcombo.h"

RyLineWidthCombo::RyLineWidthCombo(QWidget *parent) : QComboBox(parent)
{
    // Quarter points up to 4 pt carry their text as data; the two largest widths carry none.
    const char *const quarters[] = {"0.25pt", "0.5pt", "0.75pt", "1pt",    "1.25pt", "1.5pt",
                                    "1.75pt", "2pt",   "2.25pt", "2.5pt",  "2.75pt", "3pt",
                                    "3.25pt", "3.5pt", "3.75pt", "4pt"};
    for (const char *width : quarters)
        addItem(QString::fromLatin1(width), QString::fromLatin1(width));
    addItem(QStringLiteral("5pt"));
    addItem(QStringLiteral("6pt"));
    setToolTip(tr("Line Width"));
}
