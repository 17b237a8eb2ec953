#ifndef PMWIZARDPREVIEW_H
#define PMWIZARDPREVIEW_H

#include <QRect>
#include <QSize>
#include <QString>

class PmOptions;
class QPainter;

// Typesets text with the stock options so that it fills nine tenths of area in its limiting
// direction, centred: the symbol that the root, limit and integral wizards draw behind their
// fields. Nothing is kept between calls. Returns the size of the scaled equation, or an empty
// size when nothing was drawn because the area or the equation has no extent.
QSize paintWizardPreview(QPainter &painter, const QRect &area, const QString &text);

// The same under options, of which only the font size is changed (on a copy): the pictures of
// the first-run pages and the menu icons are drawn this way.
QSize paintFittedEquation(QPainter &painter, const QRect &area, const QString &text,
                          const PmOptions &options);

#endif
