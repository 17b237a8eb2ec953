#ifndef PMENTRYBUTTONBAR_H
#define PMENTRYBUTTONBAR_H

#include "pelmirmode.h"
#include "ui_pmentrybuttonbar.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class PmOptions;
class QPushButton;
class QShortcut;
class QTextEdit;

// The format bar above the entry text edit. It formats the entry text, switches between a plain
// equation and AutoEquate text ("Auto"), and reports every change of the text or its format to
// the document with needUpdate. It edits the text bar's text edit, which it does not own.
class PmEntryButtonBar : public QWidget
{
    Q_OBJECT

public:
    explicit PmEntryButtonBar(QWidget *parent = nullptr);

    // Wires the controls once the document has handed over the text edit and the Clear button.
    void connectControls();
    // The entry edit gets the focus and the controls show its format.
    void focusEntry();
    void setTabStopWidth(int width);

    // Reads the view zoom and the entry font of the settings group and applies the font.
    void loadDefaultFont(const QString &group);
    // Makes family and size (in points before the zoom; 0 keeps 12 pt) the entry font.
    void setEntryFont(const QString &family, double size);

    // The style sheet that carries the entry font: font: 18pt "Cambria";
    QString entryStyleSheet() const;

    QTextEdit *textEdit = nullptr;
    QPushButton *clearButton = nullptr;
    // The current equation's options; null while there is no current equation.
    PmOptions *options = nullptr;
    QFont entryFont;
    QColor entryColor;
    QString entryFontGroup;
    double zoom = 1.5;
    // The bar's controls, found by their object names.
    Ui::PmEntryButtonBar ui;

signals:
    void needUpdate(QString html, QString plainText, PelmirMode mode, bool clearFirst);
    void fontItalic(bool on);
    void fontBold(bool on);
    void fontUnderline(bool on);
    void fontStrikeOut(bool on);
    void fontFamily(QString family);
    void fontSize(double size);
    void fontColor(QColor colour);
    void fontAutoequate(bool on);
    void justifyLeft();
    void justifyCenter();
    void justifyRight();
    void alignEquals();

public slots:
    // Mirrors the entry edit's current format into the controls.
    void updateToolbar();
    // Adapts the font controls to the target program (a connection type).
    void setupForConnection(int type);

private slots:
    void slotFontItalic(bool on);
    void slotFontItalic();
    void slotFontBold(bool on);
    void slotFontBold();
    void slotFontUnderline(bool on);
    void autoequate(bool on);
    void textChanged();
    void clearTextEdit();

private:
    PelmirMode currentMode() const;
    // Emits needUpdate with the entry edit's HTML, plain text and the mode.
    void report(bool clearFirst);
    void applyEntryFont();
    // After a formatting step: repaint the entry, give it the focus and report.
    void afterFormatChange();

    bool updating = false;
    QShortcut *boldShortcut = nullptr;
    QShortcut *italicShortcut = nullptr;
};

#endif
