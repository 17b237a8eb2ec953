#ifndef PMWIZARDPAGEINTEGRAL_H
#define PMWIZARDPAGEINTEGRAL_H

#include "pmwizardpicturepage.h"

// First-run page "Integral Style": fields integral1 ... integral2.
class PmWizardPageIntegral : public PmWizardPicturePage
{
public:
    PmWizardPageIntegral();
};

#endif
