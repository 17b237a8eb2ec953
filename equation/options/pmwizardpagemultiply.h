#ifndef PMWIZARDPAGEMULTIPLY_H
#define PMWIZARDPAGEMULTIPLY_H

#include "pmwizardpicturepage.h"

// First-run page "Multiplication Sign": fields multiply1 ... multiply3.
class PmWizardPageMultiply : public PmWizardPicturePage
{
public:
    PmWizardPageMultiply();
};

#endif
