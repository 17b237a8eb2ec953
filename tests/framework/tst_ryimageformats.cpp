/*
 * Checks that imageFormatName maps a file extension, in any letter case, to a readable format
 * name, and that imageFormatFilter builds a string of the form "name (*.ext)" from it.
 */
#include "ryimageformats.h"
#include "testmain.h"

#include <QtTest>

class TestRyImageFormats : public QObject
{
    Q_OBJECT

private slots:
    void formatName_data();
    void formatName();
};

void TestRyImageFormats::formatName_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");

    QTest::newRow("bmp") << "bmp" << "Windows Bitmap" << "Windows Bitmap (*.bmp)";
    // The lookup ignores case, but the filter writes the extension in lower case: JPG gives *.jpg.
    QTest::newRow("JPG") << "JPG" << "Joint Photographic Experts Group File"
                         << "Joint Photographic Experts Group File (*.jpg)";
    QTest::newRow("jpeg") << "jpeg" << "Joint Photographic Experts Group File"
                          << "Joint Photographic Experts Group File (*.jpeg)";
    QTest::newRow("Png") << "Png" << "Portable Network Graphics"
                         << "Portable Network Graphics (*.png)";
    QTest::newRow("gif") << "gif" << "Graphic Interchange Format"
                         << "Graphic Interchange Format (*.gif)";
    QTest::newRow("mng") << "mng" << "Multiple-image Network Graphics File"
                         << "Multiple-image Network Graphics File (*.mng)";
    QTest::newRow("pbm") << "pbm" << "Portable Bitmap" << "Portable Bitmap (*.pbm)";
    QTest::newRow("pgm") << "pgm" << "Portable Graymap" << "Portable Graymap (*.pgm)";
    QTest::newRow("ppm") << "ppm" << "Portable Pixmap" << "Portable Pixmap (*.ppm)";
    QTest::newRow("tif") << "tif" << "Tagged Image File Format" << "Tagged Image File Format (*.tif)";
    // tif and TIFF share a name but each keeps its own extension in the filter.
    QTest::newRow("TIFF") << "TIFF" << "Tagged Image File Format"
                          << "Tagged Image File Format (*.tiff)";
    QTest::newRow("xbm") << "xbm" << "X11 Bitmap" << "X11 Bitmap (*.xbm)";
    QTest::newRow("xpm") << "xpm" << "X11 Pixmap" << "X11 Pixmap (*.xpm)";
    QTest::newRow("svg") << "svg" << "Scalable Vector Graphics" << "Scalable Vector Graphics (*.svg)";
    // An unknown extension has an empty name, but the filter still holds the pattern after a
    // leading space; an empty extension gives " (*.)".
    QTest::newRow("unknown") << "xyz" << "" << " (*.xyz)";
    QTest::newRow("empty") << "" << "" << " (*.)";
}

void TestRyImageFormats::formatName()
{
    QFETCH(QString, extension);
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QCOMPARE(imageFormatName(extension), name);
    QCOMPARE(imageFormatFilter(extension), filter);
}

PM_TEST_GUILESS_MAIN(TestRyImageFormats)
#include "tst_ryimageformats.moc"
