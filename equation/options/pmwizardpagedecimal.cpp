#include "pmwizardpagedecimal.h"

// Sets up the shared picture page with a translated title and question and two choices, decimal1
// and decimal2.
PmWizardPageDecimal::PmWizardPageDecimal()
    : PmWizardPicturePage(
        tr("Decimal Point Location"),
        tr("Do you want me to raise the decimal point? Locations that use , as a decimal point "
           "should leave this as lowered."),
        QStringLiteral("Decimal"), QStringLiteral("decimal"), 2, 240)
{
}
