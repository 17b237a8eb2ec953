#include "pmwizardpagevector.h"

// Sets up the shared picture page with a translated title and question and four choices, vector1
// to vector4.
PmWizardPageVector::PmWizardPageVector()
    : PmWizardPicturePage(
        tr("Lowercase Vectors"),
        tr("How should I display lowercase vectors?"),
        QStringLiteral("Vector"), QStringLiteral("vector"), 4, 90)
{
}
