#ifndef RYFILMSTRIP_H
#define RYFILMSTRIP_H

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class RyGraphicBase;
class RyGraphicThumbnails;

// The bar of thumbnails of every graphic with an arrow button at each end; it re-emits the
// thumbnails' selection signals under its own names.
class RyFilmStrip : public QWidget
{
    Q_OBJECT

public:
    explicit RyFilmStrip(QWidget *parent = nullptr);

    void addGraphic(RyGraphicBase *graphic);
    void clear();
    // Does nothing for a null pointer.
    void select(RyGraphicBase *graphic);

    // The thumbnail row, for the window to connect its deleteWidget signal.
    RyGraphicThumbnails *thumbnails() const { return m_thumbs; }
    QPushButton *leftButton() const { return m_left; }
    QPushButton *rightButton() const { return m_right; }

    using QWidget::update;

public slots:
    virtual void update();
    void changeSelection(RyGraphicBase *graphic);
    void editSelection(RyGraphicBase *graphic);

signals:
    void selectionChanged(RyGraphicBase *graphic);
    void selectionEdited(RyGraphicBase *graphic);

private:
    void setupUi();
    void retranslateUi();

    QHBoxLayout *m_layout = nullptr;
    QPushButton *m_left = nullptr;
    RyGraphicThumbnails *m_thumbs = nullptr;
    QPushButton *m_right = nullptr;
};

#endif
