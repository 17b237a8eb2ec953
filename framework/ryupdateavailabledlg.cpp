/*
 * Fills in an update notice and opens its pages. The product name goes into the form's texts, and
 * both versions are shown as major.minor with the minor padded to three digits. The two buttons
 * hand the addresses stored by setAddresses to openWebLink when clicked.
 */
#include "ryupdateavailabledlg.h"

#include "ryproduct.h"
#include "rylinks.h"
#include "ui_ryupdateavailabledlg.h"

namespace {

QString threeDigits(int n)
{
    // Pads to width 3 with zeros in base 10: 8 becomes "008" and 12 becomes "012", while 1000
    // keeps all four digits.
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

} // namespace

RyUpdateAvailableDlg::RyUpdateAvailableDlg(QWidget *parent)
    : QDialog(parent)
    , form(new Ui::RyUpdateAvailableDlg)
{
    form->setupUi(this);
    const QString name = productConstants().productName;
    form->newVersion->setText(form->newVersion->text().arg(name));
    form->download->setText(form->download->text().arg(name));
    form->closeFirst->setText(form->closeFirst->text().arg(name));
    connect(form->OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(form->download, &QPushButton::clicked, this, &RyUpdateAvailableDlg::download);
    connect(form->whatsNew, &QPushButton::clicked, this, &RyUpdateAvailableDlg::whatsNew);
    // Runs setAddresses once with empty addresses, so the buttons' enabled state is set before any
    // real addresses arrive.
    setAddresses(QString(), QString());
}

RyUpdateAvailableDlg::~RyUpdateAvailableDlg()
{
    delete form;
}

void RyUpdateAvailableDlg::setVersions(int major, int minor)
{
    const RyProductConstants &product = productConstants();
    form->versionCompare->setText(tr("Current Version %1.%2   -  New Version  %3.%4")
                                      .arg(QString::number(product.majorVersion),
                                           threeDigits(product.minorVersion),
                                           QString::number(major), threeDigits(minor)));
}

void RyUpdateAvailableDlg::showMajorUpgrade(int major)
{
    form->label->setText(
        tr("%1 %2 Available").arg(productConstants().productName, QString::number(major)));
    form->newVersion->setText(tr("A new MAJOR version update is available for download"));
}

void RyUpdateAvailableDlg::setAddresses(const QString &download, const QString &whatsNew)
{
    downloadPage = download;
    whatsNewPage = whatsNew;
    // A button is enabled only when webLink gives a non-empty result for its address, but the
    // address is stored and later opened as given.
    form->download->setEnabled(!webLink(download).isEmpty());
    form->whatsNew->setEnabled(!webLink(whatsNew).isEmpty());
}

void RyUpdateAvailableDlg::download()
{
    openWebLink(downloadPage);
}

void RyUpdateAvailableDlg::whatsNew()
{
    openWebLink(whatsNewPage);
}
