#ifndef MOLVANECOLLECTION_H
#define MOLVANECOLLECTION_H

#include "mvdisplayoptionsbar.h"
#include "mventrybuttonbar.h"
#include "mventrytextbar.h"
#include "mvoptions.h"
#include "rygraphiccollection.h"

#include <QMetaObject>
#include <QVector>

class MolvaneWidget;
class QWheelEvent;

// The structure document: one MolvaneWidget per drawing, the current one painted, and the three
// bars through which the user edits it. The bars always point at the current drawing's records,
// or at nothing: whenever the current drawing changes or goes away they follow.
class MolvaneCollection : public RyGraphicCollection
{
    Q_OBJECT

public:
    explicit MolvaneCollection(QWidget *unusedParent = nullptr);
    ~MolvaneCollection() override;

    void addGraphic(RyGraphicBase *graphic) override;
    bool saveAsSVG(const QString &fileName) override;
    bool saveImage(const QString &fileName, const QString &format, bool opaque,
                   bool crop) override;

    // The entry line shows the drawing's text (an empty one empties it) and the font bar the
    // current drawing's options.
    void loadEntryBar(MolvaneWidget *drawing);

    MolvaneWidget *currentDrawing() const;
    MolvaneWidget *drawingAt(int index) const;

    MvDisplayOptionsBar displayBar;
    MvEntryButtonBar entryButtonBar;
    MvEntryTextBar entryTextBar;

    using QWidget::update;

public slots:
    void update() override;
    virtual void updateFromTextEditor(QString text, bool force);
    void scrollValueChanged(int value);
    void moveCursorToBlock(int block);
    void textEditChanged();
    void textEditScrollValueChanged(int value);
    void updateSelected();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void displayChanged();
    void displayEdited();
    void pointBarsAt(MolvaneWidget *drawing);
    void barsDrawingDestroyed();

    // The drawing the bars point at, and the connection that tells when it is deleted.
    MolvaneWidget *barsDrawing = nullptr;
    QMetaObject::Connection barsDrawingConnection;
    // What the font bar may change of the current drawing, to tell a real change from a report.
    MvOptions shownOptions;
    // Set while a drawing is loaded into the entry line: its echo is no edit.
    bool loadingIntoBar = false;
};

#endif
