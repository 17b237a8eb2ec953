/*
 * Builds the first wizard page: a title and three translated paragraphs, each a word-wrapped label
 * stacked top to bottom. It registers no fields, so it adds no answers.
 */
#include "pmwizardpageintro.h"

#include <QLabel>
#include <QVBoxLayout>

PmWizardPageIntro::PmWizardPageIntro()
{
    setTitle(tr("Initial Preference Selection"));
    auto *layout = new QVBoxLayout(this);
    const QString texts[] = {
        tr("School systems are very varied and have different \"standards\".  All options "
           "presented in this wizard are used in one or more locations around the world.  The "
           "wizard will help you customize Pelmir so that it renders equations exactly the way "
           "<b>YOU</b> need it to."),
        tr("Your choices will become your <b>default</b> settings.  You can always override "
           "your defaults for individual equations."),
        tr("You can re-run this selection process from the Tools menu."),
    };
    for (const QString &text : texts) {
        auto *label = new QLabel(text, this);
        // Set to rich text so the <b> tags are drawn as bold rather than left to format detection.
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // The stretch takes the spare height, keeping the paragraphs at the top.
    layout->addStretch();
}
