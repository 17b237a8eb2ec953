/*
 * Converts the stored macro list to editor text and back again. The Shortcuts page shows the one
 * and stores the other through a single plain text edit.
 */
#include "pmoptionsmacrospage.h"

#include "pmoptions.h"
#include "ui_pmoptionsmacrospage.h"

#include <QVector>

namespace {

const QChar listSeparator = QLatin1Char('%');
const QChar shownSeparator = QChar(0x00BB);
const QChar tab = QLatin1Char('\t');

bool isSeparator(QChar c)
{
    return c == tab || c == shownSeparator || c == listSeparator;
}

} // namespace

QString macroListToText(const QString &macroList)
{
    QString text = macroList;
    bool nameEnds = true;
    for (QChar &c : text) {
        if (c != listSeparator)
            continue;
        // The separators alternate: "ab%cd%ef%gh%" becomes "ab", U+00BB, "cd", line feed, "ef",
        // U+00BB, "gh", line feed.
        c = nameEnds ? shownSeparator : QLatin1Char('\n');
        nameEnds = !nameEnds;
    }
    return text;
}

QString macroTextToList(const QString &text)
{
    QString list;
    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    for (const QStringRef &line : lines) {
        // Lines holding only whitespace are skipped, just like empty ones.
        if (line.trimmed().isEmpty())
            continue;
        int split = 0;
        while (split < line.size() && !isSeparator(line.at(split)))
            ++split;
        list += line.left(split);
        list += listSeparator;
        // Starting after split skips the separator itself; with no separator split equals the size
        // and the expansion is empty. For "pi", tab, "p%i" this writes "pi%pi%".
        for (int i = split + 1; i < line.size(); ++i) {
            if (!isSeparator(line.at(i)))
                list += line.at(i);
        }
        list += listSeparator;
    }
    return list;
}

PmOptionsMacrosPage::PmOptionsMacrosPage(PmOptions *options, QWidget *parent)
    : RyPropertiesPage(parent)
    , form(new Ui::PmOptionsMacrosPage)
    , options(options)
{
    form->setupUi(this);
}

PmOptionsMacrosPage::~PmOptionsMacrosPage()
{
    delete form;
}

void PmOptionsMacrosPage::update()
{
    updateOptions();
    updateWidgets();
}

void PmOptionsMacrosPage::updateWidgets()
{
    if (!options)
        return;
    form->plainTextEdit->setPlainText(macroListToText(options->MacroList));
}

void PmOptionsMacrosPage::updateOptions()
{
    if (!options)
        return;
    options->MacroList = macroTextToList(form->plainTextEdit->toPlainText());
}
