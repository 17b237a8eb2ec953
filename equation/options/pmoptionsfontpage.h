#ifndef PMOPTIONSFONTPAGE_H
#define PMOPTIONSFONTPAGE_H

#include "rypropertiespage.h"

#include <QString>

class PmOptions;
class QFont;

namespace Ui {
class PmOptionsFontPage;
}

// The size box shows the whole point size the font reports ("11" for 10.5 pt).
QString fontSizeText(const QFont &font);

// A typed size in points: a bare number is points, "1cm" or "0.5in" are converted. Text that is
// no number, or a size that is not above 0 or beyond what the typesetter takes, gives current.
double fontPointsFromText(const QString &text, double current);

// "Fonts": entry-text font or a standard font and size, and bold and italic per token class.
class PmOptionsFontPage : public RyPropertiesPage
{
    Q_OBJECT
public:
    // options is not owned and may be null (the page then shows and stores nothing).
    explicit PmOptionsFontPage(PmOptions *options, QWidget *parent = nullptr);
    ~PmOptionsFontPage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateOptions();

private:
    Ui::PmOptionsFontPage *form;
    PmOptions *options;
    // What the last fill showed: the family and size go back to the record only when the user
    // changed them, so that an untouched 10.5 pt or a family this machine lacks survives OK.
    QString shownFamily;
    QString shownSize;
};

#endif
