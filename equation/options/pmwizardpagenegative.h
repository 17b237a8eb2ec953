#ifndef PMWIZARDPAGENEGATIVE_H
#define PMWIZARDPAGENEGATIVE_H

#include "pmwizardpicturepage.h"

// First-run page "Negative Numbers": fields negative1 ... negative3.
class PmWizardPageNegative : public PmWizardPicturePage
{
public:
    PmWizardPageNegative();
};

#endif
