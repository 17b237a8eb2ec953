/*
 * Builds a wizard page that asks a question above a single row of icon-only radio buttons, one per
 * numbered picture, each registered as a wizard field named prefix plus number. The shared style
 * sheet gives the checked radio a light green background. initWizardResources registers the
 * picture resources only once, and the constructor calls it before it loads any icon.
 */
#include "pmwizardpicturepage.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

PmWizardPicturePage::PmWizardPicturePage(const QString &title, const QString &question,
                                         const QString &word, const QString &fieldPrefix,
                                         int count, int iconSize)
{
    // The icons below are loaded from the resources, so the resources must be registered first.
    initWizardResources();
    setTitle(title);
    setStyleSheet(interviewPageStyleSheet());
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(question, this);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *grid = new QGridLayout;
    // Numbering starts at 1. With count 3 and prefix "comb", the fields are comb1 to comb3, placed
    // in grid columns 0 to 2, with pictures Pm<word>1.png to Pm<word>3.png. A count of zero or
    // less leaves the row empty.
    for (int i = 1; i <= count; ++i) {
        // Every radio has this page as its parent, so the page's radios are mutually exclusive.
        auto *radio = new QRadioButton(this);
        const QString field = fieldPrefix + QString::number(i);
        radio->setObjectName(field);
        radio->setIcon(QIcon(QStringLiteral(":/Interview/Resources/Pm%1%2.png").arg(word).arg(i)));
        radio->setIconSize(QSize(iconSize, iconSize));
        grid->addWidget(radio, 0, i - 1);
        registerField(field, radio);
        radios << radio;
    }
    layout->addLayout(grid);
    layout->addStretch();
}

void PmWizardPicturePage::cleanupPage()
{
}

QString interviewPageStyleSheet()
{
    return QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}");
}

// Q_INIT_RESOURCE must be used outside any namespace.
static bool registerWizardResources()
{
    Q_INIT_RESOURCE(interview);
    Q_INIT_RESOURCE(menuicons);
    return true;
}

void initWizardResources()
{
    // A static library's resources are not registered until something asks for them.
    static const bool registered = registerWizardResources();
    Q_UNUSED(registered)
}
