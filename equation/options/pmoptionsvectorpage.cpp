/*
 * Binds the "Vectors" page widgets to the vector fields of a PmOptions. The constructor gathers
 * each radio group and the 26 letter boxes; updateWidgets copies options into them and sets which
 * are enabled, updateOptions copies back, and update runs both in that order. Ticking the
 * recognition box calls update, so its new state is stored first and then enables or greys the
 * rest.
 */
#include "pmoptionsvectorpage.h"

#include "pmoptions.h"
#include "pmoptionsradios.h"
#include "ui_pmoptionsvectorpage.h"

namespace {
constexpr int selectLetters = 2; // LowerCase: only the ticked letters are vectors
}

PmOptionsVectorPage::PmOptionsVectorPage(PmOptions *options, QWidget *parent)
    : RyPropertiesPage(parent)
    , form(new Ui::PmOptionsVectorPage)
    , options(options)
{
    initOptionsResources();
    form->setupUi(this);
    doubleCaps = {form->DCIgnore, form->DCVectors, form->DCLineSegments, form->DCLines};
    display = {form->LCBold, form->LCLineBelow, form->LCTildeBelow, form->LCArrow};
    arrowStyle = {form->arrowTriangle, form->arrowLines};
    lowerCase = {form->LCIgnore, form->LCBestGuess, form->LCSelectLetters};
    letters = {form->a, form->b, form->c, form->d, form->e, form->f, form->g, form->h, form->i,
               form->j, form->k, form->l, form->m, form->n, form->o, form->p, form->q, form->r,
               form->s, form->t, form->u, form->v, form->w, form->x, form->y, form->z};
    connect(form->autorecognition, &QCheckBox::clicked, this, &PmOptionsVectorPage::update);
}

PmOptionsVectorPage::~PmOptionsVectorPage()
{
    delete form;
}

void PmOptionsVectorPage::update()
{
    updateOptions();
    updateWidgets();
}

void PmOptionsVectorPage::updateWidgets()
{
    if (!options)
        return;
    const PmOptions &o = *options;
    form->autorecognition->setChecked(o.UseAutomaticVectors);
    form->detectColumnVectors->setChecked(o.DetectColumnVectors);
    showRadioChoice(doubleCaps, o.DoubleCaps);
    showRadioChoice(display, o.DisplayVect);
    showRadioChoice(arrowStyle, o.ArrowHeadStyle);
    showRadioChoice(lowerCase, o.LowerCase);
    // Index 0 is a and 25 is z, the same index letterFlag and setLetterFlag take.
    for (int i = 0; i < letters.size(); ++i)
        letters.at(i)->setChecked(o.letterFlag(i));

    // "Select Letters" alone does not enable the letters: they follow at the next refresh.
    const bool recognise = o.UseAutomaticVectors;
    // The arrow style radios are not in this list, so they stay enabled whatever recognition is
    // set to.
    for (const QVector<QRadioButton *> *group : {&doubleCaps, &display, &lowerCase}) {
        for (QRadioButton *radio : *group)
            radio->setEnabled(recognise);
    }
    // For example LowerCase 1 greys every letter even with recognition on; only value 2 with
    // recognition on enables them.
    for (QCheckBox *letter : qAsConst(letters))
        letter->setEnabled(recognise && o.LowerCase == selectLetters);
}

void PmOptionsVectorPage::updateOptions()
{
    if (!options)
        return;
    PmOptions &o = *options;
    o.UseAutomaticVectors = form->autorecognition->isChecked();
    o.DetectColumnVectors = form->detectColumnVectors->isChecked();
    o.DoubleCaps = radioChoice(doubleCaps, o.DoubleCaps);
    o.DisplayVect = radioChoice(display, o.DisplayVect);
    o.ArrowHeadStyle = radioChoice(arrowStyle, o.ArrowHeadStyle);
    o.LowerCase = radioChoice(lowerCase, o.LowerCase);
    // Every letter is read, greyed or not, so ticks on disabled letters are still kept in options.
    for (int i = 0; i < letters.size(); ++i)
        o.setLetterFlag(i, letters.at(i)->isChecked());
}
