#ifndef MVOPTIONENTRYDLG_H
#define MVOPTIONENTRYDLG_H

#include "ui_mvoptionentrydlg.h"

#include <QDialog>

class MvOptions;

// The "Structure Options" dialog. It edits the record in place, every change at once, and shows
// a sample formula drawn with it; the caller hands it a copy and keeps the copy on Accepted.
class mvoptionentrydlg : public QDialog
{
    Q_OBJECT

public:
    // options must outlive the dialog.
    explicit mvoptionentrydlg(MvOptions *options, QWidget *parent = nullptr);

    Ui::mvoptionentrydlg ui;

private slots:
    void needUpdate();
    void editEquationOptions();

private:
    void updateWidgets();

    MvOptions *options = nullptr;
    // False while the widgets are filled from the record.
    bool ready = false;
};

#endif
