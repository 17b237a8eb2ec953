#ifndef PMWIZARDPAGECOMBINATION_H
#define PMWIZARDPAGECOMBINATION_H

#include "pmwizardpicturepage.h"

// First-run page "Combinations and Permutations": fields comb1 ... comb3.
class PmWizardPageCombination : public PmWizardPicturePage
{
public:
    PmWizardPageCombination();
};

#endif
