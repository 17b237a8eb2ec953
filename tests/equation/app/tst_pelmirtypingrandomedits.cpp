// The caches change nothing a user sees under random edits of the entry (pelmirtypingcaches.h has
// them) and, now and then, an option or the view zoom changed: two equations, one painted with the
// caches off and one with them on, give the same exports and pictures after every one.

#include "pelmirtypingcaches.h"
#include "pelmirwidget.h"
#include "pmengine.h"
#include "testmain.h"

#include <QSettings>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

class TestPelmirTypingRandomEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void sameOutputUnderRandomEdits_data();
    void sameOutputUnderRandomEdits();
};

void TestPelmirTypingRandomEdits::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5 typing"));
    QSettings().clear();
}

void TestPelmirTypingRandomEdits::cleanup()
{
    PmCaches::setAll(true);
}

void TestPelmirTypingRandomEdits::sameOutputUnderRandomEdits_data()
{
    typingcaches::addRandomEditRows();
}

// Random edits and, now and then, an option or the view zoom changed: the two equations give
// the same exports and pictures after every one (lines kept, spare lines, painter styles).
void TestPelmirTypingRandomEdits::sameOutputUnderRandomEdits()
{
    QFETCH(int, mode);
    QFETCH(int, seed);
    QRandomGenerator random{quint32(seed) + 100};
    const auto pick = [&](int n) { return int(random.bounded(n)); };
    PelmirWidget without(0, nullptr);
    PelmirWidget with(0, nullptr);
    typingcaches::setUpPair(without, with, mode);
    QTextEdit entry;
    QStringList lines;
    for (int i = 1; i <= 8; ++i)
        lines << typingcaches::sessionLine(i);
    lines << QStringLiteral("so y = 2 and I think") << QString() << QStringLiteral("sin x = foo");
    typingcaches::setEntryLines(entry, lines, mode);
    QTextCursor cursor(entry.document());
    QSettings settings;
    for (int step = 1; step <= 40 && !QTest::currentTestFailed(); ++step) {
        QString what;
        if (pick(4) == 0) {
            const int change = pick(10);
            what = QStringLiteral("option %1").arg(change);
            const QColor colour(pick(256), pick(256), 40);
            const int size = 10 + pick(10);
            const bool flip = pick(4) != 0;
            for (PelmirWidget *equation : {&without, &with}) {
                PmOptions &o = equation->options;
                switch (change) {
                case 0:
                    o.FontColor = colour;
                    break;
                case 1:
                    o.VariableColor = colour;
                    break;
                case 2:
                    o.FunctionsBold = !o.FunctionsBold;
                    break;
                case 3:
                    o.Font.setPointSize(size);
                    break;
                case 4:
                    o.AlignEquals = !o.AlignEquals;
                    break;
                case 5:
                    o.MultiplyStyle = size % 3;
                    break;
                case 6:
                    o.highlightBold = !o.highlightBold;
                    o.highlightColored = !o.highlightColored;
                    o.highlightColor = colour;
                    break;
                case 7:
                    o.MacroList = o.MacroList.isEmpty() ? QStringLiteral("foo%x+1") : QString();
                    break;
                case 8:
                    o.ThickVinculum = !o.ThickVinculum;
                    o.UseOneFont = !o.UseOneFont;
                    break;
                default:
                    break;
                }
                if (flip)
                    o.layoutToggle = !o.layoutToggle;
            }
            if (change == 9)
                settings.setValue(QStringLiteral("BaseDoc/viewZoom"), size % 2 ? 1.0 : 1.5);
        } else {
            what = typingcaches::randomEdit(entry, cursor, random);
        }
        // At 96 dpi only: at another resolution Qt draws the big sum sign (filled as a path)
        // a little differently from one paint to the next, caches or not.
        typingcaches::compareAfterKey(without, with, entry.toHtml(),
                                      QStringLiteral("step %1: %2").arg(step).arg(what), false);
    }
    settings.remove(QStringLiteral("Default Equation Options/MacroList"));
    settings.remove(QStringLiteral("BaseDoc/viewZoom"));
}

PM_TEST_MAIN(TestPelmirTypingRandomEdits)
#include "tst_pelmirtypingrandomedits.moc"
