#ifndef RYFONTBAR_H
#define RYFONTBAR_H

// What the programs' font bars share: a family box, a size box and a colour button whose choices
// a bar applies to its own text, the larger and smaller size steps, the controls a target program
// leaves free, and the format commands with the signals that go with them.

#include "rycolorbutton.h"

#include <QColor>
#include <QComboBox>
#include <QFontComboBox>
#include <QString>
#include <QWidget>

#include <optional>

class RyFontBar : public QWidget
{
    Q_OBJECT

public:
    explicit RyFontBar(QWidget *parent = nullptr);

signals:
    // Declared for listeners; a bar emits only those its own class names.
    void fontItalic(bool on);
    void fontBold(bool on);
    void fontUnderline(bool on);
    void fontStrikeOut(bool on);
    void fontFamily(QString family);
    void fontSize(double size);
    void fontColor(QColor colour);
    void fontAutoequate(bool on);
    void justifyLeft();
    void justifyCenter();
    void justifyRight();

protected slots:
    // The format commands. The slots without an argument are the Bold and Italic shortcuts'.
    // A bar overrides those its text can carry; the others do nothing.
    virtual void slotFontItalic(bool on);
    virtual void slotFontItalic();
    virtual void slotFontBold(bool on);
    virtual void slotFontBold();
    virtual void slotFontUnderline(bool on);
    virtual void slotFontStrikeOut(bool on);
    virtual void slotjustifyLeft();
    virtual void slotjustifyCenter();
    virtual void slotjustifyRight();

protected:
    enum class SizeStep { Larger, Smaller };

    // The bar's own controls, once its form is built.
    void setFontControls(QFontComboBox *family, QComboBox *size, RyColorButton *colour);

    // A choice in the family box, the size box (picked or typed) or the colour dialog runs the
    // bar's slot for it.
    template <class Bar>
    void connectFontControls(Bar *bar, void (Bar::*familySlot)(), void (Bar::*sizeSlot)(),
                             void (Bar::*colourSlot)())
    {
        connect(familyBox, &QFontComboBox::currentFontChanged, bar, familySlot);
        connect(colourButton, &RyColorButton::colorChange, bar, colourSlot);
        connect(sizeBox, qOverload<int>(&QComboBox::currentIndexChanged), bar, sizeSlot);
        connect(sizeBox, &QComboBox::editTextChanged, bar, sizeSlot);
    }

    // The family box's family as documents name it (entryFamilyName).
    QString chosenFamily() const;
    // The size box's text in points, at most 1000; none while it reads as no size of at least
    // 1 pt (an empty box while the user retypes, "abc", "-", "0").
    std::optional<double> sizeBoxPoints() const;
    // Writes the larger or smaller size into the size box, whose change applies it; false, and
    // nothing written, while the box holds no size.
    bool stepSize(SizeStep step);
    // entry gets the focus back after a change, except while the user types a size: the next
    // digit would land in the entry.
    void returnFocus(QWidget *entry) const;
    // The controls for a target program (a connection type): Word and PowerPoint fix the family
    // to Cambria, OneNote the size and colour too; no target frees the family again.
    void setupFontControls(int type);

private:
    QFontComboBox *familyBox = nullptr;
    QComboBox *sizeBox = nullptr;
    RyColorButton *colourButton = nullptr;
};

#endif
