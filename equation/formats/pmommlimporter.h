#ifndef PMOMMLIMPORTER_H
#define PMOMMLIMPORTER_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

#include "pmfontrun.h"

// Reading an equation that Word put on the clipboard: the Office Math paragraph is cut out of
// the clipboard HTML, repaired into well-formed XML, read into a tree of elements and written
// back in the editor's linear syntax, with the fonts and colours of its styled spans as runs.

// The marks that the conversion leaves in its text. They are private-use characters, and the
// reader removes every one of them from the clipboard text first, so no clipboard text can
// pass for a mark.
namespace PmOmmlMark {
constexpr char16_t styleOpen = 0xE000;  // opens a style marker: family,size,colour
constexpr char16_t styleClose = 0xE001; // ends the marker's body; an empty body ends a stretch
constexpr char16_t matrixRow = 0xE002;  // after every row of a matrix
constexpr char16_t matrixCell = 0xE003; // after every cell of a row
constexpr char16_t lineBreak = 0xE004;  // what "<br>" becomes
constexpr char16_t greater = 0xE005;    // what "&gt;" becomes
constexpr char16_t less = 0xE006;       // what "&lt;" becomes
constexpr char16_t first = styleOpen;
constexpr char16_t last = less;
} // namespace PmOmmlMark

// One pair of a symbol table: the editor's keyword and the character (or text) it stands for.
struct PmSymbolPair
{
    QString keyword;
    QString value;
};

// "kw,code,kw,code,...": a code from 1 to 65499 becomes that character, anything else stays
// text. Keywords may hold spaces.
QVector<PmSymbolPair> parseSymbolPairs(const QString &text);

// Every value of the first symbol table, then of the second, replaced by its keyword.
QString applySymbolTables(const QString &text);

// Decimal character references of the mathematical alphabets (bold, italic, sans-serif ...)
// become plain letters, those of the italic Greek letters the editor's keywords.
QString normaliseMathAlphanumerics(const QString &html);

// One element of the Office Math tree.
class PmOmmlNode
{
public:
    explicit PmOmmlNode(const QString &name = QString(), PmOmmlNode *parent = nullptr);
    virtual ~PmOmmlNode();
    PmOmmlNode(const PmOmmlNode &) = delete;
    PmOmmlNode &operator=(const PmOmmlNode &) = delete;

    // The first child of that local name, or null.
    PmOmmlNode *childNamed(const QString &childName) const;
    // The linear text of that child, or defaultText without one.
    QString convertChild(const QString &childName, const QString &defaultText = QString()) const;
    // The same without its style markers.
    QString convertChildPlain(const QString &childName,
                              const QString &defaultText = QString()) const;
    // The "m:val" (or other) attribute of the first child of that name that has it.
    QString childAttribute(const QString &childName, const QString &attribute,
                           const QString &defaultValue = QString()) const;
    // Whether some child of that name has the attribute; its value goes to *value.
    bool findChildAttribute(const QString &childName, const QString &attribute,
                            QString *value) const;
    // The linear texts of all children, each with the symbol tables applied; afterAt tells
    // whether the output before them ends with "@".
    QString convertChildren(bool afterAt = false) const;

    QList<PmOmmlNode *> children; // owned
    PmOmmlNode *parent;
    QXmlStreamAttributes attributes;
    QString text; // character data met while this was the innermost element, tables applied
    QString name; // local name: "oMath", "r", "sSup", "span" ...
};

// The linear syntax of an element and everything below it; afterAt tells whether the output
// before it ends with "@" (a subscript there belongs to an evaluation bar).
QString nodeToLinear(const PmOmmlNode &node, bool afterAt = false);
// The cells of a matrix, marked by row and cell marks, column by column: commas between the
// entries of a column, spaces between columns. Short rows read as empty cells.
QString matrixToLinear(const QString &text);
// The style marker of a span's style attribute.
QString styleMarker(const QString &style);

// The root of the tree ("r"); one importer serves one paste.
class PmOmmlImporter : public PmOmmlNode
{
public:
    enum class Result {
        Ok,
        Partial, // an XML error ended the reading: what was read is converted, errorText says why
        Nothing  // no Office Math, too large or too deep: no text and no runs
    };

    // The view zoom comes from the settings store through readViewZoom ("BaseDoc"/"viewZoom").
    PmOmmlImporter();

    // The linear text of the clipboard HTML's Office Math; the runs stay in the importer.
    QString importClipboardHtml(const QString &html);

    QVector<PmFontRun> fontRuns() const { return runs; }
    Result result() const { return m_result; }
    QString errorText() const { return m_errorText; }

    // The pieces of the import, in order.
    QString resolveStyleMarkers(const QString &text);
    void applyStyleMarker(const QString &body, QFont &font, QColor &color) const;

    PmOmmlNode *current;
    QXmlStreamReader reader;
    QVector<PmFontRun> runs;
    double viewZoom;
    QVector<QPair<QFont, QColor>> styleStack;

    // Beyond these the clipboard is not read at all.
    static constexpr int maxPieceLength = 2 * 1024 * 1024; // characters of the Office Math part
    static constexpr int maxDepth = 256;                   // nested elements

private:
    void reset();
    QString nothing(const QString &why);
    // Reads the repaired XML into the tree; false when it is nested too deeply.
    bool readTree(const QString &xml);

    Result m_result = Result::Nothing;
    QString m_errorText;
};

#endif
