/*
 * A horizontal strip of graphic thumbnails between two arrow buttons, whose presses move which
 * thumbnails are shown. The strip passes the thumbnails' selection and edit signals on as its own
 * selectionChanged and selectionEdited, and adding, clearing and selecting graphics go straight to
 * the thumbnails. The constructor must build the widgets in setupUi before it paints or connects
 * the buttons, because both steps use the pointers that setupUi fills.
 */
#include "ryfilmstrip.h"

#include "rygraphicbase.h"
#include "rygraphicthumbnails.h"
#include "rylogging.h"
#include "ryproduct.h"
#include "ryresources.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

namespace {

void setUpArrowButton(QPushButton *button, int minimumWidth)
{
    // The button has a fixed width but may grow in height with the strip, and it keeps its own
    // height-for-width flag.
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    policy.setHeightForWidth(button->sizePolicy().hasHeightForWidth());
    button->setSizePolicy(policy);
    button->setMinimumSize(QSize(minimumWidth, 0));
    // The button is at most 30 pixels wide, and 16777215 is the largest size Qt allows a widget,
    // so its height is not limited.
    button->setMaximumSize(QSize(30, 16777215));
    button->setIconSize(QSize(25, 25));
    button->setFlat(true);
}

// A white button face, so the arrows sit on the same ground as the cells.
void paintWhite(QPushButton *button, const QString &icon)
{
    button->setBackgroundRole(QPalette::Window);
    button->setAutoFillBackground(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Window, QColor(Qt::white));
    button->setPalette(palette);
    button->setIcon(QIcon(icon));
}

} // namespace

RyFilmStrip::RyFilmStrip(QWidget *parent) : QWidget(parent)
{
    // The arrow icons are loaded from resource paths just below, so the framework's resources are
    // set up first.
    initFrameworkResources();
    setupUi();
    paintWhite(m_left, QStringLiteral(":/RyFilmStrip/FilmStripLeft.png"));
    paintWhite(m_right, QStringLiteral(":/RyFilmStrip/FilmStripRight.png"));

    // On press, not on click: holding a button does not repeat.
    connect(m_right, &QPushButton::pressed, m_thumbs, &RyGraphicThumbnails::incStart);
    connect(m_left, &QPushButton::pressed, m_thumbs, &RyGraphicThumbnails::decStart);
    connect(m_thumbs, &RyGraphicThumbnails::selectionChanged, this, &RyFilmStrip::changeSelection);
    connect(m_thumbs, &RyGraphicThumbnails::editSelection, this, &RyFilmStrip::editSelection);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void RyFilmStrip::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RyFilmStrip"));
    resize(507, 35);
    QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);
    setMinimumSize(QSize(200, 16));

    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(3);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setContentsMargins(1, 1, 1, 1);

    m_left = new QPushButton(this);
    m_left->setObjectName(QStringLiteral("left"));
    setUpArrowButton(m_left, 30);
    m_layout->addWidget(m_left);

    m_thumbs = new RyGraphicThumbnails(this);
    m_thumbs->setObjectName(QStringLiteral("thumbs"));
    QSizePolicy thumbsPolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    thumbsPolicy.setHeightForWidth(m_thumbs->sizePolicy().hasHeightForWidth());
    m_thumbs->setSizePolicy(thumbsPolicy);
    m_layout->addWidget(m_thumbs);

    m_right = new QPushButton(this);
    m_right->setObjectName(QStringLiteral("right"));
    setUpArrowButton(m_right, 20);
    m_layout->addWidget(m_right);

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void RyFilmStrip::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("RyFilmStrip", "RyFilmStrip"));
    // Empty texts leave the buttons showing only their arrow icons.
    m_left->setText(QString());
    m_right->setText(QString());
}

void RyFilmStrip::addGraphic(RyGraphicBase *graphic)
{
    m_thumbs->addGraphic(graphic);
}

void RyFilmStrip::clear()
{
    m_thumbs->clear();
}

void RyFilmStrip::select(RyGraphicBase *graphic)
{
    // A null graphic leaves the thumbnails' selection as it was.
    if (graphic)
        m_thumbs->select(graphic);
}

void RyFilmStrip::update()
{
    QWidget::update();
}

void RyFilmStrip::changeSelection(RyGraphicBase *graphic)
{
    // The graphic is logged only by its address, and only when the product's constants ask for
    // debug lines.
    if (productConstants().writesDebugLines)
        qCDebug(ryFrameworkLog) << "RyFilmStrip::changeSelection" << static_cast<void *>(graphic);
    emit selectionChanged(graphic);
}

void RyFilmStrip::editSelection(RyGraphicBase *graphic)
{
    emit selectionEdited(graphic);
}
