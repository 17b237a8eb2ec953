/*
 * Sets up the shared picture page with a translated title and question and three choices, comb1 to
 * comb3.
 */
#include "pmwizardpagecombination.h"

PmWizardPageCombination::PmWizardPageCombination()
    : PmWizardPicturePage(
        tr("Combinations and Permutations"),
        tr("How do you want combinations and permutations rendered?"),
        QStringLiteral("Comb"), QStringLiteral("comb"), 3, 160)
{
}
