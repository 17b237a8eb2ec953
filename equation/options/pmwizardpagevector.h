#ifndef PMWIZARDPAGEVECTOR_H
#define PMWIZARDPAGEVECTOR_H

#include "pmwizardpicturepage.h"

// First-run page "Lowercase Vectors": fields vector1 ... vector4.
class PmWizardPageVector : public PmWizardPicturePage
{
public:
    PmWizardPageVector();
};

#endif
