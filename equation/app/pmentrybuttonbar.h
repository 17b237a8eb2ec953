#ifndef PMENTRYBUTTONBAR_H
#define PMENTRYBUTTONBAR_H

#include "pelmirmode.h"
#include "pmfontrun.h"
#include "ryfontbar.h"
#include "ui_pmentrybuttonbar.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QVector>

class PmOptions;
class QAction;
class QMenu;
class QPushButton;
class QShortcut;
class QTextEdit;

// The format bar above the entry text edit. It formats the entry text, switches between a plain
// equation and AutoEquate text ("Auto"), and reports every change of the text or its format to
// the document with needUpdate. It edits the text bar's text edit, which it does not own.
class PmEntryButtonBar : public RyFontBar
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
    // Replaces the whole entry text by text whose runs carry their own family, size and colour
    // (the paste of an Office equation). Runs that start outside the text or are empty are
    // skipped, the rest end at the text's end; a size that is not finite or not 1-1000 pt keeps
    // the entry font's size.
    void setFormattedText(const QString &text, const QVector<PmFontRun> &runs);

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
    void alignEquals();

public slots:
    // Mirrors the entry edit's current format into the controls.
    void updateToolbar();
    // "Make Standard": the standard family and size of the options on the entry text.
    void resetToStandard();
    // Adapts the font controls to the target program (a connection type).
    void setupForConnection(int type);

private slots:
    // The "options" button: the equation's options in the "Equation Options" dialog.
    void editOptions();
    // The format commands on the entry text; the shortcuts switch bold and italic on.
    void slotFontItalic(bool on) override;
    void slotFontItalic() override;
    void slotFontBold(bool on) override;
    void slotFontBold() override;
    void slotFontUnderline(bool on) override;
    void slotFontStrikeOut(bool on) override;
    void slotjustifyLeft() override;
    void slotjustifyCenter() override;
    void slotjustifyRight() override;
    void fontFamily();
    void fontColor();
    // The size box's size, enlarged by the zoom, on the entry text.
    void fontSize();
    void increaseFont();
    void decreaseFont();
    void slotalignEquals(bool on);
    void detectColumnVectors(bool on);
    void autoequate(bool on);
    void textChanged();
    void clearTextEdit();

    // The insertion tools (pmentrybuttonbarmenus.cpp, pmentrybuttonbarwizards.cpp): the degree
    // sign and the menu entries, in the order of their menus; the wizard launchers insert the
    // text of their accepted wizard.
    void degreeSign();
    void lessEqual(); void greaterEqual(); void notEqual(); void congruence();
    void approximatelyEqual(); void congruence2(); void plusMinus(); void minusPlus();
    void divide(); void arrow(); void implies(); void inf(); void tri(); void ang(); void perp();
    void setAnd(); void setOr(); void prop(); void tf(); void pd(); void te(); void fa();
    void nabla(); void au(); void dp();
    void es(); void element(); void notelement(); void subset(); void notsubset();
    void propersubset();
    void CC(); void NN(); void QQ(); void RR(); void ZZ();
    void logicAnd(); void logicOr(); void logicNot(); void logicImplies(); void logicIff();
    void logicQed(); void logicNor();
    void pi(); void th(); void al(); void be(); void ch(); void de(); void ep(); void ph();
    void ga(); void la(); void mu(); void rh(); void si(); void ze(); void om(); void et();
    void io(); void ka(); void nu(); void xi(); void ta(); void up(); void ps();
    void SI(); void DE(); void OM(); void GA(); void TH(); void PI(); void LA(); void XI();
    void UP(); void PH(); void PS();
    void e1(); void e2(); void e3(); void e4(); void e5(); void e6(); void e7(); void e8();
    void e9(); void e0();
    void squareRoot(); void nRoot(); void power(); void subscript(); void bar(); void hat();
    void dot(); void doubleDot(); void arc(); void box(); void vectorLeft(); void vectorRight();
    void vectorBoth();
    void limit(); void integral(); void bounds(); void ddx(); void sum(); void product();
    void scientific(); void shortDivision(); void combination(); void permutation();
    void matrix(); void columnVector(); void PDF();
    // A wizard field as a cell of a column: empty for an empty text, else "(" text ")",
    // preceded by the separator when withSeparator is set.
    QString _m(QString text, bool withSeparator = true);

private:
    // Builds the ten menus with their 113 entries and gives the tool buttons their menus.
    void buildMenus();
    // keyword at the caret, in place of the selection; the entry keeps the focus.
    void insertKeyword(const QString &keyword);
    // pattern with its marker "<*>" replaced by the selection, or with the caret left at the
    // marker when nothing is selected.
    void insertTemplate(const QString &pattern);

    QMenu *symbolsMenu = nullptr;
    QMenu *greekMenu = nullptr;
    QMenu *upperGreekMenu = nullptr;
    QMenu *equationNumbersMenu = nullptr;
    QMenu *toolsMenu = nullptr;
    QMenu *wizardsMenu = nullptr;
    QMenu *gridsMenu = nullptr;
    QMenu *numberSetMenu = nullptr;
    QMenu *setOperationsMenu = nullptr;
    QMenu *logicMenu = nullptr;
    QList<QAction *> menuActions;
    // What the wizard launchers put between the cells of a column.
    QChar separator = QLatin1Char('&');

    PelmirMode currentMode() const;
    // Emits needUpdate with the entry edit's HTML, plain text and the mode.
    void report(bool clearFirst);
    void applyEntryFont();
    // After a formatting step: repaint the entry, give it the focus and report.
    void afterFormatChange();

    bool updating = false;
    // The entry font the toolbar last gave the font box, and the font the box then held.
    QFont fontGiven;
    QFont fontBoxHeld;
    // What "alignEquals" and "columnVector" last showed from an options record (the form's
    // states at start): without a record a click is undone to these.
    bool shownAlignEquals = false;
    bool shownColumnVector = false;
    QShortcut *boldShortcut = nullptr;
    QShortcut *italicShortcut = nullptr;
};

#endif
