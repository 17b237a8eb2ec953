// The pictures of equations that a document can make hard to draw or large: Edit > Copy, an
// export and the embedded object's hand-back, from a document opened by the window; and a view
// that reaches both ends of an equation wider than it. (Ink at large sizes: tst_pelmirinkspace.)

#include "pelmirtestwindow.h"
#include "ryfonts.h"
#include "rywindowchecks.h"
#include "testmain.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

const QString typedEquation = QStringLiteral("x=(-b+-sr(b2-4ac))/2a");

// A document of one equation, its options' font stretched as given and its text at the size
// typed into the size box (none: the entry's), written by the program; the window that wrote
// it is gone again.
void writeEquation(const QString &path, int stretch, const QString &size)
{
    auto window = startPelmirWindow();
    typeEntry(*window, typedEquation, false);
    window->current()->options.Font.setStretch(stretch);
    if (!size.isEmpty()) {
        window->entry()->selectAll();
        window->document()->buttonBar.ui.FontSize->setEditText(size);
    }
    QVERIFY(window->saveFile(path));
}

// The cases: the equations' font stretched to 4000 %, whose glyphs crash Qt's glyph drawing
// (read as the widest stretch it draws, the picture is small); and an equation at 1000 pt,
// whose picture would be about 30,000 x 10,000 pixels at 300 dpi, 1.2 GB.
void addDocumentColumns()
{
    QTest::addColumn<int>("stretch");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("reduced");
}

// The pixels of column x of the view that are darker than its background and the edge it draws
// round the equation's area.
int inkInViewColumn(PelmirCollection &view, int x)
{
    const QImage strip =
        view.grab(QRect(x, 0, 1, view.height())).toImage().convertToFormat(QImage::Format_RGB32);
    int inked = 0;
    for (int y = 0; y < strip.height(); ++y)
        inked += qGray(strip.pixel(0, y)) < 200;
    return inked;
}

} // namespace

class TestPelmirPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void documentPictures_data();
    void documentPictures();
    void embeddedPicture_data();
    void embeddedPicture();
    void viewReachesTheEnds_data();
    void viewReachesTheEnds();

private:
    RyWindowTestFolders folders;
};

void TestPelmirPictures::initTestCase()
{
    folders.setUp(QStringLiteral("Pelmir 5"));
}

void TestPelmirPictures::init()
{
    resetPelmirSettings();
}

void TestPelmirPictures::cleanup()
{
    RyMainWindow::setEndProcessHandler({});
    folders.cleanup();
}

void TestPelmirPictures::documentPictures_data()
{
    addDocumentColumns();
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("dpi");
    for (const char *command : {"copy", "BMP"}) {
        for (const int dpi : {300, 1200}) {
            QTest::addRow("stretched font, %s, %d dpi", command, dpi)
                << 4000 << QString() << false << command << dpi;
            QTest::addRow("1000 pt, %s, %d dpi", command, dpi)
                << 0 << QStringLiteral("1000") << true << command << dpi;
        }
    }
}

// The document is opened, then its equation copied or exported: no crash, a picture with ink
// within the bound of every picture, and a picture made smaller said once.
void TestPelmirPictures::documentPictures()
{
    QFETCH(int, stretch);
    QFETCH(QString, size);
    QFETCH(bool, reduced);
    QFETCH(QString, command);
    QFETCH(int, dpi);
    const QString path = folders.document(QStringLiteral("equation.pmz"));
    writeEquation(path, stretch, size);
    if (QTest::currentTestFailed())
        return;

    auto window = startPelmirWindow();
    window->openFile(path);
    QCOMPARE(window->currentFile, path);
    QCOMPARE(window->graphicTexts(), QStringList(typedEquation));
    // Read as the widest stretch Qt draws.
    QCOMPARE(window->current()->options.Font.stretch(), std::min(stretch, largestFontStretch));
    const QImage picture = runPictureCommand(*window, command, dpi, folders.document(QString()));
    checkBoundedPicture(picture, window->messages, QStringLiteral("Pelmir"), dpi, reduced);
}

void TestPelmirPictures::embeddedPicture_data()
{
    addDocumentColumns();
    QTest::newRow("stretched font") << 4000 << QString() << false;
    QTest::newRow("1000 pt") << 0 << QStringLiteral("1000") << true;
}

// The embedded object is edited and accepted: its picture, made at 720 dpi or smaller, is
// within the bound, said once in the window before it goes, and handed back with the lowering
// counted at the resolution it was made at.
void TestPelmirPictures::embeddedPicture()
{
    QFETCH(int, stretch);
    QFETCH(QString, size);
    QFETCH(bool, reduced);
    writeEquation(exchangeFilePath(QStringLiteral("big.temp")), stretch, size);
    if (QTest::currentTestFailed())
        return;
    QVector<int> exits;
    RyMainWindow::setEndProcessHandler([&exits](int code) { exits.append(code); });
    auto window = startPelmirWindow({QStringLiteral("OLEEDIT"), QStringLiteral("big")});
    QCOMPARE(window->oleMode, OleEdit);
    QCOMPARE(window->graphicTexts(), QStringList(typedEquation));

    window->greenTickAction->trigger();

    QCOMPARE(exits, QVector<int>{0});
    QCOMPARE(readBytes(exchangeFilePath(QStringLiteral("pmzolestatus.txt"))), QByteArray("UP"));
    QImage picture(exchangeFilePath(QStringLiteral("big.bmp")), "BMP");
    checkBoundedPicture(picture, window->messages, QStringLiteral("Pelmir"), 720, reduced);
    const QSettings handBack(QSettings::IniFormat, QSettings::UserScope,
                             QStringLiteral("Tamrin"), QStringLiteral("pmzAdjust"));
    const int madeDpi = qRound(picture.dotsPerMeterX() * 0.0254);
    QCOMPARE(handBack.value(QStringLiteral("Lowering/Amount")).toInt(),
             padImageBelowBaseline(picture, madeDpi));
}

void TestPelmirPictures::viewReachesTheEnds_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("copy");
    // Wider than the view at every size: y = a + b + ... + z + ... The last letter is italic and
    // its tail comes to the box or past it; the radical's bar reaches past it.
    QStringList letters;
    for (char c = 'a'; c <= 'z'; ++c)
        letters << QString(QLatin1Char(c));
    const QString wide = QLatin1String("y=") + letters.join(QLatin1Char('+'));
    for (const char *size : {"12", "18", "24"}) {
        for (const char *end : {"+a+b+c+d+e+f", "+a+b+c+d+e+f+g+h+i+j", "+a+b+c+d+e+sr(x+f)"}) {
            QTest::addRow("...%s at %s pt", end, size)
                << QStringList(wide + QLatin1String(end)) << size << false;
        }
    }
    // Copy lays the lines out at the picture's size; the view lays them out again after it.
    for (const char *size : {"12", "24", "36"}) {
        QTest::addRow("two aligned lines at %s pt, copied", size)
            << QStringList{wide, QStringLiteral("x+y+z+w=sr(a+b)/2+1")} << size << true;
    }
}

// An equation wider than the view, typed as equation text key by key: scrolled to its right end
// at once (after a Copy, as the first scroll after it), the view ends where it ends after any
// number of repaints, and neither its first nor its last column holds ink.
void TestPelmirPictures::viewReachesTheEnds()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, size);
    QFETCH(bool, copy);
    auto window = startPelmirWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    PelmirCollection *view = window->document();
    PmEntryButtonBar &bar = view->buttonBar;
    QTextEdit *entry = window->entry();
    entry->clear();
    if (bar.ui.autoequate->isChecked())
        bar.ui.autoequate->click();
    if (!bar.ui.Equation->isChecked())
        bar.ui.Equation->click();
    bar.ui.FontSize->setEditText(size);
    QTest::keyClicks(entry, lines.join(QLatin1Char('\r')));
    QCoreApplication::processEvents();
    if (copy)
        window->editCopy();

    QScrollBar *scroll = view->scrollArea()->horizontalScrollBar();
    const auto toEnd = [scroll]() {
        scroll->setValue(scroll->maximum());
        QCoreApplication::processEvents();
        return scroll->maximum();
    };
    const int firstEnd = toEnd();
    QVERIFY2(firstEnd > 0, "the equation is not wider than the view");
    QCOMPARE(scroll->value(), firstEnd);
    const int lastColumnInk = inkInViewColumn(*view, view->width() - 1);
    int end = firstEnd;
    for (int i = 0; i < 3; ++i) {
        view->repaint();
        end = toEnd();
    }
    QCOMPARE(firstEnd, end);
    QCOMPARE(lastColumnInk, 0);
    QCOMPARE(inkInViewColumn(*view, 0), 0);
}

PM_TEST_MAIN(TestPelmirPictures)
#include "tst_pelmirpictures.moc"
