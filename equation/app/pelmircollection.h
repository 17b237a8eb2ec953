#ifndef PELMIRCOLLECTION_H
#define PELMIRCOLLECTION_H

#include "pelmirmode.h"
#include "pmentrybuttonbar.h"
#include "pmentrytextbar.h"
#include "rygraphiccollection.h"

#include <QMetaObject>
#include <QPointer>
#include <QVector>

class PelmirWidget;
class PelmirWindow;
class QDataStream;
class QWheelEvent;

// The equation document: one PelmirWidget per equation, and the two entry bars through which the
// user types the current one. The bars always show the current equation: whenever it changes it
// is loaded into them, and with none the button bar has no options record.
class PelmirCollection : public RyGraphicCollection
{
    Q_OBJECT

public:
    explicit PelmirCollection(PelmirWindow *window);
    ~PelmirCollection() override;

    void addGraphic(RyGraphicBase *graphic) override;
    bool saveAsSVG(const QString &fileName) override;
    bool saveImage(const QString &fileName, const QString &format, bool opaque,
                   bool crop) override;

    // The bars take the equation: entry font, options record, "Auto" and its text (an empty text
    // empties the entry).
    void loadGraphicIntoEntryBars(PelmirWidget *graphic);
    // Loads the current equation into the bars unless they already show it.
    void syncEntryBars();
    // The button bar's font becomes family and size unless the equation asks for a standard font.
    void applyDefaultFontToBar(const QString &family, double size);

    PelmirWidget *currentEquation() const;
    QTextEdit *entryTextEdit() const { return textBar.textEdit(); }

    // When the table is out of date: for each block of the entry text, the first pixel row at
    // which it shows with the entry scrolled to the top. Ends at the entry document's height.
    void rebuildBlockPositions(QTextEdit *edit);

    PmEntryButtonBar buttonBar;
    PmEntryTextBar textBar;
    // The entry text and the typeset view scroll together: each block of the entry is one line
    // of the typeset document. The two flags keep a handler's own move of the other side from
    // coming back; both are true again once a handler returns.
    bool blockPositionsDirty = true;
    bool syncFromView = true;
    bool syncFromText = true;
    QVector<int> blockPositions;
    // The equation the view was last laid out for: the lines on screen are its lines.
    QPointer<PelmirWidget> viewEquation;

    using QWidget::update;

public slots:
    virtual void update();
    virtual void updateFromTextEditor(QString html, QString plain, PelmirMode mode, bool clearFirst);
    // The view was scrolled: the entry shows the block of the line now at the top.
    void scrollValueChanged(int value);
    // Puts the entry cursor at the start of block (the last block for one beyond it).
    void moveCursorToBlock(int block);
    void textEditChanged();
    // The entry was scrolled: the view shows the line of the entry's first visible block.
    void textEditScrollValueChanged(int value);

protected:
    // The view scrolls by ln(maximum) x 40 pixels a wheel step.
    void wheelEvent(QWheelEvent *event) override;

private:
    void barsGraphicDestroyed();

    // The equation the bars show, and the connection that tells when it is deleted.
    PelmirWidget *barsGraphic = nullptr;
    QMetaObject::Connection barsGraphicConnection;
    // Set while an equation is loaded into the bars: their change reports are not typing.
    bool loadingIntoBars = false;
    // Set while a change report hands the text over: the repaint waits for the new layout,
    // which says what part of the view changed.
    bool holdingRepaint = false;
};

// Keeps the view's scroll area and the entry text of collection in step (once its scroll area
// exists).
void connectScrollSync(PelmirCollection *collection);

// The document record: "PelmirCollection", version 1, count, the equation records, current
// index, "/PelmirCollection/". A stream holding another record is tried as an older document
// from the start of its device. Reading replaces the list only when the whole record was good;
// otherwise the collection is left as it was and the stream is marked corrupt.
QDataStream &operator<<(QDataStream &stream, const PelmirCollection &collection);
QDataStream &operator>>(QDataStream &stream, PelmirCollection &collection);

#endif
