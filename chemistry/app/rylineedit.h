#ifndef RYLINEEDIT_H
#define RYLINEEDIT_H

#include <QLineEdit>

// The structure program's formula entry line. Leaving it keeps its selection and cursor
// untouched: the bars act on it after the focus has moved to them.
class RyLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit RyLineEdit(QWidget *parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

#endif
