#ifndef PMWIZARDPAGEDECIMAL_H
#define PMWIZARDPAGEDECIMAL_H

#include "pmwizardpicturepage.h"

// First-run page "Decimal Point Location": fields decimal1 ... decimal2.
class PmWizardPageDecimal : public PmWizardPicturePage
{
public:
    PmWizardPageDecimal();
};

#endif
