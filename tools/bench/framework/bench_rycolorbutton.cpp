// The entry bars repaint their colour buttons with every repaint of the bar.

#include "rycolorbutton.h"

#include <QImage>
#include <QtTest>

class BenchRyColorButton : public QObject
{
    Q_OBJECT
private slots:
    void paint_data();
    void paint();
};

void BenchRyColorButton::paint_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("entry bar 35x26") << QSize(35, 26);
    QTest::newRow("option page 80x40") << QSize(80, 40);
}

void BenchRyColorButton::paint()
{
    QFETCH(QSize, size);
    // The button is never shown; render paints it straight into the image at its fixed size, so
    // each row times one paint at that size.
    RyColorButton button;
    button.setFixedSize(size);
    button.setColor(QColor(200, 30, 30));
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    QBENCHMARK {
        button.render(&target);
    }
}

QTEST_MAIN(BenchRyColorButton)
#include "bench_rycolorbutton.moc"
