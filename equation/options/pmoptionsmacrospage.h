#ifndef PMOPTIONSMACROSPAGE_H
#define PMOPTIONSMACROSPAGE_H

#include "rypropertiespage.h"

#include <QString>

class PmOptions;

namespace Ui {
class PmOptionsMacrosPage;
}

// The macro list (name "%" expansion "%" ...) shown one shortcut a line as name, U+00BB and
// expansion: the "%" signs become U+00BB and line feeds in turn.
QString macroListToText(const QString &macroList);

// Back from the editor: each non-blank line is one shortcut, split at its first tab, U+00BB or
// "%" into name and expansion (no separator: an empty expansion), written as name "%"
// expansion "%". Later separators in the line are dropped, since a "%" would split the list
// anew. Blank lines are dropped, so no shortcut has an empty name by accident; an empty editor
// gives "".
QString macroTextToList(const QString &text);

// "Shortcuts": short names that the engine expands into equation text.
class PmOptionsMacrosPage : public RyPropertiesPage
{
    Q_OBJECT
public:
    // options is not owned and may be null (the page then shows and stores nothing).
    explicit PmOptionsMacrosPage(PmOptions *options, QWidget *parent = nullptr);
    ~PmOptionsMacrosPage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateOptions();

private:
    Ui::PmOptionsMacrosPage *form;
    PmOptions *options;
};

#endif
