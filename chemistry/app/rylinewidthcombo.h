#ifndef RYLINEWIDTHCOMBO_H
#define RYLINEWIDTHCOMBO_H

#include <QComboBox>

// The line widths in points offered for a drawing's line thickness; the owner reads the text.
class RyLineWidthCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit RyLineWidthCombo(QWidget *parent = nullptr);
};

#endif
