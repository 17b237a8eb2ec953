// The pictures of drawings that a document can make hard to draw or large: Edit > Copy and an
// export, from a document opened by the window.

#include "marginink.h"
#include "molvanetestwindow.h"
#include "ryfonts.h"
#include "rywindowchecks.h"
#include "testmain.h"

#include <algorithm>
#include <cmath>

namespace {

// A document of one drawing of text, its label font stretched and sized as given and its bonds
// bondLength long (0: as they are), written by the program; the window that wrote it is gone
// again.
void writeDrawing(const QString &path, const QString &text, int stretch, int points,
                  int bondLength)
{
    auto window = startMolvaneWindow();
    typeFormula(*window, text);
    MvOptions &options = window->current()->options;
    options.Font.setStretch(stretch);
    options.Font.setPointSize(points);
    if (bondLength > 0) {
        options.StructuralBondLen = bondLength;
        options.NonStructBondLen = bondLength;
    }
    QVERIFY(window->saveFile(path));
}

} // namespace

class TestMolvanePictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void documentPictures_data();
    void documentPictures();
    void embeddedPicture();
    void ionLinesKeepTheirMargin_data();
    void ionLinesKeepTheirMargin();
    void uncroppedCopyKeepsItsMargin_data();
    void uncroppedCopyKeepsItsMargin();

private:
    RyWindowTestFolders folders;
};

void TestMolvanePictures::initTestCase()
{
    folders.setUp(QStringLiteral("Molvane 2"));
}

void TestMolvanePictures::init()
{
    resetMolvaneSettings();
}

void TestMolvanePictures::cleanup()
{
    RyMainWindow::setEndProcessHandler({});
    folders.cleanup();
}

void TestMolvanePictures::documentPictures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stretch");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("bondLength");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("reduced");

    // Glyphs this wide (the program's Times New Roman at 14 pt) crashed Qt's glyph drawing;
    // read as the widest stretch it draws, the picture is small. At 1000 pt, where a drawing is
    // its 12 pt one enlarged 83 times, bonds 100 long are 8,333 pixels: the picture would be
    // hundreds of thousands of pixels a side at 300 dpi.
    for (const char *command : {"copy", "BMP"}) {
        for (const int dpi : {300, 1200}) {
            QTest::addRow("stretched font, %s, %d dpi", command, dpi)
                << "KMnO4 + 16HCl" << 4000 << 14 << 0 << command << dpi << false;
            QTest::addRow("1000 pt, bonds 100, %s, %d dpi", command, dpi)
                << "K2Cr2O7 + HNO3 + H3O+" << 0 << 1000 << 100 << command << dpi << true;
        }
    }
}

// The document is opened, then its drawing copied or exported: no crash, a picture with ink
// within the bound of every picture, and a picture made smaller said once.
void TestMolvanePictures::documentPictures()
{
    QFETCH(QString, text);
    QFETCH(int, stretch);
    QFETCH(int, points);
    QFETCH(int, bondLength);
    QFETCH(QString, command);
    QFETCH(int, dpi);
    QFETCH(bool, reduced);
    const QString path = folders.document(QStringLiteral("drawing.mvz"));
    writeDrawing(path, text, stretch, points, bondLength);
    if (QTest::currentTestFailed())
        return;

    auto window = startMolvaneWindow();
    window->openFile(path);
    QCOMPARE(window->currentFile, path);
    QCOMPARE(window->current()->text(), text);
    QCOMPARE(window->current()->options.StructuralBondLen, bondLength > 0 ? bondLength : 30);
    // Read as the widest stretch Qt draws.
    QCOMPARE(window->current()->options.Font.stretch(), std::min(stretch, largestFontStretch));
    const QImage picture = runPictureCommand(*window, command, dpi, folders.document(QString()));
    checkBoundedPicture(picture, window->messages, QStringLiteral("Molvane"), dpi, reduced);
}

// The embedded object of a 1000 pt drawing with bonds 100 long is edited and accepted: its
// picture is made smaller, within the bound, said once in the window before it goes, and
// handed back.
void TestMolvanePictures::embeddedPicture()
{
    writeDrawing(exchangeFilePath(QStringLiteral("big.temp")),
                 QStringLiteral("K2Cr2O7 + HNO3 + H3O+"), 0, 1000, 100);
    if (QTest::currentTestFailed())
        return;
    QVector<int> exits;
    RyMainWindow::setEndProcessHandler([&exits](int code) { exits.append(code); });
    auto window = startMolvaneWindow({QStringLiteral("OLEEDIT"), QStringLiteral("big")});
    QCOMPARE(window->oleMode, OleEdit);
    QCOMPARE(window->current()->options.Font.pointSize(), 1000);

    window->greenTickAction->trigger();

    QCOMPARE(exits, QVector<int>{0});
    QCOMPARE(readBytes(exchangeFilePath(QStringLiteral("mvzolestatus.txt"))), QByteArray("UP"));
    const QImage picture(exchangeFilePath(QStringLiteral("big.bmp")), "BMP");
    checkBoundedPicture(picture, window->messages, QStringLiteral("Molvane"),
                        window->collection->exportResolution, true);
}

void TestMolvanePictures::ionLinesKeepTheirMargin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("command");

    // The charge at the right end of a line of three species or more lay on the picture's last
    // column: the drawing was sized as if the line ended where its measured width does.
    for (const int points : {400, 1000}) {
        for (const char *text : {"Na+ + Cl- => NaCl", "Ag+ + Cl- => AgCl", "Ca2+ + CO32- => CaCO3",
                                 "NH4+ + OH- => NH3 + H2O", "Cu2+ + 2OH- => Cu(OH)2"}) {
            QTest::addRow("%s, %d pt, copy", text, points)
                << QString::fromLatin1(text) << points << QStringLiteral("copy");
        }
    }
    // Made at 38 dpi, a picture scale at which the room the drawing keeps round its ink is less
    // than the picture's margin.
    QTest::newRow("long ion line, 1000 pt, copy")
        << QStringLiteral("Na+ + Cl- + Ag+ + NO3- => AgCl + Na+ + NO3-") << 1000
        << QStringLiteral("copy");
    QTest::newRow("Na+ + Cl- => NaCl, 1000 pt, transparent PNG")
        << QStringLiteral("Na+ + Cl- => NaCl") << 1000 << QStringLiteral("PNG");
}

// A picture of an ion line at a poster size, typed and sized as the user does, keeps its margin
// free of ink on every side, the charges included.
void TestMolvanePictures::ionLinesKeepTheirMargin()
{
    QFETCH(QString, text);
    QFETCH(int, points);
    QFETCH(QString, command);

    auto window = startMolvaneWindow();
    typeFormula(*window, text);
    window->document()->entryButtonBar.ui.FontSize->setEditText(QString::number(points));
    QCOMPARE(window->current()->options.Font.pointSize(), points);
    const QImage picture = runPictureCommand(*window, command, 300, folders.document(QString()));
    const int margin = window->collection->cropMargin;
    QCOMPARE(margin, 5);
    QVERIFY(picture.width() > 4 * margin && picture.height() > 4 * margin);
    const QRect ink = inkWithinMargin(picture, margin);
    QVERIFY2(ink.isEmpty(), qPrintable(QStringLiteral("picture %1 x %2, ink within the margin at "
                                                      "%3,%4 %5 x %6")
                                           .arg(picture.width())
                                           .arg(picture.height())
                                           .arg(ink.x())
                                           .arg(ink.y())
                                           .arg(ink.width())
                                           .arg(ink.height())));
}

void TestMolvanePictures::uncroppedCopyKeepsItsMargin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points");

    // The bracketed ion at the end of the line: its charge, above the closing bracket, ended on
    // the picture's last columns from 400 pt, while the other sides kept their margin.
    for (const int points : {12, 400, 1000}) {
        for (const char *text : {"CH3C(CH3)2C(CH3)2CH3 + NO3-", "NO3-", "Na+ + SO42-",
                                 "CH4 + NH4+"}) {
            QTest::addRow("%s, %d pt", text, points) << QString::fromLatin1(text) << points;
        }
    }
}

// A Copy without cropping is the drawing's whole size: it holds all of the drawing's ink with
// the margin the drawing keeps round it, at the right end as on the other sides.
void TestMolvanePictures::uncroppedCopyKeepsItsMargin()
{
    QFETCH(QString, text);
    QFETCH(int, points);

    auto window = startMolvaneWindow();
    window->cropOnCopy = false;
    typeFormula(*window, text);
    window->document()->entryButtonBar.ui.FontSize->setEditText(QString::number(points));
    QCOMPARE(window->current()->options.Font.pointSize(), points);
    const QImage picture = runPictureCommand(*window, QStringLiteral("copy"), 300, QString());
    QVERIFY(!picture.isNull());
    // The picture is the drawing's size at its scale (made smaller at a poster size), padded
    // below for a baseline.
    const QRect whole = window->current()->graphicRect();
    QVERIFY(!whole.isEmpty());
    const double scale = double(picture.width()) / whole.width();
    const QRect ink = contentBounds(picture, 0xFFFFFFFFu, 0xFFFFFFFFu);
    QVERIFY(!ink.isEmpty());
    const QMargins kept(ink.left(), ink.top(), picture.width() - 1 - ink.right(),
                        picture.height() - 1 - ink.bottom());
    // The drawing keeps 20 units round its line's ink on every side, less a unit and a half that
    // placing the line on whole units can take and an antialiased pixel.
    const double least = (20 - 1.5) * scale - 1;
    const QString sides = QStringLiteral("picture %1 x %2, margins left %3 top %4 right %5 "
                                         "bottom %6, at least %7")
                              .arg(picture.width())
                              .arg(picture.height())
                              .arg(kept.left())
                              .arg(kept.top())
                              .arg(kept.right())
                              .arg(kept.bottom())
                              .arg(least, 0, 'f', 1);
    QVERIFY2(kept.left() >= least && kept.top() >= least && kept.right() >= least
                 && kept.bottom() >= least,
             qPrintable(sides));
}

PM_TEST_MAIN(TestMolvanePictures)
#include "tst_molvanepictures.moc"
