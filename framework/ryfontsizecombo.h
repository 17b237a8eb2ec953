#ifndef RYFONTSIZECOMBO_H
#define RYFONTSIZECOMBO_H

#include <QComboBox>

// A combo box preloaded with the usual point sizes. Forms that allow other sizes make their
// instance editable.
class RyFontSizeCombo : public QComboBox
{
public:
    explicit RyFontSizeCombo(QWidget *parent = nullptr);
};

#endif
