#ifndef RYENTRYLAYOUTSCALE_H
#define RYENTRYLAYOUTSCALE_H

#include <QObject>
#include <QPaintDevice>
#include <QPointer>

class QTextDocument;
class QTextEdit;
class QWidget;

// Keeps a text edit's layout within the height Qt can lay out. Qt lays a text edit's text out on
// one page 8,388,607 pixels tall; a line that would reach below it sends the layout round a page
// break that never comes, and the program hangs. A long equation at poster size gets there:
// 4,000 characters at 1,000 pt, one or two to a line, are ten million pixels.
//
// Before the entry lays out a change of its text, its formats or its font, the guard bounds the
// height of the layout from above: no line holds less than one character, so the text is no
// taller than its characters' lines one above the other, each in the font it is drawn in (an
// inline object counts twice: Qt also gives its height to the line before it), with the
// paragraphs' spacing and margins and the frames' margins added. While that bound is more than
// maxLayoutHeight, the entry lays its text out as for a screen of a half, a quarter ... of the
// screen's dots per inch: it shows the text smaller, and the text and its formats do not change.
// Any other text is laid out for the screen as before.
class RyEntryLayoutScale : public QObject
{
    Q_OBJECT
public:
    // Half of Qt's page: room for characters that a run of another script draws in a taller font
    // than they take alone.
    static constexpr double maxLayoutHeight = 4000000;

    // Watches entry, and the document it has now, for as long as they live.
    static RyEntryLayoutScale *watch(QTextEdit *entry);

    // The scale the entry lays its text out at: 1, or the part of the screen's dots per inch.
    double scale() const;
    // The bound on the height of the entry's layout at its present scale, in pixels.
    double heightBound() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A device of a given number of dots per inch, which the layout measures fonts by.
    class Device : public QPaintDevice
    {
    public:
        int dpi = 96;
        QPaintEngine *paintEngine() const override { return nullptr; }

    protected:
        int metric(PaintDeviceMetric metric) const override;
    };

    explicit RyEntryLayoutScale(QTextEdit *entry);
    ~RyEntryLayoutScale() override;
    void contentsChange();
    // Chooses the scale for the entry's text; true when it changed.
    bool fit();
    // Dots per inch at the scale one half to the power of at.
    int dpiAt(int at) const;

    // The entry as a widget: its font and its screen.
    QPointer<QWidget> entry;
    QPointer<QTextDocument> document;
    // What the layout measured by before it was first scaled down (none: the screen).
    QPaintDevice *screenDevice = nullptr;
    int step = 0;
    Device device;
};

#endif
