#ifndef RYUPDATEAVAILABLEDLG_H
#define RYUPDATEAVAILABLEDLG_H

#include <QDialog>

namespace Ui {
class RyUpdateAvailableDlg;
}

// Tells the user that a newer version of this product exists, with buttons that open its
// download and what's-new pages.
class RyUpdateAvailableDlg : public QDialog
{
    Q_OBJECT
public:
    explicit RyUpdateAvailableDlg(QWidget *parent = nullptr);
    ~RyUpdateAvailableDlg() override;

    // "Current Version 5.008   -  New Version  5.009".
    void setVersions(int major, int minor);
    // Turns the notice into "Pelmir 6 Available".
    void showMajorUpgrade(int major);
    // The addresses come from an unauthenticated reply: a button whose address is not a web
    // link (see isWebLink) is disabled.
    void setAddresses(const QString &download, const QString &whatsNew);

    QString downloadAddress() const { return downloadPage; }
    QString whatsNewAddress() const { return whatsNewPage; }

public slots:
    void download();
    void whatsNew();

private:
    Ui::RyUpdateAvailableDlg *form;
    QString downloadPage;
    QString whatsNewPage;
};

#endif
