#ifndef PELMIRPREFERENCESTREE_H
#define PELMIRPREFERENCESTREE_H

#include "rytreeproperties.h"

class PmOptions;
class PmOptionsFontPage;

// The modal "Equation Options" dialog: seven pages over one options record, which the caller
// owns and usually hands over as a copy, assigning it back when the dialog is accepted.
// "Set As Default" stores the record, as it stands, under "Default Equation Options".
class PelmirPreferencesTree : public RyTreeProperties
{
    Q_OBJECT
public:
    // options is not owned; with null the pages stay empty and Set As Default does nothing.
    explicit PelmirPreferencesTree(PmOptions *options, QWidget *parent = nullptr);

public slots:
    void setAsDefault() override;

private:
    PmOptions *options;
    PmOptionsFontPage *fontPage; // owned by the frame
};

// The equation editor's options command: runs the dialog modally, without a parent, on a full
// copy of options (so that Set As Default also stores the keys no page shows); only when it is
// accepted is the copy assigned back with copyOptions and layoutToggle flipped, so that the next
// parse is not skipped as unchanged. Returns whether the dialog was accepted.
bool editEquationOptions(PmOptions &options);

#endif
