/*
 * A push button that paints its colour as an inset filled rectangle. A click opens a colour
 * dialog; on accept the button stores the colour, repaints and emits colorChange. When the product
 * keeps custom colours, the non-native dialog is loaded with the 16 custom colours from the
 * settings and the fixed standard colours, and the custom colours are written back after an
 * accepted choice.
 */
#include "rycolorbutton.h"

#include "ryproduct.h"

#include <QColorDialog>
#include <QPainter>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

const QString customColorsArray = QStringLiteral("CustomColors");
const QString colorKey = QStringLiteral("color");
constexpr int customColorCount = 16;

bool keepsCustomColors()
{
    return productConstants().keepsCustomColors;
}

} // namespace

RyColorButton::RyColorButton(QWidget *parent)
    : QPushButton(parent)
{
    setText(QString());
    connect(this, &QPushButton::clicked, this, &RyColorButton::changeColor);
    QPushButton::update();
}

void RyColorButton::setColor(const QColor &value)
{
    colour = value;
    QPushButton::update();
}

void RyColorButton::setStandardColors(QColorDialog *)
{
    static const struct
    {
        int index;
        QRgb argb;
    } standard[] = {
        {0, 0xFF000000},  {1, 0xFF808080},  {2, 0xFFA0A0A0},  {3, 0xFFC8C8C8},
        {4, 0xFFE6E6E6},  {5, 0xFFFFFFFF},  {13, 0xFF0000FF}, {47, 0xFFDCFFE6},
    };
    for (const auto &entry : standard)
        QColorDialog::setStandardColor(entry.index, QColor::fromRgba(entry.argb));
}

void RyColorButton::changeColor()
{
    const bool keepCustom = keepsCustomColors();
    QColorDialog dialog(colour, this);
    if (keepCustom) {
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        QSettings settings;
        // beginReadArray returns the stored count. Slots past it, or slots holding an invalid
        // colour, become white, so with 3 stored colours, slots 3 to 15 are white.
        const int stored = settings.beginReadArray(customColorsArray);
        for (int i = 0; i < customColorCount; ++i) {
            QColor custom(Qt::white);
            if (i < stored) {
                settings.setArrayIndex(i);
                custom = settings.value(colorKey, custom).value<QColor>();
            }
            QColorDialog::setCustomColor(i, custom.isValid() ? custom : QColor(Qt::white));
        }
        settings.endArray();
        setStandardColors(&dialog);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    colour = dialog.currentColor();
    QPushButton::update();
    emit colorChange();
    // A cancelled dialog returns before this point, so custom colours edited in it are not saved.
    if (!keepCustom)
        return;
    QSettings settings;
    // All 16 slots are written, whatever count was read earlier.
    settings.beginWriteArray(customColorsArray, customColorCount);
    for (int i = 0; i < customColorCount; ++i) {
        settings.setArrayIndex(i);
        settings.setValue(colorKey, QColorDialog::customColor(i));
    }
    settings.endArray();
    settings.sync();
}

void RyColorButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    const QRect area = rect();
    // The inset is a quarter of the height but at least 5. For a 100×30 button the inset is 7,
    // which gives an 86×16 rectangle at (7,7).
    inset = std::max(area.height() / 4, 5);
    const double w = std::trunc(area.width() - 2 * inset);
    const double h = std::trunc(area.height() - 2 * inset);
    // A button too small for the inset shows no swatch.
    if (w <= 0 || h <= 0)
        return;
    QColor opaque = colour;
    // Alpha is forced to 255, so a translucent colour is still painted solid.
    opaque.setAlpha(255);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(opaque);
    painter.drawRect(QRectF(inset, inset, w, h));
}
