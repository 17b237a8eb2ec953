#include "molvanecollection.h"

#include "molvanewidget.h"
#include "rylineedit.h"

#include <QScopedValueRollback>
#include <QWheelEvent>

MolvaneCollection::MolvaneCollection(QWidget *) : RyGraphicCollection(nullptr)
{
    setFocusPolicy(Qt::StrongFocus);
    // The line takes exactly what a drawing may hold, so a text is never cut on its way.
    entryTextBar.ui.lineEdit->setMaxLength(MolvaneWidget::maxTextLength);
    entryButtonBar.setLineEdit(entryTextBar.ui.lineEdit);
    entryButtonBar.clearButton = entryTextBar.ui.clear;
    entryButtonBar.connectControls();
    entryButtonBar.loadSettings(QStringLiteral("Default"));
    entryButtonBar.clearTextEdit();
    displayBar.connectButtons();
    setBackground(QColor(100, 255, 100, 50));
    connect(&entryButtonBar, &MvEntryButtonBar::needUpdate, this,
            &MolvaneCollection::updateFromTextEditor);
    connect(&displayBar, &MvDisplayOptionsBar::needUpdate, this,
            &MolvaneCollection::displayChanged);
    connect(&displayBar, &MvDisplayOptionsBar::edited, this, &MolvaneCollection::displayEdited);
    connect(this, &RyGraphicCollection::updateSelection, this,
            &MolvaneCollection::updateSelected);
    // The base applied the stored view zoom; drawings are always shown at 1.
    m_zoom = 1.0;
}

MolvaneCollection::~MolvaneCollection()
{
    // Nothing the bars report may reach a half-destroyed collection, and no drawing may keep
    // pointing at it.
    disconnect(barsDrawingConnection);
    entryButtonBar.disconnect(this);
    displayBar.disconnect(this);
    for (RyGraphicBase *graphic : qAsConst(m_graphics)) {
        if (graphic && graphic->collection() == this)
            graphic->setCollection(nullptr);
    }
}

MolvaneWidget *MolvaneCollection::currentDrawing() const
{
    return qobject_cast<MolvaneWidget *>(currentGraphic());
}

MolvaneWidget *MolvaneCollection::drawingAt(int index) const
{
    if (index < 0 || index >= m_graphics.size())
        return nullptr;
    return qobject_cast<MolvaneWidget *>(m_graphics.at(index));
}

void MolvaneCollection::addGraphic(RyGraphicBase *graphic)
{
    RyGraphicCollection::addGraphic(graphic);
    loadEntryBar(qobject_cast<MolvaneWidget *>(graphic));
}

bool MolvaneCollection::saveAsSVG(const QString &fileName)
{
    if (MolvaneWidget *current = currentDrawing())
        current->renderForOutput = true;
    return RyGraphicCollection::saveAsSVG(fileName);
}

bool MolvaneCollection::saveImage(const QString &fileName, const QString &format, bool opaque,
                                  bool crop)
{
    if (MolvaneWidget *current = currentDrawing())
        current->renderForOutput = true;
    return RyGraphicCollection::saveImage(fileName, format, opaque, crop);
}

void MolvaneCollection::update()
{
    QWidget::update();
}

void MolvaneCollection::updateFromTextEditor(QString text, bool force)
{
    MolvaneWidget *current = currentDrawing();
    if (!current)
        return;
    const bool changed = !loadingIntoBar
        && (text != current->text() || current->options != shownOptions);
    if (force) {
        current->setText(QStringLiteral(" "));
        current->showChange();
    }
    current->setText(text);
    current->showChange();
    shownOptions = current->options;
    if (changed)
        current->setModified(true);
}

void MolvaneCollection::displayChanged()
{
    if (MolvaneWidget *current = currentDrawing()) {
        shownOptions = current->options;
        // Drops the cached thumbnail too, so the film strip shows the change.
        current->updateAll();
    }
    update();
}

void MolvaneCollection::displayEdited()
{
    // A button that left the drawing as it was (a mode already shown, nothing to erase) is no
    // edit: closing must not ask to save it.
    if (MolvaneWidget *current = currentDrawing())
        current->setModified(true);
}

void MolvaneCollection::scrollValueChanged(int)
{
}

void MolvaneCollection::moveCursorToBlock(int)
{
}

void MolvaneCollection::textEditChanged()
{
}

void MolvaneCollection::textEditScrollValueChanged(int)
{
}

void MolvaneCollection::updateSelected()
{
    pointBarsAt(currentDrawing());
}

void MolvaneCollection::pointBarsAt(MolvaneWidget *drawing)
{
    disconnect(barsDrawingConnection);
    barsDrawing = drawing;
    if (!drawing) {
        barsDrawingDestroyed();
        return;
    }
    // A drawing deleted without a change of selection (a reset document, the film strip) must
    // not leave the bars writing into it.
    barsDrawingConnection = connect(drawing, &QObject::destroyed, this,
                                    &MolvaneCollection::barsDrawingDestroyed);
    displayBar.options = &drawing->options;
    displayBar.editData = &drawing->structureLine.editData;
    displayBar.updateButtons();
    loadEntryBar(drawing);
}

void MolvaneCollection::barsDrawingDestroyed()
{
    barsDrawing = nullptr;
    displayBar.options = nullptr;
    displayBar.editData = nullptr;
    entryButtonBar.setOptions(nullptr);
}

void MolvaneCollection::loadEntryBar(MolvaneWidget *drawing)
{
    entryButtonBar.setOptions(nullptr);
    // The line shows this drawing's text and nothing else: a new drawing's empty text empties
    // it, or the next key would add to the formula of the drawing shown before. Setting the
    // text also drops the line's undo history, so an undo cannot bring another drawing's text.
    if (drawing && entryButtonBar.lineEdit) {
        const QScopedValueRollback<bool> loading(loadingIntoBar, true);
        entryButtonBar.lineEdit->setText(drawing->text());
    }
    if (MolvaneWidget *current = currentDrawing()) {
        shownOptions = current->options;
        entryButtonBar.setOptions(&current->options);
        // The font bar's controls must show this drawing's font: its larger, smaller and
        // "Set Default Font" buttons start from what the controls show.
        entryButtonBar.updateToolbar();
    }
}

void MolvaneCollection::wheelEvent(QWheelEvent *event)
{
    event->accept();
    update();
}

void MolvaneCollection::mouseReleaseEvent(QMouseEvent *event)
{
    // A click on an atom adds a record: that is an edit; a miss or a selection is not.
    MolvaneWidget *current = currentDrawing();
    const qint32 clicksBefore = current ? current->structureLine.editData.clickCount : 0;
    RyGraphicCollection::mouseReleaseEvent(event);
    if (current && currentDrawing() == current
        && current->structureLine.editData.clickCount != clicksBefore)
        current->setModified(true);
}
