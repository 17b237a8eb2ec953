#ifndef RYTREEPROPERTIES_H
#define RYTREEPROPERTIES_H

#include <QDialog>
#include <QVector>

class QListWidgetItem;
class RyPropertiesPage;

namespace Ui {
class RyTreeProperties;
}

// The frame of every preferences and options dialog: page titles on the left, the selected
// page on the right. A page's edits are committed when the user leaves it or accepts.
class RyTreeProperties : public QDialog
{
    Q_OBJECT
public:
    explicit RyTreeProperties(bool showSetAsDefault, QWidget *parent = nullptr);
    ~RyTreeProperties() override;

    // The dialog takes ownership of the page.
    void addPage(const QString &title, RyPropertiesPage *page);
    virtual void showPage(RyPropertiesPage *page);

    void updateCurrentPage();
    void updateCurrentPageDefaults();

    RyPropertiesPage *currentPage() const { return current; }
    const QVector<RyPropertiesPage *> &pageList() const { return pages; }

public slots:
    virtual void setAsDefault() = 0;
    void accept() override;

private slots:
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

private:
    RyPropertiesPage *pageOf(const QListWidgetItem *item) const;

    Ui::RyTreeProperties *form;
    RyPropertiesPage *current = nullptr;
    bool showSetAsDefault;
    QVector<RyPropertiesPage *> pages;
};

#endif
