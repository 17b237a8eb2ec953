#ifndef RYRESETPREFERENCESPAGE_H
#define RYRESETPREFERENCESPAGE_H

#include "rypropertiespage.h"

namespace Ui {
class RyResetPreferencesPage;
}

// The "Reset" page: deletes the settings file, or opens it in the desktop's editor.
class RyResetPreferencesPage : public RyPropertiesPage
{
    Q_OBJECT
public:
    explicit RyResetPreferencesPage(const QString &settingsFile, QWidget *parent = nullptr);
    ~RyResetPreferencesPage() override;

public slots:
    // Values already in memory stay; the program may write them again later.
    void reset();
    void editConfig();

private:
    Ui::RyResetPreferencesPage *form;
    QString settingsFile;
};

#endif
