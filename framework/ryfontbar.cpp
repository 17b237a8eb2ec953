/*
 * Implements the helpers every font bar shares; the base format slots do nothing until a bar
 * overrides them. setFontControls must run first, since the other helpers dereference the three
 * stored controls. Size steps only rewrite the size box text, whose change signal then applies the
 * size.
 */
#include "ryfontbar.h"

#include "ryfonts.h"
#include "ryfontsizes.h"
#include "rymainwindow.h"
#include "rynumbers.h"

#include <QApplication>

RyFontBar::RyFontBar(QWidget *parent) : QWidget(parent)
{
}

void RyFontBar::slotFontItalic(bool) {}
void RyFontBar::slotFontItalic() {}
void RyFontBar::slotFontBold(bool) {}
void RyFontBar::slotFontBold() {}
void RyFontBar::slotFontUnderline(bool) {}
void RyFontBar::slotFontStrikeOut(bool) {}
void RyFontBar::slotjustifyLeft() {}
void RyFontBar::slotjustifyCenter() {}
void RyFontBar::slotjustifyRight() {}

void RyFontBar::setFontControls(QFontComboBox *family, QComboBox *size, RyColorButton *colour)
{
    familyBox = family;
    sizeBox = size;
    colourButton = colour;
}

QString RyFontBar::chosenFamily() const
{
    return entryFamilyName(familyBox->currentFont().family());
}

std::optional<double> RyFontBar::sizeBoxPoints() const
{
    return fontSizeTextPoints(sizeBox->currentText());
}

bool RyFontBar::stepSize(SizeStep step)
{
    // An unreadable size box leaves its text untouched and reports false.
    const std::optional<double> size = sizeBoxPoints();
    if (!size)
        return false;
    const double points =
        step == SizeStep::Larger ? increasedFontSize(*size) : decreasedFontSize(*size);
    sizeBox->setEditText(formatNumber(points));
    return true;
}

void RyFontBar::returnFocus(QWidget *entry) const
{
    const QWidget *focus = QApplication::focusWidget();
    // An editable combo box types into a child line edit, so a focus anywhere inside sizeBox
    // counts as typing a size.
    const bool typingSize = focus && (focus == sizeBox || sizeBox->isAncestorOf(focus));
    if (entry && !typingSize)
        entry->setFocus();
}

void RyFontBar::setupFontControls(int type)
{
    // Starting from the current font keeps its other properties; only the family changes.
    QFont cambria = familyBox->currentFont();
    cambria.setFamily(QStringLiteral("Cambria"));
    // The box keeps its face in the family list too, which fonts match before the family.
    cambria.setFamilies({QStringLiteral("Cambria")});
    sizeBox->setEnabled(true);
    colourButton->setEnabled(true);
    // An unknown type re-enables size and colour but leaves the family box's state as it was.
    switch (type) {
    case ConnectNone:
        familyBox->setEnabled(true);
        break;
    case ConnectWord:
    case ConnectPowerPoint:
        familyBox->setCurrentFont(cambria);
        familyBox->setEnabled(false);
        break;
    case ConnectOneNote:
        familyBox->setCurrentFont(cambria);
        familyBox->setEnabled(false);
        sizeBox->setEnabled(false);
        colourButton->setEnabled(false);
        break;
    default:
        break;
    }
}
