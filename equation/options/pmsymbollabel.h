#ifndef PMSYMBOLLABEL_H
#define PMSYMBOLLABEL_H

#include <QLabel>

// A label whose text is written for the "Symbol" font ("S" for a capital sigma). Where that font
// resolves to an ordinary one, which would show a Latin S, it paints the Unicode character of
// the text in a font that has it; text() and font() stay as set.
class PmSymbolLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PmSymbolLabel(QWidget *parent = nullptr);

    // Whether the label's font maps letters to the Symbol layout by itself.
    bool fontDrawsSymbols() const;
    // What the label shows: its text, mapped to Unicode unless the font does that.
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont shownFont() const;
};

#endif
