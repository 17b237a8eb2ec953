#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalcompound.h"
#include "rystructureline.h"
#include "testmain.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int sizesDpi = 96;

// The options a drawing of the program starts with when nothing is saved.
MvOptions sizesStartingOptions()
{
    MvOptions options;
    options.loadOptions(QStringLiteral("Default"));
    return options;
}

QImage sizesImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(sizesDpi / 0.0254));
    image.setDotsPerMeterY(qRound(sizesDpi / 0.0254));
    image.fill(0);
    return image;
}

// The line drawn as a picture is, antialiased and without the selection, centred in an image of
// the given size; an invalid size is that of all its ink with 10 pixels round it.
QImage drawnAt(const QString &text, int points, QSize size = QSize())
{
    RyStructureLine line;
    line.options = sizesStartingOptions();
    line.options.Font.setPointSize(points);
    line.setText(text);
    if (!size.isValid()) {
        QImage probe = sizesImage(QSize(1, 1));
        QPainter painter(&probe);
        const QRectF ink = line.placedRect(&painter, QRect(0, 0, 0, 0));
        size = QSize(int(std::ceil(ink.width())) + 20, int(std::ceil(ink.height())) + 20);
    }
    QImage image = sizesImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    line.draw(&painter, image.rect(), false, false);
    return image;
}

// How much of each pixel is inked, 0..255.
int inkAt(const QImage &image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    return qAlpha(image.pixel(x, y));
}

// The pixels of a that no pixel of b at or beside them matches within 160 of 255: ink that one
// picture has and the other lacks, a bond's line or a dot, not a letter's stem that hinting at
// 12 pt puts on one pixel and the outline of the larger letter across two.
int unmatched(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int own = inkAt(a, x, y);
            int best = 255;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx)
                    best = std::min(best, std::abs(own - inkAt(b, x + dx, y + dy)));
            }
            if (best > 160)
                ++count;
        }
    }
    return count;
}

QByteArray checksum(const QImage &image)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    return QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()) + ' '
           + hash.result().toHex();
}

} // namespace

class TestRyStructureLineSizes : public QObject
{
    Q_OBJECT

private slots:
    void startingSizeUnchanged_data();
    void startingSizeUnchanged();
    void largerIsEnlarged_data();
    void largerIsEnlarged();
    void clickSelectsItsAtom_data();
    void clickSelectsItsAtom();
};

void TestRyStructureLineSizes::startingSizeUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("picture");

    // As drawn before larger drawings were the starting one enlarged.
    QTest::newRow("butane") << QStringLiteral("CH3CH2CH2CH3") << QByteArray("273x111 090bacff231ae6cbb8c27a7e574da49f");
    QTest::newRow("ethene") << QStringLiteral("CH2CH2") << QByteArray("137x101 fc55bdb1b6585f9b1599b68c562bd949");
    QTest::newRow("nitrate") << QStringLiteral("NO3-") << QByteArray("198x147 91175ab09b5698ce2f220a3b05948023");
    QTest::newRow("reaction") << QStringLiteral("CH4 + 2O2 => CO2 + 2H2O")
                              << QByteArray("578x111 bb38c989839f69e24eb6b4b6f7cd1cde");
}

// Below and at the starting size nothing changed: the pictures at 12 pt are those of before.
void TestRyStructureLineSizes::startingSizeUnchanged()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, picture);
    QCOMPARE(checksum(drawnAt(text, 12)), picture);
}

void TestRyStructureLineSizes::largerIsEnlarged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points");

    const QList<QPair<const char *, QString>> lines = {
        {"butane", QStringLiteral("CH3CH2CH2CH3")},
        {"ethene", QStringLiteral("CH2CH2")},
        {"nitrate", QStringLiteral("NO3-")},
        {"reaction", QStringLiteral("CH4 + 2O2 => CO2 + 2H2O")},
    };
    for (const auto &line : lines) {
        for (const int points : {36, 200})
            QTest::addRow("%s, %d pt", line.first, points) << line.second << points;
    }
}

// Above the starting size a drawing is the starting one enlarged: bonds, the gap of a double
// bond, the dots and their air, brackets, charges, line widths, the "+" and the arrow all grow
// with the labels. Brought back to the starting size, the larger picture is the 12 pt one but for
// antialiasing; labels grown alone left 30 px bonds between 300 px letters and 4 px dots.
void TestRyStructureLineSizes::largerIsEnlarged()
{
    QFETCH(QString, text);
    QFETCH(int, points);
    const QImage starting = drawnAt(text, 12);
    const double scale = points / 12.0;
    const QImage larger =
        drawnAt(text, points, QSize(qRound(starting.width() * scale), qRound(starting.height() * scale)));
    const QImage back = larger.scaled(starting.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int missing = unmatched(starting, back);
    const int extra = unmatched(back, starting);
    QVERIFY2(missing <= 8 && extra <= 8,
             qPrintable(QStringLiteral("%1 x %2 at 12 pt: %3 pixels of it not in the %4 pt picture "
                                       "brought back, %5 there not in it")
                            .arg(starting.width())
                            .arg(starting.height())
                            .arg(missing)
                            .arg(points)
                            .arg(extra)));
}

void TestRyStructureLineSizes::clickSelectsItsAtom_data()
{
    QTest::addColumn<int>("points");
    for (const int points : {12, 36, 200})
        QTest::addRow("%d pt", points) << points;
}

// A click on the branching carbon of an enlarged drawing, where the screen shows it, selects that
// carbon: the atoms' places are the 12 pt drawing's, and clicks are mapped back through the
// enlargement.
void TestRyStructureLineSizes::clickSelectsItsAtom()
{
    QFETCH(int, points);
    RyStructureLine line;
    line.options = sizesStartingOptions();
    line.options.Font.setPointSize(points);
    line.setText(QStringLiteral("CH3CH(CH3)CH3"));
    QImage image = sizesImage(QSize(4000, 2000));
    {
        QPainter painter(&image);
        line.draw(&painter, image.rect(), true, true);
    }
    QCOMPARE(line.compounds.size(), 1);
    const RyChemicalAtom *branching = nullptr;
    for (const RyChemicalAtom *atom : line.compounds.first()->atoms) {
        if (atom->symbol == QLatin1String("C") && (!branching || atom->bondCount > branching->bondCount))
            branching = atom;
    }
    QVERIFY(branching && branching->bondCount >= 4);
    const QPointF shown = line.shownAt(QRectF(branching->labelRect).center());
    QVERIFY(image.rect().contains(shown.toPoint()));
    // Not where the 12 pt drawing alone would put it.
    QVERIFY(points == 12 || QLineF(shown, QRectF(branching->labelRect).center()).length() > 10);
    line.recordClick(int(shown.x()), int(shown.y()), false);
    QCOMPARE(line.editData.clickCount, 1);
    QCOMPARE(line.editData.selectedCompound, 0);
    QCOMPARE(line.editData.selectedAtom, branching->atomId);
}

PM_TEST_MAIN(TestRyStructureLineSizes)
#include "tst_rystructurelinesizes.moc"
