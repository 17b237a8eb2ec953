#ifndef PMWIZARDPAGEINTRO_H
#define PMWIZARDPAGEINTRO_H

#include <QWizardPage>

// First page of the first-run wizard: why it asks, and where to find it again.
class PmWizardPageIntro : public QWizardPage
{
public:
    PmWizardPageIntro();
};

#endif
