#include "ryscreen.h"

#include "rygraphicbase.h"

QFont defaultFont()
{
    QFont font(QStringLiteral("Times New Roman"), 12);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QSize dpiScaledSize(int w, int h)
{
    const double f = screenDpi() / 96.0;
    return QSize(static_cast<int>(f * w), static_cast<int>(f * h));
}

QSize dpiScaledSquareSize(int s)
{
    const int t = static_cast<int>(screenDpi() / 96.0 * s);
    return QSize(t, t);
}
