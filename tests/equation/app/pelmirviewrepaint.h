#ifndef PELMIRVIEWREPAINT_H
#define PELMIRVIEWREPAINT_H

// The repaint table: keys typed one by one into the window's entry, and after every key the
// window's own pixels (its backing store, as the screen gets them) compared with those of a
// repaint of the whole view. tst_pelmirviewrepaint runs it on a plain screen and on one of 1.5
// device pixels to the pixel, tst_pelmirviewrepaintscaled on one of 2.

#include "pelmircollection.h"
#include "pelmirwidget.h"
#include "pelmirtestwindow.h"

#include <QBackingStore>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace viewrepaint {

// The rectangles of the paint events a widget gets.
class PaintRecorder : public QObject
{
public:
    QVector<QRect> rects;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects.append(static_cast<QPaintEvent *>(event)->rect());
        return false;
    }
};

// Keys as typed: "<Name>" is one named key, "{name}" one action (see act), anything else its
// characters one by one.
struct Key
{
    Qt::Key key;
    QChar character;
    QString action;
};

inline QVector<Key> keysOf(const QStringList &steps)
{
    static const QHash<QString, Qt::Key> named = {
        {QStringLiteral("<Enter>"), Qt::Key_Return},  {QStringLiteral("<Back>"), Qt::Key_Backspace},
        {QStringLiteral("<Del>"), Qt::Key_Delete},    {QStringLiteral("<Home>"), Qt::Key_Home},
        {QStringLiteral("<End>"), Qt::Key_End},       {QStringLiteral("<Up>"), Qt::Key_Up},
        {QStringLiteral("<Down>"), Qt::Key_Down},     {QStringLiteral("<Left>"), Qt::Key_Left},
    };
    QVector<Key> keys;
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1Char('{'))) {
            keys.append({Qt::Key(0), QChar(), step});
            continue;
        }
        if (named.contains(step)) {
            keys.append({named.value(step), QChar(), QString()});
            continue;
        }
        for (const QChar c : step)
            keys.append({Qt::Key(0), c, QString()});
    }
    return keys;
}

inline void press(QWidget *entry, const Key &key)
{
    if (key.character.isNull())
        QTest::keyClick(entry, key.key);
    else
        QTest::keyClick(entry, key.character.toLatin1());
}

// What the user does beyond a key in the entry. False for a switch of equations as a program
// makes it, with no repaint of its own: the view is compared again after the next key.
inline bool act(PelmirTestWindow &window, const QString &action)
{
    PelmirCollection *view = window.document();
    PmEntryButtonBar &bar = view->buttonBar;
    QTextEdit *entry = window.entry();
    const auto show = [view](int index) {
        view->setCurrentIndex(index < 0 ? view->count() + index : index);
    };
    if (action == QLatin1String("{undo}")) {
        entry->undo();
    } else if (action == QLatin1String("{redo}")) {
        entry->redo();
    } else if (action == QLatin1String("{select line}")) {
        QTextCursor cursor = entry->textCursor();
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        entry->setTextCursor(cursor);
    } else if (action == QLatin1String("{bold}")) {
        bar.ui.Bold->click();
    } else if (action == QLatin1String("{red}")) {
        bar.ui.FontColor->setColor(Qt::red);
        emit bar.ui.FontColor->colorChange();
    } else if (action.startsWith(QLatin1String("{size "))) {
        bar.ui.FontSize->setEditText(action.mid(6).chopped(1));
    } else if (action == QLatin1String("{right}")) {
        bar.ui.justifyRight->click();
    } else if (action == QLatin1String("{centre}")) {
        bar.ui.justifyCentre->click();
    } else if (action == QLatin1String("{equation on}")) {
        if (!bar.ui.Equation->isChecked())
            bar.ui.Equation->click();
    } else if (action == QLatin1String("{align equals}")) {
        bar.ui.alignEquals->click();
    } else if (action == QLatin1String("{column vectors}")) {
        bar.ui.columnVector->click();
    } else if (action == QLatin1String("{auto}")) {
        bar.ui.autoequate->click();
    } else if (action == QLatin1String("{paste}")) {
        QStringList lines;
        for (int i = 1; i <= 18; ++i)
            lines << QStringLiteral("y_%1=%1/x^%1").arg(i);
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        entry->paste();
    } else if (action == QLatin1String("{clear}")) {
        bar.clearButton->click();
    } else if (action == QLatin1String("{key and scroll}")) {
        // The view scrolls before it repaints the key's part.
        QTest::keyClicks(entry, QStringLiteral("+1"));
        QScrollBar *scroll = view->scrollArea()->verticalScrollBar();
        scroll->setValue(scroll->value() - 37);
    } else if (action == QLatin1String("{tall window}")) {
        window.resize(window.width(), 1000);
    } else if (action == QLatin1String("{copy}")) {
        window.editCopy();
    } else if (action == QLatin1String("{view zoom 1}")) {
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 1.0);
    } else if (action == QLatin1String("{new}")) {
        window.newGraphic();
    } else if (action == QLatin1String("{show 0}")) {
        show(0);
        return false;
    } else if (action == QLatin1String("{show -1}")) {
        show(-1);
        return false;
    } else if (action == QLatin1String("{key and show -1}")) {
        // Another equation comes before the key's part is repainted.
        QTest::keyClicks(entry, QStringLiteral("k"));
        show(-1);
    } else {
        qFatal("unknown action %s", qPrintable(action));
    }
    return true;
}

// What the window shows of the view: its backing store, where the view's scroll area shows.
inline QImage shownView(PelmirTestWindow &window)
{
    // Scroll bars that come or go after a paint resize the viewport, and the view follows.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QScrollArea *area = window.document()->scrollArea();
    // The window's own pixels, in the screen's device pixels.
    const auto *store = dynamic_cast<const QImage *>(window.backingStore()->paintDevice());
    if (!store)
        return QImage();
    const qreal ratio = store->devicePixelRatio();
    const QRectF viewport(area->viewport()->mapTo(&window, QPoint(0, 0)) * ratio,
                          QSizeF(area->viewport()->size()) * ratio);
    return store->copy(viewport.toRect());
}


// The table's columns and rows.
inline void addRows()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("autoEquate");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("aligned");

    const QString formula = QStringLiteral("x=(-b+-sr(b2-4ac))/2a");
    QTest::newRow("one line") << formula
                              << QStringList{QStringLiteral("+yz"), QStringLiteral("<Back>"),
                                             QStringLiteral("<Back>"), QStringLiteral("/2"),
                                             QStringLiteral("<Home>"), QStringLiteral("a"),
                                             QStringLiteral("<Del>"), QStringLiteral("<End>"),
                                             QStringLiteral("^2")}
                              << false << 1.0 << false;
    QTest::newRow("lines broken and joined")
        << QStringLiteral("a^2+b^2=c^2")
        << QStringList{QStringLiteral("<Enter>"), QStringLiteral("sum(k=1,n) k"),
                       QStringLiteral("<Enter>"), QStringLiteral("y=1/x"), QStringLiteral("<Up>"),
                       QStringLiteral("<Home>"), QStringLiteral("int(0,1)"),
                       QStringLiteral("<Back>"), QStringLiteral("<Down>"),
                       QStringLiteral("<Home>"), QStringLiteral("<Back>"),
                       QStringLiteral("<Back>"), QStringLiteral("<Enter>")}
        << false << 1.0 << false;
    QTest::newRow("wider than the view")
        << formula << QStringList{QStringLiteral("+a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p+q+r+s+t+u"),
                                  QStringLiteral("+a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p+q+r+s+t+u"),
                                  QStringLiteral("<Back>"), QStringLiteral("<Back>")}
        << false << 1.0 << false;
    QTest::newRow("prose in AutoEquate")
        << QStringLiteral("The roots are x=(-b+-sr(b2-4ac))/2a here")
        << QStringList{QStringLiteral(" and y=x^2 there"), QStringLiteral("<Home>"),
                       QStringLiteral("So "), QStringLiteral("<Enter>")}
        << true << 1.0 << false;
    QTest::newRow("zoomed view") << formula
                                 << QStringList{QStringLiteral("+1/2"), QStringLiteral("<Back>"),
                                                QStringLiteral("<Enter>"), QStringLiteral("y")}
                                 << false << 1.5 << false;
    QTest::newRow("aligned equations")
        << QStringLiteral("y=2x+1")
        << QStringList{QStringLiteral("<Enter>"), QStringLiteral("x=y/2"), QStringLiteral("<Up>"), QStringLiteral("<Home>"), QStringLiteral("ab+"),
                       QStringLiteral("<Back>")}
        << false << 1.0 << true;
    QTest::newRow("aligned equations, the longest front changed")
        << QStringLiteral("y=2x+1")
        << QStringList{QStringLiteral("<Enter>"), QStringLiteral("abc=y/2"),
                       QStringLiteral("<Enter>"), QStringLiteral("z=1"), QStringLiteral("<Up>"),
                       QStringLiteral("<End>"), QStringLiteral("+q/2"), QStringLiteral("<Home>"),
                       QStringLiteral("<Del>"), QStringLiteral("<Del>"), QStringLiteral("<Del>"),
                       QStringLiteral("wxyz")}
        << false << 1.0 << true;
    const auto steps = [](const char *text) {
        return QString::fromLatin1(text).split(QLatin1Char('|'));
    };
    QTest::newRow("undone, formatted, right and centred")
        << QStringLiteral("a^2+b^2=c^2")
        << steps("<Enter>|y=1/x|{undo}|{undo}|{redo}|z|{select line}|{bold}|{red}|{size 30}|<End>|"
                 "q|{right}|w|<Up>|{centre}|+1")
        << false << 1.0 << false;
    QTest::newRow("options and modes from the bars")
        << QStringLiteral("The roots are x=1/2 here")
        << steps("<Enter>|so y=1/x|{auto}|z|{align equals}|=2|{align equals}|{column vectors}|"
                 "(1,2,3)|{column vectors}|{auto}|w")
        << true << 1.0 << false;
    QTest::newRow("pasted lines, scrolled")
        << QStringLiteral("a=1")
        << steps("<Enter>|{paste}|z|{key and scroll}|<Up>|<Up>|r|{key and scroll}|<Back>|{clear}|b")
        << false << 1.0 << false;
    QTest::newRow("pictures between keys")
        << QStringLiteral("a^2+b^2=c^2")
        << steps("<Enter>|y=1/x|{copy}|z|{view zoom 1}|w|{copy}|v|<Back>")
        << false << 1.0 << false;
    QTest::newRow("prose and equations, aligned")
        << QStringLiteral("The roots are x=1/2 here")
        << steps("<Enter>|so y=1/x|<Enter>|and zz=3|<Up>|<Home>|abc|<Back>|<Back>|<Up>|<End>|"
                 "<Back>|<Back>")
        << true << 1.0 << true;
    // Typing the second line's equals sign moves the first line right, by more than a line's
    // height: it is painted whole where its new spacers put it, at the sizes the entry types in,
    // and again when an undo takes the alignment away and a redo brings it back. AutoEquate
    // takes words with signs between them for equations.
    struct AlignedRow
    {
        const char *size;
        bool autoText;
        const char *first;
        const char *second;
    };
    for (const AlignedRow &row : {AlignedRow{"12", false, "a=bcdefghijkmn", "pqrstuvwpqrstuvwpqr"},
                                  AlignedRow{"24", false, "a=bcdefgh", "pqrstuvwpqrs"},
                                  AlignedRow{"12", true, "a=b+c+d", "p+q+r+s+t+u"},
                                  AlignedRow{"24", true, "a=b+c", "p+q+r+s"}}) {
        QTest::addRow("aligned at the typed equals sign, %s pt%s", row.size,
                      row.autoText ? ", AutoEquate" : "")
            << QString()
            << steps(qPrintable(QStringLiteral("%1{size %2}|%3|<Enter>|%4|=|<Left>|<Right>|{undo}|"
                                               "{redo}|{undo}|{undo}|{redo}|{redo}")
                                    .arg(QLatin1String(row.autoText ? "" : "{equation on}|"),
                                         QLatin1String(row.size), QLatin1String(row.first),
                                         QLatin1String(row.second))))
            << row.autoText << 1.0 << true;
    }
    // A key that moves lines it did not change, in a view tall enough to keep its size: a j's
    // tail that passes the view's left edge moves the whole document right (its origin makes
    // room for the ink), and a key in the second line moves the unchanged third.
    struct MovedRow
    {
        const char *what;
        const char *size;
        bool aligned;
        const char *keys;
    };
    for (const MovedRow &row :
         {MovedRow{"tail past the left edge", "72", true, "a=b+c|<Enter>|jy=j|<Back>|<Home>|j"},
          MovedRow{"tail past the left edge", "72", false, "a=b+c|<Enter>|jy=j|<Back>|<Home>|j"},
          MovedRow{"tail past the left edge", "24", true, "a=b+c|<Enter>|jy=j|<Back>|<Home>|j"},
          MovedRow{"third line moved", "72", false,
                   "a=b+c|<Enter>|abc=d|<Enter>|x=y+zzzzzz|<Up>|<End>|+jz|<Back>|<Back>|<Home>|"
                   "<Del>|<Del>|<Del>|j|<Del>"},
          MovedRow{"third line moved", "24", false,
                   "a=b+c|<Enter>|abc=d|<Enter>|x=y+zzzzzz|<Up>|<End>|+jz|<Back>|<Back>|<Home>|"
                   "<Del>|<Del>|<Del>|j|<Del>"}}) {
        QTest::addRow("%s, %s pt%s", row.what, row.size, row.aligned ? ", aligned" : "")
            << QString()
            << steps(qPrintable(QStringLiteral("{tall window}|{equation on}|{size %1}|%2")
                                    .arg(QLatin1String(row.size), QLatin1String(row.keys))))
            << false << 1.0 << row.aligned;
    }
    QTest::newRow("equations switched")
        << QStringLiteral("a=1")
        << steps("{new}|b|<Enter>|c|<Enter>|d=2/3|{show 0}|z|{show -1}|y|{show 0}|<Del>|"
                 "{key and show -1}|q")
        << false << 1.0 << false;
}

// After each key the window shows what a repaint of the whole view shows, and a key that types
// at the end of a short line repaints less than the whole view.
inline void typeAndCompare()
{
    QFETCH(QString, start);
    QFETCH(QStringList, steps);
    QFETCH(bool, autoEquate);
    QFETCH(double, zoom);
    QFETCH(bool, aligned);

    const std::unique_ptr<PelmirTestWindow> window = startPelmirWindow();
    window->resize(900, 600);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    PelmirCollection *view = window->document();
    view->setZoom(zoom);
    window->current()->options.AlignEquals = aligned;
    typeEntry(*window, start, autoEquate);
    QTextEdit *entry = window->entry();
    entry->setFocus();
    entry->moveCursor(QTextCursor::End);
    // The view takes the size of its scroll area's viewport at a layout; scroll bars that come
    // and go change that size, so the start is laid out until it stays.
    for (int i = 0; i < 5; ++i) {
        view->repaint();
        QCoreApplication::processEvents();
    }

    PaintRecorder recorder;
    view->installEventFilter(&recorder);
    int partial = 0;
    const QVector<Key> keys = keysOf(steps);
    for (int i = 0; i < keys.size(); ++i) {
        recorder.rects.clear();
        if (keys.at(i).action.isEmpty())
            press(entry, keys.at(i));
        else if (!act(*window, keys.at(i).action))
            continue;
        const QImage shown = shownView(*window);
        QVERIFY(!shown.isNull());
        for (const QRect &rect : qAsConst(recorder.rects)) {
            if (rect.width() * rect.height() < view->width() * view->height() / 2)
                ++partial;
        }
        view->repaint();
        const QImage whole = shownView(*window);
        if (shown != whole) {
            shown.save(QStringLiteral("viewrepaint-shown.png"));
            whole.save(QStringLiteral("viewrepaint-whole.png"));
            QFAIL(qPrintable(QStringLiteral("key %1 of %2: the view differs from a whole repaint")
                                 .arg(i + 1)
                                 .arg(keys.size())));
        }
    }
    QVERIFY2(partial > 0, "no key repainted only a part of the view");
}

} // namespace viewrepaint

#endif
