#ifndef PMWIZARDPICTUREPAGE_H
#define PMWIZARDPICTUREPAGE_H

#include <QList>
#include <QWizardPage>

class QRadioButton;

// A first-run question answered by picking one of a row of pictures. The radios show only their
// picture, ":/Interview/Resources/Pm" + word + number + ".png", and are registered as the
// fields prefix + number (comb1, comb2, ...), each also the radio's object name.
class PmWizardPicturePage : public QWizardPage
{
public:
    PmWizardPicturePage(const QString &title, const QString &question, const QString &word,
                        const QString &fieldPrefix, int count, int iconSize);

    // Going Back keeps the answers: by default the wizard would put the page's fields back to
    // what they held before the presets.
    void cleanupPage() override;

    QList<QRadioButton *> radios;
};

// The style of every first-run page: a checked choice gets a light green background.
QString interviewPageStyleSheet();

// Registers the pictures of the first-run pages and the entry bar's menu icons; safe to call
// any number of times.
void initWizardResources();

#endif
