#include "pelmircollection.h"

#include "pelmirwidget.h"
#include "pmengine.h"
#include "pmentrytextedit.h"
#include "pmoptions.h"
#include "rydocumentstream.h"
#include "rylegacyreaders.h"
#include "rystreamrecord.h"

#include <QAbstractTextDocumentLayout>
#include <QDataStream>
#include <QIODevice>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QWheelEvent>

#include <cmath>
#include <memory>
#include <vector>

namespace {

RyGraphicsListRecord collectionRecord()
{
    // The shortest equation record: its tag (4 + 2 x 12 bytes) and a version byte.
    return {QStringLiteral("PelmirCollection"), 1, 29};
}

using ReadEquations = std::vector<std::unique_ptr<PelmirWidget>>;

// Whatever a synchronisation handler did, the next scroll on either side is the user's again,
// also when the other side's scroll bar already held its target and so sent no signal back.
class SyncFlagsReset
{
public:
    explicit SyncFlagsReset(PelmirCollection &collection) : collection(collection) {}
    ~SyncFlagsReset()
    {
        collection.syncFromView = true;
        collection.syncFromText = true;
    }
    SyncFlagsReset(const SyncFlagsReset &) = delete;
    SyncFlagsReset &operator=(const SyncFlagsReset &) = delete;

private:
    PelmirCollection &collection;
};

// The block number the entry shows at pixel row y of its viewport.
int blockAt(QTextEdit *edit, int y)
{
    return edit->cursorForPosition(QPoint(0, y)).blockNumber();
}

// One equation of an older format, found by its tag from the start of the device.
bool readOlderEquation(QDataStream &stream, PelmirCollection &collection, const QString &tag,
                       bool takeFirst, int version)
{
    QIODevice *device = stream.device();
    if (!device || !device->reset())
        return false;
    stream.resetStatus();
    if (!seekLegacyTag(stream, tag, takeFirst))
        return false;
    documentReadVersion = version;
    typedStreamMode = false;

    ReadEquations equations;
    equations.push_back(std::make_unique<PelmirWidget>(0, &collection));
    stream >> *equations.back();
    if (stream.status() == QDataStream::Ok)
        collection.takeGraphics(equations, 0);
    return true;
}

void readOlderDocument(QDataStream &stream, PelmirCollection &collection)
{
    if (readOlderEquation(stream, collection, QStringLiteral("Pm3DOC"), false, 3))
        return;
    if (readOlderEquation(stream, collection, QStringLiteral("Pm"), true, 4))
        return;
    // Neither a current document nor an older one.
    markCorrupt(stream);
}

} // namespace

PelmirCollection::PelmirCollection(PelmirWindow *) : RyGraphicCollection(nullptr)
{
    setFocusPolicy(Qt::StrongFocus);
    buttonBar.textEdit = textBar.textEdit();
    buttonBar.clearButton = textBar.clearButton();
    buttonBar.connectControls();
    setBackground(QColor(100, 255, 100, 50));
    connect(&buttonBar, &PmEntryButtonBar::needUpdate, this,
            &PelmirCollection::updateFromTextEditor);
    connect(this, &RyGraphicCollection::updateSelection, this, &PelmirCollection::syncEntryBars);
    // The base applied the stored view zoom; the document itself is painted at 1.
    m_zoom = 1.0;
}

PelmirCollection::~PelmirCollection()
{
    // The bars go with the collection; nothing they report may reach it any more, and no
    // equation may keep pointing at it.
    disconnect(barsGraphicConnection);
    buttonBar.disconnect(this);
    textBar.textEdit()->disconnect(&buttonBar);
    for (RyGraphicBase *graphic : qAsConst(m_graphics)) {
        if (graphic && graphic->collection() == this)
            graphic->setCollection(nullptr);
    }
}

void PelmirCollection::addGraphic(RyGraphicBase *graphic)
{
    RyGraphicCollection::addGraphic(graphic);
    syncEntryBars();
}

bool PelmirCollection::saveAsSVG(const QString &fileName)
{
    if (PelmirWidget *current = currentEquation())
        current->layoutForOutput = true;
    return RyGraphicCollection::saveAsSVG(fileName);
}

bool PelmirCollection::saveImage(const QString &fileName, const QString &format, bool opaque,
                                 bool crop)
{
    if (PelmirWidget *current = currentEquation())
        current->layoutForOutput = true;
    return RyGraphicCollection::saveImage(fileName, format, opaque, crop);
}

PelmirWidget *PelmirCollection::currentEquation() const
{
    return qobject_cast<PelmirWidget *>(currentGraphic());
}

void PelmirCollection::loadGraphicIntoEntryBars(PelmirWidget *graphic)
{
    if (!graphic)
        return;
    const QScopedValueRollback<bool> loading(loadingIntoBars, true);
    // The entry shows this equation's text and nothing else: a new equation's empty text
    // empties it, or the next key would add to the text of the equation shown before. Either
    // way the entry's undo history goes, so an undo cannot bring another equation's text.
    if (buttonBar.textEdit && graphic->entryText().isEmpty())
        buttonBar.textEdit->clear();
    // The font follows the clearing, so that an empty entry types in it.
    buttonBar.loadDefaultFont(QStringLiteral("Default Font"));
    buttonBar.options = &graphic->options;
    buttonBar.ui.autoequate->setChecked(graphic->mode == PelmirAutoEquate);
    if (!graphic->entryText().isEmpty() && buttonBar.textEdit) {
        buttonBar.textEdit->setHtml(
            entryHtml(graphic->entryText(), buttonBar.textEdit->logicalDpiY()));
    }
    // The bar's buttons show this equation's options and mode.
    buttonBar.updateToolbar();

    disconnect(barsGraphicConnection);
    barsGraphic = graphic;
    barsGraphicConnection = connect(graphic, &QObject::destroyed, this,
                                    &PelmirCollection::barsGraphicDestroyed);
}

void PelmirCollection::syncEntryBars()
{
    PelmirWidget *current = currentEquation();
    if (current == barsGraphic)
        return;
    if (current) {
        loadGraphicIntoEntryBars(current);
        return;
    }
    disconnect(barsGraphicConnection);
    barsGraphicDestroyed();
}

void PelmirCollection::barsGraphicDestroyed()
{
    barsGraphic = nullptr;
    buttonBar.options = nullptr;
}

void PelmirCollection::applyDefaultFontToBar(const QString &family, double size)
{
    PelmirWidget *current = currentEquation();
    if (current && !current->options.useStandardFont)
        buttonBar.setEntryFont(family, size);
}

void PelmirCollection::update()
{
    if (PelmirWidget *current = currentEquation())
        buttonBar.setTabStopWidth(current->options.TabWidth);
    if (!holdingRepaint)
        QWidget::update();
}

void PelmirCollection::updateFromTextEditor(QString html, QString, PelmirMode mode,
                                            bool clearFirst)
{
    PelmirWidget *current = currentEquation();
    if (!current || loadingIntoBars)
        return;
    const bool changed = html != current->entryText() || mode != current->mode;
    // A shown view repaints only the part of it that the new text changed.
    holdingRepaint = PmCaches::current().partialRepaint && isVisible();
    if (clearFirst) {
        current->setEntryText(QStringLiteral(" "));
        current->showChange();
    }
    current->setEntryText(html);
    // An unchanged text is laid out again all the same when the report asks for it.
    if (clearFirst)
        current->forceLayout = true;
    current->showChange();
    current->mode = mode;
    if (holdingRepaint) {
        holdingRepaint = false;
        const QRect changedPart = current->layOutViewChanges();
        if (!changedPart.isEmpty())
            QWidget::update(changedPart);
    }
    if (changed)
        current->setModified(true);
}

void PelmirCollection::textEditChanged()
{
    blockPositionsDirty = true;
}

// A block of the text's own (not in a table) begins at the first row below the blocks before
// it: a hit test at the left edge gives the first block whose box reaches down to the row, so a
// row between two blocks goes to the lower one. That is exactly what a scan of every row from
// the top finds, read off the layout in one pass (a hit test walks the text from far above its
// row, so one for each block took time in the square of the blocks). The hit test at the edge
// passes over tables, so a block in a table begins at its own top.
void PelmirCollection::rebuildBlockPositions(QTextEdit *edit)
{
    if (!blockPositionsDirty || !edit)
        return;
    blockPositions.clear();
    blockPositions.append(0);
    QTextDocument *document = edit->document();
    const int last = document->blockCount() - 1;
    const int height = int(std::ceil(document->size().height()));
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    const QTextFrame *root = document->rootFrame();
    int previous = 0;
    // The lowest box of the blocks since the last of the text's own.
    QTextBlock block = document->firstBlock();
    double lowest = layout->blockBoundingRect(block).bottom();
    block = block.next();
    for (int k = 1; k <= last && block.isValid(); ++k, block = block.next()) {
        const bool inTable = document->frameAt(block.position()) != root;
        const QRectF box = layout->blockBoundingRect(block);
        const int y = std::max(previous + 1, inTable ? int(std::floor(box.top()))
                                                     : int(std::floor(lowest)) + 1);
        if (y > height)
            break;
        blockPositions.append(y);
        previous = y;
        lowest = inTable ? std::max(lowest, box.bottom()) : box.bottom();
    }
    blockPositionsDirty = false;
}

void PelmirCollection::scrollValueChanged(int value)
{
    const PelmirWidget *current = currentEquation();
    if (!current)
        return;
    const SyncFlagsReset reset(*this);
    QTextEdit *edit = entryTextEdit();
    const int line = current->lineIndexAt(value);
    syncFromText = false;
    if (syncFromView && blockPositionsDirty) {
        edit->verticalScrollBar()->setValue(0);
        rebuildBlockPositions(edit);
    }
    syncFromText = false;
    if (line < blockPositions.size() && syncFromView)
        edit->verticalScrollBar()->setValue(blockPositions.at(line));
    syncFromView = true;
}

void PelmirCollection::textEditScrollValueChanged(int)
{
    const SyncFlagsReset reset(*this);
    const int block = blockAt(entryTextEdit(), 0);
    const bool fromText = syncFromText;
    syncFromView = false;
    if (fromText) {
        const PelmirWidget *current = currentEquation();
        if (current && scrollArea())
            scrollArea()->verticalScrollBar()->setValue(current->lineTop(block));
    }
    syncFromText = true;
}

void PelmirCollection::moveCursorToBlock(int block)
{
    const SyncFlagsReset reset(*this);
    QTextEdit *edit = entryTextEdit();
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    const int last = cursor.blockNumber();
    cursor.movePosition(QTextCursor::Start);
    // A click on the last line, or below it, goes to the last block.
    const int target = std::min(block, last);
    while (cursor.blockNumber() < target) {
        if (!cursor.movePosition(QTextCursor::NextBlock))
            break;
    }
    syncFromText = false;
    edit->setTextCursor(cursor);
    edit->setFocus();
}

void PelmirCollection::wheelEvent(QWheelEvent *event)
{
    QScrollArea *area = scrollArea();
    if (!area || !event)
        return;
    // The dominant direction, as a wheel's single delta; a touch pad's begin and end events
    // carry none and move nothing.
    const QPoint angle = event->angleDelta();
    const int delta = qAbs(angle.y()) >= qAbs(angle.x()) ? angle.y() : angle.x();
    QScrollBar *bar = area->verticalScrollBar();
    // ln of a maximum below 1 is no step at all.
    if (delta != 0 && bar->maximum() >= 1) {
        const int step = int(std::log(double(bar->maximum())) * 40);
        bar->setValue(delta > 0 ? bar->value() - step : bar->value() + step);
    }
    update();
}

void connectScrollSync(PelmirCollection *collection)
{
    if (!collection || !collection->scrollArea())
        return;
    QTextEdit *edit = collection->entryTextEdit();
    QObject::connect(collection->scrollArea()->verticalScrollBar(), &QScrollBar::valueChanged,
                     collection, &PelmirCollection::scrollValueChanged, Qt::UniqueConnection);
    QObject::connect(edit, &QTextEdit::textChanged, collection, &PelmirCollection::textEditChanged,
                     Qt::UniqueConnection);
    QObject::connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, collection,
                     &PelmirCollection::textEditScrollValueChanged, Qt::UniqueConnection);
}

QDataStream &operator<<(QDataStream &stream, const PelmirCollection &collection)
{
    writeGraphicsList<const PelmirWidget>(stream, collectionRecord(), collection,
                                          [](QDataStream &out, const PelmirWidget &equation) {
                                              out << equation;
                                          });
    return stream;
}

QDataStream &operator>>(QDataStream &stream, PelmirCollection &collection)
{
    const bool current = readGraphicsList(stream, collection, collectionRecord(),
                                          [&collection](QDataStream &in) {
                                              auto equation =
                                                  std::make_unique<PelmirWidget>(0, &collection);
                                              in >> *equation;
                                              return std::unique_ptr<RyGraphicBase>(
                                                  std::move(equation));
                                          });
    if (!current)
        readOlderDocument(stream, collection);
    return stream;
}
