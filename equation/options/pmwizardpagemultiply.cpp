#include "pmwizardpagemultiply.h"

// Sets up the shared picture page with a translated title and question and three choices,
// multiply1 to multiply3.
PmWizardPageMultiply::PmWizardPageMultiply()
    : PmWizardPicturePage(
        tr("Multiplication Sign"),
        tr("Which multiplication sign should I use as the default?"),
        QStringLiteral("Multiply"), QStringLiteral("multiply"), 3, 160)
{
}
