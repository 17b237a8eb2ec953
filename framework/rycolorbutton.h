#ifndef RYCOLORBUTTON_H
#define RYCOLORBUTTON_H

#include <QColor>
#include <QPushButton>

class QColorDialog;

// A push button that shows a colour as a filled rectangle; a click lets the user pick another
// colour. In the equation editor the colour dialog's custom colours live in the settings.
class RyColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit RyColorButton(QWidget *parent = nullptr);

    QColor color() const { return colour; }
    // Emits nothing: only the user's choice in the dialog is a change.
    void setColor(const QColor &value);

signals:
    void colorChange();

public slots:
    void changeColor();
    // The standard colours are process-wide; the dialog argument is not needed.
    void setStandardColors(QColorDialog *dialog);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor colour{QStringLiteral("blue")};
    double inset = 5.0;
};

#endif
