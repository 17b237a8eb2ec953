#include "pelmircollection.h"

#include "pelmirwidget.h"
#include "pmoptions.h"
#include "rylegacyreaders.h"

#include <QDataStream>
#include <QIODevice>
#include <QScopedValueRollback>
#include <QTextEdit>

#include <memory>
#include <vector>

namespace {

QString collectionTag()
{
    return QStringLiteral("PelmirCollection");
}

QString collectionEndTag()
{
    return QStringLiteral("/PelmirCollection/");
}

constexpr quint8 collectionRecordVersion = 1;
// The shortest equation record: its tag (4 + 2 x 12 bytes) and a version byte.
constexpr qint64 smallestEquationRecord = 29;

using ReadEquations = std::vector<std::unique_ptr<PelmirWidget>>;

void markCorrupt(QDataStream &stream)
{
    if (stream.status() == QDataStream::Ok)
        stream.setStatus(QDataStream::ReadCorruptData);
}

// A count the rest of the data cannot hold is damage, not a document of empty equations.
bool roomForEquations(QDataStream &stream, qint32 count)
{
    if (count < 0)
        return false;
    const QIODevice *device = stream.device();
    if (!device || device->isSequential())
        return true;
    return count <= device->bytesAvailable() / smallestEquationRecord;
}

QVector<PelmirWidget *> release(ReadEquations &equations)
{
    QVector<PelmirWidget *> graphics;
    graphics.reserve(int(equations.size()));
    for (std::unique_ptr<PelmirWidget> &equation : equations)
        graphics.append(equation.release());
    return graphics;
}

void readCurrentDocument(QDataStream &stream, PelmirCollection &collection)
{
    quint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version == 0)
        return;
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || !roomForEquations(stream, count)) {
        markCorrupt(stream);
        return;
    }

    ReadEquations equations;
    for (qint32 i = 0; i < count; ++i) {
        equations.push_back(std::make_unique<PelmirWidget>(0, &collection));
        stream >> *equations.back();
        if (stream.status() != QDataStream::Ok)
            return;
    }
    qint32 index = -1;
    QString endTag;
    stream >> index >> endTag;
    if (stream.status() != QDataStream::Ok || endTag != collectionEndTag()) {
        markCorrupt(stream);
        return;
    }
    collection.takeGraphics(release(equations), index);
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
        collection.takeGraphics(release(equations), 0);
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
    buttonBar.loadDefaultFont(QStringLiteral("Default Font"));
    buttonBar.options = &graphic->options;
    buttonBar.ui.autoequate->setChecked(graphic->mode == PelmirAutoEquate);
    if (!graphic->entryText().isEmpty() && buttonBar.textEdit)
        buttonBar.textEdit->setHtml(graphic->entryText());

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

void PelmirCollection::takeGraphics(const QVector<PelmirWidget *> &graphics, int index)
{
    m_graphics.clear();
    for (PelmirWidget *graphic : graphics) {
        m_graphics.append(graphic);
        graphic->setCollection(this);
    }
    m_currentIndex = index >= 0 && index < m_graphics.size() ? index : -1;
    emit updateSelection();
    QWidget::update();
}

void PelmirCollection::releaseGraphics()
{
    m_graphics.clear();
    m_currentIndex = -1;
    emit updateSelection();
}

void PelmirCollection::update()
{
    if (PelmirWidget *current = currentEquation())
        buttonBar.setTabStopWidth(current->options.TabWidth);
    QWidget::update();
}

void PelmirCollection::updateFromTextEditor(QString html, QString, PelmirMode mode,
                                            bool clearFirst)
{
    PelmirWidget *current = currentEquation();
    if (!current || loadingIntoBars)
        return;
    const bool changed = html != current->entryText() || mode != current->mode;
    if (clearFirst) {
        current->setEntryText(QStringLiteral(" "));
        current->updateAll();
    }
    current->setEntryText(html);
    current->updateAll();
    current->mode = mode;
    if (changed)
        current->setModified(true);
}

QDataStream &operator<<(QDataStream &stream, const PelmirCollection &collection)
{
    QVector<const PelmirWidget *> equations;
    for (RyGraphicBase *graphic : collection.graphics()) {
        if (const auto *equation = qobject_cast<const PelmirWidget *>(graphic))
            equations.append(equation);
    }
    stream << collectionTag() << collectionRecordVersion << qint32(equations.size());
    for (const PelmirWidget *equation : qAsConst(equations))
        stream << *equation;
    stream << qint32(collection.currentIndex()) << collectionEndTag();
    return stream;
}

QDataStream &operator>>(QDataStream &stream, PelmirCollection &collection)
{
    QString tag;
    stream >> tag;
    if (stream.status() == QDataStream::Ok && tag == collectionTag())
        readCurrentDocument(stream, collection);
    else
        readOlderDocument(stream, collection);
    return stream;
}
