#include "pmwizardpagenegative.h"

// Sets up the shared picture page with a translated title and question and three choices,
// negative1 to negative3.
PmWizardPageNegative::PmWizardPageNegative()
    : PmWizardPicturePage(
        tr("Negative Numbers"),
        tr("How should I display negative numbers?"),
        QStringLiteral("Negative"), QStringLiteral("negative"), 3, 160)
{
}
