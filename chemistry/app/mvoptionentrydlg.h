#ifndef MVOPTIONENTRYDLG_H
#define MVOPTIONENTRYDLG_H

#include "ui_mvoptionentrydlg.h"

#include <QDialog>

class MvOptions;
class QPainter;

// The "Structure Options" dialog. It edits the record in place, every change at once, and shows
// a sample formula drawn with it; the caller hands it a copy and keeps the copy on Accepted.
class mvoptionentrydlg : public QDialog
{
    Q_OBJECT

public:
    // options must outlive the dialog.
    explicit mvoptionentrydlg(MvOptions *options, QWidget *parent = nullptr);
    ~mvoptionentrydlg() override;

    // Takes a width typed but not chosen before closing.
    void accept() override;

    Ui::mvoptionentrydlg ui;

protected:
    // The preview: a sample formula drawn with the record in the area of `widget`.
    void paintEvent(QPaintEvent *event) override;

private slots:
    void needUpdate();
    void lineWidthChosen();
    // Saves the record, its chemistry options included, as the defaults of new drawings.
    void setAsDefault();
    void editEquationOptions();

private:
    void updateWidgets();
    // A width typed into the box and not yet taken into the record.
    void takeTypedWidth();

    MvOptions *options = nullptr;
    // False while the widgets are filled from the record.
    bool ready = false;
    // The line-width text the record's width was last shown as or taken from.
    QString takenWidth;
};

// Draws the dialog's sample formula with options (its label font replaced by Times New Roman 16 pt)
// into target.
void paintStructurePreview(QPainter *painter, const MvOptions &options, const QRect &target);

#endif
