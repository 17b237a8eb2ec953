#include "pmwizardpreview.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

// What one paint of the root, limit and integral wizards' symbol costs: it is typeset afresh
// at every paint event, also while the dialog is being resized.
class BenchPmWizardPreview : public QObject
{
    Q_OBJECT
private slots:
    void preview_data();
    void preview();
};

void BenchPmWizardPreview::preview_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("area");
    QTest::newRow("root") << "sr( )" << QSize(184, 168);
    QTest::newRow("root resized") << "sr( )" << QSize(600, 500);
    QTest::newRow("limit") << "lim(->)" << QSize(222, 87);
    QTest::newRow("integral") << "int" << QSize(77, 147);
}

void BenchPmWizardPreview::preview()
{
    QFETCH(QString, text);
    QFETCH(QSize, area);
    QImage image(area + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QBENCHMARK {
        paintWizardPreview(painter, QRect(QPoint(10, 10), area), text);
    }
}

QTEST_MAIN(BenchPmWizardPreview)
#include "bench_pmwizardpreview.moc"
