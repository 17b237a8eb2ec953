#include "rytreeproperties.h"

#include "rypropertiespage.h"
#include "ui_rytreeproperties.h"

#include <QListWidgetItem>

RyTreeProperties::RyTreeProperties(bool showSetAsDefault, QWidget *parent)
    : QDialog(parent)
    , form(new Ui::RyTreeProperties)
    , showSetAsDefault(showSetAsDefault)
{
    form->setupUi(this);
    connect(form->tree, &QListWidget::currentItemChanged, this,
            &RyTreeProperties::currentItemChanged);
    form->tree->setIconSize(QSize(0, 0));
    connect(form->setAsDefault, &QPushButton::clicked, this, &RyTreeProperties::setAsDefault);
    form->setAsDefault->setVisible(showSetAsDefault);
    // Nothing is ever wired to "Apply", so no dialog offers a button that does nothing.
    form->applyButton->setVisible(false);
}

RyTreeProperties::~RyTreeProperties()
{
    // Leaving the list must not commit pages that are about to go away.
    form->tree->disconnect(this);
    current = nullptr;
    qDeleteAll(pages);
    pages.clear();
    delete form;
}

void RyTreeProperties::addPage(const QString &title, RyPropertiesPage *page)
{
    if (!page)
        return;
    form->stackedWidget->addWidget(page);
    form->stackedWidget->setCurrentWidget(page);
    pages.append(page);
    auto *item = new QListWidgetItem(title);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(page)));
    // Appending never changes the list's current row, so the current page stays as it was.
    form->tree->addItem(item);
}

void RyTreeProperties::showPage(RyPropertiesPage *page)
{
    if (!page || !pages.contains(page))
        return;
    for (int row = 0; row < form->tree->count(); ++row) {
        if (pageOf(form->tree->item(row)) == page)
            form->tree->setCurrentRow(row);
    }
    form->stackedWidget->setCurrentWidget(page);
    page->setDefaultFocus();
}

void RyTreeProperties::updateCurrentPage()
{
    if (current)
        current->update();
}

void RyTreeProperties::updateCurrentPageDefaults()
{
    if (current)
        current->updateDefaults();
}

void RyTreeProperties::accept()
{
    updateCurrentPage();
    QDialog::accept();
}

void RyTreeProperties::currentItemChanged(QListWidgetItem *currentItem,
                                          QListWidgetItem *previousItem)
{
    if (RyPropertiesPage *left = pageOf(previousItem))
        left->update();
    if (RyPropertiesPage *shown = pageOf(currentItem)) {
        form->stackedWidget->setCurrentWidget(shown);
        shown->updateWidgets();
        current = shown;
    }
}

RyPropertiesPage *RyTreeProperties::pageOf(const QListWidgetItem *item) const
{
    if (!item)
        return nullptr;
    const QVariant data = item->data(Qt::UserRole);
    void *raw = data.value<void *>();
    // Only pointers to pages of this dialog are trusted.
    for (RyPropertiesPage *page : pages) {
        if (page == raw)
            return page;
    }
    return nullptr;
}
