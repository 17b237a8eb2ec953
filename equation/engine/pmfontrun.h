#ifndef PMFONTRUN_H
#define PMFONTRUN_H

#include <QColor>
#include <QFont>

// One formatted run of entry text; start and length count characters of the plain text.
struct PmFontRun
{
    QFont font;
    QColor color;
    int start = 0;
    int length = 0;
};

#endif
