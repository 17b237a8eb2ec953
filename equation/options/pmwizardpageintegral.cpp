#include "pmwizardpageintegral.h"

// Sets up the shared picture page with a translated title and question and two choices, integral1
// and integral2.
PmWizardPageIntegral::PmWizardPageIntegral()
    : PmWizardPicturePage(
        tr("Integral Style"),
        tr("Pick the style of integral you wish to be the default?"),
        QStringLiteral("Integral"), QStringLiteral("integral"), 2, 240)
{
}
