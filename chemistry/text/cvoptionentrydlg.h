#ifndef CVOPTIONENTRYDLG_H
#define CVOPTIONENTRYDLG_H

#include "ui_cvoptionentrydlg.h"

#include <QDialog>
#include <QString>

class CvOptions;

// Edits a chemistry options record in place, with a preview of a sample line at the top. Every
// change goes into the record at once; callers that want Cancel to discard hand it a copy.
class CvOptionEntryDlg : public QDialog
{
    Q_OBJECT

public:
    // "Set As Default" saves into defaultGroup, the group the caller's program loads its
    // chemistry defaults from.
    explicit CvOptionEntryDlg(CvOptions *options, QWidget *parent = nullptr,
                              const QString &defaultGroup = QStringLiteral("Default Equation Options"));

    Ui::CvOptionEntryDlg ui;

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void needUpdate();
    void resetOptions();
    // Beeps when the store was written, else says which file could not be.
    void setAsDefault();

private:
    void updateWidgets();

    CvOptions *options = nullptr;
    QString defaultGroup;
    // False while the widgets are loaded, so that their signals do not write half-loaded values.
    bool updating = false;
};

// Paints the dialog's sample line with options (its font replaced by Times New Roman 16 pt),
// baseline starting at (x, y).
void paintChemistryPreview(QPainter *painter, const CvOptions &options, int x, int y);

#endif
