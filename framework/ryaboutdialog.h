#ifndef RYABOUTDIALOG_H
#define RYABOUTDIALOG_H

#include <QDialog>

namespace Ui {
class RyAboutDialog;
}

// The About box: product icon, name and full version, legal notice and the maker's contact
// details. "Tell A Friend" exists in the structure program only.
class RyAboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RyAboutDialog(QWidget *parent = nullptr);
    ~RyAboutDialog() override;

    // The maker's contact mail address: a neutral address of a reserved domain.
    static QString contactMailAddress();

signals:
    void tellAFriend();

private slots:
    void slotTellAFriend();
    void openLink(const QString &link);

private:
    Ui::RyAboutDialog *form;
};

#endif
