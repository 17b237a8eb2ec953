#ifndef TYPESETCANVAS_H
#define TYPESETCANVAS_H

// An image with an active painter, options and a token factory, for the measuring and painting
// tests: tokens are built by hand, so that a test depends on the typesetting rules only.

#include "pmfonts.h"
#include "pmmeasure.h"
#include "pmoptions.h"
#include "pmtoken.h"
#include "pmtokenfactory.h"

#include <QImage>
#include <QPainter>

#include <initializer_list>

class TypesetCanvas
{
public:
    explicit TypesetCanvas(int width = 400, int height = 300)
        : image(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::white);
        painter.begin(&image);
    }

    PmToken *token(int kind, const QString &text = QString(),
                   std::initializer_list<PmToken *> first = {},
                   std::initializer_list<PmToken *> second = {},
                   std::initializer_list<PmToken *> third = {})
    {
        PmToken *t = factory.createToken(kind);
        t->setText(text);
        for (PmToken *child : first)
            t->firstList.tokens.append(child);
        for (PmToken *child : second)
            t->secondList.tokens.append(child);
        for (PmToken *child : third)
            t->thirdList.tokens.append(child);
        return t;
    }

    PmMetrics measure(PmToken *t, int x = 0, const PmMetrics &previous = PmMetrics())
    {
        return measureToken(*t, &painter, x, previous, options, factory, runs);
    }

    PmMetrics layout(PmTokenList &list)
    {
        return layoutRow(list, &painter, options, factory, runs);
    }

    // The metrics of the font the token is measured and painted in.
    QFontMetrics fontOf(PmToken *t)
    {
        t->applyStyle(&painter, options, runs);
        return fontMetricsOf(&painter);
    }

    // The options' font on this device: what rows and the base measurements use.
    QFontMetrics baseMetrics() const { return QFontMetrics(options.Font, &image); }

    QImage image;
    QPainter painter;
    PmOptions options;
    PmTokenFactory factory;
    QList<PmFontRun> runs;
};

#endif
