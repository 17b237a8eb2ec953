// An equation typed at a large size shows whole: an italic letter's tail and a radical's bar
// keep their space in the view and in the pictures made of it.

#include "pelmirtestwindow.h"
#include "rywindowchecks.h"
#include "testmain.h"

namespace {

// The fewest pixels between a picture's ink and its edges; -1 for a picture without ink.
int spaceRoundInk(const QImage &picture)
{
    const QRect ink = contentBounds(picture, 0xFFFFFFFFu, 0u);
    if (ink.isEmpty())
        return -1;
    return std::min({ink.left(), ink.top(), picture.width() - 1 - ink.right(),
                     picture.height() - 1 - ink.bottom()});
}

// The dark pixels of the view's first column and first row: ink, where the view cuts a glyph,
// against its light background and the edge it draws round the equation's area.
int inkOnViewEdges(PelmirCollection &view)
{
    int inked = 0;
    for (const QRect &edge : {QRect(0, 0, 1, view.height()), QRect(0, 0, view.width(), 1)}) {
        const QImage strip = view.grab(edge).toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x)
                inked += qGray(strip.pixel(x, y)) < 128;
        }
    }
    return inked;
}

} // namespace

class TestPelmirInkSpace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void inkKeepsItsSpace_data();
    void inkKeepsItsSpace();

private:
    RyWindowTestFolders folders;
};

void TestPelmirInkSpace::initTestCase()
{
    folders.setUp(QStringLiteral("Pelmir 5"));
}

void TestPelmirInkSpace::init()
{
    resetPelmirSettings();
}

void TestPelmirInkSpace::cleanup()
{
    folders.cleanup();
}

void TestPelmirInkSpace::inkKeepsItsSpace_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("size");
    // An italic letter's tail reaches past its advance by a share of the size: at the left of
    // y, j and x, below the fraction, and at the right of the radical's bar. From 600 pt the
    // picture is made smaller.
    for (const char *equation : {"y=(a+b)/(c+d)", "j=y", "x=(-b+-sr(b2-4ac))/2a"}) {
        for (const char *size : {"72", "90", "150", "250", "600", "1000"})
            QTest::addRow("%s at %s pt", equation, size) << equation << size;
    }
}

// Typed and set to a large size in the size box, the equation shows whole: the view, at its
// start, has no ink in its first column or row, and Copy and Export keep space round all of it.
void TestPelmirInkSpace::inkKeepsItsSpace()
{
    QFETCH(QString, equation);
    QFETCH(QString, size);
    auto window = startPelmirWindow();
    QTextEdit *entry = window->entry();
    entry->setPlainText(equation);
    QCheckBox *autoBox = window->document()->buttonBar.ui.autoequate;
    if (autoBox->isChecked())
        autoBox->click();
    entry->selectAll();
    window->document()->buttonBar.ui.FontSize->setEditText(size);

    window->current()->layOutViewChanges();
    QVERIFY(window->current()->documentSize.height > size.toInt());
    QCOMPARE(inkOnViewEdges(*window->document()), 0);
    for (const char *command : {"copy", "BMP"}) {
        const QImage picture =
            runPictureCommand(*window, QLatin1String(command), 300, folders.document(QString()));
        QVERIFY(!picture.isNull());
        const int space = spaceRoundInk(picture);
        QVERIFY2(space >= 2, qPrintable(QStringLiteral("%1: %2 px round the ink of %3 x %4")
                                            .arg(QLatin1String(command))
                                            .arg(space)
                                            .arg(picture.width())
                                            .arg(picture.height())));
    }
}

PM_TEST_MAIN(TestPelmirInkSpace)
#include "tst_pelmirinkspace.moc"
