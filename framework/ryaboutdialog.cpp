/*
 * Fills the About dialog from the product constants and the maker's details. It turns the web and
 * mail labels into links that are both routed through openLink. The Tell A Friend button is shown
 * and connected only when the product offers it, and clicking it closes the dialog before emitting
 * tellAFriend.
 */
#include "ryaboutdialog.h"

#include "rylinks.h"
#include "ryproduct.h"
#include "ryresources.h"
#include "rywebaddress.h"
#include "ui_ryaboutdialog.h"

#include <QDesktopServices>
#include <QIcon>

namespace {

bool offersTellAFriend()
{
    return productConstants().offersTellAFriend;
}

const QString iconFolder = QStringLiteral(":/Icons/");

QString mailLink()
{
    return QStringLiteral("mailto:") + RyAboutDialog::contactMailAddress();
}

} // namespace

RyAboutDialog::RyAboutDialog(QWidget *parent)
    : QDialog(parent)
    , form(new Ui::RyAboutDialog)
{
    initFrameworkResources();
    form->setupUi(this);
    const RyProductConstants &product = productConstants();

    // The minor version is zero-padded to three digits. For example, major 2, minor 5 and build 17
    // give "<name> - V2.005.17".
    form->productLine->setText(
        QStringLiteral("%1 - V%2.%3.%4")
            .arg(product.productName, QString::number(product.majorVersion),
                 QStringLiteral("%1").arg(product.minorVersion, 3, 10, QLatin1Char('0')),
                 QString::number(product.buildNumber)));

    // An icon file that cannot be found leaves the label empty.
    const QIcon icon(iconFolder + product.iconFile);
    if (!icon.isNull())
        form->icon->setPixmap(icon.pixmap(32, 32));

    form->notice->setText(QStringLiteral("  ") + RyMaker::legalNotice());

    const QStringList contact = RyMaker::contactLines();
    QLabel *const contactLabels[] = {form->address1, form->address2, form->address3, form->phone,
                                     form->fax};
    // QStringList::value returns an empty string past the end, so with fewer than five contact
    // lines the remaining labels stay blank.
    for (int i = 0; i < 5; ++i)
        contactLabels[i]->setText(contact.value(i));

    // The web link shows the configured site; without one there is no site to show.
    const QUrl site = makerPageUrl(QString());
    if (site.isEmpty()) {
        form->label->hide();
    } else {
        const QString address = webBaseAddress();
        // Both the href and the visible text are HTML-escaped because the label renders them as
        // rich text. The href uses the fully encoded form of the URL.
        form->label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(site.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                      address.toHtmlEscaped()));
    }
    form->email->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                             .arg(mailLink().toHtmlEscaped(), contactMailAddress().toHtmlEscaped()));
    // The labels do not open links themselves. Each activated link arrives at openLink, which
    // decides how to open it.
    connect(form->label, &QLabel::linkActivated, this, &RyAboutDialog::openLink);
    connect(form->email, &QLabel::linkActivated, this, &RyAboutDialog::openLink);

    setWindowTitle(product.applicationName());

    connect(form->ok, &QPushButton::clicked, this, &QDialog::accept);
    form->tellAFriend->setVisible(offersTellAFriend());
    // The click is connected only when the button is visible.
    if (offersTellAFriend())
        connect(form->tellAFriend, &QPushButton::clicked, this, &RyAboutDialog::slotTellAFriend);
}

RyAboutDialog::~RyAboutDialog()
{
    // The form is held by a raw pointer and owned by the dialog, so it is released here.
    delete form;
}

QString RyAboutDialog::contactMailAddress()
{
    return QStringLiteral("support@") + QLatin1String(RyMaker::webDomain);
}

void RyAboutDialog::slotTellAFriend()
{
    // accept runs first, so the dialog is already closed when receivers of tellAFriend run.
    accept();
    emit tellAFriend();
}

void RyAboutDialog::openLink(const QString &link)
{
    // The mail link is our own constant; any other link must be a web address.
    if (link == mailLink())
        QDesktopServices::openUrl(QUrl(link));
    else
        openWebLink(link);
}
